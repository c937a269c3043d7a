#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <optional>
#include <thread>

#include "app/bus.h"
#include "app/clsmain.h"
#include "dao/dao.h"
#include "host/bus_client.h"
#include "host/context.h"
#include "host/retry_fixture.h"
#include "platform/platform.h"
#include "support/hostfolder.h"
#include "ui/screen.h"
#include "ui/waitguard.h"

namespace {

using host::ctx;

// An array of variants as the client receives it.
QStringList strings(const QVariant& reply) {
  QStringList out;
  for (const QVariant& item : qdbus_cast<QVariantList>(reply)) out << item.toString();
  return out;
}

// The arguments of a member that takes one collection.
QVariantList av(const QVariantList& items) {
  return QVariantList{QVariant(items)};
}

QVariant n(qint16 v) {
  return QVariant::fromValue(v);
}
QVariant y(uchar v) {
  return QVariant::fromValue(v);
}

class ClsMainBusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetContext();
    host::services() = {};
    ASSERT_TRUE(app::registerOnBus());
  }
  void TearDown() override {
    app::unregisterFromBus();
    host::resetContext();
    host::services() = {};
  }
  BusClient client;
};

TEST_F(ClsMainBusTest, HostSessionOverTheBus) {
  EXPECT_EQ(client.value("Identify").toString(), "VTLMTallimar");
  EXPECT_EQ(strings(client.value("Author")), (QStringList{"Varnoth Systems", "VELK", "6.2"}));
  EXPECT_EQ(strings(client.value("Register")).size(), 6);
  EXPECT_TRUE(client.value("Ping").toString().startsWith("Tallimar v.7.0.0\r\n"));

  // Collections as arrays of variants: Integer and Byte items, too short, with a bad Byte.
  client.value("R_PATH", av({"p1", "/kv/db", "/kv/sys", "/kv/log"}));
  client.value("R_USER", av({"ACC1", "Jo Smith", "", "", "", "", "", "", "", "", "", "", "", n(2)}));
  client.value("R_FLAG", av({"", "", "", "", y(1), "300", n(1), "3", "", "dd/mm/yyyy"}));
  EXPECT_EQ(ctx().HostLogPath, "/kv/log");
  EXPECT_EQ(ctx().UserName, "Jo Smith");
  EXPECT_EQ(ctx().UserLevel, "2");
  EXPECT_EQ(ctx().RemindersOff, 1);
  EXPECT_EQ(ctx().ROReminders, 0);
  EXPECT_EQ(ctx().CalendarMode, 1);
  EXPECT_EQ(ctx().DateFormat, "dd/mm/yyyy");

  // A later request works with the context the host gave.
  host::services().DLOC = [] { return ctx().UserName + "/" + ctx().UserLevel; };
  EXPECT_EQ(client.value("DLOC").toString(), "Jo Smith/2");

  std::string pending = "unset";
  host::services().armStartTimer = [&] { pending = ctx().PendingAlertItem; };
  client.value("M_ExecAlert", {"PUMP-7"});
  EXPECT_EQ(pending, "PUMP-7");
}

TEST_F(ClsMainBusTest, TypesAndOptionalParameters) {
  EXPECT_EQ(client.value("RRP").metaType(), QMetaType::fromType<short>());
  EXPECT_EQ(client.value("iView", {"X"}).metaType(), QMetaType::fromType<uchar>());
  EXPECT_EQ(client.value("UpdateCost", {"k", "i", "c", "s"}).metaType(), QMetaType::fromType<bool>());
  EXPECT_EQ(client.value("CheckOutInventory", {"EQ1", "k", "u", "1"}).toString(),
            QString::fromStdString(host::invalidKeyText()));

  // The request works under the user it gives; the two-argument form under the program's user.
  // Either way the program's user is back when it returns.
  const QString key = QString::fromStdString(host::callerKey());
  ctx().UserName = "ALICE";
  std::string requestUser;
  host::services().DLOC = [&] {
    requestUser = ctx().UserName;
    return std::string("/no/such/folder");
  };
  client.value("DeleteReserved", {"WO1", key, "jsmith"});
  EXPECT_EQ(requestUser, "jsmith");
  EXPECT_EQ(ctx().UserName, "ALICE");
  client.value("DeleteReserved", {"WO1", key});
  EXPECT_EQ(requestUser, "ALICE");
  EXPECT_EQ(ctx().UserName, "ALICE");
  // With no user in the program either, the request is the account's the program runs under.
  ctx().UserName = "";
  client.value("DeleteReserved", {"WO1", key, " "});
  EXPECT_EQ(requestUser, platform::LoginName());
  EXPECT_FALSE(requestUser.empty());
  EXPECT_EQ(ctx().UserName, "");
  host::services().DLOC = {};

  // A cost update with another caller key is refused.
  EXPECT_FALSE(client.value("UpdateCost", {"k", "i", "c", "s"}).toBool());
}

// A file of marks that a host request and a run write, to see whose rows stayed.
struct Marks {
  QTemporaryDir dir;
  std::string path = dir.path().toStdString() + "/marks.mdb";
  Marks() {
    dao::CreateDatabase(path, databasePasswordOf(dao::connectString()))
        .CreateTable({"Marks", {textField("Mark", 10)}, {}});
  }
  void add(const std::string& mark) const {
    dao::OpenDatabase(path).Execute("Insert into Marks (Mark) values (?)", {mark});
  }
  std::vector<std::string> read() const {
    std::vector<std::string> out;
    dao::Database db = dao::OpenDatabase(path);
    for (dao::Recordset rs = db.OpenRecordset("Select Mark from Marks"); !rs.EOF_(); rs.MoveNext())
      out.push_back(rs["Mark"].Value().asString());
    return out;
  }
};

// A host's DLOC call from a connection of its own, answered (or not) while the test's thread
// serves the object.
class HostDlocCall {
 public:
  HostDlocCall()
      : host_([this] {
          QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "bus-wait-client");
          QDBusPendingCall pending = bus.asyncCall(
              QDBusMessage::createMethodCall(app::BusName, app::BusObjectPath, app::BusInterface, "DLOC"),
              20000);
          awaitReached(bus);
          reached_ = true;
          pending.waitForFinished();
          reply_ = pending.reply();
          answered_ = true;
        }) {}
  ~HostDlocCall() {
    if (host_.joinable()) host_.join();
    QDBusConnection::disconnectFromBus("bus-wait-client");
  }
  bool reached() const { return reached_; }
  bool answered() const { return answered_; }
  // Serves events until the answer came or the time is up.
  const QDBusMessage& reply(int ms = 30000) {
    const QDeadlineTimer deadline(ms);
    while (!answered_ && !deadline.hasExpired()) ui::DoEvents();
    host_.join();
    return reply_;
  }

 private:
  QDBusMessage reply_;
  std::atomic<bool> reached_ = false, answered_ = false;
  std::thread host_;
};

// Registers the object again with another turn limit, in milliseconds.
void registerWithTurnLimit(const char* ms) {
  qputenv(app::TurnLimitVariable, ms);
  app::unregisterFromBus();
  EXPECT_TRUE(app::registerOnBus());
  qunsetenv(app::TurnLimitVariable);
}

// Serves events for `ms`.
void serveFor(int ms) {
  const QDeadlineTimer deadline(ms);
  while (!deadline.hasExpired()) {
    ui::DoEvents();
    QThread::msleep(10);
  }
}

// A long run that yields to the event loop inside its open attempt until `until` holds (within a
// bound far beyond what a busy machine needs), then for `ms` more, and then fails; `meanwhile`
// runs at its end, the attempt still open.
void yieldInsideAnAttempt(const Marks& marks, const std::function<bool()>& until, int ms,
                          const std::function<void()>& meanwhile) {
  dao::BeginTrans();
  marks.add("run");
  {
    const ui::YieldingRun yielding;
    const QDeadlineTimer bound(60000);
    while (!until() && !bound.hasExpired()) serveFor(10);
    serveFor(ms);
    meanwhile();
  }
  dao::Rollback();
}

TEST_F(ClsMainBusTest, ARequestDuringAnOpenAttemptWaitsUntilItIsClosed) {
  const Marks marks;
  // The request writes a row of its own.
  host::services().DLOC = [&] {
    marks.add("host");
    return std::string("booked");
  };
  HostDlocCall host;
  yieldInsideAnAttempt(
      marks, [&] { return host.reached(); }, 1500,
      [&] {
        EXPECT_TRUE(host.reached());
        EXPECT_FALSE(host.answered());
        EXPECT_EQ(marks.read(), std::vector<std::string>{"run"});
      });
  const QDBusMessage& reply = host.reply();
  ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
  EXPECT_EQ(reply.arguments().value(0).toString(), "booked");
  EXPECT_EQ(marks.read(), std::vector<std::string>{"host"});
}

// With the turn limit shortened to 300 ms: the request is answered that nothing was done while
// the run still holds its attempt, and is not carried out when the attempt has closed.
TEST_F(ClsMainBusTest, ARequestNotStartedWithinTheTurnLimitIsRefusedAndNeverCarriedOut) {
  registerWithTurnLimit("300");
  const Marks marks;
  host::services().DLOC = [&] {
    marks.add("host");
    return std::string("booked");
  };
  HostDlocCall host;
  yieldInsideAnAttempt(
      marks, [&] { return host.answered(); }, 0, [&] { EXPECT_TRUE(host.answered()); });
  const QDBusMessage& reply = host.reply();
  ASSERT_EQ(reply.type(), QDBusMessage::ErrorMessage);
  EXPECT_EQ(reply.errorName().toStdString(), app::NotStartedError);
  EXPECT_TRUE(reply.errorMessage().startsWith("Nothing was done: the request waited 0.3 s for its turn"))
      << reply.errorMessage().toStdString();
  serveFor(500);
  EXPECT_EQ(marks.read(), std::vector<std::string>{});
}

// A host's connection of its own, opened on the test's thread: it sends without waiting, so the
// test's thread goes on serving the object.
class HostConnection {
 public:
  explicit HostConnection(QString name)
      : name_(std::move(name)), bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, name_)) {}
  ~HostConnection() { leave(); }
  HostConnection(const HostConnection&) = delete;
  HostConnection& operator=(const HostConnection&) = delete;

  // A call that wants no answer: the bus library sets its no-reply flag.
  void sendNoReply(const QString& member) { arrived(bus_->send(hostCall(member))); }
  // A call that wants an answer, which it may or may not stay to read.
  QDBusPendingCall sendWantingAnswer(const QString& member) {
    QDBusPendingCall pending = bus_->asyncCall(hostCall(member), 60000);
    arrived(true);
    return pending;
  }
  // The connection closes once no object refers to it.
  void leave() {
    bus_.reset();
    QDBusConnection::disconnectFromBus(name_);
  }

 private:
  static QDBusMessage hostCall(const QString& member) {
    return QDBusMessage::createMethodCall(app::BusName, app::BusObjectPath, app::BusInterface, member);
  }
  // The daemon has the call once it has answered a call sent after it.
  void arrived(bool sent) {
    EXPECT_TRUE(sent);
    bus_->call(QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                              "org.freedesktop.DBus.Peer", "Ping"),
               QDBus::Block, 10000);
  }
  const QString name_;
  std::optional<QDBusConnection> bus_;
};

// Calls that want no answer keep their place past the turn limit, the caller's connection gone or
// not, and are carried out in their turn; Drop is too, whatever its call asked (its process ends:
// no answer comes). A call that wants an answer whose caller left is not carried out, within the
// limit too, and the host log says so.
TEST_F(ClsMainBusTest, CallsThatWantNoAnswerKeepTheirPlaceWhoeverLeft) {
  const QTemporaryDir logFolder;
  ctx().HostLogPath = logFolder.path().toStdString();
  const Marks marks;
  const auto carriedOut = [&](const char* member) {
    return [&marks, member] {
      marks.add(member);
      return std::string(member);
    };
  };
  host::services().CLOC = carriedOut("CLOC");
  host::services().DLOC = carriedOut("DLOC");
  host::services().ELOC = carriedOut("ELOC");
  host::services().endProcess = [&] { marks.add("Drop"); };
  const std::vector<std::string> served{"CLOC", "DLOC", "Drop"};

  // 1.5 s behind an open attempt, past a turn limit of 0.3 s.
  registerWithTurnLimit("300");
  {
    HostConnection stays("host-stays"), leaves("host-leaves");
    stays.sendNoReply("CLOC");
    leaves.sendNoReply("DLOC");
    const QDBusPendingCall drop = stays.sendWantingAnswer("Drop");
    leaves.leave();
    yieldInsideAnAttempt(
        marks, [] { return true; }, 1500, [&] { EXPECT_EQ(marks.read(), std::vector<std::string>{"run"}); });
    const QDeadlineTimer deadline(30000);
    while (marks.read().size() < served.size() && !deadline.hasExpired()) ui::DoEvents();
    EXPECT_EQ(marks.read(), served);
    EXPECT_NE(drop.reply().errorName().toStdString(), app::NotStartedError);
  }

  // 0.5 s behind an open attempt, within the turn limit of 20 s.
  registerWithTurnLimit("20000");
  {
    HostConnection leaves("host-leaves-at-once");
    const QDBusPendingCall unread = leaves.sendWantingAnswer("ELOC");
    leaves.leave();
    yieldInsideAnAttempt(
        marks, [] { return true; }, 500, [] {});
    const std::string line =
        "\tERROR: ELOC : Its caller left the bus while the request waited for its turn; nothing was done. "
        "(Tallimar)\n";
    const QDeadlineTimer deadline(30000);
    while (testsupport::hostLogFileText(ctx().HostLogPath).find(line) == std::string::npos &&
           !deadline.hasExpired())
      ui::DoEvents();
    EXPECT_NE(testsupport::hostLogFileText(ctx().HostLogPath).find(line), std::string::npos)
        << testsupport::hostLogFileText(ctx().HostLogPath);
    EXPECT_EQ(marks.read(), served);
  }
}

TEST_F(ClsMainBusTest, IntrospectionShowsTheMembersInSlotOrder) {
  const QDBusMessage reply = client.call("Introspect", {}, "org.freedesktop.DBus.Introspectable");
  const QString xml = reply.arguments().value(0).toString();
  ASSERT_TRUE(xml.contains("<interface name=\"Tallimar._clsMain\">"));
  const QStringList members{"Identify",
                            "Author",
                            "coLogPic",
                            "Drop",
                            "Register",
                            "M_Execute",
                            "R_PATH",
                            "R_USER",
                            "R_FLAG",
                            "CLOC",
                            "DLOC",
                            "ELOC",
                            "RRP",
                            "Cert",
                            "CertDet",
                            "Ping",
                            "M_ExecAlert",
                            "AddReserved",
                            "DeleteReserved",
                            "ConsumeParts",
                            "CheckAvailQuantity",
                            "eView",
                            "eqView",
                            "iView",
                            "AddInventory",
                            "CheckAddRestrictions",
                            "SetOverride",
                            "CheckOutInventory",
                            "UpdateCost"};
  qsizetype at = 0;
  for (const QString& member : members) {
    const qsizetype next = xml.indexOf("<method name=\"" + member + "\">", at);
    EXPECT_GT(next, at - 1) << member.toStdString();
    at = std::max(at, next);
  }
  EXPECT_TRUE(xml.contains("<arg name=\"items\" type=\"av\" direction=\"in\"/>"));
}

}  // namespace
