// The lookup lists' shared state: the lookup code and the picked value that the lookup-table
// editor exchanges with the windows that open it, and the item count taken at start-up.
// Also the small helpers that every lookup routine uses to reach the windows it fills.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "dao/dao.h"
#include "shared/datafiles.h"
#include "vb/variant.h"

namespace ui {
class Form;
class PictureBox;
}  // namespace ui

namespace catalog {

struct LookupState {
  std::string LookupCode;      // "UN", "CC", "CU", "LC", "IT", "ST" or "LT"
  std::string LookupResult;    // the value picked in the lookup-table editor; "" for none
  std::string LookupPrevText;  // the opening window's list text before the editor opened
  std::int32_t ItemCount = 0;  // items counted at start-up
};

// The one lookup state of the process.
LookupState& lookupState();
// Back to the fresh-process state (tests).
void resetLookupState();

// The data-file helpers every area uses (shared/datafiles.h), for the lookup routines' own use.
using shared::equipmentAddInPresent;
using shared::openDataFile;
using shared::openEquipmentFile;
using shared::openItemDatabase;
using shared::siblingPresent;
using shared::textOf;

// Whether a cost-center or building list shows "NONE" only because the equipment add-in is
// absent: no choice was made, and the entry is never stored over a real value.
bool noChoiceEntry(const std::string& entry);

// The window of that name as the program registered it, or nullptr when there is none. Tests
// put a stand-in window in place of one with WindowStandIn.
ui::Form* lookupWindow(const std::string& name);

// Dialog headers: copies a picture of the main window ("Picture3" the emblem, "picFade" the fade
// strip) into `target` (nothing when the main window is not there); at 120 dpi moves the header
// picture `picture` of `dialog` to its place at the right.
void copyMainWindowPicture(const std::string& name, ui::PictureBox& target);
void placeHeaderPictureAt120Dpi(ui::Form& dialog, ui::PictureBox& picture);

class WindowStandIn {
 public:
  WindowStandIn(const std::string& name, ui::Form& standIn);
  ~WindowStandIn();
  WindowStandIn(const WindowStandIn&) = delete;
  WindowStandIn& operator=(const WindowStandIn&) = delete;

 private:
  std::string name_;
};

}  // namespace catalog
