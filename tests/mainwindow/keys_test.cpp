// The keys act where the eye is: when a box closes, the keys go back to the item view the user
// sees (the tree while it is shown, never the list under it), and what they do there acts on the
// item the view highlights. The detail pane's and side grids' launchers say why when no item is
// shown. Boxes are answered with keys, as a user answers them.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

#include "main_fixture.h"
#include "mainwindow/install.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/menu.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/sight.h"
#include "ui/tree.h"
#include "vb/convert.h"

namespace maintest {
namespace {

class KeysTest : public MainWindowTest {
 protected:
  KeysTest() {
    mainwindow::installMainWindow();
    addItem("BLT-B55", "V-BELT B55", "BELTS");
    addItem("BLT-B60", "V-BELT B60", "BELTS");
    addItem("BRG-6204-2RS", "BEARING 6204", "BEARINGS");
    init();
    main().Show();
    main().window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(main().window()));
  }

  // The tree in place of the list, grouped by item type, as a user switches to it.
  void showTree() {
    main().combo("cboSortType").AddItem("BY ITEM TYPE");  // as the start-up fills it
    main().combo("cboSortType").setText("BY ITEM TYPE");
    QTest::mouseClick(main().button("Command53").widget(), Qt::LeftButton);
  }
  ui::TreeView& tree() { return main().tree("TV1"); }
  // A click of the mouse on the node showing `text`, its group opened first.
  void clickNode(const std::string& text) {
    ui::Node* node = nullptr;
    for (int i = 1; i <= tree().Count(); ++i)
      if (tree().Nodes(i)->Text() == text) node = tree().Nodes(i);
    ASSERT_NE(node, nullptr) << text;
    node->EnsureVisible();
    auto* view = static_cast<QAbstractItemView*>(tree().widget());
    const QAbstractItemModel* model = view->model();
    QModelIndex found;
    for (int g = 0; g < model->rowCount() && !found.isValid(); ++g) {
      const QModelIndex group = model->index(g, 0);
      if (group.data().toString().toStdString() == text) found = group;
      for (int r = 0; r < model->rowCount(group) && !found.isValid(); ++r)
        if (model->index(r, 0, group).data().toString().toStdString() == text)
          found = model->index(r, 0, group);
    }
    ASSERT_TRUE(found.isValid()) << text;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(found).center());
  }
  // A key where the focus is, as the window system sends it, once the main window has it again.
  void key(Qt::Key k) {
    // The window manager gives the window its activation back once a box over it closed.
    main().window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main().window()));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), k);
  }
  std::string shown() { return main().text("Text1").Text(); }
  std::string highlighted() {
    const ui::Node* n = tree().SelectedItem();
    return n == nullptr ? "" : n->Text();
  }
  std::vector<std::string> stored() {
    std::vector<std::string> out;
    for (dao::Recordset rs = items().OpenRecordset("Select Item from gItems order by Item"); !rs.EOF_();
         rs.MoveNext())
      out.push_back(vb::CStr(rs[0].Value()));
    return out;
  }
};

// The case of the review: the tree by item type, BLT-B55 clicked, the toolbar's Delete and No.
// The keys then move the tree, Return edits and Delete deletes the item the tree highlights; the
// list hidden under the tree takes none of them.
TEST_F(KeysTest, AfterTheDeleteQuestionTheKeysActInTheTree) {
  showTree();
  clickNode("BLT-B55: V-BELT B55");
  ASSERT_EQ(shown(), "BLT-B55");
  std::vector<std::string> asked;
  ui::BoxDriver driver([&](QDialog& box) {
    const std::string text = static_cast<QMessageBox&>(box).text().toStdString();
    asked.push_back(box.windowTitle().toStdString() + ": " + text.substr(0, text.find('\r')));
    // No is the Delete question's default; Shift+Tab goes to Yes; Return presses the button that
    // has the focus (any other box's OK).
    if (asked.size() == 2) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  std::vector<std::string> edited;
  ui::ModalScript modal;
  modal.on("frmAdd", [&](ui::Form& f) {
    edited.push_back(f.text("Text1").Text());
    f.Unload();
  });
  QTest::mouseClick(main().button("Command13").widget(), Qt::LeftButton);
  EXPECT_EQ(main().window()->focusWidget(), tree().widget());
  key(Qt::Key_Down);  // the tree moves; the list under it does not
  EXPECT_EQ(highlighted(), "BLT-B60: V-BELT B60");
  EXPECT_EQ(shown(), "BLT-B60");
  key(Qt::Key_Return);
  EXPECT_EQ(edited, std::vector<std::string>{"BLT-B60"});
  key(Qt::Key_Delete);
  EXPECT_EQ(asked, (std::vector<std::string>{"Delete Item: You are about to delete the item BLT-B55. ",
                                             "Delete Item: You are about to delete the item BLT-B60. ",
                                             "Success: Item has been successfully removed."}));
  EXPECT_EQ(stored(), (std::vector<std::string>{"BLT-B55", "BRG-6204-2RS"}));
  // The tree stays in view over the list the delete refilled, and the keys stay in it, on the item
  // the pane now shows.
  EXPECT_TRUE(ui::inSight(tree().widget()));
  EXPECT_FALSE(ui::inSight(main().list("List2").widget()));
  EXPECT_EQ(main().window()->focusWidget(), tree().widget());
  EXPECT_EQ(highlighted(), "BLT-B55: V-BELT B55");
  EXPECT_EQ(shown(), "BLT-B55");
  EXPECT_EQ(driver.unanswered(), 0);
}

// A deletion that does not happen (another program removed the item meanwhile) leaves the tree on
// the item the user chose, with the keys.
TEST_F(KeysTest, ARefusedDeletionLeavesTheTreeOnTheItem) {
  showTree();
  clickNode("BLT-B60: V-BELT B60");
  ASSERT_EQ(shown(), "BLT-B60");
  items().Execute("Delete * from gItems where Item = 'BLT-B60'");  // a second desk deleted it
  std::vector<std::string> titles;
  ui::BoxDriver driver([&](QDialog& box) {
    titles.push_back(box.windowTitle().toStdString());
    // Yes to the question (Shift+Tab from its default No), OK to what follows.
    if (titles.size() == 1) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  QTest::mouseClick(main().button("Command13").widget(), Qt::LeftButton);
  ASSERT_EQ(titles.size(), 2u);
  EXPECT_EQ(titles[0], "Delete Item");
  EXPECT_EQ(main().window()->focusWidget(), tree().widget());
  EXPECT_EQ(highlighted(), "BLT-B60: V-BELT B60");
  EXPECT_EQ(shown(), "BLT-B60");
}

// With no item shown (a group of the tree clicked), each launcher of the detail pane and the side
// grids says why it opens nothing.
TEST_F(KeysTest, WithNoItemShownEachLauncherSaysWhy) {
  showTree();
  clickNode("BELTS (2)");
  ASSERT_EQ(shown(), "");
  const struct {
    const char* launcher;  // a button's click, or a grid's double click
    const char* box;
  } cases[] = {
      {"Command24", "Missing Selection: You must select an item before continuing."},  // Item details
      {"Command20", "Missing Selection: You must select an item before continuing."},  // Consignment
      {"Command1", "Missing Selection: You must select an item before continuing."},   // Ordering
      {"Command9", "Missing Selection: You must select an item before continuing."},   // HazMat
      {"Command37", "Missing Selection: You must select an item before continuing."},  // E-MAIL
      {"Command27", "Missing Selection: You must select an item before continuing."},  // reminder
      {"Flx1", "Missing Selection: You must select a manufacturer / vendor before continuing."},
      {"vCD", "Missing Selection: You must select a manufacturer / vendor before continuing."},
  };
  ui::ModalScript menus;
  menus.on("PopupMenu:menPopup2", [](ui::Form& f) { f.menu("vCD").click(); });
  for (const auto& c : cases) {
    boxes.answer(ui::vbOK);
    const std::string name = c.launcher;
    if (name == "Flx1" || name == "vCD") {
      // A double click on the supplier grid's heading row, or a right press there and its menu's
      // "View Company Details".
      QWidget* heading =
          static_cast<QTableView*>(main().grid("Flx1").widget())->horizontalHeader()->viewport();
      if (name == "vCD")
        QTest::mousePress(heading, Qt::RightButton, {}, QPoint(8, 4));
      else
        QTest::mouseDClick(heading, Qt::LeftButton, {}, QPoint(8, 4));
    } else {
      QTest::mouseClick(main().button(name).widget(), Qt::LeftButton);
    }
    ASSERT_FALSE(boxes.transcript().empty()) << name;
    EXPECT_EQ(boxes.transcript().back().title + ": " + boxes.transcript().back().prompt, c.box) << name;
  }
  EXPECT_EQ(boxes.transcript().size(), std::size(cases));
}

}  // namespace
}  // namespace maintest
