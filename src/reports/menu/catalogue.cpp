/*
 * Holds the fixed contents of the report menu and finds a report's caption by its number. Groups
 * and entries are two separate tables tied together by the group key, so an entry's key has to
 * match one in the group table. Both are built on the first call and handed out by const reference
 * afterwards, so callers share one copy and cannot change it. The caption lookup walks the entry
 * table and reads the reorder setting on each call, so a changed setting shows at the next lookup.
 */
#include "reports/menu/catalogue.h"

#include "host/settings.h"

namespace reports {

// The number in brackets after a group's name is plain text, not counted from the entries. Adding
// or removing a report in reportCatalogue means correcting it here too: "N3" says 5 and has five
// entries there.
const std::vector<ReportGroup>& reportGroups() {
  static const std::vector<ReportGroup> groups{
      {"N1", "Item Reports (20)"},           {"N2", "Inventory Reports (11)"},
      {"N3", "Reordering Reports (5)"},      {"N4", "Physical Count Reports (4)"},
      {"N5", "Warehouse/Stock Reports (4)"}, {"N6", "Equipment Reports (1)"},
      {"N7", "Transaction Reports (2)"},     {"N8", "Client-Specific Reports (1)"},
  };
  return groups;
}

// The second field identifies a report; the number in square brackets is just part of the caption
// and mostly differs from it, as with report 4, shown as "[03]". Report numbers must stay unique,
// since reportCaption stops at the first match. The order of the lines carries meaning as well, so
// a new report belongs inside its group at the place where it should appear.
const std::vector<CatalogueEntry>& reportCatalogue() {
  // clang-format off
  static const std::vector<CatalogueEntry> entries{
      {"N1", 1, "[01] Item listing"},
      {"N1", 2, "[02] Item listing (all) by warehouse."},
      {"N1", 4, "[03] Item listing (all) by warehouse and stock locations."},
      {"N1", 6, "[04] Item listing (all) by item type."},
      {"N1", 8, "[05] Item listing (all) by stocking method."},
      {"N1", 10, "[06] Item listing (all) by usage state."},
      {"N1", 12, "[07] Item listing (all) by standard cost."},
      {"N1", 31, "[08] Item listing (all) by manufacturer/vendor."},
      {"N1", 32, "[09] Item listing (all) by by lead time."},
      {"N1", 34, "[10] Item listing (all) by associations by equipment."},
      {"N1", 3, "[11] Item listing - for a selected warehouse."},
      {"N1", 5, "[12] Item listing - for a selected stock location."},
      {"N1", 7, "[13] Item listing - for a selected item type."},
      {"N1", 9, "[14] Item listing - for a selected stocking method."},
      {"N1", 11, "[15] Item listing - for a selected usage state."},
      {"N1", 18, "[16] Consigned item listing."},
      {"N1", 19, "[17] Consigned item listing - for a selected warehouse."},
      {"N1", 20, "[18] Expired item listing."},
      {"N1", 21, "[19] Expired item listing - for a selected warehouse."},
      {"N1", 22, "[20] Orphaned item listing."},
      {"N2", 36, "[21] Total inventory value summary - items ungrouped."},
      {"N2", 43, "[22] Total inventory value summary - items grouped."},
      {"N2", 13, "[23] Total inventory value - for a selected item."},
      {"N2", 14, "[24] Total inventory value by cost center (including consigned items)."},
      {"N2", 15, "[25] Total inventory value by cost center (excluding consigned items)."},
      {"N2", 16, "[26] Total inventory value by warehouse (including consigned items)."},
      {"N2", 17, "[27] Total inventory value by warehouse (excluding consigned items)."},
      {"N2", 40, "[28] Total inventory value by item type (including consigned items)."},
      {"N2", 44, "[29] Total inventory value by item type (excluding consigned items)."},
      {"N2", 37, "[30] Inventory delta (from maximum quantity) - for a selected manufacturer/vendor."},
      {"N2", 38, "[31] Inventory delta (from reorder point) - for a selected manufacturer/vendor."},
      {"N3", 30, "[32] Items below reorder point.", "[32] Items at or below reorder point."},
      {"N3", 45, "[33] Items below reorder point. (In grid format)",
       "[33] Items at or below reorder point. (In grid format)"},
      {"N3", 35, "[34] Items below reorder point with on-order totals.",
       "[34] Items at or below reorder point with on-order totals."},
      {"N3", 41, "[35] Items whose work order reservations exceeds current on-hand quantities."},
      {"N3", 42, "[36] Items (all) OHQ, on-order, and reservation counts."},
      {"N4", 23, "[37] Physical count sheets with quantities."},
      {"N4", 24, "[38] Physical count sheets with quantities - for a selected warehouse."},
      {"N4", 25, "[39] Physical count sheets without quantities."},
      {"N4", 26, "[40] Physical count sheets without quantities - for a selected warehouse."},
      {"N5", 27, "[41] Warehouse listing (all)."},
      {"N5", 28, "[42] Stock location listing (all) by warehouse."},
      {"N5", 29, "[43] Stock location listing - for a selected warehouse."},
      {"N5", 47, "[43] Capacity Percentage by Item"},
      {"N6", 33, "[44] Equipment associations by item."},
      {"N7", 39, "[45] Transaction Cost History - for a selected item."},
      {"N7", 46, "[46] Transaction History by Part - for a selected date range (in grid format)."},
      {"N8", 90, "[90] Work Order Consumption Report."},
  };
  // clang-format on
  return entries;
}

// Entries without a second caption hold a null pointer there, and the test for it comes first, so
// they keep their one caption whatever the setting. Report 30 gives "[32] Items below reorder
// point." while the setting is 0 and "[32] Items at or below reorder point." otherwise; report 36
// reads the same in both cases.
std::string reportCaption(int number) {
  for (const CatalogueEntry& e : reportCatalogue())
    if (e.number == number)
      return e.captionAtOrBelow && host::settings().ReorderAtOrBelow != 0 ? e.captionAtOrBelow : e.caption;
  return "";
}

}  // namespace reports
