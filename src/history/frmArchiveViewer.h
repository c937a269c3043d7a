// The window "Archive Viewer": an archive file picked and shown in the transaction log window,
// read only.
#pragma once

#include "ui/form.h"

namespace history {

class frmArchiveViewer : public ui::Form {
 public:
  frmArchiveViewer();
  void Command1_Click();  // browse
  void Command4_Click();  // connect
  void Command2_Click();

 private:
  void Form_Load();
};

}  // namespace history
