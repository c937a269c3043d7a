// The zip package of an .xlsx file and where its parts stand, shared by the reader and the
// in-place editor, and the cell address helpers of the layer. Parts are found as the package's
// relationships name them (any writer's part names), read case-blind as package part names are.
#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>
#include <cstdint>
#include <string>
#include <utility>

struct zip;

namespace workbook {
class Workbook;
}

namespace workbook::detail {

class Package {
 public:
  // Opens the file for reading; throws Error (CannotRead) when it is missing, not a regular file
  // or no zip file, or when a part holds a document type declaration (no workbook part holds one).
  explicit Package(const std::string& path);
  // The package held in `bytes` (a file's content as read); `name` names it in errors.
  Package(const QByteArray& bytes, const std::string& name);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // The most a part may hold once unpacked (far beyond any sheet the system reads or edits).
  static constexpr std::uint64_t kPartLimit = 128u << 20;

  // The part's bytes; "" when the package has no such part. Throws Error (CannotRead) for a
  // part larger than kPartLimit and one whose bytes are not as the package declares them (size,
  // checksum).
  QByteArray part(const std::string& name) const;
  // The name the package stores the part under ("" when it has none): part names are case-blind.
  std::string entryName(const std::string& name) const;

  // The workbook part ("xl/workbook.xml"), its first sheet ("xl/worksheets/sheet1.xml"), its
  // styles and shared strings ("" when it has none).
  std::string workbookPart() const;
  std::string firstSheetPart() const;
  std::string stylesPart() const;
  std::string sharedStringsPart() const;
  // The relationships part of a part: "xl/_rels/workbook.xml.rels" for "xl/workbook.xml".
  static std::string relationshipsOf(const std::string& part);

  // The part that the first relationship of `part` whose type ends in "/" + `type` names, or that
  // whose id is `id`; "" for none.
  std::string related(const std::string& part, const QString& type, const QString& id = {}) const;

 private:
  // Refuses (throws Error, CannotRead) a package a part of which holds a document type declaration.
  void checkParts();
  struct zip* zip_ = nullptr;
  QByteArray bytes_;  // the content of a package read from memory, which the zip reads in place
};

// The first sheet of the package as workbook::read gives it; `name` names it in errors.
Workbook readSheet(const Package& pkg, const std::string& name);

// A cell reference as row and column: "BC12" is row 12, column 55; no letters give column 0.
std::pair<int, int> cellRef(const QString& ref);

// Throws Error (CannotWrite) for a cell outside the sheet (rows 1 to 1048576, columns 1 to 16384).
void checkCell(int row, int col);

// Where the rows and cells of a sheet stand as a reader walks them: a row's or cell's "r", or,
// where a writer left it out, the one after the last.
class SheetPlace {
 public:
  int row(const QXmlStreamAttributes& a);
  int col(const QXmlStreamAttributes& a);

 private:
  int row_ = 0, col_ = 0;
};

}  // namespace workbook::detail
