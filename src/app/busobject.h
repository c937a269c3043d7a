// The object that carries clsMain's members on the session bus (see bus.h). Collections travel
// as arrays of variants (av), Boolean as b, Integer as n, Byte as y; an optional parameter the
// caller leaves out arrives as an empty string (one overload per form).
#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantList>
#include <deque>
#include <functional>

#include "app/clsmain.h"

namespace app {

class ClsMainBusObject : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "Tallimar._clsMain")

 public:
  explicit ClsMainBusObject(QObject* parent = nullptr);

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
  // Runs a member; an error that escapes it goes back to the caller as a failed call. Requests are
  // served one at a time: one that arrives while another is being served, or while a data
  // attempt is open, waits its turn and is answered when it has been served. One whose caller
  // waits for an answer and whose turn has not come within the turn limit is answered with
  // NotStartedError instead, and never served. One whose caller wants no answer keeps its place
  // however long it waits and whoever has left, and is served in its turn.
  // Whether a member's caller may wait for its answer: as the call asks, or never (Drop, whose
  // process ends: a caller gets no answer whatever its call asked).
  enum class Answer { AsAsked, Never };
  template <class F>
  auto serve(F member, Answer answer = Answer::AsAsked);
  bool mustWait() const;
  void wait(std::function<QVariantList()> run, bool tellsOutcome, bool wantsAnswer);
  void runWaitingCalls();
  void refuseOverdueCalls();
  void armTurnLimit();
  // A request waiting its turn.
  struct Waiting {
    QDBusMessage call;
    QDBusConnection bus;
    bool wantsAnswer = true;  // as the call asked when it arrived
    bool tellsOutcome = false;
    std::function<QVariantList()> run;
    QDeadlineTimer startBy;  // never expires when the caller wants no answer
  };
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
  std::deque<Waiting> waiting_;  // requests in order of arrival
  QTimer waitTimer_{this};
  QTimer turnLimitTimer_{this};  // ends when the first waiting request's turn limit is reached
  int turnLimitMs_;
  int serving_ = 0;  // requests being served (a member the host calls may call another)
};

}  // namespace app
