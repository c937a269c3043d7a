// Pictures drawn by the program: icons of buttons and trees, logos and banners, built from
// simple parts in pixels. Colours are platform colour numbers (red in the low byte); Transparent
// leaves the ground clear.
//
//   ui::Canvas c(24, 24);
//   c.fillRect(2, 2, 20, 20, ui::rgb(40, 90, 160), 4);
//   c.text(0, 0, 24, 24, "+", ui::rgb(255, 255, 255), 18, true);
//   button.setPicture(c.picture());
#pragma once

#include <QPixmap>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ui {

inline constexpr std::int32_t Transparent = -1;

// The platform colour number of red, green and blue (each 0 to 255).
constexpr std::int32_t rgb(int red, int green, int blue) {
  return static_cast<std::int32_t>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}

class Canvas {
 public:
  Canvas(int width, int height, std::int32_t ground = Transparent);
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas();

  int width() const;
  int height() const;

  // A rectangle filled, with corners rounded by `radius`.
  void fillRect(double x, double y, double w, double h, std::int32_t colour, double radius = 0);
  // A rectangle filled from one colour to another, left to right or top to bottom.
  void gradientRect(double x, double y, double w, double h, std::int32_t from, std::int32_t to, bool vertical,
                    double radius = 0);
  // The outline of a rectangle.
  void frameRect(double x, double y, double w, double h, std::int32_t colour, double pen = 1,
                 double radius = 0);
  // An ellipse in the rectangle: filled (Transparent: not filled), outlined (Transparent: no outline).
  void ellipse(double x, double y, double w, double h, std::int32_t fill, std::int32_t outline = Transparent,
               double pen = 1);
  void line(double x1, double y1, double x2, double y2, std::int32_t colour, double pen = 1);
  // A closed figure through the points.
  void polygon(const std::vector<std::pair<double, double>>& points, std::int32_t fill,
               std::int32_t outline = Transparent, double pen = 1);
  // Text in the rectangle, centred (align 0 left, 1 right, 2 centre), in the sans-serif face at
  // a size in pixels.
  void text(double x, double y, double w, double h, const std::string& text, std::int32_t colour,
            double pixelSize, bool bold = false, int align = 2, bool italic = false);
  // Another picture placed with its top-left corner at (x, y).
  void drawPicture(double x, double y, const QPixmap& picture);

  QPixmap picture() const;

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace ui
