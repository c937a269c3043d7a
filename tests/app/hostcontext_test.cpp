// The served program with the store-keeper's main window open, as a site uses it: the host's
// requests arrive over the session bus between the store-keeper's own work. A request works under
// the user, role, date order and folder it brings, and its own rows name its user (an omitted or
// empty user: the store-keeper's). Once it has returned, by its answer or after its window, the
// program's context is as it was, the store-keeper's check-in through the main window is logged and
// its lot kept under the store-keeper's name, and an item save succeeds under it.
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>

#include "app/servedmain.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/identity.h"
#include "host/startup.h"
#include "mainwindow/frmMain.h"
#include "schema/tables.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace {

using namespace servedtest;

// What a request may set in the program's context.
struct Context {
  std::string user, level, dataPath, equipment, sitePath, maintenance;
  bool monthFirst = false;
  static Context now() {
    const host::HostContext& c = host::ctx();
    return {c.UserName, c.UserLevel,       c.DataPath,  c.CheckOutEquipment,
            c.SitePath, c.SorbeckDataPath, c.MonthFirst};
  }
  bool operator==(const Context&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Context& c) {
  return out << c.user << "|" << c.level << "|" << c.dataPath << "|" << c.equipment << "|" << c.sitePath
             << "|" << c.maintenance << "|" << c.monthFirst;
}

struct Request {
  const char* name;
  QString member;
  QVariantList args;
  QVariant answer;
  // The user the request's own log rows name; none when it writes none.
  const char* rowsBy = nullptr;
  // The windows the request opens, as the user answers them.
  std::function<void(ui::ModalScript&)> windows = {};
  // The host log line of a False answer: its user and text.
  const char* loggedBy = nullptr;
  const char* logLine = nullptr;
};

class ServedMainWindowTest : public ServedMainWindow {
 protected:
  std::string itemValue(const char* column) const {
    dao::Database db = dao::OpenDatabase(data() + "/" + schema::file::gTalm);
    return vb::CStr(
        db.OpenRecordset(std::string("Select ") + column + " from gItems where Item = 'BLT-B55'")[0].Value());
  }
  std::string lastLotReceiver() const {
    dao::Database db = dao::OpenDatabase(data() + "/" + schema::file::gTalm);
    std::string user;
    for (dao::Recordset rs =
             db.OpenRecordset("Select UserReceived from Inventory where Item = 'BLT-B55' order by InvID");
         !rs.EOF_(); rs.MoveNext())
      user = vb::CStr(rs[0].Value());
    return user;
  }
  // The host log line a request is to leave, under its user.
  void expectLogLine(const Request& r) const {
    if (!r.logLine) return;
    const std::string line = std::string("\t") + r.loggedBy + "\t" + r.logLine + " (Tallimar)\n";
    EXPECT_NE(hostLog().find(line), std::string::npos) << line << "not in\n" << hostLog();
  }
};

TEST_F(ServedMainWindowTest, AfterEachHostRequestTheStoreKeepersWorkIsStoredUnderTheStoreKeepersName) {
  startServing();
  const QString key = QString::fromStdString(host::callerKey());
  const auto closeCheckOut = [](ui::ModalScript& w) {
    w.on("frmCheckOut", [](ui::Form& f) { f.window()->close(); });
  };
  const auto allocate = [](const char* dialog) {
    return [dialog](ui::ModalScript& w) { w.on(dialog, allocateFromFirstLocation); };
  };
  const Request requests[] = {
      {"DeleteReserved, two arguments", "DeleteReserved", {"WO-1002", key}, true},
      {"DeleteReserved, an empty user", "DeleteReserved", {"WO-1002", key, ""}, true},
      {"DeleteReserved by HOSTUSER", "DeleteReserved", {"WO-1002", key, "HOSTUSER"}, true},
      {"ConsumeParts by HOSTUSER", "ConsumeParts", {"WO-1003", key, true, "HOSTUSER"}, true, "HOSTUSER"},
      {"AddReserved, day first",
       "AddReserved",
       {QVariant(QVariantList{"WO-2001·BRG-6204-2RS·2"}), false, key},
       true},
      {"ConsumeParts, three arguments, through the allocation dialog",
       "ConsumeParts",
       {"WO-2001", key, false},
       true,
       kStoreKeeper,
       allocate("frmMultiConsume")},
      {"AddInventory by RECV9 through the allocation dialog",
       "AddInventory",
       {"BRG-6204-2RS", "3", "2.50", "RECV9", "PO-1", false},
       true,
       "RECV9",
       allocate("frmMultiAdd")},
      {"AddInventory, an empty user",
       "AddInventory",
       {"SEAL-OR-222", "2", "16.80", "", "PO-2", true},
       true,
       kStoreKeeper},
      {"AddInventory of an unknown item",
       "AddInventory",
       {"NO-SUCH", "1", "1", "RECV9", "PO-3", false},
       false,
       nullptr,
       {},
       "RECV9",
       "ERROR: AddInventory : Item NO-SUCH does not exist."},
      {"CheckOutInventory by HOSTUSER as an administrator",
       "CheckOutInventory",
       {"CNV-201", key, "HOSTUSER", "2"},
       "True",
       "HOSTUSER",
       checkOutOneBelt},
      {"CheckOutInventory, an empty user and role",
       "CheckOutInventory",
       {"CNV-201", key, "", ""},
       "True",
       nullptr,
       closeCheckOut},
      {"CheckOutInventory as a read-only account",
       "CheckOutInventory",
       {"CNV-201", key, "VIEWER", "0"},
       "False",
       nullptr,
       {},
       "VIEWER",
       "ERROR: CheckOutInventory : Read-only accounts are not permitted to check out inventory."},
      {"UpdateCost", "UpdateCost", {key, "BLT-B55", "17.10", "ACME INDUSTRIAL SUPPLY"}, true},
      {"CheckAvailQuantity, day first", "CheckAvailQuantity", {"WO-1001", key, false}, ""},
      {"CheckAddRestrictions", "CheckAddRestrictions", {"BLT-B55", "1", key}, ""},
      {"iView", "iView", {"BLT-B55"}, QVariant::fromValue(uchar{1})},
      {"A refused key",
       "DeleteReserved",
       {"WO-1001", "other", "HOSTUSER"},
       false,
       nullptr,
       {},
       kStoreKeeper,
       "ERROR: DeleteReserved : Invalid key; nothing was done."},
  };
  int saved = 0;
  for (const Request& r : requests) {
    SCOPED_TRACE(r.name);
    const Context before = Context::now();
    const std::size_t rowsBefore = logRowCount();
    {
      ui::ModalScript windows;
      if (r.windows) r.windows(windows);
      const QDBusMessage reply = host_.call(r.member, r.args);
      ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
      EXPECT_EQ(reply.arguments().value(0), r.answer) << reply.arguments().value(0).toString().toStdString();
    }
    const auto rows = logRowsAfter(rowsBefore);
    if (r.rowsBy) {
      EXPECT_FALSE(rows.empty());
    }
    for (const auto& row : rows) EXPECT_EQ(row[0], r.rowsBy ? r.rowsBy : "") << row[1] << " " << row[2];
    expectLogLine(r);
    EXPECT_EQ(Context::now(), before);

    const std::size_t movedBefore = logRowCount();
    checkInFromTheMainWindow();
    EXPECT_EQ(logRowsAfter(movedBefore),
              (std::vector<std::vector<std::string>>{{kStoreKeeper, "CHECK-IN", "BLT-B55"}}));
    EXPECT_EQ(lastLotReceiver(), kStoreKeeper);

    const std::string description = "v-belt b55 " + std::to_string(++saved);
    saveItemFromTheMainWindow(description);
    EXPECT_EQ(itemValue("Desc"), vb::UCase(description));
    EXPECT_EQ(itemValue("LastUpdatedBy"), kStoreKeeper);
  }
  EXPECT_EQ(otherBoxes_, std::vector<std::string>{});
}

// Each False (Byte 0) of a host member names its reason in the host log, under the request's user.
TEST_F(ServedMainWindowTest, EachFalseAnswerNamesItsReasonInTheHostLog) {
  startServing();
  const QString key = QString::fromStdString(host::callerKey());
  const auto cancel = [this](const char* dialog) {
    return [this, dialog](ui::ModalScript& w) {
      w.on(dialog, [this](ui::Form& f) {
        boxes_.answer(ui::vbYes);  // "Are you sure ...?"
        testsupport::click(f.button("cmdCancel"));
      });
    };
  };
  const auto entries = [](std::initializer_list<const char*> texts) {
    QVariantList list;
    for (const char* text : texts) list << text;
    return QVariant(list);
  };
  const QVariant none = QVariant::fromValue(uchar{0});
  const Request requests[] = {
      {"no reservation",
       "AddReserved",
       {entries({}), true, key},
       false,
       nullptr,
       {},
       kStoreKeeper,
       "ERROR: AddReserved : No reservation was given."},
      {"an entry without its quantity",
       "AddReserved",
       {entries({"WO-9·BLT-B55"}), true, key},
       false,
       nullptr,
       {},
       kStoreKeeper,
       "ERROR: AddReserved : Invalid entry (WO-9·BLT-B55): an entry is the work order, the part and the "
       "quantity, joined by ·."},
      {"reserved for the cancelled consumption",
       "AddReserved",
       {entries({"WO-9·BRG-6204-2RS·1"}), true, key},
       true},
      {"a consumption cancelled in its dialog",
       "ConsumeParts",
       {"WO-9", key, true, "HOSTUSER"},
       false,
       nullptr,
       cancel("frmMultiConsume"),
       "HOSTUSER",
       "ERROR: ConsumeParts : The allocation of item BRG-6204-2RS was cancelled; nothing of work order WO-9 "
       "was consumed."},
      {"reserved beyond the stock", "AddReserved", {entries({"WO-8·BLT-A42·500"}), true, key}, true},
      {"a consumption short of stock",
       "ConsumeParts",
       {"WO-8", key, true, "HOSTUSER"},
       false,
       nullptr,
       {},
       "HOSTUSER",
       "ERROR: VM238 : Consumption Error"},
      {"a receipt cancelled in its dialog",
       "AddInventory",
       {"BRG-6204-2RS", "3", "2.50", "RECV9", "PO-1", false},
       false,
       nullptr,
       cancel("frmMultiAdd"),
       "RECV9",
       "ERROR: AddInventory : The allocation of item BRG-6204-2RS was cancelled; nothing was received."},
      {"a company view without its add-in's folder",
       "eView",
       {"C1", "", "ACME", "", ""},
       none,
       nullptr,
       {},
       kStoreKeeper,
       "ERROR: eView : No data folder of the contact add-in was given."},
      {"an equipment view without its add-in's folder",
       "eqView",
       {"CNV-201", "", "", ""},
       none,
       nullptr,
       {},
       kStoreKeeper,
       "ERROR: eqView : No data folder of the equipment add-in was given."},
      {"an item summary of an unknown item",
       "iView",
       {"no-such"},
       none,
       nullptr,
       {},
       kStoreKeeper,
       "ERROR: iView : Item NO-SUCH does not exist."},
  };
  for (const Request& r : requests) {
    SCOPED_TRACE(r.name);
    ui::ModalScript windows;
    if (r.windows) r.windows(windows);
    const QDBusMessage reply = host_.call(r.member, r.args);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(reply.arguments().value(0), r.answer);
    expectLogLine(r);
  }
}

// A request that arrives while the store-keeper's check-in window is open is served meanwhile,
// under its own user; the check-in the store-keeper then confirms is the store-keeper's.
TEST_F(ServedMainWindowTest, ARequestServedWhileTheStoreKeepersWindowIsOpenLeavesItsWorkAlone) {
  startServing();
  const std::size_t rowsBefore = logRowCount();
  ui::ModalScript windows;
  windows.on("frmInvIn", [this](ui::Form& f) {
    pickFirst(f.combo("Combo1"));
    pickFirst(f.combo("Combo2"));
    EXPECT_TRUE(
        host_.value("ConsumeParts", {"WO-1003", QString::fromStdString(host::callerKey()), true, "HOSTUSER"})
            .toBool());
    testsupport::typeOver(f.text("Text1"), "1");
    testsupport::click(f.button("Command1"));
  });
  testsupport::click(ui::form<frmMain>().button("Command17"));
  EXPECT_EQ(logRowsAfter(rowsBefore),
            (std::vector<std::vector<std::string>>{{"HOSTUSER", "WO CONSUME", "SEAL-CR-12345"},
                                                   {"HOSTUSER", "WO CONSUME", "BLT-A42"},
                                                   {kStoreKeeper, "CHECK-IN", "BLT-B55"}}));
  EXPECT_EQ(lastLotReceiver(), kStoreKeeper);
  EXPECT_EQ(otherBoxes_, std::vector<std::string>{});
}

// While the store-keeper's receipt is open, the movement it tells of is still being booked: the
// host's check-out that arrives then answers False with its host log line and a box, and opens no
// window (its booking could not run beside the store-keeper's). Once the receipt is closed, the
// host's check-out opens.
TEST_F(ServedMainWindowTest, AHostCheckOutWhileTheStoreKeepersReceiptIsOpenIsRefused) {
  startServing();
  const QString key = QString::fromStdString(host::callerKey());
  struct Movement {
    const char* receipt;
    const char* window;  // the store-keeper's, which books one BLT-B55 from its first location
    const char* button;  // of the main window
  };
  const Movement movements[] = {{"frmInSuccess", "frmInvIn", "Command17"},
                                {"frmOutSuccess", "frmInvOut", "Command18"}};
  for (const Movement& m : movements) {
    std::vector<std::string> hostWindows;
    bool hostCalls = false;
    const auto hostChecksOut = [&] {
      hostCalls = true;
      const QString answer = host_.value("CheckOutInventory", {"CNV-201", key, "HOSTUSER", "2"}).toString();
      hostCalls = false;
      return answer;
    };
    QString answerMeanwhile;
    ui::ModalScript windows;
    windows.on("frmCheckOut", [&](ui::Form& f) {
      if (hostCalls) {
        hostWindows.push_back(host::ctx().UserName);
        f.window()->close();
        return;
      }
      type(f.text("Text1"), "blt-b55");  // the store-keeper's pick window
      testsupport::click(f.button("Command1"));
    });
    windows.on(m.window, [](ui::Form& f) {
      pickFirst(f.combo("Combo1"));
      pickFirst(f.combo("Combo2"));
      testsupport::typeOver(f.text("Text1"), "1");
      testsupport::click(f.button("Command1"));
    });
    windows.on(m.receipt, [&](ui::Form& f) {
      answerMeanwhile = hostChecksOut();
      f.window()->close();
    });
    testsupport::click(ui::form<frmMain>().button(m.button));
    EXPECT_EQ(answerMeanwhile, "False") << m.receipt;
    EXPECT_EQ(hostWindows, std::vector<std::string>{}) << m.receipt;
    EXPECT_EQ(hostChecksOut(), "True") << m.receipt;
    EXPECT_EQ(hostWindows, std::vector<std::string>{"HOSTUSER"}) << m.receipt;
  }
  EXPECT_NE(hostLog().find("\tERROR: CheckOutInventory : A stock movement is being booked. (Tallimar)\n"),
            std::string::npos)
      << hostLog();
  EXPECT_EQ(otherBoxes_, (std::vector<std::string>(
                             2,
                             "Check-Out In Progress: A stock movement is being booked. Finish or close it, "
                             "then check out to the equipment again.")));
}

// The start-up's timer ticks while a request's window waits for the user (the host asked for the
// main window just before its request): the start-up waits until the request has returned, and
// sets the main window up for the store-keeper, a regular account, not for the request's user and
// administrator role.
TEST_F(ServedMainWindowTest, TheStartUpWaitsForARequestsWindow) {
  // The start-up's ticks come when the test gives them.
  host::services().armStartTimer = [arm = host::services().armStartTimer] {
    arm();
    ui::form<frmMain>().timer("Timer1").setInterval(3600000);
  };
  handOver();
  ui::Timer& startTimer = ui::form<frmMain>().timer("Timer1");
  bool startedMeanwhile = true;
  {
    ui::ModalScript windows;
    windows.on("frmCheckOut", [&](ui::Form& f) {
      startTimer.fire();
      startedMeanwhile = ui::form<frmMain>().Visible();
      f.window()->close();
    });
    EXPECT_EQ(host_
                  .value("CheckOutInventory",
                         {"CNV-201", QString::fromStdString(host::callerKey()), "HOSTUSER", "2"})
                  .toString(),
              "True");
  }
  EXPECT_FALSE(startedMeanwhile);
  startTimer.fire();
  awaitMainWindow();
  EXPECT_EQ(host::ctx().UserLevel, "1");
  EXPECT_FALSE(ui::form<frmMain>().button("Command16").Visible()) << "the administrator's menu is offered";
  EXPECT_EQ(otherBoxes_, std::vector<std::string>{});
}

}  // namespace
