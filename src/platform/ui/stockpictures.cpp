/*
 * Turns a meaning such as "save" into a picture by finding its drawing in one of three tables and
 * running it on a Canvas. The tables are searched in a fixed order, so a name present in two is
 * drawn from the earlier one. The first table draws on a 24-unit grid that Grid scales to pixels,
 * the second in a box whose place, side and colour are passed in, the third in plain pixels of a
 * fixed size. The first two are kept square and centred, the third is stretched afterwards. Within
 * a drawing later calls paint over earlier ones, so their order matters.
 */
#include "ui/stockpictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <map>
#include <numbers>
#include <utility>

#include "ui/canvas.h"

namespace ui {
namespace {

using Point = std::pair<double, double>;
using Points = std::vector<Point>;

constexpr std::int32_t kClear = Transparent;
constexpr std::int32_t kWhite = rgb(255, 255, 255);
constexpr std::int32_t kDark = rgb(40, 40, 40);

// ---- Pictograms on a 24-unit grid, scaled to the picture, in their own colours.

constexpr std::int32_t kInk = rgb(0, 0, 128);
constexpr std::int32_t kGo = rgb(0, 140, 0);
constexpr std::int32_t kStop = rgb(200, 0, 0);
constexpr std::int32_t kPaper = kWhite;
constexpr std::int32_t kFolder = rgb(230, 180, 40);
constexpr std::int32_t kGlass = rgb(200, 230, 255);

// A canvas addressed in grid units.
class Grid {
 public:
  // One unit is a 24th of the side: at 48 pixels a unit is 2 pixels and a pen of 1.5 units is 3
  // pixels wide. The canvas is held by reference and has to outlive the grid.
  Grid(Canvas& c, double side) : c_(c), u_(side / 24) {}

  void line(double x1, double y1, double x2, double y2, std::int32_t colour, double pen) {
    c_.line(x1 * u_, y1 * u_, x2 * u_, y2 * u_, colour, pen * u_);
  }
  // Joined lines; their round ends make round joints.
  void polyline(const Points& points, std::int32_t colour, double pen) {
    // Starts at the second point, so a list of one point or none draws nothing.
    for (std::size_t i = 1; i < points.size(); ++i)
      line(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, colour, pen);
  }
  // The points are taken by value because they are scaled to pixels in place; the caller's list
  // keeps its grid units.
  void polygon(Points points, std::int32_t fill, std::int32_t outline, double pen) {
    for (auto& [x, y] : points) x *= u_, y *= u_;
    c_.polygon(points, fill, outline, pen * u_);
  }
  // A filled rectangle outlined with the pen centred on its edge.
  void box(double x, double y, double w, double h, std::int32_t fill, std::int32_t outline, double pen,
           double radius = 0) {
    c_.fillRect(x * u_, y * u_, w * u_, h * u_, fill, radius * u_);
    // The frame starts half a pen outside the fill and is a whole pen larger. With x 3, w 18 and
    // pen 1.5 it starts at 2.25 and is 19.5 wide, so it ends at 21.75, the same 0.75 beyond the
    // fill on both sides.
    c_.frameRect((x - pen / 2) * u_, (y - pen / 2) * u_, (w + pen) * u_, (h + pen) * u_, outline, pen * u_,
                 radius * u_);
  }
  void fill(double x, double y, double w, double h, std::int32_t colour) {
    c_.fillRect(x * u_, y * u_, w * u_, h * u_, colour);
  }
  void ellipse(double x, double y, double w, double h, std::int32_t fill, std::int32_t outline, double pen) {
    c_.ellipse(x * u_, y * u_, w * u_, h * u_, fill, outline, pen * u_);
  }
  // The arc of the ellipse in the rectangle from `start` degrees (3 o'clock, counter-clockwise)
  // through `sweep` degrees.
  void arc(double x, double y, double w, double h, double start, double sweep, std::int32_t colour, double pen) {
    Points points;
    // About one segment for 12 degrees, but at least 4, so that a short arc still bends: a sweep
    // of 180 gives 15 segments, 300 gives 25, and 30 would give 2 and is raised to 4.
    const int steps = std::max(4, static_cast<int>(std::abs(sweep) / 12));
    for (int i = 0; i <= steps; ++i) {
      // The loop runs to i == steps, so both ends of the sweep are points of the line. The sine is
      // subtracted below because y grows downwards; that is what makes positive angles run
      // counter-clockwise.
      const double a = (start + sweep * i / steps) * std::numbers::pi / 180;
      points.emplace_back(x + w / 2 + w / 2 * std::cos(a), y + h / 2 - h / 2 * std::sin(a));
    }
    polyline(points, colour, pen);
  }
  void text(double x, double y, double w, double h, const char* text, std::int32_t colour, double pixels) {
    c_.text(x * u_, y * u_, w * u_, h * u_, text, colour, pixels * u_, true);
  }

 private:
  Canvas& c_;
  double u_;
};

void page(Grid& g, double x, double y, double w, double h) {
  g.box(x, y, w, h, kPaper, kInk, 1.5);
}
// Draws n rules 3 units apart from y0 down. The caller has to choose n to fit its page: y0 6 and n
// 5 give rules at 6, 9, 12, 15 and 18.
void lines(Grid& g, double x0, double x1, double y0, int n) {
  for (int i = 0; i < n; ++i) g.line(x0, y0 + 3 * i, x1, y0 + 3 * i, kInk, 1);
}
void arrow(Grid& g, Point from, Point to, std::int32_t colour) {
  g.line(from.first, from.second, to.first, to.second, colour, 2.5);
  const double dx = to.first - from.first, dy = to.second - from.second;
  // (ux, uy) is the direction of the arrow with length 1. The lower bound of 1 keeps the division
  // defined when both ends are the same point.
  const double length = std::max(1.0, std::hypot(dx, dy)), ux = dx / length, uy = dy / length;
  // The two strokes of the head go 5 units back along the shaft and 4 to either side. For an arrow
  // from (10, 12) to (22, 12) the direction is (1, 0) and they end at (17, 16) and (17, 8).
  g.line(to.first, to.second, to.first - 5 * ux - 4 * uy, to.second - 5 * uy + 4 * ux, colour, 2.5);
  g.line(to.first, to.second, to.first - 5 * ux + 4 * uy, to.second - 5 * uy - 4 * ux, colour, 2.5);
}
// Both diagonals of the square that lies `inset` units inside the picture: an inset of 4 runs them
// between 4 and 20.
void cross(Grid& g, std::int32_t colour, double inset) {
  g.line(inset, inset, 24 - inset, 24 - inset, colour, 3);
  g.line(24 - inset, inset, inset, 24 - inset, colour, 3);
}
void letterInCircle(Grid& g, const char* letter) {
  g.ellipse(2, 2, 20, 20, kPaper, kInk, 2);
  g.text(2, 2, 20, 20, letter, kInk, 14);
}
void padlock(Grid& g, bool open) {
  // Half an ellipse from its right end over the top to its left end. Closed, the ends lie at y 9
  // and the right leg below runs on to the body at 11; open, the bow sits 2 units higher and ends
  // at 7, clear of the body.
  g.arc(7, open ? 1 : 3, 10, 12, 0, 180, kInk, 2);
  g.line(17, open ? 7 : 9, 17, open ? 7 : 11, kInk, 2);
  // The body comes last so that it covers the foot of the bow.
  g.box(4, 11, 16, 11, kFolder, kInk, 2);
}

using GridDrawing = void (*)(Grid&);

// The table is built at the first call and kept for the rest of the run. Its entries are plain
// function pointers, so a lambda added here cannot capture anything; whatever it needs has to come
// through the Grid.
const std::map<std::string, GridDrawing>& gridPictures() {
  static const std::map<std::string, GridDrawing> table{
      {"add",
       [](Grid& g) {
         g.line(12, 3, 12, 21, kGo, 4);
         g.line(3, 12, 21, 12, kGo, 4);
       }},
      {"delete", [](Grid& g) { cross(g, kStop, 4); }},
      {"cancel", [](Grid& g) { cross(g, kStop, 5); }},
      {"clear",
       [](Grid& g) {
         page(g, 2, 2, 14, 18);
         g.line(12, 12, 22, 22, kStop, 3);
         g.line(22, 12, 12, 22, kStop, 3);
       }},
      {"ok", [](Grid& g) { g.polyline({{4, 13}, {10, 19}, {20, 5}}, kGo, 3); }},
      {"edit",
       [](Grid& g) {
         page(g, 2, 4, 14, 18);
         g.line(9, 17, 20, 4, kInk, 4);
         g.line(18, 3, 22, 6, kStop, 2);
       }},
      {"save",
       [](Grid& g) {
         g.box(3, 3, 18, 18, kInk, kInk, 1.5);
         g.box(7, 3, 10, 7, kPaper, kInk, 1.5);
         g.box(6, 14, 12, 7, kPaper, kInk, 1.5);
       }},
      {"close",
       [](Grid& g) {
         g.box(3, 2, 11, 20, rgb(160, 110, 60), kInk, 1.5);
         arrow(g, {10, 12}, {22, 12}, kStop);
       }},
      {"print",
       [](Grid& g) {
         page(g, 6, 2, 12, 8);
         // The body covers the foot of the sheet above it, which reaches down to 10, and is itself
         // covered by the sheet coming out, which starts at 15 while the body ends at 18.
         g.box(2, 9, 20, 9, rgb(180, 180, 190), kInk, 1.5, 2);
         page(g, 6, 15, 12, 7);
       }},
      {"copy",
       [](Grid& g) {
         page(g, 3, 2, 12, 15);
         // The second sheet is filled, so it hides the part of the first that lies under it; only
         // its own lines are drawn afterwards.
         page(g, 9, 7, 12, 15);
         lines(g, 11, 19, 11, 3);
       }},
      {"find",
       [](Grid& g) {
         g.ellipse(3, 3, 12, 12, kGlass, kInk, 2.5);
         g.line(14, 14, 21, 21, kInk, 4);
       }},
      {"calendar",
       [](Grid& g) {
         page(g, 2, 4, 20, 18);
         // Painted after the page, since the page's fill would hide it, and before the grid lines,
         // which begin at the band's lower edge, y 9.
         g.fill(2, 4, 20, 5, kStop);
         // Lines at 7, 12 and 17 divide the width from 2 to 22 into four columns of 5. The loop
         // stops before 22, where the page's own edge is.
         for (int x = 7; x < 22; x += 5) g.line(x, 9, x, 22, kInk, 1);
         for (int y = 13; y < 22; y += 4) g.line(2, y, 22, y, kInk, 1);
       }},
      {"email",
       [](Grid& g) {
         page(g, 2, 5, 20, 14);
         g.polyline({{2, 5}, {12, 13}, {22, 5}}, kInk, 1.5);
       }},
      {"export",
       [](Grid& g) {
         page(g, 2, 2, 13, 18);
         g.fill(4, 5, 9, 2, kGo);
         lines(g, 4, 13, 10, 3);
         arrow(g, {10, 16}, {22, 16}, kGo);
       }},
      {"import",
       [](Grid& g) {
         page(g, 9, 2, 13, 18);
         lines(g, 11, 20, 6, 4);
         arrow(g, {1, 16}, {13, 16}, kGo);
       }},
      {"browse",
       [](Grid& g) { g.polygon({{2, 6}, {9, 6}, {11, 8}, {22, 8}, {22, 20}, {2, 20}}, kFolder, kInk, 1.5); }},
      {"refresh",
       [](Grid& g) {
         // From 30 degrees through 300 the arc ends at 330, which leaves a gap of 60 degrees on
         // the right. It starts near (18.9, 8), and the corner of the arrow head below is put
         // beside that point, at (19, 9).
         g.arc(4, 4, 16, 16, 30, 300, kGo, 2.5);
         g.polyline({{19, 4}, {19, 9}, {14, 9}}, kGo, 2.5);
       }},
      {"run", [](Grid& g) { g.polygon({{6, 3}, {20, 12}, {6, 21}}, kGo, kGo, 1.5); }},
      {"help", [](Grid& g) { letterInCircle(g, "?"); }},
      {"info", [](Grid& g) { letterInCircle(g, "i"); }},
      {"details",
       [](Grid& g) {
         page(g, 4, 2, 16, 20);
         lines(g, 7, 17, 6, 5);
       }},
      {"chart",
       [](Grid& g) {
         g.polyline({{2, 2}, {2, 22}, {22, 22}}, kInk, 1.5);
         // Top and height of the three bars add up to 21 in each case (12 + 9, 6 + 15, 15 + 6), so
         // they stand on one level just above the axis at 22. A bar of another height needs both
         // numbers changed.
         g.fill(5, 12, 4, 9, kStop);
         g.fill(11, 6, 4, 15, kGo);
         g.fill(17, 15, 4, 6, kInk);
       }},
      {"filter",
       [](Grid& g) {
         g.polygon({{2, 3}, {22, 3}, {14, 12}, {14, 21}, {10, 19}, {10, 12}}, kGlass, kInk, 1.5);
       }},
      {"transfer",
       [](Grid& g) {
         arrow(g, {2, 8}, {21, 8}, kGo);
         arrow(g, {22, 16}, {3, 16}, kStop);
       }},
      {"lock", [](Grid& g) { padlock(g, false); }},
      {"unlock", [](Grid& g) { padlock(g, true); }},
      {"up", [](Grid& g) { arrow(g, {12, 21}, {12, 3}, kInk); }},
      {"down", [](Grid& g) { arrow(g, {12, 3}, {12, 21}, kInk); }},
      {"left", [](Grid& g) { arrow(g, {21, 12}, {3, 12}, kInk); }},
      {"right", [](Grid& g) { arrow(g, {3, 12}, {21, 12}, kInk); }},
  };
  return table;
}

// ---- Pictograms drawn in one colour in a box of side s at (x, y), shown plain or in white on a
// rounded tile of the colour.

constexpr std::int32_t kNavy = rgb(31, 58, 98);
constexpr std::int32_t kBlue = rgb(40, 105, 175);
constexpr std::int32_t kGreen = rgb(46, 139, 87);
constexpr std::int32_t kRed = rgb(190, 55, 45);
constexpr std::int32_t kAmber = rgb(225, 140, 20);
constexpr std::int32_t kPurple = rgb(115, 80, 160);
constexpr std::int32_t kTeal = rgb(0, 125, 125);
constexpr std::int32_t kGrey = rgb(95, 100, 110);
constexpr std::int32_t kSilver = rgb(185, 190, 198);

using Drawing = std::function<void(Canvas&, double x, double y, double s, std::int32_t colour)>;

// Makes a drawing that writes `text` in the middle of its box, with letters `scale` times the
// side: 0.6 in a box of 20 gives 12 pixels. Only the pointer is captured, so the text has to live
// as long as the table, as a string literal does.
Drawing glyph(const char* text, double scale) {
  return [text, scale](Canvas& c, double x, double y, double s, std::int32_t colour) {
    c.text(x, y, s, s, text, colour, s * scale, true);
  };
}

void sheet(Canvas& c, double x, double y, double s, std::int32_t colour) {
  // The drawings from here on divide their box into 12 units, whatever its size, and add x and y
  // themselves, because a tiled pictogram does not start at the picture's corner.
  const double u = s / 12;
  // The five points leave the upper right corner cut off. The pen is held at one pixel or more,
  // which takes effect in boxes below about 13 pixels, where 0.9 units would be thinner.
  c.polygon({{x + 2.5 * u, y + u},
             {x + 7.5 * u, y + u},
             {x + 9.5 * u, y + 3 * u},
             {x + 9.5 * u, y + 11 * u},
             {x + 2.5 * u, y + 11 * u}},
            kClear, colour, std::max(1.0, u * 0.9));
  for (int i = 0; i < 3; ++i)
    c.line(x + 4 * u, y + (5 + 2 * i) * u, x + 8 * u, y + (5 + 2 * i) * u, colour, u * 0.8);
}

void shelves(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.frameRect(x + u, y + u, 10 * u, 10 * u, colour, u);
  c.line(x + u, y + 4.5 * u, x + 11 * u, y + 4.5 * u, colour, u);
  c.line(x + u, y + 8 * u, x + 11 * u, y + 8 * u, colour, u);
  // The goods reach slightly into the shelf line below them, so no gap shows: this one ends at 4.3
  // units and the line, one unit thick around 4.5, begins at 4.
  c.fillRect(x + 2.5 * u, y + 2.3 * u, 2.5 * u, 2 * u, colour);
  c.fillRect(x + 6 * u, y + 5.8 * u, 3 * u, 2 * u, colour);
}

void calendarPage(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.frameRect(x + u, y + 1.5 * u, 10 * u, 9.5 * u, colour, u, u);
  c.fillRect(x + u, y + 1.5 * u, 10 * u, 3 * u, colour, u);
  // The number is centred in what the head leaves free, the 6.5 units from 4.5 down to the frame's
  // lower edge at 11.
  c.text(x + u, y + 4.5 * u, 10 * u, 6.5 * u, "31", colour, 5 * u, true);
}

void bars(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.line(x + u, y + 11 * u, x + 11 * u, y + 11 * u, colour, u);
  // All three bars end at 10.5 units, the upper edge of the base line, which is one unit thick
  // around 11.
  c.fillRect(x + 2 * u, y + 6 * u, 2.2 * u, 4.5 * u, colour);
  c.fillRect(x + 5 * u, y + 3 * u, 2.2 * u, 7.5 * u, colour);
  c.fillRect(x + 8 * u, y + 7.5 * u, 2.2 * u, 3 * u, colour);
  // A thin level at 4 units across the chart. Of the three bars only the middle one, whose top is
  // at 3, rises above it.
  c.line(x + u, y + 4 * u, x + 11 * u, y + 4 * u, colour, 0.5 * u);
}

void hierarchy(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.fillRect(x + 4 * u, y + u, 4 * u, 3 * u, colour, 0.5 * u);
  // The connecting lines follow the boxes: a stem from the upper box's foot at 4 down to 6, a
  // crossbar there, and two drops to the lower boxes' tops at 8, close to the middle of each.
  // Moving a box means moving its lines.
  c.line(x + 6 * u, y + 4 * u, x + 6 * u, y + 6 * u, colour, 0.8 * u);
  c.line(x + 2.5 * u, y + 6 * u, x + 9.5 * u, y + 6 * u, colour, 0.8 * u);
  c.line(x + 2.5 * u, y + 6 * u, x + 2.5 * u, y + 8 * u, colour, 0.8 * u);
  c.line(x + 9.5 * u, y + 6 * u, x + 9.5 * u, y + 8 * u, colour, 0.8 * u);
  c.fillRect(x + 0.8 * u, y + 8 * u, 3.5 * u, 3 * u, colour, 0.5 * u);
  c.fillRect(x + 7.8 * u, y + 8 * u, 3.5 * u, 3 * u, colour, 0.5 * u);
}

void listLines(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  for (int i = 0; i < 3; ++i) {
    // The bullet is 1.8 units high from 2.5, so its middle is at 3.4, the height at which the text
    // line beside it is drawn.
    c.fillRect(x + 1.5 * u, y + (2.5 + 3 * i) * u, 1.8 * u, 1.8 * u, colour);
    c.line(x + 4.5 * u, y + (3.4 + 3 * i) * u, x + 10.5 * u, y + (3.4 + 3 * i) * u, colour, 1.1 * u);
  }
}

void power(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.ellipse(x + 2 * u, y + 2.5 * u, 8 * u, 8 * u, kClear, colour, 1.4 * u);
  // The patch lies over the top of the ring and has to come before the stroke below, which would
  // otherwise be covered. The function is not told the tile's colour, so a new colour for "exit"
  // in the table has to be repeated here.
  c.fillRect(x + 4.6 * u, y + 1 * u, 2.8 * u, 3 * u, kRed);  // the gap in the ring, in the tile's red
  c.line(x + 6 * u, y + 1.2 * u, x + 6 * u, y + 6 * u, colour, 1.4 * u);
}

void chain(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  // The two links overlap from 5.2 to 6.8 units; only frames are drawn, so both stay visible where
  // they cross.
  c.frameRect(x + 0.8 * u, y + 4 * u, 6 * u, 4 * u, colour, 1.2 * u, 2 * u);
  c.frameRect(x + 5.2 * u, y + 4 * u, 6 * u, 4 * u, colour, 1.2 * u, 2 * u);
}

void reorder(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.polygon({{x + 2.5 * u, y + 3 * u}, {x + 9.5 * u, y + 3 * u}, {x + 6 * u, y + 8 * u}}, colour);
  c.line(x + 2 * u, y + 10 * u, x + 10 * u, y + 10 * u, colour, 1.4 * u);
}

// The colours are part of the sign, so the colour passed in is ignored. The diamond has the half
// diagonal r and is split into four smaller ones that meet in the centre and at the middles of its
// sides.
void hazard(Canvas& c, double x, double y, double s, std::int32_t) {
  const double u = s / 12, cx = x + 6 * u, cy = y + 6 * u, r = 5.2 * u;
  c.polygon({{cx, cy - r}, {cx + r / 2, cy - r / 2}, {cx, cy}, {cx - r / 2, cy - r / 2}}, rgb(220, 40, 40));
  c.polygon({{cx - r / 2, cy - r / 2}, {cx, cy}, {cx - r / 2, cy + r / 2}, {cx - r, cy}}, rgb(30, 90, 200));
  c.polygon({{cx + r / 2, cy - r / 2}, {cx + r, cy}, {cx + r / 2, cy + r / 2}, {cx, cy}}, rgb(245, 210, 30));
  c.polygon({{cx, cy}, {cx + r / 2, cy + r / 2}, {cx, cy + r}, {cx - r / 2, cy + r / 2}}, kWhite);
  // The outline comes last to cover the outer edges of the four fields; it is also what sets the
  // white lower field off from a white tile.
  c.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, kClear, kDark, 0.6 * u);
}

// A sheet with an amber badge: there are attachments.
void attached(Canvas& c, double x, double y, double s, std::int32_t colour) {
  sheet(c, x, y, s, colour);
  const double u = s / 12;
  // The badge covers the sheet's lower right corner, so it is drawn after the sheet. Its white rim
  // separates it from a tile or a sheet of the same amber.
  c.ellipse(x + 6.5 * u, y + 6.5 * u, 5 * u, 5 * u, kAmber, kWhite, 0.6 * u);
  c.text(x + 6.5 * u, y + 6.5 * u, 5 * u, 5 * u, "+", kWhite, 4.5 * u, true);
}

// The wide stock buttons' arrows: into stock (down) and out of it (up).
void intoStock(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.polygon({{x + 4.5 * u, y + 2 * u},
             {x + 7.5 * u, y + 2 * u},
             {x + 7.5 * u, y + 6 * u},
             {x + 10 * u, y + 6 * u},
             {x + 6 * u, y + 10.5 * u},
             {x + 2 * u, y + 6 * u},
             {x + 4.5 * u, y + 6 * u}},
            colour);
}
void outOfStock(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.polygon({{x + 6 * u, y + 1.5 * u},
             {x + 10 * u, y + 6 * u},
             {x + 7.5 * u, y + 6 * u},
             {x + 7.5 * u, y + 10 * u},
             {x + 4.5 * u, y + 10 * u},
             {x + 4.5 * u, y + 6 * u},
             {x + 2 * u, y + 6 * u}},
            colour);
}

void consume(Canvas& c, double x, double y, double s, std::int32_t colour) {
  // The margin and the pen are one pixel at any size, unlike the other pictograms, whose strokes
  // grow with the box; only the letter is scaled.
  c.ellipse(x + 1, y + 1, s - 2, s - 2, rgb(249, 254, 128), colour, 1);
  c.text(x, y, s, s, "C", colour, s * 0.6, true);
}

struct Pictogram {
  // The tile's colour when the pictogram is tiled, the drawing's own colour when it is not or when
  // the picture is too small for a tile.
  std::int32_t colour;
  // A std::function rather than a plain pointer, because glyph() returns lambdas that carry their
  // text and scale.
  Drawing draw;
  bool tiled;      // in white on a tile of the colour
  // Taken off on both sides: 0.14 of a side of 50 is 7, which leaves the pictogram a box of 36.
  // Without a tile it is not used.
  double inset;    // margin of the pictogram on the tile, a part of the side
};

// Built once at the first call. A name that gridPictures() holds as well would not be drawn from
// here, as that table is searched first.
const std::map<std::string, Pictogram>& pictograms() {
  static const std::map<std::string, Pictogram> table{
      {"exit", {kRed, power, true, 0.14}},
      {"rename", {kBlue, glyph("ab", 0.6), true, 0.14}},
      {"admin", {kGrey, glyph("\u2699", 0.95), true, 0.14}},
      {"link", {kTeal, chain, true, 0.14}},
      {"adjust", {kAmber, glyph("\u00B1", 0.95), true, 0.14}},
      {"warehouse", {kNavy, glyph("\u2302", 1.0), true, 0.14}},
      {"location", {kNavy, shelves, true, 0.14}},
      {"report", {kPurple, sheet, true, 0.14}},
      {"history", {kPurple, listLines, true, 0.14}},
      {"substitute", {kTeal, glyph("\u21CB", 0.95), true, 0.14}},
      {"levels", {kGreen, bars, true, 0.14}},
      {"onhand", {kGreen, glyph("\u03A3", 0.85), true, 0.14}},
      {"hierarchy", {kNavy, hierarchy, true, 0.14}},
      {"attachment", {kGrey, sheet, true, 0.14}},
      {"attachment-none", {kGrey, sheet, true, 0.14}},
      {"attachment-some", {kAmber, attached, true, 0.14}},
      {"order", {kGreen, glyph("\u260E", 0.9), true, 0.14}},
      {"reorder", {kRed, reorder, true, 0.14}},
      {"consignment", {kTeal, glyph("\u2691", 0.9), true, 0.14}},
      {"hazard", {kWhite, hazard, true, 0.14}},
      {"stock-in", {kGreen, intoStock, true, 0}},
      {"stock-out", {kRed, outOfStock, true, 0}},
      {"list", {kNavy, listLines, false, 0}},
      {"showall", {kNavy, glyph("\u21BA", 1.0), false, 0}},
      {"reminder", {kAmber, glyph("\u2605", 1.0), false, 0}},
      {"relations", {kNavy, glyph("\u21C5", 1.0), false, 0}},
      {"expand", {kNavy, glyph("\u229E", 1.0), false, 0}},
      {"collapse", {kNavy, glyph("\u229F", 1.0), false, 0}},
      {"busy", {kAmber, glyph("\u231B", 0.9), false, 0}},
      {"consigned", {kGreen, glyph("\u2691", 1.0), false, 0}},
      {"warehouse-cost-center", {kNavy, glyph("\u2302", 1.0), false, 0}},
      {"consume", {kDark, consume, false, 0}},
  };
  return table;
}

// Below this side a tile leaves the pictogram too little room: it is drawn alone in its colour.
constexpr int kSmallestTile = 20;

void drawPictogram(Canvas& c, double side, const Pictogram& p) {
  // Without a tile the drawing gets the whole side and no inset. White is swapped for the dark
  // colour, since a white drawing would not show on a light ground without its tile.
  if (!p.tiled || side < kSmallestTile) return p.draw(c, 0, 0, side, p.colour == kWhite ? kDark : p.colour);
  // The second colour is the first with its channels halved. Masking with 0xFEFEFE clears the
  // lowest bit of each channel first, so the shift cannot push it into the channel below: 31, 58,
  // 98 becomes 15, 29, 49. White stays white, as half of it would shade the tile grey.
  c.gradientRect(0.5, 0.5, side - 1, side - 1, p.colour, p.colour == kWhite ? kWhite : (p.colour & 0xFEFEFE) >> 1,
                 true, side / 5.0);
  const double inset = side * p.inset;
  p.draw(c, inset, inset, side - 2 * inset, kWhite);
}

// ---- Pictures of a fixed size: the item tree's (17 by 16) and the equipment status (19 by 15).

// A hexagonal part in a colour, with an optional mark (x: out of use, v: consumed) and a tag
// (consigned).
void part(Canvas& c, std::int32_t colour, char mark, bool tag) {
  // All numbers are pixels of a picture 17 wide and 16 high. A mark of 0 leaves the part plain.
  c.polygon({{4, 2}, {12, 2}, {16, 8}, {12, 14}, {4, 14}, {0.5, 8}}, colour, kDark, 1);
  c.ellipse(6, 6, 4.5, 4.5, kWhite, kDark, 0.8);
  if (mark == 'x') {
    c.line(3, 3, 13, 13, kDark, 2);
    c.line(13, 3, 3, 13, kDark, 2);
  } else if (mark == 'v') {
    // The wedge takes the lower right corner and the tag the lower left, so a part can show both.
    c.polygon({{9, 9}, {16, 9}, {12.5, 15.5}}, kWhite, kDark, 0.8);
  }
  // Drawn last: it covers the lower left end of the cross, so the tag stays whole on a part that
  // is out of use.
  if (tag) c.fillRect(0, 11, 6, 5, rgb(250, 220, 60), 1);
}

constexpr std::int32_t kBadPart = rgb(170, 205, 60);
constexpr std::int32_t kConsumedPart = rgb(150, 100, 190);

// The drawing uses pixel positions that fit this width and height, so changing a size means
// drawing the picture anew.
struct Fixed {
  int width, height;
  // The colour the canvas is created with: clear for the tree's pictures, white for the three
  // status pictures.
  std::int32_t ground;
  std::function<void(Canvas&)> draw;
};

const std::map<std::string, Fixed>& fixedPictures() {
  static const std::map<std::string, Fixed> table{
      {"item", {17, 16, kClear, [](Canvas& c) { part(c, kSilver, 0, false); }}},
      {"item-consigned", {17, 16, kClear, [](Canvas& c) { part(c, kSilver, 0, true); }}},
      {"item-inactive", {17, 16, kClear, [](Canvas& c) { part(c, kBadPart, 'x', false); }}},
      {"item-inactive-consigned", {17, 16, kClear, [](Canvas& c) { part(c, kBadPart, 'x', true); }}},
      {"item-consumed", {17, 16, kClear, [](Canvas& c) { part(c, kConsumedPart, 'v', false); }}},
      {"item-consumed-consigned", {17, 16, kClear, [](Canvas& c) { part(c, kConsumedPart, 'v', true); }}},
      {"group-usage", {17, 16, kClear, [](Canvas& c) { part(c, rgb(30, 50, 140), 0, false); }}},
      {"group-warehouse",
       {17, 16, kClear,
        [](Canvas& c) {
          c.polygon({{1, 6}, {8.5, 1}, {16, 6}, {16, 15}, {1, 15}}, rgb(200, 120, 60), kDark, 1);
          c.fillRect(6, 9, 5, 6, kWhite);
        }}},
      {"group-expiry",
       {17, 16, kClear,
        [](Canvas& c) {
          c.ellipse(1, 0.5, 15, 15, kWhite, kDark, 1.2);
          // Both hands start at (8.5, 8), the centre of the dial, which is 15 wide from 1 and 15
          // high from 0.5.
          c.line(8.5, 8, 8.5, 3.5, kDark, 1.2);
          c.line(8.5, 8, 12, 8, kDark, 1.2);
        }}},
      {"group-unit",
       {17, 16, kClear,
        [](Canvas& c) {
          c.polygon({{0, 11}, {11, 0}, {17, 5}, {6, 16}}, rgb(240, 200, 80), kDark, 1);
          // Four ticks, each 3 pixels right of and above the last. They start just inside the
          // upper left edge, where x + y is 11, and run two pixels down and right across the
          // ruler: (3, 9) to (5, 11), then (6, 6) to (8, 8).
          for (int i = 0; i < 4; ++i) c.line(3 + 3 * i, 9 - 3 * i, 5 + 3 * i, 11 - 3 * i, kDark, 1);
        }}},
      {"group-manufacturer",
       {17, 16, kClear,
        [](Canvas& c) {
          c.ellipse(6, 0.5, 5, 5, rgb(230, 180, 140), kDark, 0.8);
          c.fillRect(4, 6, 9, 5, kBlue, 2);
          c.fillRect(0.5, 10, 16, 3, rgb(150, 100, 60));
        }}},
      {"group-stock-method", {16, 16, kClear, [](Canvas& c) { calendarPage(c, 0, 0, 16, kBlue); }}},
      {"group-consignment",
       {17, 16, kClear,
        [](Canvas& c) {
          c.polygon({{1, 5}, {6, 1}, {6, 3.5}, {15, 3.5}, {15, 6.5}, {6, 6.5}, {6, 9}}, kGreen);
          c.polygon({{16, 11}, {11, 7}, {11, 9.5}, {2, 9.5}, {2, 12.5}, {11, 12.5}, {11, 15}}, kRed);
        }}},
      {"group-item-type",
       {17, 16, kClear,
        [](Canvas& c) {
          c.ellipse(1, 1, 7, 7, kRed, kDark, 0.7);
          c.ellipse(9, 2, 7, 7, kGreen, kDark, 0.7);
          c.ellipse(4.5, 8, 7, 7, kBlue, kDark, 0.7);
        }}},
      {"group-cost-center",
       {17, 16, kClear,
        [](Canvas& c) {
          c.fillRect(1, 0.5, 15, 15, kBlue, 2);
          c.text(1, 0.5, 15, 15, "S", kWhite, 12, true);
        }}},
      {"equipment", {16, 16, kClear, [](Canvas& c) { c.text(0, 0, 16, 16, "\u2699", kGrey, 16, true); }}},
      {"operational",
       {19, 15, kWhite,
        [](Canvas& c) {
          c.ellipse(2.5, 0.5, 14, 14, rgb(60, 170, 70), kDark, 0.8);
          c.line(6, 7.5, 8.5, 10.5, kDark, 1.6);
          c.line(8.5, 10.5, 13, 4.5, kDark, 1.6);
        }}},
      {"not-operational",
       {19, 15, kWhite,
        [](Canvas& c) {
          c.line(5, 2, 14, 13, rgb(210, 30, 30), 2.6);
          c.line(14, 2, 5, 13, rgb(210, 30, 30), 2.6);
        }}},
      {"status-unknown", {19, 15, kWhite, [](Canvas& c) { c.ellipse(2.5, 0.5, 14, 14, kWhite, kDark, 1.2); }}},
  };
  return table;
}

// A square drawing on a transparent picture of `size`, centred.
QPixmap square(QSize size, const std::function<void(Canvas&, int side)>& draw) {
  // The shorter side decides: a size of 24 by 16 gets a drawing of 16, placed 4 pixels from the
  // left and 0 from the top.
  const int side = std::min(size.width(), size.height());
  Canvas c(side, side);
  draw(c, side);
  if (size.width() == size.height()) return c.picture();
  QPixmap centred(size);
  // A new QPixmap has undefined contents, so the strips beside the drawing have to be cleared
  // before anything is painted.
  centred.fill(Qt::transparent);
  // The painter is a temporary that ends with this statement, so painting on the pixmap is
  // finished before it is returned.
  QPainter(&centred).drawPixmap((size.width() - side) / 2, (size.height() - side) / 2, c.picture());
  return centred;
}

}  // namespace

QPixmap DrawnPicture(const std::string& meaning, QSize size) {
  // A width or height of zero or less gives a null picture here, before a canvas of no size could
  // be asked for.
  if (size.isEmpty()) return {};
  if (const auto it = gridPictures().find(meaning); it != gridPictures().end())
    return square(size, [&](Canvas& c, int side) {
      Grid g(c, side);
      it->second(g);
    });
  if (const auto it = pictograms().find(meaning); it != pictograms().end())
    return square(size, [&](Canvas& c, int side) { drawPictogram(c, side, it->second); });
  if (const auto it = fixedPictures().find(meaning); it != fixedPictures().end()) {
    const Fixed& f = it->second;
    Canvas c(f.width, f.height, f.ground);
    f.draw(c);
    const QPixmap picture = c.picture();
    // scaled() does not keep the proportions by default, so the result has exactly the size asked
    // for: a picture of 17 by 16 asked for at 34 by 34 is stretched slightly more in height.
    return picture.size() == size ? picture : picture.scaled(size);
  }
  return {};
}

// The names come table by table in the order DrawnPicture searches them, sorted within a table but
// not overall. A name entered in two tables would be listed twice.
std::vector<std::string> drawnMeanings() {
  std::vector<std::string> names;
  for (const auto& [name, draw] : gridPictures()) names.push_back(name);
  for (const auto& [name, draw] : pictograms()) names.push_back(name);
  for (const auto& [name, draw] : fixedPictures()) names.push_back(name);
  return names;
}

}  // namespace ui
