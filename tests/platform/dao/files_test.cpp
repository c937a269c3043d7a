// Opening, creating and compacting data files: paths, passwords and Jet's errors.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "dao/engine.h"
#include "dao/errors.h"
#include "dao/paths.h"
#include "fixture.h"
#include "support/filemodes.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace daotest {
namespace {

using dao::DataType;

class Files : public DaoTest {};

TEST_F(Files, FileErrorsAsJetGivesThem) {
  create("gTalm.mdb", {{"gItems", {text("Item", 70)}, {}}}).Close();
  std::ofstream(path("notes.txt")) << "not a data file at all, just some text in a file";
  const std::string good = dao::connectString();
  struct Case {
    std::string file;
    std::string connect;
    int error;
  } cases[] = {
      {path("missing.mdb"), good, 3024},
      {path("nofolder/gTalm.mdb"), good, 3044},
      {path("gTalm.mdb"), "MS Access;PWD=wrong", 3031},
      {path("gTalm.mdb"), "MS Access", 3031},
      {path("notes.txt"), good, 3343},
      {path("gTalm.mdb"), good, 0},
      {path("gTalm.mdb"), ";pwd=" + good.substr(good.find('=') + 1), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(errorOf([&] { dao::OpenDatabase(c.file, false, false, c.connect); }), c.error)
        << c.file << " " << c.connect;

  try {
    dao::OpenDatabase(path("missing.mdb"));
    FAIL();
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.Description(), "Could not find file '" + path("missing.mdb") + "'.");
    EXPECT_EQ(e.Source(), "DAO.Workspace");
  }
  EXPECT_EQ(errorOf([&] { create("gTalm.mdb"); }), 3204);
  // The engine's texts name the engine alone.
  for (int number : {3051, 3078})
    EXPECT_EQ(dao::detail::jetError(number, dao::detail::kSrcDatabase, "x")
                  .Description()
                  .rfind("The Jet database engine cannot ", 0),
              0u)
        << number;
}

TEST_F(Files, PathsAndNamesIgnoreCaseAndTakeBackslashes) {
  std::filesystem::create_directory(dir_ / "Data");
  dao::Database db = create("Data/gTalm.mdb", {{"gItems", {text("Item", 70)}, {}}});
  db.Execute("INSERT INTO gItems (Item) VALUES ('A1')");
  const std::string built = dir_.string() + "\\DATA\\GTALM.MDB";
  EXPECT_EQ(dao::resolvePath(built), path("Data/gTalm.mdb"));
  dao::Database other = dao::OpenDatabase(built);
  EXPECT_EQ(other.Name(), built);
  EXPECT_EQ(column(other, "GITEMS", "ITEM"), std::vector<std::string>{"A1"});
  EXPECT_TRUE(other.GetTableDef("gitems").has_value());
}

// A site's folders as a user names them and the program stores them (upper-cased): the file is
// found for every letter, not ASCII alone; names, tables and fields with such letters too.
TEST_F(Files, UpperCasedPathsFindFoldersOfAnyLetters) {
  const char* const folders[] = {"jörg/lager", "müller", "Dépôt site",   "straße", "garçon ça", "ørsted",
                                 "åsa",        "склад",  "αποθήκη οδός", "倉庫",   "ıspanak"};
  for (const char* folder : folders) {
    SCOPED_TRACE(folder);
    std::filesystem::create_directories(dir_ / folder / "Data");
    create(std::string(folder) + "/Data/gTalm.mdb", {{"Lager", {text("Größe", 20)}, {}}})
        .Execute("INSERT INTO Lager (Größe) VALUES ('ölfass')");
    const std::string stored = dir_.string() + "/" + vb::UCase(folder) + "\\DATA\\GTALM.MDB";
    EXPECT_EQ(dao::resolvePath(stored), path(std::string(folder) + "/Data/gTalm.mdb"));
    dao::Database db = dao::OpenDatabase(stored);
    EXPECT_EQ(column(db, "LAGER", "GRÖßE"), std::vector<std::string>{"ölfass"});
    EXPECT_EQ(errorOf([&] { column(db, "LAGER", "GRÖSSE"); }), 3265) << "ß is no SS";
    dao::Recordset rs = db.OpenRecordset("SELECT GRÖßE AS Menge_ö FROM lager WHERE größe = 'ÖLFASS'");
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(vb::CStr(rs["MENGE_Ö"].Value()), "ölfass");
    EXPECT_TRUE(db.GetTableDef("lager")->field("GRÖßE") != nullptr);
  }
  // A name that UCase does not give stays unfound: ß is not SS.
  EXPECT_EQ(errorOf([&] { dao::OpenDatabase(dir_.string() + "/STRASSE/DATA/GTALM.MDB"); }), 3044);
}

// Two folders whose names differ only in case: the stored path (upper-cased) finds the one the
// program was given the spelling of, each its own; where nothing says which, the open is refused
// naming both, never one of them taken silently.
TEST_F(Files, FoldersDifferingOnlyInCaseOpenAsSpelled) {
  for (const char* folder : {"Lager", "lager"}) {
    std::filesystem::create_directories(dir_ / folder / "Data");
    create(std::string(folder) + "/Data/gTalm.mdb", {{"Site", {text("Name", 20)}, {}}})
        .Execute("INSERT INTO Site (Name) VALUES (?)", {folder});
  }
  const std::string stored = dir_.string() + "/LAGER\\DATA\\GTALM.MDB";
  const auto siteOf = [&](const std::string& file) {
    dao::Database db = dao::OpenDatabase(file);
    return column(db, "Site", "Name");
  };
  struct Case {
    std::vector<std::string> spellings;  // kept in this order
    std::string opens;                   // "" for refused
  } cases[] = {
      {{"Lager"}, "Lager"},
      {{"lager"}, "lager"},
      {{"lager\\Data\\ "}, "lager"},  // as a folder pointer may hold it
      {{"lager", "Lager"}, "Lager"},  // the later spelling of the folder stands
      {{"LaGer"}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spellings.empty() ? "none" : c.spellings.back());
    dao::givenSpellings().clear();
    for (const std::string& s : c.spellings) dao::keepSpelling(dir_.string() + "/" + s);
    if (!c.opens.empty()) {
      EXPECT_EQ(siteOf(stored), std::vector<std::string>{c.opens});
      continue;
    }
    try {
      dao::OpenDatabase(stored);
      ADD_FAILURE() << "opened";
    } catch (const dao::Error& e) {
      EXPECT_EQ(e.Number(), 3044);
      EXPECT_NE(e.Description().find("'Lager'"), std::string::npos) << e.Description();
      EXPECT_NE(e.Description().find("'lager'"), std::string::npos) << e.Description();
    }
  }
  // A path that spells the folder itself needs no kept spelling, and another kept spelling does not
  // change it.
  for (const char* kept : {"", "lager", "Lager"}) {
    dao::givenSpellings().clear();
    if (*kept) dao::keepSpelling(dir_.string() + "/" + kept);
    EXPECT_EQ(siteOf(path("lager/Data/gTalm.mdb")), std::vector<std::string>{"lager"}) << kept;
    EXPECT_EQ(siteOf(path("Lager/DATA/GTALM.MDB")), std::vector<std::string>{"Lager"}) << kept;
  }
  dao::givenSpellings().clear();
}

// A data file or folder that is a symbolic link another account planted into a folder it does not
// own is refused, naming the link, its maker and the folder's owner, by every road a file is
// opened (opened, named in a statement, copied, its journal); nothing is written through it.
// Root's links are followed.
TEST_F(Files, LinksPlantedIntoAnotherAccountsFolderAreRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another account takes root";
  namespace fs = std::filesystem;
  fs::create_directories(dir_ / "b");
  fs::create_directories(dir_ / "a");
  create("b/gXact.mdb", {{"Trans", {text("xItem", 70)}, {}}})
      .Execute("INSERT INTO Trans (xItem) VALUES ('B')");
  create("a/gTalm.mdb", {{"gItems", {text("Item", 70)}, {}}}).Close();
  const auto bytesOf = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = bytesOf(path("b/gXact.mdb"));
  const uid_t other = 65534;
  const auto link = [&](const std::string& name, const std::string& to, uid_t owner) {
    fs::create_symlink(to, dir_ / name);
    ASSERT_EQ(::lchown(path(name).c_str(), owner, owner), 0) << name;
  };
  link("a/gXact.mdb", path("b/gXact.mdb"), other);  // the data file
  link("a/Data", path("b"), other);                 // the folder
  link("a/via", path("a/Data"), 0);                 // root's link, leading through the other's
  link("a/root.mdb", path("b/gXact.mdb"), 0);       // root's link alone

  const std::string real = fs::canonical(dir_).string();  // the links are named as reached
  const std::pair<std::string, std::string> refused[] = {
      {path("a/gXact.mdb"), real + "/a/gXact.mdb"},
      {dir_.string() + "\\A\\GXACT.MDB", real + "/a/gXact.mdb"},
      {path("a/Data/gXact.mdb"), real + "/a/Data"},
      {path("a/via/gXact.mdb"), real + "/a/Data"},
  };
  dao::Database items = dao::OpenDatabase(path("a/gTalm.mdb"));
  for (const auto& [file, named] : refused) {
    SCOPED_TRACE(file);
    const std::function<void()> roads[] = {
        [&] { dao::OpenDatabase(file).Execute("INSERT INTO Trans (xItem) VALUES ('A')"); },
        [&] { items.OpenRecordset("SELECT xItem FROM [;database=" + file + "].Trans"); },
        [&] { dao::CompactInPlace(file, path("a/copy.mdb"), dao::databasePassword()); },
    };
    for (const auto& road : roads) {
      try {
        road();
        ADD_FAILURE() << "written through";
      } catch (const dao::Error& e) {
        EXPECT_EQ(e.Number(), 3051);
        EXPECT_NE(e.Description().find("'" + named +
                                       "' is a symbolic link that nobody (uid 65534) made in the folder '"),
                  std::string::npos)
            << e.Description();
        EXPECT_NE(e.Description().find("', which root (uid 0) owns. It is not followed"), std::string::npos)
            << e.Description();
      }
    }
  }
  // The journal the engine writes beside a data file, planted so: the write is refused naming it.
  link("a/gTalm.mdb-journal", path("b/gXact.mdb"), other);
  try {
    items.Execute("INSERT INTO gItems (Item) VALUES ('A')");
    ADD_FAILURE() << "written through the journal";
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.Number(), 3051);
    EXPECT_NE(e.Description().find("/a/gTalm.mdb-journal' is a symbolic link that nobody (uid 65534) made"),
              std::string::npos)
        << e.Description();
  }
  // A journal is never opened through a link, whoever made it: the engine names the link.
  fs::remove(dir_ / "a/gTalm.mdb-journal");
  link("a/gTalm.mdb-journal", path("b/gXact.mdb"), 0);
  try {
    items.Execute("INSERT INTO gItems (Item) VALUES ('A')");
    ADD_FAILURE() << "written through root's journal link";
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.Number(), 3051);
    EXPECT_NE(
        e.Description().find("/a/gTalm.mdb-journal' is a symbolic link; a journal beside a data file is "
                             "never opened through a link"),
        std::string::npos)
        << e.Description();
  }
  // A file held open, its folder then swapped for such a link to another file: the path is judged
  // again, not taken as the one opened.
  fs::create_directories(dir_ / "c/d");
  create("c/d/gXact.mdb", {{"Trans", {text("xItem", 70)}, {}}}).Close();
  dao::Database held = dao::OpenDatabase(path("c/d/gXact.mdb"));
  fs::rename(dir_ / "c/d", dir_ / "c/old");
  link("c/d", path("b"), other);
  try {
    dao::OpenDatabase(path("c/d/gXact.mdb")).Execute("INSERT INTO Trans (xItem) VALUES ('A')");
    ADD_FAILURE() << "written through the swapped folder";
  } catch (const dao::Error& e) {
    EXPECT_EQ(e.Number(), 3051);
    EXPECT_NE(e.Description().find("'" + real + "/c/d' is a symbolic link that nobody"), std::string::npos)
        << e.Description();
  }
  EXPECT_EQ(bytesOf(path("b/gXact.mdb")), before);
  EXPECT_EQ(rawValue(path("b/gXact.mdb"), "SELECT count(*) FROM Trans"), "1");
  // Root's link is followed as the account's own are.
  dao::OpenDatabase(path("a/root.mdb")).Execute("INSERT INTO Trans (xItem) VALUES ('A')");
  EXPECT_EQ(rawValue(path("b/gXact.mdb"), "SELECT count(*) FROM Trans"), "2");
}

// Who may put a link where, for the places a site's files are reached through: a link is followed
// when root, the owner of the folder holding it or the account running the program made it (a
// store-keeper's data folder moved to a larger disk and linked back, a colleague's link to the
// site from her home folder), and refused when an account put it into a folder it does not own.
TEST_F(Files, ALinkIsFollowedWhenRootTheFoldersOwnerOrTheRunningAccountMadeIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "making links and folders of other accounts takes root";
  namespace fs = std::filesystem;
  const uid_t keeper1 = 64101, keeper2 = 64102;
  struct Maker {
    const char* who;
    uid_t link, folder;
    bool followed;
  } const makers[] = {
      {"root, into keeper1's folder", 0, keeper1, true},
      {"keeper1, into her own folder", keeper1, keeper1, true},
      {"keeper2, into keeper1's folder", keeper2, keeper1, false},
      {"keeper2, into root's folder", keeper2, 0, false},
  };
  // Each place: the link's folder and name within a case's folder, what it names, and the data
  // file then opened; "data/gTalm.mdb" is the file written, under the case's folder.
  struct Place {
    const char* what;
    const char* folder;
    const char* link;
    const char* to;
    const char* opened;
  } const places[] = {
      {"the site folder, from a home folder", "home", "stock", "../site", "home/stock/data/gTalm.mdb"},
      {"the data folder, moved to a larger disk", "site", "data", "../bigdisk/data", "site/data/gTalm.mdb"},
      {"a data file", "site/data", "gXact.mdb", "gTalm.mdb", "site/data/gXact.mdb"},
  };
  int n = 0;
  for (const Place& place : places) {
    for (const Maker& maker : makers) {
      SCOPED_TRACE(std::string(place.what) + " made by " + maker.who);
      const fs::path c = dir_ / ("case" + std::to_string(++n));
      const bool movedData = std::string(place.link) == "data";
      fs::create_directories(c / "site" / (movedData ? "" : "data"));
      fs::create_directories(c / "home");
      fs::create_directories(c / "bigdisk" / "data");
      const fs::path data = c / (movedData ? "bigdisk/data" : "site/data");
      create((data / "gTalm.mdb").string(), {{"T", {text("V", 10)}, {}}}).Close();
      const fs::path folder = c / place.folder, link = folder / place.link;
      fs::create_symlink(place.to, link);
      ASSERT_EQ(::lchown(link.c_str(), maker.link, maker.link), 0);
      ASSERT_EQ(::chown(folder.c_str(), maker.folder, maker.folder), 0);
      const std::string opened = (c / place.opened).string();
      try {
        dao::OpenDatabase(opened).Execute("INSERT INTO T (V) VALUES ('x')");
        EXPECT_TRUE(maker.followed) << "written through";
      } catch (const dao::Error& e) {
        EXPECT_FALSE(maker.followed) << e.Description();
        EXPECT_EQ(e.Number(), 3051);
        const std::string real = (fs::canonical(folder) / place.link).string();
        EXPECT_NE(
            e.Description().find("'" + real + "' is a symbolic link that uid 64102 made in the folder '" +
                                 fs::canonical(folder).string() + "', which " +
                                 (maker.folder ? "uid 64101" : "root (uid 0)") + " owns."),
            std::string::npos)
            << e.Description();
        EXPECT_NE(e.Description().find("a link is followed only when root, the folder's owner or the "
                                       "account the program runs as, root (uid 0), made it."),
                  std::string::npos)
            << e.Description();
      }
      EXPECT_EQ(rawValue((data / "gTalm.mdb").string(), "SELECT count(*) FROM T"),
                maker.followed ? "1" : "0");
      EXPECT_EQ(dao::linkRefusal(opened).has_value(), !maker.followed);
      dao::detail::Engine::instance().detachUnused();
    }
  }
}

// The running account's own links are followed wherever it put them: judged by a process of
// another account, a link that account made into a folder of keeper1 is followed, one of
// keeper1's into a folder of root is not.
TEST_F(Files, TheRunningAccountsOwnLinksAreFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "running as another account takes root";
  namespace fs = std::filesystem;
  const uid_t keeper1 = 64101, keeper2 = 64102;
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::create_directories(dir_ / "shared/data");
  fs::create_directories(dir_ / "home");
  std::ofstream(dir_ / "shared/data/gTalm.mdb") << "";
  const auto link = [&](const char* name, const char* to, uid_t maker, uid_t folderOwner) {
    const fs::path l = dir_ / name;
    fs::create_symlink(to, l);
    ASSERT_EQ(::lchown(l.c_str(), maker, maker), 0);
    ASSERT_EQ(::chown(l.parent_path().c_str(), folderOwner, folderOwner), 0);
  };
  link("home/mine", "../shared", keeper2, keeper1);
  link("theirs", "shared", keeper1, 0);
  const auto followedAs = [&](uid_t account, const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::setresuid(account, account, account) != 0) ::_exit(2);
      ::_exit(dao::detail::refusedLink(path) ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(followedAs(keeper2, path("home/mine/data/gTalm.mdb")), 0);
  EXPECT_EQ(followedAs(keeper2, path("theirs/data/gTalm.mdb")), 1);
  EXPECT_EQ(followedAs(keeper1, path("home/mine/data/gTalm.mdb")), 1);
}

// A data file (an archive a user chose) whose name takes all 255 bytes a name may have: its lock
// file beside it keeps within the limit, and the file opens.
TEST_F(Files, AFileWithANameAtTheLimitOpens) {
  std::string name;
  while (name.size() < 250) name += "ä";
  name += "a.MDB";
  ASSERT_EQ(name.size(), 255u);
  create("short.mdb", {{"Trans", {text("xItem", 70)}, {}}})
      .Execute("INSERT INTO Trans (xItem) VALUES ('A1')");
  std::filesystem::copy_file(path("short.mdb"), path(name));
  dao::Database db = dao::OpenDatabase(path(name));
  EXPECT_EQ(column(db, "Trans", "xItem"), std::vector<std::string>{"A1"});
  EXPECT_LE(std::filesystem::path(dao::detail::lockPath(path(name))).filename().string().size(), 255u);
}

TEST_F(Files, PasswordIsTheSetting) {
  const std::string original = dao::connectString();
  dao::setDatabasePassword("otherpw");
  EXPECT_EQ(dao::connectString(), "MS Access;PWD=otherpw");
  create("a.mdb").Close();
  dao::setDatabasePassword(original.substr(original.find('=') + 1));
  EXPECT_EQ(errorOf([&] { dao::OpenDatabase(path("a.mdb")); }), 3031);
  EXPECT_EQ(errorOf([&] { dao::OpenDatabase(path("a.mdb"), false, false, "MS Access;PWD=otherpw"); }), 0);
}

// A copy without the rows of some tables: the rest of the file comes along (other rows, indexes,
// saved queries, triggers, password), and the emptied table numbers on from the source's counter.
TEST_F(Files, CopyWithoutRowsKeepsTheRestOfTheFile) {
  dao::FieldDef id = typed("txID", DataType::Long);
  id.AutoNumber = true;
  {
    dao::Database db = create("gXact.mdb", {{"Trans", {id, text("xItem", 70)}, {{"Trans_xItem", {"xItem"}}}},
                                            {"Notes", {text("Line", 50)}, {}}});
    for (int n = 0; n < 3; ++n) db.Execute("INSERT INTO Trans (xItem) VALUES ('A')");
    db.Execute("INSERT INTO Notes (Line) VALUES ('kept')");
    db.CreateQueryDef("qItems", "SELECT xItem FROM Trans");
  }
  sqlite3* raw = nullptr;
  sqlite3_open(path("gXact.mdb").c_str(), &raw);
  ASSERT_EQ(sqlite3_exec(raw,
                         "CREATE TRIGGER NoX BEFORE INSERT ON Trans WHEN new.xItem = 'X' BEGIN SELECT "
                         "RAISE(ABORT, 'no X'); END",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(raw);

  std::ofstream(path("copy.mdb")) << "an older file of that name";
  dao::CopyDatabaseWithout(path("gXact.mdb"), path("copy.mdb"), {"trans"});
  {
    dao::Database copy = dao::OpenDatabase(path("COPY.MDB"));
    EXPECT_EQ(column(copy, "Trans", "xItem"), std::vector<std::string>{});
    EXPECT_EQ(column(copy, "Notes", "Line"), std::vector<std::string>{"kept"});
    EXPECT_EQ(copy.GetQueryDef("qItems")->SQL, "SELECT xItem FROM Trans");
    ASSERT_EQ(copy.GetTableDef("Trans")->Indexes.size(), 1u);
    copy.Execute("INSERT INTO Trans (xItem) VALUES ('B')");
    EXPECT_EQ(column(copy, "Trans", "txID"), std::vector<std::string>{"4"});
    EXPECT_NE(errorOf([&] { copy.Execute("INSERT INTO Trans (xItem) VALUES ('X')"); }), 0);
  }
  EXPECT_EQ(
      errorOf([&] { dao::CopyDatabaseWithout(path("gXact.mdb"), path("other.mdb"), {}, "MS Access;PWD=x"); }),
      3031);
  EXPECT_FALSE(std::filesystem::exists(path("other.mdb")));
  EXPECT_EQ(errorOf([&] { dao::CopyDatabaseWithout(path("gXact.mdb"), path("GXACT.MDB"), {"Trans"}); }),
            3045);
  dao::Database db = dao::OpenDatabase(path("gXact.mdb"));
  EXPECT_EQ(column(db, "Trans", "xItem"), (std::vector<std::string>{"A", "A", "A"}));
}

TEST_F(Files, CompactionKeepsRowsAndPasswordAndReplacedFileIsSeen) {
  const std::string pwd = dao::connectString().substr(dao::connectString().find('=') + 1);
  {
    dao::Database db = create("gTalm.mdb", {{"gItems", {text("Item", 70)}, {}}});
    db.Execute("INSERT INTO gItems (Item) VALUES ('OLD')");
  }
  dao::CompactDatabase(path("gTalm.mdb"), path("GTALMX.MDB"), pwd);
  EXPECT_EQ(errorOf([&] { dao::CompactDatabase(path("gTalm.mdb"), path("GTALMX.MDB"), pwd); }), 3204);
  EXPECT_EQ(errorOf([&] { dao::CompactDatabase(path("gTalm.mdb"), path("other.mdb"), "nope"); }), 3031);
  {
    dao::Database x = dao::OpenDatabase(path("gtalmx.mdb"));
    EXPECT_EQ(column(x, "gItems", "Item"), std::vector<std::string>{"OLD"});
    dao::Recordset rs = x.OpenRecordset("gItems");
    rs.Edit();
    rs["Item"] = "NEW";
    rs.Update();
  }
  // The way a compaction takes the original's place: delete, copy back, delete the temporary.
  std::filesystem::remove(path("gTalm.mdb"));
  std::filesystem::copy_file(path("GTALMX.MDB"), path("gTalm.mdb"));
  std::filesystem::remove(path("GTALMX.MDB"));
  dao::Database db = dao::OpenDatabase(path("GTALM.MDB"));
  EXPECT_EQ(column(db, "gItems", "Item"), std::vector<std::string>{"NEW"});
}

// A file whose text indexes were built in an older order has them built again when opened.
TEST_F(Files, IndexesOfAnOlderTextOrderAreBuiltAgain) {
  create("gTalm.mdb", {{"gItems", {text("Item", 70)}, {{"ByItem", {"Item"}, false, true}}}}).Close();
  dao::detail::Engine::instance().detachUnused();
  sqlite3* raw = nullptr;
  sqlite3_open(path("gTalm.mdb").c_str(), &raw);
  sqlite3_exec(raw, "UPDATE _tallimar_info SET value = '1' WHERE key = 'collation'", nullptr, nullptr,
               nullptr);
  sqlite3_close(raw);
  dao::Database db = dao::OpenDatabase(path("gTalm.mdb"));
  EXPECT_EQ(rawValue("gTalm.mdb", "SELECT value FROM _tallimar_info WHERE key = 'collation'"), "2");
  db.Execute("INSERT INTO gItems (Item) VALUES ('co-op')");
  EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO gItems (Item) VALUES ('CO-OP')"); }), 3022);
  EXPECT_EQ(errorOf([&] { db.Execute("INSERT INTO gItems (Item) VALUES ('coop')"); }), 0);
}

TEST_F(Files, ManyFilesOpenedInTurnAndReadOnlyRefusesWrites) {
  for (int i = 0; i < 14; ++i) {
    dao::Database db = create("f" + std::to_string(i) + ".mdb", {{"t" + std::to_string(i), {text("x")}, {}}});
    db.Execute("INSERT INTO t" + std::to_string(i) + " (x) VALUES ('v')");
  }
  dao::Database ro = dao::OpenDatabase(path("f0.mdb"), false, true);
  EXPECT_EQ(column(ro, "t0", "x"), std::vector<std::string>{"v"});
  EXPECT_EQ(errorOf([&] { ro.Execute("DELETE FROM t0"); }), 3027);
  EXPECT_EQ(errorOf([&] { ro.OpenRecordset("t0").AddNew(); }), 3027);
  ro.Close();
  EXPECT_EQ(errorOf([&] { ro.Execute("DELETE FROM t0"); }), 3420);
}

// A statement that reads every row of a table through an index on another column, as the
// inventory value reports read every lot by stock location: rows all over the file.
TEST_F(Files, LargeCacheKeepsThePagesReadWhileItLives) {
  constexpr int kRows = 12000;
  dao::Database db = create(
      "gTalm.mdb", {{"Lots", {text("Loc", 10), text("Qty", 10), text("Pad", 255)}, {{"ByLoc", {"Loc"}}}}});
  dao::BeginTrans();
  for (int i = 0; i < kRows; ++i)
    db.Execute("INSERT INTO Lots (Loc, Qty, Pad) VALUES (?, '1.5', ?)",
               {std::to_string(i * 7919 % kRows), std::string(200, 'x')});
  dao::CommitTrans();
  const long pages = static_cast<long>(std::filesystem::file_size(path("gTalm.mdb")) / 4096);
  dao::detail::Engine& engine = dao::detail::Engine::instance();
  const auto cacheSize = [&] {
    const dao::detail::FileEntry* file = engine.byPath(path("gTalm.mdb"));
    if (!file) return std::int64_t{-1};
    dao::detail::Stmt s = engine.native("PRAGMA \"" + file->alias + "\".cache_size");
    s.step();
    return s.columnInt(0);
  };
  // The pages the statement read from the file.
  const auto pagesRead = [&] {
    int misses = 0, high = 0;
    sqlite3_db_status(engine.db(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &high, 1);
    EXPECT_EQ(column(db, "SELECT Loc, Sum(CDbl(Qty)) AS Total FROM Lots GROUP BY Loc", "Total").size(),
              static_cast<size_t>(kRows));
    sqlite3_db_status(engine.db(), SQLITE_DBSTATUS_CACHE_MISS, &misses, &high, 0);
    return misses;
  };
  const std::int64_t usual = cacheSize();
  ASSERT_GT(pagesRead(), 2 * pages);  // most pages again and again
  {
    const dao::LargeCache cache(db);
    EXPECT_LE(pagesRead(), pages);
    EXPECT_EQ(pagesRead(), 0);
  }
  EXPECT_EQ(cacheSize(), usual);
  EXPECT_GT(pagesRead(), 2 * pages);
  // One that outlives its file's use ends quietly; the file is attached afresh as usual.
  {
    const dao::LargeCache cache(db);
    db.Close();
    engine.detachUnused();
  }
  db = dao::OpenDatabase(path("gTalm.mdb"));
  EXPECT_EQ(cacheSize(), usual);
}

}  // namespace
}  // namespace daotest

namespace daotest {
namespace {

namespace fs = std::filesystem;

class NewFiles : public DaoTest {
 protected:
  const std::string pwd = dao::connectString().substr(dao::connectString().find('=') + 1);
  void SetUp() override {
    DaoTest::SetUp();
    fs::create_directory(path("outside"));
    {
      dao::Database db = create("gTalm.mdb", {{"gItems", {text("Item", 70)}, {}}});
      db.Execute("INSERT INTO gItems (Item) VALUES ('BRG-1')");
    }
    ::chmod(path("gTalm.mdb").c_str(), 0600);
  }
};

// A link planted at the name of a file that the engine makes beside a data file points out of
// the site, at nothing yet: the engine makes its file in the link's place, never at its target,
// and the data file stays a plain file.
TEST_F(NewFiles, NeverFollowALinkPlantedAtTheirName) {
  struct Case {
    const char* planted;
    std::function<void()> run;
  };
  const std::vector<Case> cases = {
      {"GTALM.BAK.partial", [&] { dao::BackupDatabase(path("gTalm.mdb"), path("GTALM.BAK"), pwd); }},
      {"gTalm.mdb.partial", [&] { dao::ReplaceDatabase(path("gTalm.mdb"), path("GTALM.BAK"), {"gItems"}); }},
      {"GTALMX.MDB", [&] { dao::CompactInPlace(path("gTalm.mdb"), path("GTALMX.MDB"), pwd); }},
      {"ARCHIVE.MDB", [&] { dao::CopyDatabaseWithout(path("gTalm.mdb"), path("ARCHIVE.MDB"), {"gItems"}); }},
      {".gLock.ldb", [&] { create("gLock.mdb").Close(); }},
      {"gNew.mdb", [&] { EXPECT_EQ(errorOf([&] { create("gNew.mdb").Close(); }), 3204); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.planted);
    const std::string outside = path("outside/" + std::string(c.planted));
    fs::create_symlink(outside, path(c.planted));
    c.run();
    EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("gTalm.mdb"))));
    if (std::string(c.planted) != "gNew.mdb") {
      EXPECT_FALSE(fs::is_symlink(path(c.planted)));
    }
    dao::detail::Engine::instance().detachUnused();
  }
  dao::Database db = dao::OpenDatabase(path("gTalm.mdb"));
  EXPECT_EQ(column(db, "gItems", "Item"), std::vector<std::string>{"BRG-1"});
}

// Every file the engine makes has the modes the user's umask allows (0666 less it), so that the
// accounts of one group can share a site; a file that takes another's place (a backup over the
// last, a compaction in place, a restore) keeps that file's mode and group.
TEST_F(NewFiles, HaveTheModesTheUmaskAllowsOrThoseOfTheFileTheyReplace) {
  struct Case {
    const char* what;
    const char* file;  // the file made; "#" stands for the umask, one set of files under each
    bool replaces;     // it takes the place of that file, made by another account (0660)
    std::function<void(const std::function<std::string(const char*)>& at)> run;
  };
  dao::Database held;
  const std::vector<Case> cases = {
      {"a new data file", "gNew#.mdb", false, [&](const auto& at) { create(at("gNew#.mdb")).Close(); }},
      {"its lock file", ".gNew#.ldb", false,
       [&](const auto& at) { held = dao::OpenDatabase(path(at("gNew#.mdb"))); }},
      {"a backup", "NEW#.BAK", false,
       [&](const auto& at) { dao::BackupDatabase(path("gTalm.mdb"), path(at("NEW#.BAK")), pwd); }},
      {"a compacted copy", "GTALMX#.MDB", false,
       [&](const auto& at) { dao::CompactDatabase(path("gTalm.mdb"), path(at("GTALMX#.MDB")), pwd); }},
      {"an archive", "ARCHIVE#.MDB", false,
       [&](const auto& at) {
         dao::CopyDatabaseWithout(path("gTalm.mdb"), path(at("ARCHIVE#.MDB")), {"gItems"});
       }},
      {"a backup over the last", "NEW#.BAK", true,
       [&](const auto& at) { dao::BackupDatabase(path("gTalm.mdb"), path(at("NEW#.BAK")), pwd); }},
      {"a compaction in place", "gTalm.mdb", true,
       [&](const auto& at) { dao::CompactInPlace(path("gTalm.mdb"), path(at("GTALMY#.MDB")), pwd); }},
      {"a restore", "gTalm.mdb", true,
       [&](const auto& at) { dao::ReplaceDatabase(path("gTalm.mdb"), path(at("NEW#.BAK")), {"gItems"}); }},
  };
  for (const mode_t mask : testsupport::kUmasks) {
    const std::string n = testsupport::octal(mask);
    const auto at = [&](const char* name) { return vb::Replace(name, "#", n); };
    const testsupport::UmaskScope scope(mask);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " under umask " + n);
      const std::string file = path(at(c.file));
      if (c.replaces) {
        ASSERT_TRUE(testsupport::madeByAnother(file, 0660));
      }
      const long group = testsupport::groupOf(file);
      c.run(at);
      EXPECT_EQ(testsupport::modeOf(file), c.replaces ? 0660 : 0666 & ~mask);
      if (c.replaces) {
        EXPECT_EQ(testsupport::groupOf(file), group);
      }
    }
    held.Close();
    dao::detail::Engine::instance().detachUnused();
  }
}

}  // namespace
}  // namespace daotest
