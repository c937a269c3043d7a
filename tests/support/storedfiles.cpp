/*
 * Copies the .mdb files of several folders into a temporary store, puts them back between runs,
 * and turns SQLite files into lines of text that can be compared. A folder's index in folders_
 * names its subfolder in the store and is the only link from a copy to its origin, so the order
 * must not change between saving and restoring. Rows are read over a separate SQLite connection,
 * not through the engine. storedRows makes the texts and changedRows compares two of them.
 */
#include "support/storedfiles.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>

#include "dao/engine.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

bool dataFile(const fs::path& p) {
  std::string ext = p.extension().string();
  // Taken as unsigned char because tolower is undefined for negative values; .MDB counts as well
  // as .mdb.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".mdb";
}

// A rollback journal or a super-journal ("-mj", six hex digits, "9", two more).
bool journal(const std::string& name) {
  const std::size_t n = name.size();
  if (n > 8 && name.compare(n - 8, 8, "-journal") == 0) return true;
  // In "gTalm.mdb-mj1A2B3C9D4", 21 characters long, "-mj" starts at 9 and the fixed 9 stands at
  // 18.
  return n > 12 && name.compare(n - 12, 3, "-mj") == 0 && name[n - 3] == '9';
}

std::vector<fs::path> dataFiles(const std::string& folder) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.is_regular_file() && dataFile(e.path())) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string text(sqlite3_stmt* s, int column) {
  // Tells NULL from an empty text: the values 1, NULL and A1 become the line "1|(null)|A1".
  if (sqlite3_column_type(s, column) == SQLITE_NULL) return "(null)";
  const unsigned char* t = sqlite3_column_text(s, column);
  return t ? reinterpret_cast<const char*>(t) : "";
}

std::vector<std::string> query(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) != SQLITE_OK)
    throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
  std::vector<std::string> lines;
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    std::string line;
    for (int c = 0; c < sqlite3_column_count(s); ++c) line += (c ? "|" : "") + text(s, c);
    lines.push_back(line);
  }
  // The loop ends on an error as well as on the last row. The statement is finalized before rc is
  // checked, so that the throw does not leave it open.
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE) throw std::runtime_error(sql + ": " + sqlite3_errmsg(db));
  return lines;
}

}  // namespace

StoredFiles::StoredFiles(std::vector<std::string> folders) : folders_(std::move(folders)) {
  std::string pattern = (fs::temp_directory_path() / "tallimar-stored-XXXXXX").string();
  // mkdtemp writes the name it chose over the X's, so it needs a writable buffer with a closing
  // zero.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) throw std::runtime_error("cannot create a temporary folder");
  store_ = buf.data();
  // Numbered subfolders keep files of the same name apart: gTalm.mdb of the second folder goes to
  // 1/gTalm.mdb.
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    const fs::path copy = fs::path(store_) / std::to_string(i);
    fs::create_directories(copy);
    for (const fs::path& file : dataFiles(folders_[i])) fs::copy_file(file, copy / file.filename());
  }
}

StoredFiles::~StoredFiles() {
  std::error_code ec;
  fs::remove_all(store_, ec);
}

void StoredFiles::restore() const {
  dao::detail::Engine::instance().detachUnused();
  // A .mdb file made since the copy stays: only journals are deleted and only saved names
  // overwritten.
  for (std::size_t i = 0; i < folders_.size(); ++i) {
    for (const auto& e : fs::directory_iterator(folders_[i]))
      if (e.is_regular_file() && journal(e.path().filename().string())) fs::remove(e.path());
    for (const auto& e : fs::directory_iterator(fs::path(store_) / std::to_string(i)))
      fs::copy_file(e.path(), fs::path(folders_[i]) / e.path().filename(),
                    fs::copy_options::overwrite_existing);
  }
}

std::string fileRows(const std::string& path, const std::string& label) {
  sqlite3* db = nullptr;
  // Playing back a journal needs write access. Without the create flag a missing file is an error
  // instead of a new empty database.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // Copied before the close, as the message belongs to the handle.
    const std::string error = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(path + ": " + error);
  }
  std::string out;
  try {
    for (const std::string& table :
         query(db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
      std::string quoted = "\"";
      // A quote within a quoted name is doubled: a"b becomes "a""b".
      for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
      quoted += "\"";
      // A table without rowid has none to order by; its primary key orders it.
      sqlite3_stmt* probe = nullptr;
      // Preparing is enough to learn this, as SQLite rejects an unknown column then; the probe is
      // never stepped.
      const bool rowid =
          sqlite3_prepare_v2(db, ("SELECT rowid FROM " + quoted).c_str(), -1, &probe, nullptr) == SQLITE_OK;
      sqlite3_finalize(probe);
      for (const std::string& row : query(db, "SELECT * FROM " + quoted + (rowid ? " ORDER BY rowid" : "")))
        out += label + " " + table + ": " + row + "\n";
    }
  } catch (...) {
    // A handle has no destructor, so it is closed here before the exception goes on.
    sqlite3_close(db);
    throw;
  }
  sqlite3_close(db);
  return out;
}

std::string storedRows(const std::vector<std::string>& folders) {
  std::string out;
  for (const std::string& folder : folders)
    for (const fs::path& file : dataFiles(folder)) out += fileRows(file.string(), file.filename().string());
  return out;
}

std::string changedRows(const std::string& expected, const std::string& actual) {
  const auto lines = [](const std::string& text) {
    // A multiset keeps repeated rows: one held twice before and once after gives a single "- "
    // line.
    std::multiset<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.insert(line);
    return out;
  };
  const std::multiset<std::string> a = lines(expected), b = lines(actual);
  std::vector<std::string> gone, added;
  // set_difference needs sorted input, which the multisets give. Order is lost, so a row that only
  // moved is not reported, and a changed row shows as one line gone and one added.
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(gone));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(added));
  std::string out;
  for (const std::string& line : gone) out += "- " + line + "\n";
  for (const std::string& line : added) out += "+ " + line + "\n";
  return out;
}

}  // namespace testsupport
