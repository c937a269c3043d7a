/*
 * Finds a folder that only this user can enter, or answers "" when there is none. The folder named
 * by the environment is taken if it passes the privacy check as it stands; otherwise one is made
 * below the cache folder, and it must pass the same check after its mode has been set.
 */
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/platform.h"

namespace platform {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A real folder (not a link to one) owned by this user that no one else can enter.
bool privateFolder(const std::string& path) {
  struct stat st {};
  if (path.empty() || path.front() != '/' || ::lstat(path.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty()) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "";
}

// Makes the folder and its missing parents; the last one with mode 0700.
bool makeFolder(const std::string& path) {
  // The search starts at 1 to skip the leading slash: "/home/u/.cache/x" makes "/home", "/home/u"
  // and "/home/u/.cache" in turn. A level that exists already is no error.
  for (std::size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string parent = path.substr(0, at);
    if (::mkdir(parent.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // lstat does not follow a link, so a link standing in the folder's place is refused before chmod
  // could act on its target.
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  return (st.st_mode & 07777) == 0700 || ::chmod(path.c_str(), 0700) == 0;
}

}  // namespace

std::string UserRuntimeFolder() {
  if (const std::string runtime = environment("XDG_RUNTIME_DIR"); privateFolder(runtime)) return runtime;
  std::string cache = environment("XDG_CACHE_HOME");
  if (cache.empty() || cache.front() != '/') {
    const std::string home = homeFolder();
    if (home.empty() || home.front() != '/') return "";
    cache = home + "/.cache";
  }
  const std::string folder = cache + "/tallimar-runtime";
  return makeFolder(folder) && privateFolder(folder) ? folder : "";
}

}  // namespace platform
