// The test bench of the stock transaction engine: a temporary site with items, warehouses and
// lots made to measure, scripted message boxes and modal windows, the host log in a folder of
// the site, and readers of the rows the engines leave behind.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/site.h"
#include "ui/form.h"
#include "ui/msgbox.h"

namespace enginetest {

using Row = std::vector<std::string>;

struct ItemSpec {
  std::string Item;
  std::string StockMeth = "NONE";
  std::string Expires = "NO";
  std::string DAR = "0";
  std::string Cost = "1.50";
  std::string Active = "YES";
  std::string UseWHCC = "YES";
  std::string CostCenter = "CC-ITEM";
  std::string Desc = "";
};

struct LotSpec {
  std::string Item, Warehouse, StockLoc, Quantity;
  std::string DateReceived = "01/15/2024 10:00:00 AM";
  std::string Cost = "2.00";
  std::string MaxQty = "100.0";
  std::string ReOrderPT = "1.0";
  std::string ReOrderQty = "5.0";
  std::string UserReceived = "KEEPER";
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  void addItem(const ItemSpec& item);
  void addWarehouse(const std::string& warehouse, const std::string& locked = "0",
                    const std::string& state = "0", const std::string& costCenter = "CC-WH");
  void addLot(const LotSpec& lot);
  // Runs an action query on a data file of the site.
  void exec(const std::string& file, const std::string& sql, const std::vector<std::string>& params = {});
  // Every row of a query on a data file, each value as text (Null as "").
  std::vector<Row> rows(const std::string& file, const std::string& sql);
  // The lots of an item: InvID, Warehouse, StockLoc, Quantity, DateReceived, Cost, ReOrderPT,
  // ReOrderQty, MaxQty, UserReceived, in InvID order.
  std::vector<Row> lots(const std::string& item);
  // The log rows: xType, xItem, xFromWH, xFromST, xToWH, xToST, xQty, xPrev, xNew, Notes, xCost,
  // xCostCenter, xCustNotes, xSLohq, xTOTohq, xUser, in txID order.
  std::vector<Row> logRows();
  // Texts of the host log's lines.
  std::vector<std::string> hostLog() const;
  // Titles of the boxes shown so far.
  std::vector<std::string> boxTitles() const;
  // Makes every later change of a table fail while `condition` holds for the row (a trigger in
  // the data file): "new.StockLoc = 'B2'".
  void failOn(const std::string& file, const std::string& table, const std::string& event,
              const std::string& condition);
  void setOption(int n, bool on);
  // The check-out details window filled for a check-out of the item at MAIN / A1.
  ui::Form& checkOutWindow(const std::string& item, const std::string& method, const std::string& quantity,
                           const std::string& workOrder = "");
  // The maintenance add-in's data folder with gTasks.mdb (OpenWO, WOParts) and gWOC.mdb (WOC,
  // cParts), set as SorbeckDataPath; open work orders 000042 (task T1) and *7 (task T7), closed
  // 000050 (task C1), skipped 000060.
  void addMaintenanceAddIn();

  // The data files of a current installation, made once per test program and copied into each
  // test's site.
  struct TemplateFiles {
    TemplateFiles();
  } templateFiles;
  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

}  // namespace enginetest
