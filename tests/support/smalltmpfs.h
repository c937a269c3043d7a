// A folder that takes no new file, for real: a small tmpfs with few inodes, mounted in a mount
// namespace of a child process of its own (as root `unshare -m`, otherwise with a user namespace,
// `unshare -Urm`), every inode left then taken by empty files.
#pragma once

#include <string>

namespace testsupport {

struct TmpfsRun {
  bool mounted = false;  // false: no namespace with a mount could be made here (skip, with why)
  bool passed = false;   // the test ran in the child, alone, and passed
  std::string output;    // what the child wrote
};

// Runs the test `test` ("Suite.DISABLED_Name") of this executable in a child process whose TMPDIR
// is a fresh tmpfs of `inodes` inodes; TALLIMAR_OUTER_TMPDIR names the temp folder outside it.
TmpfsRun runOnSmallTmpfs(const std::string& test, int inodes);

// Takes every inode left on the file system of `folder` with empty files made in it; how many.
int takeEveryInode(const std::string& folder);
// Takes every block left on it with one file made in `folder`, as a full disk; its size.
long takeEveryBlock(const std::string& folder);
// Gives back what those took.
void giveBack(const std::string& folder);

// Moves the engine's scratch file to a folder of `outer` that then goes: the next data file used
// has it placed anew beside itself, as in a fresh process.
void moveScratchFileAway(const std::string& outer);

}  // namespace testsupport
