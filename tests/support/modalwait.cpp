#include "support/modalwait.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <memory>

#include "ui/form.h"

namespace testsupport {

namespace {

void hideWhenDone(ui::Form& form, const std::function<void(ui::Form&)>& inside) {
  inside(form);
  if (form.isLoaded() && form.Visible()) form.Hide();
}

}  // namespace

void whileModal(const std::string& window, const std::function<void(ui::Form&)>& inside,
                const std::function<void()>& open) {
  bool ran = false;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
    ui::ModalScript modals;
    modals.on(window, [&](ui::Form& f) {
      ran = true;
      hideWhenDone(f, inside);
    });
    open();
  } else {
    // Looked for on each turn of the event loop until the window is the modal one; a look still
    // posted once the window's wait is over does nothing.
    using Look = std::function<void()>;
    const auto post = [](const std::shared_ptr<Look>& look) {
      QTimer::singleShot(0, qApp, [look] { (*look)(); });
    };
    auto look = std::make_shared<Look>();
    *look = [&, again = std::weak_ptr<Look>(look)] {
      if (ran) return;
      ui::Form* f = ui::formByName(window);
      if (f == nullptr || !f->isLoaded() || QApplication::activeModalWidget() != f->window()) {
        if (const std::shared_ptr<Look> l = again.lock()) post(l);
        return;
      }
      ran = true;
      hideWhenDone(*f, inside);
    };
    post(look);
    open();
    *look = [] {};
  }
  EXPECT_TRUE(ran) << window << " was not shown modally";
}

}  // namespace testsupport
