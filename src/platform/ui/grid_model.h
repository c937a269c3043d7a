// The grid's storage (row-major cells), the table model that shows it and the headings that show
// its fixed rows and columns. Internal to the grid.
#pragma once

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace ui {

class FlexGrid;

constexpr std::int32_t kColourUnset = -1;

struct GridCell {
  QString text;   // what TextMatrix reads: a figure cell's figure in the program's form
  QString shown;  // what a figure cell shows (the figure as the desktop writes it)
  std::int32_t back = kColourUnset;
  std::int32_t fore = kColourUnset;
  std::int16_t picture = -1;  // index into GridStore::pictures
  std::int8_t align = -1;     // -1: the column's alignment
  bool bold = false;
  bool figure = false;
  const QString& display() const { return figure ? shown : text; }
};

class GridStore {
 public:
  int rows = 2, cols = 2, fixedRows = 1, fixedCols = 1;
  std::vector<GridCell> cells;
  std::vector<std::int32_t> colWidth;  // twips; -1 the default width
  std::vector<int> colAlign;
  std::vector<double> rowHeight;  // twips; -1 the default height (kept only once set)
  std::vector<QPixmap> pictures;
  std::int32_t back = 0xFFFFFF, fore = 0, backFixed = static_cast<std::int32_t>(0x8000000F), foreFixed = 0,
               backSel = static_cast<std::int32_t>(0x8000000D), gridFixed = kColourUnset;

  GridStore() { resize(2, 2); }
  GridCell& at(int r, int c) { return cells[static_cast<std::size_t>(r) * cols + c]; }
  const GridCell& at(int r, int c) const { return cells[static_cast<std::size_t>(r) * cols + c]; }
  bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
  void resize(int newRows, int newCols);
  void insertRow(int before);
  void removeRow(int row);
  // Sorts the rows row0..row1 (all rows below the fixed ones by default) by the columns col0..col1.
  void sort(int how, int col0, int col1, int row0 = -1, int row1 = -1);
};

// Rows and columns of the model are the grid's less the fixed rows and columns, which the
// table's headings show (stacked in each heading section), so that they stay in place while the
// cells scroll.
class GridModel : public QAbstractTableModel {
 public:
  // The model and the headings share the store with the grid: the view, which the window deletes
  // after the grid's control, may still ask them for sizes while it is hidden.
  GridModel(std::shared_ptr<GridStore> store, QObject* parent)
      : QAbstractTableModel(parent), held_(std::move(store)), store_(*held_) {}
  // The fixed rows and columns as of the last reset, which the view knows.
  int headerRows() const { return hr_; }
  int headerCols() const { return hc_; }
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Takes the grid's current size; until then the view sees the size of the last reset.
  void resetAll() {
    beginResetModel();
    hr_ = store_.fixedRows;
    hc_ = store_.fixedCols;
    rows_ = std::max(0, store_.rows - hr_);
    cols_ = std::max(0, store_.cols - hc_);
    endResetModel();
  }
  // Tells the view that the cells of a rectangle (grid coordinates) changed.
  void changed(int row0, int col0, int row1, int col1);
  // What a cell of the grid shows, for a role (text, colours, font, alignment, picture).
  QVariant cellData(int r, int c, int role) const;

 private:
  std::shared_ptr<GridStore> held_;
  GridStore& store_;
  int rows_ = 0, cols_ = 0, hr_ = 0, hc_ = 0;
};

// The heading above the cells (the fixed rows, one under the other in each section) or beside
// them (the fixed columns, side by side). The corner where both meet is drawn by paintCorner.
class GridHeader : public QHeaderView {
 public:
  GridHeader(Qt::Orientation orientation, std::shared_ptr<GridStore> store, GridModel& model, QWidget* parent)
      : QHeaderView(orientation, parent), held_(std::move(store)), store_(*held_), model_(model) {}
  // Pixel sizes of the fixed rows and columns, as the grid sets them.
  std::vector<int> rowHeights, colWidths;
  // The fixed cell under a point of this heading's viewport ({-1, -1} outside).
  std::pair<int, int> cellAt(const QPoint& pos) const;
  // Draws the fixed cells where the fixed rows and columns meet into `area`.
  void paintCorner(QPainter& painter, const QRect& area) const;

 protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

 private:
  void paintCell(QPainter& painter, const QRect& rect, int row, int col) const;
  std::shared_ptr<GridStore> held_;
  GridStore& store_;
  GridModel& model_;
};

}  // namespace ui
