/*
 * Lets the user change the quantity, unit cost and received date of one inventory lot. The opener
 * fills the text boxes with the current values, puts the same values into labels that serve as the
 * "before" side, and hands over the lot's row through setLoadedLot. Saving checks quantity, cost
 * and date in that order, pairs each old value with its new one and passes the pairs with the
 * loaded row to adjustLot. Unless that fails, the editor closes and has frmAdjust read the item's
 * lots again.
 */
#include "stock/frmADetails.h"

#include "admin/frmDataZoom.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/plainnumber.h"
#include "shared/typedtext.h"
#include "stock/enginestate.h"
#include "stock/frmAdjust.h"
#include "stock/lotadjust.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmADetails", "Adjustment Editor", 5715, 5235,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// These settings are joined to the row's own text by literal concatenation. LOCKED and FIELD end
// in a semicolon because more settings follow them in the table; LABEL stands alone.
#define LABEL "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&"
#define LOCKED "FontName=Arial;FontSize=8.25;Locked=1;BackColor=&H00E0E0E0&;"
#define FIELD "FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name           caption                           left   top  width height settings
  {K::Shape,        "Shape1",      "",                                -120,  -120, 6000, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "Picture3",    "",                                   0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture2",    "",                                3400,   330, 2115,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture11",   "",                                -120,   960, 6000,  135, "BorderStyle=0"},
  {K::Label,        "Label1",      "Inventory ID #",                   120,  1200, 3000,  240, LABEL},
  {K::TextBox,      "Text2",       "",                                 120,  1440, 1800,  315, LOCKED "ToolTipText=Inventory ID number."},
  {K::Label,        "Label2",      "Selected Item (Part Number):",     120,  1860, 3000,  240, LABEL},
  {K::TextBox,      "Text1",       "",                                 120,  2100, 5475,  315, LOCKED "ToolTipText=Item (Part Number)"},
  {K::Label,        "Label3",      "Quantity:",                        120,  2520, 2000,  240, LABEL},
  {K::TextBox,      "Text3",       "",                                 120,  2760, 1800,  315, FIELD "NumberBox=1;MaxLength=9;ToolTipText=Enter new Quantity"},
  {K::Label,        "Label10",     "Cost per Unit:",                  2100,  2520, 2000,  240, LABEL},
  {K::TextBox,      "Text8",       "",                                2100,  2760, 1800,  315, FIELD "NumberBox=1;MaxLength=30;ToolTipText=Enter new cost per unit."},
  {K::Label,        "Label6",      "Received Date:",                   120,  3180, 2000,  240, LABEL},
  {K::TextBox,      "Text7",       "",                                 120,  3420, 3780,  315, FIELD "MaxLength=22;ToolTipText=Enter new Received Date"},
  {K::Label,        "lblWH",       "",                                 120,  3840, 2000,  240, "Visible=0"},
  {K::Label,        "lblStockLoc", "",                                2200,  3840, 2000,  240, "Visible=0"},
  {K::Label,        "lblQty",      "",                                7000,   120, 1000,  240},
  {K::Label,        "lblCost",     "",                                7000,   480, 1000,  240},
  {K::Label,        "lblRec",      "",                                7000,   840, 2000,  240},
  {K::CommandButton,"Command13",   "",                                 120,  4560,  580,  480, "ToolTipText=Click to update adjustment record."},
  {K::CommandButton,"Command2",    "",                                5015,  4560,  580,  480, "Cancel=1;ToolTipText=Click to close adjustment window."},
};
// clang-format on
#undef LABEL
#undef LOCKED
#undef FIELD
TALLIMAR_FORM(frmADetails)

std::string trimmed(ui::Form& f, const char* control) {
  // Labels keep their text in Caption and text boxes in Text, so the kind of the control decides
  // which is read. This lets the save treat the "before" labels and the entry boxes alike.
  return vb::Trim(f.hasControl(control) && f.control(control).kind() == ui::Kind::Label
                      ? f.label(control).Caption()
                      : f.text(control).Text());
}

}  // namespace

frmADetails::frmADetails() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Label2_Click", [this] { host::ignoreErrors([&] { admin::ShowDataZoom(text("Text1").Text()); }); });
  on("Text3_GotFocus", [this] { selectTrimmedText(text("Text3")); });
  on("Text7_GotFocus", [this] { selectTrimmedText(text("Text7")); });
  on("Text8_GotFocus", [this] { selectTrimmedText(text("Text8")); });
  on("Text3_KeyPress", [this](ui::EventArgs& e) { numberKeys(e, "Text3", "Text8"); });
  on("Text8_KeyPress", [this](ui::EventArgs& e) { numberKeys(e, "Text8", "Text7"); });
  // Enter walks from Text3 to Text8 to Text7, and here, in the last box, it saves. Clearing
  // KeyAscii keeps the key from being handled further by the text box.
  on("Text7_KeyPress", [this](ui::EventArgs& e) {
    if (e.KeyAscii != ui::vbKeyReturn) return;
    e.KeyAscii = 0;
    Command13_Click();
  });
}

void frmADetails::Form_Load() {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", picture("Picture11")); });
  host::ignoreErrors([&] {
    // 12 twips per pixel is a 120 dpi screen (1440 / 120). There the banner is moved so that its
    // right edge ends 190 twips before the form's width; at other resolutions it stays where the
    // table puts it.
    if (ui::TwipsPerPixelX() != 12) return;
    ui::PictureBox& banner = picture("Picture2");
    banner.Move(Width() - banner.Width() - 190, 360, banner.Width(), banner.Height());
  });
}

// Enter moves the focus to the next box and is swallowed; other keys go through the quantity
// filter, for the cost box too. A failed SetFocus is ignored, so the key press has no further
// effect.
void frmADetails::numberKeys(ui::EventArgs& e, const char* box, const char* next) {
  if (e.KeyAscii == ui::vbKeyReturn) {
    e.KeyAscii = 0;
    host::ignoreErrors([&] { text(next).SetFocus(); });
    return;
  }
  quantityKeyFilter(text(box), e);
}

// Each failed check puts the focus back or refuses the entry and returns before anything is
// written, so the editor stays open with what was typed.
void frmADetails::Command13_Click() {
  // A text that reads no figure on this desktop ("1.000" on a German one, "-5") changes nothing.
  if (!shared::enteredNumber(text("Text3"))) {
    shared::refuseEntry(*this, "Text3", shared::figureRefusal(text("Text3")), "Invalid Entry");
    return;
  }
  if (const auto refusal = shared::costBoxRefusal(text("Text8"))) {
    shared::refuseEntry(*this, "Text8", *refusal, "Invalid Entry");
    return;
  }
  // The box is rewritten as the number that Val reads from it, so "05.50" becomes 5.5 before the
  // new quantity is taken from the box below.
  host::ignoreErrors([&] { text("Text3").setText(vb::numberText(vb::Val(text("Text3").Text()))); });
  const std::string date = vb::Trim(text("Text7").Text());
  if (!vb::IsDate(vb::Variant(date))) {
    ui::MsgBox("You have entered an invalid date.", ui::vbCritical, "Invalid Entry");
    host::ignoreErrors([&] { text("Text7").SetFocus(); });
    return;
  }
  std::string stored = date;
  // On a day-first desktop the typed date is first spelled out as day/month with its time and then
  // turned into month/day, the order used for storing: 05/03/2024, the 5th of March, becomes
  // 03/05/2024 12:00:00 AM. With MonthFirst set the typed text is passed on as it is.
  if (!host::ctx().MonthFirst)
    stored = vb::Format(vb::Variant(vb::Format(vb::Variant(date), "DD/MM/YYYY HH:MM:SS AM/PM")),
                        "MM/DD/YYYY HH:MM:SS AM/PM");
  // In each pair the old value comes first. Both sides of quantity and cost go through the same
  // format, so a mere difference in spelling is no change: a quantity of "5" and one of "5.0" both
  // read "5.0". The received pair holds the texts as shown, while storedReceived carries the
  // month-first form.
  LotEdit edit{
      .warehouse = label("lblWH").Caption(),
      .stockLoc = label("lblStockLoc").Caption(),
      .quantity = {qtyText(vb::Val(trimmed(*this, "lblQty"))), qtyText(vb::Val(trimmed(*this, "Text3")))},
      .cost = {vb::Format(vb::Variant(trimmed(*this, "lblCost")), "0.00#"),
               vb::Format(vb::Variant(trimmed(*this, "Text8")), "0.00#")},
      .received = {trimmed(*this, "lblRec"), date},
      .storedReceived = stored,
  };
  // Only the values changed in this opening are written, and only over the lot as it was loaded.
  const LotChange outcome = adjustLot(loadedLot_, edit);
  // After a failure the editor stays open with the entries intact. A lot changed meanwhile closes
  // it like a success does, because the loaded row no longer matches what is stored.
  if (outcome == LotChange::Failed) return;
  if (outcome == LotChange::ChangedMeanwhile)
    shared::reportChangedMeanwhile("This inventory record", "Adjustment Failed");
  else
    ui::MsgBox("Adjustment successful!", ui::vbInformation, "Success");
  Unload();
  // Setting the combo to its own text selects the same item again, which runs frmAdjust's
  // Combo3_Click and refills both the grid and the loaded rows. An error here is ignored, since
  // the outcome of the save has already been reported.
  host::ignoreErrors([] {
    ui::ComboBox& items = ui::form<frmAdjust>().combo("Combo3");
    items.setText(items.Text());
  });
}

void frmADetails::Command2_Click() {
  Unload();
}

}  // namespace stock
