// Data files as wholes beside the whole-file operations of dao.h: renaming and removing a file
// that the engine may hold, and work that waits for a commit.
//
// Every file the engine makes (copies, backups, the lock file "." + name + ".ldb" beside a data
// file) is made by this process alone, never through a link at its name, with the mode of the
// data file it comes from; a copy left by a run that failed is removed first, never written
// through, and a data file is only ever replaced by a plain file.
#pragma once

#include <functional>
#include <string>

namespace dao {

// Gives the data file `from` the name `to` in one step (3204 when something is at `to`, a link
// too; 3045 while a Database of this process or another process has `from` open).
void RenameDatabase(const std::string& from, const std::string& to);
// Removes the data file at `path` and the journal SQLite may have left beside it (3045 while a
// Database of this process or another process has it open).
void DeleteDatabase(const std::string& path);

// Runs `done` once what the running transaction did so far is committed (at once outside
// transactions); never when it is rolled back (a nested one's Rollback drops what was asked
// within it).
void AfterCommit(std::function<void()> done);

}  // namespace dao
