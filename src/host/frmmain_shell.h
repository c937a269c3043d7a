// The main window's shell: frmMain with the controls its own handlers, the button rules and the
// start-up touch; its load (saved font size, grid columns, list sizes), first activation, the
// paths that end the process, the font-size menu and the about box. The full layout and the
// fill of its lists come from the main window's own code through the hooks below. Closing or
// unloading the window ends the process through host::EndProgram: tests that unload it set
// host::startup().Hooks.EndProgram first.
#pragma once

#include <functional>
#include <string>

#include "ui/form.h"
#include "vb/variant.h"

class frmMain : public ui::Form {
 public:
  frmMain();
  void Form_Load();
  void Form_Activate();
  void menFontInc_Click();
  void menFontDec_Click();
  void menFontReset_Click();
  void Picture5_Click();
  bool firstActivationDone() const { return activated_; }

 private:
  void changeFontSize(int size);
  bool activated_ = false;
};

namespace host {

struct MainShellHooks {
  std::function<void()> ArrangeMainWindow;  // the layout of the controls for the window's size
};
MainShellHooks& mainShell();

// The registry key and value of the item list's font size.
inline constexpr const char* FontSizeKey = "Software\\KelvastConsole";
inline constexpr const char* FontSizeValue = "TL_FntSz";

enum class FontMenu { Increase, Decrease, Reset };
// The font size the load handler applies for a stored value (8 when it reads as 0).
double fontSizeAtLoad(const vb::Variant& stored);
// The size a font menu item gives for the list's current size (2 to 30; 8 for reset).
int fontSizeAfter(FontMenu item, double current);

// The main window shown with its caption, saved size and option A38: the start-up's last step
// until the main window's own fill is wired.
void ShowMainWindowPlain();
// "KELVAST", the trade-mark sign, " Tallimar", and " - " with the site name under a site override.
std::string mainWindowCaption();

}  // namespace host
