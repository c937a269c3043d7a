/*
 * Builds the one host context on first use and keeps its date order in the language runtime, so
 * assigning MonthFirst takes effect for the process at once.
 */
#include "host/context.h"

#include "dao/dao.h"
#include "host/workcontext.h"
#include "vb/dates.h"

namespace host {

namespace {
HostContext& instance() {
  static HostContext context;
  static const bool carried = (carryContexts(), true);
  (void)carried;
  return context;
}
}  // namespace

DateOrder& DateOrder::operator=(const DateOrder& other) {
  return *this = static_cast<bool>(other);
}
DateOrder& DateOrder::operator=(bool monthFirst) {
  vb::setMonthFirst(monthFirst);
  return *this;
}
DateOrder::operator bool() const {
  return vb::monthFirst();
}

HostContext& ctx() {
  return instance();
}

void resetContext() {
  resetContexts();
  instance() = HostContext{};
  // Assigning a fresh context only reads the current order and writes it back, so month first has
  // to be set explicitly.
  instance().MonthFirst = true;
  dao::givenSpellings().clear();
}

}  // namespace host
