// The runtime error number a call raises, 0 when it raises none.
#pragma once

#include <functional>

#include "vb/error.h"

namespace vb {

inline int errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace vb
