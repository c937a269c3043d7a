// The main window's add, edit and copy commands: each sets the editor's mode, prepares the
// pending stock levels and the editor's fields, and shows the editor modally.
#include "catalog/itemcommands.h"

#include "catalog/catalogcommon.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "catalog/itemload.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "catalog/mfgvendgrid.h"
#include "catalog/stocklevels.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/stocklevels.h"
#include "ui/controls.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

void resetPendingLevels() {
  shared::emptyPendingLevels();
  shared::stockLevels().SLCount = 0;
  shared::stockLevels().SLGridRows = 2;
}

// The emblem and the banner of the mode.
void showBanner(frmAdd& f, const char* banner) {
  ignoreErrors([&] { copyMainWindowPicture("Picture3", f.picture("Picture3")); });
  for (const char* b : {"Picture5", "Picture6", "Picture7"})
    ignoreErrors([&] { f.picture(b).setVisible(std::string(b) == banner); });
}

void hide(frmAdd& f, std::initializer_list<const char*> buttons) {
  for (const char* b : buttons) ignoreErrors([&] { f.button(b).setVisible(false); });
}

// The hourglass while the editor is filled, put back however the filling ends (an error that
// escapes to the launcher's box left it on over every window).
struct Hourglass {
  Hourglass() { ui::setScreenMousePointer(ui::vbHourglass); }
  ~Hourglass() { ui::setScreenMousePointer(ui::vbDefault); }
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

}  // namespace

void AddItemCommand() {
  itemEditor().EditMode = "ADD";
  itemEditor().Loaded = {};
  ignoreErrors(CLRFields);
  ignoreErrors([] { LoadItemLookups(); });
  ignoreErrors([] { InitItemMfgVendGrid(); });
  resetPendingLevels();
  frmAdd& f = ui::form<frmAdd>();
  showBanner(f, "Picture5");
  ignoreErrors([&] { f.text("Text1").setLocked(false); });
  f.setCaption("Add New Item");
  ignoreErrors([&] { f.check("Check4").setEnabled(false); });
  hide(f, {"Command11", "Command22", "Command28"});
  f.Show(ui::vbModal);
}

void EditItemCommand() {
  if (!mainItemSelected()) return;
  frmAdd& f = ui::form<frmAdd>();
  {
    const Hourglass busy;
    ui::DoEvents();
    itemEditor().EditMode = "EDIT";
    itemEditor().Loaded = {};
    LoadItemLocations();
    shared::stockLevels().SLCount = 0;
    shared::stockLevels().SLGridRows = 2;
    LoadItemForEdit();
    ignoreErrors([&] { LoadItemMfgVendGrid(f.text("Text1").Text()); });
    // The save writes back only what the user changes from here.
    ignoreErrors([] {
      itemEditor().Loaded.shown = itemFromEditor();
      itemEditor().Loaded.read = true;
    });
    showBanner(f, "Picture6");
    ignoreErrors([&] {
      f.text("Text1").setLocked(true);
      f.text("Text1").setBackColor(0xE0E0E0);
    });
    // The picture tells whether the item has attachments; the narrow button has no room for the
    // caption beside it, which would show cut, so the picture stands alone (the tooltip names it).
    ignoreErrors([&] {
      ui::CommandButton& attach = f.button("Command28");
      attach.setPicture(mainWindow().button("Command28").Picture());
      if (!attach.Picture().isNull()) attach.setCaption("");
    });
    f.setCaption("Edit Item");
    if (!siblingPresent(host::ctx().SorbeckDataPath)) hide(f, {"Command11"});
  }
  f.Show(ui::vbModal);
}

void CopyItemCommand() {
  if (!mainItemSelected()) return;
  itemEditor().EditMode = "COPY";
  itemEditor().Loaded = {};
  frmAdd& f = ui::form<frmAdd>();
  showBanner(f, "Picture7");
  hide(f, {"Command28"});
  shared::stockLevels().SLCount = 0;
  shared::stockLevels().SLGridRows = 2;
  const int answer = ui::MsgBox(
      "Would you like to copy the existing stock location information?\r\n(Existing on-hand quantities will "
      "also be "
      "copied.)",
      ui::vbYesNo | ui::vbDefaultButton2 | ui::vbInformation, "Copy Stock Locations?");
  {
    const Hourglass busy;
    ui::DoEvents();
    if (answer == ui::vbYes)
      LoadItemLocations();
    else
      shared::emptyPendingLevels();
    LoadItemForEdit();
    ignoreErrors([&] { LoadItemMfgVendGrid(vb::Trim(mainWindow().text("Text1").Text())); });
    ignoreErrors([&] { f.text("Text1").setText(""); });
    f.setCaption("Add New Item (Copy)");
    hide(f, {"Command11", "Command22"});
  }
  f.Show(ui::vbModal);
}

}  // namespace catalog
