/*
 * Converts between twips and pixels, sets the program-wide mouse pointer, runs queued events and
 * maps colour numbers to QColor. The conversions share one process-wide density, fixed on first
 * use or by setTwipsPerPixel, so a change alters later results but not those already computed.
 * DoEvents first has reportWaitInAttempt complain about an open transaction, unless a YieldingRun
 * is alive, and then processes events.
 */
#include "ui/screen.h"

#include <QApplication>
#include <QColor>
#include <QCursor>
#include <QPalette>
#include <QScreen>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "dao/dao.h"
#include "platform/platform.h"
#include "ui/handlererrors.h"
#include "ui/waitguard.h"

namespace ui {
namespace {

struct Density {
  int x = 0;  // 0: not set yet, taken from the screen on first use
  int y = 0;
};

Density& density() {
  static Density d;
  // 0 marks a density not read yet. Without a QGuiApplication or a usable dpi, 15 is stored and
  // stays, so the first call belongs after the application exists. At 144 dpi, 1440 / 144 gives
  // 10.
  if (d.x == 0) {
    int tpp = 15;
    if (const QScreen* s = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                               ? QGuiApplication::primaryScreen()
                               : nullptr) {
      const double dpi = s->logicalDotsPerInchX();
      if (dpi > 0) tpp = static_cast<int>(std::lround(1440.0 / dpi));
    }
    d.x = d.y = tpp;
  }
  return d;
}

int pointerKind = vbDefault;

}  // namespace

int TwipsPerPixelX() {
  return density().x;
}
int TwipsPerPixelY() {
  return density().y;
}
void setTwipsPerPixel(int x, int y) {
  // Never stores 0, which would make density() read the screen again and which the conversions
  // divide by.
  density().x = x > 0 ? x : 15;
  density().y = y > 0 ? y : 15;
}

std::int32_t TwipsToPixels(std::int32_t twips, std::int32_t vertical) {
  const int tpp = vertical != 0 ? TwipsPerPixelY() : TwipsPerPixelX();
  if (tpp <= 0) return 0;
  const double pixelsPerInch = 1440.0 / tpp;
  // Unlike in toPixelsX, an exact half goes to the even neighbour: at 12 twips per pixel, 30 twips
  // are 2.5 pixels, 2 here but 3 there.
  return static_cast<std::int32_t>(std::nearbyint(twips / 1440.0 * pixelsPerInch));  // halves to even
}

int toPixelsX(double twips) {
  return static_cast<int>(std::lround(twips / TwipsPerPixelX()));
}
int toPixelsY(double twips) {
  return static_cast<int>(std::lround(twips / TwipsPerPixelY()));
}
double fromPixelsX(int pixels) {
  return static_cast<double>(pixels) * TwipsPerPixelX();
}
double fromPixelsY(int pixels) {
  return static_cast<double>(pixels) * TwipsPerPixelY();
}

double ScreenWidth() {
  return fromPixelsX(platform::screenPixels().width);
}
double ScreenHeight() {
  return fromPixelsY(platform::screenPixels().height);
}

int cursorShapeOf(int pointer) {
  switch (pointer) {
    case 2:
      return Qt::CrossCursor;
    case vbIbeam:
      return Qt::IBeamCursor;
    case 5:
    case 15:
      return Qt::SizeAllCursor;
    case 6:
      return Qt::SizeBDiagCursor;
    case 7:
      return Qt::SizeVerCursor;
    case 8:
      return Qt::SizeFDiagCursor;
    case 9:
      return Qt::SizeHorCursor;
    case 10:
      return Qt::UpArrowCursor;
    case vbHourglass:
      return Qt::WaitCursor;
    case 12:
      return Qt::ForbiddenCursor;
    case 13:
      return Qt::BusyCursor;
    case 14:
      return Qt::WhatsThisCursor;
    case vbCustom:
      return Qt::PointingHandCursor;
    default:
      return Qt::ArrowCursor;
  }
}

void setScreenMousePointer(int pointer) {
  if (pointer == pointerKind) return;
  // Qt stacks override cursors; popping the old one before pushing the next keeps at most one from
  // here, so going back to vbDefault leaves none behind.
  if (pointerKind != vbDefault) QApplication::restoreOverrideCursor();
  pointerKind = pointer;
  if (pointer != vbDefault)
    QApplication::setOverrideCursor(static_cast<Qt::CursorShape>(cursorShapeOf(pointer)));
}
int ScreenMousePointer() {
  return pointerKind;
}

namespace {

WaitInAttemptHandler& waitHandler() {
  static WaitInAttemptHandler handler;
  return handler;
}
int yieldingRuns = 0;

}  // namespace

void setWaitInAttemptHandler(WaitInAttemptHandler handler) {
  waitHandler() = std::move(handler);
}

bool reportWaitInAttempt(const std::string& what) {
  if (!dao::InTransaction()) return false;
  const std::string text = what + " inside an open data attempt";
  // With a transaction open the result is true whether a handler took the text or it went to
  // stderr; without a handler, a build lacking NDEBUG aborts instead of returning.
  if (const WaitInAttemptHandler& handler = waitHandler()) {
    handler(text);
    return true;
  }
  std::fprintf(stderr, "tallimar: %s\n", text.c_str());
#ifndef NDEBUG
  std::abort();
#endif
  return true;
}

YieldingRun::YieldingRun() {
  // A count, not a flag, so nested runs keep DoEvents from reporting until the last one ends.
  ++yieldingRuns;
}
YieldingRun::~YieldingRun() {
  --yieldingRuns;
}

void DoEvents() {
  if (yieldingRuns == 0) reportWaitInAttempt("DoEvents");
  const detail::WaitTurn turn;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QColor toQColor(std::int32_t colour) {
  // Unsigned, so the high bit is an ordinary bit to test. When it is clear, red is the low byte:
  // 0x0000FF is pure red, 0xFF0000 pure blue.
  const auto u = static_cast<std::uint32_t>(colour);
  if (u & 0x80000000u) {
    // System colours: the index in the low byte picks a role of the palette.
    const QPalette pal = QApplication::palette();
    switch (u & 0xFFu) {
      case 5:
        return pal.color(QPalette::Base);  // window background
      case 8:
        return pal.color(QPalette::Text);  // window text
      case 13:
        return pal.color(QPalette::Highlight);  // highlight
      case 14:
        return pal.color(QPalette::HighlightedText);
      case 18:
        return pal.color(QPalette::ButtonText);  // button text
      default:
        return pal.color(QPalette::Button);  // button face and the rest
    }
  }
  return QColor(static_cast<int>(u & 0xFFu), static_cast<int>((u >> 8) & 0xFFu),
                static_cast<int>((u >> 16) & 0xFFu));
}

std::int32_t fromQColor(const QColor& colour) {
  // Alpha is dropped and the high bit is never set, so a system colour that went through toQColor
  // comes back as a plain RGB number.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(colour.red()) |
                                   (static_cast<std::uint32_t>(colour.green()) << 8) |
                                   (static_cast<std::uint32_t>(colour.blue()) << 16));
}

}  // namespace ui
