/*
 * Shows a finished transfer in locked boxes and turns the same values into text for the clipboard
 * or the printer. One field list, read from the controls when it is asked for, feeds both texts,
 * so they cannot differ in their values. The stocking method is not on this window; it is fetched
 * from the transfer window, which must therefore still be loaded when a text is built. Copying
 * leaves both windows open, while printing and closing unload this one and then the transfer
 * window.
 */
#include "stock/frmLXSuccess.h"

#include "host/retry.h"
#include "reports/print/receipt.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

// Without a control box the window has no close button of its own, so the user leaves it through
// Command2 or Command8. Command2 is both the default and the cancel button, which makes Enter and
// Esc close the receipt too.
const ui::FormSpec kForm{
    "frmLXSuccess", "Transfer Successful", 6300, 7725,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00FFFFFF&"};
#define HEAD \
  "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;WordWrap=1;Container=Picture1"
// CAPTION does not end in a semicolon, so a control that adds a setting must bring its own, as
// lblDateTime does with ";Visible=0". That label is hidden, yet its caption supplies the date and
// time of both texts.
#define CAPTION "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;Container=Picture2"
// BOX ends in a semicolon, so a further setting can follow it directly. Locked=1 keeps the user
// from changing the values that the texts are built from.
#define BOX "Locked=1;MaxLength=70;BackColor=&H00E0E0E0&;FontName=Arial;FontSize=8.25;Container=Picture2;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name          caption                                   left   top  width height settings
  {K::PictureBox,   "Picture4",   "",                                        120,   120, 6060,  900, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture1",   "",                                          0,  1140, 6300, 5760, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::Label,        "Label1",     "Item(s) have been successfully transferred. Your inventory quantities have been adjusted.",
                                                                             120,    60, 6060,  480, HEAD},
  {K::Label,        "Label2",     "You may now move the items between locations:",
                                                                             120,   600, 6060,  255, HEAD},
  {K::PictureBox,   "Picture2",   "",                                        120,   960, 6060, 4680, "BorderStyle=1;BackColor=&H00FFFFFF&;Container=Picture1"},
  {K::Label,        "Label3",     "Transaction Number:",                     120,   120, 3000,  240, CAPTION},
  {K::TextBox,      "Text7",      "",                                        120,   360, 2400,  315, "Locked=1;MaxLength=70;BackColor=&H0000FFFF&;FontName=Arial;FontSize=8.25;Container=Picture2;ToolTipText=Transaction number"},
  {K::Label,        "Label4",     "Item (Part Number):",                     120,   780, 3000,  240, CAPTION},
  {K::TextBox,      "Text2",      "",                                        120,  1020, 5760,  315, BOX "ToolTipText=Item (Part Number)"},
  {K::Label,        "Label5",     "Total Quantity:",                         120,  1440, 3000,  240, CAPTION},
  {K::TextBox,      "Text1",      "",                                        120,  1680, 1800,  315, BOX "NumberBox=1;ToolTipText=Total Quantity"},
  {K::Label,        "Label6",     "From Warehouse:",                         120,  2100, 2800,  240, CAPTION},
  {K::TextBox,      "Text3",      "",                                        120,  2340, 2820,  315, BOX "ToolTipText=FROM Warehouse"},
  {K::Label,        "Label7",     "From Stock Location:",                   3060,  2100, 2800,  240, CAPTION},
  {K::TextBox,      "Text4",      "",                                       3060,  2340, 2820,  315, BOX "ToolTipText=FROM Stock Location"},
  {K::Label,        "Label8",     "To Warehouse:",                           120,  2760, 2800,  240, CAPTION},
  {K::TextBox,      "Text5",      "",                                        120,  3000, 2820,  315, BOX "ToolTipText=TO Warehouse"},
  {K::Label,        "Label9",     "To Stock Location:",                     3060,  2760, 2800,  240, CAPTION},
  {K::TextBox,      "Text6",      "",                                       3060,  3000, 2820,  315, BOX "ToolTipText=TO Stock Location"},
  {K::Label,        "lblDateTime","DateTime",                               3000,   420, 2800,  240, CAPTION ";Visible=0"},
  {K::CommandButton,"Command8",   "",                                        120,  7080,  580,  480, "ToolTipText=Click to PRINT transaction details."},
  {K::CommandButton,"cmdClip",    "",                                        780,  7080,  580,  480, "ToolTipText=Click to copy transaction details to your clipboard."},
  {K::CommandButton,"Command2",   "",                                       5600,  7080,  580,  480, "Default=1;Cancel=1;ToolTipText=Click to close window."},
};
// clang-format on
#undef HEAD
#undef CAPTION
#undef BOX
TALLIMAR_FORM(frmLXSuccess)

// The stocking method shown in the transfer window under the receipt.
std::string transferStockMethod() {
  // Stays empty when the transfer window is not loaded or its box cannot be read; the receipt then
  // carries the label with no method after it.
  std::string method;
  host::ignoreErrors([&] {
    if (ui::Form* w = loadedWindow("frmLocXfer")) method = vb::Trim(w->text("txtStockMethod").Text());
  });
  return method;
}

}  // namespace

// The event keys join a control's name in kControls with the event's name, so renaming a control
// means changing its key here as well.
frmLXSuccess::frmLXSuccess() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdClip_Click", [this] { cmdClip_Click(); });
  on("Command8_Click", [this] { Command8_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

// The two names must match kControls: Picture2 is the panel that holds the receipt's fields, and
// Picture4 is the title picture.
void frmLXSuccess::Form_Load() {
  loadReceiptWindow(*this, "Picture2", "Picture4");
}

// Both texts get the fields in this order. Text1 is the one box set up as a NumberBox, and its
// value is taken through ShownText rather than Text. The call also reaches into the transfer
// window for the stocking method, so it must come before that window is unloaded.
std::vector<ReceiptField> frmLXSuccess::fields() {
  return {{"Transaction #", text("Text7").Text()},
          {"Transaction Date/Time: ", label("lblDateTime").Caption()},
          {"Item (Part Number): ", text("Text2").Text()},
          {"Stocking Method: ", transferStockMethod()},
          {"Quantity: ", text("Text1").ShownText()},
          {"FROM Warehouse: ", text("Text3").Text()},
          {"FROM Stock Location: ", text("Text4").Text()},
          {"TO Warehouse: ", text("Text5").Text()},
          {"TO Stock Location: ", text("Text6").Text()}};
}

std::string frmLXSuccess::clipboardText() {
  return clipboardReceipt("Inventory Transfer:", fields());
}

// Differs from the clipboard text in the added "Transferred by: " label; heading and fields are
// the same.
std::string frmLXSuccess::printText() {
  return printedReceipt("Inventory Transfer:", fields(), "Transferred by: ");
}

void frmLXSuccess::cmdClip_Click() {
  copyReceipt(clipboardText());
}

void frmLXSuccess::Command8_Click() {
  // The text has to be complete before the unloading below: with frmLocXfer gone, the stocking
  // method would come out empty.
  const std::string receipt = printText();
  Unload();
  unloadWindow("frmLocXfer");
  // Works on the local copy of the text and touches no control, since both windows are closed by
  // now. A printing error is dropped here and does not bring them back.
  host::ignoreErrors([&] { reports::PrintReceipt(receipt); });
}

void frmLXSuccess::Command2_Click() {
  // The receipt goes first and then the transfer window under it, so the user does not return to
  // the entries of a transfer already made.
  Unload();
  unloadWindow("frmLocXfer");
}

}  // namespace stock
