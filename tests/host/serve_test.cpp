// `tallimar --serve` lives as long as its session bus: a bus daemon of the test's own is started,
// the program takes its name there, and when the daemon goes the program ends by itself.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>

#include "host/bus.h"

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

TEST(Serve, EndsWhenItsBusConnectionCloses) {
  BusDaemon daemon;
  ASSERT_FALSE(daemon.address().isEmpty());
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DBUS_SESSION_BUS_ADDRESS", daemon.address());
  program.setProcessEnvironment(env);
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  program.start(TALLIMAR_EXE, {"--serve"});
  ASSERT_TRUE(program.waitForStarted(10000));
  bool served = false;
  {
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), "serve-test");
    const QDeadlineTimer deadline(30000);
    while (!served && !deadline.hasExpired() && program.state() == QProcess::Running) {
      served = bus.interface()->isServiceRegistered(host::BusName).value();
      if (!served) QThread::msleep(20);
    }
  }
  QDBusConnection::disconnectFromBus("serve-test");
  EXPECT_TRUE(served);
  daemon.stop();
  const bool ended = program.waitForFinished(30000);
  if (!ended) {
    program.kill();
    program.waitForFinished(5000);
  }
  EXPECT_TRUE(ended) << "tallimar --serve stayed after its bus went away";
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
