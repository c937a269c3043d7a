// A site in a temporary folder for tests: a program folder holding vMain.mdb and a data folder
// holding gTalm.mdb, gCtrl.mdb and gXact.mdb, with DataPath of the host context pointing at the
// data folder. The host context starts fresh and is reset again when the site goes away.
//
// Usage:
//   testsupport::TempSite site;                      // current layout, every upgrade applied
//   dao::Database db = site.open("gTalm.mdb");
//   db.Execute("Insert into gItems (Item) values (?)", {"A1"});
#pragma once

#include <string>

#include "dao/dao.h"

struct sqlite3;

namespace testsupport {

class TempSite {
 public:
  enum class Layout {
    Empty,              // the two folders only
    FirstInstallation,  // the files as a new installation creates them, no upgrade applied
    Current,            // every upgrade step applied
  };

  explicit TempSite(Layout layout = Layout::Current);
  ~TempSite();
  TempSite(const TempSite&) = delete;
  TempSite& operator=(const TempSite&) = delete;

  const std::string& root() const { return root_; }
  const std::string& programPath() const { return programPath_; }
  const std::string& dataPath() const { return dataPath_; }
  // A file of the data folder (vMain.mdb: of the program folder), as the program names it.
  std::string path(const std::string& fileName) const;
  // Opens a file of the site with the database password.
  dao::Database open(const std::string& fileName) const;
  // Copies the data files of `from` into this site's data folder, replacing any of the same name.
  void copyDataFrom(const TempSite& from) const;

  // One site of the current layout per test executable, made on first use and kept: fixtures copy
  // its data files instead of running every upgrade step for each test. Make it before a fixture's
  // own site, as making a site resets the host context.
  static const TempSite& shared();

 private:
  std::string root_, programPath_, dataPath_;
};

// Runs SQL the add-in's own dialect does not speak (a trigger, say) straight on a data file;
// false when the file cannot be opened or the statement fails.
bool rawExec(const std::string& path, const std::string& sql);

// Another connection, as another process has it, holding the write lock of a data file for its
// lifetime.
class HeldWriteLock {
 public:
  explicit HeldWriteLock(const std::string& path);
  ~HeldWriteLock();
  HeldWriteLock(const HeldWriteLock&) = delete;
  HeldWriteLock& operator=(const HeldWriteLock&) = delete;
  bool held() const { return held_; }

 private:
  sqlite3* db_ = nullptr;
  bool held_ = false;
};

}  // namespace testsupport
