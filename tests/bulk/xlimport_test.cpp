// The workbook check-out import: the header check, the row loop and its marks, the row checks in
// their order with the engine's real booking, a workbook that cannot take the marks, and runs
// killed or failed between a row's booking and its mark.
#include <gtest/gtest.h>
#include <zip.h>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bulk/frmXLImport.h"
#include "bulk_fixture.h"
#include "host/context.h"
#include "support/hostfolder.h"
#include "support/iofaults.h"
#include "support/maintenance.h"
#include "support/paste.h"
#include "support/sitefiles.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/colour.h"
#include "workbook/workbook.h"

namespace bulktest {
namespace {

using Cells = std::vector<std::string>;  // columns A to G of one row

const bool kFaultLayer = (iofaults::install(), true);

const std::string kSeparator = [] {
  std::string line;
  for (int i = 0; i < 58; ++i) line += "\xC2\xB7 ";
  return line;
}();
const std::string kOpening = "Opening import spreadsheet...", kValidating = "Validating spreadsheet...";
const std::vector<std::string> kAborted = {kOpening, kValidating, "ERROR: Invalid import spreadsheet format.",
                                           "Import ABORTED."};

std::string ok(int row) {
  return "Line item " + std::to_string(row) + " : OK - successful imported.";
}
std::string ng(int row) {
  return "Line item " + std::to_string(row) + " : NG - import failed.";
}
std::string earlier(int row) {
  return "Line item " + std::to_string(row) + " : OK - imported by an earlier run, now marked.";
}

class XLImport : public BulkTest {
 protected:
  XLImport() {
    host::ctx().DravlinDataPath = "";  // the check-out window then reads no equipment lists
    testsupport::createMaintenanceAddIn(site.root() + "/sorbeck");
    testsupport::createHostFolder(site.root() + "/host");
    dao::OpenDatabase(site.root() + "/host/g_udat.mdb", false, false, dao::connectString())
        .Execute("Insert into EMPS (EmpNo, EmpName) values (1, 'Ann Lee')");
    dao::Database db = items();
    for (const char* wh : {"'MAIN', '0'", "'EAST', '0'", "'COLD', '1'"})
      db.Execute(std::string("Insert into gWH (Warehouse, Locked, State, CostCenter) values (") + wh +
                 ", '0', 'CC')");
    for (const char* item :
         {"'P1', 'YES'", "'P2', 'YES'", "'P3', 'CON'", "'P4', 'NO'", "'P5', 'YES'", "'P6', 'YES'"})
      db.Execute(
          std::string(
              "Insert into gItems (Item, Active, [Desc], StockMeth, Expires, DAR, Cost, UseWHCC, CostCenter) "
              "values (") +
          item + ", 'Part', 'FIFO', 'NO', 0, '1.50', 'YES', 'CC')");
    for (const char* lot :
         {"'P1', 'MAIN', 'A1', '10.0'", "'P2', 'MAIN', 'A1', '5.0'", "'P2', 'EAST', 'B2', '3.0'",
          "'P3', 'MAIN', 'A1', '4.0'", "'P4', 'MAIN', 'A1', '4.0'", "'P6', 'COLD', 'C1', '2.0'"})
      db.Execute(
          std::string("Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, "
                      "MaxQty, DateReceived, UserReceived, Cost) values (") +
          lot + ", '1.0', '5.0', '100.0', '01/15/2024 10:00:00 AM', 'KEEPER', '2.00')");
  }

  bulk::frmXLImport& window() { return ui::form<bulk::frmXLImport>(); }

  // A workbook with the header at (headerRow, headerCol) and the rows from row 5; values as
  // typed into the sheet (a number text becomes a number).
  std::string workbookOf(const std::vector<Cells>& rows, const std::string& header = "Item (Part Number)",
                         int headerRow = 4, int headerCol = 1) {
    workbook::Workbook book;
    book.setText(headerRow, headerCol, header);
    for (std::size_t r = 0; r < rows.size(); ++r)
      for (std::size_t c = 0; c < rows[r].size(); ++c)
        if (!rows[r][c].empty()) book.setValue(static_cast<int>(r) + 5, static_cast<int>(c) + 1, rows[r][c]);
    book.save(path);
    return path;
  }
  void run(const std::string& file) {
    window().text("Text1").setText(file);
    window().fire("Command13", "Click");
  }
  std::vector<std::string> lines() { return window().list("List1").items(); }
  // The lines between the two separators.
  std::vector<std::string> body() {
    const std::vector<std::string> all = lines();
    const auto first = std::find(all.begin(), all.end(), kSeparator);
    if (first == all.end()) return {};
    return {first + 1, std::find(first + 1, all.end(), kSeparator)};
  }
  std::string counts() {
    return window().label("Label4").Caption() + "/" + window().label("Label5").Caption();
  }
  bool red() { return window().list("List1").BackColor() == vb::RGB(184, 0, 0); }
  std::vector<std::string> onHand() {
    return column(
        items(),
        "Select Item & ' ' & Warehouse & '/' & StockLoc & ' ' & Quantity from Inventory order by InvID");
  }
  // Column G of rows 5 on, as the workbook holds it now: text, and "+" for the green fill.
  std::vector<std::string> marks(int rows) {
    const workbook::Workbook book = workbook::read(path);
    std::vector<std::string> out;
    for (int r = 5; r < 5 + rows; ++r) {
      const workbook::Cell* g = book.cell(r, 7);
      out.push_back(book.displayText(r, 7) + (g && g->style.fill == 0x00FF00u ? "+" : ""));
    }
    return out;
  }
  std::vector<std::string> logRows() {
    return column(log(),
                  "Select xItem & ' ' & xQty & ' ' & xUser & ' ' & Notes from Trans where xDate is not null "
                  "order by txID");
  }

  // The records of rows booked and not yet marked: "row cells".
  std::vector<std::string> bookedRecords() {
    return column(items(), "Select RowNum & ' ' & RowCells from XLBooked order by RowNum");
  }
  // The files that edits of the workbook left beside it.
  std::vector<std::string> leftovers() {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(site.root()))
      if (e.path().filename().string().rfind(".Checkouts.xlsx.", 0) == 0) out.push_back(e.path().filename());
    return out;
  }
  // Runs the import in a child process that is killed at the nth time an edit of the workbook
  // reaches `step`.
  void runKilledAt(workbook::EditStep step, int nth) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the child works on this test's site
    EXPECT_EXIT(
        {
          int edit = 0;  // each edit writes its copy once
          workbook::setEditStepHook([&](workbook::EditStep s) {
            if (s == workbook::EditStep::CopyWritten) ++edit;
            if (s == step && edit == nth) ::raise(SIGKILL);
          });
          run(path);
          std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
  }

  std::string path = site.root() + "/Checkouts.xlsx";
};

TEST_F(XLImport, TheHeaderCellDecidesWhetherTheRunGoesOn) {
  struct Case {
    std::string header;
    int row, col;
    bool passes;
  } cases[] = {
      {"Item (Part Number)", 4, 1, true},  {"  Scanned ITEM (PART NUMBER) list", 4, 1, true},
      {"ITEM (PART NUMBER)", 3, 1, false}, {"ITEM (PART NUMBER)", 4, 2, false},
      {"ITEM NUMBER", 4, 1, false},
  };
  for (const Case& c : cases) {
    run(workbookOf({}, c.header, c.row, c.col));
    if (c.passes) {
      EXPECT_EQ(lines(),
                (std::vector<std::string>{kOpening, kValidating, "Spreadsheet validation OK.",
                                          "Processing...", kSeparator, kSeparator, "Processing completed."}))
          << c.header;
      EXPECT_EQ(window().list("List1").BackColor(), vb::RGB(0, 184, 0));
      EXPECT_EQ(counts(), "0/0");
    } else {
      EXPECT_EQ(lines(), kAborted) << c.header;
      EXPECT_TRUE(red());
      EXPECT_EQ(counts(), "0/1");
    }
  }
  // No file, and a file that is no workbook.
  run(site.root() + "/none.xlsx");
  EXPECT_EQ(lines(), kAborted);
  std::ofstream(site.root() + "/text.xlsx") << "ITEM (PART NUMBER)";
  run(site.root() + "/text.xlsx");
  EXPECT_EQ(lines(), kAborted);
}

TEST_F(XLImport, RowsAreIssuedMarkedOrListedAsFailedUntilTheFirstBlankItem) {
  run(workbookOf({
      {"P1", "2"},                               // 5: issued under the current user
      {"P4", "1"},                               // 6: out of use
      {"P1", "0.5"},                             // 7: quantity below 1
      {"P1", "1", "", "nobody"},                 // 8: unknown employee
      {"P1", "1", "", "", "", "", "DONE"},       // 9: status filled: skipped
      {"p2", "1", "", "ann lee", "east", "b2"},  // 10: two warehouses, E and F decide
      {"P5", "1"},                               // 11: no stock
      {"P1", "2 pcs"},                           // 12: no plain number
      {"", "1"},                                 // 13: the end
      {"P1", "1"},                               // 14: never read
  }));
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ng(6), ng(7), ng(8), ok(10), ng(11), ng(12)}));
  EXPECT_EQ(lines().back(), "Processing completed.");
  EXPECT_EQ(counts(), "2/5");
  EXPECT_TRUE(red());
  EXPECT_EQ(marks(10), (std::vector<std::string>{"YES+", "", "", "", "DONE", "YES+", "", "", "", ""}));
  const std::vector<std::string> after = {"P1 MAIN/A1 8.0", "P2 MAIN/A1 5.0", "P2 EAST/B2 2.0",
                                          "P3 MAIN/A1 4.0", "P4 MAIN/A1 4.0", "P6 COLD/C1 2.0"};
  EXPECT_EQ(onHand(), after);
  const std::vector<std::string> logged = {
      "P1 2.0 TESTER Checked-out inventory. - Tx #000000001.",
      "P2 1.0 ANN LEE Checked-out inventory. - Tx #000000002.",
  };
  EXPECT_EQ(logRows(), logged);
  EXPECT_EQ(host::ctx().UserName, "TESTER");

  // The same workbook again: the marked rows are passed over, the failed ones fail again.
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{ng(6), ng(7), ng(8), ng(11), ng(12)}));
  EXPECT_EQ(counts(), "0/5");
  EXPECT_EQ(onHand(), after);
  EXPECT_EQ(logRows(), logged);
}

TEST_F(XLImport, EachCheckOfTheRowAndTheEnginesRefusal) {
  struct Case {
    Cells row;
    bool issued;
  } cases[] = {
      {{"P1", "1.5"}, true},
      {{"P1", "-3"}, false},
      {{"P1", ""}, false},
      {{"P1", "pcs"}, false},
      {{"P1", "1 PIECE(S)"}, false},  // longer than the check-out window's quantity field takes
      {{"p3", "1"}, true},            // consume only, typed in lower case
      {{"X'Y", "1"}, false},
      {{"P1", "1", "", "", "EAST"}, true},         // one warehouse: column E is not read
      {{"P2", "1"}, false},                        // two warehouses, column E blank
      {{"P2", "1", "", "", "MAIN", "B2"}, false},  // each exists, not together: the engine refuses
      {{"P6", "1"}, false},                        // frozen warehouse
      {{"P1", "999"}, false},                      // more than is available
      {{"P1", "1", "99"}, false},                  // unknown work order
      {{"P1", "1", "60"}, false},                  // closed as skipped
  };
  for (const Case& c : cases) {
    run(workbookOf({c.row}));
    EXPECT_EQ(body(), (std::vector<std::string>{c.issued ? ok(5) : ng(5)})) << c.row[0] << " " << c.row[1];
    EXPECT_EQ(marks(1), (std::vector<std::string>{c.issued ? "YES+" : ""})) << c.row[0] << " " << c.row[1];
  }
  EXPECT_EQ(column(items(), "Select Quantity from Inventory where Item in ('P1', 'P3') order by InvID"),
            (std::vector<std::string>{"7.5", "3.0"}));
}

// Replaces a part of a zip package (the workbook's sheet, for a cell the layer does not write).
void replacePart(const std::string& file, const char* name, const std::string& xml) {
  int err = 0;
  zip_t* z = zip_open(file.c_str(), 0, &err);
  ASSERT_NE(z, nullptr);
  zip_source_t* source = zip_source_buffer(z, xml.data(), xml.size(), 0);
  ASSERT_GE(zip_file_add(z, name, source, ZIP_FL_OVERWRITE), 0);
  ASSERT_EQ(zip_close(z), 0);
}

TEST_F(XLImport, AnErrorValueFailsItsRowAndTheRunGoesOn) {
  workbookOf({});
  replacePart(path, "xl/worksheets/sheet1.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
              "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>ITEM (PART NUMBER)</t></is></c></row>"
              "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>P1</t></is></c><c r=\"B5\" "
              "t=\"e\"><v>#N/A</v></c></row>"
              "<row r=\"6\"><c r=\"A6\" t=\"inlineStr\"><is><t>P1</t></is></c><c r=\"B6\"><v>1</v></c></row>"
              "<row r=\"7\"><c r=\"A7\" t=\"e\"><v>#REF!</v></c></row>"
              "</sheetData></worksheet>");
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{ng(5), ok(6), ng(7)}));
  EXPECT_EQ(marks(3), (std::vector<std::string>{"", "YES+", ""}));
}

TEST_F(XLImport, WorkOrdersAreReservedOrConsumedByTheirState) {
  run(workbookOf({{"P1", "1", "42"}, {"P1", "2", "50"}, {"P1", "1", "*7"}}));
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6), ok(7)}));
  // Open work orders reserve, the closed one consumes at once.
  EXPECT_EQ(column(items(), "Select Quantity from Inventory where Item = 'P1'"),
            (std::vector<std::string>{"8.0"}));
  EXPECT_EQ(logRows(),
            (std::vector<std::string>{"P1 2.0 TESTER Manual consumption to WO#000050. - Tx #000000001."}));
  EXPECT_EQ(column(dao::OpenDatabase(site.root() + "/sorbeck/gTasks.mdb", false, true, dao::connectString()),
                   "Select WONum from WOParts order by WONum"),
            (std::vector<std::string>{"*7", "000042"}));
  // Without the maintenance add-in a row with a work order fails, one without passes.
  host::ctx().SorbeckDataPath = "";
  run(workbookOf({{"P1", "1", "42"}, {"P1", "1"}}));
  EXPECT_EQ(body(), (std::vector<std::string>{ng(5), ok(6)}));
}

TEST_F(XLImport, AWorkbookThatCannotTakeTheMarksIssuesNothing) {
  workbookOf({{"P1", "1"}, {"P1", "1"}, {"P1", "1"}});
  workbook::setWriteCheckHook([](const std::string&) { return false; });
  run(path);
  std::vector<std::string> expected = kAborted;
  expected.insert(expected.begin() + 2, "ERROR: The import spreadsheet cannot be written.");
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(counts(), "0/1");
  EXPECT_TRUE(logRows().empty());

  // The marks fail from the second one on: the row stays issued and the run stops there.
  int checks = 0;
  workbook::setWriteCheckHook([&](const std::string&) { return ++checks <= 2; });
  run(path);
  workbook::setWriteCheckHook({});
  EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6),
                                              "ERROR: Line item 6 was imported but could not be marked in the "
                                              "spreadsheet; import stopped. The next run marks it without "
                                              "importing it again."}));
  EXPECT_EQ(counts(), "2/0");
  EXPECT_TRUE(red());
  EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "", ""}));
  EXPECT_EQ(logRows().size(), 2u);

  // The next run marks row 6 without issuing it again.
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{earlier(6), ok(7)}));
  EXPECT_EQ(counts(), "1/0");
  EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "YES+", "YES+"}));
  EXPECT_EQ(logRows().size(), 3u);
  EXPECT_TRUE(bookedRecords().empty());
}

// A run killed while it marks row 6: after the copy beside the workbook was written, while the
// changed workbook was being written (two copies beside it), and after it replaced the workbook
// (the row's record not yet removed). The next run books every row once and marks them all.
TEST_F(XLImport, ARunKilledBetweenABookingAndItsMarkIsCompletedByTheNextRun) {
  using workbook::EditStep;
  const Cells rows[] = {{"P1", "1"}, {"P1", "2"}, {"p2", "1", "", "", "EAST", "B2"}};
  workbookOf({rows[0], rows[1], rows[2]});
  const testsupport::SavedFiles start(site.root());
  struct Case {
    EditStep step;
    std::size_t leftBeside;
    std::vector<std::string> rerun;
  } cases[] = {
      {EditStep::CopyWritten, 1, {earlier(6), ok(7)}},
      {EditStep::PackageWriting, 2, {earlier(6), ok(7)}},
      {EditStep::Renamed, 0, {ok(7)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    ui::destroyForms();
    start.restore();
    window().Show();
    runKilledAt(c.step, 2);
    EXPECT_EQ(leftovers().size(), c.leftBeside);
    EXPECT_EQ(bookedRecords(), (std::vector<std::string>{"6 P1\t2\t\t\t\t"}));
    EXPECT_EQ(logRows().size(), 2u);

    window().text("Text1").setText(path);
    testsupport::click(window().button("Command13"));
    EXPECT_EQ(body(), c.rerun);
    EXPECT_EQ(counts(), "1/0");
    EXPECT_FALSE(red());
    EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "YES+", "YES+"}));
    EXPECT_EQ(onHand()[0], "P1 MAIN/A1 7.0");
    EXPECT_EQ(onHand()[2], "P2 EAST/B2 2.0");
    EXPECT_EQ(logRows(), (std::vector<std::string>{"P1 1.0 TESTER Checked-out inventory. - Tx #000000001.",
                                                   "P1 2.0 TESTER Checked-out inventory. - Tx #000000002.",
                                                   "P2 1.0 TESTER Checked-out inventory. - Tx #000000003."}));
    EXPECT_TRUE(bookedRecords().empty());
    EXPECT_TRUE(leftovers().empty());
  }
}

// A row changed after a run booked it and was killed before the mark: it is neither booked nor
// marked, and says so; once it is marked by hand, its record goes.
TEST_F(XLImport, ARowChangedSinceItsUnmarkedBookingIsLeftToTheUser) {
  workbookOf({{"P1", "2"}});
  window().Show();
  runKilledAt(workbook::EditStep::CopyWritten, 1);
  workbook::editCells(path, {{5, 2, "3"}});
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{
                        "Line item 5 : NG - an earlier run imported this row with other values; check it and "
                        "mark it."}));
  EXPECT_EQ(counts(), "0/1");
  EXPECT_EQ(onHand()[0], "P1 MAIN/A1 8.0");
  EXPECT_EQ(marks(1), (std::vector<std::string>{""}));
  workbook::editCells(path, {{5, 7, "DONE"}});
  run(path);
  EXPECT_EQ(counts(), "0/0");
  EXPECT_TRUE(bookedRecords().empty());
  EXPECT_EQ(logRows().size(), 1u);
}

// Each write, sync and journal removal of the run failing in turn, then a run with none: every
// row is booked once and marked, whatever the failed run had done.
TEST_F(XLImport, FailedWritesOfTheFilesNeverBookARowTwice) {
  workbookOf({{"P1", "1"}, {"P1", "2"}});
  const testsupport::SavedFiles start(site.root());
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        ui::destroyForms();
        start.restore();
        window().Show();
        iofaults::arm(fault);
        run(path);
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        // Each booked row is marked or recorded.
        const std::size_t booked = logRows().size();
        const std::vector<std::string> marked = marks(2);
        EXPECT_EQ(booked, static_cast<std::size_t>(std::count(marked.begin(), marked.end(), "YES+")) +
                              bookedRecords().size());
        run(path);
        EXPECT_EQ(marks(2), (std::vector<std::string>{"YES+", "YES+"}));
        EXPECT_EQ(onHand()[0], "P1 MAIN/A1 7.0");
        EXPECT_EQ(logRows().size(), 2u);
        EXPECT_TRUE(bookedRecords().empty());
        EXPECT_TRUE(leftovers().empty());
      });
}

TEST_F(XLImport, TheFileChoiceTakesWorkbooksAndKeepsThePathsLetterCase) {
  window().text("Text1").setText("kept");
  ui::BoxScript script;
  script.answerFile("/data/Checkouts.xls").answer(ui::vbOK).cancelDialog().answerFile("/data/Checkouts.XLSX");
  window().fire("Command1", "Click");
  window().fire("Command1", "Click");
  EXPECT_EQ(window().text("Text1").Text(), "kept");
  window().fire("Command1", "Click");
  ASSERT_EQ(script.transcript().size(), 4u);
  EXPECT_EQ(script.transcript()[1].prompt, "Invalid template format selected.");
  EXPECT_EQ(script.transcript()[1].title, "Invalid Selection");
  EXPECT_EQ(window().text("Text1").Text(), "/data/Checkouts.XLSX");
  const std::string deep = "/data/" + std::string(300, 'd') + "/Checkouts.xlsx";  // kept whole
  script.answerFile(deep);
  window().fire("Command1", "Click");
  EXPECT_EQ(window().text("Text1").Text(), deep);
  window().text("Text1").setText(" ");
  window().fire("Command13", "Click");
  EXPECT_EQ(window().list("List1").ListCount(), 0);
}

}  // namespace
}  // namespace bulktest
