/*
 * Keeps the values, labels and options of a chart and draws them by building a whole new QChart
 * each time. Setters store their value and call schedule(), which queues one rebuild() on the
 * event loop; they do not touch the chart on screen. Clicks on a drawn series come back through
 * selectSeries() as an event. Callers count rows and columns from 1, while the values lie row by
 * row from 0 in one flat vector.
 */
#include "ui/chart.h"

#include <QFontMetrics>
#include <QLocale>
#include <QTimer>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "ui/screen.h"

namespace ui {
namespace {
// The cast is unchecked; it holds because the constructor makes the control's widget a QChartView.
QChartView* viewOf(QWidget* w) {
  return static_cast<QChartView*>(w);
}
}  // namespace

Chart::Chart(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QChartView(parent)) {
  viewOf(widget())->setRenderHint(QPainter::Antialiasing);
  rebuild();
}

// Changes come in runs (a value per cell); the chart is drawn again once they are done.
void Chart::schedule() {
  // Ten setData calls in one handler queue a single rebuild. rebuild() clears the flag, so the
  // next change queues again.
  if (pending_) return;
  pending_ = true;
  QTimer::singleShot(0, context(), [this] { rebuild(); });
}

void Chart::setChartType(int type) {
  type_ = type;
  schedule();
}
void Chart::setRowCount(int rows) {
  if (rows < 0) return;
  // Cells start at zero and the rows common to both sizes are copied. rows_ must keep the old
  // count until the copy is done.
  std::vector<double> next(static_cast<std::size_t>(rows) * cols_, 0.0);
  for (int r = 0; r < std::min(rows, rows_); ++r)
    for (int c = 0; c < cols_; ++c)
      next[static_cast<std::size_t>(r) * cols_ + c] = data_[static_cast<std::size_t>(r) * cols_ + c];
  data_ = std::move(next);
  rows_ = rows;
  rowLabels_.resize(static_cast<std::size_t>(rows));
  schedule();
}
void Chart::setColumnCount(int cols) {
  if (cols < 0) return;
  // The width of a row changes, so each cell moves and a plain resize would mix up the rows. Going
  // from 2 to 3 columns, the first cell of the second row moves from index 2 to 3.
  std::vector<double> next(static_cast<std::size_t>(rows_) * cols, 0.0);
  for (int r = 0; r < rows_; ++r)
    for (int c = 0; c < std::min(cols, cols_); ++c)
      next[static_cast<std::size_t>(r) * cols + c] = data_[static_cast<std::size_t>(r) * cols_ + c];
  data_ = std::move(next);
  cols_ = cols;
  colLabels_.resize(static_cast<std::size_t>(cols));
  schedule();
}
double Chart::Data(int row, int col) const {
  // Outside the grid the value reads as 0. Inside, with 3 columns, Data(2, 1) reads index 3.
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return 0;
  return data_[static_cast<std::size_t>(row - 1) * cols_ + (col - 1)];
}
void Chart::setData(int row, int col, double value) {
  // Cells outside the grid are ignored and the grid does not grow, so set the row and column
  // counts before the values.
  if (row < 1 || row > rows_ || col < 1 || col > cols_) return;
  data_[static_cast<std::size_t>(row - 1) * cols_ + (col - 1)] = value;
  schedule();
}
std::string Chart::RowLabel(int row) const {
  return row >= 1 && row <= rows_ ? rowLabels_[row - 1] : "";
}
void Chart::setRowLabel(int row, const std::string& label) {
  if (row < 1 || row > rows_) return;
  rowLabels_[row - 1] = label;
  schedule();
}
std::string Chart::ColumnLabel(int col) const {
  return col >= 1 && col <= cols_ ? colLabels_[col - 1] : "";
}
void Chart::setColumnLabel(int col, const std::string& label) {
  if (col < 1 || col > cols_) return;
  colLabels_[col - 1] = label;
  schedule();
}
void Chart::setTitle(const std::string& title) {
  title_ = title;
  schedule();
}
void Chart::setShowLegend(bool on) {
  legend_ = on;
  schedule();
}
void Chart::setLegendPosition(int position) {
  legendPosition_ = position;
  schedule();
}
void Chart::setLegendColors(std::int32_t text, std::int32_t backdrop) {
  legendText_ = text;
  legendBack_ = backdrop;
  schedule();
}
void Chart::setAxisTitles(const std::string& category, const std::string& value) {
  categoryTitle_ = category;
  valueTitle_ = value;
  schedule();
}
void Chart::setValueMax(double max) {
  max_ = max;
  schedule();
}
void Chart::setDivisions(int major, int minor) {
  major_ = major;
  minor_ = minor;
  schedule();
}
void Chart::setPointLabels(bool on, double fontSize, std::int32_t colour) {
  pointLabels_ = on;
  labelSize_ = fontSize;
  labelColour_ = colour;
  schedule();
}
void Chart::selectSeries(int series) {
  EventArgs a;
  a.Series = series;
  raise("SeriesSelected", a);
}

void Chart::rebuild() {
  // Cleared first, so that a change made from here on queues a new drawing.
  pending_ = false;
  auto* chart = new QChart;
  chart->setTitle(QString::fromStdString(title_));
  // The values on the axis and the points' labels are written as the desktop writes numbers
  // ("6,375" on a German desktop), without grouping, as the program's figures are.
  QLocale desktop = QLocale::system();
  desktop.setNumberOptions(desktop.numberOptions() | QLocale::OmitGroupSeparator);
  chart->setLocale(desktop);
  chart->setLocalizeNumbers(true);
  QLegend* legend = chart->legend();
  legend->setVisible(legend_);
  legend->setAlignment(legendPosition_ == legendTop      ? Qt::AlignTop
                       : legendPosition_ == legendBottom ? Qt::AlignBottom
                       : legendPosition_ == legendLeft   ? Qt::AlignLeft
                                                         : Qt::AlignRight);
  if (legendText_ >= 0) legend->setLabelColor(toQColor(legendText_));
  if (legendBack_ >= 0) {
    legend->setBackgroundVisible(true);
    legend->setBrush(toQColor(legendBack_));
  }
  QStringList categories;
  for (const auto& l : rowLabels_) categories << QString::fromStdString(l);
  auto* xAxis = new QBarCategoryAxis;
  xAxis->append(categories);
  xAxis->setTitleText(QString::fromStdString(categoryTitle_));
  // More categories than their labels have room for: every step-th one is labelled, on an axis of
  // its own, instead of every label being cut to "...".
  labelStep_ = 1;
  if (rows_ > 1) {
    const QFontMetrics metrics(xAxis->labelsFont());
    int widest = 0;
    for (const QString& l : categories) widest = std::max(widest, metrics.horizontalAdvance(l));
    // Room for one label: the widget's current width less 100 pixels, at least 100, shared among
    // the rows. At 600 pixels and 20 rows that is 25 each; a widest label of 60 plus 8 spare needs
    // 68 / 25 = 2.72, so every 3rd row is labelled.
    const double room = std::max(100, widget()->width() - 100) / static_cast<double>(rows_);
    labelStep_ = std::max(1, static_cast<int>(std::ceil((widest + 8) / room)));
  }
  if (labelStep_ > 1) {
    xAxis->setLabelsVisible(false);
    auto* marks = new QCategoryAxis;
    marks->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Row r is centred on r with half a category on either side, which lines these marks up with
    // the bars and points.
    marks->setRange(-0.5, rows_ - 0.5);
    marks->setStartValue(-0.5);
    marks->setGridLineVisible(false);
    marks->setLineVisible(false);
    // With 10 rows and a step of 3, rows 0, 3, 6 and 9 are considered. Labels on a QCategoryAxis
    // must be unique, so a repeated one is passed over, as is an empty one.
    for (int r = 0; r < rows_; r += labelStep_)
      if (!categories[r].isEmpty() && !marks->categoriesLabels().contains(categories[r]))
        marks->append(categories[r], r);
    chart->addAxis(marks, Qt::AlignBottom);
  }
  auto* yAxis = new QValueAxis;
  yAxis->setTitleText(QString::fromStdString(valueTitle_));
  // Up to the set maximum (or the largest value), down to the smallest negative value.
  double top = max_, bottom = 0;
  for (double v : data_) {
    // A positive maximum is kept even when values exceed it. For the values -3 and 7 the axis runs
    // from -3 to 7, or from -3 to 5 with a maximum of 5.
    if (max_ <= 0) top = std::max(top, v);
    bottom = std::min(bottom, v);
  }
  // With no data or only zeros both ends would be 0, so the axis then runs from 0 to 1.
  yAxis->setRange(bottom, top > bottom ? top : bottom + 1);
  // Ticks include both ends of the axis, so 4 divisions need 5 ticks. Minor ticks stand between
  // major ones, so 5 minor divisions need 4.
  if (major_ > 0) yAxis->setTickCount(major_ + 1);
  if (minor_ > 0) yAxis->setMinorTickCount(minor_ - 1);
  chart->addAxis(xAxis, Qt::AlignBottom);
  chart->addAxis(yAxis, Qt::AlignLeft);
  QFont labelFont;
  labelFont.setPointSizeF(labelSize_);
  if (type_ == vtChChartType2dLine) {
    for (int c = 1; c <= cols_; ++c) {
      auto* line = new QLineSeries;
      line->setName(QString::fromStdString(ColumnLabel(c)));
      for (int r = 1; r <= rows_; ++r) line->append(r - 1, Data(r, c));
      line->setPointLabelsVisible(pointLabels_);
      line->setPointLabelsFont(labelFont);
      line->setPointLabelsColor(toQColor(labelColour_));
      // The series must belong to the chart before an axis can be attached to it; the axes were
      // added above for the same reason.
      chart->addSeries(line);
      line->attachAxis(yAxis);
      QObject::connect(line, &QLineSeries::clicked, context(), [this, c] { selectSeries(c); });
      auto* index = new QValueAxis;  // category positions for the points, hidden under the labels
      // The same half-category margins as the labels have; max() keeps the range at -0.5 to 0.5
      // when there are no rows.
      index->setRange(-0.5, std::max(0, rows_ - 1) + 0.5);
      index->setVisible(false);
      chart->addAxis(index, Qt::AlignBottom);
      line->attachAxis(index);
    }
  } else {
    auto* bars = new QBarSeries;
    for (int c = 1; c <= cols_; ++c) {
      auto* set = new QBarSet(QString::fromStdString(ColumnLabel(c)));
      for (int r = 1; r <= rows_; ++r) *set << Data(r, c);
      set->setLabelFont(labelFont);
      set->setLabelColor(toQColor(labelColour_));
      bars->append(set);
    }
    bars->setLabelsVisible(pointLabels_);
    bars->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
    chart->addSeries(bars);
    bars->attachAxis(xAxis);
    bars->attachAxis(yAxis);
    // The signal hands over the bar set and not its number, so the series is found from the set's
    // position: the first set is series 1.
    QObject::connect(bars, &QBarSeries::clicked, context(), [this, bars](int, QBarSet* set) {
      selectSeries(static_cast<int>(bars->barSets().indexOf(set)) + 1);
    });
  }
  // setChart gives the previous chart back to the caller, so it is deleted here, after the view
  // has let go of it. Its series and axes go with it, so keep no pointers to them between
  // drawings.
  QChart* old = viewOf(widget())->chart();
  viewOf(widget())->setChart(chart);
  delete old;
}

// Each axis title is set together with the stored other one, since setAxisTitles replaces both.
// Names not listed here go to Control.
bool Chart::setProperty(std::string_view name, std::string_view value) {
  if (name == "ChartType")
    setChartType(propertyInt(value));
  else if (name == "RowCount")
    setRowCount(propertyInt(value));
  else if (name == "ColumnCount")
    setColumnCount(propertyInt(value));
  else if (name == "ShowLegend")
    setShowLegend(propertyBool(value));
  else if (name == "Title")
    setTitle(std::string(value));
  else if (name == "CategoryTitle")
    setAxisTitles(std::string(value), valueTitle_);
  else if (name == "ValueTitle")
    setAxisTitles(categoryTitle_, std::string(value));
  else if (name == "LegendPosition")
    setLegendPosition(propertyInt(value));
  else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
