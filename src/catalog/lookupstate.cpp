#include "catalog/lookupstate.h"

#include <map>

#include "host/context.h"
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

std::string textOf(const vb::Variant& value) {
  if (value.isNull() || value.isEmpty()) return "";
  return vb::CStr(value);
}

bool siblingPresent(const std::string& folder) {
  return !vb::Trim(folder).empty();
}

bool equipmentAddInPresent() {
  return siblingPresent(host::ctx().DravlinDataPath);
}

bool noChoiceEntry(const std::string& entry) {
  return vb::UCase(vb::Trim(entry)) == "NONE" && !equipmentAddInPresent();
}

dao::Database openDataFile(const std::string& folder, const std::string& file) {
  return dao::OpenDatabase(folder + "\\" + file, false, false, dao::connectString());
}

dao::Database openItemDatabase() {
  return openDataFile(host::ctx().DataPath, schema::file::gTalm);
}

dao::Database openEquipmentFile() {
  return openDataFile(host::ctx().DravlinDataPath, "gEInfo.mdb");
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
  if (ui::TwipsPerPixelX() != 12) return;
  picture.Move(dialog.Width() - picture.Width() - 200, 360, picture.Width(), picture.Height());
}

WindowStandIn::WindowStandIn(const std::string& name, ui::Form& standIn) : name_(name) {
  standIns()[name] = &standIn;
}

WindowStandIn::~WindowStandIn() {
  standIns().erase(name_);
}

}  // namespace catalog
