// The report menu and the report viewer: the catalogue tree, the custom-report button, the
// maximize preference, running, the field alignment and the viewer's export, copy and print.
#include <gtest/gtest.h>

#include <set>

#include "generator_fixture.h"
#include "host/context.h"
#include "host/settings.h"
#include "platform/platform.h"
#include "registry/registry.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/menu/frmReports.h"
#include "reports/reportstate.h"
#include "support/germandesktop.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists.h"
#include "ui/tree.h"
#include "workbook/workbook.h"

namespace {

using reporttest::GeneratorTest;

// Fixture for the report menu, whose tests drive the real form through its controls and click
// handlers. The form builds its tree, button state and check box when it loads, from the settings,
// the host context and the registry. A test that changes one of these must therefore unload the
// form or load the list again before it looks. Running a report from the menu opens the viewer as
// a modal form, which the tests observe through the modal handlers.
class ReportMenu : public GeneratorTest {
 protected:
  // Hands out the same form each time; after an Unload, the next use of a control loads it afresh.
  reports::frmReports& menu() { return ui::form<reports::frmReports>(); }
};

TEST_F(ReportMenu, TheTreeHoldsEveryReportOnceUnderItsGroupAndFollowsTheReorderTrigger) {
  ui::TreeView& tv = menu().tree("TV1");
  ASSERT_EQ(tv.roots().size(), 8u);
  EXPECT_EQ(tv.roots()[0]->Text(), "Item Reports (20)");
  std::set<int> numbers;
  std::size_t reports = 0;
  for (ui::Node* group : tv.roots()) {
    EXPECT_FALSE(group->Expanded());
    for (ui::Node* r : group->children()) {
      // Report keys are an underscore and the report number, so "_32" gives 32. Group keys start
      // with N instead.
      numbers.insert(std::stoi(r->Key().substr(1)));
      ++reports;
    }
  }
  EXPECT_EQ(reports, 48u);
  // The same figure for the nodes and for the distinct numbers means that no report appears twice.
  EXPECT_EQ(numbers.size(), 48u);
  EXPECT_EQ(*numbers.rbegin(), 90);
  // The second highest number is 47, so apart from 90 the numbers lie close together with no other
  // stray one.
  EXPECT_EQ(*std::prev(numbers.end(), 2), 47);
  // The number in brackets is the position in the menu, not the report number: report 32 is shown
  // as [09].
  EXPECT_EQ(tv.Nodes("_32")->Text(), "[09] Item listing (all) by by lead time.");
  EXPECT_EQ(tv.Nodes("_30")->Text(), "[32] Items below reorder point.");
  host::settings().ReorderAtOrBelow = 1;
  // The captions are made while the list is loaded, so the changed setting shows only after
  // loading it again.
  menu().LoadAvailableReports();
  EXPECT_EQ(tv.Nodes("_45")->Text(), "[33] Items at or below reorder point. (In grid format)");
  EXPECT_EQ(tv.Nodes("_35")->Text(), "[34] Items at or below reorder point with on-order totals.");
  menu().cmdExpandAll_Click();
  EXPECT_TRUE(tv.Nodes("N8")->Expanded());
  menu().cmdCollapseAll_Click();
  EXPECT_FALSE(tv.Nodes("N1")->Expanded());
}

// Any one of the three is enough to enable the button: level "2", the super user list or option
// 24. A case with none of them leaves it disabled.
TEST_F(ReportMenu, TheCustomReportButtonFollowsTheLevelTheSuperUserListAndOptionA24) {
  struct Case {
    const char* level;
    int superUser;
    char a24;
    bool enabled;
  } cases[] = {{"2", 0, '0', true},
               {"1", 1, '0', true},
               {"1", 0, '0', false},
               {"0", 0, '1', true},
               {"0", 0, '0', false}};
  for (const Case& c : cases) {
    host::ctx().UserLevel = c.level;
    host::ctx().SuperUser = c.superUser;
    host::ctx().OptionFlags[24] = c.a24;
    // Forces a reload on the next line, since the button takes its state from the context when the
    // form loads.
    menu().Unload();
    EXPECT_EQ(menu().button("Command1").Enabled(), c.enabled) << c.level << c.superUser << c.a24;
  }
}

TEST_F(ReportMenu, TheMaximizePreferenceComesFromTheRegistryAndIsWrittenOnClose) {
  // Only the exact text "1" ticks the box; another number or a text that is no number counts as
  // off and raises no error.
  for (const char* stored : {"1", "0", "2", "x"}) {
    registry::writeRaw("Software\\KelvastConsole", "TQ_RepMax", registry::REG_SZ, stored);
    menu().Unload();
    EXPECT_EQ(menu().check("Check1").Value(), std::string(stored) == "1" ? 1 : 0) << stored;
  }
  // The last value stored above was "x", so a "1" found afterwards can only have been written by
  // closing the form.
  menu().check("Check1").setValue(1);
  menu().Command2_Click();
  EXPECT_FALSE(menu().isLoaded());
  registry::GetRegistryValue("Software\\KelvastConsole", "TQ_RepMax");
  EXPECT_EQ(registry::state().RegReadValue, vb::Variant("1"));
}

TEST_F(ReportMenu, AGroupDoesNotRunAndEnterOrADoubleClickRunsAReport) {
  ui::TreeView& tv = menu().tree("TV1");
  tv.Nodes("N1")->setSelected(true);
  // A single answer is enough, because the double click on the group must not bring up a second
  // box.
  boxes.answer(ui::vbOK);
  menu().Command4_Click();         // the run button says that a group is no report
  menu().fire("TV1", "DblClick");  // a double click opens or closes the group, and says nothing
  EXPECT_TRUE(modal.shown().empty());
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].prompt, "You must select a report before continuing.");
  // One handler serves both runs below, the one by the Enter key and the one by the double click.
  modal.on("frmRepDisplay", [](ui::Form& f) { f.Unload(); });
  tv.Nodes("_27")->setSelected(true);
  ui::EventArgs enter;
  enter.KeyCode = ui::vbKeyReturn;
  menu().fire("TV1", "KeyDown", enter);
  menu().fire("TV1", "DblClick");
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"frmRepDisplay", "frmRepDisplay"}));
}

// Blanks on both sides are removed before padding: "  12.5 " becomes four characters and gets four
// blanks for a width of 8. The padding has a ceiling, so "x" in a width of 200 gets 116 blanks and
// not 199. A text longer than the field is never cut.
TEST(PadRight, RightAlignsInTheFieldAndKeepsAnOverlongTextWhole) {
  struct Case {
    const char* text;
    int width;
    std::string result;
  } cases[] = {
      {"  12.5 ", 8, "    12.5"},
      {"12345678", 8, "12345678"},
      {"x", 200, std::string(116, ' ') + "x"},
      {"123456789", 8, "123456789"},
      {"", 3, "   "},
  };
  for (const Case& c : cases) EXPECT_EQ(reports::PadRight(c.text, c.width), c.result) << c.text;
}

class Viewer : public GeneratorTest {
 protected:
  // The viewer of report 27 (the warehouse listing) with `steps` run while it is shown.
  void withViewer(const std::function<void(reports::frmRepDisplay&)>& steps) {
    // The handler must be in place before the run button is clicked. It holds `steps` by
    // reference, which is fine because the viewer is shown and closed before this call returns.
    modal.on("frmRepDisplay", [&](ui::Form& f) {
      steps(static_cast<reports::frmRepDisplay&>(f));
      f.Unload();
    });
    ui::form<reports::frmReports>().tree("TV1").Nodes("_27")->setSelected(true);
    ui::form<reports::frmReports>().Command4_Click();
  }
};

TEST_F(Viewer, CopiesTheWholeReportOrTheSelectedLine) {
  // The answers are used up in order: Cancel for the first click; No and the OK of the message for
  // the second; Yes and OK for the third. No asks for the selected line, Yes for the whole report.
  boxes.answer(ui::vbCancel).answer(ui::vbNo).answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
  withViewer([&](reports::frmRepDisplay& v) {
    EXPECT_EQ(v.list("List1").HorizontalExtent(), 1800) << "wide lines scroll sideways";
    ui::setClipboardText("before");
    v.Command3_Click();
    EXPECT_EQ(ui::ClipboardText(), "before");
    v.Command3_Click();
    // With nothing selected the clipboard is emptied, unlike after Cancel, which leaves "before"
    // in place.
    EXPECT_EQ(ui::ClipboardText(), "") << "no line selected";
    v.Command3_Click();
    std::string all;
    for (const std::string& line : v.list("List1").items()) all += line + "\r\n";
    EXPECT_EQ(ui::ClipboardText(), all);
  });
  // Index 2 is the message of the second click, after the questions of the first two, so success
  // is reported even for an empty selection.
  EXPECT_EQ(shown()[2], "MsgBox|Success|Information has been copied to your clipboard.");
}

TEST_F(Viewer, ExportsEveryLineIntoColumnAInCourier) {
  withViewer([&](reports::frmRepDisplay& v) {
    v.Command1_Click();
    EXPECT_TRUE(v.list("List1").Visible());
    const int n = v.list("List1").ListCount();
    // The label keeps the last progress value, reckoned from the lines before the current one and
    // cut to a whole number. With 10 lines it ends at 90%, not at 100%.
    EXPECT_EQ(v.label("Label2").Caption(), " " + std::to_string(100 * (n - 1) / n) + "%");
  });
  const ui::ShownBox& opened = boxes.transcript().back();
  // Opening the finished workbook is recorded as a box whose prompt is the path of the file.
  ASSERT_EQ(opened.kind, "ShellOpen");
  const workbook::Workbook book = workbook::read(opened.prompt);
  EXPECT_EQ(book.displayText(1, 1), "[41] WAREHOUSE LISTING (ALL).");
  EXPECT_EQ(book.cell(1, 1)->style.fontName, "Courier");
  EXPECT_EQ(book.displayText(4, 1), "Warehouse : Location");
  // A missing width counts as 0, so it fails the comparison instead of throwing.
  EXPECT_NEAR(book.columnWidth(1).value_or(0), 90, 1);
}

class GermanDesktopViewer : public Viewer {
 protected:
  // As a member it is set up with the fixture, before the test body runs, and lasts until the
  // fixture is destroyed.
  testsupport::GermanDesktop desktop;
};

// On a German desktop the viewer's workbook gives its column the width of its lines, written with
// a point ("90.7109375", never "90,7109375", which a spreadsheet program refuses).
TEST_F(GermanDesktopViewer, TheExportWritesItsColumnWidthWithAPoint) {
  withViewer([&](reports::frmRepDisplay& v) { testsupport::click(v.button("Command1")); });
  const ui::ShownBox& opened = boxes.transcript().back();
  ASSERT_EQ(opened.kind, "ShellOpen");
  // Takes the numbers as they are written in the sheet. Reading the workbook alone would return a
  // value and hide which decimal sign was used.
  const std::vector<std::string> numbers = testsupport::sheetNumbers(opened.prompt);
  ASSERT_FALSE(numbers.empty());
  EXPECT_EQ(numbers[0], "90.7109375");
  EXPECT_NEAR(workbook::read(opened.prompt).columnWidth(1).value_or(0), 90.71, 0.01);
}

TEST_F(Viewer, ExportWithNoSpreadsheetProgramSaysWhereTheWorkbookIs) {
  boxes.answer(ui::vbOK);
  platform::setShellOpenHook([](const std::string&) { return false; });  // nothing opens .xlsx
  withViewer([&](reports::frmRepDisplay& v) { v.Command1_Click(); });
  const ui::ShownBox& told = boxes.transcript().back();
  EXPECT_EQ(told.title, "Workbook Saved");
  // The path follows the colon and line break of the message; adding 3 skips exactly those
  // characters. The colon of a drive letter is not followed by a line break and so can't match.
  const std::string path = told.prompt.substr(told.prompt.find(":\r\n") + 3);
  EXPECT_EQ(workbook::read(path).displayText(1, 1), "[41] WAREHOUSE LISTING (ALL).");
  // The workbook was saved, so a program that can't be started must not be reported as the failed
  // export VM219.
  for (const ui::ShownBox& b : boxes.transcript()) EXPECT_EQ(b.title.find("VM219"), std::string::npos);
}

TEST_F(Viewer, PrintsEachLineAsAPageLineWithNonBreakingBlanks) {
  // The first template line takes the report and the second has markers of its own, to show that
  // only the template's markers are filled.
  writeTemplate("tblrpt.htm", {"<p>before *FXXX after</p>", "<i>*F50* *F60*</i>"});
  insert("gTalm.mdb", "gWH", {{"Warehouse", "A<1"}, {"Location", "Bldg 2"}});
  modal.on("frmPrint", [](ui::Form& f) { f.Unload(); });
  withViewer([&](reports::frmRepDisplay& v) {
    // Looks like a marker and ends in two blanks: the page must keep the *F50* as text and drop
    // the blanks at the end.
    v.list("List1").AddItem("*F50* CMP.JPG  ");
    v.list("List1").AddItem("");
    v.Command8_Click();
  });
  const std::string text = page();
  // Only the first report line takes the place of the marker, between "before" and "after". The
  // remaining lines follow below that template line, each ending in a break.
  EXPECT_EQ(text.substr(0, text.find("\r\n")),
            "<p>before [41]&nbsp;WAREHOUSE&nbsp;LISTING&nbsp;(ALL).<br> after</p>");
  EXPECT_NE(text.find("\r\nA&lt;1:&nbsp;Bldg&nbsp;2<br>\r\n"), std::string::npos);
  // The empty line becomes a lone break, so the spacing of the report survives. A blank line then
  // separates the report from the rest of the template.
  EXPECT_NE(text.find("\r\n*F50*&nbsp;CMP.JPG<br>\r\n<br>\r\n\r\n<i>Jane Smith 12</i>\r\n"),
            std::string::npos);
}

}  // namespace
