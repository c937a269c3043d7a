/*
 * Gives the import windows their pictures, their file dialog and a wrapper that keeps errors
 * inside event handlers. chooseImportFile answers cancelling, a wrong extension and a failing
 * dialog alike with an empty path, so a caller has one case to test.
 */
#include "bulk/importwindow.h"

#include "catalog/lookupstate.h"
#include "host/folders.h"
#include "host/retry.h"
#include "ui/commondialog.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace bulk {

void dressImportWindow(ui::Form& w) {
  catalog::copyMainWindowPicture("Picture3", w.picture("Picture3"));
  for (const char* strip : {"Picture11", "Picture4", "Picture2"})
    catalog::copyMainWindowPicture("picFade", w.picture(strip));
  catalog::placeHeaderPictureAt120Dpi(w, w.picture("Picture1"));
}

std::string chooseImportFile(ui::Form& w, const std::string& extension, const std::string& filter) {
  std::string chosen;
  host::ignoreErrors([&] {
    ui::CommonDialog& cd = w.commonDialog("cd1");
    cd.setFileName("*" + extension);
    cd.setFilter(filter);
    cd.setDialogTitle("Select Import File:");
    cd.setInitDir(host::programFolder());
    cd.ShowOpen();
    const std::string name = cd.FileName();
    // Only the name is upper-cased here, so `extension` must be passed in capitals.
    if (!vb::UCase(name).ends_with(extension)) {
      ui::MsgBox("Invalid template format selected.", ui::vbCritical, "Invalid Selection");
      return;
    }
    // The preset, such as "*.CSV", passes the extension test above and has to be caught
    // separately.
    if (vb::UCase(vb::Trim(name)) == "*" + extension) return;  // cancelled
    chosen = vb::Trim(name);
  });
  return chosen;
}

std::function<void()> guarded(std::function<void()> handler) {
  // The closure owns the handler, which therefore lives as long as the returned function.
  return [handler = std::move(handler)] { host::ignoreErrors(handler); };
}

}  // namespace bulk
