/*
 * Draws the tree pictures as 16 by 16 images and files them in an image list under the keys that
 * the nodes name. The state pictures share one routine and differ only in colour and badge.
 */
#include "relations/treepictures.h"

#include "ui/canvas.h"
#include "ui/tree.h"

namespace relations {

namespace {

using ui::rgb;

constexpr std::int32_t kDark = rgb(40, 40, 40);
constexpr std::int32_t kWhite = rgb(255, 255, 255);

// A part: a rounded square in the state's colour; a consignment part carries a "C" badge.
QPixmap part(std::int32_t colour, bool consigned) {
  ui::Canvas c(16, 16);
  c.fillRect(1, 2, 12, 12, colour, 3);
  c.frameRect(1, 2, 12, 12, kDark, 1, 3);
  // Drawn last, so the badge covers the square's upper right corner.
  if (consigned) {
    c.ellipse(8, 0, 8, 8, kWhite, kDark, 1);
    c.text(8, 0, 8, 8, "C", kDark, 6, true);
  }
  return c.picture();
}

QPixmap folder() {
  ui::Canvas c(16, 16);
  c.polygon({{1, 4}, {6, 4}, {7, 6}, {15, 6}, {15, 14}, {1, 14}}, rgb(235, 190, 70), kDark, 1);
  return c.picture();
}

QPixmap link() {
  ui::Canvas c(16, 16);
  // The ellipses span x 1 to 9 and 7 to 15; where they overlap, the transparent fill leaves both
  // outlines visible.
  c.ellipse(1, 5, 8, 6, ui::Transparent, rgb(40, 105, 175), 2);
  c.ellipse(7, 5, 8, 6, ui::Transparent, rgb(40, 105, 175), 2);
  return c.picture();
}

}  // namespace

void fillStateImages(ui::ImageList& images) {
  const std::int32_t active = rgb(46, 139, 87), inactive = rgb(190, 55, 45), consume = rgb(115, 80, 160);
  // Emptied first, so a repeated fill does not meet its own keys.
  images.Clear();
  images.Add("CINACTIVE", part(inactive, true));
  images.Add("INACTIVE", part(inactive, false));
  images.Add("TYPE", folder());
  images.Add("CACTIVE", part(active, true));
  images.Add("ACTIVE", part(active, false));
  images.Add("CONSUME", part(consume, false));
  images.Add("CCONSUME", part(consume, true));
  images.Add("lt", link());
}

}  // namespace relations
