// The picture catalogue: one picture for each meaning, served to every window's picture buttons,
// picture boxes and image lists. Pictures come from the Breeze icon theme first
// (scripts/install-deps.sh installs it; SVG drawn through Qt SVG at the size asked for); a meaning
// the theme has no picture for, or a machine without the theme, gets the program's own drawing
// (ui/stockpictures.h).
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

namespace ui {

// The picture of a meaning ("ok", "print", "freeze", ...), `size` pixels square; a null picture
// for an unknown meaning.
QPixmap CatalogPicture(const std::string& meaning, int size = 24);
// The picture of a meaning at `size`: a theme picture or square drawing centred on it, a drawing
// of its own size (the item tree's, the status grid's) scaled to it.
QPixmap CatalogPicture(const std::string& meaning, QSize size);
// The picture of a meaning sized to fit a face of `face` pixels (as pictureSideFor gives) and
// centred on a transparent picture of the face's size; a null picture for an unknown meaning.
QPixmap CatalogFace(const std::string& meaning, QSize face);
// Every meaning the catalogue knows.
std::vector<std::string> catalogMeanings();
// The meaning of a picture button from its tooltip ("Click to PRINT report." -> "print"); "" when
// no rule matches.
std::string meaningOfTip(const std::string& tip);
// The side of the picture that fits a button of the given size in pixels.
int pictureSideFor(int width, int height);

}  // namespace ui
