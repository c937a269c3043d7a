// The report prompts: the entries of each selection kind, the answers they leave, and the date
// range with its calendars and its check.
#include "reports/prompts/prompts.h"

#include <gtest/gtest.h>

#include <QWidget>
#include <functional>

#include "host/context.h"
#include "hostlib/kelvast.h"
#include "report_fixture.h"
#include "reports/prompts/frmDateRange.h"
#include "reports/prompts/frmSelItem.h"
#include "reports/reportstate.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/dates.h"

namespace {

using reporttest::ReportTest;

// Runs the item selection and date range prompts and checks what they list and the answers they
// leave in reportState. PromptStatus is "x" after OK and a blank after Cancel, with the choice in
// SelectedValue or in RangeStart and RangeEnd. Both prompts are modal, so select() and the
// DateRange fixture's open() register a handler first, run the test's steps in it and cancel a
// prompt that is still open. The constructor adds the warehouses, stock locations and items that
// the lists are read from.
class Prompts : public ReportTest {
 protected:
  Prompts() {
    for (const char* wh : {"MAIN", "EAST"}) insert("gTalm.mdb", "gWH", {{"Warehouse", wh}});
    insert("gTalm.mdb", "StockLoc", {{"Warehouse", "MAIN"}, {"StkLoc", "A-1"}});
    insert("gTalm.mdb", "StockLoc", {{"Warehouse", "MAIN"}, {"StkLoc", "B-2"}});
    // The one location outside MAIN, which the list for a single warehouse must leave out.
    insert("gTalm.mdb", "StockLoc", {{"Warehouse", "EAST"}, {"StkLoc", "E-9"}});
    insert("gTalm.mdb", "gItems", {{"Item", "AB-1"}, {"Desc", "Bolt"}});
    // An item without a description; it is listed as "AB-2: ", with the separator still there.
    insert("gTalm.mdb", "gItems", {{"Item", "AB-2"}});
  }
  // Shows the kind's prompt; `steps` run on it (it is cancelled when they leave it open).
  std::vector<std::string> select(std::int16_t kind,
                                  const std::function<void(reports::frmSelItem&)>& steps = {}) {
    std::vector<std::string> entries;
    // The entries are collected before the steps run, because a step may confirm and close the
    // prompt.
    modal.on("frmSelItem", [&](ui::Form& f) {
      auto& prompt = static_cast<reports::frmSelItem&>(f);
      for (int i = 0; i < prompt.combo("Combo1").ListCount(); ++i)
        entries.push_back(prompt.combo("Combo1").List(i));
      if (steps) steps(prompt);
      // Only a prompt still open is cancelled. After OK a Cancel would replace the answer with
      // blanks.
      if (prompt.isLoaded()) prompt.Command15_Click();
    });
    reports::ShowVariableSelection(kind);
    return entries;
  }
};

TEST_F(Prompts, EveryKindListsItsEntriesSortedUnderItsPromptText) {
  struct Case {
    std::int16_t kind;
    const char* prompt;
    std::vector<std::string> entries;
  } cases[] = {
      {reports::SelectItem, "Select an Item (Part Number):", {"AB-1: Bolt", "AB-2: "}},
      {reports::SelectWarehouse, "Select a Warehouse:", {"EAST", "MAIN"}},
      {reports::SelectStockLocation, "Select a Stock Location:", {"A-1", "B-2", "E-9"}},
      {reports::SelectStockMethod, "Select a Stocking Method:", {"FIFO", "LIFO", "NONE"}},
      {reports::SelectUsageState, "Select a Status:", {"ACTIVE", "CONSUME", "INACTIVE"}},
      {reports::SelectCompany, "Select a Manufacturer / Vendor:", {}},
  };
  // Each pass ends in a Cancel, which also sets SelectedValue to a blank.
  for (const Case& c : cases) {
    std::string shownPrompt;
    EXPECT_EQ(select(c.kind, [&](reports::frmSelItem& f) { shownPrompt = f.label("Label1").Caption(); }),
              c.entries)
        << c.kind;
    EXPECT_EQ(shownPrompt, c.prompt);
  }
  // The warehouse is set here, after the loop, because this kind reads it from the earlier answer
  // and the loop's cancels would have wiped it. Only MAIN's two locations remain.
  reports::reportState().SelectedValue = "MAIN";
  EXPECT_EQ(select(reports::SelectWarehouseStockLocation), (std::vector<std::string>{"A-1", "B-2"}));
  std::string unchanged;
  select(42, [&](reports::frmSelItem& f) {
    unchanged = f.label("Label1").Caption();
    EXPECT_EQ(f.combo("Combo1").ListCount(), 0);
  });
  EXPECT_EQ(unchanged, "Item Type:") << "a kind outside 0 to 8 keeps the design text";
}

TEST_F(Prompts, TheAnswerIsTheItemBeforeItsDescriptionOrTheWholeNameAndASingleEntryIsPreselected) {
  // One warehouse is left, so the prompt chooses it by itself and OK works without a selection.
  exec("gTalm.mdb", "Delete from gWH where Warehouse = 'EAST'");
  reports::ReportState& s = reports::reportState();
  select(reports::SelectWarehouse, [](reports::frmSelItem& f) {
    EXPECT_EQ(f.combo("Combo1").ListIndex(), 0);
    f.Command3_Click();
  });
  EXPECT_EQ(s.PromptStatus, "x");
  EXPECT_EQ(s.SelectedValue, "MAIN");
  // A name holding ":" is a value whole; only an item's entry carries its description.
  exec("gTalm.mdb", "Delete from gWH");
  insert("gTalm.mdb", "gWH", {{"Warehouse", "BLDG 2: NORTH"}});
  select(reports::SelectWarehouse, [](reports::frmSelItem& f) { f.Command3_Click(); });
  EXPECT_EQ(s.SelectedValue, "BLDG 2: NORTH");
  select(reports::SelectItem, [](reports::frmSelItem& f) {
    f.combo("Combo1").setText("AB-1: Bolt");
    f.Command3_Click();
  });
  EXPECT_EQ(s.SelectedValue, "AB-1");
  // An item number holding ":" comes back whole, with or without a description.
  insert("gTalm.mdb", "gItems", {{"Item", "HX:12"}, {"Desc", "Hex: M12"}});
  insert("gTalm.mdb", "gItems", {{"Item", "HX:14"}});
  // A cut at the first colon would give HX, and at the last one HX:12: Hex. Cutting at the first
  // colon followed by a blank gives HX:12, and also HX:14 from the entry with an empty
  // description.
  for (const auto& [entry, item] : {std::pair{"HX:12: Hex: M12", "HX:12"}, std::pair{"HX:14: ", "HX:14"}}) {
    select(reports::SelectItem, [&](reports::frmSelItem& f) {
      f.combo("Combo1").setText(entry);
      f.Command3_Click();
    });
    EXPECT_EQ(s.SelectedValue, item);
  }
  // Several items exist by now, so none is preselected and OK has nothing to take.
  select(reports::SelectItem, [](reports::frmSelItem& f) {
    f.Command3_Click();  // nothing chosen: the prompt stays open
    EXPECT_TRUE(f.isLoaded());
    f.Command15_Click();
  });
  EXPECT_EQ(s.PromptStatus, " ");
  EXPECT_EQ(s.SelectedValue, " ");
}

TEST_F(Prompts, ADatabaseFailureReportsVM237AndShowsNoPrompt) {
  // Without its table the list cannot be read, so the failure comes before the prompt is shown.
  exec("gTalm.mdb", "Drop Table gWH");
  // Earlier answers are planted to show that a failure leaves them as they were, whereas a Cancel
  // would blank them.
  reports::reportState().PromptStatus = "x";
  reports::reportState().SelectedValue = "EARLIER";
  boxes.answer(ui::vbOK);
  select(reports::SelectWarehouse);
  EXPECT_TRUE(modal.shown().empty());
  EXPECT_EQ(shown().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM237 : Retrieval Error");
  EXPECT_EQ(reports::reportState().PromptStatus, "x");
  EXPECT_EQ(reports::reportState().SelectedValue, "EARLIER");
  EXPECT_EQ(logLines(), (std::vector<std::string>{"ERROR: VM237 : Retrieval Error (Tallimar)"}));
}

class DateRange : public ReportTest {
 protected:
  // The hook outlives a test, and one of the hooks below refers to local variables, so it is
  // cleared before another test can open a calendar.
  void TearDown() override { hostlib::setCalendarHook({}); }
  void open(const std::function<void(reports::frmDateRange&)>& steps) {
    modal.on("frmDateRange", [&](ui::Form& f) {
      auto& prompt = static_cast<reports::frmDateRange&>(f);
      steps(prompt);
      // Command2 is this prompt's Cancel; on the selection prompt it is Command15.
      if (prompt.isLoaded()) prompt.Command2_Click();
    });
    reports::ShowDateRange();
  }
};

TEST_F(DateRange, ProposesTheLast30DaysAndHandsThemBackMonthFirstInEveryDateOrder) {
  for (bool monthFirst : {true, false}) {
    // The date order is held in three places, the host's flag, the vb date functions and the
    // display format, and they have to agree.
    host::ctx().MonthFirst = monthFirst;
    vb::setMonthFirst(monthFirst);
    host::ctx().DateFormat = monthFirst ? "mm/dd/yyyy" : "dd/mm/yyyy";
    // Thirty days before March 30 is February 29, as 2024 is a leap year. Both days are above 12,
    // so a mix-up of day and month could not pass unnoticed.
    vb::setClock([] { return vb::fromCivil({2024, 3, 30, 9, 0, 0}); });
    open([&](reports::frmDateRange& f) {
      EXPECT_EQ(f.text("Text2").Text(), monthFirst ? "02/29/2024" : "29/02/2024");
      EXPECT_EQ(f.text("Text1").Text(), monthFirst ? "03/30/2024" : "30/03/2024");
      f.Command3_Click();
    });
    // The range is handed on month first even when the boxes show the day first.
    EXPECT_EQ(reports::reportState().RangeStart, "02/29/2024");
    EXPECT_EQ(reports::reportState().RangeEnd, "03/30/2024");
    EXPECT_EQ(reports::reportState().PromptStatus, "x");
  }
  // The setting belongs to the whole program, so the month-first order is put back for the tests
  // that follow.
  vb::setMonthFirst(true);
}

TEST_F(DateRange, TheCalendarsPickEitherDateAndAnEndBeforeTheStartIsRefused) {
  std::vector<vb::DateTime> opened;
  std::optional<vb::DateTime> answer = vb::DateSerial(2024, 3, 10);
  // The answer is captured by reference, so the steps below can change what the next calendar
  // returns; opened keeps the date on which each one was opened.
  hostlib::setCalendarHook([&](vb::DateTime opensOn, int) {
    opened.push_back(opensOn);
    return answer;
  });
  // A single answer is queued, as only one of the two OK clicks is to be refused.
  boxes.answer(ui::vbOK);
  open([&](reports::frmDateRange& f) {
    f.Command1_Click();  // the end becomes 03/10/2024
    EXPECT_EQ(f.label("Label3").Caption(), "03/10/2024");
    answer = vb::DateSerial(2024, 4, 3);
    // F2 in the start date's box opens the same calendar as its button does.
    ui::EventArgs f2;
    f2.KeyCode = ui::vbKeyF2;
    f.fire("Text2", "KeyDown", f2);  // start 04/03/2024, after the end
    EXPECT_EQ(f.text("Text2").Text(), "04/03/2024");
    f.Command3_Click();
    EXPECT_TRUE(f.isLoaded());
    // An empty optional stands for a calendar closed without a choice.
    answer.reset();
    f.Command29_Click();  // a cancelled calendar changes nothing
    EXPECT_EQ(f.label("Label2").Caption(), "04/03/2024");
    answer = vb::DateSerial(2024, 3, 10);
    f.Command29_Click();  // start equal to the end is accepted
    f.Command3_Click();
  });
  EXPECT_EQ(shown(),
            (std::vector<std::string>{"MsgBox|Invalid Range|Ending date must exceed Starting date."}));
  EXPECT_EQ(reports::reportState().RangeStart, "03/10/2024");
  EXPECT_EQ(reports::reportState().RangeEnd, "03/10/2024");
  // Four calendars: one for the end date and three for the start date, the cancelled one included.
  ASSERT_EQ(opened.size(), 4u);
  EXPECT_EQ(opened[0], vb::DateSerial(2024, 3, 5)) << "the calendar opens on the date shown";
}

TEST_F(DateRange, AFailingCalendarReportsItsOwnCodeAndCancelKeepsTheEarlierRange) {
  // The number and text thrown here must turn up in the box, with the library named as their
  // source.
  hostlib::setCalendarHook([](vb::DateTime, int) -> std::optional<vb::DateTime> {
    throw hostlib::Error(70, "Permission denied");
  });
  reports::reportState().RangeStart = "01/01/2024";
  boxes.answer(ui::vbOK);
  // The failed calendar leaves the prompt open, so open() cancels it. That blanks PromptStatus but
  // keeps RangeStart, where a cancelled selection also blanks SelectedValue.
  open([](reports::frmDateRange& f) { f.Command29_Click(); });
  EXPECT_EQ(shown(),
            (std::vector<std::string>{
                "MsgBox|VM228 : DLL Call Failure|Could not invoke calendar. \r\nEnsure you are using the "
                "latest version of the Kelvast DLL.\r\n(Kelvastlib.ClsKelvast: 70: Permission denied)"}));
  EXPECT_EQ(logLines(), (std::vector<std::string>{"ERROR: VM228 : DLL Call Failure (Tallimar)"}));
  EXPECT_EQ(reports::reportState().PromptStatus, " ");
  EXPECT_EQ(reports::reportState().RangeStart, "01/01/2024");
}

// Closed by the window system, either prompt answers as its Cancel does, not with the answer of an
// earlier use.
TEST_F(Prompts, ACloseRequestOnEitherPromptIsItsCancel) {
  exec("gTalm.mdb", "Delete from gWH where Warehouse = 'EAST'");  // MAIN is chosen at once
  reports::ReportState& s = reports::reportState();
  const struct {
    const char* prompt;
    std::function<void()> show;
    const char* confirm;  // the prompt's OK button
  } cases[] = {
      {"frmSelItem", [] { reports::ShowVariableSelection(reports::SelectWarehouse); }, "Command3"},
      {"frmDateRange", [] { reports::ShowDateRange(); }, "Command3"},
  };
  for (const auto& c : cases) {
    // The prompt is confirmed first so that an "x" is left over; without it the close request
    // could not be shown to replace an earlier answer.
    modal.on(c.prompt, [&](ui::Form& f) { f.fire(c.confirm, "Click"); });
    c.show();
    ASSERT_EQ(s.PromptStatus, "x") << c.prompt;
    modal.on(c.prompt, [&](ui::Form& f) {
      // Closes the window itself, as the window system does, and not through the Cancel button's
      // handler.
      f.window()->close();
      EXPECT_FALSE(f.isLoaded()) << c.prompt;
    });
    c.show();
    EXPECT_EQ(s.PromptStatus, " ") << c.prompt;
  }
  // The blank was left by the closed selection prompt, and the date prompt after it has not
  // changed it.
  EXPECT_EQ(s.SelectedValue, " ");
}

}  // namespace
