// The add-in's folders: the program folder (CLOC), the data folder (DLOC) and the backup folder
// (ELOC), read from the folder pointer vMain.mdb (table eConfig) in the program folder unless the
// host forces a site folder (SitePath); the rewrite of a missing pointer row (ResetDBConfig) and
// the compaction of the four databases (RRP).
#pragma once

#include <string>

#include "host/retry.h"

namespace host {

struct FolderState {
  // The program folder as the runtime reports it (a root folder with its trailing separator).
  // Empty: the folder of the running executable.
  std::string AppPath;
};
FolderState& folders();

// The program folder exactly as the runtime reports it ("$APP" stands for this one).
std::string appPath();
// The program folder with one trailing "\" (or "/") removed.
std::string programFolder();

std::string CLOC();
std::string DLOC();  // the data folder, or "ERROR"
std::string ELOC();  // the backup folder, or "ERROR"
// Compacts VMAIN.MDB, GTALM.MDB, GXACT.MDB and GCTRL.MDB; 1 when all four are done, 0 when it
// stopped at an error. A database file is replaced only by its complete compacted copy.
short RRP();
// Compacts folder\name into folder\temp, then puts the copy in the database's place in one
// step, so the database file is never missing; it keeps the file's mode, owner and group. Only
// while no other process has the file open (3045 otherwise, nothing changed). Throws dao::Error.
void compactOne(const std::string& folder, const std::string& name, const std::string& temp);
// Rewrites the eConfig row with the program folder for both folders (VM206 on failure).
void ResetDBConfig();

// A folder as the folder pointer keeps it: upper-cased, unless the upper-cased name would name
// two folders that differ only in case ("Lager", "lager"); then as the disk names the one meant
// (the spelling given, or the one kept for it).
std::string pointerFolder(const std::string& folder);
// Whether two folders are one as found on disk (two that differ only in case are two); blank ones
// are one. Where either cannot be found so, they are compared without regard to case.
bool sameFolder(const std::string& a, const std::string& b);
// Keeps the spelling of a folder read from a stored path (dao::keepSpelling), unless it is all
// upper case: such a path tells nothing of the case, and a spelling kept before stands.
void keepStoredSpelling(const std::string& folder);

// A data routine of the standard variant with its code, title and message.
DataRoutine standardRoutine(const std::string& code, const std::string& title, const std::string& message);

// Removes one trailing folder separator.
std::string withoutTrailingSeparator(const std::string& folder);

}  // namespace host
