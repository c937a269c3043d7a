// The availability check the host asks before it consumes a work order: the item's state, its
// quantity (unexpired lots only for items that expire) and the warehouses that may supply it.
#include "workorders/availability.h"

#include <filesystem>

#include "host/context.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "workorders/workorder_fixture.h"

namespace workordertest {

namespace {

using enginetest::ItemSpec;
using enginetest::LotSpec;

// Counts back from the current time, so a lot's age against the 30 days of its item stays the same
// whenever the test runs.
std::string daysAgo(int days) {
  return vb::Format(vb::Variant(vb::DateAdd("d", -days, vb::Now())), "mm/dd/yyyy hh:nn:ss AM/PM");
}

// Each item stands for one state the check must tell apart, and the tests reserve it by name. The
// stock is built in the constructor, so each test starts from its own fresh set.
class AvailabilityTest : public WorkOrderTest {
 protected:
  AvailabilityTest() {
    addWarehouse("MAIN");
    addWarehouse("COLD", "1");         // frozen
    addWarehouse("INONLY", "0", "1");  // check-in only
    addWarehouse("ODD", "");           // Locked empty: not counted as open
    // Lots are one day old unless an age is given, so only those given 60 days are past a DAR of
    // 30.
    const auto stock = [this](const std::string& item, const std::string& warehouse, const std::string& qty,
                              int age = 1) {
      addLot({.Item = item,
              .Warehouse = warehouse,
              .StockLoc = "L1",
              .Quantity = qty,
              .DateReceived = daysAgo(age)});
    };
    addItem({.Item = "OK"});
    stock("OK", "MAIN", "5.0");
    addItem({.Item = "CONS", .Active = "CON"});
    stock("CONS", "MAIN", "5.0");
    addItem({.Item = "OFF", .Active = "no"});
    stock("OFF", "MAIN", "5.0");
    // Has no lot either, yet the expected answer is about its expiration details: these are read
    // before the quantity is judged.
    addItem({.Item = "NULLEXP"});
    exec("gTalm.mdb", "Update gItems set DAR = Null where Item = 'NULLEXP'");
    // Holds 6.0 in all, but only the 2.0 received a day ago count. A request for 5 is therefore
    // refused, although the total would cover it.
    addItem({.Item = "SEAL", .Expires = "YES", .DAR = "30"});
    stock("SEAL", "MAIN", "2.0", 1);
    stock("SEAL", "MAIN", "4.0", 60);
    // The flag is in lower case here and in upper case for SEAL; both must be taken as an item
    // that expires.
    addItem({.Item = "OLD", .Expires = "yes", .DAR = "30"});
    stock("OLD", "MAIN", "4.0", 60);
    addItem({.Item = "FROZEN"});
    stock("FROZEN", "COLD", "5.0");
    addItem({.Item = "INONLY"});
    stock("INONLY", "INONLY", "5.0");
    addItem({.Item = "ODD"});
    stock("ODD", "ODD", "5.0");
    // Of 8.0 in stock, 3.0 lie outside the frozen warehouse. Requests for 4 and 6 pass the
    // quantity check and fail on the warehouses, with another text than an item that no open
    // warehouse holds.
    addItem({.Item = "PARTIAL"});
    stock("PARTIAL", "MAIN", "3.0");
    stock("PARTIAL", "COLD", "5.0");
    // The 2.0 fresh ones cover a request for 2, so the quantity check passes and the refusal has
    // to come from the warehouse check.
    addItem({.Item = "EXPWH", .Expires = "YES", .DAR = "30"});
    stock("EXPWH", "COLD", "2.0", 1);
    stock("EXPWH", "MAIN", "5.0", 60);
  }
};

TEST_F(AvailabilityTest, EachLineIsCheckedUntilTheFirstFails) {
  const std::string restricted =
      "Due to warehouse restrictions, there are no stock locations that can provide the "
      "quantity for Part #";
  // An empty expected text means that the work order may be consumed. Where several lines fail,
  // the first one gives the answer: GHOST is reported, not OFF after it.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> lines;
    std::string expected;
  } cases[] = {
      {"no reservations", {}, ""},
      {"consume-only passes", {{"CONS", "5"}}, ""},
      // Two lines of one item are drawn from the same stock: together they must be covered.
      {"two lines of one item within the stock", {{"OK", "2"}, {"OK", "3"}}, ""},
      // A stored part is read as items are stored (trimmed, upper case).
      {"two lines of one item beyond the stock",
       {{"OK", "3"}, {"ok ", "3"}},
       "There is not enough available quantity for part number OK.\r\n(Available quantity: 5.0; requested "
       "quantity: 6.0.)"},
      {"two lines beyond the open warehouses",
       {{"PARTIAL", "2"}, {"PARTIAL", "2"}},
       "Due to warehouse restrictions, there is not enough items available for Part #PARTIAL."},
      {"inactive",
       {{"OK", "1"}, {"OFF", "1"}},
       "The part attribute for part number OFF has been set to INACTIVE."},
      {"no catalog row", {{"GHOST", "1"}, {"OFF", "1"}}, "Could not retrieve part status information."},
      {"no expiry data", {{"NULLEXP", "1"}}, "Unable to retrieve item expiration details."},
      {"too much",
       {{"OK", "5.5"}},
       "There is not enough available quantity for part number OK.\r\n(Available quantity: 5.0; requested "
       "quantity: 5.5.)"},
      {"expired lots do not count",
       {{"SEAL", "5"}},
       "There is not enough available quantity for part number SEAL.\r\n(Available non-expired quantity: "
       "2.0; "
       "requested quantity: 5.0.)"},
      {"every lot expired",
       {{"OLD", "1"}},
       "There is not enough available quantity for part number OLD.\r\n(Available non-expired quantity: 0.0; "
       "requested quantity: 1.0.)"},
      {"frozen warehouse only", {{"FROZEN", "1"}}, restricted + "FROZEN."},
      {"check-in warehouse only", {{"INONLY", "1"}}, restricted + "INONLY."},
      {"an empty lock is no open warehouse", {{"ODD", "1"}}, restricted + "ODD."},
      {"a zero line still needs a warehouse", {{"FROZEN", "0"}}, restricted + "FROZEN."},
      {"not enough outside frozen warehouses",
       {{"PARTIAL", "6"}},
       "Due to warehouse restrictions, there is not enough items available for Part #PARTIAL."},
      // Fresh stock only in a frozen warehouse: expired lots in an open one cannot stand in for it.
      {"expired lots in an open warehouse do not count", {{"EXPWH", "2"}}, restricted + "EXPWH."},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A number of its own keeps each case's lines apart, since earlier reservations stay in the
    // database and lines of one item are added up. Those of other work orders do not lower the
    // stock: OK still shows 5.0 available after earlier cases reserved it.
    const std::string wo = "WO" + std::to_string(++n);
    for (const auto& [item, qty] : c.lines) reserve(wo, item, qty);
    EXPECT_EQ(workorders::CheckWOAvailability(wo), c.expected);
  }
}

TEST_F(AvailabilityTest, AnUnreadableDatabaseIsReportedInTheAnswer) {
  reserve("WO1", "OK", "1");
  // A marker value, compared at the end: the failure must travel in the answer alone and leave the
  // host's last error untouched.
  host::ctx().LastError = "earlier";
  // The folder exists but holds no database, so the check fails on opening the file.
  std::filesystem::create_directories(site.root() + "/empty");
  host::ctx().DataPath = site.root() + "/empty";
  const std::string answer = workorders::CheckWOAvailability("WO1");
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the engine's reason in the brackets free.
  EXPECT_EQ(answer.rfind("Check method for material consumption has failed.\r\n(", 0), 0u);
  EXPECT_NE(answer.find("3024"), std::string::npos) << answer;
  EXPECT_EQ(host::ctx().LastError, "earlier");
}

}  // namespace

}  // namespace workordertest
