// Files the engine creates beside data files (copies, backups, lock files): each made by this
// process alone, never through a link planted at its name, with the modes the user's umask allows.
// Each call walks the path to its folder by the link rule (vb/links.h) and acts in the folder it
// holds, so a folder renamed on the way meanwhile changes nothing; a refused link fails the call.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

#include "vb/links.h"

namespace dao::detail {

// `path` named through its folder held while `place` lives ("/proc/self/fd/N/name"); "" with
// errno set when a link on the way is not followed (EACCES) or the folder is missing.
std::string heldName(const std::string& path, vb::HeldPlace& place);

// Removes what a failed or interrupted run left at `path`: a file or a link, never what a link
// points to. False when something other than a file or a link is there, or it cannot be removed.
bool removeLeftover(const std::string& path);

// The mode of a new file: 0666, less the umask (the kernel takes it off), as every program makes
// its files, so that the accounts of one group can share a site where their umask lets them.
constexpr mode_t kNewFileMode = 0666;
// The mode of a copy while it is written, until it takes the place of a file and gets that
// file's mode and group (vb::keepModeAndGroup): only this account reads it meanwhile.
constexpr mode_t kPrivateCopyMode = 0600;

// A new file at `path`, created exclusively without following a link at its name, with `mode`
// less the umask. Open for reading and writing; -1 when it cannot be made (also when anything
// is at `path` already).
int createExclusive(const std::string& path, mode_t mode = kNewFileMode);
// The same after a leftover at `path` is removed.
int createFresh(const std::string& path, mode_t mode = kNewFileMode);

// Whether `path` names the very file open on `fd` (not a link, not a file put there since).
bool stillNamed(int fd, const std::string& path);

// Renames `from` to `to` in one step, failing when something is at `to` already (a link too).
bool renameNoReplace(const std::string& from, const std::string& to);
// Renames `from` to `to` in one step, in place of what is at `to`.
bool renameOver(const std::string& from, const std::string& to);
// Removes the name `path` (a link itself, never what it points to).
bool removeFile(const std::string& path);

// Makes a rename into the folder of `path` last.
void syncFolderOf(const std::string& path);

}  // namespace dao::detail
