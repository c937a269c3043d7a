/*
 * Fills the sibling add-ins' databases with sample rows: each exported function creates its files,
 * runs the table definitions and binds the rows to the "?" marks of an insert, except the mail
 * one, which only makes folders. Two of them also need the item database to exist with its tables:
 * the equipment function reads units from it, the maintenance function adds reservations to it.
 * Keys are repeated by hand across tables and functions, such as work order numbers, vendor
 * numbers and cost centers, so a change to one has to be carried to the others.
 */
#include "demosiblings.h"

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "demostock.h"
#include "schema/install.h"
#include "vb/variant.h"

namespace demo {

namespace {

namespace fs = std::filesystem;

using Rows = std::vector<dao::Params>;

// Makes missing parent folders first. The database comes back open and without tables; the caller
// creates them and closes it.
dao::Database createFile(const fs::path& file) {
  fs::create_directories(file.parent_path());
  return dao::CreateDatabase(file.string(), dao::databasePassword());
}

// The values of a row are bound by position, so their number and order must match the "?" marks in
// sql.
void insertRows(dao::Database& db, const char* sql, const Rows& rows) {
  for (const dao::Params& row : rows) db.Execute(sql, row);
}

// A table of one text column with its values and the saved query that lists them in order.
void addList(dao::Database& db, const std::string& table, const std::string& column, int size,
             const std::vector<std::string>& values, const std::string& query) {
  // Names cannot be bound as parameters, so they are joined into the text: "Curr", "CurrType" and
  // 10 give Create Table Curr ([CurrType] Text(10)). Pass only fixed names here; the values
  // themselves are bound.
  db.Execute("Create Table " + table + " ([" + column + "] Text(" + std::to_string(size) + "))");
  for (const std::string& value : values)
    db.Execute("Insert into " + table + " ([" + column + "]) values (?)", {value});
  // The order lives in the saved query, so callers may pass the values unsorted.
  db.CreateQueryDef(query, "Select [" + column + "] from " + table + " order by [" + column + "]");
}

// The units the sample items use, and a few more.
std::vector<std::string> unitsOf(const fs::path& itemsFile) {
  // The set drops duplicates: an item measured in EACH adds nothing to the EACH listed here. The
  // comparison is case-sensitive.
  std::set<std::string> units = {"EACH", "BOX", "CASE", "FOOT", "GALLON", "PAIR", "SET"};
  // Opened read-only, since the units are merely collected.
  dao::Database items = dao::OpenDatabase(itemsFile.string(), false, true);
  for (dao::Recordset rs = items.OpenRecordset("Select Distinct UnitofMeasure from gItems"); !rs.EOF_();
       rs.MoveNext()) {
    const vb::Variant unit = rs["UnitofMeasure"].Value();
    // Items without a unit, null or empty, would otherwise put a blank entry in the list.
    if (!unit.isNull() && !unit.asString().empty()) units.insert(unit.asString());
  }
  return {units.begin(), units.end()};
}

}  // namespace

// Run this once the items are stored: the Units table is a copy of the units in use at that moment
// and does not follow later changes.
void addEquipmentAddIn(const fs::path& folder, const fs::path& itemsFile) {
  dao::Database db = createFile(folder / "gEInfo.mdb");
  db.Execute(
      "Create Table Equip (e_ID Text(50), e_Desc Text(255), e_Model Text(50), e_Serial Text(50), "
      "e_Asset Text(50), e_Status Text(50), e_Location Text(100), e_Bldg Text(50), e_CostCenter Text(40), "
      "e_Curr Text(10), e_WidthUnit Text(20), e_HeightUnit Text(20), e_DepthUnit Text(20), "
      "e_WeightUnit Text(20), e_DateRetired Text(30))");
  // Id, description, model, serial, asset, state, location, building, cost center, retired on (a
  // blank while in service: the equipment add-in keeps no empty texts).
  const Rows equipment = {
      {SampleEquipment[0], "CHILLED WATER PUMP 1", "3X4-10", "RP-88213", "A-1001", "RUNNING", "MECH ROOM 1",
       "BUILDING 1", "HVAC", " "},
      {SampleEquipment[1], "PACKING LINE CONVEYOR", "CV-1200", "CV-55120", "A-2001", "DOWN", "PACKING LINE",
       "BUILDING 4", "PROD", " "},
      {SampleEquipment[2], "AIR COMPRESSOR 50HP", "RS-50", "AC-10931", "A-3001", "STANDBY", "COMPRESSOR ROOM",
       "BUILDING 4", "MAINT", " "},
      {SampleEquipment[3], "AIR HANDLER ROOF 2", "AH-20", "AH-44001", "A-4001", vb::Variant::null(), "ROOF 2",
       "BUILDING 1", "HVAC", " "},
      {"FRK-501", "FORKLIFT 5000LB (SOLD)", "FL-50", "FL-20931", "A-5001", "DOWN", "GARAGE", "GARAGE",
       "FLEET", "06/30/2023"},
  };
  // Each row binds ten values, ending with e_DateRetired; the currency and the four units come
  // after it as literals, the same for all equipment. A new bound column therefore has to go
  // before e_Curr.
  for (const dao::Params& e : equipment)
    db.Execute(
        "Insert into Equip (e_ID, e_Desc, e_Model, e_Serial, e_Asset, e_Status, e_Location, e_Bldg, "
        "e_CostCenter, e_DateRetired, e_Curr, e_WidthUnit, e_HeightUnit, e_DepthUnit, e_WeightUnit) values "
        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'USD', 'FOOT', 'FOOT', 'FOOT', 'POUND')",
        e);
  // The names must match the e_Status texts above. The roof air handler has a null status and so
  // matches no row here.
  db.Execute("Create Table OpStatus (Op_Status Text(50), OpState Text(50))");
  insertRows(db, "Insert into OpStatus (Op_Status, OpState) values (?, ?)",
             {{"RUNNING", "1"}, {"DOWN", "0"}, {"STANDBY", "2"}});
  std::vector<std::string> units = unitsOf(itemsFile);
  // POUND is added by hand because the equipment's weight unit uses it and the fixed units lack
  // it. It lands behind the sorted ones, which qryUnits evens out.
  units.push_back("POUND");
  addList(db, "Units", "Unit", 20, units, "qryUnits");
  addList(db, "Curr", "CurrType", 10, {"CAD", "EUR", "GBP", "USD"}, "qryCurr");
  // Covers the cost centers used by the equipment, the open work orders and the purchase lines, so
  // each of them can be found in the list.
  addList(db, "CostCenters", "Account", 40,
          {"ELEC", "FACILITIES", "FLEET", "HVAC", "MAINT", "PROD", "SAFETY"}, "qryCostCenters");
  // Table and column share a name, and the three values are the ones the equipment rows use in
  // e_Bldg.
  addList(db, "Building", "Building", 50, {"BUILDING 1", "BUILDING 4", "GARAGE"}, "qryBuilding");
  db.Close();
}

void addContactsAddIn(const fs::path& folder) {
  dao::Database db = createFile(folder / "gTessary.mdb");
  db.Execute(
      "Create Table Listing (Vendor_Number Long, Company_Name Text(100), Category Text(50), EMail Text(100), "
      "Phone Text(30))");
  // The missing mail addresses and phone are nulls, not empty texts, so the sample includes
  // companies without them.
  insertRows(
      db, "Insert into Listing (Vendor_Number, Company_Name, Category, EMail, Phone) values (?, ?, ?, ?, ?)",
      {{1, "ACME INDUSTRIAL SUPPLY", "VENDOR", "orders@acme.example.com", "555-0200"},
       {2, "NORTHERN BEARINGS", "MANUFACTURER", "sales@northern.example.com", "555-0300"},
       {3, "RIVERTON PUMP WORKS", "MANUFACTURER", "parts@riverton.example.com", "555-0400"},
       {4, "VOLTEK CONTROLS", "MANUFACTURER", vb::Variant::null(), "555-0500"},
       {5, "OLD PARTS CO", "INACTIVE", vb::Variant::null(), vb::Variant::null()}});
  db.Execute("Create Table tessary_g (VNum Long, Name Text(50), Title Text(50), [E-Mail] Text(100))");
  // VNum refers to Vendor_Number in Listing: companies 1, 3 and 4 have a contact, 2 and 5 have
  // none. [E-Mail] needs its brackets because of the hyphen.
  insertRows(db, "Insert into tessary_g (VNum, Name, Title, [E-Mail]) values (?, ?, ?, ?)",
             {{1, "DANA RIGGS", "Inside Sales", "dana.riggs@acme.example.com"},
              {3, "LEE MORROW", "Service Manager", "lee.morrow@riverton.example.com"},
              {4, "SAM ORTIZ", "Account Manager", vb::Variant::null()}});
  db.Close();
}

void addMaintenanceAddIn(const fs::path& folder, const fs::path& itemsFile) {
  // Shared by Parts, WOParts and cParts, which therefore keep the same six columns. The text
  // starts with a blank because it is appended directly to a table name; insertPart below lists
  // the columns in the same order.
  static const char* const partsColumns =
      " (WONum Text(20), TaskNum Text(10), Part Text(70), PartQty Text(20), PartCost Text(20), Inventoried "
      "Long)";
  static const char* const insertPart =
      " (WONum, TaskNum, Part, PartQty, PartCost, Inventoried) values (?, ?, ?, ?, ?, ?)";
  // The parts of the open work orders: inventoried ones are reserved in the item database.
  const Rows openParts = {{"WO-1001", "1", "BRG-6306-ZZ", "2.0", "14.20", 1},
                          {"WO-1001", "1", "PMP-SEAL-KIT", "1.0", "156.75", 1},
                          {"WO-1002", "1", "FLT-AIR-2020", "4.0", "12.40", 1},
                          {"WO-1002", "1", "DUCT TAPE (NON-STOCK)", "1.0", "6.00", 0},
                          {"WO-1003", "1", "SEAL-CR-12345", "4.0", "4.10", 1},
                          {"WO-1003", "1", "BLT-A42", "1.0", "11.35", 1}};
  // Read with at(), which throws for an unknown key, so each work order in openParts needs a title
  // here.
  const std::map<std::string, std::string> orderTitles = {{"WO-1001", "REPLACE PUMP SEAL"},
                                                          {"WO-1002", "CHANGE AIR FILTERS"},
                                                          {"WO-1003", "REBUILD CONVEYOR DRIVE"}};
  {
    dao::Database db = createFile(folder / "gTasks.mdb");
    db.Execute(std::string("Create Table Parts") + partsColumns);
    // In this table the WONum column holds the task PM-PUMP-Q, the key of the gTasks row below,
    // not a work order. The pointer from c_str() stays valid because the temporary string lives
    // until the call has returned.
    insertRows(db, (std::string("Insert into Parts") + insertPart).c_str(),
               {{"PM-PUMP-Q", "1", "PMP-SEAL-KIT", "1.0", "156.75", 1}});
    db.Execute(std::string("Create Table WOParts") + partsColumns);
    insertRows(db, (std::string("Insert into WOParts") + insertPart).c_str(), openParts);
    db.Execute(
        "Create Table gTasks (TaskNum Text(10), TaskDesc Text(100), IHCostC Text(50), ConCostC Text(50))");
    insertRows(db, "Insert into gTasks (TaskNum, TaskDesc, IHCostC, ConCostC) values (?, ?, ?, ?)",
               {{"PM-PUMP-Q", "QUARTERLY PUMP SERVICE", "MAINT", "MAINT"}});
    db.Execute(
        "Create Table OpenWO (WONum Text(20), TaskNum Text(10), WODesc Text(100), EquipID Text(50), "
        "IHCostC Text(50), ConCostC Text(50))");
    // The numbers must be those used in openParts, and EquipID takes its value from
    // SampleEquipment so that it matches an e_ID in gEInfo.mdb.
    insertRows(
        db,
        "Insert into OpenWO (WONum, TaskNum, WODesc, EquipID, IHCostC, ConCostC) values (?, ?, ?, ?, ?, ?)",
        {{"WO-1001", "1", orderTitles.at("WO-1001"), SampleEquipment[0], "MAINT", "MAINT"},
         {"WO-1002", "1", orderTitles.at("WO-1002"), SampleEquipment[3], "FACILITIES", "FACILITIES"},
         {"WO-1003", "1", orderTitles.at("WO-1003"), SampleEquipment[1], "PROD", "PROD"}});
    db.Close();
  }
  {
    dao::Database db = createFile(folder / "gWOC.mdb");
    db.Execute("Create Table WOC (WONum Text(20), TaskNum Text(10), RoutItem Text(70), CloseType Long)");
    // The two closed orders differ in CloseType, 0 and 1, and only WO-0990 has a part in cParts,
    // so an order without parts is covered too.
    insertRows(db, "Insert into WOC (WONum, TaskNum, RoutItem, CloseType) values (?, ?, ?, ?)",
               {{"WO-0990", "1", SampleEquipment[0], 0}, {"WO-0991", "1", SampleEquipment[1], 1}});
    db.Execute(std::string("Create Table cParts") + partsColumns);
    insertRows(db, (std::string("Insert into cParts") + insertPart).c_str(),
               {{"WO-0990", "1", "BRG-6306-ZZ", "1.0", "14.20", 1}});
    db.Close();
  }
  {
    // The stand-in's answer to "which work orders use this item": one line a part, tab-separated.
    std::ofstream orders(folder / "workorders.txt");
    for (const dao::Params& part : openParts)
      orders << part[0].asString() << '\t' << part[1].asString() << '\t'
             << orderTitles.at(part[0].asString()) << '\t'
             << part[2].asString() << '\t' << part[3].asString() << '\n';
  }
  dao::Database items = dao::OpenDatabase(itemsFile.string());
  // Five of the six parts are reserved; the duct tape has Inventoried 0 and is skipped. The values
  // are picked as part, quantity, work order (2, 3, 0) to suit the column order of InvReserved.
  for (const dao::Params& part : openParts)
    if (part[5].asLong() == 1)
      items.Execute(
          "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values (?, ?, ?, "
          "'02/12/2024 08:30:00 AM')",
          {part[2], part[3], part[0]});
  items.Close();
}

void addPurchasingAddIn(const fs::path& folder) {
  dao::Database db = createFile(folder / "gOBMain.mdb");
  db.Execute("Create Table Header (ID Long, PONum Text(20), Status Text(20), Vendor Text(100))");
  // Details points to these rows through ReqHeaderID: the open PO-5001 has two lines and the
  // closed PO-4990 has one.
  insertRows(
      db, "Insert into Header (ID, PONum, Status, Vendor) values (?, ?, ?, ?)",
      {{1, "PO-5001", "OPEN", "NORTHERN BEARINGS"}, {2, "PO-4990", "CLOSED", "ACME INDUSTRIAL SUPPLY"}});
  db.Execute(
      "Create Table Details (ReqHeaderID Long, ItemPN Text(70), ItemType Text(50), Qty Text(20), RQty "
      "Text(20), "
      "UOM Text(20), CostCenter Text(50), Curr Text(10))");
  // Each row binds five values; the item type, unit and currency are literals shared by all lines.
  insertRows(db,
             "Insert into Details (ReqHeaderID, ItemPN, ItemType, Qty, RQty, UOM, CostCenter, Curr) values "
             "(?, ?, 'INVENTORIED ITEM', ?, ?, 'EACH', ?, 'USD')",
             {{1, "BRG-UCP205", "6.0", "0.0", "PROD"},
              {1, "ELC-CONT-40A", "2.0", "1.0", "ELEC"},
              {2, "BLT-A42", "12.0", "12.0", "PROD"}});
  // Created without rows: this function only provides the table.
  db.Execute("Create Table InvReorder (Item Text(70), Warehouse Text(50), StockLoc Text(50), Qty Text(20))");
  db.Close();
}

void addMailAddIn(const fs::path& folder) {
  // Creates the program folder and its outbox in one call; folders that already exist are no
  // error.
  fs::create_directories(folder / "outbox");
}

}  // namespace demo
