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

#include "app/bus.h"
#include "app/clsmain.h"

namespace {

// A private session bus daemon; address() is empty when it did not come up.
class BusDaemon {
 public:
  BusDaemon() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(10000)) return;
    const QDeadlineTimer deadline(10000);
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
    if (!server_.waitForStarted(10000)) return;
    const QDeadlineTimer deadline(10000);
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
  ServedProgram(const BusDaemon& daemon, const QString& display = QString()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DBUS_SESSION_BUS_ADDRESS", daemon.address());
    if (!display.isEmpty()) {
      env.insert("DISPLAY", display);
      env.insert("QT_QPA_PLATFORM", "xcb");
    }
    program_.setProcessEnvironment(env);
    program_.setReadChannel(QProcess::StandardError);
    program_.start(TALLIMAR_EXE, {"--serve"});
    if (!program_.waitForStarted(10000)) return;
    {
      QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-name");
      const QDeadlineTimer deadline(30000);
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
  // Whether the program writes `text` to standard error within a few seconds.
  bool writesError(const std::string& text) {
    const QDeadlineTimer deadline(10000);
    while (errors().find(text) == std::string::npos) {
      if (deadline.hasExpired()) return false;
      program_.waitForReadyRead(200);
    }
    return true;
  }
  // Ends when the bus went away: true when it ended by itself, normally and with 0.
  bool endsByItself() {
    const bool ended = program_.waitForFinished(30000);
    return ended && program_.exitStatus() == QProcess::NormalExit && program_.exitCode() == 0;
  }

 private:
  QProcess program_;
  bool started_ = false;
  std::string errors_;
};

QDBusMessage hostCall(const QString& member, const QVariantList& args = {}) {
  QDBusMessage call =
      QDBusMessage::createMethodCall(app::BusName, app::BusObjectPath, app::BusInterface, member);
  call.setArguments(args);
  return call;
}

TEST(Serve, LivesOnWhenTheBoxOfARequestIsClosed) {
  XServer screen;
  ASSERT_FALSE(screen.display().isEmpty()) << "Xvfb did not start";
  BusDaemon daemon;
  ASSERT_FALSE(daemon.address().isEmpty());
  ServedProgram program(daemon, screen.display());
  ASSERT_TRUE(program.started()) << program.errors();
  {
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test-host");
    // A regular account may not check out: the refusal is a box, the program's only window; the
    // user closes it with Enter (and any box the request showed before it).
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

}  // namespace
