// What a site's data files hold, for tests that run an operation many times over: a copy of the
// files put back between runs, and every stored row as text to compare runs by.
//
// Usage:
//   const testsupport::StoredFiles start({site.dataPath()});
//   const std::string before = testsupport::storedRows({site.dataPath()});
//   ... the operation ...
//   EXPECT_EQ(testsupport::changedRows(before, testsupport::storedRows({site.dataPath()})), "");
//   start.restore();
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// A copy of the data files (*.mdb) of some folders, taken when it is made.
class StoredFiles {
 public:
  explicit StoredFiles(std::vector<std::string> folders);
  ~StoredFiles();
  StoredFiles(const StoredFiles&) = delete;
  StoredFiles& operator=(const StoredFiles&) = delete;

  // Puts the copies back: the engine lets go of the files it no longer uses, and the journals that
  // a failed commit left beside them are removed, so nothing of a later run is played back.
  void restore() const;

 private:
  std::vector<std::string> folders_;
  std::string store_;
};

// Every row of every table of the data files (*.mdb) of the folders, one line each:
// "file table: value|value|...", tables by name, rows in the order they were stored. It reads the
// files as any other process would (a journal left hot is played back first).
std::string storedRows(const std::vector<std::string>& folders);

// Every row of every table of one SQLite file, as storedRows gives them, each line led by `label`.
std::string fileRows(const std::string& path, const std::string& label);

// How two texts of storedRows differ: "- " and the rows only `expected` holds, then "+ " and those
// only `actual` holds, one a line; "" when they hold the same rows.
std::string changedRows(const std::string& expected, const std::string& actual);

}  // namespace testsupport
