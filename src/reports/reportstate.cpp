#include "reports/reportstate.h"

#include "catalog/lookupstate.h"
#include "host/options.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace reports {

ReportState& reportState() {
  static ReportState state;
  return state;
}

void resetReportState() {
  reportState() = ReportState{};
}

ui::Form* loadedMainWindow() {
  ui::Form* main = catalog::lookupWindow("frmMain");
  return main != nullptr && main->isLoaded() ? main : nullptr;
}

void setMainPointer(int pointer) {
  if (ui::Form* main = loadedMainWindow()) main->setMousePointer(pointer);
}

void copyPicture(ui::Form* from, const std::string& name, ui::PictureBox& target) {
  host::ignoreErrors([&] {
    if (from != nullptr && from->isLoaded() && from->hasControl(name))
      target.setPicture(from->picture(name).Picture());
  });
}

void copyMainPicture(const std::string& name, ui::PictureBox& target) {
  copyPicture(loadedMainWindow(), name, target);
}

void placeTitlePicture(ui::Form& window, ui::PictureBox& picture, double margin) {
  if (ui::TwipsPerPixelX() != 12) return;
  picture.Move(window.Width() - picture.Width() - margin, 360, picture.Width(), picture.Height());
}

void autoSizeViewer(ui::Form& viewer) {
  if (!host::options().AutoSizeForms) return;
  if (ui::Form* main = loadedMainWindow()) {
    viewer.setWidth(main->Width() - 600);
    viewer.setHeight(main->Height() - 600);
  }
}

}  // namespace reports
