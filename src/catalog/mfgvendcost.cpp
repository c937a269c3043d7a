/*
 * Averages the costs per unit of an item's supplier rows to obtain its standard cost. Stored rows,
 * the editor grid and a reported cost change all feed the same Average, which asks SupplierCost
 * whether a value counts, so the three paths agree on what a cost is. They differ in where the
 * rows come from and where the result goes: back to the caller, into a text box, or into gItems.
 */
#include "catalog/mfgvendcost.h"

#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/plainnumber.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace catalog {

namespace {

// The sum and count of the costs that rows give, and their average as the cost pattern writes it.
struct Average {
  double sum = 0;
  int count = 0;
  // A value that gives no cost changes neither sum nor count, so it cannot pull the average down:
  // "10", blank and "20" give 30 / 2 = 15, not 30 / 3 = 10.
  void add(const vb::Variant& cpu) {
    if (const std::optional<double> cost = SupplierCost(cpu)) {
      sum += *cost;
      ++count;
    }
  }
  std::optional<std::string> text() const {
    // Prevents a division by zero, and the missing text tells callers to leave the standard cost
    // alone.
    if (count == 0) return std::nullopt;
    // The pattern keeps two decimals and adds a third only when needed: 2.5 becomes "2.50", 10 / 3
    // becomes "3.333".
    return vb::Format(vb::Variant(sum / count), "0.00#");
  }
};

}  // namespace

std::optional<double> SupplierCost(const vb::Variant& cpu) {
  if (cpu.isNull() || cpu.isEmpty()) return std::nullopt;
  return shared::plainCost(vb::CStr(cpu));
}

std::optional<std::string> GetAverageUnitCost(const std::string& item) {
  dao::Database valueDB = openItemDatabase();
  dao::Recordset valueRS =
      valueDB.OpenRecordset(optionSet(42) ? "Select CPU from MfgVend where MItem = ? and Active = '1'"
                                          : "Select CPU from MfgVend where MItem = ?",
                            {item});
  Average average;
  for (; !valueRS.EOF_(); valueRS.MoveNext()) average.add(valueRS["CPU"].Value());
  valueRS.Close();
  valueDB.Close();
  return average.text();
}

void CalcEditorAverageCost(ui::FlexGrid& grid, ui::TextBox& standardCost) {
  Average average;
  const int rows = grid.Rows();
  // Row 0 holds the headers, so the data starts at row 1.
  for (int r = 1; r < rows; ++r) {
    if (vb::Trim(grid.TextMatrix(r, 0)) == "X") continue;
    const auto state = vb::parseNumber(grid.TextMatrix(r, 6));
    // A row whose state is not a number is skipped under either setting; a state of 0 drops out
    // only when option 42 is set.
    if (!state || (optionSet(42) && *state == 0)) continue;
    average.add(vb::Variant(grid.TextMatrix(r, 4)));
  }
  if (const std::optional<std::string> cost = average.text())
    host::ignoreErrors([&] { standardCost.setText(*cost); });
}

void CalcEditorAverageCost() {
  frmAdd& editor = ui::form<frmAdd>();
  CalcEditorAverageCost(editor.grid("Flx1"), editor.text("Text14"));
}

bool UpdateVendorCost(const std::string& itemText, const std::string& costPerUnit,
                      const std::string& company) {
  // The item as items are stored: a blank around it would match no row.
  const std::string item = vb::UCase(vb::Trim(itemText));
  // One attempt: the rows' cost and the standard cost change together or not at all.
  const bool done =
      host::runDataRoutine({.retry = host::Retry::Immediate, .report = host::Report::None}, [&] {
        dao::Database sharedDB = openItemDatabase();
        sharedDB.Execute("Update MfgVend set CPU = ? where mItem = ? and CompName = ?",
                         {costPerUnit, item, company});
        // Leaving here ends the attempt normally: the supplier rows keep the new cost and the
        // standard cost is not touched.
        if (optionOff(39)) return;
        // Read after the update and on the same connection, so the average includes the new cost.
        // With rows at 4 and 6, a report that turns the 6 into 8 gives (4 + 8) / 2 = "6.00".
        dao::Recordset sharedRS =
            sharedDB.OpenRecordset(optionOff(42) ? "Select CPU from MfgVend where mItem = ?"
                                                 : "Select CPU from MfgVend where mItem = ? and Active = '1'",
                                   {item});
        Average average;
        for (; !sharedRS.EOF_(); sharedRS.MoveNext()) average.add(sharedRS["CPU"].Value());
        sharedRS.Close();
        if (const std::optional<std::string> cost = average.text())
          sharedDB.Execute("Update gItems set Cost= ? where Item = ?", {*cost, item});
      });
  // The attempt itself runs with Report::None, so this box is what tells the user. An error while
  // showing it is ignored and the caller still gets false.
  if (!done)
    host::ignoreErrors([] {
      ui::MsgBox("Cannot update cost for this item.", ui::vbOKOnly | ui::vbCritical,
                 "Synchronization Failure");
    });
  return done;
}

}  // namespace catalog
