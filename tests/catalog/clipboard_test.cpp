// Copying the shown item to the clipboard.
#include <gtest/gtest.h>

#include "catalog/clipboardcopy.h"
#include "catalog/lookup_fixture.h"
#include "support/figures.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/msgbox.h"

using namespace catalog;
using lookuptest::LookupSite;

namespace {

// SetUp puts one known item into the main window and a marker text on the clipboard; copy() then
// drives the copy dialog and returns what the clipboard holds, so the tests compare the whole
// text, line ends included.
class CopyToClipboard : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::Form& m = site.main;
    // Some values are empty or padded, which shows what is trimmed: the caption " ACTIVE " and the
    // cell " SOUTH " are copied without their blanks, while " 1 " from Text8 keeps them.
    const std::pair<const char*, const char*> shown[] = {
        {"Text1", "P-100"},
        {"Text3", "PUMP SEAL"},
        {"Text4", "SEALS"},
        {"Text5", ""},
        {"Text10", "2.5"},
        {"Text8", " 1 "},
        {"Text11", "EA"},
        {"Text2", "CC-1"},
        {"Text9", "(Hidden)"},
        {"Text12", "USD"},
        {"Text13", "1 RELATION"},
        {"Text16", "25.0"},
        {"Text15", "line one\r\nline two"},
    };
    for (const auto& [name, value] : shown) m.text(name).setText(value);
    m.label("Label13").setCaption(" ACTIVE ");
    ui::FlexGrid& g = m.grid("Flx1");
    // Row 0 is left for the headings, so three rows hold two suppliers, written at r + 1.
    g.setRows(3);
    const char* rows[2][6] = {{"M", "NORTH SUPPLY", "12-44", "X2", "15.50", "2 WEEKS"},
                              {"V", " SOUTH ", "", "", "", ""}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 6; ++c) g.setTextMatrix(r + 1, c, rows[r][c]);
    // A marker: a clipboard left alone still reads "before", one that was emptied reads "".
    ui::setClipboardText("before");
  }
  // Copies with the boxes `ticked` (all when empty) and the titles answer; returns the clipboard.
  std::string copy(ui::MsgBoxResult titles, bool untickAll = false) {
    ui::BoxScript boxes;
    // The boxes come up inside Command20_Click, so both answers are queued first, in the order the
    // boxes appear: the titles question, then the confirmation.
    boxes.answer(titles).answer(ui::vbOK);
    // A form that is already loaded is handed back as it stands, so boxes a test ticked before
    // calling copy() still count here.
    frmMainClip& f = ui::form<frmMainClip>();
    if (untickAll) f.Command3_Click();
    f.Command20_Click();
    EXPECT_EQ(boxes.transcript().size(), 2u);
    EXPECT_EQ(boxes.transcript()[0].prompt, "Do you want field titles to accompany the data?");
    EXPECT_EQ(boxes.transcript()[1].prompt, "Information has been copied.");
    EXPECT_EQ(boxes.transcript()[1].title, "Success");
    // The copy unloads the dialog, so ticks do not carry over to the next call.
    EXPECT_FALSE(f.isLoaded());
    return ui::ClipboardText();
  }
  LookupSite site;
};

TEST_F(CopyToClipboard, WithTitlesEveryFieldInScreenOrder) {
  // The notes keep the line breaks their box holds.
  const std::string notes = site.main.text("Text15").Text();
  // The expected text below is built from the box itself, so a box that lost the second line would
  // otherwise go unnoticed.
  ASSERT_NE(notes.find("line two"), std::string::npos);
  // The grid's rows stand between the sub-type and the weight, one line per supplier, and an empty
  // field still gets its title. "VOLUME: " followed by " 1 " gives the two blanks before the 1.
  EXPECT_EQ(copy(ui::vbYes),
            "ITEM (PART NUMBER): P-100\r\n"
            "DESCRIPTION: PUMP SEAL\r\n"
            "ITEM TYPE: SEALS\r\n"
            "SUB-TYPE: \r\n"
            "M/V: M, Company: NORTH SUPPLY, Part #: 12-44, Model: X2, Cost: 15.50, Lead Time: 2 WEEKS\r\n"
            "M/V: V, Company: SOUTH, Part #: , Model: , Cost: , Lead Time: \r\n"
            "WEIGHT: 2.5\r\n"
            "VOLUME:  1 \r\n"
            "UNIT OF MEASUREMENT: EA\r\n"
            "COST CENTER: CC-1\r\n"
            "STANDARD COST: (Hidden)\r\n"
            "CURRENCY: USD\r\n"
            "PARENT RELATIONSHIPS: 1 RELATION\r\n"
            "ON-HAND QUANTITY: 25.0\r\n"
            "USAGE STATUS: ACTIVE\r\n"
            "NOTES: " +
                notes + "\r\n");
}

TEST_F(CopyToClipboard, WithoutTitlesAndWithOnlySomeFields) {
  frmMainClip& f = ui::form<frmMainClip>();
  f.Command3_Click();
  for (const char* box : {"Check1", "Check4", "Check2"}) f.check(box).setValue(ui::vbChecked);
  // Empty cells keep their separators: the second supplier has six cells, so its line has five
  // commas though only two cells hold text.
  EXPECT_EQ(copy(ui::vbNo),
            "P-100\r\n"
            "M, NORTH SUPPLY, 12-44, X2, 15.50, 2 WEEKS\r\n"
            "V, SOUTH, , , , \r\n"
            "ACTIVE\r\n");
}

TEST_F(CopyToClipboard, NothingTickedEmptiesTheClipboardAndAnEmptyGridAddsNothing) {
  // With nothing ticked the dialog still asks about titles and reports success, and it replaces
  // "before" with an empty text.
  EXPECT_EQ(copy(ui::vbYes, true), "");
  // One row is the heading row alone, so the ticked supplier box adds no line and only the
  // currency is left.
  site.main.grid("Flx1").setRows(1);
  frmMainClip& f = ui::form<frmMainClip>();
  f.Command3_Click();
  f.check("Check4").setValue(ui::vbChecked);
  f.check("Check11").setValue(ui::vbChecked);
  EXPECT_EQ(copy(ui::vbYes), "CURRENCY: USD\r\n");
}

// It adds nothing to its base; the suite name of its own lets a test filter pick these tests
// separately.
class EveryDesktopCopyToClipboard : public CopyToClipboard {};

// The figures of the item as the main window shows them: its cost and on-hand boxes (number boxes
// there) and the supplier grid's cost cell, written as the desktop writes numbers.
TEST_F(EveryDesktopCopyToClipboard, FiguresAreCopiedAsTheDesktopWritesThem) {
  // Any desktop other than the English one is expected to write a decimal comma.
  const bool comma = testsupport::runningDesktop() != testsupport::Desktop::English;
  ui::Form& m = site.main;
  for (const char* box : {"Text9", "Text16"}) m.text(box).setNumberBox(true);
  m.text("Text9").setText("1.125");
  m.text("Text16").setText("6.125");
  // Stored as a figure, not as text, the cell follows the desktop's decimal sign. It replaces the
  // text "15.50" from SetUp, which is why the expected cost has no trailing zero.
  m.grid("Flx1").setFigureMatrix(1, 4, "15.5");
  frmMainClip& f = ui::form<frmMainClip>();
  f.Command3_Click();
  for (const char* box : {"Check10", "Check15", "Check4"}) f.check(box).setValue(ui::vbChecked);
  EXPECT_EQ(copy(ui::vbYes), std::string("M/V: M, Company: NORTH SUPPLY, Part #: 12-44, Model: X2, Cost: ") +
                                 (comma ? "15,5" : "15.5") +
                                 ", Lead Time: 2 WEEKS\r\n"
                                 "M/V: V, Company: SOUTH, Part #: , Model: , Cost: , Lead Time: \r\n"
                                 "STANDARD COST: " +
                                 (comma ? "1,125" : "1.125") +
                                 "\r\nON-HAND QUANTITY: " + (comma ? "6,125" : "6.125") + "\r\n");
}

TEST_F(CopyToClipboard, EveryOpeningStartsWithAllFieldsTickedAndCloseLeavesTheClipboard) {
  frmMainClip& f = ui::form<frmMainClip>();
  f.Command3_Click();
  // Command5 closes the dialog without copying. The form fetched next is a new one, so the boxes
  // cleared above are ticked again.
  f.Command5_Click();
  EXPECT_EQ(ui::form<frmMainClip>().check("Check14").Value(), ui::vbChecked);
  EXPECT_EQ(ui::ClipboardText(), "before");
}

}  // namespace
