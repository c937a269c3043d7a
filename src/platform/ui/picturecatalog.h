// The picture catalogue: one picture for each meaning, served to every picture button and image
// list. Pictures come from the Breeze icon theme (scripts/install-deps.sh installs it; SVG drawn
// through Qt SVG at the size asked for); a meaning the theme lacks, or a machine without the
// theme, gets the program's own pictogram (ui/stockpictures.h).
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

namespace ui {

// The picture of a meaning ("ok", "print", "freeze", ...), `size` pixels square; a null picture
// for an unknown meaning.
QPixmap CatalogPicture(const std::string& meaning, int size = 24);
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
