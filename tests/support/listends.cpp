#include "support/listends.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QListView>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <algorithm>

#include "ui/screen.h"

namespace testsupport {
namespace {

// The leftmost and the rightmost column of the viewport, as drawn now, that hold the black letters
// of `row`; -1 for none.
std::pair<int, int> letters(QListView* view, int row) {
  const QImage shot = view->viewport()->grab().toImage();
  const QRect r = view->visualRect(view->model()->index(row, 0)) & view->viewport()->rect();
  int left = -1, right = -1;
  for (int x = r.left(); x <= r.right(); ++x)
    for (int y = r.top(); y <= r.bottom(); ++y)
      if (const QColor c = shot.pixelColor(x, y); std::max({c.red(), c.green(), c.blue()}) < 100) {
        if (left < 0) left = x;
        right = x;
      }
  return {left, right};
}

}  // namespace

void pressKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier), release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &release);
  ui::DoEvents();
}

std::string lineEndHidden(QListView* view, int row) {
  const QModelIndex index = view->model()->index(row, 0);
  view->scrollTo(index);
  QScrollBar* bar = view->horizontalScrollBar();
  if (!bar->isVisible()) return "no horizontal scroll bar";
  pressKey(bar, Qt::Key_Home);
  const int start = letters(view, row).first, width = view->viewport()->width();
  pressKey(bar, Qt::Key_End);
  if (bar->value() != bar->maximum()) return "End did not scroll to the end";
  // Where the letters end, scrolled to the end, by the list's font metrics, and where they are drawn
  // (the drawing may set letters a little closer than the metrics add them up).
  const QFontMetrics metrics(view->font());
  const QString text = index.data(Qt::DisplayRole).toString();
  const int end = start + metrics.horizontalAdvance(text) - bar->maximum(), drawn = letters(view, row).second;
  if (end > width)
    return "the line ends " + std::to_string(end - width) + " px past the list at the end of the scroll bar";
  if (drawn <= end - metrics.horizontalAdvance(text.right(3)) || drawn > end + 1)
    return "its last letters drawn to " + std::to_string(drawn) + ", the metrics end them at " +
           std::to_string(end);
  return "";
}

QImage shownBelow(QWidget* above, QWidget* downTo) {
  QWidget* window = above->window();
  const QImage shown = window->screen()->grabWindow(window->winId()).toImage();
  const QPoint foot = downTo->mapTo(window, QPoint(0, downTo->height()));
  const int top = above->mapTo(window, QPoint(0, above->height())).y();
  return shown.copy(QRect(QPoint(foot.x(), top), QSize(downTo->width(), foot.y() - top)));
}

}  // namespace testsupport
