/*
 * Puts the program's main object on the session bus, so that other programs can call it. Each slot
 * of ClsMainBusObject converts its arguments, calls the same-named member of main_ and converts
 * the result; the slots that return a value do so through serve, which turns exceptions into error
 * replies. registerOnBus creates the one shared object and publishes it, unregisterFromBus
 * withdraws and destroys it, and quitWhenBusCloses ties the program's life to the connection.
 */
#include "host/bus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <exception>
#include <memory>

#include "host/busobject.h"
#include "host/retry.h"
#include "siblings/busvalue.h"

namespace host {

namespace {

// Both directions use UTF-8, so letters outside ASCII survive the crossing.
std::string s(const QString& text) {
  return text.toStdString();
}
QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// The single exported object, empty until registerOnBus first fills it and again after
// unregisterFromBus.
std::unique_ptr<ClsMainBusObject>& busObject() {
  static std::unique_ptr<ClsMainBusObject> object;
  return object;
}

}  // namespace

// Runs `member` and gives its result. On an exception a bus caller gets an error reply, which Qt
// sends in place of the return value; a caller inside the program sees only `failed`.
template <class R, class F>
R ClsMainBusObject::serve(F&& member, R failed) {
  try {
    return member();
  } catch (const std::exception& e) {
    // An error reply can be sent only while a bus call is being served, hence the test.
    if (calledFromDBus()) sendErrorReply(QDBusError::Failed, QString::fromStdString(e.what()));
  } catch (...) {
    if (calledFromDBus()) sendErrorReply(QDBusError::Failed, "failed");
  }
  return failed;
}

QString ClsMainBusObject::Identify() {
  // The conversion to QString is inside the lambda too, so a failure there is answered in the same
  // way.
  return serve<QString>([&] { return q(main_.Identify()); });
}
QVariantList ClsMainBusObject::Author() {
  return serve<QVariantList>([&] { return siblings::toBusList(main_.Author()); });
}
QString ClsMainBusObject::coLogPic() {
  return serve<QString>([&] { return q(main_.coLogPic()); });
}
void ClsMainBusObject::Drop() {
  main_.Drop();
}
QVariantList ClsMainBusObject::Register() {
  return serve<QVariantList>([&] { return siblings::toBusList(main_.Register()); });
}
void ClsMainBusObject::M_Execute() {
  main_.M_Execute();
}
void ClsMainBusObject::R_PATH(const QVariantList& items) {
  // Lists arrive as QVariantList and are turned into the program's own list type before the call;
  // R_USER and R_FLAG do the same.
  main_.R_PATH(siblings::fromBusList(items));
}
void ClsMainBusObject::R_USER(const QVariantList& items) {
  main_.R_USER(siblings::fromBusList(items));
}
void ClsMainBusObject::R_FLAG(const QVariantList& items) {
  main_.R_FLAG(siblings::fromBusList(items));
}
QString ClsMainBusObject::CLOC() {
  return serve<QString>([&] { return q(main_.CLOC()); });
}
QString ClsMainBusObject::DLOC() {
  return serve<QString>([&] { return q(main_.DLOC()); });
}
QString ClsMainBusObject::ELOC() {
  return serve<QString>([&] { return q(main_.ELOC()); });
}
// The return type is part of the bus signature: qint16 travels as a 16-bit integer and uchar, used
// by the view slots, as a byte. Changing one breaks callers that expect the other.
qint16 ClsMainBusObject::RRP() {
  return serve<qint16>([&] { return main_.RRP(); });
}
QString ClsMainBusObject::Cert() {
  return serve<QString>([&] { return q(main_.Cert()); });
}
QString ClsMainBusObject::CertDet() {
  return serve<QString>([&] { return q(main_.CertDet()); });
}
QString ClsMainBusObject::Ping() {
  return serve<QString>([&] { return q(main_.Ping()); });
}
void ClsMainBusObject::M_ExecAlert(const QString& strOX) {
  main_.M_ExecAlert(s(strOX));
}
bool ClsMainBusObject::AddReserved(const QVariantList& colParts, bool PrefDateFormat, const QString& strKey) {
  // The list is converted within serve, so a part that cannot be converted also ends in an error
  // reply.
  return serve<bool>(
      [&] { return main_.AddReserved(siblings::fromBusList(colParts), PrefDateFormat, s(strKey)); });
}
bool ClsMainBusObject::DeleteReserved(const QString& strWO, const QString& strKey) {
  // The shorter form lets a caller leave out the user name, which main_ then receives as empty
  // text. It forwards to the full slot, so the call passes through serve only once.
  return DeleteReserved(strWO, strKey, QString());
}
bool ClsMainBusObject::DeleteReserved(const QString& strWO, const QString& strKey, const QString& strUname) {
  return serve<bool>([&] { return main_.DeleteReserved(s(strWO), s(strKey), s(strUname)); });
}
bool ClsMainBusObject::ConsumeParts(const QString& strWO, const QString& strKey, bool PrefDateFormat) {
  // As with DeleteReserved, the missing user name becomes empty text.
  return ConsumeParts(strWO, strKey, PrefDateFormat, QString());
}
bool ClsMainBusObject::ConsumeParts(const QString& strWO, const QString& strKey, bool PrefDateFormat,
                                    const QString& strUname) {
  return serve<bool>([&] { return main_.ConsumeParts(s(strWO), s(strKey), PrefDateFormat, s(strUname)); });
}
QString ClsMainBusObject::CheckAvailQuantity(const QString& strWO, const QString& strKey,
                                             bool PrefDateFormat) {
  return serve<QString>([&] { return q(main_.CheckAvailQuantity(s(strWO), s(strKey), PrefDateFormat)); });
}
uchar ClsMainBusObject::eView(const QString& ccode, const QString& strDB, const QString& cname,
                              const QString& eName, const QString& eRole) {
  // Callers may omit gDF, the last argument; it is passed on empty.
  return eView(ccode, strDB, cname, eName, eRole, QString());
}
uchar ClsMainBusObject::eView(const QString& ccode, const QString& strDB, const QString& cname,
                              const QString& eName, const QString& eRole, const QString& gDF) {
  return serve<uchar>([&] { return main_.eView(s(ccode), s(strDB), s(cname), s(eName), s(eRole), s(gDF)); });
}
// Unlike eView, this takes no cname, so the texts after strDB stand one place earlier. All are
// QString, and a swapped pair would compile unnoticed.
uchar ClsMainBusObject::eqView(const QString& strEID, const QString& strDB, const QString& eName,
                               const QString& eRole) {
  return eqView(strEID, strDB, eName, eRole, QString());
}
uchar ClsMainBusObject::eqView(const QString& strEID, const QString& strDB, const QString& eName,
                               const QString& eRole, const QString& gDF) {
  return serve<uchar>([&] { return main_.eqView(s(strEID), s(strDB), s(eName), s(eRole), s(gDF)); });
}
uchar ClsMainBusObject::iView(const QString& strParN) {
  return serve<uchar>([&] { return main_.iView(s(strParN)); });
}
bool ClsMainBusObject::AddInventory(const QString& strIT, const QString& strQ, const QString& strC,
                                    const QString& strUN, const QString& strPON, bool gB) {
  return serve<bool>([&] { return main_.AddInventory(s(strIT), s(strQ), s(strC), s(strUN), s(strPON), gB); });
}
QString ClsMainBusObject::CheckAddRestrictions(const QString& strItem, const QString& strQ,
                                               const QString& strKey) {
  return serve<QString>([&] { return q(main_.CheckAddRestrictions(s(strItem), s(strQ), s(strKey))); });
}
void ClsMainBusObject::SetOverride(const QString& strSitePath, const QString& strKey) {
  main_.SetOverride(s(strSitePath), s(strKey));
}
QString ClsMainBusObject::CheckOutInventory(const QString& strEquip, const QString& strKey,
                                            const QString& strUserName, const QString& strRole) {
  return serve<QString>(
      [&] { return q(main_.CheckOutInventory(s(strEquip), s(strKey), s(strUserName), s(strRole))); });
}
// strKey comes first here, while CheckAddRestrictions and AddReserved take it last; the compiler
// cannot catch a mix-up among these texts.
bool ClsMainBusObject::UpdateCost(const QString& strKey, const QString& strItem, const QString& strCost,
                                  const QString& strSupplier) {
  return serve<bool>([&] { return main_.UpdateCost(s(strKey), s(strItem), s(strCost), s(strSupplier)); });
}

// False without a session bus, when something is already registered at the path, or when another
// program owns the name. A second call without unregisterFromBus therefore fails at the path and
// leaves the first registration in place.
bool registerOnBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  auto& object = busObject();
  if (!object) object = std::make_unique<ClsMainBusObject>();
  // The object goes up before the name, so a caller that sees the name finds the object behind it.
  // ExportAllSlots makes every public slot callable, so adding one extends the bus interface.
  if (!bus.registerObject(BusObjectPath, object.get(), QDBusConnection::ExportAllSlots)) return false;
  if (!bus.registerService(BusName)) {
    // Without the name the path is withdrawn again, which lets a later attempt register it. The
    // object itself is kept and reused.
    bus.unregisterObject(BusObjectPath);
    return false;
  }
  return true;
}

void unregisterFromBus() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  // The name goes first, so that new callers stop finding the service, and the object is destroyed
  // only once the bus no longer refers to it.
  bus.unregisterService(BusName);
  bus.unregisterObject(BusObjectPath);
  busObject().reset();
}

// The application object must exist before this call, since its quit slot is the receiver. The
// result tells whether the signal was connected, not whether the bus has closed.
bool quitWhenBusCloses() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  // The bus library tells its own connection that it closed by this local signal.
  return bus.connect(QString(), "/org/freedesktop/DBus/Local", "org.freedesktop.DBus.Local", "Disconnected",
                     QCoreApplication::instance(), SLOT(quit()));
}

}  // namespace host
