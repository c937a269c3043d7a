// The work-order tests' bench: the stock engine's site with reservations, the maintenance add-in's
// databases and, where a test needs it on the bus, a stand-in maintenance add-in whose DLOC gives
// the folder of gWOC.mdb and whose screens are recorded in its outbox.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/bus_standin.h"
#include "stock/engine_fixture.h"

namespace workordertest {

using enginetest::Row;

class WorkOrderTest : public enginetest::EngineTest {
 protected:
  WorkOrderTest();
  ~WorkOrderTest() override;

  void reserve(const std::string& workOrder, const std::string& item, const std::string& quantity,
               const std::string& date = "01/02/2024 09:30:00 AM");
  // InvReserved: WONumber, PartNumber, Quantity, ReserveDate, ordered by work order and part.
  std::vector<Row> reservations();
  // cParts of the closed work orders: WONum, TaskNum, Part, PartQty, PartCost, Inventoried.
  std::vector<Row> closedParts();
  // The maintenance add-in's files, and its stand-in on the bus (DLOC answers their folder).
  void startMaintenanceAddIn();
  // A sibling stand-in on the bus; `nothing`: its screens answer 0.
  void startSibling(const std::string& className, bool nothing = false);
  // The screens the stand-ins were asked for: member and arguments, tab-separated.
  std::vector<std::string> views() const;
  // Sets option An in the Controls row of gCtrl.mdb.
  void setStoredOption(int n, bool on);
  std::string outbox() const { return site.root() + "/outbox"; }
  std::string maintenanceFolder() const { return site.root() + "/sorbeck"; }

  std::vector<std::unique_ptr<StandInProcess>> siblings_;
};

}  // namespace workordertest
