// The field dictionary "Report Fields": the tables and fields of the item database and of the
// transaction database with a type code and a plain description each, for report writers. A
// fixed list; it reads no database.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

namespace reports {

class frmSchema : public ui::Form {
 public:
  frmSchema();
  void Command2_Click();  // close

 private:
  void Form_Load();
};

// The entries of the two lists: the field reference, a run of tabs, the description. At 120 dots
// per inch four entries take one tab more.
std::vector<std::string> itemDatabaseFields(bool dpi120);
std::vector<std::string> transactionDatabaseFields(bool dpi120);

}  // namespace reports
