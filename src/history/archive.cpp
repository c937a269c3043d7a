#include "history/archive.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "history/logdata.h"
#include "host/context.h"
#include "host/retry.h"
#include "vb/convert.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace history {

namespace {

constexpr const char* Before =
    " From Trans WHERE CDATE(FORMAT(XDATE, 'MM/DD/YYYY')) < CDATE(FORMAT(?, 'MM/DD/YYYY'))";

const host::DataRoutine ArchiveFailed{.code = "VM279",
                                      .title = "Archive Process Failed",
                                      .message = "Archive processing has failed.",
                                      .retry = host::Retry::Immediate};

std::string dataFile(const std::string& name) {
  return host::ctx().DataPath + "\\" + name;
}

void copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  std::filesystem::copy_file(dao::resolvePath(from), dao::resolvePath(to),
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) throw vb::RuntimeError(vb::PathFileAccessError, ec.message());
}

}  // namespace

std::string archiveFileName(const std::string& shownCutOff, vb::DateTime now) {
  const std::string date = vb::Replace(vb::Replace(shownCutOff, "/", ""), "-", "");
  return "XACT_ARCHIVE_" + date + "_" + vb::Format(vb::Variant(now), "mmddyy_hhnnss") + ".MDB";
}

bool countArchivable(const std::string& cutOff, long& count) {
  count = 0;
  return host::runDataRoutine(ArchiveFailed, [&] {
    dao::Database live = catalog::openDataFile(host::ctx().DataPath, "gXact.mdb");
    dao::Recordset rs = live.OpenRecordset(std::string("SELECT Count(*) AS n") + Before, {cutOff});
    count = rs.EOF_() ? 0 : static_cast<long>(vb::Val(catalog::textOf(rs["n"].Value())));
  });
}

bool moveToArchive(const std::string& cutOff, const std::string& fileName) {
  const std::string target = dataFile(fileName);
  bool copied = false;
  const bool ok = host::runDataRoutine(ArchiveFailed, [&] {
    copyFile(dataFile("GXACT.mdb"), target);
    copied = true;
    // Runs in the routine's one transaction over both files: every row ends up in exactly one.
    dao::Database archive = dao::OpenDatabase(target, false, false, dao::connectString());
    archive.Execute("Delete * from Trans");
    dao::Database live = catalog::openDataFile(host::ctx().DataPath, "gXact.mdb");
    std::string columns, markers;
    for (int c = 1; c < LogColumns; ++c) {
      columns += std::string(c == 1 ? "" : ", ") + LogFields[c];
      markers += c == 1 ? "?" : ", ?";
    }
    const std::string insert = "INSERT into TRANS (" + columns + ") values(" + markers + ")";
    std::vector<std::pair<vb::Variant, dao::Params>> moved;
    for (dao::Recordset rs = live.OpenRecordset(std::string("SELECT *") + Before, {cutOff}); !rs.EOF_();
         rs.MoveNext()) {
      dao::Params values;
      // Values go over as stored: an empty column stays Null, which the log's text columns take.
      for (int c = 1; c < LogColumns; ++c) values.push_back(rs[LogFields[c]].Value());
      moved.emplace_back(rs["txID"].Value(), std::move(values));
    }
    for (const auto& [id, values] : moved) {
      archive.Execute(insert, values);
      live.Execute("Delete from Trans where txID = ?", {id});
    }
  });
  if (!ok && copied) {
    std::error_code ec;
    std::filesystem::remove(dao::resolvePath(target), ec);
  }
  return ok;
}

bool IsValidArchive(const std::string& path) {
  return host::ignoreErrors([&] {
    dao::Database db = dao::OpenDatabase(path, false, false, dao::connectString());
    for (dao::Recordset rs = db.OpenRecordset("Select Top 1 txID from Trans"); !rs.EOF_(); rs.MoveNext())
      (void)rs["txID"].Value();
  });
}

}  // namespace history
