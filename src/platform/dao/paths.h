// The checks behind resolvePath (dao.h), for the engine's own opens.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "dao/types.h"

namespace dao::detail {

// The path with "/" separators and, where a spelling kept by keepSpelling (dao.h) names its
// leading components without regard to case, those of them that the path gives in upper case only
// spelled as kept (the longest such spelling). No file is looked at.
std::string spelledPath(const std::string& path);

// A symbolic link that is not followed: one that an account put into a folder owned by another,
// where neither is the account running the program nor root. Links made by the running account,
// by root or by the owner of the folder that holds them are followed, as the system follows links
// in shared folders that only their owners may prune.
struct RefusedLink {
  std::string path;    // the link, as reached
  uid_t owner;         // its maker
  std::string folder;  // the folder holding it, as reached
  uid_t folderOwner;
};
// The first link on the way to `path` that is not followed, each link on the way followed as the
// system follows it; none when every link is followed or the way ends at something missing.
std::optional<RefusedLink> refusedLink(const std::string& path);
// The link, its maker, the folder's owner and the rule, for a box or an error.
std::string refusalReason(const RefusedLink& link);
// 3051 naming `given` and the refusal's reason.
Error refusedLinkError(const std::string& given, const std::string& reason);
Error refusedLinkError(const RefusedLink& link, const std::string& given);
// Throws that error when `resolved` leads through a link that is not followed; `given` is the path
// named in the error. A path that reaches a data file the engine holds open, the file it opened,
// is not walked again; `reached` is what `resolved` reaches now, where the caller has it.
void refuseLinks(const std::string& resolved, const std::string& given, const struct stat* reached = nullptr);

}  // namespace dao::detail
