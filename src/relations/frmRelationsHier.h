// The parent relationships window: every parent that uses one part, with the quantity of the part
// one parent needs, and the change of that quantity through frmQtyInput.
#pragma once

#include <map>
#include <string>

#include "shared/loadedrows.h"
#include "ui/form.h"

namespace relations {

class frmRelationsHier : public ui::Form {
 public:
  frmRelationsHier();

  // The part number of the window, kept as given; set before the window loads.
  void SetPN(const std::string& part);
  // Fills the tree from the part's Relations rows, fully expanded, and keeps the rows of each
  // parent for a quantity change. Errors reach the caller.
  void PopulateRelations();

  void Command24_Click();  // quantity change of the selected relation
  void Command4_Click();   // expand all
  void Command3_Click();   // collapse all
  void Command1_Click();   // item details of the selected node's item
  void Command2_Click();   // close

 private:
  void Form_Load();
  void Form_Resize();
  void expandAll(bool expanded);
  std::string part_;
  std::map<std::string, shared::LoadedRows> loaded_;  // by parent, as the tree shows them
  // By child node key, the quantity the node shows, in the program's form (the node shows it as
  // the desktop writes it).
  std::map<std::string, std::string> quantities_;
};

// The openers: from the main window (the quantity button follows the main window's item-edit
// button) and from the item details window (quantity and details buttons disabled). Each sets
// the part, prepares the buttons and shows the window modally; a window already open only takes
// the new part and the buttons.
void OpenParentRelations(const std::string& part, bool quantityAllowed);
void OpenParentRelationsFromDetails(const std::string& part);

}  // namespace relations
