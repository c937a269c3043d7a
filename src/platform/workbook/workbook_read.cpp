// Reading the first sheet of an .xlsx file: the package is a zip of XML parts; the sheet's cells
// refer to shared strings and to cell formats, which name a font and a fill.
#include <QString>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "vb/convert.h"
#include "workbook/package.h"
#include "workbook/workbook.h"

namespace workbook {

namespace {

std::vector<std::string> sharedStrings(const QByteArray& xml) {
  std::vector<std::string> strings;
  QXmlStreamReader r(xml);
  std::string current;
  bool inSi = false;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == u"si") {
      inSi = true;
      current.clear();
    } else if (r.isStartElement() && r.name() == u"t" && inSi) {
      current += r.readElementText().toStdString();
    } else if (r.isEndElement() && r.name() == u"si") {
      inSi = false;
      strings.push_back(current);
    }
  }
  return strings;
}

// The styles of cell formats, by the index that cells carry in "s".
std::vector<Style> cellStyles(const QByteArray& xml) {
  std::vector<Style> fonts, fills, styles;
  QXmlStreamReader r(xml);
  enum { None, Fonts, Fills, CellXfs } in = None;
  while (!r.atEnd()) {
    r.readNext();
    const auto name = r.name();
    if (r.isStartElement()) {
      if (name == u"fonts")
        in = Fonts;
      else if (name == u"fills")
        in = Fills;
      else if (name == u"cellXfs")
        in = CellXfs;
      else if (in == Fonts && name == u"font")
        fonts.emplace_back();
      else if (in == Fonts && name == u"b" && !fonts.empty())
        fonts.back().bold = r.attributes().value("val") != u"0";
      else if (in == Fonts && name == u"name" && !fonts.empty())
        fonts.back().fontName = r.attributes().value("val").toString().toStdString();
      else if (in == Fills && name == u"fill")
        fills.emplace_back();
      else if (in == Fills && name == u"fgColor" && !fills.empty() && r.attributes().hasAttribute("rgb"))
        fills.back().fill = r.attributes().value("rgb").toString().right(6).toUInt(nullptr, 16);
      else if (in == CellXfs && name == u"xf") {
        Style s;
        const auto a = r.attributes();
        const int font = a.value("fontId").toInt(), fill = a.value("fillId").toInt();
        if (font >= 0 && font < static_cast<int>(fonts.size())) {
          s.fontName = fonts[font].fontName;
          s.bold = fonts[font].bold;
        }
        if (fill >= 0 && fill < static_cast<int>(fills.size())) s.fill = fills[fill].fill;
        styles.push_back(s);
      }
    } else if (r.isEndElement() && (name == u"fonts" || name == u"fills" || name == u"cellXfs")) {
      in = None;
    }
  }
  return styles;
}

}  // namespace

Workbook read(const std::string& path) {
  return detail::readSheet(detail::Package(path), path);
}

Workbook detail::readSheet(const Package& pkg, const std::string& path) {
  const QByteArray sheetXml = pkg.part(pkg.firstSheetPart());
  if (sheetXml.isEmpty()) throw Error(CannotRead, "No sheet in the workbook " + path);
  const std::vector<std::string> strings = sharedStrings(pkg.part("xl/sharedStrings.xml"));
  const std::vector<Style> styles = cellStyles(pkg.part("xl/styles.xml"));

  Workbook book;
  QXmlStreamReader r(sheetXml);
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == u"col") {
      const auto a = r.attributes();
      for (int c = a.value("min").toInt(); c > 0 && c <= a.value("max").toInt(); ++c)
        book.widths_[c] = a.value("width").toDouble();
    }
    if (!r.isStartElement() || r.name() != u"c") continue;
    const auto a = r.attributes();
    const auto [row, col] = detail::cellRef(a.value("r").toString());
    const QString type = a.value("t").toString();
    const int s = a.value("s").isEmpty() ? -1 : a.value("s").toInt();
    Cell& cell = book.at(row, col);
    if (s >= 0 && s < static_cast<int>(styles.size())) cell.style = styles[s];
    while (!(r.isEndElement() && r.name() == u"c") && !r.atEnd()) {
      r.readNext();
      if (!r.isStartElement()) continue;
      if (r.name() == u"v") {
        const std::string v = r.readElementText().toStdString();
        if (type == u"s") {
          const int i = std::stoi(v);
          cell.kind = Cell::Kind::Text;
          cell.text = i >= 0 && i < static_cast<int>(strings.size()) ? strings[i] : "";
        } else if (type == u"str" || type == u"e") {
          cell.kind = type == u"e" ? Cell::Kind::Error : Cell::Kind::Text;
          cell.text = v;
        } else {
          cell.kind = Cell::Kind::Number;
          cell.number = vb::parseNumber(v).value_or(0);
        }
      } else if (r.name() == u"t") {
        cell.kind = Cell::Kind::Text;
        cell.text += r.readElementText().toStdString();
      }
    }
  }
  if (r.hasError()) throw Error(CannotRead, "The sheet of the workbook " + path + " is damaged");
  return book;
}

}  // namespace workbook
