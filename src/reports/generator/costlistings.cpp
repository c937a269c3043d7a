// Item listings by standard cost (with the average cost), by manufacturer/vendor and by lead time.
#include "dao/dao.h"
#include "host/context.h"
#include "reports/generator/generator.h"
#include "reports/menu/frmRepDisplay.h"
#include "schema/tables.h"
#include "vb/convert.h"
#include "vb/format.h"

namespace reports {

namespace {

// Prints the item and below it the cost, then the count and the average. Items costing 2 and 3 sum
// to 5 and give an average of 2.50. showCosts changes the text alone: the sum is gathered even
// when the costs print as [HIDDEN].
BlockEnd standardCostListing(ReportRun& run) {
  run.add("Item" + std::string(93, ' ') + "Standard Cost");
  run.add(rule());
  run.add(BlankLine);
  long count = 0;
  double sum = 0;
  {
    dao::Database db = openItemDatabase();
    dao::Recordset rs =
        db.OpenRecordset("SELECT G.ITEM, G.COST AS ACOST, G.DESC FROM GITEMS G ORDER BY G.ITEM ASC;");
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++count;
      const vb::Variant cost = rs["ACOST"].Value();
      sum += leadingNumber(cost);
      run.addPadded(fieldText(rs["ITEM"].Value()) + ": " + fieldText(rs["DESC"].Value()));
      const std::string text =
          run.showCosts ? shownFormat(leadingNumber(cost), "0.00#") : std::string("[HIDDEN]");
      run.addPadded(std::string(50, ' ') + PadRight(text, 59));
    }
  }
  run.add(BlankLine);
  run.add(rule());
  run.add("Total Number of Items: " + std::to_string(count));
  if (!run.showCosts)
    run.add("Average Cost per Item: [HIDDEN]");
  else if (count == 0)
    run.add("Average Cost per Item: N/A");  // no item gives no average
  else
    run.add("Average Cost per Item: " + shownFormat(sum / count, "0.00#"));
  run.add(BlankLine);
  return BlockEnd::Listed;
}

// One pass over sorted rows serves both reports: a heading is written when the group value differs
// from that of the row before. Rows for A, A and B give two headings, 2 groups and 3 associations.
// This relies on each query ordering by its group field first.
BlockEnd supplierListing(ReportRun& run) {
  const bool byCompany = run.number == 31;
  run.add(byCompany ? "Manufacturer/Vendor          Item"
                    : "Lead Time                    Item : Description (Company)");
  run.add(rule());
  long associations = 0, groups = 0;
  // Starts empty so that the first row opens a group. This relies on the queries leaving out empty
  // names and lead times, which would pass for a group already open.
  std::string remembered;
  {
    dao::Database db = openItemDatabase();
    // The join drops items without a MfgVend row and repeats an item for each one it has. Distinct
    // in the second query folds rows alike in item, description, lead time and company, so they
    // count as one association.
    dao::Recordset rs = db.OpenRecordset(
        byCompany ? "Select g.Item, g.[Desc], v.CompName from gItems g, MfgVend v where g.Item = v.mItem and "
                    "v.CompName<> '' order by v.CompName, g.Item, g.[Desc] asc"
                  : "Select Distinct g.Item, g.[Desc], v.LeadTime, v.CompName from gItems g, MfgVend v where "
                    "g.Item "
                    "= v.mItem and v.LeadTime<> '' order by v.LeadTime, g.item asc");
    for (; !rs.EOF_(); rs.MoveNext()) {
      ++associations;
      const std::string group = fieldText(rs[byCompany ? "CompName" : "LeadTime"].Value());
      if (group != remembered) {
        ++groups;
        run.add(BlankLine);
        if (byCompany)
          run.add(group);
        else
          run.addPadded(group);
        remembered = group;
      }
      const std::string detail =
          std::string(29, ' ') + fieldText(rs["Item"].Value()) + ": " + fieldText(rs["Desc"].Value());
      if (byCompany) {
        run.add(std::string(29, ' ') +
                pattern180(fieldText(rs["Item"].Value()) + ": " + fieldText(rs["Desc"].Value())));
      } else {
        // A null company prints as empty parentheses.
        const vb::Variant company = rs["CompName"].Value();
        run.add(detail + " (" + (company.isNull() ? std::string() : vb::CStr(company)) + ")");
      }
    }
  }
  run.add(BlankLine);
  run.add(rule());
  if (byCompany) {
    run.addPadded("Total Number of Manufacturers: " + std::to_string(groups));
    run.addPadded("Total Number of Associations: " + std::to_string(associations));
  } else {
    run.add("Total Number of Lead Times: " + std::to_string(groups));
    run.add("Total Number of Associations: " + std::to_string(associations));
    run.add(BlankLine);
    run.add("Note: Items that have not been assigned a lead time do not appear in this report.");
  }
  return BlockEnd::Listed;
}

}  // namespace

// Numbers 31 and 32 share a routine that tells them apart by run.number; another number sent to it
// would print as the lead time report. Numbers not handled here get an empty block.
ReportBlock costListingBlock(int number) {
  if (number == 12) return standardCostListing;
  if (number == 31 || number == 32) return supplierListing;
  return {};
}

}  // namespace reports
