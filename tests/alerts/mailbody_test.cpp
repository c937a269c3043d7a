/*
 * Pins the exact HTML of the alert mails: a single label line, the footer, the complete reorder
 * and transfer bodies, and the item number cut out of an item's text. The transfer body also reads
 * the user name, the date format and the clock, so the fixture gives these known values before a
 * test and clears them afterwards. The long expected strings are compared whole, so a change of
 * padding, escaping or line order in a builder shows up here.
 */
#include <gtest/gtest.h>

#include "alerts/notifymail.h"
#include "alerts/reordermail.h"
#include "alerts/transfermail.h"
#include "host/context.h"
#include "host/settings.h"
#include "vb/dates.h"

namespace {

class MailBodyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::resetContext();
    host::settings() = host::SettingsState();
    // Markup in the name makes the transfer body show that it escapes the user.
    host::ctx().UserName = "Jo <b>Smith</b>";
    host::ctx().DateFormat = "mm/dd/yyyy";
    // An afternoon time, so that 14:07:09 has to come out as 02:07:09 pm.
    vb::setClock([] { return vb::fromCivil({2024, 3, 5, 14, 7, 9}); });
  }
  void TearDown() override {
    vb::setClock({});
    host::resetContext();
    host::settings() = host::SettingsState();
  }
};

// The label is filled up to the width with non-breaking spaces: "Warehouse:" has 10 characters, so
// a width of 20 adds 10. A label longer than its width is neither padded nor cut.
TEST_F(MailBodyTest, LabelLinesPadEscapeAndKeepBlanksVisible) {
  EXPECT_EQ(
      alerts::notifyLine("Warehouse:", 20, "TWO WORDS"),
      "Warehouse:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>TWO&nbsp;WORDS</b><br>");
  EXPECT_EQ(alerts::notifyLine("A label longer than the width:", 5, "<i>&"),
            "A&nbsp;label&nbsp;longer&nbsp;than&nbsp;the&nbsp;width:<b>&lt;i&gt;&amp;</b><br>");
}

TEST_F(MailBodyTest, TheFooterNamesTheSiteUnlessItIsBlankOrTheActiveGroup) {
  const std::string plain =
      "<font size=1 face=arial>This is an automated notification sent from your Kelvast CMMS.</font><br>";
  for (const char* site : {"", "   ", "$active group", " $ACTIVE GROUP "}) {
    host::ctx().HostSiteName = site;
    EXPECT_EQ(alerts::notifyFooter(), plain) << site;
  }
  // The name is trimmed only for the comparisons above. When printed it keeps its own blanks, so
  // two spaces follow "Site:" here.
  host::ctx().HostSiteName = " North & South ";
  EXPECT_EQ(
      alerts::notifyFooter(),
      "<font size=1 face=arial>This is an automated notification sent from your Kelvast CMMS.<br>Site:  "
      "North &amp; South </font><br>");
}

TEST_F(MailBodyTest, TheReorderBodyListsEveryLocationInTheTriggersWords) {
  // Both rows carry the description, type and sub-type, but the body prints those once and then
  // one block per row. The figures are formatted where they are numbers: "4" becomes 4.0 and
  // 0.12345 becomes 0.123, while "n/a" passes through. A Null sub-type prints as an empty value.
  const std::vector<alerts::ReorderStockRow> rows{
      {"SEAL <kit>", " PUMPS ", vb::Variant::null(), "MAIN STORE", "BIN 4", "4", 2.0},
      {"SEAL <kit>", "PUMPS", "", "EAST", "B9", "n/a", 0.12345},
  };
  const std::string tail =
      "<font size=2 face=courier "
      "new>Item&nbsp;Type:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>"
      "PUMPS</b><br>Item&nbsp;Sub-Type:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b></b><br><br>Inventory:<br><br>"
      "Warehouse:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>MAIN&nbsp;STORE</b><br>"
      "Stock&nbsp;Location:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>BIN&nbsp;4</b><br>"
      "Reorder&nbsp;Point:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>4.0</b><br>"
      "On-hand&nbsp;Quantity:&nbsp;&nbsp;&nbsp;<b>2.0</b><br><br>"
      "Warehouse:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>EAST</b><br>"
      "Stock&nbsp;Location:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>B9</b><br>"
      "Reorder&nbsp;Point:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>n/a</b><br>"
      "On-hand&nbsp;Quantity:&nbsp;&nbsp;&nbsp;<b>0.123</b><br><br></font>"
      "<font size=1 face=arial>This is an automated notification sent from your Kelvast CMMS.</font><br>";
  EXPECT_EQ(
      alerts::reorderNotificationBody("a1", rows),
      "The following inventoried item is below its reorder point:<br><b><font size=4 face=arial>a1 : SEAL "
      "&lt;kit&gt;</font></b><br><br>" +
          tail);
  EXPECT_EQ(alerts::reorderNotificationSubject("a1"), "Item below reorder Point: a1");
  host::settings().ReorderAtOrBelow = 1;
  // 64 is the length of the opening sentence with its colon, so just the changed wording is
  // compared.
  EXPECT_EQ(alerts::reorderNotificationBody("a1", rows).substr(0, 64),
            "The following inventoried item is at or below its reorder point:");
  EXPECT_EQ(alerts::reorderNotificationSubject("a1"), "Item at or below reorder Point: a1");
}

TEST_F(MailBodyTest, TheTransferBodyShowsTheMoveAsTheWindowsHoldIt) {
  // The item text held here differs from the number and description passed to the builder; the
  // heading shows the passed ones.
  const alerts::TransferFields f{"a1: seal", "T-77", "ALL", "MAIN STORE",
                                 "BIN 4",    "EAST", "B 9", "first  line\r\n<second> line"};
  const std::string nb = "&nbsp;";
  // Labels fill 24 columns in this mail, against 20 in the reorder mail: "Type:" has 5 characters
  // and takes 19 blanks.
  auto pad = [&](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += nb;
    return s;
  };
  const std::string expected =
      "The following inventoried item has been transferred:<br><b><font size=4 face=arial>A1 : SEAL &amp; "
      "CO</font></b><br><br><font size=2 face=courier new>"
      "Transaction" +
      nb + "#:" + pad(10) + "<b>T-77</b><br>" + "Date/Time:" + pad(14) + "<b>03/05/2024" + nb + "02:07:09" +
      nb + "pm</b><br>" + "Type:" + pad(19) + "<b>MOVE</b><br>" + "Quantity:" + pad(15) + "<b>ALL</b><br>" +
      "Performed" + nb + "by:" + pad(11) + "<b>Jo" + nb + "&lt;b&gt;Smith&lt;/b&gt;</b><br><br>" + "FROM" +
      nb + "Warehouse:" + pad(9) + "<b>MAIN" + nb + "STORE</b><br>" + "FROM" + nb + "Stock" + nb +
      "Location:" + pad(4) + "<b>BIN" + nb + "4</b><br><br>" + "TO" + nb + "Warehouse:" + pad(11) +
      "<b>EAST</b><br>" + "TO" + nb + "Stock" + nb + "Location:" + pad(6) + "<b>B" + nb + "9</b><br><br>" +
      "Notes:<br><b>first  line<br>&lt;second&gt; line</b><br><br></font>"
      "<font size=1 face=arial>This is an automated notification sent from your Kelvast CMMS.</font><br>";
  EXPECT_EQ(alerts::transferNotificationBody(1, "A1", "SEAL & CO", f), expected);

  // Kind 1 prints MOVE and 0 prints TRANSFER. 7 is neither, and its line is left out rather than
  // printed empty.
  const std::string transfer = alerts::transferNotificationBody(0, "A1", "", f);
  EXPECT_NE(transfer.find("Type:" + pad(19) + "<b>TRANSFER</b><br>"), std::string::npos);
  EXPECT_EQ(alerts::transferNotificationBody(7, "A1", "", f).find("Type:"), std::string::npos);
}

// A number that itself holds a colon cannot be recovered this way: "A1:X: SEAL" would give A1.
TEST(ItemOfItemText, TheTextBeforeTheFirstColonTrimmed) {
  EXPECT_EQ(alerts::itemOfItemText("  a1 : SEAL: KIT"), "a1");
  EXPECT_EQ(alerts::itemOfItemText(" B-2 "), "B-2");
  EXPECT_EQ(alerts::itemOfItemText(""), "");
}

}  // namespace
