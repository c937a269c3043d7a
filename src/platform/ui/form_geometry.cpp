// A window's size, place and state, and how it fits the screen.
//
// A window opens at its layout's size where the screen's available area, less the frame the
// desktop draws, holds it. Where it does not, the window opens within that area:
// - a window that arranges its controls to its size (a Resize handler, and a border that lets it
//   be resized or maximized) takes the room there is, and its handler arranges it, down to the
//   least size its arrangement holds (a sizable window: its MinWidth and MinHeight, else the size
//   code asked for); below that it scrolls;
// - any other keeps its layout as it is, in a smaller window that scrolls it (ui/form_window.h),
//   and may be resized up to its layout's size.
// A maximized window takes the whole area; its layout follows it, where the window arranges
// itself, or keeps at least its size and scrolls.
#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <algorithm>

#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/screen.h"

namespace ui {

namespace {

// The frame the desktop drew around the last framed window seen: the best guess for a window it
// has not framed yet.
struct SeenFrame {
  QMargins margins;
  bool seen = false;
};
SeenFrame& seenFrame() {
  static SeenFrame frame;
  return frame;
}

QMargins between(const QRect& outer, const QRect& inner) {
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

bool toolWindow(int style) {
  return style == vbFixedToolWindow || style == vbSizableToolWindow;
}

}  // namespace

struct Form::Fit {
  QSize inner;    // the window's inner size: client area and menu bar
  QSize floor;    // the least size of the client area (its layout)
  QSize most;     // the largest inner size by dragging, for a window held to its layout
  bool fitted{};  // smaller than its layout asks
};

bool Form::maximizable() const {
  return controlBox_ && maxButton_ && borderStyle_ != vbBSNone &&
         (sizable() || borderStyle_ == vbFixedSingle);
}

bool Form::arrangesItself() const {
  return (sizable() || maximizable()) && handles("Form", "Resize");
}

// Where the desktop draws no frame (headless), the platform's frame: 3 pixels a side and a caption
// bar of 22 pixels (16 for tool windows), none for a window without border, or without caption and
// control box.
QMargins Form::platformFrame() const {
  if (borderStyle_ == vbBSNone) return {};
  const int caption = caption_.empty() && !controlBox_ ? 0 : toolWindow(borderStyle_) ? 16 : 22;
  return {3, 3 + caption, 3, 3};
}

void Form::frameInsets(double& horizontal, double& vertical) const {
  const double menu = window_ != nullptr ? fromPixelsY(window_->menuHeight()) : 0;
  QMargins f = platformFrame();
  if (window_ != nullptr && window_->isVisible() && window_->frameGeometry() != window_->geometry())
    f = between(window_->frameGeometry(), window_->geometry());
  horizontal = fromPixelsX(f.left() + f.right());
  vertical = fromPixelsY(f.top() + f.bottom()) + menu;
}

double Form::Width() const {
  double h = 0, v = 0;
  frameInsets(h, v);
  return clientWidth_ + h;
}

double Form::Height() const {
  double h = 0, v = 0;
  frameInsets(h, v);
  return clientHeight_ + v;
}

QRect Form::screenArea() const {
  const QScreen* s = window_ != nullptr && window_->screen() != nullptr ? window_->screen()
                                                                        : QGuiApplication::primaryScreen();
  return s != nullptr ? s->availableGeometry() : QRect();
}

// The frame around the window in pixels: the desktop's once it framed the window, else the one it
// drew around another window, else the platform's.
QMargins Form::frameOnScreen() const {
  if (window_ != nullptr && window_->isVisible() && window_->frameGeometry() != window_->geometry())
    return between(window_->frameGeometry(), window_->geometry());
  if (borderStyle_ == vbBSNone) return {};
  if (seenFrame().seen && !toolWindow(borderStyle_)) return seenFrame().margins;
  return platformFrame();
}

QSize Form::outerOnScreen() const {
  const QMargins f = frameOnScreen();
  return window_->size().grownBy(f);
}

Form::Fit Form::fit() const {
  const int menu = window_->menuHeight();
  const QSize layout(std::max(0, toPixelsX(normalWidth_)), std::max(0, toPixelsY(normalHeight_)));
  const QSize want = layout + QSize(0, menu);
  QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  if (const QRect area = screenArea(); !area.isEmpty())
    room = area.size().shrunkBy(frameOnScreen()).expandedTo(QSize(1, 1));
  Fit f;
  f.inner = want.boundedTo(room);
  f.fitted = f.inner != want;
  const bool arranges = arrangesItself();
  if (arranges)
    f.floor = sizable() ? leastLayout(layout, want, f.inner) : f.inner - QSize(0, menu);
  else
    f.floor = layout;  // the layout kept whole
  // A scroll bar across takes room from the layout's height, one down from its width: the window
  // grows by them where the screen has room.
  const int bar = window_->scrollBarExtent();
  QSize bars(0, 0);
  for (int pass = 0; pass < 2; ++pass) {
    if (f.inner.height() - menu < f.floor.height()) bars.setWidth(bar);
    if (f.inner.width() < f.floor.width()) bars.setHeight(bar);
    f.inner = (want + bars).boundedTo(room);
  }
  f.most = arranges ? want : want + bars;
  return f;
}

// The least layout of a sizable window: the one its settings give (MinWidth and MinHeight, the
// outer size below which its arrangement does not hold), else, where code sized or moved it, the
// size it then had in a direction the screen could not hold it (the sizing window shows the size
// it was given), else none: it follows its window.
QSize Form::leastLayout(QSize asked, QSize want, QSize inner) const {
  if (minWidth_ > 0 || minHeight_ > 0) {
    // Less the larger of the frame drawn and the platform's, which the stored sizes were taken
    // with: a desktop's thinner frame must not make the layout a few pixels wider than its window.
    double h = 0, v = 0;
    frameInsets(h, v);
    const QMargins platform = platformFrame();
    h = std::max(h, fromPixelsX(platform.left() + platform.right()));
    v = std::max(v, fromPixelsY(platform.top() + platform.bottom() + window_->menuHeight()));
    return {std::max(0, toPixelsX(minWidth_ - h)), std::max(0, toPixelsY(minHeight_ - v))};
  }
  if (!sizeAsked_) return {0, 0};
  return {inner.width() < want.width() ? asked.width() : 0,
          inner.height() < want.height() ? asked.height() : 0};
}

void Form::applySizeLimits(const Fit& f) {
  const bool held = windowState_ == vbNormal && !sizable() && !maximizable();
  if (held && !f.fitted) {
    window_->setFixedSize(f.inner);
    return;
  }
  window_->setMinimumSize(held ? f.inner.boundedTo(QSize(160, 120)) : QSize(0, 0));
  window_->setMaximumSize(held ? f.most : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void Form::applyGeometry() {
  if (window_ == nullptr) return;
  const Fit f = fit();
  window_->setLayoutFloor(f.floor);
  applySizeLimits(f);
  if (windowState_ == vbNormal) window_->resize(f.inner);
  if (positioned_) window_->move(toPixelsX(left_), toPixelsY(top_));
  window_->placeChildren();
}

void Form::setLeft(double twips) {
  Move(twips, top_);
}
void Form::setTop(double twips) {
  Move(left_, twips);
}

void Form::setWidth(double twips) {
  Load();
  if (twips >= 0) resizeTo(twips, Height());
}

void Form::setHeight(double twips) {
  Load();
  if (twips >= 0) resizeTo(Width(), twips);
}

void Form::Move(double left, double top, double width, double height) {
  Load();
  left_ = left;
  top_ = top;
  positioned_ = true;
  resizeTo(width >= 0 ? width : Width(), height >= 0 ? height : Height());
}

void Form::resizeTo(double width, double height) {
  double h = 0, v = 0;
  frameInsets(h, v);
  const double oldW = clientWidth_, oldH = clientHeight_;
  clientWidth_ = normalWidth_ = std::max(0.0, width - h);
  clientHeight_ = normalHeight_ = std::max(0.0, height - v);
  sizeAsked_ = true;
  const int seen = resizes_;
  applyGeometry();
  // A hidden window gets no resize from the desktop; its Resize runs here.
  if (resizes_ == seen && (oldW != clientWidth_ || oldH != clientHeight_) && !building_) {
    EventArgs a;
    dispatch("Form", "Resize", a);
  }
}

void Form::windowResized() {
  if (window_ == nullptr || client_ == nullptr) return;
  ++resizes_;
  const QSize cs = client_->size();
  // The stored twips keep their fractions while they still give the window's pixels.
  if (toPixelsX(clientWidth_) != cs.width()) clientWidth_ = fromPixelsX(cs.width());
  if (toPixelsY(clientHeight_) != cs.height()) clientHeight_ = fromPixelsY(cs.height());
  const Qt::WindowStates s = window_->windowState();
  const int before = windowState_;
  windowState_ = (s & Qt::WindowMaximized) ? vbMaximized : (s & Qt::WindowMinimized) ? vbMinimized : vbNormal;
  // A sizable window keeps the size the user gives it in its normal state.
  if (before == vbNormal && windowState_ == vbNormal && sizable() && window_->isVisible()) {
    normalWidth_ = clientWidth_;
    normalHeight_ = clientHeight_;
  }
  if (windowState_ != before && windowState_ != vbMinimized) applySizeLimits(fit());
  if (windowState_ == vbMinimized) keepFromMinimizing();
  if (window_->isVisible()) settleInArea();
  if (loaded_ && !building_) {
    EventArgs a;
    dispatch("Form", "Resize", a);
  }
}

void Form::windowMoved() {
  if (window_ == nullptr || !window_->isVisible()) return;
  const QRect fg = window_->frameGeometry(), g = window_->geometry();
  if (fg != g && borderStyle_ != vbBSNone && !toolWindow(borderStyle_))
    seenFrame() = SeenFrame{between(fg, g), true};
  const QPoint p = fg.topLeft();
  if (toPixelsX(left_) != p.x()) left_ = fromPixelsX(p.x());
  if (toPixelsY(top_) != p.y()) top_ = fromPixelsY(p.y());
  settleInArea();
}

// A window just shown is fitted again once the desktop has framed it, with its frame as drawn, and
// one that the frame carries past the available area is brought back within it. A window placed
// wholly off the area on purpose stays there; later moves are the user's.
void Form::settleInArea() {
  if (settling_ || !settlePending_ || window_ == nullptr || !window_->isVisible()) return;
  const QRect fg = window_->frameGeometry();
  if (borderStyle_ != vbBSNone && fg == window_->geometry()) return;  // not framed yet
  settlePending_ = false;
  const QRect area = screenArea();
  if (windowState_ != vbNormal || area.isEmpty() || area.contains(fg) || !area.intersects(fg)) return;
  settling_ = true;
  // Fitted again only where the frame as drawn makes it larger than the area; else it is moved.
  if (fg.width() > area.width() || fg.height() > area.height()) applyGeometry();
  const QSize outer = window_->frameGeometry().size();
  const int x = std::max(area.left(), std::min(fg.left(), area.right() + 1 - outer.width()));
  const int y = std::max(area.top(), std::min(fg.top(), area.bottom() + 1 - outer.height()));
  window_->move(x, y);
  left_ = fromPixelsX(x);
  top_ = fromPixelsY(y);
  positioned_ = true;
  settling_ = false;
}

// A centred window opens wholly on the screen's available area (its top left corner first, when
// it is larger than the area); a place that code gives (off the screen on purpose) is kept.
void Form::keepOnScreen() {
  if (!positioned_ || windowState_ != vbNormal) return;
  const QRect area = screenArea();
  if (area.isEmpty()) return;
  const QSize outer = outerOnScreen();
  const double areaLeft = fromPixelsX(area.left()), areaTop = fromPixelsY(area.top());
  left_ = std::max(areaLeft, std::min(left_, areaLeft + fromPixelsX(area.width() - outer.width())));
  top_ = std::max(areaTop, std::min(top_, areaTop + fromPixelsY(area.height() - outer.height())));
}

void Form::centre() {
  applyGeometry();
  QRect area;
  if (startUpPosition_ == vbStartUpOwner && owner_ != nullptr && owner_->window_ != nullptr)
    area = owner_->window_->frameGeometry();
  else if (startUpPosition_ == vbStartUpOwner && over() != nullptr)
    area = over()->frameGeometry();
  else
    area = screenArea();
  if (area.isEmpty()) return;
  const QSize outer = outerOnScreen();
  left_ = fromPixelsX(area.left()) + fromPixelsX(area.width() - outer.width()) / 2;
  top_ = fromPixelsY(area.top()) + fromPixelsY(area.height() - outer.height()) / 2;
  positioned_ = true;
  keepOnScreen();
  applyGeometry();
}

void Form::setWindowState(int state) {
  Load();
  windowState_ = state;
  if (!window_->isVisible()) return;
  // The limits of the normal state are lifted before the desktop maximizes the window.
  if (state == vbMaximized) {
    applyGeometry();
    window_->showMaximized();
  } else if (state == vbMinimized) {
    window_->showMinimized();
  } else {
    window_->showNormal();
    applyGeometry();
  }
}

}  // namespace ui
