#include "events.h"

#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <map>

#include "dao/dao.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/screen.h"
#include "ui/sight.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace walk {

namespace {

// The controls of the window a user reaches with the keyboard, shown and enabled, in tab order;
// text boxes with a key filter come first when only text boxes are asked for (a paste that the
// save refuses leaves the window open for the next one).
std::vector<std::string> reachable(ui::Form& form, bool textBoxesOnly) {
  std::vector<std::pair<int, std::string>> found;
  QWidget* top = form.window();
  for (const std::string& name : form.controlNames()) {
    ui::Control& c = form.control(name);
    const ui::Kind k = c.kind();
    const bool text = k == ui::Kind::TextBox;
    const bool list =
        k == ui::Kind::ListBox || k == ui::Kind::ComboBox || k == ui::Kind::Grid || k == ui::Kind::TreeView;
    if (!text && !(list && !textBoxesOnly)) continue;
    QWidget* w = c.widget();
    if (w == nullptr || !w->isVisibleTo(top) || !w->isEnabled()) continue;
    const bool filtered = textBoxesOnly && ui::FormWindow::handles(form, name, "KeyPress");
    found.emplace_back(c.TabIndex() - (filtered ? 100000 : 0), name);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (const auto& f : found) names.push_back(f.second);
  return names;
}

// The control's widget when the window is loaded and the control still there, shown and enabled.
QWidget* usable(ui::Form& form, const std::string& control) {
  if (!form.isLoaded() || !form.hasControl(control)) return nullptr;
  QWidget* w = form.control(control).widget();
  if (w == nullptr || !w->isVisibleTo(form.window()) || !w->isEnabled()) return nullptr;
  return w;
}

QString textIn(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
  return {};
}

// The text the window system gives the keys the walk sends: a control character for Ctrl and a
// letter, CR for Return, ESC for Escape, a tab character for Tab, none for the others
// (Shift+Insert).
QString typed(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  if ((modifiers & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
    return QString(QChar(key - Qt::Key_A + 1));
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return QStringLiteral("\r");
  if (key == Qt::Key_Escape) return QString(QChar(27));
  if (key == Qt::Key_Tab) return QStringLiteral("\t");
  return {};
}

// A key pressed and released, as the window system sends it; the release only while the widget
// lives (the press may have closed its window).
void pressAndRelease(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers) {
  const QPointer<QWidget> w(widget);
  const QString text = typed(key, modifiers);
  QTest::sendKeyEvent(QTest::Press, w, key, text, modifiers);
  if (w) QTest::sendKeyEvent(QTest::Release, w, key, text, modifiers);
}

std::string keyName(int key, int modifiers) {
  return QKeySequence(QKeyCombination(Qt::KeyboardModifiers(modifiers), static_cast<Qt::Key>(key)))
      .toString()
      .toStdString();
}

std::string text(dao::Recordset& rs, const char* column) {
  const vb::Variant v = rs[column].Value();
  return v.isNull() ? std::string() : vb::Trim(vb::CStr(v));
}

}  // namespace

const std::vector<std::string>& pastedTexts() {
  static const std::vector<std::string> texts = [] {
    std::string digits;
    while (digits.size() < 300) digits += "1234567890";
    return std::vector<std::string>{"-5", "abc", "1e3", digits, "O'Brien's 5"};
  }();
  return texts;
}

void EventProbe::send(const std::string& what, const std::function<void()>& event) {
  note_("  " + what);
  try {
    event();
  } catch (const std::exception& e) {
    faults_.push_back("an exception escaped into Qt from " + what + ": " + e.what());
  } catch (...) {
    faults_.push_back("an exception escaped into Qt from " + what);
  }
  ui::DoEvents();
}

void EventProbe::key(ui::Form& form, const std::string& control, int key, int modifiers) {
  QWidget* w = usable(form, control);
  if (w == nullptr) return;
  send(keyName(key, modifiers) + " in " + form.Name() + "." + control,
       [&] { pressAndRelease(w, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers)); });
}

void EventProbe::keyInEach(ui::Form& form, int k) {
  if (!form.isLoaded()) return;
  for (const std::string& control : reachable(form, false)) {
    if (!form.isLoaded()) return;
    key(form, control, k);
  }
}

void EventProbe::paste(ui::Form& form, const std::string& box, const std::string& pasted) {
  QWidget* w = usable(form, box);
  if (w == nullptr) return;
  QApplication::clipboard()->setText(QString::fromStdString(pasted));
  send("paste \"" + vb::Left(pasted, 12) + (pasted.size() > 12 ? "...\"" : "\"") + " in " + form.Name() +
           "." + box,
       [&] {
         const QPointer<QWidget> target(w);
         target->setFocus();
         if (auto* e = qobject_cast<QLineEdit*>(target.data())) e->selectAll();
         if (auto* p = qobject_cast<QPlainTextEdit*>(target.data())) p->selectAll();
         // The platform's paste keys in turn, until one of them pastes: a key filter may swallow
         // one of them as a typed character.
         const QString was = textIn(target);
         for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Paste)) {
           if (!target || textIn(target) != was) break;
           for (int i = 0; i < keys.count() && target; ++i)
             pressAndRelease(target, keys[i].key(), keys[i].keyboardModifiers());
         }
       });
}

void EventProbe::pasteInEach(ui::Form& form, const std::function<void(const std::string& box)>& save) {
  if (!form.isLoaded()) return;
  const std::vector<std::string> boxes = reachable(form, true);
  std::vector<std::string> before;
  for (const std::string& box : boxes) before.push_back(form.text(box).Text());
  const auto restore = [&] {
    for (std::size_t i = 0; i < boxes.size(); ++i)
      if (form.hasControl(boxes[i]) && form.text(boxes[i]).Text() != before[i])
        form.text(boxes[i]).setText(before[i]);
  };
  // Every text into every box; then each into each box from the boxes as they were, each followed
  // by the save, until a save closes the window.
  for (const std::string& box : boxes)
    for (const std::string& pasted : pastedTexts())
      if (form.isLoaded()) paste(form, box, pasted);
  for (const std::string& box : boxes)
    for (const std::string& pasted : pastedTexts()) {
      if (!form.isLoaded()) return;
      restore();
      if (usable(form, box) == nullptr) break;
      paste(form, box, pasted);
      if (form.isLoaded()) save(box);
    }
}

bool EventProbe::click(ui::Form& form, const std::string& control) {
  QWidget* w = usable(form, control);
  if (w == nullptr) return false;
  send("click " + form.Name() + "." + control, [&] {
    const QPointer<QWidget> target(w);
    QTest::mousePress(target, Qt::LeftButton);
    if (target) QTest::mouseRelease(target, Qt::LeftButton);
  });
  return true;
}

void EventProbe::checkFocus(ui::Form& form) {
  if (!form.isLoaded() || !form.Visible() || !focused_.insert(form.Name()).second) return;
  QWidget* top = form.window();
  if (!QTest::qWaitForWindowActive(top, 30000)) {  // the window manager may be late on a busy machine
    note_("  " + form.Name() + " not active");
    return;
  }
  // The control whose widget has the focus, or holds the widget that has it.
  std::map<QWidget*, std::string> controls;
  for (const std::string& name : form.controlNames())
    if (QWidget* w = form.control(name).widget()) controls[w] = name;
  std::string focused;
  for (QWidget* w = top->focusWidget(); w != nullptr && w != top && focused.empty(); w = w->parentWidget())
    if (const auto it = controls.find(w); it != controls.end()) focused = it->second;
  // The locked boxes before it in the tab order, and whether the window has a box to type into.
  const auto isBox = [&](const std::string& name) {
    const ui::Kind k = form.control(name).kind();
    return k == ui::Kind::TextBox || k == ui::Kind::ComboBox;
  };
  std::string passed;
  bool typing = false, ahead = true;
  std::vector<std::pair<int, std::string>> order;
  for (const auto& [w, name] : controls) order.emplace_back(form.control(name).TabIndex(), name);
  std::sort(order.begin(), order.end());
  for (const auto& [index, name] : order) {
    ui::Control& c = form.control(name);
    if (name == focused) ahead = false;
    if (usable(form, name) == nullptr || !(c.widget()->focusPolicy() & Qt::TabFocus)) continue;
    if (isBox(name) && c.takesInput()) typing = true;
    if (ahead && c.Locked()) passed += " " + name;
  }
  note_("  first focus " + form.Name() + "." + (focused.empty() ? "(none)" : focused) +
        (passed.empty() ? "" : " past the locked" + passed));
  if (top->focusWidget() != nullptr && !ui::inSight(top->focusWidget()))
    faults_.push_back(form.Name() + " opens with the focus in " + focused + ", which the user cannot see");
  // Every control a user clicks is reached by Tab: a button, or a picture or label that acts as one.
  for (const auto& [index, name] : order) {
    ui::Control& c = form.control(name);
    QWidget* w = c.widget();
    if (!w->isEnabled() || !ui::inSight(w) || (w->focusPolicy() & Qt::TabFocus)) continue;
    if (c.kind() == ui::Kind::CommandButton || form.actsAsButton(c))
      faults_.push_back(form.Name() + "." + name + " (" + c.ToolTipText() +
                        ") is clicked but Tab cannot reach it");
  }
  if (typing && !focused.empty() && isBox(focused) && !form.control(focused).takesInput())
    faults_.push_back(form.Name() + " opens with the focus in " + focused +
                      ", which takes no input, though it has a box to type into");
  // Tab in each multi-line box that takes input.
  for (const std::string& box : reachable(form, true)) {
    if (!form.isLoaded()) return;
    ui::TextBox& t = form.text(box);
    auto* edit = qobject_cast<QPlainTextEdit*>(t.widget());
    if (edit == nullptr || !t.takesInput()) continue;
    const std::string before = t.Text();
    send("Tab in " + form.Name() + "." + box, [&] {
      edit->setFocus();
      pressAndRelease(edit, Qt::Key_Tab, Qt::NoModifier);
    });
    if (!form.isLoaded() || !form.hasControl(box)) return;
    if (form.text(box).Text() != before || QApplication::focusWidget() == edit)
      faults_.push_back("Tab in " + form.Name() + "." + box + " typed into it or kept the focus there");
  }
}

void EventProbe::closeRequest(ui::Form& form) {
  if (!form.isLoaded() || form.window() == nullptr) return;
  send("close request to " + form.Name(), [&] { form.window()->close(); });
}

void EventProbe::checkStock(const std::string& dataFolder, const std::string& where) {
  dao::Database db = dao::OpenDatabase(dataFolder + "/gTalm.mdb");
  dao::Recordset rs =
      db.OpenRecordset("Select InvID, Item, Warehouse, StockLoc, Quantity, Cost from Inventory");
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string quantity = text(rs, "Quantity"), cost = text(rs, "Cost");
    if (vb::Val(quantity) >= 0 && vb::Val(cost) >= 0) continue;
    if (!negativeLots_.insert(text(rs, "InvID")).second) continue;
    faults_.push_back("lot " + text(rs, "Item") + " at " + text(rs, "Warehouse") + " " +
                      text(rs, "StockLoc") + ": quantity " + quantity + ", cost " + cost + " (after " +
                      where + ")");
    note_("  negative lot " + text(rs, "Item") + ": quantity " + quantity + ", cost " + cost);
  }
  rs.Close();
  db.Close();
}

}  // namespace walk
