/*
 * Formats a value on its first request and answers repeats from a map, one for numbers and one for
 * dates.
 */
#include "shared/formatmemo.h"

#include <bit>

#include "vb/format.h"

namespace shared {

namespace {

constexpr std::size_t kKept = 4096;

template <typename Value>
const std::string& remembered(std::unordered_map<std::uint64_t, std::string>& texts, double key, Value value,
                              const char* mask) {
  // Comparing bits lets a NaN find its own entry again; 0 and -0 get separate ones.
  const auto bits = std::bit_cast<std::uint64_t>(key);
  if (const auto it = texts.find(bits); it != texts.end()) return it->second;
  // Emptying the map at 4096 texts bounds its size but ends references returned earlier, so a text
  // to be kept must be copied.
  if (texts.size() >= kKept) texts.clear();
  return texts[bits] = vb::Format(vb::Variant(value), mask);
}

}  // namespace

const std::string& FormatMemo::text(double value) {
  return remembered(numbers_, value, value, mask_);
}

const std::string& FormatMemo::text(vb::DateTime when) {
  return remembered(dates_, when.serial, when, mask_);
}

}  // namespace shared
