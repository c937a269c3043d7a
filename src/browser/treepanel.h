// The tree panel Picture39 and the switch between the item list and the item tree: the
// sort-type list, the two view buttons, expand all, collapse all, print and copy.
#pragma once

namespace ui {
class Form;
}

namespace browser {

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
