// Recordsets: navigation, RecordCount, editing, Find*, bookmarks, several open at once.
#include "fixture.h"

namespace daotest {
namespace {

using dao::DataType;
using dao::RecordsetType;

// Each test gets a fresh gItems of four rows in insertion order, and the expected counts and
// matches below rest on their costs: A1 1.5, B2 3.0, C3 4.5, D4 6.0.
class Recordsets : public DaoTest {
 protected:
  void SetUp() override {
    DaoTest::SetUp();
    db = create("gTalm.mdb",
                {{"gItems", {text("Item", 70), text("Desc", 50), typed("Cost", DataType::Double)}, {}}});
    int n = 0;
    // The counter is raised once per row inside the parameter list, so Cost is 1.5 times the row's
    // position, starting at 1.
    for (const char* item : {"A1", "B2", "C3", "D4"})
      db.Execute("INSERT INTO gItems (Item, Desc, Cost) VALUES (?, ?, ?)",
                 {item, std::string("part ") + item, 1.5 * ++n});
  }
  // The database is closed before the base class tears down, the reverse of the order in SetUp.
  void TearDown() override {
    db.Close();
    DaoTest::TearDown();
  }
  // Starts from the first row wherever the cursor stood and leaves it at the end. The result needs
  // an Item column and at least one row, since MoveFirst on an empty recordset raises 3021.
  std::vector<std::string> walk(dao::Recordset& rs) {
    std::vector<std::string> out;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext()) out.push_back(show(rs["Item"].Value()));
    return out;
  }
  dao::Database db;
};

TEST_F(Recordsets, NavigationAndRecordCountAsDaoReportsIt) {
  struct Case {
    std::string source;
    RecordsetType type;
    // RecordCount straight after opening. Except for the Table type it counts only the rows
    // reached so far: 1 when there is a row, 0 when there is none.
    long atOpen;
  } cases[] = {
      {"gItems", RecordsetType::Dynaset, 1},
      {"gItems", RecordsetType::Table, 4},
      {"SELECT Item FROM gItems WHERE Cost > ?", RecordsetType::Snapshot, 1},
      {"SELECT Item FROM gItems WHERE Item = 'none'", RecordsetType::Dynaset, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    // The value 2.0 is passed for every source, though only the Snapshot query has a placeholder;
    // the other sources must open despite the surplus parameter.
    dao::Recordset rs = db.OpenRecordset(c.source, {2.0}, c.type);
    EXPECT_EQ(rs.RecordCount(), c.atOpen);
    // An empty result is at both ends at once, and even MoveFirst fails with 3021, so the
    // navigation steps below can't run on it.
    if (c.atOpen == 0) {
      EXPECT_TRUE(rs.EOF_() && rs.BOF_());
      EXPECT_EQ(errorOf([&] { rs.MoveFirst(); }), 3021);
      EXPECT_EQ(errorOf([&] { rs["Item"].Value(); }), 3021);
      continue;
    }
    EXPECT_FALSE(rs.BOF_());
    rs.MoveNext();
    // One step on, two rows have been reached, while the Table type still reports all 4.
    EXPECT_EQ(rs.RecordCount(), c.type == RecordsetType::Table ? 4 : 2);
    rs.MoveLast();
    const long all = rs.RecordCount();
    // Only after MoveLast is the count the full one. Cost > 2 leaves out A1 at 1.5, so the
    // Snapshot has 3 rows.
    EXPECT_EQ(all, c.type == RecordsetType::Snapshot ? 3 : 4);
    // Stepping off the last row is allowed and sets EOF; it is the next step from there that
    // raises 3021. BOF behaves the same way at the other end.
    rs.MoveNext();
    EXPECT_TRUE(rs.EOF_());
    EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), 3021);
    EXPECT_EQ(errorOf([&] { rs["Item"].Value(); }), 3021);
    rs.MoveFirst();
    rs.MovePrevious();
    EXPECT_TRUE(rs.BOF_());
    EXPECT_FALSE(rs.EOF_());
    EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), 3021);
    // Moving back doesn't lower the count once all rows have been reached.
    EXPECT_EQ(rs.RecordCount(), all);
  }
}

TEST_F(Recordsets, FieldsByNameAndPosition) {
  dao::Recordset rs = db.OpenRecordset("SELECT Item, Cost * 2 AS Twice FROM gItems");
  ASSERT_EQ(rs.fieldCount(), 2);
  EXPECT_EQ(rs[0].Name(), "Item");
  EXPECT_EQ(rs["ITEM"].Type(), DataType::Text);
  EXPECT_EQ(rs[1].Name(), "Twice");
  // The first row is A1, so the computed column gives 1.5 * 2 = 3.0.
  EXPECT_EQ(rs["Twice"].Value(), vb::Variant(3.0));
  EXPECT_EQ(rs["Twice"].Type(), DataType::Double);
  EXPECT_EQ(errorOf([&] { rs["Nope"]; }), 3265);
  // Positions start at 0, so 2 is one past the last of two fields and gives the same error as an
  // unknown name.
  EXPECT_EQ(errorOf([&] { rs[2]; }), 3265);
  dao::Recordset table = db.OpenRecordset("gItems", {}, RecordsetType::Snapshot);
  EXPECT_EQ(table["item"].Size(), 70);
  // A Snapshot is read-only: Edit itself is refused, before any field is assigned.
  EXPECT_EQ(errorOf([&] { table.Edit(); }), 3027);
}

// Text read in place agrees with Value() in every kind of recordset; Null and numbers are not
// text.
TEST_F(Recordsets, TextViewsAgreeWithValues) {
  db.Execute("INSERT INTO gItems (Item, Desc, Cost) VALUES ('E5', Null, 7)");
  for (RecordsetType type : {RecordsetType::ForwardOnly, RecordsetType::Dynaset, RecordsetType::Snapshot}) {
    // Tag is built by an expression, so text views are tried on a computed column as well as on
    // stored ones.
    dao::Recordset rs =
        db.OpenRecordset("SELECT Item, Desc, Cost, Item & '-' & Cost AS Tag FROM gItems", {}, type);
    int rows = 0;
    // There is no MoveFirst here: a newly opened recordset already stands on its first row, and
    // the loop needs only forward steps, which suits ForwardOnly too.
    for (; !rs.EOF_(); rs.MoveNext(), ++rows) {
      // The filler makes the comparison fail if viewText returns true without setting the view.
      std::string_view view = "unset";
      ASSERT_TRUE(rs[0].viewText(view));
      EXPECT_EQ(view, rs[0].Value().asString());
      ASSERT_TRUE(rs[3].viewText(view));
      EXPECT_EQ(view, rs[3].Value().asString());
      view = "unset";
      // Only the added E5 has a Null Desc, so this expects false for that row and true for the
      // other four.
      EXPECT_EQ(rs[1].viewText(view), !rs[1].Value().isNull());
      EXPECT_FALSE(rs[2].viewText(view));
    }
    EXPECT_EQ(rows, 5) << static_cast<int>(type);
  }
}

TEST_F(Recordsets, EditingThroughTableAndQuery) {
  dao::Recordset rs = db.OpenRecordset("SELECT * FROM gItems WHERE Cost >= 3");
  // Assigning a field or calling Update without a prior Edit or AddNew raises 3020. The query
  // holds B2, C3 and D4, with B2 current.
  EXPECT_EQ(errorOf([&] { rs["Desc"] = "x"; }), 3020);
  EXPECT_EQ(errorOf([&] { rs.Update(); }), 3020);
  rs.Edit();
  rs["Desc"] = "changed";
  // Between Edit and Update the field already reads back the pending value.
  EXPECT_EQ(show(rs["Desc"].Value()), "changed");
  rs.Update();
  rs.MoveNext();
  rs.Edit();
  rs["Desc"] = "cancelled";
  rs.CancelUpdate();
  EXPECT_EQ(show(rs["Desc"].Value()), "part C3");
  rs.Delete();
  // The deleted row stays current but unreadable until the cursor moves; MoveNext then goes on to
  // D4.
  EXPECT_EQ(errorOf([&] { rs["Item"].Value(); }), 3167);
  rs.MoveNext();
  EXPECT_EQ(show(rs["Item"].Value()), "D4");
  rs.AddNew();
  rs["Item"] = "E5";
  // Text assigned to the Double field is converted. Desc is left unset, so the new row shows
  // <null> below.
  rs["Cost"] = "7.5";
  rs.Update();
  EXPECT_EQ(show(rs["Item"].Value()), "D4");  // the current row stays
  EXPECT_EQ(column(db, "gItems", "Item"), (std::vector<std::string>{"A1", "B2", "D4", "E5"}));
  EXPECT_EQ(column(db, "gItems", "Desc"),
            (std::vector<std::string>{"part A1", "changed", "part D4", "<null>"}));
  rs.MoveLast();
  // The three rows are B2, D4 and the added E5; the deleted C3 no longer counts.
  EXPECT_EQ(rs.RecordCount(), 3);
}

// Columns chosen in another order than the table's, in another case, are still its fields.
TEST_F(Recordsets, EditingColumnsOutOfTableOrder) {
  dao::Recordset rs = db.OpenRecordset("SELECT cost, DESC, Item FROM gItems WHERE Item = 'B2'");
  // The size of 70 comes from the table's definition, so the selected column must have been traced
  // back to its field.
  EXPECT_EQ(rs["Item"].Size(), 70);
  rs.Edit();
  rs["Desc"] = "moved";
  rs["Cost"] = "9";
  rs.Update();
  EXPECT_EQ(column(db, "gItems", "Desc")[1], "moved");
  // Read through a new recordset, so the value must have reached the table and not just the edited
  // recordset.
  EXPECT_EQ(show(db.OpenRecordset("SELECT Cost FROM gItems WHERE Item = 'B2'")[0].Value()), "9");
}

TEST_F(Recordsets, FindAndBookmarks) {
  // The same searches run in both directions: the table goes A1 to D4, the query D4 to A1. C3
  // follows the first match either way, while the ends swap.
  for (const char* source : {"gItems", "SELECT Item, Cost FROM gItems ORDER BY Item DESC"}) {
    SCOPED_TRACE(source);
    dao::Recordset rs = db.OpenRecordset(source);
    const bool desc = std::string(source).find("DESC") != std::string::npos;
    rs.FindFirst("Cost > 2");
    // On failure the message shows the error number that the same condition gives as a plain
    // query.
    ASSERT_FALSE(rs.NoMatch()) << errorOf([&] { db.OpenRecordset("SELECT * FROM gItems WHERE Cost > 2"); });
    EXPECT_EQ(show(rs["Item"].Value()), desc ? "D4" : "B2");
    const std::string mark = rs.Bookmark();
    rs.FindNext("Cost > 2");
    EXPECT_EQ(show(rs["Item"].Value()), "C3");
    rs.FindLast("Cost > 0");
    EXPECT_EQ(show(rs["Item"].Value()), desc ? "A1" : "D4");
    rs.FindPrevious("Item = 'C3'");
    EXPECT_EQ(show(rs["Item"].Value()), "C3");
    // A failed search sets NoMatch and leaves the cursor on C3.
    rs.FindNext("Item = 'ZZ'");
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(show(rs["Item"].Value()), "C3");
    rs.setBookmark(mark);
    EXPECT_EQ(show(rs["Item"].Value()), desc ? "D4" : "B2");
    EXPECT_EQ(errorOf([&] { rs.setBookmark("junk"); }), 3159);
  }
}

TEST_F(Recordsets, SeveralOpenAtOnceAndClose) {
  dao::Recordset outer = db.OpenRecordset("gItems");
  std::vector<std::string> pairs;
  for (; !outer.EOF_(); outer.MoveNext()) {
    // A second recordset opens on the same table while the outer one is halfway through, with the
    // outer row's Cost as its parameter. For B2, Cost > 3.0 finds C3 and D4, hence "B2:2".
    dao::Recordset inner =
        db.OpenRecordset("SELECT Item FROM gItems WHERE Cost > ?", {outer["Cost"].Value()});
    pairs.push_back(show(outer["Item"].Value()) + ":" +
                    std::to_string(inner.EOF_() ? 0 : (inner.MoveLast(), inner.RecordCount())));
  }
  EXPECT_EQ(pairs, (std::vector<std::string>{"A1:3", "B2:2", "C3:1", "D4:0"}));
  dao::Recordset a = db.OpenRecordset("gItems");
  dao::Recordset b = db.OpenRecordset("gItems");
  b.MoveLast();
  a.Edit();
  a["Desc"] = "from a";
  a.Update();
  // An update made through one recordset must leave the other able to walk all four rows.
  EXPECT_EQ(walk(b).size(), 4u);
  b.Close();
  EXPECT_FALSE(b.isOpen());
  EXPECT_EQ(errorOf([&] { b.MoveFirst(); }), 3420);
  EXPECT_EQ(errorOf([&] { db.OpenRecordset("NoSuchTable"); }), 3078);
  // A placeholder without a value is an error when the recordset is opened.
  EXPECT_EQ(errorOf([&] { db.OpenRecordset("SELECT Item FROM gItems WHERE Item = ?"); }), 3061);
}

}  // namespace
}  // namespace daotest
