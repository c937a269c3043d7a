// The windows that lower areas open by name (ui::openWindow), wired to the areas that hold them.
#pragma once

namespace app {

// Wires every opener; the program does it before its first window, tests before their first.
void installWindowOpeners();

}  // namespace app
