/*
 * Shows the pictures of the items picked by the main window's filters as a scrolling sheet of
 * thumbnails. The first activation calls LoadThumbnails, which turns the filter texts into SQL
 * through thumbnailQuery, reads the rows, sizes the squares by their number and loads one Image1
 * control per row. It yields after each picture, so other events, even closing the window, can
 * arrive in the middle of the pass; loading_ and searchState().ImagesLoaded keep it from starting
 * twice. Each thumbnail's tool tip holds its "item: description" text, which the click handlers
 * read back.
 */
#include "search/frmPicSearch.h"

#include "admin/frmDataZoom.h"
#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "details/frmBigLogo.h"
#include "host/retry.h"
#include "search/searchstate.h"
#include "shared/launch.h"
#include "ui/canvas.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace search {

namespace {

using K = ui::Kind;

constexpr int kViewWidth = 13095;

const ui::FormSpec kForm{
    "frmPicSearch", "Image Browser", 13305, 8760,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                                  left   top  width height settings
  {K::Shape,        "Shape1",   "",                                      -120,  -120, 13545, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture3", "",                                         0,     0,  1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture5", "",                                     11045,   330,  2055,  300, "BorderStyle=0"},
  {K::PictureBox,   "picFade",  "",                                      -120,   960, 13545,  135, "BorderStyle=0"},
  {K::Label,        "Label12",  "Click an image to view corresponding Item (Part Number) / Double-Click on the image to jump to item.",
                                                                           120,  1140, 13000,  255, TEXT "FontBold=1"},
  {K::PictureBox,   "Picture1", "",                                        30,  1425, 13215, 6735, "BorderStyle=1"},
  {K::PictureBox,   "Picture2", "",                                        30,    30, 13095, 6615, "BorderStyle=0;Container=Picture1"},
  {K::PictureBox,   "picHolder","",                                       120,     0, 12600, 6480, "BorderStyle=0;Container=Picture2"},
  {K::Image,        "Image1(0)","",                                         0,     0,  1000, 1000, "Visible=0;Container=picHolder"},
  {K::VScrollBar,   "VScroll1", "",                                     12840,     0,   255, 6615, "Max=0;SmallChange=1000;LargeChange=2000;Container=Picture2"},
  {K::Image,        "Image2",   "",                                         0,     0,  2970, 2970, "Visible=0"},
  {K::PictureBox,   "Picture4", "",                                      4650,  4200,  3975,  900, "Visible=0;BorderStyle=1"},
  {K::Label,        "Label1",   "Loading images....",                     120,    60,  3600,  255, TEXT "FontBold=1;Container=Picture4"},
  {K::ProgressBar,  "pb1",      "",                                       120,   420,  3660,  300, "Container=Picture4"},
  {K::Label,        "Label20",  "0",                                      120,  8220,  1000,  255, TEXT "ToolTipText=Displays the number of images."},
  {K::Label,        "Label2",   "",                                      1200,  8220, 10000,  255, TEXT "FontBold=1;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture6", "",                                     11985,  8190,   480,  480, "BorderStyle=0;ToolTipText=Zoom image."},
  {K::CommandButton,"Command5", "",                                     12585,  8190,   580,  480, "Cancel=1;ToolTipText=Click to close the image browser."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmPicSearch)

// The placeholder of a picture that cannot be loaded: a grey square with a frame.
QPixmap placeholder() {
  // 198 pixels fill the 2970 twips of Image2 at 15 twips per pixel.
  ui::Canvas c(198, 198);
  c.fillRect(0, 0, 198, 198, ui::rgb(224, 224, 224));
  c.frameRect(0, 0, 198, 198, ui::rgb(128, 128, 128), 2);
  c.text(0, 0, 198, 198, "?", ui::rgb(128, 128, 128), 48, true);
  return c.picture();
}

// A row copied out of the recordset, so that the slow drawing pass runs with the database closed.
// In the rows that are kept, path is trimmed and not empty.
struct Thumbnail {
  std::string item, desc, path;
};

}  // namespace

// The limits are inclusive: 20 pictures get sides of 4150, 21 get 2450. step is side plus the gap
// to the next thumbnail, 50 twips for up to 500 pictures and 10 above that.
ThumbnailSize thumbnailSize(long n) {
  if (n <= 20) return {4150, 4200};
  if (n <= 50) return {2450, 2500};
  if (n <= 100) return {1950, 2000};
  if (n <= 150) return {1580, 1630};
  if (n <= 200) return {1300, 1350};
  if (n <= 500) return {850, 900};
  if (n <= 1500) return {550, 560};
  return {300, 310};
}

ThumbnailQuery thumbnailQuery(const std::string& warehouse, const std::string& location,
                              const std::string& type, const std::string& company, const std::string& model) {
  // An empty text gives an empty sql, which LoadThumbnails takes as nothing to read. To leave a
  // filter open, a caller passes its All text, not an empty one.
  for (const std::string* s : {&warehouse, &location, &type, &company, &model})
    if (s->empty()) return {};
  const bool wh = warehouse != browser::AllWarehouses, loc = location != browser::AllLocations,
             it = type != browser::AllItemTypes, co = company != browser::AllCompanies,
             mo = model != browser::AllModels;
  if (!wh && !loc && !it && !co && !mo) return {"Select Distinct Item, Desc, ImagePath from gItems", {}};
  ThumbnailQuery q;
  std::string from = "gItems g", where;
  auto condition = [&](const std::string& text) { where += (where.empty() ? "" : " and ") + text; };
  // Inventory and MfgVend are joined only for a filter that needs them, because the join leaves
  // out items with no row there. Distinct folds an item with several stock rows back into one.
  if (wh || loc) {
    from += ", Inventory v";
    condition("v.Item = g.Item");
  }
  if (co || mo) {
    from += ", MfgVend m";
    condition("g.Item = m.mItem");
  }
  // Under all warehouses a location entry reads "s.<location> (w.<warehouse>)".
  std::string place = vb::Trim(location);
  // With place "s.A1 (w.MAIN)" the bracket is at 6, so Mid takes 3 characters from position 3, "A1
  // ", and the blank is trimmed when the value is bound.
  if (loc && vb::Left(place, 1) == "s") {
    const long open = vb::InStr(place, "(");
    place = open > 0 ? vb::Mid(place, 3, open - 3) : vb::Mid(place, 3);
  }
  // Adds a placeholder and its value in one step, which keeps q.values in the order of the
  // question marks. Warehouse MAIN and type TOOL give "v.Item = g.Item and v.Warehouse = ? and
  // g.ItemType = ?" with the values MAIN, TOOL.
  auto equal = [&](const std::string& column, const std::string& value) {
    condition(column + " = ?");
    q.values.push_back(value);
  };
  if (wh) equal("v.Warehouse", vb::UCase(vb::Trim(warehouse)));
  if (loc) equal("v.StockLoc", vb::UCase(vb::Trim(place)));
  if (it) equal("g.ItemType", vb::UCase(vb::Trim(type)));
  if (co) equal("m.CompName", vb::UCase(vb::Trim(company)));
  if (mo) equal("m.Model", vb::Trim(model));
  q.sql = "Select Distinct g.Item, g.Desc, g.ImagePath from " + from + " where " + where;
  return q;
}

frmPicSearch::frmPicSearch() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  // Lets the next opening load its pictures anew.
  on("Form_Unload", [] { searchState().ImagesLoaded = 0; });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Picture6_Click", [this] { Picture6_Click(); });
  on("Label2_Click", [this] { Label2_Click(); });
  on("Image1_Click", [this](ui::EventArgs& e) { Image1_Click(e.Index); });
  on("Image1_DblClick", [this](ui::EventArgs& e) { Image1_DblClick(e.Index); });
  // One handler serves both events, so the sheet also moves while the scroll bar is being dragged.
  // A bar value of 2500 puts the sheet's top at -2500.
  auto scrolled = [this] {
    host::ignoreErrors([&] { picture("picHolder").setTop(-scroll("VScroll1").Value()); });
  };
  on("VScroll1_Change", scrolled);
  on("VScroll1_Scroll", scrolled);
}

void frmPicSearch::Form_Load() {
  host::ignoreErrors([&] { image("Image2").setPicture(placeholder()); });
  host::ignoreErrors([&] {
    // 12 twips per pixel means 120 dpi, as an inch has 1440 twips.
    if (ui::TwipsPerPixelX() == 12)
      picture("Picture5")
          .Move(Width() - 2260, 390, picture("Picture5").Width(), picture("Picture5").Height());
  });
}

void frmPicSearch::Form_Activate() {
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture5")); });
  // An activation during the pass (a zoom window closing) never starts a second pass.
  if (searchState().ImagesLoaded == 1 || loading_) return;
  loading_ = true;
  host::ignoreErrors([&] { picture("Picture4").setVisible(true); });
  ui::DoEvents();
  host::ignoreErrors([&] { LoadThumbnails(); });
  loading_ = false;
  // The window may have been closed during the pass, so its controls are left alone unless it is
  // still loaded. ImagesLoaded is set only for a visible window; otherwise the next activation
  // loads again.
  if (!isLoaded()) return;
  host::ignoreErrors([&] { picture("Picture4").setVisible(false); });
  if (isLoaded() && Visible()) searchState().ImagesLoaded = 1;
}

void frmPicSearch::LoadThumbnails() {
  ui::Form& main = catalog::mainWindow();
  auto filter = [&](const char* name) {
    std::string t;
    host::ignoreErrors([&] { t = main.combo(name).Text(); });
    return t;
  };
  const ThumbnailQuery q = thumbnailQuery(filter("Combo1"), filter("Combo2"), filter("Combo3"),
                                          filter("Combo4"), filter("Combo6"));
  const std::string equipmentText = filter("Combo5");
  // Not part of the query: an equipment choice is checked row by row against gAssoc below.
  const std::string equipment =
      equipmentText == browser::AllEquipment ? "" : browser::itemOfEntry(equipmentText);
  std::vector<Thumbnail> rows;
  if (!q.sql.empty())
    host::ignoreErrors([&] {
      dao::Database db = shared::openItemDatabase();
      dao::Params params(q.values.begin(), q.values.end());
      dao::Recordset rs = db.OpenRecordset(q.sql, params);
      for (; !rs.EOF_(); rs.MoveNext()) {
        Thumbnail r{shared::textOf(rs["Item"].Value()), shared::textOf(rs["Desc"].Value()),
                    vb::Trim(shared::textOf(rs["ImagePath"].Value()))};
        // Skipped rows are not counted in n, so the thumbnail size depends on the number of
        // pictures to show.
        if (r.path.empty()) continue;
        if (!equipment.empty()) {
          dao::Recordset a = db.OpenRecordset("Select * from gAssoc where aItem = ? and AssocItem = ?",
                                              {vb::Trim(r.item), equipment});
          if (a.EOF_()) continue;
        }
        rows.push_back(std::move(r));
      }
    });
  const long n = static_cast<long>(rows.size());
  const ThumbnailSize size = thumbnailSize(n);
  ui::ProgressBar& bar = progress("pb1");
  host::ignoreErrors([&] {
    bar.setMin(0);
    // The extra 1 keeps the maximum above the minimum when there are no rows.
    bar.setMax(static_cast<double>(n + 1));
  });
  ui::PictureBox& sheet = picture("picHolder");
  ui::ScrollBar& scrollBar = scroll("VScroll1");
  sheet.setVisible(false);
  int x = 0, y = 0, k = 0;
  for (const Thumbnail& r : rows) {
    // DoEvents at the end of the previous round may have closed or hidden the window; loading more
    // controls into it must then stop.
    if (!isLoaded() || !Visible()) {
      host::ignoreErrors([&] { Unload(); });
      return;
    }
    // Numbers start at 1 because Image1(0) is the hidden template for the controls loaded here.
    ++k;
    host::ignoreErrors([&] { bar.setValue(k); });
    host::ignoreErrors([&] {
      ui::Image& thumb =
          static_cast<ui::Image&>(LoadControl("Image1(" + std::to_string(k) + ")", "Image1(0)"));
      if (!thumb.LoadPicture(r.path)) thumb.setPicture(image("Image2").Picture());
      thumb.setStretch(true);
      thumb.Move(x, y, size.side, size.side);
      // Image1_Click and Image1_DblClick use this text as the item's entry, so its form must stay
      // "item: description".
      thumb.setToolTipText(vb::Trim(r.item) + ": " + vb::Trim(r.desc));
      thumb.setVisible(true);
    });
    x += size.step;
    // Breaks the row when another thumbnail would come too close to the right edge. With a step of
    // 2500, x = 10000 gives 12900 and a fifth still fits; x = 12500 gives 15400 and starts a new
    // row.
    if (x + size.step + 400 >= kViewWidth) {
      x = 0;
      y += size.step;
      host::ignoreErrors([&] { sheet.setHeight(sheet.Height() + size.step); });
      host::ignoreErrors([&] { scrollBar.setMax(scrollBar.Max() + size.step); });
    }
    // Lets the progress bar redraw and a click on the close button through.
    ui::DoEvents();
  }
  host::ignoreErrors([&] { label("Label20").setCaption(std::to_string(k)); });
  sheet.setVisible(true);
  scrollBar.setVisible(true);
}

void frmPicSearch::Image1_Click(int index) {
  searchState().SelectedImageIndex = static_cast<std::int16_t>(index);
  host::ignoreErrors(
      [&] { label("Label2").setCaption(control("Image1(" + std::to_string(index) + ")").ToolTipText()); });
}

void frmPicSearch::Image1_DblClick(int index) {
  host::ignoreErrors([&] {
    const std::string text = control("Image1(" + std::to_string(index) + ")").ToolTipText();
    catalog::mainWindow().list("List2").setText(text);
  });
  host::ignoreErrors([&] { Unload(); });
}

void frmPicSearch::Picture6_Click() {
  // Label2 is filled only by a click on a thumbnail, so a blank caption means that no picture has
  // been chosen and the stored index must not be used.
  if (vb::Trim(label("Label2").Caption()).empty()) return shared::refuseMissingSelection();
  host::ignoreErrors([&] {
    const std::string element = "Image1(" + std::to_string(searchState().SelectedImageIndex) + ")";
    details::OpenImageZoom(image(element).Picture());
  });
}

void frmPicSearch::Label2_Click() {
  host::ignoreErrors([&] { admin::ShowDataZoom(label("Label2").Caption()); });
}

void frmPicSearch::Command5_Click() {
  host::ignoreErrors([&] { Unload(); });
}

}  // namespace search
