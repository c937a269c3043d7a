// Number boxes (NumberBox=1): under a locale whose decimal mark is a comma, the comma typed (its
// key, the keypad's decimal key) or in a pasted or dropped text is the decimal point; under any
// other the box takes what comes and its key filter judges it. And the layouts' font sizes, read
// in one form whatever the C library's locale.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <string>
#include <vector>

#include "support/germandesktop.h"
#include "ui/controls.h"
#include "ui/form.h"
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

// Under a point-decimal locale (the tests' C.UTF-8) the box takes what comes: its key filter
// judges a typed comma, its window's save a pasted one.
TEST_F(NumberBoxTest, UnderAPointDecimalLocaleTheCommaIsLeftToTheBoxsChecks) {
  frmNumbers& w = window();
  typed(w.text("Text1"), {kOne, kComma, kFive}, "1,5");
  EXPECT_EQ(w.seen, (std::vector<int>{'1', ',', '5'})) << "the key filter sees the comma";
  EXPECT_EQ(typed(w.text("Text2"), {kOne, kComma, kFive}, "1,5"), "1,5");
  EXPECT_EQ(pasted(w.text("Text1"), "12,50", false), "12,50");
  EXPECT_EQ(dropped(w.text("Text1"), "2,5"), "2,5");
}

// The sizes of a layout read alike under any C library's locale ("8.25" is no 8).
TEST_F(NumberBoxTest, LayoutFontSizesReadAlikeUnderAGermanCLibrary) {
  const testsupport::GermanCNumbers german;
  frmNumbers& w = ui::form<frmNumbers>();
  EXPECT_DOUBLE_EQ(w.text("Text1").FontSize(), 9.75);
  EXPECT_DOUBLE_EQ(w.text("Text2").FontSize(), 8.25);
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
  // A plain box keeps the comma.
  EXPECT_EQ(typed(w.text("Text2"), {kOne, kComma, kFive}, "1,5"), "1,5");
  EXPECT_EQ(pasted(w.text("Text2"), "1,5", false), "1,5");
}

}  // namespace
