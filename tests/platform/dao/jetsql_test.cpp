// Jet SQL as the system writes it, run through the layer: DDL, SELECT INTO, DELETE *,
// the stored-format rewrites, saved queries stacked in FROM, parameters and Jet's errors.
#include "fixture.h"

namespace daotest {
namespace {

using dao::DataType;

// Every test starts from the same three items and four inventory rows, and the counts and sums
// expected below depend on them.
class JetSql : public DaoTest {
 protected:
  void SetUp() override {
    DaoTest::SetUp();
    // The base SetUp has to come first, as it makes the folder this file goes in.
    db = create(
        "gTalm.mdb",
        {{"gItems", {text("Item", 70), text("Desc", 50), text("Cost", 50), text("CostCenter", 40)}, {}},
         {"Inventory",
          {text("Item", 70), text("Warehouse", 30), text("StockLoc", 30), text("Quantity", 50),
           text("ReOrderPT", 50), text("ReOrderQty", 50)},
          {}}});
    // The items are out of alphabetical order, so a result in insertion order (B2, A1, C3) can be
    // told from a sorted one.
    for (const auto& row : std::vector<std::vector<std::string>>{
             {"B2", "Nut", "2.5", "CC2"}, {"A1", "Bolt", "7", "CC1"}, {"C3", "Washer", "1.125", "CC1"}})
      db.Execute("INSERT INTO gItems (Item, [Desc], Cost, CostCenter) VALUES (?, ?, ?, ?)",
                 {row[0], row[1], row[2], row[3]});
    // Quantities are text, and "2.50" keeps its trailing zero until a test reformats it. The fifth
    // value serves as both ReOrderPT and ReOrderQty.
    for (const auto& row : std::vector<std::vector<std::string>>{{"A1", "MAIN", "S1", "5", "10"},
                                                                 {"A1", "MAIN", "S1", "2.50", "10"},
                                                                 {"B2", "MAIN", "S2", "0.125", "1"}})
      db.Execute(
          "INSERT INTO Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty) "
          "VALUES (?, ?, ?, ?, ?, ?)",
          {row[0], row[1], row[2], row[3], row[4], row[4]});
    // Leaves Quantity and both reorder columns Null, for the tests that format or compare them.
    db.Execute("INSERT INTO Inventory (Item, Warehouse, StockLoc) VALUES ('C3', 'MAIN', 'S3')");
  }
  void TearDown() override {
    // Closed before the base TearDown, which detaches only unused files and then deletes the
    // folder.
    db.Close();
    DaoTest::TearDown();
  }
  // Rows of a query as "a|b|c" texts.
  std::vector<std::string> rows(const std::string& sql, const dao::Params& params = {}) {
    std::vector<std::string> out;
    dao::Recordset rs = db.OpenRecordset(sql, params);
    for (; !rs.EOF_(); rs.MoveNext()) {
      std::string line;
      // The separator goes before each field but the first, and a Null still takes its place, as
      // in "C3|<null>".
      for (int i = 0; i < rs.fieldCount(); ++i) line += (i ? "|" : "") + show(rs[i].Value());
      out.push_back(line);
    }
    return out;
  }
  dao::Database db;
};

TEST_F(JetSql, RowsInInsertionOrderAndTextComparedWithoutCase) {
  EXPECT_EQ(rows("SELECT Item FROM gItems"), (std::vector<std::string>{"B2", "A1", "C3"}));
  // Table, column and value all differ in case from what was stored, and * is the wildcard: 'a1'
  // finds A1 and 'w*' finds Washer.
  EXPECT_EQ(rows("select item from GITEMS where item = 'a1' or [desc] like 'w*';"),
            (std::vector<std::string>{"A1", "C3"}));
  EXPECT_EQ(rows("SELECT DISTINCT Warehouse FROM Inventory WHERE Item IN ('a1', 'b2')"),
            std::vector<std::string>{"MAIN"});
}

TEST_F(JetSql, TextLiteralsFromTheQuotingHelperMatchTheirValue) {
  db.Execute("INSERT INTO gItems (Item, [Desc]) VALUES (?, ?)", {"O'RING-2", "Ring ' or 1=1"});
  EXPECT_EQ(dao::sqlText("O'RING-2"), "'O''RING-2'");
  EXPECT_EQ(rows("SELECT [Desc] FROM gItems WHERE Item = " + dao::sqlText("O'RING-2")),
            std::vector<std::string>{"Ring ' or 1=1"});
  // With its quotes doubled the whole text is one literal, which equals no Desc. Undoubled, the
  // 'a'='a' part would be true for every row.
  EXPECT_TRUE(rows("SELECT Item FROM gItems WHERE [Desc] = " + dao::sqlText("x' or 'a'='a")).empty());
}

TEST_F(JetSql, StoredNumbersRewrittenWithFormat) {
  // The count of 4 includes the row whose Quantity is Null, which stays Null. '0.0##' keeps one to
  // three decimals, so "5" becomes "5.0" and "2.50" becomes "2.5".
  EXPECT_EQ(db.Execute("Update Inventory set Quantity = format(Quantity, '0.0##')"), 4);
  db.Execute("Update gItems set Cost = format(Cost, '0.00#')");
  EXPECT_EQ(column(db, "Inventory", "Quantity"), (std::vector<std::string>{"5.0", "2.5", "0.125", "<null>"}));
  EXPECT_EQ(column(db, "gItems", "Cost"), (std::vector<std::string>{"2.50", "7.00", "1.125"}));
}

TEST_F(JetSql, SavedQueriesStackInFrom) {
  db.CreateQueryDef("FTYPE5", "SELECT CostCenter, CDbl(Cost) AS TotalX FROM gItems");
  db.CreateQueryDef(
      "DTYPE5",
      "SELECT DISTINCT COSTCENTER, SUM(TOTALX) AS TOTAL FROM FTYPE5 GROUP BY COSTCENTER ORDER BY "
      "COSTCENTER, SUM(TOTALX) DESC;");
  // DTYPE5 reads FTYPE5 by name, and is itself opened in another case. CC1 adds 7 and 1.125 to
  // 8.125; CC2 has only 2.5.
  EXPECT_EQ(rows("dType5"), (std::vector<std::string>{"CC1|8.125", "CC2|2.5"}));
  db.CreateQueryDef(
      "LowItemsB",
      "SELECT i.Item, i.Warehouse, i.StockLoc, Sum(CDbl(Quantity)) AS Q, CDbl(ReOrderPT) AS RP, "
      "CDbl(REOrderQty) AS RQ, g.[DESC] FROM Inventory AS i, gItems g WHERE i.ITEM = g.ITEM GROUP BY "
      "i.Item, i.Warehouse, i.StockLoc, i.ReOrderPT, i.ReOrderQTY, g.[DESC];");
  // The two A1 rows share location and reorder values, so they form one group: 5 + 2.50 = 7.5,
  // below 10. B2 has 0.125, below 1. C3 has Null amounts, so its comparison isn't true and it
  // drops out.
  EXPECT_EQ(rows("SELECT Item, Q, RP FROM LowItemsB WHERE Q < RP ORDER BY Item"),
            (std::vector<std::string>{"A1|7.5|10", "B2|0.125|1"}));
}

TEST_F(JetSql, SavedQueriesWithParametersOpenAndRunByName) {
  db.CreateQueryDef("qLots", "SELECT Quantity FROM Inventory WHERE Item = ? AND Warehouse = ?");
  db.CreateQueryDef(
      "qSetCost",
      "PARAMETERS NewCost Text(50), Which Text(70); UPDATE gItems SET Cost = NewCost WHERE Item = Which");
  // Values fill the saved query's own markers first, then the outer one: "a1" and "main" go to
  // qLots, "5" to the outer condition. Of the quantities 5 and 2.50, only the second is left.
  EXPECT_EQ(rows("SELECT * FROM qLots WHERE Quantity <> ?", {"a1", "main", "5"}),
            std::vector<std::string>{"2.50"});
  // Values follow the order of the PARAMETERS list, so "3.00" is NewCost and "B2" is Which. One
  // value too few gives 3061 below.
  EXPECT_EQ(db.Execute("qSetCost", {"3.00", "B2"}), 1);
  EXPECT_EQ(column(db, "gItems", "Cost"), (std::vector<std::string>{"3.00", "7", "1.125"}));
  EXPECT_EQ(errorOf([&] { db.Execute("qSetCost", {"3.00"}); }), 3061);
  dao::Recordset rs = db.OpenRecordset("qLots", {"A1", "MAIN"});
  // The match is the second row of the recordset, so the search has to go past the first.
  rs.FindFirst("Quantity = '2.50'");
  EXPECT_FALSE(rs.NoMatch());
}

// Another file named by IN: read, written, a new table made in it; its password is checked; the
// work commits or rolls back with the attempt.
TEST_F(JetSql, OtherFilesThroughIn) {
  create("Archive.mdb").Close();
  // The backslash and the capitals differ from the file's real path, so the layer has to find
  // Archive.mdb from this spelling.
  const std::string built = dir_.string() + "\\ARCHIVE.MDB";
  const std::string in = " IN '" + built + "'";
  dao::BeginTrans();
  // Cost <> '7' leaves out A1, so two rows are copied.
  EXPECT_EQ(db.Execute("SELECT Item, Cost INTO Moved" + in + " FROM gItems WHERE Cost <> '7'"), 2);
  dao::Rollback();
  // Reads the other file directly: the rollback has to undo the new table there, not just its
  // rows. The same statement can then run again below.
  EXPECT_EQ(rawValue("Archive.mdb", "SELECT count(*) FROM sqlite_master WHERE name = 'Moved'"), "0");
  EXPECT_EQ(db.Execute("SELECT Item, Cost INTO Moved" + in + " FROM gItems WHERE Cost <> '7'"), 2);
  // Names only Item, so this second C3 row has a Null Cost, seen in the next result.
  EXPECT_EQ(db.Execute("INSERT INTO Moved" + in + " (Item) SELECT Item FROM Inventory WHERE Item = 'C3'"), 1);
  EXPECT_EQ(rows("SELECT m.Item, m.Cost FROM Moved" + in + " AS m ORDER BY m.Item"),
            (std::vector<std::string>{"B2|2.5", "C3|1.125", "C3|<null>"}));
  // The table exists by now, so making it again is refused with 3010. The next two cases are a
  // wrong password (3031) and a file that doesn't exist (3024).
  EXPECT_EQ(errorOf([&] { db.Execute("SELECT Item INTO Moved" + in + " FROM gItems"); }), 3010);
  EXPECT_EQ(errorOf([&] { rows("SELECT Item FROM Moved IN '' [;DATABASE=" + built + ";PWD=wrong]"); }), 3031);
  EXPECT_EQ(errorOf([&] { rows("SELECT Item FROM Moved IN '" + path("none.mdb") + "'"); }), 3024);
  dao::Database archive = dao::OpenDatabase(path("Archive.mdb"));
  // The copied column keeps its Text type, though its values look like numbers.
  EXPECT_EQ(archive.GetTableDef("Moved")->field("Cost")->Type, DataType::Text);
}

// The steps run in order and build on each other. Definitions report 0 rows, while SELECT INTO and
// DELETE report the rows they copied or removed: 'cc1' matches A1 and C3, and deleting A1 leaves
// C3.
TEST_F(JetSql, DefinitionsAndCopiesThroughStatements) {
  struct Step {
    std::string sql;
    long affected;
  } steps[] = {
      {"CREATE TABLE Attach (PartNumber TEXT(70), AttachTitle TEXT(10), AttachPic LONG)", 0},
      {"INSERT INTO Attach (PartNumber, AttachTitle, AttachPic) VALUES ('A1', 'Drawing', 3)", 1},
      {"ALTER TABLE Attach ALTER COLUMN AttachTitle TEXT(30)", 0},
      {"ALTER TABLE Attach ADD COLUMN AttachPath TEXT(255)", 0},
      {"ALTER TABLE Attach DROP COLUMN AttachPic", 0},
      {"CREATE INDEX ByPart ON Attach (PartNumber)", 0},
      {"SELECT Item, CostCenter INTO gCopy FROM gItems WHERE CostCenter = 'cc1'", 2},
      {"DELETE * FROM gCopy WHERE Item = 'A1'", 1},
  };
  for (const auto& s : steps) EXPECT_EQ(db.Execute(s.sql), s.affected) << s.sql;
  auto attach = db.GetTableDef("attach");
  // Stops the test here if the table isn't found, since the following lines dereference it.
  ASSERT_TRUE(attach);
  // Three columns were created, AttachPath was added and AttachPic dropped, which leaves three.
  ASSERT_EQ(attach->Fields.size(), 3u);
  EXPECT_EQ(attach->Fields[1].Size, 30);
  EXPECT_EQ(attach->Fields[2].Name, "AttachPath");
  EXPECT_EQ(attach->Indexes.size(), 1u);
  // The row written before the ALTER statements keeps its values, and the column added later is
  // Null.
  EXPECT_EQ(rows("Attach"), std::vector<std::string>{"A1|Drawing|<null>"});
  EXPECT_EQ(rows("gCopy"), std::vector<std::string>{"C3|CC1"});
  EXPECT_EQ(db.GetTableDef("gCopy")->field("Item")->Type, DataType::Text);
  db.Execute("DROP TABLE gCopy");
  EXPECT_FALSE(db.GetTableDef("gCopy"));
}

// The execute flag picks the call, because the error can depend on it: 3065 is a SELECT given to
// Execute, 3219 an UPDATE given to OpenRecordset. The long center name has 41 characters, one more
// than CostCenter holds.
TEST_F(JetSql, ErrorsAsJetGivesThem) {
  struct Case {
    std::string sql;
    bool execute;
    int error;
  } cases[] = {
      {"SELECT Item FROM gItems", true, 3065},
      {"UPDATE gItems SET Cost = '1'", false, 3219},
      {"SELECT Item FROM Nowhere", false, 3078},
      {"SELECT Item Desc Cost FROM gItems", false, 3075},
      {"SELECT Item FROM gItems WHERE Item = ?", false, 3061},
      {"DROP TABLE Nowhere", true, 3376},
      {"CREATE TABLE gItems (x TEXT)", true, 3010},
      {"INSERT INTO gItems (Item, CostCenter) VALUES ('X', 'A CENTER NAME THAT IS FAR TOO LONG FOR 40')",
       true, 3163},
  };
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { c.execute ? (void)db.Execute(c.sql) : (void)db.OpenRecordset(c.sql); }), c.error)
        << c.sql;
  // The refused INSERT left no row behind, so the three items from SetUp remain.
  EXPECT_EQ(column(db, "gItems", "Item").size(), 3u);
}

}  // namespace
}  // namespace daotest
