// The checks behind resolvePath (dao.h), for the engine's own opens.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "dao/types.h"

namespace dao::detail {

// The path with "/" separators and, where a spelling kept by keepSpelling (dao.h) names its
// leading components without regard to case, those of them that the path gives in upper case only
// spelled as kept (the longest such spelling). No file is looked at.
std::string spelledPath(const std::string& path);

struct ForeignLink {
  std::string path;  // the link, as reached
  uid_t owner;
};
// The first symbolic link on the way to `path` that an account other than the one running the
// program made (root's links are trusted), each link followed as the system follows it; none when
// every link on the way is the program's account's or root's, or the way ends at something missing.
std::optional<ForeignLink> foreignLink(const std::string& path);
// 3051 naming the link and its account when `resolved` leads through such a link; `given` is the
// path named in the error.
void refuseForeignLinks(const std::string& resolved, const std::string& given);
// That error for a link found so.
Error foreignLinkError(const ForeignLink& link, const std::string& given);

}  // namespace dao::detail
