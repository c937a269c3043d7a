/*
 * Keeps the current write and permission test in two process-wide slots, which WithMovement fills
 * on construction and puts back on destruction, so scopes must end in reverse order.
 */
#include "shared/withmovement.h"

#include <utility>

namespace shared {

namespace {

std::function<void()>& current() {
  static std::function<void()> write;
  return write;
}

std::function<bool()>& currentAllowed() {
  static std::function<bool()> allowed;
  return allowed;
}

}  // namespace

// An inner scope without `allowed` sets an empty test, which suspends the outer one until it ends.
WithMovement::WithMovement(std::function<void()> write, std::function<bool()> allowed)
    : previous_(std::exchange(current(), std::move(write))),
      previousAllowed_(std::exchange(currentAllowed(), std::move(allowed))) {}

WithMovement::~WithMovement() {
  current() = std::move(previous_);
  currentAllowed() = std::move(previousAllowed_);
}

bool movementAllowed() {
  return !currentAllowed() || currentAllowed()();
}

void movementWritten() {
  if (current()) current()();
}

}  // namespace shared
