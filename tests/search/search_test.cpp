// The item search, the multiple-site search, the bar-code window and the item-number prompt.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "browser/onhand.h"
#include "catalog/lookupstate.h"
#include "host/context.h"
#include "schema/install.h"
#include "search/frmBarCode.h"
#include "search/frmMultiSearch.h"
#include "search/frmSearch.h"
#include "search/frmSearchItem.h"
#include "search/searchstate.h"
#include "search/showitem.h"
#include "shared/receiptdate.h"
#include "support/hostfolder.h"
#include "support/mainstandin.h"
#include "support/paste.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/dates.h"

namespace {

// The iterator does not go into subfolders, so the data files land side by side in the target.
// Files already there are overwritten, which lets a folder that holds data be filled without an
// error.
void copyTemplate(const std::string& folder) {
  std::filesystem::create_directories(folder);
  for (const auto& entry : std::filesystem::directory_iterator(testsupport::TempSite::shared().dataPath()))
    std::filesystem::copy_file(entry.path(), std::filesystem::path(folder) / entry.path().filename(),
                               std::filesystem::copy_options::overwrite_existing);
}

// Each test gets a site of its own, filled from the shared template, so rows added or tables
// dropped here stay out of the template. K40, BIN9 and GASKET stand in no item row, which lets a
// test tell a hit in the supplier, stock or relation table from one in the catalogue.
class SearchTest : public ::testing::Test {
 protected:
  SearchTest() : templateFiles(testsupport::TempSite::shared()) {
    copyTemplate(site.dataPath());
    host::HostContext& c = host::ctx();
    c.RetryLimit = 2;
    c.HostLogPath = site.root();
    dao::Database db = site.open("gTalm.mdb");
    const char* items[][5] = {{"PUMP-100", "Centrifugal pump", "PUMPS", "NO", "FIFO"},
                              {"SEAL-7", "Seal kit", "SEALS", "YES", "NONE"},
                              {"IMP-3", "", "PUMPS", "YES", "FIFO"},
                              {"OR-40", "O`ring 40", "SEALS", "YES", "FIFO"}};  // stored with a backquote
    for (const auto& i : items)
      db.Execute("Insert into gItems (Item, [Desc], ItemType, Consigned, StockMeth) values (?, ?, ?, ?, ?)",
                 {i[0], i[1], i[2], i[3], i[4]});
    db.Execute("Insert into MfgVend (mItem, Type, CompName, Model) values ('IMP-3', '1', 'ACME', 'K40')");
    // Two lots in two warehouses: the site's on hand for SEAL-7 is 4.0 + 6.5 = 10.5, the figure
    // EverySiteOfTheHostIsSearched expects.
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('SEAL-7', 'MAIN', 'BIN9', "
        "'4.0')");
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('SEAL-7', 'EAST', 'B1', '6.5')");
    db.Execute("Insert into Relations (Parent, Child, Qty) values ('PUMP-100', 'GASKET-2', '1.0')");
    // The main window's entries carry the descriptions in capitals while the search lists them as
    // stored, so finding the entry for a result cannot rest on equal text: "SEAL-7: Seal kit" has
    // to lead to "SEAL-7: SEAL KIT".
    main.window.entries({"IMP-3: ", "OR-40: O`RING 40", "PUMP-100: CENTRIFUGAL PUMP", "SEAL-7: SEAL KIT"});
  }
  // The body runs before the members are destroyed, so the forms go while the main window, the box
  // script and the site still exist. Forms and search state outlive a fixture, and what one test
  // left would otherwise reach the next.
  ~SearchTest() override {
    ui::destroyForms();
    search::resetSearchState();
  }
  // Runs one search through the window's own click handler and returns the listed lines. The form
  // is the same object from call to call while it stays loaded, so the three checks are cleared
  // first; one left from an earlier search would otherwise widen this one.
  std::vector<std::string> search(const std::string& phrase, std::initializer_list<const char*> checks = {}) {
    search::frmSearch& w = ui::form<search::frmSearch>();
    for (const char* c : {"Check1", "Check2", "Check3"}) w.check(c).setValue(0);
    for (const char* c : checks) w.check(c).setValue(1);
    w.text("Text1").setText(phrase);
    w.Command1_Click();
    return w.list("List1").items();
  }
  std::vector<std::string> shown() const {
    std::vector<std::string> out;
    for (const ui::ShownBox& b : boxes.transcript()) out.push_back(b.title + "|" + b.prompt);
    return out;
  }

  const testsupport::TempSite& templateFiles;
  testsupport::TempSite site{testsupport::TempSite::Layout::Empty};
  testsupport::RegisteredMain main;
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

TEST_F(SearchTest, ThePhraseIsFoundInAnyCatalogueFieldWhateverItsCase) {
  const struct {
    const char* phrase;
    std::vector<std::string> found;
    const char* count;
  } cases[] = {
      {"", {"IMP-3: ", "OR-40: O`ring 40", "PUMP-100: Centrifugal pump", "SEAL-7: Seal kit"}, "4 Matches."},
      {"o'ring", {"OR-40: O`ring 40"}, "1 Match."},  // typed as the editors store it
      {"no", {"PUMP-100: Centrifugal pump", "SEAL-7: Seal kit"}, "2 Matches."},  // Consigned NO, NONE
      {"kit", {"SEAL-7: Seal kit"}, "1 Match."},
      {"KIT ", {}, "0 Matches."},  // a trailing blank is part of the phrase
      {"acme", {}, "0 Matches."},
  };
  search::frmSearch& w = ui::form<search::frmSearch>();
  EXPECT_EQ(w.label("Label4").Caption(), "0 Matches");
  for (const auto& c : cases) {
    EXPECT_EQ(search(c.phrase), c.found) << c.phrase;
    EXPECT_EQ(w.label("Label4").Caption(), c.count) << c.phrase;
    EXPECT_EQ(w.text("Text1").Text(), "");
  }
  EXPECT_FALSE(w.button("Command4").Visible());  // no site folder
}

// Each check adds one table to the search, and a hit there lists the catalogue item it belongs to:
// GASKET-2 is the child in a relation, and its parent PUMP-100 is listed. With Check1 and Check2
// on but not Check3, gasket finds nothing.
TEST_F(SearchTest, TheOptionalTestsLookInSuppliersStockAndRelations) {
  EXPECT_EQ(search("k40", {"Check1"}), (std::vector<std::string>{"IMP-3: "}));
  EXPECT_EQ(search("bin9", {"Check2"}), (std::vector<std::string>{"SEAL-7: Seal kit"}));
  EXPECT_EQ(search("gasket", {"Check3"}), (std::vector<std::string>{"PUMP-100: Centrifugal pump"}));
  EXPECT_EQ(search("gasket", {"Check1", "Check2"}), (std::vector<std::string>{}));
}

TEST_F(SearchTest, AResultIsShownInTheMainWindowAndTheWindowDetaches) {
  search("kit");
  // Narrowed before the result is chosen, so that filtersReset can show that the choice itself
  // lifted the filters.
  main.window.narrow();
  search::frmSearch& w = ui::form<search::frmSearch>();
  w.list("List1").setListIndex(0);
  w.List1_Click();
  EXPECT_TRUE(main.window.filtersReset());
  EXPECT_FALSE(main.window.picture("Picture39").Visible());
  EXPECT_TRUE(main.window.button("Command53").Enabled());
  EXPECT_EQ(main.window.list("List2").Text(), "SEAL-7: SEAL KIT");
  EXPECT_TRUE(w.isLoaded());

  w.Command2_Click();
  EXPECT_TRUE(w.Visible());
  EXPECT_TRUE(w.TopMost());
  EXPECT_FALSE(w.button("Command2").Enabled());
  EXPECT_TRUE(w.list("List1").items().empty());
}

// The host's site list: gSiteCfg rows (id, folder, add-in) and gSites names.
void writeHostSites(const std::string& host, const std::vector<std::array<std::string, 3>>& configured,
                    const std::vector<std::pair<int, std::string>>& names) {
  std::filesystem::create_directories(host);
  dao::Database sdat = dao::CreateDatabase(host + "\\g_sdat.mdb", dao::databasePassword());
  // SiteID is text here and a number in gSites, so giving a folder its site name means matching
  // "1" with 1.
  sdat.Execute("Create Table gSiteCfg (SiteID Text(10), Location Text(255), gAddin Text(50))");
  sdat.Execute("Create Table gSites (SiteID Long, SiteName Text(50))");
  for (const auto& [id, folder, addIn] : configured)
    sdat.Execute("Insert into gSiteCfg values (?, ?, ?)", {id, folder, addIn});
  for (const auto& [id, name] : names) sdat.Execute("Insert into gSites values (?, ?)", {id, name});
  sdat.Close();
  host::ctx().HostSysPath = host;
}

TEST_F(SearchTest, EverySiteOfTheHostIsSearched) {
  const std::string host = site.root() + "/host", east = site.root() + "/east";
  copyTemplate(east);
  dao::Database e = shared::openDataFile(east, "gTalm.mdb");
  e.Execute("Insert into gItems (Item, [Desc]) values ('SEAL-9', 'Seal ring')");
  e.Close();
  // Sites 1 and 2 are searched. Site 3 has a blank folder and site 4 another add-in; site 4 shares
  // the folder of site 2, so SEAL-9 would be listed twice if it were searched too. Site 2 has no
  // row in gSites and appears as [Unknown].
  writeHostSites(host,
                 {{"1", site.dataPath(), "Tallimar"},
                  {"2", east, "Tallimar"},
                  {"3", "  ", "Tallimar"},
                  {"4", east, "Other"}},
                 {{1, "North Plant"}});

  search::frmMultiSearch& w = ui::form<search::frmMultiSearch>();
  w.text("Text1").setText("seal");
  w.check("Check4").setValue(1);
  w.Command2_Click();
  // OR-40 is found by its type, SEALS, as neither its number nor its description holds the phrase.
  // It has no lots, nor has SEAL-9, so both show 0.0. The lines do not follow the order of the
  // sites: [Unknown] is site 2 and comes first.
  EXPECT_EQ(w.list("List1").items(), (std::vector<std::string>{"[Unknown] :: (0.0) -- SEAL-9: Seal ring",
                                                               "North Plant :: (0.0) -- OR-40: O`ring 40",
                                                               "North Plant :: (10.5) -- SEAL-7: Seal kit"}));
  EXPECT_EQ(w.label("Label4").Caption(), "3 Matches.");
  EXPECT_FALSE(w.label("Label3").Visible());

  std::filesystem::remove_all(east);  // a site that cannot be opened fails the search
  boxes.answer(ui::vbOK);
  w.text("Text1").setText("seal");
  w.Command2_Click();
  ASSERT_EQ(shown().size(), 1u);
  // rfind from position 0 gives 0 when the text starts with these words; what follows the bracket
  // is left unchecked.
  EXPECT_EQ(shown()[0].rfind("VM264 : Retrieval Error|Could not update database.\r\n(", 0), 0u);
  EXPECT_EQ(w.label("Label4").Caption(), "3 Matches.");
  EXPECT_FALSE(w.label("Label3").Visible());  // the busy notice does not stay after a failure
  EXPECT_FALSE(w.picture("Picture4").Visible());
}

// Each site's line tells the item's on hand as that site's main window shows it: the stock that
// can be issued there, expired lots counted only where that site lets a check-out take them.
TEST_F(SearchTest, EachSiteTellsTheOnHandItsMainWindowShows) {
  const std::string host = site.root() + "/host", east = site.root() + "/east";
  copyTemplate(east);
  const std::string longAgo = "01/10/2020 09:00:00 AM";
  // Taken from today so that the lot stays within the item's 30 days whenever the test runs; the
  // other date is fixed and long past them.
  const std::string lately = shared::receiptDateText(vb::DateAdd("d", -2, vb::Now()));
  const auto stock = [&](dao::Database db, const std::vector<std::pair<const char*, std::string>>& lots) {
    db.Execute("Insert into gItems (Item, [Desc], Expires, DAR) values ('LUB-EP2', 'Grease', 'YES', 30)");
    for (const auto& [qty, received] : lots)
      db.Execute(
          "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived) values ('LUB-EP2', "
          "'MAIN', 'A1', ?, ?)",
          {qty, received});
  };
  stock(site.open("gTalm.mdb"), {{"64", longAgo}});  // all expired
  // East holds 20 expired and 11 fresh. With A12 set there both count, 20 + 11 = 31.0; without it
  // the line would read 11.0. North leaves A12 as the template has it, and its 64 expired count as
  // 0.0.
  stock(shared::openDataFile(east, "gTalm.mdb"), {{"20", longAgo}, {"11", lately}});
  shared::openDataFile(east, "gCtrl.mdb").Execute("Update Controls set A12 = 1");
  writeHostSites(host, {{"1", site.dataPath(), "Tallimar"}, {"2", east, "Tallimar"}},
                 {{1, "North Plant"}, {2, "East Plant"}});
  EXPECT_EQ(browser::onHandTotal("LUB-EP2"), 0.0);  // the main window of this site

  search::frmMultiSearch& w = ui::form<search::frmMultiSearch>();
  testsupport::click(w.check("Check4"));
  ASSERT_EQ(w.check("Check4").Value(), 1);
  w.text("Text1").setText("lub-ep2");
  testsupport::click(w.button("Command2"));
  EXPECT_EQ(w.list("List1").items(), (std::vector<std::string>{"East Plant :: (31.0) -- LUB-EP2: Grease",
                                                               "North Plant :: (0.0) -- LUB-EP2: Grease"}));
}

TEST_F(SearchTest, AFailedItemSearchIsLoggedAndShown) {
  site.open("gTalm.mdb").Execute("Drop table gItems");
  boxes.answer(ui::vbOK);
  EXPECT_EQ(search("kit"), std::vector<std::string>{});
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_EQ(shown()[0].rfind("VM124 : Retrieval Error|Could not retrieve data from database.\r\n(", 0), 0u);
  EXPECT_FALSE(ui::form<search::frmSearch>().label("Label3").Visible());
  EXPECT_NE(testsupport::hostLogFileText(site.root()).find("ERROR: VM124 : Retrieval Error"),
            std::string::npos);
}

TEST_F(SearchTest, TheBarCodeWindowShowsTheScannedItem) {
  search::frmBarCode& w = ui::form<search::frmBarCode>();
  for (const int key : {'|', ':', '\''}) {
    ui::EventArgs e;
    e.KeyAscii = key;
    w.fire("Text1", "KeyPress", e);
    EXPECT_EQ(e.KeyAscii, 0);
  }
  boxes.answer(ui::vbOK);
  // setText goes past the key filter, so the click handler meets an apostrophe: the text is
  // trimmed, put in capitals and given a backquote, O`RING. That is no item number, since the ring
  // is OR-40, so the box is emptied and the window stays open for another scan.
  w.text("Text1").setText(" o'ring ");
  w.Command1_Click();
  EXPECT_EQ(shown(), (std::vector<std::string>{"Item Not Found|Item (Part Number) O`RING does not exist."}));
  EXPECT_EQ(w.text("Text1").Text(), "");
  EXPECT_TRUE(w.isLoaded());

  main.window.narrow();
  w.text("Text1").setText(" seal-7");
  ui::EventArgs enter;
  enter.KeyAscii = 13;
  w.fire("Text1", "KeyPress", enter);
  EXPECT_FALSE(w.isLoaded());
  EXPECT_TRUE(main.window.filtersReset());
  EXPECT_EQ(main.window.list("List2").Text(), "SEAL-7: SEAL KIT");
}

TEST_F(SearchTest, TheItemPromptHandsBackWhatWasTyped) {
  // Trimmed, and apostrophes as the stored texts hold them.
  const std::pair<const char*, const char*> cases[] = {{"  pump-100 ", "pump-100"},
                                                       {"o'ring-40", "o`ring-40"}};
  for (const auto& [typed, handed] : cases) {
    // The answer is registered before the call, because PromptForItem returns when the prompt is
    // already gone. The copy typed = typed is needed because a lambda cannot capture a structured
    // binding by plain name before C++20.
    modals.on("frmSearchItem", [typed = typed](ui::Form& f) {
      f.text("Text1").setText(typed);
      ui::EventArgs enter;
      enter.KeyCode = 13;
      f.fire("Text1", "KeyDown", enter);
    });
    // Letter case is kept, unlike in the bar-code window: pump-100 comes back in small letters.
    EXPECT_EQ(search::PromptForItem(), handed) << typed;
  }
  modals.on("frmSearchItem", [](ui::Form& f) {
    EXPECT_EQ(f.Caption(), "Search");
    EXPECT_EQ(f.label("Label5").Caption(), "Enter Search Phrase:");
    f.fire("Command2", "Click");
  });
  EXPECT_EQ(search::PromptForItem("Search", "Enter Search Phrase:"), "");
}

}  // namespace
