// The ways into the log window: the item history beside the main window, the administrators'
// whole log with its progress bar, and the adjustment shortcut.
#include <gtest/gtest.h>

#include "catalog/lookupstate.h"
#include "history/frmXactions.h"
#include "history/historylaunch.h"
#include "history_fixture.h"
#include "host/context.h"
#include "registry/registry.h"
#include "stock/frmAdjust.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/convert.h"

using namespace history;

namespace {

using K = ui::Kind;

// The administration window's controls the log reaches.
const ui::FormSpec kAdmin{"frmAdmin", "Administration", 6000, 4000};
const ui::ControlSpec kAdminControls[] = {
    {K::PictureBox, "Picture3", "", 0, 0, 600, 600},
    {K::PictureBox, "Picture11", "", 0, 600, 600, 100},
    {K::ProgressBar, "pb1", "", 0, 800, 3000, 200, "Visible=0"},
};
class StandInAdmin : public ui::Form {
 public:
  StandInAdmin() : Form(kAdmin, kAdminControls) {}
};

class Openers : public historytest::HistoryTest {
 protected:
  // Each use must reach the same window, because the tests set a control through one call and read
  // it back through another.
  frmXactions& log() { return ui::form<frmXactions>(); }
};

TEST_F(Openers, AnotherItemRefillsTheOpenHistoryAndKeepsItsFilter) {
  addLog({.item = "A1"});
  // The apostrophe would end a quoted SQL text early, so finding this item shows that the lookup
  // copes with it.
  addLog({.item = "B'2"});
  OpenItemHistory(" a1 ", nullptr, false);
  EXPECT_TRUE(log().Visible());
  EXPECT_TRUE(log().button("Command10").Visible());
  EXPECT_FALSE(log().button("cmdDel").Visible());
  // A list choice, an option and a date stand for the filter; all three must survive the refill
  // for another item.
  log().list("List1").setSelected(3, true);
  log().option("Option12").setValue(true);
  log().text("Text1").setText("01/01/2020");
  OpenItemHistory("b'2", nullptr, false);
  EXPECT_EQ(log().label("Label17").Caption(), "B'2");
  EXPECT_EQ(log().grid("Flx1").TextMatrix(1, 5), "B'2");
  EXPECT_TRUE(log().list("List1").Selected(3));
  EXPECT_TRUE(log().option("Option12").Value());
  EXPECT_EQ(log().text("Text1").Text(), "01/01/2020");
  // A blank item is turned away, and the open window keeps showing B'2.
  OpenItemHistory("  ", nullptr, false);
  EXPECT_EQ(log().label("Label17").Caption(), "B'2");
  // Without the delete button the maximize box takes its place at the left.
  log().fire("Form", "Activate");
  EXPECT_TRUE(log().check("Check1").Visible());
  EXPECT_EQ(log().check("Check1").Left(), 120);
}

TEST_F(Openers, AStoredMaximizeOpensTheWindowMaximized) {
  registry::RegistryState& r = registry::state();
  r.RegKeyName = "KelvastConsole";
  r.RegValueName = "TQ_TxMax";
  r.RegValue = "1";
  registry::SaveRegistrySetting();
  OpenItemHistory("A1", nullptr, false);
  EXPECT_EQ(log().WindowState(), ui::vbMaximized);
  EXPECT_EQ(log().check("Check1").Value(), 1);
  // Clearing the box must itself store the value, as nothing else saves it before the registry is
  // read back into RegReadValue.
  log().check("Check1").setValue(0);
  registry::GetRegistryValue("Software\\KelvastConsole", "TQ_TxMax");
  EXPECT_EQ(vb::CStr(registry::state().RegReadValue), "0");
}

TEST_F(Openers, TheWholeLogDrivesTheAdministrationProgressBarAndOffersDeletion) {
  StandInAdmin admin;
  catalog::WindowStandIn adminIn("frmAdmin", admin);
  admin.Show();
  addLog({});
  addLog({});
  // Stays -1 if the modal window never opens, so the later comparison with 3 also proves that the
  // handler and its checks ran.
  double maximum = -1;
  modals.on("frmXactions", [&](ui::Form& f) {
    maximum = admin.progress("pb1").Max();
    EXPECT_FALSE(admin.progress("pb1").Visible());
    EXPECT_TRUE(f.button("cmdDel").Visible());
    EXPECT_TRUE(f.button("cmdReset").Visible());
    EXPECT_FALSE(f.button("Command10").Visible());
    f.Unload();
  });
  OpenAllTransactions();
  // Two logged entries give a maximum of 3, one more than the entries, and the bar ends at that
  // same value.
  EXPECT_EQ(maximum, 3);
  EXPECT_EQ(admin.progress("pb1").Value(), 3);
}

TEST_F(Openers, TheAdjustmentShortcutOpensTheItemOfTheHeadingOrOfTheCurrentRow) {
  for (const char* item : {"A1", "B2"})
    site.open("gTalm.mdb")
        .Execute("Insert into gItems (Item, [Desc]) values (?, ?)",
                 {item, item[0] == 'A' ? "Pump seal" : "Valve"});
  addLog({.item = "B2"});
  addLog({.item = "A1"});
  std::vector<std::string> opened;
  modals.on("frmAdjust", [&](ui::Form& f) {
    opened.push_back(f.combo("Combo3").Text());
    f.Unload();
  });
  log().DispLogs("Select * from Trans", "ALL TRANSACTIONS", 0);
  // ALL TRANSACTIONS names no single item, so the current row decides: row 2 is B2, although it
  // was logged before A1. In the next round the heading A1 decides.
  log().grid("Flx1").setRow(2);
  log().Command26_Click();
  log().DispLogs("Select * from Trans where xItem = 'A1'", "A1", 0);
  log().Command26_Click();
  log().DispLogs("Select * from Trans", " ", 1);
  log().label("Label17").setCaption(" ");
  // The answer has to be queued before the click, because the box comes up inside it.
  boxes.answer(ui::vbOK);
  log().Command26_Click();  // no item: the box says so
  // Just two texts show that the third click opened no adjustment. Each is the item, a colon and
  // the description in capitals, so Valve gives B2: VALVE.
  EXPECT_EQ(opened, (std::vector<std::string>{"B2: VALVE", "A1: PUMP SEAL"}));
  EXPECT_EQ(boxes.transcript().back().title, "Missing Selection");
}

}  // namespace
