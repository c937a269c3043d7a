// The data control and the grids bound to it: a refresh fills them in the shape the windows rely
// on, and a source that fails or would change data leaves the grids and the file as they were.
#include "dao/dao.h"
#include "support.h"
#include "support/site.h"
#include "ui/datacontrol.h"
#include "ui/grid.h"
#include "vb/convert.h"

namespace {

struct frmBound : ui::Form {
  frmBound() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmBound", "Bound", 9000, 6000};
  static constexpr ui::ControlSpec kControls[] = {
      // a report grid (one fixed row and column) and a lookup grid (no fixed column), both
      // bound to Data1, which is placed after them
      {ui::Kind::Grid, "MFG1", "", 0, 0, 6000, 2000, "DataSource=Data1"},
      {ui::Kind::Grid, "MSFlexGrid1", "", 0, 2100, 6000, 2000, "DataSource=Data1;FixedCols=0;Cols=1;Rows=1"},
      {ui::Kind::Grid, "Flx3", "", 0, 4200, 6000, 1000},
      {ui::Kind::Data, "Data1", "", 0, 7000, 2000, 300},
  };
};

class DataTest : public ControlTest {
 protected:
  void SetUp() override {
    ControlTest::SetUp();
    file = site.dataPath() + "\\gTalm.mdb";
    dao::Database db = dao::CreateDatabase(file, "pw");
    db.Execute("Create Table Units (Unit Text(15), Factor Double, Added DateTime)");
    db.Execute("Insert into Units values ('EACH', 1, Null)");
    db.Execute("Insert into Units values ('BOX', 12.5, #12/14/2026#)");
    data().setDatabaseName(file);
    data().setConnect("MS Access;PWD=pw");
  }
  ui::DataControl& data() { return ui::form<frmBound>().data("Data1"); }
  ui::FlexGrid& grid(const char* name) { return ui::form<frmBound>().grid(name); }
  long units() {
    dao::Database db = dao::OpenDatabase(file, false, true, "MS Access;PWD=pw");
    return vb::CLng(db.OpenRecordset("Select Count(*) from Units")[0].Value());
  }

  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  std::string file;
};

TEST_F(DataTest, RefreshFillsEveryBoundGridWithNamesThenRecords) {
  data().setRecordSource("Select Unit, Factor, Added from Units order by Unit");
  data().Refresh();
  EXPECT_EQ(data().RecordCount(), 2);

  ui::FlexGrid& report = grid("MFG1");  // fields from column 1, column 0 empty
  ASSERT_EQ(report.Rows(), 3);
  ASSERT_EQ(report.Cols(), 4);
  EXPECT_EQ(report.TextMatrix(0, 0), "");
  EXPECT_EQ(report.TextMatrix(0, 1), "Unit");
  EXPECT_EQ(report.TextMatrix(0, 3), "Added");
  EXPECT_EQ(report.TextMatrix(1, 1), "BOX");
  EXPECT_EQ(report.TextMatrix(1, 2), "12.5");
  EXPECT_EQ(report.TextMatrix(2, 1), "EACH");
  EXPECT_EQ(report.TextMatrix(2, 3), "");  // Null
  EXPECT_EQ(report.TextMatrix(2, 0), "");

  ui::FlexGrid& lookup = grid("MSFlexGrid1");  // the value in column 0, the current cell on it
  ASSERT_EQ(lookup.Rows(), 3);
  EXPECT_EQ(lookup.TextMatrix(0, 0), "Unit");
  EXPECT_EQ(lookup.TextMatrix(1, 0), "BOX");
  EXPECT_EQ(lookup.Row(), 1);
  EXPECT_EQ(lookup.Col(), 0);
  EXPECT_EQ(lookup.Text(), "BOX");

  EXPECT_EQ(grid("Flx3").Rows(), 2);  // not bound: untouched

  // A source without records leaves the heading row alone; a table name is a source too.
  data().setRecordSource("Select Unit from Units where Unit = 'NONE'");
  data().Refresh();
  EXPECT_EQ(lookup.Rows(), 1);
  EXPECT_EQ(report.Rows(), 1);
  EXPECT_EQ(data().RecordCount(), 0);
  data().setRecordSource("Units");
  data().Refresh();
  EXPECT_EQ(lookup.Rows(), 3);
}

// A statement the engine refuses, one that would change data, a missing file or a wrong
// password: the engine's error comes out, the grids keep what they showed, the file its rows.
TEST_F(DataTest, AFailedRefreshChangesNothing) {
  data().setRecordSource("Select Unit from Units");
  data().Refresh();
  ui::FlexGrid& lookup = grid("MSFlexGrid1");
  ASSERT_EQ(lookup.Rows(), 3);
  struct Case {
    const char* source;
    const char* file;
    const char* connect;
  };
  const Case cases[] = {
      {"Select Nothing from Nowhere", nullptr, nullptr},
      {"Delete from Units", nullptr, nullptr},
      {"Select Unit into Copied from Units", nullptr, nullptr},
      {"Select Unit from Units", "\\missing.mdb", nullptr},
      {"Select Unit from Units", nullptr, "MS Access;PWD=wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    data().setRecordSource(c.source);
    data().setDatabaseName(c.file ? site.dataPath() + c.file : file);
    data().setConnect(c.connect ? c.connect : "MS Access;PWD=pw");
    EXPECT_THROW(data().Refresh(), dao::Error);
    EXPECT_EQ(lookup.Rows(), 3);
    EXPECT_EQ(lookup.TextMatrix(2, 0), "BOX");
  }
  EXPECT_EQ(units(), 2);
}

}  // namespace
