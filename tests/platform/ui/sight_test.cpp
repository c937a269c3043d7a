// The keys go where the eye is: a control the user cannot see (hidden, or under a panel shown over
// it) takes the focus by no road, and pictures and labels that act as buttons are reached by Tab
// and pressed by Enter and Space as buttons are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

namespace {

// A list with a panel that can be shown over it (holding a box of its own), a box beside them,
// and four controls that act as buttons (three that a tooltip invites to click, a counter marked as
// one) besides one picture that does not (no tooltip names it).
class frmSight : public ui::Form {
 public:
  frmSight() : Form(kForm, kControls) {
    for (const char* control : {"Picture2", "Label1", "Image1", "Picture3", "Label2"})
      on(std::string(control) + "_Click", [this, control] { pressed.push_back(control); });
    on("List1_KeyDown", [this](ui::EventArgs& e) {
      if (e.KeyCode == ui::vbKeyDelete) pressed.push_back("List1 Delete");
    });
  }
  std::vector<std::string> pressed;

  static constexpr ui::FormSpec kForm{"frmSight", "Sight", 6000, 3600};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text1", "", 120, 120, 2000, 315},
      {ui::Kind::ListBox, "List1", "", 120, 600, 2400, 1800},
      {ui::Kind::PictureBox, "Picture1", "", 60, 540, 2600, 1950, "Visible=0;BackColor=&H00E0E0E0&"},
      {ui::Kind::TextBox, "Text2", "", 120, 120, 2000, 315, "Container=Picture1"},
      {ui::Kind::PictureBox, "Picture2", "", 3000, 600, 480, 480, "ToolTipText=Click to add a row."},
      {ui::Kind::Label, "Label1", "Open", 3000, 1200, 1200, 255, "ToolTipText=Click to open the row."},
      {ui::Kind::Image, "Image1", "", 3000, 1600, 480, 480, "ToolTipText=Click to zoom."},
      {ui::Kind::PictureBox, "Picture3", "", 3600, 600, 480, 480},
      {ui::Kind::Label, "Label2", "4", 4400, 1200, 600, 255, "ActsAsButton=1"},
      {ui::Kind::CommandButton, "Command1", "OK", 3000, 2400, 1200, 375},
  };
};

class SightTest : public ::testing::Test {
 protected:
  SightTest() {
    f.list("List1").AddItem("one");
    f.list("List1").AddItem("two");
    f.Show();
    f.window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.window()));
  }
  ~SightTest() override { f.Unload(); }
  QWidget* focus() { return QApplication::focusWidget(); }
  QWidget* widget(const char* control) { return f.control(control).widget(); }
  // The controls Tab passes through from `from`, once around the window.
  std::vector<std::string> tabbedFrom(const char* from) {
    f.control(from).SetFocus();
    std::vector<std::string> passed;
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(focus(), Qt::Key_Tab);
      for (const std::string& name : f.controlNames())
        if (focus() == widget(name.c_str())) passed.push_back(name);
      if (focus() == widget(from)) break;
    }
    return passed;
  }
  ui::BoxScript boxes;
  frmSight f;
};

TEST_F(SightTest, AControlOutOfSightTakesNoFocus) {
  ui::ListBox& list = f.list("List1");
  list.SetFocus();
  ASSERT_EQ(focus(), widget("List1"));
  // The panel shown over the list that has the focus takes the keys on: Delete acts on nothing
  // the user cannot see.
  f.picture("Picture1").setVisible(true);
  EXPECT_NE(focus(), widget("List1"));
  QTest::keyClick(focus(), Qt::Key_Delete);
  EXPECT_TRUE(f.pressed.empty());
  // Code cannot give it the focus while it is covered, nor a hidden box.
  f.text("Text1").SetFocus();
  list.SetFocus();
  EXPECT_EQ(focus(), widget("Text1"));
  f.text("Text2").SetFocus();
  EXPECT_EQ(focus(), widget("Text2"));
  f.picture("Picture1").setVisible(false);
  EXPECT_NE(focus(), widget("Text2"));  // hidden with its panel: the focus moved on
  f.text("Text1").SetFocus();
  f.text("Text2").SetFocus();
  EXPECT_EQ(focus(), widget("Text1"));
  // Tab passes over the covered list, and reaches it once the panel is gone.
  f.picture("Picture1").setVisible(true);
  const std::vector<std::string> covered = tabbedFrom("Text1");
  EXPECT_EQ(std::count(covered.begin(), covered.end(), "List1"), 0);
  EXPECT_EQ(std::count(covered.begin(), covered.end(), "Text2"), 1);
  f.picture("Picture1").setVisible(false);
  const std::vector<std::string> open = tabbedFrom("Text1");
  EXPECT_EQ(std::count(open.begin(), open.end(), "List1"), 1);
  EXPECT_EQ(std::count(open.begin(), open.end(), "Text2"), 0);
}

TEST_F(SightTest, PicturesAndLabelsThatActAsButtonsAreReachedByTabAndPressedByTheKeys) {
  const std::vector<std::string> passed = tabbedFrom("Text1");
  for (const char* button : {"Picture2", "Label1", "Image1", "Label2", "Command1"})
    EXPECT_EQ(std::count(passed.begin(), passed.end(), button), 1) << button;
  EXPECT_EQ(std::count(passed.begin(), passed.end(), "Picture3"), 0);
  for (const auto& [control, key] :
       {std::pair{"Picture2", Qt::Key_Space}, std::pair{"Label1", Qt::Key_Return},
        std::pair{"Image1", Qt::Key_Space}, std::pair{"Label2", Qt::Key_Space}}) {
    f.control(control).SetFocus();
    ASSERT_EQ(focus(), widget(control));
    QTest::keyClick(focus(), key);
  }
  EXPECT_EQ(f.pressed, (std::vector<std::string>{"Picture2", "Label1", "Image1", "Label2"}));
  // A click of the mouse presses them and leaves the focus where it was.
  f.text("Text1").SetFocus();
  QTest::mouseClick(widget("Picture2"), Qt::LeftButton);
  EXPECT_EQ(f.pressed.back(), "Picture2");
  EXPECT_EQ(focus(), widget("Text1"));
}

}  // namespace
