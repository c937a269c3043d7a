/*
 * Ties one menu action to its form: triggering the action, or opening its submenu, reaches the
 * form as a Click event under the item's name. Caption and the enabled, visible and checked states
 * are kept in the action itself.
 */
#include "ui/menu.h"

#include <QAction>
#include <QMenu>

#include "ui/form.h"

namespace ui {

Menu::Menu(Form& form, std::string name, QAction* action, QMenu* submenu)
    : form_(form), name_(std::move(name)), action_(action), submenu_(submenu), context_(new QObject) {
  action_->setObjectName(QString::fromStdString(name_));
  // Exactly one signal is connected; aboutToShow comes before the submenu appears, so a Click
  // handler can still change its entries.
  if (submenu_ == nullptr)
    QObject::connect(action_, &QAction::triggered, context_.get(), [this] { click(); });
  else
    QObject::connect(submenu_, &QMenu::aboutToShow, context_.get(), [this] { click(); });
}
Menu::~Menu() = default;
std::string Menu::Caption() const {
  return action_->text().toStdString();
}
void Menu::setCaption(const std::string& caption) {
  action_->setText(QString::fromStdString(caption));
}
bool Menu::Enabled() const {
  return action_->isEnabled();
}
void Menu::setEnabled(bool on) {
  action_->setEnabled(on);
}
bool Menu::Visible() const {
  return action_->isVisible();
}
void Menu::setVisible(bool on) {
  action_->setVisible(on);
}
bool Menu::Checked() const {
  return action_->isChecked();
}
void Menu::setChecked(bool on) {
  // Qt ignores setChecked on an action that is not checkable.
  action_->setCheckable(true);
  action_->setChecked(on);
}
void Menu::click() {
  if (!action_->isEnabled()) return;
  EventArgs a;
  form_.dispatch(name_, "Click", a);
}

}  // namespace ui
