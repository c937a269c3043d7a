/*
 * Sets the date order through the context's MonthFirst; a scope saves the old order first, so
 * nested scopes unwind correctly.
 */
#include "host/dateorder.h"

#include "host/context.h"
#include "host/utilities.h"
#include "vb/dates.h"

namespace host {

void adoptUserDateOrder() {
  ctx().MonthFirst = vb::monthFirstPattern(GetShortDateFormat());
}

DateOrderScope::DateOrderScope(bool monthFirst) : before_(ctx().MonthFirst) {
  ctx().MonthFirst = monthFirst;
}

DateOrderScope::~DateOrderScope() {
  ctx().MonthFirst = before_;
}

}  // namespace host
