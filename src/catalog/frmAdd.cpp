// The item editor's window: its layout, the wiring of its handlers, its load set-up and gating,
// the zoom labels and the filters of typed input. The handlers of the other Parts live in
// itemeditor_*.cpp.
#include "catalog/frmAdd.h"

#include "catalog/catalogcommon.h"
#include "catalog/itemeditor.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/openers.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;

// With ControlBox=0 the window has no close box in its title bar, so leaving it goes through its
// own buttons. Command2 carries Cancel=1, which makes Esc act as a click on it.
const ui::FormSpec kForm{
    "frmAdd", "Item Entry", 13440, 8565,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&;KeyPreview=1"};

// These four are macros because the compiler joins adjacent string literals: FLD ";MaxLength=70"
// becomes one property text. Whatever is added after a macro must therefore begin with a
// semicolon, or it would run into the last property. They are undefined again after the table.
#define LBL "FontBold=1;ForeColor=&H00800000&;Container=Picture1"
#define FLD "Container=Picture1;FontName=Arial;FontSize=8.25"
// Shared by the "..." buttons beside the lookup combos; MousePointer=99 asks for a custom mouse
// pointer.
#define LOOKUP "Container=Picture1;BackColor=&H00525276&;MousePointer=99"
#define COUNT "Container=Picture1;ForeColor=&H00FFFFFF&;BackColor=&H00800000&;Alignment=2"

// clang-format off
const ui::ControlSpec kControls[] = {
  // Header: the white band, the emblem, the three mode banners and the fade strip.
  {K::Shape,         "Shape1",    "",      0,    0, 13440,  960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0,  1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture5",  "",   9480,  240,  3800,  600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner5", "ADD NEW ITEM", 0, 0, 3800, 600, "Container=Picture5;FontSize=18;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture6",  "",   9480,  240,  3800,  600, "BorderStyle=0;BackColor=&H00FFFFFF&;Visible=0"},
  {K::Label,         "lblBanner6", "EDIT ITEM", 0, 0, 3800, 600, "Container=Picture6;FontSize=18;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture7",  "",   9480,  240,  3800,  600, "BorderStyle=0;BackColor=&H00FFFFFF&;Visible=0"},
  {K::Label,         "lblBanner7", "COPY ITEM", 0, 0, 3800, 600, "Container=Picture7;FontSize=18;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 13440,  120, "BorderStyle=0"},
  // The main panel.
  {K::PictureBox,    "Picture1",  "",      0, 1080, 13425, 6735, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  // Left column.
  {K::Label,         "Label2",    "Item (Part Number):",  120,   60, 4000, 240, LBL},
  {K::TextBox,       "Text1",     "",    120,  300, 4000,  315, FLD ";MaxLength=70;ToolTipText=Enter Item (Part Number)"},
  {K::Label,         "Label3",    "Description:",         120,  690, 4000, 240, LBL},
  {K::TextBox,       "Text3",     "",    120,  930, 4000,  315, FLD ";MaxLength=255;ToolTipText=Enter description of item."},
  {K::Label,         "Label21",   "Parent Relationships:", 120, 1320, 4000, 240, LBL},
  {K::TextBox,       "Text8",     "",    120, 1560, 3580,  315, FLD ";MaxLength=255;Locked=1;ToolTipText=Relationships."},
  {K::PictureBox,    "Picture16", "",   3740, 1560,  380,  315,
   "Container=Picture1;MousePointer=99;ToolTipText=Click to modify relationships."},
  {K::Label,         "Label8",    "Item Type:",          120, 1950, 4000, 240, LBL},
  {K::ComboBox,      "Combo2",    "",    120, 2190, 3580,  315, FLD ";Style=2;Sorted=1;ToolTipText=Select the type of item."},
  {K::CommandButton, "Command1",  "...", 3700, 2190,  420,  320, LOOKUP ";ToolTipText=Item Type lookup table."},
  {K::Label,         "Label9",    "Sub-Type:",           120, 2580, 4000, 240, LBL},
  {K::ComboBox,      "Combo1",    "",    120, 2820, 3580,  315, FLD ";Style=2;Sorted=1"},
  {K::CommandButton, "Command9",  "...", 3700, 2820,  420,  320, LOOKUP ";ToolTipText=Sub-Type lookup table."},
  {K::Label,         "Label18",   "Cost Center:",        120, 3210, 4000, 240, LBL},
  {K::ComboBox,      "Combo4",    "",    120, 3450, 3580,  315, FLD ";Style=2;Sorted=1;ToolTipText=Select associated cost center."},
  {K::CommandButton, "Command4",  "...", 3700, 3450,  420,  320, LOOKUP ";ToolTipText=Cost Center lookup table."},
  {K::CheckBox,      "Check3",    "Use Warehouse Cost Center", 120, 3840, 4000, 255,
   "Container=Picture1;ToolTipText=Select to use warehouse cost center."},
  {K::Label,         "Label17",   "Associated Equipment:", 120, 4200, 4000, 240, LBL},
  {K::ListBox,       "List1",     "",    120, 4440, 4000, 1560, FLD ";ToolTipText=Listing of associated equipment."},
  {K::Label,         "Label16",   "0",   120, 6060,  800,  285, COUNT ";ToolTipText=Displays associated equipment count."},
  {K::PictureBox,    "Picture2",  "",    960, 6060,  380,  285,
   "Container=Picture1;MousePointer=99;ToolTipText=Click to add a new association."},
  {K::PictureBox,    "Picture4",  "",   1380, 6060,  380,  285,
   "Container=Picture1;MousePointer=99;ToolTipText=Click to remove selected association."},
  // Middle: the manufacturer/vendor panel, then weight, volume, unit, cost, currency, notes.
  {K::PictureBox,    "Picture10", "",   4320,   60, 5340, 2700, "Container=Picture1;BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::Label,         "Label1",    "Manufacturers / Vendors:", 0, 0, 5340, 240,
   "Container=Picture10;FontBold=1;ForeColor=&H00800000&"},
  {K::Grid,          "Flx1",      "",      0,  240, 5340, 1980, "Container=Picture10;FixedRows=1;FixedCols=0;Cols=7;Rows=1"},
  {K::Label,         "Label6",    "0",     0, 2300,  800,  285,
   "Container=Picture10;ForeColor=&H00FFFFFF&;BackColor=&H00800000&;Alignment=2"},
  {K::PictureBox,    "Picture12", "",    900, 2300,  380,  285,
   "Container=Picture10;MousePointer=99;ToolTipText=Click to ADD a new manufacturer / vendor."},
  {K::PictureBox,    "Picture14", "",   1320, 2300,  380,  285,
   "Container=Picture10;MousePointer=99;ToolTipText=Click to EDIT the selected manufacturer / vendor."},
  {K::PictureBox,    "Picture13", "",   1740, 2300,  380,  285,
   "Container=Picture10;MousePointer=99;ToolTipText=Click to DELETE the selected manufacturer / vendor."},
  {K::Label,         "Label4",    "Weight:",        4320, 2850, 1700, 240, LBL},
  {K::TextBox,       "Text10",    "",   4320, 3090, 1700,  315, FLD ";MaxLength=20;ToolTipText=Item weight"},
  {K::Label,         "Label5",    "Volume:",        6120, 2850, 1700, 240, LBL},
  {K::TextBox,       "Text11",    "",   6120, 3090, 1700,  315, FLD ";MaxLength=20;ToolTipText=Item volume"},
  {K::Label,         "Label10",   "Unit/Measure:",  7920, 2850, 1700, 240, LBL},
  {K::ComboBox,      "Combo7",    "",   7920, 3090, 1320,  315, FLD ";Style=2;Sorted=1;ToolTipText=Select Unit of Measure."},
  {K::CommandButton, "Command7",  "...", 9240, 3090,  420,  320, LOOKUP ";ToolTipText=Unit of Measure lookup table."},
  {K::Label,         "Label11",   "Standard Cost:", 4320, 3480, 1300, 240, LBL},
  {K::PictureBox,    "Picture15", "",   5700, 3460,  300,  260,
   "Container=Picture1;MousePointer=99;ToolTipText=Recalculate Standard Cost."},
  {K::Label,         "Label19",   "",   4320, 3720, 2400,  315, "Container=Picture1;BackColor=&H00FFFFFF&;BorderStyle=1"},
  {K::TextBox,       "Text14",    "",   4320, 3720, 2500,  315, FLD ";NumberBox=1;MaxLength=30;ToolTipText=Enter cost of item."},
  {K::Label,         "Label13",   "Currency:",      6920, 3480, 2300, 240, LBL},
  {K::ComboBox,      "Combo8",    "",   6920, 3720, 2320,  315, FLD ";Style=2;Sorted=1;ToolTipText=Type of Currency"},
  {K::CommandButton, "Command8",  "...", 9240, 3720,  420,  320, LOOKUP ";ToolTipText=Currency lookup table."},
  {K::CheckBox,      "Check1",    "Consigned Item", 4320, 4110, 3000, 255,
   "Container=Picture1;ToolTipText=Select if this item is consigned."},
  {K::Label,         "Label7",    "Notes:",         4320, 4440, 5340, 240, LBL},
  {K::TextBox,       "Text4",     "",   4320, 4680, 5340, 1500, FLD ";MultiLine=1;ToolTipText=Enter notes associated with item."},
  {K::CheckBox,      "Check4",    "Update all existing inventory to new cost.", 4320, 6240, 5340, 255, "Container=Picture1"},
  {K::CheckBox,      "Check6",    "Bypass reorder requests.",                   4320, 6480, 5340, 255, "Container=Picture1"},
  // Right column: usage state, expiration, stocking method.
  {K::Frame,         "Frame1",    "Usage State",    9840,   60, 3450, 1320, "Container=Picture1"},
  {K::PictureBox,    "Picture17", "",     60,  240, 3330, 1020, "Container=Frame1;BorderStyle=0"},
  {K::OptionButton,  "Option1",   "Active",    240,  300, 3000, 255, "Container=Frame1;ToolTipText=Item is active."},
  {K::OptionButton,  "Option2",   "Inactive",  240,  600, 3000, 255, "Container=Frame1;ToolTipText=Item is inactive."},
  {K::OptionButton,  "Option6",   "Consume",   240,  900, 3000, 255, "Container=Frame1;ToolTipText=Only consume item."},
  {K::Frame,         "Frame2",    "Expiration",     9840, 1500, 3450, 1320, "Container=Picture1"},
  {K::CheckBox,      "Check2",    "Expires",   240,  300, 3000, 255, "Container=Frame2;ToolTipText=Select if this item expires."},
  {K::PictureBox,    "Picture8",  "",    120,  660, 3210,  540, "Container=Frame2;BorderStyle=0"},
  {K::Label,         "Label26",   "Void After", 0, 120,  900, 255, "Container=Picture8"},
  {K::TextBox,       "Text2",     "",    960,   60,  600,  315,
   "Container=Picture8;MaxLength=4;FontName=Arial;FontSize=8.25;ToolTipText=Enter days before expiration."},
  {K::Label,         "Label27",   "Days upon Receipt", 1640, 120, 1560, 255, "Container=Picture8"},
  {K::Frame,         "Frame3",    "Stocking Method", 9840, 2940, 3450, 1320, "Container=Picture1"},
  {K::OptionButton,  "Option3",   "None",      240,  300, 3000, 255, "Container=Frame3;ToolTipText=No stocking method."},
  {K::OptionButton,  "Option4",   "FIFO",      240,  600, 3000, 255, "Container=Frame3;ToolTipText=FIFO stocking method."},
  {K::OptionButton,  "Option5",   "LIFO",      240,  900, 3000, 255, "Container=Frame3;ToolTipText=LIFO stocking method."},
  // Hidden holders.
  {K::ListBox,       "List3",     "",   9840, 4400,  1000, 600, "Container=Picture1;Visible=0"},
  {K::ListBox,       "List2",     "",  10900, 4400,  1000, 600, "Container=Picture1;Visible=0"},
  {K::TextBox,       "Text5",     "",   9840, 5100,  1000, 315, "Container=Picture1;Visible=0;MultiLine=1"},
  {K::TextBox,       "Text6",     "",  10900, 5100,  1000, 315, "Container=Picture1;Visible=0;MultiLine=1"},
  {K::TextBox,       "Text7",     "",  11960, 5100,  1000, 315, "Container=Picture1;Visible=0;MultiLine=1"},
  {K::Label,         "Label14",   "Picture Path", 9840, 5500, 1500, 255, "Container=Picture1;Visible=0"},
  {K::Label,         "Label15",   "0007", 11400, 5500, 1000, 255, "Container=Picture1;Visible=0"},
  {K::PictureBox,    "Picture9",  "",   9840, 5900,  360,  360, "Container=Picture1;Visible=0;BorderStyle=0"},
  {K::Label,         "Label20",   "Loading information... please wait.", 10260, 5960, 3000, 255,
   "Container=Picture1;Visible=0;FontBold=1"},
  {K::CheckBox,      "Check5",    "AltPart", 120, 9000, 1500, 255},
  // The button row.
  {K::CommandButton, "Command13", "Save",     90, 7935, 660, 480, "ToolTipText=Click to save item information."},
  {K::CommandButton, "Command21", "Levels",  810, 7935, 660, 480, "ToolTipText=Click for stock location information."},
  {K::CommandButton, "Command3",  "Subs",   1530, 7935, 660, 480, "ToolTipText=Click for part substitutions."},
  {K::CommandButton, "Command14", "Consign", 2250, 7935, 660, 480, "ToolTipText=Click to review consignment details."},
  {K::CommandButton, "Command6",  "Order",  2970, 7935, 660, 480, "ToolTipText=Click to review ordering details."},
  {K::CommandButton, "Command5",  "HazMat", 3690, 7935, 660, 480, "ToolTipText=Click to review HazMat details."},
  {K::CommandButton, "Command10", "Image",  4410, 7935, 660, 480, "ToolTipText=Click to set part image."},
  {K::CommandButton, "Command28", "Attach", 5130, 7935, 660, 480, "ToolTipText=Edit attachments."},
  {K::CommandButton, "Command22", "OHQ",    5850, 7935, 660, 480, "ToolTipText=Click for on-hand quantity details."},
  {K::CommandButton, "Command11", "Sync",   6570, 7935, 660, 480, "ToolTipText=Click to resynchronize work order pricing."},
  {K::CommandButton, "Command2",  "Close", 12760, 7935, 580, 480, "Cancel=1;ToolTipText=Click to close item window."},
};
// clang-format on

#undef LBL
#undef FLD
#undef LOOKUP
#undef COUNT

// Text boxes whose text is selected when they get the focus.
constexpr const char* kSelectOnFocus[] = {"Text1", "Text2", "Text3", "Text10", "Text11", "Text14"};
// The five lookup combos and their lookup buttons.
constexpr std::pair<const char*, const char*> kLookupCombos[] = {{"Combo2", "Command1"},
                                                                 {"Combo1", "Command9"},
                                                                 {"Combo4", "Command4"},
                                                                 {"Combo7", "Command7"},
                                                                 {"Combo8", "Command8"}};

}  // namespace

TALLIMAR_FORM(frmAdd)

frmAdd::frmAdd() : Form(kForm, kControls) {
  // Each name joins a control of kControls and an event, so the two must change together. Handlers
  // are bound to this object and look their controls up by name when they run, not when they are
  // wired.
  on("Form_Load", [this] { Form_Load(); });
  on("Label1_Click", [this] { Label1_Click(); });
  on("Label17_Click", [this] { Label17_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Check2_Click", [this] { Check2_Click(); });
  on("Check3_Click", [this] { Check3_Click(); });
  on("Combo4_Click", [this] { Combo4_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command9_Click", [this] { Command9_Click(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command7_Click", [this] { Command7_Click(); });
  on("Command8_Click", [this] { Command8_Click(); });
  on("Command10_Click", [this] { Command10_Click(); });
  on("Command14_Click", [this] { Command14_Click(); });
  on("Command6_Click", [this] { Command6_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command22_Click", [this] { Command22_Click(); });
  on("Command28_Click", [this] { Command28_Click(); });
  on("Command11_Click", [this] { Command11_Click(); });
  on("Command21_Click", [this] { Command21_Click(); });
  // These picture boxes serve as buttons for the grid: 12 adds, 14 edits and 13 deletes the
  // selected manufacturer or vendor. The grid's double click and Delete key further down reuse the
  // same handlers, so a change to one of these handlers reaches the mouse and the keyboard alike.
  on("Picture12_Click", [this] { Picture12_Click(); });
  on("Picture14_Click", [this] { Picture14_Click(); });
  on("Picture13_Click", [this] { Picture13_Click(); });
  on("Picture15_Click", [this] { Picture15_Click(); });
  on("Picture16_Click", [this] { Picture16_Click(); });
  on("Picture2_Click", [this] { Picture2_Click(); });
  on("Picture4_Click", [this] { Picture4_Click(); });
  on("List1_DblClick", [this] { List1_DblClick(); });
  // Delete in the equipment list does the same as a click on Picture4, the button that removes the
  // selected association. Other keys pass through unchanged.
  on("List1_KeyDown", [this](ui::EventArgs& e) {
    if (e.KeyCode == ui::vbKeyDelete) Picture4_Click();
  });
  // Double-clicking a row edits it through the same handler as Picture14.
  on("Flx1_DblClick", [this] { Picture14_Click(); });
  on("Flx1_KeyDown", [this](ui::EventArgs& e) {
    if (e.KeyCode == ui::vbKeyDelete) Picture13_Click();
  });
  // One handler serves all five lookup combos; each closure carries the combo's name and the name
  // of its lookup button, and lookupComboKeyDown gets both together with the key. A further lookup
  // combo needs only a new pair in kLookupCombos to get this key handling.
  for (const auto& [comboName, buttonName] : kLookupCombos) {
    // Copied into the closure, which outlives this loop. The button's name can stay a plain
    // pointer because it refers to a string literal, which lives as long as the program.
    const std::string c = comboName;
    const char* b = buttonName;
    on(c + "_KeyDown", [this, c, b](ui::EventArgs& e) { lookupComboKeyDown(combo(c), b, e); });
  }
  // Enter in four of the combos moves the focus on (not in the sub-type combo).
  constexpr std::pair<const char*, const char*> kEnterMoves[] = {
      {"Combo2", "Combo4"}, {"Combo4", "List1"}, {"Combo7", "Text14"}, {"Combo8", "Text4"}};
  // The target name is copied into a string of its own, since the handler runs long after this
  // constructor and its local table are gone. Enter walks from Combo2 to Combo4 and on to List1,
  // and from Combo7 to Text14.
  for (const auto& [from, to] : kEnterMoves) {
    const std::string next = to;
    on(std::string(from) + "_KeyPress", [this, next](ui::EventArgs& e) {
      if (e.KeyAscii != ui::vbKeyReturn) return;
      // Zero swallows the key, so the combo does not handle Enter as well.
      e.KeyAscii = 0;
      // Giving the focus to a hidden or disabled control can fail, and Text14 is hidden at times
      // by Form_Load. The error is ignored and the focus then stays where it was.
      host::ignoreErrors([&] { control(next).SetFocus(); });
    });
  }
  // All typed input of these seven boxes goes through textKeyPress, which tells them apart by
  // name. Text5 to Text8 are missing because the first three are hidden holders and Text8 is
  // locked.
  for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text10", "Text11", "Text14"}) {
    const char* b = box;
    on(std::string(box) + "_KeyPress", [this, b](ui::EventArgs& e) { textKeyPress(b, e); });
  }
  // Text4 is not in this table, so entering the notes leaves their text unselected and a keystroke
  // does not replace it all.
  for (const char* box : kSelectOnFocus) {
    const char* b = box;
    on(std::string(box) + "_GotFocus", [this, b] { selectTrimmedText(text(b)); });
  }
}

// Sets up pictures, rights and combos in separate ignoreErrors blocks, so a failure in one leaves
// the others working. The order of the two cost blocks matters, because the second reads what the
// first has set. itemEditor().EditMode must hold its value before the window loads, since the
// visibility of the cost box is decided from it here and not again later in this method.
void frmAdd::Form_Load() {
  host::ignoreErrors([&] { copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] {
    // 12 twips per pixel is 120 dpi. At any other resolution the layout of kControls stands and
    // the rest of this block is skipped.
    if (ui::TwipsPerPixelX() != 12) return;
    for (const char* banner : {"Picture5", "Picture6", "Picture7"})
      placeHeaderPictureAt120Dpi(*this, picture(banner));
    // An empty pixmap removes the panel's picture, leaving the plain background colour set next.
    // 0x808080 is mid grey, the same in either byte order.
    picture("Picture8").setPicture(QPixmap());
    picture("Picture8").setBackColor(0x808080);
    picture("Picture17").setTop(300);
  });
  // The work-order cost synchronisation.
  host::ignoreErrors([&] {
    // Decides who may use the Sync button. Level "2" and super users always may, and because that
    // is tested first, a super user of level "0" may too. Other users of level "0" never may, and
    // for the remaining levels the button works unless option A28 is set. The level is compared
    // here as exact text, while adminOrSuperUser compares its numeric value.
    const host::HostContext& c = host::ctx();
    bool enabled;
    if (c.UserLevel == "2" || c.SuperUser == 1)
      enabled = true;
    else if (c.UserLevel == "0")
      enabled = false;
    else
      enabled = !optionSet(28);
    button("Command11").setEnabled(enabled);
  });
  // Costs hidden from the user: shown only while adding an item.
  const bool costsHidden = !costsVisible();
  host::ignoreErrors([&] {
    if (!costsHidden) return;
    // A user who may not see costs can still enter one for a new item, so the cost box and its
    // recalculate button show in "ADD" mode only. In the other modes Text14 is hidden, and
    // Label19, which has the same top left corner, is left in its place.
    const bool adding = itemEditor().EditMode == "ADD";
    text("Text14").setVisible(adding);
    picture("Picture15").setVisible(adding);
  });
  host::ignoreErrors([&] {
    // Keeps the recalculate button hidden when the block above has just hidden it; otherwise
    // option A39 alone decides. For example, with costs hidden, mode "ADD" and A39 clear, the
    // button is first made visible above and then hidden here. Running this block before the other
    // would let the mode override the option.
    if (costsHidden && !picture("Picture15").Visible()) return;
    picture("Picture15").setVisible(optionSet(39));
  });
  // The opened lists of the combos: 250 pixels high; three of them 450 pixels wide.
  for (const char* name : {"Combo2", "Combo4", "Combo7", "Combo8"})
    host::ignoreErrors([&] { combo(name).setDropDownHeight(250); });
  // Each combo has its own ignoreErrors, so one that fails does not keep the rest from being set.
  // Combo1 gets the width but not the height, while Combo7 and Combo8 keep their own width.
  for (const char* name : {"Combo4", "Combo2", "Combo1"})
    host::ignoreErrors([&] { combo(name).setDropDownWidth(450); });
}

// Opens the manufacturer/vendor grid as plain text in the zoom window. Collecting and opening are
// guarded separately, so an error while reading still opens the window with the text gathered up
// to that point.
void frmAdd::Label1_Click() {
  std::string zoom;
  host::ignoreErrors([&] {
    ui::FlexGrid& g = grid("Flx1");
    // Row 0 holds the headings and is left out; with no data rows the zoom text is empty.
    for (int r = 1; r < g.Rows(); ++r) {
      // Takes columns 0 to 5 of the seven, so the last column never reaches the zoom text. The
      // space goes before every value but the first, which keeps the line from starting or ending
      // with one.
      for (int c = 0; c <= 5; ++c) zoom += (c ? " " : "") + g.ShownMatrix(r, c);
      zoom += "\r\n";
    }
  });
  host::ignoreErrors([&] { ui::openWindow("frmDataZoom", {zoom}); });
}

// Works like Label1_Click for the equipment list: one entry per line, in the list's order, and an
// empty text when there are no associations.
void frmAdd::Label17_Click() {
  std::string zoom;
  host::ignoreErrors([&] {
    ui::ListBox& l = list("List1");
    for (int i = 0; i < l.ListCount(); ++i) zoom += l.List(i) + "\r\n";
  });
  host::ignoreErrors([&] { ui::openWindow("frmDataZoom", {zoom}); });
}

// Filters and redirects one typed key. KeyAscii is changed in place through a reference, and
// setting it to 0 drops the key. The order of the tests matters: the two numeric boxes return
// early, then come the kept-out characters, then the notes box leaves, and only the remaining
// boxes get upper case and the move on Enter.
void frmAdd::textKeyPress(const char* box, ui::EventArgs& e) {
  const std::string b = box;
  int& k = e.KeyAscii;
  auto moveTo = [&](const char* next) {
    // Cleared before the focus moves, so the Enter that caused the move is not also typed. Through
    // the reference this writes straight into the event.
    k = 0;
    host::ignoreErrors([&] { control(next).SetFocus(); });
  };
  if (b == "Text2") {
    // Codes below 10, such as Backspace (8), pass untested so that editing keys keep working;
    // everything from 10 up must be a digit.
    if (k >= 10 && !shared::digitCharacter(k)) k = 0;
    return;
  }
  if (b == "Text14") {
    // Must come before the number test, since Enter is code 13 and would be treated there as a
    // character to check.
    if (k == ui::vbKeyReturn) return moveTo("Combo8");
    // The test gets the box as well as the key, so it can take the text already typed into
    // account.
    if (k >= 10 && !shared::numberCharacter(k, text("Text14"))) k = 0;
    return;
  }
  // Applies each entry of the table that names this box. A dropped key becomes 0, which matches
  // neither the letter range nor Enter below, so it needs no early return.
  for (const KeptOutCharacters& kept : kEditorKeptOut)
    if (b == kept.box && !shared::keptCharacter(k, kept.dropped)) k = 0;
  // Notes keep their case, and Enter stays a line break in this multi-line box; the kept-out
  // characters have already been applied. For the other boxes only a to z are shifted, by 32: "a"
  // (97) becomes "A" (65), while accented letters stay as typed.
  if (b == "Text4") return;
  // Item, description, weight and volume: upper case.
  if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
  if (k == ui::vbKeyReturn) {
    // Enter follows two chains: Text1 to Text3 to Combo2, and Text10 to Text11 to Combo7. The last
    // branch is the fallback, so a further box routed here would also jump to Combo7 unless it
    // gets a case of its own.
    const char* next = b == "Text1" ? "Text3" : b == "Text3" ? "Combo2" : b == "Text10" ? "Text11" : "Combo7";
    moveTo(next);
  }
}

// Shows or hides the "please wait" text and the picture beside it, both hidden at first. The
// caller must pair each call with true with one with false, also on its error paths, because
// nothing here ends the busy state by itself.
void frmAdd::showBusy(bool on) {
  host::ignoreErrors([&] {
    picture("Picture9").setVisible(on);
    label("Label20").setVisible(on);
  });
}

ItemEditorState& itemEditor() {
  // Built on the first call and kept until the program ends, so the state outlives the window and
  // is shared by every caller. Values left from one editing session are still there in the next
  // unless resetItemEditor runs in between.
  static ItemEditorState state;
  return state;
}

void resetItemEditor() {
  // Assigns a fresh state over the existing object instead of replacing it. References obtained
  // earlier from itemEditor() stay valid, but from here on they read the default values, so
  // anything still needed must be copied out first.
  itemEditor() = ItemEditorState{};
}

}  // namespace catalog
