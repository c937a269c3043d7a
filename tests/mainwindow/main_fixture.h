// The main window's test bench: a temporary site, the real frmMain loaded fresh, scripted message
// boxes and modal windows, per-test registry values, and the start-up state reset. Closing the
// window records EndProgram instead of ending the process.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "mainwindow/frmMain.h"
#include "support/site.h"
#include "ui/form.h"
#include "ui/msgbox.h"

namespace maintest {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest();
  ~MainWindowTest() override;

  frmMain& main() { return ui::form<frmMain>(); }
  dao::Database items() { return site.open("gTalm.mdb"); }
  void addItem(const std::string& item, const std::string& desc, const std::string& type = "PARTS");
  void addLot(const std::string& item, const std::string& warehouse, const std::string& location);
  // Fills the lists and the item list as the start-up does.
  void init();
  std::vector<std::string> listed();
  std::vector<std::string> boxTitles() const;

  QTemporaryDir dir;
  testsupport::TempSite site;
  ui::BoxScript boxes;
  int endProgramCalls = 0;
};

// A window of another area as the launchers see it: its name and the controls they set.
class StandInWindow : public ui::Form {
 public:
  StandInWindow(const char* name, std::span<const ui::ControlSpec> controls);
};

}  // namespace maintest
