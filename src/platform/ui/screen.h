// Twips, the screen, the mouse pointer and the message loop.
// A twip is 1/1440 of a logical inch: 15 twips make a pixel at 96 dots per inch, 12 at 120.
// Positions and sizes of windows and controls are kept in twips (fractions included) and placed
// on whole pixels by TwipsPerPixelX/Y, which is process-wide; tests set 12 to see the 120-dpi
// branches of windows.
#pragma once

#include <cstdint>

class QColor;

namespace ui {

int TwipsPerPixelX();
int TwipsPerPixelY();
// Sets the density (tests; the start-up takes it from the screen). Set it before windows load.
void setTwipsPerPixel(int x, int y);

// twips / 1440 * pixels per inch, rounded to the nearest whole number with halves to even;
// vertical non-zero uses the vertical density. 0 for a density that is not positive.
std::int32_t TwipsToPixels(std::int32_t twips, std::int32_t vertical);
// Placement of a twips value on the pixel grid (nearest pixel), and back.
int toPixelsX(double twips);
int toPixelsY(double twips);
double fromPixelsX(int pixels);
double fromPixelsY(int pixels);

// The screen's size in twips.
double ScreenWidth();
double ScreenHeight();

// Mouse pointers, numbered as the platform numbers them.
enum MousePointerKind : int { vbDefault = 0, vbArrow = 1, vbIbeam = 3, vbHourglass = 11, vbCustom = 99 };
// The cursor shape (a Qt::CursorShape) of a mouse pointer number; the windows' custom pointers
// are the pointing hand over pictures that act as buttons.
int cursorShapeOf(int pointer);
// The pointer over every window of the program (Screen.MousePointer).
void setScreenMousePointer(int pointer);
int ScreenMousePointer();

// Lets queued events (timers, paint, posted calls) run once, then returns.
void DoEvents();

// A platform colour number (red in the low byte; the high bit marks a system colour such as
// &H8000000F&, the face of buttons) as a Qt colour, and back.
QColor toQColor(std::int32_t colour);
std::int32_t fromQColor(const QColor& colour);

}  // namespace ui
