// The data control: a database file and a record source (a table, a saved query or a SELECT
// statement). Refresh runs the source and fills every grid of the window bound to the control
// ("DataSource=Data1" in the grid's settings): the first fixed row takes the field names, then
// one row per record, the fields from the first column after the fixed ones; fixed cells beside
// them stay empty.
//
// The control only reads. The file is opened read-only and the source must be a query that
// selects, so a statement that a user wrote (a custom report) can never change data.
#pragma once

#include <string>

#include "ui/control.h"

namespace ui {

class FlexGrid;

class DataControl : public Control {
 public:
  DataControl(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::Data; }

  const std::string& DatabaseName() const { return databaseName_; }
  void setDatabaseName(const std::string& path) { databaseName_ = path; }
  const std::string& RecordSource() const { return recordSource_; }
  void setRecordSource(const std::string& source) { recordSource_ = source; }
  // The connect string; empty means the database password setting's ("MS Access;PWD=...").
  const std::string& Connect() const { return connect_; }
  void setConnect(const std::string& connect) { connect_ = connect; }
  bool Exclusive() const { return exclusive_; }
  void setExclusive(bool on) { exclusive_ = on; }
  std::string Caption() const;
  void setCaption(const std::string& caption);

  // Runs the record source and fills the bound grids. A failure (no such file, a wrong
  // password, a statement the engine refuses, one that does not select) is thrown as the
  // engine's dao::Error, and the bound grids keep what they showed.
  void Refresh();
  // The number of records the last Refresh read (0 before the first).
  int RecordCount() const { return records_; }

  void setCaptionText(const std::string& text) override { setCaption(text); }
  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  std::string databaseName_, recordSource_, connect_;
  bool exclusive_ = false;
  int records_ = 0;
};

}  // namespace ui
