/*
 * Turns error numbers and SQLite failures into the engine's Error objects, each with a source, a
 * number and a finished text. Numbers known here take their text from one table, with the caller's
 * arguments put into its placeholders. A SQLite failure is sorted in steps: first by its extended
 * code, for constraints, then by its primary code, and last by the wording of its message.
 * Whatever no step recognizes ends as error 3000 with the SQLite code in its text. The only state
 * kept here is a running count of lock failures.
 */
#include "dao/errors.h"

#include <sqlite3.h>

#include <cstring>
#include <map>

#include "dao/vfs.h"
#include "jetsql/jetsql.h"

namespace dao::detail {

namespace {

// Built on the first call and kept for the life of the process. A "|" in a text marks where an
// argument goes, so a new text cannot hold that character literally.
const std::map<int, const char*>& texts() {
  static const std::map<int, const char*> t = {
      {3001, "Invalid argument."},
      {3010, "Table '|' already exists."},
      {3012, "Object '|' already exists."},
      {3020, "Update or CancelUpdate without AddNew or Edit."},
      {3021, "No current record."},
      {3022,
       "The changes you requested to the table were not successful because they would create duplicate "
       "values in the index, primary key, or relationship.  Change the data in the field or fields that "
       "contain duplicate data, remove the index, or redefine the index to permit duplicate entries and "
       "try again."},
      {3024, "Could not find file '|'."},
      {3027, "Cannot update.  Database or object is read-only."},
      {3031, "Not a valid password."},
      {3034, "You tried to commit or rollback a transaction without first beginning a transaction."},
      {3043, "Disk or network error."},
      {3044,
       "'|' isn't a valid path.  Make sure that the path name is spelled correctly and that you are "
       "connected to the server on which the file resides."},
      {3045, "Could not use '|'; file already in use."},
      {3048, "Cannot open any more databases."},
      {3049,
       "Cannot open database '|'.  It may not be a database that your application recognizes, or the file "
       "may be corrupt."},
      {3051,
       "The Jet database engine cannot open the file '|'.  It is already opened exclusively by "
       "another user, or you need permission to view its data."},
      {3061, "Too few parameters. Expected |."},
      {3065, "Cannot execute a select query."},
      {3078,
       "The Jet database engine cannot find the input table or query '|'.  Make sure it exists "
       "and that its name is spelled correctly."},
      {3159, "Not a valid bookmark."},
      {3163,
       "The field is too small to accept the amount of data you attempted to add.  Try inserting or pasting "
       "less data."},
      {3164, "Field cannot be updated."},
      {3167, "Record is deleted."},
      {3191, "Cannot define field more than once."},
      {3204, "Database already exists."},
      {3218, "Could not update; currently locked."},
      {3219, "Invalid operation."},
      {3251, "Operation is not supported for this type of object."},
      {3264, "No field defined--cannot append TableDef or Index."},
      {3265, "Item not found in this collection."},
      {3280, "Cannot delete a field that is part of an index or is needed by the system."},
      {3283, "Primary key already exists."},
      {3314,
       "The field '|' cannot contain a Null value because the Required property for this field is set to "
       "True.  Enter a value in this field."},
      {3315, "Field '|' cannot be a zero-length string."},
      {3343, "Unrecognized database format '|'."},
      {3349, "Numeric field overflow."},
      {3367, "Cannot append.  An object with that name already exists in the collection."},
      {3371, "Cannot find table or constraint."},
      {3375, "Table '|' already has an index named '|'."},
      {3376, "Table '|' doesn't exist."},
      {3420, "Object invalid or no longer set."},
      {3421, "Data type conversion error."},
      {3464, "Data type mismatch in criteria expression."},
  };
  return t;
}

// The first "|" takes a1 and every later one a2: 3375 with "Orders" and "ById" gives "Table
// 'Orders' already has an index named 'ById'." Inserted text is not scanned again, so a "|" within
// a name stays as it is.
std::string fill(const char* text, const std::string& a1, const std::string& a2) {
  std::string out;
  int used = 0;
  for (const char* p = text; *p; ++p) {
    if (*p == '|') {
      out += used++ == 0 ? a1 : a2;
    } else {
      out += *p;
    }
  }
  return out;
}

}  // namespace

// A number without an entry still gives a usable Error: 3999 is kept as the number and repeated in
// the reserved-error text, and the arguments are dropped.
Error jetError(int number, const char* source, const std::string& arg1, const std::string& arg2) {
  auto it = texts().find(number);
  if (it == texts().end())
    return Error(source, number,
                 "Reserved error (" + std::to_string(number) + "); there is no message for this error.");
  return Error(source, number, fill(it->second, arg1, arg2));
}

// Returned by reference so that sqliteError can raise it; a caller can tell whether a lock failure
// came in between by comparing two readings.
int& lockConflicts() {
  static int count = 0;
  return count;
}

// Call it before anything else runs on the connection, since SQLite keeps the message and extended
// code of the latest call only. Without a connection both are derived from rc.
Error sqliteError(sqlite3* db, int rc, const char* source) {
  const std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  const int ext = db ? sqlite3_extended_errcode(db) : rc;
  // The part of the message behind the prefix; empty when the prefix does not occur.
  auto after = [&](const char* prefix) -> std::string {
    auto pos = msg.find(prefix);
    return pos == std::string::npos ? std::string() : msg.substr(pos + std::strlen(prefix));
  };
  switch (ext) {
    case SQLITE_CONSTRAINT_CHECK: {
      // Constraint names are "jet:<number>:<table.field>".
      std::string name = after("CHECK constraint failed: ");
      // "jet:3315:Orders.Name" gives number 3315 with the argument "Orders.Name". A name with no
      // second colon is read as a number alone, and a CHECK named in another way counts as a type
      // mismatch.
      if (name.rfind("jet:", 0) == 0) {
        auto colon = name.find(':', 4);
        int number = std::atoi(name.substr(4, colon - 4).c_str());
        return jetError(number, source, colon == std::string::npos ? "" : name.substr(colon + 1));
      }
      return jetError(3464, source);
    }
    case SQLITE_CONSTRAINT_NOTNULL:
      return jetError(3314, source, after("NOT NULL constraint failed: "));
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
      return jetError(3022, source);
    case SQLITE_CONSTRAINT_DATATYPE:
      return jetError(3464, source);
    default:
      break;
  }
  // The low byte is the primary code: SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR, so the
  // variants of a failure share one case.
  switch (rc & 0xff) {
    case SQLITE_CANTOPEN:
      // A journal planted as a link, or a data file behind a link that is not followed.
      if (std::optional<Error> refusal = takeRefusedLink()) return *refusal;
      // A journal that its folder refuses to make (no inode left, a quota, an I/O error, a stale
      // share): as a full disk.
      if (takeRefusedCreate()) return jetError(3043, source);
      break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      ++lockConflicts();
      return jetError(3218, source);
    case SQLITE_READONLY:
    case SQLITE_PERM:
      return jetError(3027, source);
    case SQLITE_IOERR:
    case SQLITE_FULL:
      return jetError(3043, source);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return jetError(3343, source, "");
    case SQLITE_TOOBIG:
      return jetError(3163, source);
    case SQLITE_MISMATCH:
      return jetError(3464, source);
    default:
      break;
  }
  // Reached by codes that have no case above, and by SQLITE_CANTOPEN with no refusal noted. The
  // number and description come from the message, the source from the caller.
  if (auto e = jetsql::functionError(msg)) return Error(source, e->Number(), e->Description());
  if (auto t = after("no such table: "); !t.empty()) {
    // The schema alias is cut off, as users know only the table: "f1.Orders" is reported as
    // "Orders".
    auto dot = t.find('.');
    return jetError(3078, source, dot == std::string::npos ? t : t.substr(dot + 1));
  }
  // Jet takes an unknown name in a query for a parameter without a value. SQLite stops at the
  // first such name, so the count given is always 1.
  if (!after("no such column: ").empty()) return jetError(3061, source, "1");
  return Error(source, 3000,
               "Reserved error (" + std::to_string(rc) + "); there is no message for this error.");
}

}  // namespace dao::detail
