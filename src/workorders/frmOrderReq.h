// The reorder-request queue: a window that is never shown, whose list holds the reorder-request
// lines that the low-quantity check queued, and whose timer hands them one by one to the
// purchasing add-in's invOrder, then unloads the window.
#pragma once

#include <string>
#include <vector>

#include "ui/form.h"

namespace workorders {

class frmOrderReq : public ui::Form {
 public:
  frmOrderReq();
  // The timer's run: sends every line the list held when it started.
  void Timer1_Timer();
};

// The lines in the queue's list (replacing what it held) and its timer started.
void QueueReorderRequests(const std::vector<std::string>& lines);

}  // namespace workorders
