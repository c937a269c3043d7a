// The grid's storage (row-major cells) and the table model that shows it. Internal to the grid.
#pragma once

#include <QAbstractTableModel>
#include <QPixmap>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace ui {

class FlexGrid;

constexpr std::int32_t kColourUnset = -1;

struct GridCell {
  QString text;
  std::int32_t back = kColourUnset;
  std::int32_t fore = kColourUnset;
  std::int16_t picture = -1;  // index into GridStore::pictures
  std::int8_t align = -1;     // -1: the column's alignment
  bool bold = false;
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
               backSel = static_cast<std::int32_t>(0x8000000D);

  GridStore() { resize(2, 2); }
  GridCell& at(int r, int c) { return cells[static_cast<std::size_t>(r) * cols + c]; }
  const GridCell& at(int r, int c) const { return cells[static_cast<std::size_t>(r) * cols + c]; }
  bool inside(int r, int c) const { return r >= 0 && c >= 0 && r < rows && c < cols; }
  void resize(int newRows, int newCols);
  void insertRow(int before);
  void removeRow(int row);
  void sort(int how, int col0, int col1);
};

// Rows and columns of the model are the grid's less the first fixed row and column, which the
// table's headers show, so that they stay in place while the cells scroll.
class GridModel : public QAbstractTableModel {
 public:
  GridModel(GridStore& store, QObject* parent) : QAbstractTableModel(parent), store_(store) {}
  int headerRows() const { return store_.fixedRows > 0 ? 1 : 0; }
  int headerCols() const { return store_.fixedCols > 0 ? 1 : 0; }
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  // Takes the grid's current size; until then the view sees the size of the last reset.
  void resetAll() {
    beginResetModel();
    rows_ = std::max(0, store_.rows - headerRows());
    cols_ = std::max(0, store_.cols - headerCols());
    endResetModel();
  }
  // Tells the view that the cells of a rectangle (grid coordinates) changed.
  void changed(int row0, int col0, int row1, int col1);

 private:
  QVariant cellData(int r, int c, int role) const;
  GridStore& store_;
  int rows_ = 0, cols_ = 0;
};

}  // namespace ui
