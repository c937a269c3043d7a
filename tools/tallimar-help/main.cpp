// tallimar-help DIR: writes the help files (main.pdf, mainad.pdf) into DIR.
#include <QGuiApplication>
#include <cstdio>

#include "guides.h"
#include "vb/cnumbers.h"

int main(int argc, char** argv) {
  // The guides are laid out with the window fonts, which need a GUI application; no screen is used.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  vb::useCNumbers();
  if (argc != 2) {
    std::fputs("usage: tallimar-help DIR\n", stderr);
    return 2;
  }
  if (!help::writeGuides(argv[1])) {
    std::fprintf(stderr, "tallimar-help: cannot write the help files into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
