#include "browser/browserstate.h"

#include <algorithm>
#include <stdexcept>

#include "ui/form.h"
#include "vb/strings.h"

namespace browser {

BrowserState& state() {
  static BrowserState s;
  return s;
}

void resetState() {
  state() = BrowserState{};
}

ui::Form& browserWindow() {
  BrowserState& s = state();
  if (s.Window) return *s.Window;
  ui::Form* main = ui::formByName("frmMain");
  if (main == nullptr) throw std::logic_error("the main window is not registered");
  return *main;
}

namespace {

unsigned char folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

}  // namespace

std::string_view trimView(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool lessNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = folded(a[i]), y = folded(b[i]);
    if (x != y) return x < y;
  }
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string itemOfEntry(const std::string& entry) {
  const auto colon = entry.find(':');
  return vb::Trim(colon == std::string::npos ? std::string_view(entry)
                                             : std::string_view(entry).substr(0, colon));
}

}  // namespace browser
