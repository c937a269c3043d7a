// What the two allocation dialogs share: frmMultiConsume (how much of a work order's reserved
// quantity to take from each stock location) and frmMultiAdd (how much of a purchase-order
// quantity to add to each). Both list the item's locations with their unexpired stock, mark the
// ones that may not be used, let the user enter a quantity per location or fill one with its "All"
// cell, keep a running total, and hand the split back in the allocation result when OK finds the
// total equal to the quantity. Each dialog gives its columns, its stock query, its rule for an
// unavailable warehouse, its "All" rule, its entry limit and its cancel.
#pragma once

#include <string>
#include <vector>

#include "stock/workorderhooks.h"
#include "ui/form.h"

namespace workorders {

// The controls both dialogs have, with the dialog's instruction label, its grid settings and its
// further controls.
std::vector<ui::ControlSpec> allocationControls(const ui::ControlSpec& instruction, const char* gridSettings,
                                                std::initializer_list<ui::ControlSpec> extra);

class AllocationDialog : public ui::Form {
 public:
  // Makes the dialog a fresh window for `quantity` of `item`: a window an earlier opening left
  // loaded is unloaded, and the allocation result is cleared, so nothing of an earlier opening is
  // carried over. The dialog's own labels are set after it.
  void openFor(const std::string& item, const std::string& quantity);
  // Shows the opened dialog modally (top-most): the split the user accepted with OK, or cancelled
  // when it closed without OK (its Cancel, or the program ending while it waited).
  stock::Allocation choose();

  void Flx1_DblClick();   // edit a row, or fill it from its "All" cell
  void Command1_Click();  // accept the entered quantity
  void Command2_Click();  // abandon the edit
  void Picture5_Click();  // reset every quantity
  void cmdOK_Click();
  void cmdCancel_Click();

 protected:
  struct Column {
    const char* header;
    int width, alignment;
  };
  // The dialog's columns: the quantity chosen is column qtyCol, its "All" cell column qtyCol + 1.
  AllocationDialog(const ui::FormSpec& layout, const std::vector<ui::ControlSpec>& controls,
                   std::vector<Column> columns);

  // Numbers in the dialog: read from the leading numeric part of a text, written "0.0##".
  static double numberIn(const std::string& text);
  static std::string qty(double value);

  // Appends the rows of the item in lblPN; errors leave the rows already added.
  virtual void LoadAllocationRows() = 0;
  // A warehouse row of gWH whose Locked and State (read as "0" & value) make it unusable here.
  virtual bool unusableWarehouse(double locked, double state) const = 0;
  // The "All" cell of `row`: false when nothing changed.
  virtual bool takeAll(int row) = 0;
  // The entered quantity refused for `row` (its box already shown).
  virtual bool refuseEntry(int row, double entered) = 0;
  // The confirmed cancel's own step, after the question was answered Yes.
  virtual void cancelConfirmed() {}
  virtual const char* cancelQuestion() const = 0;

  // Appends one data row: its texts from column 0 and the "All" picture.
  void appendRow(const std::vector<std::string>& cells);
  void addToTotal(double amount);
  int qtyCol() const { return static_cast<int>(columns_.size()) - 2; }

 private:
  void Form_Load();
  void Form_Activate();
  void MarkUnavailableRows();
  void ShowAllocationMatch();
  void setEditing(bool editing);
  bool unavailable(int row);
  void zoom(const std::string& label);
  std::vector<Column> columns_;
  bool filled_ = false;
};

}  // namespace workorders
