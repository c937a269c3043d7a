// Reading the first sheet of an .xlsx file: the package is a zip of XML parts; the sheet's cells
// refer to shared strings and to cell formats, which name a font and a fill. The parts are read
// as any writer lays them out: white space between the elements, a prefix on the names, cells
// and rows without their "r", strings inline or shared.
#include <QString>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "vb/convert.h"
#include "workbook/package.h"
#include "workbook/workbook.h"

namespace workbook {

namespace {

// A string item's text (shared "si" or inline "is"), the reader on its start: its "t" elements,
// also those of rich-text runs, without the phonetic guides ("rPh") that some writers add.
std::string stringItem(QXmlStreamReader& r) {
  std::string text;
  for (int depth = 1; depth > 0 && !r.atEnd();) {
    r.readNext();
    if (r.isStartElement() && r.name() == u"rPh") {
      r.skipCurrentElement();
    } else if (r.isStartElement() && r.name() == u"t") {
      text += r.readElementText().toStdString();
    } else if (r.isStartElement()) {
      ++depth;
    } else if (r.isEndElement()) {
      --depth;
    }
  }
  return text;
}

std::vector<std::string> sharedStrings(const QByteArray& xml) {
  std::vector<std::string> strings;
  QXmlStreamReader r(xml);
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == u"si") strings.push_back(stringItem(r));
  }
  return strings;
}

// An OOXML true/false attribute: "1", "true" (or absent: `absent`).
bool truth(QStringView value, bool absent) {
  if (value.isEmpty()) return absent;
  return value == u"1" || value == u"true";
}

// The styles of cell formats, by the index that cells carry in "s".
std::vector<Style> cellStyles(const QByteArray& xml) {
  std::vector<Style> fonts, styles;
  std::vector<std::optional<std::uint32_t>> fills;
  QXmlStreamReader r(xml);
  enum { None, Fonts, Fills, CellXfs } in = None;
  bool solid = false;
  while (!r.atEnd()) {
    r.readNext();
    const auto name = r.name();
    if (r.isStartElement()) {
      const auto a = r.attributes();
      if (name == u"fonts")
        in = Fonts;
      else if (name == u"fills")
        in = Fills;
      else if (name == u"cellXfs")
        in = CellXfs;
      else if (in == Fonts && name == u"font")
        fonts.emplace_back();
      else if (in == Fonts && name == u"b" && !fonts.empty())
        fonts.back().bold = truth(a.value("val"), true);
      else if (in == Fonts && name == u"name" && !fonts.empty())
        fonts.back().fontName = a.value("val").toString().toStdString();
      else if (in == Fills && name == u"fill") {
        fills.emplace_back();
        solid = false;
      } else if (in == Fills && name == u"patternFill")
        solid = a.value("patternType") == u"solid";
      else if (in == Fills && name == u"fgColor" && solid && !fills.empty() && a.hasAttribute("rgb"))
        fills.back() = a.value("rgb").toString().right(6).toUInt(nullptr, 16);
      else if (in == CellXfs && name == u"xf") {
        Style s;
        const int font = a.value("fontId").toInt(), fill = a.value("fillId").toInt();
        if (font >= 0 && font < static_cast<int>(fonts.size())) {
          s.fontName = fonts[font].fontName;
          s.bold = fonts[font].bold;
        }
        if (fill >= 0 && fill < static_cast<int>(fills.size())) s.fill = fills[fill];
        styles.push_back(s);
        r.skipCurrentElement();
      }
    } else if (r.isEndElement() && (name == u"fonts" || name == u"fills" || name == u"cellXfs")) {
      in = None;
    }
  }
  return styles;
}

// The cell whose start the reader is on, read into `cell`.
void readCell(QXmlStreamReader& r, Cell& cell, const std::vector<std::string>& strings) {
  const QString type = r.attributes().value("t").toString();
  while (!r.atEnd()) {
    r.readNext();
    if (r.isEndElement()) return;  // the cell's own end: its children are read whole
    if (!r.isStartElement()) continue;
    if (r.name() == u"v") {
      const QString v = r.readElementText();
      if (type == u"s") {
        bool ok = false;
        const int i = v.trimmed().toInt(&ok);
        cell.kind = Cell::Kind::Text;
        cell.text = ok && i >= 0 && i < static_cast<int>(strings.size()) ? strings[i] : "";
      } else if (type == u"str" || type == u"e" || type == u"inlineStr" || type == u"d") {
        cell.kind = type == u"e" ? Cell::Kind::Error : Cell::Kind::Text;
        cell.text = v.toStdString();
      } else if (type == u"b") {
        cell.kind = Cell::Kind::Text;
        cell.text = v.trimmed() == u"1" ? "TRUE" : "FALSE";
      } else {
        cell.kind = Cell::Kind::Number;
        cell.number = vb::parseNumber(v.toStdString()).value_or(0);
      }
    } else if (r.name() == u"is") {
      cell.kind = Cell::Kind::Text;
      cell.text = stringItem(r);
    } else {
      r.skipCurrentElement();  // a formula, an extension
    }
  }
}

}  // namespace

Workbook read(const std::string& path) {
  return detail::readSheet(detail::Package(path), path);
}

Workbook detail::readSheet(const Package& pkg, const std::string& path) {
  const std::string sheetPart = pkg.firstSheetPart();
  const QByteArray sheetXml = pkg.part(sheetPart);
  if (sheetXml.isEmpty()) throw Error(CannotRead, "No sheet in the workbook " + path);
  const std::string stringsPart = pkg.sharedStringsPart(), stylesPart = pkg.stylesPart();
  const std::vector<std::string> strings =
      stringsPart.empty() ? std::vector<std::string>{} : sharedStrings(pkg.part(stringsPart));
  const std::vector<Style> styles =
      stylesPart.empty() ? std::vector<Style>{} : cellStyles(pkg.part(stylesPart));

  Workbook book;
  QXmlStreamReader r(sheetXml);
  QString sheetNs;  // the sheet's own names: those of its root element
  SheetPlace place;
  int row = 0;
  enum { Outside, Data, Row } in = Outside;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isEndElement() && r.namespaceUri() == sheetNs) {
      if (in == Row && r.name() == u"row") in = Data;
      if (in == Data && r.name() == u"sheetData") in = Outside;
      continue;
    }
    if (!r.isStartElement()) continue;
    if (sheetNs.isNull()) sheetNs = r.namespaceUri().toString();
    const auto a = r.attributes();
    const auto name = r.name();
    if (r.namespaceUri() != sheetNs) {
      r.skipCurrentElement();  // an extension of another writer
    } else if (in == Outside && name == u"col") {
      for (int c = std::max(1, a.value("min").toInt()); c <= std::min(16384, a.value("max").toInt()); ++c)
        book.widths_[c] = a.value("width").toDouble();
    } else if (in == Outside && name == u"sheetData") {
      in = Data;
    } else if (in == Data && name == u"row") {
      in = Row;
      row = place.row(a);
    } else if (in == Row && name == u"c") {
      const int col = place.col(a);
      if (row < 1 || row > 1048576 || col < 1 || col > 16384)
        throw Error(CannotRead, "The sheet of the workbook " + path + " names a cell outside the sheet");
      const int s = a.value("s").isEmpty() ? -1 : a.value("s").toInt();
      Cell& cell = book.at(row, col);
      if (s >= 0 && s < static_cast<int>(styles.size())) cell.style = styles[s];
      readCell(r, cell, strings);
    } else if (in != Outside) {
      r.skipCurrentElement();
    }
  }
  if (r.hasError())
    throw Error(CannotRead,
                "The part " + sheetPart + " of the workbook is damaged: " + r.errorString().toStdString());
  return book;
}

}  // namespace workbook
