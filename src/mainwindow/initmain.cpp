#include "mainwindow/initmain.h"

#include <functional>

#include "browser/browserstate.h"
#include "browser/filterlists.h"
#include "browser/itemlist.h"
#include "browser/treepanel.h"
#include "catalog/lookuploaders.h"
#include "host/context.h"
#include "host/gating.h"
#include "host/retry.h"
#include "host/settings.h"
#include "host/utilities.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmmain_shell.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/strings.h"

namespace mainwindow {

namespace {

using host::ignoreErrors;

// Selects a saved filter; when the list then shows nothing, its ALL entry.
void selectSaved(ui::Form& w, const char* list, const std::string& saved, const char* all) {
  ignoreErrors([&] { w.combo(list).setText(saved); });
  ignoreErrors([&] {
    if (vb::Trim(w.combo(list).Text()).empty()) w.combo(list).setText(all);
  });
}

}  // namespace

void SetTopMost(ui::Form& window, bool onTop) {
  ignoreErrors([&] { window.setTopMost(onTop); });
}

void InitMainWindow(ui::Form& w) {
  browser::BrowserState& s = browser::state();
  host::SettingsState& saved = host::settings();
  host::HostContext& c = host::ctx();

  // 1. No rebuild of the item list while the lists are filled.
  s.MainWindowReady = false;

  // 2. The six filter lists.
  ignoreErrors([&] { catalog::LoadItemTypeFilter(w.combo("Combo3")); });
  ignoreErrors([&] { browser::LoadEquipmentFilter(w); });
  ignoreErrors([&] { catalog::LoadModelFilter(w.combo("Combo6")); });
  ignoreErrors([&] { browser::LoadWarehouseFilter(w); });
  ignoreErrors([&] { browser::LoadStockLocationFilter(w); });
  ignoreErrors([&] { browser::LoadCompanyFilter(w); });

  // 3. The last-save labels.
  ignoreErrors([&] { w.label("Label29").setCaption(""); });
  ignoreErrors([&] { w.label("Label42").setCaption(""); });

  // 4 to 7. The saved filters; the others at their ALL entries.
  selectSaved(w, "Combo1", saved.DefaultWHFilter, browser::AllWarehouses);
  selectSaved(w, "Combo2", saved.DefaultLocFilter, browser::AllLocations);
  selectSaved(w, "Combo3", saved.DefaultTypeFilter, browser::AllItemTypes);
  ignoreErrors([&] { w.combo("Combo4").setText(browser::AllCompanies); });
  ignoreErrors([&] { w.combo("Combo6").setText(browser::AllModels); });
  ignoreErrors([&] { w.combo("Combo5").setText(browser::AllEquipment); });

  // 8. The caption, with the site under a site override.
  ignoreErrors([&] { w.setCaption(mainwindow::mainWindowCaption()); });
  if (!vb::Trim(c.SitePath).empty()) ignoreErrors([&] { host::GetSiteId(c.HostSiteName); });

  // 9. The button rules again, now with the options and the super-user flag of this start.
  ignoreErrors(host::LoadSettings);

  // 10. Option A38: maximized.
  if (host::optionSet(38)) ignoreErrors([&] { w.setWindowState(ui::vbMaximized); });

  // 11 and 12. The item list.
  s.MainWindowReady = true;
  ignoreErrors([&] { browser::RefreshItemList(w); });

  // 13. The saved size; a maximized window keeps its state. A size of no pixel (the settings
  // could not be read) keeps the window's own: a window of no size is never shown on the screen.
  ignoreErrors([&] {
    if (w.WindowState() != ui::vbNormal) return;
    if (saved.MainWidth < ui::TwipsPerPixelX() || saved.MainHeight < ui::TwipsPerPixelY()) return;
    w.setWidth(saved.MainWidth);
    w.setHeight(saved.MainHeight);
  });

  // The first activation clears the pending alert item when the window is shown; the selection
  // below takes it as it stands now.
  const std::string alert = vb::Trim(c.PendingAlertItem);

  // 14 to 16. Shown and brought to the front.
  ignoreErrors([&] { w.Show(); });
  SetTopMost(w, true);
  SetTopMost(w, false);

  // 17 and 18. The pending alert item, else the first entry; the keys to the item view shown (the
  // list, or the tree a later start found shown, on the same item).
  if (!alert.empty()) {
    ignoreErrors([&] {
      ui::ListBox& list = w.list("List2");
      int found = -1;
      for (int i = 0; i < list.ListCount() && found < 0; ++i)
        if (vb::equalsText(browser::itemAt(list, i), alert)) found = i;
      list.setListIndex(found);
    });
    browser::focusItemView(w);
    ui::DoEvents();
    return;
  }
  ignoreErrors([&] {
    ui::ListBox& list = w.list("List2");
    if (list.ListCount() > 0) list.setListIndex(0);
  });
  browser::focusItemView(w);
}

void InitMainWindow() {
  InitMainWindow(ui::form<frmMain>());
}

}  // namespace mainwindow
