// The age of the transaction log's rows by the log's own calendar, not by the clock alone.
//
// The rows are numbered in the order they were written, each dated by the clock of the program
// that wrote it. Between one row and the next (and between the newest row and the clock) the
// dates step on: a step of at most OrdinaryGapDays either way counts as it stands; a longer one
// is a clock that jumped (or a site left idle) and counts as no time, unless it brings the clock
// back to within that gap of where the log's calendar stood before the jump, when it counts as
// the days that calendar moved on. A clock that stands up to ten months behind the calendar
// (after such a step back) makes up that lag with its forward steps before they count. A row's
// age is what the steps after it count up to, so a clock set ahead (a mistyped year, a flat
// battery, a bad time server) ages no row at once, whichever program wrote the rows after the jump, at any start, and the rows its clock dates
// ahead or behind move nothing on. A site idle for longer than the gap purges less than the
// retention allows afterwards; a clock that jumps by less than the gap is not told from use.
#pragma once

#include <cstdint>

namespace dao {
class Database;
}

namespace shared {

inline constexpr double OrdinaryGapDays = 31;

// Inside the caller's transaction on the log `db`: reads what the log holds beyond what this
// process read of it before (the whole log the first time, or once the file is not the one it
// read), and, when `purge`, removes every dated row written before the first row whose age is
// less than `days`. When the clock stands more than the gap after the log's newest row and
// that step counts as no time, the host log says so once the transaction is committed; the row
// the caller then writes puts the step between rows, so no later purge by any program says it
// again.
void keepLogToRetention(dao::Database& db, std::int32_t days, bool purge);

// Forgets what this process read of every log (its next purge reads each log whole).
void forgetLogCalendars();

}  // namespace shared
