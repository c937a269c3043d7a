// The program's context a window carries. The program (not this layer) has contexts of its own:
// the values one piece of work runs under. A window keeps the context that was the program's when
// it was shown, and each of its event handlers runs in that context, so that a window left open
// by one piece of work goes on working for it after that work has ended. A timer keeps the one it
// was started in. Without a program's hooks (the layer's own tests), nothing is carried.
#pragma once

#include <functional>
#include <memory>

namespace ui {

struct Carrying {
  // The program's context now (nullptr: none to carry).
  std::function<std::shared_ptr<void>()> capture;
  // Runs `handler` in `context`, then puts back the one before.
  std::function<void(const std::shared_ptr<void>& context, const std::function<void()>& handler)> run;
};

void setCarrying(Carrying hooks);

namespace detail {
std::shared_ptr<void> captureContext();
// Runs the handler in `context` (at once when there is none or no hooks).
void runCarried(const std::shared_ptr<void>& context, const std::function<void()>& handler);
// The context the next dispatched event runs in, in place of its window's (a timer's own); taken
// by that dispatch.
void chooseEventContext(std::shared_ptr<void> context);
std::shared_ptr<void> takeEventContext();
}  // namespace detail

}  // namespace ui
