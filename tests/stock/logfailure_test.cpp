// A movement and its log row stand or fall together: when gXact.mdb is missing, refuses the row,
// is read-only or is held by another process past the busy wait, nothing moves, and the failure
// is reported once, by the window's box or by the host member's answer and log line.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/clsmain.h"
#include "host/context.h"
#include "stock/checkout.h"
#include "stock/engine_fixture.h"
#include "stock/frmInvOut.h"
#include "ui/controls.h"
#include "ui/lists.h"

using namespace enginetest;

namespace {

using testsupport::HeldWriteLock;
using testsupport::rawExec;

// The tests break the log file in several ways, try a movement and check that stock, log and error
// report agree. Each Failure breaks gXact.mdb in apply() and returns a handle whose release
// repairs it, so the movement runs in an inner scope and the checks come after it. The check-out
// goes through its window and reports by a box, while the receipt goes through the host member and
// reports by its answer. Both must leave the single lot at 5.0 and add one line to the host log.
class LogFailureTest : public EngineTest {
 protected:
  LogFailureTest() {
    addWarehouse("MAIN");
    addItem({"P1"});
    addLot({"P1", "MAIN", "A1", "5.0"});
    host::services().DLOC = [this] { return site.dataPath(); };
  }
  // The service outlives the fixture and its function holds `this`, so it is cleared before the
  // fixture is gone.
  ~LogFailureTest() override { host::services().DLOC = {}; }

  std::string logFile() const { return site.dataPath() + "/gXact.mdb"; }
  std::vector<std::string> quantities() {
    std::vector<std::string> q;
    for (const Row& r : lots("P1")) q.push_back(r[3]);
    return q;
  }

  struct Failure {
    const char* name;
    // Makes the log fail; what it returns lives until the movement is over.
    std::function<std::shared_ptr<void>(LogFailureTest&)> apply;
  };
  static std::vector<Failure> failures() {
    std::vector<Failure> all = {
        {"missing",
         [](LogFailureTest& t) {
           std::filesystem::rename(t.logFile(), t.logFile() + ".away");
           // A shared_ptr runs its deleter even when it holds a null pointer, so this serves as a
           // scope guard: the file gets its name back when the last copy goes.
           return std::shared_ptr<void>(
               nullptr, [&t](void*) { std::filesystem::rename(t.logFile() + ".away", t.logFile()); });
         }},
        {"refusing the row",
         [](LogFailureTest& t) {
           // The file opens and reads normally here; only the insert into Trans fails. This covers
           // a failure that comes after the log was opened successfully.
           EXPECT_TRUE(
               rawExec(t.logFile(),
                       "CREATE TRIGGER refuse_row BEFORE INSERT ON Trans BEGIN SELECT RAISE(ABORT, 'disk "
                       "I/O error'); END"));
           return std::shared_ptr<void>(nullptr,
                                        [&t](void*) { rawExec(t.logFile(), "DROP TRIGGER refuse_row"); });
         }},
        {"held by another process",
         [](LogFailureTest& t) {
           // The tests set the limit back to 2 after each round, since releasing the lock does not
           // restore it.
           host::ctx().RetryLimit = 1;  // one busy wait is enough to show it
           auto lock = std::make_shared<HeldWriteLock>(t.logFile());
           EXPECT_TRUE(lock->held());
           return std::shared_ptr<void>(lock);
         }},
    };
    // Permissions bind everyone but the superuser.
    if (::geteuid() != 0)
      all.push_back({"read-only", [](LogFailureTest& t) {
                       ::chmod(t.logFile().c_str(), 0444);
                       return std::shared_ptr<void>(nullptr,
                                                    [&t](void*) { ::chmod(t.logFile().c_str(), 0644); });
                     }});
    return all;
  }
};

TEST_F(LogFailureTest, CheckOutMovesNothingWithoutItsLogRow) {
  for (const Failure& f : failures()) {
    SCOPED_TRACE(f.name);
    // A fresh lot for each failure, so one round that wrongly moved stock would not spoil the
    // figures of the next.
    exec("gTalm.mdb", "Delete * from Inventory");
    addLot({"P1", "MAIN", "A1", "5.0"});
    const std::size_t boxesBefore = boxes.transcript().size(), logBefore = hostLog().size();
    stock::frmInvOut& w = ui::form<stock::frmInvOut>();
    w.text("Text2").setText("P1");
    w.combo("Combo1").Clear();
    w.combo("Combo1").AddItem("MAIN");
    w.combo("Combo1").setListIndex(0);
    w.combo("Combo2").setText("A1");
    w.text("Text1").setText("2");
    boxes.answer(ui::vbOK);
    {
      // Must end before the checks: logRows() reads the same file, which is still missing, locked
      // or refusing while this lives.
      const std::shared_ptr<void> failing = f.apply(*this);
      EXPECT_EQ(stock::ProcessCheckOut(0), 1);
    }
    host::ctx().RetryLimit = 2;
    EXPECT_EQ(quantities(), (std::vector<std::string>{"5.0"}));
    EXPECT_TRUE(logRows().empty());
    ASSERT_EQ(boxes.transcript().size(), boxesBefore + 1);
    EXPECT_EQ(boxes.transcript().back().title, "VM159 : Retrieval Failed");
    const std::vector<std::string> log = hostLog();
    // Only the lines added in this round are compared, so a second report of the same failure
    // would show up as an extra line.
    EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<long>(logBefore), log.end()),
              (std::vector<std::string>{"ERROR: VM159 : Retrieval Failed (Tallimar)"}));
    // The next round fills a new window instead of one still carrying this round's state.
    ui::destroyForms();
  }
}

TEST_F(LogFailureTest, AddInventoryAnswersFalseAndBooksNothingWithoutItsLogRow) {
  app::clsMain main;
  for (const Failure& f : failures()) {
    SCOPED_TRACE(f.name);
    const std::size_t logBefore = hostLog().size();
    {
      const std::shared_ptr<void> failing = f.apply(*this);
      EXPECT_FALSE(main.AddInventory("P1", "3", "1.5", "ann", "PO-1", true));
    }
    host::ctx().RetryLimit = 2;
    EXPECT_EQ(quantities(), (std::vector<std::string>{"5.0"}));
    EXPECT_TRUE(logRows().empty());
    const std::vector<std::string> log = hostLog();
    ASSERT_EQ(log.size(), logBefore + 1);
    // rfind from position 0 matches only at the start, so the line must begin with this text; the
    // details in the brackets may differ between the failures.
    EXPECT_EQ(log.back().rfind("ERROR: AddInventory : Could not update database. (", 0), 0u) << log.back();
  }
  EXPECT_TRUE(boxes.transcript().empty());
  // With the log back the same receipt is booked with its row.
  EXPECT_TRUE(main.AddInventory("P1", "3", "1.5", "ann", "PO-1", true));
  // The receipt becomes a lot of its own beside the old one. A single 3.0 also shows that none of
  // the failed attempts was booked late.
  EXPECT_EQ(quantities(), (std::vector<std::string>{"5.0", "3.0"}));
  EXPECT_EQ(logRows().size(), 1u);
}

}  // namespace
