#include "host/retry.h"

#include <algorithm>
#include <exception>

#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "hostlib/kelvast.h"
#include "siblings/sibling.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/error.h"

namespace host {

namespace {

int attemptLimit(Retry retry) {
  switch (retry) {
    case Retry::Immediate:
      return 1;
    case Retry::FixedLimit:
      return FixedRetryLimit;
    case Retry::Limit:
      break;
  }
  return std::max<int>(1, ctx().RetryLimit);
}

void rollBack() {
  ignoreErrors([] {
    if (dao::InTransaction()) dao::Rollback();
  });
}

}  // namespace

void recordLastError() {
  std::string text;
  try {
    throw;
  } catch (const dao::Error& e) {
    text = e.Text();
  } catch (const vb::RuntimeError& e) {
    text =
        std::string(vb::RuntimeError::source()) + ": " + std::to_string(e.number()) + ": " + e.description();
  } catch (const hostlib::Error& e) {
    text = e.text();
  } catch (const siblings::Error& e) {
    text = e.text();
  } catch (const std::exception& e) {
    text = std::string(vb::RuntimeError::source()) + ": 0: " + e.what();
  } catch (...) {
    text = std::string(vb::RuntimeError::source()) + ": 0: " + vb::errorDescription(0);
  }
  ctx().LastError = text;
}

bool runDataRoutine(const DataRoutine& routine, const std::function<void()>& operation) {
  if (routine.handling == Handling::NoHandler) {
    operation();
    return true;
  }
  if (routine.handling == Handling::Ignored) return ignoreErrors(operation);

  HostContext& c = ctx();
  c.RetryCount = 0;
  int failed = 0;  // this call's own count: a nested routine never touches it
  for (;;) {
    try {
      dao::BeginTrans();
      operation();
      dao::CommitTrans();
      return true;
    } catch (...) {
      recordLastError();
      rollBack();
    }
    c.RetryCount = ++failed;
    if (failed >= attemptLimit(routine.retry)) break;
    if (routine.beforeRetry) ignoreErrors(routine.beforeRetry);
  }
  reportDataError(routine);
  return false;
}

void reportDataError(const DataRoutine& routine) {
  if (routine.report == Report::None) return;
  const bool log = routine.report != Report::BoxOnly && (!routine.logWhen || routine.logWhen());
  const bool box = routine.report != Report::LogOnly;
  const std::string boxCode = routine.boxCode.empty() ? routine.code : routine.boxCode;
  const std::string boxTitle = routine.boxTitle.empty() ? routine.title : routine.boxTitle;
  auto writeLog = [&] { WriteHostLog("ERROR: " + routine.code + " : " + routine.title); };
  auto showBox = [&] {
    ignoreErrors([&] {
      ui::MsgBox(routine.message + "\r\n(" + ctx().LastError + ")",
                 ui::vbOKOnly | (routine.warningIcon ? ui::vbExclamation : ui::vbCritical),
                 boxCode + " : " + boxTitle);
    });
  };
  if (routine.report == Report::BoxThenLog) {
    if (box) showBox();
    if (log) writeLog();
  } else {
    if (log) writeLog();
    if (box) showBox();
  }
}

void ReportDataError(const std::string& code, const std::string& title, const std::string& message) {
  reportDataError({code, title, message});
}

void GetRetryCount() {
  runDataRoutine({"VM003", "Retrieval Error", "Could not retrieve key from Console."}, [] {
    dao::Database db = dao::OpenDatabase(ctx().HostSDatPath + "\\g_sdat.mdb", false, false);
    dao::Recordset rs = db.OpenRecordset("Select Value from Keys where Key = 'Retry_Count'");
    std::int16_t limit = 50;
    if (!rs.EOF_()) {
      const vb::Variant value = rs["Value"].Value();
      // The row is compared with the number 0 first; a text that is no number fails that test.
      bool zero = false;
      if (value.isString()) {
        const auto number = vb::parseNumber(value.asString());
        if (!number) throw vb::RuntimeError(vb::TypeMismatch);
        zero = *number == 0;
      } else if (!value.isNull()) {
        zero = value.numeric() == 0;
      }
      limit = zero ? 0 : vb::CInt(vb::Variant(vb::valOfPrefixed(value)));
    }
    rs.Close();
    db.Close();
    ctx().RetryLimit = limit;
  });
}

}  // namespace host
