// The item sheet: every value it gathers, the cost rule, the line-break option, the hazard label,
// the hand-over (preview, direct print, page only) and its failure.
#include "reports/print/itemsheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "browser/onhand.h"
#include "host/context.h"
#include "host/dateorder.h"
#include "host/settings.h"
#include "report_fixture.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "shared/receiptdate.h"
#include "support/figures.h"
#include "support/pdftext.h"
#include "ui/msgbox.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace {

using reporttest::ReportTest;

// Fixture for the item sheet: a test seeds rows in gTalm.mdb, sets options in the shared host
// context, then takes one of two paths. gatherItemSheet returns the numbered values, where tags[n]
// fills the template marker *Fn*, so single rules can be checked without a page. BuildItemSheet
// runs the whole chain, and its effects are read from the written page, the modal forms shown and
// the recorded boxes. Options must be set before either call, because the values are worked out
// during it.
class ItemSheet : public ReportTest {
 protected:
  // `more` is taken by value, so putting the Item column in front leaves the caller's list alone.
  // A column that isn't passed is absent from the insert, which lets a test name just the fields
  // its rule depends on.
  void addItem(const std::string& item, std::vector<std::pair<std::string, vb::Variant>> more = {}) {
    more.insert(more.begin(), {"Item", item});
    insert("gTalm.mdb", "gItems", more);
  }
  // Gathers the whole sheet again on each call, so a test can change a row or an option between
  // two calls and see the new value.
  std::string tag(const std::string& item, int n) { return reports::gatherItemSheet(item).tags[n]; }
};

// The code is read digit by digit: fire, health, reactivity, then the specific hazard. "2314"
// gives 2, 3, 1 and CORROSIVE for the 4. A last digit without a hazard name gives NONE while
// another rating is above zero ("1207"), but with three zeros before it the whole label becomes NO
// DEFINED HAZARDS ("0007"). A blank code counts as no data, not as zeros.
TEST_F(ItemSheet, HazardLabels) {
  struct Case {
    const char* code;
    const char* label;
  } cases[] = {
      {"2314",
       "FIRE HAZARD RATING: <B>2</B><BR>HEALTH HAZARD RATING: <B>3</B><BR>REACTIVITY HAZARD RATING: "
       "<B>1</B><BR>SPECIFIC HAZARD: <B>CORROSIVE</B>"},
      {"0003",
       "FIRE HAZARD RATING: <B>0</B><BR>HEALTH HAZARD RATING: <B>0</B><BR>REACTIVITY HAZARD RATING: "
       "<B>0</B><BR>SPECIFIC HAZARD: <B>RADIOACTIVE</B>"},
      {"1207",
       "FIRE HAZARD RATING: <B>1</B><BR>HEALTH HAZARD RATING: <B>2</B><BR>REACTIVITY HAZARD RATING: "
       "<B>0</B><BR>SPECIFIC HAZARD: <B>NONE</B>"},
      {"0007", "NO DEFINED HAZARDS."},
      {"  ", "NO DATA AVAILABLE."},
  };
  for (const Case& c : cases) EXPECT_EQ(reports::hazardLabel(c.code), c.label) << c.code;
}

TEST_F(ItemSheet, AnItemWithoutARowGetsItsOwnQueriesAndEmptyItemTags) {
  // Option 30 together with level "1" hides costs. Both are set here to show that tag 10 is masked
  // even when there is no row to take a cost from.
  host::ctx().OptionFlags[30] = '1';
  host::ctx().UserLevel = "1";
  const reports::ItemSheetValues v = reports::gatherItemSheet("GHOST");
  EXPECT_FALSE(v.found);
  EXPECT_EQ(v.tags[1], "");
  EXPECT_EQ(v.tags[10], "[ HIDDEN ]");
  EXPECT_EQ(v.tags[24], "NO DATA AVAILABLE.");
  EXPECT_EQ(v.tags[31], "NO IMAGE");
  EXPECT_EQ(v.tags[21], "");
  EXPECT_EQ(v.tags[25], "");
  // Relations, reservations and stock are looked up by item number and not through the item row,
  // so they report their own "nothing found" texts where tags 1, 21 and 25 stay empty.
  EXPECT_EQ(v.tags[4], "NO RELATIONS");
  EXPECT_EQ(v.tags[26], "0.0");
  EXPECT_EQ(v.tags[27], "(None)");
  EXPECT_EQ(v.tags[32], "0.0");
}

TEST_F(ItemSheet, CountsListsAndStatesOfAnItem) {
  // DAR is the shelf life in days that tag 22 quotes. UseWHCC set to YES makes tag 13 show the
  // warehouse text in place of CC1.
  addItem("AB-1", {{"Desc", "Hex bolt <M8>"},
                   {"Active", "CON"},
                   {"Expires", "YES"},
                   {"DAR", 30},
                   {"UseWHCC", "YES"},
                   {"CostCenter", "CC1"}});
  for (const char* title : {"Drawing", "Manual", "Photo"})
    insert("gTalm.mdb", "Attach", {{"PartNumber", "AB-1"}, {"AttachTitle", title}});
  for (const char* parent : {"P1", "P2", "P3"})
    insert("gTalm.mdb", "Relations", {{"Parent", parent}, {"Child", "AB-1"}, {"Qty", "1"}});
  // Work order 000042 reserves twice on purpose: the quantities add up to 2.0 + 1 + 0.25 = 3.25,
  // while the list of work orders keeps the repeated number.
  const char* reservations[][2] = {{"000042", "2.0"}, {"000042", "1"}, {"000077", "0.25"}};
  for (const auto& [wo, quantity] : reservations)
    insert("gTalm.mdb", "InvReserved", {{"PartNumber", "AB-1"}, {"Quantity", quantity}, {"WONumber", wo}});
  insert("gTalm.mdb", "gSubs", {{"mItem", "AB-1"}, {"altItem", "AB-2"}});
  insert("gTalm.mdb", "gAssoc", {{"aItem", "AB-1"}, {"AssocItem", "PUMP-7"}});
  insert("gTalm.mdb", "gAssoc", {{"aItem", "AB-1"}, {"AssocItem", "PUMP-8"}});
  // On hand as the main window shows it: the expired lot of this perishable item left out.
  const std::string lately = shared::receiptDateText(vb::DateAdd("d", -2, vb::Now()));
  // An empty third field takes the date of two days ago, well within the 30 days. The sum is then
  // 2.5 + 4 = 6.5; counting the 2020 lot as well would give 70.5, so a missing expiry check can't
  // go unnoticed.
  const char* lots[][3] = {{"MAIN", "2.5", ""}, {"EAST", "4", ""}, {"EAST", "64", "01/10/2020 09:00:00 AM"}};
  for (const auto& [warehouse, quantity, received] : lots)
    insert("gTalm.mdb", "Inventory",
           {{"Item", "AB-1"},
            {"Warehouse", warehouse},
            {"Quantity", quantity},
            {"DateReceived", *received ? std::string(received) : lately}});
  const reports::ItemSheetValues v = reports::gatherItemSheet("AB-1");
  // The text is in capitals but the entities stay lower case, so escaping must not be followed by
  // the change to capitals.
  EXPECT_EQ(v.tags[2], "HEX BOLT &lt;M8&gt;");
  EXPECT_EQ(v.tags[21], "CONSUME");
  EXPECT_EQ(v.tags[22], "YES (30 days after receipt.)");
  EXPECT_EQ(v.tags[13], "(Uses Warehouse Cost Center)");
  EXPECT_EQ(v.tags[25], "YES (3)");
  EXPECT_EQ(v.tags[4], "3 RELATIONS");
  EXPECT_EQ(v.tags[26], "3.25");  // the quantity reserved, not the number of rows
  EXPECT_EQ(v.tags[27], "000042, 000042, 000077");
  EXPECT_EQ(v.tags[29], "PUMP-7, PUMP-8");
  EXPECT_EQ(v.tags[30], "AB-2");
  EXPECT_EQ(v.tags[32], "6.5");
  // Ties the sheet to the browser's own total, so that a change to the stock rule in just one of
  // the two places fails here.
  EXPECT_EQ(vb::Format(vb::Variant(browser::onHandTotal("AB-1")), "0.0##"), v.tags[32]);
  // Leaves one of the three parents, to check the singular wording.
  exec("gTalm.mdb", "Delete from Relations where Parent <> 'P1'");
  EXPECT_EQ(tag("AB-1", 4), "1 RELATION");
}

// A cost is hidden only when all three conditions meet: option 30 is on, the level is below "2"
// and the user is not a super user. Hiding also empties the currency, so no unit is left standing
// beside the mask.
TEST_F(ItemSheet, CostsFollowOptionA30TheLevelAndTheSuperUserList) {
  addItem("AB-1", {{"Cost", "12.5"}, {"Currency", "USD"}});
  struct Case {
    char a30;
    const char* level;
    int superUser;
    const char* cost;
    const char* currency;
  } cases[] = {
      {'0', "1", 0, "12.50", "USD"}, {'1', "1", 0, "[ HIDDEN ]", ""}, {'1', "2", 0, "12.50", "USD"},
      {'1', "1", 1, "12.50", "USD"}, {'1', "0", 0, "[ HIDDEN ]", ""},
  };
  for (const Case& c : cases) {
    // Each case sets all three inputs, so no result depends on the case before it.
    host::ctx().OptionFlags[30] = c.a30;
    host::ctx().UserLevel = c.level;
    host::ctx().SuperUser = c.superUser;
    const reports::ItemSheetValues v = reports::gatherItemSheet("AB-1");
    EXPECT_EQ(v.tags[10], c.cost) << c.a30 << c.level << c.superUser;
    EXPECT_EQ(v.tags[11], c.currency) << c.a30 << c.level << c.superUser;
  }
}

// Adds nothing to the fixture; the separate class gives its tests a suite name of their own, which
// a GoogleTest filter can select.
class EveryDesktopItemSheet : public ItemSheet {};

// The printed sheet's figures as the desktop writes them, read back from the PDF.
TEST_F(EveryDesktopItemSheet, FiguresOfThePrintedSheet) {
  // Any desktop other than the English one is expected to print a decimal comma. The stored
  // quantities keep their point either way, so only the output differs.
  const bool comma = testsupport::runningDesktop() != testsupport::Desktop::English;
  addItem("AB-1", {{"Cost", "1.125"}, {"Currency", "USD"}});
  insert("gTalm.mdb", "Inventory", {{"Item", "AB-1"}, {"Warehouse", "MAIN"}, {"Quantity", "6.375"}});
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "AB-1"}, {"Quantity", "2.5"}, {"WONumber", "000042"}});
  // Without the preview the sheet goes straight to the printer, which leaves a box of kind "Print"
  // whose answer leads to the PDF.
  host::settings().BypassPrintPreview = 1;
  ASSERT_TRUE(reports::BuildItemSheet("AB-1"));
  std::string pdf;
  // Keeps the last "Print" box if there are several.
  for (const ui::ShownBox& b : boxes.transcript())
    if (b.kind == "Print") pdf = b.answer;
  ASSERT_FALSE(pdf.empty());
  std::string printed = testsupport::pdfText(pdf);
  // Lines as the layout puts them, each run of blanks as one.
  for (std::size_t at; (at = printed.find("  ")) != std::string::npos;) printed.erase(at, 1);
  for (const char* figure : {comma ? "On-Hand Quantity: 6,375" : "On-Hand Quantity: 6.375",
                             comma ? "Standard Cost: 1,125 USD" : "Standard Cost: 1.125 USD",
                             comma ? "Reserved Quantity: 2,5" : "Reserved Quantity: 2.5"})
    EXPECT_NE(printed.find(figure), std::string::npos) << figure << " in\n" << printed;
}

TEST_F(ItemSheet, OptionA36TurnsLineBreaksAndTildesOfTheDetails) {
  // Both detail fields get a CR LF, and the notes a tilde as well. The first check relies on
  // option 36 still being off, when both pass through unchanged.
  addItem("AB-1", {{"Notes", "first line\r\nsecond~line"}, {"OrderDetails", "a\r\nb"}});
  EXPECT_EQ(tag("AB-1", 18), "FIRST LINE\r\nSECOND~LINE");
  host::ctx().OptionFlags[36] = '1';
  EXPECT_EQ(tag("AB-1", 18), "FIRST LINE<BR>SECOND&nbspLINE");
  EXPECT_EQ(tag("AB-1", 15), "A<BR>B");
}

TEST_F(ItemSheet, TheInstalledTemplateWithTagsInsideTheNotesReplacedLater) {
  addItem("AB-1", {{"Desc", "Hex bolt"},
                   {"ItemType", "Fastener"},
                   {"SubType", "Bolt"},
                   {"Cost", "1.125"},
                   {"Currency", "USD"},
                   {"UnitofMeasure", "EA"},
                   {"UseWHCC", "NO"},
                   {"CostCenter", "CC1"},
                   {"Consigned", "NO"},
                   {"Active", "YES"},
                   {"StockMeth", "FIFO"},
                   {"Expires", "NO"},
                   {"Notes", "Checked by *F50*"},
                   {"HazMatInd", "2314"},
                   {"LastUpdated", "03/01/2024 09:30:00 AM"},
                   {"LastUpdatedBy", "jsmith"}});
  // Type "1" lands under Manufacturers and type "2" under Vendors. An entry with Active "0" stays
  // in the list, marked as inactive.
  insert("gTalm.mdb", "MfgVend",
         {{"mItem", "AB-1"}, {"Type", "1"}, {"CompName", "Acme & Sons"}, {"Active", "1"}});
  insert("gTalm.mdb", "MfgVend",
         {{"mItem", "AB-1"}, {"Type", "2"}, {"CompName", "Bolt Supply"}, {"Active", "0"}});
  insert("gTalm.mdb", "InvReserved", {{"PartNumber", "AB-1"}, {"Quantity", "2.0"}, {"WONumber", "000042"}});
  // Closes the preview as soon as it is shown, so that BuildItemSheet can return.
  modal.on("frmPrint", [](ui::Form& f) { f.Unload(); });
  // Blanks around the number and small letters must still find the row AB-1.
  reports::BuildItemSheet(" ab-1 ");
  std::string text = page();
  expectGolden("tblpnt.golden.htm", text);
  for (const char* line : {"Manufacturers:</td><td valign=\"top\"><b>ACME &amp; SONS<BR></b>",
                           "Vendors:</td><td valign=\"top\"><b>BOLT SUPPLY (Inactive)<BR></b>",
                           "Reserved Quantity:</td><td valign=\"top\"><b>2.0</b>",
                           "Reserving Work Orders:</td><td valign=\"top\"><b>000042</b>"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  // The notes are put into the page before *F50* is replaced, so the marker inside them is filled
  // too. Its value keeps its small letters because the notes were changed to capitals earlier.
  // Replacing *F50* first would leave the marker in the printed notes.
  EXPECT_NE(text.find("CHECKED BY Jane Smith"), std::string::npos);
  EXPECT_EQ(modal.shown(), (std::vector<std::string>{"frmPrint"}));
}

// The save stamp is stored month first whatever the site's order; a day-first site shows the same
// day in its own order.
TEST_F(ItemSheet, TheLastUpdateShowsTheStoredDayOnADayFirstSite) {
  // The stamp means 5 December. As 12 and 5 are both valid months, reading it in the wrong order
  // would raise no error and would quietly show 12 May.
  addItem("AB-1", {{"LastUpdated", "12/05/2024 09:30:00 AM"}});
  {
    // The scope object ends at the closing brace, before the month-first check below.
    const host::DateOrderScope dayFirst(false);
    host::ctx().DateFormat = "dd/mm/yyyy";
    EXPECT_EQ(tag("AB-1", 33), "05/12/2024 09:30:00 AM");
  }
  host::ctx().DateFormat = "mm/dd/yyyy";
  EXPECT_EQ(tag("AB-1", 33), "12/05/2024");
}

TEST_F(ItemSheet, ForAnEMailOnlyThePageIsWrittenAndWhenBypassedItPrintsAtOnce) {
  addItem("AB-1");
  writeTemplate("tblpnt.htm", {"<p>*F1*|*F61*|*F60*</p>"});
  reports::reportState().PrintForEMail = true;
  EXPECT_TRUE(reports::BuildItemSheet("AB-1"));
  // Only the item's own marker is filled; *F61* and *F60* stay in the page on this path.
  EXPECT_EQ(page(), "<p>AB-1|*F61*|*F60*</p>\r\n");
  EXPECT_TRUE(modal.shown().empty());
  EXPECT_TRUE(boxes.transcript().empty());

  // The report state is shared between runs, so the e-mail flag is cleared here to let the second
  // run reach the printer.
  reports::reportState().PrintForEMail = false;
  host::settings().BypassPrintPreview = 1;
  reports::BuildItemSheet("AB-1");
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].kind, "Print");
  EXPECT_TRUE(modal.shown().empty());
}

TEST_F(ItemSheet, AMissingTemplateGivesVM213AndLeavesNoPageBehind) {
  // Puts an older page in place, so the check below proves that it was removed and not merely that
  // none was written.
  writePage("previous");
  removeTemplate("tblpnt.htm");
  boxes.answer(ui::vbOK);
  EXPECT_FALSE(reports::BuildItemSheet("AB-1"));
  EXPECT_FALSE(std::filesystem::exists(reports::pagePath()));  // another item's page is not kept
  EXPECT_EQ(
      shown(),
      (std::vector<std::string>{
          "MsgBox|VM213 : Conversion Error|Cannot modify template file.\r\n(Tallimar: 53: File not found)"}));
  // The log line carries the title alone, without the error number and text that the message box
  // shows.
  EXPECT_EQ(logLines(), (std::vector<std::string>{"ERROR: VM213 : Conversion Error (Tallimar)"}));
}

}  // namespace
