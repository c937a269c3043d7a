#include "app/program.h"

#include "app/windowopeners.h"
#include "host/retry.h"
#include "mainwindow/install.h"
#include "ui/handlererrors.h"

namespace app {

void installProgram() {
  installStartup();
  mainwindow::installMainWindow();
  installWindowOpeners();
  // A handler's error that the window layer shows is named as the program's reports name it.
  ui::setErrorText(host::handledErrorText);
}

}  // namespace app
