/*
 * Keeps a folder tree in memory as a map from relative path to bytes, writes it back on demand,
 * and renders the SQLite files of a tree as text. Saving, restoring and rendering share one sorted
 * walk that leaves out the engine's lock files, so those are neither saved nor deleted. Restoring
 * leaves the map unchanged and can be repeated.
 */
#include "support/sitefiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "dao/engine.h"
#include "support/storedfiles.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

// The engine's lock file of a data file: ".<name>.ldb", made and removed by the engine itself.
bool lockFile(const fs::path& path) {
  const std::string name = path.filename().string();
  return name.starts_with(".") && name.ends_with(".ldb");
}

// The regular files under `root`, by their paths below it, in order.
std::vector<std::string> filesUnder(const std::string& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && !lockFile(e.path())) out.push_back(fs::relative(e.path(), root).string());
  // Directory iteration has no fixed order; without the sort two equal trees could give different
  // texts.
  std::sort(out.begin(), out.end());
  return out;
}

std::string bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool sqliteFile(const fs::path& path) {
  // The explicit length keeps the closing zero byte, which a plain C string would lose.
  static const std::string header("SQLite format 3\0", 16);
  std::ifstream in(path, std::ios::binary);
  std::string start(16, '\0');
  in.read(start.data(), 16);
  return in.gcount() == 16 && start == header;
}

}  // namespace

SavedFiles::SavedFiles(std::string root) : root_(std::move(root)) {
  for (const std::string& name : filesUnder(root_)) files_[name] = bytesOf(fs::path(root_) / name);
}

void SavedFiles::restore() const {
  dao::detail::Engine::instance().detachUnused();
  // A leftover journal must go too, or SQLite could play it back into the restored bytes.
  for (const std::string& name : filesUnder(root_))
    if (!files_.contains(name)) fs::remove(fs::path(root_) / name);
  // In place: a handle that stays open sees the file as it was.
  for (const auto& [name, bytes] : files_) {
    const fs::path path = fs::path(root_) / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The flush brings a full disk to light here; the stream's destructor would swallow the error.
    if (!out.flush()) throw std::runtime_error("cannot restore " + path.string());
  }
}

std::string tablesUnder(const std::string& root) {
  std::string out;
  for (const std::string& name : filesUnder(root)) {
    if (name.ends_with("-journal") || name.find("-mj") != std::string::npos) continue;
    const fs::path path = fs::path(root) / name;
    if (sqliteFile(path)) out += fileRows(path.string(), name);
  }
  return out;
}

}  // namespace testsupport
