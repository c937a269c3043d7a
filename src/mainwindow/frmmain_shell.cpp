/*
 * Works out the window's font sizes and caption as plain values and sets no control itself,
 * leaving that to the callers.
 */
#include "mainwindow/frmmain_shell.h"

#include "host/context.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace mainwindow {

using namespace host;

double fontSizeAtLoad(const vb::Variant& stored) {
  double size = 0;
  try {
    size = vb::valOfPrefixed(stored);
  } catch (...) {
    size = 0;
  }
  return size != 0 ? size : 8;
}

int fontSizeAfter(FontMenu item, double current) {
  // Halves go to the even neighbour before the step: 8.5 becomes 8, so Increase gives 9; 9.5
  // becomes 10 and gives 11.
  const int n = static_cast<int>(vb::roundHalfEven(current));
  switch (item) {
    case FontMenu::Increase:
      return n + 1 > 30 ? 30 : n + 1;
    case FontMenu::Decrease:
      return n - 1 < 2 ? 2 : n - 1;
    case FontMenu::Reset:
      return 8;
  }
  return 8;
}

std::string mainWindowCaption() {
  std::string caption = "KELVAST\u2122 Tallimar";
  if (!vb::Trim(ctx().SitePath).empty()) caption += " - " + ctx().HostSiteName;
  return caption;
}

}  // namespace mainwindow
