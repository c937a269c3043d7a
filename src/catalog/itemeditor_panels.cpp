// The item editor's panels: the manufacturer/vendor rows (add, edit, mark deleted, recalculate
// the standard cost), the parent relations and the associated equipment.
#include "browser/browserstate.h"
#include "catalog/ascItem.h"
#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/frmSupplier.h"
#include "catalog/itemeditor.h"
#include "catalog/itemload.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "catalog/mfgvendcost.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "ui/screen.h"
#include "vb/colour.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

// The refusal for a user from whom costs are hidden; true when refused.
bool refusedForHiddenCosts() {
  if (costsVisible()) return false;
  ui::MsgBox(
      "Since your administrator has configured the system to hide costs,\r\nyou are not permitted to add or "
      "change "
      "the manufacturer/vendor listing.",
      ui::vbOKOnly | ui::vbCritical, "Invalid Configuration");
  return true;
}

// The grid's current row is a row that can be edited or marked: a data row with a company, not marked.
bool editableRow(ui::FlexGrid& grid) {
  // Row 0 is the heading, so any row below 1 means that no data row is current.
  const int row = grid.Row();
  if (row < 1) return false;
  if (vb::Trim(grid.TextMatrix(row, 1)).empty()) return false;
  // "X" in column 0 is the mark that Picture13_Click writes. A marked row can therefore be neither
  // edited nor marked a second time.
  return vb::UCase(vb::Trim(grid.TextMatrix(row, 0))) != "X";
}

bool askRecalculation() {
  return ui::MsgBox("Do you want me to re-calculate the standard cost for this item?",
                    ui::vbYesNo | ui::vbQuestion, "Re-Calculate Standard Cost?") == ui::vbYes;
}

// Each list is guarded by itself, so a failure in one still leaves the other filled.
// Picture14_Click has to call this before it sets the combos, because the stored values are
// selected in the filled lists.
void fillSupplierLists(frmSupplier& supplier) {
  ignoreErrors([&] { LoadSupplierCompanies(supplier.combo("Combo6")); });
  ignoreErrors([&] { LoadSupplierLeadTimes(supplier.combo("Combo9")); });
}

}  // namespace

void frmAdd::Picture12_Click() {
  // Rows counts the heading as well: a grid with one manufacturer/vendor has 2 rows, and 2 > 1
  // refuses another while option 41 is off. An empty grid has 1 row and passes.
  if (!optionSet(41) && grid("Flx1").Rows() > 1) {
    ui::MsgBox(
        "Your system administrator has configured the system to only allow one manufacturer/vendor per item.",
        ui::vbOKOnly | ui::vbCritical, "Invalid Option");
    return;
  }
  if (refusedForHiddenCosts()) return;
  frmSupplier& supplier = ui::form<frmSupplier>();
  fillSupplierLists(supplier);
  // The mode is set before the modal Show, which does not return until the row editor closes.
  itemEditor().SupplierEditMode = 0;
  ignoreErrors([&] {
    // A new row has no earlier cost or status, so the labels get "0" and "X". For an existing row
    // Picture14_Click puts its cost and "A" or "I" there instead.
    supplier.label("lblOrgCost").setCaption("0");
    supplier.label("lblOrgStatus").setCaption("X");
    supplier.text("Text8").setText(editorItem());
  });
  supplier.Show(ui::vbModal);
}

// Copies the current grid row into the row editor. Columns 0 to 6 hold the kind, the company, the
// texts for Text8 and Text9, the cost, the lead time and the active flag. Each cell is guarded
// separately, so one that cannot be shown does not hold back the others.
void frmAdd::Picture14_Click() {
  ui::FlexGrid& g = grid("Flx1");
  if (!editableRow(g)) return shared::refuseMissingSelection("a manufacturer / vendor");
  if (refusedForHiddenCosts()) return;
  itemEditor().SupplierEditMode = 1;
  frmSupplier& supplier = ui::form<frmSupplier>();
  fillSupplierLists(supplier);
  const int row = g.Row();
  auto cell = [&](int c) { return vb::Trim(g.TextMatrix(row, c)); };
  // Only "M" selects Option1; any other kind, a blank one included, selects Option2.
  ignoreErrors([&] { supplier.option(cell(0) == "M" ? "Option1" : "Option2").setValue(true); });
  // setComboValue adds a company that the list does not hold, so the row's own value is shown even
  // if it has left the lookup table.
  ignoreErrors([&] { setComboValue(supplier.combo("Combo6"), cell(1)); });
  ignoreErrors([&] { supplier.text("Text8").setText(cell(2)); });
  ignoreErrors([&] { supplier.text("Text9").setText(cell(3)); });
  ignoreErrors([&] { supplier.text("Text14").setText(cell(4)); });
  // The label gets the same cell as Text14 and keeps the earlier cost while the user changes the
  // box.
  ignoreErrors([&] { supplier.label("lblOrgCost").setCaption(cell(4)); });
  ignoreErrors([&] { setComboValue(supplier.combo("Combo9"), cell(5)); });
  ignoreErrors([&] {
    // Only "1" counts as active; a blank or any other value gives Option4 and "I".
    const bool active = cell(6) == "1";
    supplier.option(active ? "Option3" : "Option4").setValue(true);
    supplier.label("lblOrgStatus").setCaption(active ? "A" : "I");
  });
  supplier.Show(ui::vbModal);
}

// Deleting here only marks the row: it stays in the grid and no database is touched.
void frmAdd::Picture13_Click() {
  ui::FlexGrid& g = grid("Flx1");
  if (!editableRow(g)) return shared::refuseMissingSelection("a manufacturer / vendor");
  if (refusedForHiddenCosts()) return;
  const int row = g.Row();
  if (ui::MsgBox("Are you sure you want to delete " + vb::Trim(g.TextMatrix(row, 1)) + "?",
                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                 "Delete Manufacturer/Vendor?") != ui::vbYes)
    return;
  ignoreErrors([&] {
    // The mark overwrites the kind in column 0, so the row no longer shows whether it was "M".
    g.setTextMatrix(row, 0, "X");
    for (int c = 0; c <= 5; ++c) {
      // The back colour applies to the grid's current cell, so the current column has to move
      // along with the loop. It ends on column 5.
      g.setCol(c);
      g.setCellBackColor(vb::RGB(213, 248, 0));
    }
  });
  // With option 39 off the standard cost stays as it is. With it on, an empty cost is calculated
  // without asking, while a cost already in the box is replaced only after a Yes.
  if (!optionSet(39)) return;
  if (vb::Trim(text("Text14").Text()).empty() || askRecalculation()) CalcEditorAverageCost();
}

void frmAdd::Picture15_Click() {
  // On this direct request the question is asked whatever option 39 says and even when the cost
  // box is empty.
  if (askRecalculation()) CalcEditorAverageCost();
}

void frmAdd::Picture16_Click() {
  if (vb::Trim(text("Text1").Text()).empty()) {
    ui::MsgBox("You must enter an item (part number) before you can use this option.",
               ui::vbOKOnly | ui::vbInformation, "Missing Field");
    ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  ui::openWindow("frmRelations", {editorItem()});
}

// The busy state ends before the modal Show, so it covers only the loading of the list and not the
// time the user spends choosing.
void frmAdd::Picture2_Click() {
  showBusy(true);
  ui::DoEvents();
  LoadEquipmentList();
  ascItem& picker = ui::form<ascItem>();
  ignoreErrors([&] {
    // Index 0 is set only when the list has an entry. An error here would also skip the picture
    // below, which shares the guarded block.
    if (picker.list("List1").ListCount() > 0) picker.list("List1").setListIndex(0);
    picker.picture("Picture3").setPicture(picture("Picture3").Picture());
  });
  showBusy(false);
  ui::DoEvents();
  picker.Show(ui::vbModal);
  // Show returns once the picker is closed, so this counts what List1 holds after the choice.
  ignoreErrors([&] { label("Label16").setCaption(std::to_string(list("List1").ListCount())); });
}

void frmAdd::Picture4_Click() {
  ui::ListBox& equipment = list("List1");
  const std::string entry = equipment.Text();
  if (vb::Trim(entry).empty()) return shared::refuseMissingSelection("an equipment item");
  // Entries are built as id, colon and description, such as "P100: PUMP"; the question names just
  // the item taken from the entry.
  const std::string id = browser::itemOfEntry(entry);
  if (ui::MsgBox("Are you sure you want to remove item " + id + "?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2,
                 "Confirmation Required") != ui::vbYes)
    return;
  ignoreErrors([&] {
    // Only the list box changes here. The count is taken after the removal, so Label16 agrees with
    // what is left.
    equipment.RemoveItem(equipment.ListIndex());
    label("Label16").setCaption(std::to_string(equipment.ListCount()));
    equipment.SetFocus();
  });
}

void frmAdd::List1_DblClick() {
  ShowEquipmentInfo(list("List1").Text());
}

}  // namespace catalog
