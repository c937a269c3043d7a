// The host's receipt and the lot adjustment meet a failing write, a full disk, a failing sync or a
// journal that cannot be removed at each step of their commit in turn: what they answer is what is
// stored, the movement and its log row whole or not at all, and a second try books it once.
#include <QTest>

#include "app/clsmain.h"
#include "host/context.h"
#include "stock/engine_fixture.h"
#include "stock/frmADetails.h"
#include "stock/frmAdjust.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "support/requestfaults.h"
#include "support/storedfiles.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "vb/dates.h"

using namespace enginetest;

namespace {

// Beneath every connection of this process, before the first one opens.
const bool kFaultLayer = (iofaults::install(), true);

class FaultsTest : public EngineTest {
 protected:
  FaultsTest() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(12, 0, 0).serial}; });
    addWarehouse("MAIN");
    addItem({.Item = "P1", .Desc = "Pump"});
    addLot({.Item = "P1", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "5.0", .Cost = "1.50"});
    host::services().DLOC = [this] { return site.dataPath(); };
  }
  ~FaultsTest() override {
    iofaults::disarm();
    host::services().DLOC = {};
    vb::setClock({});
  }
  std::string stored() const { return testsupport::storedRows({site.dataPath()}); }
};

TEST_F(FaultsTest, AHostReceiptAnswersWhatItStored) {
  app::clsMain main;
  const testsupport::StoredFiles start({site.dataPath()});
  testsupport::RequestFaults receipt{
      .request = [&] { return main.AddInventory("P1", "3", "2.25", "ann", "PO-7", true); },
      .stored = [this] { return stored(); },
      .log = [this] { return hostLog(); },
      .before = stored(),
      .done = {},  // met below
      .error = "ERROR: AddInventory : Could not update database. (",
      .restore = [&] { start.restore(); },
  };
  ASSERT_TRUE(receipt.request());
  receipt.done = stored();
  ASSERT_EQ(lots("P1").size(), 2u);
  ASSERT_EQ(logRows().size(), 1u);
  start.restore();
  EXPECT_GT(testsupport::eachFaultOfRequest(receipt), 0);
  EXPECT_TRUE(boxes.transcript().empty());
}

// The lot adjustment's editor saves a new quantity: "Success" when the lot and its log row are
// stored, the failure box when neither is; saved again, the adjustment is stored once. Each
// attempt is tried once (the failure is the user's to see) and with a second attempt.
TEST_F(FaultsTest, AnAdjustmentAnswersWhatItStored) {
  modals.on("frmAdjust", [](ui::Form&) {});
  const iofaults::Fault* armed = nullptr;
  modals.on("frmADetails", [&](ui::Form& f) {
    ui::TextBox& quantity = f.text("Text3");
    quantity.setText("");
    QTest::keyClicks(quantity.widget(), "3");
    if (armed) iofaults::arm(*armed);
    testsupport::click(f.button("Command13"));
  });
  // Opens the adjustment window on the item (its one lot chosen), presses Edit and saves the
  // editor; the title of the box that answered.
  const auto adjust = [&](const iofaults::Fault* fault) {
    stock::OpenAdjustmentWindow("P1: PUMP");
    stock::frmAdjust& w = ui::form<stock::frmAdjust>();
    EXPECT_EQ(w.grid("Flx1").TextMatrix(w.grid("Flx1").Row(), 0), "1");
    armed = fault;
    boxes.answer(ui::vbOK);
    testsupport::click(w.button("Command12"));
    armed = nullptr;
    return boxes.transcript().empty() ? std::string() : boxes.transcript().back().title;
  };
  const testsupport::StoredFiles start({site.dataPath()});
  const std::string before = stored();
  ASSERT_EQ(adjust(nullptr), "Success");
  const std::string adjusted = stored();
  ASSERT_NE(adjusted, before);
  ASSERT_EQ(lots("P1").at(0)[3], "3.0");
  start.restore();

  for (const int attempts : {1, 2}) {
    SCOPED_TRACE(attempts == 1 ? "one attempt" : "two attempts");
    host::ctx().RetryLimit = attempts;
    std::string answer;
    int failed = 0;
    iofaults::eachFault([&](const iofaults::Fault& fault) { answer = adjust(&fault); },
                        [&](const iofaults::Fault& fault) {
                          SCOPED_TRACE(fault.label());
                          if (answer == "Success") {
                            EXPECT_EQ(testsupport::changedRows(adjusted, stored()), "");
                          } else {
                            ++failed;
                            EXPECT_EQ(answer, "VM121 : Update Failed");
                            EXPECT_EQ(testsupport::changedRows(before, stored()), "");
                            EXPECT_EQ(adjust(nullptr), "Success");
                            EXPECT_EQ(testsupport::changedRows(adjusted, stored()), "");
                          }
                          start.restore();
                        });
    // With one attempt a fault before the commit point fails the save; a second attempt mends it.
    if (attempts == 1) {
      EXPECT_GT(failed, 0);
    }
  }
  EXPECT_EQ(modals.unexpected(), 0);
}

}  // namespace
