#include "alerts/transfermail.h"

#include <vector>

#include "alerts/notifymail.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "reports/print/page.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace alerts {

namespace {

// A window the notification reads; a missing one is an error of the notification.
ui::Form& windowNamed(const std::string& name) {
  ui::Form* window = catalog::lookupWindow(name);
  if (window == nullptr) throw std::runtime_error("Object required: " + name);
  return *window;
}

TransferFields readFields() {
  ui::Form& success = windowNamed("frmLXSuccess");
  auto box = [&](const char* name) { return vb::Trim(success.text(name).Text()); };
  const std::string notes = vb::Trim(windowNamed("frmLocXfer").text("txtXFERNotes").Text());
  return {box("Text2"), box("Text7"), box("Text1"), box("Text3"),
          box("Text4"), box("Text5"), box("Text6"), notes};
}

}  // namespace

std::string transferNotificationBody(std::uint8_t kind, const std::string& item,
                                     const std::string& description, const TransferFields& f) {
  const host::HostContext& c = host::ctx();
  const vb::DateTime now = vb::Now();
  std::string body = "The following inventoried item has been transferred:<br><b><font size=4 face=arial>" +
                     reports::htmlEscape(item) + " : " + reports::htmlEscape(description) +
                     "</font></b><br><br>";
  body += "<font size=2 face=courier new>";
  body += notifyLine("Transaction #:", 24, f.TransNo);
  body +=
      notifyLine("Date/Time:", 24, vb::Format(now, c.DateFormat) + " " + vb::Format(now, "hh:mm:ss am/pm"));
  if (kind == 0) body += notifyLine("Type:", 24, "TRANSFER");
  if (kind == 1) body += notifyLine("Type:", 24, "MOVE");
  body += notifyLine("Quantity:", 24, ui::shownFigure(f.Quantity));
  body += notifyLine("Performed by:", 24, c.UserName, "</b><br><br>");
  body += notifyLine("FROM Warehouse:", 24, f.FromWH);
  body += notifyLine("FROM Stock Location:", 24, f.FromLoc, "</b><br><br>");
  body += notifyLine("TO Warehouse:", 24, f.ToWH);
  body += notifyLine("TO Stock Location:", 24, f.ToLoc, "</b><br><br>");
  // Each line break of the notes (CR LF as typed on the window, or a bare LF) becomes "<br>".
  const std::string notes =
      vb::Replace(vb::Replace(reports::htmlEscape(f.Notes), "\r\n", "<br>"), "\n", "<br>");
  body += "Notes:<br><b>" + notes + "</b><br><br>";
  body += "</font>";
  body += notifyFooter();
  return body;
}

void SendTransferNotification(std::uint8_t kind, const std::string& itemNumber) {
  host::HostContext& c = host::ctx();
  if (vb::Trim(c.CorvaneAppPath).empty()) return;
  host::DataRoutine routine{"VM275", "Retrieval Failed", "Could not retrieve data from database."};
  routine.retry = host::Retry::Immediate;
  const double callerCount = c.RetryCount;
  // The message and its recipients are read in the attempt; the mails go once it has ended, as
  // sending waits between them.
  std::string item, body;
  std::vector<std::string> accounts;
  const bool read = host::runDataRoutine(routine, [&] {
    const TransferFields fields = readFields();
    item = vb::UCase(itemNumber.empty() ? itemOfItemText(fields.ItemEntry) : itemNumber);
    body = transferNotificationBody(kind, item, catalog::GetItemDescription(item), fields);
    windowNamed("frmLocXfer").setMousePointer(ui::vbHourglass);
    accounts.clear();
    dao::Database db = dao::OpenDatabase(c.DataPath + "\\gTalm.mdb", false, false, dao::connectString());
    dao::Recordset rs = db.OpenRecordset("Select * from NotifyRules where Rule = 'XFERITEM'");
    for (; !rs.EOF_(); rs.MoveNext()) accounts.push_back(shared::textOf(rs["Account"].Value()));
  });
  if (read) {
    ui::DoEvents();
    // One attempt: a send that fails ends the notification with its report; the rows not yet
    // served receive nothing.
    if (!sendToRecipients(accounts, item, "Item transfer: " + item, body, true, 1))
      host::reportDataError(routine);
  }
  c.RetryCount = callerCount;
}

}  // namespace alerts
