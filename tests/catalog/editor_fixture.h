// The item catalog's test bench: a temporary site with the three sibling add-ins' databases,
// the window of the browser's controls standing in for the main window, scripted message boxes,
// and helpers that add rows and read tables back as "a|b|c" lines.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "browser/browsercontrols.h"
#include "dao/dao.h"
#include "support/site.h"
#include "ui/form.h"
#include "ui/msgbox.h"

namespace catalogtest {

class CatalogTest : public ::testing::Test {
 protected:
  CatalogTest();
  ~CatalogTest() override;

  dao::Database items() const { return site.open("gTalm.mdb"); }
  dao::Database log() const { return site.open("gXact.mdb"); }
  dao::Database sibling(const std::string& folder, const std::string& file) const;

  // gItems row with the columns the editor needs; `extra` sets more as "Column=value".
  void addItem(const std::string& item, const std::string& desc,
               std::initializer_list<const char*> extra = {});
  // Stock locations (StockLoc rows), each "WAREHOUSE/LOCATION": where the item save may place lots.
  void addStockLocations(std::initializer_list<const char*> places);
  void addLot(const std::string& item, const std::string& warehouse, const std::string& location,
              const std::string& quantity, const std::string& reorderPoint = "1.0");
  void addMfgVend(const std::string& item, const std::string& type, const std::string& company,
                  const std::string& cpu, const std::string& active = "1", const std::string& model = "");
  // Runs an action query on a database with bound values.
  static void exec(dao::Database&& db, const std::string& sql, const dao::Params& params = {});
  // The rows of a query, each "v1|v2|..." (Null as "").
  static std::vector<std::string> rows(dao::Database&& db, const std::string& sql,
                                       const dao::Params& params = {});

  // The main list rebuilt and the entry of `item` selected (the detail pane shows its number).
  void selectInMain(const std::string& item);
  // Opens `item` with the main window's Edit command; `steps` run while the editor is shown (the
  // stock levels window, where opened, is accepted unchanged), then Save is clicked. Returns
  // whether the editor closed (saved); an editor left open is closed.
  bool editAndSave(const std::string& item, const std::function<void(ui::Form&)>& steps);
  std::vector<std::string> shownBoxes() const;
  // The manufacturer/vendor fields of `w` (the row editor, the mass change) with a cost pasted
  // into Text14 for each case typing could not give and for costs from the bound on, then "A|B"
  // into Text8 and Text9, `save`
  // pressed after each: whether every paste got its refusal.
  bool supplierFieldPastesRefused(ui::Form& w, const char* save);

  testsupport::TempSite site;
  ui::BoxScript boxes;
  std::unique_ptr<browser::frmBrowserControls> main;
  std::string dravlin, sorbeck, ombrane;
};

}  // namespace catalogtest
