// The reorder report with on-order totals and the reservation reports: they set the quantities
// still on order from the purchasing add-in and the quantities reserved for work orders beside
// what is on hand.
#include <optional>
#include <unordered_map>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "reports/generator/reorderlines.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/menu/frmReports.h"
#include "schema/tables.h"
#include "shared/onhandsum.h"
#include "shared/quantitylookups.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

bool purchasingPresent() {
  return !vb::Trim(host::ctx().OmbraneDataPath).empty();
}

dao::Database openPurchasing() {
  return dao::OpenDatabase(host::ctx().OmbraneDataPath + "\\GOBMAIN.MDB");
}

BlockEnd lowItemsOnOrder(ReportRun& run) {
  if (!purchasingPresent()) {
    ui::MsgBox("You must have the OMBRANE add-in installed on your system in order to run this report.",
               ui::vbCritical, "Missing Add-In");
    showReportWaitNotice(false);
    return cancelReport(run);
  }
  run.add(
      "Item      Warehouse               Stock Location                   OHQ         DELTA       ON ORDER   "
      "    "
      "NTO");
  run.add(rule());
  long count = 0;
  {
    dao::Database purchasing = openPurchasing();
    dao::Database db = openItemDatabase();
    dao::Recordset rs = shared::openLowItems(db);
    std::string last;
    bool needToOrder = true;
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      const std::string item = fieldText(rs["Item"].Value());
      if (item != last) {
        run.add(BlankLine);
        run.addPadded(item + ": " + fieldText(rs["Desc"].Value()));
        last = item;
        const std::string marker = usageMarker(db, item);
        needToOrder = marker.empty();
        if (!marker.empty()) run.add(marker);
      }
      const vb::Variant q = rs["Q"].Value(), rp = rs["RP"].Value();
      const std::string onOrder = shared::GetOnOrderQuantity(purchasing, item);
      const double shortfall = leadingNumber(q) - leadingNumber(rp);
      const std::string mark = !needToOrder                             ? "NO*"
                               : std::abs(shortfall) > vb::Val(onOrder) ? "YES"
                                                                        : "\xC2\xB7\xC2\xB7\xC2\xB7";
      const std::string w = vb::Left(fieldText(rs["Warehouse"].Value()), 23);
      const std::string s = fieldText(rs["StockLoc"].Value());
      run.add(" " + w + spaces(24 - vb::Len(vb::Left(fieldText(rs["Warehouse"].Value()), 24))) + s +
              spaces(30 - vb::Len(vb::Left(s, 30))) + PadRight(shown(quantityText(q)), 15) + " " +
              PadRight(shownFormat(shortfall, "0.0##"), 13) +
              PadRight(shown(formatNumber(vb::Variant(onOrder), "0.0##")), 15) + PadRight(mark, 10));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add(reorderTotalLine(count));
  return BlockEnd::Listed;
}

// An item's figure as the lookups of one item give it, read for every item at once: keyed by the
// upper-cased item as stored, looked up by the upper-cased trimmed item (the lookups compare the
// trimmed item without regard to case).
using Figures = std::unordered_map<std::string, std::string>;

std::string figureKey(const dao::Field& field) {
  std::string_view text;
  return vb::UCase(field.viewText(text) ? text : shared::textOf(field.Value()));
}

// Each item's reserved total, as shared::GetReservedQuantity gives it.
Figures reservedQuantities(dao::Database& db, NumberFormats& format) {
  Figures out;
  dao::Recordset rs =
      readRows(db, "Select PartNumber, sum(cdbl(Quantity)) as Qty from InvReserved group by PartNumber");
  const dao::Field item = rs["PartNumber"], qty = rs["Qty"];
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace(figureKey(item), format(vb::Val("0" + shared::textOf(qty.Value())), "0.0##"));
  return out;
}

// Each item's quantity still on order, as shared::GetOnOrderQuantity gives it; nothing when the
// requisitions cannot be read together.
std::optional<Figures> onOrderQuantities(dao::Database& purchasing) {
  const auto all = shared::onOrderQuantities(purchasing);
  if (!all) return std::nullopt;
  return Figures(all->begin(), all->end());
}

// An item's usage marker padded to the 15 characters of the row's first field, from its Active
// value.
std::string usageField(const vb::Variant& active) {
  const std::string state = vb::UCase(vb::Trim(shared::textOf(active)));
  const std::string marker = state == "CON" ? "(CONSUME ONLY)" : state == "NO" ? "(INACTIVE)" : "";
  return marker + spaces(15 - vb::Len(marker));
}

// Each item's usage marker field, as the state lookup reads it: the item's first row.
Figures usageFields(dao::Database& db) {
  Figures out;
  dao::Recordset rs = readRows(db, "Select Item, Active from gItems");
  const dao::Field item = rs["Item"], active = rs["Active"];
  for (; !rs.EOF_(); rs.MoveNext()) {
    auto [field, added] = out.try_emplace(figureKey(item));
    if (added) field->second = usageField(active.Value());
  }
  return out;
}

// The usage marker fields of the report's rows, read in item order. A row whose item is stored
// without surrounding blanks, and which no row beside it shares without regard to case, is the
// item's only row: its own Active gives its marker. Rows of one item come one after another in
// item order, so any other row looks its item up among every item's first row, read once when
// first needed.
class UsageMarkers {
 public:
  explicit UsageMarkers(dao::Database& db) : db_(db) {}
  // The marker field of the current row: its Active, or nullptr when its item is not stored as
  // shown (blanks around it, Null) and has to be looked up.
  const std::string* own(const dao::Field& item, const dao::Field& active) {
    std::string_view text;
    if (!item.viewText(text) || text.empty() || text.front() == ' ' || text.back() == ' ') return nullptr;
    if (!active.viewText(text)) {
      held_ = usageField(active.Value());
      return &held_;
    }
    // Active as it is mostly stored: "YES", "NO", "CON" in capitals.
    static const std::string none = spaces(15), inactive = usageField(vb::Variant("NO")),
                             consumeOnly = usageField(vb::Variant("CON"));
    if (text == "YES") return &none;
    if (text == "NO") return &inactive;
    if (text == "CON") return &consumeOnly;
    held_ = usageField(vb::Variant(std::string(text)));
    return &held_;
  }
  // The marker field of an item looked up by `key` (its trimmed text upper-cased).
  const std::string& lookedUp(const std::string& key) {
    if (!all_) all_ = usageFields(db_);
    const auto it = all_->find(key);
    return it == all_->end() ? none_ : it->second;
  }

 private:
  dao::Database& db_;
  std::optional<Figures> all_;
  std::string held_;
  const std::string none_ = spaces(15);
};

const std::string* figureOf(const std::optional<Figures>& figures, const std::string& key) {
  const auto it = figures->find(key);
  return it == figures->end() ? nullptr : &it->second;
}

// The figures of every item, read in three statements. When one of them fails (a quantity that is
// no number, say), the report asks item by item as before, so that it fails or reports exactly
// where the single lookups do. Each item is looked up by its trimmed text upper-cased (`key`):
// the lookups compare the trimmed item without regard to case.
struct AllFigures {
  // Each item's stock that can be issued, as the main window shows it on hand
  // (shared::issuableOnHand): reserved stock is drawn from it.
  std::optional<std::unordered_map<std::string, double>> onHand;
  std::optional<Figures> reserved, onOrder;
  bool onOrderKnown = false;  // the purchasing add-in's files are there
  NumberFormats& format;

  AllFigures(dao::Database& db, dao::Database* purchasing, NumberFormats& numbers) : format(numbers) {
    host::ignoreErrors([&] { onHand = shared::issuableOnHandOfAll(db); });
    host::ignoreErrors([&] { reserved = reservedQuantities(db, format); });
    onOrderKnown = purchasing != nullptr && shared::siblingPresent(host::ctx().OmbraneDataPath);
    if (onOrderKnown) onOrder = onOrderQuantities(*purchasing);
  }
  std::string onHandOf(const std::string& item, const std::string& key) const {
    if (!onHand) return shared::GetIssuableOnHandQuantity(item);
    const auto it = onHand->find(key);
    return it == onHand->end() ? std::string() : format(it->second, "0.0##");
  }
  std::string reservedOf(dao::Database& db, const std::string& item, const std::string& key) const {
    if (!reserved) return shared::GetReservedQuantity(db, item);
    const std::string* q = figureOf(reserved, key);
    return q ? *q : "0.0";
  }
  // Whether nothing is reserved of the item and its on-hand figure, read with the others, is not
  // below 0 (or it has none): its on hand less its reservations is not below 0.
  bool noneShort(const std::string& key) const {
    if (!onHand || !reserved || reserved->count(key) != 0) return false;
    const auto it = onHand->find(key);
    return it == onHand->end() || it->second >= 0;
  }
  std::string onOrderOf(dao::Database& purchasing, const std::string& item, const std::string& key) const {
    if (!onOrderKnown) return "UNK";
    if (!onOrder) return shared::GetOnOrderQuantity(purchasing, item);
    const std::string* q = figureOf(onOrder, key);
    return q ? *q : "0.0";
  }
};

// A row of the report waiting for the next row, which tells whether they share their item.
struct ListedRow {
  std::string item, key, desc, figures;
  std::optional<std::string> usage;  // the marker field when the row's own Active gives it
  bool shared = false;               // the row before it has the same item
};

BlockEnd reservations(ReportRun& run) {
  const bool all = run.number == 42;
  run.add(all ? "Item                                                            OHQ               ON-ORDER  "
                "            "
                "RESERVED"
              : "Item                                                               OHQ            RESERVED  "
                "              "
                "DELTA");
  run.add(rule(113));
  long listed = 0;
  {
    dao::Database purchasing;
    if (all && purchasingPresent()) purchasing = openPurchasing();
    dao::Database db = openItemDatabase();
    NumberFormats format;
    const AllFigures figures(db, purchasing.isOpen() ? &purchasing : nullptr, format);
    UsageMarkers usage(db);
    dao::Recordset rs = readRows(db, "Select Item, Desc, Active from gItems order by Item asc");
    const dao::Field itemField = rs["Item"], descField = rs["Desc"], activeField = rs["Active"];
    std::string last, previousKey;
    std::optional<ListedRow> waiting;
    const auto add = [&](ListedRow& row, bool sharedWithNext) {
      if (row.item != last) {
        run.add(BlankLine);
        run.addPadded(row.item + ": " + row.desc);
        last = row.item;
      }
      const bool alone = row.usage && !row.shared && !sharedWithNext;
      run.add((alone ? *row.usage : usage.lookedUp(row.key)) + row.figures);
    };
    for (bool first = true; !rs.EOF_(); rs.MoveNext(), first = false) {
      std::string item = fieldText(itemField);
      std::string key = vb::UCase(item);
      const bool sameAsPrevious = !first && key == previousKey;
      if (waiting) {
        add(*waiting, sameAsPrevious);
        waiting.reset();
      }
      if (!all && figures.noneShort(key)) {
        previousKey = std::move(key);
        continue;
      }
      std::string onHand = figures.onHandOf(item, key);
      if (all && vb::Trim(onHand).empty()) onHand = "0.0";
      const std::string onOrder =
          all ? (purchasing.isOpen() ? figures.onOrderOf(purchasing, item, key) : std::string("UNK")) : "";
      const std::string reserved = figures.reservedOf(db, item, key);
      // Every item is listed in full; the short list holds those with less on hand than reserved.
      const std::string* delta = all ? nullptr : &format(vb::Val(onHand) - vb::Val(reserved), "0.0##");
      if (all || vb::Val(*delta) < 0) {
        ++listed;
        const std::string ohq = vb::Trim(onHand).empty()
                                    ? spaces(all ? 52 : 55)
                                    : PadRight(format.shown(onHand, "0.0##"), all ? 52 : 55);
        ListedRow& row = waiting.emplace();
        row.figures = all ? ohq + PadRight(shown(onOrder), 23) + PadRight(shown(reserved), 22)
                          : ohq + PadRight(shown(reserved), 20) + PadRight(shown(*delta), 21);
        if (item != last) row.desc = fieldText(descField);
        if (const std::string* own = usage.own(itemField, activeField)) row.usage = *own;
        row.shared = sameAsPrevious;
        row.item = std::move(item);
        row.key = key;
      }
      previousKey = std::move(key);
    }
    if (waiting) add(*waiting, false);
  }
  run.add(BlankLine);
  run.add(rule(113));
  if (!all) run.addPadded("Total Number of Items below Reservation Point: " + std::to_string(listed));
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock reorderOnOrderBlock(int number) {
  if (number == 35) return lowItemsOnOrder;
  if (number == 41 || number == 42) return reservations;
  return {};
}

}  // namespace reports
