// The texts that the three receipt windows copy to the clipboard and hand to the printing.
#include <functional>

#include "host/context.h"
#include "stock/engine_fixture.h"
#include "stock/frmInSuccess.h"
#include "stock/frmLXSuccess.h"
#include "stock/frmLocXfer.h"
#include "stock/frmOutSuccess.h"
#include "support/figures.h"
#include "ui/controls.h"
#include "ui/dialogs.h"

using namespace enginetest;

namespace {

// The date caption is pinned along with the boxes because every receipt text quotes it; without a
// fixed time the exact strings expected below could not match.
void fill(ui::Form& f, std::initializer_list<std::pair<const char*, const char*>> boxes) {
  for (const auto& [name, value] : boxes) f.text(name).setText(value);
  f.label("lblDateTime").setCaption("03/10/2025 02:05:09 PM");
}

TEST_F(EngineTest, CheckOutReceiptTexts) {
  stock::frmOutSuccess& r = ui::form<stock::frmOutSuccess>();
  // Two values come out changed in the copied text: work order "42" is padded to six digits as
  // "000042", and the blank equipment ID leaves nothing after its label. The printed text keeps
  // that blank as "<B> </B>".
  fill(r, {{"Text5", "000000042"},
           {"Text1", "P1"},
           {"Text2", "3.0"},
           {"Text3", "MAIN"},
           {"Text4", "A1"},
           {"Text6", "FIFO"},
           {"Text7", "42"},
           {"Text8", " "},
           {"Text9", "CC-1"}});
  // The answer is queued before the click, because copying shows a message box.
  boxes.answer(ui::vbOK);
  r.cmdClip_Click();
  EXPECT_EQ(
      ui::ClipboardText(),
      "Inventory Check-Out:\r\n  Transaction #000000042\r\n  Transaction Date/Time: 03/10/2025 02:05:09 "
      "PM\r\n"
      "  Item (Part Number): P1\r\n  Quantity: 3.0\r\n  Warehouse: MAIN\r\n  Stock Location: A1\r\n"
      "  Stocking Method: FIFO\r\n  Work Order #: 000042\r\n  Equipment ID: \r\n  Cost Center: CC-1\r\n");
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Copy to Clipboard"}));
  const std::string printed = r.printText();
  // A backward search from position 0 can match only at the very start, so a result of 0 means
  // that the text begins with this heading.
  EXPECT_EQ(printed.rfind("<U>Inventory Check-Out:</U>\r\n\r\nTransaction #\r\n<B>000000042</B>\r\n\r\n", 0),
            0u);
  EXPECT_NE(printed.find("Equipment ID: \r\n<B> </B>\r\n\r\n"), std::string::npos);
  // 33 is the length of the expected ending: 16 characters for the label with its space, 2 for the
  // line break and 15 for the name in its tags. Another name needs another number.
  EXPECT_EQ(printed.substr(printed.size() - 33), "Checked-Out By: \r\n<B>Jo Smith</B>");
}

TEST_F(EngineTest, CheckInAndTransferReceiptTexts) {
  stock::frmInSuccess& in = ui::form<stock::frmInSuccess>();
  fill(in, {{"Text5", "000000001"},
            {"Text2", "P1"},
            {"Text1", "4.0"},
            {"Text3", "MAIN"},
            {"Text4", "A1"},
            {"Text7", "03/10/2025 09:30:00 AM"},
            {"Text6", "NONE"}});
  EXPECT_EQ(
      in.clipboardText(),
      "Inventory Check-In:\r\n  Transaction #000000001\r\n  Transaction Date/Time: 03/10/2025 02:05:09 PM\r\n"
      "  Item (Part Number): P1\r\n  Quantity: 4.0\r\n  Warehouse: MAIN\r\n  Stock Location: A1\r\n"
      "  Receipt Date: 03/10/2025 09:30:00 AM\r\n  Stocking Method: NONE\r\n");
  // The transfer receipt takes the stocking method from the transfer window and trims it, so "
  // LIFO " is copied as "LIFO". The text has to be there before the receipt's text is built.
  ui::form<stock::frmLocXfer>().text("txtStockMethod").setText(" LIFO ");
  stock::frmLXSuccess& x = ui::form<stock::frmLXSuccess>();
  fill(x, {{"Text7", "000000002"},
           {"Text2", "P1: Pump"},
           {"Text1", "ALL"},
           {"Text3", "MAIN"},
           {"Text4", "A1"},
           {"Text5", "EAST"},
           {"Text6", "B1"}});
  EXPECT_EQ(
      x.clipboardText(),
      "Inventory Transfer:\r\n  Transaction #000000002\r\n  Transaction Date/Time: 03/10/2025 02:05:09 PM\r\n"
      "  Item (Part Number): P1: Pump\r\n  Stocking Method: LIFO\r\n  Quantity: ALL\r\n"
      "  FROM Warehouse: MAIN\r\n  FROM Stock Location: A1\r\n  TO Warehouse: EAST\r\n  TO Stock Location: "
      "B1\r\n");
  x.Command2_Click();
  EXPECT_FALSE(ui::form<stock::frmLocXfer>().isLoaded());
}

class EveryDesktopReceipts : public EngineTest {};

// A receipt's quantity, copied and printed, as its window shows it: as the desktop writes numbers.
TEST_F(EveryDesktopReceipts, TheQuantityIsCopiedAndPrintedAsTheWindowShowsIt) {
  const std::string quantity =
      testsupport::runningDesktop() == testsupport::Desktop::English ? "1.125" : "1,125";
  // The window is held as its base type so that its box can be reached by name, while the texts
  // are fetched through lambdas on the concrete windows. The quantity sits in Text1 on two windows
  // but in Text2 on the check-out one.
  struct Receipt {
    ui::Form& window;
    const char* box;
    std::function<std::string()> copied, printed;
  };
  stock::frmInSuccess& in = ui::form<stock::frmInSuccess>();
  stock::frmOutSuccess& out = ui::form<stock::frmOutSuccess>();
  stock::frmLXSuccess& transfer = ui::form<stock::frmLXSuccess>();
  const Receipt receipts[] = {
      {in, "Text1", [&] { return in.clipboardText(); }, [&] { return in.printText(); }},
      {out, "Text2", [&] { return out.clipboardText(); }, [&] { return out.printText(); }},
      {transfer, "Text1", [&] { return transfer.clipboardText(); }, [&] { return transfer.printText(); }},
  };
  for (const Receipt& r : receipts) {
    SCOPED_TRACE(r.window.Name());
    r.window.text(r.box).setText("1.125");
    EXPECT_EQ(r.window.text(r.box).ShownText(), quantity) << "as the window shows it";
    // The line break is part of the search, so a copy with further digits, such as "1.1250", does
    // not pass.
    EXPECT_NE(r.copied().find("  Quantity: " + quantity + "\r\n"), std::string::npos) << r.copied();
    EXPECT_NE(r.printed().find("Quantity: \r\n<B>" + quantity + "</B>"), std::string::npos) << r.printed();
  }
}

}  // namespace
