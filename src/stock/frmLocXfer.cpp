/*
 * Lets the user describe a stock transfer step by step, checks the entries and starts the matching
 * engine. Choosing or leaving a list calls the transfer list loaders, so the choices run from item
 * to warehouses to stock locations. The tick box alone decides between transfer and move; moveMode
 * reads it afresh, and its handler changes the quantity box, the colours and the lists to suit.
 * The commit stops at the first entry it refuses, and otherwise puts the quantity in its stored
 * form before calling ProcessLocationMove or ProcessLocationTransfer. Those calls carry no
 * arguments, so the entries must be final by then.
 */
#include "stock/frmLocXfer.h"

#include "browser/browserstate.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "shared/typedtext.h"
#include "stock/enginestate.h"
#include "stock/stocklevelview.h"
#include "stock/transfer.h"
#include "stock/transferlists.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

// There is no control box, so Command2, which is also the cancel button, closes the window by
// click or Esc. No button is the default one; Enter is handled control by control in the
// constructor instead.
const ui::FormSpec kForm{
    "frmLocXfer", "Location Transfer", 7605, 7920,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
#define LABEL "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;"
#define FIELD "FontName=Arial;FontSize=8.25;"
// Style=2 makes a list from which the user can pick but into which nothing can be typed, so its
// text is a listed entry or blank. LIST builds on FIELD and needs the semicolon that ends it.
#define LIST FIELD "Style=2;Sorted=1;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name              caption                                     left   top  width height settings
  {K::Shape,        "Shape1",         "",                                          -360,  -120, 12500, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "Picture3",       "",                                             0,     0, 1275,  930, "BorderStyle=0;AutoSize=1"},
  {K::PictureBox,   "Picture2",       "",                                          3600,   330, 3955,  285, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture11",      "",                                          -360,   960, 12500,  195, "BorderStyle=0"},
  {K::PictureBox,   "Picture1",       "",                                             0,  1080, 7605, 6120, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::Label,        "Label1",         "Item (Part Number):",                        120,    45, 3000,  240, LABEL "Container=Picture1"},
  {K::ComboBox,     "Combo5",         "",                                           120,   270, 6920,  330, LIST "Container=Picture1;ToolTipText=Select Item (Part Number)"},
  {K::CommandButton,"Command39",      "",                                          7080,   270,  420,  345, "Container=Picture1;BackColor=&H0015FFF5&;ToolTipText=Details about item."},
  {K::Label,        "Label2",         "Quantity:",                                  120,   675, 1455,  240, LABEL "Container=Picture1"},
  {K::TextBox,      "Text1",          "",                                           120,   900, 1455,  345, FIELD "Container=Picture1;NumberBox=1;MaxLength=9;BackColor=&H00FFFFFF&;ToolTipText=Enter Quantity"},
  {K::Label,        "Label9",         "Stocking Method:",                          1680,   675, 1455,  240, LABEL "Container=Picture1"},
  {K::TextBox,      "txtStockMethod", "",                                          1680,   900, 1455,  345, FIELD "Container=Picture1;Locked=1;MaxLength=9;BackColor=&H00E0E0E0&;ToolTipText=Stocking method"},
  {K::CheckBox,     "chkMove",        "Move &Physical Location + Associated Inventory", 3360, 950, 4000, 210, "FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;Container=Picture1"},
  {K::Label,        "Label7",         "FROM Location:",                             120,  1320, 3000,  240, LABEL "Container=Picture1"},
  {K::PictureBox,   "Picture4",       "",                                           120,  1560, 7350, 1455, "Container=Picture1;BorderStyle=0;BackColor=&H0080C0FF&"},
  {K::Label,        "Label3",         "Warehouse:",                                  90,    90, 3000,  240, LABEL "Container=Picture4"},
  {K::ComboBox,     "Combo1",         "",                                            90,   315, 7150,  330, LIST "Container=Picture4;ToolTipText=Select FROM Warehouse"},
  {K::Label,        "Label4",         "Stock Location:",                             90,   720, 3000,  240, LABEL "Container=Picture4"},
  {K::ComboBox,     "Combo2",         "",                                            90,   945, 7150,  330, LIST "Container=Picture4;ToolTipText=Select FROM Stock Location"},
  {K::PictureBox,   "Picture6",       "",                                          2760,  3060,  345,  225, "Container=Picture1;BorderStyle=0"},
  {K::PictureBox,   "Picture7",       "",                                          3720,  3060,  345,  225, "Container=Picture1;BorderStyle=0"},
  {K::PictureBox,   "Picture8",       "",                                          4680,  3060,  345,  225, "Container=Picture1;BorderStyle=0"},
  {K::Label,        "Label8",         "TO Location:",                               120,  3120, 2500,  240, LABEL "Container=Picture1"},
  {K::PictureBox,   "Picture5",       "",                                           120,  3360, 7350, 1500, "Container=Picture1;BorderStyle=0;BackColor=&H0080FF80&"},
  {K::Label,        "Label5",         "To Warehouse:",                               90,    90, 3000,  240, LABEL "Container=Picture5"},
  {K::ComboBox,     "Combo3",         "",                                            90,   315, 7150,  330, LIST "Container=Picture5;ToolTipText=Select TO Warehouse"},
  {K::Label,        "Label6",         "To Stock Location:",                          90,   765, 3000,  240, LABEL "Container=Picture5"},
  {K::ComboBox,     "Combo4",         "",                                            90,   990, 7150,  330, LIST "Container=Picture5;ToolTipText=Select TO Stock Location"},
  {K::Label,        "Label10",        "Comments:",                                  120,  4920, 3000,  240, LABEL "Container=Picture1"},
  {K::TextBox,      "txtXFERNotes",   "",                                           120,  5160, 7350,  855, FIELD "Container=Picture1;MultiLine=1;ScrollBars=2;MaxLength=255"},
  {K::CommandButton,"Command1",       "",                                           120,  7320,  580,  480, "ToolTipText=Click to perform transfer."},
  {K::CommandButton,"Command22",      "",                                           780,  7320,  590,  480, "ToolTipText=Click for on-hand quantity details."},
  {K::CommandButton,"Command21",      "",                                          1440,  7320,  580,  480, "ToolTipText=Click for stocking level details."},
  {K::CommandButton,"Command2",       "",                                          6890,  7320,  580,  480, "Cancel=1;ToolTipText=Click to close transfer window."},
  {K::PictureBox,   "Picture9",       "",                                             0,  8400, 7350, 1500, "BorderStyle=0;Visible=0"},
};
// clang-format on
#undef LABEL
#undef FIELD
#undef LIST
TALLIMAR_FORM(frmLocXfer)

constexpr std::int32_t Grey = 0x00E0E0E0;
// White and Green repeat the colours that kControls gives Text1 and Picture5, so that leaving move
// mode restores the starting look. Change them in both places.
constexpr std::int32_t White = 0x00FFFFFF;
constexpr std::int32_t Green = 0x0080FF80;
// The bytes run blue, green, red from the high end: E9 blue, D3 green and 00 red make a cyan,
// which sets the target panel apart from its green in transfer mode.
constexpr std::int32_t MoveColour = 0x00E9D300;

// A text of nothing but spaces counts as blank, so picking an empty-looking entry does not pass as
// a choice.
bool blank(const std::string& text) {
  return vb::Trim(text).empty();
}

// An option of the transfer window counts as set unless its character is "0".
bool optionOn(int n) {
  // Mid counts from 1 while the options count from 0, so option 53 is the 54th character. If the
  // flags are shorter than that, Mid gives an empty text, which is not "0", and the option counts
  // as set.
  return vb::Mid(host::ctx().OptionFlags, n + 1, 1) != "0";
}

}  // namespace

// Connects the events to their handlers. Short reactions stand here as lambdas; those with more
// steps are methods. The keys must match the control names in kControls.
frmLocXfer::frmLocXfer() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("chkMove_Click", [this] { chkMove_Click(); });
  on("Combo5_Click", [this] { Combo5_Click(); });
  on("Combo5_LostFocus", [] { LoadTransferWarehouses(1); });
  on("Command22_Click", [this] {
    // Tests the shown text before the item is used, so no detail window opens without a selection.
    // The other two detail commands test the same way.
    if (blank(combo("Combo5").Text())) return shared::refuseMissingSelection();
    ui::openWindow("frmOHQ", {item(), false});
  });
  on("Command39_Click", [this] { showItemDetails(); });
  on("Combo5_KeyDown", [this](ui::EventArgs& e) {
    if (e.KeyCode == ui::vbKeyF2) showItemDetails();
  });
  on("Command21_Click", [this] {
    const std::string chosen = item();
    if (blank(combo("Combo5").Text())) return shared::refuseMissingSelection();
    host::ignoreErrors([&] { OpenStockLevelsView(chosen, chosen); });
  });
  // The FROM locations are loaded on a choice and again when the list loses the focus, so a
  // warehouse reached without a click also gets its locations.
  on("Combo1_Click", [] { LoadTransferFromLocations(); });
  on("Combo1_LostFocus", [] { LoadTransferFromLocations(); });
  // The argument is 0 in move mode and 1 in transfer mode, the same values that chkMove_Click
  // passes; the two places must agree.
  on("Combo3_Click", [this] { LoadTransferToLocations(moveMode() ? 0 : 1); });
  on("Combo3_LostFocus", [this] { LoadTransferToLocations(moveMode() ? 0 : 1); });
  // Enter leads through the entries in the order Combo5, Text1, Combo1, Combo2, Combo3, Combo4,
  // and in the last one it commits. A new entry field has to be linked into this chain.
  on("Combo5_KeyPress", [this](ui::EventArgs& e) { enterMovesTo(e, "Text1"); });
  on("Combo1_KeyPress", [this](ui::EventArgs& e) { enterMovesTo(e, "Combo2"); });
  on("Combo2_KeyPress", [this](ui::EventArgs& e) { enterMovesTo(e, "Combo3"); });
  on("Combo3_KeyPress", [this](ui::EventArgs& e) { enterMovesTo(e, "Combo4"); });
  on("Combo4_KeyPress", [this](ui::EventArgs& e) {
    if (e.KeyAscii != ui::vbKeyReturn) return;
    // Clearing the key before the commit keeps the list from handling Enter as well.
    e.KeyAscii = 0;
    Command1_Click();
  });
  on("Text1_GotFocus", [this] { selectTrimmedText(text("Text1")); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
  on("Text1_LostFocus", [this] { Text1_LostFocus(); });
}

void frmLocXfer::Form_Load() {
  // Each step has its own ignoreErrors, so a picture that fails to load does not keep the later
  // steps, above all the setting of the move box, from running.
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] { combo("Combo5").setDropDownHeight(350); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture2")); });
  // The move box can be used only when option 53 is "0"; a set option, or flags too short to hold
  // it, disables the box.
  host::ignoreErrors([&] { check("chkMove").setEnabled(!optionOn(53)); });
}

bool frmLocXfer::moveMode() {
  // Only a ticked box, value 1, means move; any other value means transfer.
  return check("chkMove").Value() == 1;
}

// Brings the window in line with the tick box. Errors in the appearance steps are dropped as a
// group: the first one skips the rest of its group, but the lists are reloaded all the same.
void frmLocXfer::chkMove_Click() {
  ui::TextBox& quantity = text("Text1");
  ui::PictureBox& target = picture("Picture5");
  if (moveMode()) {
    host::ignoreErrors([&] {
      // A move takes everything at the location, so an old quantity must not stay behind. The
      // empty box also makes the commit skip its rewriting of the quantity.
      quantity.setText("");
      quantity.setEnabled(false);
      quantity.setBackColor(Grey);
      target.setBackColor(MoveColour);
      // Picture9 is never visible; it only keeps the background picture for move mode. Transfer
      // mode takes the one of Picture4 instead.
      target.setPicture(picture("Picture9").Picture());
    });
    // Warehouses come before locations here and below, because the locations belong to a chosen
    // warehouse.
    LoadTransferWarehouses(0);
    LoadTransferToLocations(0);
    return;
  }
  host::ignoreErrors([&] {
    quantity.setEnabled(true);
    quantity.setBackColor(White);
    target.setBackColor(Green);
    target.setPicture(picture("Picture4").Picture());
  });
  LoadTransferWarehouses(1);
  LoadTransferFromLocations();
  LoadTransferToLocations(1);
  // Comes after the box has been enabled again, since a disabled control cannot take the focus.
  host::ignoreErrors([&] { quantity.SetFocus(); });
}

std::string frmLocXfer::item() {
  return browser::selectedItem(combo("Combo5"));
}

void frmLocXfer::Combo5_Click() {
  ui::TextBox& method = text("txtStockMethod");
  // Set before the lookup, so "UNKNOWN" remains when the item has no row in gItems or the database
  // cannot be read, and the method of the item chosen before does not linger.
  method.setText("UNKNOWN");
  host::ignoreErrors([&] {
    dao::Database db = shared::openItemDatabase();
    // The item is passed as a parameter, so a quote in a part number cannot break the statement.
    dao::Recordset rs = db.OpenRecordset("Select StockMeth from gItems where Item = ?", {item()});
    if (!rs.EOF_()) method.setText(keyOf(shared::textOf(rs["StockMeth"].Value())));
  });
}

// Checks the entries from top to bottom and leaves at the first refusal, so the user sees one
// message at a time. Nothing on the window is changed until every check has passed.
void frmLocXfer::Command1_Click() {
  // Shows the reason and then puts the focus on the entry to correct. A failure to set the focus
  // is dropped, because the refusal itself has already been shown.
  const auto refuse = [](const std::string& message, const std::string& title, ui::Control* focus,
                         int icon = ui::vbCritical) {
    ui::MsgBox(message, icon, title);
    if (focus) host::ignoreErrors([&] { focus->SetFocus(); });
  };
  // Read once, so the checks and the engine chosen at the end go by the same mode.
  const bool move = moveMode();
  ui::TextBox& quantity = text("Text1");
  if (blank(combo("Combo5").Text()))
    return refuse("You must select an item.", "Missing Field", &combo("Combo5"));
  // The three quantity checks apply to transfers only; in move mode the box is disabled and empty.
  // Blank is tested first so that an empty box gets its own message instead of one about an
  // invalid figure.
  if (!move && blank(quantity.Text()))
    return refuse("You must enter a quantity.", "Missing Field", &quantity);
  // A text that reads no figure on this desktop ("1.000" on a German one, "-5") is refused with its
  // reason, as it stands.
  if (!move && !shared::typedNumber(quantity))
    return refuse(shared::figureRefusal(quantity), "Invalid Quantity", &quantity);
  // Reached only by text that typedNumber accepts, so Val works on a readable figure here. A typed
  // "0" passes the check before and is refused by this one.
  if (!move && vb::Val(vb::Trim(quantity.Text())) <= 0)
    return refuse("Quantity must be greater than zero.", "Invalid Quantity", &quantity);
  if (blank(combo("Combo1").Text()))
    return refuse("You must select a FROM warehouse.", "Missing Field", &combo("Combo1"));
  if (blank(combo("Combo2").Text()))
    return refuse("You must select a FROM stock location.", "Missing Field", &combo("Combo2"));
  if (blank(combo("Combo3").Text()))
    return refuse("You must select a TO warehouse.", "Missing Field", &combo("Combo3"));
  if (blank(combo("Combo4").Text()))
    return refuse("You must select a TO stock location.", "Missing Field", &combo("Combo4"));
  // Both parts must be equal for a refusal: from MAIN/A1 to MAIN/B2 is allowed, from MAIN/A1 to
  // MAIN/A1 is not. No control gets the focus, since either end may be the wrong one.
  if (combo("Combo3").Text() == combo("Combo1").Text() && combo("Combo4").Text() == combo("Combo2").Text())
    return refuse("You cannot transfer inventory to the same location.", "Invalid Selections", nullptr);
  // Option 54, the 55th character of the flags, makes the comments mandatory for transfers and
  // moves alike. The box shows the exclamation icon instead of the critical one of the other
  // refusals.
  if (optionOn(54) && blank(text("txtXFERNotes").Text()))
    return refuse("You must enter comments on why you are performing this transfer/move.",
                  "Comments Required", &text("txtXFERNotes"), ui::vbExclamation);
  // Done after the last check, so a refused quantity stays as the user typed it, and before the
  // engine starts. In move mode the blank test leaves the empty box empty.
  if (!blank(quantity.Text())) quantity.setText(qtyText(vb::Val(vb::Trim(quantity.Text()))));
  if (move)
    ProcessLocationMove();
  else
    ProcessLocationTransfer();
}

// Serves both the button beside the item list and F2 in that list, so the two share one refusal
// and one way of opening.
void frmLocXfer::showItemDetails() {
  if (blank(combo("Combo5").Text())) return shared::refuseMissingSelection();
  ui::openWindow("frmInvView", {item()});
}

void frmLocXfer::Command2_Click() {
  Unload();
}

void frmLocXfer::Text1_KeyPress(ui::EventArgs& e) {
  // Enter is dealt with before the filter and never reaches it; every other key is left to
  // quantityKeyFilter to accept or reject.
  if (e.KeyAscii == ui::vbKeyReturn) {
    e.KeyAscii = 0;
    host::ignoreErrors([&] { combo("Combo1").SetFocus(); });
    return;
  }
  quantityKeyFilter(text("Text1"), e);
}

void frmLocXfer::Text1_LostFocus() {
  // A blank box is left alone: Val reads an empty text as 0, so rewriting it would put a figure
  // where the user has entered none.
  ui::TextBox& quantity = text("Text1");
  // Only a number as typing leaves it is shown in its stored form; any other text stays for the
  // commit to refuse ("1e3" would read as 1000.0).
  if (!blank(quantity.Text()) && shared::typedNumber(quantity))
    quantity.setText(qtyText(vb::Val(vb::Trim(quantity.Text()))));
}

void frmLocXfer::enterMovesTo(ui::EventArgs& e, const char* next) {
  if (e.KeyAscii != ui::vbKeyReturn) return;
  e.KeyAscii = 0;
  // If the next control cannot take the focus, as with the quantity box disabled in move mode, the
  // error is dropped and the user can go on by Tab or mouse.
  host::ignoreErrors([&] { control(next).SetFocus(); });
}

}  // namespace stock
