// The detail pane's actions on the main window: zooms, the lot view, the notes viewers, the item
// details window and the hazardous-material label.
#include "details/paneactions.h"

#include <gtest/gtest.h>

#include "catalog/lookupstate.h"
#include "details/detailsstate.h"
#include "host/context.h"
#include "support/site.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/msgbox.h"

namespace {

using K = ui::Kind;

// Drives the detail pane's click handlers on a bare form that goes by the main window's name. The
// fixture seeds one item, P1, in a temporary database, connects the handlers to the form and puts
// P1 in it; the tests then set captions or cells, fire clicks by control name and check what a
// modal hook copied out of the window that opened. A hook has to be set before the click that
// opens its window.
class PaneStandIn : public ui::Form {
 public:
  PaneStandIn() : Form(kForm, kControls) {}

 private:
  static constexpr ui::FormSpec kForm{"frmMain", "Main", 9000, 6000};
  // Clicks are also fired for names not listed here, such as Label4 and Command9: the handlers are
  // reached by name, without a control behind them.
  static constexpr ui::ControlSpec kControls[] = {
      {K::ListBox, "List2", "", 0, 0, 2000, 2000},
      {K::TextBox, "Text1", "", 0, 0, 100, 100},
      {K::TextBox, "Text16", "", 0, 0, 100, 100},
      {K::Label, "Label13", "", 0, 0, 100, 100},
      {K::Label, "Label6", "Usage State:", 0, 0, 100, 100},
      {K::Label, "Label34", "", 0, 0, 100, 100},
      {K::Grid, "Flx1", "", 0, 0, 3000, 1000, "Cols=6;Rows=1;FixedRows=1;FixedCols=0"},
      {K::PictureBox, "Picture3", "", 0, 0, 100, 100},
      {K::CommandButton, "Command28", "", 0, 0, 100, 100}};
};

class PaneActionsTest : public ::testing::Test {
 protected:
  PaneActionsTest() : mainIn("frmMain", main) {
    host::ctx().UserLevel = "2";
    dao::Database db = site.open("gTalm.mdb");
    // The outer blanks, the lower case and the blank-only ConsignDetails matter: the expected
    // texts below show how each is tidied.
    db.Execute(
        "Insert into gItems (Item, [Desc], Expires, DAR, StockMeth, OrderDetails, ConsignDetails, "
        "HazMatDetails, "
        "HazMatInd) values ('P1', 'pump', 'yes', 10, 'fifo', '  call first\r\n  ', '   ', ' flammable ', "
        "'3244*')");
    db.Execute("Insert into gAssoc (aItem, AssocItem) values ('P1', ' e1 ')");
    db.Execute("Insert into gAssoc (aItem, AssocItem) values ('P1', 'E2')");
    details::connectDetailPaneActions(main);
    main.list("List2").AddItem("P1: PUMP");
    main.list("List2").setListIndex(0);
    main.text("Text1").setText("P1");
  }
  // Runs before the members are destroyed, so the opened windows go while the site and the scripts
  // still exist.
  ~PaneActionsTest() override { ui::destroyForms(); }
  testsupport::TempSite site;
  ui::BoxScript boxes;
  ui::ModalScript modals;
  PaneStandIn main;
  // Declared after main because its constructor takes that form.
  catalog::WindowStandIn mainIn;
};

TEST_F(PaneActionsTest, ZoomsShowTheFieldOrTheGridRows) {
  std::vector<std::string> zoomed;
  modals.on("frmDataZoom", [&](ui::Form& f) { zoomed.push_back(f.text("Text1").Text()); });
  main.label("Label13").setCaption(" ACTIVE ");
  main.fire("Label6", "Click");
  ui::FlexGrid& g = main.grid("Flx1");
  g.setRows(3);
  const char* cells[2][6] = {{"M", "ACME", "", "X1", "1.00", ""}, {"V", "BOLT CO", "B-1", "", "2.00", "5"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 6; ++c) g.setTextMatrix(r + 1, c, cells[r][c]);
  // Each cell is followed by three blanks, with no padding to a column width. An empty cell still
  // adds its three, so ACME and X1 stand six apart, and each row ends in a line break. The heading
  // row is left out.
  main.fire("Label4", "Click");
  EXPECT_EQ(zoomed,
            (std::vector<std::string>{
                " ACTIVE ", "M   ACME      X1   1.00      \r\nV   BOLT CO   B-1      2.00   5   \r\n"}));
  // Only the heading row remains, which gives an empty text.
  g.setRows(1);
  EXPECT_EQ(details::gridZoomText(main, "Flx1", 0, 5), "");
}

TEST_F(PaneActionsTest, LotViewOnlyForItemsThatExpire) {
  int shown = 0;
  modals.on("frmFullView", [&](ui::Form& f) {
    ++shown;
    EXPECT_EQ(f.text("Text6").Text(), "4.0");
  });
  main.text("Text16").setText("4.0");
  main.label("Label34").setCaption(" N/A ");
  main.fire("Label34", "Click");
  // A zero quantity still opens the view; only the N/A caption, read without its blanks, keeps it
  // shut.
  main.label("Label34").setCaption("0.0");
  main.fire("Label34", "Click");
  EXPECT_EQ(shown, 1);
}

TEST_F(PaneActionsTest, NotesOpenReadOnly) {
  std::vector<std::string> seen;
  const auto capture = [&](ui::Form& f) {
    seen.push_back(f.Caption() + "|" + f.text("Text1").Text() + "|" + f.label("Label2").Caption() + "|" +
                   (f.text("Text1").Locked() ? "locked" : "open") + "|" +
                   (f.button("Command3").Visible() ? "save" : "no save"));
    f.Unload();
  };
  modals.on("frmAddNotes", capture);
  main.fire("Command1", "Click");
  main.fire("Command20", "Click");
  main.text("Text1").setText(" ");
  main.fire("Command1", "Click");  // no item shown
  // Two entries for three clicks: the blank item opened no viewer. The trim takes blanks only, so
  // the line break after "call first" stays.
  EXPECT_EQ(seen, (std::vector<std::string>{"Ordering Details|call first\r\n|%|locked|no save",
                                            "Consignment Details|(None)|%|locked|no save"}));
}

TEST_F(PaneActionsTest, DetailsWindowShowsExpiryMethodAndEquipment) {
  std::vector<std::string> seen;
  modals.on("frmDetails", [&](ui::Form& f) {
    ui::ListBox& list = f.list("List1");
    seen = {std::to_string(f.check("Check2").Value()),
            f.text("Text2").Text(),
            f.option("Option4").Value() ? "FIFO" : "-",
            list.List(0),
            list.List(1),
            std::to_string(list.ListIndex())};
  });
  main.fire("Command24", "Click");
  // The lower-case yes and fifo still set the check box and the option. E1 and E2 have no gItems
  // row, so nothing follows their colons, and the first row is selected.
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "10", "FIFO", "E1: ", "E2: ", "0"}));
}

TEST_F(PaneActionsTest, HazardLabelFillsTheDiamond) {
  std::vector<std::string> seen;
  modals.on("frmHazMat", [&](ui::Form& f) {
    seen = {f.text("Text1").Text(),
            f.label("Label1").Caption() + f.label("Label2").Caption() + f.label("Label3").Caption() + "/" +
                f.label("Label4").Caption(),
            f.text("Text1").Locked() ? "locked" : "open"};
  });
  main.fire("Command9", "Click");
  // Of 3244*, the first three digits go to Label1 to Label3 in order, and the remaining 4* appears
  // in Label4 as COR.
  EXPECT_EQ(seen, (std::vector<std::string>{"flammable", "324/COR", "locked"}));
}

}  // namespace
