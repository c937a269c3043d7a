// The main window's layout: the figures at the start-up size, the equipment panel's threshold,
// the 120-dpi variant, and a geometric check that no visible controls overlap or leave their
// container at the sizes a user opens the window in.
#include "mainwindow/arrange.h"

#include <QWidget>
#include <cmath>
#include <map>
#include <set>

#include "browser/browserstate.h"
#include "main_fixture.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/colour.h"

namespace maintest {
namespace {

using ArrangeTest = MainWindowTest;

TEST_F(ArrangeTest, FiguresAtTheStartUpSize) {
  frmMain& f = main();
  f.Move(0, 0, 13875, 9360);
  mainwindow::ArrangeMainWindow(f);
  ASSERT_DOUBLE_EQ(f.Height() - f.ScaleHeight() - (f.Width() - f.ScaleWidth()), 330);

  const ui::PictureBox& pane = f.picture("Picture11");
  EXPECT_NEAR(pane.Left(), 5012, 0.5);
  EXPECT_NEAR(pane.Width(), 8668, 0.5);
  EXPECT_DOUBLE_EQ(pane.Height(), 6690);
  EXPECT_NEAR(f.picture("Picture2").Width(), 4787, 0.5);
  EXPECT_DOUBLE_EQ(f.picture("Picture2").Height(), 5915);
  EXPECT_TRUE(pane.Visible());
  EXPECT_TRUE(f.picture("Picture2").Visible());

  // The filter strip: Q = 3390, the combos 1690 wide.
  const std::map<std::string, double> combos = {
      {"Combo2", 1440}, {"Combo3", 4640}, {"Combo6", 7515}, {"Combo5", 10760}};
  for (const auto& [name, left] : combos) {
    EXPECT_DOUBLE_EQ(f.combo(name).Left(), left) << name;
    EXPECT_DOUBLE_EQ(f.combo(name).Width(), 1690) << name;
  }
  EXPECT_DOUBLE_EQ(f.picture("Picture9").Left(), 10760);

  // The bottom bar: the right group from 13085 down to 6485 at a pitch of 660.
  const char* right[] = {"Command43", "Command7", "Command52", "Command10", "Command19", "Command15",
                         "Command26", "Command5", "Command46", "Command36", "Command35"};
  for (int i = 0; i < 11; ++i) {
    EXPECT_DOUBLE_EQ(f.button(right[i]).Left(), 13085 - 660 * i) << right[i];
    EXPECT_DOUBLE_EQ(f.button(right[i]).Top(), 8385) << right[i];
  }
  EXPECT_DOUBLE_EQ(f.button("Command2").Top(), 8385);
  EXPECT_DOUBLE_EQ(f.button("Command17").Top(), 7615);
  EXPECT_DOUBLE_EQ(f.button("Command18").Top(), 7615);

  // D = 1900: no equipment panel, and the layout leaves the side-grid timer alone.
  EXPECT_DOUBLE_EQ(f.label("Label5").Top() - f.picture("Picture1").Top(), 1900);
  EXPECT_FALSE(browser::state().ShowEquipPanel);
  EXPECT_FALSE(f.picture("Picture7").Visible());
  EXPECT_FALSE(f.timer("Timer2").Enabled());

  // Columns 1 to 5 of the manufacturer/vendor grid share the rest, the company's name taking the
  // most of it.
  const ui::FlexGrid& grid = f.grid("Flx1");
  EXPECT_EQ(grid.ColWidth(0), 420);
  const double share = (grid.Width() - 420 - 300) / 5;
  const double parts[] = {1.5, 1.0, 0.9, 0.8, 0.8};
  for (int c = 1; c <= 5; ++c) EXPECT_EQ(grid.ColWidth(c), std::lround(parts[c - 1] * share)) << c;
}

TEST_F(ArrangeTest, EquipmentPanelOnceTheDetailPaneIsTallerThan7290) {
  frmMain& f = main();
  // Picture11's height is H - 645 - 330 - 1650 - 45: 7290 at H = 9960.
  for (const auto& [height, shown] :
       {std::pair{9960.0, false}, std::pair{9961.0, true}, std::pair{11000.0, true}}) {
    f.timer("Timer2").setEnabled(false);
    f.Move(0, 0, 13875, height);
    mainwindow::ArrangeMainWindow(f);
    EXPECT_EQ(browser::state().ShowEquipPanel, shown) << height;
    EXPECT_EQ(f.picture("Picture7").Visible(), shown) << height;
    EXPECT_EQ(f.label("Label14").Visible(), shown) << height;
    EXPECT_EQ(f.timer("Timer2").Enabled(), shown) << height;
  }
  // Shown: the grid box takes half of D, the equipment panel the rest less the gaps.
  const double D = f.label("Label5").Top() - f.picture("Picture1").Top();
  EXPECT_DOUBLE_EQ(f.picture("Picture1").Height(), D / 2);
  EXPECT_DOUBLE_EQ(f.picture("Picture7").Top(), f.picture("Picture1").Top() + D / 2 + 250);
  EXPECT_DOUBLE_EQ(f.picture("Picture7").Top() + f.picture("Picture7").Height(),
                   f.label("Label5").Top() - 100);
  // The status column keeps its width while the panel is narrower than 11150, then takes the rest.
  ui::FlexGrid& equipment = f.grid("flxAE");
  EXPECT_EQ(equipment.ColWidth(1), 2500);
  equipment.setColWidth(6, 960);
  mainwindow::ArrangeMainWindow(f);
  EXPECT_LT(f.picture("Picture7").Width(), 11150);
  EXPECT_EQ(equipment.ColWidth(6), 960);
  f.Move(0, 0, 19200, 11000);
  mainwindow::ArrangeMainWindow(f);
  EXPECT_EQ(equipment.ColWidth(6), std::lround(f.picture("Picture7").Width() - 10800 - 350));
}

TEST_F(ArrangeTest, BannerAndFilterStripAt120Dpi) {
  ui::setTwipsPerPixel(12, 12);
  frmMain& f = main();
  f.Move(0, 0, 13875, 9360);
  mainwindow::ArrangeMainWindow(f);
  const ui::PictureBox& banner = f.picture("Picture5");
  EXPECT_DOUBLE_EQ(banner.Top(), 190);
  EXPECT_DOUBLE_EQ(banner.Left(), f.Width() - banner.Width() - 200);
  EXPECT_EQ(f.picture("Picture4").BackColor(), vb::RGB(192, 192, 192));
  EXPECT_TRUE(f.picture("Picture4").Picture().isNull());
}

TEST_F(ArrangeTest, BannerKeepsItsTopAt96Dpi) {
  frmMain& f = main();
  f.Move(0, 0, 15000, 10000);
  mainwindow::ArrangeMainWindow(f);
  EXPECT_DOUBLE_EQ(f.picture("Picture5").Top(), 120);
  EXPECT_DOUBLE_EQ(f.picture("Picture5").Left(), 15000 - 3320);
  EXPECT_FALSE(f.picture("Picture4").Picture().isNull());
}

// Visible controls of one container that overlap, except the overlaps the design intends.
std::vector<std::string> overlaps(ui::Form& f) {
  // The design's own: the reminder button on the heading, the usage badge in its frame, the icons
  // on their badges, the busy pictures under what they wait for, and the listing's footer and the
  // equipment heading reaching a pixel or two into their neighbours.
  const std::set<std::pair<std::string, std::string>> intended = {
      {"Command27", "Label1"}, {"Label13", "Shape2"},  {"Shape2", "p0"},       {"Label16", "pic_consign"},
      {"Label17", "pic_uwh"},  {"Picture40", "TV1"},   {"Label29", "Label43"}, {"Label42", "Label43"},
      {"Label43", "List2"},    {"Label14", "Picture7"}};
  struct Box {
    std::string name;
    QWidget* parent;
    double l, t, r, b;
  };
  std::vector<Box> boxes;
  for (const std::string& name : f.controlNames()) {
    ui::Control& c = f.control(name);
    if (c.widget() == nullptr || !c.Visible() || c.kind() == ui::Kind::Line || c.kind() == ui::Kind::Timer)
      continue;
    boxes.push_back(
        {name, c.widget()->parentWidget(), c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()});
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < boxes.size(); ++i)
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const Box &a = boxes[i], &b = boxes[j];
      if (a.parent != b.parent || a.name == "Shape1" || b.name == "Shape1") continue;
      const bool apart = a.r <= b.l || b.r <= a.l || a.b <= b.t || b.b <= a.t;
      const auto key = a.name < b.name ? std::pair{a.name, b.name} : std::pair{b.name, a.name};
      if (!apart && !intended.count(key)) out.push_back(key.first + " / " + key.second);
    }
  return out;
}

// Visible controls reaching outside the visible part of their container (the window's header
// band and the tree panel's edge excepted).
std::vector<std::string> outside(ui::Form& f) {
  std::vector<std::string> out;
  for (const std::string& name : f.controlNames()) {
    ui::Control& c = f.control(name);
    if (c.widget() == nullptr || !c.Visible() || name == "Shape1" || c.kind() == ui::Kind::Line) continue;
    QWidget* parent = c.widget()->parentWidget();
    const double width = ui::fromPixelsX(parent->width()), height = ui::fromPixelsY(parent->height());
    if (c.Left() < 0 || c.Top() < 0 || c.Left() + c.Width() > width + 15 ||
        c.Top() + c.Height() > height + 15)
      out.push_back(name);
  }
  return out;
}

TEST_F(ArrangeTest, NothingOverlapsOrLeavesItsPaneAtTheSizesUsersOpen) {
  frmMain& f = main();
  f.Show();
  for (const auto& [width, height] :
       {std::pair{13875.0, 9360.0}, std::pair{15360.0, 11000.0}, std::pair{19200.0, 12900.0}}) {
    f.Move(0, 0, width, height);
    ui::DoEvents();
    mainwindow::ArrangeMainWindow(f);
    EXPECT_EQ(overlaps(f), std::vector<std::string>{}) << width << " x " << height;
    EXPECT_EQ(outside(f), std::vector<std::string>{}) << width << " x " << height;
  }
}

}  // namespace
}  // namespace maintest
