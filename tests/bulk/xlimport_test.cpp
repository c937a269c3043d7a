// The workbook check-out import: the header check, the row loop and its marks, the row checks in
// their order with the engine's real booking, and a workbook that cannot take the marks.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <fstream>
#include <iterator>

#include "platform/workbook/parts.h"
#include "xlimport_fixture.h"

namespace bulktest {
namespace {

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
  // A file that is no workbook: the reason follows.
  const std::string text = site.root() + "/text.xlsx";
  std::ofstream(text) << "ITEM (PART NUMBER)";
  run(text);
  EXPECT_EQ(lines(), (std::vector<std::string>{kOpening, kValidating, kAborted[2],
                                               "The spreadsheet cannot be read: Cannot open the workbook " +
                                                   workbook::fileNamed(text) + ".",
                                               "Import ABORTED."}));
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
  EXPECT_EQ(lines(),
            (std::vector<std::string>{kOpening, kValidating,
                                      "ERROR: The import spreadsheet cannot be written (the file or its "
                                      "folder may not be written).",
                                      "Import ABORTED."}));
  EXPECT_EQ(counts(), "0/1");
  EXPECT_TRUE(logRows().empty());

  // The marks fail from the second one on: the row stays issued and the run stops there.
  int checks = 0;
  workbook::setWriteCheckHook([&](const std::string&) { return ++checks <= 2; });
  run(path);
  workbook::setWriteCheckHook({});
  EXPECT_EQ(body(),
            (std::vector<std::string>{ok(5), ok(6),
                                      "ERROR: Line item 6 was imported but could not be marked in the "
                                      "spreadsheet (The workbook " +
                                          workbook::fileNamed(path) +
                                          " cannot be written); import stopped. The next run marks it "
                                          "without importing it again."}));
  EXPECT_EQ(counts(), "2/0");
  EXPECT_TRUE(red());
  EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "", ""}));
  EXPECT_EQ(logRows().size(), 2u);

  EXPECT_EQ(bookedRecords(), std::vector<std::string>{"6 P1\t1\t\t\t\t"});

  // The next run marks row 6 without issuing it again.
  run(path);
  EXPECT_EQ(body(), (std::vector<std::string>{earlier(6), ok(7)}));
  EXPECT_EQ(counts(), "1/0");
  EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "YES+", "YES+"}));
  EXPECT_EQ(logRows().size(), 3u);
  EXPECT_TRUE(bookedRecords().empty());
  run(path);
  EXPECT_EQ(body(), std::vector<std::string>{});
}

// The shared workbook folder of a stockroom group, keeper A's: a link that keeper B planted into
// it, and a folder of B's put in place of A's, holding a link, both leading to A's private
// workbook, end the run before anything is booked, with the reason in the box; the private
// workbook keeps every byte. B's own workbook in A's folder, and a link A made there, are imported
// and marked where they stand.
TEST_F(XLImport, AWorkbookBehindALinkThatIsNotFollowedIsNotImported) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving folders and links to other accounts takes root";
  namespace fs = std::filesystem;
  const uid_t keeperA = 64101, keeperB = 64102;
  const std::string shared = site.root() + "/shared", mine = site.root() + "/mine";
  const auto folderOf = [](const std::string& folder, uid_t owner) {
    fs::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  };
  const auto linkOf = [](const std::string& link, const std::string& to, uid_t maker) {
    fs::create_symlink(to, link);
    ASSERT_EQ(::lchown(link.c_str(), maker, maker), 0);
  };
  folderOf(shared, keeperA);
  folderOf(shared + "/swapped", keeperB);
  folderOf(mine, keeperA);
  const std::string priv = mine + "/priv.xlsx";
  saveRows(priv, {{"P1", "1"}});
  const auto bytesOf = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytesOf(priv);
  linkOf(shared + "/planted.xlsx", priv, keeperB);
  linkOf(shared + "/swapped/books.xlsx", priv, keeperB);
  const std::pair<std::string, std::string> refused[] = {
      {shared + "/planted.xlsx", "It is not followed: a link is followed only when root, the folder's owner"},
      {shared + "/swapped/books.xlsx", "It is not followed: that folder belongs to uid 64102 and lies in"},
  };
  for (const auto& [link, why] : refused) {
    SCOPED_TRACE(link);
    boxes.answer(ui::vbOK);
    run(link);
    const std::vector<std::string> shown = lines();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], kOpening);
    EXPECT_EQ(
        shown[1].rfind("ERROR: Cannot open the workbook " + link + ": '" + link + "' is a symbolic link", 0),
        0u)
        << shown[1];
    EXPECT_NE(shown[1].find(why), std::string::npos) << shown[1];
    EXPECT_EQ(shown[1].substr(shown[1].size() - 22), " Nothing was imported.");
    EXPECT_EQ(shown[2], "Import ABORTED.");
    ASSERT_FALSE(boxes.transcript().empty());
    EXPECT_EQ(boxes.transcript().back().title, "Import Not Started");
    EXPECT_EQ(boxes.transcript().back().prompt, shown[1].substr(7));
  }
  EXPECT_TRUE(booked().empty());
  EXPECT_TRUE(logRows().empty());
  EXPECT_EQ(bytesOf(priv), before);

  // B's workbook, marked by B's program before, and A's own link in her folder.
  saveRows(shared + "/week.xlsx", {{"P1", "2"}});
  ASSERT_EQ(::chown((shared + "/week.xlsx").c_str(), keeperB, keeperB), 0);
  linkOf(shared + "/mine.xlsx", priv, keeperA);
  for (const std::string& file : {shared + "/week.xlsx", shared + "/mine.xlsx"}) {
    SCOPED_TRACE(file);
    run(file);
    EXPECT_EQ(body(), std::vector<std::string>{ok(5)});
  }
  EXPECT_EQ(marks(1, priv), std::vector<std::string>{"YES+"});
  EXPECT_EQ(marks(1, shared + "/week.xlsx"), std::vector<std::string>{"YES+"});
  EXPECT_EQ(booked(), (std::vector<std::string>{"P1 2.0", "P1 1.0"}));
}

// Workbooks whose parts are stored in the orders writers use are marked row after row, and run
// again once every row is marked; a sheet of the header alone, and a workbook whose sheet or whose
// content types (a part the run never reads but copies) hold a document type declaration with an
// entity naming a file outside, end with their lines, nothing booked and the file left as it was,
// and the program goes on.
TEST_F(XLImport, WorkbooksOfEveryPartOrderAndOddOnesEndWithTheirLines) {
  const std::vector<std::string> empty = {
      kOpening,   kValidating, "Spreadsheet validation OK.", "Processing...",
      kSeparator, kSeparator,  "Processing completed."};
  window().Show();
  for (const workbooktest::PartOrder& order : workbooktest::partOrders()) {
    SCOPED_TRACE(order.what);
    workbookOf({{"P1", "1"}, {"P3", "1"}, {"P1", "1"}});
    ASSERT_TRUE(workbooktest::storeInOrder(path, order));
    run(path);
    EXPECT_EQ(body(), (std::vector<std::string>{ok(5), ok(6), ok(7)}));
    EXPECT_EQ(marks(3), (std::vector<std::string>{"YES+", "YES+", "YES+"}));
    run(path);
    EXPECT_EQ(lines(), empty);
    workbookOf({});
    ASSERT_TRUE(workbooktest::storeInOrder(path, order));
    run(path);
    EXPECT_EQ(lines(), empty);
    EXPECT_FALSE(red());
  }
  const std::string passwd = "<!DOCTYPE worksheet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n";
  const std::vector<std::string> before = booked();
  for (const char* part : {"xl/worksheets/sheet1.xml", "[Content_Types].xml"}) {
    SCOPED_TRACE(part);
    workbookOf({{"P1", "1"}});
    std::string xml = workbooktest::partOf(path, part);
    if (part == std::string("[Content_Types].xml"))
      xml.insert(xml.find("<Types"), passwd);
    else
      xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + passwd +
            "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
            "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>ITEM (PART NUMBER)</t></is></c></row>"
            "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>&x;</t></is></c><c r=\"B5\"><v>1</v></c></row>"
            "</sheetData></worksheet>";
    replacePart(path, part, xml);
    const std::string file = workbooktest::bytesOf(path);
    run(path);
    EXPECT_EQ(lines(),
              (std::vector<std::string>{
                  kOpening, kValidating, kAborted[2],
                  "The spreadsheet cannot be read: The part " + std::string(part) +
                      " of the workbook holds a document type declaration, which no workbook holds (its "
                      "entities are not read).",
                  "Import ABORTED."}));
    EXPECT_TRUE(red());
    EXPECT_EQ(booked(), before);
    EXPECT_EQ(workbooktest::bytesOf(path), file);
    EXPECT_TRUE(bookedRecords().empty());
  }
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
