// The tallimar program. Until the host start-up is wired in, it builds and says so.
#include <cstdio>

int main() {
  std::puts("Tallimar: the start-up is not built yet; nothing to show.");
  return 1;
}
