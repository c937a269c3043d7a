/*
 * Fills the add-in's item database with sample rows. The kItems table feeds three steps:
 * addSubTypes collects its sub-types, addItems writes its rows, and addLots takes each lot's cost
 * from it through costOf. The other functions carry literal rows of their own, which repeat item
 * and warehouse names by hand and have to agree with it. addSampleStock opens the database, passes
 * that one handle through the add functions and closes it. All rows go in as plain inserts, with
 * no check for rows already there.
 */
#include "demostock.h"

#include <algorithm>
#include <string>
#include <vector>

#include "schema/tables.h"

namespace demo {

namespace {

using Row = dao::Params;

// Binds a row's values to the question marks by position, so each row needs as many values as sql
// has marks, in the same order. An exception from Execute leaves the remaining rows unwritten.
void insert(dao::Database& db, const char* sql, const std::vector<Row>& rows) {
  for (const Row& row : rows) db.Execute(sql, row);
}

// Item, description, type, sub-type, unit, cost, consigned, cost center, uses the warehouse's
// cost center, usage state, stocking method, expires, days until a lot expires.
struct Item {
  // The rows of kItems fill these members by position, and all but dar are text, so two swapped
  // values still compile and land in the wrong column.
  const char *item, *desc, *type, *subType, *unit, *cost;
  // The rows use three states for active: YES, NO and CON, the last on the two fasteners and the
  // gloves.
  const char *consigned, *costCenter, *useWHCC, *active, *stockMeth, *expires;
  // 0 where expires is NO; the grease has 365 and the hydraulic oil 730.
  int dar;
};

// clang-format off
const Item kItems[] = {
  {"BRG-6204-2RS",   "BALL BEARING 6204-2RS 20X47X14MM",        "BEARINGS",    "BALL",       "EACH",  "8.75",   "NO",  "MAINT", "NO",  "YES", "FIFO", "NO",    0},
  {"BRG-6306-ZZ",    "BALL BEARING 6306-ZZ 30X72X19MM",         "BEARINGS",    "BALL",       "EACH",  "14.20",  "NO",  "MAINT", "NO",  "YES", "FIFO", "NO",    0},
  {"BRG-UCP205",     "PILLOW BLOCK BEARING UCP205 25MM BORE",   "BEARINGS",    "MOUNTED",    "EACH",  "31.50",  "NO",  "MAINT", "YES", "YES", "FIFO", "NO",    0},
  {"BLT-A42",        "V-BELT A42 CLASSIC 1/2 X 44",             "BELTS",       "V-BELT",     "EACH",  "11.35",  "NO",  "MAINT", "NO",  "YES", "NONE", "NO",    0},
  {"BLT-B55",        "V-BELT B55 CLASSIC 21/32 X 58",           "BELTS",       "V-BELT",     "EACH",  "16.80",  "NO",  "MAINT", "NO",  "YES", "NONE", "NO",    0},
  {"BLT-3VX500",     "COGGED V-BELT 3VX500",                    "BELTS",       "COGGED",     "EACH",  "22.40",  "NO",  "PROD",  "NO",  "YES", "NONE", "NO",    0},
  {"CHN-60-10FT",    "ROLLER CHAIN #60 RIVETED 10 FT",          "POWER TRANS", "CHAIN",      "BOX",   "74.10",  "NO",  "MAINT", "NO",  "YES", "FIFO", "NO",    0},
  {"CPL-L100-SPD",   "JAW COUPLING SPIDER L100 NBR",            "POWER TRANS", "COUPLING",   "EACH",  "9.60",   "NO",  "MAINT", "NO",  "YES", "FIFO", "NO",    0},
  {"ELC-CONT-40A",   "CONTACTOR 3 POLE 40A 120V COIL",          "ELECTRICAL",  "CONTROL",    "EACH",  "118.00", "NO",  "ELEC",  "NO",  "YES", "FIFO", "NO",    0},
  {"ELC-FUSE-30A",   "FUSE 30A 600V CLASS J TIME DELAY",        "ELECTRICAL",  "PROTECTION", "EACH",  "12.95",  "NO",  "ELEC",  "NO",  "YES", "FIFO", "NO",    0},
  {"ELC-PROX-M18",   "INDUCTIVE PROX SENSOR M18 PNP N.O.",      "ELECTRICAL",  "SENSOR",     "EACH",  "64.25",  "YES", "ELEC",  "NO",  "YES", "FIFO", "NO",    0},
  {"FLT-AIR-2020",   "PLEATED AIR FILTER 20X20X2 MERV 8",       "FILTERS",     "AIR",        "CASE",  "38.40",  "NO",  "HVAC",  "NO",  "YES", "FIFO", "NO",    0},
  {"FLT-HYD-10M",    "HYDRAULIC FILTER ELEMENT 10 MICRON",      "FILTERS",     "HYDRAULIC",  "EACH",  "46.15",  "NO",  "MAINT", "NO",  "YES", "FIFO", "NO",    0},
  {"FLT-OIL-51515",  "SPIN-ON OIL FILTER 51515",                "FILTERS",     "OIL",        "EACH",  "7.85",   "NO",  "FLEET", "NO",  "YES", "FIFO", "NO",    0},
  {"FST-HHCS-1213",  "HEX CAP SCREW 1/2-13 X 2 GR8 ZINC",       "FASTENERS",   "SCREW",      "BOX",   "21.00",  "NO",  "MAINT", "NO",  "CON", "NONE", "NO",    0},
  {"FST-NUT-M12",    "HEX NUT M12 CLASS 10 ZINC",               "FASTENERS",   "NUT",        "BOX",   "6.30",   "NO",  "MAINT", "NO",  "CON", "NONE", "NO",    0},
  {"LUB-EP2-14OZ",   "EP2 LITHIUM GREASE 14 OZ CARTRIDGE",      "LUBRICANTS",  "GREASE",     "EACH",  "5.45",   "NO",  "MAINT", "NO",  "YES", "FIFO", "YES", 365},
  {"LUB-ISO68-5G",   "HYDRAULIC OIL ISO 68 5 GAL PAIL",         "LUBRICANTS",  "OIL",        "PAIL",  "89.90",  "NO",  "MAINT", "NO",  "YES", "FIFO", "YES", 730},
  {"MTR-5HP-184T",   "MOTOR 5HP 1800RPM 184T TEFC 460V",        "MOTORS",      "AC MOTOR",   "EACH",  "612.00", "NO",  "PROD",  "NO",  "NO",  "LIFO", "NO",    0},
  {"PMP-IMP-3X4",    "PUMP IMPELLER 3X4-10 CD4MCU",             "PUMPS",       "IMPELLER",   "EACH",  "842.50", "YES", "PROD",  "NO",  "YES", "FIFO", "NO",    0},
  {"PMP-SEAL-KIT",   "MECHANICAL SEAL KIT 1.625 TYPE 21",       "PUMPS",       "SEAL",       "KIT",   "156.75", "NO",  "PROD",  "NO",  "YES", "FIFO", "NO",    0},
  {"SEAL-CR-12345",  "OIL SEAL 1.25 X 1.75 X .25 NITRILE",      "SEALS",       "LIP SEAL",   "EACH",  "4.10",   "NO",  "MAINT", "NO",  "YES", "FIFO", "NO",    0},
  {"SEAL-OR-222",    "O-RING 222 VITON 75A",                    "SEALS",       "O-RING",     "BAG",   "18.60",  "NO",  "MAINT", "NO",  "YES", "FIFO", "NO",    0},
  {"SFT-GLOVE-L",    "NITRILE GLOVES LARGE BOX OF 100",         "SAFETY",      "PPE",        "BOX",   "13.25",  "NO",  "SAFETY","NO",  "CON", "NONE", "NO",    0},
  {"VLV-BALL-1IN",   "BALL VALVE 1 IN NPT 316 STAINLESS",       "VALVES",      "BALL VALVE", "EACH",  "58.70",  "NO",  "MAINT", "NO",  "YES", "FIFO", "NO",    0},
};
// clang-format on

std::string costOf(const std::string& item) {
  // The first row with exactly this id wins, so ids must stay unique in kItems; BRG-6204-2RS
  // yields 8.75.
  for (const Item& i : kItems)
    if (item == i.item) return i.cost;
  // An id that kItems lacks gets a zero cost instead of an error, so a misspelt item in a lot is
  // not reported here.
  return "0.00";
}

}  // namespace

void addWarehouses(dao::Database& items) {
  insert(items,
         "Insert into gWH (Warehouse, CostCenter, Location, CreatedOn, CreatedBy, Locked, State) "
         "values (?, ?, ?, ?, ?, ?, ?)",
         {{"MAIN STORES", "MAINT", "BUILDING 1", "01/06/2023 08:00:00 AM", "ADMINISTRATOR", "0", "0"},
          {"NORTH CRIB", "PROD", "BUILDING 4", "03/14/2023 10:30:00 AM", "ADMINISTRATOR", "0", "0"},
          {"FLEET SHOP", "FLEET", "GARAGE", "05/02/2023 01:15:00 PM", "ADMINISTRATOR", "0", "1"}});
  // Each lot in addLots must name one of these pairs. Keep location names distinct between
  // warehouses: addSampleTransactions updates a lot by item and location alone, so an item lying
  // in two equally named locations would have both changed.
  insert(items, "Insert into StockLoc (StkLoc, Warehouse) values (?, ?)",
         {{"A-01", "MAIN STORES"},
          {"A-02", "MAIN STORES"},
          {"B-01", "MAIN STORES"},
          {"B-02", "MAIN STORES"},
          {"C-01", "MAIN STORES"},
          {"BIN-1", "NORTH CRIB"},
          {"BIN-2", "NORTH CRIB"},
          {"RACK-1", "NORTH CRIB"},
          {"SHELF-1", "FLEET SHOP"},
          {"SHELF-2", "FLEET SHOP"}});
}

void addItemTypes(dao::Database& items) {
  // Must cover each type used in kItems. Unlike the sub-types, the list is not derived from it, so
  // an item with a new type needs an entry here too.
  for (const char* type : {"BEARINGS", "BELTS", "ELECTRICAL", "FASTENERS", "FILTERS", "LUBRICANTS", "MOTORS",
                           "POWER TRANS", "PUMPS", "SAFETY", "SEALS", "VALVES"})
    items.Execute("Insert into ItemType (Type) values (?)", {type});
}

// Derives the rows from kItems in order of first use. The 25 items give 22 rows, because BALL,
// V-BELT and OIL each occur twice.
void addSubTypes(dao::Database& items) {
  std::vector<std::string> added;
  for (const Item& i : kItems) {
    // OIL occurs under both FILTERS and LUBRICANTS, but the row holds the name alone, so it is
    // written once. The search compares text, not pointers, because added holds std::string.
    if (std::find(added.begin(), added.end(), i.subType) != added.end()) continue;
    added.push_back(i.subType);
    items.Execute("Insert into SubType (SubType) values (?)", {i.subType});
  }
}

// Joins fourteen bound values with constants shared by the sample items: the currency, a fixed
// update stamp, and a single space for text without a value, such as ImagePath.
void addItems(dao::Database& items) {
  // The bound values follow the question marks, not the column list: 'USD' sits between cost and
  // consigned without a mark. The last value becomes Notes and is built from the type, so the
  // first item gets "Stocked for the plant's BEARINGS spares."
  for (const Item& i : kItems)
    items.Execute(
        "Insert into gItems (Item, [Desc], ItemType, SubType, UnitofMeasure, Cost, Currency, Consigned, "
        "CostCenter, UseWHCC, Active, StockMeth, Expires, DAR, Weight, Volume, Notes, ImagePath, HazMatInd, "
        "LastUpdated, LastUpdatedBy, ROReq) values (?, ?, ?, ?, ?, ?, 'USD', ?, ?, ?, ?, ?, ?, ?, ' ', ' ', "
        "?, "
        "' ', ' ', '02/12/2024 09:41:07 AM', 'ADMINISTRATOR', '0')",
        {i.item, i.desc, i.type, i.subType, i.unit, i.cost, i.consigned, i.costCenter, i.useWHCC, i.active,
         i.stockMeth, i.expires, i.dar, std::string("Stocked for the plant's ") + i.type + " spares."});
}

// The quantities are tied to the movements in addSampleTransactions. Its transfer of BRG-6204-2RS
// takes A-01 from 30.0 to 24.0 and BIN-1 from 0.0 to 6.0 by an update, which needs the empty crib
// row to exist. The two grease lots in C-01 make 40.0 + 24.0 = 64.0, the level logged after their
// check-in, and the air filter already stands at the 6.0 left by its check-out.
void addLots(dao::Database& items) {
  // Item, warehouse, stock location, quantity, reorder point, reorder quantity, maximum, received.
  const std::vector<Row> lots = {
      // The opening stock of the bearing; the sample transactions move 6 of it to the crib.
      {"BRG-6204-2RS", "MAIN STORES", "A-01", "30.0", "10.0", "20.0", "40.0", "01/08/2024 07:45:00 AM"},
      {"BRG-6204-2RS", "NORTH CRIB", "BIN-1", "0.0", "4.0", "8.0", "12.0", "01/09/2024 02:10:00 PM"},
      {"BRG-6306-ZZ", "MAIN STORES", "A-01", "8.0", "4.0", "8.0", "16.0", "11/20/2023 09:00:00 AM"},
      {"BRG-UCP205", "MAIN STORES", "A-02", "3.0", "4.0", "6.0", "10.0", "10/02/2023 11:30:00 AM"},
      {"BLT-A42", "MAIN STORES", "B-01", "12.0", "6.0", "12.0", "24.0", "12/11/2023 08:20:00 AM"},
      {"BLT-B55", "MAIN STORES", "B-01", "9.0", "6.0", "12.0", "24.0", "12/11/2023 08:20:00 AM"},
      {"BLT-3VX500", "NORTH CRIB", "RACK-1", "4.0", "2.0", "4.0", "8.0", "09/18/2023 03:40:00 PM"},
      {"CHN-60-10FT", "MAIN STORES", "C-01", "2.0", "1.0", "2.0", "4.0", "08/30/2023 10:05:00 AM"},
      {"CPL-L100-SPD", "MAIN STORES", "A-02", "15.0", "5.0", "10.0", "20.0", "01/22/2024 01:00:00 PM"},
      {"ELC-CONT-40A", "MAIN STORES", "C-01", "2.0", "2.0", "2.0", "4.0", "07/14/2023 09:15:00 AM"},
      {"ELC-FUSE-30A", "MAIN STORES", "C-01", "30.0", "12.0", "24.0", "48.0", "02/01/2024 08:00:00 AM"},
      {"ELC-PROX-M18", "NORTH CRIB", "BIN-2", "5.0", "2.0", "4.0", "8.0", "01/30/2024 04:45:00 PM"},
      {"FLT-AIR-2020", "MAIN STORES", "B-02", "6.0", "4.0", "6.0", "12.0", "01/05/2024 07:30:00 AM"},
      {"FLT-HYD-10M", "MAIN STORES", "B-02", "4.0", "2.0", "4.0", "8.0", "12/19/2023 10:50:00 AM"},
      {"FLT-OIL-51515", "FLEET SHOP", "SHELF-1", "18.0", "6.0", "12.0", "24.0", "02/06/2024 09:10:00 AM"},
      {"FST-HHCS-1213", "MAIN STORES", "A-02", "7.0", "2.0", "5.0", "10.0", "11/02/2023 02:25:00 PM"},
      {"FST-NUT-M12", "MAIN STORES", "A-02", "11.0", "2.0", "5.0", "12.0", "11/02/2023 02:25:00 PM"},
      {"LUB-EP2-14OZ", "MAIN STORES", "C-01", "40.0", "12.0", "24.0", "60.0", "03/01/2023 08:00:00 AM"},
      {"LUB-EP2-14OZ", "MAIN STORES", "C-01", "24.0", "12.0", "24.0", "60.0", "01/15/2024 08:00:00 AM"},
      {"LUB-ISO68-5G", "FLEET SHOP", "SHELF-2", "6.0", "2.0", "4.0", "8.0", "10/10/2023 12:00:00 PM"},
      {"MTR-5HP-184T", "NORTH CRIB", "RACK-1", "1.0", "1.0", "1.0", "2.0", "06/06/2022 03:00:00 PM"},
      {"PMP-IMP-3X4", "NORTH CRIB", "RACK-1", "2.0", "1.0", "1.0", "2.0", "04/19/2023 09:30:00 AM"},
      {"PMP-SEAL-KIT", "NORTH CRIB", "BIN-2", "3.0", "2.0", "2.0", "4.0", "12/04/2023 11:00:00 AM"},
      {"SEAL-CR-12345", "MAIN STORES", "B-01", "16.0", "8.0", "16.0", "32.0", "01/18/2024 10:40:00 AM"},
      {"SEAL-OR-222", "MAIN STORES", "B-01", "5.0", "2.0", "4.0", "8.0", "01/18/2024 10:40:00 AM"},
      {"SFT-GLOVE-L", "MAIN STORES", "A-01", "22.0", "10.0", "20.0", "40.0", "02/08/2024 07:55:00 AM"},
      {"VLV-BALL-1IN", "MAIN STORES", "C-01", "4.0", "2.0", "4.0", "8.0", "09/27/2023 01:35:00 PM"},
  };
  for (const Row& lot : lots) {
    // The table rows are const and hold eight values while the statement takes ten, so a copy is
    // extended with the receiving user and then the cost.
    Row row = lot;
    row.push_back("ADMINISTRATOR");
    // Looked up by item, so both grease lots get 5.45 whatever their receipt date.
    row.push_back(costOf(lot[0].asString()));
    items.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
        "DateReceived, "
        "UserReceived, Cost) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        row);
  }
}

// Unit costs are typed here, not read from kItems. They equal the item's cost except in the vendor
// row of BRG-6204-2RS, 9.10 against 8.75, so a changed cost needs changing in both places.
void addSuppliers(dao::Database& items) {
  // Item, "1" manufacturer or "2" vendor, company, its part number, model, cost per unit, lead time.
  insert(items,
         "Insert into MfgVend (Mitem, Type, CompName, OrgPartNo, Model, CPU, LeadTime, Active) "
         "values (?, ?, ?, ?, ?, ?, ?, '1')",
         {{"BRG-6204-2RS", "1", "NORTHERN BEARINGS", "6204-2RSJEM", "6204", "8.75", "1 WEEK"},
          {"BRG-6204-2RS", "2", "ACME INDUSTRIAL SUPPLY", "AIS-44120", "6204", "9.10", "2 DAYS"},
          {"BRG-6306-ZZ", "1", "NORTHERN BEARINGS", "6306-ZZC3", "6306", "14.20", "1 WEEK"},
          {"BRG-UCP205", "1", "NORTHERN BEARINGS", "UCP205-16", "UCP205", "31.50", "2 WEEKS"},
          {"BLT-A42", "2", "ACME INDUSTRIAL SUPPLY", "AIS-A42", "A42", "11.35", "2 DAYS"},
          {"BLT-B55", "2", "ACME INDUSTRIAL SUPPLY", "AIS-B55", "B55", "16.80", "2 DAYS"},
          {"ELC-CONT-40A", "1", "VOLTEK CONTROLS", "VC-40-3-120", "VC40", "118.00", "3 WEEKS"},
          {"ELC-PROX-M18", "1", "VOLTEK CONTROLS", "PX18-PNO", "PX18", "64.25", "1 WEEK"},
          {"FLT-HYD-10M", "2", "ACME INDUSTRIAL SUPPLY", "AIS-HF10", "HF-10", "46.15", "1 WEEK"},
          {"PMP-IMP-3X4", "1", "RIVERTON PUMP WORKS", "RPW-3410-IMP", "3X4-10", "842.50", "6 WEEKS"},
          {"PMP-SEAL-KIT", "1", "RIVERTON PUMP WORKS", "RPW-T21-1625", "3X4-10", "156.75", "2 WEEKS"},
          {"VLV-BALL-1IN", "2", "ACME INDUSTRIAL SUPPLY", "AIS-BV1-316", "BV-316", "58.70", "3 DAYS"}});
}

// The equipment ids repeat those of SampleEquipment, which is not read here, so a renamed id must
// be changed in both.
void addAssociations(dao::Database& items) {
  insert(items, "Insert into gAssoc (aItem, AssocItem) values (?, ?)",
         {{"PMP-IMP-3X4", "PMP-101"},
          {"PMP-SEAL-KIT", "PMP-101"},
          {"BRG-6306-ZZ", "PMP-101"},
          {"BLT-A42", "CNV-201"},
          {"BRG-UCP205", "CNV-201"},
          {"CHN-60-10FT", "CNV-201"},
          {"FLT-AIR-2020", "AHU-401"},
          {"BLT-B55", "AHU-401"},
          {"FLT-HYD-10M", "CMP-301"}});
}

void addAlertsAndNotifications(dao::Database& items) {
  // One alert type can have a row per account with its own priority: BELOW REORDER POINT is HIGH
  // for the administrator and MEDIUM for the other account.
  insert(items, "Insert into Alerts (AlertUser, AlertType, AlertPr) values (?, ?, ?)",
         {{"ADMINISTRATOR", "BELOW REORDER POINT", "HIGH"},
          {"PAT STOCKMAN", "BELOW REORDER POINT", "MEDIUM"},
          {"ADMINISTRATOR", "DELETED", "URGENT"},
          {"PAT STOCKMAN", "ADDED", "LOW"}});
  // Rules use codes of their own, not the alert types above, with one row per account and rule.
  insert(items, "Insert into NotifyRules (Account, Rule) values (?, ?)",
         {{"PAT STOCKMAN", "REORDERPT"},
          {"ADMINISTRATOR", "REORDERPT"},
          {"PAT STOCKMAN", "OUTITEM"},
          {"PAT STOCKMAN", "XFERITEM"}});
}

// Has to run before addSampleTransactions, whose updates change lots that addLots inserts. The
// tables must already be in place, as nothing here creates them.
void addSampleStock(const std::string& dataPath) {
  dao::Database items = dao::OpenDatabase(dataPath + "\\" + schema::file::gTalm);
  // No function reads rows back; the order puts warehouses, types and items ahead of the lots,
  // suppliers and associations that name them.
  addWarehouses(items);
  addItemTypes(items);
  addSubTypes(items);
  addItems(items);
  addLots(items);
  addSuppliers(items);
  addAssociations(items);
  addAlertsAndNotifications(items);
  // Reached only when each insert succeeded; an exception passes to the caller with the earlier
  // statements already executed.
  items.Close();
}

}  // namespace demo
