#include "alerts/frmMailConfig.h"

#include <gtest/gtest.h>

#include "alerts/alerts_fixture.h"
#include "catalog/lookupstate.h"
#include "host/options.h"
#include "host/settings.h"
#include "support/paste.h"
#include "ui/controls.h"

namespace alertstest {
namespace {

using alerts::frmMailConfig;

std::vector<std::string> mailRows(dao::Database&& ctrl) {
  std::vector<std::string> rows;
  for (const char* v : {"DISABLML", "DISABLEMLSUPP", "DISABLEMLACCT", "DISABLEMLFREE", "ALLOWREGML",
                        "ALLOWROML", "MLDEFACCOUNT", "MLDEFFREE", "MLDEFHTML", "MLDEFATTACH"}) {
    dao::Recordset rs = ctrl.OpenRecordset("Select [Value] from eKeys where Variable = ?", {std::string(v)});
    rows.push_back(rs.EOF_() ? "-" : shared::textOf(rs["Value"].Value()));
  }
  return rows;
}

TEST_F(AlertsTest, MailParametersShowMemoryAndSaveAllTen) {
  host::SettingsState& s = host::settings();
  s.DisableMailAcct = true;
  s.AllowRegMail = true;
  s.MailDefFree = true;
  s.MailDefAttach = true;
  // The rows as the settings loader read them into memory.
  for (const char* on : {"DISABLEMLACCT", "ALLOWREGML", "MLDEFFREE", "MLDEFATTACH"})
    settingsFile().Execute("Update eKeys set [Value] = '1' where Variable = ?", {std::string(on)});
  settingsFile().Execute("Update eKeys set [Value] = '0' where Variable = 'ALLOWROML'");
  frmMailConfig& w = ui::form<frmMailConfig>();
  EXPECT_EQ(w.check("Check1").Value(), 0);
  EXPECT_EQ(w.check("Check3").Value(), 1);
  EXPECT_EQ(w.check("Check7").Value(), 1);
  EXPECT_EQ(w.check("Check6").Value(), 1);
  EXPECT_TRUE(w.option("Option2").Value());

  // Contradictory choices are stored as chosen; the third default stands for both rows off.
  w.check("Check1").setValue(1);
  w.check("Check7").setValue(0);
  w.check("Check8").setValue(2);  // a greyed box counts as not ticked
  w.check("Check5").setValue(1);
  w.option("Option3").setValue(true);
  boxes().answer(ui::vbOK);
  w.cmdSave_Click();
  EXPECT_EQ(script->transcript().at(0).prompt, "Notification parameters have been updated successfully.");
  EXPECT_EQ(script->transcript().at(0).title, "Success");
  EXPECT_FALSE(w.isLoaded());
  EXPECT_EQ(mailRows(settingsFile()),
            (std::vector<std::string>{"1", "0", "1", "0", "0", "0", "0", "0", "1", "1"}));
  EXPECT_TRUE(s.DisableMail);
  EXPECT_FALSE(s.AllowRegMail);
  EXPECT_FALSE(s.AllowROMail);
  EXPECT_FALSE(s.MailDefFree);
  EXPECT_TRUE(ui::form<frmMailConfig>().option("Option3").Value());

  // Closing discards; with confirmations bypassed a save shows no box.
  ui::form<frmMailConfig>().check("Check2").setValue(1);
  ui::form<frmMailConfig>().cmdClose_Click();
  EXPECT_FALSE(s.DisableMailSupp);
  host::options().BypassConfirm = true;
  ui::form<frmMailConfig>().option("Option1").setValue(true);
  ui::form<frmMailConfig>().cmdSave_Click();
  EXPECT_TRUE(s.MailDefAccount);
  EXPECT_EQ(mailRows(settingsFile())[6], "1");
  host::options().BypassConfirm = false;
}

TEST_F(AlertsTest, AFailedParameterSaveChangesNothing) {
  settingsFile().Execute("Drop Table eKeys");
  frmMailConfig& w = ui::form<frmMailConfig>();
  w.check("Check1").setValue(1);
  boxes().answer(ui::vbOK);
  w.cmdSave_Click();
  ASSERT_EQ(script->transcript().size(), 1u);
  EXPECT_EQ(script->transcript()[0].title, "VM270 : Update Failed");
  EXPECT_EQ(logTexts(), std::vector<std::string>{"ERROR: VM270 : Update Failed (Tallimar)"});
  EXPECT_FALSE(host::settings().DisableMail);
  EXPECT_TRUE(w.isLoaded());
}

// Another program saves a parameter while this window is open: a save that changes that
// parameter writes nothing and says so; a save of other parameters leaves it as the other stored it.
TEST_F(AlertsTest, AParameterSaveNeverUndoesAnotherProgramsSave) {
  struct Case {
    const char* meanwhile;  // the row the other program sets to '1'
    std::vector<std::string> stored;
    const char* title;
    bool disableMail;  // in memory after the save
  };
  const Case cases[] = {
      {"DISABLEMLSUPP", {"0", "1", "0", "0", "1", "1", "0", "0", "0", "0"}, "Not Saved", false},
      {"MLDEFHTML", {"1", "0", "0", "0", "1", "1", "0", "0", "1", "0"}, "Success", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meanwhile);
    dao::Database other = settingsFile();  // the other program's connection
    for (const char* v : {"DISABLML", "DISABLEMLSUPP", "MLDEFHTML"})
      other.Execute("Update eKeys set [Value] = '0' where Variable = ?", {std::string(v)});
    host::settings() = {};
    host::settings().AllowRegMail = host::settings().AllowROMail = true;
    ui::BoxScript& shown = boxes();
    frmMailConfig& w = ui::form<frmMailConfig>();
    ASSERT_EQ(w.check("Check1").Value(), 0);  // the window is open
    other.Execute("Update eKeys set [Value] = '1' where Variable = ?", {std::string(c.meanwhile)});
    // This user disables e-mail and the supplier addresses.
    testsupport::click(w.check("Check1"));
    testsupport::click(w.check("Check2"));
    if (std::string(c.meanwhile) == "MLDEFHTML") testsupport::click(w.check("Check2"));  // ...not, after all
    shown.answer(ui::vbOK);
    testsupport::click(w.button("cmdSave"));
    EXPECT_EQ(mailRows(settingsFile()), c.stored);
    ASSERT_EQ(shown.transcript().size(), 1u);
    EXPECT_EQ(shown.transcript()[0].title, c.title);
    EXPECT_EQ(host::settings().DisableMail, c.disableMail);
    EXPECT_EQ(w.isLoaded(), !c.disableMail);
    w.Unload();
  }
}

}  // namespace
}  // namespace alertstest
