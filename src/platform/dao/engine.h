// The process-wide engine: the SQLite connection to which open data files are attached under
// an alias of their own, the statement cache, workspace transactions and the settings.
//
// SQLite attaches at most ten files to a connection, and one transaction spans only the files of
// its connection. Files take the slots of the primary connection as they are used; a file that no
// transaction and no running statement holds gives its slot up to the next one (it stays open
// and is attached again when used). So an attempt is atomic over up to ten files that it touches.
// Inside a transaction that holds all ten, reads of further files run on a second, reader
// connection outside the transaction (they see what is committed and lock nothing afterwards),
// and a write to an eleventh file fails with 3048, so that the attempt rolls back whole.
//
// Such a commit is whole only through SQLite's super-journal, which it writes beside the primary's
// scratch main file (a real file, so that there is one) and names in the rollback journal of each
// file it writes: every written file must have a rollback journal (no WAL, which SQLite commits on
// its own), its syncs on and normal locking. A file is set so when attached to the primary, taken
// out of WAL mode where another program put it so (at a transaction's first use of the file, and
// before a write outside transactions), and a commit that finds a written file otherwise is refused.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dao/catalog.h"
#include "dao/stmt.h"
#include "jetsql/jetsql.h"

namespace dao::detail {

// An open data file.
struct FileEntry {
  std::string path;   // resolved
  std::string alias;  // "f1", "f2", ... (never reused): the schema name on either connection
  dev_t dev = 0;
  ino_t ino = 0;
  std::string password;  // as stored in the file
  int openCount = 0;     // open Database objects
  bool exclusive = false;
  std::int64_t dataVersion = -1;
  std::chrono::steady_clock::time_point checked;  // when dataVersion was last read
  std::uint64_t journalChecked = 0;  // the transaction stamp under which its journal mode was checked
  std::uint64_t lastUse = 0;
  bool attached = false;  // to the primary connection
  bool onReader = false;  // to the reader connection
  std::unique_ptr<FileCatalog> catalog;
  std::string folder;  // of path
  int lockFd = -1;     // the lock file, held shared (-1: none could be opened)

  FileEntry() = default;
  FileEntry(const FileEntry&) = delete;
  FileEntry& operator=(const FileEntry&) = delete;
  ~FileEntry();
};

// The lock file of a data file, beside it: "." + its name with the extension ".ldb", the name cut
// (at a character's end) so that the lock file's stays within 255 bytes.
std::string lockPath(const std::string& path);
// The lock file of `path` held exclusively, for a file that this process has no entry of
// (3045 while another process has it open).
int lockExclusive(const std::string& path, const char* source);
// As lockExclusive, but -1 where there is no lock file and none can be made (a folder that
// cannot be written), as a file's entry then has none.
int lockExclusiveIfAny(const std::string& path, const char* source);
// Gives up the lock of `path` held on `fd` (-1: none), removing the lock file when no other
// process holds it.
void unlock(int fd, const std::string& path);
// The lock file at `lock` itself held exclusively without waiting, made when missing (0666 less
// the umask; one of another account's that this one may not write is made anew when no one
// holds it); -1 with errno EWOULDBLOCK while another holds it, -1 with another errno when none
// can be opened for writing there.
int takeLockFile(const std::string& lock);
// Gives up the lock file at `lock` held on `fd` (-1: none), removing it when no other process
// holds it.
void releaseLockFile(int fd, const std::string& lock);

// A connection of its own on `path` (created when missing, unless `create` is false), set up as
// the engine's are: Jet's functions and collation, the busy wait. Throws the engine's error when it
// cannot be opened.
sqlite3* openConnection(const std::string& path, int busyWaitMs, bool create = true);

// Whether a file in journal mode `mode` ("delete", "wal", ... as SQLite names it) takes part in a
// commit over several files whole: only a rollback journal names the super-journal of such a
// commit. A file in WAL (or memory, or no) journal mode is committed on its own, before or after
// the others, so a crash in between keeps one file's part and loses the other's.
bool rollbackJournal(const std::string& mode);

// Takes the existing data file at `path` out of WAL mode on a connection of its own: its WAL
// checkpointed into it and removed, the file in rollback-journal mode from then on, for every
// connection that opens it. True when the file is in rollback-journal mode afterwards; false when
// it stays in WAL mode (another connection, of this process or another, holds it so; it cannot
// be written).
bool toRollbackJournal(const std::string& path, int busyWaitMs);

enum class Access { Read, Write };

// A translated statement with its prepared SQLite statement (none for DDL).
struct JetStatement {
  std::shared_ptr<const jetsql::Statement> st;
  Stmt stmt;
};

class Engine {
 public:
  static Engine& instance();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The primary connection: every write and every transaction.
  sqlite3* db();

  // The entry of a resolved, existing file, found or made and attached for reading (attached
  // afresh when the file on disk was replaced). Throws 3343 when it is not a data file.
  // `newOperation`: false for a file that joins the running operation. `lock`: for a file that
  // this process has no entry of, its lock file as the caller took it before anything of the file
  // was read (lockExclusiveIfAny), which the new entry keeps in place of a shared one; given up
  // when attaching fails.
  FileEntry& attach(const std::string& resolved, dev_t dev, ino_t ino, bool newOperation = true,
                    int lock = -1);
  // The file of an "IN 'path'" clause, its password checked against the connect text's or the
  // password setting (3031), attached beside the running operation's file.
  FileEntry& foreign(const jetsql::ForeignFile& file);
  // The file attached under a schema alias.
  FileEntry* byAlias(const std::string& alias);
  // The entry of a resolved path, if this process has one.
  FileEntry* byPath(const std::string& path);

  // Starts an operation on `file`: the files it uses from now on keep their slots until the
  // next operation starts.
  void startOperation(FileEntry& file);
  // The connection on which `file` is used, the file attached there: the primary whenever it
  // holds the file or has room; for reads, else the reader. Throws 3048 when a write finds no
  // room on the primary.
  sqlite3* use(FileEntry& file, Access access);
  // Makes one slot of the primary free for a statement that attaches a file itself.
  void freeSlot();
  // Before `file` (attached to the primary) is written or copied: a file that another program put
  // in WAL mode since it was attached is taken out of it first. Throws 3045 when that cannot be
  // done (another connection holds it in WAL mode). Inside a transaction that holds the file
  // already, its commit checks instead.
  void requireRollbackJournal(FileEntry& file);
  // The journal mode of `file` on the primary connection, as its pager has it: current once a
  // transaction holds the file.
  std::string journalMode(FileEntry& file);

  // A prepared statement of SQLite SQL (the layer's own): on the primary, cached; on the
  // reader, prepared for this use.
  Stmt native(const std::string& sql) { return native(db(), sql); }
  Stmt native(sqlite3* conn, const std::string& sql);
  // On the connection that holds `file` for reading.
  Stmt native(FileEntry& file, const std::string& sql) { return native(use(file, Access::Read), sql); }
  // Jet SQL translated against `file` (cached by text) and prepared on the connection it runs
  // on: SELECTs on one file are reads, everything else writes.
  JetStatement jet(FileEntry& file, const std::string& jetSql);
  // Detaches every file that no Database holds open (outside transactions).
  void detachUnused();
  // Forgets cached statements and catalogs (after a schema change).
  void schemaChanged();

  // Workspace transactions; nested ones are savepoints.
  void begin();
  void commit();
  void rollback();
  int depth() const { return depth_; }
  // The running transaction's stamp (TransactionStamp); 0 outside transactions.
  std::uint64_t stamp() const { return depth_ > 0 ? stamp_ : 0; }
  // Runs `done` when the outermost transaction commits (at once outside transactions).
  void afterCommit(std::function<void()> done);
  // The error reported after the last outermost commit had taken effect, once ("" when none).
  std::string takeCommitWarning() { return std::exchange(commitWarning_, {}); }

  // Holds `file` alone for a replacement: no Database of this process has it open and no other
  // process has it open (3045 otherwise, the shared lock kept). Outside transactions only
  // (3219). forget() ends it.
  void takeExclusive(FileEntry& file, const std::string& name, const char* source);
  // Turns the shared lock of `file` (one is held) into the exclusive one; false while another
  // process has the file open, the shared lock then held again (on the lock file now in place;
  // an entry that nothing holds open is forgotten instead and locked afresh when used next).
  bool lockAlone(FileEntry& file);
  // Ends the use of `file` for its replacement: detached and forgotten (attached afresh when
  // used next). Returns its lock file, still locked, for the caller to close (-1: none, or a
  // Database of this process holds the file and nothing was done).
  int forget(FileEntry& file);
  // Sets how long a statement waits for another process's lock.
  void setBusyWait(int milliseconds);
  // Sets the page cache of `file` on the connection that holds it (SQLite's cache_size: pages,
  // or KiB when negative) and returns the size it had; `onReader` tells which connection it is.
  std::int64_t setCacheSize(FileEntry& file, std::int64_t size, bool& onReader);
  // Gives the file of `alias` that size back, when it is still attached to that connection (one
  // attached afresh meanwhile has the default size). Never throws.
  void restoreCacheSize(const std::string& alias, bool onReader, std::int64_t size) noexcept;

  std::string password = "quokka";  // the database password setting
  int busyWaitMs = 5000;            // the busy-wait setting

 private:
  Engine() = default;
  ~Engine() = default;
  // Opens the primary connection with its scratch main file in `folder` (or the temp folder).
  void open(const std::string& folder);
  // Moves the scratch main file to `folder` when the connection holds nothing and either the
  // current folder is gone or `folder` is the one written last; `again`: also to the folder it is
  // placed for, where that folder refused it (misplaced_).
  void placeMain(const std::string& folder, bool again = false);
  bool idle() const;
  // Takes the write lock of each file in `paths`, waiting for other processes (failures are
  // left to the attempt's own statements).
  void lockForWrite(std::vector<std::string> paths);
  sqlite3* reader();
  // A free slot on the connection, detaching the least recently used file that nothing holds.
  bool makeRoom(bool onReader);
  void attachTo(FileEntry& f, bool onReader);
  void attachOnly(FileEntry& f, bool onReader);
  void detachFrom(FileEntry& f, bool onReader);
  // What whole-or-nothing commits over several files need of a file just attached to the
  // primary: a rollback journal (a file in WAL mode taken out of it where nothing else holds it
  // so), every sync made (synchronous FULL) and normal locking, so that other processes see its
  // locks and play a crashed commit's journal back.
  void setCommitConditions(FileEntry& f);
  // Takes `f` out of WAL mode: let go of on both connections, changed on a connection of its own,
  // attached to the primary again. False when it stays in WAL mode.
  bool leaveWal(FileEntry& f);
  // Takes `f` out of WAL mode where another program put it so since it was attached: at a
  // transaction's first use of it, and before each write outside transactions (3045 for a write
  // where that cannot be done).
  void checkJournal(FileEntry& f, Access access);
  // Whether the header of `f` on disk says WAL mode.
  bool walHeader(FileEntry& f);
  // The value of a pragma of `f` on the primary connection, as text.
  std::string pragmaText(FileEntry& f, const char* pragma);
  // Throws 3045 when a file that the open transaction wrote is not in rollback-journal mode or
  // has its syncs off: its part of the commit would not be whole with the others'. Throws 3043
  // for a commit over several files while the scratch file is misplaced.
  void checkCommitJournals();
  void checkVersion(FileEntry& f);
  // Builds the indexes of a file again when they were built in an older text order.
  void reindexIfOld(FileEntry& f);
  // Begins, commits or releases on the primary: a cached statement, as every data routine
  // opens a savepoint.
  void workspaceStatement(const std::string& sql);

  struct CacheEntry {
    std::shared_ptr<const jetsql::Statement> st;
    std::shared_ptr<Prepared> prepared;
    std::list<std::string>::iterator lru;
  };
  std::shared_ptr<Prepared> cached(const std::string& key, const std::string& sql, CacheEntry*& entry);
  // Throws 3043 inside a transaction that SQLite has ended after a failure.
  void needOpenTransaction();

  sqlite3* db_ = nullptr;
  sqlite3* reader_ = nullptr;
  std::string mainPath_;
  std::string mainFolder_;  // the folder the scratch file was placed for
  bool provisional_ = false;
  // The scratch file lies in the temp folder because mainFolder_ took no new file: no commit
  // over several files is made until it is placed there (checkCommitJournals).
  bool misplaced_ = false;
  std::string writeFolder_;             // the folder of the file written last
  std::vector<std::string> written_;    // files written (or about to be) by the open transaction
  std::vector<std::string> lockFirst_;  // files the next transaction write-locks at its start
  int conflictsSeen_ = 0;
  std::vector<std::unique_ptr<FileEntry>> files_;
  int nextAlias_ = 1;
  std::uint64_t clock_ = 0;
  std::uint64_t opClock_ = 0;          // files used since this tick belong to the running operation
  std::uint64_t cacheGeneration_ = 0;  // counts the times the statement cache was emptied
  int depth_ = 0;
  std::uint64_t stamp_ = 0;    // raised by each outermost begin and each rollback
  std::string commitWarning_;  // see takeCommitWarning
  // What runs after the outermost commit, each with the depth of the transaction that asked.
  std::vector<std::pair<int, std::function<void()>>> afterCommit_;
  std::unordered_map<std::string, CacheEntry> cache_;
  std::list<std::string> lru_;  // most recent first
  std::string key_;             // reused to look up the cache without allocating
  // The entry looked up last: a routine runs one statement in a loop.
  std::string lastKey_;
  CacheEntry* lastEntry_ = nullptr;
};

}  // namespace dao::detail
