// The grids of stock levels and stock: a heading row laid out from a table of columns, cells
// written with their alignment, and the rows of the stock levels editor (frmPoints) with the
// colour of a row marked for removal.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace ui {
class FlexGrid;
}

namespace stock {

struct StockGridColumn {
  const char* header;
  double width;   // twips
  int alignment;  // flexAlignLeftBottom for texts, flexAlignRightTop for numbers
};

// Clears the grid to its heading row alone: one row, the columns' headers in bold with their
// alignment, the columns' widths; the current cell (0, 0).
void setupGrid(ui::FlexGrid& g, std::span<const StockGridColumn> columns);
// Writes one cell with its alignment (the current cell moves there); a figure cell shows a figure in
// the program's form as the desktop writes it and keeps that form for what reads it back.
void writeCell(ui::FlexGrid& g, int row, int col, const std::string& text, int alignment);
void writeFigureCell(ui::FlexGrid& g, int row, int col, const std::string& programText, int alignment);

// The stock levels editor: its seven columns, one row (the quantities from column 3 on figure
// cells), and a row marked for removal (columns 4 to 6 "DEL", every cell in the removal colour,
// RGB 213, 248, 0).
inline constexpr std::int32_t RemovalColour = 213 + 248 * 256;
std::span<const StockGridColumn> levelEditorColumns();
void writeLevelRow(ui::FlexGrid& g, int row, const std::array<std::string, 7>& cells);
void colourRemoved(ui::FlexGrid& g, int row);
void markRemoved(ui::FlexGrid& g, int row);

}  // namespace stock
