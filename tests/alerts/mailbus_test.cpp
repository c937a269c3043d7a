// The notifications end to end: a stand-in e-mail add-in on the test's private session bus
// writes each message it accepts as an .eml file into its outbox.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <filesystem>

#include "alerts/alerts_fixture.h"
#include "alerts/hostalerts.h"
#include "alerts/lowquantity.h"
#include "alerts/reordermail.h"
#include "alerts/transfermail.h"
#include "catalog/lookupstate.h"
#include "host/bus_standin.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "vb/dates.h"

namespace alertstest {
namespace {

// One accepted e-mail, cut out of the raw text of its .eml file.
struct Mail {
  std::string to, subject, body;
};

// Runs the notifications against a separate add-in process and reads back what it accepted. The
// employees cover the address cases: PAT and LEE have a plain one, KIM has Null, and JO SMITH has
// the sender's own, with blanks around it that must be gone in the mail.
class MailBusTest : public AlertsTest {
 protected:
  void SetUp() override {
    // The base comes first, because the outbox lies below the site folder it sets up.
    AlertsTest::SetUp();
    outbox = site->root() + "/outbox";
    corvane = std::make_unique<StandInProcess>("Corvane.clsMain", "/opt/corvane", "/srv/corvane", outbox);
    ASSERT_TRUE(corvane->ok());
    // With a blank path here the transfer notification does nothing, so the path has to be set for
    // a mail to go out.
    host::ctx().CorvaneAppPath = "/opt/corvane";
    addEmployee(1, "PAT", "pat@example.com");
    addEmployee(2, "KIM", vb::Variant::null());
    addEmployee(3, "JO SMITH", " Jo@Example.com ");
    addEmployee(4, "LEE", "lee@example.com");
  }
  void TearDown() override {
    // The add-in ends before the base takes down the site that holds its outbox.
    corvane.reset();
    AlertsTest::TearDown();
  }

  // Reads the whole outbox anew on each call, so mails sent earlier in a test are counted again.
  // The files come sorted by name, so expectations by index depend on how the add-in names them. A
  // file that cannot be opened is left out.
  std::vector<Mail> mails() const {
    std::vector<Mail> found;
    const QDir dir(QString::fromStdString(outbox));
    for (const QString& name : dir.entryList({"*.eml"}, QDir::Files, QDir::Name)) {
      QFile file(dir.filePath(name));
      if (!file.open(QIODevice::ReadOnly)) continue;
      const std::string text = file.readAll().toStdString();
      Mail m;
      const auto header = [&](const std::string& key) {
        // A header is looked for at the start of a line first, so that "To: " is not found inside
        // a longer header name. The very first line has no line break before it, which the second
        // search covers. The 2 skips that line break, and the value then runs from behind "key: "
        // to the end of the line.
        const auto at = text.find("\r\n" + key + ": ");
        const auto start = at == std::string::npos ? text.find(key + ": ") : at + 2;
        const auto from = start + key.size() + 2;
        return text.substr(from, text.find("\r\n", from) - from);
      };
      m.to = header("To");
      m.subject = header("Subject");
      const auto body = text.find("\r\n\r\n");
      // The body starts 4 bytes on, behind the blank line, and the last 2 bytes of the file are
      // dropped. With 100 bytes and the blank line found at 40, it is the 54 bytes from 44 to 97.
      m.body = text.substr(body + 4, text.size() - body - 6);
      found.push_back(m);
    }
    return found;
  }

  // The e-mail add-in again, failing every call that mails `address`.
  void failMailTo(const std::string& address) {
    // The old process has to be gone first: the assignment below would build the new one, under
    // the same bus name, before destroying the old. The outbox stays the same, so mails already
    // accepted remain readable.
    corvane.reset();
    corvane =
        std::make_unique<StandInProcess>("Corvane.clsMain", "/opt/corvane", "/srv/corvane", outbox,
                                         QStringList{"--fail-mail-to", QString::fromStdString(address)});
    ASSERT_TRUE(corvane->ok());
  }

  std::string outbox;
  std::unique_ptr<StandInProcess> corvane;
};

// One mail goes out per matching rule, in the order of the rules, and not one per person. LEE's
// rule is for transfers and brings no mail here.
TEST_F(MailBusTest, TheReorderAlertMailsEveryReorderRecipientWithAnAddress) {
  addItem("A1", "PUMP SEAL", "YES", "PUMPS", "SEALS");
  addStock("A1", "MAIN", "BIN 4", "1", "4", "5");
  addStock("A1", "EAST", "B 9", "7", "2", "3");
  addRule("PAT", "REORDERPT");
  addRule("KIM", "REORDERPT");       // no address: nothing, and no box
  addRule("JO SMITH", "REORDERPT");  // the sender is mailed too
  addRule("PAT", "REORDERPT");       // listed twice: two e-mails
  addRule("LEE", "XFERITEM");
  boxes();
  alerts::RaiseLowQuantityAlert("A1");

  const std::vector<Mail> sent = mails();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].to, "pat@example.com");
  EXPECT_EQ(sent[1].to, "Jo@Example.com");
  EXPECT_EQ(sent[2].to, "pat@example.com");
  for (const Mail& m : sent) {
    EXPECT_EQ(m.subject, "Item below reorder Point: A1");
    EXPECT_NE(m.body.find("<font size=4 face=arial>A1 : PUMP SEAL</font>"), std::string::npos);
    EXPECT_NE(m.body.find("<b>EAST</b>"), std::string::npos);  // a location above its point is listed too
    EXPECT_NE(m.body.find("<b>B&nbsp;9</b>"), std::string::npos);
    EXPECT_NE(m.body.find("Site: North Plant"), std::string::npos);
  }
}

// The mail names the low item itself: a number holding ":" is not taken for the item its text
// begins with.
TEST_F(MailBusTest, TheReorderMailOfANumberHoldingAColonNamesThatItem) {
  addItem("A1", "PUMP SEAL", "YES", "PUMPS", "SEALS");
  addStock("A1", "MAIN", "BIN 4", "1", "4", "5");
  addItem("A1:X", "PUMP SEAL X", "YES", "PUMPS", "SEALS");
  addStock("A1:X", "EAST", "B 9", "1", "4", "5");
  addRule("PAT", "REORDERPT");
  alerts::RaiseLowQuantityAlert("A1:X");
  const std::vector<Mail> sent = mails();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subject, "Item below reorder Point: A1:X");
  EXPECT_NE(sent[0].body.find("<b>EAST</b>"), std::string::npos);
  EXPECT_EQ(sent[0].body.find("<b>MAIN</b>"), std::string::npos);
}

// The mail tells each location's stock as the low-quantity check counted it: expired stock of an
// item that expires is not on hand for issue, unless a check-out may take it.
TEST_F(MailBusTest, TheReorderMailCountsTheStockThatCanBeIssued) {
  vb::setClock([] { return vb::DateTime{vb::DateSerial(2025, 6, 1).serial + 0.5}; });
  // Puts the clock back when the test ends, also when the ASSERT below leaves it early.
  const struct ClockBack {
    ~ClockBack() { vb::setClock({}); }
  } clockBack;
  addItem("G1", "GREASE");
  items().Execute("Update gItems set Expires = 'YES', DAR = 30 where Item = 'G1'");
  // Both lots lie in one location. On the set day, June 1st 2025, the 64 were received 142 days
  // ago and the 5 only 12 days ago; with DAR at 30 the 64 count as expired, so the first mail says
  // 5.0.
  for (const auto& [qty, received] :
       {std::pair{"64", "01/10/2025 09:00:00 AM"}, {"5", "05/20/2025 09:00:00 AM"}})
    items().Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
        "DateReceived) values ('G1', 'MAIN', 'L1', ?, '12', '24', '0', ?)",
        {qty, received});
  addRule("PAT", "REORDERPT");
  alerts::SendReorderNotification("G1: GREASE");
  // Now expired stock may be taken, and the same location shows 64 + 5 = 69.0. That is above the
  // reorder point of 12 and the mail is sent all the same: this call does not check the level
  // itself.
  host::ctx().OptionFlags[12] = '1';
  alerts::SendReorderNotification("G1: GREASE");
  const std::vector<Mail> sent = mails();
  ASSERT_EQ(sent.size(), 2u);
  // Each figure is looked for in either mail, so the order of the two files does not matter.
  for (const char* figure : {"5.0", "69.0"})
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const Mail& m) {
      return m.body.find(std::string("On-hand&nbsp;Quantity:&nbsp;&nbsp;&nbsp;<b>") + figure + "</b>") !=
             std::string::npos;
    })) << figure;
}

// A refusal is an answer of the add-in, not a broken call: it brings one box per recipient, the
// loop goes on, and nothing is written to the log.
TEST_F(MailBusTest, ARefusedMailIsShownAndTheOtherRecipientsAreStillServed) {
  addItem("A1", "PUMP SEAL");
  addStock("A1", "MAIN", "BIN 4", "1", "4", "5");
  addRule("PAT", "REORDERPT");
  addRule("LEE", "REORDERPT");
  host::setHostAccessValue("WRONG");  // the add-in refuses every message
  boxes().answer(ui::vbOK).answer(ui::vbOK);
  alerts::SendReorderNotification("A1: PUMP SEAL");
  // The access value is put back before the assertions, since a failing ASSERT would leave the
  // test with the wrong one still set.
  host::setHostAccessValue(hostlib::defaultAccessValue());
  ASSERT_EQ(script->transcript().size(), 2u);
  for (const ui::ShownBox& box : script->transcript()) {
    EXPECT_EQ(box.title, "Error");
    EXPECT_EQ(box.prompt, "E-Mail was not sent successfully.\r\n(Invalid access value)");
    EXPECT_EQ(box.style, ui::vbCritical);
  }
  EXPECT_TRUE(mails().empty());
  EXPECT_TRUE(logTexts().empty());
}

// A call that breaks, unlike a refusal, ends in one box and one log line, however many attempts
// were made.
TEST_F(MailBusTest, AReorderMailThatBreaksIsRetriedForTheRestAndReported) {
  addItem("A1", "PUMP SEAL");
  addStock("A1", "MAIN", "BIN 4", "1", "4", "5");
  addRule("PAT", "REORDERPT");
  addRule("LEE", "REORDERPT");  // every call for this address fails
  // Comes after the failing address and gets no mail: the attempts do not get past LEE.
  addRule("JO SMITH", "REORDERPT");
  failMailTo("lee@example.com");
  boxes().answer(ui::vbOK);
  EXPECT_NO_THROW(alerts::RaiseLowQuantityAlert("A1"));

  // The first recipient is mailed once, not once per attempt; the failure is logged and shown.
  const std::vector<Mail> sent = mails();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].to, "pat@example.com");
  ASSERT_EQ(script->transcript().size(), 1u);
  EXPECT_EQ(script->transcript()[0].title, "VM271 : Retrieval Error");
  EXPECT_NE(script->transcript()[0].prompt.find("The mail service stopped"), std::string::npos);
  EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: VM271 : Retrieval Error (Tallimar)"});
}

// PAT would be mailed, so an empty outbox comes from the texts: a blank one, an item without a
// stock row, and an item that does not exist.
TEST_F(MailBusTest, NothingIsSentForABlankTextOrAnItemWithoutStock) {
  addItem("A1", "PUMP SEAL");
  addRule("PAT", "REORDERPT");
  alerts::SendReorderNotification("  ");
  alerts::SendReorderNotification("A1: PUMP SEAL");
  alerts::SendReorderNotification("NOPE: NOTHING");
  EXPECT_TRUE(mails().empty());
}

// The two windows a transfer leaves for its notification.
class StandInSuccess : public ui::Form {
 public:
  StandInSuccess();
};
class StandInTransfer : public ui::Form {
 public:
  StandInTransfer();
};
const ui::FormSpec kSuccess{"frmLXSuccess", "Transfer Successful", 6000, 4000};
// The transfer mail takes its fields from these boxes: Text1 the quantity, Text2 the item text,
// Text3 and Text4 the warehouse and location the stock left, Text5 and Text6 those it went to,
// Text7 the transaction number.
const ui::ControlSpec kSuccessControls[] = {
    {ui::Kind::TextBox, "Text1", "", 0, 0, 2000, 300},
    {ui::Kind::TextBox, "Text2", "", 0, 300, 2000, 300},
    {ui::Kind::TextBox, "Text3", "", 0, 600, 2000, 300},
    {ui::Kind::TextBox, "Text4", "", 0, 900, 2000, 300},
    {ui::Kind::TextBox, "Text5", "", 0, 1200, 2000, 300},
    {ui::Kind::TextBox, "Text6", "", 0, 1500, 2000, 300},
    {ui::Kind::TextBox, "Text7", "", 0, 1800, 2000, 300},
};
const ui::FormSpec kTransfer{"frmLocXfer", "Location Transfer", 6000, 4000};
// The notes box is multi-line, since the notes may hold line breaks that the mail has to keep.
const ui::ControlSpec kTransferControls[] = {
    {ui::Kind::ComboBox, "Combo5", "", 0, 0, 2000, 300},
    {ui::Kind::TextBox, "txtXFERNotes", "", 0, 300, 2000, 900, "MultiLine=1"},
};
StandInSuccess::StandInSuccess() : Form(kSuccess, kSuccessControls) {}
StandInTransfer::StandInTransfer() : Form(kTransfer, kTransferControls) {}

// Of the four rules only LEE's brings a mail: JO SMITH is the sender, KIM has no address and PAT's
// rule is for reorders. The reorder mail, in contrast, does go to the sender.
TEST_F(MailBusTest, ATransferMailsItsRecipientsButNotTheSender) {
  addItem("A1", "PUMP SEAL");
  addRule("LEE", "XFERITEM");
  addRule("JO SMITH", "XFERITEM");  // the sender's own address, in another case: skipped
  addRule("KIM", "XFERITEM");
  addRule("PAT", "REORDERPT");
  StandInSuccess success;
  StandInTransfer transfer;
  // Declared after the windows they stand for, so they are destroyed before them.
  catalog::WindowStandIn successIn("frmLXSuccess", success);
  catalog::WindowStandIn transferIn("frmLocXfer", transfer);
  const std::pair<const char*, const char*> boxesText[] = {
      {"Text2", " a1: pump seal"}, {"Text7", "T-77"}, {"Text1", "ALL"}, {"Text3", "MAIN"},
      {"Text4", "BIN 4"},          {"Text5", "EAST"}, {"Text6", "B 9"}};
  for (const auto& [name, value] : boxesText) success.text(name).setText(value);
  transfer.text("txtXFERNotes").setText("moved for\r\nthe shutdown");

  alerts::SendTransferNotification(1);
  const std::vector<Mail> sent = mails();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].to, "lee@example.com");
  EXPECT_EQ(sent[0].subject, "Item transfer: A1");
  EXPECT_NE(sent[0].body.find("A1 : PUMP SEAL</font>"), std::string::npos);
  EXPECT_NE(sent[0].body.find("<b>MOVE</b>"), std::string::npos);
  EXPECT_NE(sent[0].body.find("Notes:<br><b>moved for<br>the shutdown</b>"), std::string::npos);
  // 11 is Visual Basic's hourglass. The notification sets it on the transfer window, which makes
  // the pointer a trace that it ran.
  EXPECT_EQ(transfer.MousePointer(), 11);

  // Without the e-mail add-in nothing happens at all.
  host::ctx().CorvaneAppPath = " ";
  // Cleared so that a pointer still at 0 shows the second call returned before touching the
  // window. The one mail counted below is the earlier one.
  transfer.setMousePointer(0);
  alerts::SendTransferNotification(0);
  EXPECT_EQ(mails().size(), 1u);
  EXPECT_EQ(transfer.MousePointer(), 0);
}

// The transfer names its item itself: a number holding ":" is not cut at it.
TEST_F(MailBusTest, ATransferMailOfANumberHoldingAColonNamesThatItem) {
  addItem("A1", "PUMP SEAL");
  addItem("A1:X", "PUMP SEAL X");
  addRule("LEE", "XFERITEM");
  StandInSuccess success;
  StandInTransfer transfer;
  catalog::WindowStandIn successIn("frmLXSuccess", success);
  catalog::WindowStandIn transferIn("frmLocXfer", transfer);
  success.text("Text2").setText("A1:X: PUMP SEAL X");
  alerts::SendTransferNotification(0, "A1:X");
  const std::vector<Mail> sent = mails();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subject, "Item transfer: A1:X");
  EXPECT_NE(sent[0].body.find("A1:X : PUMP SEAL X</font>"), std::string::npos);
}

TEST_F(MailBusTest, ATransferThatCannotReadItsRulesReportsOnce) {
  // Without the table the rules cannot be read, so the failure comes before any recipient is
  // known.
  items().Execute("Drop Table NotifyRules");
  StandInSuccess success;
  StandInTransfer transfer;
  catalog::WindowStandIn successIn("frmLXSuccess", success);
  catalog::WindowStandIn transferIn("frmLocXfer", transfer);
  // The retry setting must come out of the call unchanged, which the last line checks.
  host::ctx().RetryCount = 1;
  boxes().answer(ui::vbOK);
  alerts::SendTransferNotification(0);
  ASSERT_EQ(script->transcript().size(), 1u);
  EXPECT_EQ(script->transcript()[0].title, "VM275 : Retrieval Failed");
  // 40 characters are the fixed sentence and its line break; the text behind them is left open.
  EXPECT_EQ(script->transcript()[0].prompt.substr(0, 40), "Could not retrieve data from database.\r\n");
  EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: VM275 : Retrieval Failed (Tallimar)"});
  EXPECT_EQ(host::ctx().RetryCount, 1);
}

// The mail to PAT before the failure stands and is not repeated. JO SMITH would be skipped as the
// sender anyway, so it is PAT's second rule, without a mail, that shows the notification ended at
// LEE.
TEST_F(MailBusTest, ATransferMailThatBreaksIsReportedAndEndsTheNotification) {
  addItem("A1", "PUMP SEAL");
  addRule("PAT", "XFERITEM");
  addRule("LEE", "XFERITEM");  // every call for this address fails
  addRule("JO SMITH", "XFERITEM");
  addRule("PAT", "XFERITEM");
  failMailTo("lee@example.com");
  StandInSuccess success;
  StandInTransfer transfer;
  catalog::WindowStandIn successIn("frmLXSuccess", success);
  catalog::WindowStandIn transferIn("frmLocXfer", transfer);
  success.text("Text2").setText("A1: PUMP SEAL");
  host::ctx().RetryCount = 2;
  boxes().answer(ui::vbOK);
  EXPECT_NO_THROW(alerts::SendTransferNotification(0));

  const std::vector<Mail> sent = mails();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].to, "pat@example.com");
  ASSERT_EQ(script->transcript().size(), 1u);
  EXPECT_EQ(script->transcript()[0].title, "VM275 : Retrieval Failed");
  EXPECT_NE(script->transcript()[0].prompt.find("The mail service stopped"), std::string::npos);
  EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: VM275 : Retrieval Failed (Tallimar)"});
  EXPECT_EQ(host::ctx().RetryCount, 2);
}

}  // namespace
}  // namespace alertstest
