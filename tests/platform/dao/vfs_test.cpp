// A site shared by the accounts of one group, where a member swaps the data folder with a link of
// hers to another site's data folder, over and over, while this program books: each booking lands
// whole in the shared site or not at all, and the other site is never touched.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <vector>

#include "dao/engine.h"
#include "fixture.h"
#include "support/filemodes.h"

namespace daotest {
namespace {

namespace fs = std::filesystem;
using dao::DataType;

constexpr uid_t kOwner = 64101, kMember = 64102;
constexpr gid_t kGroup = 64100;

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file of `folder` and its bytes.
std::map<std::string, std::string> filesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(folder))
    files[e.path().filename().string()] = bytesOf(e.path());
  return files;
}

class SwappedFolder : public DaoTest {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "the accounts of the group are acted by root";
    DaoTest::SetUp();
    fs::permissions(dir_, fs::perms(0755));
    // The shared site as the recipe makes it, and the owner's other, private site.
    for (const char* site : {"private", "shared"}) {
      fs::create_directories(dir_ / site / "data");
      create(std::string(site) + "/data/gTalm.mdb",
             {{"Inventory", {text("Item", 70), typed("Quantity", DataType::Double)}, {}}})
          .Execute("INSERT INTO Inventory (Item, Quantity) VALUES ('A1', 10)");
      create(std::string(site) + "/data/gXact.mdb",
             {{"Trans", {text("xItem", 70), text("xType", 20), typed("xQty", DataType::Double)}, {}}})
          .Close();
    }
    dao::detail::Engine::instance().detachUnused();
    const auto own = [](const fs::path& p, gid_t group, mode_t mode) {
      ASSERT_EQ(::chown(p.c_str(), kOwner, group), 0);
      ASSERT_EQ(::chmod(p.c_str(), mode), 0);
    };
    own(dir_ / "shared", kGroup, 02775);
    own(dir_ / "shared/data", kGroup, 02775);
    for (const char* f : {"gTalm.mdb", "gXact.mdb"}) own(dir_ / "shared/data" / f, kGroup, 0664);
    own(dir_ / "private", kOwner, 0755);
    own(dir_ / "private/data", kOwner, 0755);
    for (const char* f : {"gTalm.mdb", "gXact.mdb"}) own(dir_ / "private/data" / f, kOwner, 0644);
    // The member's link to the private data, beside the shared data.
    fs::create_symlink(dir_ / "private/data", dir_ / "shared/dx");
    ASSERT_EQ(::lchown((dir_ / "shared/dx").c_str(), kMember, kMember), 0);
  }
};

// A booking: the stock of A1 up by one and its movement, in one transaction over both files.
bool book(const std::string& data) {
  try {
    dao::Database items = dao::OpenDatabase(data + "/gTalm.mdb");
    dao::Database moves = dao::OpenDatabase(data + "/gXact.mdb");
    dao::BeginTrans();
    try {
      items.Execute("UPDATE Inventory SET Quantity = Quantity + 1 WHERE Item = 'A1'");
      moves.Execute("INSERT INTO Trans (xItem, xType, xQty) VALUES ('A1', 'PO RECEIVE', 1)");
      dao::CommitTrans();
    } catch (...) {
      dao::Rollback();
      throw;
    }
    items.Close();
    moves.Close();
  } catch (const dao::Error&) {
    dao::detail::Engine::instance().detachUnused();
    return false;
  }
  // Each booking opens the files afresh, so that each is judged and opened again mid-swap.
  dao::detail::Engine::instance().detachUnused();
  return true;
}

TEST_F(SwappedFolder, EveryBookingLandsWholeInTheSharedSiteAndTheOtherSiteIsNeverTouched) {
  const std::map<std::string, std::string> before = filesOf(dir_ / "private/data");
  const pid_t child = testsupport::exchangingAs(kMember, kGroup, dir_ / "shared", "data", "dx");
  int booked = 0, tries = 0;
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(testsupport::swapSeconds());
       std::chrono::steady_clock::now() < end; ++tries)
    booked += book(path("shared/data"));
  testsupport::stopExchanging(child, dir_ / "shared", "data", "dx");
  ASSERT_FALSE(fs::is_symlink(dir_ / "shared/data"));
  std::cout << booked << " of " << tries << " bookings answered done\n";
  EXPECT_GT(booked, 0);
  EXPECT_EQ(rawValue("shared/data/gTalm.mdb", "SELECT CAST(Quantity AS INTEGER) FROM Inventory"),
            std::to_string(10 + booked));
  EXPECT_EQ(rawValue("shared/data/gXact.mdb", "SELECT count(*) FROM Trans"), std::to_string(booked));
  const std::map<std::string, std::string> after = filesOf(dir_ / "private/data");
  std::vector<std::string> names, namesBefore;
  for (const auto& [name, bytes] : after) {
    names.push_back(name);
    EXPECT_TRUE(!before.contains(name) || before.at(name) == bytes) << name << " changed";
  }
  for (const auto& [name, bytes] : before) namesBefore.push_back(name);
  EXPECT_EQ(names, namesBefore);
}

// The folders held for open files are let go with them: opening and closing files over and over
// leaves no descriptor behind.
TEST_F(DaoTest, FoldersHeldForOpenFilesAreLetGoWithThem) {
  create("gTalm.mdb", {{"Inventory", {text("Item", 70), typed("Quantity", DataType::Double)}, {}}})
      .Execute("INSERT INTO Inventory (Item, Quantity) VALUES ('A1', 10)");
  dao::detail::Engine::instance().detachUnused();
  const auto descriptors = [] { return std::distance(fs::directory_iterator("/proc/self/fd"), {}); };
  const auto before = descriptors();
  for (int i = 0; i < 500; ++i) {
    dao::Database db = dao::OpenDatabase(path("gTalm.mdb"));
    db.Execute("UPDATE Inventory SET Quantity = Quantity + 1");
    db.Close();
    dao::detail::Engine::instance().detachUnused();
  }
  EXPECT_LE(descriptors(), before);
  EXPECT_EQ(rawValue("gTalm.mdb", "SELECT CAST(Quantity AS INTEGER) FROM Inventory"), "510");
}

}  // namespace
}  // namespace daotest
