/*
 * Searches the single item database for a phrase and lists the matching rows. Command1_Click puts
 * up a busy notice, reads gItems row by row inside runDataRoutine and lets itemRowMatches judge
 * each row by the phrase, CatalogFields and the three check boxes. Clicking a result passes its
 * text to ShowItemInMainWindow without closing this window here. Command2_Click reopens the window
 * modeless and on top, and Command4_Click goes on to the multiple-site search, lending it this
 * window's pictures.
 */
#include "search/frmSearch.h"

#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "search/frmMultiSearch.h"
#include "search/showitem.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace search {

// Column names of gItems, handed to itemRowMatches as the fields to look in. The rows come from
// SELECT *, so each name has to be a column there; the multiple-site search has a list of its own.
const char* const CatalogFields[16] = {"Item",           "Desc",      "ItemType",      "SubType",
                                       "Weight",         "Volume",    "UnitofMeasure", "Cost",
                                       "Currency",       "Consigned", "CostCenter",    "Notes",
                                       "ConsignDetails", "StockMeth", "OrderDetails",  "HazMatDetails"};

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmSearch", "Search", 7395, 6510,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                                               left   top  width height settings
  {K::Shape,        "Shape1",   "",                                                    -120,  -120, 7635, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture2", "",                                                       0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1", "",                                                    4935,   330, 2265,  300, "BorderStyle=0"},
  {K::PictureBox,   "Picture11","",                                                    -120,   960, 7635,  135, "BorderStyle=0"},
  {K::Label,        "Label2",   "Enter Search Word/Phrase:",                            120,  1230, 2400,  255, TEXT "FontBold=1"},
  {K::TextBox,      "Text1",    "",                                                     120,  1500, 6375,  315, "MaxLength=30;ToolTipText=Enter your search word / phrase here."},
  {K::CommandButton,"Command1", "",                                                    6615,  1410,  580,  480, "Default=1;ToolTipText=Click to perform search."},
  {K::CheckBox,     "Check1",   "+Search MFR/Vendors",                                  120,  1950, 2200,  255, "FontName=Arial;FontSize=8.25;ToolTipText=Search manufacturer & vendor details."},
  {K::CheckBox,     "Check2",   "+Search Inventory",                                   2400,  1950, 2000,  255, "FontName=Arial;FontSize=8.25;ToolTipText=Search inventory."},
  {K::CheckBox,     "Check3",   "+Search Relationships.",                              4500,  1950, 2400,  255, "FontName=Arial;FontSize=8.25;ToolTipText=Search relationships."},
  {K::Label,        "Label1",   "Record(s) that contain your Search Word/Phrase:",      120,  2340, 5000,  255, TEXT "FontBold=1"},
  {K::ListBox,      "List1",    "",                                                     120,  2610, 7075, 3000, "Sorted=1"},
  {K::Label,        "Label4",   "0 Matches",                                            120,  5730, 2500,  255, TEXT "ToolTipText=Indicates the number of matches that were found from your search."},
  {K::PictureBox,   "Picture4", "",                                                    2700,  5700,  240,  240, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label3",   "Searching... Please wait.",                           3000,  5730, 2500,  255, TEXT "FontBold=1;FontItalic=1;Visible=0"},
  {K::CommandButton,"Command4", "",                                                    5295,  5730,  580,  480, "ToolTipText=Click to perform multi-site search."},
  {K::CommandButton,"Command2", "",                                                    5955,  5730,  580,  480, "ToolTipText=Click to detach search window."},
  {K::CommandButton,"Command15","",                                                    6615,  5730,  580,  480, "Cancel=1;ToolTipText=Click to close the search window."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmSearch)

std::string field(const dao::Recordset& rs, const char* name) {
  return shared::textOf(rs[name].Value());
}

}  // namespace

frmSearch::frmSearch() : Form(kForm, kControls) {
  // Event names are the control's name, an underscore and the event, so renaming a control in
  // kControls means renaming it here too.
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("List1_Click", [this] { List1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
}

void frmSearch::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  // The multiple-site search is offered only when the host has a site path; a path of blanks
  // counts as none.
  host::ignoreErrors([&] { button("Command4").setVisible(!vb::Trim(host::ctx().SitePath).empty()); });
  host::ignoreErrors([&] {
    // Acts only at 120 dpi, where a pixel is 1440 / 120 = 12 twips. The picture keeps its size and
    // ends 190 twips short of the right edge: 7395 - 2265 - 190 puts its left at 4940.
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& p = picture("Picture1");
    p.Move(Width() - p.Width() - 190, 360, p.Width(), p.Height());
  });
}

void frmSearch::Command1_Click() {
  phrase_ = vb::UCase(asStoredText(text("Text1").Text()));
  ui::ListBox& results = list("List1");
  // Has its own guard, because a notice that cannot be shown should not stop the search.
  auto busy = [&](bool shown) {
    host::ignoreErrors([&] {
      label("Label3").setVisible(shown);
      picture("Picture4").setVisible(shown);
    });
  };
  const PhraseTests tests{check("Check1").Value() == 1, check("Check2").Value() == 1,
                          check("Check3").Value() == 1};
  auto idle = [&] {
    busy(false);
    host::ignoreErrors([&] { setMousePointer(ui::vbArrow); });
  };
  host::DataRoutine routine{"VM124", "Retrieval Error", "Could not retrieve data from database."};
  routine.report = host::Report::None;
  // The notice is drawn before the search's attempt opens: nothing yields inside it.
  busy(true);
  ui::DoEvents();
  host::ignoreErrors([&] { setMousePointer(ui::vbHourglass); });
  const bool done = host::runDataRoutine(routine, [&] {
    results.Clear();
    // Database and recordset live inside the lambda, so both are gone before the caption, the text
    // box or an error box is touched.
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("SELECT * from gItems");
    // Entries read like "AB-12: Bolt", the form that List1_Click hands on unchanged to
    // ShowItemInMainWindow.
    for (; !rs.EOF_(); rs.MoveNext())
      if (itemRowMatches(db, rs, CatalogFields, phrase_, tests))
        results.AddItem(field(rs, "Item") + ": " + field(rs, "Desc"));
  });
  if (!done) {
    // Notice and hourglass go before the error box, which would otherwise hold them on the screen
    // until it is answered. The phrase stays in the box for another try.
    idle();
    routine.report = host::Report::LogThenBox;  // reported once the notice is hidden
    host::reportDataError(routine);
    return;
  }
  busy(false);
  host::ignoreErrors([&] { label("Label4").setCaption(matchCountCaption(results.ListCount())); });
  host::ignoreErrors([&] { setMousePointer(ui::vbArrow); });
  host::ignoreErrors([&] { text("Text1").setText(""); });
  host::ignoreErrors([&] { text("Text1").SetFocus(); });
}

void frmSearch::List1_Click() {
  std::string entry;
  // If the list cannot be read, entry stays empty and is passed on like that.
  host::ignoreErrors([&] { entry = list("List1").Text(); });
  ShowItemInMainWindow(entry);
}

void frmSearch::Command2_Click() {
  // A form that is up modally has to close before it can be shown modeless. The object is used
  // again right after, so Unload must leave it alive.
  host::ignoreErrors([&] { Unload(); });
  host::ignoreErrors([&] {
    // Set after the unload, so that the changes apply to the window about to appear; the button is
    // disabled because that window is already detached.
    button("Command2").setEnabled(false);
    catalog::copyMainWindowPicture("Picture3", picture("Picture2"));
    Show(ui::vbModeless);
    setTopMost(true);
  });
}

void frmSearch::Command4_Click() {
  host::ignoreErrors([&] {
    frmMultiSearch& multi = ui::form<frmMultiSearch>();
    // The pictures are handed over before Show, since a modal Show returns only when the window
    // has closed.
    multi.picture("Picture2").setPicture(picture("Picture2").Picture());
    multi.picture("Picture11").setPicture(picture("Picture11").Picture());
    multi.Show(ui::vbModal);
  });
}

void frmSearch::Command15_Click() {
  host::ignoreErrors([&] { Unload(); });
}

}  // namespace search
