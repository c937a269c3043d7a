// A small catalogue for the hierarchy windows: items with relations (one cycle), substitutes,
// equipment assignments and item types, a stand-in main window, and helpers that read trees.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/mainstandin.h"
#include "support/site.h"
#include "ui/form.h"
#include "ui/msgbox.h"

namespace ui {
class TreeView;
}

namespace relationstest {

class HierarchyTest : public ::testing::Test {
 protected:
  HierarchyTest();
  ~HierarchyTest() override;

  // Every node: "text [image]", indented two blanks per level, in the order of adding.
  static std::vector<std::string> nodes(ui::TreeView& tree);
  // The boxes shown: "title|text".
  std::vector<std::string> shown() const;
  static std::vector<std::string> lines(const std::string& text);

  const testsupport::TempSite& templateFiles;
  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  testsupport::RegisteredMain main;
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

}  // namespace relationstest
