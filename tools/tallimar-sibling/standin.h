// A stand-in sibling add-in: the object /clsMain under the sibling's bus name, answering CLOC,
// DLOC and SetOverride as a sibling does, writing each SendMail as an .eml file and each
// reorder request (invOrder) as a line of invorder.txt in its outbox. Its screens (INView, CView,
// iView, ShowCWO) are written as lines of views.txt in the outbox: the member and its arguments,
// tab-separated; they answer 1 (shown), or 0 (nothing to show) when the stand-in was started with
// --nothing. The site folder told it (found as the program finds its upper-cased paths; its data
// folder where none is told) holding workorders.txt (work order, task, title, part, quantity
// reserved, tab-separated, one line a part) answers INView from it: the work orders that use the
// item, shown in a window when there is a display and printed on standard output, or 0 when none
// does.
// Started with --fail-mail-to ADDR, it answers a SendMail to that address with a call error, as
// an add-in that breaks down in the middle of a call. Started with --hold-telling, it takes the
// folder of its first SetOverride at once but answers that call only when its next call arrives:
// the caller of the first is surely still waiting when the second comes (tests of a call made
// while a program waits for the add-in).
#pragma once

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QString>
#include <optional>

class StandInSibling : public QDBusVirtualObject {
 public:
  // The outbox file of the reorder requests: item, warehouse, stock location and quantity,
  // tab-separated, one request a line.
  static constexpr const char* InvOrderFile = "invorder.txt";
  // Each reorder request's item and the site folder told the add-in then ("" for none).
  static constexpr const char* InvOrderSitesFile = "invorder-sites.txt";
  // The outbox file of the screens shown.
  static constexpr const char* ViewsFile = "views.txt";
  // The data folder's work orders and their parts.
  static constexpr const char* WorkOrdersFile = "workorders.txt";

  StandInSibling(QString busName, QString programDir, QString dataDir, QString outbox,
                 bool nothingToShow = false, QString failMailTo = {}, bool holdTelling = false);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QString sendMail(const QVariantList& args);
  void recordView(const QString& member, const QVariantList& args);
  bool invOrder(const QVariantList& args);
  // The folder the add-in answers for: the site folder told it, else its data folder.
  QString siteFolder() const;
  QString workOrdersFile() const;
  // Shows the open work orders that use the item; false when none does.
  bool showWorkOrders(const QString& item) const;
  // Appends the fields as one tab-separated line to a file of the outbox; false when it cannot.
  bool appendLine(const char* file, const QStringList& fields);

  QString interface_;
  QString programDir_;
  QString dataDir_;
  QString outbox_;
  QString sitePath_;  // set by SetOverride with the family's key
  int mailCount_ = 0;
  bool nothingToShow_ = false;
  QString failMailTo_;        // SendMail to this address fails as a call
  bool holdTelling_ = false;  // the first SetOverride is answered when the next call arrives
  std::optional<QDBusMessage> heldAnswer_;
};
