// The report editor: selecting, editing, saving and deleting reports, new reports, the macro list,
// the field dictionary and the test run.
#include <gtest/gtest.h>

#include <QTest>

#include "report_fixture.h"
#include "reports/custom/frmInputBox.h"
#include "reports/custom/frmRepEdit.h"
#include "reports/custom/frmRepVar.h"
#include "reports/custom/frmSchema.h"
#include "reports/custom/titles.h"
#include "reports/output/frmOutput.h"
#include "shared/loadedrows.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "vb/convert.h"

namespace {

using reporttest::ReportTest;

// Fixture for the report editor on a site with two reports. ACTIVE carries access level 1, which
// an option button stands for, and ODD carries 7, which none does.
class Editor : public ReportTest {
 protected:
  // The editor form is bound before the body runs, so the titles are loaded last: the list then
  // shows the two rows inserted here. The gItems row is what ACTIVE's statement finds in a test
  // run.
  Editor() : editor(ui::form<reports::frmRepEdit>()) {
    exec("gTalm.mdb", "Delete from Reports");
    insert("gTalm.mdb", "Reports",
           {{"RepTitle", "ACTIVE"},
            {"RepSQL", "SELECT Item FROM gItems WHERE Active = ~YES~"},
            {"MinAccess", "1"}});
    insert("gTalm.mdb", "Reports", {{"RepTitle", "ODD"}, {"RepSQL", "SELECT 1"}, {"MinAccess", "7"}});
    insert("gTalm.mdb", "gItems", {{"Item", "AB-1"}, {"Active", "YES"}});
    reports::LoadReportEditorTitles();
  }
  void select(const std::string& title) { editor.list("List1").setText(title); }
  std::string stored(const std::string& title, const char* column = "RepSQL") {
    dao::Database db = site.open("gTalm.mdb");
    dao::Recordset rs =
        db.OpenRecordset(std::string("Select ") + column + " from Reports where RepTitle = ?", {title});
    return rs.EOF_() ? "<none>" : vb::CStr(rs[column].Value());
  }
  reports::frmRepEdit& editor;
};

TEST_F(Editor, SelectingShowsTheStatementWithApostrophesAndItsAccessLevel) {
  // Label4 counts the listed reports.
  EXPECT_EQ(editor.label("Label4").Caption(), "2");
  select("ACTIVE");
  EXPECT_EQ(editor.text("Text1").Text(), "SELECT Item FROM gItems WHERE Active = 'YES'");
  // The options stand for levels 0, 1 and 2 in order, so MinAccess 1 marks Option2.
  EXPECT_TRUE(editor.option("Option2").Value());
  EXPECT_FALSE(editor.button("Command17").Enabled());
  EXPECT_TRUE(editor.button("Command4").Enabled());
  // Option3 is set by hand because ODD's level 7 matches no option: selecting ODD must leave the
  // mark where it was.
  editor.option("Option3").setValue(true);
  select("ODD");
  EXPECT_TRUE(editor.option("Option3").Value()) << "another MinAccess keeps the option";
}

TEST_F(Editor, EditingEnablesSaveAndSavingStoresTildesAndTheLevel) {
  select("ACTIVE");
  // Saving turns both apostrophes into tildes and leaves the typed tilde alone, so 'x~y' is stored
  // as ~x~y~. Reading turns all three into apostrophes, so a typed tilde does not survive the
  // round trip.
  editor.text("Text1").setText("SELECT Item FROM gItems WHERE Item <> 'x~y'");
  EXPECT_TRUE(editor.button("Command17").Enabled());
  EXPECT_FALSE(editor.button("Command4").Enabled());
  editor.option("Option1").setValue(true);
  editor.Command17_Click();
  EXPECT_EQ(stored("ACTIVE"), "SELECT Item FROM gItems WHERE Item <> ~x~y~");
  EXPECT_EQ(stored("ACTIVE", "MinAccess"), "0");
  EXPECT_EQ(editor.text("Text1").Text(), "SELECT Item FROM gItems WHERE Item <> 'x'y'")
      << "a tilde comes back as '";
  EXPECT_FALSE(editor.button("Command17").Enabled());
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Updated Report: ACTIVE (Tallimar)"}));
}

TEST_F(Editor, DeletingAsksFirstAndConfirmsAlways) {
  select("ODD");
  // Answers are queued before the action that shows the box, and are taken in order. The No
  // belongs to the Delete key, which asks the same question as Command13.
  boxes.answer(ui::vbNo);
  ui::EventArgs del;
  del.KeyCode = ui::vbKeyDelete;
  editor.fire("List1", "KeyDown", del);
  EXPECT_EQ(stored("ODD"), "SELECT 1");
  // Yes answers the question, OK closes the success message.
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  editor.Command13_Click();
  EXPECT_EQ(stored("ODD"), "<none>");
  EXPECT_EQ(editor.list("List1").items(), (std::vector<std::string>{"ACTIVE"}));
  EXPECT_EQ(editor.label("Label4").Caption(), "1");
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"MsgBox|Delete Report|Are you sure you want to delete report: \r\nODD?",
                                      "MsgBox|Delete Report|Are you sure you want to delete report: \r\nODD?",
                                      "MsgBox|Success|Report successfully deleted."}));
  // Two attempts leave one log line, since the declined one logs nothing.
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Deleted Report: ODD (Tallimar)"}));
}

TEST_F(Editor, ANewReportIsNamedInCapitalsRefusedWhenItExistsAndSelected) {
  // The handler runs inside Command14_Click while the input box is open, so it has to be
  // registered before the click.
  modal.on("frmInputBox", [&](ui::Form& f) {
    auto& box = static_cast<reports::frmInputBox&>(f);
    // KeyPress may change the key or set it to 0 to swallow it. The loop does the control's part
    // and appends what is left: the apostrophe and the bar drop out, the letters come back as
    // capitals, giving NEW.
    for (int key : {'n', '\'', 'e', '|', 'w'}) {
      ui::EventArgs e;
      e.KeyAscii = key;
      box.fire("Text2", "KeyPress", e);
      if (e.KeyAscii) box.text("Text2").setText(box.text("Text2").Text() + static_cast<char>(e.KeyAscii));
    }
    EXPECT_EQ(box.text("Text2").Text(), "NEW");
    // Blanks are trimmed and case is ignored, so " active " collides with ACTIVE and the box stays
    // open for another try.
    box.text("Text2").setText(" active ");
    box.Command2_Click();
    EXPECT_TRUE(box.isLoaded());
    box.text("Text2").setText(" new one ");
    ui::EventArgs enter;
    // Return in the text box accepts the title just as Command2 does.
    enter.KeyAscii = ui::vbKeyReturn;
    box.fire("Text2", "KeyPress", enter);
  });
  boxes.answer(ui::vbOK);
  editor.Command14_Click();
  EXPECT_EQ(
      shown(),
      (std::vector<std::string>{
          "MsgBox|Duplicate Report|This report already exists. Please enter a different report name."}));
  // A new report starts with a single blank as its statement and with level 0, hence Option1
  // below.
  EXPECT_EQ(stored("NEW ONE"), " ");
  EXPECT_EQ(stored("NEW ONE", "MinAccess"), "0");
  EXPECT_EQ(editor.list("List1").Text(), "NEW ONE");
  EXPECT_TRUE(editor.option("Option1").Value());
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Created Report: NEW ONE (Tallimar)"}));

  boxes.answer(ui::vbOK);
  editor.Command4_Click();
  EXPECT_EQ(boxes.transcript().back().title, "VM223 : Retrieval Error")
      << "a new report's blank statement fails";
  EXPECT_EQ(boxes.transcript().back().prompt,
            "Could not process request.\r\nThere is a problem with your SQL statement.");
}

TEST_F(Editor, APastedTitleWithAnApostropheOrABarIsRefused) {
  modal.on("frmInputBox", [&](ui::Form& f) {
    // Pasted text does not pass through the KeyPress filter, so the title has to be checked again
    // when Command2 accepts it.
    for (const char* pasted : {"O'NEIL", "A|B"}) {
      testsupport::pasteInto(f.text("Text2"), pasted);
      testsupport::click(f.button("Command2"));
      EXPECT_TRUE(f.isLoaded()) << pasted;
    }
    // Both titles were refused and the box is still open; Command1 cancels it so that the click on
    // Command14 can return.
    f.fire("Command1", "Click");
  });
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  testsupport::click(editor.button("Command14"));
  EXPECT_EQ(shown(),
            std::vector<std::string>(2, "MsgBox|Invalid Value|This entry cannot contain \"'\" or \"|\"."));
  EXPECT_EQ(stored("O'NEIL"), "<none>");
  EXPECT_EQ(stored("A|B"), "<none>");
}

TEST_F(Editor, TheTestRunShowsTheSavedStatementsResult) {
  select("ACTIVE");
  // Filled by the handler, so the check after the run also fails if the output window never
  // opened.
  std::string caption;
  modal.on("frmOutput", [&](ui::Form& f) {
    caption = f.Caption();
    EXPECT_EQ(f.grid("MFG1").TextMatrix(1, 1), "AB-1");
    f.Unload();
  });
  editor.Command4_Click();
  EXPECT_EQ(caption, "Report (Output) - ACTIVE");
}

TEST_F(Editor, TheZoomWindowEditsTheStatementAndWritesItBack) {
  select("ACTIVE");
  modal.on("frmDataZoom", [](ui::Form& f) {
    ui::TextBox& box = f.text("Text1");
    EXPECT_EQ(box.Text(), "SELECT Item FROM gItems WHERE Active = 'YES'");
    EXPECT_FALSE(box.Locked());
    EXPECT_TRUE(f.button("Command13").Visible());
    box.setText("SELECT Item FROM gItems");
    // Command13 hands the text back to the editor, where it counts as an unsaved edit.
    f.button("Command13").click();
  });
  editor.Label2_Click();
  EXPECT_EQ(editor.text("Text1").Text(), "SELECT Item FROM gItems");
  EXPECT_TRUE(editor.button("Command17").Enabled()) << "the written-back statement waits to be saved";
}

TEST_F(Editor, TheMacroListAndTheFieldDictionary) {
  modal.on("frmRepVar", [](ui::Form& f) {
    EXPECT_EQ(f.label("Label20").Caption(), "21");
    const std::string text = f.text("Text1").Text();
    // The 28 characters take in the carriage return, so the first entry must end exactly there;
    // the last 31 show that nothing follows the final entry.
    EXPECT_EQ(text.substr(0, 28), "_!DF_ = Current Date Format\r");
    EXPECT_EQ(text.substr(text.size() - 31), "_&GXACT_ = Transaction Database");
    f.Unload();
  });
  editor.Command2_Click();
  EXPECT_EQ(reports::itemDatabaseFields(false).size(), 69u);
  EXPECT_EQ(reports::transactionDatabaseFields(false).size(), 19u);
  // The flag changes only the tabs before the description here, two against three; index 52 is the
  // 53rd entry.
  EXPECT_EQ(reports::itemDatabaseFields(false)[52], "[invreserved] - Quantity (T50)\t\tQuantity");
  EXPECT_EQ(reports::itemDatabaseFields(true)[52], "[invreserved] - Quantity (T50)\t\t\tQuantity");
  EXPECT_EQ(reports::transactionDatabaseFields(false)[0], "[trans] - txID (AN)\t\t\t\tTransaction ID");
  modal.on("frmSchema", [](ui::Form& f) {
    EXPECT_EQ(f.list("List1").ListCount(), 69);
    EXPECT_EQ(f.list("List2").ListCount(), 19);
    f.Unload();
  });
  // Opened twice on purpose: lists filled on top of the first opening would count 138 and 38.
  editor.Command1_Click();
  editor.Command1_Click();
}

TEST_F(Editor, ResizingStretchesTheStatementBoxAndTheList) {
  editor.Move(0, 0, 16000, 10000);
  // The buttons keep their distance from the right edge: Command5 lands at 15220 and Command4 660
  // further left, at 14560.
  EXPECT_DOUBLE_EQ(editor.button("Command5").Left(), 16000 - 580 - 200);
  EXPECT_DOUBLE_EQ(editor.button("Command4").Left(), 16000 - 580 - 200 - 660);
  EXPECT_DOUBLE_EQ(editor.button("Command14").Top(), editor.Height() - 480 - 530);
  EXPECT_DOUBLE_EQ(editor.text("Text1").Height(), editor.list("List1").Height() - 495);
  EXPECT_DOUBLE_EQ(editor.option("Option2").Top(), editor.label("Label3").Top() + 220);
}

}  // namespace

namespace {

// Another administrator saves the report while this editor shows it: a save that would write over
// it (any change of this opening, the statement or the access level) writes nothing and says so,
// and the other's change stands. With nobody else at work a save writes only what was changed
// here: a statement stored with real apostrophes stays as stored when only the level changes.
TEST_F(Editor, ASaveWritesOnlyWhatWasChangedAndNothingOverAReportChangedMeanwhile) {
  // Stored with real apostrophes, unlike anything the editor writes, so the table shows whether a
  // save touched the statement: untouched it keeps 'YES', rewritten it holds ~YES~.
  const char* const kStored = "SELECT Item FROM gItems WHERE Active = 'YES'";
  struct Case {
    const char* name;
    bool statement;         // this editor changes the statement, else only the access level
    const char* meanwhile;  // what the other administrator saves meanwhile
    const char* sql;
    const char* access;
  } cases[] = {
      {"level, the statement changed meanwhile", false,
       "Update Reports set RepSQL = 'SELECT Item FROM gItems' where RepTitle = 'ACTIVE'",
       "SELECT Item FROM gItems", "1"},
      {"statement, restricted to administrators meanwhile", true,
       "Update Reports set MinAccess = '2' where RepTitle = 'ACTIVE'", kStored, "2"},
      {"level, nobody", false, nullptr, kStored, "2"},
      {"statement, nobody", true, nullptr, "SELECT Item FROM gItems WHERE Active = ~YES~ AND 1 = 1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same row, because the one before may have changed it.
    exec("gTalm.mdb", "Update Reports set RepSQL = ?, MinAccess = '1' where RepTitle = 'ACTIVE'", {kStored});
    // The transcript grows over all cases; this mark separates the boxes of the current one.
    const size_t before = shown().size();
    // ACTIVE may still be selected from the previous case, so going to ODD and back makes the
    // editor read the reset row.
    select("ODD");
    select("ACTIVE");
    if (c.statement) {
      ui::TextBox& sql = editor.text("Text1");
      // Without the cursor at the end, the typed condition could land inside the statement.
      sql.setSelStart(static_cast<int>(sql.Text().size()));
      QTest::keyClicks(sql.widget(), " AND 1 = 1");
    } else {
      testsupport::click(editor.option("Option3"));
    }
    // The other change goes straight to the database after the editor has read the row and before
    // it saves, so the editor still holds the old values.
    if (c.meanwhile != nullptr) {
      exec("gTalm.mdb", c.meanwhile);
      boxes.answer(ui::vbOK);  // the refusal
    }
    testsupport::click(editor.button("Command17"));
    // Both columns are checked in each case: a refused save must leave the editor's own change out
    // as well as keep the other's.
    EXPECT_EQ(stored("ACTIVE"), c.sql);
    EXPECT_EQ(stored("ACTIVE", "MinAccess"), c.access);
    const std::vector<std::string> all = shown();
    const std::vector<std::string> boxesShown(all.begin() + static_cast<long>(before), all.end());
    if (c.meanwhile != nullptr) {
      EXPECT_EQ(boxesShown, (std::vector<std::string>{"MsgBox|Not Saved|" +
                                                      shared::changedMeanwhileText("This report")}));
      EXPECT_TRUE(editor.button("Command17").Enabled()) << "the edit stays to be copied";
    } else {
      EXPECT_TRUE(boxesShown.empty());
      EXPECT_FALSE(editor.button("Command17").Enabled());
    }
  }
}

// A delete of a report changed meanwhile is refused, and a new report whose title another
// administrator created meanwhile is refused as a duplicate: one report of each title stands.
TEST_F(Editor, NeitherADeleteNorANewReportGoesOverAnotherAdministratorsReport) {
  select("ODD");
  exec("gTalm.mdb", "Update Reports set RepSQL = 'SELECT 2' where RepTitle = 'ODD'");
  // Yes answers the question; the OK is for the refusal, which comes only after the question.
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  testsupport::click(editor.button("Command13"));
  EXPECT_EQ(stored("ODD"), "SELECT 2");
  EXPECT_EQ(shown().back(), "MsgBox|Delete Failed|" + shared::changedMeanwhileText("This report"));

  modal.on("frmInputBox", [&](ui::Form& f) {
    f.text("Text2").setText("NEW ONE");
    // The rival row arrives between typing the title and accepting it, so a check made when the
    // box opened would miss it. Its lower-case title must still count as the same one.
    insert("gTalm.mdb", "Reports", {{"RepTitle", "new one"}, {"RepSQL", "SELECT 3"}, {"MinAccess", "2"}});
    testsupport::click(f.button("Command2"));
    f.fire("Command1", "Click");
  });
  boxes.answer(ui::vbOK);
  testsupport::click(editor.button("Command14"));
  EXPECT_EQ(shown().back(),
            "MsgBox|Duplicate Report|This report already exists. Please enter a different report name.");
  dao::Database db = site.open("gTalm.mdb");
  dao::Recordset rs = db.OpenRecordset("Select RepSQL from Reports where RepTitle = 'NEW ONE'");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(vb::CStr(rs["RepSQL"].Value()), "SELECT 3");
  // A second row under this title would mean that both reports were created.
  rs.MoveNext();
  EXPECT_TRUE(rs.EOF_());
}

}  // namespace
