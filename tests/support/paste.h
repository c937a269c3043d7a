// Pasting into a window's text box as a user does: the text on the clipboard, the box emptied,
// then the paste key sent to the box's editor, so that the window's key filters see the event.
#pragma once

#include <string>

namespace ui {
class BoxScript;
class Control;
class FlexGrid;
class TextBox;
}  // namespace ui

namespace testsupport {

// The platform's paste keys. Ctrl+V types its control code (22) as the platform's key event
// carries it, so the window's key filters see it; Shift+Insert types nothing.
enum class PasteKey { ShiftInsert, CtrlV };

// Pastes with `key`. Expects the box to hold the text then, cut to its MaxLength as the editor
// cuts it; a one-line box without the blanks and line ends around it.
void pasteInto(ui::TextBox& box, const std::string& text, PasteKey key = PasteKey::ShiftInsert);

// Types `typed` key by key over the box's whole text, selected as a user selects it (Home, then
// Shift+End), so that the window's key filters judge each key.
void typeOver(ui::TextBox& box, const std::string& typed);

// The press of a window's button (its OK or Save), as a click gives it.
void click(ui::Control& control);

// A double-click of the mouse on a cell of a grid (not a fixed one), by its row and column.
void doubleClickCell(ui::FlexGrid& grid, int row, int col);

// "title: text" of the last box the script saw; "" before the first.
std::string lastBox(const ui::BoxScript& boxes);

// The cases a paste tries on a box of numbers: a sign, letters, an exponent, a hexadecimal
// literal, a decimal comma, a text longer than any box takes, and a point without a digit.
inline const char* const kUntypedNumbers[] = {
    "-5", "abc", "1e3", "&H10", "12,50", "-123456789012345678901234567890", "."};

}  // namespace testsupport
