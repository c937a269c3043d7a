// The item hierarchy window: the parent/child structure of one item or of the whole catalogue
// as a tree (each item a root, its children from Relations below it, recursively), with the
// expand-all choice kept per user, go-to-item, on-hand quantities, copy and print.
#pragma once

#include <string>
#include <vector>

#include "dao/dao.h"
#include "ui/form.h"

namespace ui {
class Node;
class TreeView;
}  // namespace ui

namespace relations {

class frmDialog : public ui::Form {
 public:
  frmDialog();

  // The indented text of the whole tree into TreePrintText and on the clipboard (three blanks
  // per middle dot of a node's path; "[+] " for nodes with children, " - " for the others).
  void TraverseTree(ui::Node* node);
  // TreePrintText on the hierarchy page, previewed or printed (EM326 on a failure).
  void PrintTree();

  void Combo1_Click();     // tree of the chosen item
  void Command6_Click();   // tree of every item
  void Command1_Click();   // expand all
  void Command3_Click();   // collapse all
  void Command4_Click();   // go to the selected item
  void Command5_Click();   // on-hand quantity
  void Command31_Click();  // copy
  void Command20_Click();  // print
  void Command2_Click();   // close

 private:
  void Form_Load();
  void Form_Resize();
  // A node as the build reads it: its key, text and picture, the item and number its children
  // hang below, and those children; `failed` when reading them met a relationship failure.
  struct ReadNode {
    std::string key, text, image;
    std::string item;
    long number = 0;
    std::vector<ReadNode> children;
    bool failed = false;
  };
  // The tree is read inside the build's data attempt and filled after it, so that the failure
  // box never waits while the attempt holds the item file.
  void build(bool allItems);
  // The children of `parent` (its item, its number), recursively, until a relationship failure.
  void readChildNodes(dao::Database& db, ReadNode& parent);
  // The children of `parent` into the tree, each followed by its own; at a relationship failure
  // the user goes on with the next branch or aborts: false when the build was aborted.
  bool AddChildNodes(ui::TreeView& tree, const ReadNode& parent);
  void expandAll(bool expanded);
  void busy(bool shown);
  std::string chosenItem();
  long counter_ = 0;
  std::vector<std::string> branch_;  // the part numbers from the root down to the node being filled
};

}  // namespace relations
