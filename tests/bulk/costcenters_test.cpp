// The cost-center bulk change: its lists, its refusals, the question and the change.
#include <gtest/gtest.h>

#include "bulk/frmCCBulk.h"
#include "bulk_fixture.h"
#include "host/context.h"
#include "shared/loadedrows.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"

namespace bulktest {
namespace {

// The accounts and rows mix case, a trailing space and an apostrophe on purpose, so the tests also
// cover how cost centers are compared and quoted.
class CostCenterBulk : public BulkTest {
 protected:
  CostCenterBulk() {
    for (const char* account : {"acct-b ", "ACCT-A", "O'NEIL", "ACCT-C"})
      equipment().Execute("Insert into CostCenters (Account) values (?)", {account});
    // The warehouse is on ACCT-A too, so a test can show that the bulk change leaves gWH alone.
    items().Execute("Insert into gWH (Warehouse, CostCenter) values ('MAIN', 'ACCT-A')");
    addChargedRows();
  }
  // Five items and four logged transactions, P1 to P3 and three of the transactions on ACCT-A.
  void addChargedRows() {
    dao::Database db = items();
    int n = 0;
    // Values in a braced list are evaluated left to right, so ++n has already happened when n == 1
    // is tested: P1 gets UseWHCC YES and P2 to P5 get NO.
    for (const char* cc : {"ACCT-A", "acct-a", "ACCT-A", "ACCT-C", "O'NEIL"})
      db.Execute("Insert into gItems (Item, CostCenter, UseWHCC) values (?, ?, ?)",
                 {"P" + std::to_string(++n), cc, n == 1 ? "YES" : "NO"});
    dao::Database x = log();
    for (const char* cc : {"ACCT-A", "ACCT-A", "ACCT-C"})
      x.Execute("Insert into Trans (xItem, xCostCenter, xDate) values ('P1', ?, '12/01/2026')", {cc});
    // This transaction has no item. The question's count leaves it out while the change includes
    // it: 2 are announced for ACCT-A and 3 rows end up on ACCT-B.
    x.Execute("Insert into Trans (xItem, xCostCenter, xDate) values (Null, 'ACCT-A', '12/01/2026')");
  }

  // Tests ask for the window each time and do not keep a reference, because a successful run
  // unloads it and destroyForms() removes it.
  bulk::frmCCBulk& window() { return ui::form<bulk::frmCCBulk>(); }
  // An empty name leaves its list untouched, which is how a test presses the button with nothing
  // chosen.
  void choose(const std::string& from, const std::string& to, bool withLog) {
    if (!from.empty()) window().combo("Combo4").setText(from);
    if (!to.empty()) window().combo("Combo1").setText(to);
    window().check("Check1").setValue(withLog ? 1 : 0);
  }
  std::vector<std::string> itemCenters() {
    return column(items(), "Select CostCenter from gItems order by Item");
  }
  std::vector<std::string> logCenters() {
    // Ordering by txID keeps the rows in the order they were inserted, so expected lists can be
    // compared by position.
    return column(log(), "Select xCostCenter from Trans order by txID");
  }
};

TEST_F(CostCenterBulk, ListsHoldTheCostCentersTrimmedUpperCasedAndSorted) {
  for (const char* list : {"Combo4", "Combo1"}) {
    ui::ComboBox& c = window().combo(list);
    ASSERT_EQ(c.ListCount(), 4);
    EXPECT_EQ(c.List(0), "ACCT-A");
    // Inserted first as "acct-b ", it must appear trimmed, in upper case and second.
    EXPECT_EQ(c.List(1), "ACCT-B");
    EXPECT_EQ(c.List(3), "O'NEIL");
    EXPECT_EQ(c.ListIndex(), -1);
  }
}

TEST_F(CostCenterBulk, ItemsAndTransactionsMoveAfterTheQuestion) {
  // P2 is stored as "acct-a" and still matches ACCT-A, which makes three items. Without the box
  // ticked, the transaction line is left out of the question and the log stays as it was.
  struct Case {
    bool withLog;
    std::string prompt;
    std::vector<std::string> log;
  } cases[] = {
      {true,
       "You are about to change the following:\r\n\r\n3 item record(s).\r\n2 transaction record(s).\r\n\r\n"
       "Do you wish to proceed?",
       {"ACCT-B", "ACCT-B", "ACCT-C", "ACCT-B"}},
      {false,
       "You are about to change the following:\r\n\r\n3 item record(s).\r\n\r\nDo you wish to proceed?",
       {"ACCT-A", "ACCT-A", "ACCT-C", "ACCT-A"}},
  };
  for (const Case& c : cases) {
    if (!c.withLog) {  // start again from the same rows
      items().Execute("Update gItems set CostCenter = 'ACCT-A' where Item in ('P1', 'P3')");
      items().Execute("Update gItems set CostCenter = 'acct-a' where Item = 'P2'");
      // Before the first run no transaction was on ACCT-B, so moving all of them back restores
      // exactly the starting rows.
      log().Execute("Update Trans set xCostCenter = 'ACCT-A' where xCostCenter = 'ACCT-B'");
    }
    ui::BoxScript script;
    script.answer(ui::vbYes).answer(ui::vbOK);
    choose("ACCT-A", "ACCT-B", c.withLog);
    window().fire("Command1", "Click");
    ASSERT_EQ(script.transcript().size(), 2u);
    EXPECT_EQ(script.transcript()[0].title, "Confirmation Required");
    EXPECT_EQ(script.transcript()[0].prompt, c.prompt);
    EXPECT_EQ(script.transcript()[0].style, ui::vbYesNo | ui::vbExclamation);
    EXPECT_EQ(script.transcript()[1].prompt, "Updates have been successfully completed.");
    EXPECT_EQ(script.transcript()[1].title, "Success");
    EXPECT_FALSE(window().isLoaded());
    // The item on its warehouse's cost center changes too; the warehouse keeps its own.
    EXPECT_EQ(itemCenters(), (std::vector<std::string>{"ACCT-B", "ACCT-B", "ACCT-B", "ACCT-C", "O'NEIL"}));
    EXPECT_EQ(column(items(), "Select CostCenter from gWH"), std::vector<std::string>{"ACCT-A"});
    EXPECT_EQ(logCenters(), c.log) << c.withLog;
  }
}

TEST_F(CostCenterBulk, RefusalsAndNoChangeNothing) {
  struct Case {
    // The first two cases leave one list empty and expect no box at all. ACCT-B to ACCT-C finds
    // neither an item nor a transaction, hence "No Records". The last case gets as far as the
    // question and is answered No.
    std::string from, to;
    bool withLog;
    ui::MsgBoxResult answer;
    std::string title;  // "" for no box
    bool stillLoaded;
  } cases[] = {
      {"", "ACCT-B", false, ui::vbOK, "", true},
      {"ACCT-A", "", false, ui::vbOK, "", true},
      {"ACCT-A", "ACCT-A", true, ui::vbOK, "Invalid Selections", true},
      {"ACCT-B", "ACCT-C", true, ui::vbOK, "No Records", true},
      {"ACCT-A", "ACCT-B", true, ui::vbNo, "Confirmation Required", true},
  };
  for (const Case& c : cases) {
    // A fresh window is needed because choose() skips empty names. Otherwise the second case, with
    // no target, would still find ACCT-B selected from the first and go on to the question.
    ui::destroyForms();
    ui::BoxScript script;
    // An answer is scripted only where a box is expected.
    if (!c.title.empty()) script.answer(c.answer);
    choose(c.from, c.to, c.withLog);
    window().fire("Command1", "Click");
    ASSERT_EQ(script.transcript().size(), c.title.empty() ? 0u : 1u) << c.from << ">" << c.to;
    if (!c.title.empty()) {
      EXPECT_EQ(script.transcript()[0].title, c.title);
    }
    EXPECT_EQ(window().isLoaded(), c.stillLoaded);
    EXPECT_EQ(itemCenters(), (std::vector<std::string>{"ACCT-A", "acct-a", "ACCT-A", "ACCT-C", "O'NEIL"}));
  }
}

// Only transactions match: the run goes on with the box ticked; a name with an apostrophe is
// an ordinary value.
TEST_F(CostCenterBulk, TransactionsAloneAndApostrophesChangeToo) {
  // This is the only row on ACCT-B, so the counts are 0 items and 1 transaction; a zero on one
  // side alone must not end the run as "No Records".
  log().Execute("Insert into Trans (xItem, xCostCenter, xDate) values ('P9', 'ACCT-B', '12/01/2026')");
  ui::BoxScript script;
  // Two runs follow, each using one answer for the question and one for the closing message.
  script.answer(ui::vbYes).answer(ui::vbOK).answer(ui::vbYes).answer(ui::vbOK);
  choose("ACCT-B", "ACCT-C", true);
  window().fire("Command1", "Click");
  EXPECT_NE(script.transcript()[0].prompt.find("\r\n\r\n0 item record(s).\r\n1 transaction record(s)."),
            std::string::npos);
  EXPECT_EQ(logCenters().back(), "ACCT-C");
  choose("O'NEIL", "ACCT-C", false);
  window().fire("Command1", "Click");
  EXPECT_EQ(itemCenters().back(), "ACCT-C");
  EXPECT_EQ(script.transcript().size(), 4u);
}

// Another program changes the rows while the question is open: a change of the rows counted
// is refused with nothing changed; one of other rows stands beside the change.
TEST_F(CostCenterBulk, RowsChangedWhileTheQuestionIsOpenAreNotChanged) {
  // ACCT-A has 3 items when the question opens. The first case makes them 4, the second 2, and the
  // third adds a transaction; all three are refused. P5 was on O'NEIL and never counted, so in the
  // last case both changes stand.
  struct Case {
    const char* other;
    bool intoLog;  // the other program's statement is on the log file
    bool refused;
    std::vector<std::string> items, log;
  } cases[] = {
      {"Update gItems set CostCenter = 'ACCT-A' where Item = 'P4'", false, true,
       {"ACCT-A", "acct-a", "ACCT-A", "ACCT-A", "O'NEIL"}, {"ACCT-A", "ACCT-A", "ACCT-C", "ACCT-A"}},
      {"Update gItems set CostCenter = 'ACCT-C' where Item = 'P1'", false, true,
       {"ACCT-C", "acct-a", "ACCT-A", "ACCT-C", "O'NEIL"}, {"ACCT-A", "ACCT-A", "ACCT-C", "ACCT-A"}},
      {"Insert into Trans (xItem, xCostCenter, xDate) values ('P2', 'ACCT-A', '12/02/2026')", true, true,
       {"ACCT-A", "acct-a", "ACCT-A", "ACCT-C", "O'NEIL"}, {"ACCT-A", "ACCT-A", "ACCT-C", "ACCT-A", "ACCT-A"}},
      {"Update gItems set CostCenter = 'ACCT-C' where Item = 'P5'", false, false,
       {"ACCT-B", "ACCT-B", "ACCT-B", "ACCT-C", "ACCT-C"}, {"ACCT-B", "ACCT-B", "ACCT-C", "ACCT-B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.other);
    ui::BoxScript script;
    // The question is answered by its default button, Yes, once the other program has acted.
    script.onUnexpected([&](const ui::ShownBox& box) {
      // The title check limits the other program's statement to the question; without it the
      // statement would run again at the closing box.
      if (box.title == "Confirmation Required") (c.intoLog ? log() : items()).Execute(c.other);
    });
    choose("ACCT-A", "ACCT-B", true);
    window().button("Command1").click();
    ASSERT_EQ(script.transcript().size(), 2u);
    EXPECT_EQ(script.transcript()[1].title, c.refused ? "Not Saved" : "Success");
    if (c.refused) {
      EXPECT_EQ(script.transcript()[1].prompt,
                shared::changedMeanwhileText("An item or transaction charged to ACCT-A"));
    }
    // In a refused case only the other program's own change may show. When that change was made in
    // the log file, the items in the other file must be untouched as well.
    EXPECT_EQ(itemCenters(), c.items);
    EXPECT_EQ(logCenters(), c.log);
    // Back to the rows the fixture made.
    ui::destroyForms();
    // The tables are emptied first because addChargedRows() only inserts; a second set of rows
    // would upset the next case's counts.
    items().Execute("Delete * from gItems");
    log().Execute("Delete * from Trans");
    addChargedRows();
  }
}

TEST_F(CostCenterBulk, TheOpenerNeedsTheEquipmentAddIn) {
  ui::ModalScript modal;
  int shown = 0;
  // The handler acts as the user while the opener shows the window, and counts how often that
  // happens.
  modal.on("frmCCBulk", [&](ui::Form& w) {
    ++shown;
    EXPECT_EQ(w.combo("Combo4").ListCount(), 4);
    w.fire("Command15", "Click");
  });
  bulk::OpenCostCenterBulkChange();
  EXPECT_EQ(shown, 1);
  // A path of one space counts as no add-in, the same as an empty one would be expected to look to
  // the user.
  host::ctx().DravlinDataPath = " ";
  ui::BoxScript script;
  script.answer(ui::vbOK);
  bulk::OpenCostCenterBulkChange();
  // Still 1: the refusal comes before the window is shown.
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(script.transcript().size(), 1u);
  EXPECT_EQ(script.transcript()[0].title, "Function not Supported");
  EXPECT_EQ(script.transcript()[0].prompt,
            "This function requires that you have the Dravlin add-in installed.");
}

}  // namespace
}  // namespace bulktest
