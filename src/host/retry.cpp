/*
 * Runs database work as a routine: begin a transaction, do the operation, commit, and on an error
 * roll back and try again up to a limit. Running routines form a chain through innermostCall, and
 * each remembers which log lines and boxes its attempts showed, so that a retry does not repeat
 * them. Once a routine gives up, its error is logged or shown in a box; a box raised inside an
 * outer transaction is queued until no transaction is open.
 */
#include "host/retry.h"

#include <algorithm>
#include <exception>
#include <map>
#include <vector>

#include "dao/dao.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "host/waitingreports.h"
#include "hostlib/kelvast.h"
#include "siblings/sibling.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/error.h"

namespace host {

namespace {

// One running call of a data routine: its attempt and what its attempts showed.
struct RoutineCall {
  int attempt = 1;
  std::map<std::string, int> shownBefore;  // by earlier attempts, most in any one
  std::map<std::string, int> shownNow;     // by this attempt
  RoutineCall* outer = nullptr;
};

RoutineCall*& innermostCall() {
  static RoutineCall* call = nullptr;
  return call;
}

// Makes `call` the innermost running routine for its lifetime.
class CallScope {
 public:
  explicit CallScope(RoutineCall& call) {
    call.outer = innermostCall();
    innermostCall() = &call;
  }
  // Relies on scopes ending in reverse order of their start, so the innermost call is this scope's
  // own.
  ~CallScope() { innermostCall() = innermostCall()->outer; }
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;
};

void nextAttempt(RoutineCall& call) {
  // Keeps the highest count of any attempt: a text shown twice in attempt one and once in attempt
  // two stays at 2, so attempt three shows it only from the third time on.
  for (const auto& [text, count] : call.shownNow)
    call.shownBefore[text] = std::max(call.shownBefore[text], count);
  call.shownNow.clear();
  ++call.attempt;
}

// Whether the error being handled is another process's lock on a file.
bool lockConflict() {
  // Rethrows the exception being handled to look at its type, so this works only inside a catch
  // block; elsewhere the bare throw ends the program.
  try {
    throw;
  } catch (const dao::Error& e) {
    return e.Number() == 3218 || e.Number() == 3045;
  } catch (...) {
    return false;
  }
}

int attemptLimit(Retry retry, bool conflict) {
  switch (retry) {
    case Retry::Immediate:
      return 1;
    case Retry::Conflicts:
      // With RetryLimit 0 a lock conflict still gets a second attempt, while another error ends
      // the routine at once.
      return conflict ? std::max<int>(2, ctx().RetryLimit) : 1;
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

// Call it only from a catch block, as it rethrows the current exception to find its type. The
// handlers for the known libraries stand ahead of the one for std::exception, which gives a
// plainer text.
std::string handledErrorText() {
  try {
    throw;
  } catch (const dao::Error& e) {
    return e.Text();
  } catch (const vb::RuntimeError& e) {
    return std::string(vb::RuntimeError::source()) + ": " + std::to_string(e.number()) + ": " +
           e.description();
  } catch (const hostlib::Error& e) {
    return e.text();
  } catch (const siblings::Error& e) {
    return e.text();
  } catch (const std::exception& e) {
    return std::string(vb::RuntimeError::source()) + ": 0: " + e.what();
  } catch (...) {
    return std::string(vb::RuntimeError::source()) + ": 0: " + vb::errorDescription(0);
  }
}

namespace {
// Counts routines that gave up, not single failed attempts, and is never reset here.
int failuresSoFar = 0;

// Report boxes of routines that failed inside another routine's open attempt: shown once no
// attempt is open any more, in order.
struct WaitingBox {
  std::string prompt;
  int style;
  std::string title;
};
std::vector<WaitingBox>& waitingBoxes() {
  static std::vector<WaitingBox> boxes;
  return boxes;
}
}  // namespace

void showWaitingReports() {
  if (dao::InTransaction()) return;
  std::vector<WaitingBox> boxes;
  // The queue is emptied before the first box opens, so a call made while a box is up cannot show
  // the same reports again or alter the vector being walked.
  boxes.swap(waitingBoxes());
  for (const WaitingBox& box : boxes) ignoreErrors([&] { ui::MsgBox(box.prompt, box.style, box.title); });
}

int finalFailures() {
  return failuresSoFar;
}

void recordLastError() {
  ctx().LastError = handledErrorText();
}

// True means the operation was done; with handling Ignored it is whatever ignoreErrors returns.
// With NoHandler there is neither transaction nor retry, and errors pass to the caller. Otherwise
// the operation may run several times, so it must set its results afresh on each run.
bool runDataRoutine(const DataRoutine& routine, const std::function<void()>& operation) {
  if (routine.handling == Handling::NoHandler) {
    operation();
    return true;
  }
  if (routine.handling == Handling::Ignored) return ignoreErrors(operation);

  HostContext& c = ctx();
  c.RetryCount = 0;
  int failed = 0;  // this call's own count: a nested routine never touches it
  bool conflict = false;
  {
    RoutineCall call;
    CallScope scope(call);
    for (;;) {
      // Marks the queue's length, so that only reports added during this attempt are withdrawn if
      // it fails.
      const std::size_t waiting = waitingBoxes().size();
      try {
        dao::BeginTrans();
        operation();
        commitTransaction(routine.code.empty() ? "" : routine.code + " : " + routine.title);
        showWaitingReports();
        return true;
      } catch (...) {
        // The error text and the conflict test both need the exception still being handled, and
        // the rollback must come before the next BeginTrans.
        recordLastError();
        conflict = lockConflict();
        rollBack();
      }
      c.RetryCount = ++failed;
      // With a limit of 3 the third failure leaves the loop, so beforeRetry has run twice.
      if (failed >= attemptLimit(routine.retry, conflict)) break;
      // The reports of routines that failed inside this attempt go with it, as not shown: its
      // retry shows them if they fail again.
      for (std::size_t i = waiting; i < waitingBoxes().size(); ++i) {
        const WaitingBox& box = waitingBoxes()[i];
        const auto shown = call.shownNow.find("box\n" + box.title + "\n" + box.prompt);
        if (shown != call.shownNow.end() && shown->second > 0) --shown->second;
      }
      if (waitingBoxes().size() > waiting) waitingBoxes().resize(waiting);
      if (routine.beforeRetry) ignoreErrors(routine.beforeRetry);
      nextAttempt(call);
    }
  }
  // The scope above has closed, so the report counts towards the enclosing routine's attempt, if
  // there is one, and not towards this finished call.
  ++failuresSoFar;
  reportDataError(routine);
  showWaitingReports();
  return false;
}

void commitTransaction(const std::string& routine) {
  dao::CommitTrans();
  // An inner commit leaves the outer transaction open, so a warning is fetched only once the
  // outermost one is through.
  if (dao::InTransaction()) return;
  const std::string warning = dao::TakeCommitWarning();
  if (!warning.empty())
    WriteHostLog("WARNING: " + (routine.empty() ? "" : routine + " : ") +
                 "Changes saved; the database reported an error after saving them. (" + warning + ")");
}

void reportDataError(const DataRoutine& routine) {
  if (routine.report == Report::None) return;
  const bool log = routine.report != Report::BoxOnly && (!routine.logWhen || routine.logWhen());
  const bool box = routine.report != Report::LogOnly;
  const std::string boxCode = routine.boxCode.empty() ? routine.code : routine.boxCode;
  const std::string boxTitle = routine.boxTitle.empty() ? routine.title : routine.boxTitle;
  auto writeLog = [&] { WriteHostLog("ERROR: " + routine.code + " : " + routine.title); };
  auto showBox = [&] {
    const std::string title = boxCode + " : " + boxTitle;
    const std::string prompt = routine.message + "\r\n(" + ctx().LastError + ")";
    // The key must be built exactly as in runDataRoutine, which looks it up to take back boxes
    // that were queued but never shown.
    if (!showInAttempt("box\n" + title + "\n" + prompt)) return;
    const int style = ui::vbOKOnly | (routine.warningIcon ? ui::vbExclamation : ui::vbCritical);
    // Inside a caller's open attempt the box waits for that attempt to end.
    if (dao::InTransaction()) {
      waitingBoxes().push_back({prompt, style, title});
      return;
    }
    showWaitingReports();
    ignoreErrors([&] { ui::MsgBox(prompt, style, title); });
  };
  if (routine.report == Report::BoxThenLog) {
    if (box) showBox();
    if (log) writeLog();
  } else {
    if (log) writeLog();
    if (box) showBox();
  }
}

bool showInAttempt(const std::string& text) {
  RoutineCall* call = innermostCall();
  if (!call) return true;
  // If an earlier attempt showed the text once, the first time now gives 1 > 1 and is held back; a
  // second time gives 2 > 1 and is shown.
  const int now = ++call->shownNow[text];
  const auto before = call->shownBefore.find(text);
  return before == call->shownBefore.end() || now > before->second;
}

int currentAttempt() {
  return innermostCall() ? innermostCall()->attempt : 0;
}

void ReportDataError(const std::string& code, const std::string& title, const std::string& message) {
  reportDataError({code, title, message});
}

void GetRetryCount(Report report) {
  DataRoutine routine{"VM003", "Retrieval Error", "Could not retrieve key from Console."};
  routine.report = report;
  runDataRoutine(routine, [] {
    dao::Database db = dao::OpenDatabase(ctx().HostSDatPath + "\\g_sdat.mdb", false, false);
    dao::Recordset rs = db.OpenRecordset("Select Value from Keys where Key = 'Retry_Count'");
    // Used when the Keys table has no such row. RetryLimit changes only after the value was read
    // and converted, so a failed read keeps the earlier limit.
    std::int16_t limit = 50;
    if (!rs.EOF_()) {
      const vb::Variant value = rs["Value"].Value();
      // The row is compared with the number 0 first; a text that is no number fails that test.
      bool zero = false;
      if (value.isString()) {
        const auto number = vb::parseNumber(value.asString());
        // Text such as "abc" makes the attempt fail, while "0" gives a limit of 0, which
        // attemptLimit raises to at least one attempt.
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
