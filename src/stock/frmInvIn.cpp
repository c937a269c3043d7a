/*
 * Collects the entries of one check-in and tests them before anything is booked. Choosing a
 * warehouse in Combo1 refills the stock locations in Combo2 and then the cost center; the receipt
 * date is typed or taken from the calendar, and Form_Load decides whether either is open to the
 * user. Command1_Click tests the entries one after the other and stops at the first refusal, so
 * ProcessCheckIn runs only once all tests have passed. Its result decides whether the window stays
 * or closes together with the pick window.
 */
#include "stock/frmInvIn.h"

#include <algorithm>

#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "hostlib/kelvast.h"
#include "shared/launch.h"
#include "shared/typedtext.h"
#include "stock/checkin.h"
#include "stock/enginestate.h"
#include "stock/transwindows.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/openers.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace stock {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmInvIn", "Check-In Inventory", 6690, 7755,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// LOCKED is built from FIELD and is expanded only where a row uses it, so all three macros have to
// stay defined until the table ends.
#define LABEL "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&;Container=Picture1"
#define FIELD "FontName=Arial;FontSize=8.25;Container=Picture1;"
#define LOCKED FIELD "Locked=1;BackColor=&H00E0E0E0&;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name              caption                             left   top  width height settings
  {K::Shape,        "Shape1",         "",                                  -135,  -120, 9765, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00800000&;BackColor=&H00800000&;BorderWidth=0"},
  {K::PictureBox,   "Picture3",       "",                                     0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture2",       "",                                  3250,   330, 3090,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00FFFFFF&"},
  {K::PictureBox,   "Picture11",      "",                                  -240,   960, 8955,  135, "BorderStyle=0"},
  {K::PictureBox,   "Picture1",       "",                                     0,  1140, 6690, 4620, "BorderStyle=0;BackColor=&H00E0E0E0&"},
  {K::Label,        "Label1",         "Item (Part Number):",                120,     0, 3000,  240, LABEL},
  {K::TextBox,      "Text2",          "",                                   120,   240, 6435,  315, LOCKED "MaxLength=70;ToolTipText=Selected Item (Part Number)"},
  {K::Label,        "Label2",         "Enter Quantity to Check-In:",        120,   660, 2600,  240, LABEL},
  {K::TextBox,      "Text1",          "",                                   120,   900, 1455,  315, FIELD "NumberBox=1;MaxLength=9;ToolTipText=Enter quantity of items being checked in."},
  {K::Label,        "Label9",         "Stocking Method:",                  2805,   660, 2200,  240, LABEL},
  {K::TextBox,      "txtStockMethod", "",                                  2805,   900, 2295,  315, LOCKED "ToolTipText=Stocking method."},
  {K::Label,        "Label5",         "Select Manufacturer / Vendor:",      120,  1320, 4000,  240, LABEL},
  {K::ComboBox,     "Combo3",         "",                                   120,  1560, 6435,  315, FIELD "Style=2;Sorted=1;ToolTipText=Select company supplying inventory."},
  {K::Label,        "Label3",         "Select Warehouse:",                  120,  1980, 4000,  240, LABEL},
  {K::ComboBox,     "Combo1",         "",                                   120,  2220, 6435,  315, FIELD "Style=2;Sorted=1;ToolTipText=Select receiving warehouse."},
  {K::Label,        "Label4",         "Select Stock Location:",             120,  2640, 4000,  240, LABEL},
  {K::ComboBox,     "Combo2",         "",                                   120,  2880, 6435,  315, FIELD "Style=2;Sorted=1;ToolTipText=Select receiving stock location."},
  {K::Label,        "Label6",         "Enter Date of Receipt:",             120,  3300, 4000,  240, LABEL},
  {K::TextBox,      "Text3",          "",                                   120,  3540, 3975,  315, FIELD "MaxLength=70;ToolTipText=Date of receipt."},
  {K::CommandButton,"Command3",       "",                                  4155,  3525,  420,  345, "Container=Picture1;ToolTipText=Click to select date."},
  {K::Label,        "Label7",         "Receiving Cost Center:",             120,  3960, 4000,  240, LABEL},
  {K::TextBox,      "txtCostCenter",  "",                                   120,  4200, 4035,  315, LOCKED "ToolTipText=Cost center."},
  {K::Label,        "Label8",         "Comments:",                          120,  5820, 3000,  240, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1;ForeColor=&H00800000&"},
  {K::TextBox,      "txtInNotes",     "",                                   120,  6060, 6435,  855, "FontName=Arial;FontSize=8.25;MultiLine=1;ScrollBars=2;MaxLength=255"},
  {K::CommandButton,"Command1",       "",                                   120,  7080,  580,  480, "Default=1;ToolTipText=Click to check-in selected item."},
  {K::CommandButton,"Command22",      "",                                   780,  7080,  580,  480, "ToolTipText=Click for on-hand quantity details."},
  {K::CommandButton,"Command2",       "",                                  5975,  7080,  580,  480, "Cancel=1;ToolTipText=Click to close check-in window."},
};
// clang-format on
#undef LABEL
#undef FIELD
#undef LOCKED
TALLIMAR_FORM(frmInvIn)

constexpr std::int32_t Grey = 0x00E0E0E0;

}  // namespace

frmInvIn::frmInvIn() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Combo1_Click", [this] { Combo1_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  // The on-hand window is opened for an item key. When keyOf gives none, the refusal is shown and
  // the handler ends there.
  on("Command22_Click", [this] {
    const std::string item = keyOf(text("Text2").Text());
    if (item.empty()) return shared::refuseMissingSelection();
    ui::openWindow("frmOHQ", {item});
  });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Text3_KeyDown", [this](ui::EventArgs& e) { Text3_KeyDown(e); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Text1_GotFocus", [this] { selectTrimmedText(text("Text1")); });
  on("Text3_GotFocus", [this] { selectTrimmedText(text("Text3")); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
  // While the comments have the focus Command1 is not the default button, so Enter can start a new
  // line in the multi-line box instead of checking the item in. Leaving the box gives the button
  // its role back.
  on("txtInNotes_GotFocus", [this] { button("Command1").setDefault(false); });
  on("txtInNotes_LostFocus", [this] { button("Command1").setDefault(true); });
}

// Decides whether the receipt date may be changed. Option 10 alone locks it, but when option 11 is
// set its own test replaces that answer: with both set, a user whose UserLevel reads 2 or whose
// SuperUser is 1 may still edit, and other users may not. The button and the box are set together,
// and the F2 key follows the button.
void frmInvIn::Form_Load() {
  dressDialog(*this, "Picture11", "Picture2");
  host::ignoreErrors([&] {
    const host::HostContext& c = host::ctx();
    bool editable = !optionSet(10);
    if (optionSet(11)) editable = vb::Val(c.UserLevel) == 2 || c.SuperUser == 1;
    button("Command3").setEnabled(editable);
    text("Text3").setLocked(!editable);
  });
}

// The locations depend on both the item and the warehouse, so the item must be in Text2 before a
// warehouse is chosen. If they cannot be loaded, the cost center stays as it was.
void frmInvIn::Combo1_Click() {
  if (!loadStockLocations(combo("Combo2"), text("Text2").Text(), combo("Combo1").Text(), "VM117")) return;
  host::ignoreErrors(
      [&] { text("txtCostCenter").setText(catalog::GetReceiptCostCenter(text("Text2").Text())); });
}

void frmInvIn::Command1_Click() {
  // Setting the focus is guarded on its own, so a control that cannot take it does not turn a
  // plain refusal into an error.
  const auto refuse = [&](const std::string& message, const std::string& title, ui::Control& focus) {
    ui::MsgBox(message, ui::vbCritical, title);
    host::ignoreErrors([&] { focus.SetFocus(); });
  };
  // A company is required only while its list is enabled; with the list disabled the check-in goes
  // on without one.
  ui::ComboBox& company = combo("Combo3");
  if (company.Enabled() && vb::Trim(company.Text()).empty())
    return refuse("A manufacturer/vendor must be selected.", "Missing Selection", company);
  ui::TextBox& quantity = text("Text1");
  // A text that reads no figure on this desktop ("1.000" on a German one, "-5") is refused with its
  // reason, as it stands.
  if (!shared::typedNumber(quantity))
    return refuse(shared::figureRefusal(quantity), "Invalid Quantity", quantity);
  // The test is made on the figure rounded to three decimals, not on the one typed: 0.0004 becomes
  // "0.0" and is refused, while 0.0006 becomes "0.001" and passes. On a refusal the box is first
  // rewritten through qtyText, so the user sees the quantity as it was read.
  if (vb::Val(vb::Format(vb::Variant(vb::Val(quantity.Text())), "0.0##")) <= 0) {
    quantity.setText(qtyText(vb::Val(quantity.Text())));
    return refuse("Check-in quantity must be greater than zero.", "Invalid Quantity", quantity);
  }
  if (vb::Trim(combo("Combo1").Text()).empty())
    return refuse("A warehouse must be selected.", "Invalid Warehouse", combo("Combo1"));
  if (vb::Trim(combo("Combo2").Text()).empty())
    return refuse("A stock location must be selected.", "Invalid Stock Location", combo("Combo2"));
  if (vb::Trim(text("Text3").Text()).empty())
    return refuse("You must enter a receipt date.", "Missing Field", text("Text3"));
  // A result of 1 leaves both windows open with the entries in place, so the user can correct them
  // and press OK again.
  if (ProcessCheckIn() == 1) return;
  // No member is used after this point, because this call unloads the very window whose handler is
  // running.
  unloadWindow("frmInvIn");
  unloadWindow("frmCheckIn");
}

// Opens the calendar and retries when the call throws. It is tried RetryLimit times, but at least
// once, so a limit of 0 still gives one attempt and a limit of 3 gives up after the third failure.
// RetryCount holds the number of failed attempts.
void frmInvIn::Command3_Click() {
  ui::TextBox& date = text("Text3");
  const host::HostContext& c = host::ctx();
  // A copy, not a reference: it has to survive recordLastError so that the earlier error can be
  // put back after each failed attempt.
  const std::string lastError = c.LastError;
  std::string failure;
  const int attempts = std::max<int>(1, c.RetryLimit);
  host::ctx().RetryCount = 0;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    try {
      auto calendar = hostlib::CreateClsKelvast();
      calendar->setBSLMS(host::hostAccessValue());
      calendar->setDTFormat(c.DateFormat);
      // The calendar starts at the date in the box if that reads as a date, and otherwise at the
      // present moment, so a half-typed entry does not make the call fail.
      const std::string shown = vb::Trim(date.Text());
      if (shown.empty() || !vb::IsDate(vb::Variant(shown)))
        calendar->setCurDate(vb::Variant(vb::Now()));
      else
        calendar->setCurDate(vb::Variant(date.Text()));
      const std::string chosen = vb::Trim(calendar->gLoadCal(c.CalendarMode == 1 ? 3 : 2));
      // No date chosen is not a failure: the box keeps its text, and there is neither a retry nor
      // a message.
      if (chosen.empty()) return;
      // The chosen day is written in the host's date format, followed by the current time of day;
      // in this pattern nn stands for minutes, so a date picked at 14:05:09 ends in "02:05:09 PM".
      date.setText(vb::Format(vb::Variant(chosen), c.DateFormat) + " " +
                   vb::Format(vb::Variant(vb::Now()), "hh:nn:ss AM/PM"));
      return;
    } catch (...) {
      // The order counts: the error is recorded first, its text is kept for the message, and only
      // then is the earlier LastError restored. After several failures the message shows the text
      // of the last one.
      host::recordLastError();
      failure = c.LastError;
      host::ctx().LastError = lastError;
      host::ctx().RetryCount = attempt;
    }
  }
  // Reached only when every attempt has thrown, since a chosen date and an empty answer both
  // return from inside the loop.
  host::WriteHostLog("ERROR: VM209 : DLL Call Failure");
  ui::MsgBox(
      "Could not invoke calendar. \r\nEnsure you are using the latest version of the Kelvast DLL.\r\n(" +
          failure + ")",
      ui::vbCritical, "VM209 : DLL Call Failure");
}

// F2 is the keyboard way to the calendar. It asks the button's state, so a date locked by
// Form_Load cannot be changed through the key.
void frmInvIn::Text3_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyF2 && button("Command3").Enabled()) Command3_Click();
}

void frmInvIn::Command2_Click() {
  Unload();
}

void frmInvIn::Text1_KeyPress(ui::EventArgs& e) {
  quantityKeyFilter(text("Text1"), e);
}

}  // namespace stock
