// Data files as wholes beside the whole-file operations of dao.h: renaming and removing a file
// that the engine may hold, and work that waits for a commit.
//
// Every file the engine makes (data files, copies, backups, the lock file "." + name + ".ldb"
// beside a data file) is made by this process alone, never through a link at its name, with
// 0666 less the user's umask; a file that takes another's place (a compacted or restored data
// file, a backup over the last) keeps that file's mode and group. A copy left by a run that
// failed is removed first, never written through, and a data file is only ever replaced by a
// plain file.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace dao {

// Gives the data file `from` the name `to` in one step (3204 when something is at `to`, a link
// too; 3045 while a Database of this process or another process has `from` open). The file is
// first brought to the state SQLite recovers it to, and nothing that lies beside either name
// (a journal, a WAL) is left to be played into it under its new name (3043 when SQLite cannot
// recover it: the file then stays as it is).
void RenameDatabase(const std::string& from, const std::string& to);
// ReplaceDatabase of dao.h (a restore), with `prepare` run on the path of the checked copy before
// anything is replaced (to bring it to the current layout, say); the copy is let go of after it.
// A `prepare` that throws leaves `path` as it was, its error passing on.
//
// A file put in place (by a restore or CompactInPlace) takes nothing over from the file it
// replaces: that file is first brought to the state SQLite recovers it to (a crashed writer's
// journal rolled back), then its journal, WAL and shared-memory files are removed, and only then
// is the copy put in place. When SQLite cannot recover it (3043), it stays with what lies beside.
void ReplaceDatabase(const std::string& path, const std::string& source,
                     const std::vector<std::string>& tables,
                     const std::function<void(const std::string& copy)>& prepare);
// Removes the data file at `path` and the journal, WAL and shared-memory files SQLite may have
// left beside it (3045 while a Database of this process or another process has it open).
void DeleteDatabase(const std::string& path);

// Runs `done` once what the running transaction did so far is committed (at once outside
// transactions); never when it is rolled back (a nested one's Rollback drops what was asked
// within it).
void AfterCommit(std::function<void()> done);

}  // namespace dao
