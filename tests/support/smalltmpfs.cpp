/*
 * Reruns one test of the running executable in a child shell whose temp folder is a small tmpfs,
 * and holds the helpers that use a file system up and free it again. runOnSmallTmpfs builds the
 * shell command, tries up to two ways of getting a mount namespace, and judges the child by exit
 * status and output. The two takers and giveBack share nothing but the names of the filler files,
 * so a change of naming has to reach all of them.
 */
#include "support/smalltmpfs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "dao/dao.h"
#include "dao/engine.h"

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// A path as one word of the shell.
std::string word(const std::string& text) {
  // Within single quotes only the quote itself is special, so it is closed, escaped and reopened:
  // it's becomes 'it'\''s'.
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Returns a wait status, to be read with WIFEXITED and WEXITSTATUS, or -1 when popen or pclose
// fails.
int run(const std::string& command, std::string& output) {
  FILE* p = ::popen(command.c_str(), "r");
  if (!p) return -1;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, p)) output += buf;
  return ::pclose(p);
}

// The script's exit status when mount fails, to tell that from a test that ran and failed.
constexpr int kNoMount = 77;

std::string filler(const std::string& folder, int i) {
  return folder + "/.filler-" + std::to_string(i);
}

}  // namespace

TmpfsRun runOnSmallTmpfs(const std::string& test, int inodes) {
  TmpfsRun result;
  const std::string outer = fs::temp_directory_path().string();
  const fs::path mount = fs::path(outer) / ("tallimar-tmpfs-" + std::to_string(::getpid()));
  fs::create_directories(mount);
  // Resolved here, as in the child /proc/self/exe would name another program.
  const std::string exe = fs::read_symlink("/proc/self/exe").string();
  // The child's report must not take the place of this run's.
  const std::string script = "mount -t tmpfs -o size=16m,nr_inodes=" + std::to_string(inodes) +
                             " none \"$0\" 2>/dev/null || exit " + std::to_string(kNoMount) +
                             "; cd / && exec env -u GTEST_OUTPUT TMPDIR=\"$0\" TALLIMAR_OUTER_TMPDIR=" +
                             word(outer) +
                             " \"$1\" --gtest_also_run_disabled_tests --gtest_filter=\"$2\"";
  for (const char* flags : {"-m", "-Urm"}) {
    if (std::string(flags) == "-m" && ::geteuid() != 0) continue;
    std::string output;
    const int status = run("unshare " + std::string(flags) + " sh -c " + word(script) + " " +
                               word(mount.string()) + " " + word(exe) + " " + word(test) + " 2>&1",
                           output);
    // A failed test also exits with 1, so unshare's own failure is known by its message opening
    // the output.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) == kNoMount ||
        (WEXITSTATUS(status) == 1 && output.find("unshare") == 0))
      continue;
    result.mounted = true;
    result.output = output;
    // Exit status 0 is not enough: a filter that matches no test, or a skipped test, ends with 0
    // too.
    result.passed = WEXITSTATUS(status) == 0 && output.find("[  PASSED  ] 1 test.") != std::string::npos;
    break;
  }
  std::error_code ec;
  fs::remove_all(mount, ec);
  return result;
}

int takeEveryInode(const std::string& folder) {
  int made = 0;
  // Any failure to create ends the loop. After three files the names run from .filler-0 to
  // .filler-2 and made is 3.
  for (;; ++made) {
    const int fd = ::open(filler(folder, made).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) break;
    ::close(fd);
  }
  return made;
}

long takeEveryBlock(const std::string& folder) {
  const int fd = ::open((folder + "/.filler-blocks").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return 0;
  static const std::string chunk(4096, 'x');
  long size = 0;
  for (ssize_t n; (n = ::write(fd, chunk.data(), chunk.size())) > 0;) size += n;
  ::close(fd);
  return size;
}

void giveBack(const std::string& folder) {
  ::unlink((folder + "/.filler-blocks").c_str());
  // Stops at the first number that is missing, so the fillers must be numbered without a gap.
  for (int i = 0; ::unlink(filler(folder, i).c_str()) == 0; ++i) {
  }
}

void moveScratchFileAway(const std::string& outer) {
  const fs::path other = fs::path(outer) / ("tallimar-elsewhere-" + std::to_string(::getpid()));
  fs::create_directories(other);
  {
    dao::Database db = dao::CreateDatabase((other / "x.mdb").string(), dao::databasePassword());
    dao::FieldDef n;
    n.Name = "N";
    n.Type = dao::DataType::Long;
    db.CreateTable({"T", {n}, {}});
    db.Execute("Insert into T (N) values (1)");  // written there: the scratch file follows
  }
  dao::detail::Engine::instance().detachUnused();
  std::error_code ec;
  fs::remove_all(other, ec);
}

}  // namespace testsupport
