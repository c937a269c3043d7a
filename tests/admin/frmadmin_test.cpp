/*
 * Runs the administration window and its account picker through their click handlers and checks
 * the files, the host context and the lists afterwards. The window is opened on options and
 * settings just read from the files; Command13 saves, and Command2 leaves without saving. A
 * refused or failed save keeps the window open with no super user stored. Super users gather in
 * List2, filled by hand or by the picker, and reach the SUser table with the save.
 */
#include "admin/frmAdmin.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "admin/admin_fixture.h"
#include "admin/frmAccts.h"
#include "admin/frmDefaults.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "host/utilities.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace admintest {
namespace {

using admin::frmAccts;
using admin::frmAdmin;

class AdminWindowTest : public AdminTest {
 protected:
  // The window as the administration button opens it: settings and options read first.
  frmAdmin& open() {
    host::LoadOptions();
    host::LoadSettings();
    return static_cast<frmAdmin&>(admin::freshAdminWindow());
  }
  std::vector<std::string> superUsers() { return column(settingsFile(), "Select Suser from SUser", "Suser"); }
  void addSuperUser(const std::string& name) {
    settingsFile().Execute("Insert into SUser (Suser) values (?)", {name});
  }
};

TEST_F(AdminWindowTest, ShowsTheStoredSettingsAndStoresTheEditsOnSave) {
  addSuperUser("KIM");
  frmAdmin& w = open();
  EXPECT_EQ(w.list("List1").ListCount(), 56);
  EXPECT_EQ(w.list("List2").items(), std::vector<std::string>{"KIM"});
  EXPECT_EQ(w.label("Label20").Caption(), "1");
  EXPECT_EQ(w.text("Text3").Text(), "730");

  // The trailing backslash is dropped and the path upper-cased before ActiveDB is written.
  w.text("Text1").setText(site->dataPath() + "\\");
  w.text("Text3").setText("9999");
  // List position 5 is option A5, which the save writes to Controls and to OptionFlags[5].
  w.list("List1").setSelected(5, true);
  w.list("List2").AddItem("pat");
  boxes().answer(ui::vbOK);
  w.Command13_Click();

  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_EQ(column(site->open("vMain.mdb"), "Select ActiveDB from eConfig", "ActiveDB"),
            std::vector<std::string>{vb::UCase(site->dataPath())});
  EXPECT_EQ(setting("Tlog"), "9999");
  EXPECT_EQ(superUsers(), (std::vector<std::string>{"KIM", "PAT"}));
  EXPECT_EQ(column(settingsFile(), "Select A5 from Controls", "A5"), std::vector<std::string>{"1"});
  EXPECT_EQ(host::ctx().OptionFlags[5], '1');
  EXPECT_FALSE(w.isLoaded());
}

TEST_F(AdminWindowTest, ASaveIsRefusedUntilTheFieldsHoldUsableValues) {
  struct Case {
    std::string text1, text2, text3, title;
  };
  const std::string data = site->dataPath();
  // A lone backslash or blanks count as no path, 000 as no retention at all. The site's root is a
  // real folder but not the one holding the item database, so it fails as Invalid Path.
  const std::vector<Case> cases = {
      {"\\", "$APP", "730", "Missing Path"},         {data, "  ", "730", "Missing Path"},
      {data, "$APP", "000", "Invalid Frequency"},    {data, "$APP", "", "Invalid Frequency"},
      {site->root(), "$APP", "730", "Invalid Path"},
  };
  for (const Case& c : cases) {
    frmAdmin& w = open();
    // An extra edit in each round, to show that a refusal does not store the window's other
    // changes.
    w.list("List2").AddItem("PAT");
    w.text("Text1").setText(c.text1);
    w.text("Text2").setText(c.text2);
    w.text("Text3").setText(c.text3);
    boxes().answer(ui::vbOK);
    w.Command13_Click();
    EXPECT_EQ(boxTitles(), std::vector<std::string>{c.title}) << c.text1 << "|" << c.text2 << "|" << c.text3;
    EXPECT_TRUE(superUsers().empty());
    EXPECT_TRUE(w.isLoaded());
    w.Command2_Click();
  }
}

// A number pasted past the digit filters of the administration windows (the log's retention days,
// the report font size and column width) is refused and nothing is stored.
TEST_F(AdminWindowTest, APastedNumberThatTypingCouldNotGiveIsRefused) {
  const std::string font = setting("OUTFONT"), width = setting("OUTCELLWIDTH");
  std::vector<std::string> refusals;
  // ASSERT_EQ leaves the lambda, not the test; the missing entry then shows up in the comparison
  // of refusals at the end.
  const auto tryPaste = [&](ui::Form& w, const char* box, const char* save, const char* pasted) {
    w.Show();
    testsupport::pasteInto(w.text(box), pasted);
    ui::BoxScript& shown = boxes();
    shown.answer(ui::vbOK);
    testsupport::click(w.button(save));
    ASSERT_EQ(shown.transcript().size(), 1u) << box << " " << pasted;
    refusals.push_back(shown.transcript()[0].title + ": " + shown.transcript()[0].prompt);
    EXPECT_TRUE(w.isLoaded()) << box << " " << pasted;
  };
  // Val would read each of these as a number (-5, 1000, 2.5, 16), so the check has to be on the
  // digits and not on the value.
  for (const char* pasted : {"-5", "1e3", "2.5", "&H10"}) {
    frmAdmin& w = open();
    w.text("Text1").setText(site->dataPath());
    tryPaste(w, "Text3", "Command13", pasted);
    testsupport::click(w.button("Command2"));
    for (const char* box : {"Text2", "Text3"})
      tryPaste(ui::form<admin::frmDefaults>(), box, "cmdSaveDef", pasted);
  }
  std::vector<std::string> expected;
  // Each pasted text is refused once by the administration window and twice by the defaults
  // window, giving 4 x 3 = 12 refusals in this order.
  for (int i = 0; i < 4; ++i) {
    expected.push_back("Invalid Frequency: Invalid frequency for transaction cleanup.");
    expected.insert(expected.end(), 2, "Invalid Value: Please enter a whole number: digits only.");
  }
  EXPECT_EQ(refusals, expected);
  ui::form<admin::frmDefaults>().Unload();
  EXPECT_EQ(setting("Tlog"), "730");
  EXPECT_EQ(setting("OUTFONT"), font);
  EXPECT_EQ(setting("OUTCELLWIDTH"), width);
}

TEST_F(AdminWindowTest, AStoreThatFailsKeepsTheWindowAndSaysSo) {
  // "$app" passes the item-database test against the program folder, which holds no settings file.
  std::filesystem::copy_file(site->dataPath() + "/gTalm.mdb", site->programPath() + "/GTALM.MDB");
  frmAdmin& w = open();
  w.text("Text1").setText("$app");
  w.list("List2").AddItem("PAT");
  boxes().answer(ui::vbOK);
  w.Command13_Click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Update Failed"});
  EXPECT_TRUE(w.isLoaded());
  EXPECT_TRUE(superUsers().empty());
  // A failed store must not move the program to the other folder: the one in use is as before.
  EXPECT_EQ(host::ctx().DataPath, vb::UCase(site->dataPath()));
}

TEST_F(AdminWindowTest, ThePickerOffersAccountsNotYetSuperUsersAndMovesThemAcross) {
  addSuperUser("KIM");
  // Account role decides the first offer: Pat and Ann have 1, Lee's 0 keeps Lee out, and KIM is
  // already a super user. Ann's site role of -1 counts only in the second part.
  addEmployee(1, "Pat", "1");
  addEmployee(2, "Lee", "0");
  addEmployee(3, "KIM", "1");
  addEmployee(4, "Ann", "1", -1);
  frmAdmin& w = open();

  std::vector<std::string> offered;
  ui::ModalScript modal;
  // Runs while Command11_Click has the picker open, so the double-click moves the name into the
  // waiting window's List2.
  modal.on("frmAccts", [&](ui::Form& f) {
    auto& picker = static_cast<frmAccts&>(f);
    offered = picker.list("List1").items();
    picker.list("List1").setListIndex(1);  // Pat
    picker.List1_DblClick();
    EXPECT_EQ(picker.list("List1").items(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(picker.list("List1").ListIndex(), 0);  // the last one went: the one before it
    picker.Command2_Click();
  });
  w.Command11_Click();
  EXPECT_EQ(offered, (std::vector<std::string>{"Ann", "Pat"}));
  EXPECT_EQ(w.list("List2").items(), (std::vector<std::string>{"KIM", "Pat"}));
  EXPECT_EQ(w.label("Label20").Caption(), "2");

  // Under a host-forced folder the site's users whose site role is not -1 or 0 (the account's own
  // role aside); a name moved across in the host's letter case is not offered again.
  host::ctx().SitePath = site->dataPath();
  // addEmployee files each user under site 1. Ann's site role -1 drops out, Pat and KIM are
  // already in List2, and Lee comes in with the default site role 1.
  host::utilities().HostSiteID = 1;
  modal.on("frmAccts", [&](ui::Form& f) {
    offered = f.list("List1").items();
    f.Unload();
  });
  w.Command11_Click();
  EXPECT_EQ(offered, (std::vector<std::string>{"Lee"}));
}

TEST_F(AdminWindowTest, RemovingASuperUserHighlightsItsNeighbour) {
  struct Case {
    int selected, expectedIndex;
    std::vector<std::string> left;
  };
  // Positions count in the sorted list A, B, C, whatever the order of adding. The entry before the
  // removed one is highlighted, or the new first one when the first goes; -1 removes nothing.
  const Case cases[] = {
      {2, 1, {"A", "B"}},
      {0, 0, {"B", "C"}},
      {1, 0, {"A", "C"}},
      {-1, -1, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    frmAdmin& w = open();
    ui::ListBox& users = w.list("List2");
    for (const char* name : {"C", "A", "B"}) users.AddItem(name);
    users.setListIndex(c.selected);
    w.Command6_Click();
    EXPECT_EQ(users.items(), c.left);
    EXPECT_EQ(users.ListIndex(), c.expectedIndex);
    EXPECT_EQ(w.label("Label20").Caption(), std::to_string(c.left.size()));
    w.Command2_Click();
  }
}

TEST_F(AdminWindowTest, BrowsingTakesTheFolderOfTheChosenDatabaseOnly) {
  frmAdmin& w = open();
  const std::string before = w.text("Text1").Text();
  boxes().cancelDialog();
  w.Command8_Click();
  EXPECT_EQ(w.text("Text1").Text(), before);

  boxes().answerFile("/srv/other.mdb").answer(ui::vbOK);
  w.Command8_Click();
  // The file dialog is listed as a box too, before the refusal of a file that is not the item
  // database.
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Select Active Database:", "Invalid Database"}));
  EXPECT_EQ(w.text("Text1").Text(), before);

  // The file name is accepted in lower case too, and only its folder, upper-cased, goes into the
  // box.
  boxes().answerFile("/srv/stock/gtalm.mdb");
  w.Command8_Click();
  EXPECT_EQ(w.text("Text1").Text(), "/SRV/STOCK");
  boxes().answerFile("/srv/save/GTALM.BAK");
  w.Command9_Click();
  EXPECT_EQ(w.text("Text2").Text(), "/SRV/SAVE");
}

}  // namespace
}  // namespace admintest
