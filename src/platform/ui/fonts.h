// The faces that stand in for the fonts the layouts name. Layouts are sized in twips for Arial,
// MS Sans Serif, Courier New and Times New Roman; Liberation Sans, Mono and Serif have their
// metrics (scripts/install-deps.sh installs them), so the designed texts fit their controls.
#pragma once

#include <string>

class QFont;
class QString;

namespace ui {

// The font a window uses when its layout names none.
inline constexpr const char* kDefaultFontName = "MS Sans Serif";
inline constexpr double kDefaultFontSize = 8.25;

// The installed face that stands for a designed font name ("Arial" -> "Liberation Sans"); a name
// without a stand-in is returned as it is.
QString faceFor(const std::string& designName);
// Sets the family of `font` to the face of a designed name, with the name itself and a face of
// its kind behind it.
void applyFace(QFont& font, const std::string& designName);

}  // namespace ui
