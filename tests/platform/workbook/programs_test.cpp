// Workbooks as spreadsheet programs write them, not as the layer's own writer does: gnumeric's
// (indented XML, inline and shared strings, cells without a format) and a hand-made one (indented,
// every name with the prefix "x:", parts under names of its own, rows and cells without their
// references, rich text with phonetic guides, two sheets). They are read as the program shows
// them, marked with every other element, attribute, prefix and text kept, and the program opens
// them whole afterwards. A changed copy that does not read back right is never put in place.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "parts.h"
#include "support/germandesktop.h"
#include "support/spreadsheetprogram.h"
#include "workbook/package.h"
#include "workbook/workbook.h"

namespace {

using workbooktest::partOf;

const std::string kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kRelationships = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The package of a hand-made workbook whose first sheet is `sheet`: indented XML, the prefix "x:" on
// every name of the sheet, the workbook and the styles, its parts but the workbook under names of
// their own (the first sheet is "sheet2.xml", the second "sheet1.xml"), shared strings with rich
// text and a phonetic guide, a bold format.
bool handMade(const std::string& path, const std::string& sheet) {
  const std::string type = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string ct = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
  return workbooktest::writePackage(
      path,
      {{"[Content_Types].xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
        "  <Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
        "  <Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
        "  <Override PartName=\"/xl/workbook.xml\" ContentType=\"" +
            ct + "sheet.main+xml\"/>\n  <Override PartName=\"/xl/sheets/sheet1.xml\" ContentType=\"" + ct +
            "worksheet+xml\"/>\n  <Override PartName=\"/xl/sheets/sheet2.xml\" ContentType=\"" + ct +
            "worksheet+xml\"/>\n  <Override PartName=\"/xl/strings.xml\" ContentType=\"" + ct +
            "sharedStrings+xml\"/>\n  <Override PartName=\"/xl/formats.xml\" ContentType=\"" + ct +
            "styles+xml\"/>\n</Types>\n"},
       {"_rels/.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
        "  <Relationship Id=\"rId1\" Type=\"" +
            type + "officeDocument\" Target=\"xl/workbook.xml\"/>\n</Relationships>\n"},
       {"xl/workbook.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:workbook xmlns:x=\"" + kMain +
                               "\" xmlns:r=\"" + kRelationships +
                               "\">\n  <x:sheets>\n"
                               "    <x:sheet name=\"Checkouts\" sheetId=\"1\" r:id=\"rId7\"/>\n"
                               "    <x:sheet name=\"Notes\" sheetId=\"2\" r:id=\"rId8\"/>\n"
                               "  </x:sheets>\n</x:workbook>\n"},
       {"xl/_rels/workbook.xml.rels",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">\n"
        "  <Relationship Id=\"rId8\" Type=\"" +
            type + "worksheet\" Target=\"sheets/sheet1.xml\"/>\n  <Relationship Id=\"rId7\" Type=\"" + type +
            "worksheet\" Target=\"/xl/sheets/sheet2.xml\"/>\n  <Relationship Id=\"rId9\" Type=\"" + type +
            "sharedStrings\" Target=\"strings.xml\"/>\n  <Relationship Id=\"rId10\" Type=\"" + type +
            "styles\" Target=\"./formats.xml\"/>\n</Relationships>\n"},
       {"xl/sheets/sheet2.xml", sheet},
       {"xl/sheets/sheet1.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<worksheet xmlns=\"" + kMain +
            "\">\n  <sheetData>\n    <row r=\"1\">\n      <c r=\"A1\" t=\"inlineStr\">\n"
            "        <is><t>keep me</t></is>\n      </c>\n    </row>\n  </sheetData>\n"
            "</worksheet>\n"},
       {"xl/strings.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"" + kMain +
            "\" count=\"3\" uniqueCount=\"3\">\n"
            "  <si>\n    <t>Item (Part Number)</t>\n  </si>\n"
            "  <si>\n    <r>\n      <t>P</t>\n    </r>\n    <r>\n      <rPr>\n        <b/>\n"
            "      </rPr>\n      <t>2</t>\n    </r>\n"
            "    <rPh sb=\"0\" eb=\"1\">\n      <t>\xE3\x83\x94\xE3\x83\xBC</t>\n    </rPh>\n  </si>\n"
            "  <si>\n    <t>held</t>\n  </si>\n</sst>\n"},
       {"xl/formats.xml",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:styleSheet xmlns:x=\"" + kMain +
            "\">\n"
            "  <x:fonts count=\"2\">\n"
            "    <x:font>\n      <x:sz val=\"11\"/>\n      <x:name val=\"Calibri\"/>\n    </x:font>\n"
            "    <x:font>\n      <x:b/>\n      <x:sz val=\"11\"/>\n      <x:name val=\"Calibri\"/>\n    "
            "</x:font>\n"
            "  </x:fonts>\n"
            "  <x:fills count=\"2\">\n"
            "    <x:fill>\n      <x:patternFill patternType=\"none\"/>\n    </x:fill>\n"
            "    <x:fill>\n      <x:patternFill patternType=\"gray125\"/>\n    </x:fill>\n"
            "  </x:fills>\n"
            "  <x:borders count=\"1\">\n    <x:border/>\n  </x:borders>\n"
            "  <x:cellStyleXfs count=\"1\">\n    <x:xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
            "borderId=\"0\"/>\n"
            "  </x:cellStyleXfs>\n"
            "  <x:cellXfs count=\"2\">\n"
            "    <x:xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>\n"
            "    <x:xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>\n"
            "  </x:cellXfs>\n"
            "</x:styleSheet>\n"}});
}

// The first sheet of the hand-made workbook: the header in A4; rows 5 to 7 with an item and a
// quantity; rows 6 and 7 without their references, the cells A6 and B6 too when `cellReferences`
// is false; G6 a status in bold; H7 after G with blanks at its ends.
std::string handMadeSheet(bool cellReferences) {
  const std::string a6 = cellReferences ? " r=\"A6\"" : "", b6 = cellReferences ? " r=\"B6\"" : "";
  return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
         "<x:worksheet xmlns:x=\"" +
         kMain +
         "\">\n"
         "  <x:dimension ref=\"A4:H7\"/>\n"
         "  <x:sheetData>\n"
         "    <x:row r=\"4\">\n"
         "      <x:c r=\"A4\" t=\"s\">\n        <x:v>0</x:v>\n      </x:c>\n"
         "    </x:row>\n"
         "    <x:row r=\"5\" spans=\"1:2\">\n"
         "      <x:c r=\"A5\" t=\"inlineStr\">\n        <x:is>\n          <x:t>P1</x:t>\n        </x:is>\n"
         "      </x:c>\n"
         "      <x:c r=\"B5\">\n        <x:v>2</x:v>\n      </x:c>\n"
         "    </x:row>\n"
         "    <x:row>\n"
         "      <x:c" +
         a6 +
         " t=\"s\">\n        <x:v>1</x:v>\n      </x:c>\n"
         "      <x:c" +
         b6 +
         ">\n        <x:v>1.5</x:v>\n      </x:c>\n"
         "      <x:c r=\"G6\" s=\"1\" t=\"s\">\n        <x:v>2</x:v>\n      </x:c>\n"
         "    </x:row>\n"
         "    <x:row>\n"
         "      <x:c r=\"A7\" t=\"inlineStr\">\n        <x:is>\n          <x:r>\n            <x:t>P</x:t>\n"
         "          </x:r>\n          <x:r>\n            <x:t>3</x:t>\n          </x:r>\n        </x:is>\n"
         "      </x:c>\n"
         "      <x:c r=\"B7\">\n        <x:v>4</x:v>\n      </x:c>\n"
         "      <x:c r=\"H7\" t=\"inlineStr\">\n        <x:is>\n          <x:t xml:space=\"preserve\"> after "
         "G </x:t>\n"
         "        </x:is>\n      </x:c>\n"
         "    </x:row>\n"
         "  </x:sheetData>\n"
         "  <!-- kept as written -->\n"
         "  <x:pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
         "footer=\"0.3\"/>\n"
         "</x:worksheet>\n";
}

// The part's XML as a list of its tokens: each start tag with its namespace declarations and
// attributes in their order, each end, each text with its white space, each comment; without the
// cells named in `skipped` and the hints that an edit may widen (a row's span of columns, the
// sheet's dimension).
std::vector<std::string> tokens(const std::string& xml, const std::set<std::string>& skipped) {
  std::vector<std::string> out;
  QXmlStreamReader r(QByteArray::fromStdString(xml));
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      if (r.name() == u"c" && skipped.count(r.attributes().value("r").toString().toStdString())) {
        r.skipCurrentElement();
        continue;
      }
      std::string tag = "<" + r.qualifiedName().toString().toStdString();
      for (const auto& n : r.namespaceDeclarations())
        tag +=
            " xmlns:" + n.prefix().toString().toStdString() + "=" + n.namespaceUri().toString().toStdString();
      for (const auto& a : r.attributes())
        if (a.name() != u"spans" && !(r.name() == u"dimension" && a.name() == u"ref"))
          tag += " " + a.qualifiedName().toString().toStdString() + "=" + a.value().toString().toStdString();
      out.push_back(tag + ">");
    } else if (r.isEndElement()) {
      out.push_back("</" + r.qualifiedName().toString().toStdString() + ">");
    } else if (r.isCharacters() || r.isComment()) {
      out.push_back((r.isComment() ? "#" : "") + r.text().toString().toStdString());
    }
  }
  EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
  return out;
}

struct Written {
  const char* writer;
  std::function<void(const std::string&)> make;
  std::map<std::pair<int, int>, std::string> shown;  // cells as read before the edit
  std::vector<std::string> shownByProgram;           // the rows as the program reads them after the edit
  bool prefixed;
};

TEST(WorkbookAsProgramsWriteIt, IsReadMarkedWithEverythingElseKeptAndOpenedWholeAgain) {
  const std::map<std::pair<int, int>, std::string> handMadeShown = {
      {{4, 1}, "Item (Part Number)"}, {{6, 1}, "P2"}, {{6, 2}, "1.5"}, {{6, 7}, "held"}, {{7, 1}, "P3"},
      {{7, 8}, " after G "}};
  QTemporaryDir dir;
  const std::string path = dir.filePath("Entnahmen M\xC3\xA4rz.xlsx").toStdString();
  const Written cases[] = {
      {"gnumeric",
       [](const std::string& file) {
         testsupport::gnumericWorkbook(
             file,
             {"Checkouts", ",", ",", "Item (Part Number),Quantity,WO,Employee,Warehouse,Location,Status",
              "P1,1", "P1,2.5,,,,,held", "P2,3,,,,,,note"});
       },
       {{{4, 1}, "Item (Part Number)"}, {{5, 1}, "P1"}, {{6, 2}, "2.5"}, {{6, 7}, "held"}, {{7, 8}, "note"}},
       {"Checkouts,,,,,,,", ",,,,,,,", ",,,,,,,",
        "\"Item (Part Number)\",Quantity,WO,Employee,Warehouse,Location,Status,", "P1,1,,,,,YES,",
        "P1,2.5,,,,,YES,", "P2,3,,,,,YES,note", ",,,,,,,", ",,,,,,,", ",,,,,,,", ",,,,,,,", ",,,,,,,",
        ",,,,,,YES,"},
       false},
      {"by hand",
       [](const std::string& file) { ASSERT_TRUE(handMade(file, handMadeSheet(true))); },
       handMadeShown,
       {"\"Item (Part Number)\",,,,,,,", "P1,2,,,,,YES,", "P2,1.5,,,,,YES,", "P3,4,,,,,YES,\" after G \"",
        ",,,,,,,", ",,,,,,,", ",,,,,,,", ",,,,,,,", ",,,,,,,", ",,,,,,YES,"},
       true},
      // gnumeric cannot place cells without references itself: its reading is not asked.
      {"by hand, cells without references",
       [](const std::string& file) { ASSERT_TRUE(handMade(file, handMadeSheet(false))); },
       handMadeShown,
       {},
       true},
  };
  for (const bool german : {false, true}) {
    std::optional<testsupport::GermanCNumbers> numbers;
    if (german) numbers.emplace();
    for (const Written& c : cases) {
      SCOPED_TRACE(std::string(c.writer) + (german ? ", German C library" : ""));
      c.make(path);
      const workbook::Workbook before = workbook::read(path);
      for (const auto& [at, text] : c.shown) EXPECT_EQ(before.displayText(at.first, at.second), text);
      const std::string sheetPart = workbook::detail::Package(path).firstSheetPart();
      const std::string sheetBefore = partOf(path, sheetPart.c_str());
      std::map<std::string, std::string> partsBefore;
      for (const std::string& name : workbooktest::partNames(path))
        partsBefore[name] = partOf(path, name.c_str());

      // Row 5 gets a G after B, the G of row 6 is written over (its bold kept), row 7 gets a G between B and
      // H.
      ASSERT_EQ(workbook::whyNotEditable(path, {{5, 7, "YES", 0x00FF00}}), "");
      workbook::editCells(path, {{5, 7, "YES", 0x00FF00}, {6, 7, "YES", 0x00FF00}});
      workbook::editCells(path, {{7, 7, "YES", 0x00FF00}});
      const std::set<std::string> edited = {"G5", "G6", "G7"};
      const workbook::Workbook after = workbook::read(path);
      for (const auto& [at, cell] : after.cells()) {
        const std::string name = workbook::columnLetters(at.second) + std::to_string(at.first);
        SCOPED_TRACE(name);
        if (!edited.count(name)) {
          ASSERT_NE(before.cell(at.first, at.second), nullptr);
          EXPECT_TRUE(cell == *before.cell(at.first, at.second));
          continue;
        }
        EXPECT_EQ(cell.text, "YES");
        EXPECT_EQ(cell.style.fill, 0x00FF00u);
        const workbook::Cell* was = before.cell(at.first, at.second);
        EXPECT_EQ(cell.style.bold, was && was->style.bold);
      }
      EXPECT_EQ(after.cells().size(), before.cells().size() + 2);
      // Every element, attribute, prefix and text of the sheet as it was but the marked cells; the
      // other parts unchanged, but the styles, which take the fill.
      const std::string sheetAfter = partOf(path, sheetPart.c_str());
      EXPECT_EQ(tokens(sheetAfter, edited), tokens(sheetBefore, edited));
      if (c.prefixed) {
        EXPECT_NE(sheetAfter.find("<x:c r=\"G5\" s=\"2\" t=\"inlineStr\"><x:is><x:t>YES</x:t></x:is></x:c>"),
                  std::string::npos);
        EXPECT_EQ(sheetAfter.find("<c "), std::string::npos);
      }
      for (const auto& [name, bytes] : partsBefore) {
        const bool changed =
            name == sheetPart || name.find("styles") != std::string::npos || name == "xl/formats.xml";
        EXPECT_TRUE(changed || partOf(path, name.c_str()) == bytes) << name;
      }

      // A row after the last: added in its place, the sheet's dimension widened to it.
      workbook::editCells(path, {{13, 7, "YES", 0x00FF00}});
      EXPECT_EQ(workbook::read(path).displayText(13, 7), "YES");
      if (c.shownByProgram.empty()) continue;
      const testsupport::ReadBySpreadsheetProgram shown = testsupport::readByGnumeric(path);
      EXPECT_EQ(shown.complaints, "");
      EXPECT_EQ(shown.rows, c.shownByProgram);
    }
  }
}

// A changed copy that does not read back as the edit made it is removed and the workbook left as
// it was: a copy damaged on the disk after it was written, and a sheet that holds cell G5 twice,
// where the reader keeps the second (the edit changed the first). The edit says why.
TEST(WorkbookEdit, ACopyThatDoesNotReadBackIsNeverPutInPlace) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("book.xlsx").toStdString();
  const auto cellTwice = [&](const std::string& second) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:worksheet xmlns:x=\"" + kMain +
           "\">\n  <x:sheetData>\n    <x:row r=\"5\">\n"
           "      <x:c r=\"A5\" t=\"inlineStr\"><x:is><x:t>P1</x:t></x:is></x:c>\n"
           "      <x:c r=\"G5\" t=\"inlineStr\"><x:is><x:t></x:t></x:is></x:c>\n" +
           second + "    </x:row>\n  </x:sheetData>\n</x:worksheet>\n";
  };
  struct Case {
    const char* what;
    std::string sheet;
    bool damagedOnDisk;
    std::string why;
  } cases[] = {
      {"damaged on the disk", cellTwice(""), true, "it is no package a spreadsheet program can open"},
      {"G5 twice", cellTwice("      <x:c r=\"G5\" t=\"inlineStr\"><x:is><x:t>old</x:t></x:is></x:c>\n"),
       false, "cell G5 does not hold \"YES\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(handMade(path, c.sheet));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    workbook::setEditStepHook([&](workbook::EditStep step) {
      if (step != workbook::EditStep::CopyWritten || !c.damagedOnDisk) return;
      for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        if (name.startsWith(".book.xlsx."))
          std::filesystem::resize_file(dir.filePath(name).toStdString(), 100);
    });
    try {
      workbook::editCells(path, {{5, 7, "YES", 0x00FF00}});
      ADD_FAILURE() << "put in place";
    } catch (const workbook::Error& e) {
      EXPECT_EQ(e.number(), workbook::CannotWrite);
      EXPECT_EQ(std::string(e.what()), "The changed workbook did not read back as it should (" + c.why +
                                           "); " + path + " was left as it was");
    }
    workbook::setEditStepHook({});
    std::ifstream again(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    EXPECT_EQ(workbook::whyNotEditable(path, {{5, 7, "YES", 0x00FF00}}).empty(), c.damagedOnDisk);
  }
}

}  // namespace
