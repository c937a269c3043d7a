#include "workorders/woparts.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/workorderrows.h"
#include "stock/enginestate.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "workorders/resync.h"
#include "workorders/workorderstate.h"

namespace workorders {

namespace {

// A row the maintenance add-in's files cannot give: the attempt fails with this text recorded.
class Refused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A work order the maintenance add-in does not list.
class MissingTask : public Refused {
 public:
  explicit MissingTask(const std::string& workOrder)
      : Refused("(Task number does not exist for WO#" + workOrder + ".)") {}
};

dao::Database openMaintenanceFile(const char* file) {
  return shared::openDataFile(host::ctx().SorbeckDataPath, file);
}

// The task number of the work order in `table` of `file`.
std::string taskNumber(const char* file, const char* table, const std::string& workOrder) {
  dao::Database db = openMaintenanceFile(file);
  dao::Recordset rs =
      db.OpenRecordset(std::string("Select TaskNum from ") + table + " where WONum = ?", {workOrder});
  if (rs.EOF_()) throw MissingTask(workOrder);
  return vb::Trim(shared::textOf(rs["TaskNum"].Value()));
}

// Runs a part-row write under the retry convention; a refused row (a missing work order) fails
// the attempt and is reported with its own text in place of the engine's error.
std::uint8_t writePartRow(const char* code, const std::function<void()>& attempt) {
  host::DataRoutine routine{code, "Update Failed", "Could not update quantities."};
  routine.report = host::Report::None;
  std::string missing;
  const bool ok = host::runDataRoutine(routine, [&] {
    missing.clear();
    try {
      attempt();
    } catch (const Refused& e) {
      missing = e.what();
      throw;
    }
  });
  if (ok) return 0;
  if (!missing.empty()) host::ctx().LastError = missing;
  routine.report = host::Report::LogThenBox;
  host::reportDataError(routine);
  return 1;
}

}  // namespace

std::uint8_t AddWorkOrderPart(const std::string& workOrder, const std::string& item,
                              const std::string& quantity) {
  return writePartRow("VM246", [&] {
    const std::string number = shared::workOrderNumber(workOrder);
    std::string cost = "0.00";
    {
      dao::Database db = shared::openItemDatabase();
      dao::Recordset rs = db.OpenRecordset("Select Cost from gItems where Item = ?", {item});
      if (!rs.EOF_()) cost = vb::Format(vb::Variant(vb::valOfPrefixed(rs["Cost"].Value())), "0.00#");
    }
    const std::string task = taskNumber("gTasks.mdb", "OpenWO", number);
    dao::Database db = openMaintenanceFile("gTasks.mdb");
    dao::Recordset rs = db.OpenRecordset(
        "Select * from WOParts where WONum = ? and Part = ? and Inventoried = 1", {number, item});
    if (rs.EOF_()) {
      db.Execute(
          "Insert into WOParts (WONum, TaskNum, Part, PartQty, PartCost, Inventoried) values (?, ?, ?, ?, ?, "
          "1)",
          {number, task, item, quantity, cost});
    } else {
      // The quantity the maintenance add-in holds is added to only when it is a plain number.
      const std::string held = vb::Trim(shared::textOf(rs["PartQty"].Value()));
      const std::optional<double> before = stock::storedQuantity(held);
      if (!before)
        throw Refused("(Part quantity " + held + " of " + item + " on WO#" + number + " is not a number.)");
      const double total = stock::asDecimal(*before + vb::Val(quantity));
      rs.Close();
      db.Execute("Update WOParts set PartQty = ? where WONum = ? and Part = ? and Inventoried = 1",
                 {vb::Format(vb::Variant(total), "0.0##"), number, item});
    }
    db.Close();
    if (!vb::Trim(host::ctx().SorbeckDataPath).empty()) ResyncReservations(1);
  });
}

std::uint8_t AddClosedWorkOrderPart(const std::string& workOrder, const std::string& item,
                                    const std::string& quantity, double unitCost) {
  return writePartRow("VM247", [&] {
    const std::string number = shared::workOrderNumber(workOrder);
    const std::string task = taskNumber("gWOC.mdb", "WOC", number);
    dao::Database db = openMaintenanceFile("gWOC.mdb");
    db.Execute(
        "Insert into CParts (WONum, TaskNum, Part, PartQty, PartCost, Inventoried) values (?, ?, ?, ?, ?, 1)",
        {number, task, item, quantity, vb::Format(vb::Variant(unitCost), "0.0#")});
  });
}

}  // namespace workorders
