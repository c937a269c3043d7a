/*
 * Raises system alerts against conditions stored in the fixture's tables and checks which alerts
 * reach the host, with which text and in which order. Each test stores conditions first, then
 * calls RaiseSystemAlert, then reads back both the host's alerts and the log, since a raise may
 * deliver, stay silent or only log an error. The last test drives the retry bookkeeping alone,
 * without a database.
 */
#include "alerts/hostalerts.h"

#include <gtest/gtest.h>

#include "alerts/alerts_fixture.h"
#include "alerts/alertstate.h"
#include "host/context.h"
#include "host/settings.h"

namespace alertstest {
namespace {

using alerts::RaiseSystemAlert;

TEST_F(AlertsTest, EachItemEventAlertsTheConditionsOfItsKind) {
  addCondition("pat", "ADDED", "urgent");
  addCondition("PAT", "ADDED", "urgent");  // two equal conditions: two alerts
  addCondition(" kim ", "EDITED", "High");
  // A null priority comes out as 4, the same number as "LOW"; a null account, as in the next
  // condition, gives an empty recipient.
  addCondition("LEE", "DELETED", vb::Variant::null());
  addCondition(vb::Variant::null(), "ADDED", "LOW");
  // No reorder event is raised in this test, so this condition must add nothing to the five
  // alerts.
  addCondition("MAY", "BELOW REORDER POINT", "MEDIUM");

  RaiseSystemAlert(alerts::AlertAdded, "A1: PUMP SEAL");
  RaiseSystemAlert(alerts::AlertEdited, "A1: PUMP SEAL");
  RaiseSystemAlert(alerts::AlertDeleted, "A1: PUMP SEAL");

  const auto alerts = hostAlerts();
  // Stops the test on a wrong count, because the loop below indexes expected by the number of
  // alerts and a sixth would read past its end.
  ASSERT_EQ(alerts.size(), 5u);
  struct Expected {
    const char* recipient;
    int priority;
    const char* item;
    const char* firstLine;
    const char* closing;
  };
  // Alerts come in the order of the raises, and within one raise in the order the conditions were
  // added. Only the deletion leaves the item field empty, though its message still names the item.
  const Expected expected[] = {
      {"PAT", 1, "A1: PUMP SEAL", "has been added:", "Added by "},
      {"PAT", 1, "A1: PUMP SEAL", "has been added:", "Added by "},
      {"", 4, "A1: PUMP SEAL", "has been added:", "Added by "},
      {"KIM", 2, "A1: PUMP SEAL", "has been edited:", "Edited by "},
      {"LEE", 4, "", "has been deleted:", "Deleted by "},
  };
  for (std::size_t i = 0; i < alerts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(alerts[i].recipient, expected[i].recipient);
    EXPECT_EQ(alerts[i].priority, expected[i].priority);
    EXPECT_EQ(alerts[i].item, expected[i].item);
    EXPECT_EQ(alerts[i].message,
              std::string("This is a system-invoked alert to inform you that the following item ") +
                  expected[i].firstLine + "\r\n\r\nA1: PUMP SEAL\r\n\r\n" + expected[i].closing +
                  "Jo Smith on: 03/05/2024 02:07:09 PM");
    EXPECT_EQ(alerts[i].dueDate, "03/12/2024");
    EXPECT_EQ(alerts[i].caller, "TALLIMAR");
    EXPECT_EQ(alerts[i].progID, "TALLIMAR.CLSMAIN");
    EXPECT_EQ(alerts[i].userAccount, "JS1");
  }
  EXPECT_TRUE(logTexts().empty());
}

TEST_F(AlertsTest, ReorderAlertsFollowTheStoredTrigger) {
  addCondition("MAY", "BELOW REORDER POINT", "MEDIUM");
  addCondition("ROY", "AT OR BELOW REORDER POINT", "HIGH");

  // Trigger 1 selects the "AT OR BELOW" condition and 0 the "BELOW" one, so each raise reaches one
  // recipient: ROY first, then MAY.
  setReorderTrigger(1);
  RaiseSystemAlert(alerts::AlertReorder, "A1: PUMP SEAL");
  setReorderTrigger(0);
  RaiseSystemAlert(alerts::AlertReorder, "A1: PUMP SEAL");

  const auto alerts = hostAlerts();
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].recipient, "ROY");
  EXPECT_EQ(alerts[0].message,
            "This is a system-invoked alert to inform you that the following item is at or below its reorder "
            "point:\r\n\r\nA1: PUMP SEAL\r\nRecorded by Jo Smith on: 03/05/2024 02:07:09 PM");
  EXPECT_EQ(alerts[1].recipient, "MAY");
  EXPECT_EQ(
      alerts[1].message.substr(0, 110),
      "This is a system-invoked alert to inform you that the following item is below its reorder point:\r\n"
      "\r\nA1: PUMP S");
  EXPECT_EQ(host::settings().ReorderAtOrBelow, 0);
}

TEST_F(AlertsTest, NoAlertWithoutTheHostsPathsOrAccount) {
  addCondition("PAT", "ADDED", "LOW");
  for (std::string host::HostContext::*field :
       {&host::HostContext::HostDBPath, &host::HostContext::UserDBPath, &host::HostContext::UserAccount}) {
    const std::string kept = host::ctx().*field;
    host::ctx().*field = "  ";
    RaiseSystemAlert(alerts::AlertAdded, "A1: X");
    // Restored before the next pass, so that each pass blanks one field alone and the checks after
    // the loop read with the full context.
    host::ctx().*field = kept;
  }
  EXPECT_TRUE(hostAlerts().empty());
  EXPECT_TRUE(logTexts().empty());
}

TEST_F(AlertsTest, AFailingAlertIsRetriedThenOnlyLogged) {
  addCondition("PAT", "ADDED", "LOW");
  host::ctx().ReminderDays = "soon";  // not a number: every attempt fails
  host::ctx().RetryCount = 2;         // the caller's own count
  RaiseSystemAlert(alerts::AlertAdded, "A1: X");
  EXPECT_TRUE(hostAlerts().empty());
  // Several attempts still leave a single log entry.
  EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: VM261 : DLL Call Failure (Tallimar)"});
  EXPECT_EQ(host::ctx().RetryCount, 2);
}

TEST(DeliveredOnce, ARetriedAttemptDeliversOnlyWhatWasNotDelivered) {
  alerts::DeliveredOnce once;
  std::vector<std::string> delivered;
  const std::vector<std::string> rows{"PAT", "PAT", "KIM", "LEE"};
  // First attempt fails at the third row; the second delivers the rest.
  for (int attempt = 0; attempt < 2; ++attempt) {
    once.startAttempt();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      if (attempt == 0 && i == 2) break;
      // Equal rows count by occurrence: the first attempt delivers both PATs, the second skips
      // exactly those two and goes on with KIM and LEE. Remembering values alone would lose the
      // second PAT.
      if (!once.pending(rows[i])) continue;
      delivered.push_back(rows[i]);
      once.delivered(rows[i]);
    }
  }
  EXPECT_EQ(delivered, (std::vector<std::string>{"PAT", "PAT", "KIM", "LEE"}));
}

}  // namespace
}  // namespace alertstest
