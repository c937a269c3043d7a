// The reporting options window: the header choice, the picture file, the legend and the save.
#include <gtest/gtest.h>

#include "report_fixture.h"
#include "reports/print/frmRepHdr.h"
#include "reports/print/header.h"
#include "reports/reportstate.h"
#include "shared/loadedrows.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/convert.h"

namespace {

using reporttest::ReportTest;

// Drives the window frmRepHdr on top of ReportTest: open() runs a test's steps inside the modal
// window, and row() reads back what really reached the eKeys table.
class ReportingOptions : public ReportTest {
 protected:
  // The handler is registered before Show because a modal Show does not return until the window is
  // done, so the steps run from inside it. LoadReportHeader comes first so that the report state
  // reflects the rows the test has just prepared. The steps are held by reference, which is enough
  // because they are used before open() returns.
  void open(const std::function<void(reports::frmRepHdr&)>& steps) {
    modal.on("frmRepHdr", [&](ui::Form& f) {
      auto& w = static_cast<reports::frmRepHdr&>(f);
      steps(w);
      // A successful save has already unloaded the window, so Command15 is clicked only when the
      // steps left it loaded.
      if (w.isLoaded()) w.Command15_Click();
    });
    reports::LoadReportHeader();
    ui::form<reports::frmRepHdr>().Show(ui::vbModal);
  }
  std::string row(const char* variable) {
    dao::Database db = site.open("gCtrl.mdb");
    dao::Recordset rs = db.OpenRecordset("Select [Value] from eKeys where Variable = ?", {variable});
    return rs.EOF_() ? "<none>" : vb::CStr(rs["Value"].Value());
  }
};

TEST_F(ReportingOptions, ShowsTheStoredChoiceAndTheLegend) {
  setHeaderRows("1", "/logos/own.jpg");
  open([](reports::frmRepHdr& w) {
    EXPECT_TRUE(w.option("Option2").Value());
    // The row was written in mixed case; the window shows the path in upper case.
    EXPECT_EQ(w.text("Text1").Text(), "/LOGOS/OWN.JPG");
    EXPECT_TRUE(w.button("Command1").Enabled());
    ui::ListBox& legend = w.list("List1");
    ASSERT_EQ(legend.ListCount(), 61);
    // In the source each pair of backslashes is one character, so the entry reads as four slashes,
    // USER and four backslashes.
    EXPECT_EQ(legend.List(0), "////USER\\\\\\\\ = User Name");
    EXPECT_EQ(legend.List(60), "*F62* = Sub-Type");
    // Choosing Option1 must take effect at once: both picture buttons go dead without a save or a
    // reload.
    w.option("Option1").setValue(true);
    EXPECT_FALSE(w.button("Command1").Enabled());
    EXPECT_FALSE(w.button("Command2").Enabled());
  });
}

TEST_F(ReportingOptions, ChoosesOnlyPictureFilesAndKeepsThePathWhenCancelled) {
  // The answers are used up in order: the first click is cancelled, the second picks notes.txt and
  // needs the OK for the refusal box, the third picks Logo.Jpg.
  boxes.cancelDialog().answerFile("/tmp/notes.txt").answer(ui::vbOK).answerFile("/tmp/Logo.Jpg");
  open([](reports::frmRepHdr& w) {
    w.option("Option2").setValue(true);
    w.Command1_Click();
    EXPECT_EQ(w.text("Text1").Text(), "");
    w.Command1_Click();
    EXPECT_EQ(w.text("Text1").Text(), "");
    w.Command1_Click();
    EXPECT_EQ(w.text("Text1").Text(), "/TMP/LOGO.JPG");
  });
  // File dialogs are recorded too: entry 0 is the cancelled one, entry 1 the choice of notes.txt,
  // so the refusal is entry 2.
  EXPECT_EQ(shown()[2], "MsgBox|Invalid Selection|Invalid image format selected.");
}

TEST_F(ReportingOptions, SavesTheChoiceAndRefusesAnOwnHeaderWithoutAPicture) {
  // One OK is for the box about the missing picture, the other for the success box.
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  open([](reports::frmRepHdr& w) {
    w.option("Option2").setValue(true);
    w.Command16_Click();
    EXPECT_TRUE(w.isLoaded());
    // The apostrophe shows that the path reaches the table intact although it would end a quoted
    // SQL text.
    w.text("Text1").setText("/tmp/o'brien logo.jpg");
    w.Command16_Click();
    EXPECT_FALSE(w.isLoaded());
  });
  EXPECT_EQ(shown(), (std::vector<std::string>{
                         "MsgBox|Missing Field|Your selected header image is blank. Please select an image.",
                         "MsgBox|Save Successful|Reporting options successfully saved."}));
  EXPECT_EQ(row("rptHeader"), "1");
  EXPECT_EQ(row("rptFile"), "/TMP/O'BRIEN LOGO.JPG");
  // Two saves were tried but one line is logged: the refused one leaves no entry.
  EXPECT_EQ(logLines(), (std::vector<std::string>{"Reporting options saved. (Tallimar)"}));

  boxes.answer(ui::vbOK);
  open([](reports::frmRepHdr& w) {
    w.option("Option1").setValue(true);
    w.Command16_Click();
  });
  // Going back to Option1 also clears the picture: rptFile becomes a single space, and the row
  // stays in place.
  EXPECT_EQ(row("rptHeader"), "0");
  EXPECT_EQ(row("rptFile"), " ");
  reports::LoadReportHeader();
  EXPECT_FALSE(reports::reportState().OwnHeader);
  // The stored space is read back as an empty path.
  EXPECT_EQ(reports::reportState().HeaderPath, "");

  // Rows that are missing are added: the success box never stands for a choice not stored.
  exec("gCtrl.mdb", "Delete * from eKeys where Variable = 'rptHeader' or Variable = 'rptFile'");
  boxes.answer(ui::vbOK).answer(ui::vbOK);  // the window's load reports the missing rows first
  open([](reports::frmRepHdr& w) {
    w.option("Option2").setValue(true);
    w.text("Text1").setText("/srv/logo.png");
    w.Command16_Click();
  });
  EXPECT_EQ(shown().back(), "MsgBox|Save Successful|Reporting options successfully saved.");
  EXPECT_EQ(row("rptHeader"), "1");
  EXPECT_EQ(row("rptFile"), "/SRV/LOGO.PNG");
}

TEST_F(ReportingOptions, AFailedSaveReportsVM128AndKeepsTheWindowOpen) {
  boxes.answer(ui::vbOK);
  open([&](reports::frmRepHdr& w) {
    // The table is dropped from inside the window, after it has loaded its rows, so that the
    // failure falls on the save and not on the load.
    exec("gCtrl.mdb", "Drop Table eKeys");
    w.option("Option2").setValue(true);
    w.text("Text1").setText("/tmp/logo.jpg");
    w.Command16_Click();
    EXPECT_TRUE(w.isLoaded());
  });
  // One box in the whole test also proves that no success message followed the failure. It is an
  // ASSERT because entry 0 is read next.
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM128 : Update Failed");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"ERROR: VM128 : Update Failed (Tallimar)"}));
}

TEST_F(ReportingOptions, TheOwnPictureIsShownEnlargedOnlyWhenItCanBeRead) {
  setHeaderRows("1", (site.root() + "/missing.jpg").c_str());
  open([](reports::frmRepHdr& w) { w.Command2_Click(); });
  // The picture file does not exist, so Command2 must not open a second window; if it did, its
  // name would follow frmRepHdr here.
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"frmRepHdr"}));
  // The handler unloads frmBigLogo straight away so that its own modal Show can end and control
  // returns to the steps.
  modal.on("frmBigLogo", [](ui::Form& f) { f.Unload(); });
  open([](reports::frmRepHdr& w) { w.Image1_Click(); });
  EXPECT_EQ(modal.shown().back(), "frmBigLogo");
}

}  // namespace

namespace {

// Another administrator saves a header while this window is open. A save that changes nothing
// here writes nothing, so the other's header stays on every printout; a save that would write over
// it writes nothing and says so. With nobody else at work the choice is stored as before.
TEST_F(ReportingOptions, ASaveWritesOnlyWhatWasChangedAndNothingOverAnotherAdministratorsHeader) {
  struct Case {
    const char* name;
    bool chooseOwn;  // this window chooses an own header, else it is saved unchanged
    bool otherSaves;
    // header and file are the rows expected at the end. In the second case this window wants
    // /SRV/MINE.JPG, but /SRV/THEIRS.JPG must survive.
    const char* header;
    const char* file;
    bool refused;
  } cases[] = {
      {"unchanged, the other chose an own header", false, true, "1", "/SRV/THEIRS.JPG", false},
      {"an own header, the other chose one too", true, true, "1", "/SRV/THEIRS.JPG", true},
      {"an own header, nobody", true, false, "1", "/SRV/MINE.JPG", false},
      {"unchanged, nobody", false, false, "0", " ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts again from the standard header, whatever the previous one stored.
    setHeaderRows("0", " ");
    // The transcript keeps growing over the cases, so the size before the case is needed to prove
    // that it showed exactly one box.
    const size_t before = shown().size();
    boxes.answer(ui::vbOK);
    open([&](reports::frmRepHdr& w) {
      if (c.chooseOwn) {
        testsupport::click(w.option("Option2"));
        w.text("Text1").setText("/srv/mine.jpg");
      }
      // The other save happens after the window has loaded its values and before its own save,
      // which is the moment the conflict check has to notice.
      if (c.otherSaves) setHeaderRows("1", "/SRV/THEIRS.JPG");
      testsupport::click(w.button("Command16"));
      // A refused save leaves the window open with the user's choice; open() then closes it.
      EXPECT_EQ(w.isLoaded(), c.refused);
    });
    EXPECT_EQ(row("rptHeader"), c.header);
    EXPECT_EQ(row("rptFile"), c.file);
    EXPECT_EQ(shown().size(), before + 1);
    EXPECT_EQ(shown().back(),
              c.refused ? "MsgBox|Not Saved|" + shared::changedMeanwhileText("The report header setting")
                        : "MsgBox|Save Successful|Reporting options successfully saved.");
  }
}

}  // namespace
