// The main window's shell rules that the host side owns: the saved font size of the item list
// and the item tree with the bounds of its menu items, and the caption. The window itself is
// mainwindow/frmMain.h.
#pragma once

#include <string>

#include "mainwindow/frmMain.h"
#include "vb/variant.h"

namespace mainwindow {

// The registry key and value of the item list's font size.
inline constexpr const char* FontSizeKey = "Software\\KelvastConsole";
inline constexpr const char* FontSizeValue = "TL_FntSz";

enum class FontMenu { Increase, Decrease, Reset };
// The font size the load handler applies for a stored value (8 when it reads as 0).
double fontSizeAtLoad(const vb::Variant& stored);
// The size a font menu item gives for the list's current size (2 to 30; 8 for reset).
int fontSizeAfter(FontMenu item, double current);

// "KELVAST", the trade-mark sign, " Tallimar", and " - " with the site name under a site override.
std::string mainWindowCaption();

}  // namespace mainwindow
