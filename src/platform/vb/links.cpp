#include "vb/links.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <vector>

namespace vb {

namespace {

// "keeper1 (uid 1001)", or "uid 1001" for an account without a name.
std::string accountName(uid_t uid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr)
    return std::string(found->pw_name) + " (uid " + std::to_string(uid) + ")";
  return "uid " + std::to_string(uid);
}

// A folder on the way, as reached: its path, owner and mode, and the folder on the way (itself or
// one above it) that may have been put in another's place, where there is one.
struct Folder {
  std::string path;
  uid_t owner;
  mode_t mode;
  std::optional<PlantedFolder> planted;
};

// The running account, asked once in a walk, when first needed.
class Account {
 public:
  uid_t uid() {
    if (!self_) self_ = ::geteuid();
    return *self_;
  }
  bool is(uid_t uid) { return uid == this->uid(); }

 private:
  std::optional<uid_t> self_;
};

// A path as a shell command takes it, in single quotes: a member names folders, and an
// administrator may paste the command.
std::string shellQuoted(const std::string& path) {
  std::string out = "'";
  for (const char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string joinedRest(const std::string& dir, const std::deque<std::string>& rest) {
  std::string out = dir;
  for (const std::string& part : rest)
    if (!part.empty() && part != ".") out += "/" + part;
  return out.empty() ? "/" : out;
}

}  // namespace

bool mayBePlanted(uid_t owner, uid_t holderOwner, mode_t holderMode, uid_t self) {
  if (owner == 0 || owner == holderOwner) return false;
  if ((holderMode & (S_IWGRP | S_IWOTH)) == 0 || (holderMode & S_ISVTX) != 0) return false;
  return owner != self;
}

std::vector<std::string> pathParts(const std::string& p) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= p.size()) {
    auto end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    parts.push_back(p.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

LinkWalk walkLinks(const std::string& path) {
  LinkWalk walk;
  if (path.empty()) return walk;
  std::string absolute = path;
  if (path.front() != '/') {
    std::vector<char> cwd(4096);
    if (::getcwd(cwd.data(), cwd.size()) == nullptr) return walk;
    absolute = std::string(cwd.data()) + "/" + path;
  }
  Account account;
  struct stat top {};
  if (::lstat("/", &top) != 0) return walk;
  // The folders on the way from "/" ("" stands for it), none of them a link.
  std::vector<Folder> way{{"", top.st_uid, top.st_mode, std::nullopt}};
  std::deque<std::string> rest;
  for (const std::string& part : pathParts(absolute)) rest.push_back(part);
  int followed = 0;
  while (!rest.empty()) {
    const std::string name = rest.front();
    rest.pop_front();
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      if (way.size() > 1) way.pop_back();
      continue;
    }
    const Folder& holder = way.back();
    const std::string next = holder.path + "/" + name;
    struct stat st {};
    if (::lstat(next.c_str(), &st) != 0) {  // nothing further to follow
      rest.push_front(name);
      walk.reached = joinedRest(holder.path, rest);
      return walk;
    }
    if (!S_ISLNK(st.st_mode)) {
      std::optional<PlantedFolder> planted = holder.planted;
      if (!planted && mayBePlanted(st.st_uid, holder.owner, holder.mode, account.uid()))
        planted = PlantedFolder{next, st.st_uid, holder.path.empty() ? "/" : holder.path, holder.owner,
                                holder.mode};
      way.push_back({next, st.st_uid, st.st_mode, std::move(planted)});
      continue;
    }
    const bool trusted =
        st.st_uid == 0 || (st.st_uid == holder.owner && !holder.planted) || account.is(st.st_uid);
    if (!trusted) {
      walk.refused = RefusedLink{next, st.st_uid, holder.path.empty() ? "/" : holder.path, holder.owner,
                                 st.st_uid == holder.owner ? holder.planted : std::nullopt};
      return walk;
    }
    if (++followed > 40) {  // a loop of links: the open fails on its own
      rest.push_front(name);
      walk.reached = joinedRest(holder.path, rest);
      return walk;
    }
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
    const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
    if (n < 0) {
      rest.push_front(name);
      walk.reached = joinedRest(holder.path, rest);
      return walk;
    }
    const std::string to(target.data(), static_cast<size_t>(n));
    const std::vector<std::string> toParts = pathParts(to);
    rest.insert(rest.begin(), toParts.begin(), toParts.end());
    if (!to.empty() && to.front() == '/') way.resize(1);
  }
  walk.reached = way.back().path.empty() ? "/" : way.back().path;
  walk.whole = true;
  return walk;
}

std::optional<RefusedLink> refusedLink(const std::string& path) {
  return walkLinks(path).refused;
}

std::string refusalReason(const RefusedLink& link) {
  const std::string self = accountName(::geteuid());
  std::string reason = "'" + link.path + "' is a symbolic link that " + accountName(link.owner) +
                       " made in the folder '" + link.folder + "', which " + accountName(link.folderOwner) +
                       " owns. It is not followed: ";
  // The remedy names no link target: a planted link's target is the planter's text.
  const std::string remake =
      "root removes the link and makes it again (ln -s, run as root), so that root owns it.";
  if (!link.planted)
    return reason +
           "a link is followed only when root, the folder's owner or the account the program runs as, " +
           self + ", made it. If the link is meant to be there, " + remake;
  const PlantedFolder& p = *link.planted;
  const bool group = (p.holderMode & S_IWGRP) != 0, others = (p.holderMode & S_IWOTH) != 0;
  return reason + (p.folder == link.folder ? "that folder" : "the folder '" + p.folder + "' on its way") +
         " belongs to " + accountName(p.owner) + " and lies in the folder '" + p.holder + "', which " +
         accountName(p.holderOwner) + " owns and " +
         (group && others ? "its group and others"
          : group         ? "its group"
                          : "others") +
         " may write and which is not sticky, so another account may have put it there in place of "
         "another's; in such a folder and below it a link is followed only when root or the account the "
         "program runs as, " +
         self + ", made it. If '" + p.folder +
         "' is the folder meant to stand there, an administrator makes '" + p.holder + "' sticky (chmod +t " +
         shellQuoted(p.holder) + ", as " +
         (p.holderOwner == 0 ? std::string("root") : "root or " + accountName(p.holderOwner)) +
         "), so that no member can rename another's entries in it (nor remove or replace another's files "
         "there); or " +
         remake;
}

int openFollowed(const std::string& path, int flags, mode_t mode, std::optional<RefusedLink>& refused) {
  LinkWalk walk = walkLinks(path);
  refused = std::move(walk.refused);
  if (refused) {
    errno = EACCES;
    return -1;
  }
  const std::string& at = walk.reached.empty() ? path : walk.reached;
  return ::open(at.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

std::string placeOf(const std::string& path, std::optional<RefusedLink>& refused) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  LinkWalk walk = walkLinks(folder);
  refused = std::move(walk.refused);
  if (refused) return "";
  if (walk.reached.empty()) return path;
  return (walk.reached == "/" ? "" : walk.reached) + "/" +
         path.substr(slash == std::string::npos ? 0 : slash + 1);
}

}  // namespace vb
