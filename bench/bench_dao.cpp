// The database layer against the raw SQLite C API, the same work side by side:
//   open + read one value + close; a 100k-row scan with a Jet expression; 10k inserts in one
//   transaction. Report: the time of each Dao benchmark divided by its Raw twin.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "dao/dao.h"

namespace {

// The static is set on the first call, so the directory is created once per process and each
// caller gets the same path. The process id in the name keeps two runs at the same time apart.
std::string benchDir() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("bench-dao-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  return dir;
}

// Takes everything after "PWD=" to the end of the connect string, so it relies on that part being
// present and last.
std::string password() {
  return dao::connectString().substr(dao::connectString().find("PWD=") + 4);
}

// gCtrl.mdb with a settings table; gTalm.mdb with 100k items.
void makeFiles() {
  // Each benchmark calls makeFiles before its loop, and the library may enter a benchmark function
  // several times. The flag lets whichever call comes first build the files, outside the timing,
  // even when a filter skips some benchmarks.
  static bool made = false;
  if (made) return;
  made = true;
  {
    dao::Database db = dao::CreateDatabase(benchDir() + "/gCtrl.mdb", password());
    dao::FieldDef var{"Variable", dao::DataType::Text, 50};
    dao::FieldDef val{"Value", dao::DataType::Text, 255};
    db.CreateTable({"eKeys", {var, val}, {}});
    for (int i = 0; i < 60; ++i)
      db.Execute("INSERT INTO eKeys (Variable, [Value]) VALUES (?, ?)", {"V" + std::to_string(i), "YES"});
  }
  dao::Database db = dao::CreateDatabase(benchDir() + "/gTalm.mdb", password());
  dao::FieldDef item{"Item", dao::DataType::Text, 70};
  dao::FieldDef cost{"Cost", dao::DataType::Double};
  dao::FieldDef qty{"Quantity", dao::DataType::Text, 50};
  db.CreateTable({"gItems", {item, cost, qty}, {}});
  db.CreateTable({"Trans", {item, qty}, {}});
  dao::BeginTrans();
  // Cost runs from 0.0 to 99.9 and repeats every 1,000 rows. Remainder 500 gives 50.0, which is
  // not above 50, so the scans label 501 to 999 HIGH: 49,900 of the 100,000 rows.
  for (int i = 0; i < 100000; ++i)
    db.Execute("INSERT INTO gItems (Item, Cost, Quantity) VALUES (?, ?, ?)",
               {"P" + std::to_string(i), (i % 1000) / 10.0, std::to_string(i % 7) + ".0"});
  dao::CommitTrans();
}

// Raw connections need the collation the layer's text columns declare.
sqlite3* rawOpen(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite keeps collations per connection, so each raw open registers its own. Without it,
  // preparing the comparison on Variable would fail.
  sqlite3_create_collation(
      db, "JETNOCASE", SQLITE_UTF8, nullptr, [](void*, int n1, const void* p1, int n2, const void* p2) {
        // Compares the common length without regard to ASCII case, then puts the shorter text
        // first: "V4" against "V42" ties on two characters and gives 2 - 3 = -1.
        int c =
            sqlite3_strnicmp(static_cast<const char*>(p1), static_cast<const char*>(p2), n1 < n2 ? n1 : n2);
        return c != 0 ? c : n1 - n2;
      });
  return db;
}

void Dao_OpenReadClose(benchmark::State& state) {
  makeFiles();
  // The file was created as gCtrl.mdb with a forward slash, so resolving the backslash and the
  // capitals is part of the timed open.
  const std::string path = benchDir() + "\\GCTRL.MDB";
  for (auto _ : state) {
    dao::Database db = dao::OpenDatabase(path, false, false, dao::connectString());
    dao::Recordset rs = db.OpenRecordset("SELECT [Value] FROM eKeys WHERE Variable = 'V42'");
    benchmark::DoNotOptimize(rs["Value"].Value());
    rs.Close();
    db.Close();
  }
}

void Raw_OpenReadClose(benchmark::State& state) {
  makeFiles();
  const std::string path = benchDir() + "/gCtrl.mdb";
  for (auto _ : state) {
    sqlite3* db = rawOpen(path);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT Value FROM eKeys WHERE Variable = 'V42'", -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW) benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is outstanding.
    sqlite3_finalize(s);
    sqlite3_close(db);
  }
}

void Dao_Scan100k(benchmark::State& state) {
  makeFiles();
  dao::Database db = dao::OpenDatabase(benchDir() + "/gTalm.mdb");
  for (auto _ : state) {
    dao::Recordset rs = db.OpenRecordset("SELECT Item, IIf(Cost > 50, 'HIGH', 'LOW') AS Band FROM gItems", {},
                                         dao::RecordsetType::ForwardOnly);
    long n = 0;
    for (; !rs.EOF_(); rs.MoveNext()) {
      // Only Band is fetched, as in the raw twin; Item is selected but not read by either.
      benchmark::DoNotOptimize(rs[1].Value());
      ++n;
    }
    benchmark::DoNotOptimize(n);
  }
}

void Raw_Scan100k(benchmark::State& state) {
  makeFiles();
  sqlite3* db = rawOpen(benchDir() + "/gTalm.mdb");
  for (auto _ : state) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT Item, CASE WHEN Cost > 50 THEN 'HIGH' ELSE 'LOW' END AS Band FROM gItems",
                       -1, &s, nullptr);
    long n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
      // The copy does not depend on SQLite's buffer, which lasts only until the next step. CASE
      // yields text for every row, so the pointer is not null for want of a value.
      benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1))));
      ++n;
    }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(n);
  }
  sqlite3_close(db);
}

void Dao_Insert10k(benchmark::State& state) {
  makeFiles();
  dao::Database db = dao::OpenDatabase(benchDir() + "/gTalm.mdb");
  for (auto _ : state) {
    dao::BeginTrans();
    for (int i = 0; i < 10000; ++i)
      db.Execute("INSERT INTO Trans (Item, Quantity) VALUES (?, ?)", {"P" + std::to_string(i), "1.0"});
    dao::CommitTrans();
    // Emptying the table is left out of the time, while the commit above is in it. Each iteration
    // thus starts with no rows in Trans instead of 10,000 more than the last.
    state.PauseTiming();
    db.Execute("DELETE FROM Trans");
    state.ResumeTiming();
  }
}

void Raw_Insert10k(benchmark::State& state) {
  makeFiles();
  sqlite3* db = rawOpen(benchDir() + "/gTalm.mdb");
  for (auto _ : state) {
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Trans (Item, Quantity) VALUES (?, ?)", -1, &s, nullptr);
    for (int i = 0; i < 10000; ++i) {
      const std::string item = "P" + std::to_string(i);
      // SQLITE_TRANSIENT makes SQLite copy the text, since item is destroyed at the end of each
      // pass; the literal "1.0" outlives the statement and needs no copy.
      sqlite3_bind_text(s, 1, item.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 2, "1.0", -1, SQLITE_STATIC);
      sqlite3_step(s);
      // A stepped statement must be reset before it can take new bindings, so one prepared insert
      // serves all 10,000 rows.
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    state.PauseTiming();
    sqlite3_exec(db, "DELETE FROM Trans", nullptr, nullptr, nullptr);
    state.ResumeTiming();
  }
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(Dao_OpenReadClose);
BENCHMARK(Raw_OpenReadClose);
BENCHMARK(Dao_Scan100k)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Scan100k)->Unit(benchmark::kMillisecond);
BENCHMARK(Dao_Insert10k)->Unit(benchmark::kMillisecond);
BENCHMARK(Raw_Insert10k)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // With the error code, a failed removal does not throw, and the exit status stays 0.
  std::error_code ec;
  std::filesystem::remove_all(benchDir(), ec);
  return 0;
}
