// The windows that lower areas open by name (ui::openWindow), wired to the areas that hold them,
// and the hooks through which lower areas call routines of higher ones.
#pragma once

namespace app {

// Wires every opener and hook; the program does it before its first window, tests before their
// first.
void installWindowOpeners();

}  // namespace app
