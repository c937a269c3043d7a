// Host requests over the session bus are served one at a time: a request that arrives while
// another waits for the user in a window waits its turn, is served after that one has been
// answered, and gets its own answer and its own window, opened afresh.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QObject>
#include <QTest>
#include <QThread>
#include <atomic>
#include <functional>
#include <thread>

#include "app/bus.h"
#include "host/bus_client.h"
#include "host/context.h"
#include "host/identity.h"
#include "stock/frmCheckOut.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "vb/strings.h"
#include "workorders/workorder_fixture.h"

namespace workordertest {

namespace {

// Every read and write of the data files can be made late.
const bool kFaultLayer = (iofaults::install(), true);

using Rows = std::vector<Row>;

// A host sending one request on a connection of its own; its answer, once it came, with its place
// among the answers of the test.
class HostRequest {
 public:
  // A host that leaves the bus once its request has reached the program, without its answer; or
  // once told to (leave()).
  enum Host { Stays, Leaves, LeavesWhenTold };
  HostRequest(QString member, QVariantList args, Host host = Stays)
      : member_(std::move(member)), args_(std::move(args)), leaves_(host != Stays), told_(host == Leaves) {}
  ~HostRequest() {
    if (thread_.joinable()) thread_.join();
    QDBusConnection::disconnectFromBus(connection_);
  }
  HostRequest(const HostRequest&) = delete;
  HostRequest& operator=(const HostRequest&) = delete;

  void send(std::atomic<int>& answers) {
    thread_ = std::thread([this, &answers] {
      QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection_);
      name_ = bus.baseService();
      QDBusMessage call =
          QDBusMessage::createMethodCall(app::BusName, app::BusObjectPath, app::BusInterface, member_);
      call.setArguments(args_);
      QDBusPendingCall pending = bus.asyncCall(call, 60000);
      awaitReached(bus);
      reached_ = true;
      if (leaves_) {
        while (!told_) QThread::msleep(5);
        bus.disconnectFromBus(connection_);
        return;
      }
      pending.waitForFinished();
      reply_ = pending.reply();
      order_ = answers++;
      answered_ = true;
    });
  }
  bool reached() const { return reached_; }
  void leave() { told_ = true; }
  bool answered() const { return answered_; }
  // Its answer's place among the answers of the test (-1 before it came).
  int order() const { return order_; }
  // A leaving host is off the bus.
  bool left() const {
    return leaves_ && reached_ &&
           !QDBusConnection::sessionBus().interface()->isServiceRegistered(name_).value();
  }
  // The answer as text ("true"/"false" for a Boolean) and its place, or why there was none.
  std::string answer() const {
    if (!answered_) return "no answer";
    if (reply_.type() != QDBusMessage::ReplyMessage) return "error " + reply_.errorMessage().toStdString();
    return "#" + std::to_string(order_) + " " + reply_.arguments().value(0).toString().toStdString();
  }

 private:
  static inline std::atomic<int> connections_ = 0;
  const QString member_;
  const QVariantList args_;
  const bool leaves_;
  QString name_;  // the connection's unique name on the bus
  const QString connection_ = "turn-host-" + QString::number(connections_++);
  std::thread thread_;
  std::atomic<bool> reached_ = false, answered_ = false, told_;
  QDBusMessage reply_;
  int order_ = -1;
};

void pumpUntil(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(30000);
  while (!done() && !deadline.hasExpired()) ui::DoEvents();
}

// A window as its user found it when it opened: its name, how many windows of requests were
// open then (itself included), whether the request before had its answer, and what it showed.
struct Opening {
  std::string window;
  int open = 0;
  bool earlierAnswered = false;
  std::vector<std::string> shown;
  bool operator==(const Opening&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Opening& o) {
  out << o.window << " (" << o.open << " open, earlier " << (o.earlierAnswered ? "answered" : "unanswered")
      << "):";
  for (const std::string& s : o.shown) out << " [" << s << "]";
  return out;
}

class HostTurnTest : public WorkOrderTest {
 protected:
  HostTurnTest() {
    addWarehouse("EAST");
    addWarehouse("MAIN");
    for (const char* item : {"BRG-6204-2RS", "SEAL-CR-12345", "PUMP-7"}) addItem({.Item = item});
    addLot({"BRG-6204-2RS", "MAIN", "A-01", "10.0"});
    addLot({"BRG-6204-2RS", "EAST", "B-01", "8.0"});
    addLot({"SEAL-CR-12345", "MAIN", "C-01", "6.0"});
    addLot({"SEAL-CR-12345", "EAST", "D-01", "9.0"});
    addLot({"PUMP-7", "MAIN", "A-01", "5.0"});
    registered_ = app::registerOnBus();
  }
  ~HostTurnTest() override {
    iofaults::stallEach(0);
    app::unregisterFromBus();
  }

  // Sends `first`; when the first window of `windows` opens, sends `second` and leaves the window
  // open until the second has reached the program. `user` looks at each window that opens (what
  // it returns is kept) and answers it.
  std::vector<Opening> run(HostRequest& first, HostRequest& second,
                           std::initializer_list<const char*> windows,
                           const std::function<std::vector<std::string>(ui::Form&, std::size_t)>& user) {
    EXPECT_TRUE(registered_);
    std::vector<Opening> openings;
    int open = 0;
    for (const char* window : windows)
      modals.on(window, [&](ui::Form& f) {
        ++open;
        ui::DoEvents();
        const std::size_t n = openings.size();
        openings.push_back({f.Name(), open, false, {}});
        if (n == 0) {
          second.send(answers_);
          pumpUntil([&] { return second.reached(); });
          EXPECT_FALSE(second.answered()) << "served while the first request's window was open";
        } else if (open == 1) {
          pumpUntil([&] { return first.answered(); });
        }
        openings[n].earlierAnswered = first.answered();
        openings[n].shown = user(f, n);
        --open;
      });
    first.send(answers_);
    pumpUntil([&] { return first.answered() && (second.answered() || second.left()); });
    return openings;
  }

  // What an allocation dialog shows: the part, its quantity and the allocated total, then its rows
  // (every column but "All").
  static std::vector<std::string> dialogShows(ui::Form& f) {
    std::vector<std::string> shown{f.label("lblPN").Caption() + " " + f.label("lblQty").Caption() +
                                   ", allocated " + f.label("lblAllocate").Caption()};
    ui::FlexGrid& g = f.grid("Flx1");
    for (int row = 1; row < g.Rows(); ++row) {
      std::string cells;
      for (int col = 0; col + 1 < g.Cols(); ++col) cells += (col > 0 ? " " : "") + g.TextMatrix(row, col);
      shown.push_back(cells);
    }
    return shown;
  }
  // The user fills row `row` with its "All" cell and presses OK.
  static void allRowAndOK(ui::Form& f, int row) {
    ui::FlexGrid& g = f.grid("Flx1");
    testsupport::doubleClickCell(g, row, g.Cols() - 1);
    testsupport::click(f.button("cmdOK"));
  }
  // Two requests whose allocation dialogs open in `window`, each user taking the whole quantity at
  // the row of its turn (the first at row 1, the second at row 2) with OK. Each dialog must open
  // alone, the second after the first request's answer, and both answer True in arrival order;
  // what each showed when it opened.
  using Shown = std::vector<std::vector<std::string>>;
  Shown twoDialogs(const char* window, HostRequest& first, HostRequest& second) {
    const std::vector<Opening> openings = run(first, second, {window}, [](ui::Form& f, std::size_t n) {
      const std::vector<std::string> shown = dialogShows(f);
      allRowAndOK(f, static_cast<int>(n) + 1);
      return shown;
    });
    EXPECT_EQ(first.answer(), "#0 true");
    EXPECT_EQ(second.answer(), "#1 true");
    Shown shown;
    for (std::size_t n = 0; n < openings.size(); ++n) {
      EXPECT_EQ(openings[n].open, 1) << openings[n];
      EXPECT_EQ(openings[n].earlierAnswered, n > 0) << openings[n];
      shown.push_back(openings[n].shown);
    }
    return shown;
  }
  // The log rows: type, item, from, to, quantity.
  Rows movements() {
    Rows out;
    for (const Row& r : logRows())
      out.push_back({r[0], r[1], vb::Trim(r[2] + " " + r[3]), vb::Trim(r[4] + " " + r[5]), r[6]});
    return out;
  }

  // Whether the host log has this line.
  bool logged(const std::string& line) const {
    const std::vector<std::string> log = hostLog();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // Registers the object again with the turn limit `ms` (0: the program's own).
  void registerWithTurnLimit(int ms) {
    app::unregisterFromBus();
    if (ms > 0) qputenv(app::TurnLimitVariable, QByteArray::number(ms));
    registered_ = app::registerOnBus();
    qunsetenv(app::TurnLimitVariable);
  }

  const QString key = QString::fromStdString(host::callerKey());
  std::atomic<int> answers_ = 0;

 private:
  bool registered_ = false;
};

TEST_F(HostTurnTest, AReceiptArrivingWhileAReceiptsDialogIsOpenWaitsItsTurn) {
  HostRequest first("AddInventory", {"BRG-6204-2RS", "3", "2.50", "ann", "PO-1", true});
  HostRequest second("AddInventory", {"SEAL-CR-12345", "4", "1.25", "bob", "PO-2", true});
  EXPECT_EQ(
      twoDialogs("frmMultiAdd", first, second),
      (Shown{{"BRG-6204-2RS 3.0, allocated 0.0", "EAST B-01 8.0 100.0 0.0", "MAIN A-01 10.0 100.0 0.0"},
             {"SEAL-CR-12345 4.0, allocated 0.0", "EAST D-01 9.0 100.0 0.0", "MAIN C-01 6.0 100.0 0.0"}}));
  EXPECT_EQ(movements(), (Rows{{"PO RECEIVE", "BRG-6204-2RS", "", "EAST B-01", "3.0"},
                               {"PO RECEIVE", "SEAL-CR-12345", "", "MAIN C-01", "4.0"}}));
}

TEST_F(HostTurnTest, AConsumptionArrivingWhileAConsumptionsDialogIsOpenWaitsItsTurn) {
  startMaintenanceAddIn();
  reserve("WO-1", "BRG-6204-2RS", "2");
  reserve("WO-2", "SEAL-CR-12345", "3");
  HostRequest first("ConsumeParts", {"WO-1", key, true, "ann"});
  HostRequest second("ConsumeParts", {"WO-2", key, true, "bob"});
  EXPECT_EQ(twoDialogs("frmMultiConsume", first, second),
            (Shown{{"BRG-6204-2RS 2.0, allocated 0.0", "EAST B-01 8.0 0.0", "MAIN A-01 10.0 0.0"},
                   {"SEAL-CR-12345 3.0, allocated 0.0", "EAST D-01 9.0 0.0", "MAIN C-01 6.0 0.0"}}));
  EXPECT_EQ(movements(), (Rows{{"WO CONSUME", "BRG-6204-2RS", "EAST B-01", "", "2.0"},
                               {"WO CONSUME", "SEAL-CR-12345", "MAIN C-01", "", "3.0"}}));
  EXPECT_EQ(closedParts(), (Rows{{"WO-1", "UNKNOWN", "BRG-6204-2RS", "2", "2.00", "1"},
                                 {"WO-2", "UNKNOWN", "SEAL-CR-12345", "3", "2.00", "1"}}));
}

// Each check-out has its own pick window for its own equipment: what the first user typed is not
// in the second's.
TEST_F(HostTurnTest, ACheckOutArrivingWhileACheckOutsPickWindowIsOpenWaitsItsTurn) {
  exec("gCtrl.mdb", "Update Controls set A6 = 0, A49 = 0");
  HostRequest first("CheckOutInventory", {"EQ-1", key, "ann", "2"});
  HostRequest second("CheckOutInventory", {"EQ-2", key, "bob", "2"});
  const std::vector<Opening> openings = run(first, second, {"frmCheckOut"}, [](ui::Form& f, std::size_t) {
    const std::vector<std::string> shown{host::ctx().CheckOutEquipment, host::ctx().UserName,
                                         "scan: " + f.text("Text1").Text()};
    QTest::keyClicks(f.text("Text1").widget(), "BRG");
    testsupport::click(f.button("Command2"));
    return shown;
  });
  EXPECT_EQ(openings, (std::vector<Opening>{{"frmCheckOut", 1, false, {"EQ-1", "ann", "scan: "}},
                                            {"frmCheckOut", 1, true, {"EQ-2", "bob", "scan: "}}}));
  EXPECT_EQ(first.answer(), "#0 True");
  EXPECT_EQ(second.answer(), "#1 True");
}

// A check-out the user opened here stays the user's: the host's check-out that arrives meanwhile
// is refused with a box, and the open window keeps what the user typed, its equipment and user.
TEST_F(HostTurnTest, AHostCheckOutWhileTheUsersCheckOutIsOpenIsRefused) {
  exec("gCtrl.mdb", "Update Controls set A6 = 0, A49 = 0");
  host::ctx().UserName = "ann";
  host::ctx().CheckOutEquipment = "";
  HostRequest request("CheckOutInventory", {"EQ-2", key, "bob", "2"});
  std::vector<std::string> kept;
  int opened = 0;
  modals.on("frmCheckOut", [&](ui::Form& f) {
    if (++opened > 1) {
      f.Unload();
      return;
    }
    QTest::keyClicks(f.text("Text1").widget(), "BRG");
    boxes.answer(ui::vbOK);
    request.send(answers_);
    pumpUntil([&] { return request.answered(); });
    kept = {host::ctx().CheckOutEquipment, host::ctx().UserName, f.text("Text1").Text()};
    testsupport::click(f.button("Command2"));
  });
  ui::form<stock::frmCheckOut>().Show(ui::vbModal);
  EXPECT_EQ(request.answer(), "#0 False");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(kept, (std::vector<std::string>{"", "ann", "BRG"}));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Check-Out In Progress"}));
}

// A request that opens no window waits too: the receipt is booked after the consumption.
TEST_F(HostTurnTest, AReceiptWithoutAWindowWaitsForAConsumptionsDialog) {
  startMaintenanceAddIn();
  reserve("WO-1", "BRG-6204-2RS", "2");
  HostRequest first("ConsumeParts", {"WO-1", key, true, "ann"});
  HostRequest second("AddInventory", {"PUMP-7", "3", "2.50", "bob", "PO-2", true});
  const std::vector<Opening> openings = run(first, second, {"frmMultiConsume"}, [](ui::Form& f, std::size_t) {
    const std::vector<std::string> shown = dialogShows(f);
    allRowAndOK(f, 1);
    return shown;
  });
  EXPECT_EQ(openings, (std::vector<Opening>{
                          {"frmMultiConsume",
                           1,
                           false,
                           {"BRG-6204-2RS 2.0, allocated 0.0", "EAST B-01 8.0 0.0", "MAIN A-01 10.0 0.0"}}}));
  EXPECT_EQ(first.answer(), "#0 true");
  EXPECT_EQ(second.answer(), "#1 true");
  EXPECT_EQ(movements(), (Rows{{"WO CONSUME", "BRG-6204-2RS", "EAST B-01", "", "2.0"},
                               {"PO RECEIVE", "PUMP-7", "", "MAIN A-01", "3.0"}}));
}

// A request whose host left the bus while it waited its turn is not served: nobody would learn
// that it was done, and the host would ask again.
TEST_F(HostTurnTest, ARequestWhoseHostLeftWhileItWaitedIsNotServed) {
  HostRequest first("AddInventory", {"BRG-6204-2RS", "3", "2.50", "ann", "PO-1", true});
  HostRequest second("AddInventory", {"PUMP-7", "3", "2.50", "bob", "PO-2", true}, HostRequest::Leaves);
  run(first, second, {"frmMultiAdd"}, [&](ui::Form& f, std::size_t) {
    pumpUntil([&] { return second.left(); });
    allRowAndOK(f, 1);
    return std::vector<std::string>{};
  });
  EXPECT_EQ(first.answer(), "#0 true");
  // A request that came after it is answered once the one that waited had its turn.
  HostRequest later("Ping", {});
  later.send(answers_);
  pumpUntil([&] { return later.answered(); });
  EXPECT_EQ(later.answer().substr(0, 15), "#1 Tallimar v.7");
  EXPECT_EQ(movements(), (Rows{{"PO RECEIVE", "BRG-6204-2RS", "", "EAST B-01", "3.0"}}));
}

// A receipt or a consumption whose host left the bus while the user kept its allocation dialog
// open is not booked when the user then presses OK: the host would never learn of it and would ask
// again. The user is told; the work order keeps its reservations.
TEST_F(HostTurnTest, AnAllocationConfirmedAfterItsHostLeftBooksNothing) {
  startMaintenanceAddIn();
  reserve("WO-1", "BRG-6204-2RS", "2");
  const std::vector<Row> reserved = reservations();
  struct Case {
    QString member;
    QVariantList args;
    const char* window;
  };
  const std::vector<Case> cases{
      {"AddInventory", {"BRG-6204-2RS", "3", "2.50", "ann", "PO-1", true}, "frmMultiAdd"},
      {"ConsumeParts", {"WO-1", key, true, "bob"}, "frmMultiConsume"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.member.toStdString());
    const std::string line = "ERROR: " + c.member.toStdString() +
                             " : Its caller left the bus while the allocation of item BRG-6204-2RS was open; "
                             "nothing was done. (Tallimar)";
    HostRequest request(c.member, c.args, HostRequest::LeavesWhenTold);
    modals.on(c.window, [&](ui::Form& f) {
      request.leave();
      pumpUntil([&] { return request.left(); });
      boxes.answer(ui::vbOK);
      allRowAndOK(f, 1);
    });
    request.send(answers_);
    pumpUntil([&] { return logged(line); });
    EXPECT_TRUE(logged(line)) << line;
  }
  EXPECT_EQ(movements(), Rows{});
  EXPECT_EQ(reservations(), reserved);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Request Withdrawn", "Request Withdrawn"}));
}

// On slow storage, every read and write of the data files late, a receipt holds the one thread for
// seconds, and the calls that arrive meanwhile are read by the program only after it. They are
// held to their arrival all the same: one whose turn does not come within the turn limit is
// answered that nothing was done while the receipt still runs, and is not booked after it; one
// whose caller left the bus is not booked, within its limit too; one whose caller stays and whose
// turn comes in time is booked after the receipt.
TEST_F(HostTurnTest, OnSlowStorageNoCallIsBookedPastItsLimitOrAfterItsCallerLeft) {
  struct Case {
    int limitMs;  // 0: the program's own, 20 s
    std::string leaverLog;
    Rows booked;
  };
  const std::string receipt = "PO RECEIVE";
  const std::vector<Case> cases{
      {500,
       "ERROR: AddInventory : The request waited 0.5 s for its turn and was refused; nothing was done. "
       "(PUMP-7, 5, 2.50, cy, PO-3, true) (Tallimar)",
       {{receipt, "PUMP-7", "", "MAIN A-01", "3.0"}}},
      {0,
       "ERROR: AddInventory : Its caller left the bus while the request waited for its turn; nothing was "
       "done. (PUMP-7, 5, 2.50, cy, PO-3, true) (Tallimar)",
       {{receipt, "PUMP-7", "", "MAIN A-01", "3.0"}, {receipt, "PUMP-7", "", "MAIN A-01", "4.0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("turn limit " + std::to_string(c.limitMs));
    registerWithTurnLimit(c.limitMs);
    const std::size_t logRows = movements().size();
    HostRequest first("AddInventory", {"PUMP-7", "3", "2.50", "ann", "PO-1", true});
    HostRequest stayer("AddInventory", {"PUMP-7", "4", "2.50", "bob", "PO-2", true});
    HostRequest leaver("AddInventory", {"PUMP-7", "5", "2.50", "cy", "PO-3", true}, HostRequest::Leaves);
    iofaults::stallEach(20);
    first.send(answers_);
    // The other hosts call once the receipt holds the thread.
    std::thread others([&] {
      const QDeadlineTimer deadline(30000);
      while (!(first.reached() && iofaults::stalled() > 0) && !deadline.hasExpired()) QThread::msleep(5);
      stayer.send(answers_);
      leaver.send(answers_);
    });
    // The leaver's line is written once the thread is free.
    pumpUntil([&] { return first.answered() && stayer.answered() && leaver.left() && logged(c.leaverLog); });
    others.join();
    iofaults::stallEach(0);
    EXPECT_EQ(first.answer(), "#" + std::to_string(first.order()) + " true");
    if (c.limitMs > 0) {
      // Refused on time, while the receipt still ran.
      EXPECT_EQ(stayer.answer().rfind("error Nothing was done: the request waited 0.5 s for its turn", 0), 0u)
          << stayer.answer();
      EXPECT_LT(stayer.order(), first.order());
    } else {
      EXPECT_EQ(stayer.answer(), "#" + std::to_string(first.order() + 1) + " true");
    }
    const Rows all = movements();
    EXPECT_EQ(Rows(all.begin() + static_cast<long>(logRows), all.end()), c.booked);
    EXPECT_TRUE(logged(c.leaverLog)) << c.leaverLog;
  }
}

}  // namespace

}  // namespace workordertest
