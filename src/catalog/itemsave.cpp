#include "catalog/itemsave.h"

#include <algorithm>

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/cataloghooks.h"
#include "catalog/frmAdd.h"
#include "catalog/itemeditor.h"
#include "catalog/lookuploaders.h"
#include "catalog/lookupstate.h"
#include "catalog/lookupvalues.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "shared/translog.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace catalog {

namespace {

using host::ignoreErrors;

std::string upperTrim(const std::string& s) {
  return vb::UCase(vb::Trim(s));
}

std::string at(const std::vector<std::string>& list, std::size_t i) {
  return i < list.size() ? list[i] : std::string();
}

// The cost the item stores: "0.00#" of the editor's cost text, a plain decimal number (a blank one
// stores 0.00). The lots and the log take the same figure, so the item and its stock are never
// valued apart.
std::string storedCost(const std::string& costText) {
  return vb::Format(vb::Variant(vb::valOfPrefixed(costText)), "0.00#");
}

// The editor shows a stored cost that is no number as it is, upper case and trimmed, and its save
// turns apostrophes into backquotes.
std::string shownCost(const std::string& stored) {
  return vb::Replace(upperTrim(stored), "'", "`");
}

void insertItemRow(dao::Database& db, const ItemRecord& r, const std::string& cost,
                   const std::string& savedAt) {
  db.Execute(
      "Insert into gItems (Item, [Desc], ItemType, Weight, Volume, UnitofMeasure, Cost, Currency, Consigned, "
      "CostCenter, UseWHCC, Active, Notes, StockMeth, Expires, DAR, ConsignDetails, OrderDetails, "
      "HazMatDetails, "
      "ImagePath, HazMatInd, LastUpdated, LastUpdatedBy, ROReq, SubType) values "
      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {r.Item,
       r.Desc,
       r.ItemType,
       r.Weight,
       r.Volume,
       r.UnitofMeasure,
       cost,
       r.Currency,
       r.Consigned,
       r.CostCenter,
       r.UseWHCC,
       r.Active,
       r.Notes,
       r.StockMeth,
       r.Expires,
       vb::Variant(r.DAR),
       r.ConsignDetails,
       r.OrderDetails,
       r.HazMatDetails,
       r.ImagePath,
       r.HazMatInd,
       savedAt,
       host::ctx().UserName,
       r.ROReq,
       r.SubType});
}

// A location removed in the stock-level window: its lots go, and each that held stock is logged
// as an adjustment to nothing, so no quantity leaves without its log row.
void removeLocation(dao::Database& db, const std::string& item, const std::string& wh,
                    const std::string& loc) {
  struct Lot {
    std::string id, quantity, cost;
  };
  std::vector<Lot> lots;
  for (dao::Recordset rs = db.OpenRecordset("Select InvID, Quantity, Cost from Inventory where Item = ? and "
                                            "Warehouse = ? and StockLoc = ? order "
                                            "by InvID",
                                            {item, wh, loc}, dao::RecordsetType::Snapshot);
       !rs.EOF_(); rs.MoveNext()) {
    const std::string quantity = textOf(rs["Quantity"].Value());
    if (vb::Val(quantity) != 0)
      lots.push_back({textOf(rs["InvID"].Value()), quantityText(quantity), textOf(rs["Cost"].Value())});
  }
  db.Execute("Delete * from Inventory where Item = ? and Warehouse = ? and StockLoc = ?", {item, wh, loc});
  for (const Lot& lot : lots)
    shared::WriteTransLog("ADJUSTMENT", item, " ", " ", wh, loc, lot.quantity, lot.quantity, "0.0",
                          "Removed stock location.", 1, lot.cost, " ",
                          "Removed inventory ID #" + lot.id + ".");
}

// A new location that starts with stock (typed in the stock-level window, or copied from the
// source item) is logged as an adjustment from nothing, so no quantity arrives without its log row.
void logNewLocation(dao::Database& db, const std::string& item, const std::string& wh, const std::string& loc,
                    const std::string& onHand, const std::string& cost) {
  if (vb::Val(onHand) == 0) return;
  std::string id;
  {
    dao::Recordset rs = db.OpenRecordset(
        "Select InvID from Inventory where Item = ? and Warehouse = ? and StockLoc = ?", {item, wh, loc});
    if (!rs.EOF_()) id = textOf(rs["InvID"].Value());
  }
  const std::string quantity = quantityText(onHand);
  shared::WriteTransLog("ADJUSTMENT", item, " ", " ", wh, loc, quantity, "0.0", quantity,
                        "Added stock location.", 1, cost, " ", "Created inventory ID #" + id + ".");
}

void storeLevels(dao::Database& db, const ItemRecord& r, const PendingRows& p, const std::string& savedAt,
                 const std::string& cost) {
  for (int i = 1; i <= p.Count; ++i) {
    const std::string wh = at(p.Warehouse, i), loc = at(p.StockLoc, i), rp = at(p.ReOrderPT, i);
    dao::Recordset rs = db.OpenRecordset(
        "Select InvID from Inventory where Item = ? and Warehouse = ? and StockLoc = ?", {r.Item, wh, loc});
    const bool known = !rs.EOF_();
    rs.Close();
    if (!known) {
      if (rp == "DEL") continue;
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, ReOrderPT, ReOrderQty, MaxQty, "
          "DateReceived, "
          "UserReceived, Cost) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {r.Item, wh, loc, at(p.OnHand, i), rp, at(p.ReOrderQty, i), at(p.MaxQty, i), savedAt,
           host::ctx().UserName, cost});
      logNewLocation(db, r.Item, wh, loc, at(p.OnHand, i), cost);
      continue;
    }
    const dao::Params where{r.Item, wh, loc};
    auto update = [&](const char* column, const std::string& value) {
      dao::Params params{quantityText(value)};
      params.insert(params.end(), where.begin(), where.end());
      db.Execute(std::string("Update Inventory set ") + column +
                     " = ? where Item = ? and Warehouse = ? and StockLoc = ?",
                 params);
    };
    update("ReOrderPT", rp);
    update("ReOrderQty", at(p.ReOrderQty, i));
    update("MaxQty", at(p.MaxQty, i));
  }
}

void storeSubstitutes(dao::Database& db, const ItemRecord& r, bool edit) {
  if (edit) db.Execute("Delete * from gSubs where mItem = ?", {r.Item});
  for (const std::string& sub : r.Substitutes) {
    db.Execute("Insert into gSubs (mItem, altItem) values (?, ?)", {r.Item, sub});
    if (!r.ReverseSubstitutes) continue;
    db.Execute("Delete * from gSubs where mItem = ? and altItem = ?", {sub, r.Item});
    db.Execute("Insert into gSubs (mItem, altItem) values (?, ?)", {sub, r.Item});
  }
}

void storeMfgVend(dao::Database& db, const ItemRecord& r) {
  if (!r.WriteMfgVend) return;
  db.Execute("Delete * from MfgVend where mItem = ?", {r.Item});
  for (const auto& row : r.MfgVend) {
    const std::string mark = upperTrim(row[0]);
    if (mark != "M" && mark != "V") continue;
    db.Execute(
        "Insert into MfgVend (mItem, Type, CompName, OrgPartNo, Model, CPU, LeadTime, Active) values "
        "(?, ?, ?, ?, ?, ?, ?, ?)",
        {r.Item, mark == "M" ? "1" : "2", upperTrim(row[1]), upperTrim(row[2]), upperTrim(row[3]),
         upperTrim(row[4]), upperTrim(row[5]), upperTrim(row[6])});
  }
}

void storeParents(dao::Database& db, const ItemRecord& r) {
  std::vector<std::string> listed;
  for (const std::string& p : r.Parents) listed.push_back(upperTrim(p));
  std::vector<std::string> stored;
  {
    dao::Recordset rs = db.OpenRecordset("Select Parent from Relations where Child = ?", {r.Item});
    for (; !rs.EOF_(); rs.MoveNext()) stored.push_back(textOf(rs["Parent"].Value()));
  }
  for (const std::string& parent : stored)
    if (std::find(listed.begin(), listed.end(), upperTrim(parent)) == listed.end())
      db.Execute("Delete * from Relations where Child = ? and Parent = ?", {r.Item, parent});
  for (const std::string& parent : r.Parents) {
    dao::Recordset rs =
        db.OpenRecordset("Select Parent from Relations where Child = ? and Parent = ?", {r.Item, parent});
    const bool exists = !rs.EOF_();
    rs.Close();
    if (!exists)
      db.Execute("Insert into Relations (Parent, Child, Qty) values (?, ?, '1.0')", {parent, r.Item});
  }
}

// The sets of rows a save writes beside the item row. A new item takes them all; an edit loaded by
// the editor writes only those its user changed there, so that what another user stored
// meanwhile in a set this user left alone stands. The stock levels are applied once the levels
// window has been accepted, and locations removed there go.
struct WrittenSets {
  bool equipment = true, substitutes = true, suppliers = true, parents = true;
  bool levels = false, removal = false;
};

WrittenSets writtenSets(const ItemRecord& r, const std::string& mode, const PendingRows& p,
                        const LoadedItem& loaded) {
  WrittenSets sets;
  const bool edit = mode == "EDIT";
  if (edit && loaded.read) {
    const ItemRecord& shown = loaded.shown;
    sets.equipment = r.Equipment != shown.Equipment;
    sets.substitutes = r.Substitutes != shown.Substitutes || r.ReverseSubstitutes != shown.ReverseSubstitutes;
    sets.suppliers = r.MfgVend != shown.MfgVend;
    sets.parents = r.Parents != shown.Parents;
  }
  sets.suppliers = sets.suppliers && r.WriteMfgVend;
  sets.levels = p.Count > 0;
  sets.removal = edit && std::find(p.ReOrderPT.begin(), p.ReOrderPT.end(), "DEL") != p.ReOrderPT.end();
  return sets;
}

// Whether every row the save writes over, replaces or deletes still holds what the editor loaded:
// the item row always, each set only where the save writes it. Lot quantities count only where a
// location is removed (its lots go whatever they hold); levels are rewritten on lots whose
// quantities may move meanwhile.
bool stillAsLoaded(dao::Database& db, const WrittenSets& sets, const LoadedItem& loaded) {
  const std::pair<bool, const shared::LoadedRows*> checks[] = {{true, &loaded.item},
                                                               {sets.equipment, &loaded.equipment},
                                                               {sets.substitutes, &loaded.substitutes},
                                                               {sets.suppliers, &loaded.suppliers},
                                                               {sets.parents, &loaded.parents},
                                                               {sets.levels || sets.removal, &loaded.levels},
                                                               {sets.removal, &loaded.lots}};
  for (const auto& [written, rows] : checks)
    if (written && !rows->stillStored(db)) return false;
  return true;
}

// The items a save names beside its own that the editor did not load with it: the substitutes and
// parents picked in this opening. Another user may have renamed or deleted one since it was picked.
std::vector<std::string> pickedItems(const ItemRecord& r, const WrittenSets& sets, const LoadedItem& loaded) {
  std::vector<std::string> picked;
  const auto add = [&](bool written, const std::vector<std::string>& now,
                       const std::vector<std::string>& shown) {
    if (!written) return;
    for (const std::string& item : now)
      if (std::find(shown.begin(), shown.end(), item) == shown.end()) picked.push_back(item);
  };
  add(sets.substitutes, r.Substitutes, loaded.shown.Substitutes);
  add(sets.parents, r.Parents, loaded.shown.Parents);
  return picked;
}

// The first new stock location of the pending levels that StockLoc no longer holds, as "WH / LOC";
// empty when there is none. Another user may have removed or renamed a location (or its warehouse)
// after it was picked in the stock-level window: a lot there would belong to no location.
std::string firstMissingLocation(dao::Database& db, const std::string& item, const PendingRows& p) {
  const auto any = [&](const char* sql, const dao::Params& params) {
    return !db.OpenRecordset(sql, params).EOF_();
  };
  for (int i = 1; i <= p.Count; ++i) {
    const std::string wh = at(p.Warehouse, i), loc = at(p.StockLoc, i);
    if (at(p.ReOrderPT, i) == "DEL") continue;
    if (any("Select InvID from Inventory where Item = ? and Warehouse = ? and StockLoc = ?", {item, wh, loc}))
      continue;
    if (!any("Select StkLoc from StockLoc where Warehouse = ? and StkLoc = ?", {wh, loc}))
      return wh + " / " + loc;
  }
  return "";
}

// Step 1 of the save: apostrophes to backquotes, the cost formatted, the boxes trimmed.
void normaliseEditor(frmAdd& f) {
  for (const char* box :
       {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text10", "Text11", "Text14"})
    ignoreErrors([&] { f.text(box).setText(vb::Replace(f.text(box).Text(), "'", "`")); });
  ignoreErrors([&] { f.text("Text14").setText(costText(f.text("Text14").Text())); });
  for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text10", "Text11"})
    ignoreErrors([&] { f.text(box).setText(vb::Trim(f.text(box).Text())); });
  ignoreErrors([&] { f.text("Text14").setText(costText(vb::Trim(f.text("Text14").Text()))); });
}

std::string saveTime() {
  return vb::Format(vb::Variant(vb::Now()), "MM/DD/YYYY HH:MM:SS AM/PM");
}

}  // namespace

ItemStored storeItem(const ItemRecord& record, const std::string& mode, const PendingRows& levels,
                     const std::string& savedAt, const LoadedItem& loaded) {
  const bool edit = mode == "EDIT";
  // A cost that is no plain decimal number ("-7.5", "abc", "&H10") is refused, storing nothing: it
  // would store 0.00 or what the runtime makes of it, and re-value every lot with it. Only an edit
  // that leaves such a stored cost as it was, re-valuing nothing, keeps it (its new lots take it).
  const bool plain = shared::typedNumber(record.Cost);
  const auto refuse = [&] {
    host::WriteHostLog("ERROR: SaveItem : Invalid cost (" + record.Cost + ") for item " + record.Item + ".");
    return ItemStored{};
  };
  if (!plain && (!edit || record.Revalue)) return refuse();
  const WrittenSets sets = writtenSets(record, mode, levels, loaded);
  const std::vector<std::string> picked = pickedItems(record, sets, loaded);
  ItemStored outcome;
  // An edit is stored under the number it loaded, whatever the item box holds now.
  outcome.item = edit && loaded.read ? loaded.shown.Item : record.Item;
  bool kept = true;
  const bool stored = host::runDataRoutine({"VM199", "Update Failed", "Could not update database."}, [&] {
    dao::Database db = openItemDatabase();
    // Looked at in this attempt, before the first write: a new number is still free, an edited
    // item still stored as loaded, and every item picked to be named beside it still stored.
    outcome.duplicate = !edit && itemStored(db, outcome.item);
    outcome.changedMeanwhile =
        edit && (!itemStored(db, outcome.item) || (loaded.read && !stillAsLoaded(db, sets, loaded)));
    outcome.gone.clear();
    for (const std::string& item : picked)
      if (outcome.gone.empty() && !itemStored(db, item)) outcome.gone = "The item " + item;
    if (outcome.gone.empty() && !outcome.duplicate && !outcome.changedMeanwhile)
      if (const std::string place = firstMissingLocation(db, outcome.item, levels); !place.empty())
        outcome.gone = "The stock location " + place;
    if (outcome.duplicate || outcome.changedMeanwhile || !outcome.gone.empty()) return;
    ItemRecord r = record;
    r.Item = outcome.item;
    std::string cost = storedCost(r.Cost);
    if (edit && (r.KeepCostCenter || !plain)) {
      dao::Recordset rs = db.OpenRecordset("Select CostCenter, Cost from gItems where Item = ?", {r.Item});
      if (!rs.EOF_() && r.KeepCostCenter) r.CostCenter = r.LogCostCenter = textOf(rs["CostCenter"].Value());
      if (!plain) {
        kept = !rs.EOF_() && shownCost(textOf(rs["Cost"].Value())) == r.Cost;
        if (!kept) return;
        cost = textOf(rs["Cost"].Value());
      }
    }
    if (edit) db.Execute("Delete * from gItems where Item = ?", {r.Item});
    insertItemRow(db, r, cost, savedAt);
    if (sets.equipment) {
      db.Execute("Delete * from gAssoc where aItem = ?", {r.Item});
      for (const std::string& id : r.Equipment)
        if (!id.empty()) db.Execute("Insert into GAssoc (aItem, AssocItem) values (?, ?)", {r.Item, id});
    }
    if (sets.removal)
      for (std::size_t i = 0; i < levels.ReOrderPT.size(); ++i)
        if (levels.ReOrderPT[i] == "DEL")
          removeLocation(db, r.Item, at(levels.Warehouse, i), at(levels.StockLoc, i));
    if (mode == "ADD" || mode == "COPY")
      shared::WriteTransLog("NEW PART", r.Item, " ", " ", " ", " ", " ", " ", " ", "Created a new part.", 1,
                            cost, " ", " ");
    else if (edit)
      shared::WriteTransLog("EDIT PART", r.Item, " ", " ", " ", " ", " ", " ", " ", "Edited part.", 1, cost,
                            r.LogCostCenter, " ");
    storeLevels(db, r, levels, savedAt, cost);
    for (int i = 1; i <= levels.Count; ++i)
      shared::WriteTransLog("LOCATIONS", r.Item, at(levels.Warehouse, i), at(levels.StockLoc, i), " ", " ",
                            " ", " ", " ", "Saved/updated inventory location(s).", 1, " ", " ", " ");
    if (sets.substitutes) storeSubstitutes(db, r, edit);
    if (sets.suppliers) storeMfgVend(db, r);
    if (r.Revalue) db.Execute("Update Inventory set Cost = ? where Item = ?", {cost, r.Item});
    if (sets.parents) storeParents(db, r);
    db.Close();
  });
  if (!kept) return refuse();
  outcome.saved = stored && !outcome.duplicate && !outcome.changedMeanwhile && outcome.gone.empty();
  return outcome;
}

void reportDuplicateItem() {
  ui::MsgBox("This item (part number) already exists!", ui::vbOKOnly | ui::vbExclamation, "Duplicate Item");
}

std::string editorItem() {
  const ItemEditorState& editor = itemEditor();
  if (editor.EditMode == "EDIT" && editor.Loaded.read) return editor.Loaded.shown.Item;
  return upperTrim(ui::form<frmAdd>().text("Text1").Text());
}

ItemRecord itemFromEditor() {
  frmAdd& f = ui::form<frmAdd>();
  ItemRecord r;
  auto box = [&](const char* name) { return f.text(name).Text(); };
  r.Item = upperTrim(box("Text1"));
  r.Desc = upperTrim(box("Text3"));
  r.ItemType = upperTrim(f.combo("Combo2").Text());
  r.Weight = upperTrim(box("Text10"));
  r.Volume = upperTrim(box("Text11"));
  r.UnitofMeasure = upperTrim(f.combo("Combo7").Text());
  r.Cost = box("Text14");
  r.Currency = upperTrim(f.combo("Combo8").Text());
  r.Consigned = f.check("Check1").Value() == 1 ? "YES" : "NO";
  r.CostCenter = upperTrim(f.combo("Combo4").Text());
  r.LogCostCenter = vb::Trim(f.combo("Combo4").Text());
  r.KeepCostCenter = noChoiceEntry(r.CostCenter);
  r.UseWHCC = f.check("Check3").Value() == 1 ? "YES" : "NO";
  r.Active = f.option("Option1").Value()   ? "YES"
             : f.option("Option2").Value() ? "NO"
             : f.option("Option6").Value() ? "CON"
                                           : "";
  r.Notes = vb::Trim(box("Text4"));
  r.StockMeth = f.option("Option3").Value()   ? "NONE"
                : f.option("Option4").Value() ? "FIFO"
                : f.option("Option5").Value() ? "LIFO"
                                              : "";
  r.Expires = f.check("Check2").Value() == 1 ? "YES" : "NO";
  r.DAR = vb::CLng(vb::Variant(vb::Val(vb::Trim(box("Text2")))));
  r.ConsignDetails = vb::Trim(box("Text5"));
  r.OrderDetails = vb::Trim(box("Text7"));
  r.HazMatDetails = vb::Trim(box("Text6"));
  r.ImagePath = upperTrim(f.label("Label14").Caption());
  r.HazMatInd = f.label("Label15").Caption();
  r.ROReq = f.check("Check6").Value() == 1 ? "1" : "0";
  r.SubType = vb::Trim(f.combo("Combo1").Text());
  const ui::ListBox& equipment = f.list("List1");
  for (int i = 0; i < equipment.ListCount(); ++i) {
    r.Equipment.push_back(browser::itemOfEntry(upperTrim(equipment.List(i))));
  }
  const ui::ListBox& subs = f.list("List2");
  for (int i = 0; i < subs.ListCount(); ++i) r.Substitutes.push_back(upperTrim(subs.List(i)));
  r.ReverseSubstitutes = f.check("Check5").Value() == 1;
  r.WriteMfgVend = costsVisible();
  const ui::FlexGrid& grid = f.grid("Flx1");
  for (int row = 1; row < grid.Rows(); ++row) {
    std::array<std::string, 7> cells;
    for (int c = 0; c < 7; ++c) cells[c] = grid.TextMatrix(row, c);
    r.MfgVend.push_back(cells);
  }
  r.Revalue = f.check("Check4").Value() == 1;
  const ui::ListBox& parents = f.list("List3");
  for (int i = 0; i < parents.ListCount(); ++i) r.Parents.push_back(upperTrim(parents.List(i)));
  return r;
}

ItemStored SaveItem() {
  frmAdd& f = ui::form<frmAdd>();
  normaliseEditor(f);
  const std::string mode = itemEditor().EditMode;
  ItemRecord r;
  try {
    r = itemFromEditor();
  } catch (...) {
    host::recordLastError();
    host::ReportDataError("VM199", "Update Failed", "Could not update database.");
    return {};
  }
  const ItemStored stored = storeItem(r, mode, pendingRows(), saveTime(), itemEditor().Loaded);
  if (stored.duplicate) reportDuplicateItem();
  if (stored.changedMeanwhile) shared::reportChangedMeanwhile("This item");
  if (!stored.gone.empty()) shared::reportChangedMeanwhile(stored.gone);
  if (!stored) return stored;
  if (mode == "ADD" || mode == "COPY" || mode == "EDIT")
    raiseItemAlert(mode == "EDIT" ? ItemEvent::Edited : ItemEvent::Added,
                   stored.item + ": " + GetItemDescription(stored.item));
  ui::DoEvents();
  reloadModelFilter();
  if (confirmationsShown())
    ui::MsgBox(mode == "EDIT" ? "Item has been successfully updated." : "Item has been successfully created.",
               ui::vbOKOnly | ui::vbInformation, "Success");
  return stored;
}

}  // namespace catalog
