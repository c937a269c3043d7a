/*
 * Draws shapes, text and pixmaps through one painter that stays open on an in-memory pixmap from
 * construction to destruction. Calls paint at once and in order, so later drawing lies over
 * earlier drawing. Methods that change the pen, brush or font do so between save() and restore(),
 * so nothing they set leaks into the next call. picture() is const for callers, yet it closes and
 * reopens the shared painter to take its copy.
 */
#include "ui/canvas.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "ui/screen.h"

namespace ui {

// Members are destroyed in reverse order, so the painter goes before the pixmap it paints on; keep
// them in this order.
struct Canvas::Impl {
  QPixmap pixmap;
  QPainter painter;
};

namespace {

// Transparent is -1, not a colour number, so it is caught before toQColor. Filling a shape with it
// leaves earlier drawing as it is; it does not erase.
QColor colourOf(std::int32_t c) {
  return c == Transparent ? QColor(Qt::transparent) : toQColor(c);
}

QPainterPath rectPath(double x, double y, double w, double h, double radius) {
  QPainterPath p;
  if (radius > 0)
    p.addRoundedRect(QRectF(x, y, w, h), radius, radius);
  else
    p.addRect(QRectF(x, y, w, h));
  return p;
}

}  // namespace

Canvas::Canvas(int width, int height, std::int32_t ground) : impl_(new Impl) {
  // A pixmap without area cannot be painted on, so each side is at least 1: Canvas(0, 24) becomes
  // 1 by 24, and width() then reports 1.
  impl_->pixmap = QPixmap(std::max(1, width), std::max(1, height));
  // The ground is filled before the painter opens, since a pixmap must not be filled while it is
  // being painted on.
  impl_->pixmap.fill(colourOf(ground));
  impl_->painter.begin(&impl_->pixmap);
  impl_->painter.setRenderHint(QPainter::Antialiasing, true);
  impl_->painter.setRenderHint(QPainter::TextAntialiasing, true);
}

Canvas::~Canvas() {
  impl_->painter.end();
  delete impl_;
}

int Canvas::width() const {
  return impl_->pixmap.width();
}

int Canvas::height() const {
  return impl_->pixmap.height();
}

void Canvas::fillRect(double x, double y, double w, double h, std::int32_t colour, double radius) {
  impl_->painter.fillPath(rectPath(x, y, w, h, radius), colourOf(colour));
}

void Canvas::gradientRect(double x, double y, double w, double h, std::int32_t from, std::int32_t to,
                          bool vertical, double radius) {
  // The gradient runs along one side only, so the colour is constant across the other. With x = 10
  // and w = 40, a horizontal one goes from 10 to 50.
  QLinearGradient g(QPointF(x, y), vertical ? QPointF(x, y + h) : QPointF(x + w, y));
  g.setColorAt(0, colourOf(from));
  g.setColorAt(1, colourOf(to));
  impl_->painter.fillPath(rectPath(x, y, w, h, radius), QBrush(g));
}

void Canvas::frameRect(double x, double y, double w, double h, std::int32_t colour, double pen,
                       double radius) {
  QPainter& p = impl_->painter;
  p.save();
  p.setPen(QPen(colourOf(colour), pen));
  p.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so the path is moved in by half its width to keep the stroke
  // inside the rectangle. With x = 0, w = 20 and pen = 2 the path runs from 1 to 19 and the stroke
  // covers 0 to 20.
  const double half = pen / 2;
  p.drawPath(rectPath(x + half, y + half, w - pen, h - pen, radius));
  p.restore();
}

void Canvas::ellipse(double x, double y, double w, double h, std::int32_t fill, std::int32_t outline,
                     double pen) {
  QPainter& p = impl_->painter;
  p.save();
  // The outline is centred on the ellipse's edge, so half the pen falls outside the rectangle,
  // unlike in frameRect.
  p.setPen(outline == Transparent ? QPen(Qt::NoPen) : QPen(colourOf(outline), pen));
  p.setBrush(fill == Transparent ? QBrush(Qt::NoBrush) : QBrush(colourOf(fill)));
  p.drawEllipse(QRectF(x, y, w, h));
  p.restore();
}

void Canvas::line(double x1, double y1, double x2, double y2, std::int32_t colour, double pen) {
  QPainter& p = impl_->painter;
  p.save();
  p.setPen(QPen(colourOf(colour), pen, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  p.restore();
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& points, std::int32_t fill,
                     std::int32_t outline, double pen) {
  QPolygonF poly;
  for (const auto& [px, py] : points) poly << QPointF(px, py);
  QPainter& p = impl_->painter;
  p.save();
  p.setPen(outline == Transparent ? QPen(Qt::NoPen) : QPen(colourOf(outline), pen));
  p.setBrush(fill == Transparent ? QBrush(Qt::NoBrush) : QBrush(colourOf(fill)));
  p.drawPolygon(poly);
  p.restore();
}

void Canvas::text(double x, double y, double w, double h, const std::string& text, std::int32_t colour,
                  double pixelSize, bool bold, int align, bool italic) {
  QPainter& p = impl_->painter;
  p.save();
  QFont font("DejaVu Sans");
  // Qt wants a whole pixel size above zero: 10.5 becomes 11, and 0.2 rounds to 0 and is raised to
  // 1.
  font.setPixelSize(std::max(1, static_cast<int>(pixelSize + 0.5)));
  font.setBold(bold);
  font.setItalic(italic);
  p.setFont(font);
  p.setPen(colourOf(colour));
  const Qt::Alignment horizontal = align == 0   ? Qt::AlignLeft
                                   : align == 1 ? Qt::AlignRight
                                                : Qt::AlignHCenter;
  p.drawText(QRectF(x, y, w, h), static_cast<int>(horizontal | Qt::AlignVCenter),
             QString::fromStdString(text));
  p.restore();
}

void Canvas::drawPicture(double x, double y, const QPixmap& picture) {
  impl_->painter.drawPixmap(QPointF(x, y), picture);
}

QPixmap Canvas::picture() const {
  // A copy taken while the painter is still open carries what was drawn so far.
  impl_->painter.end();
  QPixmap copy = impl_->pixmap.copy();
  // Reopening resets the painter to its defaults, so the constructor's hints are set again. A
  // setting added there must be repeated here, or drawing after picture() will look different.
  impl_->painter.begin(&impl_->pixmap);
  impl_->painter.setRenderHint(QPainter::Antialiasing, true);
  impl_->painter.setRenderHint(QPainter::TextAntialiasing, true);
  return copy;
}

}  // namespace ui
