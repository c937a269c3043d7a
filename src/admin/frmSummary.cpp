/*
 * Fills a fixed list of captions with row counts while the window loads. kCounts pairs each value
 * label with its query, and Form_Load runs them one after another over a single database
 * connection. Every step ignores its own errors, so the window opens even without the database,
 * and a count that could not be read shows as 0.
 */
#include "admin/frmSummary.h"

#include <optional>

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "vb/strings.h"

namespace admin {

namespace {

using K = ui::Kind;

// Alignment=1 sets the captions flush right: they end at 4920 (120 + 4800), just before the values
// at 5040.
#define CAPTION "Container=Picture2;Alignment=1;FontName=Arial;FontSize=8.25;FontBold=1;BackStyle=0"
#define VALUE "Container=Picture2;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;BackStyle=0"
// Expands to two array entries, a caption and its value label, which is why the braces look
// unbalanced in the middle. The rows stand 270 twips apart, from 120 to 3360.
#define ROW(caption, captionName, valueName, top)                   \
  {K::Label, captionName, caption, 120, top, 4800, 255, CAPTION}, { \
    K::Label, valueName, "N/A", 5040, top, 1100, 255, VALUE         \
  }

// The window is 5505 high and its border is fixed, so the three st_ pictures at top 5760 lie below
// its visible area.
const ui::FormSpec kForm{"frmSummary", "Summary Report", 6435, 5505,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind             name          caption   left   top  width height settings
  {K::Shape,         "Shape1",     "",       -120, -120,  6675, 1080, "BackStyle=1;BackColor=&H00FFFFFF&;BorderColor=&H00FFFFFF&"},
  {K::PictureBox,    "Picture1",   "",          0,    0,  1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,    "Picture4",   "",       2330,  300,  4000,  315, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,    "picFade",    "",          0,  960,  6555,  195, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",   "",        120, 1200,  6195, 3735, "BorderStyle=1;BackColor=&H00FFFFFF&"},
  ROW("Number of Items (Part Numbers):",  "Label47", "Label8",  120),
  ROW("Number of Alternate Relations:",   "Label1",  "Label9",  390),
  ROW("Number of Lead Times:",            "Label2",  "Label10", 660),
  ROW("Number of Substitute Relations:",  "Label4",  "Label11", 930),
  ROW("Number of Warehouses:",            "Label3",  "Label12", 1200),
  ROW("Number of Inventory Collections:", "Label16", "Label13", 1470),
  ROW("Number of Reserved Items:",        "Label18", "Label14", 1740),
  ROW("Number of Item Types:",            "Label19", "Label15", 2010),
  ROW("Number of Sub-Types:",             "Label24", "Label25", 2280),
  ROW("Number of MFR/Vendor Relations:",  "Label6",  "Label20", 2550),
  ROW("Number of Stock Locations:",       "Label5",  "Label21", 2820),
  ROW("Number of Custom Reports:",        "Label7",  "Label22", 3090),
  ROW("Number of Attachments:",           "Label17", "Label23", 3360),
  {K::CommandButton, "Command15",  "",       5735, 4980,   580,  480, "Cancel=1;BackColor=&H00FFFFFF&;ToolTipText=Click to close the summary report."},
  {K::PictureBox,    "st_operational",    "", 120, 5760, 285, 225, "BorderStyle=0"},
  {K::PictureBox,    "st_nonoperational", "", 480, 5760, 285, 225, "BorderStyle=0"},
  {K::PictureBox,    "st_unknown",        "", 840, 5760, 285, 225, "BorderStyle=0"},
};
// clang-format on
TALLIMAR_FORM(frmSummary)

struct Count {
  // The name must be that of a value label in kControls, and the query must return its figure in a
  // column called CNT.
  const char* label;
  const char* sql;
};

// The label numbers do not follow the rows on screen: the sub-types use Label25, between Label15
// and Label20. count(item) leaves out rows whose item is Null, while count(*) takes every row.
const Count kCounts[] = {
    {"Label8", "Select count(item) as CNT from GItems"},
    {"Label9", "Select count(*) as CNT from gAssoc"},
    {"Label10", "Select count(*) as CNT from gLeadTimes"},
    {"Label11", "Select count(*) as CNT from gSubs"},
    {"Label12", "Select count(*) as CNT from gWH"},
    {"Label13", "Select count(*) as CNT from Inventory"},
    {"Label14", "Select count(*) as CNT from InvReserved"},
    {"Label15", "Select count(*) as CNT from ItemType"},
    {"Label25", "Select count(*) as CNT from SubType"},
    {"Label20", "Select count(*) as CNT from MfgVend"},
    {"Label21", "Select count(*) as CNT from StockLoc"},
    {"Label22", "Select count(*) as CNT from Reports"},
    {"Label23", "Select count(*) as CNT from Attach"},
};

}  // namespace

frmSummary::frmSummary() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command15_Click", [this] { Command15_Click(); });
}

void frmSummary::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("picFade")); });
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", picture("Picture1")); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture4")); });
  // The optional lets the connection outlive the lambda that opens it. If opening fails it stays
  // empty, and value() below throws for each query instead of using a missing database; with that
  // error ignored, the row keeps its "0".
  std::optional<dao::Database> db;
  host::ignoreErrors([&] {
    db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false, dao::connectString());
  });
  // Each query has its own guard, so a table that cannot be read costs only its own figure.
  for (const Count& count : kCounts) {
    std::string value = "0";
    host::ignoreErrors([&] {
      dao::Recordset rs = db.value().OpenRecordset(count.sql);
      if (!rs.EOF_()) {
        const std::string text = vb::Trim(shared::textOf(rs["CNT"].Value()));
        // A blank result keeps the "0". The text is taken over before rs.Close(), so an error on
        // closing does not lose a count already read.
        if (!text.empty()) value = text;
      }
      rs.Close();
    });
    // Runs whether or not the query worked, and so replaces the "N/A" that the label starts with.
    host::ignoreErrors([&] { label(count.label).setCaption(value); });
  }
}

void frmSummary::Command15_Click() {
  Unload();
}

}  // namespace admin
