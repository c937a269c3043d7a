// The settings windows while another administrator's program changes the stored settings: a save
// writes only what was changed in this window, and refuses where the other program changed the
// same setting meanwhile.
#include <gtest/gtest.h>

#include <functional>

#include "admin/admin_fixture.h"
#include "admin/frmAdmin.h"
#include "admin/frmCap.h"
#include "admin/frmDefaults.h"
#include "admin/frmSizing.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "shared/loadedrows.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"

namespace admintest {
namespace {

class ChangedMeanwhileTest : public AdminTest {
 protected:
  // The other administrator's program: its own connection, the program's own row writer.
  void otherProgramSets(const std::string& variable, const std::string& value) {
    dao::Database other = settingsFile();
    host::writeKeyRow(other, variable, value);
  }
  void otherProgramRuns(const std::string& sql) { settingsFile().Execute(sql); }
  std::string option(int n) {
    const auto values =
        column(settingsFile(), "Select A" + std::to_string(n) + " from Controls", "A" + std::to_string(n));
    return values.empty() ? "" : values.front();
  }
  std::vector<std::string> superUsers() { return column(settingsFile(), "Select Suser from SUser", "Suser"); }
  std::string lastPrompt() const { return script->transcript().back().prompt; }
};

// One settings window: how it opens, the user's edit of one of its settings (stored as
// `editedValue` by a save) and another setting it shows.
struct KeyWindow {
  const char* name;
  std::function<ui::Form&()> open;
  std::function<void(ui::Form&)> edit;
  const char* saveButton;
  const char* edited;
  const char* editedValue;
  const char* other;
  const char* subject;
};

TEST_F(ChangedMeanwhileTest, ASettingsWindowWritesOnlyItsChangesAndNeverOverAnotherProgramsChange) {
  host::LoadSettings();
  host::settings().MainWidth = 14000;
  host::settings().MainHeight = 9000;
  const KeyWindow windows[] = {
      {"defaults",
       [&]() -> ui::Form& {
         ui::Form& adminWindow = admin::freshAdminWindow();
         ui::ModalScript modal;
         modal.on("frmDefaults", [](ui::Form&) {});
         adminWindow.button("Command14").click();
         return ui::form<admin::frmDefaults>();
       },
       [](ui::Form& w) { w.text("Text2").setText("11"); }, "cmdSaveDef", "OUTFONT", "11", "OUTCELLWIDTH",
       "A default setting shown in this window"},
      {"capacity", []() -> ui::Form& { return ui::form<admin::frmCap>(); },
       [](ui::Form& w) {
         w.slider("Slider1").setValue(60);
         w.button("cmdUpper").click();
       },
       "cmdSaveDef", "CAPHIGH", "60", "CAPBGLOW", "A capacity setting shown in this window"},
      {"window size", []() -> ui::Form& { return ui::form<admin::frmSizing>(); },
       [](ui::Form& w) { w.setWidth(15000); }, "Command3", "_WSIZ", "15000", "_HSIZ",
       "The stored window size"},
  };
  for (const KeyWindow& k : windows) {
    SCOPED_TRACE(k.name);
    for (const bool sameSetting : {true, false}) {
      otherProgramSets(k.edited, "1");
      otherProgramSets(k.other, "2");
      ui::Form& w = k.open();
      k.edit(w);
      otherProgramSets(sameSetting ? k.edited : k.other, "77");
      boxes().answer(ui::vbOK);
      w.button(k.saveButton).click();
      if (sameSetting) {
        EXPECT_EQ(boxTitles(), std::vector<std::string>{"Not Saved"});
        EXPECT_EQ(lastPrompt(), shared::changedMeanwhileText(k.subject));
        EXPECT_EQ(setting(k.edited), "77");
        EXPECT_EQ(setting(k.other), "2");
        EXPECT_TRUE(w.isLoaded());
        w.Unload();
      } else {
        EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
        EXPECT_EQ(setting(k.edited), k.editedValue);
        EXPECT_EQ(setting(k.other), "77");
        EXPECT_FALSE(w.isLoaded());
      }
    }
  }
}

// Another program stores a setting after the administration window opened (and read the settings)
// but before the window that shows it opens: the window shows the other's value, so that a change
// of it is made over what the user saw; a save of another setting keeps the other's value.
TEST_F(ChangedMeanwhileTest, ASettingsWindowShowsWhatAnotherProgramStoredBeforeItOpened) {
  otherProgramSets("CAPLOW", "25");
  host::LoadOptions();
  host::LoadSettings();
  auto& adminWindow = static_cast<admin::frmAdmin&>(admin::freshAdminWindow());
  otherProgramSets("OUTFONT", "14");
  otherProgramSets("CAPHIGH", "60");
  otherProgramSets("_WSIZ", "14500");
  ui::ModalScript modal;
  std::string capHigh;
  modal.on("frmDefaults", [](ui::Form&) {});
  modal.on("frmCap", [&](ui::Form& w) { capHigh = w.label("lblUpper").Caption(); });
  modal.on("frmSizing", [](ui::Form&) {});

  adminWindow.button("Command14").click();
  auto& defaults = ui::form<admin::frmDefaults>();
  EXPECT_EQ(defaults.text("Text2").Text(), "14");
  defaults.button("Command1").click();
  EXPECT_EQ(capHigh, "60%");
  defaults.text("Text3").setText("2600");
  boxes().answer(ui::vbOK);
  defaults.button("cmdSaveDef").click();
  EXPECT_EQ(boxTitles(), std::vector<std::string>{"Success"});
  EXPECT_EQ(setting("OUTCELLWIDTH"), "2600");
  EXPECT_EQ(setting("OUTFONT"), "14");

  adminWindow.button("Command19").click();
  EXPECT_EQ(ui::form<admin::frmSizing>().text("tW").Text(), "14500");
}

TEST_F(ChangedMeanwhileTest, TheAdministrationWindowWritesOnlyItsChangesAndNeverOverAnotherProgramsChange) {
  settingsFile().Execute("Insert into SUser (Suser) values ('KIM')");
  struct Case {
    const char* other;  // what the other administrator's program stores while the window is open
    bool refused;
    std::string a5, a7;
    std::vector<std::string> users;
    std::string tlog;
  } cases[] = {
      // Another option, another super user, another retention: each stands beside this save.
      {"Update Controls set A7 = 1", false, "1", "1", {"KIM", "PAT"}, "90"},
      {"Insert into SUser (Suser) values ('ZED')", true, "0", "0", {"KIM", "ZED"}, "730"},
      {"Update Controls set A5 = 1, A6 = 1", true, "1", "0", {"KIM"}, "730"},
      {"Update eKeys set [Value] = '365' where Variable = 'Tlog'", true, "0", "0", {"KIM"}, "365"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    settingsFile().Execute("Update Controls set A5 = 0, A6 = 0, A7 = 0");
    settingsFile().Execute("Delete * from SUser where Suser <> 'KIM'");
    otherProgramSets("Tlog", "730");
    host::LoadOptions();
    host::LoadSettings();
    auto& w = static_cast<admin::frmAdmin&>(admin::freshAdminWindow());
    w.list("List1").setSelected(5, true);
    w.list("List2").AddItem("PAT");
    w.text("Text3").setText("90");
    otherProgramRuns(c.other);
    boxes().answer(ui::vbOK);
    w.button("Command13").click();
    EXPECT_EQ(boxTitles(), std::vector<std::string>{c.refused ? "Not Saved" : "Success"});
    EXPECT_EQ(option(5), c.a5);
    EXPECT_EQ(option(7), c.a7);
    EXPECT_EQ(superUsers(), c.users);
    EXPECT_EQ(setting("Tlog"), c.tlog);
    EXPECT_EQ(w.isLoaded(), c.refused);
    if (w.isLoaded()) w.Unload();
  }
}

}  // namespace
}  // namespace admintest
