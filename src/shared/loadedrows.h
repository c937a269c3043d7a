// A save never undoes what someone else did meanwhile. A window keeps what it read of the rows it
// will write back (a LoadedRows taken by its load routine); its save routine asks, inside its own
// attempt and before it writes anything, whether the same query still reads the same rows. Where
// another user, program or host request changed, added or removed one since, the save writes
// nothing, and the window tells its user once the attempt has ended.
//
//   // load routine
//   loaded = shared::LoadedRows::read(db, "Select * from Inventory where InvID = ?", {id});
//   // save routine, inside its attempt
//   changed = !loaded.stillStored(db);
//   if (changed) return;  // nothing written
//   ...writes...
//   // after the attempt
//   if (changed) shared::reportChangedMeanwhile("This inventory record");
#pragma once

#include <string>
#include <vector>

#include "dao/dao.h"
#include "vb/variant.h"

namespace shared {

class LoadedRows {
 public:
  LoadedRows() = default;

  // Reads the rows `sql` selects, every column of each, as they stand now. The order of the rows
  // does not matter to the comparison (a set read without ORDER BY compares as a set).
  static LoadedRows read(dao::Database& db, const std::string& sql, const dao::Params& params = {});

  // The one row `sql` selects, taken from the current record of `rs`, a wider read that selects
  // the same columns (a list filled from every lot keeps each lot's row without reading it again).
  static LoadedRows ofRecord(const dao::Recordset& rs, const std::string& sql, const dao::Params& params);

  // True when `sql` reads the same rows, with the same values, on `db` now. Run it inside the
  // save's attempt, before its first write, so that the check and the writes are one transaction.
  // A LoadedRows never read (a window opened on nothing stored) is still stored when the query
  // reads no row.
  bool stillStored(dao::Database& db) const;

  // True when the rows read are, as a set, exactly `rows` (each the query's columns in order):
  // a save that replaces a set writes nothing when it would write back what it loaded.
  bool sameAs(const std::vector<std::vector<vb::Variant>>& rows) const;

  // True when the query read no row when loaded.
  bool none() const { return rows_.empty(); }
  bool isRead() const { return !sql_.empty(); }
  // The values the query was read with (the key of the rows), for the writes that follow the check.
  const dao::Params& params() const { return params_; }

  // The rows as read, each a text of its columns; for tests and messages.
  const std::vector<std::string>& rows() const { return rows_; }

 private:
  static std::vector<std::string> readRows(dao::Database& db, const std::string& sql,
                                           const dao::Params& params);
  std::string sql_;
  dao::Params params_;
  std::vector<std::string> rows_;  // sorted
};

// The box a save shows, after its attempt, when it wrote nothing because what its window loaded
// was changed or removed meanwhile. `subject` names what the window loaded ("This item",
// "This inventory record"); `title` is the box's title.
void reportChangedMeanwhile(const std::string& subject, const std::string& title = "Not Saved");

// The text of that box, for tests.
std::string changedMeanwhileText(const std::string& subject);

}  // namespace shared
