/*
 * Describes the tables and saved queries of the database files as plain data, in one version for a
 * new installation and one for a fully upgraded file. Small builders take a `current` flag and
 * vary or append columns; layout() runs them on its first call and keeps the lists, and the public
 * look-ups hand out references into those lists. The upgrade code reads the same definitions
 * through currentTable() and the shared builders, so an edit here also changes what existing files
 * are given. Nothing here opens or alters a database.
 */
#include "schema/tables.h"

#include <stdexcept>
#include <string>

#include "schema/fielddefs.h"
#include "schema/sqltexts.h"
#include "vb/strings.h"

namespace schema {

namespace {

using dao::IndexDef;
using dao::TableDef;

// ---- gTalm.mdb ----------------------------------------------------------------------------------

// gItems columns 1 to 19, the same in every layout except the size rules of CostCenter.
std::vector<dao::FieldDef> itemHead(bool current) {
  // The position of a column in this list is its position in the table, and both gItems builders
  // append after column 19. A column inserted here therefore shifts the later ones in both
  // layouts.
  return {text("Item", 70),       text("Desc", 255),
          text("ItemType", 255),  text("Weight", 20),
          text("Volume", 20),     text("UnitofMeasure", 50),
          text("Cost", 50),       text("Currency", 30),
          text("Consigned", 3),   current ? retypedText("CostCenter", 40) : text("CostCenter", 40),
          text("UseWHCC", 3),     text("Active", 3),
          memo("Notes"),          text("StockMeth", 10),
          text("Expires", 3),     longField("DAR"),
          memo("ConsignDetails"), memo("OrderDetails"),
          memo("HazMatDetails")};
}

// The current layout is not the installed one plus extras: OrgMfg, MfgPart, Model, LeadTime and
// Parent of the installed table are absent here. Both versions come to 25 columns (19 + 6), so a
// column count cannot tell them apart; test for a name such as SubType instead.
TableDef gItemsCurrent() {
  TableDef t{table::gItems, itemHead(true), {index("gItems_Item", {"Item"})}};
  for (auto& f : std::vector<dao::FieldDef>{retypedText("ImagePath", 255), text("HazMatInd", 5),
                                            text("LastUpdated", 30, false), text("LastUpdatedBy", 30, false),
                                            text("ROReq", 255, false), text("SubType", 255)})
    t.Fields.push_back(f);
  return t;
}

TableDef gItemsInstall() {
  TableDef t{table::gItems, itemHead(false), {index("gItems_Item", {"Item"})}};
  for (auto& f : std::vector<dao::FieldDef>{text("ImagePath", 255), text("OrgMfg", 75), text("MfgPart", 50),
                                            text("Model", 50), text("LeadTime", 50), text("Parent", 70)})
    t.Fields.push_back(f);
  return t;
}

// With `current` the table has 11 columns and three indexes, without it 10 columns and two. The
// start-up pass hands the current version to ensureIndexes(), so an index added here also reaches
// existing files, whereas a column added here needs an upgrade step of its own.
TableDef inventory(bool current) {
  TableDef t{table::Inventory,
             {autoNumber("InvID"), text("Item", 70), text("Warehouse", 50), text("StockLoc", 50),
              text("Quantity", 50), text("ReOrderPT", 10), text("ReOrderQty", 10), text("MaxQty", 10),
              current ? retypedText("DateReceived", 30) : text("DateReceived", 30), text("UserReceived", 50)},
             {index("Inventory_Item", {"Item"}), index("Inventory_Location", {"Warehouse", "StockLoc"})}};
  if (current) t.Fields.push_back(text("Cost", 50, false));
  // An item's lots at one location are looked up by all three: without it, the lookup would take
  // the location's index and read every lot stored there.
  if (current) t.Indexes.push_back(index("Inventory_ItemLocation", {"Item", "Warehouse", "StockLoc"}));
  return t;
}

// Both layouts have the same seven columns and differ in the definition of CostCenter alone, as in
// gItems.
TableDef gWH(bool current) {
  return {table::gWH,
          {text("Warehouse", 50), current ? retypedText("CostCenter", 40) : text("CostCenter", 40),
           text("Location", 50), text("CreatedOn", 50), text("CreatedBy", 50), text("Locked", 50),
           text("State", 50)},
          {index("gWH_Warehouse", {"Warehouse"})}};
}

// Tables that keep the layout of a new installation.
std::vector<TableDef> itemTablesOfEveryLayout() {
  // The location column is StkLoc in this table but StockLoc in Inventory, so a join has to name
  // both. ItemType and gLeadTimes are single-column lists without an index.
  return {
      {table::StockLoc,
       {text("StkLoc", 50), text("Warehouse", 50)},
       {index("StockLoc_Location", {"Warehouse", "StkLoc"})}},
      {table::gSubs, {text("mItem", 70), text("altItem", 70)}, {index("gSubs_mItem", {"mItem"})}},
      {table::gAssoc, {text("aItem", 70), text("AssocItem", 70)}, {index("gAssoc_aItem", {"aItem"})}},
      {table::ItemType, {text("Type", 50)}, {}},
      {table::gLeadTimes, {text("LeadTime", 50)}, {}},
  };
}

// Gathers 17 tables: three whose layout changed, five that stayed the same, eight created by
// upgrade steps and one added after the last step. The last two groups come from the functions
// that the upgrade code calls too, which keeps the description and the upgraded files in step.
std::vector<TableDef> itemsCurrent() {
  std::vector<TableDef> v{gItemsCurrent(), inventory(true), gWH(true)};
  for (auto& t : itemTablesOfEveryLayout()) v.push_back(t);
  for (auto& t : upgradeCreatedItemTables()) v.push_back(t);
  for (auto& t : laterItemTables()) v.push_back(t);
  return v;
}

// Holds 8 tables. Those that the upgrade creates are left out, because this list describes a file
// before any step has run.
std::vector<TableDef> itemsInstall() {
  std::vector<TableDef> v{gItemsInstall(), inventory(false), gWH(false)};
  for (auto& t : itemTablesOfEveryLayout()) v.push_back(t);
  return v;
}

// ---- gCtrl.mdb ----------------------------------------------------------------------------------

TableDef eKeys() {
  // Settings and the marker rows of the upgrade steps share this table, and both are looked up by
  // Variable, the indexed column.
  return {table::eKeys, {text("Variable", 50), text("Value", 255)}, {index("eKeys_Variable", {"Variable"})}};
}

TableDef suser() {
  return {table::SUser, {text("Suser", 255)}, {}};
}

// Option columns as they stand in an installed file: A0 to A20 and A39 from the installation,
// then the columns the upgrade steps append.
TableDef controls(bool current) {
  // A column's position is not its option number: A39 stands at index 21, directly after A20, and
  // A21 follows at index 22. Address options by name. The current list has 22 + 18 + 16 = 56
  // columns, which must stay equal to OptionCount.
  TableDef t{table::Controls, {}, {}};
  for (int n = 0; n <= 20; ++n) t.Fields.push_back(longField("A" + std::to_string(n)));
  t.Fields.push_back(longField("A39"));
  if (!current) return t;
  for (int n = 21; n <= 38; ++n) t.Fields.push_back(optionColumnDef(n));
  for (int n = 40; n <= 55; ++n) t.Fields.push_back(optionColumnDef(n));
  return t;
}

// ---- gXact.mdb ----------------------------------------------------------------------------------

TableDef trans(bool current) {
  // The sizes of xPrev and xNew are also the target of widenLogValues(), which takes them from the
  // current version of this table and widens narrower columns in existing logs. They need to stay
  // as wide as Item in gItems, 70 here.
  TableDef t{table::Trans,
             {autoNumber("txID"), text("xDate", 20), text("xTime", 20), text("xUser", 50), text("xType", 50),
              text("xItem", 70), text("xFromWH", 50), text("xFromST", 50), text("xToWH", 50),
              text("xToST", 50), text("xQty", 50), text("xPrev", 70), text("xNew", 70)},
             {index("Trans_xItem", {"xItem"}), index("Trans_xDate", {"xDate"})}};
  if (current)
    for (auto& f : transUpgradeColumns()) t.Fields.push_back(f);
  return t;
}

TableDef eConfig() {
  return {table::eConfig, {text("ActiveDB", 255), text("BackupDB", 255)}, {}};
}

const std::vector<TableDef>& layout(DataFile f, bool current) {
  // The first call builds all of these lists, whichever file is asked for, and later calls return
  // the same objects, so callers may keep references. The builders must not call layout() or
  // currentTable() themselves: entering a static's initialisation again while it is still running
  // is undefined behaviour.
  static const std::vector<TableDef> itemsNow = itemsCurrent(), itemsNew = itemsInstall();
  static const std::vector<TableDef> ctrlNow{eKeys(), controls(true), suser()};
  static const std::vector<TableDef> ctrlNew{eKeys(), controls(false), suser()};
  static const std::vector<TableDef> xactNow{trans(true)}, xactNew{trans(false)};
  static const std::vector<TableDef> folders{eConfig()};
  switch (f) {
    case DataFile::Items:
      return current ? itemsNow : itemsNew;
    case DataFile::Settings:
      return current ? ctrlNow : ctrlNew;
    case DataFile::Log:
      return current ? xactNow : xactNew;
    case DataFile::Folders:
      // The folder file has one layout, so `current` plays no part and both versions share the
      // return below the switch.
      break;
  }
  return folders;
}

}  // namespace

// ---- shared with the upgrade steps ------------------------------------------------------------------

std::vector<dao::TableDef> upgradeCreatedItemTables() {
  // These definitions serve both the current layout and upgradeTable(). They are built anew and
  // returned by value on each call, so a reference to an element must not outlive the returned
  // vector.
  return {
      {table::MfgVend,
       {text("Mitem", 70, false), text("Type", 1, false), text("CompName", 75, false), text("OrgPartNo", 50),
        text("Model", 50), text("CPU", 50), text("LeadTime", 50), text("Active", 1, false)},
       {index("MfgVend_MItem", {"Mitem"})}},
      {table::Relations,
       {text("Parent", 255, false), text("Child", 255, false), text("Qty", 100, false)},
       {index("Relations_Parent", {"Parent"}), index("Relations_Child", {"Child"})}},
      {table::Attach,
       {text("PartNumber", 70, false), text("AttachTitle", 30, false), text("AttachPath", 255, false),
        longField("AttachPic")},
       {index("Attach_PartNumber", {"PartNumber"})}},
      {table::InvReserved,
       {text("PartNumber", 70, false), text("Quantity", 50, false), text("WONumber", 50, false),
        text("ReserveDate", 30, false)},
       {index("InvReserved_PartNumber", {"PartNumber"}), index("InvReserved_WONumber", {"WONumber"})}},
      {table::SubType, {text("SubType", 255, false)}, {}},
      {table::Reports, {text("RepTitle", 80), memo("RepSQL"), text("MinAccess", 1)}, {}},
      {table::Alerts, {text("AlertUser", 255), text("AlertType", 255), text("AlertPr", 255)}, {}},
      {table::NotifyRules, {text("Account", 255, false), text("Rule", 30)}, {}},
  };
}

// laterItemLayout() creates each table listed here and then offers every column to addField(). A
// column appended to this list thus reaches existing files without a new step, but a changed type
// or size does not, since a column that exists is kept.
std::vector<dao::TableDef> laterItemTables() {
  // The rows of workbook imports that were booked and whose marks are not yet known to be in the
  // workbook: written in the booking's own transaction, removed once the run reads the mark back.
  // Added later: FileId, the device, inode, birth and modification times of the workbook's file when the
  // row was booked.
  // RowTwins, SheetKey and MarkSeen "1" (a reading showed the mark) are kept by records of earlier
  // versions only; MarkSeen "2": the mark went in after a spreadsheet program opened the workbook,
  // whose copy lacks it. LoadedMarks, of such a record: the run's marks that went in before that program
  // opened the workbook, which its copy holds ("row<tab>cells" a line each).
  return {{table::XLBooked,
           {memo("Workbook"), longField("RowNum"), memo("RowCells"), text("BookedOn", 30, false),
            text("BookedBy", 50, false), memo("RowTwins"), text("SheetKey", 40), text("MarkSeen", 1),
            text("FileId", 60), memo("LoadedMarks")},
           {index("XLBooked_RowNum", {"RowNum"})}}};
}

// trans() appends these six after its 13 installed columns, which gives the current log 19.
std::vector<dao::FieldDef> transUpgradeColumns() {
  return {text("Notes", 255),
          text("xCost", 255, false),
          text("xCostCenter", 255, false),
          text("xCustNotes", 255, false),
          text("xSLohq", 255),
          text("xTOTohq", 255)};
}

// Numbers 21 to 38 give an integerField and others a longField; the default is "0" except for 55,
// so A38 is an integerField with "0", A54 a longField with "0" and A55 a longField with "1". The
// range is not checked. A39 is not built here but in controls(), without a default argument.
dao::FieldDef optionColumnDef(int n) {
  if (n >= 21 && n <= 38) return integerField("A" + std::to_string(n), "0");
  return longField("A" + std::to_string(n), n == 55 ? "1" : "0");
}

// Searches just the tables that upgrade steps create, so a name such as gItems throws even though
// currentTable() finds it. The static copy keeps the returned reference valid after the call.
const dao::TableDef& upgradeTable(const std::string& name) {
  static const std::vector<TableDef> tables = upgradeCreatedItemTables();
  for (auto& t : tables)
    if (vb::equalsText(t.Name, name)) return t;
  throw std::out_of_range("no such table: " + name);
}

// ---- public -----------------------------------------------------------------------------------------

const char* fileName(DataFile f) {
  // Folders leaves the switch and takes the return at the end, as in layout().
  switch (f) {
    case DataFile::Items:
      return file::gTalm;
    case DataFile::Settings:
      return file::gCtrl;
    case DataFile::Log:
      return file::gXact;
    case DataFile::Folders:
      break;
  }
  return file::vMain;
}

const std::vector<dao::TableDef>& currentTables(DataFile f) {
  return layout(f, true);
}
const std::vector<dao::TableDef>& firstInstallationTables(DataFile f) {
  return layout(f, false);
}

// Searches the files in the order given and returns the first match. Table names must therefore
// stay unique across all files, or a later table would be hidden by an earlier one.
const dao::TableDef& currentTable(const std::string& name) {
  for (DataFile f : {DataFile::Items, DataFile::Settings, DataFile::Log, DataFile::Folders})
    for (auto& t : currentTables(f))
      if (vb::equalsText(t.Name, name)) return t;
  throw std::out_of_range("no such table: " + name);
}

// Existing files receive LowItemsB_Current when their stored text is one of LowItemsB_Installed.
// Whoever changes the current text must add the replaced one to that list, or files holding it
// will be taken for user-edited and keep it.
const std::vector<dao::QueryDef>& currentQueries() {
  static const std::vector<dao::QueryDef> q{{query::LowItemsB, sql::LowItemsB_Current},
                                            {query::LowItemsF, sql::LowItemsF_Below},
                                            {query::fTYPE5, sql::fTYPE5},
                                            {query::fTYPE6, sql::fTYPE6},
                                            {query::DTYPE5, sql::DTYPE5},
                                            {query::DTYPE6, sql::DTYPE6},
                                            {query::qryItemType, sql::qryItemType},
                                            {query::qryLeadTime, sql::qryLeadTime}};
  return q;
}

// The names are literals where the installed spelling differs in case from the constants: "FTYPE5"
// here, fTYPE5 in the current list. LowItemsB, DTYPE5 and DTYPE6 are absent.
const std::vector<dao::QueryDef>& firstInstallationQueries() {
  static const std::vector<dao::QueryDef> q{{"FTYPE5", sql::FTYPE5_Install},
                                            {"FTYPE6", sql::FTYPE6_Install},
                                            {query::LowItemsF, sql::LowItemsF_Below},
                                            {query::qryItemType, sql::qryItemType},
                                            {query::qryLeadTime, sql::qryLeadTime}};
  return q;
}

}  // namespace schema
