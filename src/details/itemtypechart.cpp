/*
 * Draws the item counts per type as a bar chart, fills the lists of the transfer dialog and
 * carries out the transfer as one update. The chart's names and counts are also kept in
 * detailsState(), in step with the chart's columns, so a column number finds its type. Database
 * work runs inside host::runDataRoutine, whose result decides whether the chart window opens.
 */
#include "details/itemtypechart.h"

#include "catalog/lookupstate.h"
#include "details/detailsstate.h"
#include "details/frmResource.h"
#include "host/retry.h"
#include "ui/canvas.h"
#include "ui/chart.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace details {

void ShowItemTypeChart() {
  frmResource& w = ui::form<frmResource>();
  ui::Chart& chart = w.chart("m1");
  DetailsState& s = detailsState();
  // Entry 0 is a blank filler, since chart columns count from 1: the first type lands in column 1
  // and in TypeChartNames[1].
  const auto reset = [&] {
    host::ignoreErrors([&] {
      s.TypeChartNames.assign(1, "");
      s.TypeChartCounts.assign(1, "");
      chart.setColumnCount(1);
      chart.setRowCount(1);
      chart.setTitle("Item Type Breakdown");
      chart.setShowLegend(true);
      chart.setLegendPosition(ui::legendBottom);
      chart.setLegendColors(0, ui::rgb(0, 180, 180));
    });
  };
  reset();
  host::DataRoutine routine{"VM191", "Retrieval Error", "Could not retrieve data from database."};
  // A failed attempt may already have appended names and counts; without this reset the next one
  // would add them a second time.
  routine.beforeRetry = reset;
  const bool filled = host::runDataRoutine(routine, [&] {
    dao::Database db = shared::openItemDatabase();
    // The left join keeps types that no item uses, and counting g.itemtype instead of rows gives
    // them 0, not 1.
    dao::Recordset rs = db.OpenRecordset(
        "SELECT TOP 20 t.Type as CT, count(g.itemtype) as CNT FROM itemtype t LEFT JOIN gitems as g on "
        "t.type = g.itemtype GROUP by t.Type order by count(g.itemtype) DESC;");
    std::vector<std::pair<std::string, std::string>> rows;
    for (; !rs.EOF_(); rs.MoveNext())
      rows.emplace_back(shared::textOf(rs["CT"].Value()), shared::textOf(rs["CNT"].Value()));
    // An empty result still counts as success, so the window opens with the bare chart that reset
    // left.
    if (rows.empty()) return;
    chart.setVisible(true);
    chart.setChartType(ui::vtChChartType2dBar);
    chart.setColumnCount(static_cast<int>(rows.size()));
    chart.setRowCount(1);
    int k = 0;
    for (const auto& [type, count] : rows) {
      ++k;
      s.TypeChartNames.push_back(type);
      s.TypeChartCounts.push_back(count);
      chart.setColumnLabel(k, type);
      chart.setData(1, k, vb::Val(count));
    }
    chart.setPointLabels(true, 7, ui::rgb(255, 255, 0));
  });
  if (!filled) return;
  host::ignoreErrors([&] { catalog::copyMainWindowPicture("Picture3", w.picture("picLogo")); });
  w.Show(ui::vbModal);
}

void LoadCategoryTransferLists() {
  frmXFer& w = ui::form<frmXFer>();
  ui::ComboBox &from = w.combo("Combo1"), &to = w.combo("Combo2");
  // The lists are cleared inside the routine, so a retry cannot double the entries.
  host::runDataRoutine({"VM192", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    from.Clear();
    to.Clear();
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("SELECT * from ItemType");
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string type = vb::UCase(vb::Trim(shared::textOf(rs["Type"].Value())));
      from.AddItem(type);
      to.AddItem(type);
    }
  });
}

bool TransferCategory(const std::string& from, const std::string& to) {
  return host::runDataRoutine({"VM190", "Transfer Failed", "Could not complete category transfer."}, [&] {
    dao::Database db = shared::openItemDatabase();
    // The values bind in the order of the question marks, the new type before the old one. A type
    // without items changes nothing and still returns true.
    db.Execute("Update gItems set ItemType = ? where ItemType = ?", {to, from});
  });
}

}  // namespace details
