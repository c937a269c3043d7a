/*
 * Gives each test a temporary folder and two ways to read the data files made there. column() goes
 * through the database layer and turns values to text with show(), while rawValue() opens the file
 * with SQLite directly and so shows what is stored. SetUp has to run first, because create() and
 * rawValue() build their paths on dir_. TearDown rolls back whatever transactions a test left
 * open, has the engine detach unused files, and then deletes the folder.
 */
#include "fixture.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>

#include "dao/engine.h"
#include "jetsql/jetsql.h"
#include "support/filemodes.h"
#include "vb/cnumbers.h"

namespace daotest {

void DaoTest::SetUp() {
  dir_ = testsupport::folderOthersReach("daotest-");
}

void DaoTest::TearDown() {
  while (dao::InTransaction()) dao::Rollback();
  dao::detail::Engine::instance().detachUnused();
  // With an error_code, a failed removal doesn't throw out of TearDown.
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

dao::Database DaoTest::create(const std::string& name, const std::vector<dao::TableDef>& tables) {
  // Takes everything after "PWD=" to the end of the string, so the password has to come last
  // there.
  std::string pwd = dao::connectString().substr(dao::connectString().find("PWD=") + 4);
  dao::Database db = dao::CreateDatabase(path(name), pwd);
  for (const auto& t : tables) db.CreateTable(t);
  return db;
}

std::vector<std::string> DaoTest::column(dao::Database& db, const std::string& source,
                                         const std::string& field) {
  std::vector<std::string> out;
  dao::Recordset rs = db.OpenRecordset(source);
  while (!rs.EOF_()) {
    out.push_back(show(rs[field].Value()));
    rs.MoveNext();
  }
  return out;
}

std::string DaoTest::rawValue(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // Read-write, as any reader opens it: a journal left beside the file is cleared first.
  sqlite3_open_v2(path(file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite can't prepare a statement that needs a collation this connection lacks, so it is
  // registered before the query.
  sqlite3_create_collation(db, jetsql::kNoCaseCollation, SQLITE_UTF8, nullptr,
                           [](void*, int n1, const void* p1, int n2, const void* p2) {
                             // Compares the common length first, then the lengths: "ab" against
                             // "ABC" ties on two characters and gives 2 - 3 = -1.
                             int c = sqlite3_strnicmp(static_cast<const char*>(p1),
                                                      static_cast<const char*>(p2), std::min(n1, n2));
                             return c != 0 ? c : n1 - n2;
                           });
  sqlite3_stmt* s = nullptr;
  std::string out = "<error>";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
    out = "<none>";
    if (sqlite3_step(s) == SQLITE_ROW)
      out = sqlite3_column_type(s, 0) == SQLITE_NULL
                ? "<null>"
                : reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  }
  // The statement goes first, since sqlite3_close refuses while one is unfinalized.
  sqlite3_finalize(s);
  sqlite3_close(db);
  return out;
}

// Other exception types pass through to the test.
int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const dao::Error& e) {
    return e.Number();
  }
  return 0;
}

dao::FieldDef text(const std::string& name, int size, bool allowZeroLength) {
  dao::FieldDef f;
  f.Name = name;
  f.Type = dao::DataType::Text;
  f.Size = size;
  f.AllowZeroLength = allowZeroLength;
  return f;
}

dao::FieldDef typed(const std::string& name, dao::DataType type) {
  dao::FieldDef f;
  f.Name = name;
  f.Type = type;
  return f;
}

std::string show(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Null:
      return "<null>";
    case vb::VarType::Empty:
      return "<empty>";
    case vb::VarType::String:
      return v.asString();
    case vb::VarType::Boolean:
      return v.asBool() ? "True" : "False";
    case vb::VarType::Byte:
      return std::to_string(v.asByte());
    case vb::VarType::Integer:
      return std::to_string(v.asInteger());
    case vb::VarType::Long:
      return std::to_string(v.asLong());
    case vb::VarType::Currency:
      // Shows the scaled integer itself, so no rounding hides a difference: 2.5 reads
      // "25000/10000".
      return std::to_string(v.asCurrency().scaled) + "/10000";
    default:  // as "%g" in the C locale
      return vb::cNumberText(v.type() == vb::VarType::Date     ? v.asDate().serial
                             : v.type() == vb::VarType::Single ? static_cast<double>(v.asSingle())
                                                               : v.asDouble(),
                             6);
  }
}

}  // namespace daotest
