/*
 * Fills the on-order count and the two side grids for the item in Text1, driven by a timer tick. A
 * tick opens gTalm.mdb once and repeats whole passes over that handle until the item read at the
 * start of a pass is still the one in Text1 after its fills. The equipment fill yields to the
 * event loop, so the user can pick another item or cause a further tick in the middle of it; the
 * flags in BrowserState keep such a tick from starting a nested run. Nearly every control access
 * has its own ignoreErrors, so one failure doesn't stop the steps after it.
 */
#include "browser/sidegrids.h"

#include "browser/browserstate.h"
#include "browser/detailpane.h"
#include "browser/filterlists.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/lookupequipment.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "vb/colour.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace browser {

namespace {

using host::ignoreErrors;

// Null becomes empty text, so the callers can compare, split and show the result without a Null
// case of their own.
std::string textOf(const vb::Variant& v) {
  return v.isNull() ? "" : vb::Trim(vb::CStr(v));
}

// A shown cost: "0.00#" for a number, any other text as it is.
std::string costText(const std::string& cpu) {
  // "12.5" becomes "12.50" and "3.14159" becomes "3.142", while a word such as "call" stays
  // unchanged.
  if (!vb::parseNumber(cpu)) return cpu;
  return vb::Format(vb::Variant(vb::CDbl(vb::Variant(cpu))), "0.00#");
}

void onOrderCount(ui::Form& w, const std::string& item) {
  ui::Label& count = w.label("Label35");
  // Without a data path for the on-order source the label reads "N/A" in dark gray, which keeps
  // "not available" apart from a count of zero.
  if (vb::Trim(host::ctx().OmbraneDataPath).empty()) {
    count.setCaption("N/A");
    count.setToolTipText("");
    count.setBackColor(vb::RGB(224, 224, 224));
    count.setForeColor(vb::RGB(64, 64, 64));
    return;
  }
  const auto& service = state().Services.GetOnOrderQuantity;
  const std::string caption = service ? service(item) : "";
  count.setFigureCaption(caption);
  count.setToolTipText("# on Order: " + count.ShownCaption());
  // Yellow marks a count other than zero. An empty caption, as when no service is set, has the
  // value 0 and keeps the gray background.
  count.setBackColor(vb::Val(caption) != 0 ? vb::RGB(255, 255, 0) : vb::RGB(224, 224, 224));
  count.setForeColor(vb::RGB(0, 0, 0));
}

// A grid cut to its header row, painted, then left with its drawing suspended.
void startPass(ui::FlexGrid& grid) {
  ignoreErrors([&] { grid.setRows(1); });
  // Turning drawing on between the cut and the suspension lets the emptied grid paint, so the rows
  // of the previous item don't stay on screen during the fill.
  ignoreErrors([&] { grid.setRedraw(true); });
  ignoreErrors([&] { grid.setRedraw(false); });
}

// Clears the running flag when a run ends, and arms the timer once more when a tick came meanwhile.
struct RunGuard {
  // The work sits in a destructor so that it happens however the handler is left. The running flag
  // is cleared before the timer is armed, so the next tick finds no run active. Several ticks
  // during one run set the same flag and lead to a single further run.
  ui::Form& w;
  BrowserState& s;
  ~RunGuard() {
    s.SideGridsRunning = false;
    if (s.SideGridsRearm) {
      s.SideGridsRearm = false;
      ignoreErrors([&] { w.timer("Timer2").setEnabled(true); });
    }
  }
};

}  // namespace

bool costsShown() {
  const host::HostContext& c = host::ctx();
  // Mid counts from 1, so option A30 is the 31st character. A flag text shorter than that gives ""
  // and the costs are shown.
  if (vb::Mid(c.OptionFlags, 31, 1) != "1") return true;
  return vb::Val(c.UserLevel) == 2 || c.SuperUser == 1;
}

void LoadMfgVendListing(ui::Form& w, dao::Database& items, const std::string& item) {
  ui::FlexGrid& grid = w.grid("Flx1");
  ignoreErrors([&] { grid.setVisible(false); });
  layoutMfgVendGrid(grid);
  ignoreErrors([&] {
    const bool shown = costsShown();
    dao::Recordset rs =
        items.OpenRecordset("Select * from MfgVend where Mitem = ? ORDER BY TYPE, COMPNAME ASC", {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      // Rows includes the header, so its value before the grid grows is the index of the new row:
      // 1 for the first entry.
      const int row = grid.Rows();
      grid.setRows(row + 1);
      // Entries whose Active value is zero stay in the list but are written in gray instead of
      // black.
      const vb::ColourNumber colour =
          vb::valAfterEmptyText(rs["Active"].Value()) != 0 ? vb::RGB(0, 0, 0) : vb::RGB(150, 150, 150);
      // Type "1" gives "M"; any other value, Null included, gives "V".
      const std::string cells[] = {textOf(rs["Type"].Value()) == "1" ? "M" : "V",
                                   textOf(rs["CompName"].Value()),
                                   textOf(rs["OrgPartNo"].Value()),
                                   textOf(rs["Model"].Value()),
                                   shown ? costText(textOf(rs["CPU"].Value())) : "(Hidden)",
                                   textOf(rs["LeadTime"].Value())};
      for (int c = 0; c < 6; ++c) {
        if (c == 4)
          grid.setFigureMatrix(row, c, cells[c]);
        else
          grid.setTextMatrix(row, c, cells[c]);
        // setCellForeColor takes no position and colours the current cell, so row and column must
        // be set before it for each cell.
        grid.setRow(row);
        grid.setCol(c);
        grid.setCellForeColor(colour);
      }
    }
  });
  ignoreErrors([&] {
    w.label("Label4").setCaption(std::string(MfgVendHeading) + " (" + std::to_string(grid.Rows() - 1) + ")");
  });
  ignoreErrors([&] { grid.setVisible(true); });
}

void LoadAssociatedEquipment(ui::Form& w, dao::Database& items, const std::string& item) {
  ui::FlexGrid& grid = w.grid("flxAE");
  ui::ListBox& list = w.list("List2");
  // The selection at the start is kept so that the loop can tell, after each yield, whether the
  // user has moved on.
  const std::string selected = list.Text();
  ignoreErrors([&] { grid.setVisible(false); });
  layoutEquipmentGrid(w, grid);
  ignoreErrors([&] { grid.setVisible(true); });
  // Yields while the grid is visible and before its drawing is suspended, so the empty grid can
  // appear ahead of the rows.
  ui::DoEvents();
  ignoreErrors([&] { grid.setRedraw(false); });
  // Handles of this fill alone: what runs during its yields can neither reuse nor close them.
  dao::Database equipment;
  ignoreErrors(
      [&] { equipment = dao::OpenDatabase(host::ctx().DravlinDataPath + "\\gEInfo.mdb", false, false); });
  ignoreErrors([&] {
    dao::Recordset rs = items.OpenRecordset("Select * from gAssoc where aItem = ?", {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const int row = grid.Rows();
      grid.setRows(row + 1);
      const std::string id = vb::UCase(textOf(rs["AssocItem"].Value()));
      grid.setTextMatrix(row, 1, id);
      std::string details;
      // A failed lookup leaves details empty: the row keeps its id, and columns 2 to 6 stay blank.
      ignoreErrors([&] { details = shared::GetEquipmentDetails(equipment, id); });
      const std::vector<std::string> fields = vb::Split(details, MiddleDot);
      for (int f = 0; f < 5; ++f)
        grid.setTextMatrix(row, f + 2, f < static_cast<int>(fields.size()) ? fields[f] : "");
      // The fifth field decides the picture in column 0; with fewer than five fields the state is
      // taken from empty text.
      const int operational = GetOperationalState(fields.size() > 4 ? fields[4] : "");
      ignoreErrors([&] {
        grid.setRow(row);
        grid.setCol(0);
        if (const auto& picture = state().Services.StatusPicture) grid.setCellPicture(picture(operational));
      });
      ui::DoEvents();
      if (list.Text() != selected) break;
    }
  });
  ignoreErrors([&] { equipment.Close(); });
  ignoreErrors([&] { grid.setRedraw(true); });
  ignoreErrors([&] { grid.setVisible(true); });
  ignoreErrors([&] {
    w.label("Label14").setCaption(std::string(EquipmentHeading) + " (" + std::to_string(grid.Rows() - 1) +
                                  ")");
  });
}

void Timer2_Timer(ui::Form& w) {
  BrowserState& s = state();
  ignoreErrors([&] { w.timer("Timer2").setEnabled(false); });
  // This tick came from a yield inside a running fill. It only leaves a note for RunGuard and
  // returns, so the outer run can finish first.
  if (s.SideGridsRunning) {
    s.SideGridsRearm = true;
    return;
  }
  s.SideGridsRunning = true;
  RunGuard guard{w, s};

  dao::Database items;
  ignoreErrors([&] { items = dao::OpenDatabase(host::ctx().DataPath + "\\gTalm.mdb", false, false); });
  const std::string waiting = std::string(EquipmentHeading) + " (*)";
  for (;;) {
    ignoreErrors([&] { w.label("Label14").setCaption(waiting); });
    startPass(w.grid("Flx1"));
    if (s.ShowEquipPanel) startPass(w.grid("flxAE"));
    std::string item;
    ignoreErrors([&] { item = w.text("Text1").Text(); });
    ignoreErrors([&] { onOrderCount(w, item); });
    ignoreErrors([&] { w.label("Label14").setCaption(waiting); });
    ignoreErrors([&] { w.picture("picLoad1").setVisible(true); });
    LoadMfgVendListing(w, items, item);
    // Text1 is read afresh and compared with the item this pass began with. A difference sends the
    // loop back to the top, where startPass empties the grids again before the new item is filled.
    auto changed = [&] {
      std::string now;
      ignoreErrors([&] { now = w.text("Text1").Text(); });
      return now != item;
    };
    if (changed()) continue;
    ignoreErrors([&] { w.grid("Flx1").setRedraw(true); });
    ignoreErrors([&] { w.picture("picLoad1").setVisible(false); });
    if (s.ShowEquipPanel) {
      ignoreErrors([&] { w.picture("picLoad2").setVisible(true); });
      LoadAssociatedEquipment(w, items, item);
      if (changed()) continue;
      ignoreErrors([&] { w.picture("picLoad2").setVisible(false); });
      ignoreErrors([&] { w.grid("flxAE").setRedraw(true); });
    }
    break;
  }
  ignoreErrors([&] { items.Close(); });
}

}  // namespace browser
