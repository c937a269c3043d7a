// The events of the item list, the item tree and the window-wide keys (F12, Ctrl+F), and the
// wiring of every browser handler to the window that holds the browser's controls.
#pragma once

namespace ui {
class Form;
struct EventArgs;
}  // namespace ui

namespace browser {

void Form_KeyDown(ui::Form& w, ui::EventArgs& args);
void List2_Click(ui::Form& w);
void List2_DblClick(ui::Form& w);
void List2_KeyPress(ui::Form& w, ui::EventArgs& args);
void List2_KeyDown(ui::Form& w, ui::EventArgs& args);
void List2_MouseDown(ui::Form& w, ui::EventArgs& args);
// Acts on the tree's selected node: a group empties the detail pane, an item selects its entry
// of List2 (letter case ignored), which shows its details.
void TV1_NodeClick(ui::Form& w);
void TV1_DblClick(ui::Form& w);
void TV1_KeyPress(ui::Form& w, ui::EventArgs& args);
// Delete on an item's node deletes it as Delete in the list does: the tree stands in the list's
// place while it is shown.
void TV1_KeyDown(ui::Form& w, ui::EventArgs& args);
void TV1_MouseDown(ui::Form& w, ui::EventArgs& args);

// Ctrl+F: the item typed in the item-search window located among the entries (list view) or the
// nodes (tree view) shown; "Item not found." otherwise.
void searchItemHandover(ui::Form& w);

// Connects the handlers of the filter lists, reset buttons, tree panel, side-grid timer, list,
// tree and keys to the window.
void connectBrowserEvents(ui::Form& w);

}  // namespace browser
