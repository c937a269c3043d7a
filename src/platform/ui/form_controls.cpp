// Building a window from its layout table, and reaching its controls and menus.
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <set>
#include <stdexcept>

#include "ui/chart.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/datacontrol.h"
#include "ui/factory.h"
#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/grid.h"
#include "ui/handlererrors.h"
#include "ui/htmlview.h"
#include "ui/lists.h"
#include "ui/menu.h"
#include "ui/picturecatalog.h"
#include "ui/screen.h"
#include "ui/script.h"
#include "ui/settings.h"
#include "ui/sight.h"
#include "ui/tree.h"
#include "ui/waitguard.h"

namespace ui {
namespace {

// A picture button designed with neither caption nor picture shows the catalogue's picture of
// the role its tooltip names.
void givePictureOfRole(CommandButton& button) {
  // The caption is not tested here: addControl makes the call only for a row whose caption is
  // empty. A picture set by the row's settings wins, and a tooltip that gives no meaning leaves
  // the button bare.
  if (!button.Picture().isNull()) return;
  const std::string meaning = meaningOfTip(button.ToolTipText());
  if (meaning.empty()) return;
  // The side is chosen from the widget's present size, so the button must have been moved to its
  // designed size first, as addControl does.
  button.setPicture(
      CatalogPicture(meaning, pictureSideFor(button.widget()->width(), button.widget()->height())));
}

}  // namespace

bool FormWindow::handles(const Form& form, const std::string& control, const char* event) {
  return form.handles(control, event);
}

void FormWindow::givePicturesOfRole(Form& form) {
  for (auto& [name, c] : form.controls_) {
    if (c->kind() != Kind::PictureBox && c->kind() != Kind::Image) continue;
    // A picture that answers neither click is decoration and keeps what it was designed with, even
    // when its tooltip would name a role.
    if (!handles(form, name, "Click") && !handles(form, name, "DblClick")) continue;
    const std::string meaning = meaningOfTip(c->ToolTipText());
    if (meaning.empty()) continue;
    QWidget* w = c->widget();
    if (c->kind() == Kind::Image) {
      auto& image = static_cast<Image&>(*c);
      if (image.Picture().isNull()) image.setPicture(CatalogFace(meaning, w->size()));
      continue;
    }
    auto& box = static_cast<PictureBox&>(*c);
    // A picture box can be the container of other controls, which are then direct children of its
    // widget. Such a box stays bare, because a role's picture would lie behind those controls.
    const bool holdsControls =
        std::any_of(form.controls_.begin(), form.controls_.end(), [&](const auto& other) {
          return other.second->widget() != nullptr && other.second->widget()->parentWidget() == w;
        });
    // contentsRect leaves out the box's own frame, so the picture is asked for at the size that
    // remains inside the border.
    if (box.Picture().isNull() && !holdsControls)
      box.setPicture(CatalogFace(meaning, w->contentsRect().size()));
  }
}

void Form::build() {
  building_ = true;
  window_ = new FormWindow(*this);
  client_ = window_->client();
  window_->setWindowTitle(QString::fromStdString(caption_));
  applyWindowFlags();
  // buildMenus adds to menuBar_ without testing it. That holds because its loop has entries to
  // place only when this list is not empty.
  if (!menuSpecs_.empty()) {
    menuBar_ = new QMenuBar(window_);
    window_->setMenuBar(menuBar_);
  }
  QPalette p = client_->palette();
  p.setColor(QPalette::Window, toQColor(backColor_));
  client_->setPalette(p);
  applyFont();
  try {
    for (const Row& row : rows_) addControl(row);
    // This waits until all rows are added, since whether a box holds controls can be told only
    // once those controls exist.
    FormWindow::givePicturesOfRole(*this);
    buildMenus();
    // The designed places first, then the table's order.
    std::stable_sort(tabOrder_.begin(), tabOrder_.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex_ < b->tabIndex_; });
    // This comes before applyTabOrder, which passes over widgets with no focus policy. In the
    // other order these pictures and labels would be left out of the chain.
    reachButtonsByTab();
    applyTabOrder();
  } catch (...) {
    building_ = false;
    // A table error undoes the whole build and then goes on to the caller. tabOrder_ holds bare
    // pointers into controls_, so it is emptied first, and the controls go while the window that
    // carries their widgets still exists.
    tabOrder_.clear();
    controls_.clear();
    menus_.clear();
    window_->detach();
    delete window_;
    window_ = nullptr;
    throw;
  }
  // building_ is still set here, so a size change that this causes dispatches no Resize to the
  // form's handler.
  applyGeometry();
  building_ = false;
}

Control& Form::addControl(const Row& row) {
  if (controls_.count(row.name) != 0) throw std::logic_error(name_ + ": two controls named " + row.name);
  QWidget* parent = client_;
  std::string container;
  bool multiLine = false;
  // The settings are read twice. Container and MultiLine are needed to create the widget, so they
  // are picked out here; the pass further down applies settings to the finished control.
  forEachSetting(row.settings, [&](std::string_view n, std::string_view v) {
    if (n == "Container") container = v;
    if (n == "MultiLine") multiLine = propertyBool(v);
  });
  if (!container.empty()) {
    // The container is looked up among the controls made so far, so its row must come before the
    // rows of the controls inside it, and it must have a widget to be their parent.
    const auto it = controls_.find(container);
    if (it == controls_.end() || it->second->widget() == nullptr)
      throw std::logic_error(name_ + "." + row.name + ": no container " + container);
    parent = it->second->widget();
  }
  std::unique_ptr<Control> made = makeControl(*this, row.kind, row.name, parent, multiLine);
  Control& c = *made;
  // The map now owns the control. Moving the unique_ptr leaves the object where it is, so the
  // reference c and the pointer in tabOrder_ stay good.
  controls_[row.name] = std::move(made);
  // The index is the count before the append: the first control gets 0, the fourth gets 3.
  c.tabIndex_ = static_cast<int>(tabOrder_.size());
  tabOrder_.push_back(&c);
  if (row.kind == Kind::Line)
    static_cast<Line&>(c).setPoints(row.left, row.top, row.width, row.height);
  else
    c.Move(row.left, row.top, row.width, row.height);
  if (!row.caption.empty()) c.setCaptionText(row.caption);
  // Only Container is held back, as it has done its work. A name that the control does not accept
  // throws, so a misspelt setting stops the build instead of being passed over.
  forEachSetting(row.settings, [&](std::string_view n, std::string_view v) {
    if (n != "Container" && !c.setProperty(n, v))
      throw std::logic_error(name_ + "." + row.name + ": no setting " + std::string(n));
  });
  // The settings must be applied by now, because the role comes from the tooltip and a designed
  // picture rules it out.
  if (row.kind == Kind::CommandButton && row.caption.empty())
    givePictureOfRole(static_cast<CommandButton&>(c));
  return c;
}

void Form::buildMenus() {
  // Names used as a parent are gathered first, so that an entry is known to need a submenu before
  // its children are reached.
  std::set<std::string> parents;
  for (const MenuSpec& m : menuSpecs_)
    if (m.parent && *m.parent) parents.insert(m.parent);
  for (const MenuSpec& m : menuSpecs_) {
    const QString caption = QString::fromUtf8(m.caption ? m.caption : "");
    const bool top = m.parent == nullptr || *m.parent == 0;
    QMenu* parentMenu = nullptr;
    if (!top) {
      // A parent is found only if its entry stands earlier in the table and was given a submenu.
      const auto it = menus_.find(m.parent);
      if (it == menus_.end() || it->second->submenu() == nullptr)
        throw std::logic_error(name_ + "." + m.name + ": no menu " + m.parent);
      parentMenu = it->second->submenu();
    }
    QMenu* sub = nullptr;
    QAction* action = nullptr;
    // An entry of the bar gets a QMenu even without children; a nested one gets it only when
    // another entry names it. With File at the top, Recent under File and Clear under Recent, File
    // and Recent become menus and Clear a plain action.
    if (top || parents.count(m.name) != 0) {
      sub = new QMenu(caption, window_);
      action = sub->menuAction();
      if (parentMenu)
        parentMenu->addMenu(sub);
      else
        menuBar_->addMenu(sub);
    } else if (caption == "-") {
      action = parentMenu->addSeparator();
    } else {
      action = parentMenu->addAction(caption);
    }
    // The wrapper gets the action in every case, but sub is null for a separator or a plain item,
    // which is why users of submenu() test it.
    auto menu = std::make_unique<Menu>(*this, m.name, action, sub);
    forEachSetting(m.settings ? m.settings : "", [&](std::string_view n, std::string_view v) {
      if (n == "Visible")
        menu->setVisible(propertyBool(v));
      else if (n == "Enabled")
        menu->setEnabled(propertyBool(v));
      else if (n == "Checked")
        menu->setChecked(propertyBool(v));
      else if (n == "Shortcut")
        action->setShortcut(QKeySequence(QString::fromUtf8(v.data(), v.size())));
      else
        throw std::logic_error(name_ + "." + m.name + ": no menu setting " + std::string(n));
    });
    menus_[m.name] = std::move(menu);
  }
}

Control& Form::control(const std::string& name) {
  // Load comes before the lookup, so even asking for a name that does not exist loads the form
  // first. hasControl, menu and controlNames do the same.
  Load();
  const auto it = controls_.find(name);
  if (it == controls_.end()) throw std::logic_error(name_ + " has no control " + name);
  return *it->second;
}

bool Form::hasControl(const std::string& name) {
  Load();
  return controls_.count(name) != 0;
}

// The typed accessors below all go through here. An unknown name throws in control, a control of
// another class throws here, so a caller never has to test the result. The reference is good until
// UnloadControl removes the control.
template <class T>
T& Form::as(const std::string& name) {
  Control& c = control(name);
  if (auto* t = dynamic_cast<T*>(&c)) return *t;
  throw std::logic_error(name_ + "." + name + " is a control of another kind");
}

CommandButton& Form::button(const std::string& name) {
  return as<CommandButton>(name);
}
Label& Form::label(const std::string& name) {
  return as<Label>(name);
}
TextBox& Form::text(const std::string& name) {
  return as<TextBox>(name);
}
CheckBox& Form::check(const std::string& name) {
  return as<CheckBox>(name);
}
OptionButton& Form::option(const std::string& name) {
  return as<OptionButton>(name);
}
Frame& Form::frame(const std::string& name) {
  return as<Frame>(name);
}
ComboBox& Form::combo(const std::string& name) {
  return as<ComboBox>(name);
}
ListBox& Form::list(const std::string& name) {
  return as<ListBox>(name);
}
PictureBox& Form::picture(const std::string& name) {
  return as<PictureBox>(name);
}
Image& Form::image(const std::string& name) {
  return as<Image>(name);
}
Line& Form::line(const std::string& name) {
  return as<Line>(name);
}
Shape& Form::shape(const std::string& name) {
  return as<Shape>(name);
}
ScrollBar& Form::scroll(const std::string& name) {
  return as<ScrollBar>(name);
}
ProgressBar& Form::progress(const std::string& name) {
  return as<ProgressBar>(name);
}
Slider& Form::slider(const std::string& name) {
  return as<Slider>(name);
}
Timer& Form::timer(const std::string& name) {
  return as<Timer>(name);
}
FlexGrid& Form::grid(const std::string& name) {
  return as<FlexGrid>(name);
}
TreeView& Form::tree(const std::string& name) {
  return as<TreeView>(name);
}
ImageList& Form::imageList(const std::string& name) {
  return as<ImageList>(name);
}
Chart& Form::chart(const std::string& name) {
  return as<Chart>(name);
}
HtmlView& Form::html(const std::string& name) {
  return as<HtmlView>(name);
}
DataControl& Form::data(const std::string& name) {
  return as<DataControl>(name);
}
CommonDialog& Form::commonDialog(const std::string& name) {
  return as<CommonDialog>(name);
}

Menu& Form::menu(const std::string& name) {
  Load();
  const auto it = menus_.find(name);
  if (it == menus_.end()) throw std::logic_error(name_ + " has no menu " + name);
  return *it->second;
}

std::vector<std::string> Form::controlNames() {
  Load();
  std::vector<std::string> names;
  // The names are copied out, so a caller may load or unload controls while walking the list.
  for (const auto& [name, c] : controls_) names.push_back(name);
  return names;
}

// Makes a further control from the table row of an existing one. The copy starts from the design,
// not from the model's present state, and has the model's place and container. A name already in
// use throws in addControl.
Control& Form::LoadControl(const std::string& element, const std::string& model) {
  Load();
  const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const Row& r) { return r.name == model; });
  if (it == rows_.end()) throw std::logic_error(name_ + " has no control " + model + " to copy");
  Row row = *it;
  row.name = element;
  // With building_ set, size changes of the form dispatch no Resize while the control is being
  // made. The flag is put back on both ways out.
  building_ = true;
  Control* made = nullptr;
  try {
    made = &addControl(row);
  } catch (...) {
    building_ = false;
    throw;
  }
  building_ = false;
  // addControl appended the copy, so it comes last in the tab order and this call chains its
  // widget after the others.
  applyTabOrder();
  // The copy lies exactly over its model, so it stays hidden until code has placed and shown it.
  made->setVisible(false);
  return *made;
}

void Form::UnloadControl(const std::string& element) {
  const auto it = controls_.find(element);
  if (it == controls_.end()) return;
  // The widget's address is taken before the erase, which destroys the control that knows it.
  QWidget* w = it->second->widget();
  // The bare pointer has to leave tabOrder_ before its owner is erased, or applyTabOrder would
  // follow it to a destroyed control.
  std::erase(tabOrder_, it->second.get());
  controls_.erase(it);
  applyTabOrder();
  // deleteLater leaves the deletion to the event loop, so a handler running for this very widget
  // can finish first.
  if (w != nullptr) w->deleteLater();
}

void Form::moveInTabOrder(Control& control, int index) {
  const auto it = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
  if (it == tabOrder_.end()) return;
  tabOrder_.erase(it);
  // The range is taken after the removal, so the largest index means the end. With A, B, C, moving
  // A to 1 gives B, A, C, and moving it to 9 is clamped to 2 and gives B, C, A.
  const int at = std::clamp(index, 0, static_cast<int>(tabOrder_.size()));
  tabOrder_.insert(tabOrder_.begin() + at, &control);
  applyTabOrder();
}

bool Form::actsAsButton(const Control& control) const {
  const Kind kind = control.kind();
  if (kind != Kind::PictureBox && kind != Kind::Image && kind != Kind::Label) return false;
  if (!handles(control.Name(), "Click")) return false;
  // The mark settles it without looking at the tooltip, but the kind and the Click handler are
  // still required.
  if (control.markedAsButton()) return true;
  const QString tip = QString::fromStdString(control.ToolTipText()).trimmed();
  // A picture needs just some tooltip that is not blank, while a label's must begin with "Click"
  // in either case. "click to sort" makes a label a button; "Name" does not, though it would do
  // for a picture.
  return kind == Kind::Label ? tip.startsWith("Click", Qt::CaseInsensitive) : !tip.isEmpty();
}

// Tab reaches them, a click of the mouse moves no focus to them (as it moves none to a picture).
void Form::reachButtonsByTab() {
  for (Control* c : tabOrder_) {
    QWidget* w = c->widget();
    if (w != nullptr && !(w->focusPolicy() & Qt::TabFocus) && actsAsButton(*c))
      w->setFocusPolicy(Qt::TabFocus);
  }
}

// Numbers the controls from 0 and chains the widgets that take the focus in that order.
void Form::applyTabOrder() {
  QWidget* previous = nullptr;
  for (std::size_t i = 0; i < tabOrder_.size(); ++i) {
    Control* c = tabOrder_[i];
    c->tabIndex_ = static_cast<int>(i);
    QWidget* w = c->widget();
    // A control that takes no focus keeps its number but is no link in the chain. If B takes none
    // in A, B, C, the indexes are still 0, 1 and 2, and Qt is told that C follows A.
    if (w == nullptr || w->focusPolicy() == Qt::NoFocus) continue;
    if (previous != nullptr) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

// A window opened for typing gives the focus to the first box of its tab order that takes input,
// where the first control that takes the focus is a locked box and the window's code chose none:
// what is typed at once lands in a box that keeps it. A window with no such box (a summary of
// locked boxes) keeps the focus where it falls, so that Enter still answers its default button.
void Form::placeFirstFocus() {
  if (window_ == nullptr || window_->focusWidget() != nullptr) return;
  Control* first = nullptr;
  for (Control* c : tabOrder_) {
    QWidget* w = c->widget();
    // Only controls that Tab could reach now are considered; one that is hidden or disabled does
    // not count as the first.
    if (w == nullptr || !(w->focusPolicy() & Qt::TabFocus) || !inSight(w) || !w->isEnabled()) continue;
    if (first == nullptr) first = c;
    // first is set once, so this can return only at the first reachable control. If that is a
    // locked box A, followed by a button and an open box C, the loop goes on and C gets the focus.
    if (first->takesInput()) return;
    if ((c->kind() == Kind::TextBox || c->kind() == Kind::ComboBox) && c->takesInput()) {
      w->setFocus(Qt::TabFocusReason);
      return;
    }
  }
}

void Form::PopupMenu(const std::string& menuName) {
  Menu& m = menu(menuName);
  reportWaitInAttempt("pop-up menu " + menuName + " of " + name_);
  // The object lives to the end of the method, so it spans both the scripted answer and the open
  // menu.
  const detail::WaitTurn turn;
  // A script is asked before the headless test, so a scripted menu is answered without a display
  // too.
  if (ModalScript::active()) {
    ModalScript::run(*this, "PopupMenu:" + menuName);
    return;
  }
  if (script::headless() || m.submenu() == nullptr) return;
  // exec returns only when the menu has closed, so the chosen item's handler has run before the
  // caller goes on.
  m.submenu()->exec(QCursor::pos());
}

bool Form::defaultKey(bool escape) {
  // Enter on a focused push button presses that button, not the default one. Escape ignores the
  // focus and goes straight to the button with Cancel set.
  if (!escape) {
    if (auto* focused = qobject_cast<QPushButton*>(window_->focusWidget())) {
      focused->click();
      return true;
    }
  }
  for (auto& [name, c] : controls_) {
    auto* b = dynamic_cast<CommandButton*>(c.get());
    if (b != nullptr && (escape ? b->Cancel() : b->Default()) && b->Enabled()) {
      b->click();
      return true;
    }
  }
  // False tells the caller that no button took the key.
  return false;
}

bool Form::defaultButtonActs() {
  for (auto& [name, c] : controls_) {
    auto* b = dynamic_cast<CommandButton*>(c.get());
    // Stricter than defaultKey: the button must also be shown and have a Click handler.
    // isVisibleTo asks about the button within its window, so the answer holds even before the
    // window itself is shown.
    if (b != nullptr && b->Default() && b->Enabled() && b->widget()->isVisibleTo(window_) &&
        handles(name, "Click"))
      return true;
  }
  return false;
}

// The Cancel button that a close request clicks: the first with Cancel set that is shown.
CommandButton* Form::cancelButton() {
  for (auto& [name, c] : controls_) {
    auto* b = dynamic_cast<CommandButton*>(c.get());
    if (b != nullptr && b->Cancel() && b->widget()->isVisibleTo(window_)) return b;
  }
  return nullptr;
}

QWidget* Form::window() {
  Load();
  return window_;
}

QWidget* Form::client() {
  // Controls whose row names no Container have this widget as their parent, not the window.
  Load();
  return client_;
}

}  // namespace ui
