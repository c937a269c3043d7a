#include "mainwindow/mainpictures.h"

#include <cmath>
#include <functional>
#include <map>

#include "host/logo.h"
#include "host/retry.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/picturecatalog.h"
#include "ui/screen.h"
#include "ui/tree.h"

namespace mainwindow {

namespace {

using ui::Canvas;
using ui::rgb;

constexpr std::int32_t kNavy = rgb(31, 58, 98);
constexpr std::int32_t kBlue = rgb(40, 105, 175);
constexpr std::int32_t kGreen = rgb(46, 139, 87);
constexpr std::int32_t kRed = rgb(190, 55, 45);
constexpr std::int32_t kAmber = rgb(225, 140, 20);
constexpr std::int32_t kPurple = rgb(115, 80, 160);
constexpr std::int32_t kTeal = rgb(0, 125, 125);
constexpr std::int32_t kGrey = rgb(95, 100, 110);
constexpr std::int32_t kWhite = rgb(255, 255, 255);
constexpr std::int32_t kDark = rgb(40, 40, 40);
constexpr std::int32_t kSilver = rgb(185, 190, 198);
constexpr std::int32_t kClear = ui::Transparent;

// A pictogram drawn in a box of side s at (x, y), in one colour.
using Drawing = std::function<void(Canvas&, double x, double y, double s, std::int32_t colour)>;

Drawing glyph(const char* text, double scale = 0.8) {
  return [text, scale](Canvas& c, double x, double y, double s, std::int32_t colour) {
    c.text(x, y, s, s, text, colour, s * scale, true);
  };
}

void page(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.polygon({{x + 2.5 * u, y + u},
             {x + 7.5 * u, y + u},
             {x + 9.5 * u, y + 3 * u},
             {x + 9.5 * u, y + 11 * u},
             {x + 2.5 * u, y + 11 * u}},
            kClear, colour, std::max(1.0, u * 0.9));
  for (int i = 0; i < 3; ++i)
    c.line(x + 4 * u, y + (5 + 2 * i) * u, x + 8 * u, y + (5 + 2 * i) * u, colour, u * 0.8);
}

void printer(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.frameRect(x + 3.5 * u, y + u, 5 * u, 3.5 * u, colour, u * 0.8);
  c.fillRect(x + u, y + 4.5 * u, 10 * u, 4.5 * u, colour, u);
  c.fillRect(x + 3.5 * u, y + 7.5 * u, 5 * u, 3.5 * u, kWhite);
  c.frameRect(x + 3.5 * u, y + 7.5 * u, 5 * u, 3.5 * u, colour, u * 0.8);
}

void clipboard(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.frameRect(x + 2 * u, y + 2 * u, 8 * u, 9.5 * u, colour, u, u);
  c.fillRect(x + 4 * u, y + 0.8 * u, 4 * u, 2.4 * u, colour, 0.6 * u);
  for (int i = 0; i < 3; ++i)
    c.line(x + 4 * u, y + (5.5 + 2 * i) * u, x + 8 * u, y + (5.5 + 2 * i) * u, colour, u * 0.7);
}

void magnifier(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.ellipse(x + 1.5 * u, y + 1.5 * u, 6.5 * u, 6.5 * u, kClear, colour, 1.4 * u);
  c.line(x + 7 * u, y + 7 * u, x + 10.5 * u, y + 10.5 * u, colour, 2 * u);
}

void shelves(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.frameRect(x + u, y + u, 10 * u, 10 * u, colour, u);
  c.line(x + u, y + 4.5 * u, x + 11 * u, y + 4.5 * u, colour, u);
  c.line(x + u, y + 8 * u, x + 11 * u, y + 8 * u, colour, u);
  c.fillRect(x + 2.5 * u, y + 2.3 * u, 2.5 * u, 2 * u, colour);
  c.fillRect(x + 6 * u, y + 5.8 * u, 3 * u, 2 * u, colour);
}

void calendar(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.frameRect(x + u, y + 1.5 * u, 10 * u, 9.5 * u, colour, u, u);
  c.fillRect(x + u, y + 1.5 * u, 10 * u, 3 * u, colour, u);
  c.text(x + u, y + 4.5 * u, 10 * u, 6.5 * u, "31", colour, 5 * u, true);
}

void bars(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.line(x + u, y + 11 * u, x + 11 * u, y + 11 * u, colour, u);
  c.fillRect(x + 2 * u, y + 6 * u, 2.2 * u, 4.5 * u, colour);
  c.fillRect(x + 5 * u, y + 3 * u, 2.2 * u, 7.5 * u, colour);
  c.fillRect(x + 8 * u, y + 7.5 * u, 2.2 * u, 3 * u, colour);
  c.line(x + u, y + 4 * u, x + 11 * u, y + 4 * u, colour, 0.5 * u);
}

void hierarchy(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.fillRect(x + 4 * u, y + u, 4 * u, 3 * u, colour, 0.5 * u);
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
    c.fillRect(x + 1.5 * u, y + (2.5 + 3 * i) * u, 1.8 * u, 1.8 * u, colour);
    c.line(x + 4.5 * u, y + (3.4 + 3 * i) * u, x + 10.5 * u, y + (3.4 + 3 * i) * u, colour, 1.1 * u);
  }
}

void copies(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.frameRect(x + 1.5 * u, y + 1.5 * u, 6 * u, 7 * u, colour, u, 0.5 * u);
  c.fillRect(x + 4.5 * u, y + 3.5 * u, 6 * u, 7 * u, colour, 0.5 * u);
}

void bin(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.line(x + 2 * u, y + 3 * u, x + 10 * u, y + 3 * u, colour, 1.2 * u);
  c.fillRect(x + 4.8 * u, y + 1.2 * u, 2.4 * u, 1.5 * u, colour);
  c.polygon(
      {{x + 3 * u, y + 4 * u}, {x + 9 * u, y + 4 * u}, {x + 8.3 * u, y + 11 * u}, {x + 3.7 * u, y + 11 * u}},
      colour);
}

void power(Canvas& c, double x, double y, double s, std::int32_t colour, std::int32_t ground) {
  const double u = s / 12;
  c.ellipse(x + 2 * u, y + 2.5 * u, 8 * u, 8 * u, kClear, colour, 1.4 * u);
  c.fillRect(x + 4.6 * u, y + 1 * u, 2.8 * u, 3 * u, ground);
  c.line(x + 6 * u, y + 1.2 * u, x + 6 * u, y + 6 * u, colour, 1.4 * u);
}

void chain(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.frameRect(x + 0.8 * u, y + 4 * u, 6 * u, 4 * u, colour, 1.2 * u, 2 * u);
  c.frameRect(x + 5.2 * u, y + 4 * u, 6 * u, 4 * u, colour, 1.2 * u, 2 * u);
}

void importTray(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.polygon({{x + 4.5 * u, y + u},
             {x + 7.5 * u, y + u},
             {x + 7.5 * u, y + 5 * u},
             {x + 9.5 * u, y + 5 * u},
             {x + 6 * u, y + 8.5 * u},
             {x + 2.5 * u, y + 5 * u},
             {x + 4.5 * u, y + 5 * u}},
            colour);
  c.line(x + 1.5 * u, y + 8 * u, x + 1.5 * u, y + 10.5 * u, colour, u);
  c.line(x + 1.5 * u, y + 10.5 * u, x + 10.5 * u, y + 10.5 * u, colour, u);
  c.line(x + 10.5 * u, y + 8 * u, x + 10.5 * u, y + 10.5 * u, colour, u);
}

void reorder(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.polygon({{x + 2.5 * u, y + 3 * u}, {x + 9.5 * u, y + 3 * u}, {x + 6 * u, y + 8 * u}}, colour);
  c.line(x + 2 * u, y + 10 * u, x + 10 * u, y + 10 * u, colour, 1.4 * u);
}

void hazard(Canvas& c, double x, double y, double s, std::int32_t) {
  const double u = s / 12, cx = x + 6 * u, cy = y + 6 * u, r = 5.2 * u;
  c.polygon({{cx, cy - r}, {cx + r / 2, cy - r / 2}, {cx, cy}, {cx - r / 2, cy - r / 2}}, rgb(220, 40, 40));
  c.polygon({{cx - r / 2, cy - r / 2}, {cx, cy}, {cx - r / 2, cy + r / 2}, {cx - r, cy}}, rgb(30, 90, 200));
  c.polygon({{cx + r / 2, cy - r / 2}, {cx + r, cy}, {cx + r / 2, cy + r / 2}, {cx, cy}}, rgb(245, 210, 30));
  c.polygon({{cx, cy}, {cx + r / 2, cy + r / 2}, {cx, cy + r}, {cx - r / 2, cy + r / 2}}, kWhite);
  c.polygon({{cx, cy - r}, {cx + r, cy}, {cx, cy + r}, {cx - r, cy}}, kClear, kDark, 0.6 * u);
}

void attachment(Canvas& c, double x, double y, double s, std::int32_t colour, bool has) {
  page(c, x, y, s, colour);
  if (has) {
    const double u = s / 12;
    c.ellipse(x + 6.5 * u, y + 6.5 * u, 5 * u, 5 * u, kAmber, kWhite, 0.6 * u);
    c.text(x + 6.5 * u, y + 6.5 * u, 5 * u, 5 * u, "+", kWhite, 4.5 * u, true);
  }
}

void treeView(Canvas& c, double x, double y, double s, std::int32_t colour) {
  const double u = s / 12;
  c.fillRect(x + u, y + u, 4 * u, 3 * u, colour);
  c.line(x + 3 * u, y + 4 * u, x + 3 * u, y + 10 * u, colour, u);
  c.line(x + 3 * u, y + 6.5 * u, x + 6 * u, y + 6.5 * u, colour, u);
  c.line(x + 3 * u, y + 10 * u, x + 6 * u, y + 10 * u, colour, u);
  c.fillRect(x + 6 * u, y + 5.3 * u, 5 * u, 2.4 * u, colour);
  c.fillRect(x + 6 * u, y + 8.8 * u, 5 * u, 2.4 * u, colour);
}

// A button face: a rounded tile of the given colour with the pictogram in white.
QPixmap tile(int side, std::int32_t colour, const Drawing& draw) {
  Canvas c(side, side);
  c.gradientRect(0.5, 0.5, side - 1, side - 1, colour, colour == kWhite ? kWhite : (colour & 0xFEFEFE) >> 1,
                 true, side / 5.0);
  draw(c, side * 0.14, side * 0.14, side * 0.72, kWhite);
  return c.picture();
}

// A small face: the pictogram alone in the colour.
QPixmap plain(int side, std::int32_t colour, const Drawing& draw) {
  Canvas c(side, side);
  draw(c, 0, 0, side, colour);
  return c.picture();
}

// The wide check-in and check-out buttons: a tile with an arrow and the word.
QPixmap stockButton(int width, int height, bool checkIn) {
  Canvas c(width, height);
  const double side = height * 0.78, y = (height - side) / 2;
  const std::int32_t colour = checkIn ? kGreen : kRed;
  c.gradientRect(8, y, side, side, colour, (colour & 0xFEFEFE) >> 1, true, side / 5);
  const double u = side / 12, x = 8;
  if (checkIn)
    c.polygon({{x + 4.5 * u, y + 2 * u},
               {x + 7.5 * u, y + 2 * u},
               {x + 7.5 * u, y + 6 * u},
               {x + 10 * u, y + 6 * u},
               {x + 6 * u, y + 10.5 * u},
               {x + 2 * u, y + 6 * u},
               {x + 4.5 * u, y + 6 * u}},
              kWhite);
  else
    c.polygon({{x + 6 * u, y + 1.5 * u},
               {x + 10 * u, y + 6 * u},
               {x + 7.5 * u, y + 6 * u},
               {x + 7.5 * u, y + 10 * u},
               {x + 4.5 * u, y + 10 * u},
               {x + 4.5 * u, y + 6 * u},
               {x + 2 * u, y + 6 * u}},
              kWhite);
  c.text(side + 16, 0, width - side - 20, height, checkIn ? "CHECK-IN" : "CHECK-OUT", kDark, height * 0.3,
         true, 0);
  return c.picture();
}

// The 17 x 16 parts of the tree: a hexagonal part in a colour, with an optional mark and tag.
QPixmap part(std::int32_t colour, const char* mark, bool tag) {
  Canvas c(17, 16);
  c.polygon({{4, 2}, {12, 2}, {16, 8}, {12, 14}, {4, 14}, {0.5, 8}}, colour, kDark, 1);
  c.ellipse(6, 6, 4.5, 4.5, kWhite, kDark, 0.8);
  if (mark && *mark == 'x') {
    c.line(3, 3, 13, 13, kDark, 2);
    c.line(13, 3, 3, 13, kDark, 2);
  } else if (mark && *mark == 'v') {
    c.polygon({{9, 9}, {16, 9}, {12.5, 15.5}}, kWhite, kDark, 0.8);
  }
  if (tag) c.fillRect(0, 11, 6, 5, rgb(250, 220, 60), 1);
  return c.picture();
}

const std::map<std::string, std::function<QPixmap()>>& treePictures() {
  static const std::map<std::string, std::function<QPixmap()>> pictures = {
      {"CHILD", [] { return part(kSilver, "", false); }},
      {"CHILDC", [] { return part(kSilver, "", true); }},
      {"CHILDBAD", [] { return part(rgb(170, 205, 60), "x", false); }},
      {"CHILDBADC", [] { return part(rgb(170, 205, 60), "x", true); }},
      {"PARTCON", [] { return part(rgb(150, 100, 190), "v", false); }},
      {"PARTCONC", [] { return part(rgb(150, 100, 190), "v", true); }},
      {"GLOBAL", [] { return part(rgb(30, 50, 140), "", false); }},
      {"WAREHOUSE",
       [] {
         Canvas c(17, 16);
         c.polygon({{1, 6}, {8.5, 1}, {16, 6}, {16, 15}, {1, 15}}, rgb(200, 120, 60), kDark, 1);
         c.fillRect(6, 9, 5, 6, kWhite);
         return c.picture();
       }},
      {"CLOCK",
       [] {
         Canvas c(17, 16);
         c.ellipse(1, 0.5, 15, 15, kWhite, kDark, 1.2);
         c.line(8.5, 8, 8.5, 3.5, kDark, 1.2);
         c.line(8.5, 8, 12, 8, kDark, 1.2);
         return c.picture();
       }},
      {"RULER",
       [] {
         Canvas c(17, 16);
         c.polygon({{0, 11}, {11, 0}, {17, 5}, {6, 16}}, rgb(240, 200, 80), kDark, 1);
         for (int i = 0; i < 4; ++i) c.line(3 + 3 * i, 9 - 3 * i, 5 + 3 * i, 11 - 3 * i, kDark, 1);
         return c.picture();
       }},
      {"MFG",
       [] {
         Canvas c(17, 16);
         c.ellipse(6, 0.5, 5, 5, rgb(230, 180, 140), kDark, 0.8);
         c.fillRect(4, 6, 9, 5, kBlue, 2);
         c.fillRect(0.5, 10, 16, 3, rgb(150, 100, 60));
         return c.picture();
       }},
      {"STOCKMETHOD", [] { return plain(16, kBlue, calendar); }},
      {"CONSIGNMENT",
       [] {
         Canvas c(17, 16);
         c.polygon({{1, 5}, {6, 1}, {6, 3.5}, {15, 3.5}, {15, 6.5}, {6, 6.5}, {6, 9}}, kGreen);
         c.polygon({{16, 11}, {11, 7}, {11, 9.5}, {2, 9.5}, {2, 12.5}, {11, 12.5}, {11, 15}}, kRed);
         return c.picture();
       }},
      {"PARTTYPE",
       [] {
         Canvas c(17, 16);
         c.ellipse(1, 1, 7, 7, kRed, kDark, 0.7);
         c.ellipse(9, 2, 7, 7, kGreen, kDark, 0.7);
         c.ellipse(4.5, 8, 7, 7, kBlue, kDark, 0.7);
         return c.picture();
       }},
      {"COSTCENTER",
       [] {
         Canvas c(17, 16);
         c.fillRect(1, 0.5, 15, 15, kBlue, 2);
         c.text(1, 0.5, 15, 15, "S", kWhite, 12, true);
         return c.picture();
       }},
      {"GEAR", [] { return plain(16, kGrey, glyph("\u2699", 1.0)); }},
  };
  return pictures;
}

// The image list's keys, in their order.
constexpr const char* kTreeKeys[] = {
    "CHILD",       "WAREHOUSE",   "CLOCK",    "RULER",      "GLOBAL", "MFG",       "CHILDBAD", "PARTCON",
    "STOCKMETHOD", "CONSIGNMENT", "PARTTYPE", "COSTCENTER", "GEAR",   "CHILDBADC", "CHILDC",   "PARTCONC"};

struct Face {
  const char* button;
  std::int32_t colour;
  Drawing draw;
};

int pixels(double twips) {
  return std::max(1, ui::toPixelsY(twips));
}

}  // namespace

QPixmap treePicture(const std::string& key) {
  const auto& pictures = treePictures();
  const auto it = pictures.find(key);
  return it == pictures.end() ? QPixmap() : it->second();
}

QPixmap statusPicture(int state) {
  Canvas c(19, 15, kWhite);
  if (state == 1) {
    c.ellipse(2.5, 0.5, 14, 14, rgb(60, 170, 70), kDark, 0.8);
    c.line(6, 7.5, 8.5, 10.5, kDark, 1.6);
    c.line(8.5, 10.5, 13, 4.5, kDark, 1.6);
  } else if (state == 0) {
    c.line(5, 2, 14, 13, rgb(210, 30, 30), 2.6);
    c.line(14, 2, 5, 13, rgb(210, 30, 30), 2.6);
  } else {
    c.ellipse(2.5, 0.5, 14, 14, kWhite, kDark, 1.2);
  }
  return c.picture();
}

void applyMainWindowPictures(ui::Form& w) {
  using host::ignoreErrors;
  const auto box = [&](const char* name) -> ui::PictureBox& { return w.picture(name); };

  ignoreErrors([&] { box("Picture3").setPicture(host::headerLogo(pixels(1275), pixels(930))); });
  ignoreErrors([&] { box("Picture5").setPicture(host::bannerPicture(pixels(3120), pixels(720))); });
  ignoreErrors([&] {
    Canvas fade(pixels(1275), pixels(495));
    fade.gradientRect(0, 0, fade.width(), fade.height(), kNavy, rgb(235, 238, 243), false);
    box("picFade").setPicture(fade.picture());
  });
  ignoreErrors([&] {
    Canvas strip(3000, pixels(495));
    strip.gradientRect(0, 0, 3000, strip.height(), rgb(246, 247, 250), rgb(214, 220, 230), true);
    box("Picture4").setPicture(strip.picture());
  });
  ignoreErrors([&] {
    Canvas none(pixels(1305), pixels(825), rgb(236, 238, 242));
    none.frameRect(0, 0, none.width(), none.height(), rgb(160, 165, 175));
    none.text(0, 0, none.width(), none.height(), "NO PICTURE", rgb(140, 145, 155), 10, true);
    w.image("Image1").setPicture(none.picture());
    w.image("Image3").setPicture(none.picture());
    Canvas loading(pixels(1305), pixels(825), rgb(236, 238, 242));
    loading.text(0, 0, loading.width(), loading.height(), "LOADING...", rgb(140, 145, 155), 10, true);
    w.image("Image2").setPicture(loading.picture());
  });
  ignoreErrors([&] {
    Canvas busy(pixels(3660), pixels(1125));
    busy.text(0, 0, busy.width(), busy.height(), "Building the item hierarchy...", kGrey, 12, true);
    box("Picture40").setPicture(busy.picture());
  });
  for (const char* name : {"picLoad1", "picLoad2"})
    ignoreErrors([&] { box(name).setPicture(plain(pixels(225), kAmber, glyph("\u231B", 0.9))); });
  ignoreErrors([&] { box("pic_consign").setPicture(plain(pixels(165), kGreen, glyph("\u2691", 1.0))); });
  ignoreErrors([&] { box("pic_uwh").setPicture(plain(pixels(165), kNavy, glyph("\u2302", 1.0))); });
  ignoreErrors([&] {
    Canvas badge(pixels(495), pixels(195));
    badge.fillRect(0, 0, badge.width(), badge.height(), kRed, 3);
    badge.text(0, 0, badge.width(), badge.height(), "NO REQ", kWhite, badge.height() * 0.7, true);
    box("picNoReq").setPicture(badge.picture());
  });
  ignoreErrors([&] {
    Canvas dot(pixels(120), pixels(90));
    dot.ellipse(0, 0, dot.width(), dot.height(), kAmber);
    box("Picture8").setPicture(dot.picture());
  });
  const int icon = pixels(240);
  ignoreErrors([&] { box("p1").setPicture(statusPicture(1).scaled(icon, icon)); });
  ignoreErrors([&] { box("p2").setPicture(statusPicture(0).scaled(icon, icon)); });
  ignoreErrors([&] {
    Canvas consume(icon, icon);
    consume.ellipse(1, 1, icon - 2, icon - 2, rgb(249, 254, 128), kDark, 1);
    consume.text(0, 0, icon, icon, "C", kDark, icon * 0.6, true);
    box("p3").setPicture(consume.picture());
  });

  // The picture buttons.
  const int big = pixels(480) - 8;
  const Face faces[] = {
      {"Command2", kRed,
       [](Canvas& c, double x, double y, double s, std::int32_t col) { power(c, x, y, s, col, kRed); }},
      {"Command11", kBlue, glyph("\u271A")},
      {"Command12", kBlue, glyph("\u270E")},
      {"Command13", kRed, bin},
      {"Command14", kBlue, copies},
      {"Command25", kBlue, glyph("ab", 0.6)},
      {"Command16", kGrey, glyph("\u2699", 0.95)},
      {"Command35", kGreen, importTray},
      {"Command36", kTeal, glyph("\u21BB", 0.95)},
      {"Command46", kRed, calendar},
      {"Command5", kTeal, chain},
      {"Command26", kAmber, glyph("\u00B1", 0.95)},
      {"Command15", kNavy, glyph("\u2302", 1.0)},
      {"Command19", kNavy, shelves},
      {"Command10", kPurple, page},
      {"Command52", kPurple, printer},
      {"Command7", kTeal, magnifier},
      {"Command43", kBlue, glyph("?", 0.9)},
      {"Command6", kGreen, glyph("\u21C4", 0.95)},
      {"Command3", kPurple, listLines},
      {"Command4", kTeal, glyph("\u21CB", 0.95)},
      {"Command21", kGreen, bars},
      {"Command22", kGreen, glyph("\u03A3", 0.85)},
      {"Command23", kNavy, hierarchy},
      {"Command45", kGrey,
       [](Canvas& c, double x, double y, double s, std::int32_t col) { attachment(c, x, y, s, col, false); }},
      {"Command50", kAmber,
       [](Canvas& c, double x, double y, double s, std::int32_t col) { attachment(c, x, y, s, col, true); }},
      {"Command24", kBlue, glyph("i", 0.85)},
      {"Command31", kBlue, clipboard},
      {"Command8", kPurple, printer},
      {"Command37", kAmber, glyph("\u2709", 0.9)},
      {"Command41", kRed, reorder},
      {"Command20", kTeal, glyph("\u2691", 0.9)},
      {"Command1", kGreen, glyph("\u260E", 0.9)},
      {"Command9", kWhite, hazard},
  };
  for (const Face& f : faces)
    ignoreErrors([&] { w.button(f.button).setPicture(tile(big, f.colour, f.draw)); });
  ignoreErrors([&] { w.button("Command28").setPicture(tile(big, kGrey, faces[24].draw)); });
  ignoreErrors([&] {
    w.button("Command17").setPicture(stockButton(ui::toPixelsX(2300), pixels(680) - 8, true));
    w.button("Command18").setPicture(stockButton(ui::toPixelsX(2300), pixels(680) - 8, false));
  });

  // The small buttons: pictograms without a tile.
  const int reset = pixels(330) - 8;
  for (const char* b : {"Command30", "Command32", "Command34", "Command33", "Command40", "Command38"})
    ignoreErrors([&] { w.button(b).setPicture(plain(reset, kNavy, glyph("\u21BA", 1.0))); });
  ignoreErrors([&] { w.button("Command39").setPicture(plain(reset, kNavy, glyph("\u2692", 1.0))); });
  ignoreErrors(
      [&] { w.button("Command27").setPicture(plain(pixels(250) - 4, kAmber, glyph("\u2605", 1.0))); });
  ignoreErrors(
      [&] { w.button("Command29").setPicture(plain(pixels(345) - 8, kNavy, glyph("\u21C5", 1.0))); });
  const int tiny = pixels(255) - 5;
  ignoreErrors([&] { w.button("Command53").setPicture(plain(tiny, kNavy, treeView)); });
  ignoreErrors([&] { w.button("Command54").setPicture(plain(tiny, kNavy, listLines)); });
  const int treeButton = pixels(280) - 6;
  ignoreErrors([&] { w.button("Command55").setPicture(plain(treeButton, kNavy, glyph("\u229E", 1.0))); });
  ignoreErrors([&] { w.button("Command56").setPicture(plain(treeButton, kNavy, glyph("\u229F", 1.0))); });
  ignoreErrors([&] { w.button("Command57").setPicture(plain(treeButton, kPurple, printer)); });
  ignoreErrors([&] { w.button("Command58").setPicture(plain(treeButton, kBlue, clipboard)); });

  // Where the catalogue has the meaning a button's tooltip names, its picture is the one every
  // window shows for that meaning, at the size drawn above.
  for (const std::string& name : w.controlNames())
    ignoreErrors([&] {
      if (w.control(name).kind() != ui::Kind::CommandButton || name == "Command17" || name == "Command18")
        return;
      ui::CommandButton& b = w.button(name);
      const std::string meaning = ui::meaningOfTip(b.ToolTipText());
      if (meaning.empty() || b.Picture().isNull()) return;
      const QPixmap face = ui::CatalogPicture(meaning, std::min(b.Picture().width(), b.Picture().height()));
      if (!face.isNull()) b.setPicture(face);
    });

  ignoreErrors([&] {
    ui::ImageList& images = w.imageList("ImageList1");
    images.Clear();
    for (const char* key : kTreeKeys) images.Add(key, treePicture(key));
  });
}

}  // namespace mainwindow
