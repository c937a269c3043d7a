#include "history/archive.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "dao/files.h"
#include "history/logdata.h"
#include "host/batchclaim.h"
#include "host/context.h"
#include "host/retry.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace history {

namespace {

const host::DataRoutine ArchiveFailed{.code = "VM279",
                                      .title = "Archive Process Failed",
                                      .message = "Archive processing has failed.",
                                      .retry = host::Retry::Immediate};

// The name an archive has while it is written: "<its name>.partial".
const std::string PartialSuffix = ".partial";

// Rows and dates go into IN lists of at most this many values.
constexpr std::size_t Chunk = 500;

std::string dataFile(const std::string& name) {
  return host::ctx().DataPath + "\\" + name;
}

// A stored date as the selection reads it: CDATE(FORMAT(value, 'MM/DD/YYYY')). A text that is
// no date fails (13), as it fails the selection.
double readDate(const vb::Variant& value) {
  return vb::CDate(vb::Variant(vb::Format(value, "MM/DD/YYYY"))).serial;
}

// The stored dates that fall before the cut-off, with their rows. The log's distinct date texts
// are read once, through its index on xDate, and each is tested as a row's is:
// CDATE(FORMAT(xDate, 'MM/DD/YYYY')) < CDATE(FORMAT(cutOff, 'MM/DD/YYYY')). Dates that differ in
// case alone are one group and read alike; a Null date is never before the cut-off.
struct DateRows {
  vb::Variant date;
  long rows = 0;
};
std::vector<DateRows> datesBefore(dao::Database& live, const std::string& cutOff) {
  std::vector<DateRows> before;
  std::optional<double> limit;
  for (dao::Recordset rs = live.OpenRecordset("SELECT xDate, Count(*) AS n FROM Trans GROUP BY xDate", {},
                                              dao::RecordsetType::ForwardOnly);
       !rs.EOF_(); rs.MoveNext()) {
    vb::Variant date = rs["xDate"].Value();
    if (date.isNull()) continue;
    if (!limit) limit = readDate(vb::Variant(cutOff));
    if (readDate(date) < *limit) before.push_back({std::move(date), vb::CLng(rs["n"].Value())});
  }
  return before;
}

// " IN (?, ?, ...)" for `count` values.
std::string inList(std::size_t count) {
  std::string markers = " IN (";
  for (std::size_t i = 0; i < count; ++i) markers += i ? ", ?" : "?";
  return markers + ")";
}

// The transaction numbers of the rows of these dates, in ascending order.
std::vector<int> rowsOf(dao::Database& live, const std::vector<DateRows>& dates) {
  std::vector<int> ids;
  for (std::size_t at = 0; at < dates.size(); at += Chunk) {
    dao::Params values;
    for (std::size_t i = at; i < std::min(dates.size(), at + Chunk); ++i) values.push_back(dates[i].date);
    for (dao::Recordset rs = live.OpenRecordset("SELECT txID FROM Trans WHERE xDate" + inList(values.size()),
                                                values, dao::RecordsetType::ForwardOnly);
         !rs.EOF_(); rs.MoveNext())
      ids.push_back(static_cast<int>(vb::CLng(rs["txID"].Value())));
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace

std::string archiveFileName(const std::string& shownCutOff, vb::DateTime now) {
  const std::string date = vb::Replace(vb::Replace(shownCutOff, "/", ""), "-", "");
  return "XACT_ARCHIVE_" + date + "_" + vb::Format(vb::Variant(now), "mmddyy_hhnnss") + ".MDB";
}

bool countArchivable(const std::string& cutOff, long& count) {
  count = 0;
  return host::runDataRoutine(ArchiveFailed, [&] {
    dao::Database live = shared::openDataFile(host::ctx().DataPath, "gXact.mdb");
    long rows = 0;
    for (const DateRows& d : datesBefore(live, cutOff)) rows += d.rows;
    count = rows;
  });
}

bool moveToArchive(const std::string& cutOff, const std::string& fileName) {
  // Written under a name the viewer does not offer, and given its own name once complete.
  const std::string target = dataFile(fileName + PartialSuffix);
  bool created = false;
  const bool ok = host::runDataRoutine(ArchiveFailed, [&] {
    // The archive starts as the live file with an empty Trans: its password, its columns, its
    // counter (moved rows are numbered on from the live log's last number).
    dao::CopyDatabaseWithout(dataFile("GXACT.mdb"), target, {"Trans"});
    created = true;
    // Runs in the routine's one transaction over both files: every row ends up in exactly one.
    dao::Database archive = dao::OpenDatabase(target, false, false, dao::connectString());
    dao::Database live = shared::openDataFile(host::ctx().DataPath, "gXact.mdb");
    std::string columns;
    for (int c = 1; c < LogColumns; ++c) columns += std::string(c == 1 ? "" : ", ") + LogFields[c];
    // The values go over as stored, in the live log's order.
    const std::string copy = "INSERT INTO Trans IN " + dao::sqlText(target) + " (" + columns + ") SELECT " +
                             columns + " FROM Trans";
    const std::vector<int> ids = rowsOf(live, datesBefore(live, cutOff));
    for (std::size_t at = 0; at < ids.size(); at += Chunk) {
      const dao::Params chunk(ids.begin() + static_cast<long>(at),
                              ids.begin() + static_cast<long>(std::min(ids.size(), at + Chunk)));
      const std::string rows = " WHERE txID" + inList(chunk.size());
      const long copied = live.Execute(copy + rows + " ORDER BY txID", chunk);
      const long removed = live.Execute("DELETE FROM Trans" + rows, chunk);
      if (copied != static_cast<long>(chunk.size()) || removed != copied)
        throw dao::Error("DAO.Database", 3218, "Could not update; currently locked.");
    }
  });
  if (!ok && created) host::ignoreErrors([&] { dao::DeleteDatabase(target); });
  if (!ok) return false;
  // The rows are in the archive now: a failure here leaves it to the next run to name it.
  try {
    dao::RenameDatabase(target, dataFile(fileName));
  } catch (...) {
    host::recordLastError();
    host::reportDataError(ArchiveFailed);
    return false;
  }
  return true;
}

namespace {
// The rows of an archive's Trans.
long archivedRows(const std::string& path) {
  dao::Database db = dao::OpenDatabase(path, false, false, dao::connectString());
  dao::Recordset rs = db.OpenRecordset("Select Count(*) AS n from Trans");
  return vb::CLng(rs["n"].Value());
}
}  // namespace

void finishArchives() {
  const host::BatchClaim claim = host::BatchClaim::ofSite(ArchiveJob);
  if (claim.held()) settleArchives();
}

void settleArchives() {
  std::vector<std::string> left;
  std::error_code ec;
  std::string folder;
  if (!host::ignoreErrors([&] { folder = dao::resolvePath(host::ctx().DataPath); })) return;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    if (vb::UCase(vb::Left(name, 13)) == "XACT_ARCHIVE_" && name.size() > PartialSuffix.size() &&
        name.ends_with(PartialSuffix))
      left.push_back(name);
  }
  for (const std::string& name : left) {
    const std::string partial = dataFile(name);
    host::ignoreErrors([&] {
      if (IsValidArchive(partial) && archivedRows(partial) > 0)
        dao::RenameDatabase(partial, dataFile(name.substr(0, name.size() - PartialSuffix.size())));
      else
        dao::DeleteDatabase(partial);
    });
  }
}

bool IsValidArchive(const std::string& path) {
  return host::ignoreErrors([&] {
    dao::Database db = dao::OpenDatabase(path, false, false, dao::connectString());
    for (dao::Recordset rs = db.OpenRecordset("Select Top 1 txID from Trans"); !rs.EOF_(); rs.MoveNext())
      (void)rs["txID"].Value();
  });
}

}  // namespace history
