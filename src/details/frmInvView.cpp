/*
 * Shows a read-only summary of one item, gathered from the item, relation, vendor and inventory
 * tables. fillSummary does the reading for both ways in and answers with an empty string or the
 * reason it failed. ShowItemSummary serves a host program: it shows the window modeless, so the
 * call can return 1 or 0. OpenItemSummary serves this program: it sets the shared ItemViewEmbedded
 * to 99 and shows the window modally, and the Close button sets the value back to 0. Clicks on the
 * captions zoom the value below them, and a click on the relation count opens the relations tree.
 */
#include "details/frmInvView.h"

#include <optional>
#include <utility>
#include <vector>

#include "admin/frmDataZoom.h"
#include "catalog/lookupstate.h"
#include "details/detailsstate.h"
#include "host/hostlog.h"
#include "host/logo.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/openers.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace details {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmInvView", "Item Details", 10230, 6705,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=2;BackColor=&H00E0E0E0&"};
// Captions and values come in pairs: a value label sits 120 twips to the right of its caption and
// 150 below it, as Label37 at 120, 120 and label19 at 240, 270. Move both together.
#define CAP "Container=Picture2;BackStyle=0;FontName=Arial;FontSize=6.75;FontBold=1"
// Ends without a semicolon, so a setting added after it, as for Label33, has to begin with one.
#define VAL \
  "Container=Picture2;BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;WordWrap=1"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name       caption                         left   top  width height settings
  {K::Shape,        "Shape1",   "",                             -120,  -120, 10470, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture3", "",                                0,     0, 1275,  930, "BorderStyle=0;BackColor=&H00800000&"},
  {K::PictureBox,   "Picture5", "",                             6200,   330, 3805,  300, "BorderStyle=0;BackColor=&H00800000&;Picture=@title;ForeColor=&H00FFFFFF&"},
  {K::PictureBox,   "picFade",  "",                                0,   960, 10230,  135, "BorderStyle=0"},
  {K::PictureBox,   "Picture2", "",                                0,  1140, 10230, 4800, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::Line,         "Line1",    "",                                0,  4200, 10230, 4200, "Container=Picture2"},
  {K::Label,        "Label37",  "Item (Part Number):",           120,   120, 4800,  180, CAP},
  {K::Label,        "label19",  "-",                             240,   270, 4800,  240, VAL},
  {K::Label,        "Label1",   "Description:",                  120,   600, 4800,  180, CAP},
  {K::Label,        "Label18",  "-",                             240,   750, 4800,  240, VAL},
  {K::Label,        "Label3",   "Item Type:",                    120,  1080, 4800,  180, CAP},
  {K::Label,        "Label21",  "-",                             240,  1230, 4800,  240, VAL},
  {K::Label,        "Label9",   "Weight:",                       120,  1560, 4800,  180, CAP},
  {K::Label,        "Label27",  "-",                             240,  1710, 4800,  240, VAL},
  {K::Label,        "Label11",  "Volume:",                       120,  2040, 4800,  180, CAP},
  {K::Label,        "Label29",  "-",                             240,  2190, 4800,  240, VAL},
  {K::Label,        "Label13",  "Unit of Measurement:",          120,  2520, 4800,  180, CAP},
  {K::Label,        "Label31",  "-",                             240,  2670, 4800,  240, VAL},
  {K::Label,        "Label2",   "Manufacturer(s) / Vendor(s):",  120,  3000, 4800,  180, CAP},
  {K::Label,        "Label4",   "-",                             240,  3150, 4800,  960, VAL},
  {K::Label,        "Label16",  "Parent Relationships:",         120,  4320, 9900,  180, CAP},
  {K::Label,        "Label33",  "-",                             240,  4470, 9900,  240, VAL ";ActsAsButton=1"},
  {K::Label,        "Label8",   "Active:",                      5160,   120, 4800,  180, CAP},
  {K::Label,        "Label10",  "-",                            5280,   270, 4800,  240, VAL},
  {K::Label,        "Label6",   "Stocking Method:",             5160,   600, 4800,  180, CAP},
  {K::Label,        "Label12",  "-",                            5280,   750, 4800,  240, VAL},
  {K::Label,        "Label5",   "Stock Locations:",             5160,  1080, 4800,  180, CAP},
  {K::Label,        "Label7",   "-",                            5280,  1230, 4800,  720, VAL},
  {K::Label,        "Label17",  "Notes:",                       5160,  2040, 4800,  180, CAP},
  {K::Label,        "Label40",  "-",                            5280,  2190, 4800, 1920, VAL},
  {K::CommandButton,"Command5", "",                             9510,  6105,  580,  480, "Cancel=1;Picture=@close"},
};
// clang-format on
#undef CAP
#undef VAL
TALLIMAR_FORM(frmInvView)

// Each caption label and the value label whose text its click zooms.
constexpr std::pair<const char*, const char*> kZoomLabels[] = {
    {"Label37", "label19"}, {"Label1", "Label18"},  {"Label3", "Label21"}, {"Label9", "Label27"},
    {"Label11", "Label29"}, {"Label13", "Label31"}, {"Label2", "Label4"},  {"Label16", "Label33"},
    {"Label8", "Label10"},  {"Label6", "Label12"},  {"Label5", "Label7"},  {"Label17", "Label40"}};

// The field values, company names and stock places pass through here, so notes appear in upper
// case as well, whatever their stored form.
std::string shown(const vb::Variant& value) {
  return vb::UCase(vb::Trim(shared::textOf(value)));
}

}  // namespace

frmInvView::frmInvView() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command5_Click", [this] { Command5_Click(); });
  // The handler runs long after the loop has ended, so it holds its own string copy of the value
  // label's name.
  for (const auto& [caption, value] : kZoomLabels)
    on(std::string(caption) + "_Click", [this, value = std::string(value)] { zoom(value); });
  // Label33 is a value label with a click of its own, which opens the tree; its caption Label16
  // zooms the same text like the other captions.
  on("Label33_Click", [this] { Label33_Click(); });
}

void frmInvView::zoom(const std::string& valueLabel) {
  host::ignoreErrors([&] { admin::ShowDataZoom(label(valueLabel).Caption()); });
}

void frmInvView::Label33_Click() {
  // Must match the text fillSummary writes for a count of zero. If the wording changes in one
  // place alone, an item without relations would open the tree.
  if (vb::UCase(vb::Trim(label("Label33").Caption())) == "NO RELATIONS") return;
  // No second summary and no edit start from the tree opened here.
  host::ignoreErrors([&] { ui::openWindow("frmRelationsHier", {label("label19").Caption()}); });
}

void frmInvView::Form_Load() {
  // A host request opens the summary without the main window: the logo is drawn here then.
  host::ignoreErrors([&] {
    ui::PictureBox& logo = picture("Picture3");
    catalog::copyMainWindowPicture("Picture3", logo);
    // Converts the design size to the pixels headerLogo is given, cutting off fractions: 1275 by
    // 930 twips are 85 by 62 pixels at 15 twips per pixel, and 106 by 77 at 12.
    const auto pixels = [](double twips) { return static_cast<int>(twips / ui::TwipsPerPixelX()); };
    // Tested after the copy, so a logo taken from the main window is kept and drawing is the
    // fallback.
    if (logo.Picture().isNull())
      logo.setPicture(host::headerLogo(pixels(logo.Width()), pixels(logo.Height())));
  });
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("picFade")); });
  host::ignoreErrors([&] {
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& title = picture("Picture5");
    // At 120 dpi the title is aligned to the right edge: 10230 - 3805 - 200 puts it at 6225, and
    // it moves up from 330 to 200.
    title.Move(Width() - title.Width() - 200, 200, title.Width(), title.Height());
    picture("Picture2").setWidth(Width() + 100);
  });
}

// Only the window closes, whether the link window or a host request opened it: a served program
// lives until its bus closes.
void frmInvView::Command5_Click() {
  Unload();
  // Ends the state OpenItemSummary began. It lives outside the window, so it can be reset after
  // Unload.
  detailsState().ItemViewEmbedded = 0;
}

namespace {

// Fills the window's value labels: "" when it did, else why not. The window is taken only for an
// item found: a window that an earlier request left open keeps its item otherwise.
std::string fillSummary(const std::string& item) {
  // Starts as the answer for a missing item and is cleared once the row is found. While it still
  // has text, an exception means that the item itself could not be read.
  std::string whyNot = "Item " + item + " does not exist.";
  try {
    dao::Database db = shared::openItemDatabase();
    // Held in an optional so that this recordset can be ended before the function does.
    std::optional<dao::Recordset> row(db.OpenRecordset("Select * from gItems where Item = ?", {item}));
    if (row->EOF_()) return whyNot;
    whyNot.clear();
    frmInvView& w = ui::form<frmInvView>();
    const std::pair<const char*, const char*> fields[] = {
        {"label19", "Item"},      {"Label18", "Desc"},   {"Label21", "ItemType"},
        {"Label27", "Weight"},    {"Label29", "Volume"}, {"Label31", "UnitofMeasure"},
        {"Label12", "StockMeth"}, {"Label10", "Active"}, {"Label40", "Notes"}};
    // Guarded column by column, so a value that cannot be read leaves its own label unchanged and
    // the rest are still filled.
    for (const auto& [label, column] : fields)
      host::ignoreErrors([&] { w.label(label).setCaption(shown((*row)[column].Value())); });
    // Releases the item's recordset before the next queries open theirs on the same database.
    row.reset();
    host::ignoreErrors([&] {
      std::string text = "NO RELATIONS";
      host::ignoreErrors([&] {
        dao::Recordset rs = db.OpenRecordset("Select count(*) as CNT from Relations where Child = ?", {item});
        // A count of "1" gives "1 RELATION", "3" gives "3 RELATIONS", and "0" keeps "NO
        // RELATIONS". The query looks for the item as Child, so it counts the item's parents, as
        // the caption says.
        const std::string count = rs.EOF_() ? "0" : shared::textOf(rs["CNT"].Value());
        if (count != "0") text = count + (count == "1" ? " RELATION" : " RELATIONS");
      });
      w.label("Label33").setCaption(text);
    });
    host::ignoreErrors([&] {
      std::vector<std::string> companies;
      dao::Recordset rs = db.OpenRecordset("Select CompName from MfgVend where mItem = ?", {item});
      for (; !rs.EOF_(); rs.MoveNext()) companies.push_back(shown(rs["CompName"].Value()));
      // The caption is set after the loop, so a read that breaks off halfway does not show a
      // partial list.
      w.label("Label4").setCaption(vb::Join(companies, ", "));
    });
    host::ignoreErrors([&] {
      std::vector<std::string> places;
      dao::Recordset rs =
          db.OpenRecordset("SELECT DISTINCT WAREHOUSE, STOCKLOC FROM INVENTORY WHERE ITEM = ?", {item});
      for (; !rs.EOF_(); rs.MoveNext())
        places.push_back("WH: " + shown(rs["WAREHOUSE"].Value()) + " SL: " + shown(rs["STOCKLOC"].Value()));
      w.label("Label7").setCaption(vb::Join(places, ", "));
    });
  } catch (...) {
    // Replaces the "does not exist" answer, which would be wrong for an item that could not be
    // looked up.
    if (!whyNot.empty()) whyNot = "Could not retrieve data from database. (" + host::handledErrorText() + ")";
  }
  return whyNot;
}

}  // namespace

// Fills the window without showing it and reduces the reason to true or false.
bool LoadItemSummary(const std::string& item) {
  return fillSummary(item).empty();
}

std::uint8_t ShowItemSummary(const std::string& item) {
  // The host's part number as items are stored: trimmed, upper case.
  if (const std::string whyNot = fillSummary(vb::UCase(vb::Trim(item))); !whyNot.empty()) {
    // The host receives a bare 0, so the log is where the reason can be found.
    host::WriteHostLog("ERROR: iView : " + whyNot);
    return 0;
  }
  frmInvView& w = ui::form<frmInvView>();
  // Modeless, because a modal window would hold the host's call until the user closed it.
  w.Show(ui::vbModeless);
  host::ignoreErrors([&] {
    // Switching topmost on and off again brings the window in front of the host's windows without
    // keeping it there.
    w.setTopMost(true);
    w.setTopMost(false);
  });
  return 1;
}

void OpenItemSummary(const std::string& item) {
  // Has to be set before the modal Show, which returns after the window has closed; set later, it
  // would undo the reset in Command5_Click.
  detailsState().ItemViewEmbedded = 99;
  LoadItemSummary(item);
  host::ignoreErrors([] { ui::form<frmInvView>().Show(ui::vbModal); });
}

}  // namespace details
