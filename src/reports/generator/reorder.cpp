// Reorder point reports: every stock location whose on-hand quantity has fallen below (or to)
// its reorder point, from the saved query LowItemsF.
#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/settings.h"
#include "reports/generator/generator.h"
#include "reports/generator/reorderlines.h"
#include "reports/menu/frmRepDisplay.h"
#include "schema/tables.h"
#include "shared/onhandsum.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {}  // namespace

// Writes report 30 from the rows of shared::openLowItems and supplies text pieces that the
// on-order report uses too. reorderBlock keeps number 30 and hands any other to
// reorderOnOrderBlock. lowItems heads each item once, with its usage marker below, then adds a
// lowRowLine for each location. The marker lookups run on the database the recordset came from
// while that is still being read. An empty marker means neither state applies, and callers test
// for it.
std::string usageMarker(dao::Database& db, const std::string& item) {
  if (catalog::GetItemUsageState(db, item) == 2) return "(CONSUME ONLY)";
  if (catalog::GetItemUsageState(db, item) == 1) return "(INACTIVE)";
  return "";
}

// The pattern keeps one to three decimals: 5 reads 5.0 and 2.125 stays whole.
std::string quantityText(const vb::Variant& value) {
  return formatNumber(vb::Variant(fieldText(value)), "0.0##");
}

// The setting chooses only the wording here; the count is taken as given.
std::string reorderTotalLine(long count) {
  return pattern180((host::settings().ReorderAtOrBelow == 1
                         ? "Total Number of locations at or below Reorder Point: "
                         : "Total Number of locations below Reorder Point: ") +
                    std::to_string(count));
}

std::string lowRowLine(const vb::Variant& warehouse, const vb::Variant& location, const vb::Variant& q,
                       const vb::Variant& rp, const vb::Variant& rq) {
  const std::string w = fieldText(warehouse), s = fieldText(location);
  // Gaps are measured on the trimmed first 24 characters, so they cannot go negative: a 4-letter
  // warehouse gets 20 blanks, one of 24 or more gets none. The last column is on hand less reorder
  // point, so 3 against 10 gives -7.
  return pattern180(spaces(5) + w + spaces(24 - vb::Len(vb::Trim(vb::Left(w, 24)))) + s +
                    spaces(33 - vb::Len(vb::Trim(vb::Left(s, 24)))) + PadRight(shown(quantityText(q)), 10) +
                    spaces(2) + PadRight(shown(quantityText(rp)), 10) + " " +
                    PadRight(shown(quantityText(rq)), 10) + " " +
                    PadRight(shownFormat(leadingNumber(q) - leadingNumber(rp), "0.0##"), 13));
}

namespace {

BlockEnd lowItems(ReportRun& run) {
  run.add(
      "Item      Warehouse               Stock Location                     OHQ          RP         RQ       "
      "  DELTA");
  run.add(rule());
  long count = 0;
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = shared::openLowItems(db);
    std::string last;
    for (; !rs.EOF_(); rs.MoveNext()) {
      // Counts rows, which are locations, so an item low in three places adds three.
      ++count;
      const std::string item = fieldText(rs["Item"].Value());
      // Relies on the rows of one item coming together; the marker is then looked up once per
      // item, not per row.
      if (item != last) {
        run.add(BlankLine);
        run.addPadded(item + ": " + fieldText(rs["Desc"].Value()));
        last = item;
        const std::string marker = usageMarker(db, item);
        if (!marker.empty()) run.add(marker);
      }
      run.add(lowRowLine(rs["Warehouse"].Value(), rs["StockLoc"].Value(), rs["Q"].Value(), rs["RP"].Value(),
                         rs["RQ"].Value()));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add(reorderTotalLine(count));
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock reorderBlock(int number) {
  if (number == 30) return lowItems;
  return reorderOnOrderBlock(number);
}

}  // namespace reports
