/*
 * Asks for a starting and an ending date and leaves the answer in reportState(). The visible boxes
 * are locked and show the site's date format; each has a hidden label holding the same date month
 * first, and the checks and the result use the labels. pickDate fills a box and its label together
 * from the host library's calendar. Continuing stores the range with PromptStatus "x", while
 * cancelling stores only " ".
 */
#include "reports/prompts/frmDateRange.h"

#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "hostlib/kelvast.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmDateRange", "Select a Date Range", 4695, 2025,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", 120, 120, 4455, 1095, "BackStyle=1;BackColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture2", "", 240, 300, 480, 480, "BorderStyle=0"},
    {K::Label, "Label4", "Starting Date:", 840, 240, 1400, 255, "BackStyle=0"},
    {K::TextBox, "Text2", "", 840, 500, 1400, 315,
     "Locked=1;MaxLength=10;FontName=Arial;FontSize=8.25;ToolTipText=Starting date."},
    {K::CommandButton, "Command29", "", 2280, 500, 375, 315,
     "ToolTipText=Click to select a different starting date."},
    {K::Label, "Label1", "Ending Date:", 2760, 240, 1400, 255, "BackStyle=0"},
    {K::TextBox, "Text1", "", 2760, 500, 1400, 315,
     "Locked=1;MaxLength=10;FontName=Arial;FontSize=8.25;ToolTipText=Ending date."},
    {K::CommandButton, "Command1", "", 4170, 500, 375, 315, "ToolTipText=Click to select a different ending date."},
    {K::CommandButton, "Command3", "", 3315, 1380, 580, 480,
     "Default=1;ToolTipText=Continue after selecting date range."},
    {K::CommandButton, "Command2", "", 3975, 1380, 580, 480, "Cancel=1;ToolTipText=Cancel."},
    // The two dates as "MM/DD/YYYY", below the visible area.
    {K::Label, "Label2", "", 120, 3000, 1400, 255},
    {K::Label, "Label3", "", 1680, 3000, 1400, 255},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmDateRange)

frmDateRange::frmDateRange() : Form(kForm, kControls) {
  // An event name is a control's name in kControls plus the event, so renaming a control means
  // changing its handler name here too. Enter and Esc reach Command3 and Command2 through their
  // Default and Cancel properties.
  on("Form_Load", [this] { Form_Load(); });
  on("Command29_Click", [this] { Command29_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Text2_KeyDown", [this](ui::EventArgs& e) { Text2_KeyDown(e); });
  on("Text1_KeyDown", [this](ui::EventArgs& e) { Text1_KeyDown(e); });
}

void frmDateRange::Form_Load() {
  copyMainPicture("picFade", picture("Picture2"));
}

// Opens the calendar for one box and its hidden label, trying again after an error up to the retry
// limit. The code is used only in the log line and the title of the final message.
void frmDateRange::pickDate(const char* box, const char* hidden, const char* code) {
  const host::HostContext& c = host::ctx();
  std::string error;
  // At least one attempt is made, even with a retry limit of 0.
  const int limit = std::max<int>(1, c.RetryLimit);
  for (int attempt = 1;; ++attempt) {
    try {
      auto lib = hostlib::CreateClsKelvast();
      lib->setBSLMS(host::hostAccessValue());
      lib->setDTFormat(c.DateFormat);
      lib->setNoClick(0);
      // The calendar opens on the date chosen before, or on today when the label is still empty.
      // The label is read because its format does not vary with the site.
      const auto shown = monthFirstDate(label(hidden).Caption());
      lib->setCurDate(shown ? vb::Variant(*shown) : vb::Variant(vb::Now()));
      const std::string picked = vb::Trim(lib->gLoadCal(c.CalendarMode == 1 ? 3 : 2));
      // An empty answer ends the prompt without a retry and leaves the earlier date in place.
      if (picked.empty()) return;
      // An answer that cannot be converted raises an error and counts as a failed attempt.
      const vb::DateTime date = vb::CDate(vb::Variant(picked));
      // Box and label must change together, since Command3_Click tests the box but compares and
      // stores the label. With "dd/mm/yyyy", 5 March 2024 shows as 05/03/2024 and is kept as
      // 03/05/2024.
      text(box).setText(vb::Format(date, c.DateFormat));
      label(hidden).setCaption(vb::Format(date, "mm/dd/yyyy"));
      return;
    } catch (...) {
      const std::string saved = host::ctx().LastError;
      host::recordLastError();
      error = host::ctx().LastError;
      host::ctx().LastError = saved;  // the prompt keeps the calendar's error to itself
    }
    // With a limit of 3, the third failure ends the loop and leads to the message below.
    if (attempt >= limit) break;
  }
  host::WriteHostLog(std::string("ERROR: ") + code + " : DLL Call Failure");
  ui::MsgBox(
      "Could not invoke calendar. \r\nEnsure you are using the latest version of the Kelvast DLL.\r\n(" +
          error + ")",
      ui::vbCritical, std::string(code) + " : DLL Call Failure");
}

void frmDateRange::Command29_Click() {
  pickDate("Text2", "Label2", "VM228");
}

void frmDateRange::Command1_Click() {
  pickDate("Text1", "Label3", "VM227");
}

void frmDateRange::Text2_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyF2) Command29_Click();
}

void frmDateRange::Text1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode == ui::vbKeyF2) Command1_Click();
}

void frmDateRange::Command3_Click() {
  // Text1 is tested first, so with both boxes empty the focus goes to the ending date.
  for (const char* box : {"Text1", "Text2"}) {
    if (vb::Trim(text(box).Text()).empty()) {
      host::ignoreErrors([&] { text(box).SetFocus(); });
      return;
    }
  }
  const auto start = monthFirstDate(label("Label2").Caption());
  const auto end = monthFirstDate(label("Label3").Caption());
  // Equal dates pass and give a range of one day. The order is checked only when both labels hold
  // a date.
  if (start && end && end->serial < start->serial) {
    ui::MsgBox("Ending date must exceed Starting date.", ui::vbCritical, "Invalid Range");
    return;
  }
  // Reached only after the checks, so a rejected range leaves the stored one untouched.
  ReportState& s = reportState();
  s.RangeEnd = vb::Trim(label("Label3").Caption());
  s.RangeStart = vb::Trim(label("Label2").Caption());
  s.PromptStatus = "x";
  Unload();
}

void frmDateRange::Command2_Click() {
  // The stored range keeps its earlier values, so the status has to be checked before the range is
  // used.
  reportState().PromptStatus = " ";
  Unload();
}

}  // namespace reports
