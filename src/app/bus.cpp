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
#include "ui/handlererrors.h"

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

int turnLimitMs() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue(TurnLimitVariable, &ok);
  return ok && ms > 0 ? ms : DefaultTurnLimitMs;
}

// The arguments of a call as a log line shows them, a collection by its count of items; a key is
// left out (keys are never logged).
std::string argumentsOf(const Arrival& arrival) {
  const QVariantList arguments = arrival.call.arguments();
  const QList<QByteArray> names = arrival.member.parameterNames();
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

// A request that was not carried out leaves a host log line naming it, so that the site learns
// of it whoever sent it (a caller that left, or one that does not read the error).
void logNotCarriedOut(const Arrival& arrival, const std::string& why) {
  const std::string arguments = argumentsOf(arrival);
  ignoreErrors([&] {
    WriteHostLog("ERROR: " + s(arrival.call.member()) + " : " + why + "; nothing was done." +
                 (arguments.empty() ? "" : " (" + arguments + ")"));
  });
}

void logRefused(const Arrival& arrival, int limitMs) {
  logNotCarriedOut(arrival, "The request waited " + s(QString::number(limitMs / 1000.0)) +
                                " s for its turn and was refused");
}

// Whether a request is still to be carried out when its turn comes: its bus is open and, for a
// member whose answer tells an outcome, a caller that wants that answer is still there to read it.
// A request whose outcome its caller could not learn is not carried out: the host would ask again
// for what it never heard was done. A call that wants no answer, and a member that answers
// nothing (Drop, the host's folders), is carried out whoever is left.
bool awaited(const Arrival& arrival) {
  QDBusConnection bus = arrival.bus;
  if (!bus.isConnected()) return false;
  if (!arrival.tellsOutcome || !arrival.wantsAnswer) return true;
  QDBusMessage query = QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "NameHasOwner");
  query << arrival.call.service();
  const QDBusMessage owner = bus.call(query, QDBus::Block, 5000);
  return owner.type() != QDBusMessage::ReplyMessage || owner.arguments().value(0).toBool();
}

// The call's arguments as the member takes them: a collection is read from its array.
std::vector<QVariant> argumentsFor(const Arrival& arrival) {
  const QVariantList given = arrival.call.arguments();
  std::vector<QVariant> arguments;
  for (int i = 0; i < arrival.member.parameterCount(); ++i) {
    const QMetaType type = arrival.member.parameterMetaType(i);
    QVariant argument = given.value(i);
    if (argument.metaType() == QMetaType::fromType<QDBusArgument>()) {
      QVariant read(type);
      QDBusMetaType::demarshall(qvariant_cast<QDBusArgument>(argument), type, read.data());
      argument = read;
    }
    argument.convert(type);
    arguments.push_back(std::move(argument));
  }
  return arguments;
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

// The gate of the program's calls, made once on the program's thread and kept for its life (it
// lives on the bus connection's thread).
BusGate& gate() {
  static BusGate* const gate = new BusGate(
      ClsMainBusObject::staticMetaObject,
      [] {
        if (busObject()) busObject()->callArrived();
      },
      [](const Arrival& arrival, int limitMs) { logRefused(arrival, limitMs); });
  return *gate;
}

}  // namespace

ClsMainBusObject::ClsMainBusObject(BusGate& gate, QObject* parent) : QObject(parent), gate_(gate) {
  waitTimer_.setInterval(0);
  connect(&waitTimer_, &QTimer::timeout, this, [this] { runWaitingCalls(); });
}

void ClsMainBusObject::callArrived() {
  if (serving_ == 0) waitTimer_.start();
}

ClsMainBusObject::Turn::Turn(ClsMainBusObject& object) : object_(object) {
  ++object_.serving_;
}

// The next request is carried out from the event loop once this one has returned (and its answer
// has gone), never inside it.
ClsMainBusObject::Turn::~Turn() {
  if (--object_.serving_ > 0) return;
  if (object_.gate_.waiting())
    object_.waitTimer_.start();
  else
    object_.waitTimer_.stop();
}

// One request a turn of the event loop, in order of arrival. A request waits while another is
// being served (it may wait for the user in a window, whose event loop lets the timer run; the
// end of that request starts the timer again), or while a data attempt is open (a long run
// yielding to the event loop inside its transaction: a request served now would work inside that
// attempt and be undone with it after its caller got its answer; the timer looks again at the
// next turn). The gate refuses a request past its turn limit, counted from its arrival.
void ClsMainBusObject::runWaitingCalls() {
  if (serving_ > 0 || !gate_.waiting()) {
    waitTimer_.stop();
    return;
  }
  if (dao::InTransaction() || host::RequestsWait::open()) return;
  const std::optional<Arrival> next = gate_.next();
  if (!next) return;
  const Turn turn(*this);
  carryOut(*next);
}

// Carries out a request whose turn came and sends its answer to a caller that wants it.
void ClsMainBusObject::carryOut(const Arrival& arrival) {
  if (!awaited(arrival)) {
    if (QDBusConnection(arrival.bus).isConnected())
      logNotCarriedOut(arrival, "Its caller left the bus while the request waited for its turn");
    return;
  }
  std::vector<QVariant> arguments = argumentsFor(arrival);
  QVariant result = arrival.tellsOutcome ? QVariant(arrival.member.returnMetaType()) : QVariant();
  std::vector<void*> places{arrival.tellsOutcome ? result.data() : nullptr};
  for (QVariant& argument : arguments) places.push_back(argument.data());
  failure_.reset();
  // Work that waits for the user in a window of the request asks again before it books.
  const host::RequestCaller caller([&arrival] { return awaited(arrival); });
  QMetaObject::metacall(this, QMetaObject::InvokeMetaMethod, arrival.member.methodIndex(), places.data());
  if (!arrival.wantsAnswer) return;
  QDBusConnection bus = arrival.bus;
  if (failure_)
    bus.send(arrival.call.createErrorReply(QDBusError::Failed, *failure_));
  else
    bus.send(arrival.tellsOutcome ? arrival.call.createReply(result) : arrival.call.createReply());
}

template <class F>
auto ClsMainBusObject::serve(F member) {
  using R = std::invoke_result_t<F&>;
  // The errors of the windows' handlers the request runs are its own: they fail its answer.
  const ui::OwnErrors own;
  try {
    return member();
  } catch (const std::exception& e) {
    failure_ = QString::fromStdString(e.what());
  } catch (...) {
    failure_ = "failed";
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
  serve([=, this] {
    flushAnswers();
    main_.Drop();
  });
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
  if (!object) object = std::make_unique<ClsMainBusObject>(gate());
  if (!gate().open(bus, BusObjectPath, turnLimitMs())) return false;
  if (!bus.registerService(BusName)) {
    gate().close(bus, BusObjectPath);
    return false;
  }
  return true;
}

void unregisterFromBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.unregisterService(BusName);
  gate().close(bus, BusObjectPath);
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
