// Figures pasted or dropped into a number box (TextBox::NumberBox), read by the marks of the
// user's desktop one way or not at all. A figure copied from a report or a spreadsheet carries
// the marks of the desktop that wrote it: "1,234.5" from an English one is 1234.5 there, but on a
// German desktop, whose decimal mark is the comma, it would read as 1.2345. Such a text is never
// guessed at.
#pragma once

#include <QString>
#include <optional>

class QLineEdit;

namespace ui {

class TextBox;

// The marks a desktop writes its numbers with: the decimal mark ("," on a German desktop) and the
// group separator ("."; on a French desktop a narrow no-break space).
struct NumberMarks {
  QString decimal;
  QString group;
};

// The marks of the user's desktop.
NumberMarks desktopNumberMarks();

// A pasted figure in the form the program reads (digits with at most one "."), when it reads one
// way on a desktop with these marks; nullopt for any other text. Taken, with the blanks around
// it dropped:
// - digits with at most one decimal mark ("1,5" on a German desktop is 1.5);
// - digits grouped in threes by the group separator before the decimal mark ("1.234,5" there is
//   1234.5); a blank group separator is matched by any blank (a space, a no-break space, a
//   narrow no-break space), an apostrophe one by either apostrophe;
// - digits with at most one "." and no grouping ("1.5" is 1.5 on any desktop).
// Refused: grouping without the decimal mark, or with the marks of another desktop ("1,234.5" or
// "1.234" on a German desktop, "1.234,5" or "1,234" on an English one), and anything else.
std::optional<QString> pastedFigure(const QString& text, const NumberMarks& marks);

// Puts a pasted or dropped text into a number box's editor in place of its selection: the
// figure as the program reads it, or, when the box does not take it (pastedFigure refuses it, or
// it would not fit whole into the box's MaxLength), the text as it came, marked refused
// (TextBox::HoldsRefusedFigure) so that the box's checks refuse it and nothing is booked.
void putFigure(TextBox& box, QLineEdit& editor, const QString& text);

// Whether a key's text is the desktop's decimal mark, which types the decimal point in a number
// box (the comma key and the keypad's decimal key on a German desktop).
bool typesDecimalPoint(const QString& keyText);

}  // namespace ui
