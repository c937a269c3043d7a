// The check the host makes through CheckAvailQuantity before it consumes a work order's parts:
// whether every reserved part is active, in stock (unexpired lots only, for items that expire)
// and held in warehouses that may supply it. Reads only.
#pragma once

#include <string>

namespace workorders {

// "" when every reservation line of the work order passes; otherwise the message of the first
// line that fails, or, after a database error, "Check method for material consumption has
// failed." with the error in parentheses (LastError is left as it was).
std::string CheckWOAvailability(const std::string& workOrder);
// The answer of a check that failed on the error "source: number: description".
std::string CheckFailedText(const std::string& error);

// The condition over a lot i of an item G (gItems) that holds while the lot has not expired, for
// the date order of the site.
std::string unexpiredCondition();

}  // namespace workorders
