// The reorder report with on-order totals and the reservation reports: they need the quantities
// on open requisitions of the purchasing add-in and the reserved quantities of work orders.
#include "reports/generator/reorderlines.h"

namespace reports {

ReportBlock reorderOnOrderBlock(int) {
  return {};
}

}  // namespace reports
