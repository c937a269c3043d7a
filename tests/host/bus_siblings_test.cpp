#include <gtest/gtest.h>

#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "host/bus_standin.h"
#include "host/context.h"
#include "host/siblingsdetect.h"
#include "host/workcontext.h"
#include "siblings/sibling.h"
#include "vb/convert.h"
#include "vb/strings.h"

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

  // Blanks: the siblings are told the empty folder, their own.
  ctx().SitePath = "   ";
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().PelloryDataPath, "/srv/pellory");
}

// The siblings serve every program on the bus and keep the folder told last, by whichever
// program (a served program's request on another site, a program that has ended since). Each
// call of this program tells the sibling the site of the work at hand first: the desk without a
// site folder of its own the empty one, a request its site's.
TEST_F(SiblingDiscoveryTest, EveryCallTellsTheSiteOfTheWorkAtHand) {
  StandInProcess pellory("pellory.clsmain", "/opt/pellory", "/srv/pellory");
  StandInProcess ombrane("ombrane.clsmain", "/opt/ombrane", "/srv/ombrane");
  ASSERT_TRUE(pellory.ok());
  ASSERT_TRUE(ombrane.ok());
  host::resetContexts();
  // Another program told them its site.
  const auto anotherProgramTells = [](const std::string& site) {
    for (const char* name : {"pellory.clsmain", "ombrane.clsmain"})
      siblings::Sibling::create(name)->SetOverride(site, siblings::addInKey());
  };
  anotherProgramTells("/srv/site-b");
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().PelloryDataPath, "/srv/pellory");
  EXPECT_EQ(ctx().OmbraneDataPath, "/srv/ombrane");
  {
    host::ContextScope request(host::newContext());
    ctx().SitePath = "/srv/other";
    host::DetectSiblingAddIns();
    EXPECT_EQ(ctx().PelloryDataPath, "/SRV/OTHER");
    EXPECT_EQ(ctx().OmbraneDataPath, "/SRV/OTHER");
  }
  EXPECT_EQ(ctx().PelloryDataPath, "/srv/pellory");
  anotherProgramTells("/srv/site-b");
  std::optional<host::SiteSibling> purchasing = host::SiteSibling::create("ombrane.clsMain");
  ASSERT_TRUE(purchasing);
  EXPECT_EQ(purchasing->DLOC(), "/srv/ombrane");
  anotherProgramTells("/srv/site-b");
  EXPECT_EQ(vb::CStr(purchasing->call("DLOC")), "/srv/ombrane");
  ctx().SitePath = "/srv/own";
  anotherProgramTells("/srv/site-b");
  EXPECT_EQ(purchasing->DLOC(), "/SRV/OWN");
  EXPECT_FALSE(host::SiteSibling::create("sorbeck.clsMain"));
  EXPECT_THROW(host::SiteSibling::open("sorbeck.clsMain"), siblings::Error);
  host::resetContexts();
}

// The stand-in siblings keep a folder told them as the program keeps one: upper-cased letter by
// letter, ß kept, so that the folder they answer is found again; their screens answer from it.
TEST_F(SiblingDiscoveryTest, AFolderToldComesBackAsTheProgramUpperCasesIt) {
  StandInProcess dravlin("dravlin.clsmain", "/opt/dravlin", "/srv/dravlin");
  ASSERT_TRUE(dravlin.ok());
  ctx().SitePath = " /srv/Straße/größe ";
  host::DetectSiblingAddIns();
  EXPECT_EQ(ctx().DravlinDataPath, vb::UCase(vb::Trim(ctx().SitePath)));
  EXPECT_EQ(ctx().DravlinDataPath, "/SRV/STRAßE/GRÖßE");

  // The work-order screen of the maintenance stand-in reads the work orders of the site told it.
  namespace fs = std::filesystem;
  const fs::path root = fs::path(testing::TempDir()) / "told-site";
  fs::remove_all(root);
  const auto workOrders = [&](const fs::path& folder, const char* part) {
    fs::create_directories(folder);
    std::ofstream(folder / "workorders.txt") << "WO-1\t1\tPump\t" << part << "\t2\n";
  };
  workOrders(root / "own", "OWN-PART");
  workOrders(root / "Straße" / "Data", "SITE-PART");
  StandInProcess sorbeck("sorbeck.clsmain", "/opt/sorbeck", (root / "own").string(), {}, {"--nothing"});
  ASSERT_TRUE(sorbeck.ok());
  const auto shows = [](const std::string& site, const char* item) {
    ctx().SitePath = site;
    return vb::CByte(
        host::SiteSibling::open("sorbeck.clsMain").call("INView", {item, "U", "2", "MM/DD/YYYY"}));
  };
  EXPECT_EQ(shows((root / "Straße" / "Data").string(), "site-part"), 1);
  EXPECT_EQ(shows("", "site-part"), 0);
  EXPECT_EQ(shows("", "own-part"), 1);
  fs::remove_all(root);
}

// A host request served while the desk's telling waits for the sibling's answer tells the sibling
// its own site; the desk's telling is made again, so that the desk's call goes out under its site.
// The sibling answers the desk's telling only once the request's telling has come, so the request,
// posted before the desk's call, is surely served inside that wait.
TEST_F(SiblingDiscoveryTest, ATellingThatARequestCameIntoIsMadeAgain) {
  const std::string outbox = testing::TempDir() + "/tellings-outbox";
  std::filesystem::remove_all(outbox);
  StandInProcess ombrane("ombrane.clsmain", "/opt/ombrane", "/srv/ombrane", outbox, {"--hold-telling"});
  ASSERT_TRUE(ombrane.ok());
  host::resetContexts();
  ctx().SitePath = "/srv/desk";
  host::SiteSibling purchasing = host::SiteSibling::open("ombrane.clsMain");
  QTimer::singleShot(0, [] {
    host::ContextScope request(host::newContext());
    ctx().SitePath = "/srv/request";
    host::SiteSibling::open("ombrane.clsMain").call("invOrder", {"R1", "W", "L", "1"});
  });
  purchasing.call("invOrder", {"D1", "W", "L", "1"});
  std::ifstream in(outbox + "/invorder-sites.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"R1\t/SRV/REQUEST", "D1\t/SRV/DESK"}));
  host::resetContexts();
  std::filesystem::remove_all(outbox);
}

TEST_F(SiblingDiscoveryTest, NoSiblingLeavesEveryFolderEmpty) {
  host::DetectSiblingAddIns();
  for (const std::string* folder : {&ctx().PelloryDataPath, &ctx().DravlinDataPath, &ctx().SorbeckDataPath,
                                    &ctx().OmbraneDataPath, &ctx().CorvaneAppPath, &ctx().CorvaneDataPath})
    EXPECT_EQ(*folder, "");
}

}  // namespace
