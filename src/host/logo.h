// The add-in's own logo: a mark (a parts bin under a "T") with the product name, drawn in the
// sizes the windows hold it: the logo box of the main window (which every window opened from it
// copies), the logo window that the host's coLogPic puts on the clipboard, and the banner of the
// main window's header.
#pragma once

#include <QPixmap>

namespace host {

// The mark alone, `side` pixels square.
QPixmap logoMark(int side);
// The mark over the name, light on the header band's colour, for a box of the given pixels.
QPixmap headerLogo(int width, int height);
// The mark beside the name and the product line, on white.
QPixmap fullLogo(int width, int height);
// The product name and line for the header band (transparent ground).
QPixmap bannerPicture(int width, int height);

}  // namespace host
