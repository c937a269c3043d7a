// Combo and list boxes: the Click events the windows rely on, sorting and entry data.
#include "ui/lists.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QListView>
#include <QScrollBar>
#include <QWidget>

#include "support.h"

namespace {

using ListTest = ControlTest;

TEST_F(ListTest, ComboClickRunsWhenCodeSelectsAlsoTheSameEntry) {
  count("Combo1_Click");
  ui::ComboBox& c = holder().combo("Combo1");
  for (const char* s : {" ALL WAREHOUSES", "MAIN", "NORTH"}) c.AddItem(s);
  EXPECT_EQ(events["Combo1_Click"], 0);                                // adding entries raises nothing
  EXPECT_EQ(static_cast<QComboBox*>(c.widget())->currentIndex(), -1);  // and selects nothing
  c.setListIndex(1);
  c.setListIndex(1);
  EXPECT_EQ(events["Combo1_Click"], 2);
  EXPECT_EQ(c.Text(), "MAIN");
  c.setListIndex(7);  // outside the list: refused
  EXPECT_EQ(c.ListIndex(), 1);
  c.setText("north");  // pick-only: the text selects its entry, letter case aside
  EXPECT_EQ(c.ListIndex(), 2);
  EXPECT_EQ(c.Text(), "NORTH");
  EXPECT_EQ(events["Combo1_Click"], 3);
  c.setText("SOUTH");  // no such entry: nothing changes
  EXPECT_EQ(c.ListIndex(), 2);
  EXPECT_EQ(c.Text(), "NORTH");
  EXPECT_EQ(events["Combo1_Click"], 3);
  c.RemoveItem(0);  // the selection follows its entry
  EXPECT_EQ(c.ListIndex(), 1);
  c.setListIndex(-1);
  EXPECT_EQ(c.Text(), "");
  EXPECT_EQ(events["Combo1_Click"], 3);
  // The keyboard moves the selection of a pick-only list, with a Click for each move.
  holder().Show();
  c.SetFocus();
  c.setListIndex(0);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(c.widget(), &down);
  EXPECT_EQ(c.ListIndex(), 1);
  EXPECT_EQ(c.Text(), "NORTH");
  EXPECT_EQ(events["Combo1_Click"], 5);
}

TEST_F(ListTest, APickOnlyBoxShowsTheKeyOfAnEntryThatDoesNotFitIt) {
  ui::ComboBox& c = holder().combo("Combo1");  // pick-only, 2400 twips wide
  for (const char* s : {" ALL EQUIPMENT", "PMP-101: CHILLED WATER PUMP 1 OF THE NORTH PLANT ROOM",
                        "A LONG ENTRY WITHOUT ANY KEY THAT DOES NOT FIT THE BOX"})
    c.AddItem(s);
  holder().Show();
  struct Case {
    int entry;
    const char* shown;
  };
  for (const Case& k : {Case{0, " ALL EQUIPMENT"}, Case{1, "PMP-101"},
                        Case{2, "A LONG ENTRY WITHOUT ANY KEY THAT DOES NOT FIT THE BOX"}}) {
    c.setListIndex(k.entry);
    EXPECT_EQ(c.ShownText(), k.shown) << k.entry;
    EXPECT_EQ(c.Text(), c.List(k.entry)) << "the entry itself is the box's text";
  }
  c.setListIndex(1);
  c.setWidth(9000);  // room for the whole entry
  EXPECT_EQ(c.ShownText(), c.List(1));
}

TEST_F(ListTest, SortedCombosAndListsPlaceEntriesWithoutRegardToCase) {
  ui::ComboBox& c = holder().combo("Combo2");
  ui::ListBox& l = holder().list("List1");
  for (const char* s : {"beta", "Alpha", "gamma", "ALPHA", "Delta"}) {
    c.AddItem(s);
    c.setItemData(c.NewIndex(), static_cast<int>(std::string(s).size()));
    c.setItemKey(c.NewIndex(), std::string("key ") + s);
    l.AddItem(s);
    l.setItemKey(l.NewIndex(), std::string("key ") + s);
  }
  const std::vector<std::string> expected{"Alpha", "ALPHA", "beta", "Delta", "gamma"};
  EXPECT_EQ(l.items(), expected);
  for (int i = 0; i < c.ListCount(); ++i) {
    const std::string& text = expected[static_cast<std::size_t>(i)];
    EXPECT_EQ(c.List(i), text);
    EXPECT_EQ(c.ItemData(i), static_cast<int>(text.size()));
    // A key stays with its entry as later entries are placed before it.
    EXPECT_EQ(c.ItemKey(i), "key " + text);
    EXPECT_EQ(l.ItemKey(i), "key " + text);
  }
  c.RemoveItem(0);
  l.RemoveItem(0);
  EXPECT_EQ(c.ItemKey(0), "key ALPHA");
  EXPECT_EQ(l.ItemKey(0), "key ALPHA");
}

// Entries added together land as one by one: appended in the order given to an unsorted list,
// each in its place in a sorted one.
TEST_F(ListTest, EntriesAddedTogetherLandAsOneByOne) {
  ui::ListBox& l = holder().list("List1");
  l.setSorted(false);
  l.AddItem("first");
  l.AddItems({"zulu", "Alpha", "mike"});
  EXPECT_EQ(l.items(), (std::vector<std::string>{"first", "zulu", "Alpha", "mike"}));
  EXPECT_EQ(l.NewIndex(), 3);
  EXPECT_EQ(l.ItemData(2), 0);
  l.setItemData(2, 7);
  EXPECT_EQ(l.ItemData(2), 7);
  EXPECT_EQ(l.ItemKey(2), "");
  // Keys given with the entries go with them, appended or placed.
  for (const bool sorted : {false, true}) {
    l.Clear();
    l.setSorted(sorted);
    l.AddItems({"zulu", "Alpha", "mike"}, {"z", "A", "m"});
    const std::vector<std::string> texts = l.items();
    const std::vector<std::string> expected = sorted ? std::vector<std::string>{"Alpha", "mike", "zulu"}
                                                     : std::vector<std::string>{"zulu", "Alpha", "mike"};
    EXPECT_EQ(texts, expected);
    for (int i = 0; i < l.ListCount(); ++i)
      EXPECT_EQ(l.ItemKey(i), texts[static_cast<std::size_t>(i)].substr(0, 1));
  }
}

// A report's lines are kept without their trailing blanks; every line reads back as it was added,
// in the list and on the screen, and entries keep their data and check boxes through changes.
TEST_F(ListTest, LinesKeptCompactlyReadBackAsAdded) {
  ui::ListBox& l = holder().list("List1");
  l.setSorted(false);
  const std::vector<std::string> texts = {
      "Item: Desc" + std::string(170, ' '),
      "",
      "   ",
      " lead",
      "\xC3\x9C" "ber  ",
      std::string(300000, 'x') + "  ",  // longer than a block of the store
      "after the long one",
      "tab\t ",
      std::string(200, ' ') + "x"};
  ui::ListLines lines;
  lines.add("numbered", 3);
  for (const std::string& t : texts) lines.add(t);
  l.AddItem("first");
  l.AddItems(std::move(lines));
  std::vector<std::string> expected = {"first", "numbered   "};
  expected.insert(expected.end(), texts.begin(), texts.end());
  EXPECT_EQ(l.items(), expected);
  EXPECT_EQ(l.NewIndex(), static_cast<int>(expected.size()) - 1);
  auto* view = static_cast<QListView*>(l.widget());
  for (int i = 0; i < l.ListCount(); ++i)
    EXPECT_EQ(view->model()->index(i, 0).data().toString().toStdString(),
              expected[static_cast<std::size_t>(i)]);

  l.setItemData(3, 30);
  l.setItemColors(4, 0xFF, 0);
  l.AddItem("placed", 1);
  l.setList(0, "changed  ");
  l.RemoveItem(2);  // "numbered"
  EXPECT_EQ(l.List(0), "changed  ");
  EXPECT_EQ(l.List(1), "placed");
  EXPECT_EQ(l.List(2), texts[0]);
  EXPECT_EQ(l.ItemData(3), 30);
  EXPECT_EQ(l.ItemForeColor(4), 0xFF);
  EXPECT_EQ(l.ItemData(2), 0);

  // A list with check boxes gives them to lines added together as to lines added one by one.
  l.Clear();
  l.setStyle(1);
  ui::ListLines checked;
  checked.add("one");
  checked.add("two");
  l.AddItems(std::move(checked));
  l.AddItem("three");
  l.setSelected(1, true);
  EXPECT_EQ(l.SelCount(), 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(view->model()->flags(view->model()->index(i, 0)) & Qt::ItemIsUserCheckable) << i;
  l.setStyle(0);
}

TEST_F(ListTest, EditableComboKeepsTypedTextApartFromTheEntries) {
  count("Combo2_Click");
  ui::ComboBox& c = holder().combo("Combo2");
  c.AddItem("BOLT");
  c.setText("NUT");
  EXPECT_EQ(c.Text(), "NUT");
  EXPECT_EQ(c.ListIndex(), -1);
  c.AddItem("WASHER");  // adding keeps the typed text
  EXPECT_EQ(c.Text(), "NUT");
  c.setText("Bolt");
  EXPECT_EQ(c.ListIndex(), 0);
  EXPECT_EQ(c.Text(), "Bolt");
  EXPECT_EQ(events["Combo2_Click"], 0);  // typing is a Change, not a Click
}

TEST_F(ListTest, ListClickRunsOnEveryChangeOfSelection) {
  count("List1_Click");
  ui::ListBox& l = holder().list("List1");
  for (const char* s : {"A-1: BELT", "B-2: BOLT", "C-3: CHAIN"}) l.AddItem(s);
  EXPECT_EQ(events["List1_Click"], 0);
  l.setListIndex(0);
  l.setListIndex(2);
  EXPECT_EQ(events["List1_Click"], 2);
  l.setListIndex(2);  // no change, no Click
  EXPECT_EQ(events["List1_Click"], 2);
  l.setText("b-2: bolt");  // text selects without regard to case
  EXPECT_EQ(l.ListIndex(), 1);
  EXPECT_EQ(events["List1_Click"], 3);
  // The keyboard changes the selection too.
  holder().Show();
  l.SetFocus();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(l.widget(), &down);
  EXPECT_EQ(l.ListIndex(), 2);
  EXPECT_EQ(events["List1_Click"], 4);
  l.Clear();  // emptying the list is no selection by the user
  EXPECT_EQ(l.ListIndex(), -1);
  EXPECT_EQ(events["List1_Click"], 4);
}

TEST_F(ListTest, MultiSelectListCountsItsSelection) {
  ui::ListBox& l = holder().list("List1");
  l.setMultiSelect(2);
  for (const char* s : {"A", "B", "C", "D"}) l.AddItem(s);
  l.setSelected(1, true);
  l.setSelected(3, true);
  EXPECT_EQ(l.SelCount(), 2);
  EXPECT_TRUE(l.Selected(3));
  EXPECT_FALSE(l.Selected(0));
  l.setSelected(3, false);
  EXPECT_EQ(l.SelCount(), 1);
  l.setItemColors(2, 255, 0xFFFFFF);  // a red line
  EXPECT_EQ(l.ItemForeColor(2), 255);
}

// A list with a horizontal extent scrolls sideways to its long lines; its lines are not shortened.
TEST_F(ListTest, HorizontalExtentLetsLongLinesScrollSideways) {
  ui::ListBox& l = holder().list("List1");
  auto* view = static_cast<QListView*>(l.widget());
  holder().Show();
  l.AddItem("short");
  l.setListIndex(0);
  ui::DoEvents();
  EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
  l.setHorizontalExtent(1800);
  ui::DoEvents();
  EXPECT_GT(view->horizontalScrollBar()->maximum(), 1500);
  EXPECT_EQ(l.ListIndex(), 0);  // the selection stays
  EXPECT_EQ(view->textElideMode(), Qt::ElideNone);
}

// Fonts as layout tables name them: a family that is not installed gets one of its kind.
TEST_F(ListTest, FontSettingsTakeEffect) {
  ui::ListBox& l = holder().list("List1");
  for (auto [name, value] : {std::pair{"FontName", "Courier New"},
                             {"FontSize", "8.25"},
                             {"FontItalic", "1"},
                             {"FontStrikethru", "1"},
                             {"FontBold", "True"}})
    ASSERT_TRUE(l.setProperty(name, value)) << name;
  const QFontInfo info(l.widget()->font());
  EXPECT_TRUE(info.fixedPitch());
  EXPECT_TRUE(l.FontItalic());
  EXPECT_TRUE(l.FontStrikethru());
  EXPECT_TRUE(l.FontBold());
  EXPECT_DOUBLE_EQ(l.FontSize(), 8.25);
}

// A list is as high as the whole entries that fit; the main window's layout reads that height
// back, and a larger font gives fewer entries.
TEST_F(ListTest, IntegralHeightKeepsWholeEntries) {
  ui::ListBox& l = holder().list("List1");
  l.setFontSize(8);
  l.setHeight(1500);
  const double small = l.Height();
  EXPECT_LE(small, 1500);
  EXPECT_GT(small, 1500 - ui::fromPixelsY(l.widget()->fontMetrics().height() + 2));
  EXPECT_EQ(l.widget()->height(), ui::toPixelsY(small));
  l.setFontSize(20);
  EXPECT_LT(l.Height(), small);
  l.setProperty("IntegralHeight", "0");
  EXPECT_DOUBLE_EQ(l.Height(), 1500);
}

}  // namespace
