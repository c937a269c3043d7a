// Inventory delta reports: for the items of one manufacturer or vendor, each location's on-hand
// quantity against its maximum quantity or its reorder point.
#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "shared/onhandsum.h"
#include "vb/format.h"

namespace reports {

namespace {

// The company's items, each once however many supplier rows (maker, vendor) name the company for
// it: a row per supplier row would count the item's stock once per row. Each location's OHQ is its
// stock that can be issued, as the main window counts on hand; an item without lots gives one
// row of zeros.
std::string deltaQuery() {
  return std::string(
             "SELECT M.COMPNAME, G.ITEM, G.DESC, I.WAREHOUSE, I.STOCKLOC, SUM(IIF(I.QUANTITY IS NULL, 0, ") +
         shared::issuableLotQuantity() +
         ")) AS [OHQ], CDBL('0' & I.REORDERPT) AS [RP], CDBL('0' & I.MAXQTY) AS [MQ] FROM (SELECT DISTINCT "
         "MITEM, COMPNAME FROM MFGVEND) AS M INNER JOIN (GITEMS AS G LEFT JOIN INVENTORY AS I ON G.ITEM = "
         "I.ITEM) ON M.MITEM = G.ITEM WHERE M.COMPNAME = ? GROUP BY M.COMPNAME, G.ITEM, G.DESC, I.WAREHOUSE, "
         "I.STOCKLOC, I.REORDERPT, I.MAXQTY ORDER BY M.COMPNAME, G.ITEM, I.WAREHOUSE, I.STOCKLOC ASC";
}

// A figure of the row as the line shows it.
std::string qty(const vb::Variant& value) {
  return shownFormat(leadingNumber(value), "0.0##");
}

BlockEnd inventoryDelta(ReportRun& run) {
  if (!askValue(SelectCompany)) return cancelReport(run);
  const std::string company = reportState().SelectedValue;
  run.add("Manufacturer/Vendor: " + company);
  run.add("");
  run.add(
      "Item/Description                           OHQ                    RP                  MQ              "
      "  DELTA");
  run.add(rule(110));
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs = db.OpenRecordset(deltaQuery(), {company});
    for (; !rs.EOF_(); rs.MoveNext()) {
      run.add("");
      run.addPadded(fieldText(rs["ITEM"].Value()) + ": " + fieldText(rs["DESC"].Value()));
      const vb::Variant onHand = rs["OHQ"].Value(), point = rs["RP"].Value(), maximum = rs["MQ"].Value();
      const double delta = leadingNumber(onHand) - leadingNumber(run.number == 37 ? maximum : point);
      run.add(std::string(38, ' ') + PadRight(qty(onHand), 8) + " " + PadRight(qty(point), 21) +
              PadRight(qty(maximum), 20) + " " + PadRight(qty(vb::Variant(delta)), 20));
    }
  }
  run.add("");
  run.add(rule(110));
  return BlockEnd::Listed;
}

}  // namespace

ReportBlock deltaBlock(int number) {
  if (number == 37 || number == 38) return inventoryDelta;
  return {};
}

}  // namespace reports
