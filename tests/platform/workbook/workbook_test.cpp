#include "workbook/workbook.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

TEST(Workbook, ValuesAsTypedNumbersTextsAndApostrophes) {
  struct Case {
    const char* typed;
    workbook::Cell::Kind kind;
    const char* shown;
  } cases[] = {
      {"12.5", workbook::Cell::Kind::Number, "12.5"},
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

// The bytes of a part of a zip package ("" when it has none).
std::string partOf(const std::string& path, const char* name) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &err);
  if (!z) return "";
  std::string out;
  if (zip_file_t* f = zip_fopen(z, name, 0)) {
    char buf[4096];
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;)
      out.append(buf, static_cast<std::size_t>(n));
    zip_fclose(f);
  }
  zip_discard(z);
  return out;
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

TEST(Workbook, ColumnLetters) {
  EXPECT_EQ(workbook::columnLetters(1), "A");
  EXPECT_EQ(workbook::columnLetters(26), "Z");
  EXPECT_EQ(workbook::columnLetters(27), "AA");
  EXPECT_EQ(workbook::columnLetters(78), "BZ");
  EXPECT_EQ(workbook::columnLetters(703), "AAA");
}

}  // namespace
