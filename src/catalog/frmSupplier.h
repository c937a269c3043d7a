// The manufacturer/vendor row editor: adds a row to the item editor's grid or rewrites its
// current row (SupplierEditMode 0 or 1, set by the item editor, which also fills the window).
// It writes the grid only; the item's save stores the rows. Under option A39 a changed cost or
// status may recompute the editor's standard cost.
#pragma once

#include <functional>
#include <string>

#include "ui/form.h"

namespace catalog {

class frmSupplier : public ui::Form {
 public:
  frmSupplier();
  void Form_Load();
  void Command13_Click();  // save the row
  void Command2_Click();   // close
  void Command39_Click();  // company view
  void Command9_Click();   // lead-time lookup
  // True when no other data row of the grid has the chosen type and company.
  bool CheckForDuplicate();
};

// The contact add-in's view of a company (its CView), with the "Invalid Link" and "Missing
// Information" boxes of the manufacturer windows; nothing for a blank company.
void ShowCompanyInformation(const std::string& company);

// The keys of the fields that the manufacturer windows share: in the company list Combo6, Delete
// reloads it, F2 shows the company and Enter goes on to Text8; in the lead-time list Combo9,
// Delete reloads it and F2 opens the lead-time lookup (when given); Text8, Text9 and Text14 take
// upper-case letters without "|" (Text14 digits and one "."), Enter moves on, and the focus
// selects their trimmed text.
struct SupplierFieldActions {
  std::function<void()> reloadCompanies, companyView, reloadLeadTimes, leadTimeLookup;
};
void wireSupplierFields(ui::Form& form, const SupplierFieldActions& actions);
// Whether Text8, Text9 and Text14 hold what their key filters let through (a pasted "|", or a
// cost such as "-5" or "abc", is not): otherwise the refusal, the focus on the box, and false.
bool supplierFieldsTyped(ui::Form& form);

}  // namespace catalog
