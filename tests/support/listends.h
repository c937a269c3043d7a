// What a list shows of its long lines, as drawn: scrolled to its end by the keys of its horizontal
// scroll bar, a line's last letters are inside the list, with background after them; and what the
// window shows below a list.
#pragma once

#include <string>

class QImage;
class QListView;
class QWidget;

namespace testsupport {

// A key pressed and released on `w`, as the keyboard sends it, and the events it causes handled.
void pressKey(QWidget* w, int key);

// Brings `row` into view, scrolls the list to the end of its lines by the End key of its
// horizontal scroll bar, and tells what keeps the row's last letters from being read there: "" when
// they are drawn inside the viewport (as far to the right as the list's font metrics put them, and
// no further) with background after them. Letters are black, on a light or a red background.
std::string lineEndHidden(QListView* view, int row);

// The window of `above` as the screen shows it: the strip from the foot of `above` down to the foot
// of `downTo`, over the width of `downTo` (a label under a list, say).
QImage shownBelow(QWidget* above, QWidget* downTo);

}  // namespace testsupport
