#include "browser/itemtree.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>
#include <vector>

#include "browser/browserstate.h"
#include "browser/equipfilter.h"
#include "browser/filterlists.h"
#include "browser/treepanel.h"
#include "catalog/lookupequipment.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace browser {

namespace {

constexpr const char* kNotAssigned = "(NOT ASSIGNED)";

std::string orNotAssigned(const std::string& value) {
  return value.empty() ? kNotAssigned : value;
}

struct SortType {
  const char* name;
  const char* picture;
  std::string (*label)(const TreeItem&);
};

constexpr SortType kSortTypes[] = {
    {"BY ITEM TYPE", "PARTTYPE", [](const TreeItem& r) { return orNotAssigned(r.ItemType); }},
    {"BY CONSIGNMENT", "CONSIGNMENT",
     [](const TreeItem& r) {
       return std::string(r.Consigned == "YES" ? "CONSIGNED ITEMS" : "NON-CONSIGNED ITEMS");
     }},
    {"BY COST CENTER", "COSTCENTER",
     [](const TreeItem& r) {
       return r.UseWHCC == "YES" ? std::string("USING WH COST CENTER") : orNotAssigned(r.CostCenter);
     }},
    {"BY EXPIRATION", "CLOCK", [](const TreeItem& r) { return orNotAssigned(r.Expires); }},
    {"BY STOCKING METHOD", "STOCKMETHOD", [](const TreeItem& r) { return orNotAssigned(r.StockMeth); }},
    {"BY SUB-TYPE", "PARTTYPE", [](const TreeItem& r) { return orNotAssigned(r.SubType); }},
    {"BY UNIT OF MEASURE", "RULER", [](const TreeItem& r) { return orNotAssigned(r.UnitofMeasure); }},
    {"BY USAGE STATE", "GLOBAL",
     [](const TreeItem& r) {
       if (r.Active.empty()) return std::string(kNotAssigned);
       if (r.Active == "YES") return std::string("ACTIVE");
       if (r.Active == "NO") return std::string("INACTIVE");
       if (r.Active == "CON") return std::string("CONSUME");
       return r.Active;  // a state the system does not know stands as its own group
     }},
    {"BY WH CC UTILIZATION", "WAREHOUSE",
     [](const TreeItem& r) { return std::string(r.UseWHCC.empty() || r.UseWHCC == "NO" ? "NO" : "YES"); }},
};

std::string textOf(const vb::Variant& v) {
  if (v.isNull()) return "";
  return v.isString() ? vb::Trim(v.asString()) : vb::Trim(vb::CStr(v));
}

// A field's text, trimmed; text values are read in place.
std::string textOf(const dao::Field& f) {
  std::string_view text;
  return f.viewText(text) ? vb::Trim(text) : textOf(f.Value());
}

TreeItem readItem(const dao::Recordset& rs) {
  return {textOf(rs[0]), textOf(rs[1]), textOf(rs[2]), textOf(rs[3]), textOf(rs[4]), textOf(rs[5]),
          textOf(rs[6]), textOf(rs[7]), textOf(rs[8]), textOf(rs[9]), textOf(rs[10])};
}

// One load: the tree, the placements and the node order it builds.
class TreeLoad {
 public:
  explicit TreeLoad(ui::Form& w) : w_(w), tree_(w.tree("TV1")), s_(state()) {}

  bool open() {
    return host::runDataRoutine({"VM195", "Retrieval Error", "Could not retrieve data from database."}, [&] {
      s_.TreeNodeCount = 0;
      s_.TreeNodeKeys.clear();
      groups_.clear();
      groupNodes_.clear();
      equipment_ = equipmentFilterOf(w_);
      allEquipment_ = w_.combo("Combo5").Text() == AllEquipment;
      sortType_ = vb::Trim(w_.combo("cboSortType").Text());
      db_ = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
      const ItemQuery q = buildItemQuery(parseFilters(filterTextsOf(w_)), ItemColumns::TreeRow);
      rows_.clear();
      dao::Recordset rs = db_.OpenRecordset(q.sql, q.params, dao::RecordsetType::ForwardOnly);
      for (; !rs.EOF_(); rs.MoveNext()) rows_.push_back(readItem(rs));
    });
  }

  void fill() {
    // Ascending by item, letter case aside (the rows are ordered through their positions, so that
    // each row moves once).
    std::vector<std::size_t> order(rows_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return lessNoCase(rows_[a].Item, rows_[b].Item); });
    std::vector<TreeItem> sorted;
    sorted.reserve(rows_.size());
    for (std::size_t i : order) sorted.push_back(std::move(rows_[i]));
    rows_ = std::move(sorted);
    host::ignoreErrors([&] {
      if (equipment_.active() || sortType_ == EquipmentSort) associations_ = Associations::load(db_);
    });
    for (std::size_t r = 0; r < rows_.size(); ++r) {
      const TreeItem& item = rows_[r];
      if (!passes(item)) continue;
      if (sortType_ == EquipmentSort) {
        equipmentSort(r);
        return;
      }
      std::string label, picture;
      if (groupOf(sortType_, item, label, picture)) {
        if (groups_.insert(label).second)
          groupNodes_.push_back(add("", ui::tvwLast, "X" + label, label, picture));
        add("X" + label, ui::tvwChild, nodeText(item) + " (" + item.Item + ")", nodeText(item),
            itemPicture(item));
      }
      ++s_.TreeNodeCount;
    }
    // Only group nodes have children in the grouped sorts.
    for (ui::Node* n : groupNodes_)
      host::ignoreErrors([&] {
        if (n && n->Children() > 0) n->setText(n->Text() + " (" + std::to_string(n->Children()) + ")");
      });
    if (s_.TreeExpandAll) host::ignoreErrors([&] { Command55_Click(w_); });
  }

 private:
  static std::string nodeText(const TreeItem& item) { return item.Item + ": " + item.Desc; }

  bool passes(const TreeItem& item) const {
    return !equipment_.active() || equipment_.passes(associations_.of(item.Item));
  }

  ui::Node* add(const std::string& parent, int relation, const std::string& key, const std::string& text,
                const std::string& picture) {
    ui::Node* n = nullptr;
    host::ignoreErrors([&] {
      n = tree_.Add(parent, relation, key, text, picture);
      if (n) s_.TreeNodeKeys.push_back(key);
    });
    return n;
  }

  // Every item under each equipment it is associated with, the items without any under (NONE),
  // from the row `first` on.
  void equipmentSort(std::size_t first) {
    const bool equipmentAddIn = !vb::Trim(host::ctx().DravlinDataPath).empty();
    if (equipmentAddIn) host::ignoreErrors(catalog::OpenEquipmentDatabase);
    host::ignoreErrors([&] {
      dao::Recordset groups =
          allEquipment_ ? db_.OpenRecordset("Select Distinct AssocItem from gAssoc order by AssocItem")
                        : db_.OpenRecordset("Select Distinct AssocItem from gAssoc where AssocItem = ?",
                                            {itemOfEntry(w_.combo("Combo5").Text())});
      for (; !groups.EOF_(); groups.MoveNext()) {
        const std::string id = textOf(groups[0].Value());
        add("", ui::tvwLast, "X" + id, id + ": " + catalog::GetEquipmentDescription(id), "GEAR");
      }
    });
    if (allEquipment_) add("", ui::tvwLast, "X(NONE)", "(NONE)", "GEAR");
    for (std::size_t r = first; r < rows_.size(); ++r) {
      const TreeItem& item = rows_[r];
      if (!passes(item)) continue;
      const std::string text = nodeText(item);
      const std::vector<std::string>& assocs = associations_.of(item.Item);
      if (assocs.empty() && allEquipment_) place("X(NONE)", text, item);
      for (const std::string& id : assocs) place("X" + vb::Trim(id), text, item);
    }
    if (equipmentAddIn) host::ignoreErrors(catalog::CloseEquipmentDatabase);
  }

  void place(const std::string& group, const std::string& text, const TreeItem& item) {
    const long n = static_cast<long>(s_.TreeNodeCount);
    add(group, ui::tvwChild, text + " (" + std::to_string(n) + ")", text, itemPicture(item));
    ++s_.TreeNodeCount;
  }

  ui::Form& w_;
  ui::TreeView& tree_;
  BrowserState& s_;
  dao::Database db_;
  std::vector<TreeItem> rows_;
  Associations associations_;
  EquipmentFilter equipment_;
  bool allEquipment_ = true;
  std::string sortType_;
  std::unordered_set<std::string> groups_;
  std::vector<ui::Node*> groupNodes_;
};

void loadOnce(ui::Form& w) {
  ui::TreeView& tree = w.tree("TV1");
  host::ignoreErrors([&] { tree.setVisible(false); });
  ui::DoEvents();
  // A load asked for while this one let events run is this load: it reads the filters after.
  state().TreeReloadPending = false;
  host::ignoreErrors([&] { tree.Clear(); });
  TreeLoad load(w);
  if (!load.open()) return;
  load.fill();
  host::ignoreErrors([&] { tree.setVisible(true); });
}

}  // namespace

bool groupOf(const std::string& sortType, const TreeItem& item, std::string& label, std::string& picture) {
  for (const SortType& t : kSortTypes)
    if (sortType == t.name) {
      label = t.label(item);
      picture = t.picture;
      return true;
    }
  return false;
}

std::string itemPicture(const TreeItem& item) {
  const std::string active = vb::UCase(item.Active);
  const bool consigned = vb::UCase(item.Consigned) == "YES";
  if (active == "YES") return consigned ? "CHILDC" : "CHILD";
  if (active == "CON") return consigned ? "PARTCONC" : "PARTCON";
  return consigned ? "CHILDBADC" : "CHILDBAD";
}

void LoadItemTree(ui::Form& w) {
  BrowserState& s = state();
  if (s.TreeLoading) {
    s.TreeReloadPending = true;
    return;
  }
  s.TreeLoading = true;
  struct Done {
    BrowserState& s;
    ~Done() { s.TreeLoading = false; }
  } done{s};
  do {
    s.TreeReloadPending = false;
    loadOnce(w);
  } while (s.TreeReloadPending);
}

void LoadItemTree() {
  LoadItemTree(browserWindow());
}

}  // namespace browser
