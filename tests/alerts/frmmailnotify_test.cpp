#include "alerts/frmMailNotify.h"

#include <gtest/gtest.h>

#include "alerts/alerts_fixture.h"
#include "alerts/alertstate.h"
#include "alerts/frmSelAccounts.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/options.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"

namespace alertstest {
namespace {

using alerts::frmMailNotify;
using alerts::frmSelAccounts;

const ui::FormSpec kDefaults{"frmDefaults", "Defaults", 6000, 4000};
const ui::ControlSpec kDefaultsControls[] = {
    {ui::Kind::OptionButton, "Option1", "Below", 0, 0, 2000, 255},
    {ui::Kind::OptionButton, "Option2", "At or below", 0, 300, 2000, 255},
};
class StandInDefaults : public ui::Form {
 public:
  StandInDefaults() : Form(kDefaults, kDefaultsControls) {}
};

class NotifyWindowsTest : public AlertsTest {
 protected:
  void SetUp() override {
    AlertsTest::SetUp();
    addEmployee(1, "PAT", "pat@example.com");
    addEmployee(2, "kim", vb::Variant::null());
    addEmployee(3, "LEE", "lee@example.com", -1);
  }
  std::vector<std::string> entries(const char* listName) {
    return ui::form<frmMailNotify>().list(listName).items();
  }
  std::string count(const char* labelName) { return ui::form<frmMailNotify>().label(labelName).Caption(); }
  std::vector<std::string> stored() {
    return column(items(), "Select Rule & '|' & Account as R from NotifyRules", "R");
  }
  // Edits the recipients of a rule: `steps` drives the recipient window.
  void editRecipients(void (frmMailNotify::*button)(), const std::function<void(frmSelAccounts&)>& steps) {
    ui::ModalScript modal;
    modal.on("frmSelAccounts", [&](ui::Form& f) { steps(static_cast<frmSelAccounts&>(f)); });
    (ui::form<frmMailNotify>().*button)();
  }
  StandInDefaults defaults;
  catalog::WindowStandIn defaultsIn{"frmDefaults", defaults};
};

TEST_F(NotifyWindowsTest, ListsComeBackUpperCasedAndSaveRewritesTheTable) {
  addRule("pat", "REORDERPT");
  addRule("LEE", "XFERITEM");
  addRule("Kim", "XFERITEM");
  defaults.option("Option2").setValue(true);
  EXPECT_EQ(ui::form<frmMailNotify>().label("Label6").Caption(),
            "Notify the following users when an item is at or below its reorder point:");
  EXPECT_EQ(entries("List1"), std::vector<std::string>{"PAT"});
  EXPECT_EQ(entries("List4"), (std::vector<std::string>{"LEE", "KIM"}));
  EXPECT_EQ(count("lblCount"), "1");
  EXPECT_EQ(count("lblCount2"), "0");
  EXPECT_EQ(count("lblCount4"), "2");

  // The recipient window ticks the names held (whatever their case) and hands back the ticked ones.
  editRecipients(&frmMailNotify::Command2_Click, [](frmSelAccounts& f) {
    ui::ListBox& l = f.list("List1");
    EXPECT_EQ(l.items(), (std::vector<std::string>{"kim", "LEE", "PAT"}));  // without a forced site: all
    EXPECT_FALSE(l.Selected(0));
    l.setSelected(0, true);
    f.cmdSave_Click();
  });
  EXPECT_EQ(alerts::alertState().NotifyRuleSel, "1");
  EXPECT_EQ(entries("List2"), std::vector<std::string>{"kim"});
  EXPECT_EQ(count("lblCount2"), "1");
  editRecipients(&frmMailNotify::cmdEdit_Click, [](frmSelAccounts& f) {
    EXPECT_TRUE(f.list("List1").Selected(2));   // PAT
    EXPECT_FALSE(f.list("List1").Selected(0));  // kim
    f.cmdYesSel_Click();
    f.cmdSave_Click();
  });
  EXPECT_EQ(entries("List1"), (std::vector<std::string>{"kim", "LEE", "PAT"}));

  // Closing the recipient window changes nothing; confirming with nothing ticked empties the list.
  editRecipients(&frmMailNotify::Command4_Click, [](frmSelAccounts& f) {
    // "LEE" and "KIM" as the rules window holds them tick LEE and kim.
    EXPECT_TRUE(f.list("List1").Selected(0));
    EXPECT_TRUE(f.list("List1").Selected(1));
    EXPECT_FALSE(f.list("List1").Selected(2));
    f.cmdYesSel_Click();
    f.cmdClose_Click();
  });
  EXPECT_EQ(entries("List4"), (std::vector<std::string>{"LEE", "KIM"}));
  // Confirmed unchanged, the rule keeps both names.
  editRecipients(&frmMailNotify::Command4_Click, [](frmSelAccounts& f) { f.cmdSave_Click(); });
  EXPECT_EQ(entries("List4"), (std::vector<std::string>{"kim", "LEE"}));
  editRecipients(&frmMailNotify::Command3_Click, [](frmSelAccounts& f) { f.cmdSave_Click(); });
  EXPECT_EQ(count("lblCount3"), "0");

  boxes().answer(ui::vbOK);
  ui::form<frmMailNotify>().cmdSave_Click();
  EXPECT_EQ(script->transcript().at(0).prompt, "Notifications have been updated successfully.");
  EXPECT_EQ(stored(), (std::vector<std::string>{"REORDERPT|KIM", "REORDERPT|LEE", "REORDERPT|PAT",
                                                "RECITEM|KIM", "XFERITEM|KIM", "XFERITEM|LEE"}));
  EXPECT_EQ(logTexts(), std::vector<std::string>{"Updated notification settings. (Tallimar)"});
  EXPECT_FALSE(ui::form<frmMailNotify>().isLoaded());
}

TEST_F(NotifyWindowsTest, ClosingWritesNothingAndASiteListsOnlyItsUsers) {
  addRule("PAT", "OUTITEM");
  defaults.option("Option1").setValue(true);
  frmMailNotify& w = ui::form<frmMailNotify>();
  EXPECT_EQ(w.label("Label6").Caption(),
            "Notify the following users when an item is below its reorder point:");
  host::ctx().SitePath = "/srv/site1";  // site 0: HostSiteID was not found
  items().Execute("Insert into NotifyRules (Account, Rule) values ('LEE', 'XFERITEM')");
  users().Execute("Update usites set SiteID = 0 where EmpNo = 1");
  editRecipients(&frmMailNotify::Command3_Click, [](frmSelAccounts& f) {
    EXPECT_EQ(f.list("List1").items(), std::vector<std::string>{"PAT"});
    EXPECT_TRUE(f.list("List1").Selected(0));
    f.cmdSave_Click();
  });
  w.list("List2").AddItem("it's me");  // an apostrophe is stored as it is
  w.cmdClose_Click();
  EXPECT_EQ(stored(), (std::vector<std::string>{"OUTITEM|PAT", "XFERITEM|LEE"}));

  host::options().BypassConfirm = true;
  ui::form<frmMailNotify>().list("List2").AddItem(" it's me ");
  ui::form<frmMailNotify>().list("List2").AddItem("   ");  // a blank entry is left out
  ui::form<frmMailNotify>().cmdSave_Click();
  // Only the changed rule is rewritten: the others keep their rows.
  EXPECT_EQ(stored(), (std::vector<std::string>{"OUTITEM|PAT", "XFERITEM|LEE", "RECITEM|IT'S ME"}));
  host::options().BypassConfirm = false;
}

// Another program saves the recipients of a rule while this window is open: a save that would
// rewrite that rule writes nothing and says so; a change of another rule is saved beside it.
TEST_F(NotifyWindowsTest, ASaveNeverUndoesAnotherProgramsRecipients) {
  struct Case {
    void (frmMailNotify::*edit)();  // the rule this user changes: PAT ticked
    std::vector<std::string> stored;
    std::vector<std::string> titles;
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {&frmMailNotify::cmdEdit_Click, {"REORDERPT|LEE", "REORDERPT|kim"}, {"Not Saved"}, {}},
      {&frmMailNotify::Command2_Click,
       {"REORDERPT|LEE", "REORDERPT|kim", "RECITEM|PAT"},
       {"Success"},
       {"Updated notification settings. (Tallimar)"}},
  };
  for (const Case& c : cases) {
    dao::Database other = items();  // the other program's connection
    other.Execute("Delete * from NotifyRules");
    addRule("LEE", "REORDERPT");
    ui::BoxScript& shown = boxes();
    const std::size_t logged = logTexts().size();
    frmMailNotify& w = ui::form<frmMailNotify>();
    ASSERT_EQ(w.list("List1").items(), std::vector<std::string>{"LEE"});  // the window is open
    other.Execute("Insert into NotifyRules (Account, Rule) values ('kim', 'REORDERPT')");
    ui::ModalScript modal;
    modal.on("frmSelAccounts", [](ui::Form& f) {
      f.list("List1").setSelected(2, true);  // PAT
      testsupport::click(f.button("cmdSave"));
    });
    (w.*c.edit)();
    shown.answer(ui::vbOK);
    testsupport::click(w.button("cmdSave"));
    EXPECT_EQ(stored(), c.stored);
    std::vector<std::string> titles;
    for (const ui::ShownBox& b : shown.transcript()) titles.push_back(b.title);
    EXPECT_EQ(titles, c.titles);
    const std::vector<std::string> log = logTexts();
    EXPECT_EQ(std::vector<std::string>(log.begin() + static_cast<std::ptrdiff_t>(logged), log.end()), c.log);
    EXPECT_EQ(w.isLoaded(), c.titles[0] == "Not Saved");
    w.Unload();
  }
}

}  // namespace
}  // namespace alertstest
