// The check-in engine behind the check-in details window.
#include "stock/checkin.h"

#include <sqlite3.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <filesystem>
#include <functional>

#include "dao/dao.h"
#include "dao/engine.h"
#include "host/context.h"
#include "host/dateorder.h"
#include "stock/engine_fixture.h"
#include "stock/frmInSuccess.h"
#include "stock/frmInvIn.h"
#include "stock/translaunch.h"
#include "support/figures.h"
#include "support/filemodes.h"
#include "support/germandesktop.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/dates.h"

using namespace enginetest;

namespace {

// Books receipts through frmInvIn and checks what arrives in the stock file, the log file, the
// message boxes and the receipt window. The fixture starts with one lot of 6.0 at MAIN/A1 whose
// maximum is 10.0, so sums over 10 are refused, and it copies the receipt window's fields into
// receipt before closing it. Tests fill the window through window() and call ProcessCheckIn, or
// use shown() and send keys and clicks. ProcessCheckIn returns 1 when a check refuses the entry,
// and 0 after a booking but also after a failure while writing.
class CheckInTest : public EngineTest {
 protected:
  CheckInTest() {
    addItem({"P1"});
    addWarehouse("MAIN");
    addLot({"P1", "MAIN", "A1", "6.0", "01/15/2024 10:00:00 AM", "2.00", "10.0"});
    // The fields are kept in this order: transaction number, item, quantity, warehouse, location,
    // stocking method and date. A check-in that ends without a receipt leaves the vector as it
    // was.
    modals.on("frmInSuccess", [this](ui::Form& f) {
      receipt = {f.text("Text5").Text(), f.text("Text2").Text(), f.text("Text1").Text(),
                 f.text("Text3").Text(), f.text("Text4").Text(), f.text("Text6").Text(),
                 f.text("Text7").Text()};
      f.Unload();
    });
  }
  // Fills the details window as its opener and the user would.
  stock::frmInvIn& window(const std::string& quantity, const std::string& warehouse = "MAIN",
                          const std::string& date = "03/10/2025 09:30:00 AM") {
    stock::frmInvIn& w = ui::form<stock::frmInvIn>();
    w.text("Text2").setText("P1");
    w.text("txtStockMethod").setText("NONE");
    w.text("Text3").setText(date);
    w.combo("Combo1").Clear();
    w.combo("Combo1").AddItem(warehouse);
    // No location is set here: the bookings land at A1 once the warehouse is selected, so a test
    // that wants another location sets Combo2 after this call.
    w.combo("Combo1").setListIndex(0);
    w.text("Text1").setText(quantity);
    // The blanks at the ends, the apostrophe and the line break show how notes are stored:
    // trimmed, with ' turned into ` and the break kept.
    w.text("txtInNotes").setText(" it's new\r\nsecond line ");
    return w;
  }
  // The window shown with a supplier picked, its quantity empty, for the user to enter it.
  stock::frmInvIn& shown(const std::string& date) {
    stock::frmInvIn& w = window("", "MAIN", date);
    w.combo("Combo3").Clear();
    w.combo("Combo3").AddItem("ACME");
    w.combo("Combo3").setListIndex(0);
    w.Show();
    return w;
  }
  std::vector<std::string> receipt;
};

TEST_F(CheckInTest, BooksOneBatchAndOneLogRowThenShowsTheReceipt) {
  window("4");
  EXPECT_EQ(stock::ProcessCheckIn(), 0);
  const std::vector<Row> l = lots("P1");
  ASSERT_EQ(l.size(), 2u);
  // The lot keeps the quantity as typed, 4, where the receipt shows 4.0, and takes the item's
  // standard cost of 1.50, not the 2.00 of the lot beside it. The stock is now 6.0 + 4 = 10,
  // exactly the maximum, which is still accepted.
  EXPECT_EQ(l[1], (Row{"2", "MAIN", "A1", "4", "03/10/2025 09:30:00 AM", "1.50", "1.0", "5.0", "10.0",
                       "Jo Smith"}));
  const std::vector<Row> log = logRows();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (Row{"CHECK-IN", "P1", " ", " ", "MAIN", "A1", "4", "6.0", "10.0",
                         "Checked-in inventory. - Tx #000000001.", "1.50", "CC-WH", "it`s new\r\nsecond line",
                         "10.0", "10.0", "Jo Smith"}));
  EXPECT_EQ(receipt, (std::vector<std::string>{"000000001", "P1", "4.0", "MAIN", "A1", "NONE",
                                               "03/10/2025 09:30:00 AM"}));
  EXPECT_FALSE(ui::form<stock::frmInvIn>().isLoaded());
}

// The journals a check-in writes beside the data files have the files' mode, whatever the umask
// of the account checking in: on files the group shares (0660), journals the group can recover
// the files from.
TEST_F(CheckInTest, ItsJournalsHaveTheDataFilesModeWhateverTheUmask) {
  // SQLite takes a plain function pointer, so the lambda below can capture nothing and reaches
  // these through static storage, which is why modes is cleared at the start.
  static std::string folder;
  static std::vector<int> modes;  // the journals' modes while the log row is written
  folder = site.dataPath();
  modes.clear();
  for (const char* file : {"/gTalm.mdb", "/gXact.mdb"}) ASSERT_EQ(::chmod((folder + file).c_str(), 0660), 0);
  // The function is known to the engine's own connection, so the trigger can call it there; it
  // fires while the transaction is open and both journals still lie on disk.
  sqlite3_create_function(
      dao::detail::Engine::instance().db(), "journalModes", 0, SQLITE_UTF8, nullptr,
      [](sqlite3_context* c, int, sqlite3_value**) {
        for (const char* journal : {"/gTalm.mdb-journal", "/gXact.mdb-journal"})
          modes.push_back(testsupport::modeOf(folder + journal));
        sqlite3_result_null(c);
      },
      nullptr, nullptr);
  ASSERT_TRUE(testsupport::rawExec(
      folder + "/gXact.mdb", "CREATE TRIGGER look AFTER INSERT ON Trans BEGIN SELECT journalModes(); END"));
  {
    // With 077 a newly created file would normally lose its group bits and end up 0600. The scope
    // closes before the modes are compared.
    const testsupport::UmaskScope umask(077);
    window("4");
    EXPECT_EQ(stock::ProcessCheckIn(), 0);
  }
  EXPECT_EQ(modes, (std::vector<int>{0660, 0660}));
  EXPECT_EQ(logRows().size(), 1u);
}

TEST_F(CheckInTest, RefusalsWriteNothingAndKeepTheWindowOpen) {
  addWarehouse("FROZEN", "1", "1");
  addWarehouse("OUTONLY", "0", "2");
  addWarehouse("INONLY", "0", "1");
  addLot({"P1", "FROZEN", "A1", "1.0"});
  addLot({"P1", "OUTONLY", "A1", "1.0"});
  addLot({"P1", "INONLY", "A1", "1.0"});
  struct Case {
    std::string quantity, warehouse, title;
  } cases[] = {
      {"4.001", "MAIN", "Limit Exceeded"},
      {"1", "FROZEN", "Frozen Warehouse"},
      {"1", "OUTONLY", "Restricted Warehouse"},
      {"1", "GONE", "Missing Information"},
  };
  // 4.001 goes over by a thousandth: 6 + 4.001 = 10.001 against 10. GONE is in the window's list
  // but was not added as a warehouse.
  for (const Case& c : cases) {
    boxes.answer(ui::vbOK);
    window(c.quantity, c.warehouse);
    EXPECT_EQ(stock::ProcessCheckIn(), 1) << c.warehouse;
    EXPECT_EQ(boxTitles().back(), c.title);
    EXPECT_TRUE(ui::form<stock::frmInvIn>().isLoaded());
  }
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "Cannot receive the quantity amount.\r\n\r\nYour check-in quantity (4.001) + your current "
            "inventory (6)\r\n"
            "will exceed the defined maximum quantity (10)!\r\n\r\nPlease adjust your check-in quantity.");
  EXPECT_EQ(lots("P1").size(), 4u);
  EXPECT_TRUE(logRows().empty());
  window("1", "INONLY");  // check-in only passes
  EXPECT_EQ(stock::ProcessCheckIn(), 0);
}

// Rows of one location that carry different maxima: the maximum is the first row's, and the
// stock of every row counts against it and in the log.
TEST_F(CheckInTest, EveryRowOfTheLocationCountsTowardsItsMaximum) {
  addLot({"P1", "MAIN", "A1", "3.0", "01/15/2024 10:00:00 AM", "2.00", "20.0"});
  boxes.answer(ui::vbOK);
  // 6.0 + 3.0 + 2 = 11 exceeds the first row's 10.0, although the second row would allow 20.0;
  // with 1 the sum is exactly 10.
  window("2");
  EXPECT_EQ(stock::ProcessCheckIn(), 1);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Limit Exceeded"}));
  EXPECT_EQ(lots("P1").size(), 2u);
  window("1");
  EXPECT_EQ(stock::ProcessCheckIn(), 0);
  ASSERT_EQ(logRows().size(), 1u);
  EXPECT_EQ((Row{logRows()[0][7], logRows()[0][8]}), (Row{"9.0", "10.0"}));
}

// A quantity typed with more decimals than a lot keeps is booked as the receipt shows it.
TEST_F(CheckInTest, QuantityIsBookedAsTheReceiptShowsIt) {
  window("1.2345");
  EXPECT_EQ(stock::ProcessCheckIn(), 0);
  // Three decimals are kept and the half is rounded up, so 1.2345 becomes 1.235 and the stock
  // after it 6 + 1.235 = 7.235.
  EXPECT_EQ(lots("P1").back()[3], "1.235");
  EXPECT_EQ(receipt[2], "1.235");
  EXPECT_EQ((Row{logRows()[0][6], logRows()[0][8]}), (Row{"1.235", "7.235"}));
}

// A quantity copied with blanks and its line end pastes as the number by either paste key and is
// booked.
TEST_F(CheckInTest, AQuantityPastedWithItsLineEndIsBookedByEitherPasteKey) {
  for (const testsupport::PasteKey key : {testsupport::PasteKey::CtrlV, testsupport::PasteKey::ShiftInsert}) {
    stock::frmInvIn& w = shown("03/10/2025 09:30:00 AM");
    testsupport::pasteInto(w.text("Text1"), " 2\r\n", key);
    receipt.clear();
    testsupport::click(w.button("Command1"));
    EXPECT_FALSE(w.isLoaded());
    // One lot was there before, so the lot count less one is the number of check-ins: 2 lots give
    // 000000001 and 3 give 000000002.
    EXPECT_EQ(receipt, (std::vector<std::string>{"00000000" + std::to_string(lots("P1").size() - 1), "P1",
                                                 "2.0", "MAIN", "A1", "NONE", "03/10/2025 09:30:00 AM"}));
  }
  EXPECT_EQ(lots("P1").size(), 3u);
  EXPECT_TRUE(boxes.transcript().empty());
}

// The desktop member is built after the base fixture has stored its stock and is destroyed before
// the base is torn down, so its lifetime lies within the fixture's.
class GermanDesktopCheckIn : public CheckInTest {
 protected:
  testsupport::GermanDesktop desktop;
};

// On a German desktop the comma key, the keypad's decimal key and a pasted comma are the quantity's
// decimal mark: "1,5" checked in books 1.5, never 15; dates are read day first.
TEST_F(GermanDesktopCheckIn, ACommaTypedOrPastedIsTheDecimalPoint) {
  const host::DateOrderScope restored(host::ctx().MonthFirst);
  host::adoptUserDateOrder();
  EXPECT_FALSE(host::ctx().MonthFirst);
  // The callback gets the focused quantity box. Clearing receipt first and testing its size make a
  // check-in without a receipt return an empty text, not the previous quantity.
  const auto checkIn = [&](const std::function<void(QWidget*)>& enter) {
    stock::frmInvIn& w = shown("25/03/2025 09:30:00 AM");
    w.text("Text1").widget()->setFocus();
    enter(w.text("Text1").widget());
    receipt.clear();
    testsupport::click(w.button("Command1"));
    EXPECT_FALSE(w.isLoaded());
    return receipt.size() > 2 ? receipt[2] : "";
  };
  EXPECT_EQ(checkIn([](QWidget* box) { QTest::keyClicks(box, "1,5"); }), "1.5");
  EXPECT_EQ(checkIn([](QWidget* box) {
              QTest::keyClick(box, Qt::Key_0);
              // The keypad's decimal key is sent as a comma with the keypad modifier, a different
              // event from the comma typed above.
              QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
              QTest::keyClick(box, Qt::Key_5);
            }),
            "0.5");
  EXPECT_EQ(checkIn([](QWidget* box) {
              QApplication::clipboard()->setText(QStringLiteral("0,25"));
              QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            }),
            "0.25");
  const std::vector<Row> l = lots("P1");
  ASSERT_EQ(l.size(), 4u);
  // A quantity below one is stored without its leading zero, .5 and .25, while the receipt shows
  // 0.5 and 0.25.
  EXPECT_EQ((Row{l[1][3], l[2][3], l[3][3]}), (Row{"1.5", ".5", ".25"}));
  EXPECT_EQ(l[1][4], "25/03/2025 09:30:00 AM");
  const std::vector<Row> log = logRows();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ((Row{log[0][6], log[0][8]}), (Row{"1.5", "7.5"}));
  EXPECT_EQ((Row{log[2][6], log[2][8]}), (Row{".25", "8.25"}));
  EXPECT_TRUE(boxes.transcript().empty());
}

// A figure pasted from a report or a spreadsheet is read one way or refused: "1,234.5" (an English
// 1234.5, here 1.2345) and "1.234" (a German thousand, elsewhere 1.234) stand as they came and the
// check refuses them, booking nothing; "1.234,5" and "1,5" book 1234.5 and 1.5.
TEST_F(GermanDesktopCheckIn, APastedFigureIsReadOneWayOrRefused) {
  // Lifts the maximum far above 1234.5, so that a refusal can come from reading the figure and not
  // from the limit.
  exec("gTalm.mdb", "Update Inventory set MaxQty = '5000.0'");
  const auto checkIn = [&](const char* copied) {
    stock::frmInvIn& w = shown("25/03/2025 09:30:00 AM");
    w.text("Text1").widget()->setFocus();
    QApplication::clipboard()->setText(QString::fromUtf8(copied));
    QTest::sendKeyEvent(QTest::Click, w.text("Text1").widget(), Qt::Key_V, QString(QChar(0x16)),
                        Qt::ControlModifier);
    // Read before Enter, since a booking closes the window. From here on the name hides the
    // fixture's shown(), which is called above.
    const std::string shown = w.text("Text1").Text();
    receipt.clear();
    QTest::keyClick(w.text("Text1").widget(), Qt::Key_Return);
    return std::pair{shown, receipt.size() > 2 ? receipt[2] : std::string("refused")};
  };
  for (const char* twoWays : {"1,234.5", "1.234"}) {
    boxes.answer(ui::vbOK);
    EXPECT_EQ(checkIn(twoWays), std::pair(std::string(twoWays), std::string("refused")));
    EXPECT_TRUE(testsupport::refusesFigure(testsupport::lastBox(boxes), "Invalid Quantity", twoWays))
        << testsupport::lastBox(boxes);
    EXPECT_TRUE(ui::form<stock::frmInvIn>().isLoaded());
    // A refused entry leaves the window loaded, so it is unloaded for the next figure to start in
    // a fresh one.
    ui::form<stock::frmInvIn>().Unload();
  }
  EXPECT_TRUE(logRows().empty());
  EXPECT_EQ(checkIn("1.234,5"), std::pair(std::string("1234.5"), std::string("1234.5")));
  EXPECT_EQ(checkIn("1,5"), std::pair(std::string("1.5"), std::string("1.5")));
  const std::vector<Row> log = logRows();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ((Row{log[0][6], log[1][6]}), (Row{"1234.5", "1.5"}));
}

TEST_F(CheckInTest, ZeroRowStaysBesideTheFirstBatchAndGoesWithTheNext) {
  addLot({"P1", "MAIN", "B1", "0.0", "01/15/2024 10:00:00 AM", "2.00", "0"});
  exec("gTalm.mdb", "Update Inventory set MaxQty = '10.0' where StockLoc = 'B1'");
  ui::form<stock::frmInvIn>();
  // The first pass finds the zero row alone at B1 and keeps it; the second finds it beside a lot
  // of 2 and sweeps it, which leaves the two lots of 2.
  for (int i = 0; i < 2; ++i) {
    stock::frmInvIn& w = window("2");
    w.combo("Combo2").setText("B1");
    EXPECT_EQ(stock::ProcessCheckIn(), 0);
  }
  std::vector<std::string> b1;
  for (const Row& r : lots("P1"))
    if (r[2] == "B1") b1.push_back(r[3]);
  EXPECT_EQ(b1, (std::vector<std::string>{"2", "2"}));
}

TEST_F(CheckInTest, CompanyPriceUnderOptionA40) {
  setOption(40, true);
  // ACME is active under both types, so the check-in has to ask which price applies: Yes takes
  // type 1 at 3.5, No takes type 2 at 4.25.
  exec("gTalm.mdb",
       "Insert into MfgVend (mItem, Type, CompName, CPU, Active) values ('P1', '1', 'ACME', '3.5', '1')");
  exec("gTalm.mdb",
       "Insert into MfgVend (mItem, Type, CompName, CPU, Active) values ('P1', '2', 'ACME', '4.25', '1')");
  exec("gTalm.mdb",
       "Insert into MfgVend (mItem, Type, CompName, CPU, Active) values ('P1', '2', 'OLD', '9', '0')");
  exec("gTalm.mdb",
       "Insert into MfgVend (mItem, Type, CompName, CPU, Active) values ('P1', '2', 'BLANK', '', '1')");
  // A company whose active row gives no price, or that has none, leaves the standard cost (1.50).
  struct Case {
    std::string company;
    ui::MsgBoxResult answer;
    std::string cost;
  } cases[] = {{"ACME", ui::vbYes, "3.50"},
               {"ACME", ui::vbNo, "4.25"},
               {"OLD", ui::vbOK, "1.50"},
               {"BLANK", ui::vbOK, "1.50"},
               {"", ui::vbOK, "1.50"}};
  for (const Case& c : cases) {
    // vbOK marks a case in which no question is expected, so no answer is queued for it.
    if (c.answer != ui::vbOK) boxes.answer(c.answer);
    stock::frmInvIn& w = window("0.5");
    w.combo("Combo3").Clear();
    w.combo("Combo3").AddItem(c.company);
    w.combo("Combo3").setListIndex(0);
    EXPECT_EQ(stock::ProcessCheckIn(), 0);
    EXPECT_EQ(lots("P1").back()[5], c.cost) << c.company;
  }
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Multiple Classification", "Multiple Classification"}));
}

// Under option A40 an item that no active company supplies is checked in through its window at its
// standard cost: its lot, its log row and what the value reports read from them.
TEST_F(CheckInTest, AnItemWithoutAnActiveSupplierIsCheckedInAtItsStandardCost) {
  setOption(40, true);
  addItem({.Item = "P2", .Cost = "4.10"});
  addLot({.Item = "P2", .Warehouse = "MAIN", .StockLoc = "A1", .Quantity = "1.0", .Cost = "4.10"});
  exec("gTalm.mdb",
       "Insert into MfgVend (mItem, Type, CompName, CPU, Active) values ('P2', '2', 'OLD', '9', '0')");
  bool shown = false;
  // Acts as the user while OpenCheckInDetails shows the window. The expectations in here would go
  // unchecked if the window did not open, which is why the flag is tested afterwards.
  modals.on("frmInvIn", [&](ui::Form& w) {
    shown = true;
    EXPECT_FALSE(w.combo("Combo3").Enabled());
    EXPECT_EQ(w.combo("Combo3").ListCount(), 0);
    w.combo("Combo1").setText("MAIN");
    w.combo("Combo2").setText("A1");
    w.text("Text1").widget()->setFocus();
    QTest::keyClicks(w.text("Text1").widget(), "2");
    testsupport::click(w.button("Command1"));
  });
  ASSERT_TRUE(stock::OpenCheckInDetails("P2"));
  EXPECT_TRUE(shown);
  ASSERT_EQ(lots("P2").size(), 2u);
  EXPECT_EQ(lots("P2")[1][3], "2");
  EXPECT_EQ(lots("P2")[1][5], "4.10");
  ASSERT_EQ(logRows().size(), 1u);
  EXPECT_EQ(logRows()[0][10], "4.10");
}

TEST_F(CheckInTest, FailureAfterTheInsertLeavesEveryFileAsBefore) {
  // With the log file moved away, the lot's insert into the stock file cannot be followed by its
  // log row, so it has to be taken back: the count below is still 1.
  std::filesystem::rename(site.dataPath() + "/gXact.mdb", site.dataPath() + "/moved.mdb");
  boxes.answer(ui::vbOK);
  window("4");
  EXPECT_EQ(stock::ProcessCheckIn(), 0);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"VM160 : Retrieval Failed"}));
  EXPECT_EQ(hostLog(), (std::vector<std::string>{"ERROR: VM160 : Retrieval Failed (Tallimar)"}));
  EXPECT_EQ(lots("P1").size(), 1u);
  EXPECT_TRUE(receipt.empty());
}

TEST_F(CheckInTest, DayFirstReceiptDateIsStoredToReadBack) {
  host::ctx().MonthFirst = false;
  dao::setMonthFirst(false);
  window("1", "MAIN", "25/12/2024 10:07:09 AM");
  EXPECT_EQ(stock::ProcessCheckIn(), 0);
  // Read day first this is 5 December. As both numbers could be a month, it is stored month first
  // as 12/05/2024, whereas 25/12/2024 above can be read one way and stays.
  window("1", "MAIN", "05/12/2024 10:07:09 AM");
  EXPECT_EQ(stock::ProcessCheckIn(), 0);
  dao::setMonthFirst(true);
  EXPECT_EQ(lots("P1")[1][4], "25/12/2024 10:07:09 AM");
  EXPECT_EQ(lots("P1")[2][4], "12/05/2024 10:07:09 AM");
}

}  // namespace
