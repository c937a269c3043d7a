// Bulk printing: the item sheets of many ticked items printed one after the other without a
// preview. The window opens with the items the main window lists and can show the whole
// catalogue instead.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ui/form.h"

namespace reports {

class frmBulkPrint : public ui::Form {
 public:
  frmBulkPrint();
  void Command1_Click();   // show every item
  void Command4_Click();   // tick all
  void Command3_Click();   // untick all
  void Command10_Click();  // print the ticked items
  void Command5_Click();   // close

 private:
  void Form_Load();
  void tickAll(bool on);
  void showCount();
};

// Every item of the catalogue (trimmed, upper case) with its list entry "ITEM: description" (an
// empty list when the database cannot be read).
std::vector<std::pair<std::string, std::string>> LoadBulkPrintItems();

}  // namespace reports
