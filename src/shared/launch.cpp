/*
 * Turns failures to open a window into message boxes and a false result, so callers need not catch
 * anything from the step itself. openWindow and runOpener share one error report; the refusals
 * only show their text.
 */
#include "shared/launch.h"

#include "host/retry.h"
#include "ui/msgbox.h"

namespace shared {

namespace {

void reportNotOpened(const std::string& why) {
  ui::MsgBox("The window could not be opened.\r\n(" + why + ")", ui::vbCritical, "Open Failed");
}

}  // namespace

bool openWindow(ui::Form& window, int modal, ui::Form* owner) {
  try {
    window.Show(modal, owner);
    return true;
  } catch (...) {
    reportNotOpened(host::handledErrorText());
    return false;
  }
}

bool runOpener(const std::function<void()>& step) {
  // runRoutine passes an empty function for a missing routine. Calling it would throw and be
  // reported as a failed opening instead of a missing feature.
  if (!step) {
    ui::MsgBox(
        "Cannot perform function. You may not be using a version of the Tallimar that supports this feature.",
        ui::vbCritical, "Feature Unavailable");
    return false;
  }
  try {
    step();
    return true;
  } catch (...) {
    reportNotOpened(host::handledErrorText());
    return false;
  }
}

void refuseMissingSelection() {
  refuseMissingSelection("an item");
}

// `what` brings its own article: "a warehouse" gives "You must select a warehouse before
// continuing."
void refuseMissingSelection(const std::string& what) {
  ui::MsgBox("You must select " + what + " before continuing.", ui::vbCritical, "Missing Selection");
}

void reportItemGone() {
  ui::MsgBox("Item doesn't exist!", ui::vbOKOnly | ui::vbCritical, "No Item");
}

}  // namespace shared
