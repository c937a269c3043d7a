/*
 * Judges entry-box text at two moments: one key code as it is typed, and a whole text when a
 * window checks it. The entered checks accept an unedited box and otherwise apply the matching
 * typed rule; number boxes must also not hold a refused figure. What fails is worded by the
 * refusal texts and shown by refuseEntry.
 */
#include "shared/typedtext.h"

#include <QString>

#include "host/retry.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/form.h"
#include "ui/msgbox.h"

namespace shared {

namespace {

std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool digit(int ch) {
  return ch >= '0' && ch <= '9';
}

}  // namespace

bool editingKey(int ch) {
  switch (ch) {
    case 1:   // Ctrl+A
    case 3:   // Ctrl+C
    case 8:   // Backspace
    case 22:  // Ctrl+V
    case 24:  // Ctrl+X
    case 25:  // Ctrl+Y
    case 26:  // Ctrl+Z
      return true;
    default:
      return false;
  }
}

bool numberCharacter(int ch, std::string_view typed, const ui::NumberMarks& marks) {
  if (digitCharacter(ch)) return true;
  // A QChar holds one UTF-16 unit, so a larger code would be cut to a different character by the
  // cast below.
  if (ch <= 0 || ch > 0xFFFF) return false;
  const QChar c(static_cast<char16_t>(ch));
  const QChar mark = marks.decimal.size() == 1 ? marks.decimal[0] : QChar(u'.');
  // The typed text already includes this character, so one mark is the limit: "3." passes, "3.."
  // does not.
  if (c == mark)
    return QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())).count(mark) <= 1;
  if (!ui::keepsDesktopMarks(marks)) return false;
  return c == QChar(u'.') || ui::isGroupSeparator(c, marks);
}

bool numberCharacter(int ch, std::string_view typed) {
  return numberCharacter(ch, typed, ui::desktopNumberMarks());
}

bool numberCharacter(int ch, const ui::TextBox& box) {
  return numberCharacter(ch, box.TextWithTyped(ch));
}

bool typedNumber(std::string_view text) {
  text = withoutBlanks(text);
  bool digits = false, point = false;
  for (const char c : text) {
    // A second point falls through to the digit test and fails there, so "1.2.3" is refused.
    if (c == '.' && !point)
      point = true;
    else if (digit(static_cast<unsigned char>(c)))
      digits = true;
    else
      return false;
  }
  return digits || text.empty();
}

bool digitCharacter(int ch) {
  return digit(ch) || editingKey(ch);
}

bool typedDigits(std::string_view text) {
  for (const char c : withoutBlanks(text))
    if (!digit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool keptCharacter(int ch, std::string_view dropped) {
  // Codes beyond ASCII are kept without a search, because the cast to char would fold them onto
  // other characters: 0x17C would become 0x7C, which is "|".
  return ch < 0 || ch > 0x7F || dropped.find(static_cast<char>(ch)) == std::string_view::npos;
}

bool typedWithout(std::string_view text, std::string_view dropped) {
  return text.find_first_of(dropped) == std::string_view::npos;
}

bool typedNumber(const ui::TextBox& box) {
  return !box.HoldsRefusedFigure() && typedNumber(box.Text());
}

std::string figureRefusal(const ui::TextBox& box) {
  return box.FigureRefusal().value_or(kNumberRefusal);
}

bool enteredNumber(const ui::TextBox& box) {
  // The refused figure is tested first, so it fails even in a box the user has not edited.
  return !box.HoldsRefusedFigure() && (!box.Edited() || typedNumber(box.Text()));
}

bool enteredDigits(const ui::TextBox& box) {
  return !box.Edited() || typedDigits(box.Text());
}

bool enteredWithout(const ui::TextBox& box, std::string_view dropped) {
  return !box.Edited() || typedWithout(box.Text(), dropped);
}

std::string droppedCharactersRefusal(std::string_view dropped) {
  std::string listed;
  for (std::size_t i = 0; i < dropped.size(); ++i) {
    // The last character is joined with "or", earlier ones with commas: three characters read as
    // a, b or c, each in quotes.
    if (i > 0) listed += i + 1 == dropped.size() ? " or " : ", ";
    listed += '"' + std::string(1, dropped[i]) + '"';
  }
  return "This entry cannot contain " + listed + ".";
}

bool refuseEntry(ui::Form& window, const std::string& box, const std::string& message,
                 const std::string& title) {
  ui::MsgBox(message, ui::vbOKOnly | ui::vbCritical, title);
  // A failure to set the focus is swallowed, so the caller still gets its false.
  host::ignoreErrors([&] { window.control(box).SetFocus(); });
  return false;
}

}  // namespace shared
