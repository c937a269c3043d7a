// The receipt date of a lot (Inventory.DateReceived): how it is written, and the one way every
// engine, window, report and host request reads it back, in code and inside SQL.
//
// Stored forms: "MM/DD/YYYY HH:MM:SS AM/PM" on month-first sites; on day-first sites the same for
// receipts on days 1 to 12 and "DD/MM/YYYY HH:MM:SS AM/PM" for days 13 to 31 (a first number over
// 12 cannot be a month). Copies and the item editor store month first on every site. So a stored
// text is read month first where that gives a date, day first otherwise, time of day included,
// whatever the process's date order is.
#pragma once

#include <optional>
#include <string>

#include "vb/variant.h"

namespace shared {

// DateReceived of a receipt at `when`, in the site's order (above).
std::string receiptDateText(vb::DateTime when);
// The same for a stored receipt text copied to another row: unchanged on month-first sites; on
// day-first sites the receipt moment written month first.
std::string copiedReceiptText(const std::string& stored);

// The receipt moment a stored text stands for; nullopt when it is no date.
std::optional<vb::DateTime> receivedDate(const std::string& stored);
// The receipt moment of a stored text, or the conversion error (13) of a text that is no date.
vb::DateTime receivedDateOrRaise(const std::string& stored);

// The SQL twin of receivedDate: an expression of the receipt moment of `column`
// ("I.DateReceived") that the SQL layer evaluates as receivedDate reads the text, in the date
// order the process has when the statement runs.
std::string receivedDateSql(const std::string& column);

// Expiry of a lot whose item is joined as G: it still counts while DAR days are more than the
// seconds since its receipt (at exactly DAR days it has expired). `expiredLotCondition` is its
// exact opposite for lots of expiring items.
std::string freshLotCondition(const std::string& column);
std::string expiredLotCondition(const std::string& column);

// " ORDER BY ..." of a stocking method: "NONE" by `idColumn`, "FIFO" oldest receipt first,
// "LIFO" newest first; lots received at the same moment by `idColumn` in the same direction.
// nullopt for any other method.
std::optional<std::string> lotOrderClause(const std::string& method, const std::string& idColumn,
                                          const std::string& dateColumn);

}  // namespace shared
