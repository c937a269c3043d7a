/*
 * Switches the main window between the item list and the item tree, and runs the tree's commands.
 * Picture39 is the switch: its visibility alone tells the other functions which view is shown.
 * Going to the tree clears the detail pane and reloads TV1 through LoadItemTree; going back hides
 * the panel and asks for the details again. TreeExpandAll, set by the expand and collapse
 * commands, carries the expanded state over a change of sort type.
 */
#include "browser/treepanel.h"

#include <algorithm>

#include "browser/browserstate.h"
#include "browser/detailpane.h"
#include "browser/itemtree.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace browser {

namespace {

using host::ignoreErrors;

// The number the item count shows (its leading digits).
double listedItems(ui::Form& w) {
  double n = 0;
  // Val stops at the first character that can't belong to a number, so "1,250" reads as 1, which
  // is enough for the callers' test against 1. An unreadable label leaves 0, and the commands then
  // do nothing.
  ignoreErrors([&] { n = vb::Val(w.label("Label20").Caption()); });
  return n;
}

void walk(ui::Form& w, bool expand) {
  if (listedItems(w) < 1) return;
  BrowserState& s = state();
  ClearItemDetails(w);
  ui::TreeView& tree = w.tree("TV1");
  // The tree is hidden during the walk, so the nodes don't redraw one by one as they open or
  // close.
  ignoreErrors([&] { tree.setVisible(false); });
  ui::DoEvents();
  s.TreeExpandAll = expand;
  // The walk covers nine positions per item placement, in the order the nodes were added.
  const auto limit = static_cast<std::size_t>(std::max(0.0, 9 * s.TreeNodeCount));
  // Nodes are numbered from 1. With 2 placements the limit is 18, but a tree of 5 nodes ends the
  // loop after the fifth, as Count is read again on each turn.
  for (std::size_t i = 1; i <= limit && i <= static_cast<std::size_t>(tree.Count()); ++i)
    ignoreErrors([&] {
      if (ui::Node* n = tree.Nodes(static_cast<int>(i))) n->setExpanded(expand);
    });
  ignoreErrors([&] { tree.setVisible(true); });
  ignoreErrors([&] {
    if (ui::Node* first = tree.Nodes(1)) first->setSelected(true);
  });
}

// Print or copy of the tree's text, with the hourglass meanwhile.
template <class F>
void hierarchyCommand(ui::Form& w, F&& command) {
  if (listedItems(w) < 1) return;
  ui::setScreenMousePointer(ui::vbHourglass);
  ui::DoEvents();
  // Errors of the command are swallowed here, so the pointer is set back and ClearHierarchyText is
  // called after a failure too.
  ignoreErrors(command);
  ignoreErrors([&] { w.setMousePointer(ui::vbDefault); });
  ui::setScreenMousePointer(ui::vbDefault);
  ignoreErrors([] { callService(state().Services.ClearHierarchyText); });
}

}  // namespace

bool treeViewShown(ui::Form& w) {
  bool shown = false;
  ignoreErrors([&] { shown = w.picture("Picture39").Visible(); });
  return shown;
}

void focusItemView(ui::Form& w) {
  if (!treeViewShown(w)) {
    ignoreErrors([&] { w.list("List2").SetFocus(); });
    return;
  }
  ignoreErrors([&] {
    ui::TreeView& tree = w.tree("TV1");
    tree.SetFocus();
    const std::string item = selectedListItem(w);
    if (item.empty()) return;
    const ui::Node* highlighted = tree.SelectedItem();
    // A highlighted node that already stands for the item is kept, even if an earlier node has the
    // same Tag; the search below would move the highlight to the first match.
    if (highlighted != nullptr && vb::equalsText(highlighted->Tag, item)) return;
    for (int i = 1; i <= tree.Count(); ++i) {
      ui::Node* node = tree.Nodes(i);
      // Item nodes keep their item; group nodes keep none.
      if (node == nullptr || node->Tag.empty() || !vb::equalsText(node->Tag, item)) continue;
      node->EnsureVisible();
      node->setSelected(true);
      return;
    }
  });
}

void cboSortType_Click(ui::Form& w) {
  if (!treeViewShown(w)) return;
  ignoreErrors([&] { LoadItemTree(w); });
  // The flag still holds the last expand or collapse choice, so a tree that was expanded is
  // expanded again after the reload.
  if (state().TreeExpandAll) ignoreErrors([&] { Command55_Click(w); });
}

void Command53_Click(ui::Form& w) {
  ignoreErrors([&] { w.setMousePointer(ui::vbHourglass); });
  ignoreErrors([&] { w.picture("Picture39").setVisible(true); });
  ignoreErrors([&] { w.tree("TV1").setVisible(false); });
  ignoreErrors([&] { w.menu("menImageBrowser").setEnabled(false); });
  ui::DoEvents();
  // Must be cleared before the reload, or a later change of sort type would expand a tree that was
  // opened collapsed.
  state().TreeExpandAll = false;
  ignoreErrors([&] { w.button("Command54").setEnabled(true); });
  ignoreErrors([&] { w.button("Command53").setEnabled(false); });
  ClearItemDetails(w);
  ui::DoEvents();
  ignoreErrors([&] { LoadItemTree(w); });
  ignoreErrors([&] { w.picture("Picture39").setVisible(true); });
  ignoreErrors([&] { w.tree("TV1").SetFocus(); });
  ignoreErrors([&] { w.setMousePointer(ui::vbDefault); });
}

void Command54_Click(ui::Form& w) {
  ignoreErrors([&] { w.picture("Picture39").setVisible(false); });
  ignoreErrors([&] { w.menu("menImageBrowser").setEnabled(true); });
  // Command53_Click emptied the detail pane, so the details are asked for again, provided the list
  // has an entry selected.
  ignoreErrors([&] {
    if (!vb::Trim(w.list("List2").Text()).empty()) callService(state().Services.ShowItemDetails);
  });
  ignoreErrors([&] { w.list("List2").SetFocus(); });
  ignoreErrors([&] { w.button("Command54").setEnabled(false); });
  ignoreErrors([&] { w.button("Command53").setEnabled(true); });
}

void Command55_Click(ui::Form& w) {
  walk(w, true);
}
void Command56_Click(ui::Form& w) {
  walk(w, false);
}

void Command57_Click(ui::Form& w) {
  hierarchyCommand(w, [] { callService(state().Services.PrintItemHierarchy); });
}

void Command58_Click(ui::Form& w) {
  hierarchyCommand(w, [] { callService(state().Services.CopyItemHierarchy, true); });
}

}  // namespace browser
