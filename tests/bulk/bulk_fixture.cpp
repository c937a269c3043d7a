/*
 * Sets up and clears the site that each bulk test runs on. The constructor copies the template
 * data files into the test's own site, creates an equipment database with empty tables and points
 * the host context at it, so tests add only the rows they need. A message box that reaches the
 * fixture's own script unexpectedly fails the test.
 */
#include "bulk_fixture.h"

#include <filesystem>

#include "host/context.h"
#include "schema/install.h"
#include "ui/form.h"
#include "vb/convert.h"

namespace bulktest {

BulkTest::BulkTest() {
  site.copyDataFrom(testsupport::TempSite::shared());
  const std::string folder = site.root() + "/dravlin";
  std::filesystem::create_directories(folder);
  dao::Database e = dao::CreateDatabase(folder + "\\gEInfo.mdb", dao::databasePassword());
  e.Execute("Create Table Units (Unit Text(50))");
  e.Execute("Create Table CostCenters (Account Text(50))");
  host::ctx().DravlinDataPath = folder;
  host::ctx().UserName = "TESTER";
  host::ctx().RetryLimit = 2;
  boxes.onUnexpected(
      [](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected box: " << b.title << ": " << b.prompt; });
}

BulkTest::~BulkTest() {
  ui::destroyForms();
}

// Reads DravlinDataPath at each call, so a test that changes the path also changes what this
// opens.
dao::Database BulkTest::equipment() const {
  return dao::OpenDatabase(host::ctx().DravlinDataPath + "\\gEInfo.mdb", false, false, dao::connectString());
}

std::vector<std::string> BulkTest::column(dao::Database db, const std::string& sql) {
  std::vector<std::string> out;
  for (dao::Recordset rs = db.OpenRecordset(sql); !rs.EOF_(); rs.MoveNext()) {
    // Null gets its own text, so a test can tell it from an empty string.
    const vb::Variant v = rs[0].Value();
    out.push_back(v.isNull() ? "(null)" : vb::CStr(v));
  }
  return out;
}

}  // namespace bulktest
