/*
 * Turns one notification into e-mails, one per account, and builds the pieces of text those mails
 * are made of. A sender composes its subject and body with notifyLine and notifyFooter, then
 * passes its account list to sendToRecipients, which gives each pending account a turn in
 * SendNotificationMail. That turn finds the address through GetEmployeeEMail and calls the add-in.
 * Failures travel upward as exceptions and stop at sendToRecipients, which turns them into another
 * run or a false result.
 */
#include "alerts/notifymail.h"

#include <vector>

#include "alerts/alertstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "host/settings.h"
#include "platform/platform.h"
#include "reports/print/page.h"
#include "siblings/sibling.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace alerts {

namespace {}  // namespace

std::string GetLocalComputerName() {
  std::string name;
  host::ignoreErrors([&] { name = platform::ComputerName(); });
  return name.substr(0, 511);
}

// The caller's RetryCount is saved and put back around the lookup, because this routine runs
// inside senders that keep their own count there.
std::string GetEmployeeEMail(const std::string& account) {
  host::HostContext& c = host::ctx();
  const double callerCount = c.RetryCount;
  std::string address;
  host::runDataRoutine({"VM272", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    // A repeated attempt starts empty, so an address read by an attempt that failed later cannot
    // survive.
    address.clear();
    dao::Database db = dao::OpenDatabase(c.UserDBPath + "\\g_udat.mdb", false, false, dao::connectString());
    dao::Recordset rs = db.OpenRecordset("Select EMail from EMPS where EmpName = ?", {account});
    if (!rs.EOF_()) {
      const vb::Variant value = rs["EMail"].Value();
      address = value.isNull() ? std::string() : vb::Trim(vb::CStr(value));
    }
    rs.Close();
    db.Close();
  });
  c.RetryCount = callerCount;
  return address;
}

void LoadReorderNotifyOption() {
  host::ignoreErrors([] {
    dao::Database db =
        dao::OpenDatabase(host::ctx().DataPath + "\\gCtrl.mdb", false, false, dao::connectString());
    dao::Recordset rs = db.OpenRecordset("Select [Value] from eKeys where Variable = 'REQOPT'");
    if (rs.EOF_()) {
      host::settings().ReorderAtOrBelow = 0;
    } else {
      const double value = vb::Round(vb::valOfPrefixed(rs["Value"].Value()));
      // The range check protects the cast to one byte: 300 or -1 keeps the earlier setting,
      // whereas a missing row sets 0.
      if (value >= 0 && value <= 255) host::settings().ReorderAtOrBelow = static_cast<std::uint8_t>(value);
    }
    rs.Close();
    db.Close();
  });
}

void SendNotificationMail(const std::string& account, const std::string& item, const std::string& subject,
                          const std::string& htmlBody, bool skipOwnAddress) {
  // Created before the address lookup, so a missing add-in ends the turn before any database work.
  std::optional<siblings::Sibling> mailer = siblings::Sibling::create("Corvane.clsMain");
  if (!mailer) throw siblings::Error(siblings::CannotCreate, "ActiveX component can't create object");
  const host::HostContext& c = host::ctx();
  const std::string address = GetEmployeeEMail(account);
  bool send = !vb::Trim(address).empty();
  // Both addresses are compared trimmed and in upper case, so a difference in case or outer blanks
  // still counts as the sender's own.
  if (send && skipOwnAddress && vb::UCase(vb::Trim(address)) == vb::UCase(vb::Trim(c.UserEMail)))
    send = false;
  if (send) {
    // SendMail takes these by position, so the empty entries must stay to keep subject and body in
    // place.
    const std::vector<std::string> texts{host::hostAccessValue(),
                                         hostFolderArgument(c.HostSysPath),
                                         hostFolderArgument(c.HostLogPath),
                                         "TALLIMAR",
                                         item,
                                         c.UserAccount,
                                         c.UserName,
                                         c.UserEMail,
                                         GetLocalComputerName(),
                                         c.HostSiteName,
                                         "NORMAL",
                                         vb::Trim(account),
                                         address,
                                         c.UserEMail,
                                         c.UserEMail,
                                         "",
                                         "",
                                         subject,
                                         htmlBody};
    const std::string result = mailer->SendMail(texts, 0);
    ui::DoEvents();
    // A non-empty result is shown but not thrown, so sendToRecipients counts the account as served
    // and does not try it again.
    if (!vb::Trim(result).empty())
      ui::MsgBox("E-Mail was not sent successfully.\r\n(" + result + ")", ui::vbCritical, "Error");
  }
  // The pause also follows a turn that sent nothing.
  platform::Sleep(alertState().NotifyPauseMs);
  ui::DoEvents();
}

bool sendToRecipients(const std::vector<std::string>& accounts, const std::string& item,
                      const std::string& subject, const std::string& htmlBody, bool skipOwnAddress,
                      int attempts) {
  // Declared outside the loop so that it remembers across runs: with accounts A, B, C and a
  // failure at B, the second run skips A and resumes at B.
  DeliveredOnce served;
  for (int attempt = 1;; ++attempt) {
    served.startAttempt();
    try {
      for (const std::string& account : accounts) {
        if (!served.pending(account)) continue;
        SendNotificationMail(account, item, subject, htmlBody, skipOwnAddress);
        served.delivered(account);
      }
      return true;
    } catch (...) {
      host::recordLastError();
      host::ctx().RetryCount = attempt;
      // Tested after the run, so at least one run takes place even when attempts is 0.
      if (attempt >= attempts) return false;
    }
  }
}

// An empty folder becomes a lone backslash.
std::string hostFolderArgument(const std::string& folder) {
  return vb::Right(folder, 1) == "\\" ? folder : folder + "\\";
}

// With width 20, "Item Type:" (10 characters) gets 10 blanks; a label longer than the width gets
// none. The value is escaped before blanks are replaced, or the ampersand of each "&nbsp;" would
// be escaped too. The tail is also subject to the replacement, so a tag with attributes there
// would break.
std::string notifyLine(const std::string& label, int width, const std::string& value,
                       const std::string& tail) {
  const long fill = width - vb::Len(label);
  const std::string line = label + vb::Space(fill > 0 ? fill : 0) + "<b>" + reports::htmlEscape(value) + tail;
  return vb::Replace(line, " ", "&nbsp;");
}

std::string notifyFooter() {
  const std::string site = host::ctx().HostSiteName;
  const std::string trimmed = vb::Trim(site);
  if (trimmed.empty() || vb::UCase(trimmed) == "$ACTIVE GROUP")
    return "<font size=1 face=arial>This is an automated notification sent from your Kelvast "
           "CMMS.</font><br>";
  return "<font size=1 face=arial>This is an automated notification sent from your Kelvast CMMS.<br>Site: " +
         reports::htmlEscape(site) + "</font><br>";
}

// "P-10: Bolt: M8" gives "P-10".
std::string itemOfItemText(const std::string& itemText) {
  const auto colon = itemText.find(':');
  return vb::Trim(colon == std::string::npos ? itemText : itemText.substr(0, colon));
}

}  // namespace alerts
