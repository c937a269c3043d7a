// Inventory delta reports: for the items of one manufacturer or vendor, each location's on-hand
// quantity against its maximum quantity or its reorder point.
#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmRepDisplay.h"
#include "reports/prompts/prompts.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "vb/format.h"

namespace reports {

namespace {

// The company's items, each once however many supplier rows (maker, vendor) name the company for
// it: a row per supplier row would count the item's stock once per row.
std::string deltaQuery(bool fromMaximum) {
  return std::string(
             "SELECT MFGVEND.COMPNAME, GITEMS.ITEM, GITEMS.DESC, INVENTORY.WAREHOUSE, INVENTORY.STOCKLOC, "
             "SUM(CDBL('0' & INVENTORY.QUANTITY)) AS [OHQ], CDBL('0' & INVENTORY.REORDERPT) AS [RP], "
             "CDBL('0' & "
             "INVENTORY.MAXQTY) AS [MQ], SUM(CDBL('0' & INVENTORY.QUANTITY)) - CDBL('0' & INVENTORY.") +
         (fromMaximum ? "MAXQTY" : "REORDERPT") +
         ") AS [DELTA] FROM (SELECT DISTINCT MITEM, COMPNAME FROM MFGVEND) AS MFGVEND INNER JOIN (GITEMS "
         "LEFT JOIN INVENTORY ON GITEMS.ITEM = INVENTORY.ITEM) "
         "ON MFGVEND.MITEM = GITEMS.ITEM WHERE MFGVEND.COMPNAME = ? GROUP BY MFGVEND.COMPNAME, GITEMS.ITEM, "
         "GITEMS.DESC, INVENTORY.WAREHOUSE, INVENTORY.STOCKLOC, INVENTORY.REORDERPT, INVENTORY.MAXQTY ORDER "
         "BY "
         "MFGVEND.COMPNAME, GITEMS.ITEM, INVENTORY.WAREHOUSE, INVENTORY.STOCKLOC ASC";
}

std::string qty(const vb::Variant& value) {
  return vb::Format(vb::Variant(leadingNumber(value)), "0.0##");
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
    dao::Recordset rs = db.OpenRecordset(deltaQuery(run.number == 37), {company});
    for (; !rs.EOF_(); rs.MoveNext()) {
      run.add("");
      run.addPadded(fieldText(rs["ITEM"].Value()) + ": " + fieldText(rs["DESC"].Value()));
      run.add(std::string(38, ' ') + PadRight(qty(rs["OHQ"].Value()), 8) + " " +
              PadRight(qty(rs["RP"].Value()), 21) + PadRight(qty(rs["MQ"].Value()), 20) + " " +
              PadRight(qty(rs["DELTA"].Value()), 20));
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
