// The zip package of an .xlsx file and the path of its first sheet, shared by the reader and the
// in-place editor, and the cell address helpers of the layer.
#pragma once

#include <QByteArray>
#include <QString>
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
  // or no zip file.
  explicit Package(const std::string& path);
  // The package held in `bytes` (a file's content as read); `name` names it in errors.
  Package(const QByteArray& bytes, const std::string& name);
  ~Package();
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // The most a part may hold once unpacked (far beyond any sheet the system reads or edits).
  static constexpr std::uint64_t kPartLimit = 128u << 20;

  // The part's bytes; "" when the package has no such part. Throws Error (CannotRead) for a
  // part larger than kPartLimit.
  QByteArray part(const std::string& name) const;
  // The path of the first sheet inside the package ("xl/worksheets/sheet1.xml").
  std::string firstSheetPart() const;

 private:
  struct zip* zip_ = nullptr;
  QByteArray bytes_;  // the content of a package read from memory, which the zip reads in place
};

// The first sheet of the package as workbook::read gives it; `name` names it in errors.
Workbook readSheet(const Package& pkg, const std::string& name);

// A cell reference as row and column: "BC12" is row 12, column 55; no letters give column 0.
std::pair<int, int> cellRef(const QString& ref);

// Throws Error (CannotWrite) for a cell outside the sheet (rows 1 to 1048576, columns 1 to 16384).
void checkCell(int row, int col);

}  // namespace workbook::detail
