// The reservations window: its list, the delete of a work order's reservations, the rebuild
// button's permission and the work order opened in the maintenance add-in.
#include "app/clsmain.h"
#include "dao/dao.h"
#include "details/frmOHQ.h"
#include "host/context.h"
#include "host/identity.h"
#include "hostlib/kelvast.h"
#include "shared/loadedrows.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/grid.h"
#include "workorders/frmReserves.h"
#include "workorders/mainwindow_standin.h"
#include "workorders/resync.h"
#include "workorders/workorder_fixture.h"

namespace workordertest {

namespace {

using workorders::frmReserves;

// PUMP-7 is selected in the main window and reserved for two work orders, once in lower case, so
// the list has to match part numbers without regard to case. The VALVE row also belongs to 000042:
// it stays off PUMP-7's list, yet shows whether a delete takes the whole work order or only the
// item.
class ReservationsWindowTest : public WorkOrderTest {
 protected:
  ReservationsWindowTest() {
    main.window.select("PUMP-7", "Pump");
    reserve("000042", "pump-7", "1.5");
    // December 31 cannot be read as a day-first date, so the listed 31/12/2024 proves that the
    // stored text was read month first.
    reserve("000043", "PUMP-7", "2", "12/31/2024 11:05:00 PM");
    reserve("000042", "VALVE", "1");
  }
  // Row 0, the heading, is part of the result: two reservations give three entries, and an emptied
  // list still gives one.
  std::vector<std::string> listed(frmReserves& w) {
    std::vector<std::string> out;
    ui::FlexGrid& g = w.grid("Flx1");
    for (int r = 0; r < g.Rows(); ++r)
      out.push_back(g.TextMatrix(r, 0) + "|" + g.TextMatrix(r, 1) + "|" + g.TextMatrix(r, 2));
    return out;
  }
  RegisteredMain main;
};

TEST_F(ReservationsWindowTest, ListsTheItemsWorkOrdersAndDeletesAWorkOrdersReservations) {
  host::ctx().DateFormat = "dd/mm/yyyy";
  frmReserves& w = ui::form<frmReserves>();
  // The stored 01/02/2024 is listed as 02/01/2024 and the quantity 2 as 2.0.
  EXPECT_EQ(listed(w), (std::vector<std::string>{"Work Order #|Quantity|Date Reserved",
                                                 "000042|1.5|02/01/2024", "000043|2.0|31/12/2024"}));
  EXPECT_EQ(w.label("lblCount").Caption(), "2");
  boxes.answer(ui::vbOK);
  w.Command13_Click();  // nothing selected: the box says so
  ui::FlexGrid& g = w.grid("Flx1");
  g.setRow(1);
  // The two answers are used up in order: the first click is refused and leaves the count at 2,
  // the second deletes.
  boxes.answer(ui::vbNo).answer(ui::vbYes);
  w.Command13_Click();
  EXPECT_EQ(w.label("lblCount").Caption(), "2");
  // The row is set again so that the second click does not depend on what the refused delete left
  // selected.
  g.setRow(1);
  w.Command13_Click();
  EXPECT_EQ(boxes.transcript().back().prompt,
            "Are you sure you want to delete the reservation from Work Order #000042?");
  // The heading and 000043 remain.
  EXPECT_EQ(listed(w).size(), 2u);
  EXPECT_EQ(w.label("lblCount").Caption(), "1");
  // Every reservation of the work order went, not only this item's.
  EXPECT_EQ(reservations().size(), 1u);
  // With the box checked the delete asks nothing, so no answer is queued for the key press; the
  // titles below hold only the two questions of the earlier clicks.
  w.check("chkConfirm").setValue(1);
  g.setRow(1);
  ui::EventArgs del;
  del.KeyCode = 46;
  w.fire("Flx1", "KeyDown", del);
  EXPECT_EQ(w.label("lblCount").Caption(), "0");
  EXPECT_EQ(boxTitles(),
            (std::vector<std::string>{"Missing Selection", "Delete Reservation", "Delete Reservation"}));
}

// The host replaces a work order's reservations (AddReserved) after the window listed them: the
// delete removes nothing, the user is told and the host's reservations stand; from the refilled
// grid the delete removes them.
TEST_F(ReservationsWindowTest, ADeleteLeavesReservationsTheHostChangedSinceTheGridWasFilled) {
  app::clsMain served;
  // The window has to list the reservations before AddReserved runs below, or its grid would
  // already hold the host's rows and there would be no conflict to detect.
  frmReserves& w = ui::form<frmReserves>();
  ui::FlexGrid& g = w.grid("Flx1");
  w.check("chkConfirm").setValue(1);
  vb::Collection replaced;
  // Each entry joins work order, item and quantity with a middle dot (U+00B7), so 000042 goes from
  // 1.5 to 3 of PUMP-7 and keeps 1 of VALVE.
  for (const char* entry : {"000042\u00B7PUMP-7\u00B73", "000042\u00B7VALVE\u00B71"})
    replaced.Add(vb::Variant(std::string(entry)));
  ASSERT_TRUE(served.AddReserved(replaced, false, host::callerKey()));
  boxes.answer(ui::vbOK);
  g.setRow(1);  // 000042, listed with 1.5
  testsupport::click(w.button("Command13"));
  // The host's two rows for 000042 and the untouched 000043 make three; a delete that went by work
  // order number alone would have left one.
  EXPECT_EQ(reservations().size(), 3u);
  EXPECT_EQ(boxes.transcript().back().prompt, shared::changedMeanwhileText("This work order's reservation"));
  // The row is searched for, as the refill need not keep the order; 0 is the heading row and so
  // can mean "not found".
  int refilled = 0;  // the host's 000042, listed with its new quantity
  for (int r = 1; r < g.Rows(); ++r)
    if (g.TextMatrix(r, 0) == "000042") refilled = r;
  ASSERT_NE(refilled, 0);
  EXPECT_EQ(g.TextMatrix(refilled, 1), "3.0");
  g.setRow(refilled);
  testsupport::click(w.button("Command13"));
  ASSERT_EQ(reservations().size(), 1u);
  EXPECT_EQ(reservations()[0][0], "000043");
  // The one box comes from the refused delete: chkConfirm silences the question both times, and
  // the second delete succeeds without a message.
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Delete Failed"}));
}

TEST_F(ReservationsWindowTest, DayFirstSitesSeeTheTimeAndTheOnHandWindowsItemWins) {
  host::ctx().MonthFirst = false;
  host::ctx().DateFormat = "dd/mm/yyyy";
  details::frmOHQ& onHand = ui::form<details::frmOHQ>();
  // Blanks and lower case are deliberate: " valve " must still find VALVE, and must win over the
  // PUMP-7 selected in the main window.
  onHand.label("Label17").setCaption(" valve ");
  onHand.Show();
  frmReserves& w = ui::form<frmReserves>();
  // With MonthFirst off the time follows the date, which the first test's list, with the same
  // DateFormat, does not show.
  EXPECT_EQ(listed(w), (std::vector<std::string>{"Work Order #|Quantity|Date Reserved",
                                                 "000042|1.0|02/01/2024 09:30:00 AM"}));
}

TEST_F(ReservationsWindowTest, TheRebuildButtonFollowsTheUsersRightsAndTheMaintenanceAddIn) {
  // Level 0 is refused even to a super user. Level 1 is allowed unless option 29 is on, and a
  // super user passes even then. Level 2 is allowed with option 29 on.
  const struct {
    const char* level;
    int superUser;
    bool a29, enabled;
  } cases[] = {{"0", 1, false, false},
               {"1", 0, true, false},
               {"1", 0, false, true},
               {"1", 1, true, true},
               {"2", 0, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.level) + (c.a29 ? " A29" : "") + (c.superUser ? " super" : ""));
    host::ctx().UserLevel = c.level;
    host::ctx().SuperUser = c.superUser;
    setOption(29, c.a29);
    EXPECT_EQ(ui::form<frmReserves>().button("Command1").Enabled(), c.enabled);
    // Without this the next case would get the window already built under the previous case's
    // rights.
    ui::destroyForms();
  }
  // Starts as true so that the check below also fails if the window never opens and the handler
  // does not run. The rights are still those of the last case, which enabled the button, so only
  // the absent add-in can disable it.
  bool enabled = true;
  modals.on("frmReserves", [&](ui::Form& f) { enabled = f.button("Command1").Enabled(); });
  workorders::OpenReservationsWindow();  // no maintenance add-in
  EXPECT_FALSE(enabled);
}

TEST_F(ReservationsWindowTest, TheRebuildConfirmsOnlyAfterEveryReservationWasStored) {
  addMaintenanceAddIn();
  dao::Database tasks = dao::OpenDatabase(maintenanceFolder() + "/gTasks.mdb");
  tasks.Execute(
      "Insert into WOParts (WONum, Part, PartQty, Inventoried) values ('000042', ' pump-7 ', '3', 1)");
  // Inventoried is 0 here, so the rebuild must pass over this part.
  tasks.Execute("Insert into WOParts (WONum, Part, PartQty, Inventoried) values ('000045', 'VALVE', '1', 0)");
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  workorders::ResyncReservations(0);
  // One row is left of the fixture's three: the rebuild replaces all reservations, trims and
  // upper-cases ' pump-7 ' and stores 3 as 3.0. The result is kept as the state that the failing
  // rebuilds below must restore.
  const std::vector<Row> rebuilt = reservations();
  ASSERT_EQ(rebuilt.size(), 1u);
  EXPECT_EQ((Row{rebuilt[0][0], rebuilt[0][1], rebuilt[0][2]}), (Row{"000042", "PUMP-7", "3.0"}));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Reservation Resynchronization", "Success"}));
  EXPECT_EQ(hostLog().back(), "Work order reservations synchronized. (Tallimar)");

  tasks.Execute("Insert into WOParts (WONum, Part, PartQty, Inventoried) values ('000044', 'BAD', '1', 1)");
  // The rule makes the insert of BAD fail inside the rebuild, after the old reservations would
  // have been cleared; comparing with the earlier rows shows that nothing of the attempt stays.
  failOn("gTalm.mdb", "InvReserved", "INSERT", "new.PartNumber = 'BAD'");
  for (const std::uint8_t silent : {0, 1}) {
    SCOPED_TRACE(static_cast<int>(silent));
    // The titles pile up over the whole test, so each pass compares only those added after this
    // count. The silent pass must add none, though it logs the same error.
    const std::size_t shown = boxTitles().size();
    if (silent == 0) boxes.answer(ui::vbYes).answer(ui::vbOK);
    workorders::ResyncReservations(silent);
    EXPECT_EQ(reservations(), rebuilt);
    EXPECT_EQ(hostLog().back(), "ERROR: Fx:ResyncReservations Failure (Tallimar)");
    const std::vector<std::string> titles = boxTitles();
    EXPECT_EQ(std::vector<std::string>(titles.begin() + static_cast<std::ptrdiff_t>(shown), titles.end()),
              silent == 0 ? (std::vector<std::string>{"Reservation Resynchronization", "Update Failed"})
                          : std::vector<std::string>{});
  }
}

// A part row whose quantity the maintenance add-in holds as no plain number is not reserved: the
// host log names it, and the other rows are reserved at the three decimals a consumption draws.
TEST_F(ReservationsWindowTest, TheRebuildReservesOnlyPlainQuantities) {
  addMaintenanceAddIn();
  dao::Database tasks = dao::OpenDatabase(maintenanceFolder() + "/gTasks.mdb");
  // &H10 and 1e1 are numbers to VB's own conversions (16 and 10) but not plain decimals, so they
  // are refused like -1. Null is no error and is reserved as 0.0, while 2.0005 rounds up to 2.001.
  for (const char* row : {"'000042', 'PUMP-7', '2.0005'", "'000043', 'VALVE', '&H10'",
                          "'000044', 'SEAL', '-1'", "'000045', 'BOLT', '1e1'", "'000046', 'NUT', Null"})
    tasks.Execute(std::string("Insert into WOParts (WONum, Part, PartQty, Inventoried) values (") + row +
                  ", 1)");
  workorders::ResyncReservations(1);
  std::vector<Row> rebuilt;
  // The reserve date is dropped, as the test makes no claim about it.
  for (const Row& r : reservations()) rebuilt.push_back({r[0], r[1], r[2]});
  EXPECT_EQ(rebuilt, (std::vector<Row>{{"000042", "PUMP-7", "2.001"}, {"000046", "NUT", "0.0"}}));
  const std::vector<std::string> log = hostLog();
  // Guards the end() - 4 below, which would be out of range on a shorter log.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(
      std::vector<std::string>(log.end() - 4, log.end()),
      (std::vector<std::string>{
          "ERROR: Fx:ResyncReservations : Invalid quantity (&H10) for item VALVE on work order 000043; "
          "not reserved. (Tallimar)",
          "ERROR: Fx:ResyncReservations : Invalid quantity (-1) for item SEAL on work order 000044; not "
          "reserved. (Tallimar)",
          "ERROR: Fx:ResyncReservations : Invalid quantity (1e1) for item BOLT on work order 000045; not "
          "reserved. (Tallimar)",
          "Work order reservations synchronized. (Tallimar)"}));
}

TEST_F(ReservationsWindowTest, ADoubleClickOpensTheWorkOrderInTheMaintenanceAddIn) {
  frmReserves& w = ui::form<frmReserves>();
  w.grid("Flx1").setRow(2);
  boxes.answer(ui::vbOK);
  w.Flx1_DblClick();  // the add-in is absent: the box says so
  startMaintenanceAddIn();
  host::ctx().DateFormat = "mm/dd/yyyy";
  // Row 0 holds the headings, so a double click there must count as no selection.
  w.grid("Flx1").setRow(0);
  boxes.answer(ui::vbOK);
  w.Flx1_DblClick();  // the heading row: the box asks for a work order
  w.grid("Flx1").setRow(2);
  w.Flx1_DblClick();
  // A single line proves that the first two double clicks opened nothing; it carries the member,
  // work order, date format and access value, separated by tabs.
  EXPECT_EQ(views(), (std::vector<std::string>{"ShowCWO\t000043\tmm/dd/yyyy\t" + hostlib::accessValue()}));
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Missing Add-In", "Missing Selection"}));
}

}  // namespace

}  // namespace workordertest
