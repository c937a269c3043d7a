/*
 * Shows the details of a stock check-out in locked boxes and turns those same boxes into text for
 * the clipboard or the printer. Both outputs take their heading from title and their lines from
 * fields, which reads the controls at the moment of the click, so the boxes must be filled before
 * either button is used. The one state kept beside the controls is reserved_: showReservation sets
 * it together with the window wording, and the receipt text consults it later. Layout of the
 * finished text is left to clipboardReceipt and printedReceipt.
 */
#include "stock/frmOutSuccess.h"

#include "host/retry.h"
#include "reports/print/receipt.h"
#include "shared/workorderrows.h"
#include "stock/receipttext.h"
#include "ui/controls.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

// These two sentences are named constants because they are used twice: as the initial captions in
// the control table and again in showReservation, which puts them back when the receipt is not a
// reservation.
constexpr const char* kCheckedOut =
    "Item(s) have been successfully checked-out. Your inventory quantities have been adjusted.";
constexpr const char* kRemoveFrom = "You may now remove the items from the stock location:";

// The caption given here is also the one showReservation restores for an ordinary check-out, so
// changing it changes both places.
const ui::FormSpec kForm{
    "frmOutSuccess", "Check-Out Successful", 6315, 7725,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00FFFFFF&"};
// The settings strings are joined by literal concatenation, so the separators matter. HEAD and
// CAPTION end without a semicolon, which is why lblDateTime appends ";Visible=0", while BOX ends
// with one and Text2 appends "NumberBox=1" directly.
#define HEAD \
  "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;WordWrap=1;Container=Picture1"
#define CAPTION "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;Container=Picture2"
#define BOX "Locked=1;MaxLength=70;BackColor=&H00E0E0E0&;FontName=Arial;FontSize=8.25;Container=Picture2;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name          caption                                   left   top  width height settings
  {K::PictureBox,   "Picture3",   "",                                        120,   120, 6075,  900, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture1",   "",                                          0,  1140, 6315, 5760, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::Label,        "Label1",     kCheckedOut,                               120,    60, 6075,  480, HEAD},
  {K::Label,        "Label2",     kRemoveFrom,                               120,   600, 6075,  255, HEAD},
  {K::PictureBox,   "Picture2",   "",                                        120,   960, 6075, 4680, "BorderStyle=1;BackColor=&H00FFFFFF&;Container=Picture1"},
  {K::Label,        "Label3",     "Transaction Number:",                     120,   120, 3000,  240, CAPTION},
  {K::TextBox,      "Text5",      "",                                        120,   360, 2400,  330, "Locked=1;MaxLength=70;BackColor=&H0080FFFF&;FontName=Courier New;FontSize=9.75;FontBold=1;Container=Picture2"},
  {K::PictureBox,   "Picture4",   "",                                       2640,   360,  345,  345, "BorderStyle=0;Visible=0;Container=Picture2;ToolTipText=Item(s) RESERVED to an open work order."},
  {K::Label,        "Label4",     "Item (Part Number):",                     120,   780, 3000,  240, CAPTION},
  {K::TextBox,      "Text1",      "",                                        120,  1020, 5760,  315, BOX},
  {K::Label,        "Label5",     "Quantity:",                               120,  1440, 2800,  240, CAPTION},
  {K::TextBox,      "Text2",      "",                                        120,  1680, 1800,  315, BOX "NumberBox=1"},
  {K::Label,        "Label6",     "Stocking Method:",                       3000,  1440, 2800,  240, CAPTION},
  {K::TextBox,      "Text6",      "",                                       3000,  1680, 2880,  315, BOX},
  {K::Label,        "Label7",     "Warehouse:",                              120,  2100, 3000,  240, CAPTION},
  {K::TextBox,      "Text3",      "",                                        120,  2340, 5760,  315, BOX},
  {K::Label,        "Label8",     "Stock Location:",                         120,  2760, 3000,  240, CAPTION},
  {K::TextBox,      "Text4",      "",                                        120,  3000, 5760,  315, BOX},
  {K::Label,        "Label9",     "Work Order Number:",                      120,  3420, 2800,  240, CAPTION},
  {K::TextBox,      "Text7",      "",                                        120,  3660, 1800,  315, BOX},
  {K::Label,        "Label10",    "Cost Center:",                           3000,  3420, 2800,  240, CAPTION},
  {K::TextBox,      "Text9",      "",                                       3000,  3660, 2880,  315, BOX},
  {K::Label,        "Label11",    "Equipment ID:",                           120,  4080, 3000,  240, CAPTION},
  {K::TextBox,      "Text8",      "",                                        120,  4320, 5760,  315, BOX},
  {K::Label,        "lblDateTime","DateTime",                               3000,   420, 2800,  240, CAPTION ";Visible=0"},
  {K::CommandButton,"Command8",   "",                                        120,  7080,  580,  480, "ToolTipText=Click to PRINT transaction details."},
  {K::CommandButton,"cmdClip",    "",                                        780,  7080,  580,  480, "ToolTipText=Click to copy transaction details to your clipboard."},
  {K::CommandButton,"Command2",   "",                                       5615,  7080,  580,  480, "Default=1;Cancel=1;ToolTipText=Click to close window."},
};
// clang-format on
#undef HEAD
#undef CAPTION
#undef BOX
TALLIMAR_FORM(frmOutSuccess)

}  // namespace

frmOutSuccess::frmOutSuccess() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("cmdClip_Click", [this] { cmdClip_Click(); });
  on("Command8_Click", [this] { Command8_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
}

// Picture2 is the panel that holds the receipt boxes and Picture3 the title strip; both are handed
// over by name.
void frmOutSuccess::Form_Load() {
  loadReceiptWindow(*this, "Picture2", "Picture3");
}

std::string frmOutSuccess::workOrder() {
  return shared::workOrderNumber(vb::Trim(text("Text7").Text()));
}

// Builds the label and value pairs in the order the receipt lists them, which differs from the
// order on screen: the stocking method follows the stock location here. Both outputs share this
// list and vary only the date label and the treatment of blanks.
std::vector<ReceiptField> frmOutSuccess::fields(const std::string& dateLabel, bool blankAsEmpty) {
  // Applies only to the equipment ID and the cost center. With blankAsEmpty a box holding two
  // spaces yields an empty string; without it the two spaces are passed on. Text that is not blank
  // is returned untrimmed in both cases.
  const auto value = [&](const char* box) {
    const std::string v = text(box).Text();
    return blankAsEmpty && vb::Trim(v).empty() ? std::string() : v;
  };
  // The date comes from the hidden lblDateTime label, so a receipt copied or printed later carries
  // the stored time and not the time of the click. Quantity is the one box read through ShownText.
  return {{"Transaction #", text("Text5").Text()},
          {dateLabel, label("lblDateTime").Caption()},
          {"Item (Part Number): ", text("Text1").Text()},
          {"Quantity: ", text("Text2").ShownText()},
          {"Warehouse: ", text("Text3").Text()},
          {"Stock Location: ", text("Text4").Text()},
          {"Stocking Method: ", text("Text6").Text()},
          {"Work Order #: ", workOrder()},
          {"Equipment ID: ", value("Text8")},
          {"Cost Center: ", value("Text9")}};
}

// Sets each wording in both directions, so a window that last showed a reservation returns to the
// check-out texts when called with false. The flag has to change along with the captions, or the
// printed and copied text would disagree with the window.
void frmOutSuccess::showReservation(bool reserved) {
  reserved_ = reserved;
  setCaption(reserved ? "Reservation Successful" : kForm.caption);
  label("Label1").setCaption(reserved ? "Item(s) have been reserved on the work order, not issued. Your "
                                        "inventory quantities are unchanged."
                                      : kCheckedOut);
  label("Label2").setCaption(reserved ? "The items remain in inventory at the stock location:" : kRemoveFrom);
}

std::string frmOutSuccess::title() const {
  return reserved_ ? "Inventory Reservation (not issued):" : "Inventory Check-Out:";
}

std::string frmOutSuccess::clipboardText() {
  return clipboardReceipt(title(), fields("Transaction Date/Time: ", true));
}

// Unlike the clipboard version, this one keeps blank equipment and cost center values as they
// stand and passes a label for the person, which also depends on reserved_.
std::string frmOutSuccess::printText() {
  return printedReceipt(title(), fields("Transaction Date: ", false),
                        reserved_ ? "Reserved By: " : "Checked-Out By: ");
}

void frmOutSuccess::cmdClip_Click() {
  copyReceipt(clipboardText());
}

void frmOutSuccess::Command8_Click() {
  // The text is built before DoEvents, because pending events handled there could change or clear
  // the controls it is read from.
  const std::string receipt = printText();
  ui::DoEvents();
  // A printing error is swallowed here, so it neither closes the window nor disturbs the check-out
  // it describes.
  host::ignoreErrors([&] { reports::PrintReceipt(receipt); });
}

void frmOutSuccess::Command2_Click() {
  Unload();
}

}  // namespace stock
