// Number boxes (NumberBox=1): under a locale whose decimal mark is a comma, the comma typed (its
// key, the keypad's decimal key) is the decimal point; a pasted or dropped figure is read by the
// desktop's marks one way or stands refused. And the layouts' font sizes, read in one form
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

#include "support/germandesktop.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/numberpaste.h"
#include "ui/screen.h"

namespace {

// A number box with the windows' filter (digits and one point, as the Parts give it; the keys
// below 10 pass) and a plain box beside it.
struct frmNumbers : ui::Form {
  frmNumbers() : Form(kForm, kControls) {
    on("Text1_KeyPress", [this](ui::EventArgs& e) {
      seen.push_back(e.KeyAscii);
      const bool digit = e.KeyAscii >= '0' && e.KeyAscii <= '9';
      const bool point = e.KeyAscii == '.' && text("Text1").TextWithTyped('.').find('.') ==
                                                  text("Text1").TextWithTyped('.').rfind('.');
      if (e.KeyAscii >= 10 && !digit && !point && e.KeyAscii != 22) e.KeyAscii = 0;
    });
  }
  std::vector<int> seen;
  static constexpr ui::FormSpec kForm{"frmNumbers", "Numbers", 4800, 2400, "FontSize=8.25"};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text1", "", 120, 120, 2000, 315, "NumberBox=1;FontSize=9.75"},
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
  // The box's text after the keys, typed over its emptied text.
  static std::string typed(ui::TextBox& box,
                           const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys,
                           const QString& texts) {
    box.setText("");
    QWidget* editor = box.widget();
    for (int i = 0; i < texts.size(); ++i)
      QTest::sendKeyEvent(QTest::Click, editor, keys[static_cast<std::size_t>(i)].first, texts.at(i),
                          keys[static_cast<std::size_t>(i)].second);
    ui::DoEvents();
    return box.Text();
  }
  static std::string pasted(ui::TextBox& box, const QString& text, bool ctrlV) {
    QApplication::clipboard()->setText(text);
    box.setText("");
    if (ctrlV)
      QTest::sendKeyEvent(QTest::Click, box.widget(), Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
    else
      QTest::keyClick(box.widget(), Qt::Key_Insert, Qt::ShiftModifier);
    ui::DoEvents();
    return box.Text();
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
    return box.Text();
  }
  static constexpr std::pair<Qt::Key, Qt::KeyboardModifiers> kOne{Qt::Key_1, Qt::NoModifier},
      kComma{Qt::Key_Comma, Qt::NoModifier}, kKeypadComma{Qt::Key_Comma, Qt::KeypadModifier},
      kFive{Qt::Key_5, Qt::NoModifier};
};

// Under a point-decimal locale (the tests' C.UTF-8, grouping with ",") the key filter judges a
// typed comma; a pasted comma that is no grouping of that locale stands refused for the window's
// save, and the locale's own grouping before the point is read.
TEST_F(NumberBoxTest, UnderAPointDecimalLocaleTheCommaIsLeftToTheBoxsChecks) {
  frmNumbers& w = window();
  typed(w.text("Text1"), {kOne, kComma, kFive}, "1,5");
  EXPECT_EQ(w.seen, (std::vector<int>{'1', ',', '5'})) << "the key filter sees the comma";
  EXPECT_EQ(typed(w.text("Text2"), {kOne, kComma, kFive}, "1,5"), "1,5");
  EXPECT_EQ(pasted(w.text("Text1"), "12,50", false), "12,50");
  EXPECT_TRUE(w.text("Text1").HoldsRefusedFigure());
  EXPECT_EQ(dropped(w.text("Text1"), "2,5"), "2,5");
  // The locale's own grouping with its mark reads one way.
  EXPECT_EQ(pasted(w.text("Text1"), "1,234.5", true), "1234.5");
  EXPECT_FALSE(w.text("Text1").HoldsRefusedFigure());
}

// The sizes of a layout read alike under any C library's locale ("8.25" is no 8).
TEST_F(NumberBoxTest, LayoutFontSizesReadAlikeUnderAGermanCLibrary) {
  const testsupport::GermanCNumbers german;
  frmNumbers& w = ui::form<frmNumbers>();
  EXPECT_DOUBLE_EQ(w.text("Text1").FontSize(), 9.75);
  EXPECT_DOUBLE_EQ(w.text("Text2").FontSize(), 8.25);
}

// A pasted figure on the desktops people run: taken where it reads one way there, refused where
// its reading hangs on the desktop that wrote it.
TEST(PastedFigure, ReadsOneWayOrNotAtAll) {
  const ui::NumberMarks german{",", "."}, english{".", ","}, french{",", QStringLiteral("\u202F")},
      swiss{".", QStringLiteral("\u2019")};
  struct Case {
    const ui::NumberMarks& marks;
    QString text;
    std::optional<QString> figure;
  };
  const std::optional<QString> refused;
  const Case cases[] = {
      {german, "1,5", "1.5"},
      {german, "1.234,5", "1234.5"},
      {german, "1.234.567,25", "1234567.25"},
      {german, " 7,25\r\n", "7.25"},
      {german, "1.5", "1.5"},
      {german, "12.50", "12.50"},
      {german, "1234", "1234"},
      {german, "1,234.5", refused},
      {german, "1.234", refused},
      {german, "12.345.678", refused},
      {german, "1.23,5", refused},
      {german, "1,2,3", refused},
      {german, "-5", refused},
      {german, "1e3", refused},
      {english, "1,234.5", "1234.5"},
      {english, "1.5", "1.5"},
      {english, "1,234", refused},
      {english, "1.234,5", refused},
      {english, "1,5", refused},
      {french, QStringLiteral("1\u202F234,5"), "1234.5"},
      {french, "1 234,5", "1234.5"},
      {french, QStringLiteral("1\u00A0234,5"), "1234.5"},
      {french, "1 234", refused},
      {french, "1,234.5", refused},
      {swiss, "1'234.5", "1234.5"},
      {swiss, QStringLiteral("1\u2019234.50"), "1234.50"},
      {swiss, "1.234", "1.234"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ui::pastedFigure(c.text, c.marks), c.figure)
        << c.text.toStdString() << " on a desktop marking \"" << c.marks.decimal.toStdString() << "\"";
}

class GermanDesktopNumberBox : public NumberBoxTest {
 protected:
  testsupport::GermanDesktop desktop;
};

TEST_F(GermanDesktopNumberBox, TheCommaTypedPastedOrDroppedIsTheDecimalPoint) {
  frmNumbers& w = window();
  ui::TextBox& box = w.text("Text1");
  EXPECT_EQ(typed(box, {kOne, kComma, kFive}, "1,5"), "1.5");
  EXPECT_EQ(w.seen, (std::vector<int>{'1', '.', '5'})) << "the key filter sees the point";
  EXPECT_EQ(typed(box, {kOne, kKeypadComma, kFive}, "1,5"), "1.5") << "the keypad's decimal key";
  EXPECT_EQ(typed(box, {kOne, kComma, kFive, kComma}, "1,5,"), "1.5") << "one point, as the filter keeps";
  EXPECT_EQ(pasted(box, " 1,5\r\n", false), "1.5");
  EXPECT_EQ(pasted(box, "12,50", true), "12.50");
  EXPECT_EQ(pasted(box, "1.234,5", true), "1234.5") << "the thousands separator goes with the mark";
  EXPECT_EQ(dropped(box, "2,5"), "2.5");
  EXPECT_FALSE(box.HoldsRefusedFigure());
  // A figure that reads two ways here stands as it came, refused.
  for (const char* twoWays : {"1,234.5", "1.234"}) {
    EXPECT_EQ(pasted(box, twoWays, true), twoWays);
    EXPECT_TRUE(box.HoldsRefusedFigure()) << twoWays;
    EXPECT_EQ(dropped(box, twoWays), twoWays);
    EXPECT_TRUE(box.HoldsRefusedFigure()) << twoWays << " dropped";
  }
  // The user mends it by typing: the box holds what was typed.
  QTest::keyClick(box.widget(), Qt::Key_End);
  QTest::keyClick(box.widget(), Qt::Key_Backspace);
  EXPECT_EQ(box.Text(), "1.23");
  EXPECT_FALSE(box.HoldsRefusedFigure());
  // A paste read one way over a refused figure is taken, though it gives the same text.
  EXPECT_EQ(pasted(box, "1.234", true), "1.234");
  QApplication::clipboard()->setText(QStringLiteral("1,234"));
  box.setSelStart(0);
  box.setSelLength(5);
  QTest::keyClick(box.widget(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(box.Text(), "1.234");
  EXPECT_FALSE(box.HoldsRefusedFigure());
  // A figure that fits only cut is refused: "1234567890" in a box of 9 would be 123456789.
  w.text("Text1").setMaxLength(9);
  EXPECT_EQ(pasted(box, "1.234.567.890,5", true), "123456789");
  EXPECT_TRUE(box.HoldsRefusedFigure());
  box.setText("7");
  EXPECT_FALSE(box.HoldsRefusedFigure()) << "text set from code ends the refusal";
  // A plain box keeps the comma.
  EXPECT_EQ(typed(w.text("Text2"), {kOne, kComma, kFive}, "1,5"), "1,5");
  EXPECT_EQ(pasted(w.text("Text2"), "1,5", false), "1,5");
}

}  // namespace
