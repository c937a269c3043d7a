// The tallimar program. `tallimar --serve` puts clsMain on the session bus and serves the host's
// calls on the one thread, between window events, until its bus connection closes; without it
// the program plays the host on a site folder (app/startup_profile.h).
#include <QApplication>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/bus.h"
#include "app/program.h"
#include "app/startup_profile.h"
#include "host/dateorder.h"
#include "vb/cnumbers.h"

int main(int argc, char** argv) {
  const bool serve = argc > 1 && std::strcmp(argv[1], "--serve") == 0;
  QApplication application(argc, argv);
  vb::useCNumbers();           // numbers in files, SQL and exports keep "." under any locale
  host::adoptUserDateOrder();  // every mode reads dates in the user's order, served requests too
  app::installProgram();
  if (serve) {
    if (!app::registerOnBus()) {
      std::fprintf(stderr, "tallimar: cannot take the name %s on the session bus\n", app::BusName);
      return 1;
    }
    // A bus that closed already (right after the name was taken) ends the service here.
    if (!app::quitWhenBusCloses()) return 0;
    // Boxes and windows that host requests show come and go; the last one closing must not end
    // the service, which lives until its bus closes (or Drop).
    QApplication::setQuitOnLastWindowClosed(false);
    return application.exec();
  }
  return app::playHost(std::vector<std::string>(argv + 1, argv + argc),
                       [&application] { return application.exec(); });
}
