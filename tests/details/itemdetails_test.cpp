// The main window's detail pane for the selected item: its fields and marks, the cost rule, the
// stock figures, and the pane kept as it was for an item without a row or a failing database.
#include "details/itemdetails.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "browser/browserstate.h"
#include "browser/onhand.h"
#include "catalog/lookupvalues.h"
#include "details/detailsstate.h"
#include "host/context.h"
#include "host/settings.h"
#include "host/startup.h"
#include "mainwindow/frmMain.h"
#include "registry/registry.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/colour.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace {

// Checks how a selected list entry fills the main window's detail pane. A test writes rows to a
// temporary database, show() selects an entry of the form "KEY: DESCRIPTION" and calls
// ShowItemDetails, and the test reads back texts, captions and colours. The result also depends on
// shared settings, such as the user level, option flags, date format and capacity limits, which
// the fixture sets and its destructor clears. The window lives through the whole test, so what one
// show() leaves behind is there for the next, and some tests rely on that.
class ItemDetails : public ::testing::Test {
 protected:
  ItemDetails() {
    // Registry data goes to a file in the test's own directory, which disappears with the fixture.
    registry::setStoreFile(dir.filePath("registry.conf").toStdString());
    // An empty hook, so code that calls it to end the program comes back to the test.
    host::startup().Hooks.EndProgram = [] {};
    host::HostContext& c = host::ctx();
    c.UserLevel = "1";
    c.MonthFirst = true;
    c.DateFormat = "DD/MM/YYYY";
    // Must stay longer than 30 characters, because the cost test writes to index 30 directly.
    c.OptionFlags = std::string(56, '0');
    c.RetryLimit = 2;
    // The limits are percentages: 25.8% lies between 25 and 100 and so takes the OK colour. The
    // colours are given as text, in hexadecimal or decimal form, and "&HC000&" is read back in the
    // tests as 0xC000.
    host::settings().CapLow = 25;
    host::settings().CapHigh = 100;
    host::settings().CapBgOK = "&HC000&";
    host::settings().CapBgLow = "&HFFFF&";
    host::settings().CapBgHigh = "255";
    // A box that no test has answered counts as a failure, so tests without boxes need no check of
    // their own.
    boxes.onUnexpected([](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected box: " << b.title; });
    // The main window's wiring: a movement refreshes the item's stock figures.
    browser::state().Services.RefreshStockFigures = details::RefreshStockFigures;
  }
  // The window goes before the state its code reads is reset, and the registry file is let go
  // before the member dir deletes it.
  ~ItemDetails() override {
    ui::destroyForms();
    browser::resetState();
    details::resetDetailsState();
    host::settings() = {};
    host::startup() = {};
    registry::setStoreFile("");
  }
  frmMain& w() { return ui::form<frmMain>(); }
  dao::Database items() { return site.open("gTalm.mdb"); }
  // The fixed values matter to the first test: its marks rest on the three flags, and the update
  // time is February 3, stored month first, so that swapping day and month shows. Description and
  // user are in mixed or lower case because the pane is expected to show capitals.
  void addItem(const std::string& item, const std::string& cost, const std::string& active,
               const std::string& expires = "NO", int dar = 0) {
    items().Execute(
        "Insert into gItems (Item, [Desc], Cost, Active, Expires, DAR, Consigned, UseWHCC, ROReq, "
        "LastUpdated, "
        "LastUpdatedBy) values (?, 'Drive belt', ?, ?, ?, ?, 'YES', 'no', '1', '02/03/2024 09:41:07 AM', "
        "'pat')",
        {item, cost, active, expires, dar});
  }
  // Quantities are stored as text, and an empty maxQty means the location states no capacity. The
  // default date is long past, which is harmless for items added with Expires "NO" but makes the
  // lot expired for a perishable one.
  void addLot(const std::string& item, const std::string& wh, const std::string& loc, const std::string& qty,
              const std::string& maxQty = "", const std::string& received = "01/01/2000 08:00:00 AM") {
    items().Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, MaxQty, DateReceived) values (?, ?, ?, "
        "?, ?, ?)",
        {item, wh, loc, qty, maxQty, received});
  }
  // Selects the entry as the list's Click would, then fills the pane.
  void show(const std::string& entry) {
    ui::ListBox& list = w().list("List2");
    // An entry that is already first is kept, so showing it again refills the pane without
    // rebuilding the list.
    if (list.ListCount() == 0 || list.List(0) != entry) {
      list.Clear();
      list.AddItem(entry);
    }
    list.setListIndex(0);
    // Only the window is passed, so the entry has to be selected before this call.
    details::ShowItemDetails(w());
  }
  std::string text(const char* box) { return w().text(box).Text(); }
  std::string caption(const char* label) { return w().label(label).Caption(); }

  QTemporaryDir dir;
  testsupport::TempSite site;
  ui::BoxScript boxes;
};

TEST_F(ItemDetails, FieldsMarksAndTheCostRule) {
  struct Case {
    const char* cost;
    bool a30;
    const char* level;
    int super;
    const char* shown;
  };
  // The cost shows at least two decimals and at most three: 12.5 becomes 12.50 and 12.3456 becomes
  // 12.346, while an empty cost stays empty rather than turning into 0.00. It is hidden only when
  // flag 30 is on for a level "1" user who is not a super user; either a super user or level "2"
  // lifts that.
  const Case cases[] = {
      {"12.5", false, "1", 0, "12.50"}, {"12.3456", false, "1", 0, "12.346"},
      {"", false, "1", 0, ""},          {"12.5", true, "1", 0, "(Hidden)"},
      {"12.5", true, "1", 1, "12.50"},  {"12.5", true, "2", 0, "12.50"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh key for each case, so every cost comes from its own row; the checks after the loop
    // see the sixth, AB-6.
    const std::string item = "AB-" + std::to_string(++n);
    addItem(item, c.cost, "YES");
    host::ctx().OptionFlags[30] = c.a30 ? '1' : '0';
    host::ctx().UserLevel = c.level;
    host::ctx().SuperUser = c.super;
    show(item + ": DRIVE BELT");
    EXPECT_EQ(text("Text9"), c.shown) << c.cost << c.a30 << c.level << c.super;
  }
  EXPECT_EQ(text("Text1"), "AB-6");
  EXPECT_EQ(text("Text3"), "DRIVE BELT");
  EXPECT_EQ(caption("Label29"), "03/02/2024");  // stored month first, shown in the host's format
  EXPECT_EQ(caption("Label42"), "PAT");
  EXPECT_TRUE(w().label("Label16").Visible());
  EXPECT_FALSE(w().label("Label17").Visible());
  EXPECT_TRUE(w().picture("picNoReq").Visible());
  EXPECT_EQ(caption("Label13"), " ACTIVE ");
  EXPECT_TRUE(w().picture("Picture11").Visible());
  // The timer runs after a successful fill; the failing database test expects it off.
  EXPECT_TRUE(w().timer("Timer2").Enabled());
  EXPECT_EQ(details::detailsState().CurrentImagePath, "");
}

// An item's picture in a folder whose name holds letters of any script, stored upper-cased as the
// picture window stores it, shows in the pane.
TEST_F(ItemDetails, PicturesInFoldersOfAnyLettersShow) {
  // Lower-casing the stored path would not always give the name back: the Greek final sigma shares
  // its capital with the ordinary sigma. The Japanese names have no case, so there only the
  // extension and the temporary folder differ.
  const char* const files[] = {"Bilder für Öl/ölfass.png", "Dépôt été/pièce ça.png", "фото/деталь.png",
                               "εικόνες/ρουλεμάν ς.png", "写真/部品.png"};
  int n = 0;
  for (const char* name : files) {
    SCOPED_TRACE(name);
    const std::string file = dir.filePath(QString::fromUtf8(name)).toStdString();
    // Saving an image does not create missing folders.
    QDir().mkpath(QFileInfo(QString::fromStdString(file)).path());
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(QString::fromStdString(file), "PNG"));
    const std::string item = "PIC-" + std::to_string(++n);
    addItem(item, "1", "YES");
    items().Execute("Update gItems set ImagePath = ? where Item = ?", {vb::UCase(file), item});
    show(item + ": DRIVE BELT");
    // The state keeps the path as stored, even though the file was found under another spelling.
    EXPECT_EQ(details::detailsState().CurrentImagePath, vb::UCase(file));
    EXPECT_EQ(w().image("Image3").Picture().size(), QSize(8, 6)) << "the picture, not the placeholder";
  }
}

TEST_F(ItemDetails, UsageBadgeAndAMissingRowKeepThePreviousItem) {
  addItem("AB-1", "1", "NO");
  addItem("AB-2", "1", "yes");  // not a state the badge knows
  show("AB-1: DRIVE BELT");
  EXPECT_EQ(caption("Label13"), " INACTIVE ");
  EXPECT_EQ(w().label("Label13").BackColor(), vb::RGB(255, 0, 0));
  show("AB-2: DRIVE BELT");
  EXPECT_EQ(text("Text1"), "AB-2");
  // Left over from AB-1: a state other than the exact "YES" or "NO" does not touch the badge,
  // although the other fields have moved on to AB-2.
  EXPECT_EQ(caption("Label13"), " INACTIVE ");
  // A lot without an item row, so the two sources disagree: fields come from the missing row,
  // stock figures from the key.
  addLot("GONE", "MAIN", "S1", "4");
  show("GONE: DELETED ITEM");
  EXPECT_EQ(text("Text1"), "AB-2");                 // the fields keep the former item's values
  EXPECT_EQ(caption("Label38"), "Locations: (1)");  // the stock figures are the selected key's
  EXPECT_TRUE(boxes.transcript().empty());
}

TEST_F(ItemDetails, StockFigures) {
  addItem("AB-1", "1", "YES");
  addLot("AB-1", "MAIN", "S1", "1.5", "10");
  addLot("AB-1", "MAIN", "S1", "2.25", "10");
  addLot("AB-1", "NORTH", "S1", "0.125", "5");  // the same location name in another warehouse
  addLot("AB-1", "NORTH", "S2", "0", "");       // a location without stock
  items().Execute("Insert into Relations (Parent, Child, Qty) values ('P1', 'AB-1', '1')");
  items().Execute(
      "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values ('AB-1', '5', 'W', 'x')");
  items().Execute(
      "Insert into Attach (PartNumber, AttachTitle, AttachPath, AttachPic) values ('AB-1', 'x', 'y', 1)");
  show("AB-1: DRIVE BELT");
  // 1.5 + 2.25 + 0.125 + 0.
  EXPECT_EQ(text("Text16"), "3.875");
  // Each location's maximum counts once however many lots it holds: 10 for MAIN/S1 and 5 for
  // NORTH/S1 make 15, and 3.875 / 15 is 25.8%. Adding the 10 for both lots would give 15.5%. The
  // empty maximum of S2 adds nothing.
  EXPECT_EQ(caption("lblCapacity"), "25.8%");
  EXPECT_EQ(w().label("lblCapacity").BackColor(), 0xC000);
  EXPECT_EQ(w().label("lblCapacity").ToolTipText(), "% of Capacity: 25.8%");
  EXPECT_EQ(text("Text13"), "1 RELATION");
  EXPECT_TRUE(w().button("Command29").Enabled());
  EXPECT_EQ(caption("Label34"), "N/A");
  EXPECT_EQ(caption("Label36"), "5.0");
  EXPECT_EQ(w().label("Label36").BackColor(), vb::RGB(200, 0, 0));
  // Location names are counted, not pairs with the warehouse: S1 appears in two warehouses but
  // counts once, and S2 counts although it holds nothing.
  EXPECT_EQ(caption("Label38"), "Locations: (2)");
  EXPECT_EQ(text("Text6"), "S1\r\nS2\r\n");
  EXPECT_FALSE(w().button("Command28").Picture().isNull());

  items().Execute("Delete from Relations");
  items().Execute("Delete from Inventory");
  items().Execute("Delete from InvReserved");
  w().text("Text1").setText("");
  show("AB-1: DRIVE BELT");
  EXPECT_EQ(text("Text13"), "NO RELATIONS");
  EXPECT_FALSE(w().button("Command29").Enabled());
  EXPECT_EQ(text("Text16"), "0.0");
  // Without lots there is no capacity to divide by, so the figure is N/A and not 0%.
  EXPECT_EQ(caption("lblCapacity"), "N/A");
  EXPECT_EQ(caption("Label36"), "0.0");
  EXPECT_EQ(caption("Label38"), "Locations: (0)");
  EXPECT_EQ(text("Text6"), "");
}

// A movement refreshes every figure it changes, not the on-hand box alone.
TEST_F(ItemDetails, AMovementRefreshesTheCapacityAndTheOtherStockFigures) {
  addItem("AB-1", "1", "YES");
  addLot("AB-1", "MAIN", "S1", "1.5", "10");
  show("AB-1: DRIVE BELT");
  ASSERT_EQ(caption("lblCapacity"), "15.0%");
  addLot("AB-1", "NORTH", "S2", "6", "10");  // a check-in to a new location
  items().Execute(
      "Insert into InvReserved (PartNumber, Quantity, WONumber, ReserveDate) values ('AB-1', '2', 'W', 'x')");
  // Called without a new show(): the other figures change only because this reaches
  // RefreshStockFigures through the service the fixture installed.
  browser::RefreshOnHandQty(w());
  EXPECT_EQ(text("Text16"), "7.5");
  // On hand 1.5 + 6 = 7.5, over two maximums of 10, gives 37.5%.
  EXPECT_EQ(caption("lblCapacity"), "37.5%");
  EXPECT_EQ(w().label("lblCapacity").ToolTipText(), "% of Capacity: 37.5%");
  EXPECT_EQ(caption("Label36"), "2.0");
  EXPECT_EQ(caption("Label38"), "Locations: (2)");
}

// Expired stock is not on hand for issue, but it fills its location until it is taken out: the
// capacity counts it, as the capacity report does.
TEST_F(ItemDetails, ExpiredQuantityOfAPerishableItem) {
  addItem("AB-1", "1", "YES", "YES", 30);
  addLot("AB-1", "MAIN", "S1", "2", "10", "01/01/2000 08:00:00 AM");  // long expired
  // Received at the moment of the run, so the lot is unexpired whenever the test is run. The
  // format writes the date month first, like the other stored dates.
  addLot("AB-1", "MAIN", "S1", "3", "10", vb::Format(vb::Variant(vb::Now()), "MM/DD/YYYY HH:MM:SS AM/PM"));
  show("AB-1: DRIVE BELT");
  EXPECT_EQ(text("Text16"), "3.0");
  EXPECT_EQ(caption("Label34"), "2.0");
  EXPECT_EQ(w().label("Label34").BackColor(), vb::RGB(255, 255, 0));
  EXPECT_EQ(w().label("Label34").ToolTipText(), "# of Expired items: 2.0");
  // Both lots count: (2 + 3) / 10. The unexpired 3 alone would give 30.0%.
  EXPECT_EQ(caption("lblCapacity"), "50.0%");
  EXPECT_EQ(caption("lblCapacity"), catalog::GetCapacityUtilization("AB-1"));
}

TEST_F(ItemDetails, AFailingDatabaseReportsOnceAndShowsThePane) {
  // A folder that does not exist, so opening the database fails.
  host::ctx().DataPath = site.root() + "/missing";
  boxes.answer(ui::vbOK);
  show("AB-1: DRIVE BELT");
  // One box for the whole fill, although several figures are read from the database and the retry
  // limit is 2.
  ASSERT_EQ(boxes.transcript().size(), 1u);
  EXPECT_EQ(boxes.transcript()[0].title, "VM152 : Retrieval Failed");
  EXPECT_TRUE(w().picture("Picture11").Visible());
  EXPECT_FALSE(w().timer("Timer2").Enabled());
}

}  // namespace
