// The data-access layer: the database engine's object model (databases, recordsets, table and
// field definitions, saved queries) over SQLite, speaking the Jet SQL the system and its users
// write. Data files keep their .mdb names but are SQLite files.
//
// Usage:
//   dao::Database db = dao::OpenDatabase(dataPath + "\\gTalm.mdb", false, false, dao::connectString());
//   dao::Recordset rs = db.OpenRecordset("Select * from gItems where Item = ?", {item});
//   while (!rs.EOF_()) { auto d = rs["Desc"].Value(); rs.MoveNext(); }
//   db.Execute("Update gItems set Cost = ? where Item = ?", {cost, item});
//
// Every failure is thrown as dao::Error carrying the engine's source, number and description.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "dao/types.h"
#include "vb/variant.h"

namespace dao {

enum class RecordsetType { Table = 1, Dynaset = 2, Snapshot = 4, ForwardOnly = 8 };

// The default connect string, "MS Access;PWD=" + the database password setting.
std::string connectString();
// The database password setting (default as the system was delivered; changeable for a site),
// as CreateDatabase takes it.
std::string databasePassword();
void setDatabasePassword(const std::string& password);

using Params = std::vector<vb::Variant>;

class DatabaseImpl;
class RecordsetImpl;

// A value of the current row of a recordset.
class Field {
 public:
  const std::string& Name() const;
  DataType Type() const;
  int Size() const;
  vb::Variant Value() const;
  // A text value without a copy: sets `view` to it and answers true. The view stays valid until
  // the recordset moves or changes. False, `view` untouched, for Null and for a value not held
  // as text (read Value() then).
  bool viewText(std::string_view& view) const;
  // Sets the value in the copy buffer (between AddNew/Edit and Update).
  void setValue(const vb::Variant& v);
  Field& operator=(const vb::Variant& v) {
    setValue(v);
    return *this;
  }

 private:
  friend class Recordset;
  Field(RecordsetImpl* rs, int index) : rs_(rs), index_(index) {}
  RecordsetImpl* rs_;
  int index_;
};

class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;

  bool isOpen() const;
  bool EOF_() const;
  bool BOF_() const;
  void MoveFirst();
  void MoveNext();
  void MovePrevious();
  void MoveLast();
  // As DAO reports it: rows visited so far for dynasets/snapshots (all rows after MoveLast),
  // every row for a table-type recordset; 0 when empty.
  long RecordCount() const;

  int fieldCount() const;
  Field operator[](const std::string& name) const;  // case-insensitive; Error 3265 when absent
  Field operator[](int index) const;                // 0-based
  Field Fields(const std::string& name) const { return (*this)[name]; }
  Field Fields(int index) const { return (*this)[index]; }

  void AddNew();
  void Edit();
  void Update();
  void CancelUpdate();
  void Delete();

  // Criteria are a Jet SQL expression ("Item = 'A1'"); NoMatch() tells whether a row was found.
  void FindFirst(const std::string& criteria);
  void FindNext(const std::string& criteria);
  void FindLast(const std::string& criteria);
  void FindPrevious(const std::string& criteria);
  bool NoMatch() const;

  std::string Bookmark() const;
  void setBookmark(const std::string& bookmark);

  void Close();

 private:
  friend class Database;
  explicit Recordset(std::unique_ptr<RecordsetImpl> impl);
  std::unique_ptr<RecordsetImpl> impl_;
};

class Database {
 public:
  Database();
  ~Database();
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;

  bool isOpen() const;
  const std::string& Name() const;  // the path as opened

  // Runs an action query (INSERT/UPDATE/DELETE/SELECT INTO/DDL); '?' markers are bound from
  // params in order. Returns the number of rows affected.
  long Execute(const std::string& sql, const Params& params = {});
  long RecordsAffected() const;

  // A table name, a saved query's name or a SELECT statement.
  Recordset OpenRecordset(const std::string& source, const Params& params = {},
                          RecordsetType type = RecordsetType::Dynaset);

  // Schema.
  std::vector<std::string> TableNames() const;  // user tables only
  std::optional<TableDef> GetTableDef(const std::string& name) const;
  void CreateTable(const TableDef& def);  // CreateTableDef + Fields.Append + TableDefs.Append
  void DeleteTable(const std::string& name);
  void AppendField(const std::string& table, const FieldDef& field);
  void DeleteField(const std::string& table, const std::string& field);
  void RenameField(const std::string& table, const std::string& from, const std::string& to);
  // Changes a column's definition (type, size, AllowZeroLength, DefaultValue, Required) keeping its data.
  void AlterField(const std::string& table, const std::string& field, const FieldDef& def);
  void CreateIndex(const std::string& table, const IndexDef& index);

  std::vector<QueryDef> QueryDefs() const;
  std::optional<QueryDef> GetQueryDef(const std::string& name) const;
  void CreateQueryDef(const std::string& name, const std::string& sql);
  void SetQueryDefSQL(const std::string& name, const std::string& sql);
  void DeleteQueryDef(const std::string& name);

  void Close();

 private:
  friend Database OpenDatabase(const std::string&, bool, bool, const std::string&);
  friend Database CreateDatabase(const std::string&, const std::string&);
  friend class Recordset;
  friend class LargeCache;
  explicit Database(std::shared_ptr<DatabaseImpl> impl);
  std::shared_ptr<DatabaseImpl> impl_;
};

// While it lives, statements on the file of `db` keep in memory every page of it they read, up
// to 256 MB (about 2 MB otherwise); the memory is given back when it ends. For a statement that
// reads most of a large file in an order that jumps about it (every row of a table through an
// index on other columns, each with its row of another table): each page is then read from the
// file once, instead of once for most of the rows it holds. A statement that reads each page
// once gains nothing from it, and pays for the fresh memory its pages take.
class LargeCache {
 public:
  explicit LargeCache(const Database& db);
  ~LargeCache();
  LargeCache(const LargeCache&) = delete;
  LargeCache& operator=(const LargeCache&) = delete;

 private:
  std::string alias_;  // the file's schema name
  bool onReader_ = false;
  std::int64_t previous_ = 0;
};

// Opens a data file. The path may use "\" or "/" and matches existing folders and files without
// regard to case. Errors as Jet gives them: 3024 file not found, 3044 not a valid path,
// 3031 not a valid password, 3051/3045 file in use or opened exclusively.
Database OpenDatabase(const std::string& path, bool exclusive = false, bool readOnly = false,
                      const std::string& connect = connectString());
// Creates a new, empty data file protected by the given password (3204 when it exists), with
// 0666 less the umask, as every file the engine makes.
Database CreateDatabase(const std::string& path, const std::string& password);
// Copies src to a compacted dst (dst must not exist), keeping the password. 3045 while another
// process has src open.
void CompactDatabase(const std::string& src, const std::string& dst, const std::string& password);
// Writes the data file `dst` (replacing a file of that name) as a copy of `src` in which the
// tables named in `emptied` hold no rows: the same tables, indexes, views, triggers, saved
// queries, password and AutoNumber counters, and every row of the other tables, read as
// committed when the copy starts and written durably. It costs what the kept rows cost, not
// the size of the file. 3031 when the connect string's password is not src's; 3045 when dst is
// src.
void CopyDatabaseWithout(const std::string& src, const std::string& dst,
                         const std::vector<std::string>& emptied,
                         const std::string& connect = connectString());
// Copies the data file `src` byte for byte to `dst` as one committed state: other processes'
// commits wait while it is read (3218 when one holds the file longer than the busy wait). A file
// that another program put in WAL mode is taken out of it first (3045 while one holds it so).
// Outside transactions only (3219). `dst` is replaced only by a complete copy, which keeps the
// mode and group of the one it replaces, and only where this account may write it (3051); a new
// one has 0666 less the umask.
void BackupDatabase(const std::string& src, const std::string& dst, const std::string& password);
// Compacts the data file at `path` in its place: the compacted copy is written to `temp` and
// put in the file's place in one step, with the file's mode and group (and owner, where this
// account may give it). Runs only while no other process and no Database of this one has the
// file open (3045 otherwise, nothing changed), and only where this account may write the file
// (3051); a copy left at `temp` by a run that failed is replaced.
void CompactInPlace(const std::string& path, const std::string& temp, const std::string& password);
// Puts a copy of the file `source` in the place of the data file at `path` (a restore) in one
// step, keeping the replaced file's mode and group (and owner where it may); the same exclusive
// access and right to write the file as CompactInPlace (3045, 3051). The copy is checked before: SQLite reads it as a database
// (3343), its integrity check passes and its column catalogue describes its tables (3049), it
// opens with the connect string's password (3031) and it holds every table of `tables` (3078
// naming the first missing); a copy that fails any of them, or cannot be written whole (3043),
// leaves `path` as it was. The copy takes the place in rollback-journal mode whatever mode the source was in
// (a WAL beside the source taken in).
void ReplaceDatabase(const std::string& path, const std::string& source,
                     const std::vector<std::string>& tables, const std::string& connect = connectString());
// Sets how long a statement waits for another process's lock (milliseconds).
void setBusyWait(int milliseconds);

// Workspace transactions: every file opened and written between BeginTrans and CommitTrans
// commits together, or nothing of it is kept (Rollback, or an error before CommitTrans).
// Transactions nest by count; the outermost CommitTrans commits. A commit that took effect
// though the database reported an error after it (over several files: a failed sync of the
// folder once the super-journal is removed) returns normally, the error kept for
// TakeCommitWarning; one that did not take effect throws, and Rollback then ends it. Every file
// a transaction writes is in rollback-journal mode: a file that another program put in WAL mode
// is taken out of it before the transaction's first write to it, and a commit that finds one
// written file in WAL mode all the same (put so meanwhile) throws 3045 without committing.
void BeginTrans();
void CommitTrans();
// The error reported after the last outermost commit had already taken effect, as
// "source: number: description", once; "" when there was none. The next BeginTrans clears it.
std::string TakeCommitWarning();
void Rollback();
bool InTransaction();
// Names the running workspace transaction as far as it stands: a new value when a transaction
// begins and after every Rollback within it (of a nested one too), so that what was read or done
// under one value still holds while the value lasts. 0 outside transactions.
std::uint64_t TransactionStamp();

// The path with "\" turned into the platform separator and each existing component matched
// without regard to case. Where a folder holds two entries whose names differ only in case
// ("Lager", "lager"), the one spelled as the path gives it is taken, the path's components first
// spelled as a kept spelling gives them (keepSpelling); when neither says which, 3044 names both.
// A symbolic link on the way that the link rule (vb/links.h) does not follow is refused (3051
// names the link, its maker, the folder's owner and any folder on the way that another account
// may have put in another's place). The data files' opens, attachments, copies and replacements
// all resolve their paths so.
std::string resolvePath(const std::string& path);
// Why resolvePath refuses `path` for a link on the way (the link, its maker, the folder's owner
// and the rule); none when it does not refuse it for that.
std::optional<std::string> linkRefusal(const std::string& path);

// The spellings of folders the program was given (a folder pointer's row, a site folder of the
// host), kept beside the paths it stores upper-cased: where a path gives such a folder in upper
// case only, resolvePath finds it spelled as given, not another that differs from it only in
// case. A spelling replaces one that differs from it only in case. The list is a value of the work
// at hand (each piece of work keeps its own).
std::vector<std::string>& givenSpellings();
void keepSpelling(const std::string& path);

// Text-date order for CDate/DateValue/Format inside SQL (set once per process from MonthFirst).
void setMonthFirst(bool monthFirst);

// A text as a Jet string literal: in single quotes, each apostrophe doubled. For SQL texts that
// travel as text (a query handed to a window that adds its own filters); bind values otherwise.
std::string sqlText(const std::string& value);

// A key of a text whose byte order is the order text columns sort in (without regard to case,
// hyphens and apostrophes left out as the engine sorts): equal keys for texts that sort as
// equal. For rows sorted in memory with each text folded once.
std::string textSortKey(std::string_view text);

}  // namespace dao
