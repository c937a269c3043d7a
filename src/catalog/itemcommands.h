// The main window's item commands: add, edit and copy an item in the item editor, delete the
// selected item and rename it. The main window's launchers (Command11, Command12, Command14,
// Command13 and Command25 of frmMain) call these.
#pragma once

namespace catalog {

void AddItemCommand();     // Command11: the editor empty, in "ADD" mode
void EditItemCommand();    // Command12: the selected item, in "EDIT" mode
void CopyItemCommand();    // Command14: the selected item without its number, in "COPY" mode
void DeleteItemCommand();  // Command13: asks, deletes, and tidies the item list
void RenameItemCommand();  // Command25: the rename dialog frmRen

}  // namespace catalog
