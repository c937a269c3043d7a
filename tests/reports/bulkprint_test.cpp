// Bulk printing of item sheets: the list it starts from, the whole catalogue, ticking, and a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/options.h"
#include "host/settings.h"
#include "report_fixture.h"
#include "reports/bulkprint/frmBulkPrint.h"
#include "support/paste.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/format.h"

namespace {

using reporttest::ReportTest;

// Drives the bulk print form from inside its modal show. The form takes its first entries from
// List2 of the main form, Command4 ticks them and Command10 prints the ticked ones in turn. The
// box script's transcript then holds the prints, boxes and opened files in the order they
// happened.
class BulkPrint : public ReportTest {
 protected:
  void open(const std::function<void(reports::frmBulkPrint&)>& steps) {
    // The hook must be set before Show, because the modal show is what runs it. It holds steps by
    // reference, so it may not run after open returns.
    modal.on("frmBulkPrint", [&](ui::Form& f) { steps(static_cast<reports::frmBulkPrint&>(f)); });
    ui::form<reports::frmBulkPrint>().Show(ui::vbModal);
  }
};

TEST_F(BulkPrint, OpensWithTheMainListAndShowsTheWholeCatalogueOnRequest) {
  for (const char* e : {"C-3: Cap", "A-1: Anchor", "B-2: Bolt"}) main.list("List2").AddItem(e);
  for (const char* item : {"Z-9", "a-1"}) insert("gTalm.mdb", "gItems", {{"Item", item}, {"Desc", " Part "}});
  open([](reports::frmBulkPrint& f) {
    EXPECT_EQ(f.list("List1").items(), (std::vector<std::string>{"A-1: Anchor", "B-2: Bolt", "C-3: Cap"}));
    EXPECT_EQ(f.label("Label2").Caption(), "3");
    // The catalogue replaces the list instead of adding to it: two entries, not five. Numbers go
    // to upper case and descriptions are trimmed.
    f.Command1_Click();
    EXPECT_EQ(f.list("List1").items(), (std::vector<std::string>{"A-1: Part", "Z-9: Part"}));
    EXPECT_EQ(f.label("Label2").Caption(), "2");
    EXPECT_FALSE(f.label("Label4").Visible());
    f.Command4_Click();
    EXPECT_EQ(f.list("List1").SelCount(), 2);
    f.Command3_Click();
    EXPECT_EQ(f.list("List1").SelCount(), 0);
  });
}

TEST_F(BulkPrint, PrintsEveryTickedSheetWithoutPreviewAndPutsTheBypassBack) {
  writeTemplate("tblpnt.htm", {"<p>*F1*</p>"});
  // An entry without a colon is taken whole as the item number, as the last page below shows.
  for (const char* e : {"A-1: Anchor", "B-2: Bolt", "NOCOLON"}) main.list("List2").AddItem(e);
  for (const char* item : {"A-1", "B-2", "NOCOLON"}) insert("gTalm.mdb", "gItems", {{"Item", item}});
  // One answer is for the saved box and one for the success box; the prints ask nothing.
  boxes.answer(ui::vbOK).answer(ui::vbOK);
  open([](reports::frmBulkPrint& f) {
    f.Command4_Click();
    f.Command10_Click();
    EXPECT_EQ(f.label("Label1").Caption(), "3 of 3  (100%)");
    EXPECT_FALSE(f.picture("Picture1").Visible());
  });
  std::vector<std::string> kinds;
  for (const ui::ShownBox& b : boxes.transcript()) kinds.push_back(b.kind);
  EXPECT_EQ(kinds, (std::vector<std::string>{"Print", "Print", "Print", "MsgBox", "MsgBox"}))
      << "the sheets written as PDF files are named once, not opened one by one";
  // Entries 0 to 2 are the prints. A print's answer holds the path of its PDF file, whose folder
  // the box names.
  EXPECT_EQ(shown()[3],
            "MsgBox|Printouts Saved|No printer is set up: 3 printouts were written as PDF files to:\r\n" +
                std::filesystem::path(boxes.transcript()[0].answer).parent_path().string());
  EXPECT_EQ(shown().back(), "MsgBox|Success|All selections have been printed.");
  EXPECT_EQ(page(), "<p>NOCOLON</p>\r\n");
  EXPECT_EQ(host::settings().BypassPrintPreview, 0);
  EXPECT_TRUE(modal.shown() == std::vector<std::string>{"frmBulkPrint"});
  EXPECT_EQ(vb::Format(1.0 / 3, "0%"), "33%");
  EXPECT_EQ(vb::Format(2.0 / 4, "0%"), "50%");
}

TEST_F(BulkPrint, AFailedSheetStopsTheRunWithItsBoxAndNoSuccess) {
  removeTemplate("tblpnt.htm");
  for (const char* e : {"A-1: Anchor", "B-2: Bolt"}) main.list("List2").AddItem(e);
  boxes.answer(ui::vbOK);
  open([](reports::frmBulkPrint& f) {
    f.Command4_Click();
    f.Command10_Click();
    // The run stops at the first sheet, so the progress stays at 1 of 2, which is 50%.
    EXPECT_EQ(f.label("Label1").Caption(), "1 of 2  (50%)");
    EXPECT_FALSE(f.picture("Picture1").Visible());
    EXPECT_TRUE(f.button("Command10").Enabled());
  });
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].rfind("MsgBox|VM213 : Conversion Error|", 0), 0u);
  EXPECT_EQ(host::settings().BypassPrintPreview, 0);
}

TEST_F(BulkPrint, SheetsThatWroteNothingAreNamedAndTheRunIsNoSuccess) {
  writeTemplate("tblpnt.htm", {"<p>*F1*</p>"});
  for (const char* e : {"A-1: Anchor", "B-2: Bolt"}) main.list("List2").AddItem(e);
  for (const char* item : {"A-1", "B-2"}) insert("gTalm.mdb", "gItems", {{"Item", item}});
  // A plain file takes the name of the parent folder, so the print folder below it cannot be
  // created.
  std::ofstream(site.root() + "/taken") << "a file where the folder should be";
  boxes.setPrintFolder(site.root() + "/taken/prints");
  boxes.answer(ui::vbOK);
  open([](reports::frmBulkPrint& f) {
    testsupport::click(f.button("Command4"));
    testsupport::click(f.button("Command10"));
  });
  // Unlike a missing template, a sheet that cannot be written does not stop the run: both are
  // tried, then named together.
  ASSERT_EQ(shown().size(), 3u) << "two prints and one box";
  EXPECT_EQ(shown().back(),
            "MsgBox|Printing Failed|These selections were not printed: A-1, B-2.\r\n(The folder " +
                site.root() + "/taken/prints could not be created.)");
}

TEST_F(BulkPrint, NoTicksPrintNothingAndBypassedConfirmationsSaySoNot) {
  main.list("List2").AddItem("A-1: Anchor");
  host::options().BypassConfirm = true;
  open([](reports::frmBulkPrint& f) {
    // Nothing is ticked yet, so this adds nothing to the transcript; both entries come from the
    // second run.
    f.Command10_Click();
    f.Command4_Click();
    f.Command10_Click();
  });
  ASSERT_EQ(boxes.transcript().size(), 2u);
  EXPECT_EQ(boxes.transcript()[0].kind, "Print");
  EXPECT_EQ(boxes.transcript()[1].kind, "ShellOpen") << "a single sheet is shown as any print";
}

}  // namespace
