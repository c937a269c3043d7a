// The host's calendar as the history windows ask it for a date: a fresh library object per
// attempt, retried up to RetryLimit attempts when the library fails.
#pragma once

#include <optional>
#include <string>

#include "vb/variant.h"

namespace history {

// The picked date as the calendar gives it, trimmed ("" when the user cancelled), or nullopt after
// the last failed attempt, with `error` holding "source: number: description". RetryCount counts
// the failed attempts.
std::optional<std::string> pickHostDate(vb::DateTime opensOn, std::string& error);

// After the last failed attempt: "ERROR: <logCode> : DLL Call Failure" in the host log, then the
// critical box titled boxCode + " : DLL Call Failure" that names the library and `error`.
void reportCalendarFailure(const std::string& logCode, const std::string& boxCode, const std::string& error);

}  // namespace history
