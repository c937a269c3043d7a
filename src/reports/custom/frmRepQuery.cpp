/*
 * Lets the user pick a custom report and run it by button or double-click, both through
 * Command4_Click. RunReportQuery does the run, and the handler then reads PromptStatus from the
 * shared report state to decide whether the output window is dressed, sized and shown modally.
 * Form_Load sets pictures only and does not fill the list.
 */
#include "reports/custom/frmRepQuery.h"

#include "host/retry.h"
#include "reports/custom/reportsql.h"
#include "reports/menu/frmReports.h"
#include "reports/output/frmOutput.h"
#include "reports/reportstate.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmRepQuery", "Custom Reports", 7230, 7485,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::Shape, "Shape1", "", -90, -120, 7410, 1095, "BackStyle=1;BackColor=&H00FFFFFF&"},
    {K::PictureBox, "Picture3", "", 0, 0, 1275, 930, "BorderStyle=0"},
    {K::PictureBox, "Picture4", "", 4665, 280, 2445, 420, "BorderStyle=0"},
    {K::PictureBox, "Picture5", "", -120, 960, 7470, 135, "BorderStyle=0"},
    {K::Label, "Label1", "Available Reports:", 120, 1200, 2400, 255, "FontBold=1;ForeColor=&H00800000&"},
    {K::ListBox, "List1", "", 120, 1440, 6990, 5100, "Sorted=1;ScrollsSideways=1;FontName=Arial;FontSize=8.25"},
    {K::Label, "Label2", "0", 120, 6600, 1200, 255,
     "Alignment=2;ForeColor=&H00FFFFFF&;BackColor=&H00800000&"},
    {K::CommandButton, "Command4", "", 5880, 6840, 580, 480,
     "Default=1;ToolTipText=Click to run selected report."},
    {K::CommandButton, "Command5", "", 6540, 6840, 580, 480,
     "Cancel=1;ToolTipText=Click to close the reports screen."},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmRepQuery)

frmRepQuery::frmRepQuery() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command4_Click", [this] { Command4_Click(); });
  on("Command5_Click", [this] { Command5_Click(); });
  // Shares the handler of the run button, so a double-click with no title selected gets the same
  // refusal.
  on("List1_DblClick", [this] { Command4_Click(); });
}

void frmRepQuery::Form_Load() {
  copyMainPicture("picFade", picture("Picture5"));
  host::ignoreErrors([&] { placeTitlePicture(*this, picture("Picture4"), 190); });
}

void frmRepQuery::Command4_Click() {
  const std::string title = list("List1").Text();
  if (vb::Trim(title).empty()) return shared::refuseMissingSelection("a report");
  RunReportQuery();
  // The outcome is read from the shared state, not from a return value: a blank PromptStatus means
  // that no output window is shown.
  if (!vb::Trim(reportState().PromptStatus).empty()) {
    frmOutput& output = ui::form<frmOutput>();
    dressOutput(title, this, "Picture3");
    host::ignoreErrors([&] { autoSizeViewer(output); });
    // Maximizing follows the sizing and has its own guard, so a failure in either still lets the
    // window open.
    host::ignoreErrors([&] {
      if (maximizeOutput()) output.setWindowState(ui::vbMaximized);
    });
    output.Show(ui::vbModal);
  }
  // Reached with or without an output window, so the wait notice is turned off in both cases.
  showReportWaitNotice(false);
}

void frmRepQuery::Command5_Click() {
  Unload();
}

}  // namespace reports
