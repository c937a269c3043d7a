// `tallimar --serve` lives as long as its session bus: a bus daemon of the test's own is started,
// the program takes its name there, and when the daemon goes the program ends by itself. Boxes
// that requests show on a real screen (an X server of the test's own) come and go meanwhile.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <climits>

#include "app/bus.h"
#include "app/clsmain.h"
#include "dao/dao.h"
#include "support/hostfolder.h"
#include "support/site.h"

namespace {

// A private session bus daemon; address() is empty when it did not come up.
class BusDaemon {
 public:
  BusDaemon() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(60000)) return;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && !daemon_.canReadLine()) daemon_.waitForReadyRead(100);
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
  }
  ~BusDaemon() { stop(); }
  BusDaemon(const BusDaemon&) = delete;
  BusDaemon& operator=(const BusDaemon&) = delete;
  const QString& address() const { return address_; }
  void stop() {
    if (daemon_.state() == QProcess::NotRunning) return;
    daemon_.terminate();
    if (!daemon_.waitForFinished(5000)) daemon_.kill();
    daemon_.waitForFinished(5000);
  }

 private:
  QProcess daemon_;
  QString address_;
};

// A virtual X server; display() is empty when it did not come up.
class XServer {
 public:
  XServer() {
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
    if (!server_.waitForStarted(60000)) return;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired() && !server_.canReadLine()) server_.waitForReadyRead(100);
    const QString number = QString::fromUtf8(server_.readLine()).trimmed();
    if (!number.isEmpty()) display_ = ":" + number;
  }
  ~XServer() {
    server_.terminate();
    if (!server_.waitForFinished(5000)) server_.kill();
    server_.waitForFinished(5000);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const QString& display() const { return display_; }

  // Whether a window of that title shows on the screen within a while.
  bool shows(const QString& title) const {
    const QDeadlineTimer deadline(60000);
    while (run({"search", "--onlyvisible", "--name", title}).trimmed().isEmpty()) {
      if (deadline.hasExpired()) return false;
      QThread::msleep(100);
    }
    return true;
  }

  // Presses a key in the shown window of that title.
  void press(const QString& title, const QString& key) const {
    const QString window = run({"search", "--onlyvisible", "--name", title}).split('\n').value(0);
    run({"windowfocus", "--sync", window});
    run({"key", "--clearmodifiers", key});
  }

  // Presses Enter in every window shown on the screen, as a user closing its boxes; how many.
  int pressEnterInShownWindows() const {
    int pressed = 0;
    for (const QString& window :
         run({"search", "--onlyvisible", "--name", "."}).split('\n', Qt::SkipEmptyParts)) {
      run({"windowfocus", "--sync", window});
      run({"key", "--clearmodifiers", "Return"});
      ++pressed;
    }
    return pressed;
  }

 private:
  QString run(const QStringList& args) const {
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    tool.setProcessEnvironment(env);
    tool.start("xdotool", args);
    tool.waitForFinished(10000);
    return QString::fromUtf8(tool.readAllStandardOutput());
  }
  QProcess server_;
  QString display_;
};

// `tallimar --serve` on the daemon's bus (and the screen, when given); started() is false when it
// did not take its name there. Standard error is kept for errors().
class ServedProgram {
 public:
  // `settings` are further environment variables, NAME=VALUE.
  ServedProgram(const BusDaemon& daemon, const QString& display = QString(),
                const QStringList& settings = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", daemon.address());
    for (const QString& setting : settings) env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    if (!display.isEmpty()) {
      env.insert("DISPLAY", display);
      env.insert("QT_QPA_PLATFORM", "xcb");
    }
    program_.setProcessEnvironment(env);
    program_.setReadChannel(QProcess::StandardError);
    program_.start(TALLIMAR_EXE, {"--serve"});
    if (!program_.waitForStarted(60000)) return;
    {
      QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-name");
      const QDeadlineTimer deadline(120000);
      while (!started_ && !deadline.hasExpired() && program_.state() == QProcess::Running) {
        started_ = bus.interface()->isServiceRegistered(app::BusName).value();
        if (!started_) QThread::msleep(20);
      }
    }
    QDBusConnection::disconnectFromBus("serve-test-name");
  }
  ~ServedProgram() {
    if (program_.state() == QProcess::NotRunning) return;
    program_.kill();
    program_.waitForFinished(5000);
  }
  ServedProgram(const ServedProgram&) = delete;
  ServedProgram& operator=(const ServedProgram&) = delete;

  bool started() const { return started_; }
  // What the program wrote to standard error so far.
  std::string errors() {
    errors_ += program_.readAllStandardError().toStdString();
    return errors_;
  }
  // Whether the program writes `text` to standard error within a while.
  bool writesError(const std::string& text) {
    const QDeadlineTimer deadline(60000);
    while (errors().find(text) == std::string::npos) {
      if (deadline.hasExpired()) return false;
      program_.waitForReadyRead(200);
    }
    return true;
  }
  // Ends when the bus went away: true when it ended by itself, normally and with 0.
  bool endsByItself() {
    // An event loop run meanwhile (waiting for an answer) may have seen it end already, and
    // waitForFinished answers false for a process that is no longer running.
    const bool ended = program_.state() == QProcess::NotRunning || program_.waitForFinished(120000);
    return ended && program_.exitStatus() == QProcess::NormalExit && program_.exitCode() == 0;
  }

 private:
  QProcess program_;
  bool started_ = false;
  std::string errors_;
};

// `tallimar --serve` on a bus and a screen of the test's own.
struct ServedOnScreen {
  explicit ServedOnScreen(const QStringList& settings = {}) : program(daemon, screen.display(), settings) {}
  XServer screen;
  BusDaemon daemon;
  ServedProgram program;
  // What did not come up; "" when everything did.
  std::string failure() {
    if (screen.display().isEmpty()) return "Xvfb did not start";
    if (daemon.address().isEmpty()) return "the bus daemon did not start";
    if (!program.started()) return "the program did not take its name: " + program.errors();
    return "";
  }
};

// The host's folders of a site, its data folder last: the arguments of R_PATH.
QVariantList siteFolders(const testsupport::TempSite& site) {
  const QString host = QString::fromStdString(site.root());
  return {QVariant(
      QVariantList{host, host, host, host, host, host, host, QString::fromStdString(site.dataPath())})};
}

QDBusMessage hostCall(const QString& member, const QVariantList& args = {}) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(app::BusName, app::BusObjectPath, app::BusInterface, member);
  call.setArguments(args);
  return call;
}

TEST(Serve, LivesOnWhenTheBoxOfARequestIsClosed) {
  ServedOnScreen served;
  ASSERT_EQ(served.failure(), "");
  auto& [screen, daemon, program] = served;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-host");
    // On a site where a regular account may not check out, the refusal is a box, the program's
    // only window; the user closes it with Enter (and any box the request showed before it).
    const testsupport::TempSite site;
    ASSERT_EQ(bus.call(hostCall("R_PATH", siteFolders(site)), QDBus::Block, 30000).type(),
              QDBusMessage::ReplyMessage);
    const QString key = QString::fromStdString(host::defaultCallerKey());
    QDBusPendingCall refused =
        bus.asyncCall(hostCall("CheckOutInventory", {"EQ-1", key, "jsmith", "1"}), 60000);
    int closed = 0;
    const QDeadlineTimer deadline(60000);
    while (!refused.isFinished() && !deadline.hasExpired()) {
      closed += screen.pressEnterInShownWindows();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
      QThread::msleep(100);
    }
    refused.waitForFinished();
    ASSERT_EQ(refused.reply().type(), QDBusMessage::ReplyMessage)
        << refused.reply().errorMessage().toStdString();
    EXPECT_EQ(refused.reply().arguments().value(0).toString(), "False");
    EXPECT_GE(closed, 1);

    // The last window is gone; the service is not.
    const QDBusMessage ping = bus.call(hostCall("Ping"), QDBus::Block, 30000);
    ASSERT_EQ(ping.type(), QDBusMessage::ReplyMessage) << ping.errorMessage().toStdString();
    EXPECT_TRUE(ping.arguments().value(0).toString().startsWith("Tallimar v."));
  }
  QDBusConnection::disconnectFromBus("serve-test-host");
  daemon.stop();
  EXPECT_TRUE(program.endsByItself()) << program.errors();
}

TEST(Serve, ARefusalWithNoHostFoldersGoesToStandardError) {
  BusDaemon daemon;
  ASSERT_FALSE(daemon.address().isEmpty());
  ServedProgram program(daemon);
  ASSERT_TRUE(program.started()) << program.errors();
  {
    // No R_PATH: the host log has no folder; the reason of the refusal is not lost.
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-host");
    const QDBusMessage reply = bus.call(
        hostCall("AddInventory", {"PUMP-7", "abc", "1.50", "jsmith", "PO-1", false}), QDBus::Block, 30000);
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_FALSE(reply.arguments().value(0).toBool());
  }
  QDBusConnection::disconnectFromBus("serve-test-host");
  EXPECT_TRUE(program.writesError("ERROR: AddInventory : Invalid quantity (abc) for item PUMP-7. (Tallimar)"))
      << program.errors();
}

TEST(Serve, EndsWhenItsBusConnectionCloses) {
  BusDaemon daemon;
  ASSERT_FALSE(daemon.address().isEmpty());
  ServedProgram program(daemon);
  EXPECT_TRUE(program.started()) << program.errors();
  daemon.stop();
  EXPECT_TRUE(program.endsByItself()) << "tallimar --serve stayed after its bus went away\n"
                                      << program.errors();
}

// A site whose item BRG-6204-2RS is kept in two warehouses (a receipt opens the allocation
// dialog) and PUMP-7 in one (a receipt is booked at once).
struct ReceiptSite {
  testsupport::TempSite site;
  ReceiptSite() {
    dao::Database db = site.open("gTalm.mdb");
    db.Execute("Insert into gWH (Warehouse, Locked, State) values ('MAIN', '0', '0')");
    db.Execute("Insert into gWH (Warehouse, Locked, State) values ('EAST', '0', '0')");
    for (const char* item : {"BRG-6204-2RS", "PUMP-7"})
      db.Execute(
          "Insert into gItems (Item, StockMeth, Expires, Active, Cost) values (?, 'NONE', 'NO', 'YES', "
          "'1.50')",
          {item});
    for (const char* place : {"BRG-6204-2RS|MAIN|A-01", "BRG-6204-2RS|EAST|B-01", "PUMP-7|MAIN|A-01"}) {
      const QStringList p = QString(place).split('|');
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty) values "
          "(?, ?, ?, '5.0', '0', '1', '100.0')",
          {p[0].toStdString(), p[1].toStdString(), p[2].toStdString()});
    }
  }
  // The lots, then the log rows.
  std::vector<std::string> stored() const {
    std::vector<std::string> out;
    dao::Database db = site.open("gTalm.mdb");
    for (dao::Recordset rs =
             db.OpenRecordset("Select Item, Warehouse, Quantity from Inventory order by InvID");
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs[0].Value().asString() + " " + rs[1].Value().asString() + " " +
                    rs[2].Value().asString());
    dao::Database log = site.open("gXact.mdb");
    for (dao::Recordset rs = log.OpenRecordset("Select xType, xItem, xQty, Notes from Trans order by txID");
         !rs.EOF_(); rs.MoveNext())
      out.push_back(rs[0].Value().asString() + " " + rs[1].Value().asString() + " " +
                    rs[2].Value().asString() + " " + rs[3].Value().asString());
    return out;
  }
  // The host's folders, the site's data folder last.
  QVariantList folders() const { return siteFolders(site); }
};

// Processes events until the call is answered or the time is up.
void awaitAnswer(const QDBusPendingCall& call, int ms) {
  const QDeadlineTimer deadline(ms);
  while (!call.isFinished() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

// Gives the host's folders and sends a receipt of BRG-6204-2RS, which opens the allocation dialog.
QDBusPendingCall sendReceiptWithDialog(const QDBusConnection& bus, const ReceiptSite& site, int timeout) {
  EXPECT_EQ(bus.call(hostCall("R_PATH", site.folders()), QDBus::Block, 30000).type(),
            QDBusMessage::ReplyMessage);
  return bus.asyncCall(hostCall("AddInventory", {"BRG-6204-2RS", "3", "2.50", "ann", "PO-1", false}),
                       timeout);
}

// The store-keeper cancels the receipt's allocation dialog (Escape, then Yes in the box that
// asks): the receipt is answered False.
void cancelReceiptDialog(const XServer& screen, const QDBusPendingCall& receipt) {
  screen.press("Part Addition Request", "Escape");
  ASSERT_TRUE(screen.shows("Notice"));
  screen.press("Notice", "y");
  awaitAnswer(receipt, 30000);
  ASSERT_EQ(receipt.reply().type(), QDBusMessage::ReplyMessage)
      << receipt.reply().errorMessage().toStdString();
  EXPECT_FALSE(receipt.reply().arguments().value(0).toBool());
}

// A receipt of PUMP-7 (booked at once when its turn comes).
QDBusMessage pumpReceipt(const char* quantity, const char* user, const char* order) {
  return hostCall("AddInventory", {"PUMP-7", quantity, "2.50", user, order, false});
}

// Sends a call from a connection of its own that then leaves the bus at once, as a script's
// one-shot sender does. Without `wantsAnswer` the call carries the no-reply flag (the bus library
// sets it on a call sent without waiting); with it the flag is clear, as dbus-send
// --type=method_call without --print-reply leaves it.
void sendAndLeave(const BusDaemon& daemon, const QDBusMessage& call, bool wantsAnswer) {
  {
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-leaving");
    if (wantsAnswer)
      bus.asyncCall(call);
    else
      EXPECT_TRUE(bus.send(call));
    // The daemon has the call once it has answered a call sent after it.
    bus.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus.Peer", "Ping"),
             QDBus::Block, 10000);
  }
  QDBusConnection::disconnectFromBus("serve-test-leaving");
}

// A request waiting its turn behind another's open allocation dialog when the bus closes is never
// served: nobody is left to learn its outcome. The dialog's own request books nothing either: its
// wait ended without the user's OK.
TEST(Serve, RequestsWaitingWhenTheBusClosesAreNotServed) {
  const ReceiptSite site;
  const std::vector<std::string> before = site.stored();
  ServedOnScreen served;
  ASSERT_EQ(served.failure(), "");
  auto& [screen, daemon, program] = served;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-host");
    QDBusPendingCall receipt = sendReceiptWithDialog(bus, site, 120000);
    ASSERT_TRUE(screen.shows("Part Addition Request")) << program.errors();
    QDBusPendingCall waiting =
        bus.asyncCall(hostCall("AddInventory", {"PUMP-7", "3", "2.50", "bob", "PO-2", false}), 120000);
    awaitAnswer(waiting, 3000);
    EXPECT_FALSE(waiting.isFinished()) << "served while the receipt's dialog was open";
    EXPECT_FALSE(receipt.isFinished());
  }
  QDBusConnection::disconnectFromBus("serve-test-host");
  daemon.stop();
  EXPECT_TRUE(program.endsByItself()) << program.errors();
  EXPECT_EQ(site.stored(), before);
}

// Hosts that call with the bus's default reply timeout (25 s) while a store-keeper keeps a
// receipt's allocation dialog open: a receipt that waits behind it for 20 s is answered that
// nothing was done, before its caller gives up, and is not booked when the dialog closes; one
// sent later, whose turn comes within 20 s of its arrival, is booked as usual. Receipts sent
// without waiting for an answer are held to no limit: each is booked once in its turn, its
// sender still connected or gone from the bus at once. One whose sender wanted an answer and left
// is not carried out. The host log names each receipt not carried out.
TEST(Serve, ARequestNotStartedWithin20SecondsIsRefusedAndNeverBooked) {
  const ReceiptSite site;
  ServedOnScreen served;
  ASSERT_EQ(served.failure(), "");
  auto& [screen, daemon, program] = served;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-host");
    const std::vector<std::string> before = site.stored();
    // The member that may open a window is called without a time limit.
    QDBusPendingCall dialogReceipt = sendReceiptWithDialog(bus, site, INT_MAX);
    ASSERT_TRUE(screen.shows("Part Addition Request")) << program.errors();
    QDBusPendingCall refused = bus.asyncCall(pumpReceipt("3", "bob", "PO-2"));
    sendAndLeave(daemon, pumpReceipt("4", "dan", "PO-4"), false);
    EXPECT_TRUE(bus.send(pumpReceipt("5", "eve", "PO-5")));
    sendAndLeave(daemon, pumpReceipt("6", "fay", "PO-6"), true);
    awaitAnswer(refused, 15000);
    EXPECT_FALSE(refused.isFinished()) << "answered before its turn limit";
    QDBusPendingCall later = bus.asyncCall(pumpReceipt("2", "cy", "PO-3"));
    awaitAnswer(refused, 15000);
    ASSERT_TRUE(refused.isFinished());
    EXPECT_EQ(refused.reply().errorName().toStdString(), app::NotStartedError)
        << refused.reply().errorMessage().toStdString();
    EXPECT_TRUE(refused.reply().errorMessage().startsWith("Nothing was done"));
    EXPECT_FALSE(later.isFinished());
    EXPECT_FALSE(dialogReceipt.isFinished());
    // 20 s after they were sent, nothing of the receipts is booked yet.
    EXPECT_EQ(site.stored(), before);

    cancelReceiptDialog(screen, dialogReceipt);
    awaitAnswer(later, 30000);
    ASSERT_EQ(later.reply().type(), QDBusMessage::ReplyMessage) << later.reply().errorMessage().toStdString();
    EXPECT_TRUE(later.reply().arguments().value(0).toBool());

    std::vector<std::string> booked = before;
    booked.insert(booked.begin() + 3, {"PUMP-7 MAIN 4.0", "PUMP-7 MAIN 5.0", "PUMP-7 MAIN 2.0"});
    for (const char* row : {"PO RECEIVE PUMP-7 4.0 PO #PO-4", "PO RECEIVE PUMP-7 5.0 PO #PO-5",
                            "PO RECEIVE PUMP-7 2.0 PO #PO-3"})
      booked.push_back(row);
    EXPECT_EQ(site.stored(), booked);
    const std::string log = testsupport::hostLogFileText(site.site.root());
    for (const char* line :
         {"ERROR: AddInventory : The request waited 20 s for its turn and was refused; nothing "
          "was done. (PUMP-7, 3, 2.50, bob, PO-2, false) (Tallimar)",
          "ERROR: AddInventory : The request waited 20 s for its turn and was refused; nothing "
          "was done. (PUMP-7, 6, 2.50, fay, PO-6, false) (Tallimar)"})
      EXPECT_NE(log.find(line), std::string::npos) << line << "\nnot in\n" << log;
  }
  QDBusConnection::disconnectFromBus("serve-test-host");
}

// A Drop sent by a host that left the bus at once, queued behind a receipt's allocation dialog
// past the turn limit, ends the program in its turn, whether its call carried the no-reply flag or
// not (the process ends: no answer comes either way). The dialog's receipt gets its answer first;
// a receipt queued behind the Drop is not booked.
TEST(Serve, AQueuedDropEndsTheProgramInItsTurn) {
  for (const bool wantsAnswer : {false, true}) {
    SCOPED_TRACE(wantsAnswer ? "Drop with the no-reply flag clear" : "Drop with the no-reply flag");
    const ReceiptSite site;
    const std::vector<std::string> before = site.stored();
    ServedOnScreen served({QString(app::TurnLimitVariable) + "=1000"});
    ASSERT_EQ(served.failure(), "");
    auto& [screen, daemon, program] = served;
    {
      QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-host");
      QDBusPendingCall dialogReceipt = sendReceiptWithDialog(bus, site, INT_MAX);
      ASSERT_TRUE(screen.shows("Part Addition Request")) << program.errors();
      sendAndLeave(daemon, hostCall("Drop"), wantsAnswer);
      EXPECT_TRUE(bus.send(pumpReceipt("4", "dan", "PO-4")));
      awaitAnswer(dialogReceipt, 3000);
      EXPECT_FALSE(dialogReceipt.isFinished());

      cancelReceiptDialog(screen, dialogReceipt);
      EXPECT_TRUE(program.endsByItself()) << program.errors();
    }
    QDBusConnection::disconnectFromBus("serve-test-host");
    EXPECT_EQ(site.stored(), before);
  }
}

}  // namespace
