// The alerts area's own state: which notification rule the recipient window edits, the pause
// after each notification rule row, and the bookkeeping that keeps a retried attempt from
// raising an alert or sending an e-mail twice.
#pragma once

#include <map>
#include <string>

namespace alerts {

struct AlertsState {
  std::string
      NotifyRuleSel;  // "0" to "3": the rule ('REORDERPT', 'RECITEM', 'OUTITEM', 'XFERITEM') being edited
  int NotifyPauseMs = 300;  // pause after every notification rule row
};

// The one alerts state of the process.
AlertsState& alertState();
// Back to the fresh-process state (tests).
void resetAlertState();

// The notification rules, numbered as NotifyRuleSel numbers them.
inline constexpr const char* NotifyRuleNames[] = {"REORDERPT", "RECITEM", "OUTITEM", "XFERITEM"};

// What the attempts of one retried routine have already delivered outside the databases (host
// alerts, e-mails): a delivery that an earlier attempt completed is not made again when the
// routine runs its work again from the start. Deliveries are keyed by what they carry, and
// counted, so that two equal rows still give two deliveries.
class DeliveredOnce {
 public:
  // Call at the start of every attempt.
  void startAttempt() { seen_.clear(); }
  // True when this occurrence of `key` in the present attempt is still to be delivered.
  bool pending(const std::string& key) { return ++seen_[key] > done_[key]; }
  // The occurrence just checked with pending() was delivered.
  void delivered(const std::string& key) { done_[key] = seen_[key]; }

 private:
  std::map<std::string, int> seen_, done_;
};

}  // namespace alerts
