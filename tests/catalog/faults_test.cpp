// The item editor's save and the host's cost update meet a failing write, a full disk, a failing
// sync or a journal that cannot be removed at each step of their commit in turn: what they answer
// is what is stored, whole or not at all, and a second try stores it once.
#include <gtest/gtest.h>

#include "app/clsmain.h"
#include "catalog/editor_fixture.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "host/context.h"
#include "shared/stocklevels.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "support/requestfaults.h"
#include "support/storedfiles.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/dates.h"

using namespace catalog;
using catalogtest::CatalogTest;

namespace {

// Beneath every connection of this process, before the first one opens.
const bool kFaultLayer = (iofaults::install(), true);

class CatalogFaultsTest : public CatalogTest {
 protected:
  CatalogFaultsTest() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(12, 0, 0).serial}; });
    host::ctx().HostLogPath = site.root();
    host::services().DLOC = [this] { return site.dataPath(); };
    addStockLocations({"WH1/A1"});
  }
  ~CatalogFaultsTest() override {
    iofaults::disarm();
    host::services() = host::ClsMainServices{};
    vb::setClock({});
  }
  std::string stored() const { return testsupport::storedRows({site.dataPath()}); }
  std::string lastBoxTitle() const {
    return boxes.transcript().empty() ? std::string() : boxes.transcript().back().title;
  }
};

// A new item with one stock location, saved by the editor's Save button: "Success" with the item,
// its lot and (where the log is kept) its log rows stored; the failure box with nothing stored and
// the editor open, whose Save then stores it once. Without the log the save writes one file, with
// it two.
TEST_F(CatalogFaultsTest, AnItemSaveAnswersWhatItStored) {
  const auto openEditor = [&] {
    resetItemEditor();
    shared::PendingStockLevels& p = shared::stockLevels();
    p = shared::PendingStockLevels{};
    p.SLWarehouse = {"", "WH1"};
    p.SLStockLoc = {"", "A1"};
    p.SLOnHand = {"", "5.0"};
    p.SLReOrderPT = {"", "2.0"};
    p.SLReOrderQty = {"", "3.0"};
    p.SLMaxQty = {"", "9.0"};
    p.SLCount = 1;
    itemEditor().EditMode = "ADD";
    frmAdd& f = ui::form<frmAdd>();
    f.combo("Combo2").AddItem("PUMPS");
    f.combo("Combo4").AddItem("CC1");
    f.text("Text1").setText("P9");
    f.text("Text3").setText("Pump seal");
    f.combo("Combo2").setText("PUMPS");
    f.combo("Combo4").setText("CC1");
    f.text("Text14").setText("12.5");
    return &f;
  };
  const auto save = [&](frmAdd& f) {
    boxes.answer(ui::vbOK);
    testsupport::click(f.button("Command13"));
    return lastBoxTitle();
  };
  for (const bool logged : {false, true}) {
    SCOPED_TRACE(logged ? "with the log" : "without the log");
    host::ctx().OptionFlags[37] = logged ? '0' : '1';
    const testsupport::StoredFiles start({site.dataPath()});
    const std::string before = stored();
    ASSERT_EQ(save(*openEditor()), "Success");
    const std::string saved = stored();
    ASSERT_EQ(rows(items(), "Select Item, Quantity from Inventory"), std::vector<std::string>{"P9|5.0"});
    ASSERT_EQ(rows(log(), "Select xType from Trans").size(), logged ? 3u : 0u);
    start.restore();

    frmAdd* editor = nullptr;
    std::string answer;
    int failed = 0;
    iofaults::eachFault(
        [&](const iofaults::Fault& fault) {
          editor = openEditor();
          iofaults::arm(fault);
          answer = save(*editor);
        },
        [&](const iofaults::Fault& fault) {
          SCOPED_TRACE(fault.label());
          if (answer == "Success") {
            EXPECT_FALSE(editor->isLoaded());
            EXPECT_EQ(testsupport::changedRows(saved, stored()), "");
          } else {
            ++failed;
            EXPECT_EQ(answer, "VM199 : Update Failed");
            EXPECT_EQ(testsupport::changedRows(before, stored()), "");
            EXPECT_TRUE(editor->isLoaded());
            EXPECT_EQ(save(*editor), "Success");
            EXPECT_EQ(testsupport::changedRows(saved, stored()), "");
          }
          start.restore();
        });
    EXPECT_GT(failed, 0);
  }
}

// The host's cost update sets the supplier's cost and the item's standard cost together: True with
// both stored, False and the failure box with neither, and asked again after False it stores them
// once.
TEST_F(CatalogFaultsTest, AHostCostUpdateAnswersWhatItStored) {
  addItem("P1", "PUMP", {"Cost=3.00"});
  addMfgVend("P1", "1", "ACME", "3.00");
  addMfgVend("P1", "2", "BOLT", "3.00");
  exec(site.open("gCtrl.mdb"), "Update Controls set A51 = 1, A39 = 1");
  // The failure box has one button: it takes that, and the loop reads the boxes shown.
  boxes.onUnexpected([](const ui::ShownBox&) {});
  app::clsMain host;
  const testsupport::StoredFiles start({site.dataPath()});
  testsupport::RequestFaults update{
      .request = [&] { return host.UpdateCost(host::callerKey(), "P1", "5", "ACME"); },
      .stored = [this] { return stored(); },
      .log =
          [this] {
            std::vector<std::string> titles;
            for (const ui::ShownBox& b : boxes.transcript()) titles.push_back(b.title);
            return titles;
          },
      .before = stored(),
      .done = {},  // met below
      .error = "Synchronization Failure",
      .restore = [&] { start.restore(); },
  };
  ASSERT_TRUE(update.request());
  update.done = stored();
  ASSERT_EQ(rows(items(), "Select CPU from MfgVend order by CompName"),
            (std::vector<std::string>{"5.00", "3.00"}));
  ASSERT_EQ(rows(items(), "Select Cost from gItems"), std::vector<std::string>{"4.00"});
  start.restore();
  EXPECT_GT(testsupport::eachFaultOfRequest(update), 0);
}

}  // namespace
