// The host's consumption of a work order writes the lots, their log rows and the maintenance
// add-in's booking in one commit over three files. It meets a failing write, a full disk, a failing
// sync or a journal that cannot be removed at each step of that commit in turn: what it answers
// is what is stored, all three whole or none, and a second request after False books it once.
#include "app/clsmain.h"
#include "host/context.h"
#include "support/iofaults.h"
#include "support/requestfaults.h"
#include "support/storedfiles.h"
#include "vb/dates.h"
#include "workorders/workorder_fixture.h"

namespace workordertest {

namespace {

// Beneath every connection of this process, before the first one opens.
const bool kFaultLayer = (iofaults::install(), true);

class ConsumeFaultsTest : public WorkOrderTest {
 protected:
  ConsumeFaultsTest() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(12, 0, 0).serial}; });
    addWarehouse("MAIN");
    addItem({.Item = "PUMP-7"});
    addLot({"PUMP-7", "MAIN", "A1", "5.0"});
    reserve("WO1", "PUMP-7", "2");
  }
  ~ConsumeFaultsTest() override {
    iofaults::disarm();
    vb::setClock({});
  }
  std::string stored() const { return testsupport::storedRows({site.dataPath(), maintenanceFolder()}); }
};

TEST_F(ConsumeFaultsTest, AHostConsumptionAnswersWhatItStored) {
  startMaintenanceAddIn();
  app::clsMain main;
  const testsupport::StoredFiles start({site.dataPath(), maintenanceFolder()});
  testsupport::RequestFaults consumption{
      .request = [&] { return main.ConsumeParts("WO1", host::callerKey(), false, "ann"); },
      .stored = [this] { return stored(); },
      .log = [this] { return hostLog(); },
      .before = stored(),
      .done = {},  // met below
      .error = "ERROR: ConsumeParts : Could not update database. (",
      .restore = [&] { start.restore(); },
  };
  ASSERT_TRUE(consumption.request());
  consumption.done = stored();
  ASSERT_EQ(lots("PUMP-7").at(0)[3], "3.0");
  ASSERT_EQ(logRows().size(), 1u);
  ASSERT_EQ(closedParts().size(), 1u);
  start.restore();
  EXPECT_GT(testsupport::eachFaultOfRequest(consumption), 0);
  EXPECT_TRUE(boxes.transcript().empty());
}

}  // namespace

}  // namespace workordertest
