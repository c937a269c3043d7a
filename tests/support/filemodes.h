// The modes and groups of the files a site's programs make, for tests that share a site between
// the accounts of one group: the umask of a user's shell set for a while, and what a file has.
//
// Usage:
//   for (const mode_t mask : testsupport::kUmasks) {
//     const testsupport::UmaskScope scope(mask);
//     ... make a file ...
//     EXPECT_EQ(testsupport::modeOf(file), 0666 & ~mask);
//   }
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace testsupport {

// The umasks users run with: a group that shares its files, the usual one, a private one.
inline constexpr mode_t kUmasks[] = {002, 022, 077};

// A group that is not root's, for a file another account of the site made.
inline constexpr gid_t kOtherGroup = 65534;

// Sets the process's umask while it lives, and gives the one before back.
class UmaskScope {
 public:
  explicit UmaskScope(mode_t mask) : before_(::umask(mask)) {}
  ~UmaskScope() { ::umask(before_); }
  UmaskScope(const UmaskScope&) = delete;
  UmaskScope& operator=(const UmaskScope&) = delete;

 private:
  mode_t before_;
};

// The umask as it is written: "002".
std::string octal(mode_t mask);

// The permission bits of the file at `path` (no link followed); -1 when there is none.
int modeOf(const std::string& path);
// Its group; -1 when there is none.
long groupOf(const std::string& path);
// Gives the file at `path` the mode and, as root, the group kOtherGroup: a file another account of
// the site's group made. False when it cannot.
bool madeByAnother(const std::string& path, mode_t mode);

// For tests whose children act as other accounts, which must reach the folder they work in
// wherever the clone and its build tree lie (root's home and a `mktemp -d` folder are 0700).
// A new folder (mode 0700, as mkdtemp makes it) named `prefix` and six random letters, in the
// system's temporary folder where every account may pass through the folders above it, else in
// /tmp; throws when neither is open to them.
std::filesystem::path folderOthersReach(const std::string& prefix);
// A copy of the executable `program` (of the build tree) in `folder`, runnable by every account.
std::string runnableByOthers(const std::string& program, const std::filesystem::path& folder);

// A member of a shared site swapping its entries: a child process acting as the account `uid`
// (groups: `group` only) that exchanges the entries `a` and `b` of `folder` (renameat2
// RENAME_EXCHANGE) over and over until it is killed. Its process id.
pid_t exchangingAs(uid_t uid, gid_t group, const std::filesystem::path& folder, const char* a, const char* b);
// How long a test lets such a child swap: 3 seconds, or the seconds TALLIMAR_SWAP_SECONDS gives
// (for a longer run by hand).
int swapSeconds();
// Ends that child and puts the entries back as they were, `a` the folder.
void stopExchanging(pid_t child, const std::filesystem::path& folder, const char* a, const char* b);

}  // namespace testsupport
