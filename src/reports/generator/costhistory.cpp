// The transaction cost history of one item: every receipt in the transaction log with its date,
// time, quantity and unit cost.
#include <algorithm>
#include <optional>
#include <vector>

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
#include "vb/strings.h"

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
  struct Receipt {
    std::string date, time, qty, cost;
    std::optional<vb::DateTime> day;  // none when the stored date is not a date
    double timeOfDay = 0;
  };
  std::vector<Receipt> receipts;
  {
    dao::Database db = openReportFile(schema::file::gXact);
    dao::Recordset rs = db.OpenRecordset(
        "SELECT XITEM, XDATE, XTIME, XQTY, XCOST FROM TRANS WHERE (XTYPE = 'CHECK-IN' OR XTYPE = 'PO "
        "RECEIVE') AND "
        "XITEM = ? ORDER BY XDATE,XTIME ASC",
        {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      Receipt r{fieldText(rs["XDATE"].Value()),
                fieldText(rs["XTIME"].Value()),
                fieldText(rs["XQTY"].Value()),
                fieldText(rs["XCOST"].Value()),
                std::nullopt,
                0};
      r.day = monthFirstDate(r.date);
      try {
        r.timeOfDay = vb::TimeValue(vb::Variant(vb::Trim(r.time))).serial;
      } catch (...) {
        r.timeOfDay = 0;  // a time that cannot be read counts as the start of its day
      }
      receipts.push_back(std::move(r));
    }
  }
  // The history reads in the order the receipts happened (the stored text sorts by month first
  // and the time as text); rows whose date cannot be read follow in stored order.
  std::stable_sort(receipts.begin(), receipts.end(), [](const Receipt& a, const Receipt& b) {
    if (!a.day || !b.day) return a.day.has_value() && !b.day.has_value();
    if (a.day->serial != b.day->serial) return a.day->serial < b.day->serial;
    return a.timeOfDay < b.timeOfDay;
  });
  for (const Receipt& r : receipts) {
    const std::string day = r.day ? vb::Format(*r.day, host::ctx().DateFormat) : r.date;
    const std::string cost = run.showCosts ? shown(formatNumber(vb::Variant(r.cost), "0.00#")) : "[HIDDEN]";
    run.add(day + " " + PadRight(r.time, 23) +
            PadRight(shown(formatNumber(vb::Variant(r.qty), "0.0##")), 43) + " " + PadRight(cost, 31));
  }
  const long count = static_cast<long>(receipts.size());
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
