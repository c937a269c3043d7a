/*
 * Asks for the title of a new report and creates the report under it. Typed keys are filtered and
 * turned to upper case as they arrive, and the save handler checks the whole text again before it
 * calls CreateStoredReport. The dialog closes itself after a successful creation or a cancel;
 * after a refusal or a failed creation it stays open, so the user can correct the title or try
 * again.
 */
#include "reports/custom/frmInputBox.h"

#include "host/hostlog.h"
#include "host/retry.h"
#include "reports/custom/frmRepEdit.h"
#include "reports/custom/reportedit.h"
#include "reports/custom/titles.h"
#include "reports/reportstate.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace reports {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmInputBox", "New Report", 5430, 1440,
                         "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;"
                         "StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
    {K::PictureBox, "Picture9", "", -120, 0, 5670, 135, "BorderStyle=0"},
    {K::Label, "Label1", "Enter the name of the report:", 120, 240, 4000, 255},
    {K::TextBox, "Text2", "", 120, 500, 3960, 315,
     "MaxLength=80;FontName=Arial;FontSize=8.25;ToolTipText=Enter the name of the report here."},
    {K::CommandButton, "Command2", "", 4140, 420, 580, 480, "ToolTipText=Save report."},
    {K::CommandButton, "Command1", "", 4770, 420, 580, 480, "Cancel=1;ToolTipText=Cancel report."},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmInputBox)

frmInputBox::frmInputBox() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Text2_KeyPress", [this](ui::EventArgs& e) { Text2_KeyPress(e); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
}

void frmInputBox::Form_Load() {
  copyMainPicture("picFade", picture("Picture9"));
}

void frmInputBox::Text2_KeyPress(ui::EventArgs& e) {
  // Setting KeyAscii to 0 swallows the key. A lower-case letter is moved down by 32, so 'a' (97)
  // arrives as 'A' (65). Return is swallowed as well and saves instead.
  if (!shared::keptCharacter(e.KeyAscii, "'|")) {
    e.KeyAscii = 0;
  } else if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z') {
    e.KeyAscii -= 'a' - 'A';
  } else if (e.KeyAscii == ui::vbKeyReturn) {
    e.KeyAscii = 0;
    Command2_Click();
  }
}

void frmInputBox::Command2_Click() {
  const std::string title = vb::UCase(vb::Trim(text("Text2").Text()));
  if (title.empty()) {
    host::ignoreErrors([&] { text("Text2").SetFocus(); });
    return;
  }
  // Pasted text does not pass through the key filter character by character, so the quote and the
  // bar are looked for again here.
  if (!shared::enteredWithout(text("Text2"), "'|")) {
    shared::refuseEntry(*this, "Text2", shared::droppedCharactersRefusal("'|"), "Invalid Value");
    return;
  }
  switch (CreateStoredReport(title)) {
    case CreateOutcome::Created:
      // The titles are read again before the new one is set in the list, because the old entries
      // do not contain it.
      LoadReportEditorTitles();
      ui::form<frmRepEdit>().list("List1").setText(title);
      host::WriteHostLog("Created Report: " + title);
      Unload();
      break;
    case CreateOutcome::Exists:
      ui::MsgBox("This report already exists. Please enter a different report name.", ui::vbCritical,
                 "Duplicate Report");
      break;
    case CreateOutcome::Failed:
      break;
  }
}

void frmInputBox::Command1_Click() {
  Unload();
}

}  // namespace reports
