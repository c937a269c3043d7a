/*
 * Moves the option flags between the Controls row of gCtrl.mdb, the administration list and the
 * OptionFlags string. LoadOptions fills the list and flags inside a retried routine;
 * SaveAdminSettings writes the list, folders, retention and super users in one transaction and
 * updates the running values only after the commit. The single-option readers open the file afresh
 * on each call and do not use the loaded list. CheckSuperUser works on the list in memory, so that
 * list has to be filled first.
 */
#include "host/options.h"

#include <optional>

#include "dao/dao.h"
#include "host/context.h"
#include "host/folders.h"
#include "host/retry.h"
#include "host/settings.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace host {

// The position of a text is its column number, and the code also uses fixed positions such as 31,
// 33, 37, 50 and 55. Inserting or reordering entries would attach stored flags to the wrong
// options.
const std::array<const char*, OptionCount> OptionTexts = {
    "Close system from all non-administrator accounts.",
    "Allow regular accounts to create / copy items.",
    "Allow regular accounts to edit items.",
    "Allow regular accounts to delete items.",
    "Allow regular accounts to rename items.",
    "Allow regular accounts to check-in inventory.",
    "Allow regular accounts to check-out inventory.",
    "Use the selected item as the check-in item.",
    "Use the selected item as the check-out item.",
    "Display selected item as check-in/check-out item.",
    "Lock receipt date editing when checking in items.",
    "Only allow administrators to edit receipt dates.",
    "Allow expired items to be checked-out.",
    "Allow regular accounts to enter warehouse / stock location menus.",
    "Allow regular accounts to create / modify warehouses.",
    "Allow regular accounts to delete warehouses.",
    "Allow regular accounts to change warehouse restrictions.",
    "Allow regular accounts to create / modify stock locations.",
    "Allow regular accounts to delete stock locations.",
    "Allow regular accounts to perform location transfers.",
    "Allow regular accounts to add / delete attachments.",
    "Allow non-administrators to view item hierarchy.",
    "Allow non-administrators to view transaction log.",
    "Allow non-administrators to access reporting menu.",
    "Allow non-administrator accounts to access custom reports.",
    "Allow non-administrator accounts to view category breakdown.",
    "Allow regular accounts to perform category transfers.",
    "Allow regular accounts to modify lookup tables.",
    "Only allow administrator accounts to resynchronize work order costs.",
    "Only allow administrator accounts to resynchronize work order reservations.",
    "Hide costs from all non-administrator accounts.",
    "Prevent work orders from consuming inventory.",
    "Prevent actual costs for items on work orders; always use standard cost.",
    "Automatically create purchase orders when items are to be reordered.",
    "Allow read-only accounts to print items.",
    "Bypass print preview screen when printing.",
    "Utilize HTML cursor returns on all printouts.",
    "Disable transaction log entries.",
    "Maximize interface to full screen on startup.",
    "Use automatic standard cost calculations.",
    "Use manufacturer / vendor costs when manually checking in inventory.",
    "Allow multiple manufacturers / vendors per item.",
    "Exclude inactive MFR / Vendor items when calculating standard cost.",
    "Disable work order input when checking out inventory.",
    "Force work order input when checking out inventory.",
    "Allow items to be checked out to a closed work order.",
    "Enable importing of manual transactions.",
    "Allow items to be manually checked out to a cost center.",
    "Force a cost center to be selected when checking out items to a cost center.",
    "Disable checking out inventory to equipment.",
    "Bypass confirmation messages.",
    "Update MFR/Vendor costs when items are received via Purchase Order.",
    "Lock on-hand quantity field when creating / editing stock levels.",
    "Disable MOVE option when performing transfers.",
    "Require comments to be entered when performing transfers / moves.",
    "Enable Auto-Size to expand sizeable forms.",
};

namespace {

std::string columnName(int n) {
  return "A" + std::to_string(n);
}

// The trimmed text of an option column; Null reads as clear ("0"). nullopt when the row has no
// such column.
std::optional<std::string> columnText(const dao::Recordset& rs, int n) {
  // Only a dao::Error turns into nullopt; an error of another type passes on to the caller's own
  // handler.
  try {
    const vb::Variant v = rs[columnName(n)].Value();
    return v.isNull() ? std::string("0") : vb::Trim(vb::CStr(v));
  } catch (const dao::Error&) {
    return std::nullopt;
  }
}

// An option read by itself from the Controls row: set when its text is anything but "0".
// No file, no row or no column: clear.
bool readSingleOption(int n) {
  // The answer has no way to tell a clear option from a failed read: both give false, so callers
  // carry on as if the option were not ticked.
  try {
    dao::Database db = dao::OpenDatabase(ctx().DataPath + "\\gCtrl.mdb");
    // The one column alone: a log row asks for its option each time it is written.
    dao::Recordset rs = db.OpenRecordset("SELECT " + columnName(n) + " from Controls");
    if (rs.EOF_()) return false;
    const auto text = columnText(rs, n);
    return text && *text != "0";
  } catch (...) {
    return false;
  }
}

// Only a numeric 1 ticks an option; Null, text that is no number and other numbers read as clear.
// Null is tested first so that the conversions never receive it.
bool isNumberOne(const vb::Variant& v) {
  return !v.isNull() && vb::IsNumeric(v) && vb::CDbl(v) == 1;
}

}  // namespace

OptionsState& options() {
  static OptionsState s;
  return s;
}

// Rebuilds the list from scratch, so that a second attempt after a failure does not append another
// 56 entries. The flags string and the two booleans are set only after the whole row was read and
// the file closed, so a failed read leaves them as they were, although the list has already been
// cleared.
void readOptionRow() {
  AdminFields& admin = options().Admin;
  admin.List1.clear();
  for (const char* text : OptionTexts) admin.List1.push_back({text, false});

  dao::Database db = dao::OpenDatabase(ctx().DataPath + "\\gCtrl.mdb");
  dao::Recordset rs = db.OpenRecordset("SELECT * from Controls");
  // Stays empty when Controls has no row. The options then all read as clear, but BypassConfirm
  // keeps its earlier value.
  std::optional<bool> bypass;
  // Should the table hold several rows, each overwrites the ticks of the one before and the last
  // one read counts.
  for (; !rs.EOF_(); rs.MoveNext()) {
    for (int n = 0; n < OptionCount; ++n)
      admin.List1[static_cast<std::size_t>(n)].Selected = isNumberOne(rs[columnName(n)].Value());
    bypass = admin.List1[50].Selected;
  }
  rs.Close();
  db.Close();

  std::string flags;
  // Character n stands for option An: with only A0 and A2 ticked the string begins "101".
  for (const ListEntry& e : admin.List1) flags += e.Selected ? '1' : '0';
  OptionsState& o = options();
  if (bypass) o.BypassConfirm = *bypass;
  o.AutoSizeForms = admin.List1[55].Selected;
  ctx().OptionFlags = flags;
  admin.List1Index = 0;
}

void LoadOptions() {
  runDataRoutine(standardRoutine("VM174", "Retrieval Error", "Could not retrieve data from database."),
                 readOptionRow);
}

// Works in three stages: it derives the values and opens the files, writes inside one transaction,
// then updates the running settings. Errors are not retried or reported here; they reach the
// caller after a rollback. The return value is false only when the stillStored check refuses.
bool SaveAdminSettings(const AdminChanges& changes) {
  HostContext& c = ctx();
  SettingsState& s = settings();
  const AdminFields& admin = options().Admin;
  // The success box goes by the option as last loaded, not by a tick just changed in the list.
  const bool bypassBefore = options().BypassConfirm;

  std::string values, flags;
  for (const ListEntry& e : admin.List1) {
    values += e.Selected ? "1," : "0,";
    flags += e.Selected ? '1' : '0';
  }
  // Each entry added a comma, so the last one is dropped: "1,0," becomes "1,0", ready for the
  // values list of the insert.
  if (!values.empty()) values.pop_back();

  // The folders the save leads to; both files are opened before the transaction starts, so
  // that opening them never has to make room among the files already open.
  const bool site = !vb::Trim(c.SitePath).empty();
  const std::string active = vb::UCase(admin.Text1), backup = vb::UCase(admin.Text2);
  // Kept upper-cased, found in the spelling typed (the fields show the folders upper-cased).
  if (!site && vb::Trim(active) != "$APP") keepStoredSpelling(admin.Text1);
  if (!site && vb::Trim(backup) != "$APP") keepStoredSpelling(admin.Text2);
  // A set SitePath overrides both typed folders. Otherwise "$APP" stands for the program's folder;
  // the text was upper-cased above, so "$app" is accepted too.
  const std::string newDataPath =
      site ? c.SitePath : (vb::Trim(active) == "$APP" ? programFolder() : vb::Trim(active));
  const std::string newBackupPath =
      site ? c.SitePath : (vb::Trim(backup) == "$APP" ? programFolder() : backup);
  // The running setting needs a number while the Tlog row keeps the typed text, trimmed. Val reads
  // leading digits, so "30 days" gives 30 and a blank field gives 0.
  const std::int32_t days = vb::CLng(vb::Variant(vb::Val(admin.Text3)));
  dao::Database pointer;
  // With a SitePath in force the folder pointer in vMain.mdb is neither opened nor written.
  if (!site) pointer = dao::OpenDatabase(programFolder() + "\\vMain.mdb");
  dao::Database db = dao::OpenDatabase(newDataPath + "\\gCtrl.mdb");

  dao::BeginTrans();
  try {
    // The check runs after BeginTrans and ahead of the first write, on the same database handle
    // the writes use.
    if (changes.stillStored && !changes.stillStored(db)) {
      dao::Rollback();
      return false;
    }
    const bool all = changes.everything;
    if (!site && (all || changes.folders)) {
      // "$APP" is stored as the marker itself and not as the folder it stands for, so the setting
      // still holds if the program is moved.
      pointer.Execute("Update eConfig set ActiveDB = ?",
                      {vb::Trim(active) == "$APP" ? active : pointerFolder(admin.Text1)});
      pointer.Execute("Update eConfig set BackupDB = ?",
                      {vb::Trim(backup) == "$APP" ? backup : pointerFolder(admin.Text2)});
    }
    if (all || changes.retention) writeKeyRow(db, "Tlog", vb::Trim(admin.Text3));
    if (all || changes.superUsers) {
      // The list is replaced as a whole, which also removes names deleted in the window. Inside
      // the transaction an error between the delete and the last insert brings the old list back.
      db.Execute("Delete * from SUser");
      for (const std::string& name : admin.List2)
        db.Execute("Insert into SUser (Suser) values (?)", {vb::UCase(vb::Trim(name))});
    }
    // Only the option columns changed are set, so that another administrator's change of a
    // different option stands; a file without an option row gets the whole row.
    const bool rowStored = !all && !db.OpenRecordset("Select * from Controls").EOF_();
    if (rowStored && !changes.options.empty()) {
      std::string assignments;
      // For changed options 3 and 50, with only the first ticked, this builds "A3 = 1, A50 = 0".
      for (const int n : changes.options)
        assignments += (assignments.empty() ? "" : ", ") + columnName(n) + " = " +
                       (admin.List1[static_cast<std::size_t>(n)].Selected ? "1" : "0");
      db.Execute("Update Controls set " + assignments);
    } else if (!rowStored && (all || !changes.options.empty())) {
      db.Execute("Delete * from Controls");
      std::string columns;
      // Builds "A0,A1,...,A55" in the list's order; the values string was built in the same order,
      // so the two must stay in step.
      for (int n = 0; n < OptionCount; ++n) columns += (n ? "," : "") + columnName(n);
      db.Execute("Insert into Controls (" + columns + ") values(" + values + ")");
    }
    commitTransaction();
  } catch (...) {
    dao::Rollback();
    throw;
  }
  // Reached only after the commit, so a refused or failed save leaves the program on its earlier
  // folder, retention and flags.
  c.DataPath = newDataPath;
  s.BackupPath = newBackupPath;
  s.TransLogDays = days;
  c.OptionFlags = flags;

  if (!bypassBefore) ui::MsgBox("Parameters successfully updated.", ui::vbInformation, "Success");
  return true;
}

// Besides answering, refreshes the stored texts of A32 and A37, but only when A31 does not forbid
// consumption; on a false answer they may be from an earlier call. A missing row or a failed read
// answers false, while a file without column A31 allows consumption.
bool IsWOConsumptionAllowed() {
  OptionsState& o = options();
  try {
    dao::Database db = dao::OpenDatabase(ctx().DataPath + "\\gCtrl.mdb");
    dao::Recordset rs = db.OpenRecordset("SELECT * from Controls");
    if (rs.EOF_()) return false;
    const auto a31 = columnText(rs, 31);
    if (a31 && *a31 != "0") return false;
    if (const auto a32 = columnText(rs, 32)) o.WOStdCostFlag = *a32;
    if (const auto a37 = columnText(rs, 37)) o.NoTransLogFlag = *a37;
    return true;
  } catch (...) {
    return false;
  }
}

// A failed read answers false, so transactions go on being logged.
bool IsTransLogDisabled() {
  return readSingleOption(37);
}

bool IsAutoReorderEnabled() {
  return readSingleOption(33);
}

void CheckSuperUser() {
  HostContext& c = ctx();
  // Cleared first, so that the rights of an earlier user do not carry over when the name is blank
  // or not listed.
  c.SuperUser = 0;
  // The list is stored upper-cased: the host's user name matches whatever its case.
  const std::string user = vb::UCase(vb::Trim(c.UserName));
  // Without this exit a blank user name would match a blank entry in the list.
  if (user.empty()) return;
  for (const std::string& entry : options().Admin.List2)
    if (vb::UCase(vb::Trim(entry)) == user) c.SuperUser = 1;
}

}  // namespace host
