/*
 * Turns outside text into a number or a refusal message. plainDecimal parses, plainCost adds the
 * upper limit, and costBoxRefusal uses both to tell text that is no number from a number that is
 * too large. The TextBox overload asks the box first and checks its text only once edited.
 */
#include "shared/plainnumber.h"

#include <charconv>
#include <cmath>

#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "vb/format.h"

namespace shared {

std::optional<double> plainDecimal(std::string_view text) {
  // What a number box lets a user type (digits and one ".", blanks around), holding a digit.
  if (!typedNumber(text) || text.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
  while (text.front() == ' ') text.remove_prefix(1);
  while (text.back() == ' ') text.remove_suffix(1);
  double value = 0;
  // Parsing can stop before the end of the text, so the next line also requires that all of it was
  // used.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

bool belowLimitAsStored(double value) {
  return vb::roundHalfAway(value, 3) < ExactLimit;
}

std::optional<double> plainCost(std::string_view text) {
  const std::optional<double> value = plainDecimal(text);
  if (!value || !belowLimitAsStored(*value)) return std::nullopt;
  return value;
}

std::string costLimitRefusal() {
  return "Please enter a cost below " + ui::shownFigure("100,000,000,000") + ".";
}

std::optional<std::string> costBoxRefusal(std::string_view text, bool emptyAllowed) {
  if (!typedNumber(text)) return kNumberRefusal;
  if (plainCost(text)) return std::nullopt;
  // plainCost has refused the text by now, so a plain decimal here is too large: "100000000000"
  // gets the limit message, "." ends at kNumberRefusal.
  if (plainDecimal(text)) return costLimitRefusal();
  // What typing leaves without a digit: an empty box.
  if (emptyAllowed && text.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
  return kNumberRefusal;
}

std::optional<std::string> costBoxRefusal(const ui::TextBox& box, bool emptyAllowed) {
  if (auto refusal = box.FigureRefusal()) return refusal;
  if (!box.Edited()) return std::nullopt;
  return costBoxRefusal(box.Text(), emptyAllowed);
}

}  // namespace shared
