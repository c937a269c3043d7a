// Sibling add-in discovery: asks each sibling of the host family for its data folder (and the
// e-mail add-in also for its program folder) and keeps the answers in the host context. A
// sibling that is not there leaves its folders as they were (empty in a fresh process: absent).
#pragma once

namespace host {

void DetectSiblingAddIns();

}  // namespace host
