// Windows that an area opens without including the area that holds them. The top of the program
// wires each such window's opener by name at start-up (an area sees only the areas below it);
// a caller opens the window through openWindow with its arguments and reads back what it answers.
#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace ui {

using WindowArgs = std::vector<std::any>;
using WindowOpener = std::function<std::any(const WindowArgs& args)>;

void setWindowOpener(const std::string& name, WindowOpener open);
// Opens the named window and returns its opener's answer; an empty answer when nothing is wired
// under that name.
std::any openWindow(const std::string& name, const WindowArgs& args = {});

// Argument `index` as T; T{} when it is missing or of another type.
template <class T>
T windowArg(const WindowArgs& args, std::size_t index) {
  if (index >= args.size()) return T{};
  if (const T* value = std::any_cast<T>(&args[index])) return *value;
  return T{};
}

// The answer as T; T{} when it is empty or of another type.
template <class T>
T windowAnswer(const std::any& answer) {
  if (const T* value = std::any_cast<T>(&answer)) return *value;
  return T{};
}

}  // namespace ui
