/*
 * Paints the product's pictures on a ui::Canvas. The four public functions each size a canvas and
 * return its picture; three of them place the same vector mark through drawMark, and the banner is
 * text alone. Positions follow from the requested size.
 */
#include "host/logo.h"

#include <algorithm>

#include "ui/canvas.h"

namespace host {

namespace {

constexpr std::int32_t kNavy = ui::rgb(31, 58, 98);
constexpr std::int32_t kBlue = ui::rgb(45, 110, 180);
constexpr std::int32_t kAmber = ui::rgb(240, 165, 30);
constexpr std::int32_t kWhite = ui::rgb(255, 255, 255);

void drawMark(ui::Canvas& c, double x, double y, double side) {
  // The mark is laid out on a 20 by 20 grid: at side 40, u is 2 and the shelf starts 6 in and is
  // 28 wide.
  const double u = side / 20;
  c.gradientRect(x, y, side, side, kBlue, kNavy, true, 4 * u);
  // The "T": a shelf across the top on a post.
  c.fillRect(x + 3 * u, y + 3 * u, 14 * u, 3 * u, kWhite, u);
  c.fillRect(x + 8.5 * u, y + 6 * u, 3 * u, 7 * u, kWhite);
  // The parts bin under it.
  c.fillRect(x + 4 * u, y + 13 * u, 12 * u, 4.5 * u, kAmber, u);
  c.fillRect(x + 8 * u, y + 14.5 * u, 4 * u, 1.2 * u, kNavy);
}

}  // namespace

QPixmap logoMark(int side) {
  ui::Canvas c(side, side);
  drawMark(c, 0, 0, side);
  return c.picture();
}

QPixmap headerLogo(int width, int height) {
  ui::Canvas c(width, height);
  const double nameHeight = std::max(9.0, height * 0.2);
  // For a 100 by 60 box the name takes 12 and the mark min(92, 40) = 40, so the mark ends at 44
  // and the name starts at 45.
  const double side = std::min<double>(width - 8, height - nameHeight - 8);
  drawMark(c, (width - side) / 2, 4, side);
  c.text(0, height - nameHeight - 3, width, nameHeight, "TALLIMAR", kWhite, nameHeight * 0.85, true);
  return c.picture();
}

QPixmap fullLogo(int width, int height) {
  ui::Canvas c(width, height, kWhite);
  const double side = height - 6;
  drawMark(c, 3, 3, side);
  const double x = side + 10;
  c.text(x, 1, width - x, height * 0.62, "Tallimar", kNavy, height * 0.5, true, 0);
  c.text(x, height * 0.6, width - x, height * 0.36, "Kelvast\u2122 CMMS stockroom", ui::rgb(90, 90, 90),
         height * 0.2, false, 0);
  return c.picture();
}

QPixmap bannerPicture(int width, int height) {
  ui::Canvas c(width, height);
  c.text(0, 0, width - 4, height * 0.66, "Tallimar", kWhite, height * 0.55, true, 1, true);
  c.text(0, height * 0.62, width - 4, height * 0.34, "KELVAST\u2122 CMMS  \u00B7  STOCKROOM",
         ui::rgb(170, 200, 235), height * 0.2, true, 1);
  return c.picture();
}

}  // namespace host
