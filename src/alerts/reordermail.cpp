#include "alerts/reordermail.h"

#include <algorithm>

#include "alerts/alertstate.h"
#include "alerts/notifymail.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "host/settings.h"
#include "reports/print/page.h"
#include "shared/onhandsum.h"
#include "siblings/sibling.h"
#include "ui/figures.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace alerts {

namespace {

using shared::textOf;

// A column as trimmed text; Null reads as "".
std::string field(const vb::Variant& value) {
  return vb::Trim(textOf(value));
}

// A quantity with one to three decimals, as the desktop writes it; a value that is no number as it
// stands.
std::string quantity(const vb::Variant& value) {
  const std::string text = field(value);
  return vb::IsNumeric(vb::Variant(text)) ? ui::shownFormat(vb::CDbl(vb::Variant(text)), "0.0##") : text;
}

bool atOrBelow() {
  return host::settings().ReorderAtOrBelow != 0;
}

}  // namespace

std::string reorderNotificationSubject(const std::string& item) {
  return (atOrBelow() ? "Item at or below reorder Point: " : "Item below reorder Point: ") + item;
}

std::string reorderNotificationBody(const std::string& item, const std::vector<ReorderStockRow>& rows) {
  const ReorderStockRow& first = rows.front();
  std::string body =
      atOrBelow() ? "The following inventoried item is at or below its reorder point:<br><b><font size=4 "
                    "face=arial>"
                  : "The following inventoried item is below its reorder point:<br><b><font size=4 "
                    "face=arial>";
  body += reports::htmlEscape(item) + " : " + reports::htmlEscape(field(first.Desc)) + "</font></b><br><br>";
  body += "<font size=2 face=courier new>";
  body += notifyLine("Item Type:", 20, field(first.ItemType));
  body += notifyLine("Item Sub-Type:", 20, field(first.SubType));
  body += "<br>Inventory:<br><br>";
  for (const ReorderStockRow& row : rows) {
    body += notifyLine("Warehouse:", 20, field(row.Warehouse));
    body += notifyLine("Stock Location:", 20, field(row.StockLoc));
    body += notifyLine("Reorder Point:", 20, quantity(row.ReOrderPT));
    body += notifyLine("On-hand Quantity:", 20, quantity(row.TQTY), "</b><br><br>");
  }
  body += "</font>";
  body += notifyFooter();
  return body;
}

void SendReorderNotification(const std::string& itemText, const std::string& itemNumber) {
  if (!siblings::Sibling::create("Corvane.clsMain")) return;
  LoadReorderNotifyOption();
  // The message and its recipients are read in the attempt; the mails go once it has ended, as
  // sending waits between them.
  std::string item, subject, body;
  std::vector<std::string> accounts;
  const bool read =
      host::runDataRoutine({"VM271", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        accounts.clear();
        if (vb::Trim(itemText).empty()) return;
        item = itemNumber.empty() ? itemOfItemText(itemText) : itemNumber;
        dao::Database db =
            dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
        std::vector<ReorderStockRow> rows;
        {
          // Each location's stock as the low-quantity check counts it: what can be issued.
          dao::Recordset rs = db.OpenRecordset(
              std::string(
                  "Select g.item, g.Desc, g.itemtype, g.subtype, i.Warehouse, i.StockLoc, i.ReOrderPT, "
                  "sum(") +
                  shared::issuableLotQuantity() +
                  ") as TQTY from gItems g, Inventory i where g.Item = i.Item and g.Item = ? group by "
                  "g.Item, "
                  "g.Desc, g.itemtype, g.subtype, i.WareHouse, i.StockLoc, i.ReOrderPT",
              {item});
          for (; !rs.EOF_(); rs.MoveNext())
            rows.push_back({rs["Desc"].Value(), rs["ItemType"].Value(), rs["SubType"].Value(),
                            rs["Warehouse"].Value(), rs["StockLoc"].Value(), rs["ReOrderPT"].Value(),
                            rs["TQTY"].Value()});
        }
        if (rows.empty()) return;
        subject = reorderNotificationSubject(item);
        body = reorderNotificationBody(item, rows);
        {
          dao::Recordset rs = db.OpenRecordset("Select * from NotifyRules where Rule = 'REORDERPT'");
          for (; !rs.EOF_(); rs.MoveNext()) accounts.push_back(textOf(rs["Account"].Value()));
        }
        db.Close();
      });
  if (!read) return;
  // A send that fails (the e-mail add-in gone, a call that breaks) is retried for the recipients
  // not yet served, then reported like a failed read.
  const int attempts = std::max<int>(1, host::ctx().RetryLimit);
  if (!sendToRecipients(accounts, item, subject, body, false, attempts))
    host::ReportDataError("VM271", "Retrieval Error", "Could not retrieve data from database.");
}

}  // namespace alerts
