/*
 * Edits one multi-line text and, on save, hands it to the item editor. Label2 carries the mode
 * that decides which box of frmAdd receives the text; nothing here changes its initial "0", so the
 * mode has to be set from outside before the save. Keystrokes are filtered as they arrive and the
 * whole text is checked again on save, while Form_Resize keeps the layout in step with the window.
 */
#include "catalog/frmAddNotes.h"

#include "catalog/frmAdd.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

namespace catalog {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{"frmAddNotes", "Notes", 9510, 7215,
                         "BorderStyle=1;MinButton=0;MaxButton=1;StartUpPosition=1;BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",      0,    0, 9810,  960, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture1",  "",   5920,  240, 3400,  600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner1", "CONSIGNMENT", 0, 0, 3400, 600, "Container=Picture1;FontSize=16;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture2",  "",   6540,  240, 2780,  600, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner2", "ORDERING", 0, 0, 2780, 600, "Container=Picture2;FontSize=16;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0,  960, 10710, 120, "BorderStyle=0"},
  {K::Label,         "Label1",    "%",    120, 1200, 9000,  255, "FontBold=1;ForeColor=&H00800000&"},
  {K::TextBox,       "Text1",     "",     120, 1500, 9240, 4615,
   "MultiLine=1;FontName=Arial;FontSize=8.25;ToolTipText=Notes"},
  {K::CommandButton, "Command3",  "Save",   90, 6115,  580,  480, "ToolTipText=Click to save information."},
  {K::CommandButton, "Command31", "Copy",  780, 6115,  580,  480, "ToolTipText=Click to copy text to your clipboard."},
  {K::CommandButton, "Command2",  "Close", 8710, 6115, 580,  480, "Cancel=1;ToolTipText=Click to close window."},
  {K::Label,         "Label2",    "0",    120, 8040, 1000,  255},
};
// clang-format on

}  // namespace

TALLIMAR_FORM(frmAddNotes)

frmAddNotes::frmAddNotes() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Resize", [this] { Form_Resize(); });
  on("Command3_Click", [this] { Command3_Click(); });
  on("Command31_Click", [this] { Command31_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  // Zeroing KeyAscii swallows the key before the box gets it. Pasted text does not come through
  // here, which is why Command3_Click tests the whole text again.
  on("Text1_KeyPress", [](ui::EventArgs& e) {
    if (!shared::keptCharacter(e.KeyAscii, "|")) e.KeyAscii = 0;
  });
}

void frmAddNotes::Form_Load() {
  copyMainWindowPicture("picFade", picture("Picture11"));
}

// The offsets reproduce the control table at the design size: a width of 9510 gives a text box of
// 9240 and a height of 7215 puts the buttons at 6115. Change a position in the table and its
// offset here together.
void frmAddNotes::Form_Resize() {
  host::ignoreErrors([&] {
    const double w = Width(), h = Height();
    text("Text1").setWidth(w - 270);
    text("Text1").setHeight(h - 2600);
    shape("Shape1").setWidth(w + 300);
    picture("Picture11").setWidth(w + 1200);
    ui::PictureBox& ordering = picture("Picture2");
    ui::PictureBox& consignment = picture("Picture1");
    // 12 twips per pixel means 120 dpi (1440 / 12). There the banners are placed by their actual
    // widths and moved down to 360.
    if (ui::TwipsPerPixelX() == 12) {
      ordering.Move(w - ordering.Width() - 200, 360, ordering.Width(), ordering.Height());
      consignment.Move(w - consignment.Width() - 200, 360, consignment.Width(), consignment.Height());
    } else {
      ordering.setLeft(w - 2970);
      consignment.setLeft(w - 3590);
    }
    button("Command2").Move(w - 800, h - 1100, 580, 480);
    button("Command3").setTop(h - 1100);
    button("Command31").setTop(h - 1100);
  });
}

void frmAddNotes::Command3_Click() {
  // A refusal returns before anything is written and leaves the window open with the text intact.
  if (!shared::enteredWithout(text("Text1"), "|")) {
    shared::refuseEntry(*this, "Text1", shared::droppedCharactersRefusal("|"), "Invalid Value");
    return;
  }
  // Any mode other than "1" or "3" writes nothing. Errors are swallowed so that the window still
  // unloads afterwards.
  host::ignoreErrors([&] {
    const std::string mode = label("Label2").Caption();
    if (mode == "1")
      ui::form<frmAdd>().text("Text7").setText(text("Text1").Text());
    else if (mode == "3")
      ui::form<frmAdd>().text("Text5").setText(text("Text1").Text());
  });
  Unload();
}

// Copies the whole text, not just the selected part.
void frmAddNotes::Command31_Click() {
  host::ignoreErrors([&] {
    ui::ClipboardClear();
    ui::setClipboardText(text("Text1").Text());
  });
  ui::MsgBox("Information has been copied to your clipboard.", ui::vbOKOnly | ui::vbInformation, "Success");
}

void frmAddNotes::Command2_Click() {
  Unload();
}

}  // namespace catalog
