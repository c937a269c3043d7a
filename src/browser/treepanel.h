// The tree panel Picture39 and the switch between the item list and the item tree: the
// sort-type list, the two view buttons, expand all, collapse all, print and copy.
#pragma once

namespace ui {
class Form;
}

namespace browser {

// Whether the item tree is shown in place of the list (the tree panel lies over the list).
bool treeViewShown(ui::Form& w);
// The keys to the item view the user sees: the tree while it is shown, else the list. The tree
// then highlights the node of the list's selected entry, the item the detail pane shows.
void focusItemView(ui::Form& w);

void cboSortType_Click(ui::Form& w);
// To the tree view: the tree reloaded collapsed.
void Command53_Click(ui::Form& w);
// Back to the list view; the tree stays as it is.
void Command54_Click(ui::Form& w);
// Expand all (TreeExpandAll set) and collapse all (cleared); nothing while the list is empty.
void Command55_Click(ui::Form& w);
void Command56_Click(ui::Form& w);
// Print and copy the tree's text.
void Command57_Click(ui::Form& w);
void Command58_Click(ui::Form& w);

}  // namespace browser
