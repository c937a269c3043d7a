// The transaction cost history of one item: every receipt in the transaction log with its date,
// time, quantity and unit cost.
#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace reports {

namespace {

BlockEnd costHistory(ReportRun& run) {
  if (!askValue(SelectItem)) return cancelReport(run);
  const std::string item = reportState().SelectedValue;
  run.add("Item: " + item + " - " + catalog::GetItemDescription(item));
  run.add("");
  run.add(
      "Date                   Time                                              Qty.                         "
      "   "
      "Cost");
  run.add(rule(113));
  run.add("");
  long count = 0;
  {
    dao::Database db = openReportFile(schema::file::gXact);
    dao::Recordset rs = db.OpenRecordset(
        "SELECT XITEM, XDATE, XTIME, XQTY, XCOST FROM TRANS WHERE (XTYPE = 'CHECK-IN' OR XTYPE = 'PO "
        "RECEIVE') AND "
        "XITEM = ? ORDER BY XDATE,XTIME ASC",
        {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      const std::string stored = fieldText(rs["XDATE"].Value());
      const auto date = monthFirstDate(stored);
      const std::string shown = date ? vb::Format(*date, host::ctx().DateFormat) : stored;
      const std::string cost =
          run.showCosts ? formatNumber(vb::Variant(fieldText(rs["XCOST"].Value())), "0.00#") : "[HIDDEN]";
      run.add(shown + " " + PadRight(fieldText(rs["XTIME"].Value()), 23) +
              PadRight(formatNumber(vb::Variant(fieldText(rs["XQTY"].Value())), "0.0##"), 43) + " " +
              PadRight(cost, 31));
    }
  }
  run.add("");
  run.add(rule(113));
  run.add("Transactions: " + std::to_string(count));
  run.add("");
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock costHistoryBlock(int number) {
  if (number == 39) return costHistory;
  return {};
}

}  // namespace reports
