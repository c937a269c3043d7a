// The object that carries clsMain's members on the session bus (see bus.h): its public slots are
// the members, in slot order. Collections travel as arrays of variants (av), Boolean as b, Integer
// as n, Byte as y; an optional parameter the caller leaves out arrives as an empty string (one
// overload per form). The calls come in through the bus gate (busgate.h), which stamps them as the
// bus connection reads them; the object carries them out on the program's one thread.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <optional>

#include "app/busgate.h"
#include "app/clsmain.h"

namespace app {

class ClsMainBusObject : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "Tallimar._clsMain")

 public:
  explicit ClsMainBusObject(BusGate& gate, QObject* parent = nullptr);

  // A call was queued at the gate: it is carried out from the event loop in its turn.
  void callArrived();

 public slots:
  QString Identify();
  QVariantList Author();
  QString coLogPic();
  Q_NOREPLY void Drop();
  QVariantList Register();
  void M_Execute();
  void R_PATH(const QVariantList& items);
  void R_USER(const QVariantList& items);
  void R_FLAG(const QVariantList& items);
  QString CLOC();
  QString DLOC();
  QString ELOC();
  qint16 RRP();
  QString Cert();
  QString CertDet();
  QString Ping();
  void M_ExecAlert(const QString& strOX);
  bool AddReserved(const QVariantList& colParts, bool PrefDateFormat, const QString& strKey);
  bool DeleteReserved(const QString& strWO, const QString& strKey);
  bool DeleteReserved(const QString& strWO, const QString& strKey, const QString& strUname);
  bool ConsumeParts(const QString& strWO, const QString& strKey, bool PrefDateFormat);
  bool ConsumeParts(const QString& strWO, const QString& strKey, bool PrefDateFormat,
                    const QString& strUname);
  QString CheckAvailQuantity(const QString& strWO, const QString& strKey, bool PrefDateFormat);
  uchar eView(const QString& ccode, const QString& strDB, const QString& cname, const QString& eName,
              const QString& eRole);
  uchar eView(const QString& ccode, const QString& strDB, const QString& cname, const QString& eName,
              const QString& eRole, const QString& gDF);
  uchar eqView(const QString& strEID, const QString& strDB, const QString& eName, const QString& eRole);
  uchar eqView(const QString& strEID, const QString& strDB, const QString& eName, const QString& eRole,
               const QString& gDF);
  uchar iView(const QString& strParN);
  bool AddInventory(const QString& strIT, const QString& strQ, const QString& strC, const QString& strUN,
                    const QString& strPON, bool gB);
  QString CheckAddRestrictions(const QString& strItem, const QString& strQ, const QString& strKey);
  void SetOverride(const QString& strSitePath, const QString& strKey);
  QString CheckOutInventory(const QString& strEquip, const QString& strKey, const QString& strUserName,
                            const QString& strRole);
  bool UpdateCost(const QString& strKey, const QString& strItem, const QString& strCost,
                  const QString& strSupplier);

 private:
  // Runs a member; an error that escapes it goes back to the caller as a failed call.
  template <class F>
  auto serve(F member);
  void runWaitingCalls();
  void carryOut(const Arrival& arrival);
  // A request being served, for its lifetime.
  class Turn {
   public:
    explicit Turn(ClsMainBusObject& object);
    ~Turn();
    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

   private:
    ClsMainBusObject& object_;
  };
  clsMain main_;
  BusGate& gate_;
  QTimer waitTimer_{this};
  int serving_ = 0;                 // requests being served (a member the host calls may call another)
  std::optional<QString> failure_;  // the error that escaped the member being carried out
};

}  // namespace app
