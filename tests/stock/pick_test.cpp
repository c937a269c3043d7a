// The pre-checks, the item pick windows, the details windows' own checks and the check-out the
// host asks for.
#include <QTest>
#include <filesystem>

#include "app/clsmain.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/settings.h"
#include "shared/workorderrows.h"
#include "stock/engine_fixture.h"
#include "stock/frmCheckIn.h"
#include "stock/frmCheckOut.h"
#include "stock/frmInvIn.h"
#include "stock/frmInvOut.h"
#include "stock/prechecks.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"

using namespace enginetest;

namespace {

class PickTest : public EngineTest {
 protected:
  PickTest() {
    addItem({.Item = "P1", .Desc = "Pump"});
    addItem({.Item = "OFF", .Active = " no"});
    addItem({.Item = "CONS", .Active = "con"});
    addItem({.Item = "ANY", .Active = ""});
    addWarehouse("MAIN");
    addWarehouse("EAST");
    addLot({"P1", "MAIN", "A1", "0.0"});
    addLot({"P1", "MAIN", "A2", "1.0"});
    addLot({"CONS", "EAST", "B1", "0.0"});
  }
  std::vector<std::string> entries(ui::ComboBox& c) {
    std::vector<std::string> out;
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
    return out;
  }
};

TEST_F(PickTest, UsageStateByMode) {
  struct Case {
    std::string item;
    std::int16_t mode, result;
    std::string title;
  } cases[] = {
      {"NONE", 0, 1, "Missing Item"},
      {"NONE", 1, 1, "Missing Item"},
      {"OFF", 0, 1, "Inactive Item"},
      {"OFF", 1, 1, "Inactive Item"},
      {"CONS", 0, 1, "Consume Only"},
      {"CONS", 1, 0, ""},
      {"ANY", 0, 0, ""},
  };
  for (const Case& c : cases) {
    if (!c.title.empty()) boxes.answer(ui::vbOK);
    const std::size_t before = boxes.transcript().size();
    EXPECT_EQ(stock::CheckItemUsageState(c.item, c.mode), c.result) << c.item << c.mode;
    EXPECT_EQ(boxes.transcript().size() == before ? "" : boxTitles().back(), c.title) << c.item << c.mode;
  }
  EXPECT_EQ(boxes.transcript()[3].prompt,
            "This item's usage state is set to INACTIVE. \r\nYou cannot remove this item to inventory when "
            "it is in "
            "this state.");
}

TEST_F(PickTest, WarehousesOfTheItemAndTheirStockLocations) {
  EXPECT_EQ(stock::LoadItemWarehouses("P1", 0), 0);
  stock::frmInvIn& in = ui::form<stock::frmInvIn>();
  EXPECT_EQ(entries(in.combo("Combo1")), (std::vector<std::string>{"MAIN"}));
  EXPECT_EQ(in.combo("Combo1").Text(), "MAIN");  // the only warehouse is chosen
  boxes.answer(ui::vbOK);
  EXPECT_EQ(stock::LoadItemWarehouses("ANY", 1), 1);
  EXPECT_EQ(
      boxes.transcript()[0].prompt,
      "This item cannot be checked-out because a warehouse has not been designated to carry this item.");
}

// A check that cannot read the item stops the movement after its report.
TEST_F(PickTest, ChecksThatCannotReadStopAfterTheirReport) {
  const std::string data = host::ctx().DataPath;
  host::ctx().DataPath = data + "-missing";
  host::ctx().RetryLimit = 1;
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  EXPECT_EQ(stock::CheckItemUsageState("P1", 1), 1);
  EXPECT_EQ(stock::LoadItemWarehouses("P1", 0), 1);
  host::ctx().DataPath = data;
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM157 : Retrieval Failed", "VM158 : Retrieval Failed"}));
}

TEST_F(PickTest, PickWindowScanWinsAndOkOpensTheDetailsWindow) {
  stock::frmCheckIn& pick = ui::form<stock::frmCheckIn>();
  EXPECT_EQ(entries(pick.combo("Combo3")), (std::vector<std::string>{" ", "P1: Pump"}));  // active items only
  std::vector<std::string> opened;
  modals.on("frmInvIn", [&](ui::Form& f) {
    opened = {f.text("Text2").Text(), f.text("txtStockMethod").Text(), f.combo("Combo1").Text(),
              std::to_string(f.combo("Combo2").ListCount()), f.combo("Combo3").Enabled() ? "companies" : ""};
    f.Unload();
  });
  pick.combo("Combo3").setText("P1: Pump");
  pick.text("Text1").setText(" p1 ");
  EXPECT_EQ(pick.itemKey(), "P1");
  pick.Command1_Click();
  EXPECT_EQ(opened, (std::vector<std::string>{"P1", "NONE", "MAIN", "2", ""}));
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  pick.text("Text1").setText("cons");
  pick.Command1_Click();
  pick.text("Text1").setText("");
  pick.combo("Combo3").setListIndex(0);
  pick.Command1_Click();
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Consume Only", "Missing Selection"}));
  // With no item chosen, the on-hand and item-details buttons and F2 say what is missing.
  pick.Show();
  boxes.answer(ui::vbOK).answer(ui::vbOK).answer(ui::vbOK);
  QTest::mouseClick(pick.button("Command22").widget(), Qt::LeftButton);
  QTest::mouseClick(pick.button("Command39").widget(), Qt::LeftButton);
  QTest::keyClick(pick.combo("Combo3").widget(), Qt::Key_F2);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Consume Only", "Missing Selection", "Missing Selection",
                                                   "Missing Selection", "Missing Selection"}));
  pick.Unload();
}

// The details windows open with the focus past their locked item box, in the quantity box: a
// quantity typed at once lands there.
TEST_F(PickTest, TheDetailsWindowsTakeAQuantityTypedAtOnce) {
  const std::pair<ui::Form*, std::string> windows[] = {{&ui::form<stock::frmCheckIn>(), "frmInvIn"},
                                                       {&ui::form<stock::frmCheckOut>(), "frmInvOut"}};
  for (const auto& [pick, details] : windows) {
    std::string seen;
    modals.on(details, [&](ui::Form& f) {
      f.window()->activateWindow();
      if (QTest::qWaitForWindowActive(f.window())) QTest::keyClicks(nullptr, "12");
      seen = f.text("Text2").Text() + " " + f.text("Text1").Text();
      f.Unload();
    });
    pick->Show();
    pick->text("Text1").setText("p1");
    QTest::mouseClick(pick->button("Command1").widget(), Qt::LeftButton);
    EXPECT_EQ(seen, "P1 12") << details;
    pick->Unload();
  }
}

TEST_F(PickTest, CheckOutWindowChoosesItsModeFromTheWorkOrder) {
  addMaintenanceAddIn();
  setOption(45, false);
  stock::frmInvOut& w = ui::form<stock::frmInvOut>();
  struct Case {
    std::string typed;
    std::uint8_t state;
  } cases[] = {{"42", 1}, {"*7", 1}, {"50", 2}, {"60", 3}, {"61", 0}, {"000042'", 0}};
  for (const Case& c : cases)
    EXPECT_EQ(w.GetWorkOrderState(shared::workOrderNumber(c.typed)), c.state) << c.typed;
}

TEST_F(PickTest, HostCheckOutRefusalsAndTheWindow) {
  host::services().DLOC = [this] { return site.dataPath(); };
  exec("gCtrl.mdb", "Update Controls set A6 = 0, A49 = 0");
  app::clsMain main;
  host::ctx().UserLevel = "0";
  boxes.answer(ui::vbOK);
  EXPECT_EQ(main.CheckOutInventory("EQ1", host::callerKey(), "Ann", "1"), "False");
  // The caller's role and equipment do not outlive the request.
  EXPECT_EQ(host::ctx().UserLevel, "0");
  EXPECT_EQ(host::ctx().CheckOutEquipment, "");
  int shown = 0;
  modals.on("frmCheckOut", [&](ui::Form& f) {
    ++shown;
    f.Unload();
  });
  EXPECT_EQ(main.CheckOutInventory("EQ1", host::callerKey(), "Ann", "2"), "True");
  // A read-only account checks nothing out, with or without the option for regular accounts.
  exec("gCtrl.mdb", "Update Controls set A6 = 1");
  boxes.answer(ui::vbOK);
  EXPECT_EQ(main.CheckOutInventory("EQ1", host::callerKey(), "Ann", "0"), "False");
  EXPECT_EQ(boxes.transcript().back().prompt, "Read-only accounts are not permitted to check out inventory.");
  // A site whose settings cannot be read: refused before anything is shown (its host log line
  // says why).
  exec("gCtrl.mdb", "Update eKeys set [Value] = 'many' where Variable = 'Tlog'");
  EXPECT_EQ(main.CheckOutInventory("EQ1", host::callerKey(), "Ann", "2"), "False");
  exec("gCtrl.mdb", "Update eKeys set [Value] = '730' where Variable = 'Tlog'");
  exec("gCtrl.mdb", "Update Controls set A49 = 1");
  boxes.answer(ui::vbOK);
  EXPECT_EQ(main.CheckOutInventory("EQ1", host::callerKey(), "Ann", "2"), "False");
  EXPECT_EQ(boxTitles(),
            (std::vector<std::string>{"Permission Denied", "Permission Denied", "Feature Disabled"}));
  EXPECT_EQ(shown, 1);
  host::services().DLOC = {};
}

// A check-out to equipment whose record the equipment add-in's file does not give (the file cannot
// be read, or holds no such equipment) is refused before any window: False, the host log and the
// box say why, nothing is checked out. Without the equipment add-in the check-out goes on.
TEST_F(PickTest, HostCheckOutToEquipmentWhoseRecordCannotBeRead) {
  host::services().DLOC = [this] { return site.dataPath(); };
  exec("gCtrl.mdb", "Update Controls set A6 = 1, A49 = 0");
  const std::string equipment = site.root() + "/dravlin";
  std::filesystem::create_directories(equipment);
  dao::Database file = dao::CreateDatabase(equipment + "/gEInfo.mdb", dao::databasePassword());
  file.Execute("Create Table Equip (e_ID Text(50), e_Desc Text(50))");
  file.Execute("Insert into Equip (e_ID, e_Desc) values ('EQ1', 'Pump')");
  file.Close();
  int shown = 0;
  modals.on("frmCheckOut", [&](ui::Form& f) {
    ++shown;
    f.Unload();
  });
  app::clsMain main;
  const struct Case {
    std::string folder;
    const char* equipment;
    const char* answer;
  } cases[] = {
      {equipment, " eq1 ", "True"},
      {equipment, "EQ9", "False"},
      {site.root() + "/nowhere", "EQ1", "False"},
      {"", "EQ9", "True"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder + " " + c.equipment);
    host::ctx().DravlinDataPath = c.folder;
    const int before = shown;
    if (std::string(c.answer) == "False") boxes.answer(ui::vbOK);
    EXPECT_EQ(main.CheckOutInventory(c.equipment, host::callerKey(), "Ann", "2"), c.answer);
    EXPECT_EQ(shown - before, std::string(c.answer) == "True" ? 1 : 0);
  }
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Equipment Unavailable", "Equipment Unavailable"}));
  const std::vector<std::string> log = hostLog();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].rfind("ERROR: CheckOutInventory : The equipment add-in has no record of "
                                      "equipment EQ9. Nothing was checked out.",
                                      0),
            0u)
      << log[log.size() - 2];
  EXPECT_EQ(log.back().rfind("ERROR: CheckOutInventory : The record of equipment EQ1 cannot be read. (", 0),
            0u)
      << log.back();
  EXPECT_TRUE(logRows().empty());
  host::services().DLOC = {};
}

// The pick windows shown as their openers show them (load, then modal show and activation), and
// shown again after they were closed: the list holds its items from the start, and a scan typed
// into the box leaves them there.
TEST_F(PickTest, PickWindowsShowTheirItemsOnEveryOpening) {
  const std::pair<ui::Form*, std::vector<std::string>> windows[] = {
      {&ui::form<stock::frmCheckIn>(), {" ", "P1: Pump"}},
      {&ui::form<stock::frmCheckOut>(),
       {" ", "ANY: Desc of ANY", "CONS: Desc of CONS", "OFF: Desc of OFF", "P1: Pump"}},
  };
  for (const auto& [window, items] : windows) {
    for (int opening = 0; opening < 2; ++opening) {
      SCOPED_TRACE(window->Name() + " " + std::to_string(opening));
      std::vector<std::vector<std::string>> seen;
      modals.on(window->Name(), [&](ui::Form& f) {
        ui::DoEvents();
        ui::ComboBox& list = f.combo("Combo3");
        seen.push_back(entries(list));
        QTest::keyClicks(f.text("Text1").widget(), "p1");
        ui::DoEvents();
        seen.push_back(entries(list));
        seen.push_back({f.text("Text1").Text(), list.Text()});
        f.Unload();
      });
      window->Show(ui::vbModal);
      EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{items, items, {"p1", ""}}));
    }
  }
}

// Enter typed into the quantity box of the check-out and check-in windows presses their default
// button: the box's digit filter takes the letters but not the key the default button answers.
TEST_F(PickTest, EnterInTheQuantityBoxPressesTheDefaultButton) {
  for (ui::Form* w :
       std::initializer_list<ui::Form*>{&ui::form<stock::frmInvOut>(), &ui::form<stock::frmInvIn>()}) {
    int pressed = 0;
    w->on("Command1_Click", [&] { ++pressed; });
    w->Show();
    ui::DoEvents();
    QWidget* box = w->text("Text1").widget();
    w->text("Text1").setText("");
    QTest::keyClicks(box, "1x2");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(w->text("Text1").Text(), "12") << w->Name();
    EXPECT_EQ(pressed, 1) << w->Name();
    w->Unload();
  }
}

}  // namespace
