// Figures in number boxes (TextBox::NumberBox), read by the marks of the user's desktop one way or
// not at all, however they came: typed key by key, pasted or dropped. A figure carries the marks
// of the desktop that wrote it: "1,234.5" from an English one is 1234.5 there, but on a German
// desktop, whose decimal mark is the comma and whose group separator is the point, it would read
// as 1.2345; "1.000" typed there is a thousand to its user and one to a program that takes the
// point as the decimal point. Such a text is never guessed at: it is refused with its reason.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "vb/variant.h"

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

// Whether number boxes on a desktop with these marks show and keep figures as the desktop writes
// them: where its decimal mark is not the program's "." ("1,5" stays "1,5" in the box and reads
// 1.5). Where it is ".", a box holds the program's form, as typing leaves it.
bool keepsDesktopMarks(const NumberMarks& marks);

// Whether a character is the group separator of these marks, in any of its spellings (any blank
// for a blank one, either apostrophe for an apostrophe).
bool isGroupSeparator(QChar c, const NumberMarks& marks);

// What a figure reads as on a desktop with these marks: the figure in the form the program reads
// (digits with at most one "."), or, when it does not read one way, why not, in words for the
// user (the figure, the reason, and how to type it). Taken, with the blanks around it dropped:
// - digits with at most one decimal mark ("1,5" on a German desktop is 1.5);
// - digits grouped in threes by the group separator before the decimal mark ("1.234,5" there is
//   1234.5), or without a decimal mark where the separator cannot be a decimal point: a blank
//   ("1 000" on a French desktop), or two groups and more ("1.234.567"); a blank separator is
//   matched by any blank (a space, a no-break space, a narrow no-break space), an apostrophe one by
//   either apostrophe;
// - digits grouped in threes by blanks, which are no decimal mark anywhere ("1 000" is a thousand
//   on any desktop);
// - digits with one "." that cannot group thousands ("1.5", "0.250", ".5" on any desktop).
// Refused: a point or the group separator with exactly three digits after it and no decimal mark,
// which groups thousands on one desktop and is the decimal point on another ("1.000" on a German
// or French desktop, "1,234" on an English one); figures with the marks of another desktop
// ("1,234.5" on a German desktop, "1.234,5" on an English one); anything else ("-5", "1e3").
struct FigureReading {
  std::optional<QString> figure;
  QString refusal;
};
FigureReading readFigure(const QString& text, const NumberMarks& marks);

// Figures for people. Every figure the program shows a person (a grid cell, a tree node, a list
// line, a label, a box, a message, a chart's label) is written as the user's desktop writes
// numbers; files, SQL, settings, host calls and stored texts keep the program's form (vb::Format,
// with "." and "," whatever the desktop). The two writers, one family:
// - a value under a Format mask: shownFormat(13.035, "0.0##") is "13,035" on a German desktop,
//   and the desktop's group separator stands where the mask groups ("14.625,138" for
//   "###,###,##0.00#"; a narrow no-break space on a French desktop); a literal "." or "," in the
//   mask's quoted text stays;
// - a text in the program's form (a stored quantity "1.125"): shownFigure("1.125") is "1,125".
// What reads a figure back reads the value or the program's form it came from (a FlexGrid figure
// cell's TextMatrix, a Label figure caption's Caption, a number box's Text, the area's own rows
// behind a tree node or list line), never the text it showed.
std::string shownFormat(const vb::Variant& value, std::string_view mask);
std::string shownFormat(const vb::Variant& value, std::string_view mask, const NumberMarks& marks);
std::string shownFigure(const std::string& programText);

// A figure in the program's form ("1.5", "-2.25", "+0.5", "106.7%", "1,234.5" grouped by "," as
// Format groups thousands, with blanks around it) as a desktop with these marks writes it ("1,5",
// "1.234,5"); any other text as it is.
QString shownFigure(const QString& programText, const NumberMarks& marks);

// Puts a pasted or dropped text into a number box's editor in place of its selection. Where the
// box keeps the desktop's marks it goes in as it came, and the box reads its whole text; elsewhere
// as the figure it reads as, or as it came when it reads no figure. A text that would not fit
// whole into the box's MaxLength is marked refused (TextBox::FigureRefusal): cut, it would be
// another number.
void putFigure(TextBox& box, QLineEdit& editor, const QString& text);

}  // namespace ui
