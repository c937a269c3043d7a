// The main window's start-up fill: the restored filters, the caption, the window options, and the
// selection of the pending alert item or the first entry.
#include <QWidget>

#include "browser/browserstate.h"
#include "host/context.h"
#include "host/settings.h"
#include "main_fixture.h"
#include "ui/lists.h"
#include "ui/screen.h"

namespace maintest {
namespace {

class InitTest : public MainWindowTest {
 protected:
  InitTest() {
    addItem("AB-1", "Belt");
    addItem("AB-2", "Bearing");
    addItem("ZZ-9", "Filter", "FILTERS");
    addLot("AB-1", "MAIN", "S1");
    addLot("AB-2", "NORTH", "N1");
    for (const char* type : {"PARTS", "FILTERS"})
      items().Execute("Insert into ItemType (Type) values (?)", {type});
  }
  // An eKeys row of gCtrl.mdb, replacing the one there.
  void setKey(const std::string& variable, const std::string& value) {
    dao::Database ctrl = site.open("gCtrl.mdb");
    ctrl.Execute("Delete from eKeys where Variable = ?", {variable});
    ctrl.Execute("Insert into eKeys (Variable, [Value]) values (?, ?)", {variable, value});
  }
  std::vector<std::string> entries(const char* list) {
    std::vector<std::string> out;
    ui::ComboBox& c = main().combo(list);
    for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
    return out;
  }
};

TEST_F(InitTest, SavedFiltersRestoredOrFallingBackToAll) {
  struct Case {
    const char *warehouse, *location, *type;
    const char *shownWarehouse, *shownLocation, *shownType;
    std::vector<std::string> locations;
  };
  const std::vector<std::string> combined = {" ALL LOCATIONS", "s.N1 (w.NORTH)", "s.S1 (w.MAIN)"};
  const Case cases[] = {
      // Nothing saved.
      {" ALL WAREHOUSES", " ALL LOCATIONS", " ALL ITEM TYPES", " ALL WAREHOUSES", " ALL LOCATIONS",
       " ALL ITEM TYPES", combined},
      // A deleted warehouse, and a location saved bare: neither is found.
      {"GONE", "S1", "FILTERS", " ALL WAREHOUSES", " ALL LOCATIONS", "FILTERS", combined},
      // A warehouse that exists: its own locations, bare; a combined text is not among them.
      {"MAIN",
       "s.S1 (w.MAIN)",
       "NO SUCH TYPE",
       "MAIN",
       " ALL LOCATIONS",
       " ALL ITEM TYPES",
       {" ALL LOCATIONS", "S1"}},
      {"MAIN", "S1", " ALL ITEM TYPES", "MAIN", "S1", " ALL ITEM TYPES", {" ALL LOCATIONS", "S1"}},
  };
  for (const Case& c : cases) {
    host::settings().DefaultWHFilter = c.warehouse;
    host::settings().DefaultLocFilter = c.location;
    host::settings().DefaultTypeFilter = c.type;
    // The fill's own run of the settings loader reads the saved filters back from gCtrl.mdb.
    dao::Database ctrl = site.open("gCtrl.mdb");
    for (const auto& [key, value] :
         {std::pair{"fltWH", c.warehouse}, {"fltSL", c.location}, {"fltIT", c.type}}) {
      ctrl.Execute("Delete from eKeys where Variable = ?", {key});
      ctrl.Execute("Insert into eKeys (Variable, [Value]) values (?, ?)", {key, value});
    }
    ctrl.Close();
    init();
    frmMain& f = main();
    EXPECT_EQ(f.combo("Combo1").Text(), c.shownWarehouse) << c.warehouse;
    EXPECT_EQ(f.combo("Combo2").Text(), c.shownLocation) << c.location;
    EXPECT_EQ(f.combo("Combo3").Text(), c.shownType) << c.type;
    EXPECT_EQ(entries("Combo2"), c.locations) << c.warehouse;
    for (const auto& [list, all] :
         {std::pair{"Combo4", " ALL COMPANIES"}, {"Combo5", " ALL EQUIPMENT"}, {"Combo6", " ALL MODELS"}})
      EXPECT_EQ(f.combo(list).Text(), all) << list;
    EXPECT_TRUE(browser::state().MainWindowReady);
    EXPECT_TRUE(f.Visible());
  }
}

TEST_F(InitTest, CaptionWithTheSiteOnlyUnderASiteOverride) {
  host::ctx().HostSiteName = "NORTH";
  init();
  EXPECT_EQ(main().Caption(), "KELVAST\u2122 Tallimar");
  host::ctx().SitePath = site.dataPath();
  init();
  EXPECT_EQ(main().Caption(), "KELVAST\u2122 Tallimar - NORTH");
}

TEST_F(InitTest, MaximizedByOptionA38WhateverTheSavedSize) {
  setKey("_WSIZ", "8000");
  setKey("_HSIZ", "6000");
  host::ctx().OptionFlags[38] = '1';  // A38
  init();
  EXPECT_EQ(main().WindowState(), ui::vbMaximized);
}

TEST_F(InitTest, SavedSizeWithoutA38) {
  setKey("_WSIZ", "12000");
  setKey("_HSIZ", "9000");
  init();
  EXPECT_EQ(main().WindowState(), ui::vbNormal);
  // Sized while hidden, with the platform's frame of 3 pixels a side and a caption of 22. The
  // window takes the saved width, which is below the least its arrangement holds (13875): that
  // layout is kept and scrolled across, and the layout keeps the saved height above the bar.
  EXPECT_EQ(main().window()->width(), (12000 - 90) / 15);
  EXPECT_DOUBLE_EQ(main().ScaleWidth(), 13875 - 90);
  EXPECT_DOUBLE_EQ(main().ScaleHeight(), 9000 - 420);
}

// A saved size of no pixel (a stored 0, or settings that could not be read) leaves the window its
// own size: a window of no size is never put on the screen, and the program would run unseen.
TEST_F(InitTest, ASavedSizeOfNothingKeepsTheWindowsOwnSize) {
  for (const char* saved : {"0", "-50", "5"}) {
    setKey("_WSIZ", saved);
    setKey("_HSIZ", saved);
    init();
    EXPECT_GT(main().ScaleWidth(), 3000) << saved;
    EXPECT_GT(main().ScaleHeight(), 3000) << saved;
  }
}

// The host's item is matched as items are stored (trimmed, upper case), whole: a stored number
// holding ":" is selected, not the item its text begins with.
TEST_F(InitTest, PendingAlertItemSelectedAndKeptByTheFirstActivation) {
  addItem("AB-2:X", "Bearing X");
  struct Case {
    const char* alert;
    const char* selected;
  };
  for (const Case& c : {Case{"AB-2", "AB-2: BEARING"}, Case{" ab-2 ", "AB-2: BEARING"},
                        Case{"AB-2:X", "AB-2:X: BEARING X"}, Case{"XX-404", ""}, Case{"", "AB-1: BELT"}}) {
    ui::destroyForms();
    host::ctx().PendingAlertItem = c.alert;
    init();
    frmMain& f = main();
    EXPECT_EQ(f.list("List2").Text(), c.selected) << c.alert;
    f.Form_Activate();
    EXPECT_EQ(f.list("List2").Text(), c.selected) << c.alert;
    EXPECT_EQ(host::ctx().PendingAlertItem, "");
  }
}

TEST_F(InitTest, AnEmptyListSelectsNothingAndShowsNoError) {
  items().Execute("Delete from gItems");
  init();
  EXPECT_EQ(main().list("List2").ListCount(), 0);
  EXPECT_EQ(main().list("List2").ListIndex(), -1);
  EXPECT_TRUE(boxes.transcript().empty());
}

}  // namespace
}  // namespace maintest
