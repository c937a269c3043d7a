/*
 * Runs one phrase over the gItems table of each configured site and lists the matches with the
 * site's name in front. Command2_Click does the work in three passes: it collects the site folders
 * from the host's g_sdat.mdb, looks up their names, then opens each site's gTalm.mdb and puts
 * every row through itemRowMatches with three check boxes as switches. GetSiteOnHandTotal adds a
 * stock figure when Check4 is ticked. The whole search is one data routine, and the busy notice is
 * taken down after it on both the good and the bad path.
 */
#include "search/frmMultiSearch.h"

#include <vector>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "search/frmSearch.h"
#include "search/showitem.h"
#include "shared/onhandsum.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace search {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmMultiSearch", "Multiple Site Search", 7395, 6960,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// Ends in a semicolon because neighbouring string literals are joined: TEXT "FontBold=1" gives one
// settings string, and without the semicolon the last two settings would run together.
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                                               left   top  width height settings
  {K::Shape,        "Shape1",   "",                                                    -120,  -120, 7635, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture2", "",                                                       0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1", "",                                                    4935,   330, 2265,  300, "BorderStyle=0"},
  {K::PictureBox,   "Picture11","",                                                    -120,   960, 7635,  135, "BorderStyle=0"},
  {K::PictureBox,   "Picture3", "",                                                     120,  1230,  480,  480, "BorderStyle=0"},
  {K::Label,        "Label2",   "Enter Search Word/Phrase:",                            720,  1230, 2400,  255, TEXT "FontBold=1"},
  {K::TextBox,      "Text1",    "",                                                     720,  1500, 5775,  315, "MaxLength=30;ToolTipText=Enter your search word / phrase here."},
  {K::CommandButton,"Command2", "",                                                    6615,  1410,  580,  480, "Default=1;ToolTipText=Click to perform search."},
  {K::CheckBox,     "Check1",   "+Search MFR/Vendors",                                  120,  1950, 2200,  255, "FontName=Arial;FontSize=8.25;ToolTipText=Search manufacturer & vendor details."},
  {K::CheckBox,     "Check2",   "+Search Inventory",                                   2400,  1950, 2000,  255, "FontName=Arial;FontSize=8.25;ToolTipText=Search inventory."},
  {K::CheckBox,     "Check3",   "+Search Relationships.",                              4500,  1950, 2400,  255, "FontName=Arial;FontSize=8.25;ToolTipText=Search relationships."},
  {K::Shape,        "Shape2",   "",                                                     120,  2280, 7075,  330, "Shape=4;BackStyle=1;FillStyle=0;FillColor=&H00FFFF00&;BackColor=&H00FFFF00&"},
  {K::CheckBox,     "Check4",   "Include overall on-hand quantity for all matches.",    240,  2320, 6800,  255, "FontName=Arial;FontSize=8.25;BackColor=&H00FFFF00&"},
  {K::Label,        "Label1",   "Record(s) that contain your Search Word/Phrase:",      120,  2730, 5000,  255, TEXT "FontBold=1"},
  {K::ListBox,      "List1",    "",                                                     120,  3000, 7075, 3000, "Sorted=1"},
  {K::Label,        "Label4",   "0 Matches",                                            120,  6150, 2500,  255, TEXT "ToolTipText=Indicates the number of matches that were found from your search."},
  {K::PictureBox,   "Picture4", "",                                                    2700,  6120,  240,  240, "BorderStyle=0;Visible=0"},
  {K::Label,        "Label3",   "Searching... Please wait.",                           3000,  6150, 2500,  255, TEXT "FontBold=1;FontItalic=1;Visible=0"},
  {K::CommandButton,"Command1", "",                                                    6615,  6150,  580,  480, "Cancel=1;Picture=@close"},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmMultiSearch)

// The item fields of a site's rows, as the single-site search's without SubType.
constexpr const char* kSiteFields[] = {"Item",      "Desc",          "ItemType",     "Weight",
                                       "Volume",    "UnitofMeasure", "Cost",         "Currency",
                                       "Consigned", "CostCenter",    "Notes",        "ConsignDetails",
                                       "StockMeth", "OrderDetails",  "HazMatDetails"};

std::string field(const dao::Recordset& rs, const char* name) {
  return shared::textOf(rs[name].Value());
}

// One configured site, held as plain strings so that the searches can run after the configuration
// database is closed. id is text here and becomes a number only for the name lookup; name is
// filled in by the second pass.
struct Site {
  std::string folder, id, name;
};

}  // namespace

frmMultiSearch::frmMultiSearch() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
}

void frmMultiSearch::Form_Load() {
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture1")); });
}

std::string frmMultiSearch::GetSiteOnHandTotal(dao::Database& site, const std::string& item,
                                               bool expiredIssuable) {
  // Stays "UNKNOWN" if the read or the formatting throws, so one unreadable figure does not end
  // the search. The pattern shows one to three decimals: 12 as 12.0, 2.3456 as 2.346.
  std::string total = "UNKNOWN";
  host::ignoreErrors(
      [&] { total = ui::shownFormat(shared::issuableOnHand(site, item, expiredIssuable), "0.0##"); });
  return total;
}

void frmMultiSearch::Command2_Click() {
  // Upper-cased here as in the single-site search, so itemRowMatches gets its phrase in the same
  // form from both callers.
  phrase_ = vb::UCase(asStoredText(text("Text1").Text()));
  ui::ListBox& results = list("List1");
  const PhraseTests tests{check("Check1").Value() == 1, check("Check2").Value() == 1,
                          check("Check3").Value() == 1};
  const bool withOnHand = check("Check4").Value() == 1;
  const bool done = host::runDataRoutine({"VM264", "Retrieval Error", "Could not update database."}, [&] {
    // The notice has its own guard, so failing to draw it cannot fail the search. Refresh paints
    // it now, as none of the loops below calls DoEvents.
    host::ignoreErrors([&] {
      picture("Picture4").setVisible(true);
      label("Label3").setVisible(true);
      Refresh();
    });
    std::vector<Site> sites;
    results.Clear();
    {
      // The inner blocks end each database object's life early: the site recordset goes before the
      // name lookups start, and g_sdat.mdb before the first site is opened.
      dao::Database sdat = shared::openDataFile(host::ctx().HostSysPath, "g_sdat.mdb");
      {
        dao::Recordset rs =
            sdat.OpenRecordset("Select SiteID, Location from gSiteCfg where gAddin = 'Tallimar'");
        // A site row without a folder is left out, since the folder is what locates its database.
        for (; !rs.EOF_(); rs.MoveNext())
          if (const std::string folder = vb::Trim(field(rs, "Location")); !folder.empty())
            sites.push_back({folder, vb::Trim(field(rs, "SiteID")), ""});
      }
      for (Site& s : sites) {
        // The site's number, bound as the number it is.
        dao::Recordset rs =
            sdat.OpenRecordset("Select SiteName from gSites where SiteID = ?", {vb::Variant(vb::Val(s.id))});
        // A site missing from gSites is still searched, under the name "[Unknown]".
        s.name = rs.EOF_() ? "[Unknown]" : vb::Trim(field(rs, "SiteName"));
      }
    }
    // Only the on-hand figure is guarded by itself. An error in opening or reading a site leaves
    // this loop, and the whole search counts as failed.
    for (const Site& s : sites) {
      dao::Database db = shared::openDataFile(s.folder, "gTalm.mdb");
      // Each site's on-hand figure as its own main window shows it, by its own options.
      const bool expiredIssuable = withOnHand && shared::expiredLotsIssuableAt(s.folder);
      dao::Recordset rs = db.OpenRecordset("SELECT * from gItems");
      for (; !rs.EOF_(); rs.MoveNext()) {
        // The match test comes before the on-hand total, so that figure is worked out for matches
        // alone.
        if (!itemRowMatches(db, rs, kSiteFields, phrase_, tests)) continue;
        const std::string entry = field(rs, "Item") + ": " + field(rs, "Desc");
        // The site's name leads because the list is sorted, which keeps a site's lines together.
        // An example with the quantity is "North :: (12.0) -- AB-12: Bolt", without it "North ::
        // AB-12: Bolt".
        results.AddItem(withOnHand
                            ? s.name + " :: (" + GetSiteOnHandTotal(db, field(rs, "Item"), expiredIssuable) +
                                  ") -- " + entry
                            : s.name + " :: " + entry);
      }
    }
  });
  // The busy notice goes whether the search succeeded or failed (a failure was reported).
  const auto hideBusy = [&] {
    host::ignoreErrors([&] {
      picture("Picture4").setVisible(false);
      label("Label3").setVisible(false);
    });
  };
  // After a failure the phrase stays in the box for another try and the count caption is left
  // alone.
  if (!done) {
    hideBusy();
    return;
  }
  host::ignoreErrors([&] { text("Text1").setText(""); });
  host::ignoreErrors([&] { text("Text1").SetFocus(); });
  host::ignoreErrors([&] { label("Label4").setCaption(matchCountCaption(results.ListCount())); });
  hideBusy();
}

void frmMultiSearch::Command1_Click() {
  host::ignoreErrors([&] { Unload(); });
}

}  // namespace search
