// A bare window to hold the controls under test.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/form.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

// Puts controls of many kinds on one form and gives tests a fixture to drive them. Each test
// reaches the form through holder(), adds handlers with count() or directly, acts on the controls,
// then reads the tallies in events. The form is shared through ui::form, so it has to be torn down
// between tests.
struct frmHolder : ui::Form {
  frmHolder() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmHolder", "Holder", 9000, 6000};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::ComboBox, "Combo1", "", 120, 120, 2400, 315, "Style=2"},
      {ui::Kind::ComboBox, "Combo2", "", 120, 520, 2400, 315, "Sorted=1"},
      {ui::Kind::ListBox, "List1", "", 120, 920, 2400, 1500, "Sorted=1"},
      {ui::Kind::Grid, "Flx1", "", 2700, 120, 6000, 3000, "Rows=1;Cols=3"},
      {ui::Kind::ImageList, "ImageList1", "", 0, 0, 0, 0},
      {ui::Kind::TreeView, "TV1", "", 120, 3300, 4000, 2500, "ImageList=ImageList1"},
      {ui::Kind::HtmlView, "Web1", "", 4300, 3300, 4500, 2500},
      {ui::Kind::Chart, "m1", "", 2700, 3300, 1500, 1500},
      {ui::Kind::Image, "Image1(0)", "", 0, 0, 600, 600, "Stretch=1"},
      {ui::Kind::PictureBox, "Picture1", "", 8000, 0, 900, 900},
      {ui::Kind::CommonDialog, "CD1", "", 0, 0, 0, 0},
      {ui::Kind::CommandButton, "Command1", "", 8000, 1000, 580, 480},
      {ui::Kind::Label, "Label1", "", 8000, 1600, 900, 300},
  };
};

// Counts the events a control raises, by procedure name.
class ControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixes the scale before a test first asks for the form: at 15, a 2400-twip list is 160 pixels
    // wide.
    ui::setTwipsPerPixel(15, 15);
    script.onUnexpected(
        [](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected " << b.kind << ": " << b.prompt; });
  }
  // Runs before the fixture's members die, while the this held by count()'s handlers is still
  // valid.
  void TearDown() override { ui::destroyForms(); }
  frmHolder& holder() { return ui::form<frmHolder>(); }
  void count(const std::string& procedure) {
    // The name is captured by copy because the handler outlives the argument; the first event
    // takes the missing entry from 0 to 1.
    holder().on(procedure, [this, procedure] { ++events[procedure]; });
  }
  std::map<std::string, int> events;
  ui::BoxScript script;
};
