/*
 * Finds the program, data and backup folders and maintains the databases in them. The data and
 * backup folders are the context's SitePath when that is not blank, otherwise a column of the
 * pointer row, read through the retry runner, with "ERROR" for a failed read. The compaction works
 * in those folders, and the pointer rewrite stores the program folder in both columns. The dao
 * layer's kept spellings are shared state: they preserve the case of a folder name that is stored
 * or returned upper-cased.
 */
#include "host/folders.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "vb/strings.h"

namespace host {

namespace {

const char* const kPointerDb = "\\vMain.mdb";

bool endsWithSeparator(const std::string& s) {
  return !s.empty() && (s.back() == '\\' || s.back() == '/');
}

// The answer of DLOC/ELOC: the column of the first eConfig row, resolved as those members do.
std::string readFolderPointer(const char* column) {
  const std::string site = ctx().SitePath;
  if (!vb::Trim(site).empty()) return site;

  const std::string folder = programFolder();
  std::string result;
  DataRoutine routine;
  routine.retry = Retry::FixedLimit;
  routine.report = Report::None;
  const bool ok = runDataRoutine(routine, [&] {
    dao::Database db = dao::OpenDatabase(folder + kPointerDb);
    dao::Recordset rs = db.OpenRecordset(std::string("Select ") + column + " from eConfig");
    // A missing row is not a failed attempt: the routine ends normally, so nothing is retried, and
    // the caller still gets "ERROR".
    if (rs.EOF_()) {
      result = "ERROR";
      return;
    }
    const vb::Variant v = rs[column].Value();
    const std::string text = v.isNull() ? std::string() : v.asString();
    if (vb::Trim(text).empty()) {
      // Null and blank both mean the program folder. Its spelling is kept before upper-casing
      // loses the case.
      keepStoredSpelling(folder);
      result = vb::UCase(folder);
    } else if (endsWithSeparator(text))
      result = vb::Trim(text.substr(0, text.size() - 1));
    else
      result = vb::Trim(text);
    // Compared without regard to case or outer blanks, so " $app" matches too. The answer is
    // appPath(), which can still end in a separator.
    if (vb::UCase(vb::Trim(result)) == "$APP") result = appPath();
  });
  return ok ? result : "ERROR";
}

}  // namespace

void compactOne(const std::string& folder, const std::string& name, const std::string& temp) {
  const std::string source = dao::resolvePath(folder + "\\" + name);
  const std::string copy = dao::resolvePath(folder + "\\" + temp);
  dao::CompactInPlace(source, copy, dao::databasePassword());
}

FolderState& folders() {
  static FolderState s;
  return s;
}

std::string appPath() {
  if (!folders().AppPath.empty()) return folders().AppPath;
  std::error_code ec;
  // The error_code form reports a failed link read without throwing; the current directory then
  // stands in.
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

DataRoutine standardRoutine(const std::string& code, const std::string& title, const std::string& message) {
  DataRoutine r;
  r.code = code;
  r.title = title;
  r.message = message;
  return r;
}

std::string withoutTrailingSeparator(const std::string& folder) {
  return endsWithSeparator(folder) ? folder.substr(0, folder.size() - 1) : folder;
}

std::string programFolder() {
  return withoutTrailingSeparator(appPath());
}

std::string CLOC() {
  return programFolder();
}

std::string DLOC() {
  return readFolderPointer("ActiveDB");
}

std::string ELOC() {
  return readFolderPointer("BackupDB");
}

short RRP() {
  try {
    const std::string program = programFolder();
    const std::string data = DLOC();
    // Under a site override DLOC() returns SitePath, so the site's own VMAIN.MDB is compacted
    // instead of the program folder's. An error at one database skips those after it; the ones
    // before it stay compacted.
    compactOne(vb::Trim(ctx().SitePath).empty() ? program : data, "VMAIN.MDB", "VMAINX.MDB");
    compactOne(data, "GTALM.MDB", "GTALMX.MDB");
    compactOne(data, "GXACT.MDB", "GXACTX.MDB");
    compactOne(data, "GCTRL.MDB", "GCTRLX.MDB");
    return 1;
  } catch (...) {
    return 0;
  }
}

void ResetDBConfig() {
  // Kept first, because pointerFolder may have to resolve this folder by its kept spelling.
  keepStoredSpelling(programFolder());
  const std::string folder = pointerFolder(programFolder());
  runDataRoutine(standardRoutine("VM206", "Update Failed", "Could not update database."), [&] {
    dao::Database db = dao::OpenDatabase(appPath() + kPointerDb);
    db.Execute("DELETE * from eConfig");
    db.Execute("INSERT into eCONFIG (ActiveDB, BackupDB) values (?, ?)", {folder, folder});
    db.Close();
  });
}

std::string pointerFolder(const std::string& folder) {
  const std::string upper = vb::UCase(folder);
  bool twins = false;
  // The kept spellings are taken out so that the probe below sees the bare upper-cased name, with
  // no hint which folder is meant. They must be back before the second resolvePath, which needs
  // them.
  std::vector<std::string> kept = std::exchange(dao::givenSpellings(), {});
  try {
    dao::resolvePath(vb::Trim(upper));
  } catch (const dao::Error& e) {
    // Only error 3044 counts as twins; after another dao error the upper-cased name is returned.
    twins = e.Number() == 3044;
  }
  dao::givenSpellings() = std::move(kept);
  if (!twins) return upper;
  try {
    return dao::resolvePath(vb::Trim(folder));
  } catch (const dao::Error&) {
    return upper;
  }
}

bool sameFolder(const std::string& a, const std::string& b) {
  const auto upper = [](const std::string& f) { return withoutTrailingSeparator(vb::UCase(vb::Trim(f))); };
  // Blank names are settled here, before the disk is asked: two blanks match, one blank and one
  // name do not.
  if (vb::Trim(a).empty() || vb::Trim(b).empty()) return vb::Trim(a).empty() && vb::Trim(b).empty();
  try {
    return withoutTrailingSeparator(dao::resolvePath(vb::Trim(a))) ==
           withoutTrailingSeparator(dao::resolvePath(vb::Trim(b)));
  } catch (const dao::Error&) {
    return upper(a) == upper(b);
  }
}

void keepStoredSpelling(const std::string& folder) {
  if (folder != vb::UCase(folder)) dao::keepSpelling(folder);
}

}  // namespace host
