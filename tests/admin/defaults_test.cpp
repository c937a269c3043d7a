/*
 * Checks what the defaults, capacity and startup-size windows store, and what a refused or failed
 * save leaves behind. A test prepares host::settings() or the files, edits controls, queues the
 * box answers and then calls the save handler, because an answer must be waiting when its box
 * appears. Afterwards it compares the eKeys rows on disk, the settings in use and whether the
 * window is still loaded. Failures are brought about by deleting a query or table that the save
 * needs.
 */
#include <gtest/gtest.h>

#include "admin/admin_fixture.h"
#include "admin/frmAdmin.h"
#include "admin/frmCap.h"
#include "admin/frmDefaults.h"
#include "admin/frmSizing.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/lists.h"

namespace admintest {
namespace {

using admin::frmDefaults;

// The main window's three filter lists, as the defaults window copies them.
class FilterLists : public ui::Form {
 public:
  FilterLists() : Form(kForm, kControls) {}

 private:
  static constexpr ui::FormSpec kForm{"FilterLists", "", 3000, 1500};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::ComboBox, "Combo1", "", 0, 0, 2000, 315},
      {ui::Kind::ComboBox, "Combo2", "", 0, 400, 2000, 315},
      {ui::Kind::ComboBox, "Combo3", "", 0, 800, 2000, 315},
  };
};

class DefaultsTest : public AdminTest {
 protected:
  frmDefaults& defaults() { return ui::form<frmDefaults>(); }
  std::string lowItemsF() { return items().GetQueryDef("LowItemsF").value().SQL; }
  std::vector<std::string> alertTypes() {
    return column(items(), "Select AlertType from Alerts order by AlertUser", "AlertType");
  }
};

TEST_F(DefaultsTest, SavingStoresTheDefaultsAndTheReorderTrigger) {
  items().Execute(
      "Insert into Alerts (AlertUser, AlertType, AlertPr) values ('A', 'BELOW REORDER POINT', 'LOW')");
  // An alert unrelated to the reorder point, which must keep its type when the trigger changes.
  items().Execute("Insert into Alerts (AlertUser, AlertType, AlertPr) values ('B', 'ADDED', 'LOW')");
  {
    dao::Database settings = settingsFile();
    host::writeKeyRow(settings, "OUTBG", "49152");  // &HC000&
  }
  host::LoadSettings();
  const std::string storedBg = setting("OUTBG");
  frmDefaults& w = defaults();
  ui::ModalScript modal;
  // The handler returns at once without closing the window, so the filled window is still there
  // for the checks and edits below.
  modal.on("frmDefaults", [](ui::Form&) {});
  static_cast<admin::frmAdmin&>(admin::freshAdminWindow()).Command14_Click();
  EXPECT_EQ(w.picture("Picture5").BackColor(), 0xC000);
  EXPECT_TRUE(w.option("Option1").Value());
  EXPECT_EQ(w.text("Text2").Text(), host::settings().OutFont);

  w.text("Text2").setText("10");
  // The answer is a number, 0x0000FF, and OUTFG stores it in decimal: 255.
  boxes().answerColor(0x0000FF);
  w.chooseColour("Picture6");
  // Option2 means at or below: the save writes REQOPT 1, gives the low-stock query a <= test and
  // renames the matching alert type.
  w.option("Option2").setValue(true);
  boxes().answer(ui::vbOK);
  w.cmdSaveDef_Click();

  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_EQ(setting("OUTFONT"), "10");
  EXPECT_EQ(setting("OUTFG"), "255");
  EXPECT_EQ(setting("OUTBG"), storedBg);  // a colour not changed in the window is not written
  EXPECT_EQ(setting("REQOPT"), "1");
  EXPECT_EQ(lowItemsF(), "SELECT * From LOWITEMSB WHERE Q <= RP;");
  EXPECT_EQ(alertTypes(), (std::vector<std::string>{"AT OR BELOW REORDER POINT", "ADDED"}));
  EXPECT_EQ(host::settings().OutFont, "10");
  EXPECT_EQ(host::settings().ReorderAtOrBelow, 1);
  EXPECT_EQ(logTexts().back(), "Default settings updated. (Tallimar)");
  EXPECT_FALSE(w.isLoaded());

  // Back to below, twice: the same stores as once.
  for (int run = 0; run < 2; ++run) {
    defaults().option("Option1").setValue(true);
    boxes().answer(ui::vbOK);
    defaults().cmdSaveDef_Click();
  }
  EXPECT_EQ(lowItemsF(), "SELECT * From LOWITEMSB WHERE Q < RP;");
  EXPECT_EQ(setting("REQOPT"), "0");
  EXPECT_EQ(alertTypes(), (std::vector<std::string>{"BELOW REORDER POINT", "ADDED"}));
}

TEST_F(DefaultsTest, AFailedSaveChangesNoSettingAndKeepsTheWindow) {
  // The save has to rewrite this query, so its absence makes the save fail; neither the new font
  // nor the new trigger may then be stored.
  items().DeleteQueryDef("LowItemsF");
  const std::string font = setting("OUTFONT");
  defaults().text("Text2").setText("99");
  defaults().option("Option2").setValue(true);
  boxes().answer(ui::vbOK);
  defaults().cmdSaveDef_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"VM232 : Update Failed"});
  EXPECT_EQ(setting("OUTFONT"), font);
  EXPECT_EQ(setting("REQOPT"), "0");
  EXPECT_EQ(host::settings().ReorderAtOrBelow, 0);
  EXPECT_TRUE(defaults().isLoaded());
}

TEST_F(DefaultsTest, TheStartupFilterListsCopyTheMainWindowAndSelectTheSavedFilter) {
  FilterLists& main = ui::form<FilterLists>();
  // Registers the small form under the name frmMain, so LoadDefaultLists copies its lists without
  // the real main window.
  catalog::WindowStandIn standIn("frmMain", main);
  for (const char* entry : {" ALL WAREHOUSES", "MAIN", "NORTH"}) main.combo("Combo1").AddItem(entry);
  for (const char* entry : {" ALL LOCATIONS", "s.BIN 1 (w.MAIN)"}) main.combo("Combo2").AddItem(entry);
  main.combo("Combo3").AddItem(" ALL ITEM TYPES");
  host::SettingsState& s = host::settings();
  s.DefaultWHFilter = "NORTH";
  s.DefaultLocFilter = "BIN 1";  // saved in the other form: no selection
  // Blanks count as no saved filter, and the list then shows its ALL entry.
  s.DefaultTypeFilter = "  ";

  admin::LoadDefaultLists();
  frmDefaults& w = defaults();
  // The lists are crossed between the windows: Combo3 here takes the main window's Combo1
  // (warehouses), Combo1 its Combo2 (locations) and Combo2 its Combo3 (item types).
  EXPECT_EQ(w.combo("Combo3").ListCount(), 3);
  EXPECT_EQ(w.combo("Combo3").Text(), "NORTH");
  EXPECT_EQ(w.combo("Combo1").ListIndex(), -1);
  EXPECT_EQ(w.combo("Combo2").Text(), " ALL ITEM TYPES");

  // An emptied font size or column width keeps the value in use.
  host::settings().OutFont = "9";
  host::settings().OutCellWidth = "2600";
  // One box gets a blank and the other nothing at all, since both count as emptied.
  w.text("Text2").setText(" ");
  w.text("Text3").setText("");
  boxes().answer(ui::vbOK);
  w.cmdSaveDef_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_EQ(setting("OUTFONT"), "9");
  EXPECT_EQ(setting("OUTCELLWIDTH"), "2600");
  EXPECT_EQ(host::settings().OutFont, "9");
}

TEST_F(DefaultsTest, CapacityLimitsKeepUpperAboveLowerAndAreSavedFromTheirLabels) {
  host::settings().CapLow = 25;
  host::settings().CapHigh = 100;
  // Hexadecimal text here, unlike the decimal OUTBG; both give the number 0xC000.
  host::settings().CapBgOK = "&HC000&";
  admin::frmCap& cap = ui::form<admin::frmCap>();
  EXPECT_EQ(cap.picture("picOK").BackColor(), 0xC000);
  ui::Slider& slider = cap.slider("Slider1");

  slider.setValue(40);
  cap.cmdLower_Click();
  EXPECT_EQ(cap.label("lblUpper").Caption(), "40%");
  boxes().answer(ui::vbOK);
  cap.cmdUpper_Click();  // at the lower limit: refused
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Invalid Limit Value"});
  // The upper limit must exceed the lower: 40 against 40 was refused, 41 is the first whole step
  // that passes.
  slider.setValue(41);
  cap.cmdUpper_Click();
  EXPECT_EQ(cap.label("lblUpper").Caption(), "41%");

  boxes().answer(ui::vbOK);
  cap.cmdSaveDef_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_EQ(setting("CAPLOW"), "40");
  EXPECT_EQ(setting("CAPHIGH"), "41");
  EXPECT_EQ(setting("CAPBGOK"), "&HC000&");  // not changed in the window: not written
  EXPECT_EQ(host::settings().CapHigh, 41);
  EXPECT_FALSE(cap.isLoaded());

  // A save that fails leaves the settings in use as they were.
  settingsFile().DeleteTable("eKeys");
  admin::frmCap& again = ui::form<admin::frmCap>();
  // This edit reaches the label but not the settings: with eKeys gone the write fails, and CapHigh
  // stays at 41.
  again.slider("Slider1").setValue(60);
  again.cmdUpper_Click();
  boxes().answer(ui::vbOK);
  again.cmdSaveDef_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Update Failed"});
  EXPECT_EQ(host::settings().CapHigh, 41);
  EXPECT_TRUE(again.isLoaded());
}

TEST_F(DefaultsTest, StartupSizeCorrectsOneDimensionPerSaveThenStoresIt) {
  host::settings().MainWidth = 9000;
  host::settings().MainHeight = 6000;
  admin::frmSizing& sizing = ui::form<admin::frmSizing>();
  // Both dimensions are too small, and each refused save corrects one of them. The third save
  // finds both right and stores 13875 by 8190.
  for (const char* title : {"Invalid Setting", "Invalid Setting", "Success"}) {
    boxes().answer(ui::vbOK);
    sizing.Command3_Click();
    EXPECT_EQ(boxTitles(), std::vector<std::string>{title});
  }
  EXPECT_EQ(setting("_WSIZ"), "13875");
  EXPECT_EQ(setting("_HSIZ"), "8190");
  // The save stores the startup size only; the size in use stays 9000.
  EXPECT_EQ(host::settings().MainWidth, 9000);

  // A size that cannot be stored is said so; the window stays.
  settingsFile().DeleteTable("eKeys");
  // These sizes pass the size check, so the save gets as far as the missing table and reports that
  // failure instead.
  host::settings().MainWidth = 14000;
  host::settings().MainHeight = 9000;
  admin::frmSizing& again = ui::form<admin::frmSizing>();
  again.Load();
  again.setWidth(14500);
  boxes().answer(ui::vbOK);
  again.Command3_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Update Failed"});
  EXPECT_TRUE(again.isLoaded());
}

}  // namespace
}  // namespace admintest
