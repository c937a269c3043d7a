// A locked box (Locked, disabled, or in a disabled frame) keeps its text whatever the user does
// to it: typed keys (also one that its KeyPress handler changes), every paste road, cut, delete,
// undo, the editing menu's entries, the middle button and a drop; the same roads change the box
// while it takes input. And the text a typed key would give a box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>
#include <string>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/screen.h"

namespace {

// Boxes whose KeyPress handlers type letters in upper case, as the windows' name boxes do.
class frmLocked : public ui::Form {
 public:
  frmLocked() : Form(kForm, kControls) {
    for (const char* box : {"Text1", "Text2", "Combo1"})
      on(std::string(box) + "_KeyPress", [this](ui::EventArgs& e) {
        ++keyPresses;
        if (e.KeyAscii >= 'a' && e.KeyAscii <= 'z') e.KeyAscii -= 'a' - 'A';
      });
    on("Picture1_Click", [this] { ++clicks; });
  }
  int keyPresses = 0, clicks = 0;

  static constexpr ui::FormSpec kForm{"frmLocked", "Locked", 6000, 3300, ""};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::Frame, "Frame1", "", 60, 60, 5800, 3000},
      {ui::Kind::TextBox, "Text1", "", 120, 240, 2400, 315, "Container=Frame1"},
      {ui::Kind::TextBox, "Text2", "", 120, 700, 2400, 900, "Container=Frame1;MultiLine=1"},
      {ui::Kind::ComboBox, "Combo1", "", 120, 1800, 2400, 315, "Container=Frame1"},
      {ui::Kind::ComboBox, "Combo2", "", 120, 2300, 2400, 315, "Container=Frame1;Style=2"},
      {ui::Kind::PictureBox, "Picture1", "", 3000, 240, 600, 600, "Container=Frame1"},
  };
};

// What a box's text is, by its kind.
std::string textOf(ui::Control& c) {
  return c.kind() == ui::Kind::TextBox ? static_cast<ui::TextBox&>(c).Text()
                                       : static_cast<ui::ComboBox&>(c).Text();
}

// The editor that takes the box's keys, and the one under the mouse (a multi-line box's viewport).
QWidget* keysTo(ui::Control& c) {
  if (auto* combo = qobject_cast<QComboBox*>(c.widget())) return combo->lineEdit();
  return c.widget();
}
QWidget* mouseTo(ui::Control& c) {
  if (auto* plain = qobject_cast<QPlainTextEdit*>(c.widget())) return plain->viewport();
  return keysTo(c);
}

void selectAll(QWidget* editor) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) plain->selectAll();
}

void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = {}, const QString& text = {}) {
  if (text.isNull())
    QTest::keyClick(w, k, m);
  else
    QTest::sendKeyEvent(QTest::Click, w, k, text, m);
}

// The editing menu's entry whose caption starts so, clicked as a user clicks it when it is there
// and switched on; `meanwhile` runs while the menu is open.
void menuEntry(QWidget* area, const QString& caption, const std::function<void()>& meanwhile = {}) {
  QContextMenuEvent request(QContextMenuEvent::Mouse, area->rect().center(),
                            area->mapToGlobal(area->rect().center()));
  QApplication::sendEvent(area, &request);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (menu == nullptr) return;  // a disabled box has no menu
  if (meanwhile) meanwhile();
  for (QAction* action : menu->actions())
    if (action->text().startsWith(caption) && action->isEnabled()) {
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
      return;
    }
  menu->close();
}

void drop(QWidget* area, const QString& text) {
  QMimeData data;
  data.setText(text);
  const QPoint at = area->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(area, &enter);
  QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
  QApplication::sendEvent(area, &dropped);
}

class LockedBoxTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::setTwipsPerPixel(15, 15); }
  void TearDown() override { ui::destroyForms(); }
};

TEST_F(LockedBoxTest, NoRoadChangesALockedBoxAndEachChangesAnOpenOne) {
  using Send = std::function<void(QWidget * keys, QWidget * mouse)>;
  const bool selection = QGuiApplication::clipboard()->supportsSelection();
  const struct {
    const char* what;
    Send send;
    bool changesOpenBox;
  } roads[] = {
      {"a typed lower-case letter", [](QWidget* k, QWidget*) { key(k, Qt::Key_Q); }, true},
      {"a typed capital", [](QWidget* k, QWidget*) { key(k, Qt::Key_Q, Qt::ShiftModifier); }, true},
      {"a typed digit", [](QWidget* k, QWidget*) { key(k, Qt::Key_5); }, true},
      {"Backspace", [](QWidget* k, QWidget*) { key(k, Qt::Key_Backspace); }, true},
      {"Delete", [](QWidget* k, QWidget*) { key(k, Qt::Key_Delete, {}, QString(QChar(0x7F))); }, true},
      {"Ctrl+X", [](QWidget* k, QWidget*) { key(k, Qt::Key_X, Qt::ControlModifier, QString(QChar(0x18))); },
       true},
      {"Ctrl+Z", [](QWidget* k, QWidget*) { key(k, Qt::Key_Z, Qt::ControlModifier, QString(QChar(0x1A))); },
       true},
      {"Ctrl+V", [](QWidget* k, QWidget*) { key(k, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))); },
       true},
      {"Shift+Insert", [](QWidget* k, QWidget*) { key(k, Qt::Key_Insert, Qt::ShiftModifier); }, true},
      {"the menu's Cut", [](QWidget*, QWidget* m) { menuEntry(m, "Cu&t"); }, true},
      {"the menu's Paste", [](QWidget*, QWidget* m) { menuEntry(m, "&Paste"); }, true},
      {"the menu's Delete", [](QWidget*, QWidget* m) { menuEntry(m, "Delete"); }, true},
      {"the menu's Undo", [](QWidget*, QWidget* m) { menuEntry(m, "&Undo"); }, true},
      {"the middle button", [](QWidget*, QWidget* m) { QTest::mouseClick(m, Qt::MiddleButton); }, selection},
      {"a drop", [](QWidget*, QWidget* m) { drop(m, "DROPPED"); }, true},
  };
  const struct {
    const char* what;
    std::function<void(frmLocked&, ui::Control&, bool)> lock;
  } locks[] = {
      {"Locked", [](frmLocked&, ui::Control& c, bool on) { c.setProperty("Locked", on ? "1" : "0"); }},
      {"disabled", [](frmLocked&, ui::Control& c, bool on) { c.setEnabled(!on); }},
      {"in a disabled frame",
       [](frmLocked& f, ui::Control&, bool on) { f.control("Frame1").setEnabled(!on); }},
  };
  frmLocked& f = ui::form<frmLocked>();
  f.Show();
  for (const char* box : {"Text1", "Text2", "Combo1"}) {
    ui::Control& c = f.control(box);
    for (const auto& lock : locks)
      for (const bool locked : {false, true})
        for (const auto& road : roads) {
          const std::string where =
              std::string(road.what) + " into " + box + (locked ? " " : " not ") + lock.what;
          for (const auto& open : locks) open.lock(f, c, false);
          c.setProperty("Text", "ABC");
          // One letter typed while the box is open, so that there is something to undo.
          keysTo(c)->setFocus();
          key(keysTo(c), Qt::Key_End);
          key(keysTo(c), Qt::Key_D);
          ASSERT_EQ(textOf(c), "ABCD") << where;
          lock.lock(f, c, locked);
          selectAll(keysTo(c));
          QApplication::clipboard()->setText("PASTED");
          if (selection) QApplication::clipboard()->setText("SELECTED", QClipboard::Selection);
          f.keyPresses = 0;
          road.send(keysTo(c), mouseTo(c));
          ui::DoEvents();
          if (locked) {
            EXPECT_EQ(textOf(c), "ABCD") << where;
          } else if (road.changesOpenBox) {
            EXPECT_NE(textOf(c), "ABCD") << where;
          }
          // A Locked text box still raises its keys (F2 in a locked date box picks a date); a
          // disabled box and a locked combo box take none.
          if (locked && std::string(road.what) == "a typed lower-case letter") {
            const bool raises = lock.what == std::string("Locked") && box != std::string("Combo1");
            EXPECT_EQ(f.keyPresses, raises ? 1 : 0) << where;
          }
        }
    for (const auto& open : locks) open.lock(f, c, false);
  }
}

// An entry of the editing menu chosen after the box was locked while the menu was open (a timer or
// a served host request locked it) changes nothing.
TEST_F(LockedBoxTest, TheMenuOfABoxLockedWhileItIsOpenChangesNothing) {
  frmLocked& f = ui::form<frmLocked>();
  f.Show();
  for (const char* box : {"Text1", "Text2", "Combo1"})
    for (const char* entry : {"Cu&t", "&Paste", "Delete"}) {
      ui::Control& c = f.control(box);
      c.setProperty("Locked", "0");
      c.setProperty("Text", "ABC");
      selectAll(keysTo(c));
      QApplication::clipboard()->setText("PASTED");
      menuEntry(mouseTo(c), entry, [&] { c.setProperty("Locked", "1"); });
      ui::DoEvents();
      EXPECT_EQ(textOf(c), "ABC") << entry << " in " << box;
    }
}

// A locked pick-only list keeps its choice under the keys; a disabled picture box takes no click.
TEST_F(LockedBoxTest, ALockedListKeepsItsChoiceAndADisabledPictureTakesNoClick) {
  frmLocked& f = ui::form<frmLocked>();
  f.Show();
  ui::ComboBox& list = f.combo("Combo2");
  for (const char* entry : {"ALPHA", "BETA", "GAMMA"}) list.AddItem(entry);
  list.setListIndex(0);
  list.setLocked(true);
  for (const Qt::Key k : {Qt::Key_Down, Qt::Key_G, Qt::Key_End, Qt::Key_PageDown}) key(list.widget(), k);
  EXPECT_EQ(list.Text(), "ALPHA");
  f.control("Picture1").setEnabled(false);
  QTest::mouseClick(f.control("Picture1").widget(), Qt::LeftButton);
  EXPECT_EQ(f.clicks, 0);
  f.control("Picture1").setEnabled(true);
  QTest::mouseClick(f.control("Picture1").widget(), Qt::LeftButton);
  EXPECT_EQ(f.clicks, 1);
}

TEST_F(LockedBoxTest, TheTextATypedKeyGivesReplacesTheSelection) {
  const struct {
    const char* text;
    int selStart, selLength;
    char typed;
    const char* gives;
  } cases[] = {
      {"3.0", 0, 3, '.', "."},
      {"3.0", 3, 0, '.', "3.0."},
      {"3.0", 1, 2, '.', "3."},
      {"-2", 0, 2, '-', "-"},
      {"12", 1, 0, '5', "152"},
      {"", 0, 0, 'a', "a"},
      {"AB\r\nCD", 4, 1, 'x', "AB\r\nxD"},
  };
  frmLocked& f = ui::form<frmLocked>();
  for (const auto& c : cases) {
    ui::TextBox& box = f.text(std::string(c.text).find('\n') == std::string::npos ? "Text1" : "Text2");
    box.setText(c.text);
    box.setSelStart(c.selStart);
    box.setSelLength(c.selLength);
    EXPECT_EQ(box.TextWithTyped(c.typed), c.gives) << c.text << " " << c.selStart << "+" << c.selLength;
  }
}

}  // namespace
