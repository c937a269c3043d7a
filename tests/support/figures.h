// Figures typed into number boxes on the desktops people run (ui/figures.h). The suites named
// EveryDesktop* of a test folder marked DESKTOPS run on an English, a German and a French desktop
// (cmake/Tallimar.cmake); each case says what each desktop's user means by a figure.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class TextBox;
}  // namespace ui

namespace testsupport {

// The desktop the test program runs on, by the marks of its locale: English (C.UTF-8: a decimal
// point, "," grouping), German (de_DE.UTF-8: a decimal comma, "." grouping) or French
// (fr_FR.UTF-8: a decimal comma, a narrow no-break space grouping).
enum class Desktop { English, German, French };
Desktop runningDesktop();
std::string desktopName(Desktop desktop);

// A figure as a user types it and what a box books for it on each desktop: the number the user
// sees in the box, or nullopt where the box refuses it.
struct TypedFigure {
  QString typed;
  std::optional<double> english, german, french;
  std::optional<double> booked(Desktop desktop) const;
};

// "1.000", "1.234,5", "1.250", "1,5", "2", ".5", and "1 000" and "1 234,5" with the French
// desktop's narrow no-break space or a no-break space. The windows' key filters keep out what the
// desktop does not write (an English desktop's filter drops the comma, as its Parts give it).
const std::vector<TypedFigure>& typedFigures();

// Types `text` into the box key by key, over its whole text selected as a user selects it (Home,
// then Shift+End): each character as its key sends it, with its text; with `keypad`, the decimal
// point and comma come from the keypad's decimal key.
void typeFigure(ui::TextBox& box, const QString& text, bool keypad = false);

// Whether a box's message refuses the figure for its own reason: the window's title, then the
// figure in quotes (a long one by its first 30 characters), never another check's text.
bool refusesFigure(const std::string& box, const std::string& title, const QString& figure);

}  // namespace testsupport
