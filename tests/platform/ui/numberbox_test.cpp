// Number boxes (NumberBox=1): their text is read by the desktop's marks one way or refused with its
// reason, however it came (typed, pasted, dropped); on a desktop whose decimal mark is a comma the
// box shows figures as the desktop writes them. And the layouts' font sizes, read in one form
// whatever the C library's locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <optional>
#include <string>
#include <vector>

#include "support/figures.h"
#include "support/germandesktop.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace {

using testsupport::Desktop;

// A number box with a filter that keeps out letters only, so that every mark reaches the box, and a
// plain box beside it.
struct frmNumbers : ui::Form {
  frmNumbers() : Form(kForm, kControls) {
    on("Text1_KeyPress", [this](ui::EventArgs& e) {
      seen.push_back(e.KeyAscii);
      if (e.KeyAscii < 0x80 && std::isalpha(e.KeyAscii)) e.KeyAscii = 0;
    });
  }
  std::vector<int> seen;
  static constexpr ui::FormSpec kForm{"frmNumbers", "Numbers", 4800, 2400, "FontSize=8.25"};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text1", "", 120, 120, 2000, 315, "NumberBox=1;MaxLength=12;FontSize=9.75"},
      {ui::Kind::TextBox, "Text2", "", 120, 520, 2000, 315},
  };
};

class NumberBoxTest : public ::testing::Test {
 protected:
  void TearDown() override { ui::destroyForms(); }
  frmNumbers& window() {
    frmNumbers& w = ui::form<frmNumbers>();
    w.Show();
    return w;
  }
  // What the box reads after a road: its figure, or "refused: <reason>".
  static std::string read(const ui::TextBox& box) {
    if (const auto refusal = box.FigureRefusal()) return "refused: " + *refusal;
    return box.Text();
  }
  static std::string pasted(ui::TextBox& box, const QString& text, bool ctrlV) {
    QApplication::clipboard()->setText(text);
    box.setText("");
    box.widget()->setFocus();
    if (ctrlV)
      QTest::sendKeyEvent(QTest::Click, box.widget(), Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    else
      QTest::keyClick(box.widget(), Qt::Key_Insert, Qt::ShiftModifier);
    ui::DoEvents();
    return read(box);
  }
  static std::string dropped(ui::TextBox& box, const QString& text) {
    box.setText("");
    QMimeData data;
    data.setText(text);
    const QPoint at = box.widget()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box.widget(), &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(box.widget(), &drop);
    return read(box);
  }
  static std::string typed(ui::TextBox& box, const QString& text, bool keypad = false) {
    box.setText("");
    testsupport::typeFigure(box, text, keypad);
    return read(box);
  }
};

// A figure on the desktops people run: taken where it reads one way there, refused with the reason
// where its reading hangs on the desktop that wrote it or where it is no figure.
TEST(FigureReading, ReadsOneWayOrNotAtAll) {
  const ui::NumberMarks german{",", "."}, english{".", ","}, french{",", QStringLiteral("\u202F")},
      swiss{".", QStringLiteral("\u2019")};
  struct Case {
    const ui::NumberMarks& marks;
    QString text;
    QString figure;  // or the start of the reason
  };
  const QString twoWays = "reads two ways", another = "is written with the marks of another desktop",
                none = "is no figure";
  const Case cases[] = {
      {german, "1,5", "1.5"},
      {german, "1.234,5", "1234.5"},
      {german, "1.234.567,25", "1234567.25"},
      {german, "12.345.678", "12345678"},
      {german, " 7,25\r\n", "7.25"},
      {german, "1.5", "1.5"},
      {german, "12.50", "12.50"},
      {german, "0.250", "0.250"},
      {german, ".5", ".5"},
      {german, "1234", "1234"},
      {german, "1.000", twoWays},
      {german, "1.234", twoWays},
      {german, "1,234.5", another},
      {german, "1.23,5", none},
      {german, "1,2,3", none},
      {german, "-5", none},
      {german, "1e3", none},
      {german, "1 000", "1000"},
      {german, "1 234,5", "1234.5"},
      {english, QStringLiteral("1\u202F000"), "1000"},
      {english, "1,234.5", "1234.5"},
      {english, "1,234,567", "1234567"},
      {english, "1.5", "1.5"},
      {english, "1.000", "1.000"},
      {english, "1,234", twoWays},
      {english, "1.234,5", another},
      {english, "1,5", another},
      {french, QStringLiteral("1\u202F234,5"), "1234.5"},
      {french, "1 234,5", "1234.5"},
      {french, QStringLiteral("1\u00A0000"), "1000"},
      {french, "1 000 000", "1000000"},
      {french, "1,5", "1.5"},
      {french, "1.5", "1.5"},
      {french, "1.000", twoWays},
      {french, "1.234,5", another},
      {french, "1,234.5", another},
      {swiss, "1'234.5", "1234.5"},
      {swiss, QStringLiteral("1\u2019234.50"), "1234.50"},
      {swiss, "1.234", "1.234"},
  };
  for (const Case& c : cases) {
    const ui::FigureReading r = ui::readFigure(c.text, c.marks);
    const QString got = r.figure ? *r.figure : r.refusal;
    const bool refused = !r.figure;
    EXPECT_TRUE(refused ? got.contains(c.figure) : got == c.figure)
        << c.text.toStdString() << " on a desktop marking \"" << c.marks.decimal.toStdString()
        << "\": " << got.toStdString();
  }
  // A refusal names the figure, its readings and how to type it.
  EXPECT_EQ(ui::readFigure("1.250", german).refusal,
            "\"1.250\" reads two ways: 1250 with \".\" grouping thousands, or 1,25 with \".\" as the decimal "
            "mark. Type 1250 or 1,25.");
  EXPECT_EQ(ui::readFigure("1,234.5", german).refusal,
            "\"1,234.5\" is written with the marks of another desktop. Here the decimal mark is \",\": type "
            "1234,5.");
  EXPECT_EQ(ui::readFigure("-5", english).refusal,
            "\"-5\" is no figure: type digits with at most one decimal mark \".\" (for example 1234.5).");
}

// Typed key by key (with the keypad's decimal key too), pasted by either key or dropped, a figure
// reads the same on the desktop the test runs on: what its user means, or refused with the same
// reason. The keys reach the window's filter as typed: no mark is turned into another.
class EveryDesktopNumberBox : public NumberBoxTest {};

TEST_F(EveryDesktopNumberBox, EveryRoadReadsAFigureAlike) {
  const Desktop desktop = testsupport::runningDesktop();
  frmNumbers& w = window();
  ui::TextBox& box = w.text("Text1");
  struct Case {
    QString text;
    std::optional<QString> english, german, french;  // the figure read; nullopt: refused
  };
  const std::optional<QString> refused;
  const Case cases[] = {
      {"1,5", refused, "1.5", "1.5"},
      {"1.5", "1.5", "1.5", "1.5"},
      {"1.000", "1.000", refused, refused},
      {"1.234,5", refused, "1234.5", refused},
      {"1,234.5", "1234.5", refused, refused},
      {"2", "2", "2", "2"},
      {".5", ".5", ".5", ".5"},
      {"12,50", refused, "12.50", "12.50"},
      {QStringLiteral("1\u202F000"), "1000", "1000", "1000"},
      {"1 234,5", refused, "1234.5", "1234.5"},
      {"abc", refused, refused, refused},
  };
  for (const Case& c : cases) {
    const std::optional<QString>& meant = desktop == Desktop::English  ? c.english
                                          : desktop == Desktop::German ? c.german
                                                                       : c.french;
    const std::string label = c.text.toStdString() + " on " + testsupport::desktopName(desktop);
    // Letters are kept out by the filter: "abc" typed leaves nothing to refuse.
    const std::string first = c.text == "abc" ? pasted(box, c.text, true) : typed(box, c.text);
    if (meant)
      EXPECT_EQ(first, meant->toStdString()) << label;
    else
      EXPECT_TRUE(first.starts_with("refused: \"")) << label << ": " << first;
    if (c.text != "abc") {
      EXPECT_EQ(typed(box, c.text, true), first) << label << " with the keypad";
      if (ui::keepsDesktopMarks(ui::desktopNumberMarks())) {
        EXPECT_EQ(box.ShownText(), c.text.toStdString()) << label << ": the box shows what was typed";
      }
    }
    EXPECT_EQ(pasted(box, c.text, true), first) << label << " pasted with Ctrl+V";
    EXPECT_EQ(pasted(box, " " + c.text + "\r\n", false), first) << label << " pasted with Shift+Insert";
    EXPECT_EQ(dropped(box, c.text), first) << label << " dropped";
  }
  w.seen.clear();
  typed(box, "1,5");
  EXPECT_EQ(w.seen, (std::vector<int>{'1', ',', '5'})) << "the filter sees the keys as typed";
  EXPECT_EQ(typed(w.text("Text2"), "1,5"), "1,5") << "a plain box keeps what is typed";
}

// A figure the program puts into the box shows as the desktop writes it and reads back as it was
// put; ".5" typed over it is half a unit; a figure that fits the box only cut is refused until the
// user changes it or the program puts another text in.
TEST_F(EveryDesktopNumberBox, ShowsTheProgramsFiguresAsTheDesktopWritesThem) {
  const bool comma = testsupport::runningDesktop() != Desktop::English;
  frmNumbers& w = window();
  ui::TextBox& box = w.text("Text1");
  box.setText("1234.5");
  EXPECT_EQ(box.ShownText(), comma ? "1234,5" : "1234.5");
  EXPECT_EQ(box.Text(), "1234.5");
  EXPECT_FALSE(box.Edited());
  box.setText("N/A");
  EXPECT_EQ(box.Text(), "N/A");
  EXPECT_FALSE(box.HoldsRefusedFigure()) << "the program's own text is no figure the user typed";
  box.setText("3.0");
  testsupport::typeFigure(box, ".5");
  EXPECT_EQ(box.Text(), ".5");
  EXPECT_TRUE(box.Edited());
  // Cut to the box's twelve characters "1234567890123" would be another number.
  box.setText("");
  QApplication::clipboard()->setText(QStringLiteral("1234567890123"));
  QTest::keyClick(box.widget(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box.ShownText(), "123456789012");
  EXPECT_EQ(box.FigureRefusal(), "\"1234567890123\" is longer than this box takes (12 characters).");
  QTest::keyClick(box.widget(), Qt::Key_Backspace);
  EXPECT_FALSE(box.HoldsRefusedFigure()) << "the user's edit ends it";
  box.setText("");
  QTest::keyClick(box.widget(), Qt::Key_Insert, Qt::ShiftModifier);
  box.setText("7");
  EXPECT_FALSE(box.HoldsRefusedFigure()) << "text set from code ends it";
}

// The sizes of a layout read alike under any C library's locale ("8.25" is no 8).
TEST_F(NumberBoxTest, LayoutFontSizesReadAlikeUnderAGermanCLibrary) {
  const testsupport::GermanCNumbers german;
  frmNumbers& w = ui::form<frmNumbers>();
  EXPECT_DOUBLE_EQ(w.text("Text1").FontSize(), 9.75);
  EXPECT_DOUBLE_EQ(w.text("Text2").FontSize(), 8.25);
}

}  // namespace
