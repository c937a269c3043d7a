#include <gtest/gtest.h>

#include <optional>

#include "host/bus_standin.h"
#include "host/context.h"
#include "host/siblingsdetect.h"
#include "host/workcontext.h"
#include "siblings/sibling.h"

namespace {

using host::ctx;

class SiblingDiscoveryTest : public ::testing::Test {
 protected:
  void SetUp() override { host::resetContext(); }
  void TearDown() override { host::resetContext(); }
};

TEST_F(SiblingDiscoveryTest, TwoSiblingsPresentTheRestAbsent) {
  StandInProcess pellory("Pellory.ClsMain", "/opt/pellory", "/srv/pellory");
  StandInProcess corvane("corvane.clsmain", "/opt/corvane", "/srv/corvane");
  ASSERT_TRUE(pellory.ok());
  ASSERT_TRUE(corvane.ok());

  ctx().SorbeckDataPath = "/earlier/sorbeck";  // an absent sibling keeps what it had
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().PelloryDataPath, "/srv/pellory");
  EXPECT_EQ(ctx().DravlinDataPath, "");
  EXPECT_EQ(ctx().SorbeckDataPath, "/earlier/sorbeck");
  EXPECT_EQ(ctx().OmbraneDataPath, "");
  EXPECT_EQ(ctx().CorvaneAppPath, "/opt/corvane");
  EXPECT_EQ(ctx().CorvaneDataPath, "/srv/corvane");

  // With a forced site folder the first four are told it; the e-mail add-in is not.
  ctx().SitePath = "/srv/site2";
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().PelloryDataPath, "/SRV/SITE2");
  EXPECT_EQ(ctx().CorvaneDataPath, "/srv/corvane");

  // Blanks: a sibling told a folder before has its override cleared; then it is told nothing.
  ctx().SitePath = "   ";
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().PelloryDataPath, "/srv/pellory");
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().PelloryDataPath, "/srv/pellory");
}

// A host request on another site tells the siblings its folder; the desk, which has no site folder
// of its own, then finds them answering for their own folders again, and its own calls reach the
// sibling for the desk's site, not the request's.
TEST_F(SiblingDiscoveryTest, AfterARequestOnAnotherSiteTheDesksSiblingsAnswerForTheDesk) {
  StandInProcess pellory("pellory.clsmain", "/opt/pellory", "/srv/pellory");
  StandInProcess ombrane("ombrane.clsmain", "/opt/ombrane", "/srv/ombrane");
  ASSERT_TRUE(pellory.ok());
  ASSERT_TRUE(ombrane.ok());
  host::resetContexts();
  host::DetectSiblingAddIns();
  {
    host::ContextScope request(host::newContext());
    ctx().SitePath = "/srv/other";
    host::DetectSiblingAddIns();
    EXPECT_EQ(ctx().PelloryDataPath, "/SRV/OTHER");
    EXPECT_EQ(ctx().OmbraneDataPath, "/SRV/OTHER");
  }
  EXPECT_EQ(ctx().PelloryDataPath, "/srv/pellory");
  std::optional<siblings::Sibling> purchasing = siblings::Sibling::create("ombrane.clsMain");
  ASSERT_TRUE(purchasing);
  host::TellSiblingTheSite(*purchasing, "ombrane.clsMain", ctx().SitePath);
  EXPECT_EQ(purchasing->DLOC(), "/srv/ombrane");
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().PelloryDataPath, "/srv/pellory");
  EXPECT_EQ(ctx().OmbraneDataPath, "/srv/ombrane");
  host::resetContexts();
}

TEST_F(SiblingDiscoveryTest, NoSiblingLeavesEveryFolderEmpty) {
  host::DetectSiblingAddIns();
  for (const std::string* folder : {&ctx().PelloryDataPath, &ctx().DravlinDataPath, &ctx().SorbeckDataPath,
                                    &ctx().OmbraneDataPath, &ctx().CorvaneAppPath, &ctx().CorvaneDataPath})
    EXPECT_EQ(*folder, "");
}

}  // namespace
