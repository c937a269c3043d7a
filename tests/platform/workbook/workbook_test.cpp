#include "workbook/workbook.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "parts.h"
#include "support/germandesktop.h"
#include "workbook/package.h"

namespace {

using workbooktest::partOf;

TEST(Workbook, ValuesAsTypedNumbersTextsAndApostrophes) {
  struct Case {
    const char* typed;
    workbook::Cell::Kind kind;
    const char* shown;
  } cases[] = {
      {"12.5", workbook::Cell::Kind::Number, "12.5"},
      {"22.40", workbook::Cell::Kind::Number, "22.40"},
      {"5.000", workbook::Cell::Kind::Number, "5.000"},
      {"1,234.50", workbook::Cell::Kind::Number, "1,234.50"},
      {"-3", workbook::Cell::Kind::Number, "-3"},
      {"'12.5", workbook::Cell::Kind::Text, "12.5"},
      {"'", workbook::Cell::Kind::Text, ""},
      {"ON HAND", workbook::Cell::Kind::Text, "ON HAND"},
      {"03/15/2020", workbook::Cell::Kind::Text, "03/15/2020"},
      {"", workbook::Cell::Kind::Text, ""},
  };
  workbook::Workbook book;
  int row = 1;
  for (const Case& c : cases) {
    book.setValue(row, 1, c.typed);
    ASSERT_NE(book.cell(row, 1), nullptr);
    EXPECT_EQ(book.cell(row, 1)->kind, c.kind) << c.typed;
    EXPECT_EQ(book.displayText(row, 1), c.shown) << c.typed;
    ++row;
  }
}

// The sheet's XML holds its numbers and column widths with "." whatever the C library's locale:
// a spreadsheet program reads 22.4 and 4.5, never 22 and 4.
TEST(Workbook, NumbersAndWidthsAreWrittenWithAPointUnderAGermanCLibrary) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("de.xlsx").toStdString();
  workbook::Workbook book;
  book.setValue(1, 1, "22.40");
  book.setValue(1, 2, "4.5");
  book.setNumber(2, 1, 0.125);
  book.setColumnWidth(1, 90);
  book.setColumnWidth(2, 12.25);
  {
    const testsupport::GermanCNumbers german;
    book.save(path);
  }
  const std::vector<std::string> numbers = testsupport::sheetNumbers(path);
  EXPECT_EQ(numbers, (std::vector<std::string>{"90.7109375", "13", "22.4", "4.5", "0.125"}));
  const workbook::Workbook back = workbook::read(path);
  EXPECT_EQ(back.displayText(1, 1), "22.4");
  EXPECT_EQ(back.displayText(1, 2), "4.5");
  EXPECT_NEAR(back.columnWidth(1).value_or(0), 90.71, 0.01);
  // 22.40 is shown with its two decimals, as the grid showed it.
  const workbook::detail::Package package(path);
  EXPECT_TRUE(package.part("xl/styles.xml").contains("formatCode=\"0.00\""));
}

TEST(Workbook, SavedAndReadBackWithFontsBoldFillsAndWidths) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("out.xlsx").toStdString();
  workbook::Workbook book;
  book.setValue(1, 1, "'ITEM");
  book.setValue(1, 2, "'QTY");
  book.setValue(2, 1, "'BOLT, HEX");
  book.setValue(2, 2, "12.5");
  book.setFontName(2, 1, "Courier");
  book.setBold(1, 1, 1, 78, true);
  book.setFill(1, 1, 1, 78, 0x824EFC);
  book.setColumnWidth(1, 90);
  book.autoFit(2);
  book.save(path);

  const workbook::Workbook back = workbook::read(path);
  EXPECT_EQ(back.displayText(1, 1), "ITEM");
  EXPECT_EQ(back.displayText(2, 1), "BOLT, HEX");
  ASSERT_NE(back.cell(2, 2), nullptr);
  EXPECT_EQ(back.cell(2, 2)->kind, workbook::Cell::Kind::Number);
  EXPECT_DOUBLE_EQ(back.cell(2, 2)->number, 12.5);
  EXPECT_EQ(back.cell(2, 1)->style.fontName, "Courier");
  EXPECT_TRUE(back.cell(1, 78)->style.bold);
  EXPECT_EQ(back.cell(1, 78)->style.fill, 0x824EFCu);
  EXPECT_FALSE(back.cell(2, 2)->style.bold);
  EXPECT_EQ(back.lastRow(), 2);
  EXPECT_EQ(back.lastCol(), 2);
  EXPECT_NEAR(back.columnWidth(1).value_or(0), 90, 1);
}

TEST(Workbook, ErrorsForFilesThatCannotBeWrittenOrRead) {
  QTemporaryDir dir;
  workbook::Workbook book;
  book.setValue(1, 1, "x");
  EXPECT_THROW(book.save(dir.filePath("missing/folder/out.xlsx").toStdString()), workbook::Error);
  EXPECT_THROW(workbook::read(dir.filePath("none.xlsx").toStdString()), workbook::Error);
  std::ofstream(dir.filePath("text.xlsx").toStdString()) << "not a workbook";
  EXPECT_THROW(workbook::read(dir.filePath("text.xlsx").toStdString()), workbook::Error);
}

// The uncompressed size that the package's central directory declares for `part` set to
// `size`; the part's data stays as it is.
void declareSize(const std::string& path, const std::string& part, std::uint32_t size) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::string header("PK\x01\x02", 4);
  for (std::size_t at = bytes.find(header); at != std::string::npos; at = bytes.find(header, at + 1)) {
    const auto u16 = [&](std::size_t i) {
      return static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + i])) |
             static_cast<std::size_t>(static_cast<unsigned char>(bytes[at + i + 1])) << 8;
    };
    if (bytes.compare(at + 46, u16(28), part) != 0) continue;
    file.seekp(static_cast<std::streamoff>(at + 24));
    for (int i = 0; i < 4; ++i) file.put(static_cast<char>(size >> (8 * i)));
    return;
  }
  ADD_FAILURE() << part << " not found";
}

TEST(Workbook, OnlyRegularFilesAndNoPartLargerThanTheBoundAreRead) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("huge.xlsx").toStdString();
  workbook::Workbook book;
  book.setValue(4, 1, "'ITEM (PART NUMBER)");
  book.save(path);
  // A package that declares 4 GB for its sheet is refused without taking that memory.
  declareSize(path, "xl/worksheets/sheet1.xml", 0xFFFFFFF0u);
  try {
    workbook::read(path);
    ADD_FAILURE() << "read";
  } catch (const workbook::Error& e) {
    EXPECT_EQ(e.number(), workbook::CannotRead);
  }
  // A folder, a device and a pipe (whose opening would wait for a writer) are no workbooks.
  const std::string pipe = dir.filePath("pipe.xlsx").toStdString();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  for (const std::string& name : {dir.path().toStdString(), std::string("/dev/zero"), pipe})
    EXPECT_THROW(workbook::read(name), workbook::Error) << name;
}

// Two sheets, shared strings, a formula with text outside ASCII, a bold cell, a column width and
// rows 1, 2, 3 and 6 only.
std::string twoSheetWorkbook(const QTemporaryDir& dir) {
  const std::string path = dir.filePath("two.xlsx").toStdString();
  lxw_workbook* book = workbook_new(path.c_str());
  lxw_worksheet* first = workbook_add_worksheet(book, "Checkouts");
  lxw_worksheet* second = workbook_add_worksheet(book, "Notes");
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  worksheet_set_column(first, 0, 0, 30, nullptr);
  worksheet_write_string(first, 0, 0, "ITEM (PART NUMBER)", bold);
  worksheet_write_formula(first, 0, 2, "=\"M\xC3\xBCller \xF0\x9F\x98\x80\"", nullptr);
  worksheet_write_string(first, 1, 0, "P1", nullptr);
  worksheet_write_number(first, 1, 1, 5, nullptr);
  worksheet_write_string(first, 1, 6, "old", bold);
  worksheet_write_string(first, 2, 0, "P2", nullptr);
  worksheet_write_string(first, 2, 7, "after G", nullptr);
  worksheet_write_string(first, 5, 0, "P6", nullptr);
  worksheet_write_string(second, 0, 0, "keep me", nullptr);
  EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
  return path;
}

TEST(WorkbookEdit, CellsChangeInPlaceAndEverythingElseStays) {
  QTemporaryDir dir;
  const std::string path = twoSheetWorkbook(dir);
  const std::string secondSheet = partOf(path, "xl/worksheets/sheet2.xml");
  ASSERT_FALSE(secondSheet.empty());
  ASSERT_TRUE(workbook::canEdit(path));
  // G2 holds a shared string in bold; row 3 has no G but an H; rows 4 and 9 do not exist; A6 is
  // replaced without a fill.
  workbook::editCells(path, {{2, 7, "YES", 0x00FF00}, {3, 7, "YES", 0x00FF00}, {4, 7, "YES", 0x00FF00}});
  workbook::editCells(path, {{9, 7, "YES", 0x00FF00}, {6, 1, "P6 & <new>"}});

  const workbook::Workbook back = workbook::read(path);
  for (int row : {2, 3, 4, 9}) {
    EXPECT_EQ(back.displayText(row, 7), "YES") << row;
    ASSERT_NE(back.cell(row, 7), nullptr);
    EXPECT_EQ(back.cell(row, 7)->style.fill, 0x00FF00u) << row;
  }
  EXPECT_TRUE(back.cell(2, 7)->style.bold);  // the fill is added to the format it had
  EXPECT_EQ(back.displayText(1, 1), "ITEM (PART NUMBER)");
  EXPECT_TRUE(back.cell(1, 1)->style.bold);
  EXPECT_EQ(back.displayText(2, 1), "P1");
  EXPECT_EQ(back.displayText(2, 2), "5");
  EXPECT_EQ(back.displayText(3, 8), "after G");
  EXPECT_EQ(back.displayText(6, 1), "P6 & <new>");
  EXPECT_FALSE(back.cell(6, 1)->style.fill.has_value());
  EXPECT_NEAR(back.columnWidth(1).value_or(0), 30, 1);
  EXPECT_EQ(back.lastRow(), 9);
  EXPECT_EQ(partOf(path, "xl/worksheets/sheet2.xml"), secondSheet);
  const std::string sheet = partOf(path, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find("M\xC3\xBCller \xF0\x9F\x98\x80"), std::string::npos);
  EXPECT_LT(sheet.find("r=\"G3\""), sheet.find("r=\"H3\""));  // in column order
  EXPECT_LT(sheet.find("r=\"G4\""), sheet.find("r=\"A6\""));  // in row order
  // One green fill for every mark, whatever the number of edits.
  const std::string styles = partOf(path, "xl/styles.xml");
  std::size_t greens = 0;
  for (std::size_t at = 0; (at = styles.find("FF00FF00", at)) != std::string::npos; ++at) ++greens;
  EXPECT_EQ(greens, 1u);
  // No copy is left beside the file.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(WorkbookEdit, WorkbookOfTheLayerAndFilesItCannotChange) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("own.xlsx").toStdString();
  workbook::Workbook book;
  book.setValue(4, 1, "'Item (Part Number)");
  book.setValue(5, 1, "'P1");
  book.setValue(5, 2, "2");
  book.save(path);
  workbook::editCells(path, {{5, 7, "YES", 0x00FF00}});
  const workbook::Workbook back = workbook::read(path);
  EXPECT_EQ(back.displayText(5, 7), "YES");
  EXPECT_EQ(back.cell(5, 7)->style.fill, 0x00FF00u);
  EXPECT_EQ(back.displayText(5, 2), "2");

  std::ofstream(dir.filePath("text.xlsx").toStdString()) << "not a workbook";
  for (const std::string& bad :
       {dir.filePath("none.xlsx").toStdString(), dir.filePath("text.xlsx").toStdString()}) {
    EXPECT_FALSE(workbook::canEdit(bad)) << bad;
    EXPECT_THROW(workbook::editCells(bad, {{1, 1, "x"}}), workbook::Error) << bad;
  }
  workbook::setWriteCheckHook([](const std::string&) { return false; });
  EXPECT_FALSE(workbook::canEdit(path));
  EXPECT_THROW(workbook::editCells(path, {{6, 7, "YES"}}), workbook::Error);
  workbook::setWriteCheckHook({});
  EXPECT_EQ(workbook::read(path).displayText(6, 7), "");
}

// A workbook whose name takes (nearly) all 255 bytes a name may have, in letters of two and three
// bytes: its cells change as any workbook's do; the copy written beside it keeps within the limit.
TEST(WorkbookEdit, AWorkbookWithANameAtTheLimitIsEdited) {
  QTemporaryDir dir;
  for (const char* letter : {"ä", "倉"}) {
    std::string name;
    while (name.size() + std::string(letter).size() + 5 <= 255) name += letter;
    name += ".xlsx";
    SCOPED_TRACE(name.size());
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    workbook::Workbook book;
    book.setValue(5, 1, "'P1");
    book.save(path);
    workbook::editCells(path, {{5, 7, "YES", 0x00FF00}});
    EXPECT_EQ(workbook::read(path).displayText(5, 7), "YES");
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// An edit through a symbolic link changes the file it names where it stands and keeps the link;
// a file with a second name (a hard link) is left as it is, under both names.
TEST(WorkbookEdit, ALinkIsFollowedAndAFileWithASecondNameIsNotReplaced) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("real.xlsx").toStdString(),
                    link = dir.filePath("link.xlsx").toStdString();
  workbook::Workbook book;
  book.setValue(5, 1, "'P1");
  book.save(path);
  std::filesystem::create_symlink("real.xlsx", link);
  ASSERT_TRUE(workbook::canEdit(link));
  const workbook::FileStamp made = workbook::editCells(link, {{5, 7, "YES", 0x00FF00}});
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(workbook::read(path).displayText(5, 7), "YES");
  EXPECT_EQ(workbook::stampOf(link), made);
  EXPECT_EQ(workbook::removeEditLeftovers(link), 0);

  const std::string second = dir.filePath("second.xlsx").toStdString();
  std::filesystem::create_hard_link(path, second);
  for (const std::string& name : {path, second, link}) {
    EXPECT_FALSE(workbook::canEdit(name)) << name;
    EXPECT_THROW(workbook::editCells(name, {{6, 7, "YES"}}), workbook::Error) << name;
  }
  EXPECT_EQ(std::filesystem::hard_link_count(path), 2u);
  EXPECT_EQ(workbook::read(second).displayText(6, 7), "");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
}

// Writes a part of a zip package, replacing one of the same name.
void putPart(const std::string& path, const char* name, const std::string& bytes) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), 0, &err);
  ASSERT_NE(z, nullptr);
  ASSERT_GE(zip_file_add(z, name, zip_source_buffer(z, bytes.data(), bytes.size(), 0), ZIP_FL_OVERWRITE), 0);
  ASSERT_EQ(zip_close(z), 0);
}

std::string withBefore(std::string text, const std::string& end, const std::string& inserted) {
  return text.insert(text.rfind(end), inserted);
}

TEST(WorkbookEdit, AReplacedFormulaTakesTheCalculationChainWithItAndASharedOneIsRefused) {
  QTemporaryDir dir;
  const std::string path = twoSheetWorkbook(dir);
  // The list of formula cells a spreadsheet program keeps, with its entries in the package.
  putPart(
      path, "xl/calcChain.xml",
      "<calcChain xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><c r=\"C1\" i=\"1\"/>"
      "</calcChain>");
  putPart(path, "[Content_Types].xml",
          withBefore(partOf(path, "[Content_Types].xml"), "</Types>",
                     "<Override PartName=\"/xl/calcChain.xml\" ContentType=\"application/"
                     "vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml\"/>"));
  putPart(
      path, "xl/_rels/workbook.xml.rels",
      withBefore(partOf(path, "xl/_rels/workbook.xml.rels"), "</Relationships>",
                 "<Relationship Id=\"rId99\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                 "relationships/calcChain\" Target=\"calcChain.xml\"/>"));
  workbook::editCells(path, {{2, 7, "YES"}});  // no formula there: the list stays
  EXPECT_FALSE(partOf(path, "xl/calcChain.xml").empty());
  workbook::editCells(path, {{1, 3, "YES"}});
  EXPECT_EQ(partOf(path, "xl/calcChain.xml"), "");
  EXPECT_EQ(partOf(path, "[Content_Types].xml").find("calcChain"), std::string::npos);
  EXPECT_EQ(partOf(path, "xl/_rels/workbook.xml.rels").find("calcChain"), std::string::npos);
  EXPECT_NE(partOf(path, "xl/_rels/workbook.xml.rels").find("sheet2.xml"), std::string::npos);
  EXPECT_EQ(workbook::read(path).displayText(1, 3), "YES");

  putPart(path, "xl/worksheets/sheet1.xml",
          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
          "<row r=\"2\"><c r=\"G2\"><f t=\"shared\" ref=\"G2:G3\" si=\"0\">A2</f><v>0</v></c></row>"
          "<row r=\"3\"><c r=\"G3\"><f t=\"shared\" si=\"0\"/><v>0</v></c></row></sheetData></worksheet>");
  EXPECT_THROW(workbook::editCells(path, {{2, 7, "YES"}}), workbook::Error);
  workbook::editCells(path, {{3, 7, "YES"}});
  EXPECT_EQ(workbook::read(path).displayText(3, 7), "YES");
}

// A workbook with the item P1 + row in column A of rows 5 on.
void rowsWorkbook(const std::string& path, int rows) {
  workbook::Workbook book;
  book.setText(4, 1, "Item (Part Number)");
  for (int r = 5; r < 5 + rows; ++r) book.setText(r, 1, "P" + std::to_string(r));
  book.save(path);
}

// The files in the folder, hidden ones too.
int filesIn(const QTemporaryDir& dir) {
  return static_cast<int>(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size());
}

// Runs `work` in a child process; its exit status (-1 when it was killed).
int inChild(const std::function<void()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    try {
      work();
    } catch (...) {
      std::_Exit(2);
    }
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Two programs changing one workbook at once, each its own cells: every change of both is in
// the workbook at the end. Neither writes the workbook over a change the other made since it read.
TEST(WorkbookEdit, TwoProgramsEditingOneWorkbookAtOnceKeepEachOthersChanges) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("two.xlsx").toStdString();
  constexpr int kRows = 60;
  rowsWorkbook(path, kRows);
  const pid_t other = ::fork();
  if (other == 0) {
    try {
      for (int r = 5; r < 5 + kRows; ++r) workbook::editCells(path, {{r, 7, "YES", 0x00FF00}});
    } catch (...) {
      std::_Exit(2);
    }
    std::_Exit(0);
  }
  for (int r = 5; r < 5 + kRows; ++r) workbook::editCells(path, {{r, 8, "seen"}});
  int status = 0;
  ::waitpid(other, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const workbook::Workbook back = workbook::read(path);
  for (int r = 5; r < 5 + kRows; ++r) {
    EXPECT_EQ(back.displayText(r, 1), "P" + std::to_string(r));
    EXPECT_EQ(back.displayText(r, 7), "YES") << r;
    EXPECT_EQ(back.displayText(r, 8), "seen") << r;
  }
  EXPECT_EQ(filesIn(dir), 1);
}

// Another program that takes no lock writes the workbook after an edit read it and before the
// edit puts its copy in place (in place, or a new file renamed over it): the edit reads it again
// and makes its change in what is there now. An edit planned on the workbook as it reads it (a
// mark only while its row still holds what it is for) writes nothing when the other program moved
// the row.
TEST(WorkbookEdit, AWorkbookWrittenByAnotherProgramAfterTheEditReadItIsReadAgain) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("book.xlsx").toStdString();
  struct Case {
    const char* what;
    bool renamed, rowMoved;
  } cases[] = {{"in place", false, false}, {"renamed over it", true, false}, {"row moved", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rowsWorkbook(path, 2);
    int copies = 0;
    workbook::setEditStepHook([&](workbook::EditStep step) {
      if (step != workbook::EditStep::CopyWritten || ++copies != 1) return;
      EXPECT_EQ(inChild([&] {
                  workbook::Workbook now = workbook::read(path);
                  now.setText(6, 8, "note");
                  if (c.rowMoved) {
                    now.setText(5, 1, "P0");
                    now.setText(7, 1, "P6");
                  }
                  const std::string written = c.renamed ? path + ".new" : path;
                  now.save(written);
                  if (c.renamed) std::filesystem::rename(written, path);
                }),
                0);
    });
    const std::optional<workbook::FileStamp> made =
        workbook::editCellsAsPlanned(path, [](const workbook::Workbook& now) {
          using Edits = std::optional<std::vector<workbook::CellEdit>>;
          return now.displayText(5, 1) == "P5" ? Edits({{5, 7, "YES", 0x00FF00}}) : Edits();
        });
    workbook::setEditStepHook({});
    EXPECT_EQ(copies, c.rowMoved ? 1 : 2);
    const workbook::Workbook back = workbook::read(path);
    EXPECT_EQ(back.displayText(6, 8), "note");
    if (c.rowMoved) {
      EXPECT_FALSE(made.has_value());
      EXPECT_EQ(back.displayText(5, 7), "");
    } else {
      ASSERT_TRUE(made.has_value());
      EXPECT_EQ(*made, workbook::stampOf(path));
      EXPECT_EQ(back.displayText(5, 7), "YES");
    }
    EXPECT_EQ(filesIn(dir), 1);
  }
}

// A workbook whose name is as long as a name may be (250 and 255 bytes, letters of two bytes
// among them): the copies written beside it keep within the limit, and one that an edit killed
// midway left is found and removed.
TEST(WorkbookEdit, AWorkbookWithALongNameIsEditedAndItsLeftoversAreFound) {
  std::string accented = "Ausgaben 1";
  while (accented.size() < 250) accented += "\xC3\xBC";  // ü
  accented.resize(250);
  const std::string names[] = {std::string(245, 'a') + ".xlsx", accented + ".xlsx"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    QTemporaryDir dir;
    const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
    rowsWorkbook(path, 2);
    ASSERT_TRUE(workbook::canEdit(path));
    workbook::editCells(path, {{5, 7, "YES", 0x00FF00}});
    EXPECT_EQ(workbook::read(path).displayText(5, 7), "YES");
    EXPECT_EQ(filesIn(dir), 1);
    EXPECT_EQ(inChild([&] {
                workbook::setEditStepHook([](workbook::EditStep step) {
                  if (step == workbook::EditStep::CopyWritten) ::raise(SIGKILL);
                });
                workbook::editCells(path, {{6, 7, "YES", 0x00FF00}});
              }),
              -1);
    EXPECT_EQ(filesIn(dir), 2);
    for (const QString& file : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
      EXPECT_LE(file.toUtf8().size(), 255);
    EXPECT_EQ(workbook::removeEditLeftovers(path), 1);
    EXPECT_EQ(filesIn(dir), 1);
    EXPECT_EQ(workbook::read(path).displayText(6, 7), "");
  }
}

// The lock file a spreadsheet program keeps beside a workbook it has open tells who has it; a
// workbook without one is open nowhere else.
TEST(WorkbookEdit, ASpreadsheetProgramsLockFileTellsWhoHasTheWorkbookOpen) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("book.xlsx").toStdString();
  rowsWorkbook(path, 1);
  EXPECT_FALSE(workbook::openElsewhere(path).has_value());
  std::string excel =
      "\x07"
      "Ann Lee";
  excel.resize(54, ' ');
  struct Case {
    const char* file;
    std::string content, holder;
  } cases[] = {
      {".~lock.book.xlsx#", ",ann,DESK2,10.03.2025 09:30,file:///home/ann/.config/libreoffice/4;",
       "ann on DESK2, since 10.03.2025 09:30"},
      {".~lock.book.xlsx#", "Lee\\, Ann,ann,DESK2,10.03.2025 09:30,file:///home/ann/.config/libreoffice/4;",
       "Lee, Ann (ann) on DESK2, since 10.03.2025 09:30"},
      {".~lock.book.xlsx#", "", ""},
      {"~$book.xlsx", excel, "Ann Lee"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string lock = dir.filePath(c.file).toStdString();
    std::ofstream(lock) << c.content;
    const std::optional<workbook::OpenElsewhere> open = workbook::openElsewhere(path);
    ASSERT_TRUE(open.has_value());
    EXPECT_EQ(open->holder, c.holder);
    EXPECT_EQ(open->lockFile, lock);
    std::filesystem::remove(lock);
  }
  // Beside the name the workbook was opened by, or beside the file a link names.
  const std::string link = dir.filePath("link.xlsx").toStdString();
  std::filesystem::create_symlink("book.xlsx", link);
  for (const char* lock : {".~lock.link.xlsx#", ".~lock.book.xlsx#"}) {
    std::ofstream(dir.filePath(lock).toStdString()) << ",ann,DESK2,10.03.2025 09:30,;";
    EXPECT_TRUE(workbook::openElsewhere(link).has_value()) << lock;
    std::filesystem::remove(dir.filePath(lock).toStdString());
  }
  EXPECT_FALSE(workbook::openElsewhere(link).has_value());
}

// Every road of the layer into a workbook behind a link that is not followed (one that another
// member of a shared folder's group planted into it, or one in a folder of hers put in place of
// another's) refuses with the reason, and the file it names keeps every byte: reading, marking,
// checking, its lock files, and a workbook saved into such a folder.
TEST(WorkbookEdit, NoRoadGoesThroughALinkThatIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving folders and links to other accounts takes root";
  QTemporaryDir dir;
  const std::string root = std::filesystem::canonical(dir.path().toStdString()).string(),
                    shared = root + "/shared", priv = root + "/priv.xlsx";
  workbook::Workbook book;
  book.setValue(5, 1, "'P1");
  book.save(priv);
  const auto bytesOf = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytesOf(priv);
  for (const auto& [folder, owner] : {std::pair{shared, 64101u}, std::pair{shared + "/hers", 64102u}}) {
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chown(folder.c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 02775), 0);
  }
  const auto link = [](const std::string& name, const std::string& to, uid_t maker) {
    std::filesystem::create_symlink(to, name);
    ASSERT_EQ(::lchown(name.c_str(), maker, maker), 0);
  };
  link(shared + "/planted.xlsx", priv, 64102);
  link(shared + "/hers/book.xlsx", priv, 64102);
  link(shared + "/hers/.~lock.book.xlsx#", root + "/priv.xlsx", 64102);
  link(shared + "/hers/out", root, 64102);
  for (const std::string& name : {shared + "/planted.xlsx", shared + "/hers/book.xlsx"}) {
    SCOPED_TRACE(name);
    const auto refused = [&](const std::function<void()>& road) {
      try {
        road();
        ADD_FAILURE() << "not refused";
      } catch (const workbook::Error& e) {
        EXPECT_NE(std::string(e.what()).find("'" + name + "' is a symbolic link that uid 64102 made"),
                  std::string::npos)
            << e.what();
      }
    };
    refused([&] { workbook::fileNamed(name); });
    refused([&] { workbook::read(name); });
    refused([&] { workbook::editCells(name, {{5, 7, "YES", 0x00FF00}}); });
    EXPECT_NE(workbook::whyNotEditable(name, {{5, 7, "YES"}}).find("is a symbolic link"), std::string::npos);
    EXPECT_EQ(workbook::removeEditLeftovers(name), 0);
  }
  // A lock file planted so still tells that the workbook is open, naming no one.
  const std::optional<workbook::OpenElsewhere> open = workbook::openElsewhere(shared + "/hers/book.xlsx");
  ASSERT_TRUE(open.has_value());
  EXPECT_EQ(open->holder, "");
  try {
    book.save(shared + "/hers/out/export.xlsx");
    ADD_FAILURE() << "saved through the link";
  } catch (const workbook::Error& e) {
    EXPECT_EQ(e.number(), workbook::CannotWrite);
    EXPECT_NE(std::string(e.what()).find("that folder belongs to uid 64102"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(root + "/export.xlsx"));
  EXPECT_EQ(bytesOf(priv), before);
}

TEST(Workbook, ColumnLetters) {
  EXPECT_EQ(workbook::columnLetters(1), "A");
  EXPECT_EQ(workbook::columnLetters(26), "Z");
  EXPECT_EQ(workbook::columnLetters(27), "AA");
  EXPECT_EQ(workbook::columnLetters(78), "BZ");
  EXPECT_EQ(workbook::columnLetters(703), "AAA");
}

}  // namespace
