#include "catalog/lookupstate.h"

#include <map>

#include "host/retry.h"
#include "schema/tables.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalog {

namespace {

std::map<std::string, ui::Form*>& standIns() {
  static std::map<std::string, ui::Form*> forms;
  return forms;
}

}  // namespace

LookupState& lookupState() {
  static LookupState state;
  return state;
}

void resetLookupState() {
  lookupState() = LookupState{};
}

bool noChoiceEntry(const std::string& entry) {
  return vb::UCase(vb::Trim(entry)) == "NONE" && !equipmentAddInPresent();
}

ui::Form* lookupWindow(const std::string& name) {
  if (const auto it = standIns().find(name); it != standIns().end()) return it->second;
  return ui::formByName(name);
}

void copyMainWindowPicture(const std::string& name, ui::PictureBox& target) {
  host::ignoreErrors([&] {
    if (ui::Form* main = lookupWindow("frmMain"); main && main->hasControl(name))
      target.setPicture(main->picture(name).Picture());
  });
}

void placeHeaderPictureAt120Dpi(ui::Form& dialog, ui::PictureBox& picture) {
  // Twips per pixel are 1440 / dpi, so 12 means 120 dpi. A dialog 9000 wide with a picture 3000
  // wide gets its left edge at 9000 - 3000 - 200 = 5800.
  if (ui::TwipsPerPixelX() != 12) return;
  picture.Move(dialog.Width() - picture.Width() - 200, 360, picture.Width(), picture.Height());
}

WindowStandIn::WindowStandIn(const std::string& name, ui::Form& standIn) : name_(name) {
  // Only the address is kept, so the form must outlive this object.
  standIns()[name] = &standIn;
}

WindowStandIn::~WindowStandIn() {
  standIns().erase(name_);
}

}  // namespace catalog
