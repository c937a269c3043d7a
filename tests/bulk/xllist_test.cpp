// The import window's status list as a user reads it: the line of a run that a spreadsheet program
// stopped is read to its end by scrolling sideways, and the next run, started while the list is
// scrolled, paints nothing over the window below the list.
#include <gtest/gtest.h>

#include <QImage>
#include <QListView>
#include <QScrollBar>
#include <QTest>

#include "support/listends.h"
#include "support/spreadsheetprogram.h"
#include "ui/screen.h"
#include "xlimport_fixture.h"

namespace bulktest {
namespace {

// The window as it is shown below the list, down to the label "Transaction Summary:".
QImage belowTheList(bulk::frmXLImport& w) {
  return testsupport::shownBelow(w.list("List1").widget(), w.label("Label1").widget());
}

// Ten rows; a spreadsheet program opens the workbook while the fourth mark goes in, and the run
// stops before line item 9 with the long red line that says why. Scrolled to the end, its last
// words are read. The list then scrolled to its last line (a click in it, End) and sideways to
// the end of its lines, the program closed and the import run again by its button: the window
// below the list is as it was.
TEST_F(XLImport, TheStopLineIsReadToItsEndAndTheNextRunPaintsNothingBelowTheList) {
  workbookOf(std::vector<Cells>(10, Cells{"P1", "1"}));
  testsupport::SpreadsheetProgram program(path);
  window().Show();
  runWith(path, [&](workbook::EditStep s, int edit) {
    if (s == workbook::EditStep::PackageWriting && edit == 1) program.load();
    if (s == workbook::EditStep::PackageWriting && edit == 4) program.lock();
  });
  ASSERT_TRUE(red());
  const std::vector<std::string> shown = lines();
  const auto stop = std::find_if(shown.begin(), shown.end(), [](const std::string& line) {
    return line.ends_with("Import stopped before line item 9; the next run imports the rows left.");
  });
  ASSERT_NE(stop, shown.end());
  auto* view = static_cast<QListView*>(window().list("List1").widget());
  EXPECT_EQ(testsupport::lineEndHidden(view, static_cast<int>(stop - shown.begin())), "");

  const QImage before = belowTheList(window());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(100, 20));
  testsupport::pressKey(view, Qt::Key_End);
  testsupport::pressKey(view->horizontalScrollBar(), Qt::Key_End);
  ASSERT_GT(view->verticalScrollBar()->value(), 0);
  ASSERT_GT(view->horizontalScrollBar()->value(), 0);
  program.close();
  QTest::mouseClick(window().button("Command13").widget(), Qt::LeftButton);
  EXPECT_FALSE(red());
  ui::DoEvents();
  EXPECT_TRUE(belowTheList(window()) == before) << "a band over the window below the list";
}

}  // namespace
}  // namespace bulktest
