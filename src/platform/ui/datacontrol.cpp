/*
 * Refresh runs the stored query and copies what it reads into the grids bound to this control. The
 * records go into a Result first, and fill writes to the grids only once the reading is over, so
 * an error on the way leaves the grids and the record count alone. Setting the database, source or
 * connect string runs nothing; the values wait for the next Refresh.
 */
#include "ui/datacontrol.h"

#include <QLabel>
#include <vector>

#include "dao/dao.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "vb/convert.h"

namespace ui {
namespace {

// The cast is unchecked: it relies on the constructor giving Control a QLabel.
QLabel* labelOf(QWidget* w) {
  return static_cast<QLabel*>(w);
}

// What a refresh read: the field names and each record's values as the grid shows them.
struct Result {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
};

void fill(FlexGrid& grid, const Result& result) {
  // The caller's setting is put back at the end, so a grid with redraw already off stays off.
  const bool redraw = grid.Redraw();
  grid.setRedraw(false);
  const int fixedRows = grid.FixedRows(), fixedCols = grid.FixedCols();
  const int fields = static_cast<int>(result.names.size());
  grid.Clear();
  grid.setRows(fixedRows);
  grid.setCols(fixedCols + fields);
  // With 1 fixed row, 1 fixed column, 3 fields and 10 records, the grid ends as 11 rows by 4
  // columns.
  grid.setRows(fixedRows + static_cast<int>(result.rows.size()));
  if (fixedRows > 0)
    for (int c = 0; c < fields; ++c) grid.setTextMatrix(0, fixedCols + c, result.names[c]);
  for (std::size_t r = 0; r < result.rows.size(); ++r)
    for (int c = 0; c < fields; ++c)
      grid.setTextMatrix(fixedRows + static_cast<int>(r), fixedCols + c, result.rows[r][c]);
  // Without records Rows() equals fixedRows, and there is no data row to make current.
  if (grid.Rows() > fixedRows) grid.setRow(fixedRows);
  if (grid.Cols() > fixedCols) grid.setCol(fixedCols);
  grid.setRedraw(redraw);
}

}  // namespace

DataControl::DataControl(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QLabel(parent)) {
  auto* l = labelOf(widget());
  l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  l->setText(QString::fromStdString(Name()));
}

std::string DataControl::Caption() const {
  return labelOf(widget())->text().toStdString();
}
void DataControl::setCaption(const std::string& caption) {
  labelOf(widget())->setText(QString::fromStdString(caption));
}

void DataControl::Refresh() {
  Result result;
  {
    // The inner block ends the recordset, then the database, before any grid is touched.
    dao::Database db = dao::OpenDatabase(databaseName_, exclusive_, true,
                                         connect_.empty() ? dao::connectString() : connect_);
    dao::Recordset rs = db.OpenRecordset(recordSource_, {}, dao::RecordsetType::ForwardOnly);
    const int fields = rs.fieldCount();
    for (int c = 0; c < fields; ++c) result.names.push_back(rs[c].Name());
    for (; !rs.EOF_(); rs.MoveNext()) {
      std::vector<std::string>& row = result.rows.emplace_back();
      row.reserve(static_cast<std::size_t>(fields));
      for (int c = 0; c < fields; ++c) {
        const vb::Variant v = rs[c].Value();
        // A Null becomes an empty cell and never reaches CStr.
        row.push_back(v.isNull() ? std::string() : vb::CStr(v));
      }
    }
  }
  records_ = static_cast<int>(result.rows.size());
  // Names are compared exactly, case included; several grids may share one control.
  for (const std::string& name : form().controlNames())
    if (auto* grid = dynamic_cast<FlexGrid*>(&form().control(name)); grid && grid->DataSource() == Name())
      fill(*grid, result);
}

bool DataControl::setProperty(std::string_view name, std::string_view value) {
  const std::string v(value);
  if (name == "DatabaseName")
    setDatabaseName(v);
  else if (name == "RecordSource")
    setRecordSource(v);
  else if (name == "Connect")
    setConnect(v);
  else if (name == "Exclusive")
    setExclusive(propertyBool(value));
  else if (name == "Caption")
    setCaption(v);
  else if (name == "ReadOnly" || name == "Options" || name == "RecordsetType" || name == "DefaultType") {
    // the control reads a snapshot, whatever these say
  } else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
