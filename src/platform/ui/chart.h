// A chart of bars or lines: rows are the categories along the axis, columns the series; each
// (row, column) holds a value. Rows and columns count from 1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

enum ChartKind : int { vtChChartType2dBar = 1, vtChChartType2dLine = 3 };
enum ChartLegendPosition : int { legendTop = 0, legendBottom = 1, legendLeft = 2, legendRight = 3 };

class Chart : public Control {
 public:
  Chart(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::Chart; }

  int ChartType() const { return type_; }
  void setChartType(int type);
  int RowCount() const { return rows_; }
  void setRowCount(int rows);
  int ColumnCount() const { return cols_; }
  void setColumnCount(int cols);
  double Data(int row, int col) const;
  void setData(int row, int col, double value);
  std::string RowLabel(int row) const;
  void setRowLabel(int row, const std::string& label);
  std::string ColumnLabel(int col) const;
  void setColumnLabel(int col, const std::string& label);
  std::string Title() const { return title_; }
  void setTitle(const std::string& title);
  bool ShowLegend() const { return legend_; }
  void setShowLegend(bool on);
  // Where the legend stands, and its text and backdrop colours (platform numbers; -1 keeps the
  // chart's own).
  void setLegendPosition(int position);
  void setLegendColors(std::int32_t text, std::int32_t backdrop);
  // The titles along the category axis and the value axis.
  void setAxisTitles(const std::string& category, const std::string& value);
  // The value axis: a maximum (0 scales to the data) and the numbers of divisions.
  void setValueMax(double max);
  void setDivisions(int major, int minor);
  // Values written at the bars or points.
  void setPointLabels(bool on, double fontSize = 8, std::int32_t colour = 0);
  // Every how many categories a label stands, as the last drawing found room for them (1: all).
  int LabelStep() const { return labelStep_; }
  // Tests: the user selects a series (raises SeriesSelected with EventArgs::Series).
  void selectSeries(int series);

  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  void schedule();

 public:
  // Draws the chart now (changes are otherwise drawn when the event loop next runs).
  void rebuild();

 private:
  bool pending_ = false;
  int labelStep_ = 1;
  int type_ = vtChChartType2dBar, rows_ = 0, cols_ = 0, major_ = 0, minor_ = 0;
  std::vector<double> data_;
  std::vector<std::string> rowLabels_, colLabels_;
  std::string title_;
  bool legend_ = false, pointLabels_ = false;
  double max_ = 0, labelSize_ = 8;
  std::int32_t labelColour_ = 0, legendText_ = -1, legendBack_ = -1;
  int legendPosition_ = legendRight;
  std::string categoryTitle_, valueTitle_;
};

}  // namespace ui
