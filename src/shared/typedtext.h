// The rules of the entry boxes' key filters, each written once for a character typed and for a
// whole text. A key filter sees only what is typed: a text pasted or dropped into a box, or put
// there by code, is checked by the same rule when its window saves, and a text the filter would
// not have let through is refused with the window's message before anything is stored. The save
// checks test what the user entered: a box still holding the text its window put there (a stored
// value shown unchanged) passes, and the window keeps that value as it was.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class Form;
class TextBox;
struct NumberMarks;
}  // namespace ui

namespace shared {

// Keys that edit rather than type: Backspace, Ctrl+A, the clipboard's Ctrl+C, Ctrl+V and Ctrl+X,
// Ctrl+Y and Ctrl+Z. The filters of number boxes let them through.
bool editingKey(int ch);

// Number boxes (quantities, costs, stock levels): digits, the decimal point "." and the editing
// keys; on a desktop whose decimal mark is not "." also that mark and the desktop's group
// separator, so that a user types figures as the desktop writes them ("1.234,5" on a German
// desktop), and the box reads its whole text (ui/figures.h). `typed` is the text the box would show
// with the character (ui::TextBox::TextWithTyped): the decimal mark is no number character when
// that text holds another one, so that ".5" typed over a selected "3.0" is ".5".
bool numberCharacter(int ch, std::string_view typed, const ui::NumberMarks& marks);
// By the marks of the user's desktop.
bool numberCharacter(int ch, std::string_view typed);
// The key filter of a number box: the character judged by the text it would give the box.
bool numberCharacter(int ch, const ui::TextBox& box);
// A whole text in the program's form: blanks around, digits and at most one "." with at least one
// digit, or nothing at all. "." alone, "-5", "1e3", "&H10", "12,50" and "abc" are not.
bool typedNumber(std::string_view text);
// A number box's figure by that rule (ui::TextBox::Text, the program's form of what it shows),
// unless the box refuses its text as a figure ("1.000" on a German desktop:
// ui::TextBox::FigureRefusal). Every check of a number box asks the box.
bool typedNumber(const ui::TextBox& box);
// What a window says when it refuses a number box's text for not being a figure: why the box
// refuses it (ui::TextBox::FigureRefusal: the figure, the reason and how to type it), or for a
// text the window put there itself, kNumberRefusal. The window's own title goes with it.
std::string figureRefusal(const ui::TextBox& box);

// Whole-number boxes (days, sizes): digits only, and the editing keys.
bool digitCharacter(int ch);
// Blanks around, digits only (empty included).
bool typedDigits(std::string_view text);

// Boxes that keep some characters out ("|", ":", "'"), listed in `dropped`.
bool keptCharacter(int ch, std::string_view dropped);
bool typedWithout(std::string_view text, std::string_view dropped);

// The save checks of a box: its text keeps the rule, or the user has not changed the text the
// window put there (ui::TextBox::Edited); a number box that refuses its text as a figure fails.
bool enteredNumber(const ui::TextBox& box);
bool enteredDigits(const ui::TextBox& box);
bool enteredWithout(const ui::TextBox& box, std::string_view dropped);

// The plain messages of a window that has none of its own for such a text.
inline constexpr const char* kNumberRefusal = "Please enter a number: digits with at most one decimal point.";
inline constexpr const char* kDigitsRefusal = "Please enter a whole number: digits only.";
// `This entry cannot contain "|".`, `This entry cannot contain ":" or "|".`
std::string droppedCharactersRefusal(std::string_view dropped);

// A refusal of the window's box: the message (critical icon, OK) and the focus on the box.
// Always false, so that a check can end with it.
bool refuseEntry(ui::Form& window, const std::string& box, const std::string& message,
                 const std::string& title);

}  // namespace shared
