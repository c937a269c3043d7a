// Batches: the zero-row sweep, the stored receipt date, the stocking method, the batch order with
// the expiry rule, and the quantity available for a check-out.
#include "stock/batches.h"

#include <filesystem>

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "stock/engine_fixture.h"
#include "vb/dates.h"
#include "vb/format.h"

using namespace enginetest;

namespace {

// Runs the batch query and the stock sums against lots of P1 whose receipts are placed around the
// expiry limit. The clock stands at noon on 10 March 2025, which makes ages in days exact, and the
// destructor gives back both the clock and the date order that some tests switch. Lots are
// numbered from 1 in the order a test adds them, and batchOrder returns those numbers, so an
// expected list such as 2, 1, 4 is read against the order of the addLot calls.
class BatchTest : public EngineTest {
 protected:
  BatchTest() {
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(12, 0, 0).serial}; });
  }
  ~BatchTest() override {
    vb::setClock({});
    dao::setMonthFirst(true);
  }
  // The InvIDs the batch query returns, in order.
  std::vector<std::string> batchOrder(const std::string& method, bool unexpiredOnly) {
    std::vector<std::string> ids;
    dao::Database db = site.open("gTalm.mdb");
    // batchQuery gives nothing for a method it does not know, so the dereference relies on the
    // callers passing NONE, FIFO or LIFO.
    dao::Recordset rs = db.OpenRecordset(*stock::batchQuery(method, unexpiredOnly),
                                         stock::batchQueryParams("P1", "MAIN", "A1"));
    for (; !rs.EOF_(); rs.MoveNext()) ids.push_back(shared::textOf(rs["InvID"].Value()));
    return ids;
  }
  std::string received(int daysAgo, int hoursAgo = 0) {
    // The serial counts days, so an hour is 1/24; dividing by 24.0 keeps the fraction.
    const vb::DateTime t{vb::Now().serial - daysAgo - hoursAgo / 24.0};
    return shared::receiptDateText(t);
  }
  std::vector<std::string> quantitiesAt(const std::string& loc) {
    std::vector<std::string> q;
    for (const Row& r : lots("P1"))
      if (r[2] == loc) q.push_back(r[3]);
    return q;
  }
};

TEST_F(BatchTest, SweepRemovesZeroRowsOnlyBesideStock) {
  addLot({"P1", "MAIN", "A1", "0.0"});
  addLot({"P1", "MAIN", "A2", "0.0"});
  addLot({"P1", "MAIN", "A2", "0"});
  addLot({"P1", "MAIN", "A3", "0.0"});
  addLot({"P1", "MAIN", "A3", "4.0"});
  dao::Database db = site.open("gTalm.mdb");
  // A1 and A2 hold nothing but zero rows and keep them, two in the case of A2; at A3 the lot of
  // 4.0 lets the zero row go.
  for (const char* loc : {"A1", "A2", "A3"}) stock::sweepZeroRows(db, "P1", "MAIN", loc);
  EXPECT_EQ(quantitiesAt("A1"), (std::vector<std::string>{"0.0"}));
  EXPECT_EQ(quantitiesAt("A2"), (std::vector<std::string>{"0.0", "0"}));
  EXPECT_EQ(quantitiesAt("A3"), (std::vector<std::string>{"4.0"}));
}

TEST_F(BatchTest, ReceiptDateReadsBackAsTheReceiptInBothDateOrders) {
  const vb::DateTime dec5{vb::DateSerial(2026, 12, 5).serial + vb::TimeSerial(10, 7, 9).serial};
  const vb::DateTime dec25{vb::DateSerial(2026, 12, 25).serial + vb::TimeSerial(10, 7, 9).serial};
  EXPECT_EQ(shared::receiptDateText(dec5), "12/05/2026 10:07:09 AM");
  EXPECT_EQ(shared::receiptDateText(dec25), "12/25/2026 10:07:09 AM");
  host::ctx().MonthFirst = false;
  dao::setMonthFirst(false);
  // Under the day-first order 5 December is still written month first, as both its numbers could
  // be a month; 25 could not, so that date is written day first.
  EXPECT_EQ(shared::receiptDateText(dec5), "12/05/2026 10:07:09 AM");
  EXPECT_EQ(shared::receiptDateText(dec25), "25/12/2026 10:07:09 AM");
  EXPECT_EQ(shared::copiedReceiptText("12/05/2026 10:07:09 AM"), "12/05/2026 10:07:09 AM");
  EXPECT_EQ(shared::copiedReceiptText("25/12/2026 10:07:09 AM"), "12/25/2026 10:07:09 AM");
}

TEST_F(BatchTest, StockingMethodForDisplay) {
  addItem({"P1", " fifo "});
  addItem({"P2", "LIFO"});
  addItem({"P3", "OTHER"});
  addItem({"P4", ""});
  EXPECT_EQ(stock::GetStockingMethod("P1"), "FIFO");
  EXPECT_EQ(stock::GetStockingMethod("P2"), "LIFO");
  EXPECT_EQ(stock::GetStockingMethod("P3"), "");
  EXPECT_EQ(stock::GetStockingMethod("P4"), "");
  EXPECT_EQ(stock::GetStockingMethod("NOPE"), "");
  // With the data file gone the method cannot be read and the answer is NONE, as opposed to the
  // empty text for an unknown or blank method and for a missing item.
  std::filesystem::remove(site.dataPath() + "/gTalm.mdb");
  EXPECT_EQ(stock::GetStockingMethod("P1"), "NONE");
  EXPECT_FALSE(stock::batchQuery("OTHER", false));
}

TEST_F(BatchTest, BatchOrderFollowsTheStockingMethodAndSkipsEmptyBatches) {
  addItem({"P1", "FIFO", "YES", "30"});
  addLot({"P1", "MAIN", "A1", "2.0", "03/01/2025 09:00:00 AM"});   // 1
  addLot({"P1", "MAIN", "A1", "5.0", "01/01/2025 09:00:00 AM"});   // 2
  addLot({"P1", "MAIN", "A1", "0.0", "12/01/2024 09:00:00 AM"});   // 3: empty
  addLot({"P1", "MAIN", "A1", "-1.0", "03/05/2025 09:00:00 AM"});  // 4: negative, taken
  addLot({"P1", "MAIN", "B1", "9.0", "01/01/2020 09:00:00 AM"});   // 5: another location
  // NONE keeps the order of entry, FIFO goes by receipt and LIFO reverses that. Lot 3 is left out
  // at 0.0, but lot 4 at -1.0 is not.
  EXPECT_EQ(batchOrder("NONE", false), (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_EQ(batchOrder("FIFO", false), (std::vector<std::string>{"2", "1", "4"}));
  EXPECT_EQ(batchOrder("LIFO", false), (std::vector<std::string>{"4", "1", "2"}));
  EXPECT_EQ(batchOrder("FIFO", true), (std::vector<std::string>{"1", "4"}));  // 2 is older than 30 days
}

TEST_F(BatchTest, ExpiryCountsStrictlyLessThanDarDays) {
  addItem({"P1", "NONE", "yes", "30"});
  addLot({"P1", "MAIN", "A1", "1.0", received(30)});      // expired to the second
  addLot({"P1", "MAIN", "A1", "2.0", received(29, 23)});  // still counts
  // Lot 1 is exactly 30 days old and out; lot 2 at 29 days and 23 hours is in.
  EXPECT_EQ(batchOrder("NONE", true), (std::vector<std::string>{"2"}));
  dao::Database db = site.open("gTalm.mdb");
  const stock::Availability a = stock::availableQuantity(db, "P1", "YES");
  EXPECT_EQ(a.available, "2.0");
  EXPECT_EQ(a.total, "3.0");
  EXPECT_TRUE(a.expiredExists);
  const stock::Availability all = stock::availableQuantity(db, "P1", "NO");  // option A12
  EXPECT_EQ(all.available, "3.0");
  EXPECT_FALSE(all.expiredExists);
  // Only "YES" leaves expired lots out: any other mark counts every lot.
  const stock::Availability odd = stock::availableQuantity(db, "P1", "");
  EXPECT_EQ(odd.available, "3.0");
  EXPECT_FALSE(odd.expiredExists);
}

TEST_F(BatchTest, DayFirstBatchQueryAgreesWithTheSums) {
  host::ctx().MonthFirst = false;
  dao::setMonthFirst(false);
  addItem({"P1", "FIFO", "YES", "100"});
  // The limit is 30 November 2024, 100 days back. This lot is stored as 11/12/2024; read day first
  // it would be 11 December and count.
  addLot(
      {"P1", "MAIN", "A1", "1.0", shared::receiptDateText({vb::DateSerial(2024, 11, 12).serial})});  // expired
  addLot(
      {"P1", "MAIN", "A1", "2.0", shared::receiptDateText({vb::DateSerial(2025, 2, 25).serial})});    // counts
  // Stored as 02/03/2025, which read day first would be 2 March and put this lot after the one of
  // 25 February.
  addLot({"P1", "MAIN", "A1", "4.0", shared::receiptDateText({vb::DateSerial(2025, 2, 3).serial})});  // counts
  EXPECT_EQ(batchOrder("FIFO", true), (std::vector<std::string>{"3", "2"}));
  EXPECT_EQ(batchOrder("LIFO", false), (std::vector<std::string>{"2", "3", "1"}));
  dao::Database db = site.open("gTalm.mdb");
  EXPECT_EQ(stock::availableQuantity(db, "P1", "YES").available, "6.0");
}

TEST_F(BatchTest, AvailabilityCountsEveryLocationAndEmptyStock) {
  addItem({"P1"});
  addLot({"P1", "MAIN", "A1", "5.0"});
  addLot({"P1", "EAST", "B1", "20.0"});
  dao::Database db = site.open("gTalm.mdb");
  EXPECT_EQ(stock::availableQuantity(db, "P1", "NO").available, "25.0");
  // No lot matches P2: the total under NO is then the text 0, and the available quantity under YES
  // the text 0.0.
  EXPECT_EQ(stock::availableQuantity(db, "P2", "NO").total, "0");
  EXPECT_EQ(stock::availableQuantity(db, "P2", "YES").available, "0.0");
}

}  // namespace
