// The attachments window: the files attached to the main window's item, opened with the
// desktop's application; where the user may, files are added (named in frmAttachName), removed
// and the list saved back. The tree is the working copy until the save.
#pragma once

#include <string>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace details {

class frmAttach : public ui::Form {
 public:
  frmAttach();

  void Command26_Click();  // save and close
  void Command5_Click();   // add a file
  void Command3_Click();   // remove the selected attachment
  void TV1_DblClick();     // open the selected file
  void Command25_Click() { Unload(); }

  // The item the tree was loaded for and its Attach rows as read then: the save writes under that
  // item and replaces only these rows.
  void setLoaded(std::string item, shared::LoadedRows rows) {
    item_ = std::move(item);
    loaded_ = std::move(rows);
  }

 private:
  void Form_Load();
  void Form_Resize();
  void loadIcons();
  std::string item_;
  shared::LoadedRows loaded_;
};

// The attachment-name dialog of one add: the accepted title goes to detailsState().AttachName
// (emptied on cancel).
class frmAttachName : public ui::Form {
 public:
  frmAttachName();

  void Command26_Click();  // accept
  void Command2_Click();   // cancel
};

// The item editor's attachments button: the tree of the item, the add, edit and remove buttons
// shown, the logo, shown modally.
void OpenEditorAttachments();

}  // namespace details
