#include <gtest/gtest.h>

#include "host/context.h"
#include "host/siblingsdetect.h"
#include "host/bus_standin.h"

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

  // Blanks only: nobody is told (Pellory keeps the override it was given).
  ctx().SitePath = "   ";
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().PelloryDataPath, "/SRV/SITE2");
}

TEST_F(SiblingDiscoveryTest, NoSiblingLeavesEveryFolderEmpty) {
  host::DetectSiblingAddIns();
  for (const std::string* folder : {&ctx().PelloryDataPath, &ctx().DravlinDataPath, &ctx().SorbeckDataPath,
                                    &ctx().OmbraneDataPath, &ctx().CorvaneAppPath, &ctx().CorvaneDataPath})
    EXPECT_EQ(*folder, "");
}

}  // namespace
