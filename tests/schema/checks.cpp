/*
 * Checks that a site's data files have the current layout and the content that belongs to it.
 * expectCurrentLayout opens one file after another, compares its tables with the schema
 * definitions, and adds checks of the rows, queries or column order for the files that need them.
 * The other public helpers run the upgrade, count its hook calls and turn query results into
 * comparable text. Expected tables and queries come from the schema code, but the default settings
 * are spelled out here, so a new default must be added in both places.
 */
#include "schema/checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "host/context.h"
#include "schema/sqltexts.h"
#include "schema/tables.h"
#include "schema/upgrade.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace schematest {

// The counters are static because the installed hooks go on using them after this function
// returns. Each call sets them to zero, so a reference kept from an earlier call sees the new
// counts.
HookCounts& countHooks() {
  static HookCounts counts;
  counts = HookCounts{};
  auto& h = schema::upgradeHooks();
  h.showBanner = [] { ++counts.shown; };
  h.hideBanner = [] { ++counts.hidden; };
  h.LoadSettings = [] { ++counts.loads; };
  h.clearCostCenterCheckOut = [] { ++counts.ccOff; };
  return counts;
}

// The box script is in place before the upgrade starts, so a message box is recorded and fails the
// check; the host's last error is added to explain it.
void upgradeWithoutReport() {
  ui::BoxScript boxes;
  schema::UpgradeDatabases();
  EXPECT_TRUE(boxes.transcript().empty()) << host::ctx().LastError;
}

// Turns a result into text, row by row in the order the query delivers. Callers that name no order
// must sort before comparing.
std::vector<std::vector<std::string>> rows(dao::Database& db, const std::string& sql, const dao::Params& p) {
  std::vector<std::vector<std::string>> out;
  dao::Recordset rs = db.OpenRecordset(sql, p);
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::vector<std::string> row;
    for (int i = 0; i < rs.fieldCount(); ++i) {
      vb::Variant v = rs[i].Value();
      // Null gets its own text so that it cannot pass for an empty string.
      row.push_back(v.isNull() ? "<null>" : vb::CStr(v));
    }
    out.push_back(std::move(row));
  }
  return out;
}

// Gives the first field of each row, and an empty list when the query finds nothing.
std::vector<std::string> column(dao::Database& db, const std::string& sql, const dao::Params& p) {
  std::vector<std::string> out;
  for (auto& r : rows(db, sql, p)) out.push_back(r.at(0));
  return out;
}

namespace {

// Makes name lists comparable regardless of case and order. It works on its own copy, so the
// caller's list keeps its order.
std::vector<std::string> sortedUpper(std::vector<std::string> v) {
  for (auto& s : v) s = vb::UCase(s);
  std::sort(v.begin(), v.end());
  return v;
}

void expectTables(dao::Database& db, schema::DataFile f) {
  std::vector<std::string> want;
  for (auto& t : schema::currentTables(f)) want.push_back(t.Name);
  // Whole lists are compared, so a leftover table fails just as a missing one does.
  EXPECT_EQ(sortedUpper(db.TableNames()), sortedUpper(want)) << schema::fileName(f);

  for (const dao::TableDef& t : schema::currentTables(f)) {
    auto have = db.GetTableDef(t.Name);
    // An ASSERT, because the definition is dereferenced below. It leaves this function, so the
    // remaining tables of the file go unchecked.
    ASSERT_TRUE(have) << t.Name;
    // Fields are looked up by name below, which would not notice an extra one; the equal count
    // does.
    EXPECT_EQ(have->Fields.size(), t.Fields.size()) << t.Name;
    for (const dao::FieldDef& w : t.Fields) {
      const dao::FieldDef* h = have->field(w.Name);
      ASSERT_TRUE(h) << t.Name << "." << w.Name;
      const std::string where = t.Name + "." + w.Name;
      EXPECT_EQ(h->Type, w.Type) << where;
      EXPECT_EQ(h->AutoNumber, w.AutoNumber) << where;
      EXPECT_EQ(h->DefaultValue, w.DefaultValue) << where;
      // The size is compared for Text fields alone, and the zero-length rule for Text and Memo.
      if (w.Type == dao::DataType::Text) {
        EXPECT_EQ(h->Size, w.Size) << where;
      }
      if (w.Type == dao::DataType::Text || w.Type == dao::DataType::Memo) {
        EXPECT_EQ(h->AllowZeroLength, w.AllowZeroLength) << where;
      }
    }
    // Indexes are checked in one direction and by name: an additional index is accepted, and the
    // indexed columns are not compared.
    for (const dao::IndexDef& i : t.Indexes)
      EXPECT_TRUE(std::any_of(have->Indexes.begin(), have->Indexes.end(),
                              [&](const dao::IndexDef& x) { return vb::equalsText(x.Name, i.Name); }))
          << t.Name << " index " << i.Name;
  }
}

void expectSettings(dao::Database& ctrl) {
  std::vector<std::vector<std::string>> want{{"Tlog", "730"},
                                             {"rptHeader", "0"},
                                             {"rptFile", " "},
                                             {"OUTFONT", "8"},
                                             {"OUTCELLWIDTH", "2500"},
                                             {"OUTBG", "16777215"},
                                             {"OUTBG2", "16711680"},
                                             {"OUTFG", "8388608"},
                                             {"OUTFG2", "16777215"},
                                             {"REPBG", "16777215"},
                                             {"PRINTBGCOL", "#EBEBEB"},
                                             {"fltWH", ""},
                                             {"fltSL", ""},
                                             {"fltIT", ""},
                                             {"USECONSTRAINTS", "0"},
                                             {"CAPLOW", "25"},
                                             {"CAPHIGH", "100"},
                                             {"CAPBGOK", "&HC000&"},
                                             {"CAPBGLOW", "&HFFFF&"},
                                             {"CAPBGHIGH", "&HFF&"},
                                             {"DISABLML", "0"},
                                             {"DISABLEMLSUPP", "0"},
                                             {"DISABLEMLACCT", "0"},
                                             {"DISABLEMLFREE", "0"},
                                             {"ALLOWREGML", "1"},
                                             {"ALLOWROML", "1"},
                                             {"MLDEFACCOUNT", "0"},
                                             {"MLDEFFREE", "0"},
                                             {"MLDEFHTML", "0"},
                                             {"MLDEFATTACH", "0"},
                                             {"_WSIZ", "13875"},
                                             {"_HSIZ", "9360"},
                                             {"REQOPT", "0"}};
  // Every upgrade step must have left its key with the value YES, so a new step extends the
  // expected rows by itself.
  for (auto& s : schema::upgradeSteps()) want.push_back({s.Key, "YES"});
  auto have = rows(ctrl, "Select Variable, [Value] from eKeys");
  // The query names no order, so both sides are sorted. Comparing the full sets makes an unknown
  // or duplicate key fail as well as a missing one.
  std::sort(want.begin(), want.end());
  std::sort(have.begin(), have.end());
  EXPECT_EQ(have, want);

  auto options = rows(ctrl, "Select * from Controls");
  // The loop below reads the first row, so there must be exactly one.
  ASSERT_EQ(options.size(), 1u);
  dao::Recordset rs = ctrl.OpenRecordset("Select * from Controls");
  for (int n = 21; n <= 55; ++n) {
    vb::Variant v = rs["A" + std::to_string(n)].Value();
    std::string got = v.isNull() ? "<null>" : vb::CStr(v);
    // A21 to A38 are still Null; A39, A40, A41 and A43 are 1; A42 and A44 to A55 are 0.
    std::string expected = n <= 38 ? "<null>" : (n <= 41 || n == 43) ? "1" : "0";
    EXPECT_EQ(got, expected) << "A" << n;
  }
}

void expectItemsContent(dao::Database& items) {
  std::vector<std::string> wantNames;
  for (auto& q : schema::currentQueries()) {
    wantNames.push_back(q.Name);
    auto have = items.GetQueryDef(q.Name);
    ASSERT_TRUE(have) << q.Name;
    // The SQL must match character for character, including case and spacing.
    EXPECT_EQ(have->SQL, q.SQL) << q.Name;
  }
  std::vector<std::string> haveNames;
  for (auto& q : items.QueryDefs()) haveNames.push_back(q.Name);
  // The loop above finds missing queries; comparing the names also finds ones that should not be
  // there.
  EXPECT_EQ(sortedUpper(haveNames), sortedUpper(wantNames));

  // Each expected row holds title, SQL and access level, the same order as the columns selected
  // below. The rows are the V20 list plus four single reports added later in this function.
  std::vector<std::vector<std::string>> want;
  for (auto& r : schema::sql::V20Reports) want.push_back({r.RepTitle, r.RepSQL, r.MinAccess});
  for (auto* r : {&schema::sql::V35CheckOutReport, &schema::sql::V35CheckInReport, &schema::sql::V50Report,
                  &schema::sql::V70Report})
    want.push_back({r->RepTitle, r->RepSQL, r->MinAccess});
  auto have = rows(items, "Select RepTitle, RepSQL, MinAccess from Reports");
  std::sort(want.begin(), want.end());
  std::sort(have.begin(), have.end());
  EXPECT_EQ(have, want);
}

}  // namespace

// An ASSERT that fails inside a helper ends that helper alone, so the checks that follow for the
// same file still run.
void expectCurrentLayout(const testsupport::TempSite& site) {
  for (schema::DataFile f : {schema::DataFile::Items, schema::DataFile::Settings, schema::DataFile::Log,
                             schema::DataFile::Folders}) {
    dao::Database db = site.open(schema::fileName(f));
    expectTables(db, f);
    if (f == schema::DataFile::Items) expectItemsContent(db);
    if (f == schema::DataFile::Settings) expectSettings(db);
    if (f == schema::DataFile::Log) {
      // The archive copy relies on the physical order of the log's columns.
      std::vector<std::string> want, have;
      for (auto& c : schema::currentTable(schema::table::Trans).Fields) want.push_back(c.Name);
      auto trans = db.GetTableDef(schema::table::Trans);
      // This ASSERT stands in the loop itself: if it fails, the files after the log are not
      // checked.
      ASSERT_TRUE(trans);
      for (auto& c : trans->Fields) have.push_back(c.Name);
      // Compared unsorted on purpose: expectTables finds fields by name and would accept columns
      // that had changed places.
      EXPECT_EQ(have, want);
    }
  }
}

}  // namespace schematest
