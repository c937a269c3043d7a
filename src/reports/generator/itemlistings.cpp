// Item listings: the plain listing, the listings grouped by warehouse, item type, stocking method
// and usage state (over everything or for one chosen value), by warehouse and stock location, the
// consigned items and the orphaned items.
#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace reports {

namespace {

// Builds the item listings as lines added to a ReportRun. itemListingBlock picks the block for a
// report number, and the block does its work when it is run. Reports for a chosen value ask for it
// before they add a line, so a declined prompt leaves through cancelReport with no header written.
// The answer comes back through the shared reportState().SelectedValue and is bound to the query.
// Each listing then reads its rows in one pass, counting as it goes, and closes with a rule and
// the count.
std::string usageLabel(const std::string& stored) {
  if (stored == "YES") return "ACTIVE";
  if (stored == "CON") return "CONSUME";
  // Whatever is neither YES nor CON, an empty value included, shows as INACTIVE.
  return "INACTIVE";
}

BlockEnd plainListing(ReportRun& run) {
  run.add("Item (Part Number) : Description");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  dao::Database db = openItemDatabase();
  dao::Recordset rs = readRows(db, "SELECT ITEM, DESC FROM GITEMS ORDER BY ITEM ASC;");
  // The fields are fetched once and follow the recordset, so each MoveNext changes what they read.
  const dao::Field item = rs["ITEM"], desc = rs["DESC"];
  for (; !rs.EOF_(); rs.MoveNext()) {
    ++count;
    run.addPadded(fieldText(item) + ": " + fieldText(desc));
  }
  run.add(BlankLine);
  run.add(rule());
  run.addPadded("Total Number of Items: " + std::to_string(count));
  return BlockEnd::Listed;
}

// All that sets one grouped report apart from the next. In the table a prompt goes with one "?" in
// the query and no group footer, since one chosen value makes one group; -1 goes with a query
// without parameters and a footer.
struct Grouping {
  // The report number that itemListingBlock matches; groupedListing also tests it for 2, 10 and
  // 11, so renumbering a row means changing those tests.
  int number;
  const char* header;
  // Must be a column the query returns; a change in its value starts a new group.
  const char* column;
  // Has to sort by the grouping column first, or one value would be headed and counted several
  // times.
  const char* sql;          // the query; a chosen value binds to its "?"
  std::int16_t kind;        // the prompt, -1 for none
  const char* groupFooter;  // nullptr for none
};

// clang-format off
const Grouping kGroupings[] = {
    {2, "Warehouse      Item", "WAREHOUSE",
     "SELECT i.WAREHOUSE, i.ITEM, g.DESC FROM INVENTORY i, GITEMS g WHERE i.ITEM = g.ITEM GROUP BY i.WAREHOUSE,  "
     "i.ITEM, g.DESC ORDER BY i.WAREHOUSE, i.ITEM, g.DESC ASC;", -1, "Total Number of Warehouses: "},
    {3, "Warehouse      Item", "WAREHOUSE",
     "SELECT i.WAREHOUSE, i.ITEM, g.DESC FROM INVENTORY i, GITEMS g WHERE i.ITEM = g.ITEM AND i.WAREHOUSE = ? "
     "GROUP BY i.WAREHOUSE,  i.ITEM, g.DESC ORDER BY i.WAREHOUSE, i.ITEM, g.DESC ASC;", SelectWarehouse, nullptr},
    {6, "Item Type      Item", "ITEMTYPE",
     "SELECT ITEMTYPE, ITEM, [DESC] From GITEMS GROUP BY ITEMTYPE, ITEM, [DESC] ORDER BY ITEMTYPE, ITEM, [DESC] "
     "ASC;", -1, "Total Number of Item Types: "},
    {7, "Item Type      Item", "ITEMTYPE",
     "SELECT ITEMTYPE, ITEM, [DESC] From GITEMS WHERE ITEMTYPE = ? GROUP BY ITEMTYPE, ITEM, [DESC] ORDER BY "
     "ITEMTYPE, ITEM, [DESC] ASC;", SelectItemType, nullptr},
    {8, "Method         Item", "STOCKMETH",
     "SELECT STOCKMETH, ITEM, [DESC] From GITEMS GROUP BY STOCKMETH, ITEM, [DESC] ORDER BY STOCKMETH, ITEM, "
     "[DESC] ASC;", -1, "Total Number of Method Types: "},
    {9, "Method         Item", "STOCKMETH",
     "SELECT STOCKMETH, ITEM, [DESC] From GITEMS WHERE STOCKMETH = ? GROUP BY STOCKMETH, ITEM, [DESC] ORDER BY "
     "STOCKMETH, ITEM, [DESC] ASC;", SelectStockMethod, nullptr},
    {10, "Usage State    Item", "ACTIVE",
     "SELECT ACTIVE, ITEM, [DESC] From GITEMS GROUP BY ACTIVE, ITEM, [DESC] ORDER BY ACTIVE, ITEM, [DESC] ASC;",
     -1, "Total Number of Usage States: "},
    {11, "Usage State    Item", "ACTIVE",
     "SELECT ACTIVE, ITEM, [DESC] From GITEMS WHERE ACTIVE = ? GROUP BY ACTIVE, ITEM, [DESC] ORDER BY ACTIVE, "
     "ITEM, [DESC] ASC;", SelectUsageState, nullptr},
};
// clang-format on

BlockEnd groupedListing(ReportRun& run, const Grouping& g) {
  dao::Params params;
  // Without a prompt the parameter list stays empty, to match a query that has no "?".
  if (g.kind >= 0) {
    if (!askValue(g.kind)) return cancelReport(run);
    std::string value = reportState().SelectedValue;
    // The inverse of usageLabel: the answer is a label, but the ACTIVE column holds codes. CONSUME
    // is bound as CON, and the heading turns it back into CONSUME. Other answers pass unchanged.
    if (g.number == 11) {
      if (value == "ACTIVE")
        value = "YES";
      else if (value == "INACTIVE")
        value = "NO";
      else if (value == "CONSUME")
        value = "CON";
      // The shared state holds the code from here on, so later readers see NO rather than
      // INACTIVE.
      reportState().SelectedValue = value;
    }
    params.push_back(value);
  }
  run.add(g.header);
  run.add(rule());
  long lines = 0, groups = 0;
  std::string remembered;
  dao::Database db = openItemDatabase();
  dao::Recordset rs = readRows(db, g.sql, params);
  const dao::Field column = rs[g.column], item = rs["ITEM"], desc = rs["DESC"];
  const bool usage = g.number == 10 || g.number == 11;
  // Fifteen blanks put the item under the word "Item" in all the grouped headers.
  const std::string indent(15, ' ');
  for (; !rs.EOF_(); rs.MoveNext()) {
    ++lines;
    std::string value = fieldText(column);
    // Groups are found by comparing with the row before: warehouses A, A, B give two groups and
    // three lines. The stored value is compared, not its label.
    if (value != remembered) {
      ++groups;
      run.add(BlankLine);
      run.addPadded(usage ? usageLabel(value) : value);
      // The value is moved away, so this has to come after the heading that prints it.
      remembered = std::move(value);
    }
    run.addPadded(indent + fieldText(item) + ": " + fieldText(desc));
  }
  run.add(BlankLine);
  run.add(rule());
  if (g.groupFooter) run.addPadded(g.groupFooter + std::to_string(groups));
  // Report 2 returns an item once for each warehouse that holds it, so an item in two warehouses
  // adds two to this total.
  run.addPadded((g.number == 2 ? "Total Items (including the same item in multiple locations): "
                               : "Total Number of Items: ") +
                std::to_string(lines));
  return BlockEnd::Listed;
}

// Report 4 lists everything, report 5 one warehouse and stock location; both share the loop that
// prints a heading at each of the two levels.
BlockEnd twoLevelListing(ReportRun& run) {
  dao::Params params;
  if (run.number == 5) {
    if (!askValue(SelectWarehouse)) return cancelReport(run);
    // Copied before the second prompt, because both answers arrive in the same SelectedValue.
    const std::string warehouse = vb::Trim(reportState().SelectedValue);
    if (!askValue(SelectWarehouseStockLocation)) return cancelReport(run);
    // The order matches the query's two "?": warehouse first, then location.
    params = {warehouse, reportState().SelectedValue};
  }
  run.add("Warehouse     Stock Location         Item");
  run.add(rule());
  std::string warehouse, location;
  long count = 0;
  {
    // The recordset and then the database are destroyed at the end of this block, before the
    // footer is added.
    dao::Database db = openItemDatabase();
    dao::Recordset rs =
        readRows(db,
                 run.number == 4
                     // The lots' locations come from the (Item, Warehouse, StockLoc) index alone.
                     ? "SELECT DISTINCT g.Item, g.[Desc], i.Warehouse, i.StockLoc FROM gItems g, (SELECT "
                       "DISTINCT Item, "
                       "Warehouse, StockLoc FROM Inventory) AS i WHERE g.Item = i.Item Order by i.Warehouse, "
                       "i.StockLoc, "
                       "g.Item asc"
                     : "SELECT DISTINCT g.Item, g.[Desc], i.Warehouse, i.StockLoc FROM gItems g, Inventory i "
                       "WHERE g.Item = i.Item and i.warehouse = ? and i.StockLoc = ? Order by i.Warehouse, "
                       "i.StockLoc, g.Item asc",
                 params);
    const dao::Field itemField = rs["Item"], descField = rs["Desc"], warehouseField = rs["Warehouse"],
                     locationField = rs["StockLoc"];
    // The 37 blanks here and the 14 before a location line up with "Item" and "Stock Location" in
    // the header.
    const std::string indent(37, ' ');
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string rowWarehouse = fieldText(warehouseField);
      const std::string rowLocation = fieldText(locationField);
      if (rowWarehouse != warehouse) {
        run.add(BlankLine);
        run.addPadded(rowWarehouse);
        warehouse = rowWarehouse;
        // Makes the location print again under the new warehouse. With W1/A1 followed by W2/A1,
        // the second A1 would otherwise get no heading.
        location.clear();
      }
      if (rowLocation != location) {
        run.addPadded(std::string(14, ' ') + rowLocation);
        location = rowLocation;
      }
      ++count;
      run.addPadded(indent + fieldText(itemField) + ": " + fieldText(descField));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.addPadded((run.number == 4 ? "Total Items (including the same item in multiple locations): "
                                 : "Total Number of Items: ") +
                std::to_string(count));
  return BlockEnd::Listed;
}

// Report 18 covers every consigned item, report 19 those with an Inventory row in the chosen
// warehouse. DISTINCT keeps an item held in several locations of that warehouse to one line.
BlockEnd consignedListing(ReportRun& run) {
  dao::Params params;
  if (run.number == 19) {
    if (!askValue(SelectWarehouse)) return cancelReport(run);
    params.push_back(reportState().SelectedValue);
  }
  run.add(run.number == 18 ? "Item (Part Number) : Description" : "Warehouse      Item (Part Number)");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  dao::Database db = openItemDatabase();
  dao::Recordset rs = db.OpenRecordset(
      run.number == 18
          ? "SELECT ITEM, DESC FROM GITEMS WHERE CONSIGNED = 'YES' ORDER BY ITEM ASC"
          : "SELECT Distinct g.ITEM, g.[DESC], i.WAREHOUSE FROM GITEMS g, INVENTORY i WHERE g.ITEM = "
            "i.ITEM AND WAREHOUSE = ? AND g.CONSIGNED = 'YES' ORDER BY G.ITEM, I.WAREHOUSE ASC",
      params);
  // The query is limited to one warehouse, so its heading is written once, ahead of the loop, and
  // appears even when no item follows.
  if (run.number == 19) run.add(reportState().SelectedValue);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ++count;
    run.addPadded((run.number == 19 ? std::string(15, ' ') : std::string()) + fieldText(rs["ITEM"].Value()) +
                  ": " + fieldText(rs["DESC"].Value()));
  }
  run.add(BlankLine);
  run.add(rule());
  run.addPadded("Total Number of Items: " + std::to_string(count));
  return BlockEnd::Listed;
}

BlockEnd orphanListing(ReportRun& run) {
  // Exactly 4000 items still run without a question. The second button is the default, so pressing
  // Enter answers No.
  if (catalog::lookupState().ItemCount > 4000 &&
      ui::MsgBox("Running this report with a large database can take a long time to run. Are you sure you "
                 "want to run this report?",
                 ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, "Notice") != ui::vbYes) {
    // Returns Listed instead of going through cancelReport, so the report consists of this one
    // line.
    run.add("Report generation aborted.");
    return BlockEnd::Listed;
  }
  run.add("The following items do not have assigned warehouses/stock locations:");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  dao::Database db = openItemDatabase();
  // An item is an orphan when Inventory has no row for it; quantities play no part, so a row
  // holding zero still counts as assigned.
  dao::Recordset rs = db.OpenRecordset(
      "SELECT distinct g.Item as Orphan, g.[Desc] from gItems g where g.Item not in (Select distinct item "
      "from "
      "Inventory)");
  for (; !rs.EOF_(); rs.MoveNext()) {
    ++count;
    run.addPadded(fieldText(rs["Orphan"].Value()) + ": " + fieldText(rs["Desc"].Value()));
  }
  run.add(BlankLine);
  run.add(rule());
  run.addPadded("Total Number of Orphans: " + std::to_string(count));
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock itemListingBlock(int number) {
  if (number == 1) return plainListing;
  // The lambda keeps a reference to the table row, which stays valid after the return because
  // kGroupings lives as long as the program.
  for (const Grouping& g : kGroupings)
    if (g.number == number) return [&g](ReportRun& run) { return groupedListing(run, g); };
  if (number == 4 || number == 5) return twoLevelListing;
  if (number == 18 || number == 19) return consignedListing;
  if (number == 22) return orphanListing;
  // A number that belongs to no listing here gets an empty block.
  return {};
}

}  // namespace reports
