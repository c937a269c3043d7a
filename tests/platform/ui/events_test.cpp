// Real events whose handler ends the window: the event stops there and nothing of the window is
// touched afterwards (the sanitizers report any touch); and a close request from the window system,
// which takes a dialog's Cancel road.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ui/controls.h"
#include "ui/form.h"
#include "ui/grid.h"
#include "ui/lists.h"
#include "ui/menu.h"
#include "ui/msgbox.h"
#include "ui/screen.h"
#include "ui/tree.h"

namespace {

// A window whose handlers note their names; the one named in quitOn runs `quit` (unloads the
// window unless a test says otherwise).
class frmQuit : public ui::Form {
 public:
  frmQuit() : Form(kForm, kControls, kMenus) {
    for (const char* procedure :
         {"Form_KeyDown", "Form_KeyPress", "Text1_KeyDown", "Text1_KeyPress", "Text1_KeyUp", "Text1_Change",
          "Text1_GotFocus", "Command1_Click", "Picture1_MouseDown", "Picture1_MouseUp", "Picture1_Click",
          "List1_Click", "Flx1_Click", "TV1_NodeClick", "Timer1_Timer", "menQuit_Click", "Frame1_KeyDown",
          "Text3_KeyDown"})
      on(procedure, [this, procedure] {
        seen.push_back(procedure);
        if (quitOn == procedure) quit();
      });
  }
  std::string quitOn;
  std::function<void()> quit = [this] { Unload(); };
  std::vector<std::string> seen;

  static constexpr ui::FormSpec kForm{"frmQuit", "Quit", 4800, 3000, "KeyPreview=1"};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text2", "", 120, 120, 2000, 315},
      {ui::Kind::TextBox, "Text1", "", 120, 480, 2000, 315},
      {ui::Kind::CommandButton, "Command1", "Go", 2400, 120, 1200, 375},
      {ui::Kind::PictureBox, "Picture1", "", 2400, 600, 600, 600},
      {ui::Kind::ListBox, "List1", "", 120, 900, 2000, 1200},
      {ui::Kind::Grid, "Flx1", "", 2400, 1300, 2200, 800, "Rows=3;Cols=2"},
      {ui::Kind::TreeView, "TV1", "", 2400, 2150, 2200, 800},
      {ui::Kind::Frame, "Frame1", "", 120, 2200, 2000, 700},
      {ui::Kind::TextBox, "Text3", "", 120, 240, 1500, 315, "Container=Frame1"},
      {ui::Kind::Timer, "Timer1", "", 0, 0, 0, 0, "Interval=1;Enabled=0"},
  };
  static constexpr ui::MenuSpec kMenus[] = {{"menFile", "File"}, {"menQuit", "Quit", "menFile"}};
};

class EventTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::setTwipsPerPixel(15, 15); }
  void TearDown() override { ui::destroyForms(); }
  ui::BoxScript boxes;
};

using Strings = std::vector<std::string>;

// A click on a row of a list, grid or tree view.
void clickRow(QWidget* widget, int row) {
  auto* view = static_cast<QAbstractItemView*>(widget);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(view->model()->index(row, 0)).center());
}

TEST_F(EventTest, AHandlerThatUnloadsItsWindowEndsTheEvent) {
  const auto typeA = [](frmQuit& f) { QTest::keyClick(f.text("Text1").widget(), Qt::Key_A); };
  const auto clickPicture = [](frmQuit& f) {
    QTest::mouseClick(f.picture("Picture1").widget(), Qt::LeftButton);
  };
  const struct {
    const char* quitOn;
    std::function<void(frmQuit&)> send;
    Strings seen;  // the handlers that ran, the quitting one last
  } cases[] = {
      {"Form_KeyDown", typeA, {"Form_KeyDown"}},
      {"Text1_KeyDown", typeA, {"Form_KeyDown", "Text1_KeyDown"}},
      {"Text1_KeyPress", typeA, {"Form_KeyDown", "Text1_KeyDown", "Form_KeyPress", "Text1_KeyPress"}},
      {"Text1_Change",
       typeA,
       {"Form_KeyDown", "Text1_KeyDown", "Form_KeyPress", "Text1_KeyPress", "Text1_Change"}},
      {"Command1_Click",
       [](frmQuit& f) { QTest::mouseClick(f.button("Command1").widget(), Qt::LeftButton); },
       {"Command1_Click"}},
      {"Picture1_MouseUp", clickPicture, {"Picture1_MouseDown", "Picture1_MouseUp"}},
      {"Picture1_Click", clickPicture, {"Picture1_MouseDown", "Picture1_MouseUp", "Picture1_Click"}},
      {"List1_Click", [](frmQuit& f) { clickRow(f.list("List1").widget(), 1); }, {"List1_Click"}},
      {"Flx1_Click", [](frmQuit& f) { clickRow(f.grid("Flx1").widget(), 1); }, {"Flx1_Click"}},
      {"TV1_NodeClick", [](frmQuit& f) { clickRow(f.tree("TV1").widget(), 0); }, {"TV1_NodeClick"}},
      {"Text1_GotFocus",
       [](frmQuit& f) { QTest::keyClick(f.text("Text2").widget(), Qt::Key_Tab); },
       {"Text1_GotFocus"}},
      {"Timer1_Timer",
       [](frmQuit& f) {
         f.timer("Timer1").setEnabled(true);
         for (int i = 0; i < 1000 && f.isLoaded(); ++i) QTest::qWait(1);
       },
       {"Timer1_Timer"}},
      {"menQuit_Click", [](frmQuit& f) { f.menu("menQuit").action()->trigger(); }, {"menQuit_Click"}},
  };
  frmQuit& f = ui::form<frmQuit>();
  for (const auto& c : cases) {
    f.seen.clear();
    f.quitOn = c.quitOn;
    f.list("List1").AddItem("one");
    f.list("List1").AddItem("two");
    f.tree("TV1").Add("", ui::tvwLast, "A", "node");
    f.Show();
    f.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window())) << c.quitOn;
    f.text("Text2").SetFocus();
    f.seen.clear();
    c.send(f);
    EXPECT_FALSE(f.isLoaded()) << c.quitOn;
    EXPECT_EQ(f.seen, c.seen) << c.quitOn;
    ui::DoEvents();  // the unloaded window's widgets go
  }
}

// A key the text box leaves to its parents is the text box's alone, not the frame's again.
TEST_F(EventTest, AKeyIsRaisedOnceThoughTheControlPassesItOnToItsFrame) {
  frmQuit& f = ui::form<frmQuit>();
  f.Show();
  QTest::keyClick(f.text("Text3").widget(), Qt::Key_F5);
  EXPECT_EQ(f.seen, (Strings{"Form_KeyDown", "Text3_KeyDown"}));
}

// A handler that throws every window away (a test's clean-up) leaves the window object to the
// end of the event; the next use builds a fresh one.
TEST_F(EventTest, AHandlerThatDestroysEveryWindowEndsTheEventToo) {
  frmQuit& f = ui::form<frmQuit>();
  f.quitOn = "Text1_KeyDown";
  f.quit = [] { ui::destroyForms(); };
  f.Show();
  QTest::keyClick(f.text("Text1").widget(), Qt::Key_A);
  EXPECT_EQ(f.seen, (Strings{"Form_KeyDown", "Text1_KeyDown"}));
  EXPECT_FALSE(f.isLoaded());
  frmQuit& fresh = ui::form<frmQuit>();
  EXPECT_NE(&fresh, &f);
  EXPECT_TRUE(fresh.seen.empty());
}

// A window for the close requests: a Cancel button (Command2) where `cancel` gives its settings.
class frmAsk : public ui::Form {
 public:
  frmAsk(const char* settings, const char* cancel)
      : Form({"frmAsk", "Ask", 3000, 1500, settings}, controls(cancel)) {
    on("Command2_Click", [this] {
      seen.push_back("Cancel");
      Unload();
    });
    on("Form_QueryUnload",
       [this](ui::EventArgs& e) { seen.push_back("QueryUnload " + std::to_string(e.UnloadMode)); });
  }
  Strings seen;

 private:
  static std::vector<ui::ControlSpec> controls(const char* cancel) {
    std::vector<ui::ControlSpec> c{
        {ui::Kind::CommandButton, "Command1", "OK", 120, 900, 1200, 375, "Default=1"}};
    if (cancel != nullptr)
      c.push_back({ui::Kind::CommandButton, "Command2", "Cancel", 1500, 900, 1200, 375, cancel});
    return c;
  }
};

TEST_F(EventTest, ACloseRequestTakesADialogsCancelRoadOrNothingWhereItHasNoWayOut) {
  const struct {
    const char* what;
    const char* settings;
    const char* cancel;  // the Cancel button's settings, nullptr for none
    bool modal;
    Strings seen;  // the handlers the close request ran
  } cases[] = {
      {"modal dialog", "BorderStyle=3", "Cancel=1", true, {"Cancel", "QueryUnload 1"}},
      {"no close box", "BorderStyle=3;ControlBox=0", "Cancel=1", false, {"Cancel", "QueryUnload 1"}},
      {"no way out", "BorderStyle=3;ControlBox=0", nullptr, true, {}},
      {"no border", "BorderStyle=0", nullptr, false, {}},
      {"Cancel disabled now", "BorderStyle=3;ControlBox=0", "Cancel=1;Enabled=0", true, {}},
      // The close box of a window, and of a dialog without a Cancel button, closes it.
      {"modeless window", "BorderStyle=2", "Cancel=1", false, {"QueryUnload 0"}},
      {"modal without Cancel", "BorderStyle=3", nullptr, true, {"QueryUnload 0"}},
  };
  for (const auto& c : cases) {
    frmAsk f(c.settings, c.cancel);
    const auto closeRequest = [&f] {
      f.window()->close();
      return f.isLoaded() && f.Visible();
    };
    bool stays = false;
    if (c.modal) {
      ui::ModalScript modal;
      modal.on("frmAsk", [&](ui::Form&) { stays = closeRequest(); });
      f.Show(ui::vbModal);
    } else {
      f.Show();
      stays = closeRequest();
    }
    EXPECT_EQ(f.seen, c.seen) << c.what;
    EXPECT_EQ(stays, c.seen.empty()) << c.what;
  }
}

// A window with a one-line box whose KeyPress handler notes the codes it sees and drops those in
// `dropped`, as the windows' key filters drop what a box does not take.
class frmPaste : public ui::Form {
 public:
  frmPaste() : Form(kForm, kControls) {
    on("Text1_KeyPress", [this](ui::EventArgs& e) {
      codes.push_back(e.KeyAscii);
      if (dropped.find(e.KeyAscii) != std::string::npos) e.KeyAscii = 0;
    });
  }
  std::vector<int> codes;
  std::string dropped;

  static constexpr ui::FormSpec kForm{"frmPaste", "Paste", 4800, 1500, ""};
  static constexpr ui::ControlSpec kControls[] = {{ui::Kind::TextBox, "Text1", "", 120, 120, 2000, 315},
                                                  {ui::Kind::TextBox, "Text2", "", 120, 600, 2000, 315}};
};

// Every road of a paste into a one-line box pastes the clipboard's text without the blanks, tabs
// and line ends around it, in the place of the selection and cut to MaxLength: Shift+Insert, Ctrl+V
// (as the platform's key event carries it, and as a test tool sends it) through the key filter,
// which sees its code 22 and can drop it, and the editing menu's Paste.
TEST_F(EventTest, EveryPasteRoadPastesTheValueWithoutBlanksAndLineEndsAround) {
  const auto key = [](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, w, k, text, m);
  };
  const auto menuPaste = [](QWidget* w) {
    QContextMenuEvent request(QContextMenuEvent::Keyboard, w->rect().center(),
                              w->mapToGlobal(w->rect().center()));
    QApplication::sendEvent(w, &request);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    for (QAction* action : menu->actions())
      if (action->text().startsWith("&Paste")) action->trigger();
    menu->close();
  };
  const struct {
    const char* what;
    std::function<void(QWidget*)> paste;
    std::vector<int> codes;  // the KeyPress codes the filter saw
  } roads[] = {
      {"Shift+Insert", [&](QWidget* w) { key(w, Qt::Key_Insert, Qt::ShiftModifier, ""); }, {}},
      {"Ctrl+V", [&](QWidget* w) { key(w, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16))); }, {22}},
      {"Ctrl+V with its letter", [&](QWidget* w) { key(w, Qt::Key_V, Qt::ControlModifier, "v"); }, {22}},
      {"editing menu", menuPaste, {}},
  };
  frmPaste& f = ui::form<frmPaste>();
  f.Show();
  ui::TextBox& box = f.text("Text1");
  for (const auto& road : roads) {
    const struct {
      const char* clipboard;
      const char* before;
      int maxLength;
      const char* after;
    } cases[] = {
        {"18.60\r\n", "", 0, "18.60"},
        {" \t18.60 \n", "99", 0, "18.60"},  // over the selected text
        {"18.60\n", "", 4, "18.6"},
        {"A B\r\n", "", 0, "A B"},
    };
    for (const auto& c : cases) {
      QApplication::clipboard()->setText(c.clipboard);
      box.setMaxLength(c.maxLength);
      box.setText(c.before);
      box.setSelStart(0);
      box.setSelLength(static_cast<int>(std::string(c.before).size()));
      box.widget()->setFocus();
      f.codes.clear();
      road.paste(box.widget());
      ui::DoEvents();
      EXPECT_EQ(box.Text(), c.after) << road.what << " " << c.clipboard;
      EXPECT_EQ(f.codes, road.codes) << road.what;
      EXPECT_TRUE(box.Edited()) << road.what;
    }
  }
  // A filter that drops Ctrl+V's code stops the paste.
  f.dropped = std::string(1, '\x16');
  box.setText("");
  roads[1].paste(box.widget());
  EXPECT_EQ(box.Text(), "");
  EXPECT_FALSE(box.Edited());
}

// Delete types nothing, though the X11 key event carries the DEL character: it deletes also in a
// box whose key filter keeps every character but digits out, and the filter never sees it.
TEST_F(EventTest, DeleteDeletesPastAKeyFilter) {
  frmPaste& f = ui::form<frmPaste>();
  f.Show();
  f.dropped = std::string(1, '\x7F');
  ui::TextBox& box = f.text("Text1");
  box.setText("3.0");
  box.setSelStart(0);
  box.setSelLength(1);
  QTest::sendKeyEvent(QTest::Click, box.widget(), Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
  EXPECT_EQ(box.Text(), ".0");
  EXPECT_TRUE(f.codes.empty());
}

// Tab and Shift+Tab move the focus out of a box whose key filter keeps every character but digits
// out: the filter never sees them.
TEST_F(EventTest, TabLeavesABoxWhoseFilterTakesOnlyDigits) {
  frmPaste& f = ui::form<frmPaste>();
  f.dropped = "\t";
  f.Show();
  f.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
  f.text("Text1").SetFocus();
  QTest::keyClick(f.text("Text1").widget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), f.text("Text2").widget());
  QTest::keyClick(f.text("Text2").widget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), f.text("Text1").widget());
  EXPECT_TRUE(f.codes.empty());
  EXPECT_EQ(f.text("Text1").Text(), "");
}

// A right press in a list, tree or grid raises MouseDown (where a window opens its pop-up menu for
// the entry selected) and selects nothing, neither as it is made nor after the handler; its release
// and a right double-click neither.
TEST_F(EventTest, ARightPressInAListTreeOrGridKeepsTheSelection) {
  frmQuit& f = ui::form<frmQuit>();
  f.list("List1").AddItem("one");
  f.list("List1").AddItem("two");
  f.tree("TV1").Add("", ui::tvwLast, "A", "first");
  f.tree("TV1").Add("", ui::tvwLast, "B", "second");
  f.Show();
  f.list("List1").setListIndex(0);
  f.tree("TV1").Nodes("A")->setSelected(true);
  f.grid("Flx1").setRow(1);
  const struct {
    const char* control;
    std::function<std::string()> selected;
  } cases[] = {
      {"List1", [&] { return f.list("List1").Text(); }},
      {"TV1", [&] { return f.tree("TV1").SelectedItem()->Text(); }},
      {"Flx1", [&] { return std::to_string(f.grid("Flx1").Row()); }},
  };
  for (const auto& c : cases) {
    const std::string before = c.selected();
    std::vector<std::string> atPress;
    f.on(std::string(c.control) + "_MouseDown", [&](ui::EventArgs& e) {
      f.seen.push_back("MouseDown " + std::to_string(e.Button));
      atPress.push_back(c.selected());
    });
    f.seen.clear();
    auto* view = static_cast<QAbstractItemView*>(f.control(c.control).widget());
    const QPoint second = view->visualRect(view->model()->index(1, 0)).center();
    // A right double-click: a press and release, then the press the window system sends as the
    // double-click.
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, second);
    QTest::mouseDClick(view->viewport(), Qt::RightButton, {}, second);
    EXPECT_EQ(f.seen, (Strings{"MouseDown 2", "MouseDown 2"})) << c.control;
    EXPECT_EQ(atPress, Strings(2, before)) << c.control;
    EXPECT_EQ(c.selected(), before) << c.control;
  }
}

// A window with text boxes, Text1 a multi-line one, for the keys that move the focus.
class frmNotes : public ui::Form {
 public:
  frmNotes() : Form(kForm, kControls) {
    on("Text1_KeyPress", [this](ui::EventArgs& e) {
      if (dropTab && e.KeyAscii == '\t') e.KeyAscii = 0;
    });
  }
  bool dropTab = false;

  static constexpr ui::FormSpec kForm{"frmNotes", "Notes", 4800, 2400, ""};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text0", "", 120, 120, 2000, 315},
      {ui::Kind::TextBox, "Text1", "", 120, 480, 4000, 855, "MultiLine=1;ScrollBars=2"},
      {ui::Kind::TextBox, "Text2", "", 120, 1500, 2000, 315}};
};

// Tab and Shift+Tab move the focus out of a multi-line box as out of any other box and type
// nothing; Ctrl+Tab types a tab character there, unless the box is locked or its key filter drops it.
TEST_F(EventTest, TabMovesTheFocusOutOfAMultiLineBoxAndCtrlTabTypesATab) {
  frmNotes& f = ui::form<frmNotes>();
  f.Show();
  f.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
  ui::TextBox& notes = f.text("Text1");
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool locked, dropped;
    const char* focus;  // where the focus is after the key
    const char* text;   // what the box holds after it
  } cases[] = {
      {Qt::Key_Tab, Qt::NoModifier, false, false, "Text2", "ab"},
      {Qt::Key_Backtab, Qt::ShiftModifier, false, false, "Text0", "ab"},
      {Qt::Key_Tab, Qt::NoModifier, true, false, "Text2", "ab"},
      {Qt::Key_Tab, Qt::ControlModifier, false, false, "Text1", "a\tb"},
      {Qt::Key_Tab, Qt::ControlModifier, false, true, "Text1", "ab"},
      {Qt::Key_Tab, Qt::ControlModifier, true, false, "Text1", "ab"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    notes.setLocked(c.locked);
    f.dropTab = c.dropped;
    notes.setText("ab");
    notes.SetFocus();
    notes.setSelStart(1);
    QTest::keyClick(notes.widget(), c.key, c.modifiers);
    EXPECT_EQ(QApplication::focusWidget(), f.control(c.focus).widget()) << "case " << i;
    EXPECT_EQ(notes.Text(), c.text) << "case " << i;
  }
}

// A window opened for typing with no control chosen by its code gives the focus to its first box
// that takes input where the first control of its tab order is a box that takes none: what is
// typed at once lands there. A window whose boxes are all locked keeps the focus in the first, so
// that Enter answers its default button and not a button the focus would have moved to.
TEST_F(EventTest, AWindowOpensWithTheFocusInItsFirstBoxThatTakesInput) {
  const struct {
    const char* what;
    const char* boxes[3];  // the settings of Text1, Text2 and Text3
    const char* chosen;    // the control the window's Load gives the focus, if any
    const char* focus;
  } cases[] = {
      {"a box that takes input", {"", "", ""}, nullptr, "Text1"},
      {"a locked box", {"Locked=1", "", ""}, nullptr, "Text2"},
      {"a disabled box", {"Enabled=0", "", ""}, nullptr, "Text2"},
      {"a locked multi-line box", {"Locked=1;MultiLine=1", "", ""}, nullptr, "Text2"},
      {"two locked boxes and a button", {"Locked=1", "Locked=1", ""}, nullptr, "Text3"},
      {"the window's own choice", {"", "", ""}, "Text3", "Text3"},
      {"boxes that take no input", {"Locked=1", "Locked=1", "Enabled=0"}, nullptr, "Text1"},
  };
  for (const auto& c : cases) {
    const ui::ControlSpec controls[] = {
        {ui::Kind::Label, "Label1", "Item:", 120, 120, 1000, 255},
        {ui::Kind::TextBox, "Text1", "", 1200, 120, 2000, 315, c.boxes[0]},
        {ui::Kind::TextBox, "Text2", "", 1200, 480, 2000, 315, c.boxes[1]},
        {ui::Kind::CommandButton, "Command2", "Print", 120, 840, 1000, 375},
        {ui::Kind::TextBox, "Text3", "", 1200, 840, 2000, 315, c.boxes[2]},
        {ui::Kind::CommandButton, "Command1", "OK", 1200, 1200, 1200, 375, "Default=1"}};
    ui::Form f({"frmFirst", "First", 3600, 1800, ""}, controls);
    f.on("Form_Load", [&] {
      if (c.chosen != nullptr) f.control(c.chosen).SetFocus();
    });
    Strings clicked;
    f.on("Command1_Click", [&] { clicked.push_back("OK"); });
    f.on("Command2_Click", [&] { clicked.push_back("Print"); });
    f.Show();
    f.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window())) << c.what;
    EXPECT_EQ(QApplication::focusWidget(), f.control(c.focus).widget()) << c.what;
    QTest::keyClicks(nullptr, "12");
    for (const char* box : {"Text1", "Text2", "Text3"})
      EXPECT_EQ(f.text(box).Text(), std::string(box) == c.focus && f.text(box).takesInput() ? "12" : "")
          << c.what << " " << box;
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_EQ(clicked, Strings{"OK"}) << c.what;
    f.Unload();
  }
}

// Enter where a list, tree or grid opens its row on a double click opens the highlighted row, once,
// unless the control's key handler takes the key, where the window has no default button that
// acts; a default button that acts keeps Enter, whatever row is highlighted, and one in a hidden
// panel is pressed by no Enter.
TEST_F(EventTest, EnterOpensTheHighlightedRowWhereNoDefaultButtonActs) {
  const ui::ControlSpec controls[] = {
      {ui::Kind::ListBox, "List1", "", 120, 120, 1500, 800},
      {ui::Kind::ListBox, "List2", "", 1800, 120, 1500, 800},
      {ui::Kind::Grid, "Flx1", "", 120, 1000, 2200, 800, "Rows=3;Cols=2"},
      {ui::Kind::TreeView, "TV1", "", 2400, 1000, 1500, 800},
      {ui::Kind::TextBox, "Text1", "", 120, 1900, 1500, 315},
      {ui::Kind::PictureBox, "Picture1", "", 1800, 1900, 1500, 600},
      {ui::Kind::CommandButton, "Command1", "OK", 60, 60, 1000, 375, "Container=Picture1;Default=1"}};
  ui::Form f({"frmRows", "Rows", 4200, 2800, ""}, controls);
  Strings seen;
  for (const char* control : {"List1", "List2", "Flx1", "TV1"})
    f.on(std::string(control) + "_DblClick", [&f, &seen, control] {
      const std::string name = control;
      const std::string row = name == "TV1"    ? f.tree("TV1").SelectedItem()->Text()
                              : name == "Flx1" ? std::to_string(f.grid("Flx1").Row())
                                               : f.list(name).Text();
      seen.push_back(name + " " + row);
    });
  // List1's key handler leaves Enter alone; List2's takes it.
  f.on("List1_KeyDown", [&](ui::EventArgs& e) { seen.push_back("List1 down " + std::to_string(e.KeyCode)); });
  f.on("List2_KeyPress", [&](ui::EventArgs& e) {
    seen.push_back("List2 key " + std::to_string(e.KeyAscii));
    e.KeyAscii = 0;
  });
  f.on("Command1_Click", [&] { seen.push_back("OK"); });
  for (const char* control : {"List1", "List2"})
    for (const char* entry : {"one", "two"}) f.list(control).AddItem(entry);
  f.tree("TV1").Add("", ui::tvwLast, "A", "first");
  f.tree("TV1").Add("", ui::tvwLast, "B", "second");
  f.Show();
  f.window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
  f.list("List1").setListIndex(0);
  f.list("List2").setListIndex(0);
  f.grid("Flx1").setRow(1);
  f.tree("TV1").Nodes("A")->setSelected(true);
  const struct {
    const char* control;
    Qt::Key move;  // pressed before Enter
    bool panelShown;
    Strings seen;
  } cases[] = {
      {"List1", Qt::Key_Down, false, {"List1 down 13", "List1 two"}},
      {"Flx1", Qt::Key_Down, false, {"Flx1 2"}},
      {"TV1", Qt::Key_Down, false, {"TV1 second"}},
      {"List2", Qt::Key_Down, false, {"List2 key 13"}},
      {"Text1", Qt::Key_End, false, {}},
      {"List1", Qt::Key_Up, true, {"OK"}},
      {"Flx1", Qt::Key_Up, true, {"OK"}},
      {"TV1", Qt::Key_Up, true, {"OK"}},
      {"Text1", Qt::Key_End, true, {"OK"}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    f.picture("Picture1").setVisible(c.panelShown);
    QWidget* w = f.control(c.control).widget();
    f.control(c.control).SetFocus();
    QTest::keyClick(w, c.move);
    seen.clear();
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_EQ(seen, c.seen) << "case " << i;
  }
}

}  // namespace
