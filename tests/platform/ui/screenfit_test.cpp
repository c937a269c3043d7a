// Windows on a screen smaller than their layouts (the headless screen is 800 x 800 pixels): they
// open within its available area, a layout kept whole is scrolled and the control the keys go to
// comes into view, a window that arranges itself takes the room there is, and a window maximized
// by code fills the area whatever its border.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <string>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/form_window.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/sight.h"

namespace {

// A layout of 1,100 x 900 pixels with a box at its top left and a row of boxes and a Save button
// along its far edges: a window that keeps its layout whole.
class frmTall : public ui::Form {
 public:
  explicit frmTall(const char* settings = "BorderStyle=3;MaxButton=0;MinButton=0;StartUpPosition=1")
      : Form({"frmTall", "Tall", 16500, 13500, settings}, kControls) {
    on("Command1_Click", [this] { ++saves; });
  }
  int saves = 0;
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text1", "", 120, 120, 2000, 315},
      {ui::Kind::TextBox, "Text2", "", 12500, 12900, 1500, 315},
      {ui::Kind::CommandButton, "Command1", "Save", 15180, 12900, 1200, 375},
  };
};

// The same layout in a window that arranges itself: the Save button keeps to its bottom right.
class frmArranged : public frmTall {
 public:
  explicit frmArranged(const char* settings) : frmTall(settings) {
    on("Form_Resize", [this] {
      button("Command1").Move(ScaleWidth() - 1320, ScaleHeight() - 600, 1200, 375);
      text("Text2").Move(ScaleWidth() - 4000, ScaleHeight() - 600, 1500, 315);
    });
  }
};

QRect area() {
  return QGuiApplication::primaryScreen()->availableGeometry();
}

QScrollArea* scroller(ui::Form& f) {
  return f.window()->findChild<QScrollArea*>("scroller");
}

// Whether the control is in view: inside the part of the client area the window shows.
bool inView(ui::Form& f, const char* control) {
  QWidget* w = f.control(control).widget();
  QWidget* view = scroller(f)->viewport();
  return view->rect().contains(QRect(w->mapTo(view, QPoint(0, 0)), w->size()));
}

class ScreenFitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setTwipsPerPixel(15, 15);
    ASSERT_EQ(area().size(), QSize(800, 800)) << "the headless screen these tests are made for";
  }
  void TearDown() override { ui::destroyForms(); }
  void show(ui::Form& f) {
    f.Show();
    f.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
  }
  ui::BoxScript boxes;
};

TEST_F(ScreenFitTest, AFixedWindowLargerThanTheScreenScrollsItsLayoutKeptWhole) {
  frmTall f;
  show(f);
  QWidget* top = f.window();
  EXPECT_TRUE(area().contains(top->frameGeometry())) << "window past the screen's available area";
  // The layout and its places are as designed; the window shows part of it and scrolls the rest.
  EXPECT_DOUBLE_EQ(f.ScaleWidth(), 16500);
  EXPECT_DOUBLE_EQ(f.ScaleHeight(), 13500);
  EXPECT_EQ(f.client()->size(), QSize(1100, 900));
  EXPECT_EQ(f.control("Command1").widget()->geometry(), QRect(1012, 860, 80, 25));
  EXPECT_TRUE(static_cast<ui::FormWindow*>(top)->clientReachable());
  // It can be made smaller still, and no larger than its layout.
  EXPECT_LT(top->minimumWidth(), top->width());
  EXPECT_GE(top->maximumWidth(), 1100);
  EXPECT_LT(top->maximumWidth(), QWIDGETSIZE_MAX);

  // Save lies out of view, yet in sight: Tab reaches it and brings it into view, and Enter on it
  // saves.
  ASSERT_FALSE(inView(f, "Command1"));
  EXPECT_TRUE(ui::inSight(f.control("Command1").widget()));
  f.control("Text1").SetFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.control("Text2").widget());
  EXPECT_TRUE(inView(f, "Text2"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), f.control("Command1").widget());
  EXPECT_TRUE(inView(f, "Command1"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(f.saves, 1);
  // The page keys a control leaves scroll nothing; Shift+Tab back to the first box shows it again.
  const int down = scroller(f)->verticalScrollBar()->value();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
  EXPECT_EQ(scroller(f)->verticalScrollBar()->value(), down);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), f.control("Text1").widget());
  EXPECT_TRUE(inView(f, "Text1"));
}

TEST_F(ScreenFitTest, AWindowThatFitsIsHeldToItsLayoutWithoutScrollBars) {
  frmTall f("BorderStyle=3;MaxButton=0;MinButton=0;StartUpPosition=1");
  f.Move(0, 0, 6000, 4000);
  show(f);
  QWidget* top = f.window();
  EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "a fixed border that fits is not resized";
  EXPECT_EQ(scroller(f)->viewport()->size(), f.client()->size());
  EXPECT_EQ(scroller(f)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(scroller(f)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ScreenFitTest, AWindowThatArrangesItselfTakesTheRoomThereIs) {
  // A fixed border with a maximize button, and a sizable border.
  for (const char* settings : {"BorderStyle=1;MinButton=0;StartUpPosition=1", "BorderStyle=2"}) {
    SCOPED_TRACE(settings);
    frmArranged f(settings);
    show(f);
    QWidget* top = f.window();
    EXPECT_TRUE(area().contains(top->frameGeometry())) << "window past the screen's available area";
    // Its layout is the room the window has: nothing to scroll, Save at its bottom right in view.
    EXPECT_EQ(f.client()->size(), scroller(f)->viewport()->size());
    EXPECT_EQ(scroller(f)->size(), scroller(f)->viewport()->size());
    EXPECT_LT(f.ScaleWidth(), 16500);
    EXPECT_TRUE(inView(f, "Command1"));
    EXPECT_TRUE(inView(f, "Text2"));
    f.Unload();
  }
}

TEST_F(ScreenFitTest, AWindowMaximizedByCodeFillsTheAreaWhateverItsBorder) {
  // A fixed border with a maximize button, a fixed dialog and a window without border (code
  // maximizes the print preview).
  for (const char* settings : {"BorderStyle=1;MinButton=0;StartUpPosition=1",
                               "BorderStyle=3;MaxButton=0;MinButton=0;StartUpPosition=1", "BorderStyle=0"}) {
    SCOPED_TRACE(settings);
    frmArranged f(settings);
    f.Move(0, 0, 6000, 4000);
    const QSize normal = f.client()->size();
    f.setWindowState(ui::vbMaximized);
    show(f);
    QWidget* top = f.window();
    EXPECT_EQ(f.WindowState(), ui::vbMaximized);
    EXPECT_EQ(top->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "held to its normal size";
    EXPECT_EQ(top->frameGeometry(), area());
    // Its layout takes the whole window: Save keeps to the bottom right corner of the screen.
    EXPECT_EQ(f.client()->size(), scroller(f)->viewport()->size());
    EXPECT_TRUE(inView(f, "Command1"));
    EXPECT_GT(f.control("Command1").widget()->x(), 700);
    // Restored, it is back at the size code gave it.
    f.setWindowState(ui::vbNormal);
    QTest::qWait(0);
    EXPECT_EQ(f.WindowState(), ui::vbNormal);
    EXPECT_EQ(f.client()->size(), normal);
    f.Unload();
  }
}

}  // namespace
