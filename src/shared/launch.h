// What a user's command does when it opens a window: it opens the window, brings the one already
// open to the front (ui::Form::Show), or says why it cannot; never nothing.
#pragma once

#include <functional>
#include <string>

#include "ui/form.h"

namespace shared {

// Shows the window; an error on the way is said in a box ("Open Failed") instead of being lost.
// False when the window could not be shown.
bool openWindow(ui::Form& window, int modal = ui::vbModal, ui::Form* owner = nullptr);

// Runs a command's step that opens a window of another area; a step not available in this
// program says so ("Feature Unavailable"), and an error on the way is said as by openWindow.
bool runOpener(const std::function<void()>& step);

// Runs `routine` (a routine plugged in by another area, maybe none) with `args`, as runOpener runs
// a step.
template <class Routine, class... Args>
bool runRoutine(const Routine& routine, Args&&... args) {
  return runOpener(routine ? std::function<void()>([&] { routine(args...); }) : nullptr);
}

// The refusal of a command that acts on the selected item when none is selected; of one that acts
// on another selection (`what`: "a warehouse", "a manufacturer / vendor") when it is missing.
void refuseMissingSelection();
void refuseMissingSelection(const std::string& what);

// The refusal of a command on the item shown when another program removed it meanwhile.
void reportItemGone();

}  // namespace shared
