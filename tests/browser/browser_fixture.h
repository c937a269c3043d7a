// The browser's test bench: a temporary site, the window of the browser's controls, scripted
// message boxes, and the neighbours' services replaced by recorders.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "browser/browsercontrols.h"
#include "browser/browserstate.h"
#include "support/site.h"
#include "ui/form.h"
#include "ui/msgbox.h"

namespace browsertest {

// One row of gItems; the other columns stay Null.
struct ItemRow {
  std::string Item{}, Desc{}, ItemType{}, Active = "YES", Consigned = "NO";
};

class BrowserTest : public ::testing::Test {
 protected:
  BrowserTest();
  ~BrowserTest() override;

  dao::Database items() { return site.open("gTalm.mdb"); }
  void addItem(const ItemRow& row);
  void addLot(const std::string& item, const std::string& warehouse, const std::string& location,
              const std::string& quantity = "1.0", const std::string& received = "");
  void addMfgVend(const std::string& item, const std::string& type, const std::string& company,
                  const std::string& model, const std::string& cpu = "", const std::string& active = "1");
  void addAssociation(const std::string& item, const std::string& equipment);
  // Fills the six filter lists from the site and selects their ALL entries.
  void fillFilterLists();
  // Selects a filter entry with events running, as the user picks it.
  void pick(const char* list, const std::string& text);
  std::vector<std::string> listed();
  std::vector<std::string> shownBoxes() const;

  testsupport::TempSite site;
  ui::BoxScript boxes;
  std::unique_ptr<browser::frmBrowserControls> window;
  ui::Form& w;
  int detailsShown = 0;  // calls of ShowItemDetails
};

// A site folder of a sibling add-in holding one database file with the given tables.
std::string siblingFolder(const testsupport::TempSite& site, const std::string& name, const std::string& file,
                          const std::vector<std::string>& ddl);

}  // namespace browsertest
