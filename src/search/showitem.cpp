/*
 * Brings an item into view in the main window and supplies the phrase test of the searches.
 * itemRowMatches tries the fields of a row first, then the chosen Search functions, which all go
 * through rowsContainPhrase and containsPhrase. The phrase must come in upper case, since only the
 * stored values are converted here.
 */
#include "search/showitem.h"

#include "browser/browserstate.h"
#include "catalog/catalogcommon.h"
#include "catalog/lookupstate.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace search {

void ShowItemInMainWindow(const std::string& entry, const std::string& item) {
  ui::Form* main = nullptr;
  host::ignoreErrors([&] { main = &catalog::mainWindow(); });
  if (main == nullptr) return;
  // The filters go first: a filtered list may lack the item, and a rebuild after the selection
  // could lose it. Each filter has its own guard, so one that fails does not keep the others from
  // being reset.
  for (const browser::FilterList& filter : browser::FilterLists)
    host::ignoreErrors([&] {
      ui::ComboBox& combo = main->combo(filter.name);
      if (combo.Text() != filter.all) combo.setText(filter.all);
    });
  host::ignoreErrors([&] {
    // This return leaves only the guarded step; the focus and the selection below still follow.
    if (!main->picture("Picture39").Visible()) return;
    main->picture("Picture39").setVisible(false);
    main->button("Command53").setEnabled(true);
    main->button("Command54").setEnabled(false);
  });
  host::ignoreErrors([&] { main->list("List2").SetFocus(); });
  host::ignoreErrors([&] {
    ui::ListBox& items = main->list("List2");
    if (!vb::Trim(item).empty()) {
      browser::selectItem(items, item);
      return;
    }
    // An entry already in the list is used as given. Otherwise the first list entry with the same
    // item number replaces it, so "AB1: OLD TEXT" can select "AB1: NEW TEXT". With no match at
    // all, the text passed in is tried unchanged.
    std::string chosen = entry;
    const std::string upper = vb::UCase(entry);
    bool exact = false;
    for (int i = 0; i < items.ListCount() && !exact; ++i) exact = vb::UCase(items.List(i)) == upper;
    if (!exact) {
      const std::string wanted = vb::UCase(browser::itemOfEntry(entry));
      for (int i = 0; i < items.ListCount(); ++i)
        if (vb::UCase(browser::itemAt(items, i)) == wanted) {
          chosen = items.List(i);
          break;
        }
    }
    items.setText(chosen);
  });
}

std::string asStoredText(const std::string& typed) {
  return vb::Replace(typed, "'", "`");
}

bool containsPhrase(const std::string& value, const std::string& upperPhrase) {
  // Needed because an empty phrase is found at position 0 of any string, even an empty one. For
  // other values, "Bolt M8" becomes "BOLT M8" and contains "T M".
  if (value.empty()) return false;
  return vb::UCase(value).find(upperPhrase) != std::string::npos;
}

namespace {

std::uint8_t rowsContainPhrase(dao::Database& db, const std::string& sql, const dao::Params& params,
                               std::initializer_list<const char*> fields, const std::string& upperPhrase) {
  // Declared outside the guard, so an error leaves 0 unless a field had already matched. The first
  // match also ends the loop over the rows.
  std::uint8_t found = 0;
  host::ignoreErrors([&] {
    dao::Recordset rs = db.OpenRecordset(sql, params);
    for (; !rs.EOF_() && found == 0; rs.MoveNext())
      for (const char* f : fields)
        if (containsPhrase(shared::textOf(rs[f].Value()), upperPhrase)) found = 1;
  });
  return found;
}

}  // namespace

std::uint8_t SearchMfgVend(dao::Database& db, const std::string& item, const std::string& upperPhrase) {
  return rowsContainPhrase(db, "SELECT * from MfgVend where mItem = ?", {item},
                           {"CompName", "OrgPartNo", "Model", "CPU"}, upperPhrase);
}

std::uint8_t SearchInventory(dao::Database& db, const std::string& item, const std::string& upperPhrase) {
  return rowsContainPhrase(db, "SELECT * from Inventory where Item = ?", {item},
                           {"Item", "Warehouse", "StockLoc", "Cost"}, upperPhrase);
}

std::uint8_t SearchRelations(dao::Database& db, const std::string& item, const std::string& upperPhrase) {
  // The item is bound twice, once for each placeholder, so rows naming it on either side are read.
  return rowsContainPhrase(db, "SELECT * from Relations where Parent = ? or Child = ?", {item, item},
                           {"Child", "Parent", "Qty"}, upperPhrase);
}

bool itemRowMatches(dao::Database& db, const dao::Recordset& row, std::span<const char* const> fields,
                    const std::string& upperPhrase, const PhraseTests& tests) {
  // These values are already in hand, whereas each test below opens a recordset of its own; the ||
  // chain stops at the first that answers 1.
  for (const char* f : fields)
    if (containsPhrase(shared::textOf(row[f].Value()), upperPhrase)) return true;
  const std::string item = vb::Trim(shared::textOf(row["Item"].Value()));
  return (tests.mfgVend && SearchMfgVend(db, item, upperPhrase) == 1) ||
         (tests.inventory && SearchInventory(db, item, upperPhrase) == 1) ||
         (tests.relations && SearchRelations(db, item, upperPhrase) == 1);
}

std::string matchCountCaption(int n) {
  // Only 1 takes the singular, so no result reads "0 Matches."
  return std::to_string(n) + (n == 1 ? " Match." : " Matches.");
}

}  // namespace search
