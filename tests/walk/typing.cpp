// The walk's typing into every box of a window: the printable characters, the editing keys and
// each paste road, with the checks that a box that takes no input keeps its text and that a number
// box takes a point typed over its selection and takes the user's decimal mark (NumberBox).
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>

#include "events.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"

namespace walk {

namespace {

// The boxes a user types into: the text boxes and combo boxes the window shows, whether they take
// input or not; a pick-only list only while it takes none (an open one takes a letter as a choice).
std::vector<std::string> typingBoxes(ui::Form& form) {
  std::vector<std::string> names;
  QWidget* top = form.window();
  for (const std::string& name : form.controlNames()) {
    ui::Control& c = form.control(name);
    if (c.kind() != ui::Kind::TextBox && c.kind() != ui::Kind::ComboBox) continue;
    if (c.widget() == nullptr || !c.widget()->isVisibleTo(top)) continue;
    if (c.kind() == ui::Kind::ComboBox && static_cast<ui::ComboBox&>(c).Style() == ui::vbComboDropdownList &&
        c.takesInput())
      continue;
    names.push_back(name);
  }
  return names;
}

// The widget that takes a box's keys (a combo box's edit line), and the one under the mouse (a
// multi-line box's viewport).
QWidget* keysOf(ui::Control& c) {
  if (auto* combo = qobject_cast<QComboBox*>(c.widget()); combo != nullptr && combo->lineEdit() != nullptr)
    return combo->lineEdit();
  return c.widget();
}
QWidget* mouseOf(ui::Control& c) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(c.widget())) return plain->viewport();
  return keysOf(c);
}

std::string textOf(ui::Control& c) {
  return c.kind() == ui::Kind::TextBox ? static_cast<ui::TextBox&>(c).Text()
                                       : static_cast<ui::ComboBox&>(c).Text();
}

void selectAll(QWidget* w) {
  if (auto* line = qobject_cast<QLineEdit*>(w)) line->selectAll();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) plain->selectAll();
}

// A key pressed and released with the text the window system gives it, sent as the window system
// sends it (without the test tool's warning for a key the widget leaves alone); the release only
// while the widget lives.
void sendKey(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
  const QPointer<QWidget> w(widget);
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    if (!w) return;
    QKeyEvent e(type, key, modifiers, text);
    QApplication::sendEvent(w, &e);
  }
}

// A printable character as its key types it: a letter by its key, a capital with Shift.
void typeCharacter(QWidget* w, char ch) {
  const bool small = ch >= 'a' && ch <= 'z', capital = ch >= 'A' && ch <= 'Z';
  sendKey(w, static_cast<Qt::Key>(small ? ch - 'a' + 'A' : ch), capital ? Qt::ShiftModifier : Qt::NoModifier,
          QString(QLatin1Char(ch)));
}

// A Ctrl key as the window system gives it: with its control character.
void ctrlKey(QWidget* w, char letter) {
  sendKey(w, static_cast<Qt::Key>(letter), Qt::ControlModifier, QString(QChar(letter - 'A' + 1)));
}

// The editing menu's Paste, where the menu offers it.
void menuPaste(QWidget* area) {
  const QPoint at = area->rect().center();
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
  QApplication::sendEvent(area, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return;
  const QPointer<QMenu> open(menu);
  for (QAction* action : menu->actions())
    if (action->isEnabled() && action->text().startsWith(QLatin1String("&Paste"))) {
      action->trigger();
      break;
    }
  if (open) open->close();
}

// A click of the middle button, which pastes the selection where the platform keeps one.
void middleClick(QWidget* area) {
  const QPointer<QWidget> w(area);
  const QPointF at = QRectF(area->rect()).center();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    if (!w) return;
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::MiddleButton,
                  type == QEvent::MouseButtonPress ? Qt::MiddleButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
}

void drop(QWidget* area) {
  const QPointer<QWidget> w(area);
  QMimeData data;
  data.setText(QStringLiteral("DROPPED"));
  const QPoint at = area->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(w, &enter);
  if (!w) return;
  QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(w, &dropped);
}

// The roads that change a box's text, sent to the widget that takes its keys or its mouse.
struct Road {
  const char* what;
  std::function<void(QWidget* keys, QWidget* mouse)> send;
};

const Road kEditingKeys[] = {
    {"Backspace", [](QWidget* k, QWidget*) { sendKey(k, Qt::Key_Backspace, {}, QStringLiteral("\b")); }},
    {"Delete", [](QWidget* k, QWidget*) { sendKey(k, Qt::Key_Delete, {}, QString(QChar(0x7F))); }},
    {"Ctrl+X", [](QWidget* k, QWidget*) { ctrlKey(k, 'X'); }},
    {"Ctrl+Z", [](QWidget* k, QWidget*) { ctrlKey(k, 'Z'); }},
    {"Ctrl+Y", [](QWidget* k, QWidget*) { ctrlKey(k, 'Y'); }},
};

const Road kPasteRoads[] = {
    {"Ctrl+V", [](QWidget* k, QWidget*) { ctrlKey(k, 'V'); }},
    {"Shift+Insert", [](QWidget* k, QWidget*) { sendKey(k, Qt::Key_Insert, Qt::ShiftModifier); }},
    {"the editing menu's Paste", [](QWidget*, QWidget* m) { menuPaste(m); }},
    {"the middle button", [](QWidget*, QWidget* m) { middleClick(m); }},
    {"a drop", [](QWidget*, QWidget* m) { drop(m); }},
};

}  // namespace

void EventProbe::typeInEach(ui::Form& form) {
  if (!form.isLoaded()) return;
  const std::vector<std::string> boxes = typingBoxes(form);
  std::string typed = form.Name() + ":";
  for (const std::string& box : boxes) typed += " " + box + (form.control(box).takesInput() ? "" : "/locked");
  if (boxes.empty() || !typed_.insert(typed).second) return;
  for (const std::string& box : boxes)
    if (!typeInto(form, box)) return;
}

bool EventProbe::typeInto(ui::Form& form, const std::string& box) {
  const auto alive = [&] { return form.isLoaded() && form.hasControl(box); };
  const std::string name = form.Name() + "." + box;
  const std::string before = textOf(form.control(box));
  const bool locked = !form.control(box).takesInput();
  // Sends the road over the box's whole text; a box that takes no input must keep its text.
  const auto road = [&](const std::string& what, const std::function<void(QWidget*, QWidget*)>& event) {
    if (!alive()) return false;
    send(what + " in " + name + (locked ? " (takes no input)" : ""), [&] {
      ui::Control& c = form.control(box);
      selectAll(keysOf(c));
      event(keysOf(c), mouseOf(c));
    });
    if (!alive()) return false;
    ui::Control& c = form.control(box);
    if (locked && textOf(c) != before) {
      faults_.push_back("the box " + name + ", which takes no input, changed from \"" + before + "\" to \"" +
                        textOf(c) + "\" by " + what);
      c.setProperty("Text", before);
    }
    return true;
  };
  QApplication::clipboard()->setText(QStringLiteral("PASTED"));
  if (QApplication::clipboard()->supportsSelection())
    QApplication::clipboard()->setText(QStringLiteral("SELECTED"), QClipboard::Selection);
  const bool typed = road("the printable characters", [](QWidget* keys, QWidget*) {
    const QPointer<QWidget> w(keys);
    for (char ch = ' '; ch <= '~' && w; ++ch) typeCharacter(w, ch);
  });
  if (!typed) return false;
  if (locked)
    for (const Road& r : kEditingKeys)
      if (!road(r.what, r.send)) return false;
  for (const Road& r : kPasteRoads)
    if (!road(r.what, r.send)) return false;
  if (!locked && form.control(box).kind() == ui::Kind::TextBox) numberProbe(form, box);
  if (!alive()) return false;
  if (textOf(form.control(box)) != before) form.control(box).setProperty("Text", before);
  return true;
}

void EventProbe::numberProbe(ui::Form& form, const std::string& box) {
  const std::string name = form.Name() + "." + box;
  // The box's text after `typed` is typed over its whole text `start` (selected with Home and
  // Shift+End); "" once the window or the box is gone.
  const auto typedOver = [&](const std::string& start, const std::string& typed) -> std::string {
    if (!form.isLoaded() || !form.hasControl(box)) return "";
    ui::TextBox& t = form.text(box);
    t.setText(start);
    const QPointer<QWidget> w(t.widget());
    sendKey(w, Qt::Key_Home);
    sendKey(w, Qt::Key_End, Qt::ShiftModifier);
    for (const char ch : typed)
      if (w) typeCharacter(w, ch);
    return form.isLoaded() && form.hasControl(box) ? form.text(box).Text() : "";
  };
  send("\".5\" over a selected \"3.0\" in " + name, [&] {
    // A number box takes a point into its empty text, and no letter.
    if (typedOver("", ".") != "." || !typedOver("", "a").empty()) return;
    if (!form.isLoaded() || !form.hasControl(box)) return;
    // Under a decimal-comma locale the comma must type its point there too (ui::TextBox::NumberBox).
    if (!form.text(box).NumberBox())
      faults_.push_back("the number box " + name +
                        " is not marked NumberBox: a decimal comma typed there is lost");
    const std::string got = typedOver("3.0", ".5");
    note_("    a number box: it reads \"" + got + "\"");
    if (got != ".5")
      faults_.push_back("the number box " + name + " reads \"" + got + "\" after \".5\" typed over \"3.0\"");
  });
}

}  // namespace walk
