/*
 * Replaces an item number by a new one across the item database, the transaction log and the data
 * files of two add-ins. RenameItemCommand fills the dialog with the stored items and shows it
 * modally; Command25_Click checks the input and calls RenameItem, which reads both numbers from
 * the dialog and passes them to renameItemRows for the writing. Whether the new number is free is
 * asked twice, before the rename and inside the writing attempt. Afterwards the new number is
 * selected in the main window.
 */
#include "catalog/frmRen.h"

#include <set>

#include "browser/browserstate.h"
#include "browser/itemlist.h"
#include "catalog/catalogcommon.h"
#include "catalog/itemcommands.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/loadedrows.h"
#include "shared/translog.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using K = ui::Kind;
using host::ignoreErrors;

const ui::FormSpec kForm{
    "frmRen", "Rename Item", 5715, 3270,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// clang-format off
const ui::ControlSpec kControls[] = {
  {K::Shape,         "Shape1",    "",      0,    0, 5715, 1095, "BackStyle=1;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,    "Picture3",  "",      0,    0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,    "Picture2",  "",   3620,  330, 1900,  450, "BorderStyle=0;BackColor=&H00FFFFFF&"},
  {K::Label,         "lblBanner", "RENAME", 0, 0, 1900, 450, "Container=Picture2;FontSize=14;FontBold=1;Alignment=1"},
  {K::PictureBox,    "Picture11", "",      0, 1095, 5715,  195, "BorderStyle=0"},
  {K::Label,         "Label1",    "Current Item (Part Number):", 120, 1380, 5400, 240, "FontBold=1"},
  {K::ComboBox,      "Combo3",    "",     120, 1620, 5460, 315,
   "Style=2;Sorted=1;FontName=Arial;FontSize=8.25;ToolTipText=The current item (part number)."},
  {K::Label,         "Label2",    "New Item (Part Number):", 120, 2010, 5400, 240, "FontBold=1"},
  {K::TextBox,       "Text1",     "",     120, 2250, 5460, 315,
   "MaxLength=70;FontName=Arial;FontSize=8.25;ToolTipText=The new item (part number)."},
  {K::CommandButton, "Command25", "Rename",  90, 2690, 700, 480, "Default=1;ToolTipText=Click to rename item."},
  {K::CommandButton, "Command2",  "Close", 5045, 2690, 580, 480,
   "Cancel=1;ToolTipText=Click to close the rename item window."},
};
// clang-format on

std::string upperTrim(const std::string& s) {
  return vb::UCase(vb::Trim(s));
}

// The maintenance add-in's rows of the item, in gTasks.mdb and gWOC.mdb.
void renameInMaintenance(const std::string& folder, const std::string& current, const std::string& renamed) {
  // The parameters fill the question marks in order: first the new number, then the one searched
  // for. The Inventoried test leaves alone rows that carry the same text without being marked as
  // inventory parts.
  dao::Database tasks = openDataFile(folder, "gTasks.mdb");
  tasks.Execute("Update Parts set Part = ? where Part = ? and Inventoried = 1", {renamed, current});
  tasks.Execute("Update WOParts set Part = ? where Part = ? and Inventoried = 1", {renamed, current});
  // Route tables a maintenance database may lack: skipped when they fail.
  for (const char* table : {"Ind_Audit", "oMultiItem", "rMultiItem"})
    ignoreErrors([&] {
      tasks.Execute(std::string("Update ") + table +
                        " set miRoutItem = ? where miRoutItem = ? and miRoutType = 'INVENTORY'",
                    {renamed, current});
    });
  ignoreErrors([&] { tasks.Close(); });
  dao::Database closed = openDataFile(folder, "gWOC.mdb");
  closed.Execute("Update cParts set Part = ? where Part = ? and Inventoried = 1", {renamed, current});
  closed.Close();
}

// The purchasing add-in's reorder queue and the lines of every requisition, open or closed.
void renameInPurchasing(const std::string& folder, const std::string& current, const std::string& renamed) {
  dao::Database purchasing = openDataFile(folder, "gOBMain.mdb");
  purchasing.Execute("Update InvReorder set Item = ? where Item = ?", {renamed, current});
  // The requisition IDs are gathered first and the updates run after the inner block has released
  // the recordset, so the lines are not changed while they are being read.
  std::vector<vb::Variant> headers;
  std::set<std::string> seen;
  {
    dao::Recordset lines = purchasing.OpenRecordset(
        "Select ReqHeaderID from Details where ItemPN = ? and ItemType = 'INVENTORIED ITEM'", {current});
    for (; !lines.EOF_(); lines.MoveNext()) {
      const vb::Variant id = lines["ReqHeaderID"].Value();
      // An item on three lines of one requisition gives the same ID three times; seen lets it
      // through once, which is enough, because the later update covers all matching lines of that
      // requisition.
      if (id.isNull() || !seen.insert(vb::CStr(id)).second) continue;
      // Val and CLng turn the line's ID, say the text "12", into the number 12 for the lookup in
      // Header. Lines whose requisition has no header keep the old number.
      dao::Recordset header = purchasing.OpenRecordset("Select ID from Header where ID = ?",
                                                       {vb::Variant(vb::CLng(vb::Variant(vb::Val(id))))});
      if (!header.EOF_()) headers.push_back(id);
    }
  }
  for (const vb::Variant& id : headers)
    purchasing.Execute(
        "Update Details set ItemPN = ? where ItemPN = ? and ReqHeaderID = ? and ItemType = 'INVENTORIED "
        "ITEM'",
        {renamed, current, id});
  purchasing.Close();
}

// The box of a new number that another item holds.
void reportTakenNumber() {
  ui::MsgBox("Invalid name. This item is already being used!", ui::vbOKOnly | ui::vbCritical, "Invalid Item");
}

}  // namespace

TALLIMAR_FORM(frmRen)

frmRen::frmRen() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command25_Click", [this] { Command25_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Text1_GotFocus", [this] { selectTrimmedText(text("Text1")); });
  // Shows typed letters in capitals as they come: 'a' is 97, less 32 gives 65, which is 'A'. Other
  // characters pass unchanged, and upperTrim capitalises the text again before it is used.
  on("Text1_KeyPress", [](ui::EventArgs& e) {
    if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z') e.KeyAscii -= 'a' - 'A';
  });
}

void frmRen::Form_Load() {
  copyMainWindowPicture("picFade", picture("Picture11"));
  ignoreErrors([&] { combo("Combo3").setDropDownHeight(240); });
  ignoreErrors([&] { placeHeaderPictureAt120Dpi(*this, picture("Picture2")); });
}

// The outcome has renamed set when the routine ran, the old number was stored and the new one was
// free. Entering the current number again counts as taken, since the stored item itself is found.
ItemRenamed renameItemRows(const std::string& current, const std::string& renamed) {
  bool stored = true;
  ItemRenamed outcome;
  const bool done = host::runDataRoutine({"VM168", "Update Failed", "Could not update database(s)."}, [&] {
    const host::HostContext& c = host::ctx();
    dao::Database items = openItemDatabase();
    // An item deleted or renamed since the dialog listed it is not renamed under its old number,
    // and a number another item took meanwhile is not given to a second one.
    stored = itemStored(items, current);
    outcome.numberTaken = stored && itemStored(items, renamed);
    // This leaves the attempt, not the function: the routine has nothing to write, and the message
    // follows below once it has ended.
    if (!stored || outcome.numberTaken) return;
    // The places of an item number in the item database. gSubs and Relations come twice, as a
    // number can stand in either of their two columns; a new column holding item numbers has to be
    // added here.
    const std::pair<const char*, const char*> columns[] = {
        {"Inventory", "Item"},         {"gSubs", "mItem"},
        {"gSubs", "altItem"},          {"gItems", "Item"},
        {"gAssoc", "aItem"},           {"Attach", "PartNumber"},
        {"InvReserved", "PartNumber"}, {"MfgVend", "mItem"},
        {"Relations", "Parent"},       {"Relations", "Child"},
    };
    // The names come from the fixed table above and the numbers go in as parameters; {"gSubs",
    // "altItem"} gives "Update gSubs set altItem = ? where altItem = ?".
    for (const auto& column : columns)
      items.Execute(std::string("Update ") + column.first + " set " + column.second + " = ? where " +
                        column.second + " = ?",
                    {renamed, current});
    items.Close();
    // Past transactions are moved to the new number so that the item keeps its history; the log
    // entry that follows carries both numbers.
    dao::Database log = openDataFile(c.DataPath, "gXact.mdb");
    log.Execute("Update Trans set xItem = ? where xItem = ?", {renamed, current});
    log.Close();
    shared::WriteTransLog("RENAMED ITEM", renamed, " ", " ", " ", " ", " ", current, renamed, "Renamed item.",
                          1, " ", " ", " ");
    // An add-in that is not present at its data path is passed over, and the rename still counts
    // as done.
    if (siblingPresent(c.SorbeckDataPath)) renameInMaintenance(c.SorbeckDataPath, current, renamed);
    if (siblingPresent(c.OmbraneDataPath)) renameInPurchasing(c.OmbraneDataPath, current, renamed);
  });
  if (done && !stored) shared::reportChangedMeanwhile("The item " + current);
  if (done && outcome.numberTaken) reportTakenNumber();
  outcome.renamed = done && stored && !outcome.numberTaken;
  return outcome;
}

// Reads the numbers from the open dialog, not from arguments, so the dialog must not be unloaded
// before this returns. After a rename the list is refreshed even when confirmations are switched
// off.
ItemRenamed RenameItem() {
  frmRen& dialog = ui::form<frmRen>();
  const std::string current = upperTrim(dialog.combo("Combo3").Text());
  const std::string renamed = upperTrim(dialog.text("Text1").Text());
  const ItemRenamed outcome = renameItemRows(current, renamed);
  if (!outcome) return outcome;
  browser::RefreshItemList();
  if (confirmationsShown())
    ui::MsgBox("Item has been successfully renamed.", ui::vbOKOnly | ui::vbInformation, "Success");
  return outcome;
}

void frmRen::Command25_Click() {
  if (vb::Trim(text("Text1").Text()).empty()) {
    ui::MsgBox("You must enter a name for the new item (part number).", ui::vbOKOnly | ui::vbCritical,
               "Missing Field");
    ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  if (vb::Trim(combo("Combo3").Text()).empty()) {
    ui::MsgBox("You must select an item (part number).", ui::vbOKOnly | ui::vbCritical, "Missing Field");
    ignoreErrors([&] { combo("Combo3").SetFocus(); });
    return;
  }
  if (refusedItemNumber(text("Text1").Text(), "Invalid Item")) {
    ignoreErrors([&] { text("Text1").SetFocus(); });
    return;
  }
  // Turns O'RING into O`RING and writes it back to the box, because RenameItem reads the number
  // from there; a change to a local alone would be lost.
  text("Text1").setText(vb::Replace(text("Text1").Text(), "'", "`"));
  const std::string renamed = upperTrim(text("Text1").Text());
  bool taken = false;
  const bool checked =
      host::runDataRoutine({"VM129", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        dao::Database db = openItemDatabase();
        taken = itemStored(db, renamed);
      });
  if (!checked) return;
  // Asked here so that the user learns it at once; the rename asks again inside its attempt.
  if (taken) return reportTakenNumber();
  if (RenameItem().numberTaken) return;
  ignoreErrors([&] { browser::selectItem(mainWindow().list("List2"), renamed); });
  // renamed is a local copy, so it is still there for the main window after the dialog has gone.
  Unload();
  selectItemInMainWindow(renamed);
}

void frmRen::Command2_Click() {
  Unload();
}

void RenameItemCommand() {
  if (!mainItemSelected()) return;
  const std::string item = selectedMainItem();
  frmRen& dialog = ui::form<frmRen>();
  const bool filled =
      host::runDataRoutine({"VM125", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        ui::ComboBox& items = dialog.combo("Combo3");
        items.Clear();
        dao::Database db = openItemDatabase();
        dao::Recordset rs = db.OpenRecordset("Select Item from gItems");
        for (; !rs.EOF_(); rs.MoveNext()) items.AddItem(upperTrim(textOf(rs["Item"].Value())));
        // Set after the loop, because a pick list can show only a text it already holds.
        items.setText(item);
      });
  if (!filled) return;
  ignoreErrors([&] {
    dialog.text("Text1").setText("");
    copyMainWindowPicture("Picture3", dialog.picture("Picture3"));
  });
  dialog.Show(ui::vbModal);
}

}  // namespace catalog
