// The "Name=value;Name=value" settings of layout tables.
#pragma once

#include <string_view>

namespace ui {

// Calls f with each name and value in order, as views into the caller's text. Empty items are
// skipped and a name without '=' gets "1": "A=2;;B" gives A with 2, then B with 1.
template <class F>
void forEachSetting(std::string_view settings, F&& f) {
  while (!settings.empty()) {
    const auto end = settings.find(';');
    std::string_view item = settings.substr(0, end);
    settings = end == std::string_view::npos ? std::string_view{} : settings.substr(end + 1);
    const auto eq = item.find('=');
    if (item.empty()) continue;
    if (eq == std::string_view::npos)
      f(item, std::string_view{"1"});
    else
      f(item.substr(0, eq), item.substr(eq + 1));
  }
}

}  // namespace ui
