// The substitute hierarchy window: every item of the catalogue as a root with its substitutes
// below it. Opened from the substitute window; the tree is built when the window loads.
#pragma once

#include "ui/form.h"

namespace ui {
class Node;
}

namespace relations {

class frmSubHier : public ui::Form {
 public:
  frmSubHier();

  // The tree as indented text on the clipboard ("[+] " for a node with children, "-" for the
  // others, four blanks per level); the node does not narrow it.
  void TraverseTree(ui::Node* node);

  void Command1_Click();  // expand all
  void Command3_Click();  // collapse all
  void Command4_Click();  // go to the selected item
  void Command5_Click();  // on-hand quantity of the selected item
  void cmdClip_Click();   // copy
  void Command2_Click();  // close

 private:
  void Form_Load();
  void Form_Resize();
  void expandAll(bool expanded);
  void busy(bool shown);
};

}  // namespace relations
