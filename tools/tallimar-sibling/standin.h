// A stand-in sibling add-in: the object /clsMain under the sibling's bus name, answering CLOC,
// DLOC and SetOverride as a sibling does, writing each SendMail as an .eml file and each
// reorder request (invOrder) as a line of invorder.txt in its outbox.
#pragma once

#include <QDBusVirtualObject>
#include <QString>

class StandInSibling : public QDBusVirtualObject {
 public:
  // The outbox file of the reorder requests: item, warehouse, stock location and quantity,
  // tab-separated, one request a line.
  static constexpr const char* InvOrderFile = "invorder.txt";

  StandInSibling(QString busName, QString programDir, QString dataDir, QString outbox);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QString sendMail(const QVariantList& args);
  bool invOrder(const QVariantList& args);

  QString interface_;
  QString programDir_;
  QString dataDir_;
  QString outbox_;
  QString sitePath_;  // set by SetOverride with the family's key
  int mailCount_ = 0;
};
