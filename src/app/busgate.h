// Where the host's calls come in. The gate stands at the object path on the session bus and runs
// on the bus connection's own thread, which reads the socket whatever the program's one thread is
// doing (a receipt that takes long on slow storage, a window waiting for the user). Each call is
// stamped there as it arrives and queued for the one thread, which takes the calls in order, one
// at a time. A call whose caller waits for an answer and that has not been taken within the turn
// limit of its arrival is answered from the gate, on time, with NotStartedError, and is never
// carried out.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QDeadlineTimer>
#include <QMetaMethod>
#include <QTimer>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

namespace app {

// A host call as it came in.
struct Arrival {
  QDBusMessage call;
  QDBusConnection bus;
  QMetaMethod member;         // the served object's method that it calls
  bool wantsAnswer = true;    // its caller waits for the answer (a no-reply member's never does)
  bool tellsOutcome = false;  // the answer tells what was done (a member with a result)
  QDeadlineTimer startBy;     // the turn limit from its arrival; never expires when no answer is wanted
};

class BusGate : public QDBusVirtualObject {
 public:
  // `served` names the methods that calls may name (its D-Bus interface, its slots). `arrived`
  // and `refused` run on the thread that makes the gate, from its event loop: `arrived` after a
  // call was queued, `refused` for each call answered that it was not started.
  BusGate(const QMetaObject& served, std::function<void()> arrived,
          std::function<void(const Arrival&, int limitMs)> refused);

  // Stands at `path` on the connection, with a turn limit in milliseconds. False when the path is
  // taken.
  bool open(QDBusConnection bus, const QString& path, int turnLimitMs);
  // Leaves the path; the calls still queued are dropped unanswered.
  void close(QDBusConnection bus, const QString& path);

  // For the serving thread: the first queued call, taken from the queue, or none. A call met past
  // its limit on the way is refused instead.
  std::optional<Arrival> next();
  bool waiting() const;

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;
  QString introspect(const QString& path) const override;

 private:
  QMetaMethod methodFor(const QDBusMessage& message) const;
  void refuse(const Arrival& arrival);
  void refuseOverdue();
  void armTimer();

  const QMetaObject& served_;
  const std::function<void()> arrived_;
  const std::function<void(const Arrival&, int)> refused_;
  std::atomic<int> turnLimitMs_ = 0;
  mutable std::mutex guard_;
  std::deque<Arrival> queue_;  // in order of arrival
  QTimer limitTimer_;          // on the connection's thread: ends at the first queued call's limit
};

}  // namespace app
