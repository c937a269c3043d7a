// Sibling add-in discovery: asks each sibling of the host family for its data folder (and the
// e-mail add-in also for its program folder) and keeps the answers in the host context. A
// sibling that is not there leaves its folders as they were (empty in a fresh process: absent).
#pragma once

#include <string>

namespace siblings {
class Sibling;
}

namespace host {

void DetectSiblingAddIns();

// Tells a sibling (by its class name) the site folder of the work at hand through its
// SetOverride: the folder when one is set. A sibling this program told a folder before (a host
// request's, on another site) is told an empty one when the work has none, which clears its
// override, so that it never answers for a site the work is not on. Errors reach the caller.
void TellSiblingTheSite(siblings::Sibling& sibling, const std::string& className,
                        const std::string& sitePath);

}  // namespace host
