// tallimar-demo DIR: builds the demo site in DIR (see demosite.h).
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "demosite.h"
#include "vb/cnumbers.h"

int main(int argc, char** argv) {
  // The help files are laid out with the window fonts, which need a GUI application; no screen is used.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vb::useCNumbers();
  if (argc != 2) {
    std::fputs("usage: tallimar-demo DIR\n", stderr);
    return 2;
  }
  try {
    demo::buildDemoSite(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tallimar-demo: %s\n", e.what());
    return 1;
  }
  std::printf("tallimar-demo: demo site created in %s\n", argv[1]);
  return 0;
}
