// What the two import windows share: the header pictures copied from the main window, the choice
// of the file to import, and the guard that keeps a run from starting while one is under way.
#pragma once

#include <functional>
#include <string>

#include "ui/form.h"

namespace bulk {

// On load: the main window's logo into Picture3 and its fade picture into Picture11, Picture4
// and Picture2; at 120 dpi the banner Picture1 moves to the top right.
void dressImportWindow(ui::Form& w);

// The open dialog cd1 of the window for a file whose name ends in `extension` (".CSV", any letter
// case): preset to "*" + extension, the filter text, the title "Select Import File:" and the
// program folder. The path as chosen, trimmed: the file system tells letter cases apart and the
// run reads the file through its mount, so it is neither upper-cased nor turned into a network
// name. "" when the dialog was cancelled or the name refused ("Invalid template format selected."
// shown).
std::string chooseImportFile(ui::Form& w, const std::string& extension, const std::string& filter);

// An event handler of an import window that ends quietly when it raises an error: an exception
// cannot pass through the window system's event loop, it would end the program.
std::function<void()> guarded(std::function<void()> handler);

// Marks a run under way for its lifetime; when one already was, acquired() is false and it
// marks nothing.
class RunGuard {
 public:
  explicit RunGuard(bool& running) : running_(running), acquired_(!running) { running_ = true; }
  ~RunGuard() {
    if (acquired_) running_ = false;
  }
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;
  bool acquired() const { return acquired_; }

 private:
  bool& running_;
  bool acquired_;
};

}  // namespace bulk
