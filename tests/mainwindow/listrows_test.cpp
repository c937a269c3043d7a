// Commands on a row of the main list act on that row's own item, also for a number stored with
// ":" (the separator of item and description in the list's entries).
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QTest>

#include "browser/browserstate.h"
#include "host/context.h"
#include "host/options.h"
#include "main_fixture.h"
#include "mainwindow/install.h"
#include "stock/frmLocXfer.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/screen.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace maintest {
namespace {

class ListRowsTest : public MainWindowTest {
 protected:
  ListRowsTest() {
    mainwindow::installMainWindow();
    addItem("FST-NUT-M12", "NUT M12");
    addItem("FST-NUT-M12:X", "NUT X");
    dao::Database db = items();
    db.Execute("Insert into gWH (Warehouse, Locked, State) values ('MAIN', '0', '0')");
    db.Execute("Insert into StockLoc (StkLoc, Warehouse) values ('A1', 'MAIN')");
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('FST-NUT-M12', 'MAIN', 'A1', "
        "'11.0')");
    site.open("gXact.mdb")
        .Execute(
            "Insert into Trans (xDate, xType, xItem, xQty) values (?, 'CHECK-IN', 'FST-NUT-M12', '11.0')",
            {vb::Format(vb::Variant(vb::Date()), "MM/DD/YYYY")});
    init();
    main().Show();
  }
  std::vector<std::string> column(dao::Database&& db, const std::string& sql) {
    std::vector<std::string> out;
    for (dao::Recordset rs = db.OpenRecordset(sql); !rs.EOF_(); rs.MoveNext())
      out.push_back(vb::CStr(vb::Nz(rs[0].Value(), "")));
    return out;
  }
};

TEST_F(ListRowsTest, DeleteOnTheSecondRowRemovesThatRowsItem) {
  ui::ListBox& list = main().list("List2");
  ASSERT_EQ(listed(), (std::vector<std::string>{"FST-NUT-M12: NUT M12", "FST-NUT-M12:X: NUT X"}));
  list.SetFocus();
  QTest::keyClick(list.widget(), Qt::Key_Down);
  ASSERT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(main().text("Text1").Text(), "FST-NUT-M12:X");  // the pane shows the row's item
  boxes.answer(ui::vbYes).answer(ui::vbOK);
  QTest::keyClick(list.widget(), Qt::Key_Delete);
  EXPECT_EQ(boxTitles(), (std::vector<std::string>{"Delete Item", "Success"}));
  EXPECT_NE(boxes.transcript().front().prompt.find("the item FST-NUT-M12:X."), std::string::npos);
  EXPECT_EQ(column(items(), "Select Item from gItems"), std::vector<std::string>{"FST-NUT-M12"});
  EXPECT_EQ(column(items(), "Select Item & '|' & Quantity from Inventory"),
            std::vector<std::string>{"FST-NUT-M12|11.0"});
  EXPECT_EQ(column(site.open("gXact.mdb"), "Select xType & '|' & xItem from Trans order by txID"),
            (std::vector<std::string>{"CHECK-IN|FST-NUT-M12", "DELETED PART|FST-NUT-M12:X"}));
  EXPECT_EQ(listed(), std::vector<std::string>{"FST-NUT-M12: NUT M12"});
}

// The windows the launchers open for the selected row take that row's item and keep it.
TEST_F(ListRowsTest, TheLaunchersHandTheRowsOwnItemOn) {
  items().Execute(
      "Insert into Inventory (Item, Warehouse, StockLoc, Quantity) values ('FST-NUT-M12:X', 'MAIN', 'A1', "
      "'4.0')");
  ui::ListBox& list = main().list("List2");
  list.SetFocus();
  QTest::keyClick(list.widget(), Qt::Key_Down);
  ASSERT_EQ(list.ListIndex(), 1);
  std::vector<std::string> seen;
  ui::ModalScript modal;
  modal.on("frmCheckOut", [](ui::Form& f) { f.fire("Command1", "Click"); });  // the pick's OK
  modal.on("frmInvOut", [&](ui::Form& f) {
    seen.push_back("check-out " + f.text("Text2").Text());
    f.Unload();
  });
  modal.on("frmAdjust", [&](ui::Form& f) {
    seen.push_back("adjust " + browser::selectedItem(f.combo("Combo3")));
    f.Unload();
  });
  modal.on("frmLocXfer", [&](ui::Form& f) {
    seen.push_back("transfer " + static_cast<stock::frmLocXfer&>(f).item());
    f.Unload();
  });
  for (const char* launcher : {"Command18", "Command26", "Command6"}) main().fire(launcher, "Click");
  EXPECT_EQ(seen, (std::vector<std::string>{"check-out FST-NUT-M12:X", "adjust FST-NUT-M12:X",
                                            "transfer FST-NUT-M12:X"}));
}

// A click on the item's node in the tree selects the row of that item.
TEST_F(ListRowsTest, ATreeNodeSelectsItsOwnItemsRow) {
  main().combo("cboSortType").AddItem("BY ITEM TYPE");  // as the start-up fills it
  main().combo("cboSortType").setText("BY ITEM TYPE");
  main().fire("Command53", "Click");  // the tree in place of the list
  ui::TreeView& tree = main().tree("TV1");
  ui::Node* node = nullptr;
  for (int i = 1; i <= tree.Count(); ++i)
    if (tree.Nodes(i)->Text() == "FST-NUT-M12:X: NUT X") node = tree.Nodes(i);
  ASSERT_NE(node, nullptr);
  tree.clickNode(node);
  EXPECT_EQ(main().list("List2").ListIndex(), 1);
  EXPECT_EQ(main().text("Text1").Text(), "FST-NUT-M12:X");
}

// In the tree the keys move the detail pane with the highlighted node, and Return and the toolbar's
// Delete act on the highlighted item, also on one reached after a group emptied the pane.
TEST_F(ListRowsTest, KeysInTheTreeActOnTheHighlightedItem) {
  main().combo("cboSortType").AddItem("BY ITEM TYPE");  // as the start-up fills it
  main().combo("cboSortType").setText("BY ITEM TYPE");
  QTest::mouseClick(main().button("Command53").widget(), Qt::LeftButton);  // the tree in place of the list
  QWidget* tree = main().tree("TV1").widget();
  std::vector<std::string> edited;
  ui::ModalScript modal;
  modal.on("frmAdd", [&](ui::Form& f) {
    edited.push_back(f.text("Text1").Text());
    f.Unload();
  });
  const struct {
    Qt::Key key;
    const char* shown;  // the detail pane's item after the key
  } keys[] = {
      {Qt::Key_Home, ""},  // the group
      {Qt::Key_Right, ""},
      {Qt::Key_Down, "FST-NUT-M12"},
      {Qt::Key_Down, "FST-NUT-M12:X"},
      {Qt::Key_Return, "FST-NUT-M12:X"},
      {Qt::Key_Up, "FST-NUT-M12"},
      {Qt::Key_Return, "FST-NUT-M12"},
      {Qt::Key_Home, ""},
      {Qt::Key_Down, "FST-NUT-M12"},  // the entry the list kept selected
      {Qt::Key_Return, "FST-NUT-M12"},
      {Qt::Key_Down, "FST-NUT-M12:X"},
  };
  for (std::size_t i = 0; i < std::size(keys); ++i) {
    QTest::keyClick(tree, keys[i].key);
    EXPECT_EQ(main().text("Text1").Text(), keys[i].shown) << "key " << i;
  }
  EXPECT_EQ(edited, (std::vector<std::string>{"FST-NUT-M12:X", "FST-NUT-M12", "FST-NUT-M12"}));
  boxes.answer(ui::vbNo);
  QTest::mouseClick(main().button("Command13").widget(), Qt::LeftButton);
  ASSERT_EQ(boxTitles(), std::vector<std::string>{"Delete Item"});
  EXPECT_NE(boxes.transcript().front().prompt.find("the item FST-NUT-M12:X."), std::string::npos);
}

// A right click on the item list opens the item menu for the item selected before and leaves the
// list and the detail pane as they were.
TEST_F(ListRowsTest, ARightClickOnTheListLeavesTheSelection) {
  ui::ListBox& list = main().list("List2");
  ASSERT_EQ(list.ListIndex(), 0);
  ASSERT_EQ(main().text("Text1").Text(), "FST-NUT-M12");
  std::vector<std::string> atMenu;
  ui::ModalScript modal;
  modal.on("PopupMenu:menPopup", [&](ui::Form& f) { atMenu.push_back(f.text("Text1").Text()); });
  auto* view = static_cast<QAbstractItemView*>(list.widget());
  QTest::mouseClick(view->viewport(), Qt::RightButton, {},
                    view->visualRect(view->model()->index(1, 0)).center());
  EXPECT_EQ(atMenu, std::vector<std::string>{"FST-NUT-M12"});
  ui::DoEvents();
  EXPECT_EQ(list.ListIndex(), 0);
  EXPECT_EQ(main().text("Text1").Text(), "FST-NUT-M12");
}

}  // namespace
}  // namespace maintest
