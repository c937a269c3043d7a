/*
 * Gives the stock windows their common behavior: filtering typed quantities, selecting text,
 * copying pictures, listing an item's locations and finding or unloading a window by name. Errors
 * in copying pictures or unloading are ignored, whereas a failed location load is reported and
 * returned as false.
 */
#include "stock/transwindows.h"

#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "shared/typedtext.h"
#include "stock/enginestate.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace stock {

void quantityKeyFilter(ui::TextBox& box, ui::EventArgs& e) {
  // Codes below 10 pass untouched, Backspace (8) among them. Setting KeyAscii to 0 swallows the
  // key.
  if (e.KeyAscii >= 10 && !shared::numberCharacter(e.KeyAscii, box)) e.KeyAscii = 0;
}

void selectTrimmedText(ui::TextBox& box) {
  box.setSelStart(0);
  // For "12" followed by blanks the length is 2, so the trailing blanks stay outside the
  // selection.
  box.setSelLength(static_cast<int>(vb::Len(vb::Trim(box.ShownText()))));
}

void dressDialog(ui::Form& dialog, const std::string& strip, const std::string& banner) {
  // The two pictures are guarded separately, so a failure with the strip does not cost the dialog
  // its banner.
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("picFade", dialog.picture(strip)); });
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(dialog, dialog.picture(banner)); });
}

void copyLogo(ui::Form& window) {
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", window.picture("Picture3")); });
}

bool loadStockLocations(ui::ComboBox& list, const std::string& item, const std::string& warehouse,
                        const char* code) {
  const bool loaded =
      host::runDataRoutine({code, "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database db = shared::openItemDatabase();
        dao::Recordset rs =
            db.OpenRecordset("Select Distinct StockLoc from Inventory where Warehouse = ? and item = ?",
                             {keyOf(warehouse), keyOf(item)});
        list.Clear();
        for (; !rs.EOF_(); rs.MoveNext()) list.AddItem(keyOf(shared::textOf(rs["StockLoc"].Value())));
      });
  if (loaded && list.ListCount() == 1) list.setListIndex(0);
  return loaded;
}

ui::Form* loadedWindow(const std::string& name) {
  // Gives nullptr for a name the lookup does not find as well as for a window that is not loaded,
  // so callers need one test.
  ui::Form* f = catalog::lookupWindow(name);
  return f && f->isLoaded() ? f : nullptr;
}

void unloadWindow(const std::string& name) {
  if (ui::Form* f = loadedWindow(name)) host::ignoreErrors([&] { f->Unload(); });
}

}  // namespace stock
