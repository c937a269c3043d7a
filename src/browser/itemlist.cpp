#include "browser/itemlist.h"

#include <algorithm>
#include <utility>

#include "browser/browserstate.h"
#include "browser/detailpane.h"
#include "browser/filterlists.h"
#include "browser/itemtree.h"
#include "browser/treepanel.h"
#include "host/context.h"
#include "host/retry.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace browser {

namespace {

std::string textOf(const vb::Variant& v) {
  return v.isNull() ? "" : vb::CStr(v);
}

// Appends a column's text as an entry shows it: trimmed and in upper case.
void appendEntryText(std::string& out, const dao::Field& f) {
  std::string_view text;
  std::string held;
  if (!f.viewText(text)) {
    held = textOf(f.Value());
    text = held;
  }
  text = trimView(text);
  const std::size_t from = out.size();
  if (std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    out.append(vb::UCase(text));
    return;
  }
  out.append(text);
  for (std::size_t i = from; i < out.size(); ++i)
    if (out[i] >= 'a' && out[i] <= 'z') out[i] = static_cast<char>(out[i] - 'a' + 'A');
}

// Steps 2 to 9 of a run; a list without selection leaves the entries as they are.
void fillList(ui::Form& w) {
  ui::ListBox& list = w.list("List2");
  // The list is hidden while it fills, unless the tree panel lies over it: a control shown again
  // comes out on top of its siblings, and the list would then cover the tree (and take its keys).
  const bool hide = !treeViewShown(w);
  w.setMousePointer(ui::vbHourglass);
  try {
    const FilterTexts texts = filterTextsOf(w);
    const ItemFilter filter = parseFilters(texts);
    ResetItemGrids(w);
    dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
    if (anyListWithoutSelection(texts)) return;
    ItemEntries entries = itemEntries(db, filter, equipmentFilterOf(w));
    list.Clear();
    ClearItemDetails(w);
    if (hide) list.setVisible(false);
    // The entries come in the list's order: each goes to the end without a search.
    list.setSorted(false);
    list.AddItems(std::move(entries.texts), std::move(entries.items));
    list.setSorted(true);
  } catch (...) {
    host::ignoreErrors([&] { list.setVisible(true); });
    host::ignoreErrors([&] { w.setMousePointer(ui::vbDefault); });
    throw;
  }
  host::ignoreErrors([&] { list.setVisible(true); });
}

}  // namespace

ItemEntries itemEntries(dao::Database& db, const ItemFilter& filter, const EquipmentFilter& equipment) {
  const ItemQuery q = buildItemQuery(filter, "g.Item, g.[Desc]");
  dao::Recordset rs = db.OpenRecordset(q.sql, q.params, dao::RecordsetType::ForwardOnly);
  Associations associations;
  if (equipment.active()) associations = Associations::load(db);
  const bool filtered = equipment.active();
  // Each entry with its item: the item is read back from here, never cut from the text (a stored
  // number may hold ":").
  std::vector<std::pair<std::string, std::string>> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (filtered && !equipment.passes(associations.of(textOf(rs[0].Value())))) continue;
    std::string entry;
    appendEntryText(entry, rs[0]);
    std::string item = entry;
    entry.append(": ");
    appendEntryText(entry, rs[1]);
    rows.emplace_back(std::move(entry), std::move(item));
  }
  // In the list's order (letters compared without regard to case), each entry once.
  const auto before = [](const auto& a, const auto& b) {
    if (lessNoCase(a.first, b.first)) return true;
    if (lessNoCase(b.first, a.first)) return false;
    return a.second < b.second;
  };
  if (!std::is_sorted(rows.begin(), rows.end(), before)) std::sort(rows.begin(), rows.end(), before);
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  ItemEntries entries;
  entries.texts.reserve(rows.size());
  entries.items.reserve(rows.size());
  for (auto& [text, item] : rows) {
    entries.texts.push_back(std::move(text));
    entries.items.push_back(std::move(item));
  }
  return entries;
}

void RefreshItemList(ui::Form& w) {
  const DeskView desk;
  bool ready = false;
  const bool ok =
      host::runDataRoutine({"VM151", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
        ready = state().MainWindowReady;
        if (ready) fillList(w);
      });
  if (!ok || !ready) return;

  using host::ignoreErrors;
  ui::ListBox& list = w.list("List2");
  ignoreErrors([&] { w.label("Label20").setCaption(std::to_string(list.ListCount())); });
  if (!vb::Trim(host::ctx().PendingAlertItem).empty() && list.ListCount() > 0) {
    for (const auto& [name, all] : FilterLists)
      ignoreErrors([&] {
        ui::ComboBox& filter = w.combo(name);
        if (filter.Text() != all) filter.setText(all);
      });
  } else if (list.ListCount() > 0) {
    ignoreErrors([&] { list.setListIndex(0); });
  }
  ignoreErrors([&] {
    if (w.tree("TV1").Visible()) LoadItemTree(w);
  });
  ignoreErrors([&] { w.setMousePointer(ui::vbDefault); });
}

void RefreshItemList() {
  RefreshItemList(browserWindow());
}

}  // namespace browser
