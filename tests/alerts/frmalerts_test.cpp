#include "alerts/frmAlerts.h"

#include <gtest/gtest.h>

#include "alerts/alerts_fixture.h"
#include "alerts/frmAlertNew.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "host/utilities.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"

namespace alertstest {
namespace {

using alerts::frmAlertNew;
using alerts::frmAlerts;

class AlertWindowsTest : public AlertsTest {
 protected:
  void SetUp() override {
    AlertsTest::SetUp();
    addEmployee(1, "PAT", "pat@example.com");
    addEmployee(2, "kim", vb::Variant::null(), -1);
    addEmployee(3, "LEE", "lee@example.com", 0);
  }

  std::vector<std::string> gridRows() {
    std::vector<std::string> rows;
    ui::FlexGrid& g = ui::form<frmAlerts>().grid("m1");
    for (int r = 0; r < g.Rows(); ++r)
      rows.push_back(g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 1) + "|" + g.TextMatrix(r, 2));
    return rows;
  }
  std::vector<std::string> stored() {
    std::vector<std::string> rows;
    dao::Recordset rs = items().OpenRecordset("Select * from Alerts");
    for (; !rs.EOF_(); rs.MoveNext())
      rows.push_back(shared::textOf(rs["AlertType"].Value()) + "|" + shared::textOf(rs["AlertUser"].Value()) +
                     "|" + shared::textOf(rs["AlertPr"].Value()));
    return rows;
  }
  void select(int row) {
    ui::FlexGrid& g = ui::form<frmAlerts>().grid("m1");
    g.setRow(row);
    g.setCol(0);
  }
  // Opens the editor from `open` and, in it, picks the three values and saves.
  void editAndSave(void (frmAlerts::*open)(), const std::string& account, const std::string& type,
                   const std::string& priority) {
    ui::ModalScript modal;
    modal.on("frmAlertNew", [&](ui::Form& f) {
      if (!account.empty()) f.combo("Combo1").setText(account);
      if (!type.empty()) f.combo("Combo2").setText(type);
      if (!priority.empty()) f.combo("Combo3").setText(priority);
      static_cast<frmAlertNew&>(f).Command16_Click();
    });
    (ui::form<frmAlerts>().*open)();
  }
};

TEST_F(AlertWindowsTest, AddEditAndDeleteConditions) {
  addCondition("pat", "ADDED", "HIGH");
  addCondition("PAT", "EDITED", "LOW");
  frmAlerts& w = ui::form<frmAlerts>();
  EXPECT_EQ(gridRows(),
            (std::vector<std::string>{"Action|Notify|Priority", "ADDED|pat|HIGH", "EDITED|PAT|LOW"}));

  // The editor offers the accounts sorted, the types of the trigger in force and the priorities.
  {
    ui::ModalScript look;
    look.on("frmAlertNew", [](ui::Form& f) {
      EXPECT_EQ(f.combo("Combo1").ListCount(), 3);
      EXPECT_EQ(f.combo("Combo1").List(0), "kim");
      EXPECT_EQ(f.combo("Combo2").List(1), "BELOW REORDER POINT");
      EXPECT_EQ(f.combo("Combo3").List(0), "HIGH");
      EXPECT_EQ(f.label("Label6").Caption(), "0");
      f.Unload();
    });
    w.Command14_Click();
  }

  editAndSave(&frmAlerts::Command14_Click, "LEE", "DELETED", "URGENT");
  EXPECT_EQ(stored(), (std::vector<std::string>{"ADDED|pat|HIGH", "EDITED|PAT|LOW", "DELETED|LEE|URGENT"}));
  EXPECT_EQ(gridRows().size(), 4u);

  // Editing only the priority of a condition stored in lower case replaces it.
  select(1);
  editAndSave(&frmAlerts::Command12_Click, "", "", "MEDIUM");
  EXPECT_EQ(stored(), (std::vector<std::string>{"EDITED|PAT|LOW", "DELETED|LEE|URGENT", "ADDED|PAT|MEDIUM"}));

  // Moving a condition onto another one's account and type is refused; the editor stays open.
  select(1);
  boxes().answer(ui::vbOK);
  {
    ui::ModalScript refused;
    refused.on("frmAlertNew", [](ui::Form& f) {
      f.combo("Combo2").setText("ADDED");
      static_cast<frmAlertNew&>(f).Command16_Click();
      EXPECT_TRUE(f.isLoaded());
      f.Unload();
    });
    w.Command12_Click();
  }
  EXPECT_EQ(script->transcript().at(0).title, "Alert Exists");
  EXPECT_EQ(script->transcript().at(0).prompt, "An alert already exists for this user and type.");
  EXPECT_EQ(stored().size(), 3u);

  // Moving it to a free account and type leaves no trace of the old condition.
  select(1);
  editAndSave(&frmAlerts::Command12_Click, "LEE", "ADDED", "");
  EXPECT_EQ(stored(), (std::vector<std::string>{"DELETED|LEE|URGENT", "ADDED|PAT|MEDIUM", "ADDED|LEE|LOW"}));
}

TEST_F(AlertWindowsTest, DeletingRemovesEveryEqualConditionAfterYes) {
  addCondition("PAT", "ADDED", "HIGH");
  addCondition("pat", "ADDED", "high");
  addCondition("LEE", "ADDED", "HIGH");
  frmAlerts& w = ui::form<frmAlerts>();
  select(2);
  boxes().answer(ui::vbNo).answer(ui::vbYes).answer(ui::vbOK);
  w.Command13_Click();
  EXPECT_EQ(stored().size(), 3u);
  w.Command13_Click();
  EXPECT_EQ(stored(), std::vector<std::string>{"ADDED|LEE|HIGH"});
  EXPECT_EQ(gridRows().size(), 2u);
  const auto& shown = script->transcript();
  EXPECT_EQ(shown[0].title, "Delete Alert?");
  EXPECT_EQ(shown[0].prompt, "Delete the following alert:\r\nADDED - pat - high?");
  EXPECT_EQ(shown[0].style, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
  EXPECT_EQ(shown[2].title, "Success");
  EXPECT_EQ(shown[2].prompt, "Alert successfully deleted.");

  // The heading row selects nothing: EDIT and DELETE change nothing and say why.
  select(0);
  boxes().answer(ui::vbOK).answer(ui::vbOK);
  w.Command13_Click();
  w.Command12_Click();
  EXPECT_EQ(stored().size(), 1u);
  const auto& said = script->transcript();
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[0].prompt, "You must select an alert before continuing.");
  EXPECT_EQ(said[1].prompt, said[0].prompt);
}

// Another program changes the alert conditions while this window lists them (and while its
// editor is open): an edit or a delete of a condition changed or removed meanwhile writes
// nothing and says so; a change of another condition does not stop it.
TEST_F(AlertWindowsTest, AnEditOrDeleteNeverUndoesAnotherProgramsChange) {
  struct Case {
    bool edit;  // else delete
    const char* meanwhile;
    std::vector<std::string> stored;
    std::vector<std::string> boxes;  // titles, after the delete question
  };
  const Case cases[] = {
      {true,
       "Update Alerts set AlertPr = 'URGENT' where AlertUser = 'PAT'",
       {"ADDED|PAT|URGENT", "ADDED|LEE|LOW"},
       {"Not Saved"}},
      {true, "Delete * from Alerts where AlertUser = 'PAT'", {"ADDED|LEE|LOW"}, {"Not Saved"}},
      {true,
       "Update Alerts set AlertPr = 'URGENT' where AlertUser = 'LEE'",
       {"ADDED|LEE|URGENT", "ADDED|PAT|MEDIUM"},
       {}},
      {false,
       "Update Alerts set AlertPr = 'URGENT' where AlertUser = 'PAT'",
       {"ADDED|PAT|URGENT", "ADDED|LEE|LOW"},
       {"Not Saved"}},
      {false,
       "Update Alerts set AlertPr = 'URGENT' where AlertUser = 'LEE'",
       {"ADDED|LEE|URGENT"},
       {"Success"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meanwhile + std::string(c.edit ? " / edit" : " / delete"));
    dao::Database other = items();  // the other program's connection
    other.Execute("Delete * from Alerts");
    addCondition("PAT", "ADDED", "HIGH");
    addCondition("LEE", "ADDED", "LOW");
    ui::BoxScript& shown = boxes();
    frmAlerts& w = ui::form<frmAlerts>();
    select(1);
    if (c.edit) {
      ui::ModalScript modal;
      modal.on("frmAlertNew", [&](ui::Form& f) {
        other.Execute(c.meanwhile);
        f.combo("Combo3").setText("MEDIUM");
        if (!c.boxes.empty()) shown.answer(ui::vbOK);
        testsupport::click(f.button("Command16"));
        EXPECT_EQ(f.isLoaded(), !c.boxes.empty());
        if (f.isLoaded()) f.Unload();
      });
      testsupport::click(w.button("Command12"));
    } else {
      other.Execute(c.meanwhile);
      shown.answer(ui::vbYes).answer(ui::vbOK);
      testsupport::click(w.button("Command13"));
    }
    EXPECT_EQ(stored(), c.stored);
    std::vector<std::string> titles;
    for (const ui::ShownBox& b : shown.transcript())
      if (b.title != "Delete Alert?") titles.push_back(b.title);
    EXPECT_EQ(titles, c.boxes);
    w.Unload();
  }
}

// Another program adds a condition for the same account and type while the editor adds one: the
// key is checked in the save's own attempt, so the save is refused and one condition stands.
TEST_F(AlertWindowsTest, ANewConditionAddedMeanwhileByAnotherProgramIsNotDoubled) {
  frmAlerts& w = ui::form<frmAlerts>();
  boxes().answer(ui::vbOK);
  ui::ModalScript modal;
  modal.on("frmAlertNew", [&](ui::Form& f) {
    f.combo("Combo1").setText("LEE");
    f.combo("Combo2").setText("DELETED");
    f.combo("Combo3").setText("URGENT");
    items().Execute("Insert into Alerts (AlertUser, AlertType, AlertPr) values ('LEE', 'DELETED', 'LOW')");
    testsupport::click(f.button("Command16"));
    EXPECT_TRUE(f.isLoaded());
    f.Unload();
  });
  testsupport::click(w.button("Command14"));
  EXPECT_EQ(stored(), (std::vector<std::string>{"DELETED|LEE|LOW"}));
  EXPECT_EQ(script->transcript().at(0).title, "Alert Exists");
}

TEST_F(AlertWindowsTest, AFailedDeleteIsReportedUnderItsOwnTitleAndNoSuccessFollows) {
  addCondition("PAT", "ADDED", "HIGH");
  frmAlerts& w = ui::form<frmAlerts>();
  select(1);
  items().Execute("Drop Table Alerts");
  boxes().answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbOK);
  w.Command13_Click();
  const auto& shown = script->transcript();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].title, "VM260 : Updated Failed");
  EXPECT_EQ(shown[1].prompt.substr(0, 25), "Could not delete alert.\r\n");
  EXPECT_EQ(shown[2].title, "VM259 : Retrieval Failed");  // the list is rebuilt from the table
  EXPECT_EQ(shown[2].prompt.substr(0, 30), "Could not load alert listing.\r");
  EXPECT_EQ(logTexts(), (std::vector<std::string>{"ERROR: VM260 : Update Failed (Tallimar)",
                                                  "ERROR: VM259 : Retrieval Failed (Tallimar)"}));
  EXPECT_EQ(gridRows().size(), 1u);
}

TEST_F(AlertWindowsTest, AnEmptyListStopsTheSaveAndASiteListsOnlyItsUsers) {
  host::ctx().SitePath = "/srv/site1";
  host::utilities().HostSiteID = 1;
  ui::ModalScript modal;
  modal.on("frmAlertNew", [&](ui::Form& f) {
    EXPECT_EQ(f.combo("Combo1").ListCount(), 2);  // kim has no access to the site
    EXPECT_EQ(f.combo("Combo1").List(0), "LEE");
    f.combo("Combo1").setText("PAT");
    f.combo("Combo3").setText("LOW");
    static_cast<frmAlertNew&>(f).Command16_Click();  // no type: nothing written
    EXPECT_TRUE(f.isLoaded());
    f.Unload();
  });
  ui::form<frmAlerts>().Command14_Click();
  EXPECT_TRUE(stored().empty());
  host::utilities().HostSiteID = 0;
}

TEST_F(AlertWindowsTest, WithTheAtOrBelowTriggerTheEditorOffersThatType) {
  host::settings().ReorderAtOrBelow = 1;
  editAndSave(&frmAlerts::Command14_Click, "PAT", "AT OR BELOW REORDER POINT", "HIGH");
  EXPECT_EQ(stored(), std::vector<std::string>{"AT OR BELOW REORDER POINT|PAT|HIGH"});
  // Adding the same account and type again is refused.
  boxes().answer(ui::vbOK);
  ui::ModalScript modal;
  modal.on("frmAlertNew", [](ui::Form& f) {
    EXPECT_EQ(f.combo("Combo2").List(0), "ADDED");
    EXPECT_EQ(f.combo("Combo2").List(1), "AT OR BELOW REORDER POINT");
    f.combo("Combo1").setText("PAT");
    f.combo("Combo2").setText("AT OR BELOW REORDER POINT");
    f.combo("Combo3").setText("LOW");
    static_cast<frmAlertNew&>(f).Command16_Click();
    f.Unload();
  });
  ui::form<frmAlerts>().Command14_Click();
  EXPECT_EQ(script->transcript().at(0).title, "Alert Exists");
  EXPECT_EQ(stored().size(), 1u);
}

}  // namespace
}  // namespace alertstest
