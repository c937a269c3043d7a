/*
 * Runs the host library's calendar and reports its failure. pickHostDate hands its error text back
 * to the caller, who passes it to reportCalendarFailure once no attempt is left. Both work on the
 * shared host context or its log, so RetryCount stays readable there after the call.
 */
#include "history/hostcalendar.h"

#include <algorithm>

#include "host/context.h"
#include "host/hostlog.h"
#include "host/retry.h"
#include "hostlib/kelvast.h"
#include "ui/msgbox.h"
#include "vb/strings.h"

namespace history {

std::optional<std::string> pickHostDate(vb::DateTime opensOn, std::string& error) {
  host::HostContext& c = host::ctx();
  c.RetryCount = 0;
  // A RetryLimit of 0 or less still gives one attempt.
  const int limit = std::max<int>(1, c.RetryLimit);
  for (int failed = 0;;) {
    try {
      auto lib = hostlib::CreateClsKelvast();
      lib->setBSLMS(host::hostAccessValue());
      lib->setDTFormat(c.DateFormat);
      lib->setNoClick(0);
      lib->setCurDate(vb::Variant(opensOn));
      return vb::Trim(lib->gLoadCal(c.CalendarMode == 1 ? 3 : 2));
    } catch (...) {
      // recordLastError writes to LastError, so the earlier text is kept and put back; the new one
      // leaves only through `error`.
      const std::string saved = c.LastError;
      host::recordLastError();
      error = c.LastError;
      c.LastError = saved;
    }
    c.RetryCount = ++failed;
    if (failed >= limit) return std::nullopt;
  }
}

void reportCalendarFailure(const std::string& logCode, const std::string& boxCode, const std::string& error) {
  host::WriteHostLog("ERROR: " + logCode + " : DLL Call Failure");
  ui::MsgBox(
      "Could not invoke calendar. \r\nEnsure you are using the latest version of the Kelvast DLL.\r\n(" +
          error + ")",
      ui::vbCritical, boxCode + " : DLL Call Failure");
}

}  // namespace history
