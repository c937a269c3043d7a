// The one rule by which the program follows symbolic links, on every road that opens, creates,
// replaces, marks, appends to or names a file: the site's files and the files a user chooses.
//
// A link is followed when root or the account running the program made it, or when the owner of
// the folder holding it made it and that folder is trusted. A folder is trusted when the folder
// holding it is, and either it belongs to root, the running account or the owner of the folder
// holding it, or that folder lets no account but its owner and root rename another's entry in
// it: it lets neither its group nor others write, or it is sticky (chmod +t), so no other
// account could have put it there in another's place. "/" is trusted. So a link an account
// planted into a folder it does not own is refused, and so are the links in a folder that a
// member of a shared group put in place of another's (and below it); a folder another member's
// program made in ordinary work, and the files in it, are used as they are.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vb {

// A descriptor the walk opened (O_PATH) of a folder, or of what it reached, closed when the last
// copy goes. What is opened in a folder held so is opened in the folder that was judged, whatever
// is renamed on the way meanwhile.
class Held {
 public:
  explicit Held(int fd) : fd_(fd) {}
  ~Held();
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  int fd() const { return fd_; }
  // "/proc/self/fd/N/name": `name` in this folder, for a library that opens files by name only;
  // "/proc/self/fd/N", what is held itself, for no name.
  std::string pathOf(const std::string& name) const;

 private:
  int fd_;
};

// The parts of a path between its "/" separators, empty ones included ("/a/b" gives "", "a", "b").
std::vector<std::string> pathParts(const std::string& path);

// Whether a folder of `owner`, in a folder of `holderOwner` with the mode `holderMode`, may have
// been put there in place of another's, for the program that `self` runs: it belongs to neither
// root, `self` nor the holder's owner, and the holder lets its group or others write without being
// sticky (in a sticky folder only an entry's owner, the folder's owner and root rename it).
bool mayBePlanted(uid_t owner, uid_t holderOwner, mode_t holderMode, uid_t self);

// A folder that another account may have put where it stands (mayBePlanted).
struct PlantedFolder {
  std::string folder;  // as reached
  uid_t owner;
  std::string holder;  // the folder holding it
  uid_t holderOwner;
  mode_t holderMode;
};

// A symbolic link that is not followed.
struct RefusedLink {
  std::string path;    // the link, as reached
  uid_t owner;         // its maker
  std::string folder;  // the folder holding it, as reached
  uid_t folderOwner;
  // Where the link's maker owns its folder: the folder on the way that may have been put in
  // another's place, for which the link is not followed.
  std::optional<PlantedFolder> planted;
};

// What a path leads to, each link on the way followed as the system follows it.
struct LinkWalk {
  // The path made absolute, each link followed replaced by what it names ("." and ".." taken out):
  // no link lies on its way but where the walk stopped. Empty when a link is refused.
  std::string reached;
  bool whole = false;  // every component exists (the last may be anything but a refused link)
  std::optional<RefusedLink> refused;
  // The way is walked by descriptors, each step judged on what was opened. `folder` holds the
  // folder in which `name` is what was reached (whole), or the last folder that exists when only
  // the last name, `name`, is missing; none otherwise. `at` holds what was reached, when whole.
  std::shared_ptr<const Held> folder;
  std::string name;
  std::shared_ptr<const Held> at;
};
LinkWalk walkLinks(const std::string& path);

// The first link on the way to `path` that is not followed; none when every link is followed or
// the way ends at something missing.
std::optional<RefusedLink> refusedLink(const std::string& path);

// The link, its maker, the folder's owner, the rule and what an administrator does to have it
// followed (the folder made sticky, or the link made again by root), for a box, an error or a log
// line.
std::string refusalReason(const RefusedLink& link);

// Opens `path` with `flags` at what its links reach (walkLinks), in the folder the walk holds, never
// through a link at its last name (O_NOFOLLOW; O_CLOEXEC too). -1 with errno set when the open
// fails; -1 with errno EACCES and `refused` set when a link on the way is not followed.
int openFollowed(const std::string& path, int flags, mode_t mode, std::optional<RefusedLink>& refused);

// Where a file that takes the place of whatever stands at `path` is made: in the folder its links
// reach (walkLinks of the folder), at its own name as given, so that a link at that name is
// replaced, never written through. "" with `refused` set when a link on the folder's way is not
// followed.
std::string placeOf(const std::string& path, std::optional<RefusedLink>& refused);

// placeOf with the folder held: a library that opens files by name is given `held()`, so that
// the file and the files it makes beside it (a temporary copy renamed over it) lie in the folder
// judged. `shown` is placeOf's path, for messages.
struct HeldPlace {
  std::shared_ptr<const Held> folder;  // none when refused or the folder is missing
  std::string name;
  std::string shown;
  std::string held() const { return folder ? folder->pathOf(name) : shown; }
};
HeldPlace heldPlaceOf(const std::string& path, std::optional<RefusedLink>& refused);
// The file `path` reaches, held: `held()` names the very file the walk judged
// ("/proc/self/fd/N"), for a library that reads files by name only. No folder when a link on the
// way is not followed (`refused` set) or nothing is there.
HeldPlace heldFileOf(const std::string& path, std::optional<RefusedLink>& refused);
// Whether `path` is a name through a held folder (Held::pathOf), which is not walked again.
bool isHeld(const std::string& path);

}  // namespace vb
