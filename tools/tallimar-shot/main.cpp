// tallimar-shot: renders a window of the system to a PNG file without a screen.
//   tallimar-shot --list
//   tallimar-shot frmMain main.png [--dpi 120] [--size 13875x9360]
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "app/windowopeners.h"
#include "host/dateorder.h"
#include "ui/form.h"
#include "ui/screen.h"
#include "vb/cnumbers.h"

namespace {

int usage() {
  std::fputs(
      "usage: tallimar-shot --list\n"
      "       tallimar-shot <window> <file.png> [--dpi 96|120] [--size <width>x<height>]\n"
      "  window: a window's name (frmMain); sizes in twips\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Must precede the QApplication, which picks its platform when constructed; a value already set
  // is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  vb::useCNumbers();
  app::installWindowOpeners();
  host::adoptUserDateOrder();
  if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
    for (const std::string& name : ui::registeredForms()) std::printf("%s\n", name.c_str());
    return 0;
  }
  if (argc < 3) return usage();
  const std::string name = argv[1], file = argv[2];
  double width = -1, height = -1;
  for (int i = 3; i + 1 < argc; i += 2) {
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--dpi") {
      // An inch has 1440 twips, so 120 dpi gives 1440 / 120 = 12 per pixel and 96 gives 15, which
      // any other value gets too. A width of 13875 twips is 925 pixels at 15.
      const int tpp = value == "120" ? 12 : 15;
      ui::setTwipsPerPixel(tpp, tpp);
    } else if (option == "--size" && std::sscanf(value.c_str(), "%lfx%lf", &width, &height) == 2) {
    } else {
      return usage();
    }
  }
  ui::Form* form = ui::formByName(name);
  if (form == nullptr) {
    std::fprintf(stderr, "tallimar-shot: no window named %s (--list shows them)\n", name.c_str());
    return 1;
  }
  try {
    // Without --size both stay at -1 and the window keeps its own size.
    if (width > 0 && height > 0) form->Move(0, 0, width, height);
    form->Show();
    // Lets pending events run before the snapshot is taken.
    ui::DoEvents();
    if (!ui::saveSnapshot(*form, file)) {
      std::fprintf(stderr, "tallimar-shot: cannot write %s\n", file.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    // A window that throws while opening ends in a message and exit code 1, whereas wrong
    // arguments give 2.
    std::fprintf(stderr, "tallimar-shot: %s: %s\n", name.c_str(), e.what());
    return 1;
  }
  return 0;
}
