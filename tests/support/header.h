// Checks on a window's header band: the logo's white name and the titles need a dark ground.
#pragma once

class QWidget;

namespace testsupport {

// Whether the box draws on a dark ground (its top left pixel).
bool darkGround(QWidget* box);
// Whether the box draws light marks (a title, the logo's name) on a dark ground.
bool lightOnDark(QWidget* box);

}  // namespace testsupport
