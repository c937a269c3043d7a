// A menu item of a window's menu bar or pop-up menu; choosing it raises "<name>_Click".
#pragma once

#include <memory>
#include <string>

class QAction;
class QMenu;
class QObject;

namespace ui {

class Form;

class Menu {
 public:
  Menu(Form& form, std::string name, QAction* action, QMenu* submenu);
  ~Menu();
  Menu(const Menu&) = delete;
  Menu& operator=(const Menu&) = delete;
  const std::string& Name() const { return name_; }
  std::string Caption() const;
  void setCaption(const std::string& caption);
  bool Enabled() const;
  void setEnabled(bool on);
  bool Visible() const;
  void setVisible(bool on);
  bool Checked() const;
  void setChecked(bool on);
  // A choice of the item as the user makes it: nothing while it is disabled.
  void click();
  QMenu* submenu() const { return submenu_; }
  QAction* action() const { return action_; }

 private:
  Form& form_;
  std::string name_;
  QAction* action_;
  QMenu* submenu_;
  // The receiver of the action's signals: the action outlives the item until its window's
  // widgets go, and no signal reaches an item that is gone.
  std::unique_ptr<QObject> context_;
};

}  // namespace ui
