// The transaction log's only writer: one row of Trans in gXact.mdb per stock movement or
// maintenance event, with the on-hand snapshot of the item at the event's location, after the
// log has been cleared of undated rows and, on request, of rows past the retention period.
#pragma once

#include <cstdint>
#include <string>

namespace shared {

// Writes one row (nothing while option A37 is set in OptionFlags or in the Controls row).
// purge 1 also removes the rows that are TransLogDays days old or more by the log's own calendar
// (shared/logcalendar.h; none when TransLogDays is 9999 or not loaded): a clock that jumped ages
// no row at once, whichever program writes, at any start.
// Inside an attempt of a data routine the row belongs to that attempt: an error passes to the
// caller, whose attempt then keeps nothing of the movement, and whose retry and report take
// over. Called outside any attempt it is a routine of its own and reports its failure (VM161).
// False when the row could not be written.
bool WriteTransLog(const std::string& type, const std::string& item, const std::string& fromWH,
                   const std::string& fromST, const std::string& toWH, const std::string& toST,
                   const std::string& qty, const std::string& prevValue, const std::string& newValue,
                   const std::string& notes, std::uint8_t purge, const std::string& cost,
                   const std::string& costCenter, const std::string& custNotes);

}  // namespace shared
