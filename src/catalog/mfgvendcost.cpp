#include "catalog/mfgvendcost.h"

#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace catalog {

namespace {

std::string average(double sum, int count) {
  return vb::Format(vb::Variant(count == 0 ? 0.0 : sum / count), "0.00#");
}

}  // namespace

std::string GetAverageUnitCost(const std::string& item) {
  dao::Database valueDB = openItemDatabase();
  dao::Recordset valueRS =
      valueDB.OpenRecordset(optionSet(42) ? "Select * from MfgVend where MItem = ? and Active = '1'"
                                          : "Select * from MfgVend where MItem = ?",
                            {item});
  double sum = 0;
  int count = 0;
  for (; !valueRS.EOF_(); valueRS.MoveNext()) {
    const std::string cpu = textOf(valueRS["CPU"].Value());
    if (vb::Trim(cpu).empty()) continue;
    ++count;
    sum += vb::valOfPrefixed(cpu);
  }
  valueRS.Close();
  valueDB.Close();
  return average(sum, count);
}

void CalcEditorAverageCost(ui::FlexGrid& grid, ui::TextBox& standardCost) {
  double sum = 0;
  int count = 0;
  const int rows = grid.Rows();
  for (int r = 1; r < rows; ++r) {
    if (vb::Trim(grid.TextMatrix(r, 0)) == "X" || vb::Trim(grid.TextMatrix(r, 4)).empty()) continue;
    const auto state = vb::parseNumber(grid.TextMatrix(r, 6));
    if (!state || (optionSet(42) && *state == 0)) continue;
    ++count;
    sum += vb::Val(grid.TextMatrix(r, 4));
  }
  host::ignoreErrors([&] { standardCost.setText(average(sum, count)); });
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
        if (optionOff(39)) return;
        dao::Recordset sharedRS =
            sharedDB.OpenRecordset(optionOff(42) ? "Select CPU from MfgVend where mItem = ?"
                                                 : "Select CPU from MfgVend where mItem = ? and Active = '1'",
                                   {item});
        double sum = 0;
        int count = 0;
        for (; !sharedRS.EOF_(); sharedRS.MoveNext()) {
          ++count;
          sum += vb::Val(sharedRS["CPU"].Value());  // a CPU without a value is an error
        }
        sharedRS.Close();
        sharedDB.Execute("Update gItems set Cost= ? where Item = ?", {average(sum, count), item});
      });
  if (!done)
    host::ignoreErrors([] {
      ui::MsgBox("Cannot update cost for this item.", ui::vbOKOnly | ui::vbCritical,
                 "Synchronization Failure");
    });
  return done;
}

}  // namespace catalog
