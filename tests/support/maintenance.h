// The maintenance add-in's side of a test site: its data folder with gTasks.mdb (OpenWO, WOParts)
// and gWOC.mdb (WOC, cParts), set as SorbeckDataPath; open work orders 000042 (task T1) and *7
// (task T7), closed 000050 (task C1), closed as skipped 000060.
#pragma once

#include <string>

namespace testsupport {

void createMaintenanceAddIn(const std::string& folder);

}  // namespace testsupport
