#include "workbook/workbook.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>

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

TEST(Workbook, ColumnLetters) {
  EXPECT_EQ(workbook::columnLetters(1), "A");
  EXPECT_EQ(workbook::columnLetters(26), "Z");
  EXPECT_EQ(workbook::columnLetters(27), "AA");
  EXPECT_EQ(workbook::columnLetters(78), "BZ");
  EXPECT_EQ(workbook::columnLetters(703), "AAA");
}

}  // namespace
