// Texts pasted into the quantity and cost boxes of the movement windows, past their key filters:
// each window refuses a text that reads no figure, under its own title with the figure's reason,
// before anything is booked. And a point typed over a selected quantity, which the filters judge by the text
// it gives.
#include <QRegularExpression>
#include <functional>
#include <map>

#include "host/context.h"
#include "stock/engine_fixture.h"
#include "stock/frmADetails.h"
#include "stock/frmInvIn.h"
#include "stock/frmInvOut.h"
#include "stock/frmLocXfer.h"
#include "stock/lotadjust.h"
#include "support/figures.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/format.h"

using namespace enginetest;

namespace {

class PasteTest : public EngineTest {
 protected:
  PasteTest() {
    addItem({.Item = "P1", .Desc = "Pump"});
    addWarehouse("MAIN");
    addWarehouse("EAST");
    addLot({"P1", "MAIN", "A1", "6.0"});
    addLot({"P1", "EAST", "B1", "1.0"});
  }
  // The adjustment of lot 1 as its opener leaves it, its quantity and cost unchanged.
  stock::frmADetails& lotAdjustment() {
    stock::frmADetails& w = ui::form<stock::frmADetails>();
    {  // the lot's row as the adjustment window's grid read it
      dao::Database db = site.open("gTalm.mdb");
      w.setLoadedLot(stock::loadedLot(db.OpenRecordset("Select * from Inventory where InvID = 1"), "P1"));
    }
    w.text("Text1").setText("P1: PUMP");
    w.text("Text2").setText("1");
    w.label("lblWH").setCaption("MAIN");
    w.label("lblStockLoc").setCaption("A1");
    for (const auto& [box, shown] : {std::pair{"Text3", "lblQty"}, {"Text8", "lblCost"}, {"Text7", "lblRec"}})
      w.label(shown).setCaption(w.text(box).Text());
    w.text("Text3").setText("6.0");
    w.text("Text8").setText("2.00");
    w.text("Text7").setText("01/15/2024 10:00:00 AM");
    return w;
  }
  // The check-in of the quantity into MAIN from ACME.
  static stock::frmInvIn& checkInWindow(const std::string& quantity) {
    stock::frmInvIn& w = ui::form<stock::frmInvIn>();
    w.text("Text2").setText("P1");
    w.text("txtStockMethod").setText("NONE");
    w.text("Text3").setText("03/10/2025 09:30:00 AM");
    pick(w, "Combo1", "MAIN");
    pick(w, "Combo3", "ACME");
    w.text("Text1").setText(quantity);
    return w;
  }
  // The transfer of the quantity from MAIN A1 to EAST B1.
  ui::Form& transferWindow(const std::string& quantity) {
    stock::frmLocXfer& w = ui::form<stock::frmLocXfer>();
    pick(w, "Combo5", "P1: Pump");
    pick(w, "Combo1", "MAIN");
    pick(w, "Combo2", "A1");
    pick(w, "Combo3", "EAST");
    pick(w, "Combo4", "B1");
    w.text("Text1").setText(quantity);
    return w;
  }
  static void pick(ui::Form& w, const char* list, const std::string& entry) {
    w.combo(list).Clear();
    w.combo(list).AddItem(entry);
    w.combo(list).setListIndex(0);
  }
};

// A window filled as its opener and the user leave it, a good value in every box.
struct Window {
  const char* name;
  std::function<ui::Form&()> open;
  std::vector<const char*> boxes;
  const char* ok;
  const char* title;  // of the refusal
};

TEST_F(PasteTest, APastedQuantityOrCostThatTypingCouldNotGiveIsRefusedAndNothingIsBooked) {
  const Window windows[] = {
      {"check-in",
       []() -> ui::Form& { return checkInWindow("2"); },
       {"Text1"},
       "Command1",
       "Invalid Quantity"},
      {"check-out",
       [this]() -> ui::Form& { return checkOutWindow("P1", "NONE", "2"); },
       {"Text1"},
       "Command1",
       "Invalid Quantity"},
      {"transfer",
       [this]() -> ui::Form& { return transferWindow("2"); },
       {"Text1"},
       "Command1",
       "Invalid Quantity"},
      {"lot adjustment",
       [this]() -> ui::Form& { return lotAdjustment(); },
       {"Text3", "Text8"},
       "Command13",
       "Invalid Entry"},
  };
  const std::vector<Row> before = lots("P1");
  for (const Window& window : windows)
    for (const char* box : window.boxes)
      for (const char* pasted : testsupport::kUntypedNumbers) {
        const std::string label = std::string(window.name) + " " + box + " " + pasted;
        ui::Form& w = window.open();
        w.Show();
        testsupport::pasteInto(w.text(box), pasted);
        boxes.answer(ui::vbOK);
        testsupport::click(w.button(window.ok));
        EXPECT_TRUE(testsupport::refusesFigure(testsupport::lastBox(boxes), window.title, pasted))
            << label << ": " << testsupport::lastBox(boxes);
        EXPECT_EQ(boxes.pending(), 0u) << label;
        EXPECT_TRUE(w.isLoaded()) << label;
        w.Unload();
      }
  EXPECT_EQ(lots("P1"), before);
  EXPECT_TRUE(logRows().empty());
  EXPECT_EQ(modals.unexpected(), 0);
}

// A figure that fits the quantity box only cut ("1234567890" in nine characters) would be another
// number: it is refused, though what the box shows could be typed.
TEST_F(PasteTest, AQuantityThatFitsItsBoxOnlyCutIsRefused) {
  stock::frmInvIn& w = checkInWindow("");
  w.Show();
  testsupport::pasteInto(w.text("Text1"), "1234567890");
  boxes.answer(ui::vbOK);
  testsupport::click(w.button("Command1"));
  EXPECT_EQ(testsupport::lastBox(boxes),
            "Invalid Quantity: \"1234567890\" is longer than this box takes (9 characters).");
  EXPECT_TRUE(w.isLoaded());
  EXPECT_TRUE(logRows().empty());
}

// A lot's cost from the bound on, where sums of costs no longer stay exact, is refused, also one
// that reaches it once rounded to the three decimals stored; one just inside it is stored as typed.
TEST_F(PasteTest, ALotCostFromTheBoundOnIsRefused) {
  const std::vector<Row> before = lots("P1");
  stock::frmADetails& w = lotAdjustment();
  w.Show();
  for (const char* pasted : {"100000000000", "99999999999.9995"}) {
    SCOPED_TRACE(pasted);
    testsupport::pasteInto(w.text("Text8"), pasted);
    boxes.answer(ui::vbOK);
    testsupport::click(w.button("Command13"));
    EXPECT_EQ(testsupport::lastBox(boxes), "Invalid Entry: Please enter a cost below 100,000,000,000.");
    EXPECT_EQ(lots("P1"), before);
    EXPECT_TRUE(logRows().empty());
  }
  testsupport::pasteInto(w.text("Text8"), "99999999999.999");
  boxes.answer(ui::vbOK);
  testsupport::click(w.button("Command13"));
  EXPECT_EQ(testsupport::lastBox(boxes), "Success: Adjustment successful!");
  EXPECT_EQ(lots("P1").front()[5], "99999999999.999");
}

// ".5" typed over a selected quantity is half a unit: the key filter takes the point, which
// replaces the selected text's point.
TEST_F(PasteTest, APointTypedOverTheSelectedQuantityMovesHalfAUnit) {
  const struct {
    const char* name;
    std::function<ui::Form&()> open;
    std::map<std::string, double> stock;  // at each location after it
  } windows[] = {
      {"check-out",
       [this]() -> ui::Form& { return checkOutWindow("P1", "NONE", "3.0"); },
       {{"EAST B1", 1.0}, {"MAIN A1", 5.5}}},
      {"transfer",
       [this]() -> ui::Form& { return transferWindow("3.0"); },
       {{"EAST B1", 1.5}, {"MAIN A1", 5.0}}},
  };
  for (const auto& window : windows) {
    ui::Form& w = window.open();
    w.Show();
    testsupport::typeOver(w.text("Text1"), ".5");
    EXPECT_EQ(w.text("Text1").Text(), ".5") << window.name;
    testsupport::click(w.button("Command1"));
    std::map<std::string, double> stock;
    for (const Row& lot : lots("P1")) stock[lot[1] + " " + lot[2]] += std::stod(lot[3]);
    EXPECT_EQ(stock, window.stock) << window.name;
    if (w.isLoaded()) w.Unload();
  }
}

// Letters typed into the work-order box come in upper case; a pasted number is booked as typing
// would have left it, not under a second spelling of the work order.
TEST_F(PasteTest, APastedWorkOrderIsBookedInCapitals) {
  addMaintenanceAddIn();
  exec("../sorbeck/gTasks.mdb", "Insert into OpenWO (WONum, TaskNum) values ('WO7A', 'T9')");
  ui::Form& w = checkOutWindow("P1", "NONE", "2");
  w.Show();
  testsupport::pasteInto(w.text("txtWO"), "wo7a");
  testsupport::click(w.button("Command1"));
  EXPECT_EQ(rows("gTalm.mdb", "Select PartNumber, Quantity, WONumber from InvReserved"),
            (std::vector<Row>{{"P1", "2.0", "WO7A"}}));
}

// The transfer window shows a quantity in its stored form when the focus leaves the box; a pasted
// text stays as it is, for the commit to refuse ("1e3" would read as 1000.0).
TEST_F(PasteTest, TheTransferQuantityIsFormattedOnlyWhenTypingCouldHaveGivenIt) {
  stock::frmLocXfer& w = ui::form<stock::frmLocXfer>();
  for (const auto& [pasted, shown] : {std::pair{"1e3", "1e3"}, {"&H10", "&H10"}, {"2", "2.0"}}) {
    testsupport::pasteInto(w.text("Text1"), pasted);
    w.fire("Text1", "LostFocus");
    EXPECT_EQ(w.text("Text1").Text(), shown) << pasted;
  }
}

}  // namespace

// The figures people type on each desktop, key by key, into the quantity and cost boxes of the
// movement windows: each books the figure its desktop means, which the receipt shows, or is refused
// under the window's title with the figure's reason, and nothing is booked. A thousand is never
// booked as one. A paste of the same text books alike.
class EveryDesktopFigures : public PasteTest {
 protected:
  EveryDesktopFigures() {
    exec("gTalm.mdb", "Update Inventory set MaxQty = '100000.0'");
    exec("gTalm.mdb", "Update Inventory set Quantity = '20000.0' where InvID = 1");
    for (const char* receipt : {"frmInSuccess", "frmOutSuccess", "frmLXSuccess"})
      modals.on(receipt, [this, receipt](ui::Form& f) {
        const ui::TextBox& quantity = f.text(std::string(receipt) == "frmOutSuccess" ? "Text2" : "Text1");
        receipted = quantity.Text();
        receiptShown = quantity.ShownText();
        f.Unload();
      });
  }
  // The quantity kept at a location, or the cost of lot 1.
  double stock(const std::string& at) {
    double sum = 0;
    for (const Row& lot : lots("P1"))
      if (at == "lot 1 cost" && lot[0] == "1")
        return std::stod(lot[5]);
      else if (at == "lot 1" ? lot[0] == "1" : at == "all" || lot[1] + " " + lot[2] == at)
        sum += std::stod(lot[3]);
    return sum;
  }
  std::string receipted, receiptShown;
};

TEST_F(EveryDesktopFigures, TypedFiguresBookWhatTheDesktopMeansOrAreRefusedWithTheirReason) {
  const struct {
    const char* name;
    std::function<ui::Form&()> open;
    const char *box, *ok, *title;
    std::string measured;  // stock() of the place the booking changes
    double sign;           // +1: the booking adds the figure there, -1 takes it, 0 sets it
    bool receipt;
  } windows[] = {
      {"check-in", []() -> ui::Form& { return checkInWindow(""); }, "Text1", "Command1", "Invalid Quantity",
       "all", 1, true},
      {"check-out", [this]() -> ui::Form& { return checkOutWindow("P1", "NONE", ""); }, "Text1", "Command1",
       "Invalid Quantity", "MAIN A1", -1, true},
      {"transfer", [this]() -> ui::Form& { return transferWindow(""); }, "Text1", "Command1",
       "Invalid Quantity", "EAST B1", 1, true},
      {"adjustment's quantity", [this]() -> ui::Form& { return lotAdjustment(); }, "Text3", "Command13",
       "Invalid Entry", "lot 1", 0, false},
      {"adjustment's cost", [this]() -> ui::Form& { return lotAdjustment(); }, "Text8", "Command13",
       "Invalid Entry", "lot 1 cost", 0, false},
  };
  const testsupport::Desktop desktop = testsupport::runningDesktop();
  for (const auto& window : windows)
    for (const testsupport::TypedFigure& figure : testsupport::typedFigures())
      for (const bool paste : {false, true}) {
        // A paste of the same text books as typing it, where the desktop's filter lets every key of it
        // through (an English one drops the comma and blanks).
        if (paste && desktop == testsupport::Desktop::English &&
            figure.typed.contains(QRegularExpression("[^0-9.]")))
          continue;
        const std::string label = std::string(window.name) + " of \"" + figure.typed.toStdString() + "\" " +
                                  (paste ? "pasted" : "typed") + " on " + testsupport::desktopName(desktop);
        const double before = stock(window.measured);
        const std::size_t logged = logRows().size();
        ui::Form& w = window.open();
        w.Show();
        if (paste)
          testsupport::pasteInto(w.text(window.box), figure.typed.toStdString(),
                                 testsupport::PasteKey::CtrlV);
        else
          testsupport::typeFigure(w.text(window.box), figure.typed);
        receipted.clear();
        const std::optional<double> meant = figure.booked(desktop);
        if (!meant || window.sign == 0) boxes.answer(ui::vbOK);  // the refusal, or the adjustment's success
        testsupport::click(w.button(window.ok));
        const double after = stock(window.measured);
        if (meant) {
          const double booked = vb::roundHalfAway(*meant, 3);
          EXPECT_NEAR(window.sign == 0 ? after : (after - before) * window.sign, booked, 1e-6) << label;
          if (window.receipt) {
            EXPECT_DOUBLE_EQ(vb::Val(receipted), booked) << label << ": the receipt shows it";
            // As the desktop writes it: no point on a desktop whose decimal mark is the comma.
            EXPECT_EQ(receiptShown.find('.') == std::string::npos, desktop != testsupport::Desktop::English)
                << label << ": " << receiptShown;
          }
        } else {
          EXPECT_TRUE(testsupport::refusesFigure(testsupport::lastBox(boxes), window.title, figure.typed))
              << label << ": " << testsupport::lastBox(boxes);
          EXPECT_EQ(after, before) << label;
          EXPECT_EQ(logRows().size(), logged) << label;
          EXPECT_TRUE(w.isLoaded()) << label;
        }
        EXPECT_EQ(boxes.pending(), 0u) << label;
        if (w.isLoaded()) w.Unload();
      }
  EXPECT_EQ(modals.unexpected(), 0);
}
