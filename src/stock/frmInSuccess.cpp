/*
 * Shows a booked check-in in locked boxes and turns those same boxes into text for the clipboard
 * and the printer. The controls are the window's only store: fields() reads them anew on each
 * call, and clipboardText() and printText() each wrap that one list in a layout of their own. The
 * boxes must therefore be filled before either text is asked for; a box left empty gives a field
 * with an empty value.
 */
#include "stock/frmInSuccess.h"

#include "host/retry.h"
#include "reports/print/receipt.h"
#include "stock/receipttext.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/screen.h"

namespace stock {

namespace {

using K = ui::Kind;

// ControlBox=0 leaves no close box in the title bar, so the user leaves through Command2, which
// the table makes both the Default and the Cancel button.
const ui::FormSpec kForm{
    "frmInSuccess", "Check-In Successful", 6315, 7050,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00FFFFFF&"};
// These setting strings are macros so that the compiler can join them to a neighbouring literal in
// the table.
#define HEAD \
  "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;WordWrap=1;Container=Picture4"
#define CAPTION "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;Container=Picture5"
// BOX ends in a semicolon because each row that uses it adds settings of its own; CAPTION has
// none, so the one row that extends it begins with the semicolon.
#define BOX "Locked=1;MaxLength=70;BackColor=&H00E0E0E0&;FontName=Arial;FontSize=8.25;Container=Picture5;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name          caption                                   left   top  width height settings
  {K::PictureBox,   "Picture3",   "",                                        120,   120, 6075,  900, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture4",   "",                                          0,  1140, 6315, 5040, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::Label,        "Label11",    "Item(s) have been successfully checked-in. Your inventory quantities have been adjusted.",
                                                                             120,   150, 6075,  450, HEAD},
  {K::Label,        "Label12",    "You may now place the items in the stocking location:",
                                                                             120,   630, 6075,  255, HEAD},
  {K::PictureBox,   "Picture5",   "",                                        120,   960, 6075, 3960, "BorderStyle=1;BackColor=&H00FFFFFF&;Container=Picture4"},
  {K::Label,        "Label1",     "Transaction Number:",                     120,   120, 3000,  240, CAPTION},
  {K::TextBox,      "Text5",      "",                                        120,   360, 2400,  330, "Locked=1;MaxLength=70;BackColor=&H0080FFFF&;FontName=Courier New;FontSize=9.75;FontBold=1;Container=Picture5;ToolTipText=Transaction number"},
  {K::Label,        "Label2",     "Item (Part Number):",                     120,   780, 3000,  240, CAPTION},
  {K::TextBox,      "Text2",      "",                                        120,  1020, 5760,  315, BOX "ToolTipText=Item (Part Number)"},
  {K::Label,        "Label3",     "Quantity:",                               120,  1440, 3000,  240, CAPTION},
  {K::TextBox,      "Text1",      "",                                        120,  1680, 1800,  315, BOX "NumberBox=1;ToolTipText=Quantity"},
  {K::Label,        "Label4",     "Warehouse:",                              120,  2100, 3000,  240, CAPTION},
  {K::TextBox,      "Text3",      "",                                        120,  2340, 5760,  315, BOX "ToolTipText=Warehouse"},
  {K::Label,        "Label5",     "Stock Location:",                         120,  2760, 3000,  240, CAPTION},
  {K::TextBox,      "Text4",      "",                                        120,  3000, 5760,  315, BOX "ToolTipText=Stock Location"},
  {K::Label,        "Label6",     "Stocking Method:",                       3000,  1440, 2800,  240, CAPTION},
  {K::TextBox,      "Text6",      "",                                       3000,  1680, 2880,  315, BOX "ToolTipText=Stocking method"},
  {K::TextBox,      "Text7",      "",                                        120,  3420, 5760,  315, BOX "Visible=0;ToolTipText=Receipt Date"},
  {K::Label,        "lblDateTime","DateTime",                               3000,   420, 2800,  240, CAPTION ";Visible=0"},
  {K::CommandButton,"Command8",   "",                                        120,  6360,  580,  480, "ToolTipText=Click to PRINT transaction details."},
  {K::CommandButton,"cmdClip",    "",                                        780,  6360,  580,  480, "ToolTipText=Click to copy transaction details to your clipboard."},
  {K::CommandButton,"Command2",   "",                                       5615,  6360,  580,  480, "Default=1;Cancel=1;ToolTipText=Click to close window."},
};
// clang-format on
#undef HEAD
#undef CAPTION
#undef BOX
TALLIMAR_FORM(frmInSuccess)

}  // namespace

// Each handler is found by its control's name and the event joined by an underscore, so renaming a
// control in the table means renaming it here as well.
frmInSuccess::frmInSuccess() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdClip_Click", [this] { cmdClip_Click(); });
  on("Command8_Click", [this] { Command8_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmInSuccess::Form_Load() {
  // The panel keeps its plain ground: the fade strip drawn at its top would cover the message.
  loadReceiptWindow(*this, "Picture5", "Picture3");
}

// The one place that decides what both texts contain and in which order. The receipt date and the
// transaction time come from Text7 and lblDateTime, which the table lays out with Visible=0: they
// are there to carry values to the texts, so they must be filled although the layout hides them.
// The quantity is read with ShownText rather than Text, as Text1 is a NumberBox.
std::vector<ReceiptField> frmInSuccess::fields() {
  return {{"Transaction #", text("Text5").Text()},
          {"Transaction Date/Time: ", label("lblDateTime").Caption()},
          {"Item (Part Number): ", text("Text2").Text()},
          {"Quantity: ", text("Text1").ShownText()},
          {"Warehouse: ", text("Text3").Text()},
          {"Stock Location: ", text("Text4").Text()},
          {"Receipt Date: ", text("Text7").Text()},
          {"Stocking Method: ", text("Text6").Text()}};
}

std::string frmInSuccess::clipboardText() {
  return clipboardReceipt("Inventory Check-In:", fields());
}

// Uses the same heading and fields as the clipboard text and adds the label of a "Checked-In By: "
// entry, which only the printed layout takes.
std::string frmInSuccess::printText() {
  return printedReceipt("Inventory Check-In:", fields(), "Checked-In By: ");
}

void frmInSuccess::cmdClip_Click() {
  copyReceipt(clipboardText());
}

// The text is built before the guarded call, so ignoreErrors covers the printing alone and not a
// failure to read the controls. The window stays open after printing, and the receipt can be
// printed again.
void frmInSuccess::Command8_Click() {
  const std::string receipt = printText();
  host::ignoreErrors([&] { reports::PrintReceipt(receipt); });
}

void frmInSuccess::Command2_Click() {
  Unload();
}

}  // namespace stock
