/*
 * Holds the single state object of the report code and offers helpers that borrow the main
 * window's pictures, size and pointer. The first call to reportState() also registers how the
 * header setting is saved and restored when the host changes its work context. The window helpers
 * go through loadedMainWindow() and do nothing when it returns null.
 */
#include "reports/reportstate.h"

#include "catalog/lookupstate.h"
#include "host/options.h"
#include "host/retry.h"
#include "host/workcontext.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/screen.h"

namespace reports {

namespace {

// The site's header setting: each piece of work has the one of its site.
struct HeaderSetting {
  bool own = false;
  std::string path;
  std::map<std::string, shared::LoadedRows> rows;
};

}  // namespace

ReportState& reportState() {
  static ReportState state;
  // A static initializer makes the registration happen once. Only the three header fields are
  // swapped; prompt answers and the print wait stay common to all contexts.
  static const bool parted = [] {
    host::addContextPart(
        [] {
          return std::any(HeaderSetting{state.OwnHeader, state.HeaderPath, state.HeaderRows});
        },
        [](std::any kept) {
          // The cast must name the same type the saving function stored, or it throws.
          auto header = std::any_cast<HeaderSetting>(std::move(kept));
          state.OwnHeader = header.own;
          state.HeaderPath = std::move(header.path);
          state.HeaderRows = std::move(header.rows);
        });
    return true;
  }();
  (void)parted;
  return state;
}

// Assigns into the existing object, so references to it and the registered functions stay valid.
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
  // 12 twips per pixel is 120 dots per inch. A window 9000 wide with a 1200 picture and a margin
  // of 240 puts the left edge at 7560.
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
