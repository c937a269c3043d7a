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

// Shift+Insert, one of the platform's paste keys: unlike Ctrl+V it types no character that a key
// filter could drop, so the text arrives as a paste from the edit menu does. Expects the box to
// hold the text then, cut to its MaxLength as the editor cuts it.
void pasteInto(ui::TextBox& box, const std::string& text);

// The press of a window's button (its OK or Save), as a click gives it.
void click(ui::Control& control);

// A double-click of the mouse on a cell of a grid (not a fixed one), by its row and column.
void doubleClickCell(ui::FlexGrid& grid, int row, int col);

// "title: text" of the last box the script saw; "" before the first.
std::string lastBox(const ui::BoxScript& boxes);

// The cases a paste tries on a box of numbers: a sign, letters, an exponent, a hexadecimal
// literal, a decimal comma and a text longer than any box takes.
inline const char* const kUntypedNumbers[] = {"-5",   "abc",   "1e3",
                                              "&H10", "12,50", "-123456789012345678901234567890"};

}  // namespace testsupport
