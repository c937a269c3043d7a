// Bringing the database files of the data folder to the current layout: the fifteen upgrade steps,
// each known by a version key "V20" ... "V70" and applied when its marker row is missing from
// eKeys of gCtrl.mdb, and the dispatcher that runs them at start-up.
//
// Each step runs as one transaction over every file it touches, its marker row included: a step
// that fails leaves the files as they were and runs again, whole, at the next start. A step run on
// files that an earlier program left half-changed keeps what is already there (tables, fields,
// rows) and completes the rest.
//
// Usage (start-up): set the hooks once, then
//   schema::upgradeHooks().LoadSettings = [] { host::LoadSettings(); };
//   schema::UpgradeDatabases();
#pragma once

#include <array>
#include <functional>
#include <string>

#include "dao/dao.h"

namespace schema {

// The banner window frmVersionUpdate shown while a step runs: a fixed dialog-style window without
// control box, minimise or maximise buttons, not in the taskbar, centred on the screen, black.
struct VersionUpdateBanner {
  static constexpr int Width = 4680;  // twips
  static constexpr int Height = 495;
  // Label1: white, centred, transparent background.
  static constexpr int Label1Left = 120;
  static constexpr int Label1Top = 120;
  static constexpr int Label1Width = 4455;
  static constexpr int Label1Height = 255;
  static constexpr const char* Label1Caption = "Upgrading system... Please wait.";
  static constexpr const char* FontName = "Arial";
  static constexpr double FontSize = 11.25;  // bold italic
  static constexpr bool FontBold = true;
  static constexpr bool FontItalic = true;
};

// What the dispatcher asks of the rest of the program; each is a no-op until the start-up sets it.
struct UpgradeHooks {
  std::function<void()> showBanner;    // make frmVersionUpdate visible
  std::function<void()> hideBanner;    // make it invisible
  std::function<void()> doEvents;      // yield once to pending window events
  std::function<void()> LoadSettings;  // reload the settings after a step
  // V30: the in-memory options AllowCCCheckOut and ForceCCCheckOut become False.
  std::function<void()> clearCostCenterCheckOut;
};
UpgradeHooks& upgradeHooks();
void resetUpgradeHooks();  // tests

// Runs every step whose marker is missing, in order, under the banner, reloading the settings after
// each. Failures follow the retry convention (VM177 "Retrieval Error", "Could not retrieve data
// from database."); a failure whose error holds `saidElsewhere` (the reason of a refusal that the
// start-up says in a box of its own) goes to the host log only. The steps not applied then wait
// for the next start.
void UpgradeDatabases(const std::string& saidElsewhere = {});

// What changed in the current layout after the last step, brought to files that lack it (run
// after every pass of the steps): the log's previous and new values as wide as item numbers,
// and the low-items query counting the stock that can be issued and listing items that nobody
// marked as bypassed, where its stored text is still one this program installed (a query a user
// changed stays), and the item file's tables added since (the workbook import's booked rows); and
// the item file's part of the reorder trigger (LowItemsF, the reorder-point conditions' wording)
// brought into line with REQOPT of gCtrl.mdb where they disagree.
void UpgradeAfterSteps();

// Brings the item database file at `path` (a restored backup's copy, say) to the current layout,
// whatever the markers of gCtrl.mdb say: the file itself tells which steps it lacks. From the step
// after the last one whose tables and columns it holds, each step's item-file part runs, then what
// every start-up brings to the item file; then what the file mirrors of the site's settings file
// `settings` (gCtrl.mdb) follows it: LowItemsF and the reorder-point conditions' wording follow
// REQOPT. All of it is one transaction, in which `settings` is read; a file that already holds the
// current layout and agrees with the site is left as it is. Returns "" when the file holds the
// current layout afterwards; otherwise what it lacks ("column Cost of table gItems", "table gWH"),
// the file left as it was. Throws dao::Error when a step fails (nothing of it kept).
std::string UpgradeItemFile(const std::string& path, dao::Database& settings);

// The first table or column of the item database file at `path` that no layout of this program
// has ("table X", "column Y of table Z"): the file was made by a newer program, whose tables and
// columns this one would not keep (an item save writes the whole row anew). "" when there is none.
std::string UnknownItemLayout(const std::string& path);

void UpgradeToV20();
void UpgradeToV25();
void UpgradeToV26();
void UpgradeToV27();
void UpgradeToV29();
void UpgradeToV30();
void UpgradeToV35();
void UpgradeToV40();
void UpgradeToV42();
void UpgradeToV50();
void UpgradeToV53();
void UpgradeToV60();
void UpgradeToV65();
void UpgradeToV66();
void UpgradeToV70();

struct UpgradeStep {
  const char* Key;
  void (*Run)();
};
// The steps in the order in which they are tested and run.
const std::array<UpgradeStep, 15>& upgradeSteps();

}  // namespace schema
