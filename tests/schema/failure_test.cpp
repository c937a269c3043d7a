// A step that fails part-way leaves no trace; the dispatcher retries, reports, and the next start
// completes the step.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/context.h"
#include "schema/checks.h"
#include "schema/upgrade.h"
#include "support/site.h"
#include "ui/msgbox.h"

using schematest::countHooks;
using schematest::rows;
using testsupport::TempSite;
using Rows = std::vector<std::vector<std::string>>;

namespace {

struct FailureCase {
  const char* key;  // the step that fails
  // Makes the step fail after it has changed files; undoes that before the next start.
  void (*breakSite)(const TempSite&);
  void (*repairSite)(const TempSite&);
  // What the step's work looks like in the files: absent after the failure, present at the end.
  bool (*workDone)(const TempSite&);
};

std::filesystem::path onDisk(const TempSite& site, const char* file) {
  return std::filesystem::path(site.dataPath()) / file;
}

const FailureCase kCases[] = {
    // V20 changes gTalm.mdb and writes its marker before it reaches gXact.mdb.
    {"V20", [](const TempSite& s) { std::filesystem::rename(onDisk(s, "gXact.mdb"), onDisk(s, "gone")); },
     [](const TempSite& s) { std::filesystem::rename(onDisk(s, "gone"), onDisk(s, "gXact.mdb")); },
     [](const TempSite& s) { return s.open("gTalm.mdb").GetTableDef("Attach").has_value(); }},
    // V40 has created Relations and moved the first parents when an item without a number fails.
    {"V40",
     [](const TempSite& s) {
       dao::Database items = s.open("gTalm.mdb");
       items.Execute("Insert into gItems (Item, Parent) values ('A1', 'P1')");
       items.Execute("Insert into gItems (Item, Parent) values ('', 'P2')");
     },
     [](const TempSite& s) { s.open("gTalm.mdb").Execute("Update gItems set Item = 'A2' where Item = ''"); },
     [](const TempSite& s) {
       dao::Database items = s.open("gTalm.mdb");
       return items.GetTableDef("Relations").has_value() && !items.GetTableDef("gItems")->field("Parent");
     }},
};

class StepFailure : public ::testing::TestWithParam<FailureCase> {
 protected:
  void TearDown() override { schema::resetUpgradeHooks(); }
};

TEST_P(StepFailure, LeavesNoTraceAndCompletesAtTheNextStart) {
  const FailureCase& c = GetParam();
  TempSite site(TempSite::Layout::FirstInstallation);
  int before = 0;
  for (auto& s : schema::upgradeSteps()) {
    if (std::string(s.Key) == c.key) break;
    s.Run();
    ++before;
  }
  c.breakSite(site);
  host::ctx().RetryLimit = 3;
  auto& n = countHooks();
  ui::BoxScript boxes;
  boxes.answer(ui::vbOK);
  schema::UpgradeDatabases();

  // Three attempts of the step, then one report; nothing of the step is kept.
  EXPECT_EQ(n.shown, 3);
  EXPECT_EQ(n.hidden, 3);
  EXPECT_EQ(n.loads, 0);
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM177 : Retrieval Error");
  EXPECT_EQ(boxes.transcript()[0].prompt,
            "Could not retrieve data from database.\r\n(" + host::ctx().LastError + ")");
  EXPECT_EQ(boxes.transcript()[0].style & ui::vbCritical, ui::vbCritical);
  EXPECT_FALSE(c.workDone(site));
  dao::Database ctrl = site.open("gCtrl.mdb");
  EXPECT_TRUE(rows(ctrl, "Select Variable from eKeys where Variable = ?", {c.key}).empty());

  c.repairSite(site);
  auto& next = countHooks();
  schematest::upgradeWithoutReport();
  EXPECT_EQ(next.loads, 15 - before);
  EXPECT_TRUE(c.workDone(site));
  schematest::expectCurrentLayout(site);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepFailure, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.key); });

// The settings reload between steps keeps its own attempt count: its failure does not use up the
// dispatcher's attempts.
TEST(UpgradeFailure, FailedSettingsReloadLeavesTheDispatcherItsAttempts) {
  TempSite site(TempSite::Layout::FirstInstallation);
  site.open("gTalm.mdb").DeleteTable("gWH");  // V25 cannot retype its cost center
  host::ctx().RetryLimit = 3;
  auto& n = countHooks();
  schema::upgradeHooks().LoadSettings = [&] {
    ++n.loads;
    host::ctx().RetryCount = host::ctx().RetryLimit;  // as a reload whose attempts ran out
  };
  ui::BoxScript boxes;
  boxes.answer(ui::vbOK);
  schema::UpgradeDatabases();
  EXPECT_EQ(n.loads, 1);      // after V20
  EXPECT_EQ(n.shown, 1 + 3);  // V20 once, V25 three times
  EXPECT_EQ(boxes.transcript().size(), 1u);
  schema::resetUpgradeHooks();
}

TEST(UpgradeFailure, MissingSettingsFileIsReportedOnceAndRunsNoStep) {
  TempSite site(TempSite::Layout::FirstInstallation);
  std::filesystem::remove(std::filesystem::path(site.dataPath()) / "gCtrl.mdb");
  host::ctx().RetryLimit = 0;  // one pass
  auto& n = countHooks();
  ui::BoxScript boxes;
  boxes.answer(ui::vbOK);
  schema::UpgradeDatabases();
  EXPECT_EQ(n.shown, 0);
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM177 : Retrieval Error");
  EXPECT_FALSE(site.open("gTalm.mdb").GetTableDef("Attach").has_value());
  schema::resetUpgradeHooks();
}

}  // namespace

// A failure for the reason the start-up says in a box of its own goes to the host log only; a
// failure for any other reason is still boxed.
TEST(UpgradeFailure, OnlyTheFailureSaidElsewhereIsLeftOutOfTheBox) {
  for (const bool saidElsewhere : {true, false}) {
    SCOPED_TRACE(saidElsewhere);
    TempSite site(TempSite::Layout::FirstInstallation);
    std::filesystem::remove(std::filesystem::path(site.dataPath()) / "gCtrl.mdb");
    host::ctx().RetryLimit = 0;
    countHooks();
    ui::BoxScript boxes;
    boxes.answer(ui::vbOK);
    schema::UpgradeDatabases(saidElsewhere ? "gCtrl.mdb" : "a link that is not followed");
    EXPECT_EQ(boxes.transcript().size(), saidElsewhere ? 0u : 1u);
    EXPECT_NE(host::ctx().LastError.find("gCtrl.mdb"), std::string::npos) << host::ctx().LastError;
    schema::resetUpgradeHooks();
  }
}
