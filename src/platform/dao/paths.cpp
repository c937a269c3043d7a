// Paths as the system builds them ("\" separators, any case) resolved on a case-sensitive
// file system.
#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "dao/catalog.h"
#include "dao/dao.h"

namespace dao {

namespace {

bool exists(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

// The entry of `dir` whose name matches `name` without regard to case; empty when none.
std::string matchEntry(const std::string& dir, const std::string& name) {
  DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (detail::sameName(e->d_name, name)) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

std::string resolvePath(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  if (p.empty() || exists(p)) return p;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= p.size()) {
    auto end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    parts.push_back(p.substr(start, end - start));
    start = end + 1;
  }
  std::string out;
  bool matching = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (i > 0) out += '/';
    if (part.empty() || part == "." || part == "..") {
      out += part;
      continue;
    }
    std::string candidate = out + part;
    if (matching && !exists(candidate)) {
      std::string dir = out.empty() ? "." : out;
      std::string m = matchEntry(dir, part);
      if (!m.empty()) {
        out += m;
        continue;
      }
      matching = false;
    }
    out += part;
  }
  return out;
}

}  // namespace dao
