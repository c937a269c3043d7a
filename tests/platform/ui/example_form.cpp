/*
 * Builds a small greeting window from a form record and a table of controls, then binds event
 * names to handlers. OK joins the chosen greeting, the typed name and an optional mark into one
 * string, lists it, shows it in a message box and then starts a timer that stops itself on its
 * first tick. Several handlers also bump public counters, which let a caller see which events
 * arrived.
 */
#include "example_form.h"

#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

namespace {

const ui::FormSpec kForm{"frmGreet", "Greeting", 4800, 3200, "BorderStyle=3;StartUpPosition=2;KeyPreview=1"};

// clang-format off
const ui::ControlSpec kControls[] = {
  // kind                    name        caption     left   top  width height settings
  {ui::Kind::Label,         "Label1",   "Name:",     120,  120, 1200,  255},
  {ui::Kind::TextBox,       "Text1",    "",          120,  400, 2500,  315, "MaxLength=20"},
  {ui::Kind::ComboBox,      "Combo1",   "",          120,  840, 2500,  315, "Style=2;Sorted=1"},
  {ui::Kind::Label,         "Label2",   "",         2760,  880, 1900,  255},
  {ui::Kind::ListBox,       "List1",    "",          120, 1260, 2500, 1035},
  {ui::Kind::Frame,         "Frame1",   "Greeting", 2760, 1260, 1935,  975},
  {ui::Kind::OptionButton,  "Option1",  "Hello",     120,  240, 1500,  255, "Container=Frame1;Value=1"},
  {ui::Kind::OptionButton,  "Option2",  "Goodbye",   120,  540, 1500,  255, "Container=Frame1"},
  {ui::Kind::CheckBox,      "Check1",   "Shout",     120, 2400, 1500,  255},
  {ui::Kind::CommandButton, "Command1", "OK",       2280, 2700, 1140,  375, "Default=1"},
  {ui::Kind::CommandButton, "Command2", "Close",    3540, 2700, 1140,  375, "Cancel=1"},
  {ui::Kind::Timer,         "Timer1",   "",            0,    0,    0,    0, "Interval=1;Enabled=0"},
};
// clang-format on

TALLIMAR_FORM(frmGreet)

}  // namespace

// Handlers are found by strings that join a control's name from kControls, or "Form", to an event,
// so renaming a control means changing its string here too. The lambdas hold this and must not
// outlive the form.
frmGreet::frmGreet() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Form_Activate", [this] { ++activations; });
  on("Form_Resize", [this] { ++resizes; });
  on("Form_QueryUnload", [this](ui::EventArgs& e) { Form_QueryUnload(e); });
  on("Form_Unload", [this] { unloaded = true; });
  on("Combo1_Click", [this] { Combo1_Click(); });
  on("List1_Click", [this] { ++namesClicks; });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Unload(); });
  on("Timer1_Timer", [this] { Timer1_Timer(); });
  on("Text1_KeyPress", [this](ui::EventArgs& e) { Text1_KeyPress(e); });
}

void frmGreet::Form_Load() {
  ++loads;
  // Combo1 is set to Sorted=1, so don't take this order as the list's order.
  for (const char* colour : {"red", "Green", "blue"}) combo("Combo1").AddItem(colour);
}

// Closing with a name typed asks first; "No" keeps the window.
void frmGreet::Form_QueryUnload(ui::EventArgs& e) {
  // Only a truly empty box skips the question; a single space counts as a name.
  if (text("Text1").Text().empty()) return;
  if (ui::MsgBox("Discard the name?", ui::vbYesNo + ui::vbQuestion, "Greeting") == ui::vbNo) e.Cancel = 1;
}

void frmGreet::Combo1_Click() {
  ++colourClicks;
  label("Label2").setCaption(combo("Combo1").Text());
}

void frmGreet::Command1_Click() {
  // With Option1 set, "ANN" gives "Hello ANN", and "Hello ANN!" once Check1 is ticked. An empty
  // name is still listed, as "Hello " with its trailing space.
  std::string greeting = (option("Option1").Value() ? "Hello " : "Goodbye ") + text("Text1").Text();
  if (check("Check1").Value() == ui::vbChecked) greeting += "!";
  list("List1").AddItem(greeting);
  ui::MsgBox(greeting, ui::vbInformation, "Greeting");
  // Timer1 starts disabled, so ticks stays 0 until this has run.
  timer("Timer1").setEnabled(true);
}

// One shot: the timer switches itself off.
void frmGreet::Timer1_Timer() {
  ++ticks;
  timer("Timer1").setEnabled(false);
}

// Names are typed in capitals.
void frmGreet::Text1_KeyPress(ui::EventArgs& e) {
  // Writing to e.KeyAscii replaces the typed character: 'm' (109) less 32 becomes 'M' (77). Codes
  // outside a to z, such as digits and accented letters, pass unchanged.
  if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z') e.KeyAscii -= 'a' - 'A';
}
