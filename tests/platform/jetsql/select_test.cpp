// SELECT constructs: Jet SQL in, rows out of SQLite.
#include "stock.h"
#include "support/germandesktop.h"

namespace jetsql::test {
namespace {

// One query and the outcome it must give. run() hands back one string per row with the columns
// joined by '|' and Null spelled out; an engine error comes back as a single row such as "error
// 3464", so row cases and error cases fit the same table.
struct Case {
  const char* what;
  const char* sql;
  // Compared as a whole vector, so order counts even where the query has no ORDER BY: "SELECT Item
  // FROM gItems" must give A1, B2, C3, d4 as inserted.
  std::vector<std::string> rows;
};

// A separate name for googletest to group by. Each TEST_F gets a new fixture object and its own
// SetUp, so a test may add tables or saved queries on top of the stock.
class SelectTest : public StockDb {};

// The cases only read, so they do not depend on one another and a new one can go anywhere. Their
// expected rows rest on the stock data: d4 has no Inventory row, A1 has two, and every Notes is
// Null.
TEST_F(SelectTest, ConstructsGiveJetRows) {
  // TOP 1 by Warehouse gives three rows because three Inventory rows tie on MAIN; over the group
  // counts 2, 1, 1 there is no tie and A1 stands alone. TOP 50 PERCENT of four items is two.
  // Ordering Quantity by ordinal compares text, so 100.0 comes before 2.5. In the grouped IIf,
  // B2's 'hardware' falls in with A1's 'HARDWARE', which gives the count of 2.
  const Case cases[] = {
      {"names and text ignore case", "select ITEM from GITEMS where item = 'a1'", {"A1"}},
      {"rows in insertion order", "SELECT Item FROM gItems", {"A1", "B2", "C3", "d4"}},
      {"order by ignores case", "SELECT Item FROM gItems ORDER BY Item DESC", {"d4", "C3", "B2", "A1"}},
      {"bare Desc column",
       "Select Distinct Item, Desc from gItems where [ItemType] = 'hardware'",
       {"A1|BOLT", "B2|NUT"}},
      {"bracketed dotted name",
       "Select Distinct g.Item, g.Desc from gItems g, MfgVend v where g.Item = v.Mitem and [g.ItemType] = "
       "'HARDWARE' and v.Model = 'M1'",
       {"A1|BOLT"}},
      {"double-quoted text and ;", "SELECT ITEM FROM GITEMS WHERE USEWHCC = \"YES\";", {"B2"}},
      {"like star", "SELECT Item FROM gItems WHERE Desc Like 'b*'", {"A1"}},
      {"like ? and *", "SELECT Item FROM gItems WHERE Desc Like '?U*'", {"B2", "C3"}},
      {"like class and digit", "SELECT Item FROM gItems WHERE Item Like '[a-b]#'", {"A1", "B2"}},
      {"like negated class", "SELECT Item FROM gItems WHERE Item Like '[!a-b]#'", {"C3", "d4"}},
      {"not like", "SELECT Item FROM gItems WHERE Desc Not Like '*u*'", {"A1", "d4"}},
      {"in list ignores case", "SELECT Item FROM gItems WHERE ItemType IN ('pumps','SEALS')", {"C3", "d4"}},
      {"not in sub-query", "SELECT Item FROM gItems WHERE Item NOT IN (SELECT Item FROM Inventory)", {"d4"}},
      {"in select star",
       "Select Distinct(ItemType) as Type from gItems where ItemType not in (Select * from ItemType)",
       {"seals"}},
      {"correlated exists",
       "SELECT g.Item FROM gItems g WHERE EXISTS (SELECT * FROM gSubs s WHERE s.mItem = g.Item)",
       {"A1", "C3"}},
      {"between on text", "SELECT Item FROM gItems WHERE Item BETWEEN 'b1' AND 'C9'", {"B2", "C3"}},
      {"is null, is not null",
       "SELECT Item FROM gItems WHERE Notes Is Null AND Desc Is Not Null AND Item <> 'd4'",
       {"A1", "B2", "C3"}},
      {"top", "SELECT TOP 2 Item FROM gItems ORDER BY Item", {"A1", "B2"}},
      {"top keeps ties",
       "SELECT TOP 1 Item, Warehouse FROM Inventory ORDER BY Warehouse",
       {"A1|MAIN", "A1|MAIN", "B2|MAIN"}},
      {"top of groups by ordinal",
       "SELECT TOP 1 Item, Count(*) FROM Inventory GROUP BY Item ORDER BY 2 DESC",
       {"A1|2"}},
      {"top percent", "SELECT TOP 50 PERCENT Item FROM gItems ORDER BY Item DESC", {"d4", "C3"}},
      {"& treats Null as empty", "SELECT Item & Notes & '-' FROM gItems WHERE Item = 'A1'", {"A1-"}},
      {"+ joins two texts", "SELECT '0' + Quantity FROM Inventory WHERE InvID = 1", {"05.0"}},
      {"+ adds a number", "SELECT Quantity + 1 FROM Inventory WHERE InvID = 1", {"6"}},
      {"Mod, \\, ^ and /", "SELECT 7 Mod 3, 7 \\ 2, 2 ^ 3, 7 / 2", {"1|3|8|3.5"}},
      {"True is -1", "SELECT True, False, Yes, No, On, Off", {"-1|0|-1|0|-1|0"}},
      {"conditions read -1/0",
       "SELECT Item = 'a1', Not (Item = 'a1') FROM gItems WHERE Item < 'C'",
       {"-1|0", "0|-1"}},
      {"#date# month first", "SELECT Format(#1/2/2026#, 'yyyy-mm-dd')", {"2026-01-02"}},
      {"left join",
       "SELECT G.ITEM, I.Quantity FROM GITEMS G LEFT JOIN INVENTORY I ON G.ITEM = I.ITEM WHERE G.Item IN "
       "('C3','d4')",
       {"C3|1.0", "d4|Null"}},
      {"right join keeps written column order",
       "SELECT * FROM gSubs s RIGHT JOIN ItemType t ON s.mItem = t.Type",
       {"Null|Null|HARDWARE", "Null|Null|PUMPS"}},
      {"nested parenthesised joins",
       "SELECT MFGVEND.COMPNAME, GITEMS.ITEM, INVENTORY.STOCKLOC FROM MFGVEND MFGVEND INNER JOIN (GITEMS "
       "LEFT JOIN "
       "INVENTORY ON GITEMS.ITEM = INVENTORY.ITEM) ON MFGVEND.MITEM = GITEMS.ITEM WHERE MFGVEND.COMPNAME = "
       "'acme' "
       "ORDER BY GITEMS.ITEM, INVENTORY.INVID",
       {"ACME|A1|S1", "ACME|A1|S1", "ACME|C3|N1"}},
      {"group by, having",
       "SELECT Item, Count(*) FROM Inventory GROUP BY Item HAVING Count(*) > 1",
       {"A1|2"}},
      {"groups come back sorted",
       "SELECT Warehouse, Sum(CDbl(Quantity)) FROM Inventory GROUP BY Warehouse",
       {"MAIN|107.5", "NORTH|1"}},
      {"group by an expression ignores case",
       "SELECT Count(*) FROM gItems GROUP BY IIf(Item = 'B2', 'hardware', ItemType) & ''",
       {"2", "1", "1"}},
      {"order by alias",
       "SELECT Item, CDbl(Quantity) AS Q FROM Inventory ORDER BY Q DESC",
       {"B2|100", "A1|5", "A1|2.5", "C3|1"}},
      {"order by ordinal",
       "SELECT Item, Quantity FROM Inventory ORDER BY 2, 1",
       {"C3|1.0", "B2|100.0", "A1|2.5", "A1|5.0"}},
      {"union drops duplicates without case",
       "SELECT Count(*) FROM (SELECT Item FROM gItems WHERE Item = 'A1' UNION SELECT 'a1' FROM gWH) AS u",
       {"1"}},
      {"union all",
       "SELECT Item FROM gItems WHERE Item = 'A1' UNION ALL SELECT 'a1' FROM gWH",
       {"A1", "a1", "a1"}},
      {"distinct expression ignores case", "SELECT DISTINCT IIf(Item = 'd4', 'X', 'x') FROM gItems", {"x"}},
      {"distinct rows come back sorted",
       "SELECT DISTINCT Desc FROM gItems",
       {"BOLT", "gasket", "NUT", "PUMP"}},
      {"distinctrow", "SELECT DISTINCTROW mItem FROM gSubs", {"A1", "C3"}},
      {"first and last in scan order",
       "SELECT First(Quantity), Last(Quantity), Min(Item), Max(Item) FROM Inventory",
       {"5.0|1.0|A1|C3"}},
      {"aggregates on empty input",
       "SELECT Sum(CDbl(Quantity)), Count(*) FROM Inventory WHERE Item = 'zz'",
       {"Null|0"}},
      {"scalar sub-query",
       "SELECT g.Item, (SELECT Count(*) FROM Inventory i WHERE i.Item = g.Item) FROM gItems g",
       {"A1|2", "B2|1", "C3|1", "d4|0"}},
      {"sub-query in from", "SELECT q.n FROM (SELECT Count(*) AS n FROM gItems) AS q", {"4"}},
      {"saved query in from", "SELECT Item, Q FROM lowitemsf", {"A1|7.5"}},
      {"saved queries stack", "SELECT * FROM dType5", {"CC1|111.5", "WH1|25"}},
      {"where on a select alias", "SELECT Item, CDbl(Quantity) AS Q FROM Inventory WHERE Q > 50", {"B2|100"}},
      {"Now and Date without parentheses", "SELECT Int(Now) = Date", {"-1"}},
  };
  // EXPECT rather than ASSERT lets the loop go on after a failed case, and the label and SQL in
  // the message tell which one it was.
  for (const Case& c : cases) EXPECT_EQ(run(c.sql), c.rows) << c.what << ": " << c.sql;
}

// Fields and constants of text and number types do not compare; where one side is computed, the
// text is read as a number, and a text that is none is the same mismatch.
TEST_F(SelectTest, TextAgainstNumbers) {
  // Quantity is a text column and DAR a Long, so "Quantity = 5" is refused although the stored
  // "5.0" would read as 5. Val('4') is computed, so there Quantity is read as a number and 5.0 and
  // 100.0 pass. DAR & '' turns 0 into the text "0", which reads back as 0 for all four items. A
  // comparison with Null is no mismatch: it is true for no row, hence the count of 0.
  const Case cases[] = {
      {"text field against a number", "SELECT Item FROM Inventory WHERE Quantity = 5", {"error 3464"}},
      {"number field against a text", "SELECT Item FROM gItems WHERE DAR = '0'", {"error 3464"}},
      {"in a list", "SELECT Item FROM gItems WHERE DAR IN ('0', '1')", {"error 3464"}},
      {"between", "SELECT Item FROM Inventory WHERE Quantity BETWEEN 1 AND 3", {"error 3464"}},
      {"text against a computed number",
       "SELECT Item FROM Inventory WHERE Quantity > Val('4') ORDER BY 1",
       {"A1", "B2"}},
      {"computed text against a number field",
       "SELECT Item FROM gItems WHERE DAR & '' = 0",
       {"A1", "B2", "C3", "d4"}},
      {"a text that is no number", "SELECT Item FROM gItems WHERE Item > Val('1')", {"error 3464"}},
      {"numbers on both sides", "SELECT Item FROM Inventory WHERE Val(Quantity) = 5", {"A1"}},
      {"texts on both sides", "SELECT Item FROM Inventory WHERE Quantity = '5.0'", {"A1"}},
      {"Null against a text field", "SELECT Count(*) FROM Inventory WHERE Quantity = Null", {"0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.sql), c.rows) << c.what << ": " << c.sql;
}

// Jet's word sort: hyphens and apostrophes are left out of the order, not out of equality.
TEST_F(SelectTest, WordSortLeavesHyphensAndApostrophesOut) {
  table("Words", {F("W")});
  // The insertion order matters for ties: coop goes in before COOP and must come out before it,
  // while co-op goes in first and must still come out after both. \xC3\xA9 and \xC3\x89 are the
  // UTF-8 bytes of é and É. A hex escape takes in every hex digit that follows, so a letter from a
  // to f straight after one would become part of it.
  rows("Words", {{"co-op"},
                 {"Coin"},
                 {"coop"},
                 {"co'ed"},
                 {"cob"},
                 {"COOP"},
                 {"coo-"},
                 {"coo"},
                 {"co\xC3\xA9"},
                 {"CO\xC3\x89t"},
                 {"cOZ"}});
  using Rows = std::vector<std::string>;
  // With hyphens and apostrophes left out the keys run cob, coed, Coin, coo, coop, cOZ, coé, coét.
  // Where two keys are equal the plain word comes first: coo before coo-, and coop and COOP before
  // co-op. The accented letter sorts after z.
  EXPECT_EQ(run("SELECT W FROM Words ORDER BY W"),
            (Rows{"cob", "co'ed", "Coin", "coo", "coo-", "coop", "COOP", "co-op", "cOZ", "co\xC3\xA9",
                  "CO\xC3\x89t"}));
  // Equality ignores case but keeps the hyphen, so co-op is no match here although it sorts beside
  // coop.
  EXPECT_EQ(run("SELECT W FROM Words WHERE W = 'Coop'"), (Rows{"coop", "COOP"}));
  // The pattern matches coop, COOP and co-op. DISTINCT folds the first two into the one met first
  // and keeps co-op, because the hyphen makes it a different value.
  EXPECT_EQ(run("SELECT DISTINCT W FROM Words WHERE W Like 'co*p'"), (Rows{"coop", "co-op"}));
  // Case folding reaches past ASCII: É equals é. The word with the extra t stays out.
  EXPECT_EQ(run("SELECT W FROM Words WHERE W = 'CO\xC3\x89'"), Rows{"co\xC3\xA9"});
  // Both the range test and Max follow the word sort. cOZ equals 'coz' and so is not below it, the
  // accented words lie above it, and of the rest co-op is the last in order.
  EXPECT_EQ(run("SELECT Max(W) FROM Words WHERE W < 'coz'"), Rows{"co-op"});
}

// Values are matched to the '?' markers by position: "b2" goes to Item and finds B2, "pump" goes
// to Desc and finds C3.
TEST_F(SelectTest, ParametersBindInOrder) {
  EXPECT_EQ(run("SELECT Item FROM gItems WHERE Item = ? OR Desc = ?", {"b2", "pump"}),
            (std::vector<std::string>{"B2", "C3"}));
  // last_ describes the statement that run() handled last, so it has to be read before the next
  // run().
  EXPECT_EQ(last_.parameterCount, 2);
  // A bound value serves as a Like pattern too: the star in "B*" is a wildcard and matches BOLT.
  EXPECT_EQ(run("SELECT Item FROM gItems WHERE Item = ? AND Desc Like ?", {"A1", "B*"}),
            (std::vector<std::string>{"A1"}));
}

// '?' markers and declared parameters bind in the order a reader meets them; a saved query's
// own parameters take their place where the query is named.
TEST_F(SelectTest, ParametersOfSavedQueriesAndDeclaredOnes) {
  // Saved queries are stored under lower-case keys, while a statement may spell the name in any
  // case; FROM LowItemsB finds "lowitemsb".
  cat_.queries["qpair"] = "SELECT Item FROM gItems WHERE Item = ? OR Item = ?";
  // The brackets allow a blank in the parameter's name. Its declaration travels inside the saved
  // query, so the caller only supplies the value.
  cat_.queries["qtype"] =
      "PARAMETERS [Which Type] Text(50); SELECT Item, Desc FROM gItems WHERE ItemType = [Which Type]";
  using Rows = std::vector<std::string>;
  // The outer marker comes first in the text and takes "nut"; the two inside qpair take "a1" and
  // "b2". qpair yields A1 and B2, and B2 drops out because its Desc is NUT.
  EXPECT_EQ(run("SELECT Item FROM gItems WHERE Desc <> ? AND Item IN (SELECT Item FROM qpair)",
                {"nut", "a1", "b2"}),
            Rows{"A1"});
  // One marker of the outer statement and two from qpair.
  EXPECT_EQ(last_.parameterCount, 3);
  // FROM stands before WHERE, so qtype's own parameter takes "hardware" and the outer marker takes
  // "bolt". Of the hardware items A1 and B2, A1 is the bolt.
  EXPECT_EQ(run("SELECT q.Item FROM qtype AS q WHERE q.Desc <> ?", {"hardware", "bolt"}), Rows{"B2"});
  // The values go to the two declared names in the order of their declaration and then to the
  // marker: 0, "pumps", "zz". The body says kind where the declaration says Kind, so parameter
  // names ignore case.
  EXPECT_EQ(
      run("PARAMETERS [Least Days] Long, Kind Text; SELECT Item FROM gItems WHERE DAR >= [Least Days] AND "
          "ItemType = kind AND Item <> ?",
          {0, "pumps", "zz"}),
      Rows{"C3"});
  // Two declared parameters and one marker, counted together.
  EXPECT_EQ(last_.parameterCount, 3);
  // A declared date compares with a stored date text as a date.
  EXPECT_EQ(run("PARAMETERS Since DateTime; SELECT Count(*) FROM Trans WHERE xDate >= Since", {46357.0}),
            Rows{"2"});
  // In turn: a parameter without a type, a declaration without its closing semicolon, and two
  // names that differ only in case.
  for (const char* bad :
       {"PARAMETERS x; SELECT 1", "PARAMETERS x Text SELECT 1", "PARAMETERS x Text, X Long; SELECT 1"})
    EXPECT_EQ(run(bad), Rows{"error 3141"}) << bad;
}

TEST_F(SelectTest, ForeignFilesThroughInAndConnectBrackets) {
  // other_ stands for the second file: Archive exists there and not among the stock tables, so a
  // row Z9 proves that the statement reached it.
  table("Archive", {F("Item")}, &other_);
  rows("Archive", {{"Z9"}}, &other_);
  EXPECT_EQ(run("SELECT Item FROM Archive IN 'C:\\data\\other.mdb'"), (std::vector<std::string>{"Z9"}));
  EXPECT_EQ(cat_.lastForeign, "C:\\data\\other.mdb");
  // A bare path carries no password, and the catalog records this as "<default>" and not as an
  // empty text.
  EXPECT_EQ(cat_.lastPassword, "<default>");
  // Tells the caller that the statement touches a file other than its own; the last line of this
  // test checks the opposite for a local table.
  EXPECT_TRUE(last_.otherFiles);
  // The connect string stands in front of the table name. DATABASE gives the path and PWD the
  // password, and both must reach the catalog exactly as spelled.
  EXPECT_EQ(run("SELECT a.Item FROM [;DATABASE=C:\\X\\OTHER.MDB;PWD=SECRET].Archive a"),
            (std::vector<std::string>{"Z9"}));
  EXPECT_EQ(cat_.lastForeign, "C:\\X\\OTHER.MDB");
  EXPECT_EQ(cat_.lastPassword, "SECRET");
  // The same connect string may follow IN. Its keywords are in lower case here and must be
  // recognised all the same.
  EXPECT_EQ(run("SELECT Item FROM Archive IN '' [;database=c:\\y\\z.mdb;pwd=q]"),
            (std::vector<std::string>{"Z9"}));
  EXPECT_EQ(cat_.lastForeign, "c:\\y\\z.mdb");
  // Only translated, not run, because creating the new table is left to the database layer.
  // intoSchema tells that layer which attached file the table belongs in; the tests' own tables
  // live under f1.
  Statement into = translate("SELECT Item INTO Moved IN 'old.mdb' FROM gItems", cat_);
  EXPECT_EQ(into.kind, StatementKind::SelectInto);
  EXPECT_EQ(into.intoSchema, "f2");
  // Writing goes through the same clause as reading, and the count is that of the rows added in
  // the other file.
  EXPECT_EQ(
      run("INSERT INTO Archive IN '' [;DATABASE=old.mdb;PWD=x] SELECT Item FROM gItems WHERE Item = 'A1'"),
      std::vector<std::string>{"changed 1"});
  EXPECT_EQ(cat_.lastPassword, "x");
  EXPECT_FALSE(translate("SELECT Item FROM gItems", cat_).otherFiles);
}

// A query and the names its result columns must carry, compared in order and with exact case.
struct NameCase {
  const char* sql;
  std::vector<std::string> names;
};

TEST_F(SelectTest, ResultColumnsAreNamedAsJetNamesThem) {
  // A plain column takes the spelling of the table definition, so "item" becomes Item. An
  // expression without alias is named by its position counted from 1000: Sum(1) is the third
  // column, hence Expr1002. Two selected columns of one name keep their qualifiers, as g.Item and
  // i.Item do; Cost stays bare although both tables have one, because it is selected once.
  const NameCase cases[] = {
      {"SELECT item, Desc, Sum(1), Item AS [Part No] FROM gItems GROUP BY Item, Desc",
       {"Item", "Desc", "Expr1002", "Part No"}},
      {"SELECT g.Item, i.Item, i.Cost FROM gItems g, Inventory i WHERE g.Item = i.Item",
       {"g.Item", "i.Item", "Cost"}},
      {"SELECT * FROM gSubs", {"mItem", "altItem"}},
      {"SELECT s.*, t.* FROM gSubs s, ItemType t", {"mItem", "altItem", "Type"}},
      {"SELECT MITEM AS [ITEM], ALTITEM AS [# OF / SUBS] FROM GSUBS", {"ITEM", "# OF / SUBS"}},
  };
  for (const NameCase& c : cases) {
    // Called for its effect on last_, whose columns are read next; the rows themselves do not
    // matter here.
    run(c.sql);
    std::vector<std::string> names;
    for (const auto& col : last_.columns) names.push_back(col.name);
    EXPECT_EQ(names, c.names) << c.sql;
  }
}

TEST_F(SelectTest, ResultColumnsCarryStaticTypes) {
  // DAR is Long by its definition, and the other types come from the functions: Format gives text
  // even for a number, CDbl a Double, Count a Long.
  run("SELECT Item, DAR, Format(Cost, '0.00'), CDbl(Cost), #1/1/2026#, Count(*) FROM gItems GROUP BY Item, "
      "DAR, Cost");
  // ASSERT stops the test here, since the lines below would index past the end of a shorter list.
  ASSERT_EQ(last_.columns.size(), 6u);
  EXPECT_EQ(last_.columns[0].type, DataType::Text);
  EXPECT_EQ(last_.columns[1].type, DataType::Long);
  EXPECT_EQ(last_.columns[2].type, DataType::Text);
  EXPECT_EQ(last_.columns[3].type, DataType::Double);
  EXPECT_EQ(last_.columns[4].type, DataType::Date);
  EXPECT_EQ(last_.columns[5].type, DataType::Long);
}

TEST_F(SelectTest, OnlyPlainSingleTableSelectsAreUpdatable) {
  // The second value is the stored table's own spelling, or empty where rows cannot be written
  // back. A filter or an ORDER BY does no harm; a join, DISTINCT, an aggregate or a saved query as
  // the source does.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT * FROM gitems WHERE Item = 'A1'", "gItems"},
      {"SELECT Item, Cost FROM gItems ORDER BY Item", "gItems"},
      {"SELECT g.Item FROM gItems g, gSubs s", ""},
      {"SELECT DISTINCT Item FROM gItems", ""},
      {"SELECT Count(*) FROM gItems", ""},
      {"SELECT * FROM LowItemsB", ""},
  };
  // Inside this loop the name table means the expected text and hides the fixture's table()
  // function.
  for (const auto& [sql, table] : cases) {
    run(sql);
    EXPECT_EQ(last_.updatableTable, table) << sql;
  }
}

// Dates, Booleans and currency stored as numbers render by their column types.
TEST_F(SelectTest, TypedColumnsRenderAsJetValues) {
  // One column of each type that is kept as a plain number, so that only the declared type can
  // tell a date from an amount.
  table("Events", {F("EvID", DataType::Long), F("EvDate", DataType::Date), F("Done", DataType::Boolean),
                   F("Amount", DataType::Currency), F("Note")});
  // Written past the translator, straight into the stored form. A date is a day count with the
  // time as a fraction: 0.4375 of 24 hours is 10.5, or 10:30. Day 46300 lies 69 days earlier, on
  // 10/05/2026. True is -1.
  exec("INSERT INTO f1.Events VALUES (1, 46369.4375, -1, 12.5, 'x'), (2, 46300, 0, 3, 'y')");  // 12/13/2026
                                                                                               // 10:30
  const Case cases[] = {
      {"format a date column",
       "SELECT Format(EvDate, 'MM/DD/YYYY hh:nn AM/PM') FROM Events WHERE EvID = 1",
       {"12/13/2026 10:30 AM"}},
      {"& of a date and a Boolean, CStr of a Boolean",
       "SELECT EvDate & '', Done & '', CStr(Done) FROM Events WHERE EvID = 1",
       {"12/13/2026 10:30:00 AM|-1|True"}},
      {"date against #literal#",
       "SELECT EvID FROM Events WHERE EvDate > #12/01/2026# AND Done = True",
       {"1"}},
      {"date against text", "SELECT EvID FROM Events WHERE EvDate < '12/01/2026'", {"2"}},
      {"date functions",
       "SELECT Year(EvDate), Month(EvDate), Day(EvDate), Hour(EvDate) FROM Events WHERE EvID = 1",
       {"2026|12|13|10"}},
      {"Left of a date", "SELECT Left(EvDate, 5) FROM Events WHERE EvID = 1", {"12/13"}},
  };
  // Against '12/01/2026' the text is read as a date, so event 2 in October passes and event 1 does
  // not. Left works on the date's text form, whose first five characters are 12/13.
  for (const Case& c : cases) EXPECT_EQ(run(c.sql), c.rows) << c.what << ": " << c.sql;
}

// The SQL a statement becomes holds its numbers in the C form whatever the C library's locale: a
// date literal with a time of day is one value in the select list and in a condition, and TOP
// with a fraction reads as it does under the C locale.
TEST_F(SelectTest, NumbersInTheSqlTextHoldUnderAGermanCLibrary) {
  // The list is built before the locale changes, so the TOP 2.5 case takes its expected rows from
  // a run under the normal locale. Noon on 3/15/2026 is 46096.5; written with a decimal comma it
  // would read as two values.
  const Case cases[] = {
      {"a date with a time in the select list",
       "SELECT Format(#3/15/2026 12:00:00 PM#, 'yyyy-mm-dd hh:nn'), 1",
       {"2026-03-15 12:00|1"}},
      {"a date with a time in a condition",
       "SELECT Item FROM gItems WHERE #3/15/2026 6:00:00 PM# > #3/15/2026 12:00:00 PM# AND Item < 'B'",
       {"A1"}},
      {"top with a fraction", "SELECT TOP 2.5 Item FROM gItems ORDER BY Item",
       run("SELECT TOP 2.5 Item FROM gItems ORDER BY Item")},
  };
  // It has to come after the cases and before the loop, and it needs a name: an unnamed temporary
  // would be gone before the first query ran.
  const testsupport::GermanCNumbers german;
  for (const Case& c : cases) EXPECT_EQ(run(c.sql), c.rows) << c.what << ": " << c.sql;
}

}  // namespace
}  // namespace jetsql::test
