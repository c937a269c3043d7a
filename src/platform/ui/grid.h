// The grid: rows and columns of text cells with fixed (heading) rows and columns, a current cell
// (Row, Col) and a selected range (RowSel, ColSel), per-cell colours, bold type, alignment and a
// picture, column widths in twips, sorting by columns and suspended drawing. The cells live in
// the grid's own storage, shown through a table model, so 100,000 rows fill quickly.
// The Cell* properties act on the current cell, or on the whole selected range with FillStyle 1.
// The mouse's left button and the keys move the current cell (RowColChange); a right press
// moves nothing (it raises MouseDown only).
#pragma once

#include <QPixmap>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

enum FlexSort : int {
  flexSortNone = 0,
  flexSortGenericAscending = 1,
  flexSortGenericDescending = 2,
  flexSortNumericAscending = 3,
  flexSortNumericDescending = 4,
  flexSortStringNoCaseAscending = 5,
  flexSortStringNoCaseDescending = 6,
  flexSortStringAscending = 7,
  flexSortStringDescending = 8
};
enum FlexAlignment : int {
  flexAlignLeftTop = 0,
  flexAlignLeftCenter = 1,
  flexAlignLeftBottom = 2,
  flexAlignCenterTop = 3,
  flexAlignCenterCenter = 4,
  flexAlignCenterBottom = 5,
  flexAlignRightTop = 6,
  flexAlignRightCenter = 7,
  flexAlignRightBottom = 8,
  flexAlignGeneral = 9
};

class GridModel;
class GridStore;

class FlexGrid : public Control {
 public:
  FlexGrid(Form& form, std::string name, QWidget* parent);
  ~FlexGrid() override;
  Kind kind() const override { return Kind::Grid; }

  int Rows() const;
  void setRows(int rows);  // below FixedRows (or 0) is refused
  int Cols() const;
  void setCols(int cols);
  int FixedRows() const;
  void setFixedRows(int rows);
  int FixedCols() const;
  void setFixedCols(int cols);

  std::string TextMatrix(int row, int col) const;  // "" outside the grid
  void setTextMatrix(int row, int col, const std::string& text);
  // A figure cell: it shows the figure as the user's desktop writes it ("1,125" on a German
  // desktop; ui/figures.h shownFigure, or `shown` as given, such as a grouped "14.625,138"), while
  // TextMatrix, Text and the sorts read the program's form it keeps ("1.125"), on every desktop.
  // setTextMatrix and setText make a cell plain again.
  void setFigureMatrix(int row, int col, const std::string& programText);
  void setFigureMatrix(int row, int col, const std::string& programText, const std::string& shown);
  // What a cell shows: its text, or a figure cell's figure as the desktop writes it.
  std::string ShownMatrix(int row, int col) const;
  // The current cell's text (with FillStyle 1, setting it fills the selected range).
  std::string Text() const;
  void setText(const std::string& text);

  // The current cell; setting Row or Col also collapses RowSel/ColSel onto it. Values outside
  // the grid are refused.
  int Row() const { return row_; }
  void setRow(int row);
  int Col() const { return col_; }
  void setCol(int col);
  int RowSel() const { return rowSel_; }
  void setRowSel(int row);
  int ColSel() const { return colSel_; }
  void setColSel(int col);
  int TopRow() const;
  void setTopRow(int row);
  // The cell under the mouse at its last press or move (-1 outside the cells).
  int MouseRow() const { return mouseRow_; }
  int MouseCol() const { return mouseCol_; }

  // Column width in whole twips (a fraction rounds, halves to even); a negative width is refused.
  std::int32_t ColWidth(int col) const;
  void setColWidth(int col, double twips);
  double RowHeight(int row) const;
  void setRowHeight(int row, double twips);
  int ColAlignment(int col) const;
  void setColAlignment(int col, int alignment);

  int FillStyle() const { return fillStyle_; }
  void setFillStyle(int style) { fillStyle_ = style; }  // 0 the current cell, 1 the selection
  int CellAlignment() const;
  void setCellAlignment(int alignment);
  std::int32_t CellBackColor() const;
  void setCellBackColor(std::int32_t colour);  // 0 with nothing set reads as the grid's colour
  std::int32_t CellForeColor() const;
  void setCellForeColor(std::int32_t colour);
  bool CellFontBold() const;
  void setCellFontBold(bool bold);
  QPixmap CellPicture() const;
  void setCellPicture(const QPixmap& picture);

  // Sorts the rows Row to RowSel, or all rows below the fixed ones when the selection is one row,
  // by the columns Col to ColSel (a FlexSort). Numbers, percentages among them, compare as numbers;
  // a figure cell by the program's form it keeps, so that a figure's column sorts by value.
  void setSort(int how);
  bool Redraw() const { return redraw_; }
  void setRedraw(bool on);
  // Clears every cell's text and format; Rows and Cols stay.
  void Clear();
  // Adds a row whose cells are the tab-separated parts of text (at the end or before `row`).
  void AddItem(const std::string& text, int row = -1);
  void RemoveItem(int row);

  // Colours of the grid: cells, fixed cells, the area beyond the cells, the selection.
  void setBackColor(std::int32_t colour) override;
  void setForeColor(std::int32_t colour) override;
  void setBackColorFixed(std::int32_t colour);
  void setForeColorFixed(std::int32_t colour);
  void setBackColorBkg(std::int32_t colour);
  void setBackColorSel(std::int32_t colour);
  void setGridLines(int style);
  // The colours of the lines between the cells and between the fixed cells.
  void setGridColor(std::int32_t colour);
  void setGridColorFixed(std::int32_t colour);

  // The data control that fills the grid on its Refresh ("" for none).
  const std::string& DataSource() const { return dataSource_; }
  void setDataSource(const std::string& dataControl) { dataSource_ = dataControl; }

  // Tests: a press of the mouse on a cell, as the user makes it (MouseRow/MouseCol, MouseDown,
  // then the current cell moves there unless it is a fixed one, then Click; a right press raises
  // MouseDown only).
  void clickCell(int row, int col, int button = 1);

  bool setProperty(std::string_view name, std::string_view value) override;

 protected:
  void fontChanged() override;

 private:
  friend class GridModel;
  friend class GridMouse;
  template <class F>
  void forEachTarget(F&& f);
  void setColour(std::int32_t GridStore::*which, std::int32_t colour);
  void cellsChanged(int row0, int col0, int row1, int col1);
  void structureChanged();
  void applyColumnWidths();
  void syncCurrent();

  std::shared_ptr<GridStore> store_;
  GridModel* model_;
  int row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1, mouseRow_ = -1, mouseCol_ = -1;
  int fillStyle_ = 0;
  bool redraw_ = true, dirty_ = false;
  std::string dataSource_;
};

}  // namespace ui
