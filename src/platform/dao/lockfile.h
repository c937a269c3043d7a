// A claim on something shared by every program that reaches a folder: a lock file held
// exclusively, locked as the data files' ".ldb" files are (flock), so that processes on this
// machine and on others that share the folder over the network see it alike. The lock file is
// made when missing, exclusively and never through a link at its name (one found there is
// removed), with 0666 less the umask; the last holder removes it. A hold ends with its process, so a
// claim whose program died is free for the next.
//
// Usage:
//   dao::LockFile claim;
//   std::string holder;
//   if (claim.take(folder + "/.job.ldb", "ANN at desk2", holder) != dao::LockFile::Taken)
//     ...;  // `holder` tells who holds it
#pragma once

#include <string>

namespace dao {

class LockFile {
 public:
  enum Outcome {
    Taken,   // held by this object until it is released or destroyed
    Held,    // another process, or another LockFile of this one, holds it
    Failed,  // no lock file can be made or written there
  };

  LockFile() = default;
  ~LockFile();
  LockFile(LockFile&& other) noexcept;
  LockFile& operator=(LockFile&& other) noexcept;
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Takes the lock file at `path` without waiting. Taken: `note` is written into it for others
  // to read. Held: `holder` becomes the note its holder wrote ("" when it wrote none yet).
  Outcome take(const std::string& path, const std::string& note, std::string& holder);
  bool held() const { return fd_ >= 0; }
  // Held, and the lock file locked is still the one at its name: one removed (a user clearing what
  // looks like a stale lock file, a folder-sync tool) or replaced lets another process take the
  // claim anew while this one still holds the old file.
  bool stillHeld() const;
  // Failed: why (errno: EACCES for a folder this account may not write, ENAMETOOLONG, ENOSPC).
  int error() const { return error_; }
  // Gives it up (the lock file removed when no one else has it open).
  void release();

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
};

}  // namespace dao
