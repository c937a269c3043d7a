#include "stock/transwindows.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "vb/strings.h"

namespace stock {

void quantityKeyFilter(ui::TextBox& box, ui::EventArgs& e) {
  if (e.KeyAscii == '.') {
    if (vb::InStr(box.Text(), ".") > 0) e.KeyAscii = 0;
    return;
  }
  if (e.KeyAscii >= 10 && (e.KeyAscii < '0' || e.KeyAscii > '9')) e.KeyAscii = 0;
}

void selectTrimmedText(ui::TextBox& box) {
  box.setSelStart(0);
  box.setSelLength(static_cast<int>(vb::Len(vb::Trim(box.Text()))));
}

void dressDialog(ui::Form& dialog, const std::string& strip, const std::string& banner) {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", dialog.picture(strip)); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(dialog, dialog.picture(banner)); });
}

void copyLogo(ui::Form& window) {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", window.picture("Picture3")); });
}

ui::Form* loadedWindow(const std::string& name) {
  ui::Form* f = catalog::lookupWindow(name);
  return f && f->isLoaded() ? f : nullptr;
}

void unloadWindow(const std::string& name) {
  if (ui::Form* f = loadedWindow(name)) host::ignoreErrors([&] { f->Unload(); });
}

}  // namespace stock
