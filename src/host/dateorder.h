// The date order of the process. It is taken from the user's short-date pattern when the process
// starts, whatever it starts for (the main window, serving the host, a tool); a host request that
// brings its own order switches it for that call only.
#pragma once

namespace host {

// Sets MonthFirst from the user's short-date pattern.
void adoptUserDateOrder();

// MonthFirst (and with it the language runtime's and the SQL layer's reading of date texts) set
// for the life of the scope; the order before it comes back when the scope ends.
class DateOrderScope {
 public:
  explicit DateOrderScope(bool monthFirst);
  ~DateOrderScope();
  DateOrderScope(const DateOrderScope&) = delete;
  DateOrderScope& operator=(const DateOrderScope&) = delete;

 private:
  bool before_;
};

}  // namespace host
