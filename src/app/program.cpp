#include "app/program.h"

#include "app/windowopeners.h"
#include "mainwindow/install.h"

namespace app {

void installProgram() {
  installStartup();
  mainwindow::installMainWindow();
  installWindowOpeners();
}

}  // namespace app
