#include "shared/typedtext.h"

#include <gtest/gtest.h>

#include <QString>

#include "ui/figures.h"

namespace {

// A number box's key filter judges a key by the text the box would show with it (the selection
// replaced by the key): digits, the editing keys and the decimal point, and on a desktop whose
// decimal mark is a comma that mark (once in the figure) and the desktop's group separator, so
// that a figure is typed as the desktop writes it and read whole (ui/figures.h).
TEST(TypedTextTest, ANumberKeyIsJudgedByTheTextItWouldGiveOnEachDesktop) {
  const ui::NumberMarks english{".", ","}, german{",", "."}, french{",", QStringLiteral("\u202F")};
  const struct {
    int key;
    const char* gives;  // the box's text with the key in place of the selection
    bool english, german, french;
  } cases[] = {
      {'.', ".", true, true, true},      // typed over a selected "3.0"
      {'.', "3.", true, true, true},     // over its selected ".0"
      {'.', "3.0.", false, true, true},  // after "3.0": a second point, a group separator in Germany
      {'.', ".3.0", false, true, true},  // before "3.0"
      {'5', "3.05", true, true, true},
      {'0', "0", true, true, true},
      {'-', "-", false, false, false},  // over a selected "-2": no sign in a number box
      {'a', "a", false, false, false},
      {'e', "1e", false, false, false},
      {',', "12,", false, true, true},     // the decimal mark of a comma desktop
      {',', "1,2,", false, false, false},  // a second decimal mark
      {' ', "1 ", false, false, true},     // a blank groups thousands on a French desktop
      {0x202F, "1\u202F", false, false, true},
      {0xA0, "1\u00A0", false, false, true},
      {'\'', "1'", false, false, false},
      {8, "3.0", true, true, true},   // Backspace
      {22, "3.0", true, true, true},  // Ctrl+V: the box reads the pasted text whole
  };
  for (const auto& c : cases) {
    const std::string label =
        QString(QChar(static_cast<char16_t>(c.key))).toStdString() + " giving " + c.gives;
    EXPECT_EQ(shared::numberCharacter(c.key, c.gives, english), c.english) << label << " in England";
    EXPECT_EQ(shared::numberCharacter(c.key, c.gives, german), c.german) << label << " in Germany";
    EXPECT_EQ(shared::numberCharacter(c.key, c.gives, french), c.french) << label << " in France";
  }
}

}  // namespace
