// Action statements, DDL descriptions, syntax errors and the read-only check.
#include "stock.h"

namespace jetsql::test {
namespace {

using Rows = std::vector<std::string>;

// Shares the stock of the SELECT tests, but the statements here change it, so within a test each
// expected count depends on the lines before it.
class StatementTest : public StockDb {};

// gSubs can be followed through the test: two stock rows, then X1 and Z are added, Z is deleted by
// parameter, and the last DELETE finds three.
TEST_F(StatementTest, InsertUpdateDeleteChangeRows) {
  EXPECT_EQ(run("Insert into eKeys (Variable, [Value]) values ('CAPBGOK','&HC000&')"), Rows{"changed 1"});
  // A doubled quote inside a text stands for one quote. The text stored here is itself SQL and
  // must come back untouched, as the next query checks.
  EXPECT_EQ(run("Insert into Reports(RepTitle,RepSQL,MinAccess) values('T','SELECT ''0''+I.QUANTITY','0')"),
            Rows{"changed 1"});
  EXPECT_EQ(run("SELECT RepSQL FROM Reports"), Rows{"SELECT '0'+I.QUANTITY"});
  // Without a column list the values go by the order of the table's columns, so X1 becomes mItem
  // and X2 altItem.
  EXPECT_EQ(run("INSERT INTO gSubs VALUES ('X1', 'X2')"), Rows{"changed 1"});
  // The list names the columns in the reverse of the table's order, and the selected values must
  // follow the list: C3 goes to altItem and 'Z' to mItem.
  EXPECT_EQ(run("INSERT INTO gSubs (altItem, mItem) SELECT Item, 'Z' FROM gItems WHERE Item = 'C3'"),
            Rows{"changed 1"});
  EXPECT_EQ(run("SELECT mItem, altItem FROM gSubs WHERE mItem IN ('x1', 'z')"), (Rows{"X1|X2", "Z|C3"}));
  // 'c3' excludes C3 whatever its case, which leaves three of the four items.
  EXPECT_EQ(run("Update gItems set Cost = format(Cost, '0.00#') where Item <> 'c3'"), Rows{"changed 3"});
  EXPECT_EQ(run("UPDATE gItems g SET g.Desc = g.Desc & '!' WHERE g.Item = 'A1'"), Rows{"changed 1"});
  EXPECT_EQ(run("SELECT Cost, Desc FROM gItems WHERE Item = 'A1'"), Rows{"1.50|BOLT!"});
  // Every stock row has an xDate. A DELETE that finds nothing is a success with a count of 0 and
  // no error.
  EXPECT_EQ(run("Delete * from Trans where xDate is null"), Rows{"changed 0"});
  EXPECT_EQ(run("DELETE Inventory.* FROM Inventory WHERE Item = 'a1'"), Rows{"changed 2"});
  EXPECT_EQ(run("Delete from gSubs where mItem = ?", {"z"}), Rows{"changed 1"});
  EXPECT_EQ(run("Delete * from gSubs"), Rows{"changed 3"});
}

TEST_F(StatementTest, UpdateAndDeleteOverInnerJoins) {
  // The one item A1 meets two Inventory rows. The count is that of the rows changed in the table
  // being set, and both take the cost 1.50 from gItems.
  EXPECT_EQ(run("UPDATE gItems g INNER JOIN Inventory i ON g.Item = i.Item SET i.Cost = g.Cost & '!' WHERE "
                "g.Item = "
                "'a1'"),
            Rows{"changed 2"});
  EXPECT_EQ(run("SELECT Cost FROM Inventory WHERE Item = 'A1'"), (Rows{"1.50!", "1.50!"}));
  // C3 is the only consigned item and has one Inventory row. The name before .* picks the table
  // that loses rows; gItems keeps its own.
  EXPECT_EQ(
      run("DELETE i.* FROM Inventory i INNER JOIN gItems g ON g.Item = i.Item WHERE g.Consigned = 'yes'"),
      Rows{"changed 1"});
  EXPECT_EQ(run("SELECT DISTINCT Item FROM Inventory"), (Rows{"A1", "B2"}));
  // One UPDATE may set columns of one table only, even over an inner join.
  EXPECT_EQ(run("UPDATE gItems g INNER JOIN Inventory i ON g.Item = i.Item SET g.Cost = '0', i.Cost = '0'"),
            Rows{"error 3144"});
  // Over a join DELETE has to name the table it empties, as i.* does above.
  EXPECT_EQ(run("DELETE FROM Inventory i INNER JOIN gItems g ON g.Item = i.Item"), Rows{"error 3128"});
}

// Over outer joins, saved queries and sub-queries the rows of a stored table that the join keeps
// change; columns of the side an outer join may leave Null cannot be set.
TEST_F(StatementTest, UpdateAndDeleteOverOuterJoins) {
  // The RIGHT JOIN keeps every item, and d4 is the only one without stock, so its Desc alone gets
  // the star.
  EXPECT_EQ(run("UPDATE Inventory i RIGHT JOIN gItems g ON g.Item = i.Item SET g.Desc = g.Desc & '*' WHERE "
                "i.InvID Is Null"),
            Rows{"changed 1"});
  // The join has five rows because A1 appears twice, yet four items change and A1 gets a single
  // '+': a stored row is updated once however often it is joined.
  EXPECT_EQ(
      run("UPDATE gItems AS g LEFT JOIN Inventory AS i ON g.Item = i.Item SET g.Cost = IIf(i.Item Is Null, "
          "'0.00', g.Cost & '+')"),
      Rows{"changed 4"});
  EXPECT_EQ(run("SELECT Item, Desc, Cost FROM gItems"),
            (Rows{"A1|BOLT|1.50+", "B2|NUT|0.25+", "C3|PUMP|100.00+", "d4|gasket*|0.00"}));
  // A saved query may take part in the join as long as the columns being set belong to a stored
  // table. LowItemsF yields A1 only, which has two Inventory rows.
  EXPECT_EQ(run("UPDATE Inventory i INNER JOIN LowItemsF q ON i.Item = q.Item SET i.ReOrderPT = '20.0'"),
            Rows{"changed 2"});
  EXPECT_EQ(run("DELETE g.* FROM gItems g LEFT JOIN Inventory i ON g.Item = i.Item WHERE i.Item Is Null"),
            Rows{"changed 1"});
  EXPECT_EQ(run("SELECT Count(*) FROM gItems"), Rows{"3"});
  // i is the side that may be Null, so there may be no stored row to set; with d4 there is none.
  EXPECT_EQ(run("UPDATE gItems g LEFT JOIN Inventory i ON g.Item = i.Item SET i.Cost = '0'"),
            Rows{"error 3073"});
  EXPECT_EQ(run("DELETE FROM gItems g LEFT JOIN Inventory i ON g.Item = i.Item"), Rows{"error 3128"});
  // q is a saved query and has no stored rows of its own to delete.
  EXPECT_EQ(run("DELETE q.* FROM gItems g LEFT JOIN LowItemsF q ON g.Item = q.Item"), Rows{"error 3086"});
}

TEST_F(StatementTest, StoredFormatsSurviveReformatting) {
  // Inventory ids are handed out in insertion order, so 4 is the row of C3.
  exec("UPDATE f1.Inventory SET Quantity = NULL WHERE InvID = 4");
  run("Update Inventory set Quantity = format(Quantity, '0.0##')");
  // Null must pass through Format as Null and not turn into a text such as "0.0". The pattern
  // keeps at least one decimal, so the other values come back as they were.
  EXPECT_EQ(run("SELECT Quantity FROM Inventory"), (Rows{"5.0", "2.5", "100.0", "Null"}));
}

TEST_F(StatementTest, AttachmentIconsMatchExtensionsWithoutCase) {
  // The last value is AttachPic. The .txt row starts at 1 where the others start at 0, so an
  // update that reached too far would show.
  rows("Attach", {{"A1", "a", "c:\\x\\a.doc", 0},
                  {"A1", "b", "c:\\x\\b.Docx", 0},
                  {"A1", "c", "c:\\x\\c.pdf", 0},
                  {"A1", "d", "c:\\x\\d.txt", 1}});
  // The two tests do not overlap: the last three letters of b.Docx are "ocx", so only the
  // four-letter test finds it.
  run("Update Attach set AttachPic = 8 where right(attachpath,3) = 'DOC' or right(attachpath,4) = 'DOCX'");
  run("Update Attach set AttachPic = 6 where right(attachpath,3) = 'PDF'");
  EXPECT_EQ(run("SELECT AttachPic FROM Attach"), (Rows{"8", "8", "6", "1"}));
}

TEST_F(StatementTest, ValuesTakeTheTypeOfTheirColumn) {
  table("Events", {F("EvDate", DataType::Date), F("Note")});
  // Each value crosses types: a text goes into the date column and a date literal into the text
  // column.
  run("INSERT INTO Events (EvDate, Note) VALUES ('12/13/2026', #12/13/2026#)");
  // The date column comes back as its day count 46369, and the text column holds the date written
  // out.
  EXPECT_EQ(run("SELECT EvDate, Note FROM Events"), Rows{"46369|12/13/2026"});
  // A date plus 1 is still a date, so the text column receives the next day and not the number
  // 46370.
  run("UPDATE Events SET Note = EvDate + 1");
  EXPECT_EQ(run("SELECT Note FROM Events"), Rows{"12/14/2026"});
}

TEST_F(StatementTest, SelectIntoDescribesTheNewTable) {
  // translate() only describes the new table in tableDef. Field names and types come from the
  // select list, so Cost is text in gItems but C is a Double through CDbl.
  Statement s =
      translate("SELECT Item, CDbl(Cost) AS C, Count(*) INTO Summary FROM gItems GROUP BY Item, Cost", cat_);
  EXPECT_EQ(s.kind, StatementKind::SelectInto);
  EXPECT_EQ(s.table, "Summary");
  // ASSERT guards the dereference below, and the next one guards the indexing.
  ASSERT_TRUE(s.tableDef);
  ASSERT_EQ(s.tableDef->Fields.size(), 3u);
  EXPECT_EQ(s.tableDef->Fields[0].Name, "Item");
  EXPECT_EQ(s.tableDef->Fields[0].Type, DataType::Text);
  EXPECT_EQ(s.tableDef->Fields[1].Type, DataType::Double);
  EXPECT_EQ(s.tableDef->Fields[2].Name, "Expr1002");
  // The SELECT part runs as it is; the database layer creates the table and fills it.
  EXPECT_EQ(run("SELECT Item, CDbl(Cost) AS C INTO Summary FROM gItems WHERE Item = 'B2'"), Rows{"B2|0.25"});
}

TEST_F(StatementTest, DdlBecomesSchemaDescriptions) {
  // Nothing is created here: the statement becomes a description that the caller carries out. That
  // is also why DROP INDEX further down translates although no ixItem was ever made.
  Statement t = translate(
      "CREATE TABLE Alerts (AlertUser TEXT(255) NOT NULL, AlertType TEXT, N LONG, S SHORT, C COUNTER, D "
      "DATETIME, "
      "B YESNO, M MEMO, CONSTRAINT pk PRIMARY KEY (AlertUser, AlertType))",
      cat_);
  EXPECT_EQ(t.kind, StatementKind::CreateTable);
  ASSERT_TRUE(t.tableDef);
  const auto& f = t.tableDef->Fields;
  // Eight columns: the CONSTRAINT clause stands in the same list but becomes an index and no
  // field.
  ASSERT_EQ(f.size(), 8u);
  EXPECT_TRUE(f[0].Required);
  EXPECT_EQ(f[0].Size, 255);
  // TEXT without a length means 255, the same as the length written out for the first column.
  EXPECT_EQ(f[1].Size, 255);
  EXPECT_EQ(f[2].Type, DataType::Long);
  // SHORT is DAO's Integer type, and LONG is Long.
  EXPECT_EQ(f[3].Type, DataType::Integer);
  EXPECT_TRUE(f[4].AutoNumber);
  EXPECT_EQ(f[5].Type, DataType::Date);
  EXPECT_EQ(f[6].Type, DataType::Boolean);
  EXPECT_EQ(f[7].Type, DataType::Memo);
  // The primary key is reported as an index marked Primary, with its columns in the order written.
  ASSERT_EQ(t.tableDef->Indexes.size(), 1u);
  EXPECT_TRUE(t.tableDef->Indexes[0].Primary);
  EXPECT_EQ(t.tableDef->Indexes[0].Fields, (std::vector<std::string>{"AlertUser", "AlertType"}));

  Statement add = translate("ALTER TABLE Trans ADD COLUMN xSLohq TEXT(255)", cat_);
  EXPECT_EQ(add.kind, StatementKind::AlterAddColumn);
  EXPECT_EQ(add.table, "Trans");
  ASSERT_TRUE(add.field);
  EXPECT_EQ(add.field->Name, "xSLohq");
  Statement alter = translate("ALTER TABLE gItems ALTER COLUMN ImagePath TEXT(100)", cat_);
  EXPECT_EQ(alter.kind, StatementKind::AlterAlterColumn);
  EXPECT_EQ(alter.field->Size, 100);
  // A dropped column needs no type, so its name comes in columnName and not in a field
  // description.
  Statement drop = translate("ALTER TABLE gItems DROP COLUMN Parent", cat_);
  EXPECT_EQ(drop.kind, StatementKind::AlterDropColumn);
  EXPECT_EQ(drop.columnName, "Parent");
  // After the comma Desc is a column name, although the same word could be a sort direction. ASC
  // behind Item is accepted and is not part of the name.
  Statement idx = translate("CREATE UNIQUE INDEX ixItem ON gItems (Item ASC, Desc)", cat_);
  EXPECT_EQ(idx.kind, StatementKind::CreateIndex);
  EXPECT_TRUE(idx.index->Unique);
  EXPECT_EQ(idx.index->Fields, (std::vector<std::string>{"Item", "Desc"}));
  EXPECT_EQ(translate("DROP INDEX ixItem ON gItems", cat_).kind, StatementKind::DropIndex);
  EXPECT_EQ(translate("DROP TABLE SubType;", cat_).table, "SubType");
}

TEST_F(StatementTest, MalformedStatementsGetJetErrors) {
  // The two queries refer to each other. Expanding them has to stop with error 3103 and not go on
  // without end.
  cat_.queries["loop1"] = "SELECT * FROM loop2";
  cat_.queries["loop2"] = "SELECT * FROM loop1";
  // All of these fail in translate(), before anything runs. The number depends on the place as
  // well as the mistake: an unknown column is 3061 in a select list or a SET, where it counts as a
  // parameter without a value, but 3127 in the column list of an INSERT.
  const std::pair<const char*, int> cases[] = {
      {"", 3129},
      {"SELEC * FROM gItems", 3129},
      {"SELECT * FROM", 3131},
      {"SELECT * FROM gItems g h", 3131},
      {"SELECT * FROM NoSuch", 3078},
      {"SELECT * FROM _tallimar_fields", 3078},
      {"SELECT Nope FROM gItems", 3061},
      {"SELECT x.Item FROM gItems g", 3061},
      {"SELECT Item FROM gItems g, Inventory i", 3079},
      {"SELECT Item Desc FROM gItems", 3075},
      {"SELECT * FROM gItems WHERE Item = 'A1", 3075},
      {"SELECT * FROM gItems WHERE Item = = 'A1'", 3075},
      {"SELECT * FROM gItems WHERE (Item = 'A1'", 3075},
      {"SELECT Item FROM gItems ORDER Item", 3138},
      {"SELECT Nofunc(Item) FROM gItems", 3085},
      {"SELECT Left(Item) FROM gItems", 3075},
      {"SELECT * FROM gItems; SELECT 1", 3142},
      {"SELECT Item FROM gItems UNION SELECT Item, Desc FROM gItems", 3307},
      {"SELECT * FROM loop1", 3103},
      {"INSERT INTO gSubs (mItem altItem) VALUES ('a','b')", 3134},
      {"INSERT gSubs VALUES ('a','b')", 3134},
      {"INSERT INTO gSubs (mItem, altItem) VALUES ('a')", 3346},
      {"INSERT INTO gSubs (mItem, Nope) VALUES ('a','b')", 3127},
      {"INSERT INTO NoSuch (a) VALUES (1)", 3078},
      {"UPDATE gItems Cost = 1", 3144},
      {"UPDATE gItems SET Nope = 1", 3061},
      {"DELETE FROM", 3131},
      {"CREATE TABLE t (a BLOB)", 3290},
      {"ALTER TABLE gItems ADD", 3293},
      {"DROP gItems", 3295},
  };
  for (const auto& [sql, number] : cases) {
    try {
      translate(sql, cat_);
      // Records the failure and lets the loop go on to the remaining statements.
      ADD_FAILURE() << "no error for: " << sql;
    } catch (const dao::Error& e) {
      EXPECT_EQ(e.Number(), number) << sql << " -> " << e.Description();
      EXPECT_EQ(e.Source(), "DAO.Database");
    }
  }
}

// Every cut of a real statement, and absurdly deep nesting, gives an engine error or a
// statement: never a crash.
TEST_F(StatementTest, BrokenTextNeverCrashes) {
  // Together these cover joins, sub-queries, UNION, Like classes, date literals, parameters and
  // DDL, so the cuts fall inside many kinds of clause and literal.
  const std::string statements[] = {
      "SELECT MFGVEND.COMPNAME, GITEMS.ITEM, SUM(CDBL('0' & INVENTORY.QUANTITY)) AS [OHQ] FROM MFGVEND "
      "MFGVEND INNER "
      "JOIN (GITEMS LEFT JOIN INVENTORY ON GITEMS.ITEM = INVENTORY.ITEM) ON MFGVEND.MITEM = GITEMS.ITEM "
      "WHERE "
      "MFGVEND.COMPNAME = 'A' GROUP BY MFGVEND.COMPNAME, GITEMS.ITEM ORDER BY GITEMS.ITEM;",
      "SELECT * FROM gItems g WHERE g.Item NOT IN (SELECT Item FROM Inventory WHERE Quantity Like '[!0-9]*') "
      "AND "
      "Desc BETWEEN #1/1/2026# AND \"z\" UNION ALL SELECT TOP 5 PERCENT * FROM gItems;",
      "INSERT INTO Trans (xDate, xType) SELECT Format(Now(), 'MM/DD/YYYY'), IIf(?, 'A', 'B') FROM gWH",
      "UPDATE gItems SET Cost = Format(CDbl(Cost) * 1.1, '0.00#') WHERE Item IN ('A1', 'B2') AND Not "
      "IsNull(Cost)",
      "CREATE TABLE t (a TEXT(10) NOT NULL, b COUNTER, CONSTRAINT pk PRIMARY KEY (a, b))",
  };
  int translated = 0;
  for (const std::string& sql : statements)
    for (size_t n = 0; n <= sql.size(); ++n) {
      try {
        translate(sql.substr(0, n), cat_);
        ++translated;
      } catch (const dao::Error&) {
      }
    }
  // Each of the five full statements must translate, so fewer than five would mean that the loop
  // passed merely because everything was refused.
  EXPECT_GE(translated, 5);
  // Four ways to pile up depth: brackets, two prefix operators and a long chain of additions. In
  // the chain the closing "1"s run together with the middle one into a single long number.
  const std::pair<std::string, std::string> deep[] = {{"(", ")"}, {"-", ""}, {"Not ", ""}, {"1 + ", "1"}};
  for (const auto& [open, close] : deep) {
    std::string sql = "SELECT ";
    for (int i = 0; i < 5000; ++i) sql += open;
    sql += "1";
    for (int i = 0; i < 5000; ++i) sql += close;
    try {
      translate(sql, cat_);
      ADD_FAILURE() << "no error for nesting " << open;
    } catch (const dao::Error& e) {
      // The translator's own limit has to stop the nesting before the call stack runs out, since a
      // stack overflow cannot be caught as an exception.
      EXPECT_EQ(e.Number(), 3360);
    }
  }
}

TEST_F(StatementTest, ErrorTextsAreJets) {
  // Returns an empty text if no error comes, which then fails against the expected message. The
  // lambda declares no return type, so both returns must give the same one.
  auto description = [&](const char* sql) {
    try {
      translate(sql, cat_);
    } catch (const dao::Error& e) {
      return e.Description();
    }
    return std::string();
  };
  // The name is quoted as the statement spells it, and the two blanks after the first sentence
  // belong to the message.
  EXPECT_EQ(description("SELECT * FROM NoSuch"),
            "The Jet database engine cannot find the input table or query 'NoSuch'.  Make sure it exists "
            "and that its name is spelled correctly.");
  // A name that is no column is taken for a parameter, so the message counts it and does not name
  // it.
  EXPECT_EQ(description("SELECT Nope FROM gItems"), "Too few parameters. Expected 1.");
  EXPECT_EQ(description("SELECT Item Desc FROM gItems"),
            "Syntax error (missing operator) in query expression 'Item Desc'.");
}

TEST_F(StatementTest, OnlyPlainSelectsAreReadOnly) {
  // The check works from the text alone and takes no catalog, so the tables need not exist. SELECT
  // INTO counts as a write, a second statement after the semicolon spoils an otherwise plain
  // SELECT, and text that is no SQL gives false and no error.
  const std::pair<const char*, bool> cases[] = {
      {"SELECT * FROM anything", true},
      {"select 1;", true},
      {"SELECT a FROM t UNION SELECT b FROM u ORDER BY 1", true},
      {"SELECT * INTO t2 FROM t", false},
      {"DELETE * FROM t", false},
      {"UPDATE t SET a = 1", false},
      {"INSERT INTO t (a) VALUES (1)", false},
      {"DROP TABLE t", false},
      {"SELECT * FROM t; DROP TABLE t", false},
      {"not sql at all", false},
  };
  for (const auto& [sql, plain] : cases) EXPECT_EQ(isPlainSelect(sql), plain) << sql;
}

}  // namespace
}  // namespace jetsql::test
