// Workbooks whose parts are stored in the orders that writers use are marked row after row and tried
// with nothing to mark, each road freeing what it took once (the test build checks every
// allocation); workbooks whose parts hold what no workbook holds (a document type declaration, an
// entity, a size their package misstates) are refused with the reason, nothing fetched from outside
// the package and the file left as it was.
#include <gtest/gtest.h>
#include <zip.h>

#include <QTemporaryDir>
#include <cstring>
#include <fstream>

#include "parts.h"
#include "support/spreadsheetprogram.h"
#include "workbook/workbook.h"

namespace {

using workbooktest::bytesOf;
using workbooktest::partOf;

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The header in A4 and `rows` rows of an item and a quantity from row 5, stored in `order`.
void make(const std::string& path, int rows, const workbooktest::PartOrder& order) {
  workbook::Workbook book;
  book.setValue(4, 1, "'Item (Part Number)");
  for (int r = 5; r < 5 + rows; ++r) {
    book.setValue(r, 1, "'P" + std::to_string(r));
    book.setValue(r, 2, "1");
  }
  book.save(path);
  const std::vector<std::string> written = workbooktest::partNames(path);
  ASSERT_TRUE(workbooktest::storeInOrder(path, order));
  const std::vector<std::string> stored = workbooktest::partNames(path);
  const std::vector<std::string> reversed(written.rbegin(), written.rend());
  EXPECT_TRUE(order.first.empty() || stored.front() == order.first.front());
  EXPECT_TRUE(order.last.empty() || stored.back() == order.last.back());
  EXPECT_TRUE(!order.reversed || stored == reversed);
}

TEST(WorkbookParts, InEveryOrderAreMarkedRowAfterRow) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("orders.xlsx").toStdString();
  for (const workbooktest::PartOrder& order : workbooktest::partOrders()) {
    SCOPED_TRACE(order.what);
    make(path, 3, order);
    EXPECT_EQ(workbook::whyNotEditable(path, {}), "");
    for (int row = 5; row <= 7; ++row) {
      ASSERT_EQ(workbook::whyNotEditable(path, {{row, 7, "YES", 0x00FF00}}), "");
      workbook::editCells(path, {{row, 7, "YES", 0x00FF00}});
      const workbook::Workbook back = workbook::read(path);
      for (int r = 5; r <= 7; ++r) {
        EXPECT_EQ(back.displayText(r, 7), r <= row ? "YES" : "") << r;
        EXPECT_EQ(back.displayText(r, 1), "P" + std::to_string(r));
      }
      EXPECT_EQ(back.cell(row, 7)->style.fill, 0x00FF00u);
    }
    // Every row marked: nothing left to mark.
    EXPECT_EQ(workbook::whyNotEditable(path, {}), "");
    EXPECT_EQ(workbook::editCells(path, {}), workbook::stampOf(path));
    const testsupport::ReadBySpreadsheetProgram shown = testsupport::readByGnumeric(path);
    EXPECT_EQ(shown.complaints, "");
    EXPECT_EQ(shown.rows.back(), "P7,1,,,,,YES");

    // The header alone.
    make(path, 0, order);
    EXPECT_EQ(workbook::whyNotEditable(path, {}), "");
    workbook::editCells(path, {{5, 7, "YES", 0x00FF00}});
    EXPECT_EQ(workbook::read(path).displayText(5, 7), "YES");
  }
}

// The first sheet of a workbook with `prolog` before its root and `item` as the text of A5.
std::string sheetWith(const std::string& prolog, const std::string& item) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + prolog + "<worksheet xmlns=\"" +
         kMain +
         "\"><sheetData><row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>Item (Part Number)</t></is></c></row>"
         "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>" +
         item + "</t></is></c><c r=\"B5\"><v>1</v></c></row></sheetData></worksheet>";
}

// Replaces a part of the package, storing it without compression.
void putStored(const std::string& path, const std::string& name, const std::string& bytes) {
  int err = 0;
  zip_t* z = zip_open(path.c_str(), 0, &err);
  ASSERT_NE(z, nullptr);
  const zip_int64_t at =
      zip_file_add(z, name.c_str(), zip_source_buffer(z, bytes.data(), bytes.size(), 0), ZIP_FL_OVERWRITE);
  ASSERT_GE(at, 0);
  ASSERT_EQ(zip_set_file_compression(z, static_cast<zip_uint64_t>(at), ZIP_CM_STORE, 0), 0);
  ASSERT_EQ(zip_close(z), 0);
}

// Writes `size` as the stored and unpacked size of the part in both of the package's headers.
void misstateSize(const std::string& path, const std::string& name, std::uint32_t size) {
  std::string bytes = bytesOf(path);
  for (const char* signature : {"PK\x03\x04", "PK\x01\x02"}) {
    const std::size_t nameAt = std::strcmp(signature, "PK\x03\x04") == 0 ? 30 : 46,
                      sizesAt = std::strcmp(signature, "PK\x03\x04") == 0 ? 18 : 20;
    for (std::size_t at = bytes.find(signature); at != std::string::npos;
         at = bytes.find(signature, at + 4)) {
      if (bytes.compare(at + nameAt, name.size(), name) != 0) continue;
      for (const std::size_t field : {sizesAt, sizesAt + 4})
        for (int i = 0; i < 4; ++i) bytes[at + field + i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(WorkbookParts, WhatNoWorkbookHoldsIsRefusedWithItsReason) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("odd.xlsx").toStdString();
  const std::string sheetPart = "xl/worksheets/sheet1.xml";
  const std::string passwd = "<!DOCTYPE worksheet [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n";
  const std::string declared =
      "holds a document type declaration, which no workbook holds (its entities are not read)";
  // The package's content types, which the layer copies as stored, with a declaration before them.
  make(path, 1, workbooktest::partOrders().front());
  std::string types = partOf(path, "[Content_Types].xml");
  types.insert(types.find("<Types"), passwd);
  struct Case {
    const char* what;
    std::string part, bytes;
    std::uint32_t statedSize;  // 0: as it is
    std::string why;
  } cases[] = {
      {"an entity of a file outside", sheetPart, sheetWith(passwd, "&x;"), 0,
       "The part " + sheetPart + " of the workbook " + declared},
      {"recursive entities", sheetPart,
       sheetWith("<!DOCTYPE worksheet [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]>\n", "&a;"), 0,
       "The part " + sheetPart + " of the workbook " + declared},
      {"a declaration in the styles", "xl/styles.xml",
       "<?xml version=\"1.0\"?>\n" + passwd + "<styleSheet xmlns=\"" + kMain + "\"/>", 0,
       "The part xl/styles.xml of the workbook " + declared},
      {"a declaration in the relationships", "_rels/.rels",
       "<?xml version=\"1.0\"?>\n" + passwd +
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"/>",
       0, "The part _rels/.rels of the workbook " + declared},
      {"a declaration in the content types", "[Content_Types].xml", types, 0,
       "The part [Content_Types].xml of the workbook " + declared},
      {"an entity never declared", sheetPart, sheetWith("", "&x;"), 0,
       "The part " + sheetPart + " of the workbook is damaged"},
      {"a size larger than stated", sheetPart, sheetWith("", "P1"), 100,
       "The part " + sheetPart + " of the workbook cannot be read"},
      {"a size beyond any sheet", sheetPart, sheetWith("", "P1"), 0xFFFFFFF0u,
       "The part " + sheetPart + " of the workbook is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make(path, 1, workbooktest::partOrders().front());
    putStored(path, c.part, c.bytes);
    if (c.statedSize) misstateSize(path, c.part, c.statedSize);
    const std::string before = bytesOf(path);
    try {
      workbook::read(path);
      ADD_FAILURE() << "read";
    } catch (const workbook::Error& e) {
      EXPECT_EQ(e.number(), workbook::CannotRead);
      EXPECT_EQ(std::string(e.what()).substr(0, c.why.size()), c.why);
    }
    EXPECT_EQ(workbook::whyNotEditable(path, {}).substr(0, c.why.size()), c.why);
    EXPECT_EQ(workbook::whyNotEditable(path, {{5, 7, "YES", 0x00FF00}}).substr(0, c.why.size()), c.why);
    EXPECT_THROW(workbook::editCells(path, {{5, 7, "YES", 0x00FF00}}), workbook::Error);
    EXPECT_EQ(bytesOf(path), before);
  }
}

}  // namespace
