// A file that takes another's place keeps what the accounts sharing it rely on: its permissions
// and its group (the accounts of one group share a site and its workbooks).
#pragma once

#include <sys/stat.h>

namespace vb {

// Gives the new file open on `fd`, about to take the place of the file `replaced` describes, that
// file's permissions (0777) and group, and its owner where this account may set it (root). False
// when the permissions cannot be set. A group this account is no member of, or an owner it may not
// give, is no failure: the file keeps this account's.
bool keepModeAndGroup(int fd, const struct stat& replaced);

}  // namespace vb
