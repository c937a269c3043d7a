// The launchers: which window each opens for which user and options, what it prepares there, and
// what it refuses; the windows of other areas are stand-ins with the controls the launchers set.
#include "mainwindow/launchers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/context.h"
#include "host/options.h"
#include "main_fixture.h"
#include "platform/platform.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/colour.h"

namespace maintest {
namespace {

using ui::Kind;

// clang-format off
const ui::ControlSpec kInvIn[] = {
  {Kind::TextBox,    "Text2",          "", 0,   0, 1000, 300},
  {Kind::TextBox,    "Text3",          "", 0, 300, 1000, 300},
  {Kind::TextBox,    "txtStockMethod", "", 0, 600, 1000, 300},
  {Kind::TextBox,    "txtCostCenter",  "", 0, 900, 1000, 300},
  {Kind::ComboBox,   "Combo3",         "", 0, 1200, 1000, 300, "Style=2;Sorted=1"},
  {Kind::PictureBox, "Picture3",       "", 0, 1500, 1000, 300},
};
// Serves both frmCheckIn and frmCheckOut, whose launchers set Text1 and, when no item is carried
// over, choose an entry of Combo3.
const ui::ControlSpec kPick[] = {
  {Kind::TextBox,    "Text1",    "", 0,   0, 1000, 300},
  {Kind::ComboBox,   "Combo3",   "", 0,   0, 3000, 300, "Style=2;Sorted=1"},
  {Kind::PictureBox, "Picture3", "", 0, 300, 1000, 300},
};
// One table covers windows that fill different lists: the hierarchy test reads Combo1 on frmDialog
// and Combo3 on frmAdjust.
const ui::ControlSpec kCombo[] = {
  {Kind::ComboBox,   "Combo1",   "", 0,   0, 3000, 300, "Style=2;Sorted=1"},
  {Kind::ComboBox,   "Combo3",   "", 0,   0, 3000, 300, "Style=2;Sorted=1"},
  {Kind::PictureBox, "Picture3", "", 0, 300, 900, 300},
};
// Command10 starts hidden, so a test that finds it visible knows the launcher showed it.
const ui::ControlSpec kLog[] = {
  {Kind::CommandButton, "Command10", "", 0,   0, 300, 300, "Visible=0"},
  {Kind::PictureBox,    "Picture3",  "", 0, 300, 900, 300},
};
// Command24 starts enabled; the relations test checks that it follows the state of the main
// window's buttons.
const ui::ControlSpec kRelations[] = {
  {Kind::CommandButton, "Command24", "", 0, 0, 300, 300},
};
// clang-format on

class LauncherTest : public MainWindowTest {
 protected:
  // List2 and Text1 both name AB-1 because launchers differ in which of the two they need. Tests
  // for a missing selection clear one of them and leave the other in place.
  LauncherTest() {
    frmMain& f = main();
    f.list("List2").AddItem("AB-1: BELT");
    f.list("List2").setListIndex(0);
    f.text("Text1").setText("AB-1");
    f.text("Text3").setText("BELT");
    mainwindow::LauncherRoutines& r = mainwindow::state().Routines;
    r.GetStockingMethod = [](const std::string&) { return std::string("FIFO"); };
    r.GetReceiptCostCenter = [](const std::string&) { return std::string("CC1"); };
    // A result of 1 makes the launcher stop, 0 lets it go on. The lambda reads the fixture's field
    // at each call, so a test can switch the refusal on and off between two clicks.
    r.CheckItemUsageState = [this](const std::string&, int mode) { return refuseUsage == mode ? 1 : 0; };
    r.LoadItemWarehouses = [this](const std::string&, int mode) { return refuseWarehouses == mode ? 1 : 0; };
  }
  // A stand-in plugged in as the launchers' window of that name.
  StandInWindow& plug(mainwindow::Window& entry, const char* name,
                      std::span<const ui::ControlSpec> controls) {
    // The fixture owns the window and the entry keeps a bare pointer to it. After windows.clear()
    // an entry must be plugged again before a launcher uses it.
    windows.push_back(std::make_unique<StandInWindow>(name, controls));
    StandInWindow* w = windows.back().get();
    entry = [w]() -> ui::Form& { return *w; };
    return *w;
  }
  // Every supplier is filed under AB-1, the item the constructor selects, so it belongs to
  // whatever the launchers look up for that item.
  void addSupplier(const std::string& company, const std::string& active = "1") {
    items().Execute("Insert into MfgVend (Mitem, Type, CompName, Active) values ('AB-1', '1', ?, ?)",
                    {company, active});
  }
  // Each call rebuilds the whole string, so options set earlier are off again and options({})
  // turns off all 56. A number must lie between 0 and 55; options({7}) sets index 7, the eighth
  // character.
  void options(std::initializer_list<int> set) {
    host::ctx().OptionFlags = std::string(56, '0');
    for (int n : set) host::ctx().OptionFlags[n] = '1';  // option An is character n + 1
  }
  void click(const char* button) { main().fire(button, "Click"); }

  // The mode in which the matching check refuses: check-in passes 0 and check-out passes 1, so -1
  // refuses neither.
  int refuseUsage = -1, refuseWarehouses = -1;
  // Held by pointer so that a window keeps its address when the vector grows; the plugged entries
  // depend on that.
  std::vector<std::unique_ptr<StandInWindow>> windows;
  // Its list of shown windows grows through the whole test, so assertions on it name every modal
  // window opened since the start, in order.
  ui::ModalScript modal;
};

// The number of active suppliers decides the state of the supplier list: none disables it, one is
// selected and locked, and several leave it open with nothing selected. A refused usage or
// warehouse check keeps the window from showing.
TEST_F(LauncherTest, DirectCheckInPreparesTheDetailsWindow) {
  struct Case {
    std::vector<std::string> suppliers;
    int refuseUsage, refuseWarehouses;
    bool shown, enabled, locked;
    std::int32_t colour;
    int selected;
  };
  const std::int32_t grey = vb::RGB(224, 224, 224), white = vb::RGB(255, 255, 255);
  // Columns: active suppliers, mode in which usage and warehouses refuse, window shown, then the
  // list's enabled state, lock, colour and selected index.
  const Case cases[] = {
      {{}, -1, -1, true, false, false, grey, -1},
      {{"ACME"}, -1, -1, true, true, true, grey, 0},
      {{"ACME", "NORTHERN"}, -1, -1, true, true, false, white, -1},
      {{"ACME", "NORTHERN"}, 0, -1, false, true, false, white, -1},  // usage refused: list left as it was
      {{"ACME"}, -1, 0, false, true, true, grey, 0},                 // no warehouse: list still loaded
  };
  // With option 7 on, Command17 goes straight to frmInvIn; without it the same button opens the
  // pick window frmCheckIn.
  options({7});
  for (const Case& c : cases) {
    // Suppliers of the previous case would otherwise add to this one's count.
    items().Execute("Delete from MfgVend");
    for (const std::string& s : c.suppliers) addSupplier(s);
    // Present in every case and expected in none: with ACME and NORTHERN the list must hold 2
    // entries, not 3.
    addSupplier("INACTIVE CO", "0");
    // A new window for each case, so entries, lock and selection left by the one before cannot
    // satisfy the checks.
    windows.clear();
    StandInWindow& details = plug(mainwindow::state().Windows.frmInvIn, "frmInvIn", kInvIn);
    // Starts the list enabled and white, so a disabled or grey list afterwards is the launcher's
    // doing.
    details.combo("Combo3").setEnabled(true);
    details.combo("Combo3").setBackColor(white);
    refuseUsage = c.refuseUsage;
    refuseWarehouses = c.refuseWarehouses;
    // A script of its own for each case makes the count of shown windows 0 or 1 rather than a
    // running total.
    ui::ModalScript script;
    click("Command17");
    EXPECT_EQ(script.shown().size(), c.shown ? 1u : 0u) << c.suppliers.size();
    EXPECT_EQ(details.text("Text2").Text(), "AB-1");
    EXPECT_EQ(details.text("txtStockMethod").Text(), "FIFO");
    EXPECT_EQ(details.text("txtCostCenter").Text(), "CC1");
    // The time of the click varies, so just the length is compared: 10 for the date, 8 for the
    // time, 2 for AM or PM and two blanks make 22.
    EXPECT_EQ(details.text("Text3").Text().size(), std::string("MM/DD/YYYY HH:MM:SS AM").size());
    // A refused usage check stops the launcher after the text boxes are filled but before the list
    // is loaded, so the list checks apply to the other cases. A refused warehouse load comes later
    // and finds the list already set.
    if (c.refuseUsage == 0) continue;
    ui::ComboBox& list = details.combo("Combo3");
    EXPECT_EQ(list.ListCount(), static_cast<int>(c.suppliers.size()));
    EXPECT_EQ(list.Enabled(), c.enabled) << c.suppliers.size();
    EXPECT_EQ(list.Locked(), c.locked) << c.suppliers.size();
    EXPECT_EQ(list.BackColor(), c.colour) << c.suppliers.size();
    EXPECT_EQ(list.ListIndex(), c.selected) << c.suppliers.size();
  }
}

// Option 9 carries the selected item into Text1 of both pick windows, and option 8 makes Command18
// skip the pick window for frmInvOut.
TEST_F(LauncherTest, PickWindowsAndDirectCheckOut) {
  StandInWindow& checkIn = plug(mainwindow::state().Windows.frmCheckIn, "frmCheckIn", kPick);
  StandInWindow& checkOut = plug(mainwindow::state().Windows.frmCheckOut, "frmCheckOut", kPick);
  StandInWindow& outDetails = plug(mainwindow::state().Windows.frmInvOut, "frmInvOut", kInvIn);
  // A leftover from an earlier use, which the launcher has to replace.
  checkIn.text("Text1").setText("OLD");
  options({9});
  click("Command17");
  click("Command18");
  EXPECT_EQ(checkIn.text("Text1").Text(), "AB-1");
  EXPECT_EQ(checkOut.text("Text1").Text(), "AB-1");
  options({});
  click("Command17");
  // The same window still held AB-1 from the click under option 9, so the launcher must clear the
  // box and not just leave it alone.
  EXPECT_EQ(checkIn.text("Text1").Text(), "");
  // Without the scanned item the pick list starts on the item selected in the main window.
  for (const char* entry : {" ", "AB-1: BEARING", "AB-10: SEAL"}) checkOut.combo("Combo3").AddItem(entry);
  click("Command18");
  // The match goes by item number. The main window's entry reads AB-1: BELT, so the description
  // may differ, and AB-10: SEAL must not be taken although it begins with AB-1.
  EXPECT_EQ(checkOut.combo("Combo3").Text(), "AB-1: BEARING");
  EXPECT_EQ(checkOut.text("Text1").Text(), "");
  options({8});
  // Mode 1 is the check-out's load; a 0 here would let Command18 through.
  refuseWarehouses = 1;
  click("Command18");  // stops at the warehouse load
  refuseWarehouses = -1;
  click("Command18");
  EXPECT_EQ(outDetails.text("Text2").Text(), "AB-1");
  // Six clicks give five windows, since the one stopped at the warehouse load shows nothing.
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"frmCheckIn", "frmCheckOut", "frmCheckIn", "frmCheckOut",
                                                     "frmInvOut"}));
}

// Without a selected item (a group node of the tree clicked: the pane is empty, the list keeps its
// entry; then no entry either) each launcher that acts on the item says so; the adjustments, which
// need the entry only, open on it. None does nothing.
TEST_F(LauncherTest, WithoutASelectedItemEachLauncherSaysSo) {
  // The windows are plugged so that the box can come from the empty selection alone; a launcher
  // with no window to open reports Feature Unavailable instead.
  plug(mainwindow::state().Windows.frmInvIn, "frmInvIn", kInvIn);
  plug(mainwindow::state().Windows.frmCheckOut, "frmCheckOut", kPick);
  plug(mainwindow::state().Windows.frmDialog, "frmDialog", kCombo);
  plug(mainwindow::state().Windows.frmAdjust, "frmAdjust", kCombo);
  plug(mainwindow::state().Windows.frmXactions, "frmXactions", kLog);
  plug(mainwindow::state().Windows.frmAttach, "frmAttach", kCombo);
  plug(mainwindow::state().Windows.frmMainClip, "frmMainClip", kCombo);
  // Collects a name for any routine that runs in spite of the empty selection; it must still be
  // empty at the end.
  std::vector<std::string> ran;
  mainwindow::LauncherRoutines& r = mainwindow::state().Routines;
  r.OpenOnHandWindow = [&](const std::string&) { ran.push_back("on hand"); };
  r.OpenStockLevelsView = [&](const std::string&, const std::string&) { ran.push_back("levels"); };
  r.OpenSubstitutesViewer = [&] { ran.push_back("substitutes"); };
  r.OpenTransferWindow = [&] { ran.push_back("transfer"); };
  r.BuildItemSheet = [&](std::string&) { ran.push_back("sheet"); };
  // Sends Command17 to frmInvIn, the check-in window plugged above.
  options({7});
  const std::vector<std::string> launchers = {"Command17", "Command18", "Command21", "Command22",
                                              "Command23", "Command3",  "Command28", "Command31",
                                              "Command4",  "Command6",  "Command8"};
  // Empties the pane while List2 keeps index 0, the state after a click on a group node.
  main().text("Text1").setText("");
  for (const std::string& b : launchers) {
    boxes.answer(ui::vbOK);
    testsupport::click(main().button(b));
    EXPECT_EQ(testsupport::lastBox(boxes), "Missing Selection: You must select an item before continuing.")
        << b;
  }
  EXPECT_EQ(boxes.transcript().size(), launchers.size());
  // The adjustments go by the list entry, which is still there, so this opens frmAdjust without a
  // box.
  testsupport::click(main().button("Command26"));
  EXPECT_EQ(modal.shown(), std::vector<std::string>{"frmAdjust"});
  // With the entry gone too, the adjustments refuse like the others: the 11 boxes so far become 12
  // and frmAdjust stays the one window shown.
  main().list("List2").setListIndex(-1);
  boxes.answer(ui::vbOK);
  testsupport::click(main().button("Command26"));
  EXPECT_EQ(boxes.transcript().size(), launchers.size() + 1);
  EXPECT_EQ(modal.shown(), std::vector<std::string>{"frmAdjust"});
  EXPECT_TRUE(ran.empty());
}

// What left a launcher silent before: a window or routine this program lacks, an error while the
// window opens. Each launcher now says why it cannot open its window.
TEST_F(LauncherTest, ALauncherThatCannotOpenItsWindowSaysWhy) {
  // This test plugs none of their windows and sets no routine beyond the constructor's four, so
  // every launcher here has nothing to open or call.
  const std::vector<std::string> launchers = {
      "Command10", "Command15", "Command16", "Command17", "Command18", "Command19", "Command21", "Command22",
      "Command23", "Command26", "Command28", "Command3",  "Command31", "Command35", "Command4",  "Command5",
      "Command52", "Command6",  "Command7",  "Command8",  "Command11", "Command12", "Command13", "Command14",
      "Command25", "Command27", "Command37", "Command41", "Command46"};
  for (const std::string& b : launchers) {
    // Counting from before the click proves exactly one box per launcher, neither silence nor a
    // second message. The ASSERT also keeps back() from reading an empty transcript.
    const std::size_t before = boxes.transcript().size();
    boxes.answer(ui::vbOK);
    testsupport::click(main().button(b));
    ASSERT_EQ(boxes.transcript().size(), before + 1) << b;
    EXPECT_EQ(boxes.transcript().back().title, "Feature Unavailable") << b;
  }
  EXPECT_TRUE(modal.shown().empty());
  // A window that fails as it opens: the error is said.
  StandInWindow& reports = plug(mainwindow::state().Windows.frmReports, "frmReports", kLog);
  // The window exists this time but throws while it is being activated. The launcher has to catch
  // the exception and put its text in the box instead of letting it escape from the click.
  reports.on("Form_Activate", [] { throw std::runtime_error("the report list could not be read"); });
  boxes.answer(ui::vbOK);
  testsupport::click(main().button("Command10"));
  EXPECT_EQ(
      testsupport::lastBox(boxes),
      "Open Failed: The window could not be opened.\r\n(Tallimar: 0: the report list could not be read)");
  reports.Unload();
}

TEST_F(LauncherTest, HierarchyAndAdjustmentsListTheItemsAndTakeTheMainWindowsSize) {
  // Mixed case and a trailing blank in the stored description: the lists must show it as AB-1:
  // BELT.
  addItem("AB-1", "Belt ");
  addItem("ZZ-9", "Filter");
  StandInWindow& dialog = plug(mainwindow::state().Windows.frmDialog, "frmDialog", kCombo);
  StandInWindow& adjust = plug(mainwindow::state().Windows.frmAdjust, "frmAdjust", kCombo);
  // Makes the opened windows take their size from the main window, 600 less each way: 15000 by
  // 11000 gives 14400 by 10400.
  host::options().AutoSizeForms = true;
  main().Move(0, 0, 15000, 11000);
  main().text("Text3").setText("BELT ");  // a description the list trims
  click("Command23");
  click("Command26");
  EXPECT_EQ(dialog.combo("Combo1").ListCount(), 2);
  EXPECT_EQ(dialog.combo("Combo1").Text(), "AB-1: BELT");
  EXPECT_EQ(adjust.combo("Combo3").Text(), "AB-1: BELT");
  for (ui::Form* w : {static_cast<ui::Form*>(&dialog), static_cast<ui::Form*>(&adjust)}) {
    EXPECT_DOUBLE_EQ(w->Width(), 15000 - 600) << w->Name();
    EXPECT_DOUBLE_EQ(w->Height(), 11000 - 600) << w->Name();
  }
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"frmDialog", "frmAdjust"}));
}

TEST_F(LauncherTest, AFailedItemReadIsReportedOnceAndOpensNothing) {
  plug(mainwindow::state().Windows.frmDialog, "frmDialog", kCombo);
  plug(mainwindow::state().Windows.frmAdjust, "frmAdjust", kCombo);
  // A folder that does not exist makes the read of the items fail in both launchers.
  host::ctx().DataPath = site.root() + "/missing";
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  click("Command23");
  click("Command26");
  // One box per launcher, in click order, each with its own code, so a report can be traced to the
  // launcher that failed.
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM114 : Retrieval Error", "VM126 : Retrieval Error"}));
  EXPECT_TRUE(modal.shown().empty());
}

TEST_F(LauncherTest, TransactionLogModelessWithTheItemQuoted) {
  StandInWindow& log = plug(mainwindow::state().Windows.frmXactions, "frmXactions", kLog);
  std::string query, heading;
  mainwindow::state().Routines.DispLogs = [&](const std::string& q, const std::string& h, int) {
    query = q;
    heading = h;
  };
  main().list("List2").AddItem("O'RING-1: SEAL");
  main().list("List2").setText("O'RING-1: SEAL");
  // Lower case with blanks around it, unlike the list entry. Query and heading must both use
  // O'RING-1, and the apostrophe is doubled in the query alone, where it stands inside a quoted
  // SQL literal.
  main().text("Text1").setText(" o'ring-1 ");
  click("Command3");
  EXPECT_EQ(query, "Select * from Trans where xItem = 'O''RING-1'");
  EXPECT_EQ(heading, "O'RING-1");
  EXPECT_TRUE(log.Visible());
  EXPECT_TRUE(log.button("Command10").Visible());
  EXPECT_TRUE(modal.shown().empty());  // not modal
  // A modeless window stays open after the launcher returns, so the test closes it itself.
  log.Hide();
}

TEST_F(LauncherTest, RelationsFromTheButtonAndFromF2) {
  StandInWindow& relations =
      plug(mainwindow::state().Windows.frmRelationsHier, "frmRelationsHier", kRelations);
  std::vector<std::string> parts;
  mainwindow::state().Routines.SetRelationsPartNumber = [&](const std::string& p) { parts.push_back(p); };
  // F2 must open the relations while the button for them is disabled, and Command24 there must
  // then come up disabled.
  main().button("Command29").setEnabled(false);
  main().button("Command12").setEnabled(false);
  ui::EventArgs f2;
  f2.KeyCode = ui::vbKeyF2;
  main().fire("Text13", "KeyDown", f2);
  EXPECT_FALSE(relations.button("Command24").Enabled());
  main().button("Command12").setEnabled(true);
  ui::EventArgs f3;
  f3.KeyCode = 114;
  main().fire("Text13", "KeyDown", f3);  // any other key does nothing
  main().button("Command29").setEnabled(true);
  main().button("Command29").click();
  EXPECT_TRUE(relations.button("Command24").Enabled());
  // One entry from F2 and one from the button; the F3 press in between would have made a third.
  EXPECT_EQ(parts, (std::vector<std::string>{"AB-1", "AB-1"}));
  EXPECT_EQ(modal.shown().size(), 2u);
}

TEST_F(LauncherTest, HelpFileByLevelAndEquipmentListingNeedsItsAddIn) {
  // The guides are looked up in helpvm under the program path, so both are put there before the
  // first click.
  std::filesystem::create_directories(site.programPath() + "/helpvm");
  for (const char* f : {"main.pdf", "mainad.pdf"})
    std::ofstream(site.programPath() + "/helpvm/" + f) << "%PDF-1.4\n";
  std::vector<std::string> opened;
  // Takes the place of the system's file opener, so no viewer starts; returning true reports the
  // file as opened.
  platform::setShellOpenHook([&](const std::string& path) {
    opened.push_back(std::filesystem::path(path).filename().string());
    return true;
  });
  for (const char* level : {"0", "1", "2"}) {
    host::ctx().UserLevel = level;
    click("Command43");
  }
  // The hook is global and refers to the local vector above, so it must be removed before the test
  // ends.
  platform::setShellOpenHook(nullptr);
  EXPECT_EQ(opened, (std::vector<std::string>{"main.pdf", "main.pdf", "mainad.pdf"}));

  // Where nothing opens PDF files the box names the guide; a site without it says so.
  platform::setShellOpenHook([](const std::string&) { return false; });
  // The user level is still 2 from the loop, so both clicks want mainad.pdf: the first finds the
  // file but no program for it, the second finds the file gone.
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  click("Command43");
  std::filesystem::remove(site.programPath() + "/helpvm/mainad.pdf");
  click("Command43");
  platform::setShellOpenHook(nullptr);
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].title, "Help");
  EXPECT_EQ(boxes.transcript()[0].prompt, "No program on this computer opens the guide. It is the file:\r\n" +
                                              site.programPath() + "/helpvm/mainad.pdf");
  EXPECT_EQ(boxes.transcript()[1].title, "Help");
  EXPECT_NE(boxes.transcript()[1].prompt.find("mainad.pdf is not installed"), std::string::npos);

  // A path of blanks counts as no add-in, the same as an empty one.
  host::ctx().DravlinDataPath = "  ";
  boxes.answer(ui::vbOK);
  click("Command39");
  ASSERT_EQ(boxes.transcript().size(), 3u);
  EXPECT_EQ(boxes.transcript()[2].title, "Missing Add-In");
  EXPECT_EQ(boxes.transcript()[2].prompt,
            "You must have the Dravlin add-in installed in order to use this function.");
}

TEST_F(LauncherTest, ItemCommandsAndHostServicesReachTheirRoutines) {
  std::vector<std::string> ran;
  mainwindow::LauncherRoutines& r = mainwindow::state().Routines;
  // The name is captured by value because the returned lambda outlives this call's parameter,
  // while ran is shared by reference so that all routines write to one list in call order.
  auto plain = [&](const char* name) { return [&ran, name] { ran.push_back(name); }; };
  auto withMain = [&](const char* name) {
    return [&ran, name, this](ui::Form& w) {
      // Routines that take a window must be handed the main window itself.
      EXPECT_EQ(&w, &main());
      ran.push_back(name);
    };
  };
  r.AddItem = plain("add");
  r.EditItem = plain("edit");
  r.DeleteItem = plain("delete");
  r.CopyItem = plain("copy");
  r.RenameItem = plain("rename");
  r.OpenSubstitutesViewer = plain("substitutes");
  r.ShowLowQuantityView = plain("low");
  r.ShowHostCalendar = plain("calendar");
  r.CreateItemReminder = withMain("reminder");
  r.OpenItemEMail = withMain("mail");
  r.ViewEquipmentDetails = withMain("equipment");
  // The flag tells the two ways in apart: a double click on Flx1 passes false, the popup entry vCD
  // passes true.
  r.ViewCompanyDetails = [&](ui::Form&, bool fromMenu) {
    ran.push_back(fromMenu ? "company menu" : "company");
  };
  const std::vector<std::string> buttons = {"Command11", "Command12", "Command13", "Command14", "Command25",
                                            "Command4",  "Command41", "Command46", "Command27", "Command37"};
  for (const std::string& b : buttons) click(b.c_str());
  for (const char* grid : {"Flx1", "flxAE"}) main().fire(grid, "DblClick");
  for (const char* entry : {"vCD", "vED"}) main().fire(entry, "Click");
  // Ten buttons, two grids and two menu entries give 14 names in firing order. Equipment appears
  // twice because flxAE and vED lead to the same routine.
  EXPECT_EQ(ran, (std::vector<std::string>{"add", "edit", "delete", "copy", "rename", "substitutes", "low",
                                           "calendar", "reminder", "mail", "company", "equipment",
                                           "company menu", "equipment"}));
  // Without a selected item the substitutes say so and stay closed; the others test the selection
  // themselves.
  ran.clear();
  // Text1 still holds AB-1, so the missing list entry alone is enough for the substitutes to
  // refuse.
  main().list("List2").setListIndex(-1);
  boxes.answer(ui::vbOK);
  for (const std::string& b : buttons) click(b.c_str());
  // Nine of the ten buttons reach their routine, and the single box below belongs to the tenth.
  EXPECT_EQ(ran.size(), buttons.size() - 1);
  EXPECT_EQ(std::count(ran.begin(), ran.end(), "substitutes"), 0);
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Missing Selection"});
}

TEST_F(LauncherTest, ItemPopupLinksFollowTheLinksButtonAndGridsOpenTheirMenus) {
  int workOrders = 0, purchaseOrders = 0;
  mainwindow::state().Routines.ViewAssociatedWorkOrders = [&] { ++workOrders; };
  mainwindow::state().Routines.ViewAssociatedPurchaseOrders = [&] { ++purchaseOrders; };
  // The popup entries are fired in both passes but act just while Command5 is enabled, so each
  // counter ends at 1, not 2.
  for (bool enabled : {true, false}) {
    main().button("Command5").setEnabled(enabled);
    main().fire("vAWO", "Click");
    main().fire("vAPO", "Click");
  }
  EXPECT_EQ(workOrders, 1);
  EXPECT_EQ(purchaseOrders, 1);
  // Button 2 is the right mouse button and 1 the left. The right press opens one menu per grid and
  // the left press adds none.
  for (int button : {2, 1}) {
    ui::EventArgs press;
    press.Button = button;
    main().fire("Flx1", "MouseDown", press);
    main().fire("flxAE", "MouseDown", press);
  }
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"PopupMenu:menPopup2", "PopupMenu:menPopup3"}));
}

}  // namespace
}  // namespace maintest
