// Tables, fields, indexes and saved queries; changes of a table keep its rows.
#include "fixture.h"

namespace daotest {
namespace {

using dao::DataType;

// Each test starts with two rows chosen for conversions: A1 has a number and a date with a time of
// day, B2 has a Null and a date alone.
class Schema : public DaoTest {
 protected:
  void SetUp() override {
    DaoTest::SetUp();
    db = create("gTalm.mdb", {{"gItems",
                               {text("Item", 70), typed("CostCenter", DataType::Long),
                                typed("Got", DataType::Date), text("Note", 10)},
                               {}}});
    // Dates are given as day numbers whose fraction is the time of day: 45356.5 is noon on
    // 3/5/2024, and 45357 is the following midnight.
    db.Execute("INSERT INTO gItems (Item, CostCenter, Got, Note) VALUES ('A1', 17, 45356.5, 'short')");
    db.Execute("INSERT INTO gItems (Item, CostCenter, Got, Note) VALUES ('B2', NULL, 45357, 'tiny')");
  }
  void TearDown() override {
    db.Close();
    DaoTest::TearDown();
  }
  // Returns the names in the order the table definition holds them, which is what shows that a
  // retyped field has moved. The table must exist, as the definition is used unchecked.
  std::vector<std::string> fieldNames(const std::string& table) {
    std::vector<std::string> out;
    auto def = db.GetTableDef(table);
    for (const auto& f : def->Fields) out.push_back(f.Name);
    return out;
  }
  dao::Database db;
};

TEST_F(Schema, TablesListedAndFoundWithoutRegardToCase) {
  db.CreateTable({"Attach", {text("PartNumber", 70, false)}, {}});
  EXPECT_EQ(db.TableNames(), (std::vector<std::string>{"gItems", "Attach"}));
  auto def = db.GetTableDef("ATTACH");
  ASSERT_TRUE(def);
  EXPECT_EQ(def->Fields[0].Size, 70);
  EXPECT_FALSE(def->Fields[0].AllowZeroLength);
  // This name must not be found as a table, just as the list above has only the two user tables.
  EXPECT_FALSE(db.GetTableDef("_tallimar_columns"));
  // Names that differ only in case collide, both for tables (3010) and for the fields within one
  // table (3191).
  EXPECT_EQ(errorOf([&] { db.CreateTable({"GITEMS", {text("x")}, {}}); }), 3010);
  EXPECT_EQ(errorOf([&] { db.CreateTable({"Dup", {text("x"), text("X")}, {}}); }), 3191);
  EXPECT_EQ(errorOf([&] { db.DeleteTable("nope"); }), 3265);
  db.DeleteTable("attach");
  EXPECT_EQ(db.TableNames(), std::vector<std::string>{"gItems"});
}

// The retype the upgrade steps use: a "temp" field, a copy by SQL, delete, rename.
TEST_F(Schema, FieldRetypeByTempFieldKeepsValuesAndPutsFieldLast) {
  dao::FieldDef temp = text("temp", 40);
  temp.AllowZeroLength = true;
  // The default is an expression, not the value itself: two quote characters that stand for empty
  // text.
  temp.DefaultValue = "\"\"";
  db.AppendField("gItems", temp);
  // The copy turns 17 into "17" and keeps B2's Null; the default doesn't replace it. It has to
  // come before the delete, which drops the old values.
  db.Execute("Update gItems set temp = CostCenter ");
  db.DeleteField("gItems", "CostCenter");
  db.RenameField("gItems", "temp", "CostCenter");
  EXPECT_EQ(fieldNames("gItems"), (std::vector<std::string>{"Item", "Got", "Note", "CostCenter"}));
  EXPECT_EQ(column(db, "gItems", "costcenter"), (std::vector<std::string>{"17", "<null>"}));
  auto def = db.GetTableDef("gItems");
  EXPECT_TRUE(def->field("CostCenter")->AllowZeroLength);
  EXPECT_EQ(def->field("CostCenter")->DefaultValue, "\"\"");
  // CostCenter is left out of the insert, so the default carried over from temp applies: C3 reads
  // as empty text, not <null>.
  db.Execute("INSERT INTO gItems (Item) VALUES ('C3')");
  EXPECT_EQ(column(db, "gItems", "CostCenter").back(), "");
}

// The cases run in order on one table, so later ones see the earlier changes. An error of 0 means
// the change must succeed, and the column is then read back in either case.
TEST_F(Schema, AlterFieldKeepsDataOrRefusesAndLeavesTableAsItWas) {
  struct Case {
    std::string field;
    dao::FieldDef to;
    int error;
    std::vector<std::string> after;
  } cases[] = {
      {"Note", text("Note", 40), 0, {"short", "tiny"}},
      {"CostCenter", text("CostCenter", 10), 0, {"17", "<null>"}},
      {"Got", text("Got", 30), 0, {"3/5/2024 12:00:00 PM", "3/6/2024"}},
      {"Note", text("Note", 4), 3163, {"short", "tiny"}},
      {"Item", typed("Item", DataType::Long), 3464, {"A1", "B2"}},
      {"Nope", text("Nope"), 3265, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(errorOf([&] { db.AlterField("gItems", c.field, c.to); }), c.error);
    // The unknown field has no column to read back, so its list is empty and the check is skipped.
    if (!c.after.empty()) {
      EXPECT_EQ(column(db, "gItems", c.field), c.after);
    }
  }
  // The refused changes must leave the definition alone too: Note keeps the 40 from the first case
  // and Item is still text.
  EXPECT_EQ(db.GetTableDef("gItems")->field("Note")->Size, 40);
  EXPECT_EQ(db.GetTableDef("gItems")->field("Item")->Type, DataType::Text);
}

TEST_F(Schema, IndexesGuardUniquenessAndFields) {
  db.CreateIndex("gItems", {"ItemKey", {"Item"}, true, true});
  EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO gItems (Item) VALUES ('a1')"); }), 3022);  // case ignored
  // The index name alone causes the clash; that it covers another field makes no difference.
  EXPECT_EQ(errorOf([&] { db.CreateIndex("gItems", {"ItemKey", {"Note"}, false, false}); }), 3375);
  EXPECT_EQ(errorOf([&] { db.CreateIndex("gItems", {"ByNote", {"Nope"}, false, false}); }), 3265);
  // A field can't be deleted while an index uses it.
  EXPECT_EQ(errorOf([&] { db.DeleteField("gItems", "Item"); }), 3280);
  db.AlterField("gItems", "Note", text("Note", 20));  // a rebuild keeps the index
  ASSERT_EQ(db.GetTableDef("gItems")->Indexes.size(), 1u);
  // Finding the index in the definition isn't enough: a duplicate of the existing B2 must still be
  // refused after the rebuild.
  EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO gItems (Item) VALUES ('B2')"); }), 3022);
}

TEST_F(Schema, SavedQueriesCreateReadChangeDelete) {
  // A query may be created with no SQL and filled in later, and its name is matched without regard
  // to case.
  db.CreateQueryDef("LowItemsB", "");
  db.SetQueryDefSQL("lowitemsb", "SELECT Item FROM gItems WHERE CostCenter = 17");
  EXPECT_EQ(db.GetQueryDef("LOWITEMSB")->SQL, "SELECT Item FROM gItems WHERE CostCenter = 17");
  // A saved query can be read by name just like a table; only A1 has CostCenter 17.
  EXPECT_EQ(column(db, "LowItemsB", "Item"), std::vector<std::string>{"A1"});
  db.CreateQueryDef("qryAll", "SELECT Item FROM gItems");
  ASSERT_EQ(db.QueryDefs().size(), 2u);
  EXPECT_EQ(db.QueryDefs()[1].Name, "qryAll");
  EXPECT_EQ(errorOf([&] { db.CreateQueryDef("QRYALL", "SELECT 1"); }), 3012);
  // Queries and tables share one set of names, so a query can't take the name of an existing
  // table.
  EXPECT_EQ(errorOf([&] { db.CreateQueryDef("gItems", "SELECT 1"); }), 3012);
  EXPECT_EQ(errorOf([&] { db.DeleteQueryDef("DTYPE5"); }), 3265);
  EXPECT_EQ(errorOf([&] { db.SetQueryDefSQL("DTYPE5", "SELECT 1"); }), 3265);
  db.DeleteQueryDef("LowItemsB");
  EXPECT_FALSE(db.GetQueryDef("LowItemsB"));
  // Once deleted, the query's name can no longer be opened as a source.
  EXPECT_EQ(errorOf([&] { db.OpenRecordset("LowItemsB"); }), 3078);
}

}  // namespace
}  // namespace daotest
