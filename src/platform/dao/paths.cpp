// Paths as the system builds them ("\" separators, any case) resolved on a case-sensitive
// file system, in the spelling they were given where folders differ only in case, and never
// through a link that the link rule (vb/links.h) does not follow.
#include "dao/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "dao/catalog.h"
#include "dao/dao.h"
#include "dao/engine.h"
#include "dao/errors.h"
#include "vb/links.h"
#include "vb/strings.h"

namespace dao {

namespace {

bool exists(const std::string& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0;
}

std::string withSlashes(const std::string& path) {
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
  return out;
}

// A spelling as it is kept: "/" separators, blanks around and separators at the end left off.
std::string keptForm(const std::string& path) {
  std::string p = withSlashes(path);
  const auto first = p.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  p = p.substr(first, p.find_last_not_of(' ') - first + 1);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// The entries of `dir` whose names match `name` without regard to case.
std::vector<std::string> matchingEntries(const std::string& dir, const std::string& name) {
  std::vector<std::string> found;
  DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return found;
  while (dirent* e = ::readdir(d))
    if (detail::sameName(e->d_name, name)) found.emplace_back(e->d_name);
  ::closedir(d);
  return found;
}

// Each existing component matched without regard to case; where a folder holds two entries that
// match and none is spelled as the path gives it, no entry is taken (3044 names them).
std::string matchComponents(const std::string& p) {
  const std::vector<std::string> parts = vb::pathParts(p);
  std::string out;
  bool matching = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (i > 0) out += '/';
    if (part.empty() || part == "." || part == "..") {
      out += part;
      continue;
    }
    if (matching && !exists(out + part)) {
      const std::string dir = out.empty() ? "." : out;
      const std::vector<std::string> found = matchingEntries(dir, part);
      if (found.size() > 1) {
        const std::string folder = dir.size() > 1 && dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir;
        throw Error(detail::kSrcWorkspace, 3044,
                    "'" + p + "' isn't a valid path: the folder '" + folder + "' holds both '" + found[0] +
                        "' and '" + found[1] +
                        "', whose names differ only in case, and the path does not say which.");
      }
      if (found.size() == 1) {
        out += found.front();
        continue;
      }
      matching = false;
    }
    out += part;
  }
  return out;
}

}  // namespace

std::vector<std::string>& givenSpellings() {
  static std::vector<std::string> spellings;
  return spellings;
}

void keepSpelling(const std::string& path) {
  const std::string kept = keptForm(path);
  if (kept.empty()) return;
  std::vector<std::string>& spellings = givenSpellings();
  std::erase_if(spellings, [&](const std::string& s) { return detail::sameName(s, kept); });
  spellings.push_back(kept);
}

namespace detail {

std::string spelledPath(const std::string& path) {
  std::vector<std::string> parts = vb::pathParts(withSlashes(path));
  std::vector<std::string> best;
  for (const std::string& s : givenSpellings()) {
    const std::vector<std::string> given = vb::pathParts(s);
    if (given.size() > parts.size() || given.size() <= best.size()) continue;
    bool covers = true;
    for (size_t i = 0; covers && i < given.size(); ++i) covers = sameName(given[i], parts[i]);
    if (covers) best = given;
  }
  // A component the path spells in upper case only tells nothing of the case: the kept spelling
  // says it; one with lower-case letters is spelled as given already.
  for (size_t i = 0; i < best.size(); ++i)
    if (parts[i] == vb::UCase(parts[i])) parts[i] = best[i];
  return joined(parts);
}

Error refusedLinkError(const std::string& given, const std::string& reason) {
  return Error(kSrcWorkspace, 3051,
               "The Jet database engine cannot open the file '" + given + "'.  " + reason);
}

Error refusedLinkError(const RefusedLink& link, const std::string& given) {
  return refusedLinkError(given, refusalReason(link));
}

void refuseLinks(const std::string& resolved, const std::string& given, const struct stat* reached) {
  // A path that still reaches a data file the engine holds open was judged when the file was
  // opened, and leads nowhere else: each open database's path is walked once, not at every use.
  struct stat st {};
  if (const FileEntry* held = Engine::instance().byPath(resolved);
      held != nullptr && (reached != nullptr || ::stat(resolved.c_str(), &st) == 0)) {
    if (reached == nullptr) reached = &st;
    if (held->dev == reached->st_dev && held->ino == reached->st_ino) return;
  }
  if (const std::optional<RefusedLink> link = refusedLink(resolved)) throw refusedLinkError(*link, given);
}

}  // namespace detail

namespace {

std::string matchedPath(const std::string& path) {
  std::string p = detail::spelledPath(path);
  if (!p.empty() && !exists(p)) p = matchComponents(p);
  return p;
}

}  // namespace

std::string resolvePath(const std::string& path) {
  std::string p = matchedPath(path);
  detail::refuseLinks(p, path);
  return p;
}

std::optional<std::string> linkRefusal(const std::string& path) {
  std::optional<detail::RefusedLink> link;
  try {
    link = detail::refusedLink(matchedPath(path));
  } catch (const Error&) {
    return std::nullopt;
  }
  if (!link) return std::nullopt;
  return detail::refusalReason(*link);
}

}  // namespace dao
