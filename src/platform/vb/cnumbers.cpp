/*
 * Keeps number text in the C form in two ways. One sets LC_NUMERIC, for the process or for a
 * single thread; the other converts with to_chars and from_chars, which ignore locales. A scope
 * must end on the thread that began it, and nested scopes in reverse order.
 */
#include "vb/cnumbers.h"

#include <locale.h>

#include <charconv>
#include <cmath>

namespace vb {

void useCNumbers() {
  ::setlocale(LC_NUMERIC, "C");
}

CNumbersScope::CNumbersScope() : previous_(nullptr), own_(nullptr) {
  locale_t base = ::duplocale(LC_GLOBAL_LOCALE);
  // On success newlocale takes over base, so only the failure path frees it.
  locale_t own = base ? ::newlocale(LC_NUMERIC_MASK, "C", base) : static_cast<locale_t>(nullptr);
  if (own == static_cast<locale_t>(nullptr)) {
    if (base) ::freelocale(base);
    // Without a locale of its own the thread follows the process, whose numbers useCNumbers keeps.
    return;
  }
  own_ = own;
  previous_ = ::uselocale(own);
}

CNumbersScope::~CNumbersScope() {
  // Null means the constructor switched nothing. Otherwise the thread must leave own_ before it is
  // freed.
  if (own_ == nullptr) return;
  ::uselocale(static_cast<locale_t>(previous_));
  ::freelocale(static_cast<locale_t>(own_));
}

std::string cNumberText(double value, int significant) {
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significant);
  return std::string(buf, res.ptr);
}

std::optional<double> cNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars takes no sign of its own here: "+-1" and "--1" are no numbers.
  if (text.empty() || !(text.front() == '.' || (text.front() >= '0' && text.front() <= '9')))
    return std::nullopt;
  double value = 0;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" stops before the end and "1e999" is out of range, so both give nullopt.
  if (res.ec != std::errc() || res.ptr != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return negative ? -value : value;
}

}  // namespace vb
