/*
 * Lays out grids from a table of columns and writes their cells, for any column table as well as
 * for the seven-column levels editor. Most writes go through the grid's current cell: row and
 * column are set first, then alignment, text or colour apply there. setupGrid leaves only the
 * heading row, so a caller must add rows before writing to them.
 */
#include "stock/stocklevelgrid.h"

#include "ui/grid.h"

namespace stock {

namespace {

// The order is the column index used below: 0 to 2 are texts, 3 to 6 figures, and 4 to 6 the
// levels that markRemoved overwrites.
constexpr StockGridColumn kLevelEditor[] = {
    {"Item", 1575, ui::flexAlignLeftBottom},     {"Warehouse", 1635, ui::flexAlignLeftBottom},
    {"StockLoc", 1645, ui::flexAlignLeftBottom}, {"OHQ", 990, ui::flexAlignRightTop},
    {"ReorderPT", 990, ui::flexAlignRightTop},   {"ReorderQTY", 1140, ui::flexAlignRightTop},
    {"MaxQTY", 990, ui::flexAlignRightTop},
};

}  // namespace

void setupGrid(ui::FlexGrid& g, std::span<const StockGridColumn> columns) {
  g.Clear();
  g.setRows(1);
  g.setCols(static_cast<int>(columns.size()));
  g.setRow(0);
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
    g.setCol(col);
    g.setCellAlignment(columns[col].alignment);
    g.setCellFontBold(true);
    g.setText(columns[col].header);
  }
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) g.setColWidth(col, columns[col].width);
  g.setRow(0);
  g.setCol(0);
}

void writeCell(ui::FlexGrid& g, int row, int col, const std::string& text, int alignment) {
  g.setRow(row);
  g.setCol(col);
  g.setCellAlignment(alignment);
  g.setText(text);
}

void writeFigureCell(ui::FlexGrid& g, int row, int col, const std::string& programText, int alignment) {
  // The empty write moves the current cell and sets the alignment; the figure call then fills the
  // content by index.
  writeCell(g, row, col, "", alignment);
  g.setFigureMatrix(row, col, programText);
}

std::span<const StockGridColumn> levelEditorColumns() {
  return kLevelEditor;
}

void writeLevelRow(ui::FlexGrid& g, int row, const std::array<std::string, 7>& cells) {
  for (int col = 0; col < 7; ++col)
    if (col < 3)
      writeCell(g, row, col, cells[col], kLevelEditor[col].alignment);
    else
      writeFigureCell(g, row, col, cells[col], kLevelEditor[col].alignment);
}

void colourRemoved(ui::FlexGrid& g, int row) {
  for (int col = 0; col < 7; ++col) {
    g.setRow(row);
    g.setCol(col);
    g.setCellBackColor(RemovalColour);
  }
}

void markRemoved(ui::FlexGrid& g, int row) {
  // Column 3, the on-hand figure, keeps its value.
  for (int col = 4; col <= 6; ++col) g.setTextMatrix(row, col, "DEL");
  colourRemoved(g, row);
}

}  // namespace stock
