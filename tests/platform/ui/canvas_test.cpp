// Pictures drawn by the program: the colours land where they are drawn, text leaves ink, and a
// picture taken midway keeps what was drawn by then.
#include "ui/canvas.h"

#include <QImage>

#include "support.h"

namespace {

QRgb pixel(const QPixmap& p, int x, int y) {
  return p.toImage().pixel(x, y);
}

TEST(CanvasTest, PartsLandWhereTheyAreDrawn) {
  ui::Canvas c(20, 10, ui::rgb(255, 255, 255));
  c.fillRect(0, 0, 10, 10, ui::rgb(255, 0, 0));
  c.line(15, 0, 15, 10, ui::rgb(0, 0, 255), 2);
  const QPixmap first = c.picture();
  c.fillRect(10, 0, 10, 10, ui::rgb(0, 128, 0));
  const QPixmap second = c.picture();

  EXPECT_EQ(first.width(), 20);
  EXPECT_EQ(first.height(), 10);
  EXPECT_EQ(pixel(first, 5, 5), qRgb(255, 0, 0));  // red in the platform number's low byte
  EXPECT_EQ(pixel(first, 12, 5), qRgb(255, 255, 255));
  EXPECT_EQ(qBlue(pixel(first, 15, 5)), 255);
  EXPECT_EQ(pixel(second, 12, 5), qRgb(0, 128, 0));  // later parts reach later pictures only
}

TEST(CanvasTest, TransparentGroundAndTextInk) {
  ui::Canvas c(40, 20);
  EXPECT_EQ(qAlpha(pixel(c.picture(), 1, 1)), 0);
  c.text(0, 0, 40, 20, "Tm", ui::rgb(0, 0, 0), 16, true);
  const QImage img = c.picture().toImage();
  int inked = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) inked += qAlpha(img.pixel(x, y)) > 128;
  EXPECT_GT(inked, 20);
}

}  // namespace
