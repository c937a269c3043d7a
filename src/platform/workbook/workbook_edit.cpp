// Changing cells of an .xlsx file in place. The sheet and the styles part are edited as text: the
// XML reader finds where rows, cells, fills and cell formats stand, and only the rows edited, the
// fill and format lists' ends and their start tags are rewritten; every other byte stays.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <climits>
#include <filesystem>
#include <map>
#include <tuple>
#include <utility>

#include "vb/strings.h"
#include "workbook/package.h"
#include "workbook/workbook.h"

namespace workbook {

namespace {

std::function<bool(const std::string&)>& writeCheckHook() {
  static std::function<bool(const std::string&)> hook;
  return hook;
}

std::function<void(EditStep)>& stepHook() {
  static std::function<void(EditStep)> hook;
  return hook;
}

void step(EditStep s) {
  if (stepHook()) stepHook()(s);
}

// Forces a file's (or a folder's) content to the disk; false when it cannot.
bool synced(const std::string& path, bool folder) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// "." + the file's name + "." + six letters or digits: the copy an edit writes beside the file
// (and, with a second such ending, the package being written over it).
bool isLeftoverOf(const std::string& name, const std::string& leftover) {
  const std::string head = "." + name + ".";
  if (leftover.rfind(head, 0) != 0) return false;
  const std::string rest = leftover.substr(head.size());
  const auto tag = [&](std::size_t at) {
    return rest.size() >= at + 6 && std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(at),
                                                rest.begin() + static_cast<std::ptrdiff_t>(at + 6),
                                                [](unsigned char c) { return std::isalnum(c) != 0; });
  };
  return (rest.size() == 6 && tag(0)) || (rest.size() == 13 && tag(0) && rest[6] == '.' && tag(7));
}

// A stretch of a part's text, in the reader's character offsets.
struct Span {
  qint64 begin = 0, end = 0;
};

// An element's start tag as the reader gave it.
struct Tag {
  Span span;
  QString qname;
  QXmlStreamAttributes attributes;
  QXmlStreamNamespaceDeclarations namespaces;
};

Tag tagOf(const QXmlStreamReader& r, qint64 begin) {
  return {
      {begin, r.characterOffset()}, r.qualifiedName().toString(), r.attributes(), r.namespaceDeclarations()};
}

// Text or an attribute value as XML writes it (& < > ").
QString escaped(const QString& text) {
  return text.toHtmlEscaped();
}

// The start tag written out again with changed attributes; `close` makes it an empty element.
QString startTag(const Tag& tag, const QXmlStreamAttributes& attributes, bool close = false) {
  QString out = "<" + tag.qname;
  for (const auto& n : tag.namespaces)
    out += n.prefix().isEmpty()
               ? " xmlns=\"" + escaped(n.namespaceUri().toString()) + "\""
               : " xmlns:" + n.prefix().toString() + "=\"" + escaped(n.namespaceUri().toString()) + "\"";
  for (const auto& a : attributes)
    out += " " + a.qualifiedName().toString() + "=\"" + escaped(a.value().toString()) + "\"";
  return out + (close ? "/>" : ">");
}

QXmlStreamAttributes withAttribute(QXmlStreamAttributes attributes, const QString& name,
                                   const QString& value) {
  for (auto& a : attributes)
    if (a.qualifiedName() == name) {
      a = QXmlStreamAttribute(a.namespaceUri().toString(), name, value);
      return attributes;
    }
  attributes.append(name, value);
  return attributes;
}

QXmlStreamAttributes without(QXmlStreamAttributes attributes, const QString& name) {
  attributes.erase(std::remove_if(attributes.begin(), attributes.end(),
                                  [&](const QXmlStreamAttribute& a) { return a.qualifiedName() == name; }),
                   attributes.end());
  return attributes;
}

// The prefix of an element's qualified name with its colon ("x:"), "" for none.
QString prefixOf(const QString& qname) {
  const qsizetype colon = qname.indexOf(':');
  return colon < 0 ? QString() : qname.left(colon + 1);
}

void damaged(const QXmlStreamReader& r, const std::string& part) {
  if (r.hasError()) throw Error(CannotRead, "The part " + part + " of the workbook is damaged");
}

// Replacements of stretches of a text, applied from the end so that earlier offsets stay valid.
class Splices {
 public:
  void replace(Span span, QString text) { edits_.push_back({span, std::move(text)}); }
  void insert(qint64 at, QString text) { edits_.push_back({{at, at}, std::move(text)}); }
  QString applied(QString text) {
    std::stable_sort(edits_.begin(), edits_.end(),
                     [](const auto& a, const auto& b) { return a.first.begin > b.first.begin; });
    for (const auto& [span, with] : edits_) text.replace(span.begin, span.end - span.begin, with);
    return text;
  }

 private:
  std::vector<std::pair<Span, QString>> edits_;
};

// ---- the sheet ----

struct SheetCell {
  int col = 0;
  Span span;
  int style = -1;
  bool formula = false;
  bool sharedFormula = false;  // the cell where a formula shared with other cells is written
};

struct SheetRow {
  int row = 0;
  Tag tag;
  Span span;
  bool empty = false;  // <row .../>
  std::vector<SheetCell> cells;
};

struct Sheet {
  Tag data;  // sheetData
  Span dataSpan;
  qint64 dataEnd = 0;  // where its end tag begins
  bool dataEmpty = false;
  std::vector<SheetRow> rows;
};

Sheet scanSheet(const QString& xml, const std::string& part) {
  Sheet sheet;
  QXmlStreamReader r(xml);
  qint64 last = 0;
  bool inData = false, inRow = false, inCell = false, seenData = false;
  SheetRow row;
  SheetCell cell;
  int lastRow = 0, lastCol = 0;
  while (!r.atEnd()) {
    const qint64 before = last;
    r.readNext();
    last = r.characterOffset();
    if (r.isStartElement()) {
      if (!inData && !seenData && r.name() == u"sheetData") {
        inData = seenData = true;
        sheet.data = tagOf(r, before);
        sheet.dataSpan.begin = before;
      } else if (inData && !inRow && r.name() == u"row") {
        inRow = true;
        row = SheetRow{};
        row.tag = tagOf(r, before);
        row.span.begin = before;
        const QString n = r.attributes().value("r").toString();
        row.row = n.isEmpty() ? lastRow + 1 : n.toInt();
        lastRow = row.row;
        lastCol = 0;
      } else if (inRow && !inCell && r.name() == u"c") {
        inCell = true;
        cell = SheetCell{};
        cell.span.begin = before;
        const QString ref = r.attributes().value("r").toString();
        cell.col = ref.isEmpty() ? lastCol + 1 : detail::cellRef(ref).second;
        lastCol = cell.col;
        if (r.attributes().hasAttribute("s")) cell.style = r.attributes().value("s").toInt();
      } else if (inCell && r.name() == u"f") {
        cell.formula = true;
        cell.sharedFormula = r.attributes().value("t") == u"shared" && r.attributes().hasAttribute("ref");
      }
    } else if (r.isEndElement()) {
      if (inCell && r.name() == u"c") {
        inCell = false;
        cell.span.end = last;
        row.cells.push_back(cell);
      } else if (inRow && !inCell && r.name() == u"row") {
        inRow = false;
        row.span.end = last;
        row.empty = before == last;
        sheet.rows.push_back(row);
      } else if (inData && !inRow && r.name() == u"sheetData") {
        inData = false;
        sheet.dataSpan.end = last;
        sheet.dataEnd = before;
        sheet.dataEmpty = before == last;
      }
    }
  }
  damaged(r, part);
  if (!seenData) throw Error(CannotRead, "The first sheet of the workbook has no cell data");
  return sheet;
}

// ---- the styles ----

struct CellFormat {
  Tag tag;
  Span span;
  QString inner;  // its child elements as written
};

class Styles {
 public:
  Styles(const QString& xml, const std::string& part) { scan(xml, part); }

  // The index of the cell format that is `base` with a solid fill of `rgb`, added when missing.
  int withFill(int base, std::uint32_t rgb) {
    const auto key = std::make_pair(base, rgb);
    if (const auto it = made_.find(key); it != made_.end()) return it->second;
    const int fill = fillOf(rgb);
    const CellFormat& from = formats_[static_cast<std::size_t>(base >= 0 && base < formatCount() ? base : 0)];
    CellFormat f = from;
    f.tag.attributes =
        withAttribute(withAttribute(f.tag.attributes, "fillId", QString::number(fill)), "applyFill", "1");
    int index = -1;
    for (int i = 0; i < formatCount() && index < 0; ++i)
      if (canonical(formats_[static_cast<std::size_t>(i)]) == canonical(f)) index = i;
    if (index < 0) {
      index = formatCount();
      formats_.push_back(f);
      added_ += written(f);
    }
    made_[key] = index;
    return index;
  }

  // The part with the fills and cell formats added.
  QString applied(const QString& xml) const {
    Splices s;
    if (!addedFills_.isEmpty()) {
      s.replace(fillsTag_.span, startTag(fillsTag_, withAttribute(fillsTag_.attributes, "count",
                                                                  QString::number(fills_.size()))));
      s.insert(fillsEnd_, addedFills_);
    }
    if (!added_.isEmpty()) {
      s.replace(formatsTag_.span, startTag(formatsTag_, withAttribute(formatsTag_.attributes, "count",
                                                                      QString::number(formatCount()))));
      s.insert(formatsEnd_, added_);
    }
    return s.applied(xml);
  }

 private:
  int formatCount() const { return static_cast<int>(formats_.size()); }

  int fillOf(std::uint32_t rgb) {
    for (std::size_t i = 0; i < fills_.size(); ++i)
      if (fills_[i] == rgb) return static_cast<int>(i);
    fills_.push_back(rgb);
    const QString hex = QString("FF%1").arg(rgb & 0xFFFFFFu, 6, 16, QChar('0')).toUpper();
    addedFills_ += "<" + prefix_ + "fill><" + prefix_ + "patternFill patternType=\"solid\"><" + prefix_ +
                   "fgColor rgb=\"" + hex + "\"/><" + prefix_ + "bgColor indexed=\"64\"/></" + prefix_ +
                   "patternFill></" + prefix_ + "fill>";
    return static_cast<int>(fills_.size()) - 1;
  }

  static QString canonical(const CellFormat& f) {
    std::vector<std::pair<QString, QString>> a;
    for (const auto& at : f.tag.attributes)
      a.emplace_back(at.qualifiedName().toString(), at.value().toString());
    std::sort(a.begin(), a.end());
    QString out;
    for (const auto& [name, value] : a) out += name + "=" + value + ";";
    return out + f.inner.trimmed();
  }

  static QString written(const CellFormat& f) {
    if (f.inner.trimmed().isEmpty()) return startTag(f.tag, f.tag.attributes, true);
    return startTag(f.tag, f.tag.attributes) + f.inner + "</" + f.tag.qname + ">";
  }

  void scan(const QString& xml, const std::string& part) {
    QXmlStreamReader r(xml);
    qint64 last = 0;
    enum { None, Fills, Formats } in = None;
    bool inFill = false, solid = false, inFormat = false;
    std::optional<std::uint32_t> colour;
    CellFormat format;
    while (!r.atEnd()) {
      const qint64 before = last;
      r.readNext();
      last = r.characterOffset();
      const auto name = r.name();
      if (r.isStartElement()) {
        if (in == None && name == u"fills") {
          in = Fills;
          fillsTag_ = tagOf(r, before);
          prefix_ = prefixOf(fillsTag_.qname);
        } else if (in == None && name == u"cellXfs") {
          in = Formats;
          formatsTag_ = tagOf(r, before);
        } else if (in == Fills && !inFill && name == u"fill") {
          inFill = true;
          solid = false;
          colour.reset();
        } else if (inFill && name == u"patternFill") {
          solid = r.attributes().value("patternType") == u"solid";
        } else if (inFill && name == u"fgColor" && r.attributes().hasAttribute("rgb")) {
          colour = r.attributes().value("rgb").toString().right(6).toUInt(nullptr, 16);
        } else if (in == Formats && !inFormat && name == u"xf") {
          inFormat = true;
          format = CellFormat{};
          format.tag = tagOf(r, before);
          format.span.begin = before;
        }
      } else if (r.isEndElement()) {
        if (inFill && name == u"fill") {
          inFill = false;
          fills_.push_back(solid && colour ? *colour : 0xFF000000u);  // no solid colour: never matched
        } else if (in == Fills && !inFill && name == u"fills") {
          in = None;
          fillsEnd_ = before;
          if (before == last) throw Error(CannotRead, "The workbook's fill list is empty");
        } else if (inFormat && name == u"xf") {
          inFormat = false;
          format.span.end = last;
          format.inner = xml.mid(format.tag.span.end, before - format.tag.span.end);
          formats_.push_back(format);
        } else if (in == Formats && !inFormat && name == u"cellXfs") {
          in = None;
          formatsEnd_ = before;
          if (before == last) throw Error(CannotRead, "The workbook's cell format list is empty");
        }
      }
    }
    damaged(r, part);
    if (fillsTag_.qname.isEmpty() || formats_.empty())
      throw Error(CannotRead, "The workbook has no fill or cell format list");
  }

  Tag fillsTag_, formatsTag_;
  qint64 fillsEnd_ = 0, formatsEnd_ = 0;
  QString prefix_;
  std::vector<std::uint32_t> fills_;
  std::vector<CellFormat> formats_;
  QString addedFills_, added_;
  std::map<std::pair<int, std::uint32_t>, int> made_;
};

// ---- the edit ----

QString cellXml(const QString& prefix, int row, const CellEdit& e, int style) {
  const QString ref = QString::fromStdString(columnLetters(e.col)) + QString::number(row);
  QString text = escaped(QString::fromStdString(e.text));
  const bool spaced = !text.isEmpty() && (text.front().isSpace() || text.back().isSpace());
  return "<" + prefix + "c r=\"" + ref + "\"" + (style >= 0 ? " s=\"" + QString::number(style) + "\"" : "") +
         " t=\"inlineStr\"><" + prefix + "is><" + prefix + "t" + (spaced ? " xml:space=\"preserve\"" : "") +
         ">" + text + "</" + prefix + "t></" + prefix + "is></" + prefix + "c>";
}

// The part without the elements `name` whose attribute `attribute` ends in `suffix`.
QString withoutElements(const QString& xml, const char16_t* name, const char* attribute,
                        const QString& suffix, const std::string& part) {
  QXmlStreamReader r(xml);
  Splices s;
  qint64 last = 0, begin = -1;
  while (!r.atEnd()) {
    const qint64 before = last;
    r.readNext();
    last = r.characterOffset();
    if (r.isStartElement() && r.name() == name &&
        r.attributes().value(attribute).endsWith(suffix, Qt::CaseInsensitive))
      begin = before;
    else if (r.isEndElement() && r.name() == name && begin >= 0)
      s.replace({std::exchange(begin, -1), last}, "");
  }
  damaged(r, part);
  return s.applied(xml);
}

// The parts to write anew and those to remove.
struct Parts {
  std::vector<std::pair<std::string, QByteArray>> replaced;
  std::vector<std::string> removed;
};

// A formula replaced leaves the workbook's list of formula cells out of date: the list goes (with
// its entries in the package's content types and the workbook's relations) and is rebuilt when
// the workbook is next calculated.
void dropCalculationChain(const detail::Package& pkg, Parts& parts) {
  if (pkg.part("xl/calcChain.xml").isEmpty()) return;
  parts.removed.push_back("xl/calcChain.xml");
  for (const auto& [part, name, attribute] :
       {std::tuple{"[Content_Types].xml", u"Override", "PartName"},
        std::tuple{"xl/_rels/workbook.xml.rels", u"Relationship", "Target"}}) {
    const QString xml = QString::fromUtf8(pkg.part(part));
    parts.replaced.emplace_back(part, withoutElements(xml, name, attribute, "calcChain.xml", part).toUtf8());
  }
}

// The sheet and styles parts of the file with the edits made.
Parts edited(const std::string& path, const std::vector<CellEdit>& edits) {
  for (const CellEdit& e : edits) detail::checkCell(e.row, e.col);
  const detail::Package pkg(path);
  Parts parts;
  const std::string sheetName = pkg.firstSheetPart();
  const QString sheetXml = QString::fromUtf8(pkg.part(sheetName));
  const QString stylesXml = QString::fromUtf8(pkg.part("xl/styles.xml"));
  if (sheetXml.isEmpty() || stylesXml.isEmpty())
    throw Error(CannotRead, "No sheet or styles in the workbook " + path);
  const Sheet sheet = scanSheet(sheetXml, sheetName);
  Styles styles(stylesXml, "xl/styles.xml");
  const QString prefix = prefixOf(sheet.data.qname);

  // The edits by row, each row's by column; the last edit of a cell holds.
  std::map<int, std::map<int, const CellEdit*>> byRow;
  for (const CellEdit& e : edits) byRow[e.row][e.col] = &e;

  const auto styleOf = [&](const CellEdit& e, int old) {
    return e.fill ? styles.withFill(old, *e.fill) : old;
  };
  Splices s;
  bool formulaReplaced = false;
  std::map<qint64, QString> newRows;  // by where they go
  for (const auto& [rowNumber, cells] : byRow) {
    const auto row = std::find_if(sheet.rows.begin(), sheet.rows.end(),
                                  [&](const SheetRow& r) { return r.row == rowNumber; });
    if (row == sheet.rows.end()) {
      QString text = "<" + prefix + "row r=\"" + QString::number(rowNumber) + "\">";
      for (const auto& [col, e] : cells) text += cellXml(prefix, rowNumber, *e, styleOf(*e, -1));
      text += "</" + prefix + "row>";
      const auto after = std::find_if(sheet.rows.begin(), sheet.rows.end(),
                                      [&](const SheetRow& r) { return r.row > rowNumber; });
      newRows[after == sheet.rows.end() ? -1 : after->span.begin] += text;
      continue;
    }
    // The row written again: its cells in column order, the edited ones new. Its column span
    // hint goes, as it may no longer hold.
    QString text = startTag(row->tag, without(row->tag.attributes, "spans"));
    auto edit = cells.begin();
    for (const SheetCell& c : row->cells) {
      for (; edit != cells.end() && edit->first < c.col; ++edit)
        text += cellXml(prefix, rowNumber, *edit->second, styleOf(*edit->second, -1));
      if (edit != cells.end() && edit->first == c.col) {
        // Other cells would lose the formula they take from this one.
        if (c.sharedFormula)
          throw Error(CannotWrite, "Cell " + columnLetters(c.col) + std::to_string(rowNumber) +
                                       " holds a formula that other cells share");
        formulaReplaced = formulaReplaced || c.formula;
        text += cellXml(prefix, rowNumber, *edit->second, styleOf(*edit->second, c.style));
        ++edit;
      } else {
        text += sheetXml.mid(c.span.begin, c.span.end - c.span.begin);
      }
    }
    for (; edit != cells.end(); ++edit)
      text += cellXml(prefix, rowNumber, *edit->second, styleOf(*edit->second, -1));
    s.replace(row->span, text + "</" + row->tag.qname + ">");
  }
  for (const auto& [at, text] : newRows) {
    if (at >= 0) {
      s.insert(at, text);
    } else if (sheet.dataEmpty) {
      s.replace(sheet.dataSpan,
                startTag(sheet.data, sheet.data.attributes) + text + "</" + sheet.data.qname + ">");
    } else {
      s.insert(sheet.dataEnd, text);
    }
  }
  parts.replaced.emplace_back(sheetName, s.applied(sheetXml).toUtf8());
  parts.replaced.emplace_back("xl/styles.xml", styles.applied(stylesXml).toUtf8());
  if (formulaReplaced) dropCalculationChain(pkg, parts);
  return parts;
}

bool writable(const std::string& path) {
  if (writeCheckHook()) return writeCheckHook()(path);
  const QFileInfo file(QString::fromStdString(path));
  return file.isFile() && file.isWritable() && QFileInfo(file.absolutePath()).isWritable();
}

// The package with its parts replaced and removed, written beside the file and renamed over it.
// `path` names the file itself (no link). Returns the stamp of the file put in place.
FileStamp replaceParts(const std::string& path, const Parts& parts) {
  if (!writable(path)) throw Error(CannotWrite, "The workbook " + path + " cannot be written");
  if (otherNames(path) > 0)
    throw Error(CannotWrite, "The workbook " + path +
                                 " has another name (a hard link), which would keep the workbook as it was");
  const QString target = QString::fromStdString(path);
  QFile original(target);
  if (!original.open(QIODevice::ReadOnly)) throw Error(CannotWrite, "Cannot read the workbook " + path);
  const QByteArray bytes = original.readAll();
  const QFileDevice::Permissions permissions = original.permissions();
  original.close();

  // Named after the workbook, within the file system's limit on a name's bytes, with room for the
  // ".XXXXXX" of the file the zip library writes the copy through.
  const std::string copyName =
      "." + vb::cutToBytes(QFileInfo(target).fileName().toStdString(), NAME_MAX - 15) + ".XXXXXX";
  QTemporaryFile copy(QFileInfo(target).absolutePath() + "/" + QString::fromStdString(copyName));
  if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush())
    throw Error(CannotWrite, "Cannot write beside the workbook " + path);
  copy.close();
  const std::string copyPath = copy.fileName().toStdString();

  step(EditStep::CopyWritten);

  int err = 0;
  zip_t* z = zip_open(copyPath.c_str(), 0, &err);
  if (!z) throw Error(CannotWrite, "Cannot open the copy of the workbook " + path);
  if (stepHook())
    zip_register_progress_callback_with_state(
        z, 0.0, [](zip_t*, double, void*) { step(EditStep::PackageWriting); }, nullptr, nullptr);
  const auto fail = [&] {
    zip_discard(z);
    throw Error(CannotWrite, "Cannot change the copy of the workbook " + path);
  };
  for (const auto& [name, data] : parts.replaced) {
    const zip_int64_t index = zip_name_locate(z, name.c_str(), 0);
    zip_source_t* source = zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
    if (index < 0 || !source || zip_file_replace(z, static_cast<zip_uint64_t>(index), source, 0) < 0) {
      if (source) zip_source_free(source);
      fail();
    }
  }
  for (const std::string& name : parts.removed) {
    const zip_int64_t index = zip_name_locate(z, name.c_str(), 0);
    if (index >= 0 && zip_delete(z, static_cast<zip_uint64_t>(index)) < 0) fail();
  }
  if (zip_close(z) != 0) {
    zip_discard(z);
    throw Error(CannotWrite, "Cannot write the copy of the workbook " + path);
  }
  QFile::setPermissions(copy.fileName(), permissions);
  if (!synced(copyPath, false)) throw Error(CannotWrite, "Cannot write the copy of the workbook " + path);
  const FileStamp made = stampOf(copyPath);  // a rename keeps it
  std::error_code ec;
  std::filesystem::rename(copyPath, path, ec);
  if (ec) throw Error(CannotWrite, "Cannot replace the workbook " + path + ": " + ec.message());
  copy.setAutoRemove(false);  // it is the workbook now
  if (!synced(QFileInfo(target).absolutePath().toStdString(), true))
    throw Error(CannotWrite, "The workbook " + path + " was replaced, but its folder could not be synced");
  step(EditStep::Renamed);
  return made;
}

}  // namespace

FileStamp editCells(const std::string& path, const std::vector<CellEdit>& edits) {
  const std::string file = fileNamed(path);
  const Parts parts = edited(file, edits);
  return replaceParts(file, parts);
}

FileStamp stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::int64_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

std::string fileNamed(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::canonical(path, ec);
  return ec ? path : real.string();
}

int otherNames(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || st.st_nlink < 1) return 0;
  return static_cast<int>(st.st_nlink) - 1;
}

bool canEdit(const std::string& path) {
  const std::string file = fileNamed(path);
  if (!writable(file) || otherNames(file) > 0) return false;
  try {
    edited(file, {{1048576, 16384, "", 0x00FF00u}});  // a trial edit of the last cell, never saved
    return true;
  } catch (const Error&) {
    return false;
  }
}

void setWriteCheckHook(std::function<bool(const std::string& path)> hook) {
  writeCheckHook() = std::move(hook);
}

int removeEditLeftovers(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path file(fileNamed(path));
  const std::string name = file.filename().string();
  std::error_code ec;
  int removed = 0;
  for (fs::directory_iterator it(file.has_parent_path() ? file.parent_path() : fs::path("."), ec), end;
       !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (!isLeftoverOf(name, it->path().filename().string()) || !fs::is_regular_file(it->symlink_status(kind)))
      continue;
    std::error_code gone;
    if (fs::remove(it->path(), gone)) ++removed;
  }
  return removed;
}

void setEditStepHook(std::function<void(EditStep)> hook) {
  stepHook() = std::move(hook);
}

}  // namespace workbook
