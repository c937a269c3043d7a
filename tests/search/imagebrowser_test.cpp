// The image browser: its size classes, its selection query and one loading pass.
#include <gtest/gtest.h>

#include <QPixmap>
#include <filesystem>

#include "host/context.h"
#include "search/frmPicSearch.h"
#include "search/searchstate.h"
#include "support/mainstandin.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

namespace {

// The pairs 20 and 21, and 1500 and 1501, pin class limits: the upper number still belongs to the
// larger size. The step is the distance from one thumbnail to the next, so it exceeds the side, by
// 50 down to the 850 class and by 10 below it.
TEST(ImageBrowser, ThumbnailsShrinkAsTheirNumberGrows) {
  const struct {
    long n;
    int side, step;
  } cases[] = {{0, 4150, 4200},   {20, 4150, 4200}, {21, 2450, 2500}, {100, 1950, 2000}, {150, 1580, 1630},
               {200, 1300, 1350}, {500, 850, 900},  {1500, 550, 560}, {1501, 300, 310}};
  for (const auto& c : cases) {
    EXPECT_EQ(search::thumbnailSize(c.n).side, c.side) << c.n;
    EXPECT_EQ(search::thumbnailSize(c.n).step, c.step) << c.n;
  }
}

TEST(ImageBrowser, TheFiltersChooseTheJoinsAndBindTheirValues) {
  using search::thumbnailQuery;
  // With every filter at its ALL entry no other table is joined, and the columns need no alias.
  EXPECT_EQ(
      thumbnailQuery(" ALL WAREHOUSES", " ALL LOCATIONS", " ALL ITEM TYPES", " ALL COMPANIES", " ALL MODELS")
          .sql,
      "Select Distinct Item, Desc, ImagePath from gItems");
  // An empty warehouse, unlike the ALL entry, gives no query at all.
  EXPECT_TRUE(
      thumbnailQuery("", " ALL LOCATIONS", " ALL ITEM TYPES", " ALL COMPANIES", " ALL MODELS").sql.empty());
  // The values are trimmed and put in upper case, except the model, which is only trimmed: " k40 "
  // stays k40. They must come in the order of the question marks. The item type adds a condition
  // but no table, as it is a column of gItems.
  const search::ThumbnailQuery all = thumbnailQuery(" main ", "bin 1", "pumps", "o'neil", " k40 ");
  EXPECT_EQ(
      all.sql,
      "Select Distinct g.Item, g.Desc, g.ImagePath from gItems g, Inventory v, MfgVend m where v.Item = "
      "g.Item "
      "and g.Item = m.mItem and v.Warehouse = ? and v.StockLoc = ? and g.ItemType = ? and m.CompName = ? and "
      "m.Model = ?");
  EXPECT_EQ(all.values, (std::vector<std::string>{"MAIN", "BIN 1", "PUMPS", "O'NEIL", "k40"}));
  // Under all warehouses a location entry names its warehouse: only the location is tested.
  const search::ThumbnailQuery place = thumbnailQuery(" ALL WAREHOUSES", "s.bin 1 (w.main)",
                                                      " ALL ITEM TYPES", " ALL COMPANIES", " ALL MODELS");
  EXPECT_EQ(
      place.sql,
      "Select Distinct g.Item, g.Desc, g.ImagePath from gItems g, Inventory v where v.Item = g.Item and "
      "v.StockLoc = ?");
  // "s.bin 1 (w.main)" loses its prefix and the warehouse in brackets, which leaves BIN 1.
  EXPECT_EQ(place.values, (std::vector<std::string>{"BIN 1"}));
}

class ImageBrowserTest : public ::testing::Test {
 protected:
  ImageBrowserTest() {
    const std::string picture = site.root() + "/pump.png";
    QPixmap p(40, 30);
    p.fill(Qt::red);
    p.save(QString::fromStdString(picture));
    dao::Database db = site.open("gTalm.mdb");
    // One picture that can be read, one path to a file that does not exist, and one path of blanks
    // only.
    const std::string rows[][3] = {{"PUMP-100", "Pump", picture},
                                   {"SEAL-7", "Seal", site.root() + "/missing.png"},
                                   {"IMP-3", "Impeller", "   "}};
    for (const auto& r : rows)
      db.Execute("Insert into gItems (Item, [Desc], ImagePath) values (?, ?, ?)", {r[0], r[1], r[2]});
    // IMP-3 is left out of the list, so only two items are selected.
    main.window.entries({"PUMP-100: PUMP", "SEAL-7: SEAL"});
  }
  // The forms go first, while the main window and the site they may use still exist. The search
  // state is shared between tests and has to be reset.
  ~ImageBrowserTest() override {
    ui::destroyForms();
    search::resetSearchState();
  }
  testsupport::TempSite site;
  testsupport::RegisteredMain main;
  ui::BoxScript boxes;
  ui::ModalScript modals;
};

// The checks run inside the modal handler, while the form is open. What follows Show sees the
// state after the double click has closed it.
TEST_F(ImageBrowserTest, ThePicturesOfTheSelectedItemsBecomeThumbnails) {
  search::frmPicSearch& w = ui::form<search::frmPicSearch>();
  modals.on("frmPicSearch", [&](ui::Form& f) {
    f.fire("Form", "Activate");
    // SEAL-7 counts although its file is missing, because it is shown with a placeholder.
    EXPECT_EQ(f.label("Label20").Caption(), "2");
    EXPECT_EQ(search::searchState().ImagesLoaded, 1);
    EXPECT_EQ(f.image("Image1(1)").Width(), 4150);
    // Two pictures fall in the largest class, so the second starts one step of 4200 to the right.
    EXPECT_EQ(f.image("Image1(2)").Left(), 4200);
    EXPECT_FALSE(f.image("Image1(2)").Picture().isNull());  // the placeholder
    EXPECT_FALSE(f.picture("Picture4").Visible());

    ui::EventArgs second;
    second.Index = 2;
    f.fire("Image1", "Click", second);
    // The caption takes the description as stored, Seal, and not the list's SEAL.
    EXPECT_EQ(f.label("Label2").Caption(), "SEAL-7: Seal");
    f.fire("Form", "Activate");  // a zoom window closing does not load them again
    EXPECT_EQ(f.label("Label20").Caption(), "2");
    ui::EventArgs first;
    first.Index = 1;
    f.fire("Image1", "DblClick", first);
  });
  w.Show(ui::vbModal);
  // The double click on the first picture selected its item in the main list.
  EXPECT_EQ(main.window.list("List2").Text(), "PUMP-100: PUMP");
  EXPECT_FALSE(w.isLoaded());
  // Back at 0 after the unload, so a later opening starts from the same state as this one.
  EXPECT_EQ(search::searchState().ImagesLoaded, 0);
}

}  // namespace
