#include "ui/control.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <charconv>
#include <iterator>

#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/fonts.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "ui/sight.h"
#include "vb/cnumbers.h"

namespace ui {
namespace {

int shiftOf(Qt::KeyboardModifiers m) {
  return ((m & Qt::ShiftModifier) ? vbShiftMask : 0) | ((m & Qt::ControlModifier) ? vbCtrlMask : 0) |
         ((m & Qt::AltModifier) ? vbAltMask : 0);
}

int buttonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton:
      return 1;
    case Qt::RightButton:
      return 2;
    case Qt::MiddleButton:
      return 4;
    default:
      return 0;
  }
}

// Qt key to the platform's key code (letters and digits share their codes).
int keyCodeOf(int key) {
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vbKeyF1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace:
      return vbKeyBack;
    case Qt::Key_Tab:
      return vbKeyTab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return vbKeyReturn;
    case Qt::Key_Shift:
      return vbKeyShift;
    case Qt::Key_Control:
      return vbKeyControl;
    case Qt::Key_Escape:
      return vbKeyEscape;
    case Qt::Key_Space:
      return vbKeySpace;
    case Qt::Key_PageUp:
      return vbKeyPageUp;
    case Qt::Key_PageDown:
      return vbKeyPageDown;
    case Qt::Key_End:
      return vbKeyEnd;
    case Qt::Key_Home:
      return vbKeyHome;
    case Qt::Key_Left:
      return vbKeyLeft;
    case Qt::Key_Up:
      return vbKeyUp;
    case Qt::Key_Right:
      return vbKeyRight;
    case Qt::Key_Down:
      return vbKeyDown;
    case Qt::Key_Insert:
      return vbKeyInsert;
    case Qt::Key_Delete:
      return vbKeyDelete;
    default:
      return 0;
  }
}

// Puts a character that a KeyPress handler substituted into the editor that had the key (the
// editor's insert takes no notice of its read-only state: the caller asks the control first).
void insertCharacter(QObject* target, QChar ch) {
  if (auto* edit = qobject_cast<QLineEdit*>(target))
    edit->insert(QString(ch));
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(target))
    plain->insertPlainText(QString(ch));
  else if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit())
    combo->lineEdit()->insert(QString(ch));
}

// The one-line editor of a text box or combo box that takes a paste now; nullptr for anything
// else and while the control takes no input.
QLineEdit* pasteTarget(QObject* target, const Control& c) {
  auto* edit = qobject_cast<QLineEdit*>(target);
  return edit != nullptr && c.takesInput() ? edit : nullptr;
}

// A control that takes no keys at all: a disabled one (which a user cannot reach), and a locked
// combo box, which takes no focus. A Locked text box still raises its key events.
bool refusesKeys(const Control& c) {
  return !c.Enabled() || (c.kind() == Kind::ComboBox && c.Locked());
}

// A right press in a list, tree or grid selects nothing, as on the platform: it raises MouseDown
// (a pop-up menu then acts on the entry selected before) and goes no further; so do its release
// and a right double-click.
bool keepsSelection(const Control& c, const QMouseEvent* e) {
  const Kind k = c.kind();
  return e->button() == Qt::RightButton && (k == Kind::ListBox || k == Kind::TreeView || k == Kind::Grid);
}

// The entries of a text editor's menu that change the text: by the name newer Qt versions give
// them, else by their text before the shortcut, as the one-line and multi-line editors translate it.
constexpr const char* kEditActions[][2] = {{"edit-undo", "&Undo"},
                                           {"edit-redo", "&Redo"},
                                           {"edit-cut", "Cu&t"},
                                           {"edit-paste", "&Paste"},
                                           {"edit-delete", "Delete"}};
constexpr int kPasteAction = 3;

// Which of kEditActions the menu entry is; -1 for an entry that changes nothing (Copy, Select All).
int editActionOf(const QAction* action) {
  const QString caption = action->text().section(QLatin1Char('\t'), 0, 0);
  for (int i = 0; i < static_cast<int>(std::size(kEditActions)); ++i)
    if (action->objectName() == QLatin1String(kEditActions[i][0]) ||
        caption == QCoreApplication::translate("QLineEdit", kEditActions[i][1]) ||
        caption == QCoreApplication::translate("QWidgetTextControl", kEditActions[i][1]))
      return i;
  return -1;
}

// The number box the control is (TextBox::NumberBox); nullptr for any other control.
TextBox* numberBoxOf(Control& c) {
  auto* box = c.kind() == Kind::TextBox ? static_cast<TextBox*>(&c) : nullptr;
  return box != nullptr && box->NumberBox() ? box : nullptr;
}

bool takesNumbers(Control& c) {
  return numberBoxOf(c) != nullptr;
}

// A paste into a one-line editor: the clipboard's text without the blanks, tabs and line ends
// around it, in the place of the selection ("18.60" copied with its line end pastes as 18.60); in
// a number box read by the desktop's marks one way or refused (ui/figures.h).
void pasteTrimmed(QLineEdit* edit, QClipboard::Mode mode, TextBox* numbers) {
  const QString text = QGuiApplication::clipboard()->text(mode).trimmed();
  if (numbers != nullptr && !text.isEmpty())
    putFigure(*numbers, *edit, text);
  else if (!text.isEmpty() || edit->hasSelectedText())
    edit->insert(text);
}

// The code a key press types, as the platform's key events give it: Ctrl with a letter types its
// control code (Ctrl+V 22), whatever text the event carries.
int typedCode(const QKeyEvent* e) {
  const QChar typed = e->text().at(0);
  const Qt::KeyboardModifiers m = e->modifiers();
  if ((m & Qt::ControlModifier) && !(m & (Qt::AltModifier | Qt::MetaModifier)) && typed.isLetter() &&
      typed.unicode() < 0x80)
    return typed.unicode() & 0x1F;
  return typed.unicode();
}

// Qt hands a key that a widget ignored on to the widget's parents; a control raises the keys of
// its own widget only, so the bridge of a container (the frame or picture box that holds the
// control, the combo box around its edit line) lets one passed up from inside it go by. (A key
// ignored by a list inside a picture box ran the window's KeyDown twice.)
class KeyOrigin {
 public:
  KeyOrigin(QObject* watched, QKeyEvent* e) : mine_{watched, e->type(), e->timestamp(), e->key()} {
    const Record& first = last();
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* inner = qobject_cast<QWidget*>(first.target.data());
    passedUp_ = widget != nullptr && inner != nullptr && widget != inner && widget->isAncestorOf(inner) &&
                first.type == mine_.type && first.time == mine_.time && first.key == mine_.key;
  }
  // Recorded once handled: the handlers may have sent keys of their own meanwhile.
  ~KeyOrigin() {
    if (!passedUp_) last() = mine_;
  }
  KeyOrigin(const KeyOrigin&) = delete;
  KeyOrigin& operator=(const KeyOrigin&) = delete;
  bool passedUp() const { return passedUp_; }

 private:
  struct Record {
    QPointer<QObject> target;
    QEvent::Type type = QEvent::None;
    quint64 time = 0;
    int key = 0;
  };
  static Record& last() {
    static Record record;
    return record;
  }
  Record mine_;
  bool passedUp_;
};

// Turns a widget's input events into the control's events (with the window's key preview). A
// handler may unload the window or the control, which deletes this bridge with the control while
// its filter runs: after each event raised it checks the control's Watch and, the control gone,
// ends the event (Qt passes it no further) without touching the bridge's members again.
class ControlEvents : public QObject {
 public:
  ControlEvents(Control& control, QObject* parent) : QObject(parent), control_(control) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        return raised(control_, "GotFocus");
      case QEvent::FocusOut:
        return raised(control_, "LostFocus");
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(event);
        const KeyOrigin origin(watched, k);
        if (origin.passedUp()) return false;
        return refusesKeys(control_) || key(control_, watched, k, event->type() == QEvent::KeyPress);
      }
      // Mouse buttons over a disabled control go to its container, as Qt passes them on.
      case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!control_.Enabled()) return false;
        const bool keep = keepsSelection(control_, m);
        return mouse(control_, "MouseDown", m) || keep;
      }
      case QEvent::MouseButtonRelease: {
        Control& c = control_;
        auto* m = static_cast<QMouseEvent*>(event);
        if (!c.Enabled()) return false;
        if (mouse(c, "MouseUp", m) || keepsSelection(c, m)) return true;
        // The middle button pastes the selection where the platform keeps one.
        if (QLineEdit* edit = pasteTarget(watched, c); edit != nullptr && m->button() == Qt::MiddleButton &&
                                                       QGuiApplication::clipboard()->supportsSelection()) {
          edit->deselect();
          pasteTrimmed(edit, QClipboard::Selection, numberBoxOf(c));
          return true;
        }
        if (c.clickOnMouseUp() && m->button() == Qt::LeftButton &&
            c.widget()->rect().contains(c.widget()->mapFromGlobal(m->globalPosition().toPoint())))
          return raised(c, "Click");
        return false;
      }
      case QEvent::MouseButtonDblClick: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (!control_.Enabled()) return false;
        if (keepsSelection(control_, m)) {
          mouse(control_, "MouseDown", m);
          return true;
        }
        return raised(control_, "DblClick");
      }
      case QEvent::ContextMenu:
        return contextMenu(watched, static_cast<QContextMenuEvent*>(event));
      // A text dragged over a box that takes no input finds no place to drop.
      case QEvent::DragEnter:
      case QEvent::DragMove:
      case QEvent::Drop:
        if (!control_.takesInput()) {
          event->ignore();
          return true;
        }
        return event->type() == QEvent::Drop && takesNumbers(control_) &&
               dropNumber(*numberBoxOf(control_), watched, static_cast<QDropEvent*>(event));
      default:
        return false;
    }
  }

 private:
  // Enter in a list, tree or grid whose window acts on a double click there does what the double
  // click does to the highlighted row, so that the keyboard reaches it as the mouse does, unless a
  // key handler took the key (set it to 0). A window whose default button acts keeps Enter for
  // that button: Enter does there what the window gives it, whatever row is highlighted.
  static bool opensOnEnter(const Control& c) {
    const Kind kind = c.kind();
    if (kind != Kind::ListBox && kind != Kind::Grid && kind != Kind::TreeView) return false;
    return c.Enabled() && c.form().handles(c.Name(), "DblClick") && !c.form().defaultButtonActs();
  }

  // A text dropped into a number box from elsewhere, read as a paste is (ui/figures.h), put
  // where it was dropped as the editor puts a drop. False (the drop as it came) for a move within
  // the box.
  static bool dropNumber(TextBox& box, QObject* watched, QDropEvent* e) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    const QMimeData* data = e->mimeData();
    if (edit == nullptr || data == nullptr || !data->hasText() || e->source() == edit) return false;
    edit->setCursorPosition(edit->cursorPositionAt(e->position().toPoint()));
    putFigure(box, *edit, data->text().trimmed());
    e->acceptProposedAction();
    return true;
  }

  // Raises the event; true when the control is gone after it.
  static bool raised(Control& c, const char* event) {
    const Control::Watch watch(c);
    c.raise(event);
    return watch.gone();
  }

  static bool key(Control& c, QObject* watched, QKeyEvent* e, bool down) {
    const Control::Watch watch(c);
    EventArgs a;
    a.KeyCode = keyCodeOf(e->key());
    a.Shift = shiftOf(e->modifiers());
    Form& f = c.form();
    // Enter and Esc go to the window's default and cancel buttons before the control sees them,
    // except Enter in a list, tree or grid that opens its row on a double click (below): there the
    // highlighted row is what the user means.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter,
               escape = e->key() == Qt::Key_Escape;
    // A picture or label that acts as a button is pressed by Enter and Space, as a button is.
    if (down && (enter || e->key() == Qt::Key_Space) &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && f.actsAsButton(c)) {
      raised(c, "Click");
      return true;
    }
    const bool opens = down && enter && opensOnEnter(c);
    if (down && (enter || escape) && !opens && c.kind() != Kind::CommandButton && f.defaultKey(escape))
      return true;
    // Tab and Shift+Tab move the focus: no key event, so no key filter can keep the focus in its box.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && !(e->modifiers() & Qt::ControlModifier))
      return false;
    const char* event = down ? "KeyDown" : "KeyUp";
    if (a.KeyCode != 0) {
      if (f.KeyPreview()) f.raiseFormEvent(event, a);
      if (watch.gone()) return true;
      if (a.KeyCode != 0) c.raise(event, a);
      if (watch.gone() || a.KeyCode == 0) return true;
    }
    if (opens) {
      EventArgs p;
      p.KeyAscii = 13;
      if (f.KeyPreview()) f.raiseFormEvent("KeyPress", p);
      if (watch.gone()) return true;
      if (p.KeyAscii != 0) c.raise("KeyPress", p);
      if (watch.gone() || p.KeyAscii == 0) return true;
      c.raise("DblClick");
      return true;
    }
    // Both paste keys (Ctrl+V, Shift+Insert) paste into a one-line editor as pasteTrimmed does;
    // Ctrl+V passes the key filters first, as its code does.
    QLineEdit* paste = down && e->matches(QKeySequence::Paste) ? pasteTarget(watched, c) : nullptr;
    // Ctrl+Tab types a tab character into a multi-line box, where Tab moves the focus as elsewhere.
    const bool tab = down && e->key() == Qt::Key_Tab && e->modifiers() == Qt::ControlModifier &&
                     qobject_cast<QPlainTextEdit*>(c.widget()) != nullptr;
    // Delete types nothing, though the X11 key event carries the DEL character with it.
    if (!tab && (!down || e->text().size() != 1 || e->text().at(0) == QChar(0x7F))) {
      if (paste != nullptr) pasteTrimmed(paste, QClipboard::Clipboard, numberBoxOf(c));
      return paste != nullptr;
    }
    // A number box keeps the keys as typed (the decimal mark of a German desktop is its comma) and
    // reads its whole text by the desktop's marks (TextBox::NumberBox).
    const int typed = tab ? '\t' : typedCode(e);
    EventArgs p;
    p.KeyAscii = typed;
    if (f.KeyPreview()) f.raiseFormEvent("KeyPress", p);
    if (watch.gone()) return true;
    if (p.KeyAscii != 0) c.raise("KeyPress", p);
    if (watch.gone() || p.KeyAscii == 0) return true;
    if (p.KeyAscii != typed || tab) {
      if (c.takesInput()) insertCharacter(watched, QChar(p.KeyAscii));
      return true;
    }
    if (paste != nullptr) {
      pasteTrimmed(paste, QClipboard::Clipboard, numberBoxOf(c));
      return true;
    }
    return false;
  }

  // The editing menu of a text box or an editable combo box that takes input (a locked box gets
  // the editor's own, which offers no change; a disabled one none). The Paste of a one-line editor
  // pastes as the paste keys do. Its entries that change the text are switched off as it closes
  // for one of them when the control has meanwhile stopped taking input (a timer or a served host
  // request locked it), so that none of them changes a locked box.
  bool contextMenu(QObject* watched, QContextMenuEvent* e) {
    if (!control_.takesInput()) return false;
    auto* line = qobject_cast<QLineEdit*>(watched);
    auto* plain = qobject_cast<QPlainTextEdit*>(control_.widget());
    QMenu* menu = line != nullptr ? line->createStandardContextMenu()
                  : plain != nullptr
                      ? plain->createStandardContextMenu(plain->viewport()->mapFromGlobal(e->globalPos()))
                      : nullptr;
    if (menu == nullptr) return false;
    QList<QPointer<QAction>> edits;
    TextBox* numbers = numberBoxOf(control_);
    for (QAction* action : menu->actions()) {
      const int edit = editActionOf(action);
      if (edit < 0) continue;
      edits.append(action);
      if (edit != kPasteAction || line == nullptr) continue;
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      // Bound to this bridge, which ends with the control before the editor goes.
      QObject::connect(action, &QAction::triggered, this,
                       [line, numbers] { pasteTrimmed(line, QClipboard::Clipboard, numbers); });
    }
    Control& c = control_;
    QObject::connect(menu, &QMenu::aboutToHide, this, [&c, edits] {
      if (c.takesInput()) return;
      for (const QPointer<QAction>& action : edits)
        if (action) action->setEnabled(false);
    });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
    return true;
  }

  // Raises a mouse event; true when the control is gone after it.
  static bool mouse(Control& c, const char* event, QMouseEvent* e) {
    EventArgs a;
    a.Button = buttonOf(e->button());
    a.Shift = shiftOf(e->modifiers());
    const QPoint p = c.widget()->mapFromGlobal(e->globalPosition().toPoint());
    a.X = fromPixelsX(p.x());
    a.Y = fromPixelsY(p.y());
    const Control::Watch watch(c);
    c.raise(event, a);
    return watch.gone();
  }

  Control& control_;
};

}  // namespace

int propertyInt(std::string_view value) {
  if (value == "True" || value == "true") return -1;
  if (value == "False" || value == "false") return 0;
  int n = 0;
  if (value.starts_with("&H") || value.starts_with("&h")) {
    value.remove_prefix(2);
    if (value.ends_with('&')) value.remove_suffix(1);
    unsigned u = 0;
    std::from_chars(value.data(), value.data() + value.size(), u, 16);
    return static_cast<int>(u);
  }
  std::from_chars(value.data(), value.data() + value.size(), n);
  return n;
}

bool propertyBool(std::string_view value) {
  return propertyInt(value) != 0;
}

double propertyNumber(std::string_view value) {
  return vb::cNumber(value).value_or(0);
}

Control::Control(Form& form, std::string name, QWidget* widget)
    : form_(form), name_(std::move(name)), widget_(widget) {
  if (widget_ == nullptr) {
    context_ = new QObject;
    return;
  }
  widget_->setObjectName(QString::fromStdString(name_));
  auto* events = new ControlEvents(*this, widget_);
  context_ = events;
  widget_->installEventFilter(events);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget_)) area->viewport()->installEventFilter(events);
  if (auto* combo = qobject_cast<QComboBox*>(widget_); combo && combo->lineEdit())
    combo->lineEdit()->installEventFilter(events);
}

// The widget belongs to the window, which deletes it after its controls; the event bridge goes
// now so that no event reaches a control that no longer exists (its signals' connections end with
// it; a filter running now sees the Watch expire).
Control::~Control() {
  delete context_;
}

void Control::setLeft(double twips) {
  left_ = twips;
  applyGeometry();
}
void Control::setTop(double twips) {
  top_ = twips;
  applyGeometry();
}
void Control::setWidth(double twips) {
  if (twips < 0) return;
  width_ = twips;
  applyGeometry();
}
void Control::setHeight(double twips) {
  if (twips < 0) return;
  height_ = twips;
  applyGeometry();
}
void Control::Move(double left, double top, double width, double height) {
  left_ = left;
  top_ = top;
  if (width >= 0) width_ = width;
  if (height >= 0) height_ = height;
  applyGeometry();
}

void Control::applyGeometry() {
  if (widget_ == nullptr) return;
  const int x = toPixelsX(left_), y = toPixelsY(top_);
  widget_->setGeometry(x, y, toPixelsX(left_ + width_) - x, toPixelsY(top_ + height_) - y);
}

// A control never shown or hidden by code follows its window: it is visible as designed.
bool Control::Visible() const {
  if (widget_ == nullptr) return false;
  return !widget_->testAttribute(Qt::WA_WState_ExplicitShowHide) || !widget_->isHidden();
}
void Control::setVisible(bool visible) {
  if (widget_ == nullptr) return;
  // A control that code shows comes out on top of its siblings (a panel shown over a grid).
  const bool raise = visible && !Visible() && !form_.isBuilding();
  widget_->setVisible(visible);
  if (!raise) return;
  widget_->raise();
  // The keys do not stay with a control the panel now covers.
  moveFocusFromUnder(widget_);
}
bool Control::Enabled() const {
  return widget_ == nullptr || widget_->isEnabled();
}
void Control::setEnabled(bool enabled) {
  if (widget_ != nullptr) widget_->setEnabled(enabled);
}
std::string Control::ToolTipText() const {
  return widget_ ? widget_->toolTip().toStdString() : "";
}
void Control::setToolTipText(const std::string& text) {
  if (widget_ != nullptr) widget_->setToolTip(QString::fromStdString(text));
}

template <class F>
void Control::changeFont(F&& change) {
  if (widget_ == nullptr) return;
  QFont f = widget_->font();
  change(f);
  widget_->setFont(f);
  fontChanged();
}

double Control::FontSize() const {
  return widget_ ? widget_->font().pointSizeF() : 8.25;
}
void Control::setFontSize(double points) {
  if (points > 0) changeFont([&](QFont& f) { f.setPointSizeF(points); });
}
bool Control::FontBold() const {
  return widget_ && widget_->font().bold();
}
void Control::setFontBold(bool bold) {
  changeFont([&](QFont& f) { f.setBold(bold); });
}
bool Control::FontItalic() const {
  return widget_ && widget_->font().italic();
}
void Control::setFontItalic(bool italic) {
  changeFont([&](QFont& f) { f.setItalic(italic); });
}
bool Control::FontStrikethru() const {
  return widget_ && widget_->font().strikeOut();
}
void Control::setFontStrikethru(bool struck) {
  changeFont([&](QFont& f) { f.setStrikeOut(struck); });
}
void Control::setMousePointer(int pointer) {
  if (widget_ == nullptr) return;
  if (pointer == vbDefault)
    widget_->unsetCursor();
  else
    widget_->setCursor(static_cast<Qt::CursorShape>(cursorShapeOf(pointer)));
}
std::string Control::FontName() const {
  return widget_ ? widget_->font().family().toStdString() : "";
}
void Control::setFontName(const std::string& name) {
  changeFont([&](QFont& f) { applyFace(f, name); });
}

std::int32_t Control::BackColor() const {
  return widget_ ? fromQColor(widget_->palette().color(widget_->backgroundRole())) : 0;
}
void Control::setBackColor(std::int32_t colour) {
  if (widget_ == nullptr) return;
  QPalette p = widget_->palette();
  p.setColor(widget_->backgroundRole(), toQColor(colour));
  p.setColor(QPalette::Base, toQColor(colour));
  p.setColor(QPalette::Button, toQColor(colour));
  widget_->setPalette(p);
  widget_->setAutoFillBackground(true);
}
std::int32_t Control::ForeColor() const {
  return widget_ ? fromQColor(widget_->palette().color(widget_->foregroundRole())) : 0;
}
void Control::setForeColor(std::int32_t colour) {
  if (widget_ == nullptr) return;
  QPalette p = widget_->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, toQColor(colour));
  widget_->setPalette(p);
}

// A control out of sight (hidden, or under a panel) takes no focus: the focus stays where it is.
void Control::SetFocus() {
  if (widget_ != nullptr && inSight(widget_)) widget_->setFocus(Qt::OtherFocusReason);
}
void Control::ZOrder(int position) {
  if (widget_ == nullptr) return;
  if (position == 0)
    widget_->raise();
  else
    widget_->lower();
}

void Control::setTabIndex(int index) {
  form_.moveInTabOrder(*this, index);
}

void Control::setCaptionText(const std::string& text) {
  (void)text;
}

bool Control::setProperty(std::string_view name, std::string_view value) {
  const std::string v(value);
  if (name == "Visible")
    setVisible(propertyBool(value));
  else if (name == "Enabled")
    setEnabled(propertyBool(value));
  else if (name == "ToolTipText")
    setToolTipText(v);
  else if (name == "Tag")
    setTag(v);
  else if (name == "FontSize")
    setFontSize(propertyNumber(value));
  else if (name == "FontBold")
    setFontBold(propertyBool(value));
  else if (name == "FontName")
    setFontName(v);
  else if (name == "FontItalic")
    setFontItalic(propertyBool(value));
  else if (name == "FontStrikethru")
    setFontStrikethru(propertyBool(value));
  else if (name == "TabStop")
    widget_ != nullptr ? widget_->setFocusPolicy(propertyBool(value) ? Qt::StrongFocus : Qt::NoFocus)
                       : void();
  else if (name == "MousePointer")
    setMousePointer(propertyInt(value));
  else if (name == "TabIndex")
    tabIndex_ = propertyInt(value);  // the window orders its controls once it is built
  else if (name == "ActsAsButton")
    markedAsButton_ = propertyBool(value);
  else if (name == "Appearance" || name == "HelpContextID") {
    // the toolkit's own tab order and look serve
  } else if (name == "BackColor")
    setBackColor(propertyInt(value));
  else if (name == "ForeColor")
    setForeColor(propertyInt(value));
  else
    return false;
  return true;
}

bool Control::raise(const char* event, EventArgs& args) {
  return form_.dispatch(name_, event, args);
}
bool Control::raise(const char* event) {
  EventArgs args;
  return raise(event, args);
}

}  // namespace ui
