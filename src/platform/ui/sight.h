// What a user sees of a window, and so where the keys may go. A control out of sight (hidden, or
// wholly under a control stacked above it, as a list under a panel shown over it) takes the focus
// by no road: not by code (Control::SetFocus), not by Tab or Shift+Tab, and not when the control
// that has it is covered by a panel shown over it (the focus then moves on to the next control in
// sight). Keys typed into a control the user cannot see act on what the user does not see.
#pragma once

#include <QLabel>

class QPaintEvent;

namespace ui {

// The widget stacked above `w`, or above one of its containers inside its window, that covers it
// wholly; nullptr when none does. A label that shows nothing covers nothing.
QWidget* coveringWidget(const QWidget* w);

// Whether `w` is shown in its window (the window itself may be hidden yet) and covered by none.
bool inSight(const QWidget* w);

// After `shown` was shown over its siblings: when it now covers the control of its window that
// has the focus, the focus moves on to the next control in sight.
void moveFocusFromUnder(const QWidget* shown);

// The dotted frame that shows where the focus is, drawn last by controls the toolkit draws none on
// (picture boxes, images and labels that act as buttons, ui::actsAsButton).
void drawFocusFrame(QWidget& w);

// The widget of labels and images: a label that shows the focus frame while it has the focus.
class FocusLabel : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
