/*
 * Keeps a grid's cells in one row-major vector, reorders them by sorting, and serves them to a Qt
 * view and to painted headings. The model and the headings only read the store, and both get a
 * cell's text, colours, font and picture through GridModel::cellData, which takes grid
 * coordinates. The model's own indexes start after the fixed rows and columns, so crossings add or
 * subtract headerRows and headerCols. The store tells nobody of a change: its user must follow a
 * new size with resetAll and new content with changed, or the view keeps what it last knew.
 */
#include "ui/grid_model.h"

#include <QFont>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <numeric>

#include "ui/grid.h"
#include "ui/screen.h"

namespace ui {
namespace {

bool numberOf(const QString& text, double& value) {
  bool ok = false;
  value = text.trimmed().toDouble(&ok);
  return ok;
}

// The values 0 to 8 pack two choices: a / 3 gives left, centre or right, a % 3 gives top, middle
// or bottom. So 5 is centre (5 < 6) and bottom (5 % 3 = 2). General and out-of-range values turn
// into 7 for a number and 1 for other text; a percentage counts as text here.
Qt::Alignment qtAlignment(int a, const QString& text) {
  if (a == flexAlignGeneral || a < 0 || a > 9) {
    double v = 0;
    a = numberOf(text, v) ? flexAlignRightCenter : flexAlignLeftCenter;
  }
  const Qt::Alignment h = a < 3 ? Qt::AlignLeft : a < 6 ? Qt::AlignHCenter : Qt::AlignRight;
  const Qt::Alignment v = a % 3 == 0 ? Qt::AlignTop : a % 3 == 1 ? Qt::AlignVCenter : Qt::AlignBottom;
  return h | v;
}

// A number as the sorts read it: a plain number, or a percentage ("106.7%") as its fraction.
bool sortNumberOf(const QString& text, double& value) {
  if (numberOf(text, value)) return true;
  const QString t = text.trimmed();
  // The size test refuses a lone "%". "106.7%" yields 1.067, so it sorts between "1" and "1.1".
  if (t.size() < 2 || !t.endsWith('%') || !numberOf(t.chopped(1), value)) return false;
  value /= 100;
  return true;
}

// A cell's text as a sort key: the text, and its number when it reads as one (parsed once).
struct SortKey {
  // Points into the store's cells, so a key is good only until those cells are moved or resized.
  const QString* text;
  double number;
  bool numeric;
};

// Orders two keys as a sort kind asks; <0, 0, >0.
int compareKeys(const SortKey& a, const SortKey& b, int how) {
  // The result is in ascending order for every kind; GridStore::sort turns it round for the
  // descending ones.
  switch (how) {
    case flexSortNumericAscending:
    case flexSortNumericDescending: {
      // Text that is no number counts as 0, so an empty cell ties with "0" and comes after "-5"
      // when ascending.
      const double x = a.numeric ? a.number : 0, y = b.numeric ? b.number : 0;
      return x < y ? -1 : x > y ? 1 : 0;
    }
    case flexSortStringAscending:
    case flexSortStringDescending:
      return QString::compare(*a.text, *b.text, Qt::CaseSensitive);
    case flexSortGenericAscending:
    case flexSortGenericDescending:
      if (a.numeric && b.numeric) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
      [[fallthrough]];
    default:
      return QString::compare(*a.text, *b.text, Qt::CaseInsensitive);
  }
}

}  // namespace

void GridStore::resize(int newRows, int newCols) {
  // With the column count unchanged, each cell keeps its index and the vector can grow or shrink
  // at its end. The size test fails in the constructor, where cells is still empty although rows
  // and cols already say 2.
  if (newCols == cols && static_cast<int>(cells.size()) == rows * cols) {
    cells.resize(static_cast<std::size_t>(newRows) * newCols);
  } else {
    // A new column count shifts the cells: going from 2 to 3 columns, cell (1, 0) moves from index
    // 2 to 3. What lies outside the new size is dropped.
    std::vector<GridCell> next(static_cast<std::size_t>(newRows) * newCols);
    const int keepRows = std::min(rows, newRows), keepCols = std::min(cols, newCols);
    for (int r = 0; r < keepRows && !cells.empty(); ++r)
      for (int c = 0; c < keepCols; ++c)
        next[static_cast<std::size_t>(r) * newCols + c] = std::move(at(r, c));
    cells = std::move(next);
  }
  // Set only after the move, because at() finds the old cells by the old cols.
  rows = newRows;
  cols = newCols;
  colWidth.resize(static_cast<std::size_t>(newCols), -1);
  colAlign.resize(static_cast<std::size_t>(newCols), flexAlignGeneral);
  if (!rowHeight.empty()) rowHeight.resize(static_cast<std::size_t>(newRows), -1);
}

// `before` may run from 0 to rows; rows itself appends. The view learns of the row only at the
// model's next reset.
void GridStore::insertRow(int before) {
  cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(before) * cols, static_cast<std::size_t>(cols),
               GridCell{});
  if (!rowHeight.empty()) rowHeight.insert(rowHeight.begin() + before, -1);
  ++rows;
}

void GridStore::removeRow(int row) {
  const auto first = cells.begin() + static_cast<std::ptrdiff_t>(row) * cols;
  cells.erase(first, first + cols);
  if (!rowHeight.empty()) rowHeight.erase(rowHeight.begin() + row);
  --rows;
}

// Columns may come in either order, but rows must come lowest first: a reversed or one-row range
// returns unchanged. With 5 rows, 1 of them fixed, the default range is 1 to 4.
void GridStore::sort(int how, int col0, int col1, int row0, int row1) {
  if (row0 < 0) row0 = fixedRows;
  if (row1 < 0) row1 = rows - 1;
  row0 = std::max(row0, fixedRows);
  row1 = std::min(row1, rows - 1);
  if (how <= flexSortNone || how > flexSortStringDescending || row1 - row0 < 1) return;
  if (col0 > col1) std::swap(col0, col1);
  col0 = std::clamp(col0, 0, cols - 1);
  col1 = std::clamp(col1, 0, cols - 1);
  const bool descending = how % 2 == 0;
  const int width = col1 - col0 + 1;
  // Indexed by grid row, so the entries outside row0 to row1 stay unused.
  std::vector<SortKey> keys(static_cast<std::size_t>(rows) * width);
  for (int r = row0; r <= row1; ++r)
    for (int c = col0; c <= col1; ++c) {
      SortKey& k = keys[static_cast<std::size_t>(r) * width + (c - col0)];
      k.text = &at(r, c).text;
      k.numeric = sortNumberOf(*k.text, k.number);
    }
  std::vector<int> order(static_cast<std::size_t>(row1 - row0 + 1));
  std::iota(order.begin(), order.end(), row0);
  // Sorts row numbers, not cells, which keeps the text pointers in keys valid.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    for (int c = 0; c < width; ++c) {
      const int d = compareKeys(keys[static_cast<std::size_t>(a) * width + c],
                                keys[static_cast<std::size_t>(b) * width + c], how);
      // Flipping the test, not reversing the result, keeps tied rows in their earlier order in
      // descending sorts too.
      if (d != 0) return descending ? d > 0 : d < 0;
    }
    return false;
  });
  // Whole rows move, fixed columns and formats included. Each cell is moved from exactly once,
  // since order holds each row of the range once.
  std::vector<GridCell> sorted;
  sorted.reserve(cells.size());
  for (int r = 0; r < row0; ++r)
    for (int c = 0; c < cols; ++c) sorted.push_back(std::move(at(r, c)));
  for (int r : order)
    for (int c = 0; c < cols; ++c) sorted.push_back(std::move(at(r, c)));
  for (int r = row1 + 1; r < rows; ++r)
    for (int c = 0; c < cols; ++c) sorted.push_back(std::move(at(r, c)));
  cells = std::move(sorted);
}

int GridModel::rowCount(const QModelIndex& parent) const {
  // A table's cells have no children, so a valid parent has none to count.
  return parent.isValid() ? 0 : rows_;
}
int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  return cellData(index.row() + headerRows(), index.column() + headerCols(), role);
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Answers for the first fixed row or column only; GridHeader paints the others straight from
  // cellData.
  if (orientation == Qt::Horizontal) return cellData(0, section + headerCols(), role);
  return cellData(section + headerRows(), 0, role);
}

// ---- GridHeader

namespace {
// Offsets at which a run of sizes starts, and the index whose span holds `at` (-1 beyond).
int spanAt(const std::vector<int>& sizes, int at) {
  // Spans are half open: for sizes 20 and 18, 19 gives 0, 20 gives 1 and 38 gives -1. A size of 0
  // is never hit.
  for (int i = 0, from = 0; i < static_cast<int>(sizes.size()); from += sizes[i], ++i)
    if (at >= from && at < from + sizes[i]) return i;
  return -1;
}
}  // namespace

std::pair<int, int> GridHeader::cellAt(const QPoint& pos) const {
  // logicalIndexAt allows for scrolling along the heading; across it nothing scrolls, so spanAt
  // can take the raw position.
  const int section = logicalIndexAt(orientation() == Qt::Horizontal ? pos.x() : pos.y());
  if (section < 0) return {-1, -1};
  if (orientation() == Qt::Horizontal) {
    const int r = spanAt(rowHeights, pos.y());
    return r < 0 ? std::pair{-1, -1} : std::pair{r, section + model_.headerCols()};
  }
  const int c = spanAt(colWidths, pos.x());
  return c < 0 ? std::pair{-1, -1} : std::pair{section + model_.headerRows(), c};
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  if (orientation() == Qt::Horizontal) {
    int y = rect.top();
    for (int r = 0; r < static_cast<int>(rowHeights.size()); y += rowHeights[r], ++r)
      paintCell(*painter, QRect(rect.left(), y, rect.width(), rowHeights[r]), r,
                logicalIndex + model_.headerCols());
  } else {
    int x = rect.left();
    for (int c = 0; c < static_cast<int>(colWidths.size()); x += colWidths[c], ++c)
      paintCell(*painter, QRect(x, rect.top(), colWidths[c], rect.height()),
                logicalIndex + model_.headerRows(), c);
  }
}

void GridHeader::paintCorner(QPainter& painter, const QRect& area) const {
  int y = area.top();
  for (int r = 0; r < static_cast<int>(rowHeights.size()); y += rowHeights[r], ++r) {
    int x = area.left();
    for (int c = 0; c < static_cast<int>(colWidths.size()); x += colWidths[c], ++c)
      paintCell(painter, QRect(x, y, colWidths[c], rowHeights[r]), r, c);
  }
}

void GridHeader::paintCell(QPainter& painter, const QRect& rect, int row, int col) const {
  // Pen and font change below; without save and restore they would carry over into the next cell
  // painted.
  painter.save();
  painter.fillRect(rect, model_.cellData(row, col, Qt::BackgroundRole).value<QColor>());
  painter.setPen(store_.gridFixed != kColourUnset ? toQColor(store_.gridFixed)
                                                  : palette().color(QPalette::Mid));
  painter.drawLine(rect.topRight(), rect.bottomRight());
  painter.drawLine(rect.bottomLeft(), rect.bottomRight());
  const QVariant font = model_.cellData(row, col, Qt::FontRole);
  if (font.isValid()) painter.setFont(font.value<QFont>());
  // Leaves a margin on the left and keeps the text off the lines just drawn at the right and
  // bottom edges.
  QRect inner = rect.adjusted(2, 0, -3, -1);
  const QVariant picture = model_.cellData(row, col, Qt::DecorationRole);
  if (picture.isValid()) {
    const QPixmap p = picture.value<QPixmap>();
    painter.drawPixmap(inner.left(), inner.top() + (inner.height() - p.height()) / 2, p);
    inner.setLeft(inner.left() + p.width() + 2);
  }
  painter.setPen(model_.cellData(row, col, Qt::ForegroundRole).value<QColor>());
  painter.drawText(inner, model_.cellData(row, col, Qt::TextAlignmentRole).toInt(),
                   model_.cellData(row, col, Qt::DisplayRole).toString());
  painter.restore();
}

QVariant GridModel::cellData(int r, int c, int role) const {
  // The model's sizes date from its last reset, so the view may ask for a cell the store has since
  // lost; it gets an empty value.
  if (!store_.inside(r, c)) return {};
  const GridCell& cell = store_.at(r, c);
  const bool fixed = r < store_.fixedRows || c < store_.fixedCols;
  switch (role) {
    case Qt::DisplayRole:
      return cell.display();
    case Qt::BackgroundRole:
      // The cell's own colour wins, then the default for fixed or ordinary cells.
      return toQColor(cell.back != kColourUnset ? cell.back : fixed ? store_.backFixed : store_.back);
    case Qt::ForegroundRole:
      return toQColor(cell.fore != kColourUnset ? cell.fore : fixed ? store_.foreFixed : store_.fore);
    case Qt::FontRole:
      if (cell.bold) {
        // The parent must be a QWidget, as the cast is unchecked. QObject:: is needed because the
        // model's parent(index) hides the plain parent().
        QFont f = static_cast<const QWidget*>(QObject::parent())->font();  // the grid's font, in bold
        f.setBold(true);
        return f;
      }
      return {};
    case Qt::TextAlignmentRole:
      // Judges the kept text, not the shown one, so a figure shown as "1,125" still aligns right
      // as the number "1.125".
      return static_cast<int>(qtAlignment(cell.align >= 0 ? cell.align : store_.colAlign[c], cell.text));
    case Qt::DecorationRole:
      if (cell.picture >= 0 && cell.picture < static_cast<int>(store_.pictures.size()))
        return store_.pictures[cell.picture];
      return {};
    default:
      return {};
  }
}

// With one fixed row and column, a change of (0, 0) to (3, 2) reports sections 0 to 1 across, 0 to
// 2 down, and model cells (0, 0) to (2, 1). Clipping to rows_ and cols_ keeps index() within the
// size the view knows.
void GridModel::changed(int row0, int col0, int row1, int col1) {
  const int hr = headerRows(), hc = headerCols();
  const int r0 = std::max(row0, hr) - hr, c0 = std::max(col0, hc) - hc;
  const int r1 = std::min(row1 - hr, rows_ - 1), c1 = std::min(col1 - hc, cols_ - 1);
  if (row0 < hr && c1 >= c0) emit headerDataChanged(Qt::Horizontal, c0, c1);
  if (col0 < hc && r1 >= r0) emit headerDataChanged(Qt::Vertical, r0, r1);
  if (r1 >= r0 && c1 >= c0) emit dataChanged(index(r0, c0), index(r1, c1));
}

}  // namespace ui
