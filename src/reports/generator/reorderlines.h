// Pieces shared by the reorder and reservation reports.
#pragma once

#include <string>

#include "dao/dao.h"
#include "reports/generator/generator.h"

namespace reports {

// "(CONSUME ONLY)", "(INACTIVE)" or "" for the item's usage state, read on the report's open
// connection to gTalm.mdb.
std::string usageMarker(dao::Database& db, const std::string& item);
// A quantity column's trimmed text formatted "0.0##".
std::string quantityText(const vb::Variant& value);
// The total line of the reorder reports (it follows the reorder trigger).
std::string reorderTotalLine(long count);
// The row line of report 30.
std::string lowRowLine(const vb::Variant& warehouse, const vb::Variant& location, const vb::Variant& q,
                       const vb::Variant& rp, const vb::Variant& rq);
// Reports 35, 41 and 42 (on order, reservations).
ReportBlock reorderOnOrderBlock(int number);

}  // namespace reports
