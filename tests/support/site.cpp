/*
 * Builds a throwaway pair of program and data folders for a test, points the shared host context
 * at it, and also reaches data files through plain SQLite connections beside the DAO layer. The
 * constructor lays everything out; path() then picks the folder for a file name and open() builds
 * on it. Making or destroying a site resets the one host context, so it also affects a site that
 * is still alive.
 */
#include "support/site.h"

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "host/context.h"
#include "schema/install.h"
#include "schema/tables.h"
#include "support/filemodes.h"
#include "vb/strings.h"

namespace testsupport {

TempSite::TempSite(Layout layout) {
  // Tests that act as other accounts work in the site: it lies where they may reach it.
  root_ = folderOthersReach("tallimar-site-").string();
  programPath_ = root_ + "/program";
  dataPath_ = root_ + "/data";
  std::filesystem::create_directories(programPath_);
  std::filesystem::create_directories(dataPath_);

  host::resetContext();
  host::ctx().DataPath = dataPath_;
  if (layout == Layout::FirstInstallation) {
    schema::createFolderPointer(programPath_, dataPath_, dataPath_);
    schema::createDataFiles(dataPath_);
  } else if (layout == Layout::Current) {
    schema::installCurrentLayout(programPath_, dataPath_);
  }
}

TempSite::~TempSite() {
  host::resetContext();
  // With an error_code a failed removal is dropped; an exception leaving a destructor would end
  // the process.
  std::error_code ec;
  std::filesystem::remove_all(root_, ec);
}

std::string TempSite::path(const std::string& fileName) const {
  const std::string& folder = vb::equalsText(fileName, schema::file::vMain) ? programPath_ : dataPath_;
  return folder + "\\" + fileName;
}

dao::Database TempSite::open(const std::string& fileName) const {
  return dao::OpenDatabase(path(fileName), false, false, dao::connectString());
}

void TempSite::copyDataFrom(const TempSite& from) const {
  for (const auto& entry : std::filesystem::directory_iterator(from.dataPath()))
    std::filesystem::copy_file(entry.path(), std::filesystem::path(dataPath_) / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

const TempSite& TempSite::shared() {
  // Never deleted, so no destructor resets the host context at exit.
  static const TempSite* site = new TempSite;
  return *site;
}

bool rawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  const bool done = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  // SQLite hands out a handle even when opening fails, so the close is needed on both outcomes.
  sqlite3_close(db);
  return done;
}

HeldWriteLock::HeldWriteLock(const std::string& path) {
  // BEGIN IMMEDIATE takes the write lock at once instead of at the first write; if another
  // connection has it, held_ stays false.
  if (sqlite3_open(path.c_str(), &db_) == SQLITE_OK)
    held_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

HeldWriteLock::~HeldWriteLock() {
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db_);
}

}  // namespace testsupport
