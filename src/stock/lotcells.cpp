#include "stock/lotcells.h"

#include "host/context.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace stock {

std::string lotExpiredCell(const std::string& expires, const std::string& dar, const std::string& received) {
  if (expires != "YES") return "N/A";
  const double limit = vb::CDbl(vb::Variant(vb::numberText(vb::CDbl(vb::Variant(dar)) * 86400)));
  vb::DateTime when = vb::CDate(vb::Variant(received));
  if (!host::ctx().MonthFirst) {
    const std::string monthFirst = vb::Format(vb::Variant(when), "mm/dd/yyyy");
    when = vb::CDate(vb::Variant(vb::Format(vb::Variant(vb::CDate(vb::Variant(monthFirst))), "dd/mm/yyyy")));
  }
  return limit <= vb::DateDiff("s", when, vb::Now()) ? "YES" : "NO";
}

std::string lotReceivedCell(const std::string& received) {
  const std::string mask = host::ctx().DateFormat + " HH:MM:SS AM/PM";
  if (host::ctx().MonthFirst) return vb::Format(vb::Variant(received), mask);
  const std::string monthFirst = vb::Format(vb::Variant(received), "MM/DD/YYYY HH:MM:SS AM/PM");
  return vb::Format(vb::Variant(vb::CDate(vb::Variant(monthFirst))), mask);
}

}  // namespace stock
