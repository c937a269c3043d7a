/*
 * Takes a lock file for a batch job and words the reason when the job may not start or go on.
 * ofSite and ofFile work out the lock file's path, and the constructor tries to take it once. The
 * outcome stays in the object: held, held elsewhere with holder_ set when known, or not possible
 * with error_ or reason_ set, and refusal tells these apart.
 */
#include "host/batchclaim.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "dao/dao.h"
#include "host/context.h"
#include "platform/platform.h"
#include "ui/msgbox.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/links.h"
#include "vb/strings.h"

namespace host {

BatchClaim::BatchClaim(const std::string& lockFile) : path_(lockFile) {
  // An empty path makes an unheld claim without touching the disk; ofSite and ofFile then fill in
  // the path and the reason.
  if (lockFile.empty()) return;
  const std::string note = ctx().UserName + " on " + platform::ComputerName() + ", started " +
                           vb::Format(vb::Variant(vb::Now()), "MM/DD/YYYY HH:MM:SS AM/PM");
  if (lock_.take(lockFile, note, holder_) == dao::LockFile::Failed) error_ = lock_.error();
}

BatchClaim BatchClaim::ofSite(const std::string& job) {
  const std::string data = ctx().DataPath;
  std::string lockFile;
  try {
    lockFile = dao::resolvePath(data + "\\." + job + ".ldb");
  } catch (const dao::Error& e) {
    // A data folder the program may not take (a link that is not followed): no claim.
    BatchClaim none("");
    none.path_ = data + "\\." + job + ".ldb";
    none.reason_ = e.Description();
    return none;
  }
  return BatchClaim(lockFile);
}

BatchClaim BatchClaim::ofFile(const std::string& file) {
  // Beside the file the path names, its links followed as the link rule says.
  const vb::LinkWalk walk = vb::walkLinks(file);
  // A path that cannot be followed to its end gets no claim, since a lock beside a link would not
  // stop a program that reaches the file another way.
  if (walk.refused || !walk.whole) {
    BatchClaim none("");
    none.path_ = file;
    if (walk.refused)
      none.reason_ = vb::refusalReason(*walk.refused);
    else
      none.error_ = ENOENT;
    return none;
  }
  const std::filesystem::path real(walk.reached);
  // For parts.xls the lock is .parts.xls.ldb in the folder of the real file.
  return BatchClaim(
      (real.parent_path() / vb::fileNameWithin(".", real.filename().string(), ".ldb")).string());
}

std::string BatchClaim::lost(const std::string& running) const {
  // Meant for a run that did hold the claim: one that never held it would get this text too.
  if (stillHeld()) return "";
  return "The lock file " + path_ + ", which keeps other programs from " + running +
         " meanwhile, was removed or replaced while this run held it.";
}

std::string BatchClaim::refusal(const std::string& running, const std::string& nothingDone) const {
  if (held()) return "";
  // With neither an error nor a reason recorded, the lock itself worked and another program has
  // it.
  if (error_ == 0 && reason_.empty())
    return "Another program is " + running + (holder_.empty() ? "" : " (" + holder_ + ")") + ". " +
           nothingDone + " Try again once it has ended.";
  return "This program cannot tell the other programs of the site that it is " + running +
         ": the lock file " + path_ + " cannot be made (" +
         (reason_.empty() ? std::string(std::strerror(error_)) : reason_) + "). " + nothingDone;
}

void BatchClaim::showRefusal(const std::string& running, const std::string& nothingDone,
                             const std::string& title) const {
  ui::MsgBox(refusal(running, nothingDone), ui::vbExclamation, title);
}

}  // namespace host
