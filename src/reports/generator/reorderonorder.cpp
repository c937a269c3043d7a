// The reorder report with on-order totals and the reservation reports: they set the quantities on
// open requisitions of the purchasing add-in and the quantities reserved for work orders beside
// what is on hand.
#include "details/onhandsum.h"
#include "host/context.h"
#include "reports/generator/reorderlines.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/menu/frmReports.h"
#include "schema/tables.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "workorders/quantitylookups.h"

namespace reports {

namespace {

bool purchasingPresent() {
  return !vb::Trim(host::ctx().OmbraneDataPath).empty();
}

dao::Database openPurchasing() {
  return dao::OpenDatabase(host::ctx().OmbraneDataPath + "\\GOBMAIN.MDB");
}

// The usage marker padded to the 15 characters of the row's first field.
std::string usageField(dao::Database& db, const std::string& item) {
  const std::string marker = usageMarker(db, item);
  return marker + spaces(15 - vb::Len(marker));
}

BlockEnd lowItemsOnOrder(ReportRun& run) {
  if (!purchasingPresent()) {
    ui::MsgBox("You must have the OMBRANE add-in installed on your system in order to run this report.",
               ui::vbCritical, "Missing Add-In");
    showReportWaitNotice(false);
    return cancelReport(run);
  }
  run.add(
      "Item      Warehouse               Stock Location                   OHQ         DELTA       ON ORDER   "
      "    "
      "NTO");
  run.add(rule());
  long count = 0;
  {
    dao::Database purchasing = openPurchasing();
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("LowItemsF");
    std::string last;
    bool needToOrder = true;
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      const std::string item = fieldText(rs["Item"].Value());
      if (item != last) {
        run.add(BlankLine);
        run.addPadded(item + ": " + fieldText(rs["Desc"].Value()));
        last = item;
        const std::string marker = usageMarker(db, item);
        needToOrder = marker.empty();
        if (!marker.empty()) run.add(marker);
      }
      const vb::Variant q = rs["Q"].Value(), rp = rs["RP"].Value();
      const std::string requested = workorders::GetRequestedQuantity(purchasing, item);
      const double shortfall = leadingNumber(q) - leadingNumber(rp);
      const std::string mark = !needToOrder                               ? "NO*"
                               : std::abs(shortfall) > vb::Val(requested) ? "YES"
                                                                          : "\xC2\xB7\xC2\xB7\xC2\xB7";
      const std::string w = vb::Left(fieldText(rs["Warehouse"].Value()), 23);
      const std::string s = fieldText(rs["StockLoc"].Value());
      run.add(" " + w + spaces(24 - vb::Len(vb::Left(fieldText(rs["Warehouse"].Value()), 24))) + s +
              spaces(30 - vb::Len(vb::Left(s, 30))) + PadRight(quantityText(q), 15) + " " +
              PadRight(vb::Format(vb::Variant(shortfall), "0.0##"), 13) +
              PadRight(formatNumber(vb::Variant(requested), "0.0##"), 15) + PadRight(mark, 10));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add(reorderTotalLine(count));
  return BlockEnd::Listed;
}

BlockEnd reservations(ReportRun& run) {
  const bool all = run.number == 42;
  run.add(all ? "Item                                                            OHQ               ON-ORDER  "
                "            "
                "RESERVED"
              : "Item                                                               OHQ            RESERVED  "
                "              "
                "DELTA");
  run.add(rule(113));
  long listed = 0;
  {
    dao::Database purchasing;
    if (all && purchasingPresent()) purchasing = openPurchasing();
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select Item, Desc from gItems order by Item asc");
    std::string last;
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string item = fieldText(rs["Item"].Value());
      std::string onHand = details::GetOnHandQuantity("*", "*", item);
      if (all && vb::Trim(onHand).empty()) onHand = "0.0";
      const std::string requested =
          all ? (purchasing.isOpen() ? workorders::GetRequestedQuantity(purchasing, item)
                                     : std::string("UNK"))
              : "";
      const std::string reserved = workorders::GetReservedQuantity(db, item);
      const std::string delta = vb::Format(vb::Variant(vb::Val(onHand) - vb::Val(reserved)), "0.0##");
      if (!all && vb::Val(delta) >= 0) continue;
      ++listed;
      if (item != last) {
        run.add(BlankLine);
        run.addPadded(item + ": " + fieldText(rs["Desc"].Value()));
        last = item;
      }
      const std::string ohq = vb::Trim(onHand).empty()
                                  ? spaces(all ? 52 : 55)
                                  : PadRight(formatNumber(vb::Variant(onHand), "0.0##"), all ? 52 : 55);
      if (all)
        run.add(usageField(db, item) + ohq + PadRight(requested, 23) + PadRight(reserved, 22));
      else
        run.add(usageField(db, item) + ohq + PadRight(reserved, 20) + PadRight(delta, 21));
    }
  }
  run.add(BlankLine);
  run.add(rule(113));
  if (!all) run.addPadded("Total Number of Items below Reservation Point: " + std::to_string(listed));
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock reorderOnOrderBlock(int number) {
  if (number == 35) return lowItemsOnOrder;
  if (number == 41 || number == 42) return reservations;
  return {};
}

}  // namespace reports
