/*
 * Draws or fetches the main window's pictures and puts them into its controls. One pass sets the
 * header, the placeholders and the badges, then walks a table for the picture buttons, and last
 * fills the tree's image list. Most sizes are given in twips and turned into pixels for the screen
 * in use. The steps are wrapped separately, so a control that is missing costs the pictures of its
 * own step and the pass goes on. The status picture is separate: it is returned to the caller and
 * touches no control.
 */
#include "mainwindow/mainpictures.h"

#include <algorithm>
#include <cmath>
#include <utility>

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
constexpr std::int32_t kRed = rgb(190, 55, 45);
constexpr std::int32_t kAmber = rgb(225, 140, 20);
constexpr std::int32_t kGrey = rgb(95, 100, 110);
constexpr std::int32_t kDark = rgb(40, 40, 40);
constexpr std::int32_t kWhite = rgb(255, 255, 255);

// The item tree's image list: each key and the meaning of its picture, in the list's order.
constexpr std::pair<const char*, const char*> kTreePictures[] = {
    {"CHILD", "item"},
    {"WAREHOUSE", "group-warehouse"},
    {"CLOCK", "group-expiry"},
    {"RULER", "group-unit"},
    {"GLOBAL", "group-usage"},
    {"MFG", "group-manufacturer"},
    {"CHILDBAD", "item-inactive"},
    {"PARTCON", "item-consumed"},
    {"STOCKMETHOD", "group-stock-method"},
    {"CONSIGNMENT", "group-consignment"},
    {"PARTTYPE", "group-item-type"},
    {"COSTCENTER", "group-cost-center"},
    {"GEAR", "equipment"},
    {"CHILDBADC", "item-inactive-consigned"},
    {"CHILDC", "item-consigned"},
    {"PARTCONC", "item-consumed-consigned"},
};
// All tree pictures share this size in pixels, 17 wide and 16 high; it is not scaled from twips.
constexpr QSize kTreePicture(17, 16);

// The picture buttons: the meaning of each button's picture and the button's face in twips (the
// picture is 8 pixels smaller than the face, or `margin` where given).
struct Face {
  // Must match the control's name in the window; a name that is not found is passed over when the
  // table is applied.
  const char* button;
  const char* meaning;
  double twips;
  // Pixels taken off the face, both sides together. Rows that leave it out get 8; the smaller
  // faces give their own value.
  int margin = 8;
};
// At 96 dots per inch a pixel is 15 twips, so a face of 480 is 32 pixels and its picture 24. A
// face of 255 with margin 5 is 17 pixels and its picture 12. To change a button's picture, change
// its meaning here.
constexpr Face kFaces[] = {
    {"Command2", "exit", 480},         {"Command11", "add", 480},          {"Command12", "edit", 480},
    {"Command13", "delete", 480},      {"Command14", "copy", 480},         {"Command25", "rename", 480},
    {"Command16", "admin", 480},       {"Command35", "import", 480},       {"Command36", "refresh", 480},
    {"Command46", "calendar", 480},    {"Command5", "link", 480},          {"Command26", "adjust", 480},
    {"Command15", "warehouse", 480},   {"Command19", "location", 480},     {"Command10", "report", 480},
    {"Command52", "print", 480},       {"Command7", "find", 480},          {"Command43", "help", 480},
    {"Command6", "transfer", 480},     {"Command3", "history", 480},       {"Command4", "substitute", 480},
    {"Command21", "levels", 480},      {"Command22", "onhand", 480},       {"Command23", "hierarchy", 480},
    {"Command28", "attachment", 480},  {"Command24", "details", 480},      {"Command31", "copy", 480},
    {"Command8", "print", 480},        {"Command37", "email", 480},        {"Command41", "reorder", 480},
    {"Command20", "consignment", 480}, {"Command1", "order", 480},         {"Command9", "hazard", 480},
    // Held for the attachments button: its picture without and with attachments.
    {"Command45", "attachment-none", 480}, {"Command50", "attachment-some", 480},
    // The filter rows' reset buttons and the small buttons of the panes.
    {"Command30", "showall", 330},     {"Command32", "showall", 330},      {"Command34", "showall", 330},
    {"Command33", "showall", 330},     {"Command40", "showall", 330},      {"Command38", "showall", 330},
    {"Command39", "filter", 330},      {"Command27", "reminder", 250, 4},  {"Command29", "relations", 345},
    {"Command53", "hierarchy", 255, 5}, {"Command54", "list", 255, 5},     {"Command55", "expand", 280, 6},
    {"Command56", "collapse", 280, 6}, {"Command57", "print", 280, 6},     {"Command58", "copy", 280, 6},
};

// Uses the vertical scale for widths as well as heights, which keeps square faces square. The
// result is at least 1, so that no canvas is asked for with a size of zero.
int pixels(double twips) {
  return std::max(1, ui::toPixelsY(twips));
}

// The wide check-in and check-out buttons: the stock arrow on its tile and the word.
QPixmap stockButton(int width, int height, bool checkIn) {
  // Everything inside the button is derived from its height. At 37 pixels the tile is 29 (0.78 of
  // the height, rounded), its top is at 4 and the word starts at 45.
  Canvas c(width, height);
  const int side = static_cast<int>(std::lround(height * 0.78));
  c.drawPicture(8, (height - side) / 2, ui::CatalogPicture(checkIn ? "stock-in" : "stock-out", side));
  // The text box ends 4 pixels before the right edge: it starts at side + 16 and is width - side -
  // 20 wide.
  c.text(side + 16, 0, width - side - 20, height, checkIn ? "CHECK-IN" : "CHECK-OUT", kDark, height * 0.3, true,
         0);
  return c.picture();
}

}  // namespace

// Any value but 1 and 0, such as -1 or 2, gives the unknown picture, so a caller need not check
// the range.
QPixmap statusPicture(int state) {
  return ui::CatalogPicture(state == 1 ? "operational" : state == 0 ? "not-operational" : "status-unknown",
                            QSize(19, 15));
}

void applyMainWindowPictures(ui::Form& w) {
  using host::ignoreErrors;
  // The return type is spelled out so that the lambda gives the control itself and not a copy. It
  // is called inside ignoreErrors, where a missing box does no harm.
  const auto box = [&](const char* name) -> ui::PictureBox& { return w.picture(name); };

  ignoreErrors([&] { box("Picture3").setPicture(host::headerLogo(pixels(1275), pixels(930))); });
  ignoreErrors([&] { box("Picture5").setPicture(host::bannerPicture(pixels(3120), pixels(720))); });
  ignoreErrors([&] {
    // The canvas takes the size of the box, 85 by 33 pixels at 96 dots per inch. The image browser
    // launcher copies this picture into its own window.
    Canvas fade(pixels(1275), pixels(495));
    fade.gradientRect(0, 0, fade.width(), fade.height(), kNavy, rgb(235, 238, 243), false);
    box("picFade").setPicture(fade.picture());
  });
  ignoreErrors([&] {
    // The width is a fixed 3000 pixels, while the height is converted from twips.
    Canvas strip(3000, pixels(495));
    strip.gradientRect(0, 0, 3000, strip.height(), rgb(246, 247, 250), rgb(214, 220, 230), true);
    box("Picture4").setPicture(strip.picture());
  });
  ignoreErrors([&] {
    // Image1 and Image3 share one placeholder. The loading picture below has the same size and
    // background, so changing from one to the other moves nothing.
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
  // Each box is its own step, so a failure on the first still lets the second get its picture.
  for (const char* name : {"picLoad1", "picLoad2"})
    ignoreErrors([&] { box(name).setPicture(ui::CatalogPicture("busy", pixels(225))); });
  ignoreErrors([&] { box("pic_consign").setPicture(ui::CatalogPicture("consigned", pixels(165))); });
  ignoreErrors([&] { box("pic_uwh").setPicture(ui::CatalogPicture("warehouse-cost-center", pixels(165))); });
  // The lettering is sized from the badge: at 13 pixels high it is 9.1, which keeps the words
  // inside the red.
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
  // One square size for the three icons below, 16 pixels at 96 dots per inch.
  const QSize icon(pixels(240), pixels(240));
  ignoreErrors([&] { box("p1").setPicture(ui::CatalogPicture("operational", icon)); });
  ignoreErrors([&] { box("p2").setPicture(ui::CatalogPicture("not-operational", icon)); });
  ignoreErrors([&] { box("p3").setPicture(ui::CatalogPicture("consume", icon)); });

  // The margin is taken off after the conversion, so it stays the same number of pixels at any
  // screen scale. A row that fails does not stop the rows after it.
  for (const Face& f : kFaces)
    ignoreErrors([&] { w.button(f.button).setPicture(ui::CatalogPicture(f.meaning, pixels(f.twips) - f.margin)); });
  ignoreErrors([&] {
    // These two are too wide for the table, which holds square faces. The height loses the usual 8
    // pixels; the width is converted on the horizontal scale.
    w.button("Command17").setPicture(stockButton(ui::toPixelsX(2300), pixels(680) - 8, true));
    w.button("Command18").setPicture(stockButton(ui::toPixelsX(2300), pixels(680) - 8, false));
  });

  ignoreErrors([&] {
    ui::ImageList& images = w.imageList("ImageList1");
    // Emptied first, so that applying the pictures again does not add the same keys twice. The
    // list then has the order of kTreePictures, so moving a row there also moves its position
    // here.
    images.Clear();
    for (const auto& [key, meaning] : kTreePictures) images.Add(key, ui::CatalogPicture(meaning, kTreePicture));
  });
}

}  // namespace mainwindow
