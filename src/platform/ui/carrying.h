// The program's context a window carries. The program (not this layer) has contexts of its own:
// the values one piece of work runs under. A window belongs to the piece of work that loaded or
// showed it until it is unloaded or that work is over: ui::form<T>() hands each piece of work its
// own instance of a window that is open for another (a window marked SingleInstance=1 aside).
// A shown window keeps the context it was shown in, and each of its event handlers runs in that
// context, so that a window left open by one piece of work goes on working for it after that work
// has ended; showing it again for other work only brings it to the front. Where the program says
// so, a later piece of work takes over a window that ended work left open (the next request that
// views the same thing refills the one window rather than opening another over it). A timer keeps
// the context it was started in. Without a program's hooks (the layer's own tests), nothing is
// carried and every window has one instance.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

struct Carrying {
  // The program's context now (nullptr: none to carry).
  std::function<std::shared_ptr<void>()> capture;
  // Runs `handler` in `context`, then puts back the one before.
  std::function<void(const std::shared_ptr<void>& context, const std::function<void()>& handler)> run;
  // What a window working in `context` adds to its caption ("" for nothing): the site it works on
  // where that is not the main window's.
  std::function<std::string(const std::shared_ptr<void>& context)> caption;
  // Whether the work of `asker` takes over a window that the work of `holder` has open (none:
  // never). The window then works for `asker`: its handlers run in that context and its caption
  // says so.
  std::function<bool(const std::shared_ptr<void>& holder, const std::shared_ptr<void>& asker)> takesOver;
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
// Whether `asker` takes over a window that `holder` has open.
bool takesOver(const std::shared_ptr<void>& holder, const std::shared_ptr<void>& asker);
// The caption of a window working in `context`.
std::string captionIn(const std::shared_ptr<void>& context, const std::string& caption);
}  // namespace detail

}  // namespace ui
