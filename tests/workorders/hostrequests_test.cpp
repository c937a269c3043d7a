// The host's work-order requests as clsMain answers them: the caller key, the context each one
// records, the reservations written and removed, and a consumption asked over the session bus.
#include <filesystem>
#include <functional>
#include <regex>

#include "app/bus.h"
#include "app/clsmain.h"
#include "dao/dao.h"
#include "host/bus_client.h"
#include "host/context.h"
#include "siblings/sibling.h"
#include "support/iofaults.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "workorders/workorder_fixture.h"

namespace workordertest {

namespace {

const bool kFaultLayer = (iofaults::install(), true);

using Rows = std::vector<Row>;

vb::Collection entries(std::initializer_list<const char*> texts) {
  vb::Collection c;
  for (const char* t : texts) c.Add(vb::Variant(std::string(t)));
  return c;
}

class HostRequestTest : public WorkOrderTest {
 protected:
  HostRequestTest() {
    addWarehouse("MAIN");
    addItem({.Item = "PUMP-7"});
    addLot({"PUMP-7", "MAIN", "A1", "5.0"});
  }
  const std::string key = host::callerKey();
  app::clsMain main;
};

TEST_F(HostRequestTest, AnotherKeyIsRefusedAndChangesNothing) {
  reserve("WO1", "PUMP-7", "2");
  host::HostContext& c = host::ctx();
  c.UserName = "before";
  c.MonthFirst = true;
  c.DataPath = "unchanged";
  std::string lower = key;
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const std::string& wrong : {lower, key + " ", std::string(), key.substr(1)}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(main.AddReserved(entries({"WO9\u00B7PUMP-7\u00B71"}), false, wrong));
    EXPECT_FALSE(main.DeleteReserved("*", wrong, "x"));
    EXPECT_FALSE(main.ConsumeParts("WO1", wrong, false, "x"));
    EXPECT_EQ(main.CheckAvailQuantity("WO1", wrong, false), host::invalidKeyText());
    // Each False names its reason in the host log.
    const std::vector<std::string> log = hostLog();
    ASSERT_GE(log.size(), 3u);
    const std::vector<std::string> refused(log.end() - 3, log.end());
    EXPECT_EQ(refused,
              (std::vector<std::string>{"ERROR: AddReserved : Invalid key; nothing was done. (Tallimar)",
                                        "ERROR: DeleteReserved : Invalid key; nothing was done. (Tallimar)",
                                        "ERROR: ConsumeParts : Invalid key; nothing was done. (Tallimar)"}));
  }
  EXPECT_EQ(c.UserName, "before");
  EXPECT_TRUE(c.MonthFirst);
  EXPECT_EQ(c.DataPath, "unchanged");
  c.DataPath = site.dataPath();
  EXPECT_EQ(reservations().size(), 1u);
  EXPECT_EQ(lots("PUMP-7").at(0)[3], "5.0");
}

TEST_F(HostRequestTest, AddReservedReplacesTheFirstWorkOrdersReservationsAllOrNothing) {
  const std::string tooLong(71, 'P');
  const struct {
    const char* name;
    vb::Collection entries;
    bool result;
    Rows after;  // WONumber, PartNumber, Quantity
  } cases[] = {
      {"empty", entries({}), false, {{"000123", "OLD", "1"}, {"000200", "KEEP", "1"}}},
      {"two work orders",
       entries({"000123\u00B7PUMP-7\u00B72", "000200\u00B7VALVE\u00B71.5"}),
       true,
       {{"000123", "PUMP-7", "2.0"}, {"000200", "KEEP", "1"}, {"000200", "VALVE", "1.5"}}},
      {"blanks",
       entries({" 000123 \u00B7 pump-7 \u00B7 2 "}),  // the part as items are stored
       true,
       {{" 000123 ", "PUMP-7", "2.0"}, {"000123", "OLD", "1"}, {"000200", "KEEP", "1"}}},
      {"an entry with one separator",
       entries({"000123\u00B7PUMP-7\u00B72", "000200\u00B7VALVE"}),
       false,
       {{"000123", "OLD", "1"}, {"000200", "KEEP", "1"}}},
      {"an empty quantity",
       entries({"000123\u00B7PUMP-7\u00B7 "}),
       false,
       {{"000123", "OLD", "1"}, {"000200", "KEEP", "1"}}},
      {"a quantity that is no plain positive number",
       entries({"000123\u00B7PUMP-7\u00B72", "000123\u00B7VALVE\u00B7-5"}),
       false,
       {{"000123", "OLD", "1"}, {"000200", "KEEP", "1"}}},
      {"a part too long",
       entries({"000123\u00B7PUMP-7\u00B72", ("000123\u00B7" + tooLong + "\u00B71").c_str()}),
       false,
       {{"000123", "OLD", "1"}, {"000200", "KEEP", "1"}}},
  };
  for (const char* quantity : {"0", "1,000", "1d3", "&H10", "NaN", "+2", "0.0001", "0.0004999",
                               "99999999999999999999", "100000000000"}) {
    EXPECT_FALSE(
        main.AddReserved(entries({("000777\u00B7PUMP-7\u00B7" + std::string(quantity)).c_str()}), true, key))
        << quantity;
    ASSERT_FALSE(hostLog().empty());
    EXPECT_EQ(hostLog().back(), "ERROR: AddReserved : Invalid quantity (" + std::string(quantity) +
                                    ") for item PUMP-7 on work order 000777. (Tallimar)");
  }
  // The smallest quantity stored and the largest that sums stay exact with.
  for (const char* quantity : {"0.0005", "99999999999.999"})
    EXPECT_TRUE(
        main.AddReserved(entries({("000777\u00B7PUMP-7\u00B7" + std::string(quantity)).c_str()}), true, key))
        << quantity;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    exec("gTalm.mdb", "Delete * from InvReserved");
    reserve("000123", "OLD", "1");
    reserve("000200", "KEEP", "1");
    const std::size_t logged = hostLog().size();
    EXPECT_EQ(main.AddReserved(c.entries, true, key), c.result);
    if (!c.result) {  // the host log says why
      ASSERT_EQ(hostLog().size(), logged + 1);
      EXPECT_EQ(hostLog().back().rfind("ERROR: AddReserved : ", 0), 0u) << hostLog().back();
    }
    Rows after;
    for (const Row& r : reservations()) {
      after.push_back({r[0], r[1], r[2]});
      if (r[3] != "01/02/2024 09:30:00 AM") {
        EXPECT_TRUE(std::regex_match(r[3], std::regex(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M)"))) << r[3];
      }
    }
    EXPECT_EQ(after, c.after);
  }
}

// The host's site folder, as the second object is told it, and the user serve the request only.
TEST_F(HostRequestTest, DeleteReservedAndTheFolderOfASecondObject) {
  for (const char* wo : {"WO1", "WO2", " *"}) reserve(wo, "PUMP-7", "1");
  host::ctx().SitePath = " /srv/site2 ";
  std::string folderTold;
  host::services().DLOC = [&] {
    folderTold = host::ctx().SitePath;
    return site.dataPath();
  };
  EXPECT_TRUE(main.DeleteReserved(" *", key, "ann"));
  EXPECT_EQ(folderTold, "/SRV/SITE2");
  EXPECT_EQ(host::ctx().SitePath, " /srv/site2 ");
  EXPECT_EQ(reservations().size(), 2u);
  EXPECT_TRUE(main.DeleteReserved("*", key));
  EXPECT_TRUE(reservations().empty());
}

TEST_F(HostRequestTest, OptionA31PreventsConsumption) {
  reserve("WO1", "PUMP-7", "9");  // more than there is
  setStoredOption(31, true);
  EXPECT_TRUE(main.ConsumeParts("WO1", key, false, "bo"));
  EXPECT_EQ(main.CheckAvailQuantity("WO1", key, true), "");
  EXPECT_EQ(lots("PUMP-7").at(0)[3], "5.0");

  setStoredOption(31, false);
  EXPECT_EQ(main.CheckAvailQuantity("WO1", key, true),
            "There is not enough available quantity for part number PUMP-7.\r\n"
            "(Available quantity: 5.0; requested quantity: 9.0.)");
  // A folder whose options cannot be read is no permission to report success.
  host::services().DLOC = [] { return std::string("/no/such/folder"); };
  EXPECT_FALSE(main.ConsumeParts("WO1", key, true));
  ASSERT_FALSE(hostLog().empty());
  EXPECT_EQ(hostLog().back().rfind("ERROR: ConsumeParts : Could not retrieve data from database. (", 0), 0u)
      << hostLog().back();
  EXPECT_EQ(main.CheckAvailQuantity("WO1", key, true)
                .rfind("Check method for material consumption has failed.\r\n(", 0),
            0u);
}

// A reservation is kept as the lots keep quantities, so the lot, its log row and the work order's
// booking show one figure, also for the smallest quantity kept.
TEST_F(HostRequestTest, AReservationIsKeptAtThreeDecimalsSoLotLogAndBookingAgree) {
  startMaintenanceAddIn();
  const struct {
    const char *workOrder, *quantity, *kept, *lot;
  } cases[] = {{"WO1", "2.0005", "2.001", "2.999"}, {"WO2", " 0.0005 ", "0.001", "2.998"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.quantity);
    const std::string entry = std::string(c.workOrder) + "\u00B7PUMP-7\u00B7" + c.quantity;
    ASSERT_TRUE(main.AddReserved(entries({entry.c_str()}), true, key));
    EXPECT_EQ(reservations().back()[2], c.kept);
    EXPECT_TRUE(main.ConsumeParts(c.workOrder, key, true, "ann"));
    EXPECT_EQ(lots("PUMP-7").at(0)[3], c.lot);
    EXPECT_EQ(logRows().back()[6], c.kept);
    EXPECT_EQ(closedParts().back()[3], c.kept);
  }
}

// A work order longer than the maintenance add-in keeps could never be booked: it is not reserved.
TEST_F(HostRequestTest, AWorkOrderTheMaintenanceAddInCannotHoldIsNotReserved) {
  startMaintenanceAddIn();
  dao::FieldDef number;
  number.Name = "WONum";
  number.Size = 20;
  dao::OpenDatabase(maintenanceFolder() + "/gWOC.mdb").AlterField("cParts", "WONum", number);
  const std::string longest(20, '7'), tooLong(21, '7');
  EXPECT_FALSE(main.AddReserved(
      entries({"WO1\u00B7PUMP-7\u00B71", (tooLong + "\u00B7PUMP-7\u00B71").c_str()}), true, key));
  EXPECT_TRUE(reservations().empty());
  ASSERT_FALSE(hostLog().empty());
  EXPECT_EQ(hostLog().back(), "ERROR: AddReserved : Work order number " + tooLong +
                                  " is longer than the maintenance add-in keeps (20 characters). (Tallimar)");
  EXPECT_TRUE(main.AddReserved(entries({(longest + "\u00B7PUMP-7\u00B71").c_str()}), true, key));
  EXPECT_TRUE(main.ConsumeParts(longest, key, true, "ann"));
  EXPECT_EQ(closedParts().at(0)[0], longest);
}

// Stored reservations (another program may have written them) are read by the same rule as the
// host's: a quantity that is no plain number is refused, by the check and by the consumption,
// and nothing of the work order is consumed.
TEST_F(HostRequestTest, AStoredQuantityThatIsNoPlainNumberConsumesNothing) {
  startMaintenanceAddIn();
  addLot({"PUMP-7", "MAIN", "A2", "20.0"});
  // The valid line asks for its split first: the user takes it from A1.
  modals.on("frmMultiConsume", [](ui::Form& f) {
    testsupport::doubleClickCell(f.grid("Flx1"), 1, f.grid("Flx1").Cols() - 1);
    testsupport::click(f.button("cmdOK"));
  });
  for (const char* quantity : {"&H10", "-5", "1e1", "2 PCS", "1,5"}) {
    SCOPED_TRACE(quantity);
    exec("gTalm.mdb", "Delete * from InvReserved");
    reserve("WO1", "PUMP-7", "1");
    reserve("WO1", "PUMP-7", quantity);
    EXPECT_EQ(main.CheckAvailQuantity("WO1", key, true), "The reserved quantity (" + std::string(quantity) +
                                                             ") for part number PUMP-7 is not a number.");
    EXPECT_FALSE(main.ConsumeParts("WO1", key, true, "ann"));
    ASSERT_FALSE(hostLog().empty());
    EXPECT_EQ(hostLog().back(), "ERROR: ConsumeParts : Invalid quantity (" + std::string(quantity) +
                                    ") reserved for item PUMP-7 on work order WO1. (Tallimar)");
    EXPECT_EQ(lots("PUMP-7").at(0)[3], "5.0");
    EXPECT_EQ(lots("PUMP-7").at(1)[3], "20.0");
    EXPECT_TRUE(logRows().empty());
    EXPECT_TRUE(closedParts().empty());
  }
  // A line of nothing draws nothing.
  exec("gTalm.mdb", "Delete * from InvReserved");
  reserve("WO1", "PUMP-7", "0");
  EXPECT_EQ(main.CheckAvailQuantity("WO1", key, true), "");
  EXPECT_TRUE(main.ConsumeParts("WO1", key, true, "ann"));
  EXPECT_TRUE(logRows().empty());
}

TEST_F(HostRequestTest, ConsumePartsWithoutItsLogFileDrawsNothing) {
  reserve("WO1", "PUMP-7", "2");
  const std::string log = site.dataPath() + "/gXact.mdb";
  std::filesystem::rename(log, log + ".away");
  EXPECT_FALSE(main.ConsumeParts("WO1", key, false, "ann"));
  std::filesystem::rename(log + ".away", log);
  EXPECT_EQ(lots("PUMP-7").at(0)[3], "5.0");
  EXPECT_TRUE(logRows().empty());
  ASSERT_FALSE(hostLog().empty());
  EXPECT_EQ(hostLog().back().rfind("ERROR: ConsumeParts : Could not update database. (", 0), 0u);
  EXPECT_NE(hostLog().back().find("3024"), std::string::npos) << hostLog().back();
  EXPECT_TRUE(boxes.transcript().empty());
}

// A movement whose commit over several files reports an error after it has taken effect (the
// folder's sync once the super-journal is gone) is booked: the host is told so, once, and a
// warning goes to the host log, so that the host never books it again.
TEST_F(HostRequestTest, AMovementCommittedDespiteAnErrorAnswersDone) {
  startMaintenanceAddIn();
  reserve("WO1", "PUMP-7", "2");
  reserve("WO2", "PUMP-7", "1");
  const auto warned = [this] {
    const std::vector<std::string> log = hostLog();
    return !log.empty() && log.back().rfind(
                               "WARNING: Changes saved; the database reported an error after "
                               "saving them. (DAO.Workspace: 3043: ",
                               0) == 0;
  };
  // Runs `request` with the last sync it makes failing: the folder's, after the super-journal
  // of its commit is removed. `first`, a request of the same kind, shows how many it makes.
  const auto lastSyncFailing = [](const std::function<bool()>& first, const std::function<bool()>& request) {
    iofaults::disarm();
    EXPECT_TRUE(first());
    iofaults::arm(iofaults::Kind::Sync, iofaults::seen(iofaults::Kind::Sync));
    const bool done = request();
    EXPECT_TRUE(iofaults::met());
    iofaults::disarm();
    return done;
  };
  EXPECT_TRUE(lastSyncFailing([&] { return main.AddInventory("PUMP-7", "1", "1.5", "ann", "PO-0", true); },
                              [&] { return main.AddInventory("PUMP-7", "3", "1.5", "ann", "PO-1", true); }));
  EXPECT_TRUE(warned());
  EXPECT_EQ(lots("PUMP-7").size(), 3u);
  EXPECT_EQ(lots("PUMP-7").at(2)[3], "3.0");
  EXPECT_EQ(logRows().size(), 2u);

  EXPECT_TRUE(lastSyncFailing([&] { return main.ConsumeParts("WO1", key, false, "ann"); },
                              [&] { return main.ConsumeParts("WO2", key, false, "ann"); }));
  EXPECT_TRUE(warned());
  EXPECT_EQ(lots("PUMP-7").at(0)[3], "2.0");
  EXPECT_EQ(logRows().size(), 4u);
  EXPECT_EQ(closedParts().size(), 2u);
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(HostRequestTest, ConsumePartsOverTheSessionBus) {
  startMaintenanceAddIn();
  reserve("WO1", "PUMP-7", "2");
  ASSERT_TRUE(app::registerOnBus());
  BusClient client;
  EXPECT_TRUE(client.value("ConsumeParts", {"WO1", QString::fromStdString(key), true, "Ann Lee"}).toBool());
  app::unregisterFromBus();
  EXPECT_EQ(lots("PUMP-7").at(0)[3], "3.0");
  const Row log = logRows().at(0);
  EXPECT_EQ((Row{log[0], log[6], log[9], log[15]}), (Row{"WO CONSUME", "2.0", "Work Order #WO1", "Ann Lee"}));
  EXPECT_EQ(closedParts(), (Rows{{"WO1", "UNKNOWN", "PUMP-7", "2", "2.00", "1"}}));
}

}  // namespace

}  // namespace workordertest
