/*
 * Works out which package parts change when cells of the first sheet get new text and fills, and
 * checks the package built from them. editedParts groups the edits by row and column, lets
 * scanSheet find what the sheet already holds there, and has editedSheet copy the sheet with the
 * edits merged in. While the sheet is copied, a callback asks Styles for each edited cell's format
 * and notes replaced formulas, so the styles part and the calculation chain can only be settled
 * afterwards. checkEdited reads the new package back and compares it with the workbook as it was.
 */
#include "workbook/xmledit.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "workbook/xmlcopy.h"

namespace workbook::detail {

namespace {

// Takes the row first, though the name puts the column first: row 6, column 7 is "G6".
QString cellName(int row, int col) {
  return QString::fromStdString(columnLetters(col)) + QString::number(row);
}

// ---- the sheet ----

// What the sheet holds at an edited cell, as the first reading finds it.
struct Found {
  // -1 stands for a cell without an "s"; writeCell takes the same value to mean that no format is
  // written.
  int style = -1;
  bool formula = false;
};

using Edits = std::map<int, std::map<int, const CellEdit*>>;  // by row, then column; the last edit of a cell

// The first reading of the sheet: the edited cells that are there, the rows there.
struct SheetScan {
  // Holds only cells that are both edited and present, while `rows` takes in every row of the
  // sheet, edited or not.
  std::map<std::pair<int, int>, Found> cells;
  std::set<int> rows;
};

// A formula's range beyond the cell itself (shared with other cells, an array over several).
bool formulaRange(const QXmlStreamReader& r, int row, int col) {
  // For B2, a "ref" of "B2" or "B2:B2" is the cell alone, but "B2:B5" reaches others. A cell that
  // merely follows a shared formula carries no "ref", so it may be replaced.
  const QString ref = r.attributes().value("ref").toString();
  const QString self = cellName(row, col);
  return !ref.isEmpty() && ref != self && ref != self + ":" + self;
}

// Reads without writing, so a sheet that can't be edited is refused before any part is produced.
SheetScan scanSheet(const QByteArray& xml, const std::string& part, const Edits& edits) {
  SheetScan scan;
  QXmlStreamReader r(xml);
  QString ns;
  SheetPlace place;
  bool seenData = false;
  while (!r.atEnd()) {
    r.readNext();
    if (!r.isStartElement()) continue;
    if (ns.isNull()) ns = r.namespaceUri().toString();
    // Only the first sheetData counts. The loop still runs to the end of the part, so damage after
    // the cell data is found as well.
    if (r.namespaceUri() != ns || r.name() != u"sheetData" || seenData) continue;
    seenData = true;
    while (r.readNextStartElement()) {  // the rows
      if (r.name() != u"row") {
        r.skipCurrentElement();
        continue;
      }
      // Asked for every row, also those without edits, because a row may lack its "r" and then has
      // a number only by its place among the others.
      const int row = place.row(r.attributes());
      scan.rows.insert(row);
      const auto edited = edits.find(row);
      while (r.readNextStartElement()) {  // the cells
        if (r.name() != u"c" || edited == edits.end()) {
          r.skipCurrentElement();
          continue;
        }
        // Likewise asked for each cell of an edited row before deciding whether to skip it, so
        // that cells without "r" are counted.
        const int col = place.col(r.attributes());
        if (!edited->second.count(col)) {
          r.skipCurrentElement();
          continue;
        }
        Found& found = scan.cells[{row, col}];
        if (!r.attributes().value("s").isEmpty()) found.style = r.attributes().value("s").toInt();
        while (r.readNextStartElement()) {
          if (r.name() == u"f") {
            // Any formula is noted, since replacing it makes the calculation chain outdated; one
            // that spans a range is refused, as the other cells depend on it.
            found.formula = true;
            if (formulaRange(r, row, col))
              throw Error(CannotWrite, "Cell " + cellName(row, col).toStdString() +
                                           " holds a formula that other cells share");
          }
          // Moves to the child's end, so that the next step finds its sibling and not something
          // nested in it.
          r.skipCurrentElement();
        }
      }
    }
  }
  // Tested before the missing cell data: a part cut off ahead of its sheetData is reported as
  // damaged, not as lacking data.
  if (r.hasError())
    throw Error(CannotRead,
                "The part " + part + " of the workbook is damaged: " + r.errorString().toStdString());
  if (!seenData) throw Error(CannotRead, "The first sheet of the workbook has no cell data");
  return scan;
}

// The cell written anew: its text inline, the attributes it had but those of its old value and
// format, the format `style` (none: -1).
void writeCell(QXmlStreamWriter& w, const QString& prefix, StartTag tag, int row, const CellEdit& e,
               int style) {
  tag.name = prefix + "c";
  // With "s" gone, a `style` of -1 leaves the cell without a format instead of with its former
  // one.
  for (const char* gone : {"t", "s", "cm", "vm"}) remove(tag, gone);
  set(tag, "r", cellName(row, e.col));
  // set() leaves an existing "r" where it was and adds a new one last; this brings it to the front
  // and keeps the others in their order.
  std::stable_partition(tag.attributes.begin(), tag.attributes.end(),
                        [](const auto& a) { return a.first == "r"; });
  if (style >= 0) set(tag, "s", QString::number(style));
  set(tag, "t", "inlineStr");
  writeStart(w, tag);
  w.writeStartElement(prefix + "is");
  w.writeStartElement(prefix + "t");
  const QString text = QString::fromStdString(e.text);
  // Without this attribute, white space at the ends of the text may be dropped by a program that
  // reads the sheet. The test for empty text must come first, as front() and back() need a
  // character.
  if (!text.isEmpty() && (text.front().isSpace() || text.back().isSpace()))
    w.writeAttribute("xml:space", "preserve");
  w.writeCharacters(text);
  w.writeEndElement();
  w.writeEndElement();
  w.writeEndElement();
}

// A range "A1:G6" (or "A1") widened to hold the edited cells; as it was when it reads otherwise.
QString widened(const QString& ref, const Edits& edits) {
  // A single "A1" gives a list of one, so both ends are the same cell. "B2:D4" with an edit in row
  // 6, column 1 becomes "A2:D6".
  const QStringList ends = ref.split(':');
  if (ends.size() > 2) return ref;
  auto [r1, c1] = cellRef(ends.front());
  auto [r2, c2] = cellRef(ends.back());
  if (r1 < 1 || c1 < 1 || r2 < 1 || c2 < 1) return ref;
  for (const auto& [row, cells] : edits)
    for (const auto& [col, e] : cells) {
      r1 = std::min(r1, row), r2 = std::max(r2, row);
      c1 = std::min(c1, col), c2 = std::max(c2, col);
    }
  return r1 == r2 && c1 == c2 ? cellName(r1, c1) : cellName(r1, c1) + ":" + cellName(r2, c2);
}

// Whether the row's column span hint ("1:7", "1:3 5:9") still holds every edited column.
bool spansHold(const QString& spans, const std::map<int, const CellEdit*>& cells) {
  // With "1:3 5:9" an edit in column 4 lies in neither span, so the answer is false and the caller
  // removes the attribute, which is optional.
  for (const auto& [col, e] : cells) {
    bool in = false;
    for (const QString& span : spans.split(' ', Qt::SkipEmptyParts)) {
      const QStringList ends = span.split(':');
      in = in || (ends.size() == 2 && ends[0].toInt() <= col && col <= ends[1].toInt());
    }
    if (!in) return false;
  }
  return true;
}

// Merges two sequences ordered by row and column: the sheet as it is read and the edits. Rows the
// sheet has (`there`) are changed in place; other edited rows are inserted ahead of the first
// later one. With rows 2 and 5 in the sheet and edits in 3, 5 and 7, row 3 is written on reaching
// 5, row 5 is merged, and row 7 follows before the end of sheetData.
QByteArray editedSheet(const QByteArray& xml, const std::string& part, const Edits& edits,
                       const std::set<int>& there,
                       const std::function<int(int row, const CellEdit&)>& styleOf) {
  Copy x(xml);
  QString ns;
  SheetPlace place;
  enum { Outside, Data, Done } in = Outside;
  auto newRow = edits.begin();  // the next edited row to write where the sheet has none
  QString dataPrefix;
  // Writes the new rows numbered below `limit`. `newRow` only moves forward, so no row is written
  // twice.
  const auto rowsBefore = [&](long limit) {
    for (; newRow != edits.end() && newRow->first < limit; ++newRow) {
      // The sheet has this row itself; its edits are merged when the reader gets there, and
      // writing it here would double it.
      if (there.count(newRow->first)) continue;
      x.w.writeStartElement(dataPrefix + "row");
      x.w.writeAttribute("r", QString::number(newRow->first));
      for (const auto& [col, e] : newRow->second)
        writeCell(x.w, dataPrefix, {}, newRow->first, *e, styleOf(newRow->first, *e));
      x.w.writeEndElement();
    }
  };
  while (!x.r.atEnd()) {
    x.r.readNext();
    if (x.r.isStartElement() && ns.isNull()) ns = x.r.namespaceUri().toString();
    const bool ours = x.r.namespaceUri() == ns;
    if (x.r.isStartElement() && ours && in == Outside && x.r.name() == u"dimension") {
      StartTag tag = startTagOf(x.r);
      if (hasAttribute(tag, "ref")) set(tag, "ref", widened(valueOf(tag, "ref"), edits));
      // Only the start is written here; the end tag comes as a later token and goes through the
      // last branch.
      writeStart(x.w, tag);
    } else if (x.r.isStartElement() && ours && in == Outside && x.r.name() == u"sheetData") {
      in = Data;
      // New rows and their cells take the prefix of sheetData, so in a sheet that writes
      // "x:sheetData" they become "x:row" and "x:c".
      dataPrefix = prefixOf(x.r.qualifiedName().toString());
      x.token();
    } else if (x.r.isStartElement() && ours && in == Data && x.r.name() == u"row") {
      const int row = place.row(x.r.attributes());
      rowsBefore(row);
      const auto edited = edits.find(row);
      if (edited == edits.end()) {
        x.element();
        continue;
      }
      // The row's other attributes stay as read; only a span hint that no longer covers the edits
      // is taken out.
      StartTag tag = startTagOf(x.r);
      if (hasAttribute(tag, "spans") && !spansHold(valueOf(tag, "spans"), edited->second))
        remove(tag, "spans");
      writeStart(x.w, tag);
      const QString prefix = prefixOf(tag.name);
      auto next = edited->second.begin();
      // The same forward merge within one row, for edited cells that the row lacks. With cells in
      // columns 1 and 4 and edits in 2 and 4, column 2 is written on reaching 4, and then 4 is
      // replaced.
      const auto cellsBefore = [&](int limit) {
        for (; next != edited->second.end() && next->first < limit; ++next)
          writeCell(x.w, prefix, {}, row, *next->second, styleOf(row, *next->second));
      };
      while (!x.r.atEnd()) {
        x.r.readNext();
        if (x.r.isEndElement()) break;  // the row's own end: its children are copied whole
        if (!x.r.isStartElement()) {
          x.token();
          continue;
        }
        if (x.r.name() != u"c") {
          x.element();
          continue;
        }
        const int col = place.col(x.r.attributes());
        cellsBefore(col);
        if (next != edited->second.end() && next->first == col) {
          // The tag and prefix are taken while the reader is still on the cell's start. The skip
          // afterwards drops the old value and formula, and the cell's end tag with them, since
          // writeCell has closed the new one.
          writeCell(x.w, prefixOf(x.r.qualifiedName().toString()), startTagOf(x.r), row, *next->second,
                    styleOf(row, *next->second));
          ++next;
          x.r.skipCurrentElement();
        } else {
          x.element();
        }
      }
      // One past the last column, 16384, so that the edits still left are written before the row
      // is closed.
      cellsBefore(16385);
      x.token();  // the row's end
    } else if (x.r.isEndElement() && ours && in == Data && x.r.name() == u"sheetData") {
      // One past the last row, 1048576. This has to precede the end tag of sheetData, and it also
      // fills a sheet that had no rows.
      rowsBefore(1048577);
      in = Done;
      x.token();
    } else {
      x.token();
    }
  }
  return x.finished(part);
}

// ---- the styles ----

class Styles {
 public:
  // Scans at once, so a damaged styles part throws from the constructor.
  Styles(const QByteArray& xml, const std::string& part) : xml_(xml), part_(part) { scan(); }

  // Whether the part has the lists that a fill needs.
  bool usable() const { return fills_ && formats_; }

  // The index of the cell format that is `base` with a solid fill of `rgb`, added when missing.
  int withFill(int base, std::uint32_t rgb) {
    // Cells with the same old format and colour share one result, which spares comparing all
    // formats again.
    if (const auto it = made_.find({base, rgb}); it != made_.end()) return it->second;
    const int fill = fillOf(rgb);
    // A cell without a format (-1), or with an index outside the list, starts from format 0. The
    // list must not be empty here, which usable() guarantees.
    Element f = xfs_[static_cast<std::size_t>(base >= 0 && base < count() ? base : 0)];
    set(f.front().tag, "fillId", QString::number(fill));
    set(f.front().tag, "applyFill", "1");
    int index = -1;
    // Formats already added are searched too. With five formats in the list and no match, the new
    // one gets index 5, the next free place.
    for (int i = 0; i < count() && index < 0; ++i)
      if (canonical(xfs_[static_cast<std::size_t>(i)]) == canonical(f)) index = i;
    if (index < 0) {
      index = count();
      xfs_.push_back(f);
      addedXfs_.push_back(f);
    }
    made_[{base, rgb}] = index;
    return index;
  }

  // The part with the fills and cell formats added; as it was when none was.
  std::optional<QByteArray> applied() const {
    // Every fill may have found an existing format; the caller then leaves the styles part out of
    // the replaced ones.
    if (addedFills_.empty() && addedXfs_.empty()) return std::nullopt;
    Copy x(xml_);
    int depth = 0;
    QString ns;
    while (!x.r.atEnd()) {
      x.r.readNext();
      if (x.r.isStartElement()) {
        if (ns.isNull()) ns = x.r.namespaceUri().toString();
        StartTag tag = startTagOf(x.r);
        // `depth` counts the elements open around this one, so 1 means a direct child of the root.
        // Elements of the same name deeper down are left alone.
        const bool list = depth == 1 && x.r.namespaceUri() == ns;
        // The count covers the fills read and those added, because fillOf() appends to `colours_`
        // as well as to `addedFills_`.
        if (list && x.r.name() == u"fills" && hasAttribute(tag, "count"))
          set(tag, "count", QString::number(colours_.size()));
        if (list && x.r.name() == u"cellXfs" && hasAttribute(tag, "count"))
          set(tag, "count", QString::number(xfs_.size()));
        writeStart(x.w, tag);
        ++depth;
        continue;
      }
      // The decrement must stay ahead of the namespace test, so that it happens for every end tag.
      // Additions go just before the list's end, which gives them the indexes handed out earlier.
      if (x.r.isEndElement() && --depth == 1 && x.r.namespaceUri() == ns) {
        const QString prefix = prefixOf(x.r.qualifiedName().toString());
        if (x.r.name() == u"fills")
          for (const std::uint32_t rgb : addedFills_) writeFill(x.w, prefix, rgb);
        if (x.r.name() == u"cellXfs")
          for (const Element& f : addedXfs_) write(x.w, f);
      }
      x.token();
    }
    return x.finished(part_);
  }

 private:
  int count() const { return static_cast<int>(xfs_.size()); }

  // The position in `colours_` is the "fillId", so a new colour's index is the size of the list
  // before it was added.
  int fillOf(std::uint32_t rgb) {
    for (std::size_t i = 0; i < colours_.size(); ++i)
      if (colours_[i] == rgb) return static_cast<int>(i);
    colours_.push_back(rgb);
    addedFills_.push_back(rgb);
    return static_cast<int>(colours_.size()) - 1;
  }

  static void writeFill(QXmlStreamWriter& w, const QString& prefix, std::uint32_t rgb) {
    w.writeStartElement(prefix + "fill");
    w.writeStartElement(prefix + "patternFill");
    w.writeAttribute("patternType", "solid");
    w.writeEmptyElement(prefix + "fgColor");
    // Six hex digits, padded, behind an opaque alpha: 0x00FF7F becomes "FF00FF7F".
    w.writeAttribute("rgb", QString("FF%1").arg(rgb & 0xFFFFFFu, 6, 16, QChar('0')).toUpper());
    w.writeEmptyElement(prefix + "bgColor");
    w.writeAttribute("indexed", "64");
    w.writeEndElement();
    w.writeEndElement();
  }

  void scan() {
    // A Copy is used because record() belongs to it; its writer stays idle.
    Copy x(xml_);  // its reader only
    QXmlStreamReader& r = x.r;
    QString ns;
    int depth = 0;
    while (!r.atEnd()) {
      r.readNext();
      if (r.isEndElement()) --depth;
      if (!r.isStartElement()) continue;
      if (ns.isNull()) ns = r.namespaceUri().toString();
      ++depth;
      // Here `depth` already includes the element itself, so a child of the root is at 2.
      if (depth != 2 || r.namespaceUri() != ns) continue;
      if (r.name() == u"fills") {
        fills_ = true;
        // Each fill takes a place in `colours_`, also one without a plain colour; leaving it out
        // would shift the indexes of those after it.
        while (r.readNextStartElement())
          if (r.name() == u"fill")
            colours_.push_back(solidColour(r));
          else
            r.skipCurrentElement();
        // The inner loop has consumed the list's end tag, so the outer loop does not see it and
        // the depth is lowered here.
        --depth;
      } else if (r.name() == u"cellXfs") {
        formats_ = true;
        while (r.readNextStartElement())
          if (r.name() == u"xf")
            xfs_.push_back(x.record());
          else
            r.skipCurrentElement();
        --depth;
      }
    }
    // Called only for its error check; the returned bytes are not used.
    x.finished(part_);
    // An empty list counts as no list, as withFill() needs a format to start from.
    formats_ = formats_ && !xfs_.empty();
  }

  // The solid colour of the fill whose start the reader is on; one no colour matches otherwise.
  static std::uint32_t solidColour(QXmlStreamReader& r) {
    // Only an "rgb" is taken, its last six digits: "FFFF0000" gives 0xFF0000. A theme or indexed
    // colour leaves this unset, and the result then lies above any 24-bit colour.
    std::optional<std::uint32_t> colour;
    bool solid = false;
    for (int depth = 1; depth > 0 && !r.atEnd();) {
      r.readNext();
      if (r.isStartElement()) {
        ++depth;
        if (r.name() == u"patternFill") solid = r.attributes().value("patternType") == u"solid";
        if (r.name() == u"fgColor" && r.attributes().hasAttribute("rgb"))
          colour = r.attributes().value("rgb").toString().right(6).toUInt(nullptr, 16);
      } else if (r.isEndElement()) {
        --depth;
      }
    }
    return solid && colour ? *colour : 0xFF000000u;
  }

  QByteArray xml_;
  std::string part_;
  bool fills_ = false, formats_ = false;
  // One entry for each fill, in file order with additions at the end; `xfs_` is kept the same way
  // for cell formats.
  std::vector<std::uint32_t> colours_;
  std::vector<Element> xfs_;
  std::vector<std::uint32_t> addedFills_;
  std::vector<Element> addedXfs_;
  std::map<std::pair<int, std::uint32_t>, int> made_;
};

// ---- the calculation chain ----

// The part without its elements `name` for which `drop` holds.
QByteArray withoutElements(const QByteArray& xml, const std::string& part, const char16_t* name,
                           const std::function<bool(const QXmlStreamAttributes&)>& drop) {
  // Names are compared without their prefix. After a skip the reader is on the dropped element's
  // end tag and the next readNext() leaves it, so neither tag is written.
  Copy x(xml);
  while (!x.r.atEnd()) {
    x.r.readNext();
    if (x.r.isStartElement() && x.r.name() == name && drop(x.r.attributes()))
      x.r.skipCurrentElement();
    else
      x.token();
  }
  return x.finished(part);
}

// A formula replaced leaves the workbook's list of formula cells out of date: the list goes (with
// its entries in the package's content types and the workbook's relations) and is rebuilt when
// the workbook is next calculated.
void dropCalculationChain(const Package& pkg, Parts& parts) {
  const std::string book = pkg.workbookPart(), rels = Package::relationshipsOf(book);
  std::string chain = pkg.related(book, "calcChain");
  // Without a relation to it, the chain is looked for under its usual name; if the package has no
  // such entry, nothing needs to change.
  if (chain.empty()) chain = "xl/calcChain.xml";
  chain = pkg.entryName(chain);
  if (chain.empty()) return;
  parts.removed.push_back(chain);
  const QString partName = "/" + QString::fromStdString(chain);
  parts.replaced.emplace_back(
      pkg.entryName("[Content_Types].xml"),
      withoutElements(pkg.part("[Content_Types].xml"), "[Content_Types].xml", u"Override",
                      [&](const QXmlStreamAttributes& a) {
                        // Names in the content types begin with a slash, and part names in a
                        // package are compared without regard to case.
                        return a.value("PartName").compare(partName, Qt::CaseInsensitive) == 0;
                      }));
  parts.replaced.emplace_back(
      pkg.entryName(rels),
      withoutElements(pkg.part(rels), rels, u"Relationship",
                      [](const QXmlStreamAttributes& a) { return a.value("Type").endsWith(u"/calcChain"); }));
}

}  // namespace

// Returns the changed parts and leaves writing the package to the caller. `byRow` points into
// `edits`, and a later edit of the same cell replaces an earlier one.
Parts editedParts(const Package& pkg, const std::string& path, const std::vector<CellEdit>& edits) {
  Edits byRow;
  for (const CellEdit& e : edits) {
    checkCell(e.row, e.col);
    byRow[e.row][e.col] = &e;
  }
  const std::string sheetName = pkg.entryName(pkg.firstSheetPart()), stylesName = pkg.stylesPart();
  const QByteArray sheetXml = sheetName.empty() ? QByteArray() : pkg.part(sheetName);
  if (sheetXml.isEmpty()) throw Error(CannotRead, "No sheet in the workbook " + path);
  const SheetScan scan = scanSheet(sheetXml, sheetName, byRow);
  std::optional<Styles> styles;
  if (!stylesName.empty()) styles.emplace(pkg.part(stylesName), stylesName);

  Parts parts;
  // False when the styles part is absent or lacks a list; edited cells then keep their old format,
  // and checkEdited does not ask for the fill.
  parts.filled = styles && styles->usable();
  bool formulaReplaced = false;
  // Does more than look up a format: it also notes a replaced formula and may add a fill and a
  // format to `styles`.
  const auto styleOf = [&](int row, const CellEdit& e) {
    const auto found = scan.cells.find({row, e.col});
    const int old = found == scan.cells.end() ? -1 : found->second.style;
    formulaReplaced = formulaReplaced || (found != scan.cells.end() && found->second.formula);
    return e.fill && parts.filled ? styles->withFill(old, *e.fill) : old;
  };
  // Must run before applied() and before the test of `formulaReplaced`: both depend on what
  // `styleOf` gathers during this call.
  parts.replaced.emplace_back(sheetName, editedSheet(sheetXml, sheetName, byRow, scan.rows, styleOf));
  if (styles)
    if (std::optional<QByteArray> changed = styles->applied())
      parts.replaced.emplace_back(pkg.entryName(stylesName), *changed);
  if (formulaReplaced) dropCalculationChain(pkg, parts);
  return parts;
}

// Throws at the first difference and returns quietly when there is none. `was` must be the
// workbook as read before the edits.
void checkEdited(const Workbook& was, const QByteArray& after, const Parts& parts,
                 const std::vector<CellEdit>& edits, const std::string& path) {
  const auto failed = [&](const std::string& why) {
    return Error(CannotWrite, "The changed workbook did not read back as it should (" + why + "); " + path +
                                  " was left as it was");
  };
  std::optional<Package> now;
  try {
    now.emplace(after, path);
  } catch (const Error&) {
    throw failed("it is no package a spreadsheet program can open");
  }
  // Each replaced part is parsed to its end, because reading the sheet back would not notice
  // damage in, say, the content types.
  for (const auto& [name, bytes] : parts.replaced) {
    QXmlStreamReader r(now->part(name));
    while (!r.atEnd()) r.readNext();
    if (r.hasError()) throw failed("its part " + name + " is no sound XML: " + r.errorString().toStdString());
  }
  for (const std::string& name : parts.removed)
    if (!now->entryName(name).empty()) throw failed("its part " + name + " is still there");
  std::optional<Workbook> is;
  try {
    is.emplace(readSheet(*now, path));
  } catch (const Error& e) {
    throw failed(e.what());
  }
  // As in editedParts, the last edit of a cell counts, so an overridden one is not looked for.
  std::map<std::pair<int, int>, const CellEdit*> edited;
  for (const CellEdit& e : edits) edited[{e.row, e.col}] = &e;
  for (const auto& [at, e] : edited) {
    const Cell* c = is->cell(at.first, at.second);
    const std::string name = cellName(at.first, at.second).toStdString();
    // An empty text must read back as a Text cell too, since writeCell puts an inline string there
    // in any case.
    if (!c || c->kind != Cell::Kind::Text || c->text != e->text)
      throw failed("cell " + name + " does not hold \"" + e->text + "\"");
    if (parts.filled && e->fill && c->style.fill != e->fill) throw failed("cell " + name + " lacks its fill");
  }
  // A cell that only one workbook holds counts as unchanged if it equals a default Cell.
  const Cell blank;
  const auto same = [&](const Workbook& a, const Workbook& b) {
    for (const auto& [at, c] : a.cells()) {
      if (edited.count(at)) continue;
      const Cell* other = b.cell(at.first, at.second);
      if (!(c == (other ? *other : blank)))
        throw failed("cell " + cellName(at.first, at.second).toStdString() + " changed");
    }
  };
  // Each call walks the cells of its first workbook only: this one finds cells lost or altered,
  // the reverse one finds cells that were added.
  same(was, *is);
  same(*is, was);
  if (was.columnWidths() != is->columnWidths()) throw failed("its column widths changed");
}

}  // namespace workbook::detail
