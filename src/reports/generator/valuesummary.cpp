// Inventory value summaries: every item once per unit cost, every item once, and one chosen item
// per unit cost with its average cost and total value.
#include "catalog/lookupvalues.h"
#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "vb/convert.h"
#include "vb/format.h"

namespace reports {

namespace {

// The whole conversion of "0" followed by the value's text (a text that is no number fails).
double wholeNumber(const vb::Variant& value) {
  return vb::CDbl(vb::Variant("0" + (value.isNull() || value.isEmpty() ? std::string() : vb::CStr(value))));
}

// Both totals at the foot of a report and a hidden amount come from here. The default mask gives
// two decimals and a third where there is one, so 1234.5 becomes "1,234.50".
std::string money(double value, bool showCosts, const char* mask = "###,###,###,##0.00#") {
  return showCosts ? shownFormat(value, mask) : "[HIDDEN]";
}

// Lists a line for each item, description and unit cost found together, so an item bought at two
// costs takes two lines. The LEFT JOIN keeps items without any inventory rows, and the IIF in the
// sum makes their quantity 0.
BlockEnd itemsUngrouped(ReportRun& run) {
  double quantityTotal = 0, costTotal = 0;
  run.add("Item/Description" + spaces(48) + "OHQ" + spaces(18) + "Cost" + spaces(12) + "Ext Cost");
  run.add(rule());
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = readRows(
        db,
        "SELECT G.ITEM, G.DESC, I.COST, SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY))) AS OHQ FROM "
        "GITEMS G "
        "LEFT JOIN INVENTORY I ON G.ITEM = I.ITEM GROUP BY G.ITEM, G.DESC, I.COST ORDER BY G.ITEM, G.DESC "
        "ASC");
    // The fields are looked up once before the loop and read again on each pass, where they give
    // the values of the row the recordset then stands on.
    const dao::Field item = rs["ITEM"], desc = rs["DESC"], ohqField = rs["OHQ"], cost = rs["COST"];
    NumberFormats format;
    const std::string indent = spaces(52);
    for (; !rs.EOF_(); rs.MoveNext()) {
      run.add(BlankLine);
      run.addPadded(fieldText(item) + ": " + fieldText(desc));
      const vb::Variant ohq = ohqField.Value();
      const double unit = leadingNumber(cost.Value()), quantity = leadingNumber(ohq);
      const std::string& extended = format(unit * quantity, "0.00#");
      // The total adds the extended cost as rounded for display, not the raw product, so it agrees
      // with the printed lines: 3 at 1.1111 is 3.3333, shown as 3.333, and 3.333 is what is added.
      costTotal += vb::CDbl(vb::Variant(extended));
      quantityTotal += wholeNumber(ohq);
      // The widths make the figures end under their headings: 52 + 15 is column 67 for OHQ, a
      // space and 21 more give 89 for Cost, and 20 more give 109 for Ext Cost. Change a width and
      // the heading's spaces together.
      run.add(indent + PadRight(format.shown(quantity, "0.0##"), 15) + " " +
              PadRight(run.showCosts ? format.shown(unit, "0.00#") : "[HIDDEN]", 21) +
              PadRight(run.showCosts ? format.shown(unit * quantity, "0.00#") : "[HIDDEN]", 20));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add("Total item quantity: " + shownFormat(quantityTotal, "0.0##"));
  run.add("Total cost: " + money(costTotal, run.showCosts));
  return BlockEnd::Listed;
}

// Lists an item once, whatever its lots cost. The database multiplies quantity by cost lot by lot
// before summing, with Null counted as 0 in both, so 2 at 5 and 3 at 4 give a quantity of 5 and a
// cost of 22.
BlockEnd itemsGrouped(ReportRun& run) {
  double quantityTotal = 0, costTotal = 0;
  run.add("Item/Description" + spaces(58) + "OHQ" + spaces(22) + "Total Cost");
  run.add(rule());
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = readRows(
        db,
        "SELECT G.ITEM, G.DESC, SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY))) as QTY, "
        "SUM(CDBL(IIF(ISNULL(I.QUANTITY), '0', I.QUANTITY)) * CDBL(IIF(ISNULL(I.COST), '0', I.COST))) AS "
        "COST FROM "
        "GITEMS G LEFT JOIN INVENTORY I ON G.ITEM = I.ITEM GROUP BY G.ITEM, G.DESC ORDER BY G.ITEM, G.DESC "
        "ASC");
    const dao::Field item = rs["ITEM"], desc = rs["DESC"], qtyField = rs["QTY"], costField = rs["COST"];
    NumberFormats format;
    const std::string indent = spaces(52);
    for (; !rs.EOF_(); rs.MoveNext()) {
      run.add(BlankLine);
      run.addPadded(fieldText(item) + ": " + fieldText(desc));
      const vb::Variant qty = qtyField.Value();
      const double quantity = leadingNumber(qty), cost = leadingNumber(costField.Value());
      // Here the unrounded sum from the database is added, unlike in itemsUngrouped, so the two
      // reports' totals can differ in the last decimals.
      costTotal += cost;
      quantityTotal += wholeNumber(qty);
      run.add(indent + PadRight(format.shown(quantity, "0.0##"), 25) +
              PadRight(run.showCosts ? format.shown(cost, "0.00#") : "[HIDDEN]", 32));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add("Total item quantity: " + shownFormat(quantityTotal, "0.0##"));
  run.add("Total cost: " + money(costTotal, run.showCosts));
  return BlockEnd::Listed;
}

// The prompt comes before the first heading line, so a cancelled run leaves through cancelReport
// with nothing added here. Otherwise the answer is taken from the shared report state that the
// prompt fills.
BlockEnd selectedItem(ReportRun& run) {
  if (!askValue(SelectItem)) return cancelReport(run);
  const std::string item = reportState().SelectedValue;
  run.add("Item" + spaces(54) + "Quantity" + spaces(12) + "Actual Cost" + spaces(11) + "Ext. Cost");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  double quantityTotal = 0, valueTotal = 0;
  {
    dao::Database db = openItemDatabase();
    // Costs are grouped by their numeric value, so "5" and "5.0" fall into one row. The chosen
    // item is passed as a parameter and needs no quoting.
    dao::Recordset rs = db.OpenRecordset(
        "SELECT DISTINCT CDBL(COST) AS ACOST, ITEM, SUM(CDBL(QUANTITY)) AS TOTAL FROM INVENTORY WHERE ITEM = "
        "? "
        "GROUP BY ITEM, CDBL(COST) ORDER BY ITEM ASC;",
        {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      const double total = leadingNumber(rs["TOTAL"].Value()), cost = leadingNumber(rs["ACOST"].Value());
      quantityTotal += total;
      valueTotal += total * cost;
      const std::string rowItem = fieldText(rs["ITEM"].Value());
      run.add(rowItem + ": " + catalog::GetItemDescription(rowItem));
      // With costs hidden the quantity is left out too, and a single [HIDDEN] ends at column 109,
      // where the extended cost would end.
      if (run.showCosts)
        run.add(spaces(58) + PadRight(shownFormat(total, "0.0##"), 8) + spaces(2) +
                PadRight(shownFormat(cost, "0.0##"), 21) + PadRight(shownFormat(total * cost, "0.0##"), 20));
      else
        run.addPadded(spaces(50) + PadRight("[HIDDEN]", 59));
      run.add(BlankLine);
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add("Unique Cost Occurrences by Item: " + std::to_string(count));
  // The average is weighted by quantity: 2 at 5 and 3 at 4 give 22 / 5, shown as 4.40, not the
  // plain mean of 4.50. The zero test must come before the division.
  if (!run.showCosts)
    run.add("Average Cost per Item: [HIDDEN]");
  else if (quantityTotal == 0)
    run.add("Average Cost per Item: N/A");  // no stock gives no average
  else
    run.add("Average Cost per Item: " + shownFormat(valueTotal / quantityTotal, "0.00#"));
  run.add("Total Value: " + money(valueTotal, run.showCosts, "###,###,##0.00#"));
  run.add(BlankLine);
  run.add("Note: The quantities listed include expired items (if any.)");
  return BlockEnd::Listed;
}

}  // namespace

// Maps a report number to the function that writes it. An empty block means that the number
// belongs to none of these summaries.
ReportBlock valueSummaryBlock(int number) {
  if (number == 36) return itemsUngrouped;
  if (number == 43) return itemsGrouped;
  if (number == 13) return selectedItem;
  return {};
}

}  // namespace reports
