// The settings loader: brings the settings held in memory up to date in one pass (button rules,
// option-derived values, data and backup folders, transaction-log retention, super users, and
// the display, filter, capacity, reorder, e-mail and window-size rows of eKeys), and mirrors
// them into the administration and defaults windows' fields.
#pragma once

#include <cstdint>
#include <string>

namespace dao {
class Database;
}

namespace host {

// The defaults window's fields the loader fills (frmDefaults is their holder).
struct DefaultsFields {
  std::int32_t Picture5BackColor = 0;  // report background
  std::int32_t Picture6BackColor = 0;  // report foreground
  std::int32_t Picture7BackColor = 0;  // heading background
  std::int32_t Picture8BackColor = 0;  // heading foreground
  std::int32_t Picture9BackColor = 0;  // output background
  std::string Text2;                   // report output font size
  std::string Text3;                   // default column width
};

struct SettingsState {
  std::uint8_t BypassPrintPreview = 0;  // option A35
  bool AllowCCCheckOut = false;         // option A47
  bool ForceCCCheckOut = false;         // options A48 and A47
  std::string BackupPath;
  std::int32_t TransLogDays = 0;
  std::string OutBg, OutBg2, OutFg, OutFg2, RepBg;  // colour numbers as decimal text
  std::string OutFont, OutCellWidth;
  std::string PrintBgColor;
  std::string DefaultWHFilter, DefaultLocFilter, DefaultTypeFilter;
  bool UseConstraints = false;
  std::int16_t CapLow = 0, CapHigh = 0;
  std::string CapBgOK, CapBgLow, CapBgHigh;
  std::uint8_t ReorderAtOrBelow = 0;
  bool DisableMail = false, DisableMailSupp = false, DisableMailAcct = false, DisableMailFree = false;
  bool AllowRegMail = false, AllowROMail = false;
  bool MailDefAccount = false, MailDefFree = false, MailDefHTML = false, MailDefAttach = false;
  std::int32_t MainHeight = 0, MainWidth = 0;
  DefaultsFields Defaults;
};
SettingsState& settings();

// Reports a final failure as VM172. A folder pointer without a usable row is rewritten once per
// call; when that does not help, the call ends in the failure report. Run by the start-up and
// after the administration window's save: the folders it reads are the ones the desk works on.
void LoadSettings();
// The same without the report: true when the settings were loaded. After a failure LastError
// holds the error, and ReportSettingsFailure makes the report LoadSettings would have made.
bool LoadSettingsUnreported();
void ReportSettingsFailure();
// LoadSettings for a window that shows the settings as stored now (the administration window and
// the windows it opens): everything is read again and the folder fields show what the folder
// pointer holds, but the folders the desk works on stay as they are (its site changes only by the
// administration window's save).
void RefreshSettings();

// The values of the site in DataPath (SitePath its override), for work on that site (a host
// request): the option row and what it gives (as LoadOptions), the option values, the backup
// folder, the retention, the super users and the settings rows (as LoadSettings). No window is
// touched and the data folder stays; throws when the option row or the settings cannot be read.
void readSiteValues();

// Stores one eKeys row of the settings database `db`: its value updated, or the row added when
// it is missing, so that a save never reports success for a value it did not store.
void writeKeyRow(dao::Database& db, const std::string& variable, const std::string& value);

}  // namespace host
