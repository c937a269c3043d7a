// The window "Archive Transactions": moves every transaction dated before a chosen date out of the
// live log into a new archive file in the data folder.
#pragma once

#include "ui/form.h"

namespace history {

class frmArchive : public ui::Form {
 public:
  frmArchive();
  void Command29_Click();  // the host calendar
  void Command4_Click();   // the archive run
  void Command2_Click();

 private:
  void Form_Load();
};

}  // namespace history
