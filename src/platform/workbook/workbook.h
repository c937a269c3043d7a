// Spreadsheets: a workbook of one sheet built cell by cell in memory and saved as an .xlsx file,
// and the first sheet of an .xlsx file read back. Cells are addressed from 1 (row 1, column 1 is
// A1). Values follow the spreadsheet's own rules for a value typed into a cell: a text that reads
// as a number is stored as that number, a leading apostrophe keeps the rest as text.
//
// Usage:
//   workbook::Workbook book;
//   book.setValue(1, 1, "'ON HAND");      // text
//   book.setValue(2, 1, "12.5");          // the number 12.5
//   book.setFontName(2, 1, "Courier");
//   book.setBold(1, 1, 1, 78, true);      // A1:BZ1
//   book.autoFit(1);
//   book.save(path);                      // throws workbook::Error
//   workbook::Workbook back = workbook::read(path);
//   workbook::editCells(path, {{5, 7, "YES", 0x00FF00}});  // G5 in place, the rest kept
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace workbook {

class Error : public std::runtime_error {
 public:
  Error(int number, const std::string& description) : std::runtime_error(description), number_(number) {}
  int number() const { return number_; }
  static constexpr const char* source() { return "Workbook"; }
  // "source: number: description", as error reports record it.
  std::string text() const { return std::string(source()) + ": " + std::to_string(number_) + ": " + what(); }

 private:
  int number_;
};

enum ErrorNumber : int {
  CannotWrite = 1004,  // the file could not be created or written
  CannotRead = 1005,   // the file is missing or is no workbook
};

struct Style {
  std::string fontName;  // "" for the sheet's default font
  bool bold = false;
  std::optional<std::uint32_t> fill;  // solid fill as 0xRRGGBB
  std::string numberFormat;           // "" for General; "0.00" keeps two decimals shown
  friend bool operator==(const Style&, const Style&) = default;
};

class Workbook;
namespace detail {
class Package;
Workbook readSheet(const Package& pkg, const std::string& name);
}  // namespace detail

struct Cell {
  // Error: a cell holding an error value such as #N/A, which has no text of its own.
  enum class Kind { Blank, Text, Number, Error };
  Kind kind = Kind::Blank;
  std::string text;   // Text; Error: the error value as shown ("#N/A")
  double number = 0;  // Number
  Style style;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class Workbook {
 public:
  void setText(int row, int col, const std::string& text);
  void setNumber(int row, int col, double value);
  // A value as typed into the cell: "'" + text keeps text (without the apostrophe), a text that
  // reads as a number becomes a number, anything else is text. A number keeps the decimals and
  // the grouping of its text on show ("22.40" shows 22.40, "1,234.5" shows 1,234.5).
  void setValue(int row, int col, const std::string& value);

  void setFontName(int row, int col, const std::string& name);
  // Bold type and solid fill over a range of cells (empty cells included).
  void setBold(int row1, int col1, int row2, int col2, bool bold);
  void setFill(int row1, int col1, int row2, int col2, std::uint32_t rgb);
  // Column width in characters of the default font.
  void setColumnWidth(int col, double characters);
  // Widens the column to its longest text as it stands now.
  void autoFit(int col);

  // The cell, or nullptr for a cell never touched.
  const Cell* cell(int row, int col) const;
  // The cell's text as the sheet shows it: numbers in their shortest form, "" for a blank.
  std::string displayText(int row, int col) const;
  std::optional<double> columnWidth(int col) const;
  // Every cell read or set (blank ones with a format among them), by row and column.
  const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
  const std::map<int, double>& columnWidths() const { return widths_; }
  int lastRow() const;
  int lastCol() const;

  // Writes the workbook to path (replacing a file there).
  void save(const std::string& path) const;

 private:
  friend Workbook detail::readSheet(const detail::Package& pkg, const std::string& name);
  Cell& at(int row, int col);
  std::map<std::pair<int, int>, Cell> cells_;
  std::map<int, double> widths_;
};

// The first sheet of an .xlsx file: values, font names, bold type and solid fills. The file is
// read as spreadsheet programs write it: white space between the elements, prefixed names, strings
// shared or inline, rows and cells with or without their references, its parts wherever the
// package's relationships name them.
Workbook read(const std::string& path);

// One change of a cell of the first sheet: its value becomes the text; with a fill, its format
// becomes the one it had with that solid fill.
struct CellEdit {
  CellEdit(int r, int c, std::string t, std::optional<std::uint32_t> f = std::nullopt)
      : row(r), col(c), text(std::move(t)), fill(f) {}
  int row = 0, col = 0;
  std::string text;
  std::optional<std::uint32_t> fill;  // 0xRRGGBB
};

// Which file stands at a path: every edit puts another in its place, so a change of the file
// gives another stamp.
struct FileStamp {
  std::uint64_t device = 0, inode = 0;
  std::int64_t size = -1, modified = 0;  // modified: nanoseconds
  // When the file was made, in nanoseconds; 0 where the file system keeps no such time. A file
  // made later in the inode another one left tells itself apart by it.
  std::int64_t born = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of the file at `path` (after links); the empty stamp when there is none.
FileStamp stampOf(const std::string& path);

// Changes cells of the first sheet of an existing .xlsx file in place and leaves everything else
// as it was: other sheets and cells, formats, formulas, column widths. The parts changed are read
// by an XML reader and written again by an XML writer, with only the edited cells (and the
// formats their fills need) changed; every other element, attribute, namespace prefix and text
// stays. A workbook whose styles hold no list of fills and formats takes the texts without fills.
//
// The file is replaced in one step (the changed workbook is written beside it as "." + its name +
// "." + six characters, synced, then renamed over it, the folder synced), so a failure leaves it
// unchanged and, once it returns, the change survives a crash. Before the rename the copy is read
// back from the disk and checked: every part changed reads as XML, each edited cell holds its text
// (and fill), every other cell of the first sheet what it held; a copy that fails is removed and
// the file left as it was. A symbolic link is followed: the file it names is changed where it
// stands, and the link stays. A file with a second name (a hard link) is not changed, as its
// replacement would leave the old workbook under the other name.
//
// Another writer is never overwritten: the edit holds a lock on the file (flock, which every edit
// of this layer in any process honours) from its reading to the rename, and right before the
// rename checks that the file at the name is still the one it read (the same file, size and time,
// holding the same bytes); when it changed meanwhile (a writer that takes no lock), the edit reads
// it again and puts its change into what is there now. Names beside a file whose name is too long
// for them are cut and given a hash (vb::fileNameWithin).
//
// Throws Error: CannotRead when the file is no workbook it can change, CannotWrite when the file
// cannot be replaced, kept changing, or its changed copy did not read back right. Returns the
// stamp of the file it put in place (of the file as read when there was nothing to change).
FileStamp editCells(const std::string& path, const std::vector<CellEdit>& edits);
// The edits decided on the workbook as it stands when the edit reads it (again, after another
// writer changed it): nullopt from the plan writes nothing and gives nullopt.
using EditPlan = std::function<std::optional<std::vector<CellEdit>>(const Workbook& now)>;
std::optional<FileStamp> editCellsAsPlanned(const std::string& path, const EditPlan& plan);
// The file a path names, after symbolic links (the path itself when it names nothing). Links are
// followed as the link rule says (vb/links.h): a link on the way that is not followed throws
// CannotRead with the reason, and nothing is read or marked through it.
std::string fileNamed(const std::string& path);
// The names the file at `path` has besides this one (hard links); 0 when it is missing.
int otherNames(const std::string& path);
// Removes the copies that edits of the file left beside it (beside the file a link names) when
// their process ended before the rename; returns how many were removed. Call it while no edit of
// the file is running.
int removeEditLeftovers(const std::string& path);
// Tests: called at each step of an edit's replacement of the file; an empty function removes it.
enum class EditStep {
  PackageWriting,  // the changed workbook is being written beside the file (half of it written)
  CopyWritten,     // the changed workbook is written beside the file, not yet checked and renamed
  Renamed,         // the changed copy has replaced the file
};
void setEditStepHook(std::function<void(EditStep)> hook);
// Why editCells could not make `trial` in the file ("" when it could): not a workbook it can read
// and change, a file of several names, or one that may not be written, in a folder where no file
// can be made. The trial is made in memory and checked as an edit's copy is, never written.
std::string whyNotEditable(const std::string& path, const std::vector<CellEdit>& trial);
// whyNotEditable of a green "YES" in the last cell of the sheet is "".
bool canEdit(const std::string& path);
// Tests: stands in for the file system's answer to "may this workbook be replaced"; an empty
// function restores it.
void setWriteCheckHook(std::function<bool(const std::string& path)> hook);

// A spreadsheet program that has the workbook open for writing, as the lock file it keeps beside
// the workbook tells: ".~lock." + its name + "#" (LibreOffice and OpenOffice write
// "full name,account,computer,time,profile;" into it) or "~$" + its name (Excel writes the user's
// name into its first bytes). Such a program writes the workbook as it loaded it when the user
// saves, over any change made meanwhile.
struct OpenElsewhere {
  std::string holder;    // "Ann Lee (ann) on DESK2, since 10.03.2025 09:30"; "" when it names no one
  std::string lockFile;  // its full path
  // When the earliest of the lock files found was last written, as FileStamp::modified gives a
  // file's time: about when that program opened the workbook; 0 when it cannot be told.
  std::int64_t lockedAt = 0;
};
// The lock file of such a program beside `path` (or beside the file it names after links);
// nullopt when there is none.
std::optional<OpenElsewhere> openElsewhere(const std::string& path);

// The letters of a column number: 1 "A", 26 "Z", 27 "AA", 78 "BZ".
std::string columnLetters(int col);

}  // namespace workbook
