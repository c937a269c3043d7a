#include "shared/withmovement.h"

#include <utility>

namespace shared {

namespace {

std::function<void()>& current() {
  static std::function<void()> write;
  return write;
}

}  // namespace

WithMovement::WithMovement(std::function<void()> write) : previous_(std::exchange(current(), std::move(write))) {}

WithMovement::~WithMovement() {
  current() = std::move(previous_);
}

void movementWritten() {
  if (current()) current()();
}

}  // namespace shared
