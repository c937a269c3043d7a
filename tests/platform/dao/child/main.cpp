// A second process for the database layer's tests: it works on a site while the test process
// does something else to it, or ends itself in the middle of a commit.
//
//   dao_child commit <site> <checkout|consume> <n> <out> [wal]  ends the process at the n-th sync
//       or delete of a file inside one attempt (0: never); writes the number of such points to
//       out. With "wal", another connection puts the item file in WAL mode after the files were
//       opened and read, and leaves a commit of its own in the WAL (a row for lot B1)
//   dao_child verify <out> <site>...  writes "<site> <lot quantity> <log rows> <use rows> <counter>"
//   dao_child work <site> <who> <count> <plain|release|hold> <out>  receipts and consumptions, one
//       attempt each (retried up to five times), writing "<id> <delta> <1|0>" per request;
//       release: lets the files go after each request; hold: keeps them open until <out>.stop
//       exists
//   dao_child move <file> <out>  takes one from lot A1 and logs it in the same file, one commit
//       each with plain SQLite, until <out>.stop exists; writes the number of commits to <out>
//   dao_child compact <file> <temp>  compacts the data file in its place (1 with the engine's
//       error on standard error)
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "dao/dao.h"
#include "dao/engine.h"
#include "jetsql/jetsql.h"
#include "vb/convert.h"

namespace {

// ---- a VFS over the default one that counts syncs and deletes, and ends the process at one ----

sqlite3_vfs* realVfs = nullptr;
int points = 0;
int crashAt = 0;

void point() {
  if (++points == crashAt) ::_exit(9);
}

struct ShimFile {
  sqlite3_file base;
  sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* f) {
  return reinterpret_cast<ShimFile*>(f)->real;
}

int shimClose(sqlite3_file* f) {
  return realOf(f)->pMethods->xClose(realOf(f));
}
int shimRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
  return realOf(f)->pMethods->xRead(realOf(f), buf, n, off);
}
int shimWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
  return realOf(f)->pMethods->xWrite(realOf(f), buf, n, off);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
  return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
  point();
  return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
  return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int shimLock(sqlite3_file* f, int level) {
  return realOf(f)->pMethods->xLock(realOf(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
  return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int shimCheckReserved(sqlite3_file* f, int* out) {
  return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg) {
  return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
  return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int shimDevice(sqlite3_file* f) {
  return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// The WAL's shared memory, as the default file system keeps it.
int shimShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  return realOf(f)->pMethods->xShmMap(realOf(f), page, size, extend, out);
}
int shimShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shimShmBarrier(sqlite3_file* f) {
  realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int shimShmUnmap(sqlite3_file* f, int deleteFlag) {
  return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

const sqlite3_io_methods shimMethods = {
    2,           shimClose,      shimRead,          shimWrite,       shimTruncate,   shimSync,   shimFileSize,
    shimLock,    shimUnlock,     shimCheckReserved, shimFileControl, shimSectorSize, shimDevice, shimShmMap,
    shimShmLock, shimShmBarrier, shimShmUnmap,      nullptr,         nullptr};

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  auto* shim = reinterpret_cast<ShimFile*>(f);
  shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
  const int rc = realVfs->xOpen(realVfs, name, shim->real, flags, outFlags);
  shim->base.pMethods = shim->real->pMethods ? &shimMethods : nullptr;
  return rc;
}
int shimDelete(sqlite3_vfs*, const char* name, int syncDir) {
  point();
  return realVfs->xDelete(realVfs, name, syncDir);
}

sqlite3_vfs shimVfs;

void registerShim() {
  realVfs = sqlite3_vfs_find(nullptr);
  shimVfs = *realVfs;
  shimVfs.iVersion = 1;  // no system-call overrides
  shimVfs.zName = "crashshim";
  shimVfs.szOsFile = static_cast<int>(sizeof(ShimFile)) + realVfs->szOsFile;
  shimVfs.xOpen = shimOpen;
  shimVfs.xDelete = shimDelete;
  shimVfs.pNext = nullptr;
  sqlite3_vfs_register(&shimVfs, 1);
}

// ---- the attempts ----

std::string file(const std::string& site, const char* name) {
  return site + "/" + name;
}

std::string value(dao::Database& db, const std::string& sql) {
  dao::Recordset rs = db.OpenRecordset(sql);
  return rs.EOF_() ? "-" : vb::CStr(rs.Fields(0).Value());
}

// Another program's connection puts the file in WAL mode and commits a row for lot B1, which it
// leaves in the WAL as a program ended before its last close would.
void intoWal(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  jetsql::registerFunctions(db);
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  sqlite3_exec(db, "PRAGMA journal_mode = WAL; INSERT INTO Inventory (Item, Quantity) VALUES ('B1', 1)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

int commit(const std::string& site, const std::string& kind, int n, const std::string& out, bool wal) {
  registerShim();
  dao::Database items = dao::OpenDatabase(file(site, "gTalm.mdb"));
  dao::Database log = dao::OpenDatabase(file(site, "gXact.mdb"));
  dao::Database ctrl = dao::OpenDatabase(file(site, "gCtrl.mdb"));
  if (wal) {
    value(items, "SELECT Quantity FROM Inventory WHERE Item = 'A1'");
    intoWal(file(site, "gTalm.mdb"));
  }
  points = 0;
  crashAt = n;
  dao::BeginTrans();
  items.Execute("UPDATE Inventory SET Quantity = Quantity - 2 WHERE Item = 'A1'");
  if (kind == "consume") {
    items.Execute("INSERT INTO WOParts (WO, Item, Quantity) VALUES ('WO1', 'A1', 2)");
    ctrl.Execute("UPDATE Counter SET NextNo = NextNo + 1");
  }
  log.Execute("INSERT INTO Trans (xItem, xType, xQty) VALUES ('A1', ?, -2)", {vb::Variant(kind)});
  dao::CommitTrans();
  crashAt = 0;
  std::ofstream(out) << points << "\n";
  return 0;
}

int verify(int argc, char** argv) {
  std::ofstream out(argv[2]);
  for (int i = 3; i < argc; ++i) {
    const std::string site = argv[i];
    dao::Database items = dao::OpenDatabase(file(site, "gTalm.mdb"));
    dao::Database log = dao::OpenDatabase(file(site, "gXact.mdb"));
    dao::Database ctrl = dao::OpenDatabase(file(site, "gCtrl.mdb"));
    out << site << " " << value(items, "SELECT Quantity FROM Inventory WHERE Item = 'A1'") << " "
        << value(log, "SELECT count(*) FROM Trans") << " " << value(items, "SELECT count(*) FROM WOParts")
        << " " << value(ctrl, "SELECT NextNo FROM Counter") << "\n";
  }
  return 0;
}

// A receipt adds a lot; a consumption takes one from lot A1 when it has one. Each writes its log
// row with the request's id.
int work(const std::string& site, int who, int count, const std::string& mode, const std::string& out) {
  std::ofstream results(out);
  dao::Database held;
  if (mode == "hold") held = dao::OpenDatabase(file(site, "gTalm.mdb"));
  for (int i = 0; i < count; ++i) {
    const int id = who * 100000 + i;
    const bool receipt = i % 2 == 0;
    int delta = 0;
    bool ok = false;
    for (int attempt = 0; attempt < 5 && !ok; ++attempt) {
      try {
        dao::BeginTrans();
        dao::Database items = dao::OpenDatabase(file(site, "gTalm.mdb"));
        dao::Database log = dao::OpenDatabase(file(site, "gXact.mdb"));
        delta = 0;
        if (receipt) {
          delta = 3;
          items.Execute("INSERT INTO Inventory (Item, Quantity) VALUES (?, 3)",
                        {vb::Variant("R" + std::to_string(id))});
        } else if (std::atof(value(items, "SELECT Quantity FROM Inventory WHERE Item = 'A1'").c_str()) >= 1) {
          delta = -1;
          items.Execute("UPDATE Inventory SET Quantity = Quantity - 1 WHERE Item = 'A1'");
        }
        if (delta != 0)
          log.Execute("INSERT INTO Trans (xItem, xType, xQty) VALUES (?, 'MOVE', ?)",
                      {vb::Variant(std::to_string(id)), vb::Variant(delta)});
        dao::CommitTrans();
        ok = true;
      } catch (const dao::Error& e) {
        while (dao::InTransaction()) dao::Rollback();
        std::fprintf(stderr, "request %d attempt %d: %s\n", id, attempt + 1, e.Description().c_str());
      }
    }
    results << id << " " << delta << " " << (ok ? 1 : 0) << "\n" << std::flush;
    if (mode == "release") {
      dao::detail::Engine::instance().detachUnused();
      ::usleep(2000);
    }
  }
  for (int waited = 0; mode == "hold" && waited < 30000 && ::access((out + ".stop").c_str(), F_OK) != 0;
       waited += 5)
    ::usleep(5000);
  return 0;
}

// Another program's writer: plain SQLite, committing as fast as it can (no syncs).
int move(const std::string& path, const std::string& out) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return 1;
  jetsql::registerFunctions(db);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_exec(db, "PRAGMA synchronous = OFF", nullptr, nullptr, nullptr);
  int commits = 0;
  while (::access((out + ".stop").c_str(), F_OK) != 0) {
    const int rc =
        sqlite3_exec(db,
                     "BEGIN IMMEDIATE; UPDATE Inventory SET Quantity = Quantity - 1 WHERE Item = 'A1'; "
                     "INSERT INTO Trans (xItem, xType, xQty) VALUES ('A1', 'MOVE', -1); COMMIT",
                     nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      std::fprintf(stderr, "move: %s\n", sqlite3_errmsg(db));
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      continue;
    }
    std::ofstream(out + ".new") << ++commits << "\n";
    std::rename((out + ".new").c_str(), out.c_str());
  }
  sqlite3_close(db);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  try {
    const std::string mode = argv[1];
    if (mode == "commit" && (argc == 6 || argc == 7))
      return commit(argv[2], argv[3], std::atoi(argv[4]), argv[5],
                    argc == 7 && std::string(argv[6]) == "wal");
    if (mode == "move" && argc == 4) return move(argv[2], argv[3]);
    if (mode == "compact" && argc == 4) {
      dao::CompactInPlace(argv[2], argv[3], dao::databasePassword());
      return 0;
    }
    if (mode == "restore" && argc == 4) {
      dao::ReplaceDatabase(argv[2], argv[3], {});
      return 0;
    }
    if (mode == "backup" && argc == 4) {
      dao::BackupDatabase(argv[2], argv[3], dao::databasePassword());
      return 0;
    }
    if (mode == "verify" && argc >= 3) return verify(argc, argv);
    if (mode == "work" && argc == 7)
      return work(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argv[5], argv[6]);
  } catch (const dao::Error& e) {
    std::fprintf(stderr, "%s\n", e.Text().c_str());
    return 1;
  }
  return 2;
}
