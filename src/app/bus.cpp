#include "app/bus.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMetaMethod>
#include <chrono>
#include <exception>
#include <memory>
#include <type_traits>

#include "app/busobject.h"
#include "dao/dao.h"
#include "host/hostlog.h"
#include "host/requestcontext.h"
#include "host/retry.h"
#include "siblings/busvalue.h"

namespace app {

using namespace host;

namespace {

std::string s(const QString& text) {
  return text.toStdString();
}
QString q(const std::string& text) {
  return QString::fromStdString(text);
}

std::unique_ptr<ClsMainBusObject>& busObject() {
  static std::unique_ptr<ClsMainBusObject> object;
  return object;
}

}  // namespace

namespace {

int turnLimitMs() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue(TurnLimitVariable, &ok);
  return ok && ms > 0 ? ms : DefaultTurnLimitMs;
}

}  // namespace

ClsMainBusObject::ClsMainBusObject(QObject* parent) : QObject(parent), turnLimitMs_(turnLimitMs()) {
  waitTimer_.setInterval(0);
  connect(&waitTimer_, &QTimer::timeout, this, [this] { runWaitingCalls(); });
  turnLimitTimer_.setSingleShot(true);
  turnLimitTimer_.setTimerType(Qt::PreciseTimer);
  connect(&turnLimitTimer_, &QTimer::timeout, this, [this] { refuseOverdueCalls(); });
}

// Another request is being served (it may wait for the user in a window, whose event loop lets
// this request in), or a data attempt is open (a long run yielding to the event loop inside its
// transaction: a request served now would work inside that attempt and be undone with it after
// its caller got its answer). It waits, behind the requests that wait already, so that they keep
// their order.
bool ClsMainBusObject::mustWait() const {
  return serving_ > 0 || dao::InTransaction() || host::RequestsWait::open() || !waiting_.empty();
}

namespace {

// Whether a waiting request is still to be served: its bus is open and, for a member whose answer
// tells an outcome, a caller that wants that answer is still there to read it. A request whose
// outcome its caller could not learn is not served: the host would ask again for what it never
// heard was done. A call that wants no answer, and a member that answers nothing (Drop, the host's
// folders), is served whoever is left.
bool awaited(const QDBusMessage& call, QDBusConnection bus, bool wantsAnswer, bool tellsOutcome) {
  if (!bus.isConnected()) return false;
  if (!tellsOutcome || !wantsAnswer) return true;
  QDBusMessage query = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "NameHasOwner");
  query << call.service();
  const QDBusMessage owner = bus.call(query, QDBus::Block, 5000);
  return owner.type() != QDBusMessage::ReplyMessage || owner.arguments().value(0).toBool();
}

// The arguments of a call as a log line shows them, a collection by its count of items; a key is
// left out (keys are never logged).
std::string argumentsOf(const QDBusMessage& call) {
  const QVariantList arguments = call.arguments();
  QList<QByteArray> names;
  const QMetaObject& meta = ClsMainBusObject::staticMetaObject;
  for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
    if (meta.method(i).name() == call.member().toUtf8() &&
        meta.method(i).parameterCount() == arguments.size())
      names = meta.method(i).parameterNames();
  QStringList shown;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    if (names.value(i) == "strKey") continue;
    const QVariant& argument = arguments[i];
    shown << (argument.canConvert<QDBusArgument>()
                  ? QString("%1 items").arg(qdbus_cast<QVariantList>(argument).size())
                  : argument.toString());
  }
  return s(shown.join(", "));
}

// A request that waited and was not carried out leaves a host log line naming it, so that the
// site learns of it whoever sent it (a caller that left, or one that does not read the error).
void logNotCarriedOut(const QDBusMessage& call, const std::string& why) {
  const std::string arguments = argumentsOf(call);
  ignoreErrors([&] {
    WriteHostLog("ERROR: " + s(call.member()) + " : " + why + "; nothing was done." +
                 (arguments.empty() ? "" : " (" + arguments + ")"));
  });
}

// Serves a request that waited its turn and sends its answer to a caller that wants it.
void serveWaiting(const QDBusMessage& call, QDBusConnection bus, bool wantsAnswer, bool tellsOutcome,
                  const std::function<QVariantList()>& run) {
  if (!awaited(call, bus, wantsAnswer, tellsOutcome)) {
    if (bus.isConnected())
      logNotCarriedOut(call, "Its caller left the bus while the request waited for its turn");
    return;
  }
  QDBusMessage reply;
  try {
    reply = call.createReply(run());
  } catch (const std::exception& e) {
    reply = call.createErrorReply(QDBusError::Failed, QString::fromStdString(e.what()));
  } catch (...) {
    reply = call.createErrorReply(QDBusError::Failed, "failed");
  }
  if (wantsAnswer) bus.send(reply);
}

// Answers a request whose turn did not come in time; it is not carried out.
void refuse(const QDBusMessage& call, QDBusConnection bus, int limitMs) {
  const QString waited = QString::number(limitMs / 1000.0);
  bus.send(call.createErrorReply(
      NotStartedError, QString("Nothing was done: the request waited %1 s for its turn behind another "
                               "request or a run (a window waiting for the user, say) and was not "
                               "started. It may be sent again.")
                           .arg(waited)));
  logNotCarriedOut(call, "The request waited " + s(waited) + " s for its turn and was refused");
}

// Returns once the answers sent so far have reached the bus daemon. The bus library sends them
// from a thread of its own, in order: the daemon's answer to a call sent after them comes back
// only when they have gone. The process may then end without taking them along.
void flushAnswers() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                          "org.freedesktop.DBus.Peer", "Ping"),
           QDBus::Block, 5000);
}

}  // namespace

void ClsMainBusObject::wait(std::function<QVariantList()> run, bool tellsOutcome, bool wantsAnswer) {
  const QDBusMessage call = message();
  setDelayedReply(true);
  // A caller that wants no answer does not wait for one: its request keeps its place however long.
  const QDeadlineTimer startBy =
      wantsAnswer ? QDeadlineTimer(turnLimitMs_, Qt::PreciseTimer) : QDeadlineTimer(QDeadlineTimer::Forever);
  waiting_.push_back({call, connection(), wantsAnswer, tellsOutcome, std::move(run), startBy});
  armTurnLimit();
  if (serving_ == 0) waitTimer_.start();
}

ClsMainBusObject::Turn::Turn(ClsMainBusObject& object) : object_(object) {
  ++object_.serving_;
}

// The next waiting request is served from the event loop once this one has returned (and its
// answer has gone), never inside it.
ClsMainBusObject::Turn::~Turn() {
  if (--object_.serving_ > 0) return;
  if (object_.waiting_.empty())
    object_.waitTimer_.stop();
  else
    object_.waitTimer_.start();
}

// One waiting request a turn of the event loop. While a request is being served the timer rests
// (its end starts it again); while a data attempt is open it looks again at the next turn. A
// request past its turn limit (the event loop was held up, so its timer has not run yet) is
// refused here rather than started.
void ClsMainBusObject::runWaitingCalls() {
  if (serving_ > 0 || waiting_.empty()) {
    waitTimer_.stop();
    return;
  }
  if (dao::InTransaction() || host::RequestsWait::open()) return;
  const Waiting next = std::move(waiting_.front());
  waiting_.pop_front();
  armTurnLimit();
  if (next.startBy.hasExpired()) {
    refuse(next.call, next.bus, turnLimitMs_);
    return;
  }
  const Turn turn(*this);
  serveWaiting(next.call, next.bus, next.wantsAnswer, next.tellsOutcome, next.run);
}

// Runs from any event loop, a window's of the request being served too: the refused requests
// leave the queue at once, so the host hears in time that nothing was done.
void ClsMainBusObject::refuseOverdueCalls() {
  for (auto at = waiting_.begin(); at != waiting_.end();) {
    if (at->startBy.hasExpired()) {
      refuse(at->call, at->bus, turnLimitMs_);
      at = waiting_.erase(at);
    } else {
      ++at;
    }
  }
  armTurnLimit();
}

// Sets the turn-limit timer to the earliest limit of the waiting requests.
void ClsMainBusObject::armTurnLimit() {
  qint64 first = -1;
  for (const Waiting& waiting : waiting_) {
    if (waiting.startBy.isForever()) continue;
    const qint64 left = waiting.startBy.remainingTime();
    if (first < 0 || left < first) first = left;
  }
  if (first >= 0)
    turnLimitTimer_.start(std::chrono::milliseconds(first));
  else
    turnLimitTimer_.stop();
}

template <class F>
auto ClsMainBusObject::serve(F member, Answer answer) {
  using R = std::invoke_result_t<F&>;
  if (calledFromDBus() && mustWait()) {
    // Whether the caller wants an answer is read as the call arrives, before it is put aside for
    // a later answer: it decides the turn limit and whether the request waits for a caller that left.
    const bool wantsAnswer = answer == Answer::AsAsked && message().isReplyRequired();
    wait(
        [member]() -> QVariantList {
          if constexpr (std::is_void_v<R>) {
            member();
            return {};
          } else {
            return {QVariant::fromValue(member())};
          }
        },
        !std::is_void_v<R>, wantsAnswer);
    return R();
  }
  const Turn turn(*this);
  try {
    return member();
  } catch (const std::exception& e) {
    if (calledFromDBus()) sendErrorReply(QDBusError::Failed, QString::fromStdString(e.what()));
  } catch (...) {
    if (calledFromDBus()) sendErrorReply(QDBusError::Failed, "failed");
  }
  return R();
}

QString ClsMainBusObject::Identify() {
  return serve([=, this] { return q(main_.Identify()); });
}
QVariantList ClsMainBusObject::Author() {
  return serve([=, this] { return siblings::toBusList(main_.Author()); });
}
QString ClsMainBusObject::coLogPic() {
  return serve([=, this] { return q(main_.coLogPic()); });
}
// The process ends: whatever the call asked, no answer comes, so a Drop that waits its turn is
// never refused for its age. The answers of the requests before it go first.
void ClsMainBusObject::Drop() {
  serve(
      [=, this] {
        flushAnswers();
        main_.Drop();
      },
      Answer::Never);
}
QVariantList ClsMainBusObject::Register() {
  return serve([=, this] { return siblings::toBusList(main_.Register()); });
}
void ClsMainBusObject::M_Execute() {
  serve([=, this] { main_.M_Execute(); });
}
void ClsMainBusObject::R_PATH(const QVariantList& items) {
  serve([=, this] { main_.R_PATH(siblings::fromBusList(items)); });
}
void ClsMainBusObject::R_USER(const QVariantList& items) {
  serve([=, this] { main_.R_USER(siblings::fromBusList(items)); });
}
void ClsMainBusObject::R_FLAG(const QVariantList& items) {
  serve([=, this] { main_.R_FLAG(siblings::fromBusList(items)); });
}
QString ClsMainBusObject::CLOC() {
  return serve([=, this] { return q(main_.CLOC()); });
}
QString ClsMainBusObject::DLOC() {
  return serve([=, this] { return q(main_.DLOC()); });
}
QString ClsMainBusObject::ELOC() {
  return serve([=, this] { return q(main_.ELOC()); });
}
qint16 ClsMainBusObject::RRP() {
  return serve([=, this] { return main_.RRP(); });
}
QString ClsMainBusObject::Cert() {
  return serve([=, this] { return q(main_.Cert()); });
}
QString ClsMainBusObject::CertDet() {
  return serve([=, this] { return q(main_.CertDet()); });
}
QString ClsMainBusObject::Ping() {
  return serve([=, this] { return q(main_.Ping()); });
}
void ClsMainBusObject::M_ExecAlert(const QString& strOX) {
  serve([=, this] { main_.M_ExecAlert(s(strOX)); });
}
bool ClsMainBusObject::AddReserved(const QVariantList& colParts, bool PrefDateFormat, const QString& strKey) {
  return serve(
      [=, this] { return main_.AddReserved(siblings::fromBusList(colParts), PrefDateFormat, s(strKey)); });
}
bool ClsMainBusObject::DeleteReserved(const QString& strWO, const QString& strKey) {
  return DeleteReserved(strWO, strKey, QString());
}
bool ClsMainBusObject::DeleteReserved(const QString& strWO, const QString& strKey, const QString& strUname) {
  return serve([=, this] { return main_.DeleteReserved(s(strWO), s(strKey), s(strUname)); });
}
bool ClsMainBusObject::ConsumeParts(const QString& strWO, const QString& strKey, bool PrefDateFormat) {
  return ConsumeParts(strWO, strKey, PrefDateFormat, QString());
}
bool ClsMainBusObject::ConsumeParts(const QString& strWO, const QString& strKey, bool PrefDateFormat,
                                    const QString& strUname) {
  return serve([=, this] { return main_.ConsumeParts(s(strWO), s(strKey), PrefDateFormat, s(strUname)); });
}
QString ClsMainBusObject::CheckAvailQuantity(const QString& strWO, const QString& strKey,
                                             bool PrefDateFormat) {
  return serve([=, this] { return q(main_.CheckAvailQuantity(s(strWO), s(strKey), PrefDateFormat)); });
}
uchar ClsMainBusObject::eView(const QString& ccode, const QString& strDB, const QString& cname,
                              const QString& eName, const QString& eRole) {
  return eView(ccode, strDB, cname, eName, eRole, QString());
}
uchar ClsMainBusObject::eView(const QString& ccode, const QString& strDB, const QString& cname,
                              const QString& eName, const QString& eRole, const QString& gDF) {
  return serve([=, this] { return main_.eView(s(ccode), s(strDB), s(cname), s(eName), s(eRole), s(gDF)); });
}
uchar ClsMainBusObject::eqView(const QString& strEID, const QString& strDB, const QString& eName,
                               const QString& eRole) {
  return eqView(strEID, strDB, eName, eRole, QString());
}
uchar ClsMainBusObject::eqView(const QString& strEID, const QString& strDB, const QString& eName,
                               const QString& eRole, const QString& gDF) {
  return serve([=, this] { return main_.eqView(s(strEID), s(strDB), s(eName), s(eRole), s(gDF)); });
}
uchar ClsMainBusObject::iView(const QString& strParN) {
  return serve([=, this] { return main_.iView(s(strParN)); });
}
bool ClsMainBusObject::AddInventory(const QString& strIT, const QString& strQ, const QString& strC,
                                    const QString& strUN, const QString& strPON, bool gB) {
  return serve([=, this] { return main_.AddInventory(s(strIT), s(strQ), s(strC), s(strUN), s(strPON), gB); });
}
QString ClsMainBusObject::CheckAddRestrictions(const QString& strItem, const QString& strQ,
                                               const QString& strKey) {
  return serve([=, this] { return q(main_.CheckAddRestrictions(s(strItem), s(strQ), s(strKey))); });
}
void ClsMainBusObject::SetOverride(const QString& strSitePath, const QString& strKey) {
  serve([=, this] { main_.SetOverride(s(strSitePath), s(strKey)); });
}
QString ClsMainBusObject::CheckOutInventory(const QString& strEquip, const QString& strKey,
                                            const QString& strUserName, const QString& strRole) {
  return serve(
      [=, this] { return q(main_.CheckOutInventory(s(strEquip), s(strKey), s(strUserName), s(strRole))); });
}
bool ClsMainBusObject::UpdateCost(const QString& strKey, const QString& strItem, const QString& strCost,
                                  const QString& strSupplier) {
  return serve([=, this] { return main_.UpdateCost(s(strKey), s(strItem), s(strCost), s(strSupplier)); });
}

bool registerOnBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  auto& object = busObject();
  if (!object) object = std::make_unique<ClsMainBusObject>();
  if (!bus.registerObject(BusObjectPath, object.get(), QDBusConnection::ExportAllSlots)) return false;
  if (!bus.registerService(BusName)) {
    bus.unregisterObject(BusObjectPath);
    return false;
  }
  return true;
}

void unregisterFromBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(BusName);
  bus.unregisterObject(BusObjectPath);
  busObject().reset();
}

bool quitWhenBusCloses() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The bus library tells its own connection that it closed by this local signal. The loops end
  // without asking the windows to close first (quit() would): a dialog of a request would take
  // that as its Cancel and ask the user, and the program would stay without its bus. The request
  // whose window was open ends as that window's wait does, without the user's answer.
  // Watched first, then asked: a bus that closes between the two still ends the loops.
  const bool watched = bus.connect(QString(), "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local",
                                   "Disconnected", QCoreApplication::instance(), SLOT(exit()));
  return watched && bus.isConnected();
}

}  // namespace app
