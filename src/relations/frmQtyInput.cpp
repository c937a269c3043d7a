/*
 * Asks for the new quantity of a relationship and hands it back through RelationQty in the shared
 * relations state. The caller sets that field before showing the window and reads it once the
 * window is gone. Saving checks the text and stores it formatted, while cancelling empties the
 * field.
 */
#include "relations/frmQtyInput.h"

#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "relations/relationsstate.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace relations {

namespace {

using K = ui::Kind;

// Without a control box the window is left through its two buttons, which matters because
// cmdExit_Click has to empty RelationQty to signal a cancel.
const ui::FormSpec kForm{"frmQtyInput", "Quantity Change", 3510, 2640,
                         "BorderStyle=1;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=1;"
                         "BackColor=&H00E0E0E0&"};
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption                    left   top  width height settings
  {K::PictureBox,   "Picture1", "",                          120,   120,  480,  480, "BorderStyle=0"},
  {K::Label,        "Label1",   "When entering a new quantity, the number should reflect the quantity that is required to build ONE parent item.",
                                                              720,   120, 2640,  855, TEXT},
  {K::PictureBox,   "Picture11","",                         -120,  1035, 3750,  135, "BorderStyle=0"},
  {K::Label,        "Label11",  "Enter new Quantity:",       120,  1260, 1695,  255, TEXT "FontBold=1"},
  {K::TextBox,      "Text14",   "",                         1815,  1215, 1575,  315, "NumberBox=1;MaxLength=20;ToolTipText=Quantity value."},
  {K::CommandButton,"cmdSave",  "",                         2160,  1740,  580,  480, "Default=1;ToolTipText=Save quantity."},
  {K::CommandButton,"cmdExit",  "",                         2810,  1740,  580,  480, "Cancel=1;ToolTipText=Cancel."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmQtyInput)

}  // namespace

frmQtyInput::frmQtyInput() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  // Selects the old quantity so that typing replaces it.
  on("Text14_GotFocus", [this] { catalog::selectTrimmedText(text("Text14")); });
  on("Text14_KeyPress", [this](ui::EventArgs& e) { Text14_KeyPress(e); });
  on("cmdSave_Click", [this] { cmdSave_Click(); });
  on("cmdExit_Click", [this] { cmdExit_Click(); });
}

void frmQtyInput::Form_Load() {
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  host::ignoreErrors([&] { text("Text14").setText(relationsState().RelationQty); });
}

// Digits and one point only; control characters pass. Enter saves.
void frmQtyInput::Text14_KeyPress(ui::EventArgs& e) {
  // Setting KeyAscii to 0 swallows the key. Codes below 10, such as Backspace (8), skip the number
  // test, so editing still works.
  const int key = e.KeyAscii;
  if (key == 13) {
    e.KeyAscii = 0;
    cmdSave_Click();
    return;
  }
  if (key >= 10 && !shared::numberCharacter(key, text("Text14"))) e.KeyAscii = 0;
}

void frmQtyInput::cmdSave_Click() {
  const std::string typed = vb::Trim(text("Text14").Text());
  if (typed.empty()) {
    host::ignoreErrors([&] { text("Text14").SetFocus(); });
    return;
  }
  // A pasted "-5" or "1e3" would become the relation's quantity; the stored one, left alone, stays.
  if (!shared::enteredNumber(text("Text14"))) {
    shared::refuseEntry(*this, "Text14", shared::figureRefusal(text("Text14")), "Invalid Quantity");
    return;
  }
  // The format keeps at least one digit on each side of the point: "2" is stored as "2.0", ".5" as
  // "0.5" and "1.250" as "1.25".
  if (shared::typedNumber(typed))
    relationsState().RelationQty = vb::Format(vb::Val(typed), "0.0############################");
  Unload();
}

void frmQtyInput::cmdExit_Click() {
  // Emptied before Unload, so the caller already finds the cancel mark when the window has closed.
  relationsState().RelationQty.clear();
  Unload();
}

}  // namespace relations
