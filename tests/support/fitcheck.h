// Whether what a window shows fits where it is shown, in the bundled fonts: the check the window
// walk makes on every window, and the demo walk on every window it reaches with the demo's data.
#pragma once

#include <set>
#include <string>
#include <vector>

class QWidget;

namespace ui {
class Form;
}

namespace testsupport {

// Text as drawn: "&&" shows "&", a single "&" marks the access key.
std::string shownText(const std::string& caption);

// Why the text of a label, frame, check box, option button or command button does not fit it
// (a button's picture counted beside its caption); "" when it fits or shows no text.
std::string textFault(QWidget* w);

// What of the window's visible controls a user cannot read or use whole, one line each
// ("frmWH.Picture3: picture 85x62 px, box 56x56"): texts that do not fit their control, grid
// cells wider than their column, list entries wider than their list, a combo box's entries wider
// than its opened list and its chosen entry wider than the box, buttons that their container cuts
// or whose picture does not fit their face, and pictures larger than the picture box that shows
// them (a logo; a band drawn as a background is shown as far as its box goes). The entries of
// the grids and lists named in `anyLength` ("frmOutput.MFG1") are not checked: texts of any
// length by design, such as columns the user sizes.
std::vector<std::string> fitFaults(ui::Form& form, const std::set<std::string>& anyLength = {});

// What of a shown window a user cannot reach on its screen, one line each: the window past the
// screen's available area, a client area larger than the window without scroll bars that reach its
// far edges, and controls that the client area's edge cuts (a label where its text is drawn;
// lines, shapes, and pictures that are no buttons, are drawing and may run on past the edge).
std::vector<std::string> reachFaults(ui::Form& form);

// Whether a shown window is maximized on its screen: asked to be, and (once the window manager
// has done it) filling the screen's available area.
bool shownMaximized(ui::Form& form);

// Where a shown window stands on a desktop with a window manager, one line each: its title bar,
// close box included, off the screen's available area, or, maximized, its controls laid out over
// only part of the window. It first lets the window manager frame, place and maximize the window
// (each a round trip to it after the window is shown). Nothing on a headless screen, where no
// window manager places windows, and nothing for a window not shown.
std::vector<std::string> placeFaults(ui::Form& form);

}  // namespace testsupport
