#include "host/context.h"

namespace host {

namespace {
HostContext& instance() {
  static HostContext context;
  return context;
}
}  // namespace

HostContext& ctx() {
  return instance();
}

void resetContext() {
  instance() = HostContext{};
}

}  // namespace host
