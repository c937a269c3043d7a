/*
 * Lists a warehouse's stock locations in the window and carries out the changes to locations and
 * warehouses. Each change passes a step to the helper `change`, which runs it as a data routine
 * and turns the result into a StockLocChange. A step first tests its rule, then writes the rows
 * and last the log entry, and answers false before writing anything when the rule refuses. Delete
 * and rename also hand over the row the window loaded, which is compared with the stored one
 * before the step runs.
 */
#include "stock/stocklocations.h"

#include <functional>
#include <vector>

#include "host/retry.h"
#include "stock/frmStock.h"
#include "stock/warehouserecords.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace stock {

namespace {

constexpr const char* kUpdate = "Could not update database.";

// Runs `step` as one attempt of the routine; `step` answers false when its rule refuses. With
// `loaded`, the step runs only while the row the window loaded is still stored so.
StockLocChange change(const char* code, const std::function<bool()>& step,
                      const shared::LoadedRows* loaded = nullptr) {
  // Every attempt that reaches its end sets the outcome anew, so the result comes from the attempt
  // that succeeded. A routine that fails altogether gives Failed, whatever was set before.
  StockLocChange outcome = StockLocChange::Done;
  if (!host::runDataRoutine({code, "Update Failed", kUpdate}, [&] {
        // The comparison belongs to the same attempt as the step, so a repeated attempt compares
        // again instead of relying on an earlier answer.
        if (loaded != nullptr && !stillAsLoaded(*loaded))
          outcome = StockLocChange::ChangedMeanwhile;
        else
          outcome = step() ? StockLocChange::Done : StockLocChange::Refused;
      }))
    return StockLocChange::Failed;
  return outcome;
}

}  // namespace

void LoadStockLocations() {
  frmStock& w = ui::form<frmStock>();
  ui::ListBox& list = w.list("List1");
  const std::string warehouse = w.combo("Combo1").Text();
  std::vector<ListedStockLocation> locations;
  // The rows are read into a local list first. When reading fails, the function returns with the
  // list, the kept rows and the count untouched and still matching each other.
  if (!host::runDataRoutine({"VM139", "Retrieval Failed", "Could not retrieve data from database."},
                            [&] { locations = listedStockLocationsOf(warehouse); }))
    return;
  list.Clear();
  w.loadedLocations.clear();
  for (ListedStockLocation& location : locations) {
    list.AddItem(location.name);
    // The kept row is found by the name as listed; a later delete or rename needs it as its
    // `loaded` argument. The name is used before the row is moved out.
    w.loadedLocations[location.name] = std::move(location.row);
  }
  w.label("Label5").setCaption(std::to_string(list.ListCount()));
}

StockLocChange deleteStockLocationEntry(const shared::LoadedRows& loaded) {
  // Key 0 of the loaded row is the warehouse and key 1 the location, so the delete goes by what
  // was read, not by what the window shows now.
  const std::string warehouse = loadedKey(loaded, 0), location = loadedKey(loaded, 1);
  return change(
      "VM102",
      [&] {
        // The stock test stands before the delete, so a location that still holds stock is left as
        // it is, without a log entry.
        if (stockLocationHoldsStock(warehouse, location)) return false;
        deleteStockLocation(warehouse, location);
        logWarehouseEvent({.type = "DELETED STOCKLOC",
                           .fromWH = warehouse,
                           .fromST = location,
                           .notes = "Deleted stock location."});
        return true;
      },
      &loaded);
}

StockLocChange addStockLocationEntry(const std::string& warehouse, const std::string& location) {
  // Lives outside the step because a step can only answer true or false; the flag tells the two
  // reasons for a refusal apart afterwards.
  bool warehouseGone = false;
  const StockLocChange outcome = change("VM108", [&] {
    // Set again on each attempt, so an earlier attempt's finding does not linger.
    warehouseGone = !warehouseExists(warehouse);
    if (warehouseGone || stockLocationExists(warehouse, location)) return false;
    insertStockLocation(warehouse, location);
    logWarehouseEvent({.type = "ADDED STOCKLOC",
                       .fromWH = warehouse,
                       .fromST = location,
                       .notes = "Added stock location."});
    return true;
  });
  // A refusal because the warehouse is missing becomes ChangedMeanwhile; one because the location
  // already exists stays Refused.
  return outcome == StockLocChange::Refused && warehouseGone ? StockLocChange::ChangedMeanwhile : outcome;
}

StockLocChange renameWarehouseEntry(const std::string& from, const std::string& to,
                                    const std::string& costCenter, const std::string& building,
                                    const shared::LoadedRows& loaded) {
  return change(
      "VM180",
      [&] {
        // Tested before renaming, since otherwise two warehouses would end up under one name.
        if (warehouseExists(to)) return false;
        renameWarehouseRows(from, to);
        logWarehouseEvent({.type = "RENAMED WH",
                           .prev = from,
                           .newValue = to,
                           .notes = "Renamed warehouse.",
                           .costCenter = costCenter,
                           .custNotes = building});
        return true;
      },
      &loaded);
}

StockLocChange renameStockLocationEntry(const std::string& warehouse, const std::string& from,
                                        const std::string& to, const shared::LoadedRows& loaded) {
  return change(
      "VM180",
      [&] {
        // The name only has to be free within this warehouse; another warehouse may have a
        // location of the same name.
        if (stockLocationExists(warehouse, to)) return false;
        renameStockLocationRows(warehouse, from, to);
        // A rename logs the old and new name in `prev` and `newValue`, whereas adding and deleting
        // fill `fromWH` and `fromST`.
        logWarehouseEvent(
            {.type = "RENAMED STOCKLOC", .prev = from, .newValue = to, .notes = "Renamed stock location."});
        return true;
      },
      &loaded);
}

}  // namespace stock
