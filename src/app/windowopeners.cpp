#include "app/windowopeners.h"

#include "ui/openers.h"

namespace app {

void installWindowOpeners() {}

}  // namespace app
