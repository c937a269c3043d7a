// Workspace transactions over several files: all of an attempt is kept, or none of it.
#include "fixture.h"
#include "support/iofaults.h"

namespace daotest {
namespace {

// Beneath every connection of this process, before the first one opens.
const bool kFaultLayer = (iofaults::install(), true);

class Transactions : public DaoTest {
 protected:
  void SetUp() override {
    DaoTest::SetUp();
    items = create("gTalm.mdb", {{"Inventory", {text("Item", 70), text("Quantity", 50, false)}, {}}});
    xact = create("gXact.mdb", {{"Trans", {text("xItem", 70), text("xType", 20)}, {}}});
    items.Execute("INSERT INTO Inventory (Item, Quantity) VALUES ('A1', '5.0')");
  }
  void TearDown() override {
    items.Close();
    xact.Close();
    DaoTest::TearDown();
  }
  // One check-out attempt over both files; `failAt` makes its n-th write fail.
  void checkOut(int failAt) {
    int step = 0;
    auto write = [&](dao::Database& db, const std::string& sql, const std::string& failing) {
      db.Execute(++step == failAt ? failing : sql);
    };
    const std::string badLot = "INSERT INTO Inventory (Item, Quantity) VALUES ('X', '')";
    write(items, "UPDATE Inventory SET Quantity = '4.0' WHERE Item = 'A1'", badLot);
    write(xact, "INSERT INTO Trans (xItem, xType) VALUES ('A1', 'CHECK-OUT')",
          "INSERT INTO Trans (xItem, xType) VALUES ('A1', 'CHECK-OUT AND MUCH MORE')");
    dao::Recordset rs = xact.OpenRecordset("Trans");
    rs.AddNew();
    rs["xItem"] = "A1";
    rs["xType"] = "NOTE";
    rs.Update();
    write(items, "DELETE FROM Inventory WHERE Quantity = '0'", badLot);
  }
  std::string onDisk() {
    return rawValue("gTalm.mdb", "SELECT Quantity FROM Inventory WHERE Item = 'A1'") + "|" +
           rawValue("gXact.mdb", "SELECT count(*) FROM Trans");
  }
  dao::Database items, xact;
};

TEST_F(Transactions, AFailureMidwayLeavesEveryFileAsBefore) {
  for (int failAt : {1, 2, 3}) {
    SCOPED_TRACE(failAt);
    dao::BeginTrans();
    EXPECT_EQ(errorOf([&] { checkOut(failAt); }), failAt == 2 ? 3163 : 3315);
    dao::Rollback();
    EXPECT_FALSE(dao::InTransaction());
    EXPECT_EQ(onDisk(), "5.0|0");
    EXPECT_EQ(column(items, "Inventory", "Quantity"), std::vector<std::string>{"5.0"});
  }
  dao::BeginTrans();
  checkOut(0);
  EXPECT_EQ(onDisk(), "5.0|0");  // nothing reaches the files before the commit
  dao::CommitTrans();
  EXPECT_EQ(onDisk(), "4.0|2");
}

TEST_F(Transactions, NestByLevelAndRefuseCommitWithoutBegin) {
  EXPECT_EQ(errorOf([] { dao::CommitTrans(); }), 3034);
  EXPECT_EQ(errorOf([] { dao::Rollback(); }), 3034);
  dao::BeginTrans();
  items.Execute("UPDATE Inventory SET Quantity = '1.0'");
  dao::BeginTrans();
  items.Execute("UPDATE Inventory SET Quantity = '2.0'");
  dao::Rollback();
  EXPECT_EQ(column(items, "Inventory", "Quantity"), std::vector<std::string>{"1.0"});
  dao::CommitTrans();
  EXPECT_EQ(onDisk(), "1.0|0");
}

TEST_F(Transactions, TheStampLastsUntilARollbackOrTheEnd) {
  EXPECT_EQ(dao::TransactionStamp(), 0u);
  dao::BeginTrans();
  const std::uint64_t first = dao::TransactionStamp();
  EXPECT_NE(first, 0u);
  dao::BeginTrans();
  dao::CommitTrans();
  EXPECT_EQ(dao::TransactionStamp(), first);  // a nested commit undoes nothing
  dao::BeginTrans();
  dao::Rollback();
  const std::uint64_t second = dao::TransactionStamp();
  EXPECT_NE(second, first);
  dao::CommitTrans();
  EXPECT_EQ(dao::TransactionStamp(), 0u);
  dao::BeginTrans();
  EXPECT_NE(dao::TransactionStamp(), second);
  EXPECT_NE(dao::TransactionStamp(), first);
  dao::Rollback();
}

// The nth write, sync or journal removal of a commit over two files fails, for n = 1, 2, ...
// until the commit meets no fault, and SQLite reacts to it as to the real failure. The commit
// then fails with both files as they were, or it holds the whole attempt: before the commit point
// (the super-journal's removal) every fault fails it; after it, a failed sync of the folder leaves
// it committed, the error kept as a warning, once.
TEST_F(Transactions, ACommitMeetingAnIOFaultFailsWholeOrHoldsWhole) {
  int error = 0, warned = 0;
  iofaults::eachFault(
      [&](const iofaults::Fault& fault) {
        dao::BeginTrans();
        checkOut(0);
        iofaults::arm(fault);
        error = errorOf([] { dao::CommitTrans(); });
      },
      [&](const iofaults::Fault& fault) {
        SCOPED_TRACE(fault.label());
        if (error != 0) dao::Rollback();
        EXPECT_FALSE(dao::InTransaction());
        const std::string warning = dao::TakeCommitWarning();
        EXPECT_EQ(dao::TakeCommitWarning(), "");
        if (error != 0) {
          EXPECT_EQ(onDisk(), "5.0|0");
          EXPECT_EQ(column(items, "Inventory", "Quantity"), std::vector<std::string>{"5.0"});
          EXPECT_EQ(warning, "");
          return;
        }
        EXPECT_EQ(onDisk(), "4.0|2");
        EXPECT_EQ(column(items, "Inventory", "Quantity"), std::vector<std::string>{"4.0"});
        if (!warning.empty()) {
          EXPECT_EQ(warning, "DAO.Workspace: 3043: Disk or network error.");
          ++warned;
        }
        // Back to the start, through the connection as usual.
        dao::BeginTrans();
        items.Execute("UPDATE Inventory SET Quantity = '5.0'");
        xact.Execute("DELETE FROM Trans");
        dao::CommitTrans();
      });
  EXPECT_EQ(warned, 1);  // the folder's sync after the super-journal's removal
}

TEST_F(Transactions, SchemaChangesRollBackToo) {
  dao::BeginTrans();
  items.AppendField("Inventory", text("Cost", 50));
  items.CreateQueryDef("q", "SELECT Item FROM Inventory");
  dao::Rollback();
  EXPECT_FALSE(items.GetTableDef("Inventory")->field("Cost"));
  EXPECT_FALSE(items.GetQueryDef("q"));
}

// SQLite attaches ten files to a connection: files that the attempt has not touched give their
// slots up, reads beyond ten run outside the transaction, and a write to an eleventh file fails
// the attempt whole.
TEST_F(Transactions, AnAttemptOverMoreFilesThanTheEngineAttaches) {
  std::vector<dao::Database> more;
  for (int i = 0; i < 12; ++i) {
    more.push_back(create("s" + std::to_string(i) + ".mdb", {{"t", {text("x")}, {}}}));
    more.back().Execute("INSERT INTO t (x) VALUES ('v" + std::to_string(i) + "')");
  }
  auto value = [&](int i) { return column(more[static_cast<size_t>(i)], "SELECT x FROM t", "x").at(0); };
  auto onDiskAll = [&] {
    std::string all = onDisk();
    for (int i = 0; i < 12; ++i) all += "|" + rawValue("s" + std::to_string(i) + ".mdb", "SELECT x FROM t");
    return all;
  };
  const std::string before = onDiskAll();

  dao::BeginTrans();
  checkOut(0);  // two files
  for (int i = 0; i < 8; ++i) more[static_cast<size_t>(i)].Execute("UPDATE t SET x = 'w'");
  for (int i = 8; i < 12; ++i) EXPECT_EQ(value(i), "v" + std::to_string(i));  // read beyond ten
  EXPECT_EQ(value(0), "w");                                                   // its own write
  EXPECT_EQ(errorOf([&] { more[8].Execute("UPDATE t SET x = 'w'"); }), 3048);
  dao::Rollback();
  EXPECT_EQ(onDiskAll(), before);

  dao::BeginTrans();
  checkOut(0);
  more[11].Execute("UPDATE t SET x = 'w'");
  dao::CommitTrans();
  EXPECT_EQ(onDisk(), "4.0|2");
  EXPECT_EQ(rawValue("s11.mdb", "SELECT x FROM t"), "w");

  // A compaction needs a slot of its own, however many files the process has open.
  const std::string pwd = dao::connectString().substr(dao::connectString().find('=') + 1);
  dao::CompactDatabase(path("s11.mdb"), path("s11x.mdb"), pwd);
  EXPECT_EQ(rawValue("s11x.mdb", "SELECT x FROM t"), "w");
}

}  // namespace
}  // namespace daotest
