/*
 * Runs a small modal prompt whose answer travels through searchState(), not through the form.
 * PromptForItem sets the texts, shows the window and waits; Enter in Text1 or Escape by way of
 * Command2 stores the answer and unloads the form, after which the waiting call reads it.
 */
#include "search/frmSearchItem.h"

#include "host/retry.h"
#include "search/searchstate.h"
#include "search/showitem.h"
#include "ui/controls.h"
#include "vb/strings.h"

namespace search {

namespace {

using K = ui::Kind;

// There is no control box, so the way out is by the two handlers below. The form is 4560 wide:
// Text1 ends inside it at 720 + 3600 = 4320, while Command2 starts beyond it at 5000.
const ui::FormSpec kForm{
    "frmSearchItem", "Item Search", 4560, 1320,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name        caption         left   top  width height settings
  {K::PictureBox,   "Picture1", "",              120,   240,  480,  480, "BorderStyle=0"},
  {K::Label,        "Label5",   "Enter Item:",   720,   180, 3600,  255, "BackStyle=0;FontName=Arial;FontSize=8.25;FontBold=1"},
  {K::TextBox,      "Text1",    "",              720,   480, 3600,  315, "MaxLength=70"},
  // Outside the visible area: it only serves Escape.
  {K::CommandButton,"Command2", "",             5000,  2000,  580,  480, "Cancel=1;Picture=@close"},
};
// clang-format on
TALLIMAR_FORM(frmSearchItem)

}  // namespace

frmSearchItem::frmSearchItem() : Form(kForm, kControls) {
  on("Text1_KeyDown", [this](ui::EventArgs& e) { Text1_KeyDown(e); });
  on("Command2_Click", [this] { Command2_Click(); });
}

void frmSearchItem::Text1_KeyDown(ui::EventArgs& e) {
  if (e.KeyCode != 13) return;
  // The text has to be read before Unload; the separate guards let the window close even when this
  // step fails.
  host::ignoreErrors([&] { searchState().SearchItemText = vb::Trim(asStoredText(text("Text1").Text())); });
  host::ignoreErrors([&] { Unload(); });
}

void frmSearchItem::Command2_Click() {
  searchState().SearchItemText.clear();
  host::ignoreErrors([&] { Unload(); });
}

std::string PromptForItem(const std::string& caption, const std::string& label) {
  frmSearchItem& prompt = ui::form<frmSearchItem>();
  // An error here costs the custom texts at most: the prompt is still shown.
  host::ignoreErrors([&] {
    if (!caption.empty()) prompt.setCaption(caption);
    if (!label.empty()) prompt.label("Label5").setCaption(label);
  });
  prompt.Show(ui::vbModal);
  return searchState().SearchItemText;
}

}  // namespace search
