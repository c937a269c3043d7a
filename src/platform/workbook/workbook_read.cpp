// Reading the first sheet of an .xlsx file: the package is a zip of XML parts; the sheet's cells
// refer to shared strings and to cell formats, which name a font and a fill.
#include <zip.h>

#include <QString>
#include <QXmlStreamReader>
#include <memory>
#include <vector>

#include "vb/convert.h"
#include "workbook/workbook.h"

namespace workbook {

namespace {

class Package {
 public:
  explicit Package(const std::string& path) {
    int err = 0;
    zip_ = zip_open(path.c_str(), ZIP_RDONLY, &err);
    if (!zip_) throw Error(CannotRead, "Cannot open the workbook " + path);
  }
  ~Package() { zip_discard(zip_); }
  Package(const Package&) = delete;
  Package& operator=(const Package&) = delete;

  // The part's bytes; "" when the package has no such part.
  QByteArray part(const std::string& name) const {
    zip_stat_t st;
    if (zip_stat(zip_, name.c_str(), 0, &st) != 0) return {};
    zip_file_t* f = zip_fopen(zip_, name.c_str(), 0);
    if (!f) return {};
    QByteArray data(static_cast<qsizetype>(st.size), '\0');
    const zip_int64_t n = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (n < 0) return {};
    data.truncate(static_cast<qsizetype>(n));
    return data;
  }

 private:
  zip_t* zip_ = nullptr;
};

// "BC12" to row 12, column 55.
std::pair<int, int> cellRef(const QString& ref) {
  int col = 0, i = 0;
  for (; i < ref.size() && ref[i].isLetter(); ++i) col = col * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
  return {ref.mid(i).toInt(), col};
}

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

// The path of the first sheet inside the package.
std::string firstSheetPart(const Package& pkg) {
  std::string rid;
  QXmlStreamReader book(pkg.part("xl/workbook.xml"));
  while (!book.atEnd() && rid.empty())
    if (book.readNextStartElement() && book.name() == u"sheet")
      for (const auto& a : book.attributes())
        if (a.name() == u"id") rid = a.value().toString().toStdString();
  QXmlStreamReader rels(pkg.part("xl/_rels/workbook.xml.rels"));
  while (!rels.atEnd())
    if (rels.readNextStartElement() && rels.name() == u"Relationship" &&
        rels.attributes().value("Id").toString().toStdString() == rid) {
      std::string target = rels.attributes().value("Target").toString().toStdString();
      return target.rfind("/", 0) == 0 ? target.substr(1) : "xl/" + target;
    }
  return "xl/worksheets/sheet1.xml";
}

}  // namespace

Workbook read(const std::string& path) {
  Package pkg(path);
  const QByteArray sheetXml = pkg.part(firstSheetPart(pkg));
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
    const auto [row, col] = cellRef(a.value("r").toString());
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
          cell.kind = Cell::Kind::Text;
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
  return book;
}

}  // namespace workbook
