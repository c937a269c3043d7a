// The values of one piece of work are kept apart from another's: a context takes the values it is
// first entered with, keeps what its work makes of them, and gives the ones before it back exactly;
// a window keeps the context it was shown in for its events, a timer the one it was started in.
#include "host/workcontext.h"

#include <gtest/gtest.h>

#include <QTest>

#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "vb/dates.h"

namespace {

using host::ContextScope;
using host::ctx;

// What the work now runs under, as one text.
std::string values() {
  return ctx().UserName + "|" + ctx().DataPath + "|" + ctx().OptionFlags + "|" +
         std::to_string(host::settings().TransLogDays) + "|" +
         (host::options().BypassConfirm ? "bypass" : "ask") + "|" + (vb::monthFirst() ? "MDY" : "DMY");
}

void setValues(const char* user, const char* folder, const char* flags, int days, bool bypass,
               bool monthFirst) {
  ctx().UserName = user;
  ctx().DataPath = folder;
  ctx().OptionFlags = flags;
  host::settings().TransLogDays = days;
  host::options().BypassConfirm = bypass;
  ctx().MonthFirst = monthFirst;
}

class WorkContextTest : public ::testing::Test {
 protected:
  WorkContextTest() {
    host::resetContext();
    setValues("DESK", "/desk", "1", 730, true, true);
  }
  ~WorkContextTest() override {
    ui::destroyForms();
    host::resetContext();
    host::settings() = {};
    host::options() = {};
  }
};

TEST_F(WorkContextTest, EachContextKeepsItsOwnValuesAndGivesTheOnesBeforeItBack) {
  const std::string desk = values();
  const host::WorkContextPtr request = host::newContext();
  {
    const ContextScope scope(request);
    EXPECT_EQ(values(), desk);  // first entered: the values then current
    setValues("HOST", "/other", "0", 30, false, false);
  }
  EXPECT_EQ(values(), desk);
  // A value made a part while the desk's context is the active one (parts stay for the process).
  static int part = 1;
  host::addContextPart(part);
  {
    const ContextScope scope(request);
    EXPECT_EQ(values(), "HOST|/other|0|30|ask|DMY");
    EXPECT_EQ(part, 1);  // older than the part: its first value
    part = 2;
    {
      const ContextScope atTheDesk(host::deskContext());
      EXPECT_EQ(values(), "DESK|/desk|1|730|bypass|MDY");
      EXPECT_EQ(part, 1);
    }
    EXPECT_EQ(part, 2);
  }
  EXPECT_EQ(values(), desk);
  EXPECT_EQ(part, 1);
  // After a reset the old context is gone: entering it changes nothing.
  host::resetContext();
  const ContextScope stale(request);
  EXPECT_EQ(ctx().DataPath, "");
}

// A part that only a window of one piece of work sets for itself (the archive its log window
// reads) starts fresh in a new context, whatever the work active before had made of it; each
// context keeps its own from then on.
TEST_F(WorkContextTest, APartWithAFreshValueStartsFreshInEveryNewContext) {
  static std::string archive;
  host::addContextPart(archive, std::string());
  archive = "DESK.MDB";
  const std::string desk = values();
  const host::WorkContextPtr request = host::newContext();
  {
    const ContextScope scope(request);
    EXPECT_EQ(archive, "");
    EXPECT_EQ(values(), desk);  // the other parts: the values then current
    archive = "OTHER.MDB";
    {
      const ContextScope atTheDesk(host::deskContext());
      EXPECT_EQ(archive, "DESK.MDB");
    }
    EXPECT_EQ(archive, "OTHER.MDB");
  }
  EXPECT_EQ(archive, "DESK.MDB");
  archive.clear();
}

class frmCarry : public ui::Form {
 public:
  frmCarry() : Form(kForm, kControls) {
    on("Command1_Click", [this] { clicked = ctx().DataPath; });
    on("Timer1_Timer", [this] { ticked = ctx().DataPath; });
  }
  std::string clicked, ticked;

 private:
  static constexpr ui::FormSpec kForm{"frmCarry", "Carry", 3000, 1500};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::CommandButton, "Command1", "OK", 120, 120, 1200, 375},
      {ui::Kind::Timer, "Timer1", "", 0, 0, 0, 0, "Interval=60000;Enabled=0"},
  };
};

TEST_F(WorkContextTest, AWindowRunsItsEventsInTheContextItWasShownIn) {
  frmCarry& w = ui::form<frmCarry>();
  {
    const ContextScope scope(host::newContext());
    ctx().DataPath = "/other";
    w.Show();
    w.timer("Timer1").setEnabled(true);
  }
  ASSERT_EQ(ctx().DataPath, "/desk");
  QTest::mouseClick(w.button("Command1").widget(), Qt::LeftButton);
  w.timer("Timer1").fire();
  EXPECT_EQ(w.clicked, "/other");
  EXPECT_EQ(w.ticked, "/other");
  EXPECT_EQ(ctx().DataPath, "/desk");
  // The window is the other work's while it is open: shown again by the desk it stays so, and the
  // desk gets a window of its own. Hidden, it carries none.
  w.Show();
  QTest::mouseClick(w.button("Command1").widget(), Qt::LeftButton);
  EXPECT_EQ(w.clicked, "/other");
  EXPECT_NE(&ui::form<frmCarry>(), &w);
  w.Hide();
  {
    const ContextScope scope(host::newContext());
    ctx().DataPath = "/third";
    w.fire("Command1", "Click");
  }
  EXPECT_EQ(w.clicked, "/third");
}

}  // namespace
