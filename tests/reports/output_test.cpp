// The report output window: copying, sorting, resizing, the CSV and workbook exports and the
// printout of the grid().
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/context.h"
#include "host/settings.h"
#include "platform/platform.h"
#include "report_fixture.h"
#include "reports/output/frmOutput.h"
#include "reports/print/frmPrint.h"
#include "support/figures.h"
#include "support/germandesktop.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/screen.h"
#include "vb/strings.h"
#include "workbook/workbook.h"

namespace {

using reporttest::ReportTest;

// Drives the report output window through its grid MFG1 and checks what comes out: the grid's
// order, the boxes and dialogs recorded in the transcript, the exported files, the printed page
// and the log lines. A test fills the grid with titles in row 0 and records below, sets a caption
// where the report's title matters, then calls a button's handler or fires a grid event. Answers
// for the dialogs are queued in boxes before the call that opens them, because that call runs
// through to its last box. The window's SortDirection is kept from one title double-click to the
// next, so the order of those clicks matters.
class OutputWindow : public ReportTest {
 protected:
  OutputWindow() : output(ui::form<reports::frmOutput>()) {}
  ui::FlexGrid& grid() { return output.grid("MFG1"); }
  // Titles and records, column 0 left empty.
  void fill(const std::vector<std::vector<std::string>>& rows) {
    // The title row decides the width, so rows must hold at least that row. Three titles give four
    // columns, 0 to 3, with the texts in 1 to 3; a record longer than its titles would go past the
    // last column.
    grid().setRows(static_cast<int>(rows.size()));
    grid().setCols(static_cast<int>(rows[0].size()) + 1);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        grid().setTextMatrix(static_cast<int>(r), static_cast<int>(c) + 1, rows[r][c]);
  }
  // Reads from row 1 and so leaves the title out; an empty last row comes back as an empty string.
  std::vector<std::string> column(int c) {
    std::vector<std::string> out;
    for (int r = 1; r < grid().Rows(); ++r) out.push_back(grid().TextMatrix(r, c));
    return out;
  }
  // The event is fired without a cell, so the click beforehand is what tells the window which
  // title was meant.
  void doubleClickTitle(int col) {
    grid().clickCell(0, col);
    output.fire("MFG1", "DblClick");
  }
  // A reference to the form that ui::form returns, so the window's own code and the tests work on
  // the same grid and captions.
  reports::frmOutput& output;
};

TEST_F(OutputWindow, CsvQuotesWhatNeedsQuotingAndLeavesTheEmptyLastRowOut) {
  // A comma, an apostrophe, a quote and a line break each put the value in quotes, and inner
  // quotes are doubled: say "hi" becomes "say ""hi""". Plain values such as 12.5 stay bare, and
  // WASHER's missing quantity stays as nothing between two commas.
  fill({{"ITEM", "QTY", "NOTE"},
        {"BOLT, HEX", "12.5", "O'Neil"},
        {"NUT", "3", "say \"hi\""},
        {"WASHER", "", "two\r\nlines"},
        {"", "", ""}});  // the empty row a grid report keeps after its records
  EXPECT_EQ(reports::gridCsv(grid()),
            "ITEM,QTY,NOTE\r\n\"BOLT, HEX\",12.5,\"O'Neil\"\r\nNUT,3,\"say \"\"hi\"\"\"\r\n"
            "WASHER,,\"two\r\nlines\"\r\n");
  // With one column the empty last row would be just a line end, so this case shows that it is
  // dropped there too and only the title line remains.
  fill({{"ON HAND"}, {""}});
  EXPECT_EQ(reports::gridCsv(grid()), "ON HAND\r\n");
}

TEST_F(OutputWindow, TheCsvExportAsksForAFileAndConfirmsOrReportsVM250) {
  fill({{"ITEM"}, {"A1"}});
  // The text after "Report (Output) - " becomes the proposed file name, with its slashes turned
  // into hyphens because a slash would separate folders: 12/01/2026 gives 12-01-2026.
  output.setCaption("Report (Output) - Transactions by Item (12/01/2026 - 12/13/2026)");
  const std::string file = site.root() + "/out.csv";
  // Two answers in the order they are used: the path for the file dialog, then OK for the message
  // that follows the export.
  boxes.answerFile(file).answer(ui::vbOK);
  output.Command3_Click();
  // Opened in binary so that the line ends are compared as the bytes written, CR and LF.
  std::ifstream in(file, std::ios::binary);
  std::stringstream written;
  written << in.rdbuf();
  EXPECT_EQ(written.str(), "ITEM\r\nA1\r\n");
  EXPECT_EQ(shown().back(), "MsgBox|Success|Data successfully exported.");
  // The dialog opens in the exports folder, the report's title as the file's name.
  EXPECT_EQ(boxes.transcript().front().start,
            platform::ExportsFolder() + "/Transactions by Item (12-01-2026 - 12-13-2026).csv");

  // After a cancel the file dialog is still the last box shown, so neither a success nor an error
  // message followed it.
  boxes.cancelDialog();
  output.Command3_Click();
  EXPECT_EQ(shown().back(), "FileSave|Select location and filename to save file|CSV File (*.csv)|*.csv");

  // The box gives the system's reason: a folder that is not there, a name past the limit.
  boxes.answerFile(site.root() + "/missing/out.csv").answer(ui::vbOK);
  output.Command3_Click();
  EXPECT_EQ(
      shown().back(),
      "MsgBox|VM250 : File Error|Could not export data to file.\r\n(Tallimar: 75: Path/File access error: "
      "No such file or directory)");
  // The name is 304 bytes long with its extension, past the 255 bytes a file name may have, while
  // its folder does exist.
  boxes.answerFile(site.root() + "/" + std::string(300, 'x') + ".csv").answer(ui::vbOK);
  output.Command3_Click();
  EXPECT_EQ(
      shown().back(),
      "MsgBox|VM250 : File Error|Could not export data to file.\r\n(Tallimar: 75: Path/File access error: "
      "File name too long)");
  // A full disk: an export larger than the stream's buffer fails in its write, and says so.
  std::vector<std::vector<std::string>> rows{{"ITEM"}};
  // These are 1999 records of 21 to 24 bytes with their line ends, nearly 47,000 bytes in all. A
  // file of a few bytes could sit in the buffer until the stream is closed and would not exercise
  // a write that fails midway.
  for (int r = 1; r < 2000; ++r) rows.push_back({"BOLT-HEX-M12-ZINC-" + std::to_string(r)});
  fill(rows);
  boxes.answerFile("/dev/full").answer(ui::vbOK);
  output.Command3_Click();
  EXPECT_EQ(
      shown().back(),
      "MsgBox|VM250 : File Error|Could not export data to file.\r\n(Tallimar: 75: Path/File access error: "
      "No space left on device)");
  // One line for each of the three failures. The successful export and the cancelled dialog add
  // none, and the system's reason appears in the box but not in the log.
  EXPECT_EQ(logLines(), std::vector<std::string>(3, "ERROR: VM250 : File Error (Tallimar)"));
}

TEST_F(OutputWindow, TheWorkbookExportKeepsTextsAsTextsNumbersAsNumbersAndMarksTheTitles) {
  fill({{"ITEM", "QTY", "DATE"},
        {"0042", "12.5", "03/15/2020"},
        {"two\r\nlines", "", "x"},
        {"A", "-3", "y"},
        {"", "", ""}});
  output.setCaption("Report (Output) - Capacity Percentage by Item");
  output.Command1_Click();
  // Stops the test here when nothing was shown, since back() on an empty transcript is undefined.
  ASSERT_FALSE(boxes.transcript().empty());
  const ui::ShownBox& opened = boxes.transcript().back();
  ASSERT_EQ(opened.kind, "ShellOpen");
  // The workbook must not be written below the program's own folder.
  EXPECT_EQ(opened.prompt.find(site.programPath()), std::string::npos);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix;
  // what follows the hyphen differs from one export to the next.
  EXPECT_EQ(std::filesystem::path(opened.prompt).filename().string().rfind("Capacity Percentage by Item-", 0),
            0u)
      << opened.prompt;
  const workbook::Workbook book = workbook::read(opened.prompt);
  // Grid row r becomes sheet row r + 1 while the column numbers stay the same, because grid column
  // 0 is not exported. The empty grid row 4 would therefore be sheet row 5.
  EXPECT_EQ(book.cell(5, 1), nullptr) << "the empty last row stays out";
  EXPECT_TRUE(book.cell(1, 3)->style.bold);
  EXPECT_EQ(book.cell(1, 4), nullptr) << "no title fill beyond the written columns";
  // As a number 0042 would lose its leading zeros, so it has to arrive as a text, whereas 12.5
  // beside it becomes a number.
  EXPECT_EQ(book.cell(2, 1)->kind, workbook::Cell::Kind::Text);
  EXPECT_EQ(book.displayText(2, 1), "0042");
  EXPECT_EQ(book.cell(2, 2)->kind, workbook::Cell::Kind::Number);
  EXPECT_EQ(book.displayText(2, 3), "03/15/2020");
  // The line break inside the cell, CR and LF together, turns into a single blank.
  EXPECT_EQ(book.displayText(3, 1), "two lines");
  EXPECT_EQ(book.displayText(4, 2), "-3");
  EXPECT_EQ(book.cell(1, 1)->style.fill, 0x824EFCu);
  EXPECT_EQ(output.label("Label2").Caption(), "75%");
  EXPECT_TRUE(grid().Visible());
}

class GermanDesktopOutputWindow : public OutputWindow {
 protected:
  // A member of the derived fixture, so it is constructed after the window's reference is bound in
  // the base and destroyed before the base is.
  testsupport::GermanDesktop desktop;
};

// On a German desktop the output grid's workbook holds its numbers and column widths with a point.
TEST_F(GermanDesktopOutputWindow, TheWorkbookExportWritesNumbersAndWidthsWithAPoint) {
  fill({{"ITEM", "COST", "QTY"}, {"P-1", "22.40", "4.5"}, {"", "", ""}});
  output.setCaption("Report (Output) - Costs");
  // Here the window is shown and the button itself clicked, so the export runs by the way a user
  // starts it and not by a direct call of the handler.
  output.Show();
  testsupport::click(output.button("Command1"));
  ASSERT_FALSE(boxes.transcript().empty());
  ASSERT_EQ(boxes.transcript().back().kind, "ShellOpen");
  const std::string path = boxes.transcript().back().prompt;
  const std::vector<std::string> numbers = testsupport::sheetNumbers(path);
  // Looks at the numbers as the sheet stores them; a comma in one of them would mean that the
  // desktop's decimal sign had reached the file.
  for (const std::string& n : numbers) EXPECT_EQ(n.find(','), std::string::npos) << n;
  // The cell's 22.40 is stored as the number 22.4, without its trailing zero.
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "22.4"), numbers.end());
  EXPECT_NE(std::find(numbers.begin(), numbers.end(), "4.5"), numbers.end());
  const workbook::Workbook book = workbook::read(path);
  EXPECT_EQ(book.displayText(2, 2), "22.4");
  EXPECT_EQ(book.displayText(2, 3), "4.5");
  // A column without a stored width counts as 0 here and fails the check instead of throwing.
  EXPECT_GT(book.columnWidth(1).value_or(0), 0);
}

class EveryDesktopOutputWindow : public OutputWindow {};

// What a cell puts into a workbook on each desktop: a figure cell the number it keeps, whatever it
// shows; a text that shows grouped thousands by "," a number only where "," groups thousands.
TEST_F(EveryDesktopOutputWindow, WorkbookCellsTakeNumbersFromTheValuesAndTextsAsShown) {
  // True where the desktop writes decimals with a comma; the expectations below switch on it.
  const bool comma = testsupport::runningDesktop() != testsupport::Desktop::English;
  grid().setRows(2);
  grid().setCols(6);
  grid().setFigureMatrix(1, 1, "1.125");
  // A figure that is a percentage goes out as a text, marked by the leading apostrophe, with the
  // desktop's decimal sign: 106.7% or 106,7%.
  grid().setFigureMatrix(1, 2, "106.7%");
  // On the English desktop this reads as one thousand one hundred and twenty-five and becomes a
  // number. Where the comma is the decimal sign the same text is ambiguous, so it stays a text.
  grid().setTextMatrix(1, 3, "1,125");
  grid().setTextMatrix(1, 4, "0042");
  // The third argument is the text shown. The export must take the kept value 14625.138 and not
  // the grouped text, whichever desktop is running.
  grid().setFigureMatrix(1, 5, "14625.138", comma ? "14.625,138" : "14,625.138");
  const reports::WorkbookCells cells(grid());
  EXPECT_EQ(cells(1, 1), "1.125");
  EXPECT_EQ(cells(1, 2), comma ? "'106,7%" : "'106.7%");
  EXPECT_EQ(cells(1, 3), comma ? "'1,125" : "1,125");
  EXPECT_EQ(cells(1, 4), "'0042");
  EXPECT_EQ(cells(1, 5), "14625.138");
}

// A report title of many letters of several bytes: the exports' file names are cut at the end of a
// letter so that they stay within the file system's 255 bytes, and the files are written.
TEST_F(OutputWindow, ExportsOfALongTitleOfMultibyteLettersStayWithinTheNameLimit) {
  fill({{"ITEM"}, {"A1"}});
  const char* const letters[] = {"倉", "ä", "ж", "𝄞"};  // three, two, two and four bytes
  for (const char* letter : letters) {
    SCOPED_TRACE(letter);
    std::string title;
    // Ninety letters make 270, 180, 180 and 360 bytes, so the three-byte and four-byte titles are
    // over the limit before a suffix or an extension is added.
    for (int i = 0; i < 90; ++i) title += letter;
    output.setCaption("Report (Output) - " + title);
    for (int n = 0; n < 2; ++n)
      testsupport::click(output.button("Command1"));  // the second in the same second: "-2"
    std::vector<std::string> names;
    for (const ui::ShownBox& b : boxes.transcript())
      if (b.kind == "ShellOpen") names.push_back(std::filesystem::path(b.prompt).filename().string());
    // The transcript grows over the letters, so only the last two names belong to the present one.
    ASSERT_GE(names.size(), 2u);
    for (std::size_t i = names.size() - 2; i < names.size(); ++i) {
      const std::string& name = names[i];
      EXPECT_LE(name.size(), 255u) << name;
      // The title holds no hyphen, so the first hyphen ends the title's part of the name, and that
      // part must equal the title's opening bytes. The next check then looks for the replacement
      // character that half a letter would decode to.
      EXPECT_EQ(name.rfind(title.substr(0, name.find('-'))), 0u) << "cut at a letter's end: " << name;
      EXPECT_EQ(vb::toCodePoints(name).find(U'\uFFFD'), std::u32string::npos) << name;
      EXPECT_EQ(workbook::read(platform::ExportsFolder() + "/" + name).displayText(2, 1), "A1");
    }
    // Both exports have the same title, so the second must get a name of its own or it would
    // overwrite the first.
    EXPECT_NE(names.back(), names[names.size() - 2]);
    // The CSV export offers a name of the title within the limit too.
    boxes.cancelDialog();
    output.Command3_Click();
    const std::string offered = std::filesystem::path(boxes.transcript().back().start).filename().string();
    EXPECT_LE(offered.size(), 255u);
    // The shortening has to come out of the title and leave the extension whole.
    EXPECT_EQ(offered.substr(offered.size() - 4), ".csv");
    EXPECT_EQ(vb::toCodePoints(offered).find(U'\uFFFD'), std::u32string::npos) << offered;
  }
}

// Part numbers and codes that the runtime would also read as numbers stay texts in the workbook.
TEST(WorkbookNumbers, OnlyPlainDecimalsBecomeNumbers) {
  // A sign, surrounding blanks and a bare leading or trailing point are accepted. Commas count
  // only as full groups of three digits: 12,345,678 passes, while 1,2 and 1234,567 do not. A zero
  // in front of further digits marks a code, so 0042 and 0,123 stay texts although 0 and 0.25 are
  // numbers.
  const std::pair<const char*, bool> cases[] = {
      {"12.5", true},      {"-3", true},    {"+4", true},       {" 7 ", true},        {"0", true},
      {"0.25", true},      {".5", true},    {"1,234.50", true}, {"12,345,678", true}, {"6204E2", false},
      {"12D3", false},     {"1e5", false},  {"&H10", false},    {"1,2", false},       {"12,34.5", false},
      {"1234,567", false}, {"0042", false}, {"0,123", false},   {"", false},          {"-", false},
      {"25.0%", false},    {"$5", false},   {"1.2.3", false},   {"--1", false},       {"5.", true}};
  for (const auto& [text, number] : cases) EXPECT_EQ(reports::exportsAsNumber(text), number) << text;
}

TEST_F(OutputWindow, TitleDoubleClicksSortOneWayThenTheOtherAndRecordsNeverSort) {
  fill({{"ITEM", "QTY", "CAPACITY"},
        {"B", "10", "30.0%"},
        {"A", "9", "106.7%"},
        {"C", "100", "5.5%"},
        {"", "", ""}});  // the empty row a grid report keeps after its records
  // The direction turns with each title double-click, whichever column is clicked: this first one
  // sorts downwards, the next upwards. Compared as texts, 9 would come before 100 here. The empty
  // row stays last both ways.
  doubleClickTitle(2);
  EXPECT_EQ(column(2), (std::vector<std::string>{"100", "10", "9", ""})) << "numbers compare as numbers";
  // Upwards as texts, 106.7% would come first and 5.5% last.
  doubleClickTitle(3);
  EXPECT_EQ(column(3), (std::vector<std::string>{"5.5%", "30.0%", "106.7%", ""})) << "and percentages too";
  doubleClickTitle(1);
  EXPECT_EQ(column(1), (std::vector<std::string>{"C", "B", "A", ""}));
  doubleClickTitle(1);
  EXPECT_EQ(column(1), (std::vector<std::string>{"A", "B", "C", ""}));
  // Four rows drop the empty last one and leave the title with three records.
  grid().setRows(4);
  // The double-click now lands on a record. Had it sorted, the order would have turned to C, B, A
  // and SortDirection to 1.
  grid().clickCell(2, 1);
  output.fire("MFG1", "DblClick");
  EXPECT_EQ(column(1), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(output.SortDirection, 0);
  output.Unload();
  // A title row alone: the double-click has nothing to sort but still turns the direction from 0
  // to 1.
  fill({{"ITEM"}});
  doubleClickTitle(1);
  EXPECT_EQ(grid().Rows(), 1);
  EXPECT_EQ(output.SortDirection, 1) << "the direction outlives the window's unloading";
}

TEST_F(OutputWindow, CopyPutsTheCellAsItIsOnTheClipboardAndSkipsABlankOne) {
  fill({{"ITEM"}, {"  AB 1 "}, {"   "}});
  // Known contents, so that a copy of the blank cell would show up as a change.
  ui::setClipboardText("before");
  grid().clickCell(2, 1);
  boxes.answer(ui::vbOK);
  output.Command2_Click();  // a blank cell: nothing copied, and the box says why
  EXPECT_EQ(ui::ClipboardText(), "before");
  boxes.answer(ui::vbOK);
  grid().clickCell(1, 1);
  output.Command2_Click();
  // The blanks around the text are copied too; they matter only for deciding whether the cell is
  // blank.
  EXPECT_EQ(ui::ClipboardText(), "  AB 1 ");
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"MsgBox|Missing Selection|You must select an entry before continuing.",
                                      "MsgBox|Success|Selected entry has been copied to your clipboard."}));
  EXPECT_EQ(grid().ToolTipText(), "  AB 1 ");
}

TEST_F(OutputWindow, ResizePlacesTheButtonsTheGridAndTheTitlePicture) {
  // The expected places are worked out from the size the window reports after the move. With a
  // height of 6000, Command10 stands at 4950 and Label2 at 3000; with a width of 10000, Command5
  // is at 9250 and Picture2 at 7300.
  output.Move(0, 0, 10000, 6000);
  EXPECT_DOUBLE_EQ(output.button("Command10").Top(), output.Height() - 1050);
  EXPECT_DOUBLE_EQ(output.button("Command5").Left(), output.Width() - 750);
  EXPECT_DOUBLE_EQ(output.grid("MFG1").Height(), output.button("Command1").Top() - 990 - 100);
  EXPECT_DOUBLE_EQ(output.picture("Picture2").Left(), output.Width() - 2700);
  EXPECT_DOUBLE_EQ(output.label("Label2").Top(), output.Height() / 2);
}

TEST_F(OutputWindow, TheInstalledPrintoutTemplateShowsEachRecordAsRowsOfTitleAndValue) {
  // The setting colours the records, so it is fixed here to keep the page equal to the golden one.
  host::settings().PrintBgColor = "#EBEBEB";
  // The values try a character that is markup in HTML, a line break and an empty cell.
  fill({{"ITEM", "NOTE"}, {"A1", "a<b"}, {"B2", "line\r\nbreak"}, {"C3", ""}});
  output.setCaption("Report (Output) - Capacity Percentage by Item");
  // Registered before the click because the preview is modal: the handler closes it so that
  // Command10_Click can return.
  modal.on("frmPrint", [](ui::Form& f) { f.Unload(); });
  output.Command10_Click();
  expectGolden("rptpnt.golden.htm", page());
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"frmPrint"}));
  EXPECT_FALSE(output.label("Label3").Visible());
}

TEST_F(OutputWindow, RecordsAlternateTheirBackgroundAndATitleRowAloneGivesAnEmptyTable) {
  host::settings().PrintBgColor = "#EBEBEB";
  fill({{"ITEM"}});
  EXPECT_EQ(reports::outputRecordTable(grid()),
            "<BR><TABLE BORDER=\"0\"CELLPADDING=\"0\" CELLSPACING=\"0\" WIDTH=\"600\"></TABLE>");
  fill({{"ITEM"}, {"A"}, {"B"}, {"C"}});
  const std::string table = reports::outputRecordTable(grid());
  // Record A has no colour value at all, B gets the colour from the setting and C gets white.
  EXPECT_NE(table.find("BGCOLOR=><SPAN"), std::string::npos);
  const auto second = table.find("BGCOLOR=#EBEBEB");
  const auto third = table.find("BGCOLOR=#FFFFFF");
  // A colour that is missing must stop the test here: npos is the largest position, so the
  // comparison below would pass without the third record's colour.
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(second, third);
}

TEST_F(OutputWindow, WithOptionA35ThePrintoutGoesStraightToThePrinterAndAMissingTemplateGivesVM234) {
  fill({{"ITEM"}, {"A1"}});
  // The flag is the character '1', not the number 1, and it stays set for the second print below.
  host::ctx().OptionFlags[35] = '1';
  output.Command10_Click();
  EXPECT_TRUE(modal.shown().empty());
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].kind, "Print");

  // The template is taken away only after a print has succeeded, so the failure that follows comes
  // from the missing file alone.
  removeTemplate("rptpnt.htm");
  boxes.answer(ui::vbOK);
  output.Command10_Click();
  EXPECT_EQ(shown().back(),
            "MsgBox|VM234 : Conversion Error|Cannot modify template file.\r\n(Tallimar: 53: File not found)");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"ERROR: VM234 : Conversion Error (Tallimar)"}));
}

}  // namespace
