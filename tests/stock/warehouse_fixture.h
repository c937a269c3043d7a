// The test bench of the warehouse and stock-location windows: the engine's bench (a site,
// scripted boxes and modal windows, the log readers) with a stand-in main window holding the two
// filter lists and the pictures the windows copy, and helpers for warehouse rows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalog/lookupstate.h"
#include "stock/engine_fixture.h"
#include "ui/form.h"

namespace warehousetest {

using enginetest::Row;

// The main window's controls the warehouse windows read and fill.
class StandInMain : public ui::Form {
 public:
  StandInMain();
};

class WarehouseTest : public enginetest::EngineTest {
 protected:
  WarehouseTest();
  ~WarehouseTest() override;

  // A gWH row with every column.
  void addWarehouseRow(const std::string& name, const std::string& costCenter = "CC1",
                       const std::string& building = "B1", const std::string& locked = "0",
                       const std::string& state = "0",
                       const std::string& createdOn = "12/13/2026 03:15:24 PM");
  void addLocation(const std::string& warehouse, const std::string& location);
  // A lot of `quantity` of item I1 (stock levels 1, 5, 100) at the location.
  void addStock(const std::string& warehouse, const std::string& location,
                const std::string& quantity = "1.0", const std::string& item = "I1");
  // Warehouse and StkLoc of every StockLoc row, ordered.
  std::vector<Row> locations();
  // Warehouse, CostCenter, Location, Locked, State of every gWH row, ordered.
  std::vector<Row> warehouses();
  // xType, xFromWH, xFromST, xPrev, xNew, Notes, xCostCenter, xCustNotes of every log row.
  std::vector<Row> log();
  // The entries of a list or combo box.
  static std::vector<std::string> entries(ui::Form& w, const std::string& control);
  // The equipment add-in with these cost centers and buildings (DravlinDataPath set).
  void equipmentAddIn(const std::vector<std::string>& costCenters, const std::vector<std::string>& buildings);
  // Every cell of the window's grid Flx1, row by row.
  static std::vector<Row> gridRows(ui::Form& w);
  // The main window's filters filled as at start-up.
  void fillMainFilters();

  StandInMain main;

 private:
  std::unique_ptr<catalog::WindowStandIn> mainIn_;
};

}  // namespace warehousetest
