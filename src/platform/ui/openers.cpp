/*
 * Keeps window openers in one map by name: setWindowOpener adds or replaces an entry, openWindow
 * looks it up and calls it, so wiring comes first.
 */
#include "ui/openers.h"

#include <map>

namespace ui {
namespace {

std::map<std::string, WindowOpener>& openers() {
  static std::map<std::string, WindowOpener> all;
  return all;
}

}  // namespace

void setWindowOpener(const std::string& name, WindowOpener open) {
  openers()[name] = std::move(open);
}

std::any openWindow(const std::string& name, const WindowArgs& args) {
  const auto it = openers().find(name);
  if (it == openers().end() || !it->second) return {};
  return it->second(args);
}

}  // namespace ui
