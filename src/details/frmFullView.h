// The inventory details window: every lot of one item (or of one of its locations), newest
// receipt first, with expiry, and a summary of counts, quantities and costs. Its openers set
// Label17 (the item) and Text6 (the on-hand quantity), have LoadFullView fill it, copy the main
// window's logo and show it modally.
#pragma once

#include <string>

#include "ui/form.h"

namespace details {

class frmFullView : public ui::Form {
 public:
  frmFullView();

  void Command1_Click();   // workbook export of the lot list
  void Command31_Click();  // summary to the clipboard
  void Command3_Click();   // the item's transaction log
  void Command39_Click();  // the item's work-order reservations
  void Command2_Click() { Unload(); }

 private:
  void Form_Load();
};

// Fills frmFullView for the item in its Label17: with warehouse "*" every lot, otherwise the lots
// of that warehouse and stock location. VM169 after the last failed attempt.
void LoadFullView(const std::string& warehouse, const std::string& stockLoc);

// The openers' steps: item label, available quantity, the fill, the logo, shown modally.
void OpenFullView(const std::string& item, const std::string& onHand, const std::string& warehouse,
                  const std::string& stockLoc);

}  // namespace details
