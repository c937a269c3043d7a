#include "catalog/itemdelete.h"

#include "browser/itemlist.h"
#include "browser/treepanel.h"
#include "catalog/catalogcommon.h"
#include "catalog/cataloghooks.h"
#include "catalog/itemcommands.h"
#include "catalog/itemload.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/loadedrows.h"
#include "shared/translog.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

// The item is on a line of an open requisition of the purchasing add-in.
bool onOpenRequisition(const std::string& folder, const std::string& item) {
  dao::Database purchasing = openDataFile(folder, "gOBMain.mdb");
  dao::Recordset lines = purchasing.OpenRecordset(
      "Select ReqHeaderID from Details where ItemPN = ? and ItemType = 'INVENTORIED ITEM'", {item});
  for (; !lines.EOF_(); lines.MoveNext()) {
    const vb::Variant header = lines["ReqHeaderID"].Value();
    if (header.isNull()) continue;
    dao::Recordset status = purchasing.OpenRecordset("Select Status from Header where ID = ?",
                                                     {vb::Variant(vb::CLng(vb::Variant(vb::Val(header))))});
    for (; !status.EOF_(); status.MoveNext())
      if (vb::UCase(vb::Trim(textOf(status["Status"].Value()))) == "OPEN") return true;
  }
  return false;
}

bool namedIn(const std::string& folder, const char* table, const std::string& item) {
  dao::Database tasks = openDataFile(folder, "gTasks.mdb");
  dao::Recordset rs =
      tasks.OpenRecordset(std::string("Select Part from ") + table + " where Part = ?", {item});
  return !rs.EOF_();
}

}  // namespace

DeleteOutcome deleteItemRows(const std::string& item) {
  // The refusal is found inside the attempt and shown once it has ended.
  std::string refusal;
  bool gone = false;
  const bool done = host::runDataRoutine({"VM166", "Update Failed", "Could not update database."}, [&] {
    refusal.clear();
    const host::HostContext& c = host::ctx();
    dao::Database items = openItemDatabase();
    // An item deleted or renamed since it was selected: nothing is deleted or logged under its number.
    gone = !itemStored(items, item);
    if (gone) return;
    if (siblingPresent(c.OmbraneDataPath) && onOpenRequisition(c.OmbraneDataPath, item)) {
      refusal = "Cannot delete item because it's currently assigned on an open purchase order/requisition.";
      return;
    }
    if (siblingPresent(c.SorbeckDataPath)) {
      if (namedIn(c.SorbeckDataPath, "Parts", item)) {
        refusal = "Cannot delete item because it is associated to a work order task.";
        return;
      }
      if (namedIn(c.SorbeckDataPath, "WOParts", item)) {
        refusal = "Cannot delete item because it is associated to an open work order.";
        return;
      }
    }
    const std::pair<const char*, const char*> rows[] = {
        {"gAssoc", "aItem"},  {"gItems", "Item"},       {"gSubs", "mItem"},
        {"gSubs", "altItem"}, {"Attach", "PartNumber"}, {"InvReserved", "PartNumber"},
        {"MfgVend", "mItem"}, {"Relations", "Parent"},  {"Relations", "Child"},
    };
    for (const auto& row : rows)
      items.Execute(std::string("Delete * from ") + row.first + " where " + row.second + " = ?", {item});
    double quantity = 0;
    {
      dao::Recordset lots = items.OpenRecordset("Select Quantity from Inventory where Item = ?", {item});
      for (; !lots.EOF_(); lots.MoveNext()) quantity += vb::Val(textOf(lots["Quantity"].Value()));
    }
    items.Execute("Delete * from Inventory where Item = ?", {item});
    items.Close();
    dao::Database log = openDataFile(c.DataPath, "gXact.mdb");
    log.Execute("Delete * from Trans where xItem = ?", {item});
    log.Close();
    // The history goes with the item and one row records what was removed; both or neither.
    shared::WriteTransLog("DELETED PART", item, " ", " ", " ", " ",
                          vb::Format(vb::Variant(quantity), "0.0##"), " ", " ", "Deleted part.", 1, " ", " ",
                          " ");
  });
  if (!done) return DeleteOutcome::Failed;
  if (gone) {
    shared::reportChangedMeanwhile("The item " + item);
    return DeleteOutcome::Refused;
  }
  if (refusal.empty()) return DeleteOutcome::Deleted;
  ui::MsgBox(refusal, ui::vbOKOnly | ui::vbExclamation, "Active Item");
  return DeleteOutcome::Refused;
}

bool DeleteItem() {
  const std::string item = selectedMainItem();
  const std::string description = GetItemDescription(item);
  if (deleteItemRows(item) != DeleteOutcome::Deleted) return false;
  raiseItemAlert(ItemEvent::Deleted, item + ": " + description);
  ClearMainItemFields();
  browser::RefreshItemList();
  if (confirmationsShown())
    ui::MsgBox("Item has been successfully removed.", ui::vbOKOnly | ui::vbInformation, "Success");
  return true;
}

void DeleteItemCommand() {
  if (!mainItemSelected()) return;
  ui::Form& w = mainWindow();
  ui::ListBox& items = w.list("List2");
  const int index = items.ListIndex();
  const std::string item = selectedMainItem();
  const int answer =
      ui::MsgBox("You are about to delete the item " + item +
                     ". \r\n\r\nBy doing so, all inventory, stock locations, and associations will be "
                     "deleted!\r\n\r\nAre you sure you want to do this?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Delete Item");
  // Nothing changed (No, or a deletion refused or failed): the selection stays where the user left
  // it, and the keys go back to the view the user sees (the tree while it is shown, never the list
  // hidden under it).
  if (answer != ui::vbYes) {
    browser::focusItemView(w);
    return;
  }
  ui::DoEvents();
  if (!DeleteItem()) {
    browser::focusItemView(w);
    return;
  }
  reloadModelFilter();
  for (const char* label : {"Label29", "Label42"}) ignoreErrors([&] { w.label(label).setCaption(""); });
  ignoreErrors([&] {
    if (index != 0) {
      if (items.ListCount() >= 1) items.setListIndex(index - 1);
    } else if (items.ListCount() > 0) {
      items.setListIndex(0);
    }
  });
  // The tree, while shown, highlights the item the pane now shows.
  browser::focusItemView(w);
}

}  // namespace catalog
