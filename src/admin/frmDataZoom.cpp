/*
 * Shows one text in a large resizable window, with its length and a button to copy it. The two
 * functions at the end are the ways in: they fill Text1 and then show the form modally, so they
 * return once it is closed. ShowDataZoom leaves the text read-only, while ShowStatementZoom
 * unlocks it and reveals the button that hands the text to the report editor.
 */
#include "admin/frmDataZoom.h"

#include "host/retry.h"
#include "reports/custom/frmRepEdit.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace admin {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmDataZoom", "Data Zoom", 8655, 7440,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::PictureBox,    "picFade",   "",               0,    0, 8855,  120, "BorderStyle=0"},
  {K::TextBox,       "Text1",     "",             135,  135, 8315, 6080,
   "MultiLine=1;Locked=1;FontName=Arial;FontSize=9;BackColor=&H00FFFFFF&;ForeColor=&H00000000&;ToolTipText=Data contents."},
  {K::Label,         "Label1",    "Data Length:", 135, 6290, 1200,  255, "FontBold=1;ForeColor=&H00800000&"},
  {K::Label,         "Label2",    "0 characters.", 1395, 6290, 3000, 255, "FontBold=1"},
  {K::CommandButton, "Command13", "Write",        6545, 6340,  580,  480,
   "Visible=0;ToolTipText=Overwrite existing SQL command."},
  {K::CommandButton, "Command1",  "Copy",         7205, 6340,  580,  480,
   "ToolTipText=Click to copy information to your clipboard."},
  {K::CommandButton, "cmdCancel", "Close",        7865, 6340,  580,  480, "Cancel=1;ToolTipText=Close the zoom window."},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmDataZoom)

frmDataZoom::frmDataZoom() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { Form_Activate(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("cmdCancel_Click", [this] { cmdCancel_Click(); });
}

void frmDataZoom::Form_Load() {
  // The banner is copied only if the main window exists and has such a box; otherwise the strip
  // stays plain.
  host::ignoreErrors([&] {
    if (ui::Form* main = ui::formByName("frmMain"); main && main->hasControl("picFade"))
      picture("picFade").setPicture(main->picture("picFade").Picture());
  });
}

// Counted on activation because the openers set the text before showing the form. Typing in an
// unlocked text does not update the count by itself.
void frmDataZoom::Form_Activate() {
  label("Label2").setCaption(std::to_string(vb::Len(text("Text1").Text())) + " characters.");
}

// Keeps the margins of the control table at any window size. At the design size of 8655 by 7440
// the text box comes to 8315 by 6080 and the Close button to 7865, 6340, as in the table. The
// other two buttons are placed from Close, 660 apart, so it has to be moved first.
void frmDataZoom::Form_Resize() {
  host::ignoreErrors([&] {
    const double w = Width(), h = Height();
    picture("picFade").setWidth(w + 200);
    text("Text1").setWidth(w - 340);
    text("Text1").setHeight(h - 1360);
    ui::CommandButton& cancel = button("cmdCancel");
    cancel.setLeft(w - 790);
    cancel.setTop(h - 1100);
    button("Command1").Move(cancel.Left() - 660, cancel.Top(), 580, 480);
    button("Command13").Move(cancel.Left() - 1320, cancel.Top(), 580, 480);
    label("Label1").setTop(h - 1150);
    label("Label2").setTop(h - 1150);
  });
}

void frmDataZoom::Command1_Click() {
  host::ignoreErrors([&] {
    ui::ClipboardClear();
    ui::setClipboardText(text("Text1").Text());
  });
  ui::MsgBox("Information has been copied to your clipboard.", ui::vbOKOnly | ui::vbInformation,
             "Copy to Clipboard\"");
}

// Overwrites Text1 of the report editor with the text as edited here, then closes. The button is
// hidden in the control table and revealed by ShowStatementZoom alone; closing with cmdCancel
// leaves the editor's text as it was.
void frmDataZoom::Command13_Click() {
  host::ignoreErrors([&] { ui::form<reports::frmRepEdit>().text("Text1").setText(text("Text1").Text()); });
  Unload();
}

void frmDataZoom::cmdCancel_Click() {
  Unload();
}

void ShowDataZoom(const std::string& text) {
  frmDataZoom& zoom = ui::form<frmDataZoom>();
  zoom.text("Text1").setText(text);
  zoom.Show(ui::vbModal);
}

// Prepares the form for editing before it is shown, since Show does not return until the window is
// closed. An edited statement is not returned to the caller: it reaches the report editor through
// Command13_Click.
void ShowStatementZoom(const std::string& statement) {
  frmDataZoom& zoom = ui::form<frmDataZoom>();
  ui::TextBox& box = zoom.text("Text1");
  box.setText(statement);
  box.setFontName("COURIER NEW");
  box.setFontSize(9);
  box.setLocked(false);
  zoom.button("Command13").setVisible(true);
  zoom.Show(ui::vbModal);
}

}  // namespace admin
