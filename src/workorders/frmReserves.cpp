/*
 * Lists the reservations of the item on screen and lets the user delete a work order's
 * reservations, open the work order or start a resynchronisation. LoadReservations fills the grid
 * and, beside it, keeps in loadedOrders_ a snapshot of each listed order's reservations. Deletion
 * works from that snapshot rather than from the grid, so changes made by others since the fill are
 * noticed. Grid and snapshots are rebuilt together and must stay in step. OpenReservationsWindow
 * loads the window, applies one last restriction and shows it modally.
 */
#include "workorders/frmReserves.h"

#include <vector>

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"
#include "workorders/maintenance.h"
#include "workorders/reservations.h"
#include "workorders/resync.h"

namespace workorders {

namespace {

using K = ui::Kind;

const ui::FormSpec kForm{
    "frmReserves", "Part Reservations", 6000, 6570,
    "BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;ShowInTaskbar=0;StartUpPosition=1;"
    "BackColor=&H00E0E0E0&"};
// Adjacent string literals join, so TEXT supplies the common label settings and each row adds its
// own. It needs its closing semicolon for that.
#define TEXT "BackStyle=0;FontName=Arial;FontSize=8.25;"
// clang-format off
const ui::ControlSpec kControls[] = {
  // kind            name          caption                  left   top  width height settings
  {K::Shape,        "Shape1",     "",                      -120,  -120, 6360, 1095, "BackStyle=1;FillStyle=0;FillColor=&H00FFFFFF&;BackColor=&H00FFFFFF&;BorderWidth=0"},
  {K::PictureBox,   "Picture4",   "",                         0,     0, 1275,  930, "BorderStyle=0"},
  {K::PictureBox,   "Picture1",   "",                      2655,   330, 3225,  300, "BorderStyle=0;Picture=@title;ForeColor=&H00800000&"},
  {K::PictureBox,   "Picture11",  "",                      -120,   960, 6360,  135, "BorderStyle=0"},
  {K::Grid,         "Flx1",       "",                       120,  1230, 5760, 4110, "FixedRows=1;FixedCols=0;Rows=1;Cols=3"},
  {K::Label,        "Label1",     "Reservations:",          120,  5430, 1200,  255, TEXT "FontBold=1"},
  {K::Label,        "lblCount",   "0",                     1380,  5430,  900,  255, TEXT "ToolTipText=Displays the number of work orders reserving parts."},
  {K::CheckBox,     "chkConfirm", "Bypass confirmations.",  120,  5760, 2400,  255, "FontName=Arial;FontSize=8.25"},
  {K::CommandButton,"Command13",  "",                      3660,  5910,  580,  480, "ToolTipText=Click to delete the selected reservation."},
  {K::CommandButton,"Command1",   "",                      4320,  5910,  580,  480, "ToolTipText=Click to resynchronize reservations."},
  {K::CommandButton,"Command2",   "",                      5300,  5910,  580,  480, "Cancel=1;ToolTipText=Click to close window."},
};
// clang-format on
#undef TEXT
TALLIMAR_FORM(frmReserves)

// The stored reservation date as the user reads it: with the host's date format, and the time
// on day-first sites. A text that is no month-first date is shown as it is stored.
std::string reservedOn(const std::string& stored) {
  // The text is parsed month first on every site, whatever the display format: 03/04/2024 is 4
  // March, and a day-first site shows the day in front. In the added time part, MM after HH stands
  // for minutes.
  const host::HostContext& c = host::ctx();
  const std::optional<vb::DateTime> date = vb::parseDate(vb::Trim(stored), true);
  if (!date) return stored;
  return vb::Format(vb::Variant(*date), c.MonthFirst ? c.DateFormat : c.DateFormat + " HH:MM:SS AM/PM");
}

}  // namespace

frmReserves::frmReserves() : Form(kForm, kControls) {
  on("Form_Load", [this] { Form_Load(); });
  on("Command13_Click", [this] { Command13_Click(); });
  on("Command1_Click", [this] { Command1_Click(); });
  on("Command2_Click", [this] { Command2_Click(); });
  on("Flx1_DblClick", [this] { Flx1_DblClick(); });
  on("Flx1_KeyDown", [this](ui::EventArgs& e) {
    // Key code 46 is Delete; it takes the same path as the button, confirmation included.
    if (e.KeyCode == 46) Command13_Click();
  });
}

void frmReserves::Form_Load() {
  const host::HostContext& c = host::ctx();
  catalog::copyMainWindowPicture("Picture3", picture("Picture4"));
  catalog::copyMainWindowPicture("picFade", picture("Picture11"));
  host::ignoreErrors([&] { catalog::placeHeaderPictureAt120Dpi(*this, picture("Picture1")); });
  // Level 0 is refused before anything else, even when SuperUser is 1, and a level text that does
  // not start with a number counts as 0 too. Level 2 or SuperUser 1 is allowed whatever the
  // options say. For others the 30th option character decides: level 1 with a "1" there gets a
  // disabled button.
  const double level = vb::Val(c.UserLevel);
  bool resync = true;
  if (level == 0)
    resync = false;
  else if (level != 2 && c.SuperUser != 1)
    resync = vb::Mid(c.OptionFlags, 30, 1) != "1";  // A29: administrators only
  button("Command1").setEnabled(resync);
  LoadReservations();
}

// The on-hand window wins while it is visible, even if its label is empty; otherwise the main
// window's text box is used. The result is trimmed and in upper case, and empty when neither
// window can supply it. Visible is asked only of a loaded window.
std::string frmReserves::itemShown() {
  std::string item;
  host::ignoreErrors([&] {
    ui::Form* onHand = catalog::lookupWindow("frmOHQ");
    if (onHand != nullptr && onHand->isLoaded() && onHand->Visible()) {
      item = onHand->label("Label17").Caption();
    } else if (ui::Form* main = catalog::lookupWindow("frmMain");
               main != nullptr && main->hasControl("Text1")) {
      item = main->text("Text1").Text();
    }
  });
  return vb::UCase(vb::Trim(item));
}

void frmReserves::LoadReservations() {
  ui::FlexGrid& g = grid("Flx1");
  const std::string item = itemShown();
  host::runDataRoutine({"VM183", "Retrieval Failed", "Could not retrieve data from database."}, [&] {
    // Clearing and setting up the grid inside the routine means that a repeated run starts from
    // the header row and does not append to an earlier fill.
    g.Clear();
    g.setRows(1);
    g.setCols(3);
    const struct {
      const char* header;
      int width, alignment;
    } columns[] = {{"Work Order #", 1305, ui::flexAlignLeftCenter},
                   {"Quantity", 1730, ui::flexAlignRightCenter},
                   {"Date Reserved", 2355, ui::flexAlignRightCenter}};
    for (int col = 0; col < 3; ++col) {
      g.setColWidth(col, columns[col].width);
      g.setColAlignment(col, columns[col].alignment);
      g.setTextMatrix(0, col, columns[col].header);
      g.setRow(0);
      g.setCol(col);
      g.setCellFontBold(true);
    }
    // Snapshots of an earlier fill must go, or a later deletion would compare the stored rows with
    // outdated ones.
    loadedOrders_.clear();
    dao::Database db = shared::openItemDatabase();
    dao::Recordset rs = db.OpenRecordset("Select * from InvReserved where [PartNumber] = ?", {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const int row = g.Rows();
      g.setRows(row + 1);
      const std::string workOrder = vb::Trim(shared::textOf(rs["WONumber"].Value()));
      g.setTextMatrix(row, 0, workOrder);
      // An order with several lines for this item is read once. The snapshot is asked for by work
      // order and not by item, because a deletion concerns the whole order.
      if (!loadedOrders_.contains(workOrder)) loadedOrders_[workOrder] = loadedReservations(db, workOrder);
      // At least one and at most three decimals are shown: 5 becomes 5.0 and 2.125 stays 2.125.
      // Text that does not start with a number counts as 0.
      g.setFigureMatrix(
          row, 1,
          vb::Format(vb::Variant(vb::Val(vb::Trim(shared::textOf(rs["Quantity"].Value())))), "0.0##"));
      g.setTextMatrix(row, 2, reservedOn(shared::textOf(rs["ReserveDate"].Value())));
    }
  });
  // Putting the cursor on the header row leaves no work order selected after a fill, so a delete
  // or double click without a new choice is refused.
  g.setRow(0);
  g.setCol(0);
  // The header row is not counted. This runs outside the data routine, so the count also fits a
  // grid that was filled only in part.
  label("lblCount").setCaption(std::to_string(g.Rows() - 1));
}

std::string frmReserves::selectedWorkOrder() {
  ui::FlexGrid& g = grid("Flx1");
  // Row 0 is the header; an empty result tells the callers that nothing is selected.
  if (g.Row() < 1) return "";
  return vb::Trim(g.TextMatrix(g.Row(), 0));
}

void frmReserves::Command13_Click() {
  const std::string workOrder = selectedWorkOrder();
  if (workOrder.empty()) return shared::refuseMissingSelection("a work order");
  // The tick box skips the question altogether. Otherwise No is the default button, so pressing
  // Enter does not delete.
  if (check("chkConfirm").Value() != 1 &&
      ui::MsgBox("Are you sure you want to delete the reservation from Work Order #" + workOrder + "?",
                 ui::vbYesNo | ui::vbExclamation | ui::vbDefaultButton2, "Delete Reservation") != ui::vbYes)
    return;
  // The work order's reservations are deleted only as the grid was filled from them: reservations
  // another user or the host added, changed or removed since are left as they are.
  const auto loaded = loadedOrders_.find(workOrder);
  // An order without a snapshot is passed as an empty set of rows, which avoids reading past the
  // end of the map.
  const ReservationDelete outcome =
      deleteLoadedReservations(loaded == loadedOrders_.end() ? shared::LoadedRows{} : loaded->second);
  // After a failure the grid and its snapshots stay as they were, so the user can try again on the
  // same selection.
  if (outcome == ReservationDelete::Failed) return;
  if (outcome == ReservationDelete::ChangedMeanwhile)
    shared::reportChangedMeanwhile("This work order's reservation", "Delete Failed");
  // The refill also follows a refused deletion: it shows what is stored now and takes new
  // snapshots, without which a second try would meet the same mismatch. The grid is hidden
  // meanwhile, so the user does not see it being rebuilt.
  ui::FlexGrid& g = grid("Flx1");
  g.setVisible(false);
  LoadReservations();
  g.setVisible(true);
}

void frmReserves::Command1_Click() {
  ResyncReservations(0);
}

void frmReserves::Command2_Click() {
  Unload();
}

void frmReserves::Flx1_DblClick() {
  const std::string workOrder = selectedWorkOrder();
  if (workOrder.empty()) return shared::refuseMissingSelection("a work order");
  // An empty data path is taken as the add-in not being installed, and nothing is opened.
  if (vb::Trim(host::ctx().SorbeckDataPath).empty()) {
    ui::MsgBox("You must have the Sorbeck add-in installed in order to use this function.", ui::vbCritical,
               "Missing Add-In");
    return;
  }
  // SetFocus can raise an error when the button cannot take the focus; that must not keep the work
  // order from opening.
  host::ignoreErrors([&] { button("Command13").SetFocus(); });
  // The add-in shows nothing for a work order it cannot open: the user learns it here.
  shared::runOpener([&] { ShowClosedWorkOrder(workOrder); });
}

void OpenReservationsWindow() {
  frmReserves& w = ui::form<frmReserves>();
  // Load comes first because Form_Load sets Command1 by the user's rights. The test after it can
  // only switch the button off, so both conditions must hold; in the opposite order Form_Load
  // could enable it again. Show is modal and therefore comes last.
  w.Load();
  if (vb::Trim(host::ctx().SorbeckDataPath).empty()) w.button("Command1").setEnabled(false);
  w.Show(ui::vbModal);
}

}  // namespace workorders
