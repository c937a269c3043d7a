// The reorder-request queue: a window that is never shown, whose list holds the reorder-request
// lines that the low-quantity check queued, and whose timer hands them one by one to the
// purchasing add-in's invOrder, then unloads the window.
#pragma once

#include <set>
#include <string>

#include "ui/form.h"

namespace workorders {

class frmOrderReq : public ui::Form {
 public:
  frmOrderReq();
  // The timer's run: sends every line the list held when it started.
  void Timer1_Timer();
};

// The items (upper-cased and trimmed) whose reorder request the purchasing add-in took while this
// program runs and that have not been found above their reorder point since: their request is
// still waiting, so the low-quantity check queues none again until the item is no longer low.
std::set<std::string>& requestsWaiting();

}  // namespace workorders
