// The files of a site saved and put back between the runs of a fault loop, and what its data
// files hold read as text, to compare what each run left with the start and with a run that met
// no fault.
//
// Usage:
//   const testsupport::SavedFiles start(site.root());
//   const std::string before = testsupport::tablesUnder(site.root());
//   ... run, compare tablesUnder(site.root()) with before ...
//   start.restore();
#pragma once

#include <map>
#include <string>

namespace testsupport {

class SavedFiles {
 public:
  // Saves every file under `root` and its subfolders (the engine's lock files aside).
  explicit SavedFiles(std::string root);
  // Puts every saved file back as it was, in place, and removes every file made since (journals
  // left behind, new files). The engine first lets go of the files no one has open: close the
  // windows that hold a file before.
  void restore() const;

 private:
  std::string root_;
  std::map<std::string, std::string> files_;  // path below root_ -> its bytes
};

// Every row of every table of each SQLite file under `root`, as text: per file (by its path below
// root) each table's name and its rows in rowid order. A journal left beside a file is played back
// first, as SQLite does for any reader, so this is what the next user of the files sees.
std::string tablesUnder(const std::string& root);

}  // namespace testsupport
