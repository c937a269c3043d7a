/*
 * Fills the tree TV1 with the filtered items under group nodes chosen by the sort type.
 * LoadItemTree guards against nested loads and repeats loadOnce while a reload was asked for;
 * loadOnce hides and clears the tree and runs a TreeLoad, whose open() reads the rows before
 * fill() places nodes. TreeRows holds the rows in one buffer and hands out TreeItem views into it,
 * so those views and labels taken from them last only while the buffer is unchanged. Sorts in
 * kSortTypes group by a label; the equipment sort takes its own path and can place an item several
 * times.
 */
#include "browser/itemtree.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "browser/browserstate.h"
#include "browser/equipfilter.h"
#include "browser/filterlists.h"
#include "browser/treepanel.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/lookupequipment.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace browser {

namespace {

constexpr const char* kNotAssigned = "(NOT ASSIGNED)";

std::string_view orNotAssigned(std::string_view value) {
  return value.empty() ? kNotAssigned : value;
}

// The item columns the tree reads, each with the member it fills.
struct Column {
  const char* sql;
  std::string_view TreeItem::*field;
};
constexpr Column kItem{"g.Item", &TreeItem::Item}, kDesc{"g.[Desc]", &TreeItem::Desc},
    kActive{"g.Active", &TreeItem::Active}, kUseWHCC{"g.UseWHCC", &TreeItem::UseWHCC},
    kItemType{"g.ItemType", &TreeItem::ItemType}, kSubType{"g.SubType", &TreeItem::SubType},
    kConsigned{"g.Consigned", &TreeItem::Consigned}, kCostCenter{"g.CostCenter", &TreeItem::CostCenter},
    kStockMeth{"g.StockMeth", &TreeItem::StockMeth},
    kUnitofMeasure{"g.UnitofMeasure", &TreeItem::UnitofMeasure}, kExpires{"g.Expires", &TreeItem::Expires};
// What every placement reads: the node's text and the item picture.
constexpr Column kNodeColumns[] = {kItem, kDesc, kActive, kConsigned};

// A sort type: its group picture, the group label of an item (a column of the item or a fixed
// text), and the columns the label reads beyond the node's own.
struct SortType {
  const char* name;
  const char* picture;
  std::string_view (*label)(const TreeItem&);
  std::array<const Column*, 2> columns;
};

// A label function may read just the node columns and those named in its own row; another member
// would be empty, as the query did not fetch it. BY USAGE STATE names none because Active is
// already a node column.
constexpr SortType kSortTypes[] = {
    {"BY ITEM TYPE", "PARTTYPE", [](const TreeItem& r) { return orNotAssigned(r.ItemType); }, {&kItemType}},
    {"BY CONSIGNMENT",
     "CONSIGNMENT",
     [](const TreeItem& r) {
       return std::string_view(r.Consigned == "YES" ? "CONSIGNED ITEMS" : "NON-CONSIGNED ITEMS");
     },
     {}},
    {"BY COST CENTER",
     "COSTCENTER",
     [](const TreeItem& r) {
       return r.UseWHCC == "YES" ? std::string_view("USING WH COST CENTER") : orNotAssigned(r.CostCenter);
     },
     {&kUseWHCC, &kCostCenter}},
    {"BY EXPIRATION", "CLOCK", [](const TreeItem& r) { return orNotAssigned(r.Expires); }, {&kExpires}},
    {"BY STOCKING METHOD",
     "STOCKMETHOD",
     [](const TreeItem& r) { return orNotAssigned(r.StockMeth); },
     {&kStockMeth}},
    {"BY SUB-TYPE", "PARTTYPE", [](const TreeItem& r) { return orNotAssigned(r.SubType); }, {&kSubType}},
    {"BY UNIT OF MEASURE",
     "RULER",
     [](const TreeItem& r) { return orNotAssigned(r.UnitofMeasure); },
     {&kUnitofMeasure}},
    {"BY USAGE STATE",
     "GLOBAL",
     [](const TreeItem& r) {
       if (r.Active.empty()) return std::string_view(kNotAssigned);
       if (r.Active == "YES") return std::string_view("ACTIVE");
       if (r.Active == "NO") return std::string_view("INACTIVE");
       if (r.Active == "CON") return std::string_view("CONSUME");
       return r.Active;  // a state the system does not know stands as its own group
     },
     {}},
    {"BY WH CC UTILIZATION",
     "WAREHOUSE",
     [](const TreeItem& r) {
       return std::string_view(r.UseWHCC.empty() || r.UseWHCC == "NO" ? "NO" : "YES");
     },
     {&kUseWHCC}},
};

const SortType* sortTypeNamed(const std::string& name) {
  for (const SortType& t : kSortTypes)
    if (name == t.name) return &t;
  // Null leaves fill() with no group to place under, so it adds no nodes unless the equipment sort
  // is chosen.
  return nullptr;
}

// The second text must already be in upper case; just a to z are folded in the first, so "Yes"
// equals "YES".
bool equalsNoCase(std::string_view a, std::string_view upper) {
  if (a.size() != upper.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char c = a[i] >= 'a' && a[i] <= 'z' ? static_cast<char>(a[i] - 'a' + 'A') : a[i];
    if (c != upper[i]) return false;
  }
  return true;
}

// The rows of the item query, each column trimmed (Null as ""), kept in one text buffer: a row
// is the offsets of its columns in it. Only the columns a load needs are read.
class TreeRows {
 public:
  void setColumns(const SortType* sort) {
    columns_.assign(std::begin(kNodeColumns), std::end(kNodeColumns));
    if (sort != nullptr)
      for (const Column* c : sort->columns)
        if (c != nullptr) columns_.push_back(*c);
    // One offset for each column and one for the end of the last: BY COST CENTER reads 4 + 2 = 6
    // columns, so a row takes 7 offsets.
    stride_ = columns_.size() + 1;
    text_.clear();
    at_.clear();
  }
  std::string select() const {
    std::string s;
    for (const Column& c : columns_) s.append(s.empty() ? "" : ", ").append(c.sql);
    return s;
  }
  void read(const dao::Recordset& rs) {
    // The column index must follow the order select() wrote, as both walk columns_. A row A1,
    // Bolt, YES, NO in an empty buffer gives the text "A1BoltYESNO" and the offsets 0, 2, 6, 9 and
    // 11.
    for (std::size_t c = 0; c < columns_.size(); ++c) {
      at_.push_back(static_cast<std::uint32_t>(text_.size()));
      const dao::Field f = rs[static_cast<int>(c)];
      std::string_view text;
      if (f.viewText(text)) {
        text_.append(trimView(text));
      } else if (const vb::Variant v = f.Value(); !v.isNull()) {
        text_.append(trimView(v.isString() ? v.asString() : vb::CStr(v)));
      }
    }
    at_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
  std::size_t size() const { return stride_ == 0 ? 0 : at_.size() / stride_; }
  // The item's texts are views into text_: another read() or setColumns() may leave them dangling.
  // Members without a column stay empty.
  TreeItem item(std::size_t r) const {
    TreeItem item;
    const std::uint32_t* at = &at_[r * stride_];
    for (std::size_t c = 0; c < columns_.size(); ++c)
      item.*columns_[c].field = std::string_view(text_).substr(at[c], at[c + 1] - at[c]);
    return item;
  }
  // The rows' order: ascending by item, letter case aside (the query's order as it came when
  // that is already so).
  std::vector<std::size_t> orderByItem() const {
    std::vector<std::size_t> order(size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    auto less = [&](std::size_t a, std::size_t b) { return lessNoCase(itemOf(a), itemOf(b)); };
    // A stable sort, so rows with equal items keep the order the query gave.
    if (!std::is_sorted(order.begin(), order.end(), less)) std::stable_sort(order.begin(), order.end(), less);
    return order;
  }

 private:
  std::string_view itemOf(std::size_t r) const {
    const std::uint32_t* at = &at_[r * stride_];
    // Offset 0 is the item because kItem stands first in kNodeColumns; moving it would change the
    // sort order.
    return std::string_view(text_).substr(at[0], at[1] - at[0]);
  }
  std::vector<Column> columns_;
  std::size_t stride_ = 0;
  std::string text_;
  std::vector<std::uint32_t> at_;
};

std::string_view pictureOf(const TreeItem& item) {
  using namespace std::string_view_literals;
  const bool consigned = equalsNoCase(item.Consigned, "YES");
  if (equalsNoCase(item.Active, "YES")) return consigned ? "CHILDC"sv : "CHILD"sv;
  if (equalsNoCase(item.Active, "CON")) return consigned ? "PARTCONC"sv : "PARTCON"sv;
  return consigned ? "CHILDBADC"sv : "CHILDBAD"sv;
}

bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The groups of a load, searched in the order they were placed (a load has few).
class GroupNodes {
 public:
  void clear() { groups_.clear(); }
  // Returns the place of the node, not the node: null means the label is new, while a found place
  // holding null means its group could not be made. The pointer holds until the next add(), which
  // may move the vector's contents.
  ui::Node** find(std::string_view label) {
    for (auto& [text, node] : groups_)
      if (sameText(text, label)) return &node;
    return nullptr;
  }
  void add(std::string_view label, ui::Node* node) { groups_.emplace_back(std::string(label), node); }

 private:
  std::vector<std::pair<std::string, ui::Node*>> groups_;
};

// One load: the tree, the placements and the node order it builds.
class TreeLoad {
 public:
  explicit TreeLoad(ui::Form& w) : w_(w), tree_(w.tree("TV1")), s_(state()) {}

  // Takes a snapshot of the filters and the sort type and reads the rows. All of it lies inside
  // the block, with the counter and the lists emptied first, so a repeated attempt starts over;
  // false means the attempts failed, and the caller skips fill().
  bool open() {
    return host::runDataRoutine({"VM195", "Retrieval Error", "Could not retrieve data from database."}, [&] {
      s_.TreeNodeCount = 0;
      groups_.clear();
      groupNodes_.clear();
      equipment_ = equipmentFilterOf(w_);
      allEquipment_ = w_.combo("Combo5").Text() == AllEquipment;
      sortType_ = vb::Trim(w_.combo("cboSortType").Text());
      sort_ = sortTypeNamed(sortType_);
      db_ = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false);
      rows_.setColumns(sort_);
      const ItemQuery q = buildItemQuery(parseFilters(filterTextsOf(w_)), rows_.select());
      dao::Recordset rs = db_.OpenRecordset(q.sql, q.params, dao::RecordsetType::ForwardOnly);
      for (; !rs.EOF_(); rs.MoveNext()) rows_.read(rs);
    });
  }

  // Places the passing items in item order. With the equipment sort, the first passing item hands
  // the rest over to equipmentSort(); otherwise each item goes under the group of its label, and
  // the groups get their counts at the end.
  void fill() {
    order_ = rows_.orderByItem();
    host::ignoreErrors([&] {
      // If this load fails the associations stay empty, and an active equipment filter then lets
      // no item through.
      if (equipment_.active() || sortType_ == EquipmentSort) associations_ = Associations::load(db_);
    });
    const bool byEquipment = sortType_ == EquipmentSort;
    const bool filtered = equipment_.active();
    long placed = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      const TreeItem item = rows_.item(order_[i]);
      if (filtered && !passes(item)) continue;
      if (byEquipment) {
        // Still 0 here, as the first passing item already leads out of the loop; with no passing
        // item, no equipment group is added either.
        s_.TreeNodeCount = static_cast<double>(placed);
        equipmentSort(i);
        return;
      }
      if (sort_ != nullptr) {
        // The key is the text, " (", the item and ")": the text is its front part.
        key_.clear();
        key_.append(item.Item).push_back(':');
        key_.push_back(' ');
        key_.append(item.Desc);
        // For item A1 with description BOLT the key is "A1: BOLT (A1)" and textLength is 8, the
        // text being "A1: BOLT".
        const std::size_t textLength = key_.size();
        key_.push_back(' ');
        key_.push_back('(');
        key_.append(item.Item).push_back(')');
        // The views are taken after the last append, since a growing key_ could move its
        // characters.
        current_ = {groupNode(sort_->label(item)), std::string_view(key_).substr(0, textLength),
                    pictureOf(item), item.Item};
        if (current_.group != nullptr) host::ignoreErrors([this] { addCurrent(); });
      }
      ++placed;
    }
    s_.TreeNodeCount = static_cast<double>(placed);
    // Only group nodes have children in the grouped sorts.
    for (ui::Node* n : groupNodes_)
      host::ignoreErrors([&] {
        // Done after the loop, when the number of children is final: BOX with 12 items becomes
        // "BOX (12)". groupNodes_ holds a node once, even if two labels share it, so no count is
        // added twice.
        if (n->Children() > 0) n->setText(n->Text() + " (" + std::to_string(n->Children()) + ")");
      });
    if (s_.TreeExpandAll) host::ignoreErrors([&] { Command55_Click(w_); });
  }

 private:
  // The item node being placed: under its group, with its key (key_), text, picture and item.
  struct Placement {
    ui::Node* group = nullptr;
    std::string_view text, picture, item;
  };
  void addCurrent() {
    if (ui::Node* n = tree_.AddTo(current_.group, ui::tvwChild, key_, current_.text, current_.picture))
      n->Tag.assign(current_.item);
  }

  static void nodeText(const TreeItem& item, std::string& text) {
    text.assign(item.Item).append(": ").append(item.Desc);
  }

  bool passes(const TreeItem& item) const {
    return !equipment_.active() || equipment_.passes(associations_.of(std::string(item.Item)));
  }

  // The node a group's items go under: the group node added for the label's first item, or the
  // node that already held its key when the tree refused it.
  ui::Node* groupNode(std::string_view label) {
    if (ui::Node** found = groups_.find(label)) return *found;
    const std::string key = "X" + std::string(label);
    ui::Node* n = add("", ui::tvwLast, key, std::string(label), sort_->picture);
    if (n != nullptr) groupNodes_.push_back(n);
    if (n == nullptr) host::ignoreErrors([&] { n = tree_.Nodes(key); });
    // Stored even when null, so a group that cannot be made is tried once and its later items are
    // passed over.
    groups_.add(label, n);
    return n;
  }

  ui::Node* add(const std::string& parent, int relation, const std::string& key, const std::string& text,
                const std::string& picture) {
    ui::Node* n = nullptr;
    host::ignoreErrors([&] { n = tree_.Add(parent, relation, key, text, picture); });
    return n;
  }

  // Every item under each equipment it is associated with, the items without any under (NONE),
  // from the position `first` of the rows' order on.
  void equipmentSort(std::size_t first) {
    const bool equipmentAddIn = !vb::Trim(host::ctx().DravlinDataPath).empty();
    if (equipmentAddIn) host::ignoreErrors(shared::OpenEquipmentDatabase);
    host::ignoreErrors([&] {
      dao::Recordset groups =
          allEquipment_ ? db_.OpenRecordset("Select Distinct AssocItem from gAssoc order by AssocItem")
                        : db_.OpenRecordset("Select Distinct AssocItem from gAssoc where AssocItem = ?",
                                            {itemOfEntry(w_.combo("Combo5").Text())});
      // Groups come first because place() names its parent by key. The id is trimmed here as in
      // place(), so both build the same key: " E7 " gives XE7 in both.
      for (; !groups.EOF_(); groups.MoveNext()) {
        const vb::Variant v = groups[0].Value();
        const std::string id = v.isNull() ? "" : vb::Trim(v.isString() ? v.asString() : vb::CStr(v));
        add("", ui::tvwLast, "X" + id, id + ": " + shared::GetEquipmentDescription(id), "GEAR");
      }
    });
    if (allEquipment_) add("", ui::tvwLast, "X(NONE)", "(NONE)", "GEAR");
    std::string text;
    for (std::size_t i = first; i < order_.size(); ++i) {
      const TreeItem item = rows_.item(order_[i]);
      if (!passes(item)) continue;
      nodeText(item, text);
      const std::vector<std::string>& assocs = associations_.of(std::string(item.Item));
      if (assocs.empty() && allEquipment_) place("X(NONE)", text, item);
      for (const std::string& id : assocs) place("X" + vb::Trim(id), text, item);
    }
    if (equipmentAddIn) host::ignoreErrors(shared::CloseEquipmentDatabase);
  }

  void place(const std::string& group, const std::string& text, const TreeItem& item) {
    // The running number keeps the keys apart when one item stands under several groups: "A1: BOLT
    // (0)", then "A1: BOLT (1)". It rises even if a node is refused, so a number is not used twice
    // in a load.
    const long n = static_cast<long>(s_.TreeNodeCount);
    if (ui::Node* node = add(group, ui::tvwChild, text + " (" + std::to_string(n) + ")", text,
                             std::string(pictureOf(item))))
      node->Tag.assign(item.Item);
    ++s_.TreeNodeCount;
  }

  ui::Form& w_;
  ui::TreeView& tree_;
  BrowserState& s_;
  // Kept after open() returns, as fill() still reads the associations and equipment groups through
  // it.
  dao::Database db_;
  TreeRows rows_;
  std::vector<std::size_t> order_;
  Associations associations_;
  EquipmentFilter equipment_;
  bool allEquipment_ = true;
  std::string sortType_;
  const SortType* sort_ = nullptr;
  GroupNodes groups_;
  // Holds the characters behind current_.text, so it must not change between setting current_ and
  // addCurrent().
  std::string key_;
  Placement current_;
  std::vector<ui::Node*> groupNodes_;
};

void loadOnce(ui::Form& w) {
  ui::TreeView& tree = w.tree("TV1");
  host::ignoreErrors([&] { tree.setVisible(false); });
  // Events run here can call LoadItemTree again; TreeLoading turns such a call into a mere
  // request.
  ui::DoEvents();
  // A load asked for while this one let events run is this load: it reads the filters after.
  state().TreeReloadPending = false;
  // Cleared before the load, so no old key can collide with a new one.
  host::ignoreErrors([&] { tree.Clear(); });
  TreeLoad load(w);
  if (!load.open()) return;
  load.fill();
  host::ignoreErrors([&] { tree.setVisible(true); });
}

}  // namespace

bool groupOf(const std::string& sortType, const TreeItem& item, std::string& label, std::string& picture) {
  const SortType* t = sortTypeNamed(sortType);
  if (t == nullptr) return false;
  label = std::string(t->label(item));
  picture = t->picture;
  return true;
}

std::string itemPicture(const TreeItem& item) {
  return std::string(pictureOf(item));
}

void LoadItemTree(ui::Form& w) {
  const DeskView desk;
  BrowserState& s = state();
  if (s.TreeLoading) {
    // Several requests during one load merge into a single further pass.
    s.TreeReloadPending = true;
    return;
  }
  s.TreeLoading = true;
  struct Done {
    BrowserState& s;
    // Runs even when loadOnce throws; otherwise the flag would stay set and later calls would just
    // set TreeReloadPending.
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
