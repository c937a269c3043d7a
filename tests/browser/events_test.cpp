// The list, tree and keyboard events: Ctrl+F in both views, the node click, F12 and the keys
// that edit and delete.
#include <gtest/gtest.h>

#include "browser/browser_fixture.h"
#include "browser/browserevents.h"
#include "browser/itemlist.h"
#include "browser/itemtree.h"
#include "browser/treepanel.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "ui/tree.h"

namespace browsertest {
namespace {

class EventsTest : public BrowserTest {
 protected:
  EventsTest() {
    addItem({"ABC-1", "Valve", "PART"});
    addItem({"ABC-10", "Seal", "PART"});
    addItem({"Z9", "Filter", "TOOL"});
    fillFilterLists();
    w.combo("cboSortType").AddItem("BY ITEM TYPE");
    w.combo("cboSortType").setText("BY ITEM TYPE");
    browser::RefreshItemList(w);
    browser::state().Services.SearchItem = [this] { return typed; };
    w.on("Command12_Click", [this] { ++edits; });
    w.on("Command13_Click", [this] { ++deletes; });
  }
  void key(int code, int shift) {
    ui::EventArgs a;
    a.KeyCode = code;
    a.Shift = shift;
    w.fire("Form", "KeyDown", a);
  }
  void ctrlF(const std::string& text) {
    typed = text;
    key(70, ui::vbCtrlMask);
  }

  std::string typed;
  int edits = 0, deletes = 0;
};

TEST_F(EventsTest, CtrlFFindsTheTypedItemInTheListShown) {
  w.list("List2").setListIndex(2);
  ctrlF("abc-1 ");
  EXPECT_EQ(w.list("List2").Text(), "ABC-1: VALVE");
  EXPECT_EQ(w.text("Text1").Text(), "ABC-1");

  ctrlF("");  // cancelled
  boxes.answer(ui::vbOK);
  ctrlF("Q7");  // exists nowhere in the list
  ASSERT_EQ(shownBoxes(), (std::vector<std::string>{"Item Not Found: Item not found."}));
}

TEST_F(EventsTest, CtrlFInTheTreeSelectsTheLeafAndItsEntry) {
  browser::Command53_Click(w);  // to the tree view
  EXPECT_TRUE(w.picture("Picture39").Visible());
  // ABC-10 sorts first, so its entry stays selected while the switch empties the pane.
  ctrlF("abc-10");
  ui::Node* selected = w.tree("TV1").SelectedItem();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->Text(), "ABC-10: Seal");
  EXPECT_EQ(w.list("List2").Text(), "ABC-10: SEAL");
  EXPECT_EQ(w.text("Text1").Text(), "ABC-10");

  // A group node empties the pane, its location count too; the list keeps its entry.
  w.label("Label38").setCaption("Locations: (1)");
  w.tree("TV1").clickNode(w.tree("TV1").roots().front());
  EXPECT_TRUE(w.text("Text1").Text().empty());
  EXPECT_EQ(w.label("Label38").Caption(), "Locations: (0)");
  EXPECT_EQ(w.list("List2").Text(), "ABC-10: SEAL");
}

TEST_F(EventsTest, KeysEditDeleteAndOpenTheBarCodeWindow) {
  int barCodes = 0, searches = 0;
  browser::state().Services.ShowBarCodeWindow = [&] { ++barCodes; };
  browser::state().Services.SearchItem = [&] {
    ++searches;
    return std::string();
  };
  key(ui::vbKeyF12, ui::vbCtrlMask);
  EXPECT_EQ(barCodes, 1);
  EXPECT_EQ(searches, 0);

  ui::EventArgs enter;
  enter.KeyAscii = 13;
  w.fire("List2", "KeyPress", enter);
  EXPECT_EQ(edits, 1);
  w.button("Command13").setEnabled(false);
  ui::EventArgs del;
  del.KeyCode = ui::vbKeyDelete;
  w.fire("List2", "KeyDown", del);
  EXPECT_EQ(deletes, 0);
  w.button("Command13").setEnabled(true);
  w.fire("List2", "KeyDown", del);
  EXPECT_EQ(deletes, 1);

  // A click on the entry already shown does not reload the details.
  const int before = detailsShown;
  w.fire("List2", "Click");
  EXPECT_EQ(detailsShown, before);
}

}  // namespace
}  // namespace browsertest
