// The demo site: a host's folders with its settings and user databases, an administrator's host
// profile, the add-in's program and data folders in the current layout with sample stock
// (demostock.h), and the sibling add-ins' data folders with sample rows in the tables the add-in
// reads.
#pragma once

#include <filesystem>
#include <string>

namespace demo {

// Creates the site in root (which must not hold one yet). Throws on failure.
void buildDemoSite(const std::string& root);

// The data folder of a sibling add-in on the site (`name` its class name's first part, any case):
// every add-in's files lie in the site's data folder beside the add-in's own, where a host that
// names the site folder (R_PATH's last folder) points every add-in; their program folders are
// siblings/<name>.
std::filesystem::path siblingDataFolder(const std::filesystem::path& root, const std::string& name);

}  // namespace demo
