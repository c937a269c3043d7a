// A window's lifecycle and its own properties.
#include "ui/form.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "ui/carrying.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/form_window.h"
#include "ui/handlererrors.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/script.h"
#include "ui/settings.h"
#include "ui/stacking.h"
#include "ui/waitguard.h"

namespace ui {

struct Form::Over {
  QPointer<QWidget> window;
};

QWidget* Form::over() const {
  return over_ != nullptr ? over_->window.data() : nullptr;
}

namespace {

// Handlers running now (and modal waits); a window unloaded from inside one is deleted once it
// has returned.
int handlerDepth = 0;

struct Running {
  Running() { ++handlerDepth; }
  ~Running() { --handlerDepth; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
};

}  // namespace

Form::Form(const FormSpec& layout, std::span<const ControlSpec> controls, std::span<const MenuSpec> menus)
    : name_(layout.name),
      designCaption_(layout.caption ? layout.caption : ""),
      designWidth_(layout.width),
      designHeight_(layout.height),
      settings_(layout.settings ? layout.settings : "") {
  for (const ControlSpec& c : controls)
    rows_.push_back(Row{c.kind, c.name, c.caption ? c.caption : "", c.left, c.top, c.width, c.height,
                        c.settings ? c.settings : ""});
  menuSpecs_.assign(menus.begin(), menus.end());
  resetDesign();
}

namespace detail {
bool handlersRunning() {
  return handlerDepth > 0;
}
}  // namespace detail

Form::~Form() {
  discardWindow();
}

namespace {

// A box or dialog open over a window is the window's child, and its caller still waits on it: a
// window unloaded meanwhile (by a timer or a served host request) gives it up before it goes, so
// that the box stays open for its answer rather than being deleted under its caller.
void keepOpenBoxes(QWidget& window) {
  for (QDialog* box : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
    if (!box->isVisible()) continue;
    box->setParent(nullptr, box->windowFlags());
    box->show();
    box->raise();
    box->activateWindow();
  }
}

}  // namespace

// Drops the window without its events: the controls with their event bridges first, then the
// widgets (later while a handler runs: one of them may be delivering its event now).
void Form::discardWindow() {
  for (auto& [name, c] : controls_) c.reset();
  tabOrder_.clear();
  controls_.clear();
  menus_.clear();
  loaded_ = false;
  work_.reset();
  carried_.reset();
  if (auto end = std::move(endModal_)) {
    endModal_ = nullptr;
    end();
  }
  if (window_ == nullptr) return;
  keepOpenBoxes(*window_);
  window_->detach();
  if (handlerDepth > 0) {
    window_->hide();
    window_->deleteLater();
  } else {
    delete window_;
  }
  window_ = nullptr;
  client_ = nullptr;
  menuBar_ = nullptr;
}

// The window's properties as designed; a window that is loaded again starts from them.
void Form::resetDesign() {
  caption_ = designCaption_;
  clientWidth_ = normalWidth_ = designWidth_;
  clientHeight_ = normalHeight_ = designHeight_;
  sizeAsked_ = false;
  left_ = top_ = 0;
  borderStyle_ = vbSizable;
  windowState_ = vbNormal;
  startUpPosition_ = vbStartUpManual;
  keyPreview_ = topMost_ = positioned_ = shownOnce_ = false;
  controlBox_ = minButton_ = maxButton_ = enabled_ = true;
  mousePointer_ = 0;
  backColor_ = static_cast<std::int32_t>(0x8000000F);
  fontName_.clear();
  fontSize_ = minWidth_ = minHeight_ = 0;
  forEachSetting(settings_, [this](std::string_view n, std::string_view v) {
    if (!setProperty(n, v)) throw std::logic_error(name_ + ": no window setting " + std::string(n));
  });
}

bool Form::setProperty(std::string_view name, std::string_view value) {
  const int n = propertyInt(value);
  if (name == "BorderStyle")
    borderStyle_ = n;
  else if (name == "ControlBox")
    controlBox_ = n != 0;
  else if (name == "MinButton")
    minButton_ = n != 0;
  else if (name == "MaxButton")
    maxButton_ = n != 0;
  else if (name == "StartUpPosition")
    startUpPosition_ = n;
  else if (name == "KeyPreview")
    keyPreview_ = n != 0;
  else if (name == "WindowState")
    windowState_ = n;
  else if (name == "BackColor")
    backColor_ = n;
  else if (name == "FontName")
    fontName_ = value;
  else if (name == "FontSize")
    fontSize_ = propertyNumber(value);
  else if (name == "MinWidth")
    minWidth_ = propertyNumber(value);
  else if (name == "MinHeight")
    minHeight_ = propertyNumber(value);
  else if (name == "Left")
    left_ = n, positioned_ = true;
  else if (name == "Top")
    top_ = n, positioned_ = true;
  else if (name == "SingleInstance")
    singleInstance_ = n != 0;
  else if (name == "ShowInTaskbar" || name == "Icon" || name == "Moveable") {
    // the desktop decides these
  } else
    return false;
  if (window_ != nullptr) {
    applyWindowFlags();
    applyGeometry();
    applyFont();
  }
  return true;
}

void Form::applyFont() {
  if (client_ == nullptr) return;
  QFont f = client_->font();
  applyFace(f, fontName_.empty() ? kDefaultFontName : fontName_);
  f.setPointSizeF(fontSize_ > 0 ? fontSize_ : kDefaultFontSize);
  client_->setFont(f);
}

// ---- lifecycle

void Form::Load() {
  if (loaded_ || building_) return;
  // Loaded, it belongs to the work that loads it.
  if (work_.expired()) work_ = detail::captureContext();
  build();
  loaded_ = true;
  EventArgs a;
  dispatch("Form", "Load", a);
}

void Form::Show(int modal, Form* owner) {
  Load();
  if (!loaded_) return;
  // A window already open comes to the front: it is not shown or waited for a second time, and
  // it goes on working for the work it was shown for.
  if (Visible()) {
    bringToFront();
    return;
  }
  carried_ = detail::captureContext();
  if (carried_) work_ = carried_;
  window_->setWindowTitle(QString::fromStdString(ShownCaption()));
  const bool owned = owner != nullptr && owner != this && owner->window_ != nullptr;
  if (owned) owner_ = owner;
  // The window it opens over: its owner, else for a modal window the one that raised it.
  QWidget* under = owned ? owner->window_ : modal == vbModal ? raisingWindow() : nullptr;
  if (under != nullptr) under = under->window();
  if (under == window_) under = nullptr;
  over_ = std::make_unique<Over>(Over{under});
  applyWindowFlags();
  if (!shownOnce_) {
    shownOnce_ = true;
    if (!positioned_ && startUpPosition_ != vbStartUpManual) centre();
  }
  // The native window is made once the window has its place: one made before takes a later place
  // as its client area's, and the desktop's frame lands above it (off the screen at the top).
  if (under != nullptr) {
    window_->winId();
    under->winId();
    if (QWindow* w = window_->windowHandle()) w->setTransientParent(under->windowHandle());
  } else if (QWindow* w = window_->windowHandle()) {
    w->setTransientParent(nullptr);
  }
  if (modal != vbModal) {
    showWindow();
    return;
  }
  reportWaitInAttempt("modal window " + name_);
  // The wait counts as a running handler: the window object stays while it lasts.
  struct Wait : Running {
    explicit Wait(Form& f) : form(f), window(f.window_) {
      form.modal_ = true;
      detail::modalWaitBegins(window);
    }
    ~Wait() {
      form.modal_ = false;
      detail::modalWaitEnds(window);
    }
    Form& form;
    QPointer<QWidget> window;
  } wait(*this);
  if (ModalScript::active() || script::headless()) {
    showWindow();
    // What the showing raised is the code's; what the script does stands for the user's events.
    if (ModalScript::active()) {
      const detail::WaitTurn turn;
      ModalScript::run(*this, name_);
    } else {
      std::fprintf(stderr, "tallimar: modal window %s on a headless screen without a script\n",
                   name_.c_str());
    }
    if (loaded_ && Visible()) Hide();
    return;
  }
  // The window active before this one gets the focus back when it closes (its list keeps showing
  // its selection as the active one).
  const QPointer<QWidget> before =
      under != nullptr ? QPointer<QWidget>(under) : QPointer<QWidget>(QApplication::activeWindow());
  window_->setWindowModality(Qt::ApplicationModal);
  showWindow();
  if (Visible()) {  // a handler run by the showing may have closed it already
    QEventLoop loop;
    endModal_ = [&loop] { loop.quit(); };
    // Whatever ends the wait, nothing is left to end a loop that is gone.
    struct Ended {
      std::function<void()>& end;
      ~Ended() { end = nullptr; }
    } ended{endModal_};
    const detail::WaitTurn turn;
    loop.exec();
  }
  if (window_ != nullptr) window_->setWindowModality(Qt::NonModal);
  if (before != nullptr && before->isVisible() && before != window_) {
    before->raise();
    before->activateWindow();
  }
}

// An open window to the front, with the focus; one the desktop minimized is shown again.
void Form::bringToFront() {
  if (window_->windowState() & Qt::WindowMinimized) {
    if (windowState_ == vbMaximized)
      window_->showMaximized();
    else
      window_->showNormal();
  }
  if (script::headless()) return;
  window_->raise();
  window_->activateWindow();
}

void Form::showWindow() {
  applyGeometry();
  placeFirstFocus();
  settlePending_ = true;
  switch (windowState_) {
    case vbMaximized:
      window_->showMaximized();
      break;
    case vbMinimized:
      window_->showMinimized();
      break;
    default:
      window_->show();
      break;
  }
  if (window_ == nullptr) return;  // a handler run by the showing unloaded the window
  settleInArea();
  if (!script::headless()) {
    window_->raise();
    window_->activateWindow();
  }
  if (!active_) {
    active_ = true;
    EventArgs a;
    dispatch("Form", "Activate", a);
  }
}

void Form::Hide() {
  Load();
  if (window_ == nullptr) return;
  window_->hide();
  active_ = false;
  carried_.reset();
  if (auto end = std::move(endModal_)) {
    endModal_ = nullptr;
    end();
  }
}

bool Form::Unload() {
  return unloadSteps(vbFormCode);
}

bool Form::unloadSteps(int mode) {
  if (!loaded_) return true;
  EventArgs q;
  q.UnloadMode = mode;
  dispatch("Form", "QueryUnload", q);
  if (!loaded_) return true;  // its handler unloaded the window already
  if (q.Cancel != 0) return false;
  EventArgs u;
  dispatch("Form", "Unload", u);
  if (!loaded_) return true;
  if (u.Cancel != 0) return false;
  destroyWindow();
  return true;
}

void Form::destroyWindow() {
  if (window_ == nullptr) return;
  Hide();
  if (window_ == nullptr) return;  // a handler run by the hiding (LostFocus) unloaded it
  discardWindow();
  owner_ = nullptr;
  over_.reset();
  resetDesign();
}

// A close request from the window system (ui/form.h: a dialog's Cancel road).
void Form::closeRequested(bool& accept) {
  const Running running;
  const bool closeBox = controlBox_ && borderStyle_ != vbBSNone;
  if (modal_ || !closeBox) {
    if (CommandButton* cancel = cancelButton()) {
      if (cancel->Enabled()) cancel->click();
      accept = !loaded_;
      return;
    }
    if (!closeBox) {
      accept = false;
      return;
    }
  }
  accept = unloadSteps(vbFormControlMenu);
}

// A window waiting modally, or one without a minimize button, that the desktop minimized while the
// window it opened over stays shown is shown again: hidden alone, it would still hold the focus of
// the program (a modal one takes every click) with nothing on the screen to say so.
void Form::keepFromMinimizing() {
  const bool minimizable = controlBox_ && minButton_ && sizable();
  QWidget* under = over();
  if (under == nullptr || (minimizable && !modal_)) return;
  // Looked at once the desktop's events are in: a desktop that minimizes the program's windows
  // together minimizes the one below too.
  QMetaObject::invokeMethod(
      window_,
      [w = QPointer<FormWindow>(window_), below = QPointer<QWidget>(under)] {
        if (w == nullptr || below == nullptr || !w->isVisible() || !below->isVisible()) return;
        if (!(w->windowState() & Qt::WindowMinimized) || (below->windowState() & Qt::WindowMinimized)) return;
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->raise();
        w->activateWindow();
      },
      Qt::QueuedConnection);
}

void Form::windowActivated(bool active) {
  if (active) detail::windowActivated(window_);
  if (active && !active_ && Visible()) {
    active_ = true;
    EventArgs a;
    dispatch("Form", "Activate", a);
  } else if (!active && active_) {
    active_ = false;
    EventArgs a;
    dispatch("Form", "Deactivate", a);
  }
}

// ---- other properties

void Form::setCaption(const std::string& caption) {
  Load();
  caption_ = caption;
  window_->setWindowTitle(QString::fromStdString(ShownCaption()));
}

std::string Form::ShownCaption() const {
  return detail::captionIn(carried_, caption_);
}

bool Form::Visible() const {
  return window_ != nullptr && !window_->isHidden();
}

void Form::setVisible(bool visible) {
  if (visible)
    Show();
  else
    Hide();
}

void Form::setEnabled(bool enabled) {
  Load();
  enabled_ = enabled;
  window_->setEnabled(enabled);
}

void Form::setTopMost(bool on) {
  Load();
  topMost_ = on;
  const bool shown = window_->isVisible();
  applyWindowFlags();
  if (shown) window_->show();
}

void Form::setMousePointer(int pointer) {
  Load();
  mousePointer_ = pointer;
  if (pointer == vbDefault)
    window_->unsetCursor();
  else
    window_->setCursor(static_cast<Qt::CursorShape>(cursorShapeOf(pointer)));
}

void Form::Refresh() {
  if (loaded_ && window_) window_->repaint();
}

void Form::setBackColor(std::int32_t colour) {
  Load();
  backColor_ = colour;
  QPalette p = client_->palette();
  p.setColor(QPalette::Window, toQColor(colour));
  client_->setPalette(p);
}

void Form::applyWindowFlags() {
  // A window opened over another is its dialog, which the desktop keeps over it.
  Qt::WindowFlags f = over() != nullptr ? Qt::Dialog : Qt::Window;
  if (borderStyle_ == vbFixedToolWindow || borderStyle_ == vbSizableToolWindow) f = Qt::Tool;
  if (borderStyle_ == vbBSNone)
    f |= Qt::FramelessWindowHint;
  else {
    f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox_) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (controlBox_ && minButton_ && sizable()) f |= Qt::WindowMinimizeButtonHint;
    if (maximizable()) f |= Qt::WindowMaximizeButtonHint;
  }
  if (topMost_ || keptOnTop(over())) f |= Qt::WindowStaysOnTopHint;
  window_->setWindowFlags(f);
}

// ---- events

void Form::on(const std::string& procedure, Handler handler) {
  handlers_[procedure] = std::move(handler);
  // A click handled on a built window may make a picture a button the keys reach.
  if (window_ != nullptr && !building_ && procedure.ends_with("_Click")) {
    reachButtonsByTab();
    applyTabOrder();
  }
}

void Form::on(const std::string& procedure, std::function<void()> handler) {
  on(procedure, Handler([h = std::move(handler)](EventArgs&) { h(); }));
}

bool Form::fire(const std::string& control, const std::string& event, EventArgs& args) {
  Load();
  return dispatch(control, event.c_str(), args);
}

bool Form::fire(const std::string& control, const std::string& event) {
  EventArgs args;
  return fire(control, event, args);
}

bool Form::handles(const std::string& control, const char* event) const {
  const auto open = control.find('(');
  const std::string base =
      open != std::string::npos && control.back() == ')' ? control.substr(0, open) : control;
  return handlers_.count(base + "_" + event) != 0;
}

bool Form::dispatch(const std::string& control, const char* event, EventArgs& args) {
  if (building_) return false;
  std::string base = control;
  const auto open = control.find('(');
  if (open != std::string::npos && control.back() == ')') {
    base = control.substr(0, open);
    args.Index = std::atoi(control.c_str() + open + 1);
  }
  const auto it = handlers_.find(base + "_" + event);
  if (it == handlers_.end()) return false;
  const Handler handler = it->second;  // a handler may replace handlers
  std::shared_ptr<void> context = detail::takeEventContext();
  if (!context) context = carried_;
  const Running running;
  // It may unload the window or retire this object: nothing of it is touched after.
  const std::string name = name_ + "." + it->first;
  detail::runCarried(context, [&] { detail::runHandler(name, args, [&] { handler(args); }); });
  return true;
}

}  // namespace ui
