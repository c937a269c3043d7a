// Texts of numbers and dates in one format, kept for the values formatted lately: a run of many
// records formats the same few quantities, costs and times again and again.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "vb/dates.h"

namespace shared {

class FormatMemo {
 public:
  explicit FormatMemo(const char* mask) : mask_(mask) {}
  // vb::Format of the number, or of the date and time.
  const std::string& text(double value);
  const std::string& text(vb::DateTime when);

 private:
  const char* mask_;
  std::unordered_map<std::uint64_t, std::string> numbers_, dates_;  // by the value's bits
};

}  // namespace shared
