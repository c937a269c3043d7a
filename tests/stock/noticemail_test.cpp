// The HTML bodies of the check-in and check-out notices.
#include "stock/noticemail.h"

#include "host/context.h"
#include "stock/engine_fixture.h"
#include "vb/dates.h"

using namespace enginetest;

namespace {

TEST_F(EngineTest, CheckInNoticeBody) {
  // The body prints the current time, so the clock is fixed at 14:05:09, which must appear as
  // 02:05:09 pm.
  vb::setClock(
      [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(14, 5, 9).serial}; });
  host::ctx().HostSiteName = "$active group";
  // The data is untidy on purpose: the item in lower case, blanks around the vendor, "am" in small
  // letters, and a note with a line break and angle brackets. The body must show P1, ACME and AM,
  // and must escape the markup characters.
  const std::string body = stock::checkInNoticeBody(
      {"p1", "000000007", " ACME ", "4.0", "MAIN", "A1", "03/10/2025 09:30:00 am", "line one\r\nline <two>"},
      "Pump & seal");
  vb::setClock({});
  EXPECT_EQ(
      body.rfind("The following inventoried item has been manually checked in:<br><b><font size=4 face=arial>"
                 "P1 : Pump &amp; seal</font></b><br><br><font size=2 face=courier new>",
                 0),
      0u);
  // The gap after the label is made of non-breaking spaces, because HTML would collapse ordinary
  // ones and the values would not line up in the fixed-width font.
  EXPECT_NE(body.find("Transaction&nbsp;#:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;<b>"
                      "000000007</b><br>"),
            std::string::npos);
  EXPECT_NE(body.find("03/10/2025&nbsp;02:05:09&nbsp;pm"), std::string::npos);
  EXPECT_NE(body.find("<b>ACME</b>"), std::string::npos);
  EXPECT_NE(body.find("<b>03/10/2025&nbsp;09:30:00&nbsp;AM</b>"), std::string::npos);
  EXPECT_NE(
      body.find("<b>Jo&nbsp;Smith</b><br><br>Notes:<br><b>line one<br>line &lt;two&gt;</b><br><br></font>"),
      std::string::npos);
  EXPECT_EQ(body.find("Site:"), std::string::npos);
}

TEST_F(EngineTest, CheckOutNoticeBodyKeepsEveryLine) {
  const std::string body =
      stock::checkOutNoticeBody({"P1", "000000008", "2.0", "MAIN", "A1", "", "", "CC-1", ""}, "Pump");
  // Work order, equipment and user are empty here, yet their labels must still appear.
  for (const char* label :
       {"Work&nbsp;Order&nbsp;#:", "Equipment&nbsp;ID:", "Cost&nbsp;Center:", "Checked&nbsp;out&nbsp;by:"})
    EXPECT_NE(body.find(label), std::string::npos) << label;
  EXPECT_NE(body.find("manually checked out:"), std::string::npos);
  EXPECT_EQ(stock::checkOutNoticeSubject({"P1 ", "", "", "", "", "", "", "", ""}), "Item removed from Inventory: P1");
}

// A check-out to an open work order only reserves the part: the notice says it was not issued.
TEST_F(EngineTest, AReservationNoticeSaysThePartWasNotIssued) {
  stock::CheckOutNotice n{"P1", "000000009", "2.0", "MAIN", "A1", "42", "", "", ""};
  // The flag alone switches the wording: opening sentence, name label and subject all change, and
  // "checked out" must not occur anywhere in the body.
  n.reserved = true;
  const std::string body = stock::checkOutNoticeBody(n, "Pump");
  EXPECT_EQ(body.rfind("The following inventoried item has been reserved on an open work order. It has not been "
                       "issued and is still in inventory:<br>",
                       0),
            0u);
  EXPECT_NE(body.find("Reserved&nbsp;by:"), std::string::npos);
  EXPECT_EQ(body.find("checked out"), std::string::npos);
  EXPECT_EQ(stock::checkOutNoticeSubject(n), "Item reserved on Work Order (not issued): P1");
}

}  // namespace
