/*
 * Lays out and fills a seven-column grid with an item's manufacturer and vendor rows, and builds
 * the company lists as text. Loading first resets the grid to its header, then appends one grid
 * row per stored row, coloured by its active state. Database errors are swallowed, so a failed
 * read leaves what was gathered up to then. The overloads without a grid argument pass the
 * editor's own controls to the general ones.
 */
#include "catalog/mfgvendgrid.h"

#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalog {

namespace {

struct Column {
  const char* header;
  double width;
};
// One entry per grid column, in the order of the cells array. The last column is only 1 wide
// because it carries the active state for the code, not for the reader; CalcEditorAverageCost
// reads it back as column 6.
constexpr Column kColumns[] = {{"M/V", 420},  {"Company", 2400},   {"Part No.", 1600}, {"Model", 1145},
                               {"Cost", 855}, {"Lead Time", 1305}, {"\xC2\xB7", 1}};

std::string field(const dao::Recordset& rs, const char* name) {
  return vb::Trim(textOf(rs[name].Value()));
}

// A row is inactive when its Active has no value or reads 0 as a leading number.
bool activeRow(const vb::Variant& active) {
  return !active.isNull() && vb::Val(textOf(active)) != 0;
}

std::string companyList(const std::string& item, const char* type) {
  // Declared outside the guarded block, so entries added before an error are still returned.
  std::string list;
  host::ignoreErrors([&] {
    dao::Database valueDB = openItemDatabase();
    dao::Recordset valueRS = valueDB.OpenRecordset(
        "Select Distinct CompName, Active from MfgVend where mItem = ? and Type = ?", {item, type});
    // Distinct covers company and state together: a company with both an active and an inactive
    // row is listed twice, once with the suffix.
    for (; !valueRS.EOF_(); valueRS.MoveNext()) {
      const bool inactive = vb::valOfPrefixed(valueRS["Active"].Value()) == 0;
      list += vb::UCase(field(valueRS, "CompName")) + (inactive ? " (Inactive)" : "") + "<BR>";
    }
  });
  return list;
}

}  // namespace

std::string mfgVendCostCell(const std::string& cpu) {
  // Tested before any formatting, so the real figure never enters the grid. SupplierCost finds no
  // cost in "(Hidden)", so such rows do not count in the editor's average.
  if (!costsVisible()) return "(Hidden)";
  return costText(vb::Trim(cpu));
}

void writeMfgVendRow(ui::FlexGrid& grid, int row, const std::array<std::string, 7>& cells) {
  for (int c = 0; c < 7; ++c)
    if (c == 4)
      grid.setFigureMatrix(row, c, cells[c]);
    else
      grid.setTextMatrix(row, c, cells[c]);
}

void InitItemMfgVendGrid(ui::FlexGrid& grid) {
  grid.Clear();
  grid.setRows(1);
  grid.setCols(7);
  for (int c = 0; c < 7; ++c) {
    grid.setTextMatrix(0, c, kColumns[c].header);
    grid.setColWidth(c, kColumns[c].width);
    grid.setColAlignment(c, ui::flexAlignLeftBottom);
  }
  // Bold applies to the current cell, so the row is chosen first and the loop then moves the
  // column along it.
  grid.setRow(0);
  for (int c = 0; c < 7; ++c) {
    grid.setCol(c);
    grid.setCellFontBold(true);
  }
}

void LoadItemMfgVendGrid(ui::FlexGrid& grid, ui::Label& count, const std::string& item,
                         shared::LoadedRows* loaded) {
  InitItemMfgVendGrid(grid);
  host::ignoreErrors([&] {
    dao::Database sharedDB = openItemDatabase();
    // Where the caller asks for it, the rows are also kept as they were read, apart from the
    // formatted cells of the grid.
    if (loaded) *loaded = shared::LoadedRows::read(sharedDB, "Select * from MfgVend where mItem = ?", {item});
    dao::Recordset sharedRS =
        sharedDB.OpenRecordset("Select * from MfgVend where Mitem = ? ORDER BY TYPE, COMPNAME ASC", {item});
    for (; !sharedRS.EOF_(); sharedRS.MoveNext()) {
      // The old row count is the index of the new row: with only the header present, Rows() is 1
      // and the first data row becomes row 1.
      const int row = grid.Rows();
      grid.setRows(row + 1);
      // Read under its own guard: if the state cannot be read, the variant stays unset and the
      // rest of the row still loads, instead of ending the whole fill.
      vb::Variant active;
      host::ignoreErrors([&] { active = sharedRS["Active"].Value(); });
      const std::array<std::string, 7> cells = {field(sharedRS, "Type") == "1" ? "M" : "V",
                                                field(sharedRS, "CompName"),
                                                field(sharedRS, "OrgPartNo"),
                                                field(sharedRS, "Model"),
                                                mfgVendCostCell(textOf(sharedRS["CPU"].Value())),
                                                field(sharedRS, "LeadTime"),
                                                vb::Trim(textOf(active))};
      writeMfgVendRow(grid, row, cells);
      grid.setRow(row);
      // Colouring works on the current cell, hence the setRow before it. It stops before column 6,
      // which shows no readable text.
      for (int c = 0; c < 6; ++c) {
        grid.setCol(c);
        grid.setCellForeColor(activeRow(active) ? ActiveRowColour : InactiveRowColour);
      }
    }
  });
  // Runs after the guarded block, so the count fits the grid even when the read broke off: Rows()
  // of 4 means three data rows.
  count.setCaption(std::to_string(grid.Rows() - 1));
}

void InitItemMfgVendGrid() {
  InitItemMfgVendGrid(ui::form<frmAdd>().grid("Flx1"));
}

void LoadItemMfgVendGrid(const std::string& item) {
  frmAdd& f = ui::form<frmAdd>();
  LoadItemMfgVendGrid(f.grid("Flx1"), f.label("Label6"), item, &itemEditor().Loaded.suppliers);
}

std::string GetManufacturerList(const std::string& item) {
  return companyList(item, "1");
}

std::string GetVendorList(const std::string& item) {
  return companyList(item, "2");
}

}  // namespace catalog
