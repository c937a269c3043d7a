#include "host/settings.h"

#include <optional>

#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/gating.h"
#include "host/options.h"
#include "host/retry.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace host {

namespace {

using Row = std::optional<vb::Variant>;  // nullopt: the setting has no row

Row readKey(dao::Database& db, const std::string& key) {
  dao::Recordset rs = db.OpenRecordset("Select [Value] from eKeys where Variable = ?", {key});
  if (rs.EOF_()) return std::nullopt;
  return rs["Value"].Value();
}

std::string textOrEmpty(const vb::Variant& v) {
  return v.isNull() ? std::string() : vb::CStr(v);
}
// The leading number after a 0: an empty or Null value, or a hexadecimal text, gives 0.
double afterZero(const vb::Variant& v) {
  return vb::valOfPrefixed(v);
}
// The leading number of the text: a Null value cannot become text and fails the attempt.
double ofText(const vb::Variant& v) {
  return vb::Val(vb::CStr(v));
}
// The leading number after an empty text: Null gives 0.
double afterEmpty(const vb::Variant& v) {
  return vb::Val(textOrEmpty(v));
}

std::string decimalText(double n) {
  return vb::numberText(n);
}

// A colour row: the global's decimal text and the swatch's back colour.
void readColour(dao::Database& db, const char* key, double fallback, std::string& global,
                std::int32_t& swatch) {
  const Row row = readKey(db, key);
  const double n = row ? afterZero(*row) : fallback;
  global = decimalText(n);
  swatch = vb::CLng(vb::Variant(n));
}

bool readFlag(dao::Database& db, const char* key, bool fallback) {
  const Row row = readKey(db, key);
  return row ? afterEmpty(*row) != 0 : fallback;
}

// Where the folder pointer has no usable row.
enum class Pointer { Read, NeedsReset };

// The folders from eConfig; NeedsReset when the row is missing or its ActiveDB is blank and the
// row may still be rewritten in this call.
Pointer readFolders(bool mayReset) {
  SettingsState& s = settings();
  AdminFields& admin = options().Admin;
  const std::string program = programFolder();
  const std::string programUpper = vb::Trim(vb::UCase(program));

  dao::Database db = dao::OpenDatabase(program + "\\vMain.mdb");
  dao::Recordset rs = db.OpenRecordset("SELECT ActiveDB, BackupDB  FROM eConfig");
  if (rs.EOF_()) {
    if (mayReset) return Pointer::NeedsReset;
    throw dao::Error("DAO.Field", 3021, "No current record.");
  }
  const std::string active = textOrEmpty(rs["ActiveDB"].Value());
  const std::string backup = textOrEmpty(rs["BackupDB"].Value());
  // The folders are kept upper-cased; their files are found in the spelling the pointer gives.
  keepStoredSpelling(program);
  if (vb::UCase(vb::Trim(active)) != "$APP") keepStoredSpelling(active);
  if (vb::UCase(vb::Trim(backup)) != "$APP") keepStoredSpelling(backup);
  if (vb::Trim(active).empty()) {
    ctx().DataPath = programUpper;
    if (mayReset) return Pointer::NeedsReset;
  }

  if (vb::Trim(active).empty() || vb::UCase(vb::Trim(active)) == "$APP") {
    ctx().DataPath = programUpper;
    admin.Text1 = "$APP";
    admin.Text1ToolTip = "The path of the active database. $APP = " + appPath();
  } else {
    ctx().DataPath = vb::UCase(vb::Trim(active));
    admin.Text1 = ctx().DataPath;
    admin.Text1ToolTip = "The path of the active database.";
  }

  if (vb::Trim(backup).empty()) {
    s.BackupPath = programUpper;
    admin.Text2 = "$APP";
    admin.Text2ToolTip = "The path where the backup database will be saved. $APP = " + appPath();
  } else {
    s.BackupPath = vb::UCase(vb::Trim(backup));
    admin.Text2 = s.BackupPath;
    admin.Text2ToolTip = s.BackupPath == "$APP"
                             ? "The path where the backup database will be saved. $APP = " + appPath()
                             : "The path where the backup database will be saved. ";
  }
  return Pointer::Read;
}

void readRetention(dao::Database& db) {
  SettingsState& s = settings();
  AdminFields& admin = options().Admin;
  dao::Recordset rs = db.OpenRecordset("SELECT Value from EKeys where Variable = 'Tlog'");
  const vb::Variant v = rs.EOF_() ? vb::Variant::null() : rs["Value"].Value();
  if (v.isNull() || vb::Trim(vb::CStr(v)).empty()) {
    admin.Text3 = "730";
    s.TransLogDays = 730;
  } else {
    admin.Text3 = vb::Trim(vb::CStr(v));
    s.TransLogDays = vb::CLng(v);
  }
}

void readSuperUsers(dao::Database& db) {
  AdminFields& admin = options().Admin;
  dao::Recordset rs = db.OpenRecordset("SELECT * from SUser");
  admin.List2.clear();
  for (; !rs.EOF_(); rs.MoveNext()) admin.List2.push_back(vb::Trim(textOrEmpty(rs["Suser"].Value())));
}

// The settings rows; `window` also sets the main window's e-mail button as they are read.
void readRows(dao::Database& db, bool window) {
  SettingsState& s = settings();
  DefaultsFields& d = s.Defaults;

  readColour(db, "OUTBG", 16777215, s.OutBg, d.Picture5BackColor);
  readColour(db, "OUTBG2", 16711680, s.OutBg2, d.Picture7BackColor);
  readColour(db, "OUTFG", 8388608, s.OutFg, d.Picture6BackColor);
  readColour(db, "OUTFG2", 16777215, s.OutFg2, d.Picture8BackColor);
  readColour(db, "REPBG", 16777215, s.RepBg, d.Picture9BackColor);

  Row row = readKey(db, "OUTFONT");
  s.OutFont = row ? decimalText(afterZero(*row)) : "8";
  d.Text2 = s.OutFont;
  row = readKey(db, "OUTCELLWIDTH");
  s.OutCellWidth = row ? decimalText(afterZero(*row)) : "2500";
  d.Text3 = s.OutCellWidth;

  row = readKey(db, "PRINTBGCOL");
  s.PrintBgColor = row ? vb::Trim(textOrEmpty(*row)) : "#EBEBEB";

  row = readKey(db, "fltWH");
  s.DefaultWHFilter = row ? textOrEmpty(*row) : " ALL WAREHOUSES";
  row = readKey(db, "fltSL");
  s.DefaultLocFilter = row ? textOrEmpty(*row) : " ALL LOCATIONS";
  row = readKey(db, "fltIT");
  s.DefaultTypeFilter = row ? textOrEmpty(*row) : " ALL ITEM TYPES";
  if (vb::Trim(s.DefaultWHFilter).empty()) s.DefaultWHFilter = " ALL WAREHOUSES";
  if (vb::Trim(s.DefaultLocFilter).empty()) s.DefaultLocFilter = " ALL LOCATIONS";
  if (vb::Trim(s.DefaultTypeFilter).empty()) s.DefaultTypeFilter = " ALL ITEM TYPES";

  row = readKey(db, "USECONSTRAINTS");
  s.UseConstraints = row ? ofText(*row) == 1 : false;
  row = readKey(db, "CAPLOW");
  s.CapLow = row ? vb::CInt(vb::Variant(ofText(*row))) : std::int16_t{25};
  row = readKey(db, "CAPHIGH");
  s.CapHigh = row ? vb::CInt(vb::Variant(ofText(*row))) : std::int16_t{100};
  row = readKey(db, "CAPBGOK");
  s.CapBgOK = row ? decimalText(ofText(*row)) : "&HC000&";
  row = readKey(db, "CAPBGLOW");
  s.CapBgLow = row ? decimalText(ofText(*row)) : "&HFFFF&";
  row = readKey(db, "CAPBGHIGH");
  s.CapBgHigh = row ? decimalText(ofText(*row)) : "&HFF&";
  row = readKey(db, "REQOPT");
  s.ReorderAtOrBelow = row ? vb::CByte(vb::Variant(ofText(*row))) : std::uint8_t{0};

  s.DisableMail = readFlag(db, "DISABLML", false);
  if (window) ApplyMailButtonOnDisable(s.DisableMail);
  s.DisableMailSupp = readFlag(db, "DISABLEMLSUPP", false);
  s.DisableMailAcct = readFlag(db, "DISABLEMLACCT", false);
  s.DisableMailFree = readFlag(db, "DISABLEMLFREE", false);
  s.AllowRegMail = readFlag(db, "ALLOWREGML", true);
  s.AllowROMail = readFlag(db, "ALLOWROML", true);
  if (window) ApplyMailButtonOnAllow(s.DisableMail, s.AllowRegMail, s.AllowROMail);
  s.MailDefAccount = readFlag(db, "MLDEFACCOUNT", false);
  s.MailDefFree = readFlag(db, "MLDEFFREE", false);
  s.MailDefHTML = readFlag(db, "MLDEFHTML", false);
  s.MailDefAttach = readFlag(db, "MLDEFATTACH", false);

  row = readKey(db, "_HSIZ");
  s.MainHeight = row ? vb::CLng(vb::Variant(ofText(*row))) : 9360;
  row = readKey(db, "_WSIZ");
  s.MainWidth = row ? vb::CLng(vb::Variant(ofText(*row))) : 13875;
}

void readOptionValues() {
  SettingsState& s = settings();
  s.BypassPrintPreview = optionSet(35) ? 1 : 0;
  s.AllowCCCheckOut = optionSet(47);
  s.ForceCCCheckOut = optionSet(48) && s.AllowCCCheckOut;
}

// The retention, the super users and the settings rows of gCtrl.mdb in DataPath.
void readSiteRows(bool window) {
  dao::Database db = dao::OpenDatabase(ctx().DataPath + "\\gCtrl.mdb");
  readRetention(db);
  readSuperUsers(db);
  readRows(db, window);
  db.Close();
  AdminFields& admin = options().Admin;
  admin.Label20 = std::to_string(admin.List2.size());
}

// Whether a pass may move the folders the desk works on.
enum class Folders { Move, Keep };

// One pass of the loader; NeedsReset when the folder pointer must be rewritten first.
Pointer loadOnce(bool mayReset, Folders folders) {
  SettingsState& s = settings();
  AdminFields& admin = options().Admin;

  ApplyButtonRules();
  readOptionValues();

  const std::string dataPath = ctx().DataPath, backupPath = s.BackupPath;
  const std::string site = ctx().SitePath;
  if (!vb::Trim(site).empty()) {
    ctx().DataPath = site;
    s.BackupPath = site;
    admin.Text1Locked = admin.Text2Locked = true;
    admin.Text1 = ctx().DataPath;
    admin.Text2 = s.BackupPath;
    admin.Command8Enabled = admin.Command9Enabled = false;
  } else if (readFolders(mayReset || folders == Folders::Keep) == Pointer::NeedsReset) {
    if (folders == Folders::Move) return Pointer::NeedsReset;
    // No usable pointer row: the fields show the folders the desk works on.
    admin.Text1 = dataPath;
    admin.Text2 = backupPath;
  }
  if (folders == Folders::Keep) {
    ctx().DataPath = dataPath;
    s.BackupPath = backupPath;
  }

  readSiteRows(true);
  return Pointer::Read;
}

DataRoutine settingsRoutine(Report report) {
  DataRoutine routine =
      standardRoutine("VM172", "Retrieval Failed", "Could not retrieve data from database.");
  routine.report = report;
  return routine;
}

// The loader as a data routine: the folder pointer rewritten once when it has no usable row (only
// where the folders may move). True when the settings were loaded.
bool load(Folders folders, Report report = Report::LogThenBox) {
  const DataRoutine routine = settingsRoutine(report);
  const bool mayReset = folders == Folders::Move;
  bool needsReset = false;
  if (!runDataRoutine(routine, [&] { needsReset = loadOnce(mayReset, folders) == Pointer::NeedsReset; }))
    return false;
  if (!needsReset) return true;
  // The pointer row is rewritten once; a pointer that still has no row ends in the report.
  ResetDBConfig();
  return runDataRoutine(routine, [&] { loadOnce(false, folders); });
}

}  // namespace

SettingsState& settings() {
  static SettingsState s;
  return s;
}

void LoadSettings() {
  load(Folders::Move);
}

bool LoadSettingsUnreported() {
  return load(Folders::Move, Report::None);
}

void ReportSettingsFailure() {
  reportDataError(settingsRoutine(Report::LogThenBox));
}

void RefreshSettings() {
  load(Folders::Keep);
}

void readSiteValues() {
  options().BypassConfirm = false;  // a site without an option row has every option clear
  readOptionRow();
  readOptionValues();
  SettingsState& s = settings();
  const std::string site = ctx().SitePath;
  if (!vb::Trim(site).empty()) {
    s.BackupPath = site;
  } else {
    const std::string backup = ELOC();
    if (backup != "ERROR") s.BackupPath = backup;
  }
  readSiteRows(false);
}

void writeKeyRow(dao::Database& db, const std::string& variable, const std::string& value) {
  if (db.Execute("Update eKeys set [Value] = ? where Variable = ?", {value, variable}) == 0)
    db.Execute("Insert into eKeys (Variable, [Value]) values (?, ?)", {variable, value});
}

}  // namespace host
