/*
 * Builds the HTML text of check-in and check-out notices and mails it to the accounts listed for a
 * rule. Both bodies have the same frame: heading opens a fixed-width font section, labelled lines
 * follow, and notesPart closes the section and adds the footer. The builders only return text;
 * sendNotice takes the finished subject and body, reads the accounts first and then sends one
 * message to each.
 */
#include "stock/noticemail.h"

#include <vector>

#include "alerts/notifymail.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "reports/print/page.h"
#include "ui/figures.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr int LabelWidth = 24;

std::string nowText() {
  const vb::Variant now(vb::Now());
  // The code nn stands for minutes, since mm can mean the month.
  return vb::Format(now, host::ctx().DateFormat) + " " + vb::Format(now, "hh:nn:ss am/pm");
}

// The last font tag stays open here and notesPart closes it, so a body needs both, with the lines
// between them.
std::string heading(const std::string& lead, const std::string& item, const std::string& description) {
  return lead + ":<br><b><font size=4 face=arial>" + reports::htmlEscape(vb::UCase(item)) + " : " +
         reports::htmlEscape(description) + "</font></b><br><br><font size=2 face=courier new>";
}

// The comments with their line breaks as "<br>".
std::string notesPart(const std::string& notes) {
  // Escaping comes before the breaks are put in, or the break tags would be shown as text.
  std::string text = reports::htmlEscape(vb::Trim(notes));
  // The pair goes first: replacing lone line feeds before it would leave a carriage return at each
  // break.
  text = vb::Replace(text, "\r\n", "<br>");
  return "Notes:<br><b>" + vb::Replace(text, "\n", "<br>") + "</b><br><br></font>" + alerts::notifyFooter();
}

}  // namespace

std::string checkInNoticeBody(const CheckInNotice& n, const std::string& description) {
  return heading("The following inventoried item has been manually checked in", n.item, description) +
         alerts::notifyLine("Transaction #:", LabelWidth, n.transaction) +
         alerts::notifyLine("Date/Time:", LabelWidth, nowText()) +
         alerts::notifyLine("Manufacturer/Vendor:", LabelWidth, vb::Trim(n.company)) +
         alerts::notifyLine("Quantity:", LabelWidth, ui::shownFigure(n.quantity)) +
         alerts::notifyLine("Warehouse:", LabelWidth, n.warehouse) +
         alerts::notifyLine("Stock Location:", LabelWidth, n.stockLoc) +
         alerts::notifyLine("Date of Receipt:", LabelWidth, vb::UCase(vb::Trim(n.receiptDate))) +
         alerts::notifyLine("Received by:", LabelWidth, host::ctx().UserName, "</b><br><br>") +
         notesPart(n.notes);
}

std::string checkOutNoticeBody(const CheckOutNotice& n, const std::string& description) {
  const std::string lead = n.reserved
                               ? "The following inventoried item has been reserved on an open work order. "
                                 "It has not been issued and is still in inventory"
                               : "The following inventoried item has been manually checked out";
  // A reservation has the same lines as a check-out; only the lead and the label of the user name
  // differ.
  return heading(lead, n.item, description) +
         alerts::notifyLine("Transaction #:", LabelWidth, vb::Trim(n.transaction)) +
         alerts::notifyLine("Date/Time:", LabelWidth, nowText()) +
         alerts::notifyLine("Quantity:", LabelWidth, ui::shownFigure(vb::Trim(n.quantity))) +
         alerts::notifyLine("Warehouse:", LabelWidth, vb::Trim(n.warehouse)) +
         alerts::notifyLine("Stock Location:", LabelWidth, vb::Trim(n.stockLoc)) +
         alerts::notifyLine("Work Order #:", LabelWidth, vb::Trim(n.workOrder)) +
         alerts::notifyLine("Equipment ID:", LabelWidth, vb::Trim(n.equipment)) +
         alerts::notifyLine("Cost Center:", LabelWidth, vb::Trim(n.costCenter)) +
         alerts::notifyLine(n.reserved ? "Reserved by:" : "Checked out by:", LabelWidth, host::ctx().UserName,
                            "</b><br><br>") +
         notesPart(n.notes);
}

std::string checkOutNoticeSubject(const CheckOutNotice& n) {
  const std::string item = vb::Trim(n.item);
  return (n.reserved ? "Item reserved on Work Order (not issued): " : "Item removed from Inventory: ") + item;
}

void sendNotice(const std::string& rule, const std::string& item, const std::string& subject,
                const std::string& body) {
  // Returns before the database is opened, so without the add-in a failing rule read cannot raise
  // an error either.
  if (vb::Trim(host::ctx().CorvaneAppPath).empty()) return;
  std::vector<std::string> accounts;
  {
    // The database and recordset go out of scope before the first mail is sent, so neither is held
    // during the mailing.
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select * from NotifyRules where Rule = ?", {rule});
    for (; !rs.EOF_(); rs.MoveNext()) accounts.push_back(shared::textOf(rs["Account"].Value()));
  }
  // A throw for one account ends the loop: those before it have been handled, those after it get
  // nothing.
  for (const std::string& account : accounts)
    alerts::SendNotificationMail(account, item, subject, body, true);
}

}  // namespace stock
