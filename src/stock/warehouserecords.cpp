/*
 * Reads and writes the gWH, StockLoc and Inventory rows through short SQL statements with bound
 * values. The small helpers open the item database, run one statement and let errors pass up, so a
 * caller can group several calls into one attempt. A warehouse name is repeated in all three
 * tables, which is why deletes and renames touch more than one. Snapshots of loaded rows let a
 * caller test, before its first write, whether a row has changed since a window showed it.
 */
#include "stock/warehouserecords.h"

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "shared/translog.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

std::string textColumn(const dao::Recordset& rs, const char* name) {
  return shared::textOf(rs[name].Value());
}

// Walks the recordset from its current row to the end; an empty one gives an empty vector. Values
// are neither trimmed nor upper-cased here, so callers that show them do that themselves.
std::vector<std::string> columnValues(dao::Recordset rs, const char* name) {
  std::vector<std::string> values;
  for (; !rs.EOF_(); rs.MoveNext()) values.push_back(textColumn(rs, name));
  return values;
}

// True as soon as the query has a first row; nothing is read from it.
bool anyRow(const std::string& sql, const dao::Params& params) {
  dao::Database db = shared::openItemDatabase();
  return !db.OpenRecordset(sql, params).EOF_();
}

void execute(const std::string& sql, const dao::Params& params) {
  dao::Database db = shared::openItemDatabase();
  db.Execute(sql, params);
}

}  // namespace

std::vector<std::string> warehouseNames() {
  dao::Database db = shared::openItemDatabase();
  return columnValues(db.OpenRecordset("Select Warehouse from gWH"), "Warehouse");
}

// Returns nullopt when no row has that name. The snapshot and the returned row come from the same
// query text and key, so a later stillAsLoaded compares the row whose details the caller received.
std::optional<WarehouseRow> findWarehouse(const std::string& name, shared::LoadedRows* loaded) {
  constexpr const char* kRow = "Select * from gWH where warehouse = ?";
  dao::Database db = shared::openItemDatabase();
  // Taken before the test for an empty result, so the caller's snapshot is replaced even when the
  // warehouse is gone.
  if (loaded != nullptr) *loaded = shared::LoadedRows::read(db, kRow, {name});
  dao::Recordset rs = db.OpenRecordset(kRow, {name});
  if (rs.EOF_()) return std::nullopt;
  WarehouseRow row;
  row.Warehouse = textColumn(rs, "Warehouse");
  row.CostCenter = textColumn(rs, "CostCenter");
  row.Location = textColumn(rs, "Location");
  // Kept apart because textColumn turns Null into "", which would hide the difference between a
  // Null stamp and an empty one.
  row.CreatedOnNull = rs["CreatedOn"].Value().isNull();
  row.CreatedOn = textColumn(rs, "CreatedOn");
  row.CreatedBy = textColumn(rs, "CreatedBy");
  row.Locked = textColumn(rs, "Locked");
  row.State = textColumn(rs, "State");
  return row;
}

bool warehouseExists(const std::string& name) {
  return anyRow("Select warehouse from gWH where warehouse = ?", {name});
}

// There is no test for an empty result: reading a column without a current row raises the error
// that callers rely on.
WarehouseFlags warehouseFlags(const std::string& name) {
  dao::Database db = shared::openItemDatabase();
  dao::Recordset rs = db.OpenRecordset("Select [Locked], [State] from gWH where [Warehouse] = ?", {name});
  return {vb::Trim(textColumn(rs, "Locked")), vb::Trim(textColumn(rs, "State"))};
}

void insertWarehouse(const WarehouseRow& r) {
  execute(
      "Insert into gWH (Warehouse, CostCenter, Location, CreatedOn, CreatedBy, Locked, State) "
      "values (?, ?, ?, ?, ?, ?, ?)",
      {r.Warehouse, r.CostCenter, r.Location, r.CreatedOn, r.CreatedBy, r.Locked, r.State});
}

// Compares column by column and sends one Update per difference, so an unchanged warehouse causes
// no write. `stored` should be read in the same attempt, as SaveWarehouse does. The name itself is
// the key here and is not changed.
void updateWarehouse(const WarehouseRow& stored, const WarehouseRow& edited) {
  // The stored values as the editor panel showed them: a value the user left as shown is not
  // written back in the panel's form.
  const auto shown = [](const std::string& v) { return vb::UCase(vb::Trim(v)); };
  // Reduces a stored flag to what the panel can show. A Locked of "" counts as "0", so saving an
  // unfrozen panel leaves the "" in place; a State of "2" is kept as it is.
  const auto flag = [](const std::string& v, std::initializer_list<const char*> kept) {
    for (const char* k : kept)
      if (v == k) return v;
    return std::string("0");
  };
  const struct {
    const char* column;
    std::string before;
    const std::string& after;
  } columns[] = {{"CostCenter", shown(stored.CostCenter), edited.CostCenter},
                 {"Location", shown(stored.Location), edited.Location},
                 {"Locked", flag(stored.Locked, {"1"}), edited.Locked},
                 {"State", flag(stored.State, {"1", "2"}), edited.State}};
  // For example, a stored building " Main " is compared as "MAIN"; an edited "MAIN" then equals it
  // and the column is skipped. The column name comes from the fixed table above, while the values
  // are bound.
  for (const auto& c : columns)
    if (c.before != c.after)
      execute(std::string("Update gWH set ") + c.column + " = ? where Warehouse = ?",
              {c.after, edited.Warehouse});
}

void setAllWarehousesLocked(const std::string& locked) {
  execute("Update gWH set Locked = ?", {locked});
}

// Inventory is not touched, so the caller first checks warehouseHoldsStock. Both deletes belong in
// one attempt, or a failure between them would leave a warehouse stripped of its locations.
void deleteWarehouseRows(const std::string& name) {
  execute("Delete * from StockLoc where Warehouse = ?", {name});
  execute("Delete * from gWH where Warehouse = ?", {name});
}

std::vector<std::string> stockLocationsOf(const std::string& warehouse) {
  dao::Database db = shared::openItemDatabase();
  return columnValues(db.OpenRecordset("Select * from StockLoc where Warehouse = ?", {warehouse}), "StkLoc");
}

// The name is trimmed for display, but the snapshot's key takes the raw column values, so a name
// stored with blanks is still looked up as stored. The key order, warehouse then location, is the
// one loadedKey's index relies on.
std::vector<ListedStockLocation> listedStockLocationsOf(const std::string& warehouse) {
  dao::Database db = shared::openItemDatabase();
  std::vector<ListedStockLocation> listed;
  dao::Recordset rs = db.OpenRecordset("Select * from StockLoc where Warehouse = ?", {warehouse});
  for (; !rs.EOF_(); rs.MoveNext())
    listed.push_back(
        {vb::Trim(textColumn(rs, "StkLoc")),
         shared::LoadedRows::ofRecord(rs, "Select * from StockLoc where Warehouse = ? and StkLoc = ?",
                                      {rs["Warehouse"].Value(), rs["StkLoc"].Value()})});
  return listed;
}

// Rows that were not read, or a query that found none, count as changed, so a caller cannot write
// on the strength of an empty snapshot.
bool stillAsLoaded(const shared::LoadedRows& loaded) {
  if (!loaded.isRead() || loaded.none()) return false;
  dao::Database db = shared::openItemDatabase();
  return loaded.stillStored(db);
}

// An index past the bound values gives "", as does a snapshot that was not read. For a warehouse
// loaded as "main ", index 0 gives "MAIN".
std::string loadedKey(const shared::LoadedRows& loaded, std::size_t index) {
  if (!loaded.isRead() || index >= loaded.params().size()) return "";
  return vb::UCase(vb::Trim(shared::textOf(loaded.params()[index])));
}

bool stockLocationExists(const std::string& warehouse, const std::string& location) {
  return anyRow("Select * from StockLoc where Warehouse = ? and StkLoc = ?", {warehouse, location});
}

void insertStockLocation(const std::string& warehouse, const std::string& location) {
  execute("Insert into StockLoc (StkLoc, Warehouse) values (?, ?)", {location, warehouse});
}

void deleteStockLocation(const std::string& warehouse, const std::string& location) {
  execute("Delete * from StockLoc where Warehouse = ? and StkLoc = ?", {warehouse, location});
}

// The quantity is not looked at, so a row with zero on hand still blocks a delete.
bool warehouseHoldsStock(const std::string& warehouse) {
  return anyRow("Select * from Inventory where warehouse = ?", {warehouse});
}

bool stockLocationHoldsStock(const std::string& warehouse, const std::string& location) {
  return anyRow("Select * from Inventory where warehouse = ? and StockLoc = ?", {warehouse, location});
}

// The three updates must share one attempt; if just the first were kept, stock locations and
// inventory would refer to a name gWH no longer holds.
void renameWarehouseRows(const std::string& from, const std::string& to) {
  execute("Update gWH set Warehouse = ? where Warehouse = ?", {to, from});
  execute("Update StockLoc set Warehouse = ? where Warehouse = ?", {to, from});
  execute("Update Inventory set Warehouse = ? where Warehouse = ?", {to, from});
}

// The warehouse is part of both conditions because different warehouses may use the same location
// name.
void renameStockLocationRows(const std::string& warehouse, const std::string& from, const std::string& to) {
  execute("Update StockLoc set StkLoc = ? where StkLoc = ? and Warehouse = ?", {to, from, warehouse});
  execute("Update Inventory set StockLoc = ? where StockLoc = ? and Warehouse = ?", {to, from, warehouse});
}

// The blanks and the 1 fill the log columns that a warehouse change has no value for.
void logWarehouseEvent(const WarehouseLogRow& r) {
  shared::WriteTransLog(r.type, " ", r.fromWH, r.fromST, " ", " ", " ", r.prev, r.newValue, r.notes, 1, " ",
                        r.costCenter, r.custNotes);
}

// In this format MM right after HH stands for minutes, whereas the first MM is the month.
std::string creationStamp() {
  return vb::Format(vb::Now(), "MM/DD/YYYY HH:MM:SS AM/PM");
}

// Text that cannot be parsed gives "" instead of an error, so the details window can still show
// the rest of the row.
std::string longCreationText(const std::string& stamp) {
  const auto when = vb::parseDate(vb::Trim(stamp), true);
  if (!when) return "";
  return vb::UCase(vb::Trim(vb::Format(*when, "DDDD, MMMM DD, YYYY (HH:MM:SS AM/PM)")));
}

}  // namespace stock
