/*
 * Reads and sets file modes and groups, and prepares what a test needs to run children under other
 * accounts. Such a test makes a folder those accounts can reach, copies a program into it, or
 * starts a child that keeps exchanging two entries there. That child never ends by itself, so each
 * exchangingAs needs a stopExchanging.
 */
#include "support/filemodes.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace testsupport {

std::string octal(mode_t mask) {
  char text[8];
  std::snprintf(text, sizeof text, "%03o", static_cast<unsigned>(mask & 0777));
  return text;
}

int modeOf(const std::string& path) {
  struct stat st {};
  // lstat reports on a link itself. The mask also keeps the set-id and sticky bits, so a file that
  // has one does not equal its plain mode.
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

long groupOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? static_cast<long>(st.st_gid) : -1;
}

bool madeByAnother(const std::string& path, mode_t mode) {
  // The group is changed first because chown can clear set-id bits that chmod has set. The uid of
  // -1 leaves the owner alone.
  if (::geteuid() == 0 && ::chown(path.c_str(), static_cast<uid_t>(-1), kOtherGroup) != 0) return false;
  return ::chmod(path.c_str(), mode) == 0;
}

namespace {

// Whether every account may pass through `folder` and each folder above it.
bool othersPassThrough(std::filesystem::path folder) {
  for (folder = folder.lexically_normal();; folder = folder.parent_path()) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
    if (folder == folder.root_path() || !folder.has_relative_path()) return true;
  }
}

}  // namespace

std::filesystem::path folderOthersReach(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec || !othersPassThrough(base)) base = "/tmp";
  if (!othersPassThrough(base))
    throw std::runtime_error("no temporary folder that other accounts may reach: " + base.string());
  std::string pattern = (base / (prefix + "XXXXXX")).string();
  // mkdtemp writes the final name into its argument, so it needs a writable, null-terminated copy.
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (!::mkdtemp(buf.data()))
    throw std::runtime_error("cannot create a temporary folder in " + base.string());
  return buf.data();
}

std::string runnableByOthers(const std::string& program, const std::filesystem::path& folder) {
  const std::filesystem::path copy = folder / std::filesystem::path(program).filename();
  std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::permissions(copy, std::filesystem::perms(0755));
  return copy.string();
}

pid_t exchangingAs(uid_t uid, gid_t group, const std::filesystem::path& folder, const char* a,
                   const char* b) {
  // Opened before the fork, still as the caller, so the child needs no way through the folders
  // above.
  const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const pid_t pid = ::fork();
  if (pid != 0) {
    ::close(fd);
    return pid;
  }
  const gid_t groups[] = {group};
  // Groups go first: once setuid has given up root, they can no longer be changed.
  if (fd < 0 || ::setgroups(1, groups) != 0 || ::setgid(group) != 0 || ::setuid(uid) != 0) ::_exit(3);
  for (;;) ::renameat2(fd, a, fd, b, RENAME_EXCHANGE);
}

int swapSeconds() {
  const char* given = std::getenv("TALLIMAR_SWAP_SECONDS");
  // Zero, a negative number or text that is no number gives 3.
  return given != nullptr && std::atoi(given) > 0 ? std::atoi(given) : 3;
}

void stopExchanging(pid_t child, const std::filesystem::path& folder, const char* a, const char* b) {
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // After an odd number of exchanges `a` is the link, and one more puts both back.
  if (std::filesystem::is_symlink(folder / a))
    ::renameat2(AT_FDCWD, (folder / a).c_str(), AT_FDCWD, (folder / b).c_str(), RENAME_EXCHANGE);
}

}  // namespace testsupport
