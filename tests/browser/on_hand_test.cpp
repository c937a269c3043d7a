// The on-hand box: the expiry boundary in both date orders and the sums per location.
#include <gtest/gtest.h>

#include "browser/browser_fixture.h"
#include "browser/onhand.h"
#include "dao/dao.h"
#include "host/context.h"
#include "shared/receiptdate.h"
#include "ui/controls.h"
#include "vb/dates.h"

namespace browsertest {
namespace {

// A received date-time `days` ago, as the site's receipts store it.
std::string receivedDaysAgo(int days) {
  return shared::receiptDateText(vb::DateAdd("d", -days, vb::Now()));
}

class OnHandTest : public BrowserTest {
 protected:
  std::string onHand(const std::string& item) {
    w.text("Text1").setText(item);
    browser::RefreshOnHandQty(w);
    return w.text("Text16").Text();
  }
  void setExpiry(const std::string& item, const char* expires, int dar) {
    items().Execute("Update gItems set Expires = ?, DAR = ? where Item = ?", {expires, dar, item});
  }
};

TEST_F(OnHandTest, ALotCountsUntilItsDaysRunOut) {
  for (bool monthFirst : {true, false}) {
    host::ctx().MonthFirst = monthFirst;
    const std::string item = monthFirst ? "MF" : "DF";
    addItem({item, "Perishable"});
    setExpiry(item, "yes", 30);
    addLot(item, "MAIN", "A", "1.0", receivedDaysAgo(29));
    addLot(item, "MAIN", "A", "2.0", receivedDaysAgo(30));
    addLot(item, "MAIN", "B", "4.0", receivedDaysAgo(45));
    EXPECT_EQ(onHand(item), "1.0") << "month first " << monthFirst;
    setExpiry(item, "NO", 30);
    EXPECT_EQ(onHand(item), "7.0") << "month first " << monthFirst;
  }
  host::ctx().MonthFirst = true;
}

// Where a check-out may take expired lots, they can be issued and count on hand.
TEST_F(OnHandTest, ExpiredLotsCountWhereACheckOutMayTakeThem) {
  addItem({"LUB", "Grease"});
  setExpiry("LUB", "YES", 30);
  addLot("LUB", "MAIN", "A", "11", receivedDaysAgo(2));
  addLot("LUB", "MAIN", "A", "20", receivedDaysAgo(40));
  EXPECT_EQ(onHand("LUB"), "11.0");
  host::ctx().OptionFlags = std::string(12, '0') + "1" + std::string(43, '0');
  EXPECT_EQ(onHand("LUB"), "31.0");
}

TEST_F(OnHandTest, LocationsAddTheirSums) {
  addItem({"S1", "Bolts"});
  addLot("S1", "MAIN", "A", "2.5");
  addLot("S1", "EAST", "B", "1.0");
  addLot("S1", "EAST", "B", "0.25");
  addLot("S1", "WEST", "C", "-3.0");  // a negative location adds nothing
  EXPECT_EQ(onHand("S1"), "3.75");
  addItem({"S2", "Nothing"});
  setExpiry("S2", "NO", 0);
  EXPECT_EQ(onHand("S2"), "0.0");
  EXPECT_EQ(onHand(""), "0.0");
  EXPECT_EQ(onHand("UNKNOWN"), "0.0");
}

}  // namespace
}  // namespace browsertest
