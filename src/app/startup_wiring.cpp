/*
 * Connects the start-up, button gating and schema upgrade code to the real windows by filling
 * their hook tables with functions. The areas below call these hooks without depending on the
 * window classes. It has to run before playHost, which wraps fillSortTypeList; running it later
 * would replace that wrapper.
 */
#include "app/program.h"

#include "app/clsmain.h"
#include "app/startup_windows.h"
#include "dao/dao.h"
#include "host/folders.h"
#include "host/frmLogo.h"
#include "host/gating.h"
#include "host/settings.h"
#include "host/siblingsdetect.h"
#include "host/startup.h"
#include "mainwindow/frmmain_shell.h"
#include "schema/upgrade.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/screen.h"

namespace app {

using namespace host;

void installStartup() {
  ClsMainServices& svc = services();
  svc.CLOC = CLOC;
  svc.DLOC = DLOC;
  svc.ELOC = ELOC;
  // Narrows the result to the 16-bit type that clsMain::RRP returns.
  svc.RRP = [] { return static_cast<std::int16_t>(RRP()); };
  svc.putLogoOnClipboard = putLogoOnClipboard;
  // Fires after half a second of event processing, so the start call can return first.
  // stopStartTimer below disables the same Timer1.
  svc.armStartTimer = [] {
    ui::Timer& timer = ui::form<frmMain>().timer("Timer1");
    timer.setInterval(500);
    timer.setEnabled(true);
  };

  StartupHooks& h = startup().Hooks;
  h.DetectSiblingAddIns = DetectSiblingAddIns;
  h.UpgradeDatabases = schema::UpgradeDatabases;
  h.showWaitWindow = [] { ui::form<frmWait>().Show(); };
  h.unloadWaitWindow = [] { ui::form<frmWait>().Unload(); };
  h.stopStartTimer = [] { ui::form<frmMain>().timer("Timer1").setEnabled(false); };
  h.doEvents = ui::DoEvents;
  // Needs at least one entry, because the first becomes the selected text. Clearing beforehand
  // keeps a second call from doubling the list.
  h.fillSortTypeList = [](const std::vector<std::string>& entries) {
    ui::ComboBox& list = ui::form<frmMain>().combo("cboSortType");
    list.Clear();
    for (const std::string& e : entries) list.AddItem(e);
    list.setText(entries.front());
  };

  GatingState& g = gating();
  g.showButton = [](const std::string& control, bool visible) {
    ui::form<frmMain>().control(control).setVisible(visible);
  };
  g.enableButton = [](const std::string& control, bool enabled) {
    ui::form<frmMain>().control(control).setEnabled(enabled);
  };

  schema::UpgradeHooks& u = schema::upgradeHooks();
  u.showBanner = [] { ui::form<frmVersionUpdate>().Show(); };
  u.hideBanner = [] { ui::form<frmVersionUpdate>().Hide(); };
  u.doEvents = ui::DoEvents;
  u.LoadSettings = LoadSettings;
  u.clearCostCenterCheckOut = [] {
    settings().AllowCCCheckOut = false;
    settings().ForceCCCheckOut = false;
  };
}

}  // namespace app
