// The retry-and-log convention that every data routine follows: each attempt runs inside one
// workspace transaction (a failed attempt leaves nothing written), a failed attempt records
// LastError and the whole operation runs again until the attempt limit; then one host log line
// and one message box report it. Each call keeps its own attempt count, so a routine nested in
// another never disturbs its caller's retries; the program-wide RetryCount and LastError are
// still updated.
//
// Usage:
//   bool ok = host::runDataRoutine({"VM003", "Retrieval Error", "Could not retrieve key from Console."},
//                                  [&] { ... dao calls ... });
//   // fixed limit of 50, no report; the caller answers "ERROR" when ok is false:
//   bool ok = host::runDataRoutine({.retry = host::Retry::FixedLimit, .report = host::Report::None}, fn);
#pragma once

#include <functional>
#include <string>

namespace host {

// How many attempts a routine makes.
enum class Retry {
  Limit,       // RetryLimit attempts (at least one)
  Immediate,   // one attempt, then the report
  FixedLimit,  // 50 attempts whatever RetryLimit is
  Conflicts,   // one attempt, but RetryLimit (at least two) while attempts fail on another
               // process's lock
};

// What the report step does after the last failed attempt.
enum class Report {
  LogThenBox,  // the standard order
  BoxThenLog,  // box first
  LogOnly,
  BoxOnly,
  None,  // nothing reported; the routine answers with its own value (fixed limit)
};

// How errors are handled at all.
enum class Handling {
  Retried,    // the convention above
  Ignored,    // one attempt, errors swallowed: no retry, no log, no box, LastError untouched
  NoHandler,  // one plain call: an error passes to the caller; what was written stays
};

constexpr int FixedRetryLimit = 50;

// How many data routines have given up after their last attempt so far.
int finalFailures();

struct DataRoutine {
  std::string code{};     // "VM003"
  std::string title{};    // "Retrieval Error"
  std::string message{};  // box text above the "(LastError)" line
  Retry retry = Retry::Limit;
  Report report = Report::LogThenBox;
  Handling handling = Handling::Retried;
  bool warningIcon = false;  // exclamation icon instead of the critical one
  // Two titles: when set, the box is titled with these instead of code + " : " + title.
  std::string boxCode{};
  std::string boxTitle{};
  // Log skipped by option: when set and it answers false, the log line is not written.
  std::function<bool()> logWhen{};
  // Called before each retry after a failed attempt (e.g. to clear what the attempt filled).
  std::function<void()> beforeRetry{};
};

// Runs the operation under the convention. True when an attempt succeeded; false after the
// report (or, for Handling::Ignored, after the swallowed error). Handling::NoHandler rethrows.
bool runDataRoutine(const DataRoutine& routine, const std::function<void()>& operation);

// Commits the open transaction (dao::CommitTrans). A commit that took effect though the
// database reported an error after it is done, never failed (a retry would do the work twice):
// the error goes to the host log as a warning, after `routine` ("code : title") when given.
void commitTransaction(const std::string& routine = {});

// The report step: "ERROR: " + code + " : " + title to the host log, then the critical box
// titled code + " : " + title with message, CR LF and "(" LastError ")".
void ReportDataError(const std::string& code, const std::string& title, const std::string& message);
// The same with every variant of the report step applied.
void reportDataError(const DataRoutine& routine);

// Runs one statement with errors ignored; false when it failed.
inline bool ignoreErrors(const std::function<void()>& statement) {
  try {
    statement();
    return true;
  } catch (...) {
    return false;
  }
}

// What an attempt shows outside the databases (host log lines, message boxes) is not undone when
// the attempt rolls back, so its retry does not show it again. True when `text` is to be shown:
// always outside a data routine; inside one, unless an earlier attempt of the same call showed it
// (as often). WriteHostLog and the report step ask this themselves; a routine asks it before a
// box of its own.
bool showInAttempt(const std::string& text);
// The attempt (1, 2, ...) of the innermost data routine now running; 0 outside any.
int currentAttempt();

// The error being handled (inside a catch block) as "source: number: description"; LastError
// is left as it is.
std::string handledErrorText();
// Records that text of the error being handled in LastError.
void recordLastError();

// Loads RetryLimit from the Keys row "Retry_Count" of the host's g_sdat.mdb (VM003 on failure,
// reported as `report` says).
void GetRetryCount(Report report = Report::LogThenBox);

}  // namespace host
