/*
 * Grabs a widget as it paints itself and judges pixels by lightness, from 0 for black to 255 for
 * white: below 100 is dark, above 200 light.
 */
#include "support/header.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

bool darkGround(QWidget* box) {
  const QImage image = box->grab().toImage();
  return !image.isNull() && QColor(image.pixel(1, 1)).lightness() < 100;
}

bool lightOnDark(QWidget* box) {
  if (!darkGround(box)) return false;
  const QImage image = box->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (QColor(image.pixel(x, y)).lightness() > 200) return true;
  return false;
}

}  // namespace testsupport
