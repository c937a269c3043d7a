/*
 * Shows which database fields a report statement can use, in one list for the item database and
 * one for the transaction database. The two constant tables hold the text, entries() turns a table
 * into lines with tabs between field and description, and Form_Load puts the lines into the list
 * boxes. The number of tabs depends on the screen resolution, which Form_Load works out and passes
 * down. The logo in Picture3 is not set here; the report editor copies it in before it shows the
 * window.
 */
#include "reports/custom/frmSchema.h"

#include "host/retry.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmSchema", "Report Fields", 7350, 8175,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture4", "", 4785, 280, 2445, 420, "BorderStyle=0"},
    {K::PictureBox, "Picture5", "", -120, 960, 7590, 135, "BorderStyle=0"},
    {K::Label, "Label2", "Active Database Fields:", 120, 1200, 3000, 255, "FontBold=1;ForeColor=&H00800000&"},
    {K::PictureBox, "Picture1", "", 120, 1440, 7110, 3300, "BorderStyle=0"},
    {K::ListBox, "List1", "", 60, 60, 6990, 3180,
     "Container=Picture1;ScrollsSideways=1;ToolTipText=Fields available within active database."},
    {K::Label, "Label1", "Transaction Database:", 120, 4860, 3000, 255, "FontBold=1;ForeColor=&H00800000&"},
    {K::PictureBox, "Picture2", "", 120, 5100, 7110, 2295, "BorderStyle=0"},
    {K::ListBox, "List2", "", 60, 60, 6990, 2175,
     "Container=Picture2;ScrollsSideways=1;ToolTipText=Fields available within transaction database."},
    {K::CommandButton, "Command2", "", 6650, 7515, 580, 480, "Cancel=1;ToolTipText=Close report fields menu."},
};
// clang-format on

struct Field {
  // Display text in one piece: table name in brackets, then the field name and a code in
  // parentheses. Nothing here takes it apart, so a change affects only what the user reads.
  const char* reference;
  // Number of tab characters before the description. A tab runs to the next stop, so a short
  // reference needs more of them to reach the common column: "[gitems] - DAR (I)" has 4, "[gitems]
  // - Standard Cost (T50)" has 2.
  int tabs;
  const char* description;
  // A table row that leaves this out gets 0, and then the ordinary number of tabs holds at 120
  // dots per inch too.
  int tabs120 = 0;  // the run at 120 dots per inch, when it differs
};

// clang-format off
const Field kItemFields[] = {
    {"[attach] - PartNumber (T70)", 3, "Item (part number)"},
    {"[attach] - AttachTitle (T30)", 3, "Attachment title"},
    {"[attach] - AttachPath (T255)", 3, "Attachment path"},
    {"[attach] - AttachPic (I)", 3, "Attachment picture"},
    {"[gassoc] - aItem (T70)", 3, "Association key item"},
    {"[gassoc] - assocItem (T70)", 3, "Associated item"},
    {"[gitems] - Item (T70)", 3, "Item (part number)"},
    {"[gitems] - Desc (T255)", 3, "Item description"},
    {"[gitems] - ItemType (T255)", 3, "Item type"},
    {"[gitems] - SubType (T255)", 3, "Sub-type"},
    {"[gitems] - Weight (T20)", 3, "Weight"},
    {"[gitems] - Volume (T20)", 3, "Volume"},
    {"[gitems] - UnitofMeasure (T50)", 2, "Unit of measure"},
    {"[gitems] - Standard Cost (T50)", 2, "Cost"},
    {"[gitems] - Currency (T30)", 3, "Currency"},
    {"[gitems] - Consigned (T3)", 3, "Consignment indicator"},
    {"[gitems] - CostCenter (T40)", 3, "Cost center"},
    {"[gitems] - UseWHCC (T3)", 3, "Warehouse cost center indicator"},
    {"[gitems] - Active (T3)", 3, "Active flag"},
    {"[gitems] - Notes (M)", 3, "Notes", 4},
    {"[gitems] - StockMeth (T10)", 3, "Stocking method"},
    {"[gitems] - Expires (T3)", 3, "Expiration flag"},
    {"[gitems] - DAR (I)", 4, "Days after receipt value"},
    {"[gitems] - ConsignDetails (M)", 3, "Consigment details"},
    {"[gitems] - OrderDetails (M)", 3, "Ordering details"},
    {"[gitems] - HazMatDetails (M)", 3, "HazMat details"},
    {"[gitems] - ImagePath (T255)", 3, "Image path"},
    {"[gitems] - HazMatInd (T5)", 3, "HazMat indicators"},
    {"[gitems] - LastUpdated (T30)", 3, "Date last updated"},
    {"[gitems] - LastUpdatedBy (T30)", 2, "Last updated by"},
    {"[gleadtimes] - Lead time (T35)", 2, "Lead time"},
    {"[gsubs] - mItem (T70)", 3, "Item (part number)"},
    {"[gsubs] - altItem (T70)", 3, "Alternate item"},
    {"[gwh] - Warehouse (T50)", 3, "Warehouse"},
    {"[gwh] - CostCenter (T40)", 3, "Cost center"},
    {"[gwh] - Location (T50)", 3, "Location"},
    {"[gwh] - CreatedOn (T50)", 3, "Date created"},
    {"[gwh] - CreatedBy (T50)", 3, "Created by"},
    {"[gwh] - Locked (T50)", 3, "Locked"},
    {"[gwh] - State (T50)", 4, "State"},
    {"[inventory] - InvID (AN)", 3, "Inventory ID"},
    {"[inventory] - Item (T70)", 3, "Item (part number)"},
    {"[inventory] - Quantity (T50)", 3, "Quantity"},
    {"[inventory] - Warehouse (T50)", 2, "Warehouse"},
    {"[inventory] - Stockloc (T50)", 3, "Stock location"},
    {"[inventory] - ReorderPt (T10)", 3, "Reorder point"},
    {"[inventory] - ReorderQty (T10)", 2, "Reorder quantity"},
    {"[inventory] - MaxQty (T10)", 3, "Maximum quantity"},
    {"[inventory] - DateReceived (T30)", 2, "Date received"},
    {"[inventory] - UserReceived (T50)", 2, "User received"},
    {"[inventory] - Cost (T50)", 3, "Cost"},
    {"[invreserved] - Partnumber (T70)", 2, "Item"},
    {"[invreserved] - Quantity (T50)", 2, "Quantity", 3},
    {"[invreserved] - Wonumber (T50)", 2, "Work order number"},
    {"[invreserved] - Reservedate (T30)", 2, "Reserve date"},
    {"[itemtype] - Type (T50) ", 3, "Item type"},
    {"[mfgvend] - MItem (T70)", 3, "Associated item"},
    {"[mfgvend] - Type (T1)", 3, "Company type"},
    {"[mfgvend] - CompName (T75)", 3, "Manufacturer/Vendor name "},
    {"[mfgvend] - OrgPartNo (T50)", 3, "Manufacturer/Vendor part number"},
    {"[mfgvend] - Model (T50)", 3, "Model"},
    {"[mfgvend] - CPU (T50)", 3, "Cost per unit"},
    {"[mfgvend] - LeadTime (T50)", 3, "Lead time"},
    {"[mfgvend] - Active (T1)", 3, "Active flag"},
    {"[relations] - Parent (T255)", 3, "Parent item"},
    {"[relations] - Child (T255)", 3, "Child item"},
    {"[relations] - Qty (T100)", 3, "Child quantity"},
    {"[stockloc] - Stkloc (T50)", 3, "Stock location"},
    {"[stockloc] - Warehouse (T50)", 3, "Warehouse"},
};

// Shown in List2 in this order, as that list box is not declared as sorted; the same holds for the
// table above and List1. The xItem and xNew rows carry a fourth tab for 120 dots per inch, where
// three do not bring their descriptions into line.
const Field kTransactionFields[] = {
    {"[trans] - txID (AN)", 4, "Transaction ID"},
    {"[trans] - xDate (T20)", 3, "Date"},
    {"[trans] - xTime (T20)", 3, "Time"},
    {"[trans] - xUser (T50)", 3, "Account name"},
    {"[trans] - xType (T50)", 3, "Transaction type"},
    {"[trans] - xItem (T50)", 3, "Item (part number)", 4},
    {"[trans] - xFromWH (T50)", 3, "From warehouse"},
    {"[trans] - xFromST (T50)", 3, "From stock location"},
    {"[trans] - xToWH (T50)", 3, "To warehouse"},
    {"[trans] - xToST (T50)", 3, "To stock location"},
    {"[trans] - xQty (T50)", 4, "Quantity"},
    {"[trans] - xPrev (T50)", 3, "Previous value"},
    {"[trans] - xNew (T50)", 3, "New value", 4},
    {"[trans] - Notes (T255)", 3, "Notes"},
    {"[trans] - xCost (T255)", 3, "Cost"},
    {"[trans] - xCostCenter (T255)", 3, "Cost Center"},
    {"[trans] - xCustNotes (T255)", 3, "Client Notes"},
    {"[trans] - xSLohq (T255)", 3, "Stock Location OHQ"},
    {"[trans] - xTOTohq (T255)", 3, "Total OHQ"},
};
// clang-format on

template <std::size_t N>
std::vector<std::string> entries(const Field (&fields)[N], bool dpi120) {
  // One line for each table row, in table order. "[gitems] - Notes (M)" is followed by 3 tabs as a
  // rule and by 4 when dpi120 is set, while a row without a second number gets the same tabs
  // either way. The array size N is deduced from the table, so rows can be added without keeping a
  // count.
  std::vector<std::string> out;
  for (const Field& f : fields)
    out.push_back(std::string(f.reference) + std::string(dpi120 && f.tabs120 ? f.tabs120 : f.tabs, '\t') +
                  f.description);
  return out;
}

}  // namespace

TALLIMAR_FORM(frmSchema)

std::vector<std::string> itemDatabaseFields(bool dpi120) {
  // The lines are built anew on each call and returned by value, so a caller may change its copy
  // without touching the table. No window is needed for this.
  return entries(kItemFields, dpi120);
}

std::vector<std::string> transactionDatabaseFields(bool dpi120) {
  return entries(kTransactionFields, dpi120);
}

frmSchema::frmSchema() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmSchema::Form_Load() {
  // Picture1 and Picture2 are the containers of the two list boxes and slightly larger than them:
  // 7110 against 6990 in width, with the list starting at 60, leaves 60 on each side. The picture
  // copied here therefore shows as a frame around each list.
  for (const char* p : {"Picture1", "Picture2", "Picture5"}) copyMainPicture("picFade", picture(p));
  host::ignoreErrors([&] { placeTitlePicture(*this, picture("Picture4"), 200); });
  // An inch has 1440 twips, so 12 twips per pixel means 1440 / 12 = 120 dots per inch. The usual
  // 96 dots per inch give 15, and any value other than 12 uses the ordinary tabs.
  const bool dpi120 = ui::TwipsPerPixelX() == 12;
  // Each pair joins the name of a list box with its finished lines, so both lists are filled by
  // the same steps. The names must match those in kControls, since the boxes are looked up by
  // name.
  for (const auto& [name, lines] : {std::pair{"List1", itemDatabaseFields(dpi120)},
                                    std::pair{"List2", transactionDatabaseFields(dpi120)}}) {
    ui::ListBox& l = list(name);
    // Emptied first, so that a load into a box that already holds lines does not show them twice.
    l.Clear();
    for (const std::string& line : lines) l.AddItem(line);
  }
}

void frmSchema::Command2_Click() {
  Unload();
}

}  // namespace reports
