#include "shared/plainnumber.h"

#include <charconv>
#include <cmath>

#include "shared/typedtext.h"

namespace shared {

std::optional<double> plainDecimal(std::string_view text) {
  // What a number box lets a user type (digits and one ".", blanks around), holding a digit.
  if (!typedNumber(text) || text.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
  while (text.front() == ' ') text.remove_prefix(1);
  while (text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace shared
