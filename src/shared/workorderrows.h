// Work orders of the maintenance add-in as the stockroom reads them: the number as it is stored
// and printed, and a work order's route item.
#pragma once

#include <string>

namespace shared {

// A work-order number as stored and printed: a number padded to six digits ("000000"), a text
// that starts with "*" (or is no number) unchanged.
std::string workOrderNumber(const std::string& text);

// The route item of the work order in the maintenance add-in's gWOC.mdb, trimmed; "(Unknown)" for
// an empty number, a missing work order or a failed read.
std::string GetWorkOrderRoutItem(const std::string& workOrder);

}  // namespace shared
