/*
 * Turns one line picked from a list into a value for the report code. ShowVariableSelection fills
 * the list and the entry map before the window opens; continuing translates the chosen text,
 * exiting stores blanks, and both write to the shared reportState(). The answer is stored before
 * Unload, because the caller's modal Show returns once the window is gone.
 */
#include "reports/prompts/frmSelItem.h"

#include "host/retry.h"
#include "reports/menu/frmReports.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmSelItem", "Variable Selection", 8430, 2010,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Label, "Label2", "Please make a selection:", 120, 120, 4000, 255, "FontBold=1;ForeColor=&H00800000&"},
    {K::PictureBox, "Picture1", "", 120, 420, 8190, 900, "BorderStyle=1"},
    {K::PictureBox, "Picture2", "", 120, 150, 480, 480, "Container=Picture1;BorderStyle=0"},
    {K::Label, "Label1", "Item Type:", 720, 90, 7200, 255, "Container=Picture1"},
    {K::ComboBox, "Combo1", "", 720, 390, 7200, 315,
     "Container=Picture1;Style=2;Sorted=1;FontName=Arial;FontSize=8.25;"
     "ToolTipText=Select the part item (if applicable.)"},
    {K::CommandButton, "Command3", "", 7050, 1410, 580, 480,
     "Default=1;ToolTipText=Continue after making a selection."},
    {K::CommandButton, "Command15", "", 7710, 1410, 580, 480, "Cancel=1;ToolTipText=Exit selection."},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmSelItem)

frmSelItem::frmSelItem() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command15_Click", [this] { Command15_Click(); });
}

void frmSelItem::Form_Load() {
  showReportWaitNotice(false);
  copyMainPicture("picFade", picture("Picture1"));
  host::ignoreErrors([&] {
    ui::ComboBox& list = combo("Combo1");
    list.setDropDownWidth(540);
    list.setDropDownHeight(350);
  });
}

void frmSelItem::Command3_Click() {
  const std::string text = vb::Trim(combo("Combo1").Text());
  // With nothing chosen the window stays open and reportState() keeps its former answers.
  if (text.empty()) {
    host::ignoreErrors([&] { combo("Combo1").SetFocus(); });
    return;
  }
  // The list is sorted, so a row's position does not tell which entry was added when; the text is
  // the key instead. If "A:1: Bolt" is mapped to "A:1", the map returns "A:1", while the cut at
  // the first colon would give "A". The cut serves item entries missing from the map.
  const auto colon = itemEntries_ ? text.find(':') : std::string::npos;
  ReportState& s = reportState();
  const auto known = itemEntries_ ? itemOf_.find(text) : itemOf_.end();
  if (known != itemOf_.end())
    s.SelectedValue = known->second;
  else
    s.SelectedValue = colon == std::string::npos ? text : vb::Trim(text.substr(0, colon));
  s.PromptStatus = "x";
  showReportWaitNotice(true);
  ui::DoEvents();
  Unload();
}

// The blank also overwrites a warehouse held in SelectedValue as input for a location list.
void frmSelItem::Command15_Click() {
  reportState().SelectedValue = " ";
  reportState().PromptStatus = " ";
  Unload();
}

}  // namespace reports
