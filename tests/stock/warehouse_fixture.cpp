#include "stock/warehouse_fixture.h"

#include <filesystem>

#include "browser/browserstate.h"
#include "browser/filterlists.h"
#include "host/context.h"
#include "host/options.h"
#include "schema/install.h"
#include "stock/stockstate.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"

namespace warehousetest {

namespace {

using K = ui::Kind;

const ui::FormSpec kMain{"frmMain", "Main", 12000, 9000};
// Style=2 makes the combo boxes drop-down lists, where a value can be picked but not typed.
const ui::ControlSpec kMainControls[] = {
    {K::ComboBox, "Combo1", "", 120, 120, 3000, 315, "Style=2"},
    {K::ComboBox, "Combo2", "", 120, 480, 3000, 315, "Style=2"},
    {K::ListBox, "List2", "", 120, 840, 3000, 2000},
    {K::PictureBox, "Picture3", "", 3300, 120, 900, 900},
    {K::PictureBox, "picFade", "", 3300, 1200, 3000, 120},
};

}  // namespace

StandInMain::StandInMain() : Form(kMain, kMainControls) {}

WarehouseTest::WarehouseTest() {
  host::options() = host::OptionsState{};
  stock::resetStockState();
  catalog::resetLookupState();
  browser::resetState();
  // Set after the reset, which would otherwise be free to discard it. It points at a member of
  // this fixture, so it is valid only while the fixture lives.
  browser::state().Window = &main;
  mainIn_ = std::make_unique<catalog::WindowStandIn>("frmMain", main);
  main.Load();
}

WarehouseTest::~WarehouseTest() {
  // The forms go first, while the main window and its registration still exist. The resets then
  // leave nothing of this test in the shared state for the next one.
  ui::destroyForms();
  mainIn_.reset();
  browser::resetState();
  catalog::resetLookupState();
  stock::resetStockState();
  host::options() = host::OptionsState{};
}

void WarehouseTest::addWarehouseRow(const std::string& name, const std::string& costCenter,
                                    const std::string& building, const std::string& locked,
                                    const std::string& state, const std::string& createdOn) {
  // The values follow the column order, not the parameter order: `building` fills Location, and
  // `createdOn` comes before `locked` and `state`. CreatedBy is the same for every row.
  exec("gTalm.mdb",
       "Insert into gWH (Warehouse, CostCenter, Location, CreatedOn, CreatedBy, Locked, State) values (?, ?, "
       "?, "
       "?, 'KEEPER', ?, ?)",
       {name, costCenter, building, createdOn, locked, state});
}

void WarehouseTest::addLocation(const std::string& warehouse, const std::string& location) {
  // The location is bound first, the reverse of the parameter order.
  exec("gTalm.mdb", "Insert into StockLoc (StkLoc, Warehouse) values (?, ?)", {location, warehouse});
}

void WarehouseTest::addStock(const std::string& warehouse, const std::string& location,
                             const std::string& quantity, const std::string& item) {
  addLot({item, warehouse, location, quantity});
}

std::vector<Row> WarehouseTest::locations() {
  return rows("gTalm.mdb", "Select Warehouse, StkLoc from StockLoc order by Warehouse, StkLoc");
}

std::vector<Row> WarehouseTest::warehouses() {
  return rows("gTalm.mdb",
              "Select Warehouse, CostCenter, Location, Locked, State from gWH order by Warehouse");
}

std::vector<Row> WarehouseTest::log() {
  std::vector<Row> out;
  // Picks columns by their position in the full log row, leaving out the item, the target place,
  // the quantity, the cost, the on-hand snapshots and the user. A change to the column order of
  // logRows() must be carried over here.
  for (const Row& r : logRows()) out.push_back({r[0], r[2], r[3], r[7], r[8], r[9], r[11], r[12]});
  return out;
}

std::vector<std::string> WarehouseTest::entries(ui::Form& w, const std::string& control) {
  std::vector<std::string> out;
  // The two kinds of control are read through different accessors, so the kind is checked before
  // either one is used.
  if (w.control(control).kind() == ui::Kind::ListBox) return w.list(control).items();
  ui::ComboBox& c = w.combo(control);
  for (int i = 0; i < c.ListCount(); ++i) out.push_back(c.List(i));
  return out;
}

void WarehouseTest::equipmentAddIn(const std::vector<std::string>& costCenters,
                                   const std::vector<std::string>& buildings) {
  const std::string folder = site.root() + "/dravlin";
  // The folder has to exist before the database can be created in it.
  std::filesystem::create_directories(folder);
  dao::Database db = dao::CreateDatabase(folder + "\\gEInfo.mdb", dao::databasePassword());
  // Each table gets a single column of size 50: Account in CostCenters, Building in Building.
  for (const auto& [table, column] :
       {std::pair{"CostCenters", "Account"}, std::pair{"Building", "Building"}}) {
    dao::TableDef def;
    def.Name = table;
    dao::FieldDef f;
    f.Name = column;
    f.Size = 50;
    def.Fields.push_back(f);
    db.CreateTable(def);
  }
  for (const std::string& c : costCenters) db.Execute("Insert into CostCenters (Account) values (?)", {c});
  for (const std::string& b : buildings) db.Execute("Insert into Building (Building) values (?)", {b});
  // The named queries sort, so a test may pass its cost centers and buildings in whatever order it
  // likes.
  db.CreateQueryDef("qryCostCenters", "Select Account from CostCenters order by Account");
  db.CreateQueryDef("qryBuilding", "Select Building from Building order by Building");
  db.Close();
  // Set last, once the database is complete and closed.
  host::ctx().DravlinDataPath = folder;
}

std::vector<Row> WarehouseTest::gridRows(ui::Form& w) {
  std::vector<Row> out;
  ui::FlexGrid& g = w.grid("Flx1");
  // Counts from row 0, so fixed heading rows, if the grid has them, are part of the result.
  for (int r = 0; r < g.Rows(); ++r) {
    Row row;
    for (int c = 0; c < g.Cols(); ++c) row.push_back(g.TextMatrix(r, c));
    out.push_back(row);
  }
  return out;
}

void WarehouseTest::fillMainFilters() {
  browser::LoadWarehouseFilter(main);
  browser::LoadStockLocationFilter(main);
}

}  // namespace warehousetest
