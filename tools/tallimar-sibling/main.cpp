// tallimar-sibling NAME --program DIR --data DIR [--outbox DIR] [--nothing] [--fail-mail-to ADDR]
//   [--hold-telling]
// Registers NAME (a sibling's class name, e.g. "dravlin.clsmain") on the session bus and serves
// its object /clsMain until terminated.
#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>
#include <memory>

#include "standin.h"
#include "vb/cnumbers.h"

int main(int argc, char** argv) {
  // With a display the stand-in shows its screens (the work orders of an item) in windows.
  const bool display =
      !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  std::unique_ptr<QCoreApplication> application;
  if (display)
    application = std::make_unique<QApplication>(argc, argv);
  else
    application = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication& app = *application;
  vb::useCNumbers();
  QCommandLineParser parser;
  parser.setApplicationDescription("A stand-in sibling add-in on the session bus.");
  parser.addHelpOption();
  parser.addPositionalArgument("NAME", "the sibling's class name, used as its bus name");
  const QCommandLineOption program("program", "the folder CLOC answers", "DIR");
  const QCommandLineOption data("data", "the folder DLOC answers", "DIR");
  const QCommandLineOption outbox("outbox", "the folder SendMail writes .eml files into", "DIR");
  const QCommandLineOption nothing("nothing", "the screens answer 0: nothing to show");
  const QCommandLineOption failMailTo("fail-mail-to", "SendMail to this address fails as a call", "ADDR");
  const QCommandLineOption holdTelling("hold-telling",
                                       "the first SetOverride is answered when the next call arrives");
  parser.addOptions({program, data, outbox, nothing, failMailTo, holdTelling});
  parser.process(app);
  if (parser.positionalArguments().size() != 1 || !parser.isSet(program) || !parser.isSet(data)) {
    std::fputs("usage: tallimar-sibling NAME --program DIR --data DIR [--outbox DIR]\n", stderr);
    return 2;
  }
  const QString name = parser.positionalArguments().constFirst();

  QDBusConnection bus = QDBusConnection::sessionBus();
  StandInSibling sibling(name, parser.value(program), parser.value(data), parser.value(outbox),
                         parser.isSet(nothing), parser.value(failMailTo), parser.isSet(holdTelling));
  if (!bus.registerVirtualObject("/clsMain", &sibling) || !bus.registerService(name)) {
    std::fprintf(stderr, "tallimar-sibling: cannot register %s on the session bus\n", qPrintable(name));
    return 1;
  }
  return app.exec();
}
