// The link rule: which links on the way to a file are followed, for the running account, in a
// stockroom folder that the accounts of one group share (group-writable folders).
#include "vb/links.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "support/filemodes.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

constexpr uid_t keeperA = 64101, keeperB = 64102;

class Links : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "making folders and links of other accounts takes root";
    root_ = fs::canonical(testsupport::folderOthersReach("links-"));
    fs::permissions(root_, fs::perms(0755));
    umask_ = ::umask(022);
  }
  void TearDown() override {
    if (root_.empty()) return;
    ::umask(umask_);
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  std::string at(const std::string& name) const { return (root_ / name).string(); }
  // A folder of `owner` with `mode` (0755, or 02775 as the shared-folder recipe makes them); the
  // folders above it as made before.
  void folder(const std::string& name, uid_t owner, mode_t mode) {
    fs::create_directories(root_ / name);
    ASSERT_EQ(::chown(at(name).c_str(), owner, owner), 0);
    ASSERT_EQ(::chmod(at(name).c_str(), mode), 0);
  }
  void file(const std::string& name, uid_t owner) {
    std::ofstream(root_ / name) << name;
    ASSERT_EQ(::chown(at(name).c_str(), owner, owner), 0);
  }
  void link(const std::string& name, const std::string& to, uid_t maker) {
    fs::create_symlink(to, root_ / name);
    ASSERT_EQ(::lchown(at(name).c_str(), maker, maker), 0);
  }
  fs::path root_;
  mode_t umask_ = 022;
};

// Whether `path` is followed when `account` runs the program (root: this process).
bool followedAs(uid_t account, const std::string& path) {
  if (account == 0) return !refusedLink(path);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setresuid(account, account, account) != 0) ::_exit(2);
    ::_exit(refusedLink(path) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) < 2) << path;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The site as the shared-folder recipe leaves it (folders 2775 of the group), with what ordinary
// work puts there, and with what a member who meant harm put there: a link planted into a folder
// she does not own, and folders of hers put in the place of the site's, holding links.
TEST_F(Links, LinksInAFolderAnotherMemberPutInPlaceAreNotFollowed) {
  folder("home", 0, 0755);
  folder("home/b", keeperB, 0755);
  folder("big", 0, 0755);
  folder("big/data", keeperA, 02775);
  file("big/data/gTalm.mdb", keeperA);
  folder("private", keeperA, 0700);
  file("private/priv.xlsx", keeperA);
  folder("srv", 0, 0755);
  folder("srv/site", keeperA, 02775);
  folder("srv/site/host", keeperA, 02775);
  folder("srv/site/host/log", keeperB, 02775);  // made by B's program
  file("srv/site/host/log/kelvast.log", keeperB);
  link("srv/site/data", at("big/data"), keeperA);  // moved to a larger disk by the site's owner
  link("home/b/stock", at("srv/site"), keeperB);   // a colleague's link in her own home
  folder("srv/site/books", keeperA, 02775);
  file("srv/site/books/week.xlsx", keeperB);  // marked by B's program
  // Planted by B.
  link("srv/site/books/planted.xlsx", at("private/priv.xlsx"), keeperB);
  folder("srv/site/pics", keeperB, 02775);  // B's folder in place of the site's pictures
  link("srv/site/pics/pump.png", at("private/priv.xlsx"), keeperB);
  folder("srv/site/pics/deep", keeperB, 0755);
  link("srv/site/pics/deep/gTalm.mdb", at("big/data/gTalm.mdb"), keeperB);
  link("srv/site/pics/roots.png", at("private/priv.xlsx"), 0);
  link("srv/site/pics/mine.png", at("private/priv.xlsx"), keeperA);
  // A folder of B's that only the site's owner or root could have put where it is.
  folder("srv/closed", keeperA, 0755);
  folder("srv/closed/b", keeperB, 0755);
  link("srv/closed/b/stock", at("srv/site"), keeperB);

  struct Case {
    const char* path;
    bool root, a, b;  // followed when each runs the program
  } const cases[] = {
      {"home/b/stock/data/gTalm.mdb", true, true, true},
      {"srv/site/host/log/kelvast.log", true, true, true},
      {"srv/site/books/week.xlsx", true, true, true},
      {"srv/closed/b/stock/books/week.xlsx", true, true, true},
      {"srv/site/books/planted.xlsx", false, false, true},
      {"srv/site/pics/pump.png", false, false, true},
      {"srv/site/pics/deep/gTalm.mdb", false, false, true},
      {"srv/site/pics/deep/../pump.png", false, false, true},
      {"home/b/stock/pics/pump.png", false, false, true},
      {"srv/site/pics/roots.png", true, true, true},
      {"srv/site/pics/mine.png", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(followedAs(0, at(c.path)), c.root);
    EXPECT_EQ(followedAs(keeperA, at(c.path)), c.a);
    EXPECT_EQ(followedAs(keeperB, at(c.path)), c.b);
  }

  // What a path reaches: each link followed replaced by what it names.
  const LinkWalk walk = walkLinks(at("home/b/stock/data/gTalm.mdb"));
  EXPECT_TRUE(walk.whole);
  EXPECT_EQ(walk.reached, at("big/data/gTalm.mdb"));
  EXPECT_EQ(walkLinks(at("home/b/stock/data/new.mdb")).reached, at("big/data/new.mdb"));
  EXPECT_FALSE(walkLinks(at("home/b/stock/data/new.mdb")).whole);

  // The reasons: the link, its maker, the folder's owner, and the folder that may have been put in
  // another's place.
  const std::optional<RefusedLink> deep = refusedLink(at("srv/site/pics/deep/gTalm.mdb"));
  ASSERT_TRUE(deep && deep->planted);
  EXPECT_EQ(
      refusalReason(*deep),
      "'" + at("srv/site/pics/deep/gTalm.mdb") + "' is a symbolic link that uid 64102 made in the folder '" +
          at("srv/site/pics/deep") + "', which uid 64102 owns. It is not followed: the folder '" +
          at("srv/site/pics") + "' on its way belongs to uid 64102 and lies in the folder '" +
          at("srv/site") +
          "', which uid 64101 owns and its group may write and which is not sticky, so another account may "
          "have put it there in place of another's; in such a folder and below it a link is followed only "
          "when root or the account the program runs as, root (uid 0), made it. If '" +
          at("srv/site/pics") + "' is the folder meant to stand there, an administrator makes '" +
          at("srv/site") + "' sticky (chmod +t '" + at("srv/site") +
          "', as root or uid 64101), so that no member can rename another's entries in it (nor remove or "
          "replace another's files there); or root removes the link and makes it again (ln -s, run as root), "
          "so that root owns it.");
  const std::optional<RefusedLink> pump = refusedLink(at("srv/site/pics/pump.png"));
  ASSERT_TRUE(pump && pump->planted);
  EXPECT_NE(refusalReason(*pump).find("It is not followed: that folder belongs to uid 64102 and lies in"),
            std::string::npos);
  const std::optional<RefusedLink> planted = refusedLink(at("srv/site/books/planted.xlsx"));
  ASSERT_TRUE(planted);
  EXPECT_FALSE(planted->planted);
  EXPECT_EQ(
      refusalReason(*planted),
      "'" + at("srv/site/books/planted.xlsx") + "' is a symbolic link that uid 64102 made in the folder '" +
          at("srv/site/books") +
          "', which uid 64101 owns. It is not followed: a link is followed only when root, the folder's "
          "owner or the account the program runs as, root (uid 0), made it. If the link is meant to be "
          "there, root removes the link and makes it again (ln -s, run as root), so that root owns it.");
}

// A member's site in the group's folder that root made (mkdir; chgrp; chmod 3775 or 2775), with
// the links its owner made in it: the data moved to a larger disk and linked back, a folder of
// manuals. In a sticky group folder no member can rename another's site away, so every member
// follows them; without the sticky bit the site may be one a member put in place of another's,
// its links are followed by its owner alone, and the reason names the group folder and the remedy.
// A link another member planted in the site is refused either way.
TEST_F(Links, AMembersSiteInAStickyGroupFolderIsFollowedByEveryMember) {
  for (const mode_t groupFolder : {03775, 02775}) {
    const std::string base = groupFolder == 03775 ? "sticky/" : "plain/";
    SCOPED_TRACE(base);
    folder(base + "srv", 0, 0755);
    folder(base + "srv/stores", 0, groupFolder);
    folder(base + "srv/stores/site", keeperA, 02775);
    folder(base + "big/data", keeperA, 02775);
    file(base + "big/data/gTalm.mdb", keeperA);
    link(base + "srv/stores/site/data", at(base + "big/data"), keeperA);
    folder(base + "docs", keeperA, 02775);
    file(base + "docs/pump.pdf", keeperA);
    link(base + "srv/stores/site/manuals", "../../../docs", keeperA);
    link(base + "srv/stores/site/pump.png", at(base + "docs/pump.pdf"), keeperB);

    const bool sticky = groupFolder == 03775;
    struct Case {
      const char* path;
      bool root, a, b;
    } const cases[] = {
        {"srv/stores/site/data/gTalm.mdb", sticky, true, sticky},
        {"srv/stores/site/manuals/pump.pdf", sticky, true, sticky},
        {"srv/stores/site/pump.png", false, false, true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      EXPECT_EQ(followedAs(0, at(base + c.path)), c.root);
      EXPECT_EQ(followedAs(keeperA, at(base + c.path)), c.a);
      EXPECT_EQ(followedAs(keeperB, at(base + c.path)), c.b);
    }
    if (sticky) continue;
    const std::optional<RefusedLink> data = refusedLink(at(base + "srv/stores/site/data/gTalm.mdb"));
    ASSERT_TRUE(data && data->planted);
    const std::string stores = at(base + "srv/stores");
    EXPECT_EQ(data->planted->holder, stores);
    const std::string why = refusalReason(*data);
    EXPECT_NE(why.find("that folder belongs to uid 64101 and lies in the folder '" + stores +
                       "', which root (uid 0) owns and its group may write and which is not sticky"),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("an administrator makes '" + stores + "' sticky (chmod +t '" + stores + "', as root)"),
              std::string::npos)
        << why;
  }
}

// The rule that decides whether a folder may have been put in another's place: only where another
// account than root, the holder's owner and the running one owns it, and the holder lets its group
// or others rename entries (writable and not sticky).
TEST(PlantedFolders, OnlyAFolderOfAnotherInAFolderOthersMayRenameIn) {
  constexpr uid_t a = 64101, b = 64102, self = 64103;
  struct Case {
    uid_t owner, holderOwner;
    mode_t holderMode;
    bool planted;
  } const cases[] = {
      {b, a, 02775, true},   // group-writable, as the shared-folder recipe leaves a site's folders
      {b, 0, 02775, true},   // root's group folder without the sticky bit
      {b, 0, 0757, true},    // writable by others
      {b, 0, 03775, false},  // sticky: no member renames another's entry
      {b, 0, 01777, false},  // sticky, as /tmp
      {b, a, 0755, false},   // written by its owner alone
      {b, a, 01755, false},    {a, a, 02775, false},  // the holder's owner's own
      {0, a, 02775, false},                           // root's
      {self, a, 02775, false},                        // the running account's
  };
  for (const Case& c : cases)
    EXPECT_EQ(mayBePlanted(c.owner, c.holderOwner, c.holderMode, self), c.planted)
        << c.owner << " in " << c.holderOwner << " " << std::oct << c.holderMode;
}

// What is opened and made at what the links reach, never through a refused link nor a link at
// the name itself.
TEST_F(Links, FilesAreOpenedAndMadeWhereTheFollowedLinksLead) {
  folder("site", keeperA, 02775);
  folder("site/log", keeperB, 02775);
  file("private.txt", 0);
  link("site/log/kelvast.log", at("private.txt"), keeperB);
  folder("big", keeperA, 0755);
  link("site/data", at("big"), keeperA);
  std::optional<RefusedLink> refused;
  EXPECT_EQ(openFollowed(at("site/log/kelvast.log"), O_WRONLY | O_APPEND, 0, refused), -1);
  EXPECT_EQ(errno, EACCES);
  EXPECT_TRUE(refused);
  const int fd = openFollowed(at("site/data/new.txt"), O_WRONLY | O_CREAT | O_EXCL, 0666, refused);
  ASSERT_GE(fd, 0);
  ::close(fd);
  EXPECT_FALSE(refused);
  EXPECT_TRUE(fs::is_regular_file(root_ / "big/new.txt"));
  EXPECT_EQ(placeOf(at("site/data/gTalm.bak"), refused), at("big/gTalm.bak"));
  EXPECT_EQ(placeOf(at("site/log/kelvast.log"), refused), at("site/log/kelvast.log"));
  EXPECT_FALSE(refused);
  EXPECT_EQ(placeOf(at("site/log/kelvast.log/x"), refused), "");
  EXPECT_TRUE(refused);
  std::ifstream in(root_ / "private.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "private.txt");
}

}  // namespace
}  // namespace vb
