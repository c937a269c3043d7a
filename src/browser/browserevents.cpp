/*
 * Turns mouse and key events of the item list, the item tree and the window into browser actions.
 * The list is the centre: a click on a tree node selects the matching entry of List2, and
 * List2_Click asks the ShowItemDetails service to fill the pane. Enter and double click both end
 * in edit(), and Delete fires Command13, each only while its button is enabled. Most steps run
 * inside ignoreErrors, so a missing control or a failing service skips that step instead of ending
 * the event. connectBrowserEvents must run once the window has its controls, as it ties the
 * handlers to them by name.
 */
#include "browser/browserevents.h"

#include "browser/browserstate.h"
#include "browser/detailpane.h"
#include "browser/filterevents.h"
#include "browser/sidegrids.h"
#include "browser/treepanel.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/menu.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/strings.h"

namespace browser {

namespace {

using host::ignoreErrors;

constexpr int kKeyF = 70;
constexpr int kEnter = 13;
constexpr int kRightButton = 2;

// Fires the button's own Click event instead of calling a routine, so the keyboard and
// double-click paths run whatever handler the window has connected to Command12.
void edit(ui::Form& w) {
  ignoreErrors([&] { w.fire("Command12", "Click"); });
}

// A button that can't be read counts as disabled, because `on` keeps its initial false when the
// lookup throws.
bool enabled(ui::Form& w, const char* button) {
  bool on = false;
  ignoreErrors([&] { on = w.button(button).Enabled(); });
  return on;
}

bool listEntrySelected(ui::Form& w) {
  return !vb::Trim(w.list("List2").Text()).empty();
}

// No selection counts as a leaf here, so a caller that needs a real node tests for null itself, as
// TV1_KeyDown does before it deletes.
bool selectedNodeIsLeaf(ui::Form& w) {
  const ui::Node* n = w.tree("TV1").SelectedItem();
  return n == nullptr || n->Children() == 0;
}

void popupMenu(ui::Form& w) {
  ignoreErrors([&] { w.menu("vAWO").setEnabled(true); });
  ignoreErrors([&] { w.menu("vAPO").setEnabled(true); });
  ignoreErrors([&] { w.PopupMenu("menPopup"); });
}

}  // namespace

void Form_KeyDown(ui::Form& w, ui::EventArgs& args) {
  if (args.KeyCode == ui::vbKeyF12) {
    ignoreErrors([] { callService(state().Services.ShowBarCodeWindow); });
  } else if (args.KeyCode == kKeyF && (args.Shift & ui::vbCtrlMask)) {
    ignoreErrors([&] { searchItemHandover(w); });
  }
}

void List2_Click(ui::Form& w) {
  ignoreErrors([&] {
    ui::ListBox& list = w.list("List2");
    const std::string entry = list.Text();
    if (vb::Trim(entry).empty()) return;
    // Text1 holds the item on display, so choosing that same item again does not reload it.
    // ClearItemDetails empties Text1, which makes the next click on the same entry load it again.
    if (vb::UCase(selectedItem(list)) == vb::UCase(vb::Trim(w.text("Text1").Text()))) return;
    list.setToolTipText(entry);
    callService(state().Services.ShowItemDetails);
  });
}

void List2_DblClick(ui::Form& w) {
  if (enabled(w, "Command12") && listEntrySelected(w)) edit(w);
}

void List2_KeyPress(ui::Form& w, ui::EventArgs& args) {
  if (args.KeyAscii != kEnter) return;
  // Zeroing the key code swallows the Enter, so the control does not process it as well.
  args.KeyAscii = 0;
  List2_DblClick(w);
}

void List2_KeyDown(ui::Form& w, ui::EventArgs& args) {
  if (args.KeyCode == ui::vbKeyDelete && enabled(w, "Command13"))
    ignoreErrors([&] { w.fire("Command13", "Click"); });
}

void List2_MouseDown(ui::Form& w, ui::EventArgs& args) {
  if (args.Button == kRightButton) popupMenu(w);
}

void TV1_NodeClick(ui::Form& w) {
  ignoreErrors([&] {
    ui::TreeView& tree = w.tree("TV1");
    const ui::Node* n = tree.SelectedItem();
    if (n == nullptr || n->Children() > 0) {
      ClearItemDetails(w);
      ignoreErrors([&] { tree.SetFocus(); });
      return;
    }
    // The node's entry, found by the node's item; the entry already selected shows its details
    // again (after a group emptied the pane).
    ui::ListBox& list = w.list("List2");
    // Remembered because selecting the entry that is already current is no change of selection.
    // Example: entry 4 is selected, a click on a group empties the pane, then the node of entry 4
    // is clicked. The index is 4 before and after, so List2_Click is called directly below to
    // refill the pane.
    const int before = list.ListIndex();
    bool found = false;
    // A leaf without a kept item can only be matched by its whole text, and the comparison
    // afterwards tells whether the list took that text.
    if (n->Tag.empty()) {
      list.setText(n->Text());
      found = vb::equalsText(list.Text(), n->Text());
    } else {
      found = selectItem(list, n->Tag);
    }
    if (found && before >= 0 && list.ListIndex() == before) List2_Click(w);
  });
}

void TV1_DblClick(ui::Form& w) {
  bool leaf = false;
  ignoreErrors([&] { leaf = selectedNodeIsLeaf(w); });
  if (leaf && enabled(w, "Command12")) edit(w);
}

void TV1_KeyPress(ui::Form& w, ui::EventArgs& args) {
  if (args.KeyAscii != kEnter) return;
  args.KeyAscii = 0;
  TV1_DblClick(w);
}

void TV1_KeyDown(ui::Form& w, ui::EventArgs& args) {
  if (args.KeyCode != ui::vbKeyDelete || !enabled(w, "Command13")) return;
  bool leaf = false;
  ignoreErrors([&] { leaf = w.tree("TV1").SelectedItem() != nullptr && selectedNodeIsLeaf(w); });
  if (leaf) ignoreErrors([&] { w.fire("Command13", "Click"); });
}

void TV1_MouseDown(ui::Form& w, ui::EventArgs& args) {
  if (args.Button == kRightButton) popupMenu(w);
}

void searchItemHandover(ui::Form& w) {
  const auto& search = state().Services.SearchItem;
  // An unwired service and a search window left blank both give "", which ends the search without
  // a message.
  const std::string wanted = vb::UCase(vb::Trim(search ? search() : ""));
  if (wanted.empty()) return;
  if (!treeViewShown(w)) {
    ui::ListBox& list = w.list("List2");
    for (int i = 0; i < list.ListCount(); ++i) {
      if (itemAt(list, i) != wanted) continue;
      list.setListIndex(i);
      ignoreErrors([&] { list.SetFocus(); });
      return;
    }
  } else {
    ui::TreeView& tree = w.tree("TV1");
    // Tree nodes count from 1 up to and including Count(), unlike the list entries above, which
    // count from 0.
    for (int i = 1; i <= tree.Count(); ++i) {
      ui::Node* n = tree.Nodes(i);
      // Item nodes keep their item; group nodes keep none.
      if (n == nullptr || n->Tag.empty() || !vb::equalsText(n->Tag, wanted)) continue;
      ui::DoEvents();
      ignoreErrors([&] { n->setSelected(true); });
      // Called directly so that List2 and the detail pane follow the node just selected.
      TV1_NodeClick(w);
      return;
    }
  }
  // Reached only when the loop for the view on show found no match, since each match returns.
  ui::MsgBox("Item not found.", ui::vbOKOnly | ui::vbInformation, "Item Not Found");
}

// Each lambda keeps the window's address, so the window must not move or be destroyed while its
// handlers can still fire. The button names captured below are string literals, which outlive the
// loop.
void connectBrowserEvents(ui::Form& w) {
  ui::Form* f = &w;
  f->on("Combo1_Click", [f] { Combo1_Click(*f); });
  for (const char* list : {"Combo2", "Combo3", "Combo4", "Combo5", "Combo6"})
    f->on(std::string(list) + "_Click", [f] { FilterList_Click(*f); });
  for (const char* button : {"Command30", "Command32", "Command33", "Command34", "Command38", "Command40"})
    f->on(std::string(button) + "_Click", [f, button] { ResetButton_Click(*f, button); });
  f->on("menResetAll_Click", [f] { menResetAll_Click(*f); });
  f->on("Command36_Click", [f] { Command36_Click(*f); });
  f->on("cboSortType_Click", [f] { cboSortType_Click(*f); });
  f->on("Command53_Click", [f] { Command53_Click(*f); });
  f->on("Command54_Click", [f] { Command54_Click(*f); });
  f->on("Command55_Click", [f] { Command55_Click(*f); });
  f->on("Command56_Click", [f] { Command56_Click(*f); });
  f->on("Command57_Click", [f] { Command57_Click(*f); });
  f->on("Command58_Click", [f] { Command58_Click(*f); });
  f->on("Timer2_Timer", [f] { Timer2_Timer(*f); });
  f->on("Form_KeyDown", [f](ui::EventArgs& a) { Form_KeyDown(*f, a); });
  f->on("List2_Click", [f] { List2_Click(*f); });
  f->on("List2_DblClick", [f] { List2_DblClick(*f); });
  f->on("List2_KeyPress", [f](ui::EventArgs& a) { List2_KeyPress(*f, a); });
  f->on("List2_KeyDown", [f](ui::EventArgs& a) { List2_KeyDown(*f, a); });
  f->on("List2_MouseDown", [f](ui::EventArgs& a) { List2_MouseDown(*f, a); });
  f->on("TV1_NodeClick", [f] { TV1_NodeClick(*f); });
  f->on("TV1_DblClick", [f] { TV1_DblClick(*f); });
  f->on("TV1_KeyPress", [f](ui::EventArgs& a) { TV1_KeyPress(*f, a); });
  f->on("TV1_KeyDown", [f](ui::EventArgs& a) { TV1_KeyDown(*f, a); });
  f->on("TV1_MouseDown", [f](ui::EventArgs& a) { TV1_MouseDown(*f, a); });
}

}  // namespace browser
