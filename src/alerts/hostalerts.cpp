/*
 * Turns an item event into host alerts, one library call for each Alerts row whose AlertType
 * matches the kind. The kind selects both the type text used in the query and the wording of the
 * message, and the row supplies recipient and priority. The whole pass runs inside a retried
 * routine, so what was already raised is remembered across attempts. The reorder e-mail follows
 * only once a pass has reached its end.
 */
#include "alerts/hostalerts.h"

#include <memory>

#include "alerts/alertstate.h"
#include "alerts/notifymail.h"
#include "alerts/reordermail.h"
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "host/settings.h"
#include "hostlib/kelvast.h"
#include "schema/reordertrigger.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace alerts {

namespace {

struct KindTexts {
  const char* firstLine;
  const char* closing;
};

// Any kind other than added, edited or deleted takes the reorder wording. alertTypeOf has the same
// default, so the message and the queried conditions agree.
KindTexts textsOf(std::uint8_t kind) {
  switch (kind) {
    case AlertAdded:
      return {"has been added:", "Added by "};
    case AlertEdited:
      return {"has been edited:", "Edited by "};
    case AlertDeleted:
      return {"has been deleted:", "Deleted by "};
    default:
      return {host::settings().ReorderAtOrBelow != 0 ? "is at or below its reorder point:"
                                                     : "is below its reorder point:",
              "Recorded by "};
  }
}

}  // namespace

std::int16_t alertPriority(const std::string& alertPr) {
  const std::string p = vb::UCase(vb::Trim(alertPr));
  if (p == "URGENT") return 1;
  if (p == "HIGH") return 2;
  if (p == "MEDIUM") return 3;
  return 4;
}

std::string alertTypeOf(std::uint8_t kind) {
  switch (kind) {
    case AlertAdded:
      return "ADDED";
    case AlertEdited:
      return "EDITED";
    case AlertDeleted:
      return "DELETED";
    default:
      return schema::reorderAlertType(host::settings().ReorderAtOrBelow != 0);
  }
}

// The clock is read once, so date and time belong to the same instant. Kind 0 with "A1: Bolt"
// gives "... has been added:", a blank line, "A1: Bolt", a blank line, then "Added by" with user
// and time.
std::string alertMessage(std::uint8_t kind, const std::string& itemText) {
  const KindTexts t = textsOf(kind);
  const host::HostContext& c = host::ctx();
  const vb::DateTime now = vb::Now();
  return std::string("This is a system-invoked alert to inform you that the following item ") + t.firstLine +
         "\r\n\r\n" + itemText + (kind == AlertReorder ? "\r\n" : "\r\n\r\n") + t.closing + c.UserName +
         " on: " + vb::Format(now, c.DateFormat) + " " + vb::Format(now, "HH:MM:SS AM/PM");
}

void RaiseSystemAlert(std::uint8_t kind, const std::string& itemText, const std::string& itemNumber) {
  host::HostContext& c = host::ctx();
  // RetryCount is shared through the host context; it is put back after the routine so that a
  // caller counting its own retries goes on from its own number.
  const double callerCount = c.RetryCount;
  bool raised = false;
  DeliveredOnce alerted;
  host::DataRoutine routine{"VM261", "DLL Call Failure"};
  routine.report = host::Report::LogOnly;
  host::runDataRoutine(routine, [&] {
    alerted.startAttempt();
    raised = false;
    if (vb::Trim(c.HostDBPath).empty() || vb::Trim(c.UserDBPath).empty() || vb::Trim(c.UserAccount).empty())
      return;
    LoadReorderNotifyOption();
    std::unique_ptr<hostlib::ClsKelvast> lib = hostlib::CreateClsKelvast();
    lib->setBSLMS(host::hostAccessValue());
    lib->setDTFormat(c.DateFormat);
    dao::Database db = dao::OpenDatabase(c.DataPath + "\\gTalm.mdb", false, false, dao::connectString());
    std::string message = alertMessage(kind, itemText);
    std::string item = kind == AlertDeleted ? std::string() : itemText;
    dao::Recordset rs = db.OpenRecordset("Select * from Alerts where AlertType = ?", {alertTypeOf(kind)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string recipient = vb::UCase(vb::Trim(shared::textOf(rs["AlertUser"].Value())));
      std::int16_t priority = alertPriority(shared::textOf(rs["AlertPr"].Value()));
      const double days = vb::CDbl(vb::Variant(c.ReminderDays));
      const std::string due = vb::Format(vb::DateAdd("d", days, vb::Date()), "mm/dd/yyyy");
      // The key joins recipient and priority, such as "ANN", a line break and "2" for HIGH. It is
      // marked delivered only after CAlert returns, so a call that raised an error is tried again
      // in the next attempt.
      const std::string key = recipient + "\n" + std::to_string(priority);
      if (!alerted.pending(key)) continue;
      lib->CAlert(c.HostDBPath, c.UserDBPath, c.UserAccount, c.UserName, "TALLIMAR", recipient, due, priority,
                  message, "TALLIMAR.CLSMAIN", item);
      alerted.delivered(key);
    }
    // An error while closing must not fail the attempt: the alerts are out by now, and raised has
    // still to be set.
    host::ignoreErrors([&] {
      rs.Close();
      db.Close();
    });
    raised = true;
  });
  c.RetryCount = callerCount;
  // Stays outside the routine, so trouble with the mail cannot repeat the alerts. Without the
  // host's paths or account, raised is still false and no mail goes out.
  if (raised && kind == AlertReorder) SendReorderNotification(itemText, itemNumber);
}

}  // namespace alerts
