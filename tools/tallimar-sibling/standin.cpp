/*
 * Serves D-Bus method calls by hand: one dispatcher matches member name and argument signature,
 * runs the branch and sends the reply itself. The folder accepted by SetOverride is the state that
 * links the calls, since it decides what DLOC answers, where INView looks for work orders and
 * which site is noted beside a reorder request. Mails, screens and reorder requests end as files
 * in the outbox, which is created when first written to. Failures inside SendMail come back as
 * text in a normal reply, apart from the one address set to fail as a call.
 */
#include "standin.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <cstdio>
#include <utility>

#include "dao/dao.h"
#include "hostlib/kelvast.h"
#include "siblings/sibling.h"
#include "vb/strings.h"

StandInSibling::StandInSibling(QString busName, QString programDir, QString dataDir, QString outbox,
                               bool nothingToShow, QString failMailTo, bool holdTelling)
    : interface_(QString::fromStdString(siblings::interfaceFor(busName.toStdString()))),
      programDir_(std::move(programDir)),
      dataDir_(std::move(dataDir)),
      outbox_(std::move(outbox)),
      nothingToShow_(nothingToShow),
      failMailTo_(std::move(failMailTo)),
      holdTelling_(holdTelling) {}

// The path is ignored, so the same description is given for whatever path is asked. It is plain
// text kept apart from the dispatcher: a changed signature has to be changed in handleMessage too,
// or callers that rely on introspection will send calls that match no branch.
QString StandInSibling::introspect(const QString&) const {
  QString sendMail = QStringLiteral("<method name=\"SendMail\">");
  // Builds the 25-argument form, with argument 20 a 16-bit integer (n) and the others strings. The
  // dispatcher also takes the form that stops at argument 20, which is not described here.
  for (int i = 1; i <= 25; ++i)
    sendMail += QStringLiteral("<arg direction=\"in\" type=\"%1\"/>").arg(i == 20 ? "n" : "s");
  sendMail += QStringLiteral("<arg direction=\"out\" type=\"s\"/></method>");
  return QStringLiteral(
             "<interface name=\"%1\">"
             "<method name=\"SetOverride\"><arg direction=\"in\" type=\"s\"/>"
             "<arg direction=\"in\" type=\"s\"/></method>"
             "<method name=\"CLOC\"><arg direction=\"out\" type=\"s\"/></method>"
             "<method name=\"DLOC\"><arg direction=\"out\" type=\"s\"/></method>%2"
             "<method name=\"INView\"><arg direction=\"in\" type=\"s\"/><arg direction=\"in\" type=\"s\"/>"
             "<arg direction=\"in\" type=\"s\"/><arg direction=\"in\" type=\"s\"/>"
             "<arg direction=\"out\" type=\"y\"/></method>"
             "<method name=\"CView\"><arg direction=\"in\" type=\"s\"/><arg direction=\"in\" type=\"s\"/>"
             "<arg direction=\"out\" type=\"y\"/></method>"
             "<method name=\"iView\"><arg direction=\"in\" type=\"s\"/><arg direction=\"out\" "
             "type=\"y\"/></method>"
             "<method name=\"ShowCWO\"><arg direction=\"in\" type=\"s\"/><arg direction=\"in\" type=\"s\"/>"
             "<arg direction=\"in\" type=\"s\"/></method>"
             "<method name=\"invOrder\"><arg direction=\"in\" type=\"s\"/><arg direction=\"in\" type=\"s\"/>"
             "<arg direction=\"in\" type=\"s\"/><arg direction=\"in\" type=\"s\"/>"
             "<arg direction=\"out\" type=\"b\"/></method>"
             "</interface>")
      .arg(interface_, sendMail);
}

// Returning true tells Qt that the call is dealt with, even when the reply is still being held;
// false leaves Qt to answer with an error.
bool StandInSibling::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // D-Bus lets a caller leave the interface out of a method call, so an empty one is accepted.
  if (!message.interface().isEmpty() && message.interface() != interface_) return false;
  // The held answer goes first: calls are answered in the order they came.
  if (heldAnswer_) connection.send(*std::exchange(heldAnswer_, std::nullopt));
  const QString member = message.member();
  const QVariantList args = message.arguments();
  // Matching the whole signature is what makes the fixed indexes into args below valid: "ss"
  // guarantees args[1], and both SendMail forms guarantee args[12] and args[19].
  const QString signature = message.signature();
  QVariantList result;
  if (member == "CLOC" && signature.isEmpty()) {
    result << programDir_;
  } else if (member == "DLOC" && signature.isEmpty()) {
    // Answers the folder in its upper-cased form, not the resolved one that siteFolder gives.
    result << (sitePath_.trimmed().isEmpty() ? dataDir_ : sitePath_);
  } else if (member == "SetOverride" && signature == "ss") {
    // Upper-cased as the program upper-cases a folder it keeps (ß stays ß), so that the folder it
    // answers is found again by the program's case-blind matching.
    if (siblings::acceptsAddInKey(args[1].toString().toStdString()))
      sitePath_ = QString::fromStdString(vb::UCase(vb::Trim(args[0].toString().toStdString())));
    // The exchange clears the flag, so one SetOverride at most is held, whether or not its key was
    // accepted. The folder is already stored by now.
    if (std::exchange(holdTelling_, false)) {
      heldAnswer_ = message.createReply();
      return true;
    }
  } else if (member == "SendMail" &&
             (signature == "sssssssssssssssssssn" || signature == "sssssssssssssssssssnsssss")) {
    // Index 12 is argument 13, the recipient that sendMail reads as text(13). The comparison is
    // case-sensitive, and an empty setting turns this branch off.
    if (!failMailTo_.isEmpty() && args[12].toString().trimmed() == failMailTo_) {
      connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                               QStringLiteral("The mail service stopped")));
      return true;
    }
    result << sendMail(args);
  } else if (member == "INView" && signature == "ssss" && QFile::exists(workOrdersFile())) {
    // This branch must stay ahead of the general INView one, which would otherwise answer from
    // nothingToShow_. The view is recorded even when no order matches.
    recordView(member, args);
    // The uchar type makes the reply a D-Bus byte, the "y" promised by introspect.
    result << QVariant::fromValue<uchar>(showWorkOrders(args[0].toString()) ? 1 : 0);
  } else if ((member == "INView" && signature == "ssss") || (member == "CView" && signature == "ss") ||
             (member == "iView" && signature == "s")) {
    recordView(member, args);
    result << QVariant::fromValue<uchar>(nothingToShow_ ? 0 : 1);
  } else if (member == "ShowCWO" && signature == "sss") {
    recordView(member, args);
  } else if (member == "invOrder" && signature == "ssss") {
    result << invOrder(args);
  } else {
    return false;
  }
  connection.send(message.createReply(result));
  return true;
}

QString StandInSibling::siteFolder() const {
  if (sitePath_.trimmed().isEmpty()) return dataDir_;
  try {
    return QString::fromStdString(dao::resolvePath(sitePath_.toStdString()));
  } catch (const dao::Error&) {
    return sitePath_;  // a folder the program would not open either: nothing found there
  }
}

QString StandInSibling::workOrdersFile() const {
  return QDir(siteFolder()).filePath(WorkOrdersFile);
}

// Lines with fewer than five fields are skipped. With item AB-1, the fields W12, 3, Paint, AB-1, 4
// give "W12 task 3  Paint: 4 reserved".
bool StandInSibling::showWorkOrders(const QString& item) const {
  QFile file(workOrdersFile());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QStringList orders;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split('\t');
    if (f.size() >= 5 && vb::equalsText(vb::Trim(f[3].toStdString()), vb::Trim(item.toStdString())))
      orders << QStringLiteral("%1 task %2  %3: %4 reserved").arg(f[0], f[1], f[2], f[4]);
  }
  if (orders.isEmpty()) return false;
  const QString text =
      QStringLiteral("Open work orders using %1:\n\n%2").arg(item.trimmed(), orders.join('\n'));
  std::printf("%s\n", qPrintable(text));
  std::fflush(stdout);
  // The cast gives null when only a QCoreApplication runs, where creating a widget would abort the
  // program.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Work Orders"), text);
    // show() returns at once, so the caller gets its answer while the box is open; the box then
    // deletes itself on closing.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
  }
  return true;
}

bool StandInSibling::appendLine(const char* file, const QStringList& fields) {
  if (outbox_.isEmpty()) return false;
  QDir().mkpath(outbox_);
  QFile out(QDir(outbox_).filePath(file));
  if (!out.open(QIODevice::Append)) return false;
  // The line holds at least its newline, so a successful write is always above zero.
  return out.write((fields.join('\t') + '\n').toUtf8()) > 0;
}

void StandInSibling::recordView(const QString& member, const QVariantList& args) {
  QStringList fields{member};
  for (const QVariant& arg : args) fields << arg.toString();
  appendLine(ViewsFile, fields);
}

// The result depends on the invorder.txt line alone; a failure to write the sites line is ignored.
bool StandInSibling::invOrder(const QVariantList& args) {
  QStringList fields;
  for (const QVariant& arg : args) fields << arg.toString();
  // The site the add-in was told when the request came, beside it for the tests.
  appendLine(InvOrderSitesFile, {fields.value(0), sitePath_});
  return appendLine(InvOrderFile, fields);
}

// An empty result means the mail was written; any other text is the reason it was not.
QString StandInSibling::sendMail(const QVariantList& args) {
  // Numbers arguments from 1, so text(13) is args[12]. Arguments past the end read as empty, which
  // is how the 20-argument form yields no attachments.
  auto text = [&](int n) { return n <= args.size() ? args[n - 1].toString() : QString(); };
  if (text(1).toStdString() != hostlib::accessValue()) return QStringLiteral("Invalid access value");
  if (outbox_.isEmpty()) return QStringLiteral("No outbox");
  if (text(13).trimmed().isEmpty()) return QStringLiteral("No recipient");

  QString body = text(19);
  // With 1 in argument 20, argument 19 is the path of a file holding the body; otherwise it is the
  // body itself.
  if (args[19].toInt() == 1) {
    QFile file(body);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("Cannot read the message file");
    body = QString::fromUtf8(file.readAll());
  }
  QString mail;
  mail += "From: " + text(7) + " <" + text(8) + ">\r\n";
  mail += "To: " + text(13) + "\r\n";
  mail += "Subject: " + text(18) + "\r\n";
  mail += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date) + "\r\n";
  mail += "X-Priority: " + text(11) + "\r\n";
  mail += "X-Sender-Program: " + text(4) + "\r\n";
  mail += "X-Site: " + text(10) + "\r\n";
  for (int n = 21; n <= 25; ++n)
    if (!text(n).isEmpty()) mail += "X-Attachment: " + text(n) + "\r\n";
  mail += "MIME-Version: 1.0\r\nContent-Type: text/html; charset=utf-8\r\n\r\n" + body + "\r\n";

  QDir().mkpath(outbox_);
  // The counter keeps names apart within one run when two mails fall in the same millisecond: the
  // twelfth ends in -0012.eml.
  const QString name = QStringLiteral("%1-%2.eml")
                           .arg(QDateTime::currentDateTime().toString("yyyyMMdd-hhmmsszzz"))
                           .arg(++mailCount_, 4, 10, QChar('0'));
  QFile out(QDir(outbox_).filePath(name));
  if (!out.open(QIODevice::WriteOnly) || out.write(mail.toUtf8()) < 0)
    return QStringLiteral("Cannot write to the outbox");
  return {};
}
