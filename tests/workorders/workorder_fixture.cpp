/*
 * Gives the work-order tests their data and their sibling add-ins: reservations go straight into
 * gTalm.mdb and are read back from it, and siblings run as StandInProcess objects. The constructor
 * and destructor bracket each test by resetting the work-order state, which would otherwise carry
 * over to the next one. What a sibling was asked to show comes back through the outbox folder,
 * where views() reads it.
 */
#include "workorders/workorder_fixture.h"

#include <filesystem>
#include <fstream>

#include "app/clsmain.h"
#include "host/context.h"
#include "host/options.h"
#include "vb/convert.h"
#include "workorders/workorderstate.h"

namespace workordertest {

WorkOrderTest::WorkOrderTest() {
  workorders::resetWorkOrderState();
  host::options().WOStdCostFlag = "0";
  host::options().NoTransLogFlag = "0";
  // The lambda holds this fixture's address, so the destructor has to clear it before the fixture
  // is gone.
  host::services().DLOC = [this] { return site.dataPath(); };
}

WorkOrderTest::~WorkOrderTest() {
  // The siblings go first, while the site folders they were given still exist.
  siblings_.clear();
  host::services().DLOC = {};
  host::options() = host::OptionsState{};
  workorders::resetWorkOrderState();
}

void WorkOrderTest::reserve(const std::string& workOrder, const std::string& item,
                            const std::string& quantity, const std::string& date) {
  exec("gTalm.mdb",
       "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values (?, ?, ?, ?)",
       {item, quantity, workOrder, date});
}

std::vector<Row> WorkOrderTest::reservations() {
  return rows(
      "gTalm.mdb",
      "Select WONumber, PartNumber, Quantity, ReserveDate from InvReserved order by WONumber, PartNumber");
}

std::vector<Row> WorkOrderTest::closedParts() {
  std::vector<Row> out;
  dao::Database db = dao::OpenDatabase(maintenanceFolder() + "/gWOC.mdb");
  // No order is requested, so callers should not rely on the sequence of the rows.
  dao::Recordset rs =
      db.OpenRecordset("Select WONum, TaskNum, Part, PartQty, PartCost, Inventoried from cParts");
  for (; !rs.EOF_(); rs.MoveNext()) {
    Row row;
    for (int i = 0; i < rs.fieldCount(); ++i) row.push_back(vb::CStr(rs[i].Value()));
    out.push_back(row);
  }
  return out;
}

void WorkOrderTest::startMaintenanceAddIn() {
  addMaintenanceAddIn();
  startSibling("Sorbeck.clsMain");
}

void WorkOrderTest::startSibling(const std::string& className, bool nothing) {
  // Only the maintenance sibling gets its own data folder; the others get the site's root.
  const std::string data = className == "Sorbeck.clsMain" ? maintenanceFolder() : site.root();
  siblings_.push_back(std::make_unique<StandInProcess>(className, "/opt/" + className, data, outbox(),
                                                       nothing ? QStringList{"--nothing"} : QStringList{}));
  ASSERT_TRUE(siblings_.back()->ok()) << className;
}

std::vector<std::string> WorkOrderTest::views() const {
  std::vector<std::string> lines;
  // If no screen was asked for and the file is absent, the loop reads nothing and the result is
  // empty.
  std::ifstream in(std::filesystem::path(outbox()) / "views.txt");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void WorkOrderTest::setStoredOption(int n, bool on) {
  exec("gCtrl.mdb", "Update Controls set A" + std::to_string(n) + " = " + (on ? "1" : "0"));
}

}  // namespace workordertest
