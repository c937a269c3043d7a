// Stand-in sibling add-ins for tests: each runs tallimar-sibling in a child process on the
// test's private session bus and is stopped when the object goes. Needs TALLIMAR_SIBLING_EXE.
#pragma once

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <memory>
#include <string>

class StandInProcess {
 public:
  // Starts the sibling and waits until it answers on the bus; ok() tells whether it came up. Its
  // name is on the bus before it serves: calls that come meanwhile may be served out of their
  // order, so a first call (CLOC) is answered before any other is made.
  StandInProcess(const std::string& name, const std::string& program, const std::string& data,
                 const std::string& outbox = {}, const QStringList& options = {}) {
    QStringList args{QString::fromStdString(name), "--program", QString::fromStdString(program), "--data",
                     QString::fromStdString(data)};
    if (!outbox.empty()) args << "--outbox" << QString::fromStdString(outbox);
    args << options;
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(TALLIMAR_SIBLING_EXE, args);
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    const QDeadlineTimer deadline(60000);  // a start takes seconds on a busy machine
    while (!deadline.hasExpired() && process_.state() != QProcess::NotRunning) {
      if (bus->isServiceRegistered(QString::fromStdString(name)).value()) {
        const QDBusMessage first =
            QDBusMessage::createMethodCall(QString::fromStdString(name), "/clsMain", QString(), "CLOC");
        ok_ = QDBusConnection::sessionBus()
                  .call(first, QDBus::Block, static_cast<int>(std::max<qint64>(1, deadline.remainingTime())))
                  .type() == QDBusMessage::ReplyMessage;
        break;
      }
      QCoreApplication::processEvents();
      QThread::msleep(20);
    }
  }
  ~StandInProcess() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;

  bool ok() const { return ok_; }

 private:
  QProcess process_;
  bool ok_ = false;
};
