// The launchers' shared state and steps, and their connection to the main window.
#include "mainwindow/launchers.h"

#include "browser/browserstate.h"
#include "host/options.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace mainwindow {

// The one instance is created at the first call and shared by reference, so a change made through
// any caller is seen by the others.
MainWindowState& state() {
  static MainWindowState s;
  return s;
}

// Replaces the whole state by a default one, including the Windows and Routines tables that
// installMainWindow fills; a caller that goes on using launchers must fill them again.
void resetState() {
  state() = MainWindowState{};
}

// An error in the browser's lookup leaves the string empty, so callers see a failed read and a
// missing selection alike.
std::string selectedListItem(ui::Form& w) {
  std::string item;
  host::ignoreErrors([&] { item = browser::selectedListItem(w); });
  return item;
}

// Text1 holding only spaces counts as no item, and so does an error while reading it.
bool paneItemShown(ui::Form& w) {
  bool shown = false;
  host::ignoreErrors([&] { shown = !vb::Trim(w.text("Text1").Text()).empty(); });
  return shown;
}

void copyLogo(ui::Form& w, ui::Form& target, const std::string& box) {
  host::ignoreErrors([&] { target.picture(box).setPicture(w.picture("Picture3").Picture()); });
}

// The target becomes 600 twips smaller than the main window each way: a width of 12000 gives
// 11400. The two sizes are set under separate guards, so a failure on the width does not stop the
// height.
void autoSize(ui::Form& w, ui::Form& target) {
  if (!host::options().AutoSizeForms) return;
  host::ignoreErrors([&] { target.setWidth(w.Width() - 600); });
  host::ignoreErrors([&] { target.setHeight(w.Height() - 600); });
}

// An empty slot is passed on as an empty function, and the result then stays null, as it does when
// the slot's function fails before returning a window. Callers must check for null before using
// it.
ui::Form* targetWindow(const Window& window) {
  ui::Form* f = nullptr;
  shared::runOpener(window ? std::function<void()>([&] { f = &window(); }) : nullptr);
  return f;
}

void showModal(ui::Form& w, ui::Form& target) {
  shared::openWindow(target, ui::vbModal, &w);
}

// The flags say which selections the launcher needs; one not asked for is not even read. With both
// missing the refusal still comes once, since the first failure ends the test. With both flags
// false the result is true.
bool selectionShown(ui::Form& w, bool listEntry, bool paneItem) {
  if ((listEntry && selectedListItem(w).empty()) || (paneItem && !paneItemShown(w))) {
    shared::refuseMissingSelection();
    return false;
  }
  return true;
}

void connectLaunchers(ui::Form& w) {
  // The handlers below keep this pointer by value, so the window must outlive them.
  ui::Form* f = &w;
  const std::pair<const char*, void (*)(ui::Form&)> handlers[] = {
      {"Command10_Click", Command10_Click},
      {"Command15_Click", Command15_Click},
      {"Command16_Click", Command16_Click},
      {"Command17_Click", Command17_Click},
      {"Command18_Click", Command18_Click},
      {"Command19_Click", Command19_Click},
      {"Command21_Click", Command21_Click},
      {"Command22_Click", Command22_Click},
      {"Command23_Click", Command23_Click},
      {"Command26_Click", Command26_Click},
      {"Command28_Click", Command28_Click},
      {"Command29_Click", Command29_Click},
      {"Command3_Click", Command3_Click},
      {"Command31_Click", Command31_Click},
      {"Command35_Click", Command35_Click},
      {"Command39_Click", Command39_Click},
      {"Command4_Click", Command4_Click},
      {"Command43_Click", Command43_Click},
      {"Command5_Click", Command5_Click},
      {"Command52_Click", Command52_Click},
      {"Command6_Click", Command6_Click},
      {"Command7_Click", Command7_Click},
      {"Command8_Click", Command8_Click},
      {"menImageBrowser_Click", menImageBrowser_Click},
      {"vAWO_Click", vAWO_Click},
      {"vAPO_Click", vAPO_Click},
      {"Command11_Click", Command11_Click},
      {"Command12_Click", Command12_Click},
      {"Command13_Click", Command13_Click},
      {"Command14_Click", Command14_Click},
      {"Command25_Click", Command25_Click},
      {"Command27_Click", Command27_Click},
      {"Command37_Click", Command37_Click},
      {"Command41_Click", Command41_Click},
      {"Command46_Click", Command46_Click},
      {"Flx1_DblClick", Flx1_DblClick},
      {"vCD_Click", vCD_Click},
      {"flxAE_DblClick", flxAE_DblClick},
      {"vED_Click", vED_Click},
  };
  // The function pointer is copied into the lambda by an init-capture, because C++17 does not
  // allow a structured binding to be captured directly.
  for (const auto& [procedure, handler] : handlers) f->on(procedure, [f, handler = handler] { handler(*f); });
  // F2 in the parent-relations box runs the relations launcher, also while its button is disabled.
  f->on("Text13_KeyDown", [f](ui::EventArgs& a) {
    if (a.KeyCode == ui::vbKeyF2) Command29_Click(*f);
  });
  // A right press on a side grid opens its sibling menu.
  for (const auto& [grid, menu] : {std::pair{"Flx1", "menPopup2"}, std::pair{"flxAE", "menPopup3"}})
    f->on(std::string(grid) + "_MouseDown", [f, menu = menu](ui::EventArgs& a) {
      constexpr int rightButton = 2;
      if (a.Button == rightButton) host::ignoreErrors([&] { f->PopupMenu(menu); });
    });
}

}  // namespace mainwindow
