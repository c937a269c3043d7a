// A check-in, a check-out and a transfer through their windows while the files beneath fail: for
// each write, full disk, sync and journal removal of the movement in turn, the window says the
// movement was done only when every file holds it whole, and otherwise says it failed and every
// file is as before. With two attempts per routine, a retry after a failed attempt books once.
#include <functional>
#include <memory>

#include "host/context.h"
#include "stock/engine_fixture.h"
#include "stock/frmInvIn.h"
#include "stock/frmInvOut.h"
#include "stock/frmLocXfer.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "support/sitefiles.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/dates.h"

using namespace enginetest;

namespace {

const bool kFaultLayer = (iofaults::install(), true);

class WindowFaults : public EngineTest {
 protected:
  WindowFaults() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(12, 0, 0).serial}; });
    addWarehouse("MAIN");
    addWarehouse("EAST");
    // Lots well above their reorder points: no alert follows a movement.
    for (const char* item : {"P1", "P2"}) {
      addItem({.Item = item, .StockMeth = "FIFO", .UseWHCC = "NO"});
      addLot({item, "MAIN", "A1", "6.0", "01/15/2024 10:00:00 AM", "2.00", "50.0", "1.0"});
      addLot({item, "MAIN", "A1", "5.0", "02/15/2024 10:00:00 AM", "2.50", "50.0", "1.0"});
      addLot({item, "EAST", "B1", "1.0", "02/15/2024 10:00:00 AM", "2.50", "50.0", "0.0"});
    }
    for (const char* receipt : {"frmInSuccess", "frmOutSuccess", "frmLXSuccess"})
      modals.on(receipt, [this](ui::Form& f) {
        said.push_back(f.Caption());
        f.Unload();
      });
  }
  ~WindowFaults() override { vb::setClock({}); }

  // Runs the movement that `book` fills in and clicks (calling `arm` just before the click), first
  // with no fault, then with each fault in turn, from the same files each time. `done` is the
  // caption of its receipt, `failed` the title of its failure box; `asked` the questions the
  // window asks before it books. Each routine makes one attempt (a fault fails the movement), and
  // with `retried` two (a fault fails the first attempt, the second books).
  void loop(const std::function<void(const std::function<void()>& arm)>& book, const std::string& done,
            const std::string& failed, const std::vector<std::string>& asked = {}, bool retried = false) {
    ui::destroyForms();
    const testsupport::SavedFiles start(site.root());
    const std::string before = testsupport::tablesUnder(site.root());
    const auto shown = [&] {
      std::vector<std::string> titles;
      for (const ui::ShownBox& b : script->transcript()) titles.push_back(b.title);
      script.reset();
      return titles;
    };
    const std::size_t refused = asked.size() + 1;
    script = std::make_unique<ui::BoxScript>();
    book([] {});
    ASSERT_EQ(shown(), asked);
    ASSERT_EQ(said, std::vector<std::string>{done});
    const std::string after = testsupport::tablesUnder(site.root());
    ASSERT_NE(after, before);
    for (int attempts = 1; attempts <= (retried ? 2 : 1); ++attempts) {
      host::ctx().RetryLimit = static_cast<std::int16_t>(attempts);
      int failures = 0;
      iofaults::eachFault(
          [&](const iofaults::Fault& fault) {
            ui::destroyForms();
            start.restore();
            said.clear();
            script = std::make_unique<ui::BoxScript>();
            book([&] { iofaults::arm(fault); });
          },
          [&](const iofaults::Fault& fault) {
            SCOPED_TRACE(fault.label() + ", " + std::to_string(attempts) + " attempt(s)");
            const std::vector<std::string> titles = shown();
            const std::string now = testsupport::tablesUnder(site.root());
            if (!said.empty()) {
              EXPECT_EQ(said, std::vector<std::string>{done});
              EXPECT_EQ(titles, asked);
              EXPECT_EQ(now, after);
            } else {
              ++failures;
              // A routine nested in the movement may report its own failure before it.
              ASSERT_GE(titles.size(), refused);
              EXPECT_EQ(std::vector<std::string>(titles.begin(), titles.begin() + asked.size()), asked);
              EXPECT_EQ(titles.back(), failed);
              EXPECT_EQ(now, before);
            }
          });
      // One attempt fails with most faults; a second one books them all.
      if (attempts == 1)
        EXPECT_GT(failures, 0);
      else
        EXPECT_EQ(failures, 0);
    }
  }

  std::vector<std::string> said;  // the receipts' captions
  std::unique_ptr<ui::BoxScript> script;
};

TEST_F(WindowFaults, CheckInIsShownDoneOnlyWhenStoredWhole) {
  loop(
      [&](const std::function<void()>& arm) {
        stock::frmInvIn& w = ui::form<stock::frmInvIn>();
        w.text("Text2").setText("P1");
        w.text("txtStockMethod").setText("FIFO");
        w.text("Text3").setText("03/10/2025 09:30:00 AM");
        w.combo("Combo1").Clear();
        w.combo("Combo1").AddItem("MAIN");
        w.combo("Combo1").setListIndex(0);
        w.combo("Combo2").setText("A1");
        w.combo("Combo3").Clear();
        w.combo("Combo3").AddItem("ACME");
        w.combo("Combo3").setListIndex(0);
        w.text("Text1").setText("4");
        w.Show();
        arm();
        testsupport::click(w.button("Command1"));
      },
      "Check-In Successful", "VM160 : Retrieval Failed");
}

// A check-out to a closed work order: the lots, the log and the work order's part rows, three
// files, the part rows booked by a routine nested in the check-out's. Its retry books once.
TEST_F(WindowFaults, CheckOutIsShownDoneOnlyWhenStoredWhole) {
  addMaintenanceAddIn();
  setOption(45, true);
  loop(
      [&](const std::function<void()>& arm) {
        ui::Form& w = checkOutWindow("P1", "FIFO", "8", "50");
        w.Show();
        // Whether to check out to a closed work order: asked before anything is written.
        script->answer(ui::vbYes);
        arm();
        testsupport::click(w.button("Command1"));
      },
      "Check-Out Successful", "VM159 : Retrieval Failed", {"Closed Work Order"}, true);
}

TEST_F(WindowFaults, TransferIsShownDoneOnlyWhenStoredWhole) {
  loop(
      [&](const std::function<void()>& arm) {
        stock::frmLocXfer& w = ui::form<stock::frmLocXfer>();
        const auto pick = [&](const char* list, const std::string& entry) {
          w.combo(list).Clear();
          w.combo(list).AddItem(entry);
          w.combo(list).setListIndex(0);
        };
        pick("Combo5", "P2: Desc of P2");
        pick("Combo1", "MAIN");
        pick("Combo2", "A1");
        pick("Combo3", "EAST");
        pick("Combo4", "B1");
        w.text("Text1").setText("7");
        w.Show();
        arm();
        testsupport::click(w.button("Command1"));
      },
      "Transfer Successful", "VM200 : Retrieval Error");
}

}  // namespace
