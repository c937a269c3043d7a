/*
 * Checks the button rules over a table of user levels, super-user flags, option strings and mail
 * switches. Each case fills the shared host context, runs the general rules and then the two mail
 * rules, and reads the outcome from the shared gating state. Both objects outlive a test, so they
 * are reset before and after each one. A separate test runs the rules several times without a
 * reset between the runs, to see what carries over.
 */
#include "host/gating.h"

#include <gtest/gtest.h>

#include <set>

#include "host/context.h"

namespace {

// The buttons the rules touch (the e-mail button separately).
const char* const kButtons[] = {"Command17", "Command18", "Command11", "Command12", "Command14", "Command13",
                                "Command25", "Command6",  "Command19", "Command15", "Command26", "Command23",
                                "Command3",  "Command10", "Command41", "Command8",  "Command52", "Command37"};

// Option n is the character at index n, so {46} gives 56 characters with a '1' at index 46 and '0'
// elsewhere. The index is not checked: n must lie between 0 and 55.
std::string optionString(std::initializer_list<int> set) {
  std::string flags(56, '0');
  for (int n : set) flags[static_cast<std::size_t>(n)] = '1';
  return flags;
}

// The defaults, written {} in the table, let Command37 be enabled at levels 0, 1 and 2; level 3
// does not get it even so.
struct Mail {
  bool disable = false, allowReg = true, allowRO = true;
};

struct Case {
  // Becomes the suffix of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* name;
  const char* level;
  int superUser;
  std::string options;
  Mail mail;
  std::set<std::string> enabled;  // of kButtons; the others must be disabled or never set
  bool adminVisible;
  bool importVisible;
};

class GatingTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    host::resetContext();
    host::gating() = {};
  }
  void TearDown() override {
    host::resetContext();
    host::gating() = {};
  }
};

TEST_P(GatingTest, EnabledButtonsAfterAFullRun) {
  const Case& c = GetParam();
  host::ctx().UserLevel = c.level;
  host::ctx().SuperUser = c.superUser;
  host::ctx().OptionFlags = c.options;
  host::ApplyButtonRules();
  host::ApplyMailButtonOnDisable(c.mail.disable);
  host::ApplyMailButtonOnAllow(c.mail.disable, c.mail.allowReg, c.mail.allowRO);

  std::set<std::string> enabled;
  // Only the names in kButtons are asked, so a button new to the rules must be added there before
  // any case can notice it.
  for (const char* b : kButtons)
    if (host::buttonEnabled(b)) enabled.insert(b);
  EXPECT_EQ(enabled, c.enabled);
  EXPECT_EQ(host::gating().Buttons["Command16"].Visible, c.adminVisible);
  EXPECT_EQ(host::gating().Buttons["Command35"].Visible, c.importVisible);
}

// The buttons of kButtons except Command52 and Command37, which the cases add where they expect
// them.
const std::set<std::string> kAllOfStepThree = {
    "Command8", "Command17", "Command18", "Command11", "Command12", "Command14", "Command13", "Command25",
    "Command6", "Command3",  "Command10", "Command41", "Command23", "Command19", "Command15", "Command26"};

// Takes the set by value, so the shared constant stays as it is for the other cases.
std::set<std::string> with(std::set<std::string> s, std::initializer_list<const char*> more) {
  for (const char* m : more) s.insert(m);
  return s;
}

std::set<std::string> without(std::set<std::string> s, const char* name) {
  s.erase(name);
  return s;
}

// Both allowances stay true, so the case using this shows that the disable switch outweighs them.
constexpr Mail kMailOff{true, true, true};
constexpr Mail kNoRegularMail{false, false, true};
constexpr Mail kNoReadOnlyMail{false, true, false};

INSTANTIATE_TEST_SUITE_P(
    Matrix, GatingTest,
    ::testing::Values(
        Case{
            "AdminNoImport", "2", 0, optionString({}), {}, with(kAllOfStepThree, {"Command37"}), true, false},
        Case{"AdminImport", "2", 0, optionString({46}), kMailOff, kAllOfStepThree, true, true},
        Case{"RegularSuperUser", "1", 1, optionString({46}), kNoRegularMail, kAllOfStepThree, false, true},
        Case{"ReadOnlySuperUserImport", "0", 1, optionString({46}), {}, {"Command37"}, false, true},
        Case{"RegularNoOption", "1", 0, "", {}, {"Command8", "Command37"}, false, false},
        Case{"RegularEveryOption",
             "1",
             0,
             optionString({1, 2, 3, 4, 5, 6, 13, 19, 21, 22, 23, 46}),
             {},
             without(with(kAllOfStepThree, {"Command37"}), "Command26"),
             false,
             false},
        Case{"ReadOnlyPrint",
             "0",
             0,
             optionString({34}),
             kNoReadOnlyMail,
             {"Command8", "Command52"},
             false,
             false},
        Case{"ReadOnlyViews",
             "0",
             0,
             optionString({21, 22, 23}),
             {},
             {"Command23", "Command3", "Command10", "Command41", "Command37"},
             false,
             false},
        Case{"OtherLevel", "3", 0, optionString({1, 2, 3}), {}, {}, false, false}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(Gating, PrintAllKeepsItsStateOutsideReadOnlyRuns) {
  host::resetContext();
  host::gating() = {};
  host::ctx().UserLevel = "0";
  host::ApplyButtonRules();  // read-only without A34: bulk print off
  EXPECT_FALSE(host::buttonEnabled("Command52"));
  // No reset between these runs: the off state left by the level 0 run is still there, and neither
  // level may turn it on.
  for (const char* level : {"1", "2"}) {
    host::ctx().UserLevel = level;
    host::ApplyButtonRules();
    EXPECT_FALSE(host::buttonEnabled("Command52")) << level;
  }
  host::ctx().UserLevel = "x";
  EXPECT_ANY_THROW(host::ApplyButtonRules());  // a level that is no number fails the attempt
  host::resetContext();
  host::gating() = {};
}

}  // namespace
