// The program's wiring: what the top of the system plugs into the areas below it before the host's
// first call.
#pragma once

namespace app {

// The start-up, the folder members, the button rules and the upgrade banner, wired to the
// windows of the program.
void installStartup();
// Everything: the start-up, the main window and the windows that lower areas open by name.
void installProgram();

}  // namespace app
