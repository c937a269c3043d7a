// The file import window: reading the file, counting, the process log and its copy.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>

#include "bulk/frmFileImport.h"
#include "bulk/importfile.h"
#include "bulk_fixture.h"
#include "dao/engine.h"
#include "host/context.h"
#include "support/claimelsewhere.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/links.h"

namespace bulktest {
namespace {

class FileImport : public BulkTest {
 protected:
  FileImport() {
    // A clock that stands still: the run time does not depend on the machine's load.
    vb::setClock(
        [] { return vb::DateTime{vb::DateSerial(2025, 3, 10).serial + vb::TimeSerial(9, 30, 0).serial}; });
    items().Execute(
        "Insert into gWH (Warehouse, CostCenter, Locked, State) values ('MAIN', 'WH-CC', '0', '0')");
  }
  ~FileImport() override { vb::setClock({}); }
  bulk::frmFileImport& window() { return ui::form<bulk::frmFileImport>(); }
  std::string file(const std::string& bytes) {
    const std::string path = site.root() + "/import.csv";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  void run(const std::string& bytes, bool onlyErrors) {
    window().text("Text1").setText(file(bytes));
    window().check("Check1").setValue(onlyErrors ? 1 : 0);
    window().fire("Command13", "Click");
  }
  std::vector<std::string> logLines() {
    std::vector<std::string> out;
    ui::ListBox& l = window().list("List1");
    for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i));
    return out;
  }
  // The entries between the opening headings ("File successfully opened." the last) and the
  // summary.
  std::vector<std::string> body() {
    std::vector<std::string> all = logLines();
    return {all.begin() + 7, all.end() - 3};
  }
};

const std::string kGood = "P-1,Belt,BELT,CC,5,2,EA,MAIN,A1,1,2,10";

// Another program importing an inventory file into the site: a run here is refused with the reason
// and imports nothing; once that program's run has ended, a run imports.
TEST_F(FileImport, OneImportAtATimeAcrossTheSite) {
  testsupport::ClaimElsewhere other([] { return host::BatchClaim::ofSite(bulk::FileImportJob); });
  boxes.answer(ui::vbOK);
  run(kGood, false);
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "Import Not Started");
  const std::string& prompt = boxes.transcript()[0].prompt;
  EXPECT_EQ(prompt.rfind("Another program is importing an inventory file into this site (TESTER on ", 0), 0u);
  EXPECT_TRUE(prompt.ends_with("). Nothing was imported. Try again once it has ended.")) << prompt;
  EXPECT_TRUE(logLines().empty());
  EXPECT_TRUE(column(items(), "Select Item from gItems").empty());
  other.end();
  run(kGood, false);
  EXPECT_EQ(column(items(), "Select Item from gItems"), std::vector<std::string>{"P-1"});
}

// The import's claim removed while it runs (its lock file deleted by a user or a folder-sync
// tool, here once record #2 is in): the run stops before its next batch of records and says why,
// so that it never goes on beside another import, which may now claim the site.
TEST_F(FileImport, ARunWhoseClaimWasRemovedStopsBeforeItsNextBatch) {
  bulk::importBatchLimit() = {.records = 1};
  const std::string lockFile = dao::resolvePath(host::ctx().DataPath + "\\.FILEIMPORT.ldb");
  QTimer removal;
  QObject::connect(&removal, &QTimer::timeout, [&] {
    const std::vector<std::string> all = logLines();
    if (std::any_of(all.begin(), all.end(),
                    [](const std::string& e) { return e.find("record #2...") != std::string::npos; })) {
      EXPECT_TRUE(std::filesystem::remove(lockFile));
      removal.stop();
    }
  });
  removal.start(0);
  run("P-1,Belt,BELT,CC,5,2,EA,MAIN,A1,1,2,10\r\nP-2,Belt,BELT,CC,5,2,EA,MAIN,A1,1,2,10\r\n"
      "P-3,Belt,BELT,CC,5,2,EA,MAIN,A1,1,2,10\r\nP-4,Belt,BELT,CC,5,2,EA,MAIN,A1,1,2,10\r\n",
      false);
  bulk::importBatchLimit() = {};
  const std::vector<std::string> lines = body();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(),
            "  >The lock file " + lockFile +
                ", which keeps other programs from importing an inventory file into this site "
                "meanwhile, was removed or replaced while this run held it. The import stopped "
                "before record #3; the records from there on were not imported. [ERROR] -> Line "
                "#2 - Item: P-2");
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& e) { return e.find("processing - record #3") != std::string::npos; }),
            0);
  EXPECT_EQ(column(items(), "Select Item from gItems order by Item"),
            (std::vector<std::string>{"P-1", "P-2"}));
  EXPECT_FALSE(std::filesystem::exists(lockFile));
}

TEST_F(FileImport, EveryLineIsCountedAndLogged) {
  // A mark at the start, an apostrophe, a line of 11 fields, an empty line, a lone LF inside a
  // line, and a final line break that makes no record.
  run("\xEF\xBB\xBF" + kGood +
          "\r\nP-2,Bob's belt,BELT,CC,5,2,EA,MAIN,A1,1,2,10\r\nP-3,1,2,3,4,5,6,7,8,9,10\r\n\r\n"
          "P-4,a\nb,BELT,CC,5,2,EA,MAIN,A1,1,2,10\r\n",
      true);
  EXPECT_EQ(window().label("txtGood").Caption(), "3");
  EXPECT_EQ(window().label("txtBad").Caption(), "2");
  EXPECT_EQ(body(), (std::vector<std::string>{
                        "  >Invalid record - record #3 - Invalid structure. [ERROR] -> Line #3 - Item: P-3",
                        "  >Invalid record - record #4 - Invalid structure. [ERROR] -> Line #4 - Item: ",
                    }));
  EXPECT_EQ(column(items(), "Select [Desc] from gItems order by Item"),
            (std::vector<std::string>{"Belt", "Bob`s belt", "a\nb"}));
  const std::vector<std::string> all = logLines();
  EXPECT_EQ(all[0], "Business Logic v.1.1 07/17/2013");
  EXPECT_EQ(all[1], std::string(99, '-'));
  EXPECT_EQ(all[2].rfind("* Starting file import @ ", 0), 0u);
  EXPECT_EQ(all[4], "  Checking Dravlin accessibility...");
  EXPECT_EQ(all[5], "  Dravlin successfully linked. [OK]");
  EXPECT_EQ(all[6], "  File successfully opened. [OK]");
  EXPECT_NE(all[all.size() - 2].find(" - Run Time: <1 second(s)."), std::string::npos);
  // Colours by kind: an error entry light red, a heading white, the start line grey.
  ui::ListBox& l = window().list("List1");
  EXPECT_EQ(l.ItemData(7), 0x0000FF);
  EXPECT_EQ(l.ItemData(0), 0xFFFFFF);
  EXPECT_EQ(l.ItemData(2), 0xC0C0C0);
}

TEST_F(FileImport, MoreThanErrorsWhenTheBoxIsClear) {
  host::ctx().DravlinDataPath = "";
  run(kGood + "\r\n" + kGood, false);
  EXPECT_EQ(logLines()[5], "  Dravlin successfully not linked. [ERROR] -> Line # - Item: ");
  EXPECT_EQ(body(), (std::vector<std::string>{
                        "  >Valid structure; processing - record #1... [OK]",
                        "     - Created new item. [OK]",
                        "     - Created new stock location. [OK]",
                        "  >Valid structure; processing - record #2... [OK]",
                        "     - Quantities and costs match; these items were not updated. [OK]",
                    }));
  // The next run's opening error shows the last line read.
  window().text("Text1").setText(site.root() + "/none.csv");
  window().fire("Command13", "Click");
  EXPECT_EQ(logLines()[5], "  Dravlin successfully not linked. [ERROR] -> Line #2 - Item: P-1");
  EXPECT_EQ(logLines()[6], "  File could not be opened; import aborted. [ERROR] -> Line #2 - Item: P-1");
  window().fire("Command31", "Click");
  const std::string copied = ui::ClipboardText();
  EXPECT_EQ(copied.substr(copied.size() - 2), "\r\n");
  EXPECT_EQ(copied.find("Business Logic v.1.1 07/17/2013\r\n"), 0u);
}

TEST_F(FileImport, TheFileChoiceTakesCsvFilesOnly) {
  window().text("Text1").setText("kept");
  ui::BoxScript script;
  script.answerFile("/data/stock.xlsx").answer(ui::vbOK).cancelDialog().answerFile("/data/Stock.csv");
  for (int i = 0; i < 3; ++i) window().fire("Command1", "Click");
  ASSERT_EQ(script.transcript().size(), 4u);
  EXPECT_EQ(script.transcript()[1].prompt, "Invalid template format selected.");
  EXPECT_EQ(script.transcript()[1].title, "Invalid Selection");
  EXPECT_EQ(window().text("Text1").Text(), "/data/Stock.csv");
  window().text("Text1").setText(" ");
  window().fire("Command13", "Click");
  EXPECT_EQ(window().list("List1").ListCount(), 0);
}

// A name that is no file to read ends the run with an error entry that says why; the window
// and the program go on.
TEST_F(FileImport, OnlyARegularFileOfBoundedSizeIsRead) {
  const std::string folder = site.root() + "/a folder.csv", pipe = site.root() + "/pipe.csv",
                    large = site.root() + "/large.csv";
  std::filesystem::create_directory(folder);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // opening it must not wait for a writer
  std::ofstream(large) << kGood;
  std::filesystem::resize_file(large, bulk::kImportFileLimit + 1);  // sparse: nothing is written
  const std::string notAFile =
      "  Not a file (a folder or a device); import aborted. [ERROR] -> Line # - Item: ";
  struct Case {
    std::string path, entry;
  };
  std::vector<Case> cases{
      {folder, notAFile},
      {"/dev/zero", notAFile},
      {pipe, notAFile},
      {large, "  File is larger than 64 MB; import aborted. [ERROR] -> Line # - Item: "},
      {site.root() + "/none.csv", "  File could not be opened; import aborted. [ERROR] -> Line # - Item: "},
  };
  // A link that another member of a shared folder's group planted into it, and one in a folder of
  // hers put in another's place: not followed, the reason in the entry.
  if (::geteuid() == 0) {
    namespace fs = std::filesystem;
    const std::string shared = site.root() + "/shared", good = site.root() + "/good.csv";
    std::ofstream(good) << kGood;
    for (const auto& [name, owner] : {std::pair{shared, 64101u}, std::pair{shared + "/hers", 64102u}}) {
      fs::create_directories(name);
      ASSERT_EQ(::chown(name.c_str(), owner, owner), 0);
      ASSERT_EQ(::chmod(name.c_str(), 02775), 0);
    }
    for (const std::string& link : {shared + "/planted.csv", shared + "/hers/swapped.csv"}) {
      fs::create_symlink(good, link);
      ASSERT_EQ(::lchown(link.c_str(), 64102, 64102), 0);
      const std::optional<vb::RefusedLink> refused = vb::refusedLink(link);
      ASSERT_TRUE(refused);
      cases.push_back({link, "  File could not be opened (" + vb::refusalReason(*refused) +
                                 "); import aborted. [ERROR] -> Line # - Item: "});
    }
  }
  for (const auto& c : cases) {
    window().text("Text1").setText(c.path);
    window().fire("Command13", "Click");
    const std::vector<std::string> all = logLines();
    ASSERT_EQ(all.size(), 10u) << c.path;
    EXPECT_EQ(all[6], c.entry) << c.path;
    EXPECT_EQ(all[8].rfind("* Ending file import @ ", 0), 0u) << c.path;
    EXPECT_EQ(window().label("txtBad").Caption(), "0");
  }
  EXPECT_TRUE(column(items(), "Select Item from gItems").empty());
}

TEST(ImportText, AnsiBytesAndMarksAreReadAsTheImportReadsThem) {
  EXPECT_EQ(bulk::cleanImportText("\xEF\xBB\xBF"
                                  "caf\xC3\xA9's"),
            "caf\xC3\xA9`s");
  EXPECT_EQ(bulk::cleanImportText("caf\xE9 \x80 \xEF\xBB\xBF x\xFF"), "caf\xC3\xA9 \xE2\x82\xAC  x");
}

}  // namespace
}  // namespace bulktest

namespace bulktest {
namespace {

// The data files of the site and the equipment add-in's saved and put back, for a second run
// from the same start.
class BatchedImport : public FileImport {
 protected:
  ~BatchedImport() override { bulk::importBatchLimit() = {}; }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    for (const char* f : {"gTalm.mdb", "gCtrl.mdb", "gXact.mdb"}) out.push_back(site.dataPath() + "/" + f);
    out.push_back(dao::resolvePath(host::ctx().DravlinDataPath + "/gEInfo.mdb"));
    return out;
  }
  void save() {
    std::filesystem::create_directories(site.root() + "/saved");
    int n = 0;
    for (const std::string& f : files())
      std::filesystem::copy_file(f, site.root() + "/saved/" + std::to_string(n++));
  }
  void restore() {
    ui::destroyForms();
    dao::detail::Engine::instance().detachUnused();
    int n = 0;
    for (const std::string& f : files())
      std::filesystem::copy_file(site.root() + "/saved/" + std::to_string(n++), f,
                                 std::filesystem::copy_options::overwrite_existing);
  }
  // A statement of the item file's own SQL (a trigger), as another program would run it.
  void native(const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((site.dataPath() + "/gTalm.mdb").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  struct Outcome {
    std::vector<std::string> items, lots, log, lookups, entries;
    std::string good, bad;
  };
  // The item types, units and cost centers.
  std::vector<std::string> lookups() {
    std::vector<std::string> out = column(items(), "Select Type from ItemType order by Type");
    for (const char* sql :
         {"Select Unit from Units order by Unit", "Select Account from CostCenters order by Account"})
      for (std::string& value : column(equipment(), sql)) out.push_back(std::move(value));
    return out;
  }
  Outcome outcome() {
    const auto rows = [](dao::Database db, const std::string& sql) {
      std::vector<std::string> out;
      for (dao::Recordset rs = db.OpenRecordset(sql); !rs.EOF_(); rs.MoveNext()) {
        std::string row;
        for (int c = 0; c < rs.fieldCount(); ++c) {
          const vb::Variant v = rs[c].Value();
          row += (v.isNull() ? std::string("(null)") : vb::CStr(v)) + "|";
        }
        out.push_back(row);
      }
      return out;
    };
    return {rows(items(), "Select Item, [Desc], ItemType, CostCenter, Cost from gItems order by Item"),
            rows(items(), "Select * from Inventory order by InvID"),
            rows(log(), "Select * from Trans order by txID"),
            lookups(),
            logLines(),
            window().label("txtGood").Caption(),
            window().label("txtBad").Caption()};
  }
};

// Records refused by their checks, records whose statements fail (one undoing only its statement,
// one undoing the whole transaction of the batch, both after adding lookup values that later
// records use) and good records around them, some of an item charged to its warehouse: batched,
// the run leaves the same items, lots, log rows, lookup lists and entries as with a transaction
// per record.
TEST_F(BatchedImport, GivesTheSameRowsAndEntriesAsOneTransactionPerRecord) {
  native(
      "CREATE TRIGGER failOne BEFORE INSERT ON Inventory WHEN new.Item = 'P-ERR' BEGIN SELECT RAISE(ABORT, "
      "'disk "
      "I/O error'); END");
  native(
      "CREATE TRIGGER failAll BEFORE INSERT ON Inventory WHEN new.Item = 'P-RB' BEGIN SELECT RAISE(ROLLBACK, "
      "'disk I/O error'); END");
  items().Execute("Insert into gItems (Item, UseWHCC, Cost) values ('P-W', 'YES', '2.00')");
  items().Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('P-W', 'MAIN', 'A1', '1.0')");
  std::string file;
  for (int n = 0; n < 30; ++n) {
    const std::string i = std::to_string(n);
    switch (n % 10) {
      case 3:
        file += "P-ERR,Fails,GEAR,CC-" + i + ",5,2,BOX,MAIN,A1,1,2,10\r\n";
        break;
      case 4:
        file += "P-G" + i + ",Gear,GEAR,CC-" + std::to_string(n - 1) + ",5,2,BOX,MAIN,A1,1,2,10\r\n";
        break;
      case 5:
        file += "P-" + i + ",Bad,BELT,CC,-1,2,EA,MAIN,A1,1,2,10\r\n";
        break;  // refused
      case 6:
        file += "P-" + i + ",short\r\n";
        break;  // invalid
      case 7:
        file +=
            "P-W,Charged to the warehouse,BELT,CC," + std::to_string(n / 10 + 2) + ",2,EA,MAIN,A1,1,2,10\r\n";
        break;
      case 8:
        file += n == 18 ? "P-RB,Undoes all,HOSE,CC,5,2,FT,MAIN,A1,1,2,10\r\n" : kGood + "\r\n";
        break;
      default:
        file += "P-" + std::to_string(n % 4) + ",Part " + i + ",BELT,CC," + std::to_string(n % 7) +
                ",2,EA,MAIN,A" + std::to_string(n % 2) + ",1,2,10\r\n";
    }
  }
  save();
  bulk::importBatchLimit() = {.records = 1};
  run(file, false);
  const Outcome single = outcome();
  EXPECT_EQ(single.bad, "10");
  EXPECT_FALSE(single.log.empty());
  EXPECT_NE(std::find_if(single.log.begin(), single.log.end(),
                         [](const std::string& row) { return row.find("|WH-CC|") != std::string::npos; }),
            single.log.end());
  for (const char* value : {"GEAR", "BOX", "CC-3", "CC-13"})
    EXPECT_NE(std::find(single.lookups.begin(), single.lookups.end(), value), single.lookups.end()) << value;
  for (std::size_t records : {4, 500}) {
    restore();
    bulk::importBatchLimit() = {.records = records, .time = std::chrono::hours(1)};
    run(file, false);
    const Outcome batched = outcome();
    EXPECT_EQ(batched.items, single.items) << records;
    EXPECT_EQ(batched.lots, single.lots) << records;
    EXPECT_EQ(batched.log, single.log) << records;
    EXPECT_EQ(batched.lookups, single.lookups) << records;
    EXPECT_EQ(batched.entries, single.entries) << records;
    EXPECT_EQ(batched.good + "/" + batched.bad, single.good + "/" + single.bad) << records;
  }
}

}  // namespace
}  // namespace bulktest
