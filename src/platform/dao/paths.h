// The checks behind resolvePath (dao.h), for the engine's own opens.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>

#include "dao/types.h"
#include "vb/links.h"

namespace dao::detail {

// The path with "/" separators and, where a spelling kept by keepSpelling (dao.h) names its
// leading components without regard to case, those of them that the path gives in upper case only
// spelled as kept (the longest such spelling). No file is looked at.
std::string spelledPath(const std::string& path);

// The link rule (vb/links.h): the first link on the way to a path that is not followed, and why.
using vb::refusalReason;
using vb::RefusedLink;
using vb::refusedLink;
// 3051 naming `given` and the refusal's reason.
Error refusedLinkError(const std::string& given, const std::string& reason);
Error refusedLinkError(const RefusedLink& link, const std::string& given);
// Throws that error when `resolved` leads through a link that is not followed; `given` is the path
// named in the error. A path that reaches a data file the engine holds open, the file it opened,
// is not walked again; `reached` is what `resolved` reaches now, where the caller has it.
void refuseLinks(const std::string& resolved, const std::string& given, const struct stat* reached = nullptr);

}  // namespace dao::detail
