#include "ui/stockpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <map>

namespace ui {
namespace {

// Drawn on a 24 by 24 grid, scaled to the size asked for.
using Draw = void (*)(QPainter&);

const QColor kInk(0, 0, 128);
const QColor kGo(0, 140, 0);
const QColor kStop(200, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kFolder(230, 180, 40);

QPen pen(const QColor& c, double width = 2) {
  return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void page(QPainter& p, const QRectF& r) {
  p.setPen(pen(kInk, 1.5));
  p.setBrush(kPaper);
  p.drawRect(r);
}
void lines(QPainter& p, double x0, double x1, double y0, int n) {
  p.setPen(pen(kInk, 1));
  for (int i = 0; i < n; ++i) p.drawLine(QPointF(x0, y0 + 3 * i), QPointF(x1, y0 + 3 * i));
}
void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c) {
  p.setPen(pen(c, 2.5));
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::max(1.0, std::hypot((to - from).x(), (to - from).y()));
  const QPointF n(-d.y(), d.x());
  p.drawLine(to, to - 5 * d + 4 * n);
  p.drawLine(to, to - 5 * d - 4 * n);
}
void cross(QPainter& p, const QColor& c, double inset) {
  p.setPen(pen(c, 3));
  p.drawLine(QPointF(inset, inset), QPointF(24 - inset, 24 - inset));
  p.drawLine(QPointF(24 - inset, inset), QPointF(inset, 24 - inset));
}
void tick(QPainter& p) {
  p.setPen(pen(kGo, 3));
  p.drawPolyline(QPolygonF({QPointF(4, 13), QPointF(10, 19), QPointF(20, 5)}));
}
void letterInCircle(QPainter& p, const QString& letter, const QColor& c) {
  p.setPen(pen(c, 2));
  p.setBrush(kPaper);
  p.drawEllipse(QRectF(2, 2, 20, 20));
  QFont f = p.font();
  f.setPixelSize(14);
  f.setBold(true);
  p.setFont(f);
  p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, letter);
}
void padlock(QPainter& p, bool open) {
  p.setPen(pen(kInk, 2));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(7, open ? 1 : 3, 10, 12), 0, 180 * 16);
  p.drawLine(QPointF(17, open ? 7 : 9), QPointF(17, open ? 7 : 11));
  p.setBrush(kFolder);
  p.drawRect(QRectF(4, 11, 16, 11));
}

const std::map<std::string, Draw>& pictures() {
  static const std::map<std::string, Draw> table{
      {"add",
       [](QPainter& p) {
         p.setPen(pen(kGo, 4));
         p.drawLine(QPointF(12, 3), QPointF(12, 21));
         p.drawLine(QPointF(3, 12), QPointF(21, 12));
       }},
      {"delete", [](QPainter& p) { cross(p, kStop, 4); }},
      {"cancel", [](QPainter& p) { cross(p, kStop, 5); }},
      {"clear",
       [](QPainter& p) {
         page(p, QRectF(2, 2, 14, 18));
         p.setPen(pen(kStop, 3));
         p.drawLine(QPointF(12, 12), QPointF(22, 22));
         p.drawLine(QPointF(22, 12), QPointF(12, 22));
       }},
      {"ok", [](QPainter& p) { tick(p); }},
      {"edit",
       [](QPainter& p) {
         page(p, QRectF(2, 4, 14, 18));
         p.setPen(pen(kInk, 4));
         p.drawLine(QPointF(9, 17), QPointF(20, 4));
         p.setPen(pen(kStop, 2));
         p.drawLine(QPointF(18, 3), QPointF(22, 6));
       }},
      {"save",
       [](QPainter& p) {
         p.setPen(pen(kInk, 1.5));
         p.setBrush(kInk);
         p.drawRect(QRectF(3, 3, 18, 18));
         p.setBrush(kPaper);
         p.drawRect(QRectF(7, 3, 10, 7));
         p.drawRect(QRectF(6, 14, 12, 7));
       }},
      {"close",
       [](QPainter& p) {
         p.setPen(pen(kInk, 1.5));
         p.setBrush(QColor(160, 110, 60));
         p.drawRect(QRectF(3, 2, 11, 20));
         arrow(p, QPointF(10, 12), QPointF(22, 12), kStop);
       }},
      {"print",
       [](QPainter& p) {
         page(p, QRectF(6, 2, 12, 8));
         p.setPen(pen(kInk, 1.5));
         p.setBrush(QColor(180, 180, 190));
         p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
         page(p, QRectF(6, 15, 12, 7));
       }},
      {"copy",
       [](QPainter& p) {
         page(p, QRectF(3, 2, 12, 15));
         page(p, QRectF(9, 7, 12, 15));
         lines(p, 11, 19, 11, 3);
       }},
      {"find",
       [](QPainter& p) {
         p.setPen(pen(kInk, 2.5));
         p.setBrush(QColor(200, 230, 255));
         p.drawEllipse(QRectF(3, 3, 12, 12));
         p.setPen(pen(kInk, 4));
         p.drawLine(QPointF(14, 14), QPointF(21, 21));
       }},
      {"calendar",
       [](QPainter& p) {
         page(p, QRectF(2, 4, 20, 18));
         p.fillRect(QRectF(2, 4, 20, 5), kStop);
         p.setPen(pen(kInk, 1));
         for (int x = 7; x < 22; x += 5) p.drawLine(QPointF(x, 9), QPointF(x, 22));
         for (int y = 13; y < 22; y += 4) p.drawLine(QPointF(2, y), QPointF(22, y));
       }},
      {"email",
       [](QPainter& p) {
         page(p, QRectF(2, 5, 20, 14));
         p.drawPolyline(QPolygonF({QPointF(2, 5), QPointF(12, 13), QPointF(22, 5)}));
       }},
      {"export",
       [](QPainter& p) {
         page(p, QRectF(2, 2, 13, 18));
         p.fillRect(QRectF(4, 5, 9, 2), kGo);
         lines(p, 4, 13, 10, 3);
         arrow(p, QPointF(10, 16), QPointF(22, 16), kGo);
       }},
      {"import",
       [](QPainter& p) {
         page(p, QRectF(9, 2, 13, 18));
         lines(p, 11, 20, 6, 4);
         arrow(p, QPointF(1, 16), QPointF(13, 16), kGo);
       }},
      {"browse",
       [](QPainter& p) {
         p.setPen(pen(kInk, 1.5));
         p.setBrush(kFolder);
         p.drawPolygon(QPolygonF({QPointF(2, 6), QPointF(9, 6), QPointF(11, 8), QPointF(22, 8),
                                  QPointF(22, 20), QPointF(2, 20)}));
       }},
      {"refresh",
       [](QPainter& p) {
         p.setPen(pen(kGo, 2.5));
         p.setBrush(Qt::NoBrush);
         p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 300 * 16);
         p.drawLine(QPointF(19, 4), QPointF(19, 9));
         p.drawLine(QPointF(19, 9), QPointF(14, 9));
       }},
      {"run",
       [](QPainter& p) {
         p.setPen(pen(kGo, 1.5));
         p.setBrush(kGo);
         p.drawPolygon(QPolygonF({QPointF(6, 3), QPointF(20, 12), QPointF(6, 21)}));
       }},
      {"help", [](QPainter& p) { letterInCircle(p, "?", kInk); }},
      {"info", [](QPainter& p) { letterInCircle(p, "i", kInk); }},
      {"details",
       [](QPainter& p) {
         page(p, QRectF(4, 2, 16, 20));
         lines(p, 7, 17, 6, 5);
       }},
      {"chart",
       [](QPainter& p) {
         p.setPen(pen(kInk, 1.5));
         p.drawPolyline(QPolygonF({QPointF(2, 2), QPointF(2, 22), QPointF(22, 22)}));
         p.fillRect(QRectF(5, 12, 4, 9), kStop);
         p.fillRect(QRectF(11, 6, 4, 15), kGo);
         p.fillRect(QRectF(17, 15, 4, 6), kInk);
       }},
      {"filter",
       [](QPainter& p) {
         p.setPen(pen(kInk, 1.5));
         p.setBrush(QColor(200, 230, 255));
         p.drawPolygon(QPolygonF({QPointF(2, 3), QPointF(22, 3), QPointF(14, 12), QPointF(14, 21),
                                  QPointF(10, 19), QPointF(10, 12)}));
       }},
      {"transfer",
       [](QPainter& p) {
         arrow(p, QPointF(2, 8), QPointF(21, 8), kGo);
         arrow(p, QPointF(22, 16), QPointF(3, 16), kStop);
       }},
      {"lock", [](QPainter& p) { padlock(p, false); }},
      {"unlock", [](QPainter& p) { padlock(p, true); }},
      {"up", [](QPainter& p) { arrow(p, QPointF(12, 21), QPointF(12, 3), kInk); }},
      {"down", [](QPainter& p) { arrow(p, QPointF(12, 3), QPointF(12, 21), kInk); }},
      {"left", [](QPainter& p) { arrow(p, QPointF(21, 12), QPointF(3, 12), kInk); }},
      {"right", [](QPainter& p) { arrow(p, QPointF(3, 12), QPointF(21, 12), kInk); }},
  };
  return table;
}

}  // namespace

QPixmap StockPicture(const std::string& name, int size) {
  const auto it = pictures().find(name);
  if (it == pictures().end() || size <= 0) return {};
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 24.0, size / 24.0);
  it->second(p);
  return picture;
}

std::vector<std::string> stockPictureNames() {
  std::vector<std::string> names;
  for (const auto& [name, draw] : pictures()) names.push_back(name);
  return names;
}

}  // namespace ui
