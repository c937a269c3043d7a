// One run at a time of a batch job across the site: a run claims its job before it reads its
// input and holds the claim to its end, and a second start anywhere on the site (another program
// on this computer or on another that shares the site's folders) finds it held, is told by whom,
// and does nothing. The claim is a lock file (dao::LockFile): it ends with the program that holds
// it, so the job of a program that died or was killed is free for the next run.
//
// Usage:
//   const host::BatchClaim claim = host::BatchClaim::ofSite("ARCHIVE");
//   if (!claim.held()) return claim.showRefusal("archiving transactions", "Nothing was archived.",
//   "Archive");
#pragma once

#include <string>

#include "dao/lockfile.h"

namespace host {

class BatchClaim {
 public:
  // The claim of the site's job `job`: the lock file "." + job + ".ldb" in the site's data
  // folder.
  static BatchClaim ofSite(const std::string& job);
  // The claim of a run over the file `file` names, judged by what it is: the lock file "." + its
  // name + ".ldb" beside the file it names after links (a name too long for that is cut and a
  // hash of it added: vb::fileNameWithin). Every program that reaches the file, by whatever
  // name or link, finds the same claim.
  static BatchClaim ofFile(const std::string& file);

  bool held() const { return lock_.held(); }
  // Held, and its lock file is still the one at its name. A lock file removed or replaced while a
  // run holds it (a user clearing what looks like a stale file, a folder-sync tool) lets another
  // program claim the job anew: a run checks this before each step it takes and stops when it
  // fails, so that two runs never go on at once.
  bool stillHeld() const { return lock_.stillHeld(); }
  // Why a run that held the claim stops, with `running` ("importing this spreadsheet"): "The lock
  // file PATH, which keeps other programs from " + running + " meanwhile, was removed or replaced
  // while this run held it."; "" while it still holds.
  std::string lost(const std::string& running) const;
  // The program that holds the claim ("ANN on DESK2, started 03/10/2025 09:30:00 AM"), "" when it
  // is not known.
  const std::string& holder() const { return holder_; }
  // Why the run may not start, with `nothingDone` ("Nothing was archived."): "Another program is "
  // + `running` + " (holder). " + `nothingDone` + " Try again once it has ended.", or the lock file
  // that could not be made. "" while held.
  std::string refusal(const std::string& running, const std::string& nothingDone) const;
  // The refusal in an exclamation box titled `title`.
  void showRefusal(const std::string& running, const std::string& nothingDone,
                   const std::string& title) const;

 private:
  explicit BatchClaim(const std::string& lockFile);
  dao::LockFile lock_;
  std::string path_, holder_;
  int error_ = 0;       // errno when no lock file could be made, or its path could not be found
  std::string reason_;  // the data layer's refusal of the data folder
};

}  // namespace host
