// The link tree window: the items a company supplies or an equipment is assigned, as item types
// with their items, filled by the trees of the host's eView and eqView requests. From it the user
// opens an item's details or on-hand quantities; closing it ends the program.
#pragma once

#include "ui/form.h"

namespace relations {

class frmRemView : public ui::Form {
 public:
  frmRemView();

  void Command1_Click();   // expand every node
  void Command3_Click();   // collapse every node
  void Command5_Click();   // on-hand quantities of the selected item (also a double-click)
  void Command24_Click();  // details of the selected item
  void Command2_Click();   // closes the window

 private:
  void Form_Load();
  void Form_Resize();
  void expandAll(bool expanded);
  // The item of the selected item node; "" for none, a type node or a blank node.
  std::string selectedItem();
};

}  // namespace relations
