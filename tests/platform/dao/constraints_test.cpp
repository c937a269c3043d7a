// Field sizes, Required, AllowZeroLength and types enforced on every write path; DefaultValue
// on new rows only; AutoNumber.
#include "fixture.h"
#include "support/germandesktop.h"

namespace daotest {
namespace {

using dao::DataType;

// The table's four fields each carry a different rule: Code holds up to 5 characters and no empty
// string, Note up to 10 and may be empty, Req must have a value, and Qty is a 16-bit Integer. The
// one valid row, A1, shows afterwards whether a refused write left a trace.
class Constraints : public DaoTest {
 protected:
  void SetUp() override {
    DaoTest::SetUp();
    dao::FieldDef req = text("Req", 10);
    req.Required = true;
    dao::FieldDef qty = typed("Qty", DataType::Integer);
    db = create("gTalm.mdb", {{"gParts", {text("Code", 5, false), text("Note", 10, true), req, qty}, {}}});
    db.Execute("INSERT INTO gParts (Code, Note, Req, Qty) VALUES ('A1', 'n', 'r', 1)");
  }
  void TearDown() override {
    // The database is closed before the base class tears down what lies beneath it.
    db.Close();
    DaoTest::TearDown();
  }
  dao::Database db;
};

// Runs each violation through an SQL statement and through a recordset, since both ways of writing
// must enforce the same rules.
TEST_F(Constraints, EachViolationIsRefusedWithJetErrorAndWritesNothing) {
  struct Case {
    const char* what;
    std::string sql;    // the SQL path
    std::string field;  // the recordset path: this field ...
    vb::Variant value;  // ... set to this value on a new row
    int error;
  } cases[] = {
      {"too long", "INSERT INTO gParts (Code, Req) VALUES ('ABCDEF', 'r')", "Code", "ABCDEF", 3163},
      {"zero-length", "INSERT INTO gParts (Code, Req) VALUES ('', 'r')", "Code", "", 3315},
      {"required", "INSERT INTO gParts (Code, Req) VALUES ('B', NULL)", "Req", vb::Variant::null(), 3314},
      {"type", "INSERT INTO gParts (Code, Req, Qty) VALUES ('B', 'r', 'abc')", "Qty", "abc", 3421},
      {"range", "INSERT INTO gParts (Code, Req, Qty) VALUES ('B', 'r', 40000)", "Qty", 40000, 3349},
      {"update", "UPDATE gParts SET Note = '12345678901'", "Note", "12345678901", 3163},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int sqlError =
        c.error == 3421 ? 3464 : c.error;  // SQL reports a mismatch, a field assignment a conversion
    EXPECT_EQ(errorOf([&] { db.Execute(c.sql); }), sqlError);
    EXPECT_EQ(errorOf([&] {
                dao::Recordset rs = db.OpenRecordset("gParts");
                rs.AddNew();
                // Code and Req get valid values first, so the field under test, which may
                // overwrite one of them, is the only violation. The error may come from the
                // assignment or from Update; both lie inside the checked call.
                rs["Code"] = "B";
                rs["Req"] = "r";
                rs[c.field] = c.value;
                rs.Update();
              }),
              c.error);
    // A row added by either path would show as a second Code, and the refused UPDATE would show as
    // a changed Note.
    EXPECT_EQ(column(db, "gParts", "Code"), std::vector<std::string>{"A1"});
    EXPECT_EQ(column(db, "gParts", "Note"), std::vector<std::string>{"n"});
  }
  try {
    db.Execute("UPDATE gParts SET Code = ''");
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.Description(), "Field 'gParts.Code' cannot be a zero-length string.");
  }
}

TEST_F(Constraints, DefaultValueAppliesToNewRowsOnly) {
  dao::FieldDef flag = text("Active", 3);
  // The default is an expression, not bare text, so a string needs its own quotes inside the C++
  // string; the stored value is YES without them.
  flag.DefaultValue = "'YES'";
  dao::FieldDef count = typed("A40", DataType::Long);
  count.DefaultValue = "0";
  db.AppendField("gParts", flag);
  db.AppendField("gParts", count);
  // Row A1 was there before the fields were appended and keeps Null in both. The rows added below,
  // B2 by SQL and C3 by recordset, get the defaults.
  EXPECT_EQ(column(db, "gParts", "Active"), std::vector<std::string>{"<null>"});
  EXPECT_EQ(column(db, "gParts", "A40"), std::vector<std::string>{"<null>"});
  db.Execute("INSERT INTO gParts (Code, Req) VALUES ('B2', 'r')");
  dao::Recordset rs = db.OpenRecordset("gParts");
  rs.AddNew();
  EXPECT_EQ(show(rs["Active"].Value()), "YES");  // the copy buffer shows the default
  rs["Code"] = "C3";
  rs["Req"] = "r";
  rs.Update();
  EXPECT_EQ(column(db, "gParts", "Active"), (std::vector<std::string>{"<null>", "YES", "YES"}));
  EXPECT_EQ(column(db, "gParts", "A40"), (std::vector<std::string>{"<null>", "0", "0"}));
}

// A default with a fraction is read in the C form whatever the C library's locale: "0.5" is a
// number, "0,5" none (no default), never a list of two values in the table's SQL.
TEST_F(Constraints, ADefaultWithAFractionHoldsUnderAGermanCLibrary) {
  // The object holds the German number format until the test ends, so the appends, the insert and
  // the reads below all run under it.
  const testsupport::GermanCNumbers german;
  dao::FieldDef half = typed("Half", DataType::Double);
  half.DefaultValue = "0.5";
  dao::FieldDef size = text("Size", 10);
  size.DefaultValue = "8.25";
  dao::FieldDef comma = typed("Comma", DataType::Double);
  comma.DefaultValue = "0,5";
  for (const dao::FieldDef& f : {half, size, comma}) db.AppendField("gParts", f);
  db.Execute("INSERT INTO gParts (Code, Req) VALUES ('B2', 'r')");
  EXPECT_EQ(column(db, "gParts", "Half"), (std::vector<std::string>{"<null>", "0.5"}));
  EXPECT_EQ(column(db, "gParts", "Size"), (std::vector<std::string>{"<null>", "8.25"}));
  EXPECT_EQ(column(db, "gParts", "Comma"), (std::vector<std::string>{"<null>", "<null>"}));
}

TEST_F(Constraints, AutoNumberCountsOnAndIsNotReused) {
  dao::FieldDef id = typed("ID", DataType::Long);
  id.AutoNumber = true;
  db.CreateTable({"Attach", {id, text("Title", 30)}, {}});
  for (const char* t : {"a", "b", "c"}) db.Execute("INSERT INTO Attach (Title) VALUES (?)", {t});
  // Deleting the row with the highest number, 3, is what tells a running counter from "highest
  // plus one": the next row must get 4, not 3 again.
  db.Execute("DELETE FROM Attach WHERE Title = 'c'");
  dao::Recordset rs = db.OpenRecordset("Attach");
  rs.AddNew();
  rs["Title"] = "d";
  // Assigning the AutoNumber field is refused, but the pending new row survives the error, and the
  // Update below still writes it.
  EXPECT_EQ(errorOf([&] { rs["ID"] = 99; }), 3164);
  rs.Update();
  EXPECT_EQ(column(db, "Attach", "ID"), (std::vector<std::string>{"1", "2", "4"}));
  EXPECT_EQ(rs["ID"].Type(), DataType::Long);
}

// Writes values of other types than the fields and expects them back converted to the field's
// type.
TEST_F(Constraints, ValuesComeBackAsTheFieldTypes) {
  db.CreateTable({"Typed",
                  {typed("B", DataType::Boolean), typed("Y", DataType::Byte), typed("C", DataType::Currency),
                   typed("D", DataType::Date), typed("S", DataType::Single), text("T", 20)},
                  {}});
  dao::Recordset rs = db.OpenRecordset("Typed");
  rs.AddNew();
  rs["B"] = true;
  rs["Y"] = "7";
  // Currency keeps four decimals as a scaled integer: 2.34567 is rounded to 2.3457 and held as
  // 23457.
  rs["C"] = 2.34567;
  // A date is a day count from 30 December 1899 with the time as a fraction, so noon on 5 March
  // 2024 is 45356.5.
  rs["D"] = "2024-03-05 12:00";
  rs["S"] = 1.5;
  rs["T"] = 2.5;
  rs.Update();
  rs.MoveFirst();
  EXPECT_EQ(rs["B"].Value(), vb::Variant(true));
  EXPECT_EQ(rs["Y"].Value(), vb::Variant(std::uint8_t{7}));
  EXPECT_EQ(rs["C"].Value(), vb::Variant(vb::Currency{23457}));
  EXPECT_EQ(rs["D"].Value(), vb::Variant(vb::DateTime{45356.5}));
  EXPECT_EQ(rs["S"].Value(), vb::Variant(1.5f));
  EXPECT_EQ(rs["T"].Value(), vb::Variant("2.5"));
  // Size is the declared number of characters for a text field, here 20, but the storage width in
  // bytes for Currency, which is 8.
  EXPECT_EQ(rs["T"].Size(), 20);
  EXPECT_EQ(rs["C"].Size(), 8);
  // Reads the stored value beneath the field conversion: True is kept as -1, the Basic convention,
  // not as 1.
  EXPECT_EQ(rawValue("gTalm.mdb", "SELECT B FROM Typed"), "-1");
}

}  // namespace
}  // namespace daotest
