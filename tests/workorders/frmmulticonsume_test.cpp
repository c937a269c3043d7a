// The consumption allocation dialog driven by hand: its rows, the "All" rule, the entry limits,
// the reset and the result it hands back.
#include "workorders/frmMultiConsume.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <functional>

#include "host/options.h"
#include "stock/receipt.h"
#include "support/figures.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/grid.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "workorders/consume.h"
#include "workorders/frmMultiAdd.h"
#include "workorders/workorder_fixture.h"
#include "workorders/workorderstate.h"

namespace workordertest {

namespace {

using workorders::frmMultiConsume;

class AllocationDialogTest : public WorkOrderTest {
 protected:
  AllocationDialogTest() {
    addWarehouse("COLD", "1");
    addWarehouse("EAST");
    addWarehouse("MAIN");
    addItem({.Item = "SEAL", .Expires = "YES", .DAR = "30"});
    const std::string fresh = vb::Format(vb::Variant(vb::Now()), "mm/dd/yyyy hh:nn:ss AM/PM");
    addLot({.Item = "SEAL", .Warehouse = "COLD", .StockLoc = "F1", .Quantity = "2.0", .DateReceived = fresh});
    addLot({.Item = "SEAL", .Warehouse = "EAST", .StockLoc = "B1", .Quantity = "8.0", .DateReceived = fresh});
    addLot({.Item = "SEAL", .Warehouse = "EAST", .StockLoc = "B2", .Quantity = "5.0"});  // expired
    addLot(
        {.Item = "SEAL", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "12.0", .DateReceived = fresh});
    addLot({.Item = "SEAL", .Warehouse = "NOWH", .StockLoc = "X1", .Quantity = "0.0", .DateReceived = fresh});
  }
  // Opens the dialog for a required quantity and fills it as its first activation does.
  frmMultiConsume& open(const std::string& required) {
    frmMultiConsume& f = ui::form<frmMultiConsume>();
    f.label("lblQty").setCaption(required);
    f.label("lblPN").setCaption("SEAL");
    f.label("lblAllocate").setCaption("0.0");
    f.label("lblWO").setCaption("WO1");
    f.fire("Form", "Activate");
    return f;
  }
  void dblClick(ui::Form& f, int row, int col) {
    f.grid("Flx1").setRow(row);
    f.grid("Flx1").setCol(col);
    f.fire("Flx1", "DblClick");
  }
  void enter(ui::Form& f, int row, const std::string& quantity) {
    dblClick(f, row, 0);
    f.text("Text1").setText(quantity);
    f.fire("Command1", "Click");
  }
  std::string column(frmMultiConsume& f, int col) {
    std::string out;
    for (int r = 1; r < f.grid("Flx1").Rows(); ++r)
      out += (r > 1 ? "|" : "") + f.grid("Flx1").TextMatrix(r, col);
    return out;
  }
  std::string total(frmMultiConsume& f) { return f.label("lblAllocate").Caption(); }
  // The quantity of SEAL kept at MAIN/A1.
  double onHandAtMainA1() {
    double quantity = 0;
    for (const Row& lot : lots("SEAL"))
      if (lot[1] == "MAIN" && lot[2] == "A1") quantity += std::stod(lot[3]);
    return quantity;
  }
  // The "All" cell of a row, double-clicked.
  static void takeAll(ui::Form& f, int row) {
    testsupport::doubleClickCell(f.grid("Flx1"), row, f.grid("Flx1").Cols() - 1);
  }

  // The host's requests that open each dialog, for a quantity of SEAL, booked at standard costs
  // (without the maintenance add-in on the bus).
  struct DialogRequest {
    const char* dialog;
    std::function<bool(const std::string&)> request;
  };
  std::vector<DialogRequest> hostRequests() {
    addMaintenanceAddIn();
    host::options().WOStdCostFlag = "1";
    return {{"frmMultiConsume",
             [this](const std::string& qty) {
               reserve("WO" + qty, "SEAL", qty);
               return workorders::ConsumeWOParts("WO" + qty);
             }},
            {"frmMultiAdd", [](const std::string& qty) {
               return stock::ReceivePurchaseOrder("SEAL", qty, "2", "u", "PO9");
             }}};
  }
  // The request for 5, which the user takes from MAIN/A1 with its "All" cell and OK.
  void requestFive(const DialogRequest& c) {
    modals.on(c.dialog, [](ui::Form& f) {
      takeAll(f, 3);
      testsupport::click(f.button("cmdOK"));
    });
    ASSERT_TRUE(c.request("5")) << c.dialog;
  }
};

// Tab from the grid reaches OK before the reset picture and Cancel: Tab, Return after a split is
// entered presses OK and books it, never clears it.
TEST_F(AllocationDialogTest, TabReturnFromTheGridPressesOk) {
  for (const DialogRequest& c : hostRequests()) {
    const double before = onHandAtMainA1();
    std::string reached;
    modals.on(c.dialog, [&reached](ui::Form& f) {
      takeAll(f, 3);
      f.window()->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
      f.grid("Flx1").SetFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      reached = QApplication::focusWidget()->objectName().toStdString();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(c.request("5")) << c.dialog;
    EXPECT_EQ(reached, "cmdOK") << c.dialog;
    EXPECT_DOUBLE_EQ(std::abs(onHandAtMainA1() - before), 5) << c.dialog;
  }
}

TEST_F(AllocationDialogTest, RowsShowUnexpiredStockAndMarkTheLocationsThatCannotBeUsed) {
  frmMultiConsume& f = open("10.0");
  EXPECT_EQ(column(f, 0) + " / " + column(f, 1), "COLD|EAST|MAIN|NOWH / F1|B1|A1|X1");
  EXPECT_EQ(column(f, 2), "2.0|8.0|12.0|0.0");
  EXPECT_EQ(column(f, 3), "N/A|0.0|0.0|0.0");
  ui::FlexGrid& g = f.grid("Flx1");
  g.setRow(4);
  g.setCol(1);
  EXPECT_EQ(g.CellBackColor(), 200 << 16);  // no gWH row: blue, otherwise usable
  g.setCol(4);
  EXPECT_FALSE(g.CellPicture().isNull()) << "the \"All\" cell shows its picture";
  EXPECT_FALSE(f.picture("picOK").Picture().isNull()) << "the match mark has a picture to show";
  EXPECT_FALSE(f.picture("Picture5").Picture().isNull()) << "the reset control has a face";
  dblClick(f, 1, 0);  // frozen: ignored
  EXPECT_FALSE(f.picture("Picture2").Visible());
  EXPECT_FALSE(f.picture("picOK").Visible());
  f.fire("Form", "Activate");  // a later activation keeps the rows
  EXPECT_EQ(g.Rows(), 5);
}

TEST_F(AllocationDialogTest, TheAllCellTakesWhatRemainsCappedByTheLocation) {
  const struct {
    const char* required;
    int row;
    const char* before;              // entered at the row first ("" for none)
    const char* elsewhere;           // entered at row 3 first ("" for none)
    std::vector<std::string> after;  // the row's quantity and the total after each "All"
  } cases[] = {
      {"10.0", 3, "", "", {"10.0", "10.0"}},                  // enough at the row: the whole quantity
      {"10.0", 2, "3", "", {"8.0", "8.0", "8.0", "8.0"}},     // 8 available, 3 held: 8, and it stays 8
      {"10.0", 2, "3", "5", {"5.0", "10.0", "5.0", "10.0"}},  // 2 remain: the row's 3 grows to 5
      {"10.0", 2, "", "4", {"6.0", "10.0"}},                  // 6 remain, 8 available: 6
      {"10.0", 3, "10", "", {"10.0", "10.0"}},                // nothing remains: no change
      {"0.0", 3, "", "", {"0.0", "0.0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.required) + " row " + std::to_string(c.row) + " " + c.before + " " +
                 c.elsewhere);
    frmMultiConsume& f = open(c.required);
    if (*c.elsewhere) enter(f, 3, c.elsewhere);
    if (*c.before) enter(f, c.row, c.before);
    for (std::size_t i = 0; i < c.after.size(); i += 2) {
      dblClick(f, c.row, 4);
      EXPECT_EQ(f.grid("Flx1").TextMatrix(c.row, 3), c.after[i]);
      EXPECT_EQ(total(f), c.after[i + 1]);
    }
    ui::destroyForms();
  }
}

TEST_F(AllocationDialogTest, EntriesAreCheckedAgainstTheLocationAndTheTotalAtOK) {
  frmMultiConsume& f = open("10.0");
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  enter(f, 4, "1");  // nothing there
  EXPECT_EQ(
      boxes.transcript().back().prompt,
      "Quantity entered exceeds the available quantity for the location.\r\n(Maximum allowable quantity is "
      "0.0.)");
  EXPECT_TRUE(f.picture("Picture2").Visible());  // the edit stays open
  f.fire("Command2", "Click");
  enter(f, 3, "12");  // more than still required: accepted here
  EXPECT_EQ(total(f), "12.0");
  f.fire("cmdOK", "Click");
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Invalid Quantity", "Invalid Allocation"}));
  EXPECT_TRUE(f.isLoaded());
  // Editing a row takes its quantity out of the total until it is entered again.
  dblClick(f, 3, 0);
  EXPECT_EQ(total(f), "0.0");
  EXPECT_EQ(f.text("Text1").Text(), "12.0");
  f.text("Text1").setText("6");
  f.fire("Command1", "Click");
  enter(f, 2, "4");
  EXPECT_TRUE(f.picture("picOK").Visible());
  f.fire("Picture5", "Click");
  EXPECT_EQ(column(f, 3) + " " + total(f), "N/A|0.0|0.0|0.0 0.0");
  EXPECT_FALSE(f.picture("picOK").Visible());
  enter(f, 3, "6");
  enter(f, 2, "4");
  f.fire("cmdOK", "Click");
  EXPECT_FALSE(f.isLoaded());
  const workorders::WorkOrderState& a = workorders::workOrders();
  EXPECT_EQ(a.AllocWH, (std::vector<std::string>{"", "EAST", "MAIN", "NOWH"}));
  EXPECT_EQ(a.AllocLoc, (std::vector<std::string>{"", "B1", "A1", "X1"}));
  EXPECT_EQ(a.AllocQty, (std::vector<double>{0, 4, 6, 0}));
  EXPECT_FALSE(a.AllocCancelled);
}

TEST_F(AllocationDialogTest, TheEntryTakesDigitsAndOnePoint) {
  frmMultiConsume& f = open("1.0");
  dblClick(f, 2, 0);
  f.text("Text1").setText("1.5");
  for (const auto& [key, kept] : std::vector<std::pair<int, bool>>{
           {'.', false}, {'7', true}, {'a', false}, {'-', false}, {' ', false}, {8, true}}) {
    ui::EventArgs e;
    e.KeyAscii = key;
    f.fire("Text1", "KeyPress", e);
    EXPECT_EQ(e.KeyAscii != 0, kept) << key;
  }
}

// ".5" typed over a location's selected quantity allocates half a unit, in the consumption's and
// the receipt's dialogs alike: the key filter takes the point, which replaces the selected one.
TEST_F(AllocationDialogTest, APointTypedOverTheSelectedQuantityAllocatesHalf) {
  double sign = -1;  // the consumption, then the receipt
  for (const DialogRequest& c : hostRequests()) {
    modals.on(c.dialog, [](ui::Form& f) {
      // 3 entered at MAIN/A1, then changed: the entry shows "3.0" again.
      testsupport::doubleClickCell(f.grid("Flx1"), 3, 0);
      testsupport::typeOver(f.text("Text1"), "3");
      testsupport::click(f.button("Command1"));
      testsupport::doubleClickCell(f.grid("Flx1"), 3, 0);
      EXPECT_EQ(f.text("Text1").Text(), "3.0");
      testsupport::typeOver(f.text("Text1"), ".5");
      EXPECT_EQ(f.text("Text1").Text(), ".5");
      testsupport::click(f.button("Command1"));
      testsupport::click(f.button("cmdOK"));
    });
    const double before = onHandAtMainA1();
    ASSERT_TRUE(c.request("0.5")) << c.dialog;
    EXPECT_DOUBLE_EQ(onHandAtMainA1() - before, sign * 0.5) << c.dialog;
    sign = 1;
  }
}

// Both dialogs by keyboard alone: they open with the keys on the first row; Enter on the highlighted
// row opens its entry, Enter there takes the quantity and gives the rows back, Enter again opens
// the row again, and Tab leaves the rows for the buttons, where Enter presses OK.
TEST_F(AllocationDialogTest, ByKeyboardAloneEnterOpensTheHighlightedRowAndTakesItsQuantity) {
  double sign = -1;  // the consumption, then the receipt
  for (const DialogRequest& c : hostRequests()) {
    modals.on(c.dialog, [](ui::Form& f) {
      ui::FlexGrid& g = f.grid("Flx1");
      const auto enter = [](ui::Control& control) { QTest::keyClick(control.widget(), Qt::Key_Return); };
      EXPECT_EQ(f.window()->focusWidget(), g.widget());
      EXPECT_EQ(g.Row(), 1);
      QTest::keyClick(g.widget(), Qt::Key_Down);
      QTest::keyClick(g.widget(), Qt::Key_Down);  // to MAIN/A1
      enter(g);
      ASSERT_TRUE(f.picture("Picture2").Visible());
      EXPECT_EQ(f.label("Label8").Caption(), "A1");
      testsupport::typeOver(f.text("Text1"), "4");
      enter(f.text("Text1"));
      EXPECT_FALSE(f.picture("Picture2").Visible());
      EXPECT_EQ(g.TextMatrix(3, g.Cols() - 2), "4.0");
      EXPECT_EQ(f.label("lblAllocate").Caption(), "4.0");
      enter(g);
      ASSERT_TRUE(f.picture("Picture2").Visible());
      EXPECT_EQ(f.text("Text1").Text(), "4.0");
      EXPECT_EQ(f.label("lblAllocate").Caption(), "0.0");
      testsupport::typeOver(f.text("Text1"), "2");
      enter(f.text("Text1"));
      EXPECT_EQ(f.label("lblAllocate").Caption(), "2.0");
      for (int tabs = 0; tabs < 20 && f.window()->focusWidget() != f.button("cmdOK").widget(); ++tabs)
        QTest::keyClick(f.window()->focusWidget(), Qt::Key_Tab);
      ASSERT_EQ(f.window()->focusWidget(), f.button("cmdOK").widget());
      QTest::keyClick(f.window()->focusWidget(), Qt::Key_Return);
    });
    const double before = onHandAtMainA1();
    ASSERT_TRUE(c.request("2")) << c.dialog;
    EXPECT_DOUBLE_EQ(onHandAtMainA1() - before, sign * 2) << c.dialog;
    EXPECT_FALSE(ui::formByName(c.dialog)->isLoaded()) << c.dialog << " stayed loaded, hidden";
    sign = 1;
  }
}

// A close request from the window system takes the dialogs' Cancel road, as the consumption for a
// work order and the receipt of a purchase order reach them: after the question, nothing is booked
// and the host is told False, whatever split an earlier use of the dialog handed back.
TEST_F(AllocationDialogTest, ACloseRequestIsTheCancelAndBooksNothing) {
  for (const DialogRequest& c : hostRequests()) {
    requestFive(c);
    const std::vector<Row> stock = lots("SEAL"), log = logRows();
    const std::size_t boxesBefore = boxTitles().size();
    boxes.answer(ui::vbYes);
    modals.on(c.dialog, [](ui::Form& f) { f.window()->close(); });
    EXPECT_FALSE(c.request("1")) << c.dialog;
    EXPECT_TRUE(workorders::workOrders().AllocCancelled) << c.dialog;
    EXPECT_EQ(lots("SEAL"), stock) << c.dialog;
    EXPECT_EQ(logRows(), log) << c.dialog;
    const std::vector<std::string> titles = boxTitles();
    ASSERT_EQ(titles.size(), boxesBefore + 1) << c.dialog;
    EXPECT_EQ(titles.back(), "Notice") << c.dialog;
  }
  // The cancelled work order's reservations went; the consumed one's are the host's to delete.
  EXPECT_EQ(reservations(), (std::vector<Row>{{"WO5", "SEAL", "5", "01/02/2024 09:30:00 AM"}}));
}

// A dialog whose wait ends without OK or Cancel (the program's bus closing under it) hands nothing
// back, whatever split an earlier opening gave: nothing is booked and the host is told False. The
// next opening is a fresh window, without what was entered in the one left open.
TEST_F(AllocationDialogTest, ADialogLeftWithoutAnAnswerBooksNothingAndTheNextOpeningIsFresh) {
  for (const DialogRequest& c : hostRequests()) {
    requestFive(c);
    const std::vector<Row> stock = lots("SEAL"), log = logRows();
    modals.on(c.dialog, [](ui::Form& f) { takeAll(f, 2); });  // 1 at EAST/B1, and the wait ends
    EXPECT_FALSE(c.request("1")) << c.dialog;
    EXPECT_EQ(lots("SEAL"), stock) << c.dialog;
    EXPECT_EQ(logRows(), log) << c.dialog;
    std::string shown;
    modals.on(c.dialog, [&](ui::Form& f) {
      shown = f.label("lblQty").Caption() + " " + f.label("lblAllocate").Caption();
      for (int row = 1; row < f.grid("Flx1").Rows(); ++row)
        shown += " " + f.grid("Flx1").TextMatrix(row, f.grid("Flx1").Cols() - 2);
    });
    EXPECT_FALSE(c.request("2")) << c.dialog;
    EXPECT_EQ(shown, "2.0 0.0 N/A 0.0 0.0 0.0") << c.dialog;
  }
}

// A quantity pasted past the entry's key filter is refused in both dialogs: a "-5" drawn from one
// location would let another give 5 more than the work order takes, a receipt take 5 out.
// The figures people type on each desktop, key by key, as the quantity of MAIN/A1 in each
// allocation dialog: the host's request books the figure its desktop means there, or the entry is
// refused under "Invalid Quantity" with the figure's reason and, cancelled, nothing is booked.
class EveryDesktopAllocations : public AllocationDialogTest {};

TEST_F(EveryDesktopAllocations, ATypedQuantityIsWhatTheDesktopMeansOrRefusedWithItsReason) {
  const std::vector<DialogRequest> dialogs = hostRequests();
  exec("gTalm.mdb", "Update Inventory set MaxQty = '100000.0'");
  exec("gTalm.mdb", "Update Inventory set Quantity = '20000.0' where Warehouse = 'MAIN'");
  int n = 0;
  const std::function<bool(const std::string&)> requests[] = {
      [&](const std::string& qty) {
        const std::string wo = "WF" + std::to_string(++n);
        reserve(wo, "SEAL", qty);
        return workorders::ConsumeWOParts(wo);
      },
      [](const std::string& qty) { return stock::ReceivePurchaseOrder("SEAL", qty, "2", "u", "PO9"); }};
  const testsupport::Desktop desktop = testsupport::runningDesktop();
  for (std::size_t d = 0; d < dialogs.size(); ++d)
    for (const testsupport::TypedFigure& figure : testsupport::typedFigures()) {
      const std::string label = std::string(dialogs[d].dialog) + " \"" + figure.typed.toStdString() +
                                "\" on " + testsupport::desktopName(desktop);
      const std::optional<double> meant = figure.booked(desktop);
      std::string refusal;
      modals.on(dialogs[d].dialog, [&](ui::Form& f) {
        dblClick(f, 3, 0);
        testsupport::typeFigure(f.text("Text1"), figure.typed);
        if (!meant) boxes.answer(ui::vbOK);
        testsupport::click(f.button("Command1"));
        refusal = meant ? "" : testsupport::lastBox(boxes);
        if (meant) {
          // The row and the running total show the figure as the desktop writes it; the dialog
          // reads back the figure it put there.
          const std::string entered = vb::Format(vb::Variant(vb::roundHalfAway(*meant, 3)), "0.0##");
          ui::FlexGrid& g = f.grid("Flx1");
          EXPECT_EQ(g.TextMatrix(3, g.Cols() - 2), entered) << label;
          EXPECT_EQ(g.ShownMatrix(3, g.Cols() - 2), ui::shownFigure(entered)) << label;
          EXPECT_EQ(f.label("lblAllocate").Caption(), entered) << label;
          EXPECT_EQ(f.label("lblAllocate").ShownCaption(), ui::shownFigure(entered)) << label;
        }
        testsupport::click(f.button(meant ? "cmdOK" : "cmdCancel"));
      });
      const double before = onHandAtMainA1(), booked = meant ? vb::roundHalfAway(*meant, 3) : 0;
      EXPECT_EQ(requests[d](meant ? vb::Format(vb::Variant(booked), "0.0##") : "5"), meant.has_value())
          << label;
      EXPECT_NEAR(std::abs(onHandAtMainA1() - before), booked, 1e-6) << label;
      if (!meant) {
        EXPECT_TRUE(testsupport::refusesFigure(refusal, "Invalid Quantity", figure.typed))
            << label << ": " << refusal;
      }
      EXPECT_EQ(boxes.pending(), 0u) << label;
    }
}

TEST_F(AllocationDialogTest, APastedQuantityThatTypingCouldNotGiveIsRefused) {
  addItem({.Item = "BOLT"});
  addLot({.Item = "BOLT", .Warehouse = "EAST", .StockLoc = "B1", .Quantity = "0.0", .MaxQty = "9.0"});
  workorders::frmMultiAdd& receipt = ui::form<workorders::frmMultiAdd>();
  receipt.label("lblQty").setCaption("10.0");
  receipt.label("lblPN").setCaption("BOLT");
  receipt.label("lblAllocate").setCaption("0.0");
  receipt.fire("Form", "Activate");
  for (workorders::AllocationDialog* f : {static_cast<workorders::AllocationDialog*>(&open("10.0")),
                                          static_cast<workorders::AllocationDialog*>(&receipt)}) {
    f->Show();
    const int column = f == &receipt ? 4 : 3;
    for (const char* pasted : testsupport::kUntypedNumbers) {
      f->grid("Flx1").setRow(1 + (f != &receipt));
      f->grid("Flx1").setCol(0);
      f->fire("Flx1", "DblClick");
      testsupport::pasteInto(f->text("Text1"), pasted);
      boxes.answer(ui::vbOK);
      testsupport::click(f->button("Command1"));
      EXPECT_TRUE(testsupport::refusesFigure(testsupport::lastBox(boxes), "Invalid Quantity", pasted))
          << pasted << ": " << testsupport::lastBox(boxes);
      f->fire("Command2", "Click");
    }
    EXPECT_EQ(f->grid("Flx1").TextMatrix(1 + (f != &receipt), column), "0.0");
    EXPECT_EQ(f->label("lblAllocate").Caption(), "0.0");
    f->Unload();
  }
}

// The receipt's twin: "All" places what remains of the receipt, up to the room left below the
// location's maximum.
TEST_F(WorkOrderTest, TheReceiptsAllCellPlacesWhatRemainsUpToTheRoomLeft) {
  addWarehouse("EAST");
  addWarehouse("MAIN");
  addItem({.Item = "BOLT"});
  addLot({.Item = "BOLT", .Warehouse = "EAST", .StockLoc = "B1", .Quantity = "0.0", .MaxQty = "9.0"});
  addLot({.Item = "BOLT", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "2.0", .MaxQty = "100.0"});
  const struct {
    const char* received;
    const char* elsewhere;           // entered at MAIN first ("" for none)
    std::vector<std::string> after;  // EAST's quantity and the total after each "All" on EAST
  } cases[] = {
      {"10.0", "", {"9.0", "9.0", "9.0", "9.0"}},  // room for 9 of 10: filled to 9, and it stays 9
      {"10.0", "8", {"2.0", "10.0"}},              // 2 remain: 2, not the room of 9
      {"5.0", "", {"5.0", "5.0"}},
      {"10.0", "10", {"0.0", "10.0"}},  // nothing remains: no change
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.received) + " " + c.elsewhere);
    workorders::frmMultiAdd& f = ui::form<workorders::frmMultiAdd>();
    f.label("lblQty").setCaption(c.received);
    f.label("lblPN").setCaption("BOLT");
    f.label("lblAllocate").setCaption("0.0");
    f.fire("Form", "Activate");
    ui::FlexGrid& g = f.grid("Flx1");
    ASSERT_EQ(g.TextMatrix(1, 0) + " " + g.TextMatrix(2, 0), "EAST MAIN");
    if (*c.elsewhere) {
      g.setRow(2);
      g.setCol(0);
      f.fire("Flx1", "DblClick");
      f.text("Text1").setText(c.elsewhere);
      f.fire("Command1", "Click");
    }
    for (std::size_t i = 0; i < c.after.size(); i += 2) {
      g.setRow(1);
      g.setCol(5);
      f.fire("Flx1", "DblClick");
      EXPECT_EQ(g.TextMatrix(1, 4), c.after[i]);
      EXPECT_EQ(f.label("lblAllocate").Caption(), c.after[i + 1]);
    }
    ui::destroyForms();
  }
}

}  // namespace

}  // namespace workordertest
