#include "app/busgate.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QThread>
#include <chrono>
#include <vector>

#include "app/bus.h"

namespace app {

namespace {

// The methods a call may name: the served object's own public slots.
bool exported(const QMetaMethod& method) {
  return method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Public;
}

// A member that never answers, whatever its call asked.
bool noReply(const QMetaMethod& method) {
  return qstrcmp(method.tag(), "Q_NOREPLY") == 0;
}

QString signatureOf(QMetaType type) {
  return QString::fromLatin1(QDBusMetaType::typeToSignature(type));
}

QString interfaceOf(const QMetaObject& served) {
  return QString::fromLatin1(served.classInfo(served.indexOfClassInfo("D-Bus Interface")).value());
}

QString parametersSignature(const QMetaMethod& method) {
  QString signature;
  for (int i = 0; i < method.parameterCount(); ++i) signature += signatureOf(method.parameterMetaType(i));
  return signature;
}

}  // namespace

BusGate::BusGate(const QMetaObject& served, std::function<void()> arrived,
                 std::function<void(const Arrival&, int)> refused)
    : served_(served), arrived_(std::move(arrived)), refused_(std::move(refused)), limitTimer_(this) {
  limitTimer_.setSingleShot(true);
  limitTimer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&limitTimer_, &QTimer::timeout, this, [this] { refuseOverdue(); });
}

bool BusGate::open(QDBusConnection bus, const QString& path, int turnLimitMs) {
  turnLimitMs_ = turnLimitMs;
  // The bus library reads the connection on a thread of its own, where its own objects live (the
  // bus daemon's interface among them): the gate goes there, so that its calls are taken as they
  // are read.
  QThread* reading = bus.interface() ? bus.interface()->thread() : nullptr;
  if (reading && thread() != reading) moveToThread(reading);
  return bus.registerVirtualObject(path, this);
}

void BusGate::close(QDBusConnection bus, const QString& path) {
  bus.unregisterObject(path);
  const std::lock_guard lock(guard_);
  queue_.clear();
}

QMetaMethod BusGate::methodFor(const QDBusMessage& message) const {
  const QByteArray name = message.member().toUtf8();
  for (int i = served_.methodOffset(); i < served_.methodCount(); ++i) {
    const QMetaMethod method = served_.method(i);
    if (exported(method) && method.name() == name && parametersSignature(method) == message.signature())
      return method;
  }
  return {};
}

// On the connection's thread, as the call is read.
bool BusGate::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  const QString interface = interfaceOf(served_);
  // Introspection, properties and the peer's ping are answered by the bus library.
  if (message.interface().startsWith("org.freedesktop.DBus.")) return false;
  QDBusConnection bus = connection;
  const QMetaMethod member =
      message.interface().isEmpty() || message.interface() == interface ? methodFor(message) : QMetaMethod();
  if (!member.isValid()) {
    bus.send(message.createErrorReply(
        QDBusError::UnknownMethod,
        QString("No such method '%1' in interface '%2' at object path '%3' (signature '%4')")
            .arg(message.member(), message.interface(), message.path(), message.signature())));
    return true;
  }
  Arrival arrival{message,
                  bus,
                  member,
                  message.isReplyRequired() && !noReply(member),
                  member.returnType() != QMetaType::Void,
                  QDeadlineTimer(QDeadlineTimer::Forever)};
  if (arrival.wantsAnswer) arrival.startBy = QDeadlineTimer(turnLimitMs_.load(), Qt::PreciseTimer);
  {
    const std::lock_guard lock(guard_);
    queue_.push_back(std::move(arrival));
  }
  armTimer();
  QMetaObject::invokeMethod(QCoreApplication::instance(), arrived_, Qt::QueuedConnection);
  return true;
}

std::optional<Arrival> BusGate::next() {
  for (;;) {
    std::optional<Arrival> first;
    {
      const std::lock_guard lock(guard_);
      if (queue_.empty()) return std::nullopt;
      first = std::move(queue_.front());
      queue_.pop_front();
    }
    if (!first->startBy.hasExpired()) return first;
    refuse(*first);
  }
}

bool BusGate::waiting() const {
  const std::lock_guard lock(guard_);
  return !queue_.empty();
}

// Answers a call whose turn did not come in time; it is not carried out. The serving thread logs
// it when its event loop runs.
void BusGate::refuse(const Arrival& arrival) {
  const int limitMs = turnLimitMs_;
  QDBusConnection bus = arrival.bus;
  bus.send(arrival.call.createErrorReply(
      NotStartedError, QString("Nothing was done: the request waited %1 s for its turn behind another "
                               "request or a run (a window waiting for the user, say) and was not "
                               "started. It may be sent again.")
                           .arg(limitMs / 1000.0)));
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [refused = refused_, arrival, limitMs] { refused(arrival, limitMs); },
      Qt::QueuedConnection);
}

// On the connection's thread: the calls past their limit leave the queue at once, so that their
// callers hear in time that nothing was done, however long the serving thread is held up.
void BusGate::refuseOverdue() {
  std::vector<Arrival> overdue;
  {
    const std::lock_guard lock(guard_);
    for (auto at = queue_.begin(); at != queue_.end();) {
      if (at->startBy.hasExpired()) {
        overdue.push_back(std::move(*at));
        at = queue_.erase(at);
      } else {
        ++at;
      }
    }
  }
  for (const Arrival& arrival : overdue) refuse(arrival);
  armTimer();
}

// On the connection's thread: the timer ends at the earliest limit of the queued calls.
void BusGate::armTimer() {
  qint64 first = -1;
  {
    const std::lock_guard lock(guard_);
    for (const Arrival& arrival : queue_) {
      if (arrival.startBy.isForever()) continue;
      const qint64 left = arrival.startBy.remainingTime();
      if (first < 0 || left < first) first = left;
    }
  }
  if (first >= 0)
    limitTimer_.start(std::chrono::milliseconds(first));
  else
    limitTimer_.stop();
}

// The interface as the bus shows it: the members in slot order, each with its arguments' names and
// types; a member that never answers says so.
QString BusGate::introspect(const QString&) const {
  QString xml = QString("  <interface name=\"%1\">\n").arg(interfaceOf(served_));
  for (int i = served_.methodOffset(); i < served_.methodCount(); ++i) {
    const QMetaMethod method = served_.method(i);
    if (!exported(method)) continue;
    xml += QString("    <method name=\"%1\">\n").arg(QString::fromLatin1(method.name()));
    const QList<QByteArray> names = method.parameterNames();
    for (int p = 0; p < method.parameterCount(); ++p)
      xml += QString("      <arg name=\"%1\" type=\"%2\" direction=\"in\"/>\n")
                 .arg(QString::fromLatin1(names.value(p)), signatureOf(method.parameterMetaType(p)));
    if (method.returnType() != QMetaType::Void)
      xml +=
          QString("      <arg type=\"%1\" direction=\"out\"/>\n").arg(signatureOf(method.returnMetaType()));
    if (noReply(method))
      xml += "      <annotation name=\"org.freedesktop.DBus.Method.NoReply\" value=\"true\"/>\n";
    xml += "    </method>\n";
  }
  return xml + "  </interface>\n";
}

}  // namespace app
