// The top-level Qt widget of a window: it hands close, resize and activation to its Form.
#pragma once

#include <QWidget>

namespace ui {

class Form;

class FormWindow : public QWidget {
 public:
  explicit FormWindow(Form& form);
  void detach() { form_ = nullptr; }
  QWidget* client() const { return client_; }
  void setMenuBar(QWidget* bar) { menuBar_ = bar; }
  int menuHeight() const;
  void placeChildren();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Form* form_;
  QWidget* client_;
  QWidget* menuBar_ = nullptr;
};

}  // namespace ui
