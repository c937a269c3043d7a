// Boxes and windows open over the window that raised them: the desktop keeps them there (each a
// transient of that window, top-most when it is), they take the focus, a window open already
// comes to the front, and one the desktop minimized apart from the window it opened over is
// shown again.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "example_form.h"
#include "support.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"

namespace {

QWindow* transientParentOf(const QWidget& w) {
  return w.windowHandle() != nullptr ? w.windowHandle()->transientParent() : nullptr;
}

class StackingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setTwipsPerPixel(15, 15);
    holder().Show();
  }
  void TearDown() override { ui::destroyForms(); }
  frmHolder& holder() { return ui::form<frmHolder>(); }
  frmGreet& greet() { return ui::form<frmGreet>(); }
  ui::ModalScript modals;
};

// The top-most greeting raises two boxes from its handlers (the second after the first closed and
// a click came between): each opens over the greeting, top-most as it is, with the focus, so that
// Return answers it (OK, then the default Yes that lets the window close).
TEST_F(StackingTest, BoxesRaisedFromATopMostModalWindowAreInFrontAndTakeTheKeys) {
  std::vector<std::string> answered;
  ui::BoxDriver driver([&](QDialog& box) {
    EXPECT_EQ(QApplication::activeWindow(), &box) << box.windowTitle().toStdString();
    EXPECT_EQ(transientParentOf(box), greet().window()->windowHandle());
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    answered.push_back(box.windowTitle().toStdString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  modals.on("frmGreet", [](ui::Form& f) {
    testsupport::typeOver(f.text("Text1"), "ann");
    testsupport::click(f.button("Command1"));
    EXPECT_EQ(f.list("List1").List(0), "Hello ANN");
    testsupport::click(f.button("Command2"));  // "Discard the name?"
  });
  greet().setTopMost(true);
  greet().Show(ui::vbModal, &holder());
  EXPECT_EQ(answered, (std::vector<std::string>{"Greeting", "Greeting"}));
  EXPECT_EQ(driver.shown(), 2);
  EXPECT_EQ(driver.unanswered(), 0);
  EXPECT_FALSE(greet().isLoaded());  // the Yes let it close
}

// Minimized by the desktop while its owner stays shown, the waiting window is shown again at once;
// shown again while it waits, it comes to the front and is not waited for a second time.
TEST_F(StackingTest, AWindowOpenAlreadyComesToTheFrontAndIsNeverLeftMinimizedAlone) {
  int hooks = 0;
  modals.on("frmGreet", [&](ui::Form& f) {
    ++hooks;
    QWindow* w = f.window()->windowHandle();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->transientParent(), holder().window()->windowHandle());
    // Minimized as the desktop's minimize button does it (the window has none of its own).
    f.window()->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.window()->windowState() & Qt::WindowMinimized);
    f.window()->showMinimized();
    f.Show(ui::vbModal, &holder());  // its launcher once more
    EXPECT_FALSE(f.window()->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(f.Visible());
  });
  greet().Show(ui::vbModal, &holder());
  EXPECT_EQ(hooks, 1);
  EXPECT_EQ(modals.shown(), std::vector<std::string>{"frmGreet"});
}

// A box stays open for its answer when the window it opened over is unloaded meanwhile (a timer
// or a served host request did it): it is not deleted with the window under the code that waits
// on it.
TEST_F(StackingTest, ABoxOutlivesTheWindowItOpenedOver) {
  const ui::ControlSpec controls[] = {{ui::Kind::CommandButton, "Command1", "Ask", 120, 120, 1200, 375}};
  ui::Form f({"frmAsk", "Ask", 3000, 1500, ""}, controls);
  f.Show();
  f.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
  ui::BoxDriver driver([&](QDialog& box) {
    const QPointer<QDialog> open(&box);
    EXPECT_EQ(transientParentOf(box), f.window()->windowHandle());
    f.Unload();
    ASSERT_TRUE(open);
    EXPECT_TRUE(box.isVisible());
    static_cast<QMessageBox&>(box).button(QMessageBox::Yes)->click();
  });
  EXPECT_EQ(ui::MsgBox("Go on?", ui::vbYesNo, "Ask"), ui::vbYes);
  EXPECT_EQ(driver.shown(), 1);
  EXPECT_FALSE(f.isLoaded());
}

}  // namespace
