/*
 * Holds one set of hooks for the whole program and one slot for the next event's context. The
 * helpers in detail ask the hooks and fall back to plain behaviour where a hook is unset.
 */
#include "ui/carrying.h"

#include <utility>

namespace ui {

namespace {

Carrying& hooks() {
  static Carrying h;
  return h;
}

std::shared_ptr<void>& chosen() {
  static std::shared_ptr<void> context;
  return context;
}

}  // namespace

void setCarrying(Carrying h) {
  hooks() = std::move(h);
}

namespace detail {

std::shared_ptr<void> captureContext() {
  return hooks().capture ? hooks().capture() : nullptr;
}

void runCarried(const std::shared_ptr<void>& context, const std::function<void()>& handler) {
  if (context && hooks().run)
    hooks().run(context, handler);
  else
    handler();
}

void chooseEventContext(std::shared_ptr<void> context) {
  chosen() = std::move(context);
}

// Taking the context also empties the slot, so it serves one event and a second call gets nullptr.
std::shared_ptr<void> takeEventContext() {
  return std::exchange(chosen(), nullptr);
}

// The hook is asked only about two different contexts, neither of them null.
bool takesOver(const std::shared_ptr<void>& holder, const std::shared_ptr<void>& asker) {
  return holder && asker && holder != asker && hooks().takesOver && hooks().takesOver(holder, asker);
}

std::string captionIn(const std::shared_ptr<void>& context, const std::string& caption) {
  if (!context || !hooks().caption) return caption;
  const std::string added = hooks().caption(context);
  if (added.empty()) return caption;
  return caption.empty() ? added : caption + " " + added;
}

}  // namespace detail

}  // namespace ui
