#include "vb/links.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <memory>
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

// A folder on the way, as reached: its path, owner and mode, the folder on the way (itself or one
// above it) that may have been put in another's place, where there is one, and the descriptor the
// walk opened it by.
struct Folder {
  std::string path;
  uid_t owner;
  mode_t mode;
  std::optional<PlantedFolder> planted;
  std::shared_ptr<const Held> held;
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

// The rule's two judgments, on what the walk opened. A folder that another account may have put in
// another's place (mayBePlanted), or one below such a folder.
std::optional<PlantedFolder> plantedAt(const Folder& holder, const std::string& next, const struct stat& st,
                                       Account& account) {
  if (holder.planted) return holder.planted;
  if (mayBePlanted(st.st_uid, holder.owner, holder.mode, account.uid()))
    return PlantedFolder{next, st.st_uid, holder.path.empty() ? "/" : holder.path, holder.owner, holder.mode};
  return std::nullopt;
}

// A link is followed when root, the running account, or the owner of a folder not put in place made it.
bool followed(const Folder& holder, const struct stat& link, Account& account) {
  return link.st_uid == 0 || (link.st_uid == holder.owner && !holder.planted) || account.is(link.st_uid);
}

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
  // Each step opens the next name in the folder held (never following it) and judges what it
  // opened: a swap of names after a step changes nothing that was opened.
  const auto held = [](int fd) { return std::make_shared<const Held>(fd); };
  const int root = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (root < 0) return walk;
  struct stat top {};
  if (::fstat(root, &top) != 0) {
    ::close(root);
    return walk;
  }
  // The folders on the way from "/" ("" stands for it), none of them a link.
  std::vector<Folder> way{{"", top.st_uid, top.st_mode, std::nullopt, held(root)}};
  std::deque<std::string> rest;
  for (const std::string& part : pathParts(absolute)) rest.push_back(part);
  int links = 0;
  const auto stop = [&](const std::string& name) {
    const Folder& holder = way.back();
    rest.push_front(name);
    walk.reached = joinedRest(holder.path, rest);
    size_t names = 0;
    for (const std::string& part : rest) names += !part.empty() && part != ".";
    if (names == 1) {
      walk.folder = holder.held;
      walk.name = name;
    }
  };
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
    const int fd = ::openat(holder.held->fd(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {  // nothing further to follow
      if (fd >= 0) ::close(fd);
      stop(name);
      return walk;
    }
    std::shared_ptr<const Held> opened = held(fd);
    if (!S_ISLNK(st.st_mode)) {
      std::optional<PlantedFolder> planted = plantedAt(holder, next, st, account);
      way.push_back({next, st.st_uid, st.st_mode, std::move(planted), std::move(opened)});
      continue;
    }
    if (!followed(holder, st, account)) {
      walk.refused = RefusedLink{next, st.st_uid, holder.path.empty() ? "/" : holder.path, holder.owner,
                                 st.st_uid == holder.owner ? holder.planted : std::nullopt};
      return walk;
    }
    if (++links > 40) {  // a loop of links: the open fails on its own
      stop(name);
      walk.folder.reset();
      return walk;
    }
    // The target of the link judged, read from the link opened.
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
    const ssize_t n = ::readlinkat(fd, "", target.data(), target.size());
    if (n < 0) {
      stop(name);
      walk.folder.reset();
      return walk;
    }
    const std::string to(target.data(), static_cast<size_t>(n));
    const std::vector<std::string> toParts = pathParts(to);
    rest.insert(rest.begin(), toParts.begin(), toParts.end());
    if (!to.empty() && to.front() == '/') way.resize(1);
  }
  const Folder& last = way.back();
  walk.reached = last.path.empty() ? "/" : last.path;
  walk.whole = true;
  walk.at = last.held;
  if (way.size() > 1) {
    walk.folder = way[way.size() - 2].held;
    walk.name = last.path.substr(last.path.find_last_of('/') + 1);
  } else {
    walk.folder = last.held;
    walk.name = ".";
  }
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
  if (!walk.folder) {  // a folder on the way is missing
    errno = ENOENT;
    return -1;
  }
  return ::openat(walk.folder->fd(), walk.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

Held::~Held() {
  if (fd_ >= 0) ::close(fd_);
}

std::string Held::pathOf(const std::string& name) const {
  return "/proc/self/fd/" + std::to_string(fd_) + (name.empty() ? "" : "/" + name);
}

HeldPlace heldPlaceOf(const std::string& path, std::optional<RefusedLink>& refused) {
  const size_t slash = path.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  HeldPlace place;
  place.name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  LinkWalk walk = walkLinks(folder);
  refused = std::move(walk.refused);
  if (refused) return place;
  place.shown = walk.reached.empty() ? path : (walk.reached == "/" ? "" : walk.reached) + "/" + place.name;
  struct stat st {};
  if (walk.at && ::fstat(walk.at->fd(), &st) == 0 && S_ISDIR(st.st_mode)) place.folder = std::move(walk.at);
  return place;
}

HeldPlace heldFileOf(const std::string& path, std::optional<RefusedLink>& refused) {
  LinkWalk walk = walkLinks(path);
  refused = std::move(walk.refused);
  HeldPlace place;
  place.shown = walk.reached.empty() ? path : walk.reached;
  if (walk.whole) place.folder = std::move(walk.at);
  return place;
}

bool isHeld(const std::string& path) {
  return path.starts_with("/proc/self/fd/");
}

std::string placeOf(const std::string& path, std::optional<RefusedLink>& refused) {
  return heldPlaceOf(path, refused).shown;
}

}  // namespace vb
