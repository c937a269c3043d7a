// How the lot lists (the adjustment window, the inventory details window) show one lot's expiry
// and receipt date.
#pragma once

#include <string>

namespace stock {

// "N/A" when the item's lots do not expire (`expires` is not "YES"); otherwise "YES" when the
// lot received at `received` (read by receivedDate) is `dar` days old or older, else "NO". A `dar`
// or a receipt text that reads as no number or date raises the conversion error.
std::string lotExpiredCell(const std::string& expires, const std::string& dar, const std::string& received);

// The stored receipt text shown in the host's date format followed by " HH:MM:SS AM/PM"; a text
// that is no date as it stands.
std::string lotReceivedCell(const std::string& received);

}  // namespace stock
