/*
 * Turns the expiry settings and the receipt text of a lot into what a list shows.
 */
#include "stock/lotcells.h"

#include "host/context.h"
#include "shared/receiptdate.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace stock {

std::string lotExpiredCell(const std::string& expires, const std::string& dar, const std::string& received) {
  if (expires != "YES") return "N/A";
  // The age limit in seconds: 30 days become 2592000, and a lot exactly that old already counts as
  // expired.
  const double limit = vb::CDbl(vb::Variant(vb::numberText(vb::CDbl(vb::Variant(dar)) * 86400)));
  return limit <= vb::DateDiff("s", shared::receivedDateOrRaise(received), vb::Now()) ? "YES" : "NO";
}

std::string lotReceivedCell(const std::string& received) {
  const std::optional<vb::DateTime> when = shared::receivedDate(received);
  if (!when) return received;
  return vb::Format(vb::Variant(*when), host::ctx().DateFormat + " HH:MM:SS AM/PM");
}

}  // namespace stock
