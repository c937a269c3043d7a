// The top-level Qt widget of a window: it hands close, resize and activation to its Form. The
// client area, where the controls lie, sits in a scroll area: a layout larger than the room the
// window has keeps its size and is scrolled, never cut, and the control that takes the focus is
// scrolled into view.
#pragma once

#include <QWidget>
#include <string>

class QScrollArea;

namespace ui {

class Form;

class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form& form);
  void detach() { form_ = nullptr; }
  QWidget* client() const { return client_; }
  void setMenuBar(QWidget* bar) { menuBar_ = bar; }
  int menuHeight() const;
  // The least size of the client area in pixels: with less room the client keeps this size and
  // scroll bars show the rest; with more it takes the room.
  void setLayoutFloor(QSize floor);
  // The thickness of a scroll bar, in pixels.
  int scrollBarExtent() const;
  void placeChildren();
  // Scrolls the client so that `w`, a control inside it, is in view.
  void scrollIntoView(QWidget* w);
  // Whether the whole client can be seen or scrolled to: scroll bars are shown where it is larger
  // than the room, and they reach its far edges.
  bool clientReachable() const;
  // Whether the window connects a handler for the control's event ("Image1(3)" asks for
  // "Image1_<event>").
  static bool handles(const Form& form, const std::string& control, const char* event);
  // Picture boxes and images that the window handles clicks on act as buttons: one designed
  // without a picture and holding no controls gets the catalogue's picture of its tooltip's role.
  static void givePicturesOfRole(Form& form);
  // Moves the focus to the next (or previous) control in the tab order that takes it and is in
  // sight (ui/sight.h); false when there is none.
  bool moveFocus(bool next);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Tab, Shift+Tab, the arrows between buttons and the focus leaving a control that is hidden or
  // disabled pass over the controls out of sight.
  bool focusNextPrevChild(bool next) override;

 private:
  Form* form_;
  QScrollArea* scroller_;
  QWidget* client_;
  QWidget* menuBar_ = nullptr;
  QSize floor_{0, 0};
};

}  // namespace ui
