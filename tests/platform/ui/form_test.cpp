// Windows driven headless: loading on first touch, the lifecycle events, twips, key handling,
// timers and modal windows handed to the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include "example_form.h"
#include "ui/controls.h"
#include "ui/form_window.h"
#include "ui/lists.h"
#include "ui/menu.h"
#include "ui/msgbox.h"
#include "ui/picturecatalog.h"
#include "ui/screen.h"

namespace {

// Drives windows without a user: a test takes a form from ui::form, touches its controls, sends it
// events and reads back the state. ui::form hands out one shared instance of a type, so the
// fixture destroys the forms after a test and sets the density back to 15 twips a pixel, which
// some tests change to 12. Message boxes are answered from the script in the order the answers
// were queued; a box with no answer left fails the test. The answers must therefore be queued
// before the action that raises the box.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::setTwipsPerPixel(15, 15);
    script.onUnexpected(
        [](const ui::ShownBox& b) { ADD_FAILURE() << "unexpected " << b.kind << ": " << b.prompt; });
  }
  void TearDown() override {
    ui::destroyForms();
    ui::setTwipsPerPixel(15, 15);
  }
  ui::BoxScript script;
};

TEST_F(FormTest, TouchingAControlLoadsTheWindowHiddenOnce) {
  frmGreet& f = ui::form<frmGreet>();
  // Getting the form does not load it; the first access to a control, on the next line, does.
  // isLoaded can be asked without causing a load.
  EXPECT_FALSE(f.isLoaded());
  EXPECT_EQ(f.combo("Combo1").ListCount(), 3);  // filled by the Load handler
  EXPECT_TRUE(f.isLoaded());
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(f.text("Text1").Visible());  // visible as designed, inside a hidden window
  f.label("Label1");
  EXPECT_EQ(f.loads, 1);
  EXPECT_EQ(&ui::form<frmGreet>(), &f);
  EXPECT_EQ(ui::formByName("frmGreet"), &f);
}

TEST_F(FormTest, QueryUnloadCancelKeepsTheWindow) {
  frmGreet& f = ui::form<frmGreet>();
  f.text("Text1").setText("Ada");
  // The answers are taken in turn: No goes to the first Unload, which is cancelled, and Yes to the
  // second.
  script.answer(ui::vbNo).answer(ui::vbYes);
  EXPECT_FALSE(f.Unload());
  EXPECT_TRUE(f.isLoaded());
  EXPECT_FALSE(f.unloaded);
  EXPECT_EQ(f.text("Text1").Text(), "Ada");
  EXPECT_TRUE(f.Unload());
  EXPECT_TRUE(f.unloaded);
  EXPECT_FALSE(f.isLoaded());
  ASSERT_EQ(script.transcript().size(), 2u);
  EXPECT_EQ(script.transcript()[0].title, "Greeting");
  EXPECT_EQ(script.transcript()[0].prompt, "Discard the name?");
  EXPECT_EQ(script.transcript()[0].style, ui::vbYesNo + ui::vbQuestion);
  // Loaded again, the window starts from its design and runs Load again.
  EXPECT_EQ(f.text("Text1").Text(), "");
  // The second load was caused by reading Text1 just above, so this count must come after that
  // line.
  EXPECT_EQ(f.loads, 2);
}

TEST_F(FormTest, TheCloseBoxAsksToo) {
  frmGreet& f = ui::form<frmGreet>();
  f.Show();
  f.text("Text1").setText("Ada");
  // One answer for one close: Yes is queued only after the refused close has been checked, so a
  // question asked twice would have no answer and fail.
  script.answer(ui::vbNo);
  f.window()->close();
  EXPECT_TRUE(f.isLoaded());
  EXPECT_TRUE(f.Visible());
  script.answer(ui::vbYes);
  f.window()->close();
  // Pending events are run before the check, so that anything the close left in the queue has been
  // handled.
  ui::DoEvents();
  EXPECT_FALSE(f.isLoaded());
}

TEST_F(FormTest, ShowActivatesAndAHandlerRunsByName) {
  frmGreet& f = ui::form<frmGreet>();
  f.Show();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.activations, 1);
  f.text("Text1").setText("Ada");
  f.check("Check1").setValue(ui::vbChecked);
  // Answers the one greeting box. If the click on the disabled button below got through, its box
  // would find no answer and the list would grow to two lines.
  script.answer(ui::vbOK);
  f.button("Command1").click();
  EXPECT_EQ(f.list("List1").List(0), "Hello Ada!");
  EXPECT_EQ(script.transcript().back().prompt, "Hello Ada!");
  f.option("Option2").setValue(true);
  EXPECT_FALSE(f.option("Option1").Value());  // options of one frame exclude each other
  f.button("Command1").setEnabled(false);
  f.button("Command1").click();  // a disabled button cannot be clicked
  EXPECT_EQ(f.list("List1").ListCount(), 1);
  EXPECT_EQ(script.unexpectedBoxes(), 0);
}

TEST_F(FormTest, EnterAndEscapeReachTheDefaultAndCancelButtons) {
  frmGreet& f = ui::form<frmGreet>();
  f.Show();
  f.text("Text1").SetFocus();
  script.answer(ui::vbOK);
  // The key goes to the text box, not to a button, so the greeting in the list proves that the
  // window passed Enter on to its default button.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(f.text("Text1").widget(), &enter);
  EXPECT_EQ(f.list("List1").ListCount(), 1);
  // Text1 was left empty and no answer is queued for a question, so Escape has to unload the
  // window without asking.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(f.text("Text1").widget(), &escape);
  EXPECT_FALSE(f.isLoaded());
}

TEST_F(FormTest, AButtonGivesBackThePictureItShows) {
  frmGreet& f = ui::form<frmGreet>();
  EXPECT_TRUE(f.button("Command1").Picture().isNull());
  QPixmap picture(16, 12);
  picture.fill(Qt::red);
  f.button("Command1").setPicture(picture);
  EXPECT_EQ(f.button("Command1").Picture().size(), QSize(16, 12));
  // The size alone would also match a blank picture; one pixel of the fill shows that the content
  // came back.
  EXPECT_EQ(f.button("Command1").Picture().toImage().pixelColor(3, 3), QColor(Qt::red));
}

TEST_F(FormTest, KeyPressCanReplaceTheTypedCharacter) {
  frmGreet& f = ui::form<frmGreet>();
  f.Show();
  // The key code is Key_A each time and only the text differs. The expected "ADA" thus shows that
  // the character is taken from the text, and that a capital passes unchanged.
  for (const char* ch : {"a", "d", "A"}) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QString::fromLatin1(ch));
    QApplication::sendEvent(f.text("Text1").widget(), &key);
  }
  EXPECT_EQ(f.text("Text1").Text(), "ADA");
}

TEST_F(FormTest, KeyPreviewLetsTheWindowSeeAndSwallowKeysFirst) {
  frmGreet& f = ui::form<frmGreet>();
  std::vector<std::string> seen;
  f.on("Form_KeyDown", [&](ui::EventArgs& e) {
    seen.push_back("Form " + std::to_string(e.KeyCode));
    // Setting KeyCode to 0 swallows the key. F12 is therefore recorded by the window alone, while
    // Delete goes on to Text1 and is recorded twice.
    if (e.KeyCode == ui::vbKeyF12) e.KeyCode = 0;  // the window's own key
  });
  f.on("Text1_KeyDown", [&](ui::EventArgs& e) { seen.push_back("Text1 " + std::to_string(e.KeyCode)); });
  f.Show();
  // Handlers get the platform's key codes, not Qt's: F12 arrives as 123 and Delete as 46.
  for (Qt::Key k : {Qt::Key_F12, Qt::Key_Delete}) {
    QKeyEvent key(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(f.text("Text1").widget(), &key);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"Form 123", "Form 46", "Text1 46"}));
}

TEST_F(FormTest, TextBoxKeepsItsMaxLengthAndSelection) {
  frmGreet& f = ui::form<frmGreet>();
  ui::TextBox& t = f.text("Text1");
  t.setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // The 26 letters are cut to the box's limit of 20, A to T.
  EXPECT_EQ(t.Text(), "ABCDEFGHIJKLMNOPQRST");
  t.setSelStart(2);
  t.setSelLength(3);
  EXPECT_EQ(t.SelStart(), 2);
  EXPECT_EQ(t.SelLength(), 3);
  EXPECT_EQ(t.SelText(), "CDE");
  // A length past the end is cut to what follows the start: 20 characters less the 2 before it
  // leaves 18.
  t.setSelLength(100);
  EXPECT_EQ(t.SelLength(), 18);
}

// A multi-line box: lines apart by CR LF in Text, positions and MaxLength counting both, and a
// paste beyond MaxLength keeping what fits of the pasted text (never the text already there).
struct frmNotes : ui::Form {
  frmNotes() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmNotes", "Notes", 3000, 2000};
  // The four numbers are left, top, width and height in twips. The last string holds Name=Value
  // settings separated by semicolons; a name that is not known is refused, as frmBad shows.
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text1", "", 0, 0, 3000, 1500, "MultiLine=1;ScrollBars=2;MaxLength=10"}};
};

TEST_F(FormTest, MultiLineTextBoxCountsLineBreaksAsTheirTwoCharacters) {
  frmNotes& f = ui::form<frmNotes>();
  int changes = 0;
  // Counts the events to show that text with a line break raises Change once, not once a line.
  f.on("Text1_Change", [&] { ++changes; });
  ui::TextBox& t = f.text("Text1");
  t.setText("AB\r\nCD");
  EXPECT_EQ(t.Text(), "AB\r\nCD");
  EXPECT_EQ(changes, 1);
  // In "AB\r\nCD" the C is at 4, since CR and LF take positions 2 and 3. Qt's document counts the
  // break as one position and has C at 3, so positions must be converted both ways.
  t.setSelStart(4);
  t.setSelLength(2);
  EXPECT_EQ(t.SelStart(), 4);
  EXPECT_EQ(t.SelText(), "CD");
  // Moving the start also drops the selection. Were two characters still selected, the insertion
  // below would replace them instead of going in front of AB.
  t.setSelStart(0);
  // Inserts through the widget, as typing or pasting does, so the limit cannot rest on setText
  // alone. The text already counts 6 of 10, which leaves room for "0123".
  static_cast<QPlainTextEdit*>(t.widget())->insertPlainText("0123456789");
  EXPECT_EQ(t.Text(), "0123AB\r\nCD");
  t.setText("1234567\r\n89");  // cut at MaxLength, a line break counting two
  // Seven digits and the two characters of the break make 9, so one more fits.
  EXPECT_EQ(t.Text(), "1234567\r\n8");
}

TEST_F(FormTest, APasteOverTheWholeMultiLineTextKeepsWhatFits) {
  frmNotes& f = ui::form<frmNotes>();
  f.Show();
  ui::TextBox& t = f.text("Text1");
  t.setText("OLD");
  auto* edit = static_cast<QPlainTextEdit*>(t.widget());
  // The selected text is about to be replaced and must not count against the limit. All 10 places
  // are free; if OLD still counted, only 7 characters would be pasted.
  edit->selectAll();
  QApplication::clipboard()->setText("0123456789ABCDEF");
  QTest::keySequence(edit, QKeySequence::Paste);
  EXPECT_EQ(t.Text(), "0123456789");
}

struct frmTabs : ui::Form {
  frmTabs() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmTabs", "Tabs", 3000, 2000};
  // The TabIndex order, Text2, Command1, Text1, differs on purpose from the order of the table, so
  // a chain that merely followed creation would fail.
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text1", "", 0, 0, 900, 300, "TabIndex=2"},
      {ui::Kind::TextBox, "Text2", "", 0, 400, 900, 300, "TabIndex=0"},
      {ui::Kind::Label, "Label1", "", 0, 800, 900, 300},
      {ui::Kind::CommandButton, "Command1", "", 0, 1200, 900, 300, "TabIndex=1"},
  };
};

// The focusable widgets in the order Tab visits them from a control, by control name.
std::vector<std::string> tabChain(ui::Form& f, const std::string& from) {
  std::vector<std::string> out;
  QWidget* first = f.control(from).widget();
  QWidget* w = first;
  // Qt's focus chain is a ring, so the walk ends on coming back to its start. The test is at the
  // bottom because w equals first at the outset; ten collected names end the walk otherwise.
  do {
    // The chain also links widgets that Tab does not stop at, such as the label, and these are
    // left out.
    if (w->focusPolicy() & Qt::TabFocus && !w->objectName().isEmpty())
      out.push_back(w->objectName().toStdString());
    w = w->nextInFocusChain();
  } while (w != first && out.size() < 10);
  return out;
}

TEST_F(FormTest, TabIndexOrdersTheControlsAndMovesTheOthers) {
  frmTabs& f = ui::form<frmTabs>();
  EXPECT_EQ(f.control("Text2").TabIndex(), 0);
  EXPECT_EQ(f.control("Command1").TabIndex(), 1);
  EXPECT_EQ(f.control("Text1").TabIndex(), 2);
  EXPECT_EQ(f.control("Label1").TabIndex(), 3);  // no place of its own: after the designed ones
  EXPECT_EQ(tabChain(f, "Text2"), (std::vector<std::string>{"Text2", "Command1", "Text1"}));
  // Moving Text1 from 2 to 0 pushes Text2 from 0 to 1 and Command1 from 1 to 2. The widgets' real
  // Tab order has to follow, not just the numbers.
  f.control("Text1").setTabIndex(0);  // first; the others move up by one
  EXPECT_EQ(f.control("Text2").TabIndex(), 1);
  EXPECT_EQ(f.control("Command1").TabIndex(), 2);
  EXPECT_EQ(tabChain(f, "Text1"), (std::vector<std::string>{"Text1", "Text2", "Command1"}));
}

TEST_F(FormTest, MousePointersShowTheirCursors) {
  frmGreet& f = ui::form<frmGreet>();
  f.setMousePointer(ui::vbHourglass);
  EXPECT_EQ(f.window()->cursor().shape(), Qt::WaitCursor);
  f.setMousePointer(ui::vbDefault);
  EXPECT_EQ(f.window()->cursor().shape(), Qt::ArrowCursor);
  ui::Control& label = f.control("Label1");
  // Sets the pointer by property name and text, as a layout setting does; the typed setter below
  // must then replace the same cursor.
  ASSERT_TRUE(label.setProperty("MousePointer", "99"));  // the hand over a picture button
  EXPECT_EQ(label.widget()->cursor().shape(), Qt::PointingHandCursor);
  label.setMousePointer(ui::vbIbeam);
  EXPECT_EQ(label.widget()->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(FormTest, TwipsToPixelsRoundsHalvesToEven) {
  struct Case {
    int twipsPerPixel, twips, pixels;
  };
  // At 15 twips a pixel whole twips never fall on a half; the 12 rows do: 6/12 = 0.5 gives 0,
  // 18/12 = 1.5 gives 2 and 30/12 = 2.5 gives 2. Plain rounding up would give 1 and 3 for the
  // first and last.
  const Case cases[] = {{15, 1440, 96},  {15, 15, 1}, {15, 7, 0}, {15, 8, 1},  {15, 22, 1}, {15, 23, 2},
                        {12, 1440, 120}, {12, 12, 1}, {12, 6, 0}, {12, 18, 2}, {12, 30, 2}};
  for (const Case& c : cases) {
    ui::setTwipsPerPixel(c.twipsPerPixel, c.twipsPerPixel);
    EXPECT_EQ(ui::TwipsToPixels(c.twips, 0), c.pixels) << c.twips << " twips at " << c.twipsPerPixel;
    // The second argument picks the axis. Both axes have the same density here, so both must give
    // the same pixels.
    EXPECT_EQ(ui::TwipsToPixels(c.twips, 1), c.pixels) << c.twips << " twips at " << c.twipsPerPixel;
  }
}

TEST_F(FormTest, GeometryIsKeptInTwipsAtEitherDensity) {
  for (int tpp : {15, 12}) {
    ui::setTwipsPerPixel(tpp, tpp);
    frmGreet& f = ui::form<frmGreet>();
    ui::Control& t = f.control("Text1");
    t.setWidth(2500.4);  // fractions are kept; the widget takes whole pixels
    EXPECT_DOUBLE_EQ(t.Width(), 2500.4);
    // The pixel width is the distance between the two converted edges, not the converted width, so
    // controls that share an edge in twips also meet on the same pixel.
    EXPECT_EQ(t.widget()->width(), ui::toPixelsX(120 + 2500.4) - ui::toPixelsX(120));
    t.setWidth(-5);  // refused
    EXPECT_DOUBLE_EQ(t.Width(), 2500.4);
    EXPECT_DOUBLE_EQ(f.ScaleWidth(), 4800);
    // A fixed window with a caption: 3 pixels of frame a side and a 22-pixel caption bar.
    EXPECT_DOUBLE_EQ(f.Width(), 4800 + 6 * tpp);
    EXPECT_DOUBLE_EQ(f.Height(), 3200 + 28 * tpp);
    // Loading may already have raised Resize, so the count is compared with its value here and not
    // with zero.
    const int before = f.resizes;
    f.setWidth(6000);  // a hidden window's Resize runs too
    EXPECT_DOUBLE_EQ(f.Width(), 6000);
    EXPECT_DOUBLE_EQ(f.ScaleWidth(), 6000 - 6 * tpp);
    EXPECT_EQ(f.resizes, before + 1);
    // The next pass needs a new window built at its own density; the old one would still be 6000
    // wide and fail the ScaleWidth check. The reference f must not be used after this.
    ui::destroyForms();
  }
}

// A sizable window at the main window's start-up size: the frame adds 90 twips to the width
// and 420 to the height, so the caption allowance (H - inner H) - (W - inner W) is 330.
struct frmSizable : ui::Form {
  frmSizable() : Form(kForm, {}) {}
  static constexpr ui::FormSpec kForm{"frmSizable", "Sizable", 1000, 1000};
};

TEST_F(FormTest, OuterAndInnerSizesOfASizableWindow) {
  frmSizable& f = ui::form<frmSizable>();
  // Move takes the outer size: 13875 - 90 leaves 13785 inside, and 9360 - 420 leaves 8940.
  f.Move(0, 0, 13875, 9360);
  EXPECT_DOUBLE_EQ(f.ScaleWidth(), 13785);
  EXPECT_DOUBLE_EQ(f.ScaleHeight(), 8940);
  EXPECT_DOUBLE_EQ((f.Height() - f.ScaleHeight()) - (f.Width() - f.ScaleWidth()), 330);
  // Set while the window is still hidden; showing it must not put it back to normal.
  f.setWindowState(ui::vbMaximized);
  f.Show();
  EXPECT_EQ(f.WindowState(), ui::vbMaximized);
}

TEST_F(FormTest, TimerRaisesUntilItsHandlerSwitchesItOff) {
  frmGreet& f = ui::form<frmGreet>();
  script.answer(ui::vbOK);
  f.Command1_Click();  // enables Timer1, 1 ms
  QElapsedTimer clock;
  // The wait ends at the first tick, and the five seconds only bound it on a slow machine.
  // DoEvents must run in the loop, because the timer is raised from the event queue.
  clock.start();
  while (f.ticks == 0 && clock.elapsed() < 5000) ui::DoEvents();
  EXPECT_EQ(f.ticks, 1);
  EXPECT_FALSE(f.timer("Timer1").Enabled());
  // fire raises the event at once, even though the handler has switched the timer off.
  f.timer("Timer1").fire();
  EXPECT_EQ(f.ticks, 2);
}

// A window that opens frmGreet modally from a button.
class frmOpener : public ui::Form {
 public:
  frmOpener() : Form(kForm, kControls) {
    on("Command1_Click", [this] {
      // Show with vbModal returns only when the window has been unloaded or hidden. The caption
      // set next tells the two apart, and asking isLoaded does not load the window again.
      ui::form<frmGreet>().Show(ui::vbModal, this);
      label("Label1").setCaption(ui::form<frmGreet>().isLoaded() ? "open" : "closed");
    });
  }
  static constexpr ui::FormSpec kForm{"frmOpener", "Opener", 3000, 1000};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::CommandButton, "Command1", "Open", 120, 120, 1200, 375},
      {ui::Kind::Label, "Label1", "", 1500, 120, 1200, 255},
  };
};

TEST_F(FormTest, AModalWindowIsHandedToItsHook) {
  ui::ModalScript modal;
  // The hook runs while Show is waiting and plays the user. It must end the window itself: the
  // typed name makes Unload ask, and the queued Yes lets it go.
  modal.on("frmGreet", [&](ui::Form& f) {
    EXPECT_TRUE(f.Visible());
    f.text("Text1").setText("Ada");
    this->script.answer(ui::vbYes);
    f.Unload();
  });
  frmOpener& opener = ui::form<frmOpener>();
  opener.Show();
  opener.button("Command1").click();
  EXPECT_EQ(opener.label("Label1").Caption(), "closed");
  EXPECT_EQ(modal.shown(), std::vector<std::string>{"frmGreet"});
  EXPECT_EQ(modal.unexpected(), 0);
}

TEST_F(FormTest, AModalWindowWithoutAHookIsUnexpectedAndHidden) {
  ui::ModalScript modal;
  frmOpener& opener = ui::form<frmOpener>();
  // The opener is never shown: touching the button loads it, and a click works in a hidden window
  // too. With no hook the modal window is counted and hidden, so Show returns instead of waiting
  // for ever.
  opener.button("Command1").click();
  EXPECT_EQ(modal.unexpected(), 1);
  EXPECT_FALSE(ui::form<frmGreet>().Visible());
  EXPECT_EQ(opener.label("Label1").Caption(), "open");  // hidden, not unloaded
}

// A window with a pop-up menu that is hidden from its menu bar.
struct frmMenus : ui::Form {
  frmMenus() : Form(kForm, {}, kMenus) {
    on("menFontInc_Click", [this] { chosen.push_back("menFontInc"); });
    on("menFontDec_Click", [this] { chosen.push_back("menFontDec"); });
  }
  std::vector<std::string> chosen;
  static constexpr ui::FormSpec kForm{"frmMenus", "Menus", 3000, 2000};
  // The third field names the parent menu, and a caption of "-" makes a separator line.
  static constexpr ui::MenuSpec kMenus[] = {
      {"menPopup", "Popup", "", "Visible=0"},
      {"menFontInc", "Increase Font Size", "menPopup"},
      {"menSep", "-", "menPopup"},
      {"menFontDec", "Decrease Font Size", "menPopup", "Enabled=0"},
  };
};

TEST_F(FormTest, APopUpMenuIsHandedToItsHookAndDisabledItemsDoNothing) {
  ui::ModalScript modal;
  // Pop-up menus share the script with modal windows and are told apart by the "PopupMenu:" prefix
  // before the menu's name.
  modal.on("PopupMenu:menPopup", [](ui::Form& f) {
    // The disabled item is clicked first; had its handler run, menFontDec would stand in front of
    // menFontInc in chosen.
    f.menu("menFontDec").click();
    f.menu("menFontInc").click();
  });
  frmMenus& f = ui::form<frmMenus>();
  f.PopupMenu("menPopup");
  EXPECT_EQ(f.chosen, std::vector<std::string>{"menFontInc"});
  EXPECT_FALSE(f.menu("menPopup").Visible());
  EXPECT_EQ(f.menu("menFontDec").Caption(), "Decrease Font Size");
  EXPECT_DOUBLE_EQ(f.Height(), 2000 + 28 * 15);  // a hidden menu takes no room
  EXPECT_EQ(modal.unexpected(), 0);
}

// Picture boxes and images acting as buttons, beside ones that do not.
struct frmPictureButtons : ui::Form {
  frmPictureButtons() : Form(kForm, kControls) {
    // The handlers do nothing, since what counts is that they exist. Unhandled is left out on
    // purpose, and Remove gets only a double-click.
    for (const char* name : {"Print", "Close", "Reset", "Tipless", "Holder", "Shown", "Image"})
      on(std::string(name) + "_Click", [] {});
    on("Remove_DblClick", [] {});
  }
  static constexpr ui::FormSpec kForm{"frmPictureButtons", "", 6000, 3000};
  // The boxes without a role picture each miss one condition: Tipless has no tip, Unhandled no
  // handler, and Holder contains another control. Shown has a picture of its own, which wins over
  // the one its tip would suggest.
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::PictureBox, "Print", "", 0, 0, 580, 480, "BorderStyle=0;ToolTipText=Print via Printer dialog."},
      {ui::Kind::PictureBox, "Close", "", 600, 0, 580, 480, "ToolTipText=Click to close print preview."},
      {ui::Kind::PictureBox, "Reset", "", 1200, 0, 300, 300, "BorderStyle=0;ToolTipText=Reset allocated quantity."},
      {ui::Kind::PictureBox, "Remove", "", 1800, 0, 380, 285, "ToolTipText=Click to remove selected association."},
      {ui::Kind::PictureBox, "Tipless", "", 2400, 0, 580, 480},
      {ui::Kind::PictureBox, "Unhandled", "", 3000, 0, 580, 480, "ToolTipText=Click to print."},
      {ui::Kind::PictureBox, "Holder", "", 3600, 0, 1200, 1200, "ToolTipText=Click to print."},
      {ui::Kind::Label, "Inside", "Text", 60, 60, 600, 240, "Container=Holder"},
      {ui::Kind::PictureBox, "Shown", "", 0, 600, 580, 480, "Picture=@ok;ToolTipText=Click to print."},
      {ui::Kind::Image, "Image", "", 600, 600, 375, 285, "ToolTipText=Recalculate Standard Cost."}};
};

TEST_F(FormTest, PictureBoxesAndImagesThatActAsButtonsShowThePictureOfTheirRole) {
  frmPictureButtons& f = ui::form<frmPictureButtons>();
  // Two null pictures would compare equal, so a null one is ruled out first; otherwise a missing
  // catalog entry would pass.
  const auto same = [](const QPixmap& a, const QPixmap& b) { return !a.isNull() && a.toImage() == b.toImage(); };
  const struct {
    const char* name;
    const char* meaning;  // "" for no picture
  } cases[] = {{"Print", "printdialog"}, {"Close", "close"},  {"Reset", "reset"},      {"Remove", "remove"},
               {"Tipless", ""},          {"Unhandled", ""}, {"Holder", ""},          {"Shown", "ok"}};
  for (const auto& c : cases) {
    ui::PictureBox& box = f.picture(c.name);
    // The area inside the border, which differs between boxes with and without BorderStyle=0; the
    // picture is made for this size.
    const QSize face = box.widget()->contentsRect().size();
    if (*c.meaning == 0) {
      EXPECT_TRUE(box.Picture().isNull()) << c.name;
      continue;
    }
    EXPECT_TRUE(same(box.Picture(), ui::CatalogFace(c.meaning, face))) << c.name;
    EXPECT_EQ(box.Picture().size(), face) << c.name << ": centred on the box";
  }
  // 375 by 285 twips at 15 a pixel is 25 by 19. The width checked next shows that taking the
  // picture did not resize the image.
  EXPECT_TRUE(same(f.image("Image").Picture(), ui::CatalogFace("calculate", QSize(25, 19))));
  EXPECT_EQ(f.image("Image").Width(), 375);
  EXPECT_TRUE(ui::FormWindow::handles(f, "Remove", "DblClick"));
  EXPECT_TRUE(ui::FormWindow::handles(f, "Image(2)", "Click")) << "an element of a control array";
  EXPECT_FALSE(ui::FormWindow::handles(f, "Unhandled", "Click"));
}

struct frmBad : ui::Form {
  frmBad() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmBad", "", 1000, 1000};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::TextBox, "Text1", "", 0, 0, 100, 100, "MaxLen=3"}};
};

TEST_F(FormTest, ALayoutTableWithAnUnknownSettingIsRefused) {
  // Building and loading are both inside the check, so the refusal may come from either. The
  // setting is MaxLen, where frmNotes uses the accepted MaxLength.
  EXPECT_THROW(ui::form<frmBad>().Load(), std::logic_error);
  // Text1 exists but is not a combo box, so asking for it as the wrong kind throws, just as a name
  // that no control has does.
  EXPECT_THROW(ui::form<frmGreet>().combo("Text1"), std::logic_error);
  EXPECT_THROW(ui::form<frmGreet>().control("Text9"), std::logic_error);
}

}  // namespace
