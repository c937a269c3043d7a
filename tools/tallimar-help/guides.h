// The program's own guides, shipped as the help files that the main window's help button opens:
// main.pdf for users, mainad.pdf (the same guide with the administration window) for
// administrators, in the folder helpvm under the program folder.
#pragma once

#include <string>

namespace help {

// Writes both guides into `folder` (created when missing). False when one could not be written.
bool writeGuides(const std::string& folder);

}  // namespace help
