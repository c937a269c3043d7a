// The part rows of the maintenance add-in's work orders that the stockroom writes: a part issued
// to an open work order (WOParts of gTasks.mdb, followed by a rebuild of the reservations) or to
// a closed one (cParts of gWOC.mdb), and what a closed work order was raised for.
#pragma once

#include <cstdint>
#include <string>

namespace workorders {

// 0 when the row was written; 1 after the VM246 report (no such open work order, or a failure).
std::uint8_t AddWorkOrderPart(const std::string& workOrder, const std::string& item,
                              const std::string& quantity);
// 0 when the row was written; 1 after the VM247 report.
std::uint8_t AddClosedWorkOrderPart(const std::string& workOrder, const std::string& item,
                                    const std::string& quantity, double unitCost);

}  // namespace workorders
