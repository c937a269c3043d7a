// A whole copy of a data file that is to take the place of another (a restore): written and
// synced through the engine's own file system, then read as the engine would read it before
// anything is replaced; and what lies beside a file that is replaced, renamed or removed.
#pragma once

#include <string>
#include <vector>

namespace dao::detail {

// Writes the bytes of the file `source` into the existing, empty file `copy` through the file
// system the engine's connections use, and syncs it. False when a read, write or sync fails.
bool copyThroughEngine(const std::string& source, const std::string& copy);

// Throws unless the file at `path` is a sound data file holding `tables`: 3343 when SQLite does
// not read it as a database, 3049 when its integrity check fails or the engine's column catalogue
// in it does not describe its tables (a column missing, added, moved or of another kind), 3031
// when it holds a password other than `password`, 3078 naming the first of `tables` it does not
// hold (any case). `name` is the file named in the errors.
void checkDataFile(const std::string& path, const std::string& password,
                   const std::vector<std::string>& tables, const std::string& name);

// SQLite plays a journal or WAL that lies beside a file into whatever file next has that name, so
// none may outlive the file it belongs to. When anything lies beside the data file at `path`, the
// file is first brought to the state in which SQLite recovers it (a hot journal rolled back, a WAL
// checkpointed into it; a file that is not there or is empty has nothing to recover), then its
// journal, WAL and shared-memory files are removed and the removals made to last. False, with the
// files left for SQLite, when a journal or WAL that SQLite still needs stays (its recovery failed,
// or a program outside the engine's locks is writing). The caller holds the file alone, or it is
// one no Tallimar process opens (a backup about to be restored).
bool settleBeside(const std::string& path);

}  // namespace dao::detail
