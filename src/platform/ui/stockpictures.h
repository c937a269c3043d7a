// The program's own drawings of the picture catalogue (ui/picturecatalog.h), the pictures of the
// meanings the icon theme has no picture for, or of every meaning on a machine without the theme.
// All are drawn through ui::Canvas: pictograms of the buttons drawn at the size asked for, and the
// item tree's and status grid's small pictures drawn at their own size.
#pragma once

#include <QPixmap>
#include <QSize>
#include <string>
#include <vector>

namespace ui {

// The drawing of a meaning at `size`: a pictogram centred on it, a fixed-size picture scaled to
// it; a null picture for a meaning with no drawing.
QPixmap DrawnPicture(const std::string& meaning, QSize size);
// Every meaning with a drawing.
std::vector<std::string> drawnMeanings();

}  // namespace ui
