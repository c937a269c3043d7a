// The demo site: a host's folders with its settings and user databases, an administrator's host
// profile, the add-in's program and data folders in the current layout with sample stock
// (demostock.h), and the sibling add-ins' data folders with sample rows in the tables the add-in
// reads.
#pragma once

#include <string>

namespace demo {

// Creates the site in root (which must not hold one yet). Throws on failure.
void buildDemoSite(const std::string& root);

}  // namespace demo
