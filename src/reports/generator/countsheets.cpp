// Physical count sheets: every item at every stock location with a line for the counted quantity,
// with or without the recorded quantity, for all warehouses or one.
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>

#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/generator/rowsort.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "vb/format.h"

namespace reports {

namespace {

// The lots with their items, read unsorted: the rows are grouped by warehouse, stock location,
// item and description, and sorted so, in memory (sorting them in the database took most of the
// time of a sheet of the whole site).
constexpr const char* kAllLocations =
    "SELECT G.ITEM AS Item, G.[DESC], Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity)) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM";
constexpr const char* kOneWarehouse =
    "SELECT G.ITEM AS Item, G.[DESC], Cdbl(IIf(IsNull(i.Quantity), '0', i.Quantity)) AS Quantity, "
    "i.Warehouse, i.StockLoc FROM GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = I.ITEM WHERE i.Warehouse "
    "= ?";

// A quantity as the sheet shows it and as it counts in the total. Sites hold few distinct
// quantities, so each is formatted once a run (keyed by QuantitySum::key).
struct Quantity {
  std::string shown;
  double value = 0;
};

// The sum of a group's quantities as the database's SUM gives it: whole while every quantity is
// (the converted quantities are whole numbers stored as integers), else the sum of them all as
// doubles in the order read.
class QuantitySum {
 public:
  void add(double q) {
    real_ += q;
    whole_ = whole_ && q == std::trunc(q) && std::fabs(q) < 9e15;
    if (whole_) integer_ += static_cast<std::int64_t>(q);
  }
  vb::Variant value() const {
    if (!whole_) return vb::Variant(real_);
    if (integer_ >= std::numeric_limits<std::int32_t>::min() &&
        integer_ <= std::numeric_limits<std::int32_t>::max())
      return vb::Variant(static_cast<int>(integer_));
    return vb::Variant(static_cast<double>(integer_));
  }
  // Equal for sums that show alike.
  std::string key() const {
    std::string k(1, whole_ ? 'w' : 'r');
    if (whole_)
      k.append(reinterpret_cast<const char*>(&integer_), sizeof integer_);
    else
      k.append(reinterpret_cast<const char*>(&real_), sizeof real_);
    return k;
  }

 private:
  double real_ = 0;
  std::int64_t integer_ = 0;
  bool whole_ = true;
};

BlockEnd countSheet(ReportRun& run) {
  const bool oneWarehouse = run.number == 24 || run.number == 26;
  const bool withQuantities = run.number == 23 || run.number == 24;
  dao::Params params;
  if (oneWarehouse && !askWarehouseHeading(run, params)) return cancelReport(run);
  run.add("Item" + std::string(88, ' ') + "On-Hand Quantity");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  double total = 0;
  {
    std::vector<double> rowQuantities;
    std::unordered_map<std::string, Quantity> quantities;
    const std::string located = std::string(37, ' '), unlocated = std::string(47, ' ');
    // Lines made once: the sheets of a site run to a million lines.
    const std::string countLine = pattern180(unlocated + PadRight("_________", 59)),
                      uncountableLine = pattern180(unlocated + PadRight("___xx____", 59));
    std::string line;
    dao::Database db = openItemDatabase();
    dao::Recordset rs = readRows(db, oneWarehouse ? kOneWarehouse : kAllLocations, params);
    const dao::Field quantity = rs["Quantity"];
    groupRows(
        rs, {"Warehouse", "StockLoc", "Item", "DESC"}, {},
        [&] {
          if (withQuantities) rowQuantities.push_back(quantity.Value().numeric());
        },
        [&](const RowGroup& group) {
          ++count;
          const Quantity* figure = nullptr;
          if (withQuantities) {
            QuantitySum sum;
            for (std::uint32_t row : group.rows) sum.add(rowQuantities[row]);
            auto [it, added] = quantities.try_emplace(sum.key());
            if (added) {
              const vb::Variant text("0" + fieldText(sum.value()));
              it->second.shown = PadRight(shown(vb::Format(text, "0.0##")), 59);
              it->second.value = leadingNumber(text);
            }
            figure = &it->second;
            total += figure->value;
          }
          const std::string& wh = group.shown(0);
          const std::string& location = group.shown(1);
          line.clear();
          line.append(group.shown(2)).append(": ").append(group.shown(3));
          run.addPadded(line);
          const bool isLocated = !wh.empty() && !location.empty();
          if (isLocated) {
            line.clear();
            line.append("Warehouse: ").append(wh).append(" - Stock Location: ").append(location);
            run.add(line);
          } else {
            run.add("No stock locations defined.");
          }
          if (withQuantities) {
            line.clear();
            line.append(located).append(figure->shown).append(isLocated ? "  __________" : "  ____xx____");
            run.addPadded(line);
          } else {
            run.add(isLocated ? countLine : uncountableLine);
          }
          run.add(BlankLine);
        });
  }
  run.add(rule());
  run.add("Total Number of Records: " + std::to_string(count));
  if (run.number == 23) run.add("Total Quantity: " + shownFormat(total, "0.0##"));
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock countSheetBlock(int number) {
  if (number >= 23 && number <= 26) return countSheet;
  return {};
}

}  // namespace reports
