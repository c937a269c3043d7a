// Lists that scroll sideways: the scroll bar reaches the end of the widest line as the list draws
// it, whatever comes after the lines (a font, a colour, a line changed or added); lists that do not
// cut long lines at their edge. A list scrolled to its end and then emptied or shortened paints
// nothing over the window below it.
#include <QFontMetrics>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "support.h"
#include "support/listends.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/colour.h"

namespace {

// The status list of an import window: Arial 8.25, on a panel of the window's grey, with a label
// just below it.
struct frmSideways : ui::Form {
  frmSideways() : Form(kForm, kControls) {}
  static constexpr ui::FormSpec kForm{"frmSideways", "Sideways", 8250, 4000, "BackColor=&H00E0E0E0&"};
  static constexpr ui::ControlSpec kControls[] = {
      {ui::Kind::PictureBox, "Picture4", "", 120, 120, 8000, 3135, "BorderStyle=0"},
      {ui::Kind::ListBox, "List1", "", 120, 360, 7695, 2370,
       "Container=Picture4;FontName=Arial;FontSize=8.25;ScrollsSideways=1"},
      {ui::Kind::Label, "Label1", "Transaction Summary:", 120, 2800, 2100, 240,
       "Container=Picture4;FontBold=1;ForeColor=&H00800000&"},
  };
};

const std::string kStopLine =
    "ERROR: The import spreadsheet was opened in another program (Ann Lee (ann) on DESK2, since 10.03.2025 "
    "09:30) during this run; its copy there may lack the marks of this run. Close it there without saving "
    "it, "
    "or save it there, and run the import again (where no program has it open, remove its lock file "
    "/home/ann/stores/.~lock.Checkouts.xlsx#): the rows already imported will not be imported twice. Import "
    "stopped before line item 19; the next run imports the rows left.";

QListView* viewOf(ui::ListBox& l) {
  return static_cast<QListView*>(l.widget());
}

using SidewaysTest = ControlTest;

// Each list is scrolled to the end by the keys of its scroll bar: its widest line's last letters
// are drawn inside it, with background after them. What comes after the lines: the red of an import that
// failed and its black text, a font changed, a line changed in place, a line sorted in among others, check
// boxes, a width given that is narrower than the line.
TEST_F(SidewaysTest, TheScrollBarReachesTheEndOfTheWidestLine) {
  struct Case {
    const char* what;
    std::function<void(ui::ListBox&)> fill;
    std::string widest;
  } cases[] = {
      {"lines of an import, then its colour",
       [](ui::ListBox& l) {
         for (int row = 5; row < 19; ++row)
           l.AddItem("Line item " + std::to_string(row) + " : OK - successful imported.");
         l.AddItem(kStopLine);
         l.AddItem("Processing completed.");
         l.setBackColor(vb::RGB(184, 0, 0));
       },
       kStopLine},
      {"a larger font after the lines",
       [](ui::ListBox& l) {
         l.AddItem(kStopLine);
         ui::DoEvents();
         l.setFontSize(12);
       },
       kStopLine},
      {"a line made longer in place",
       [](ui::ListBox& l) {
         l.AddItems({"Opening import spreadsheet...", "Line item 7 : NG - import failed."});
         ui::DoEvents();
         l.setList(1, "Line item 7 : NG - " + std::string(120, 'W') + " (item number).");
       },
       "Line item 7 : NG - " + std::string(120, 'W') + " (item number)."},
      {"a sorted line among others, with check boxes",
       [](ui::ListBox& l) {
         l.setStyle(1);
         l.setSorted(true);
         for (const char* s : {"Allow expired items to be checked-out.", "Use the selected item."})
           l.AddItem(s);
         ui::DoEvents();
         l.AddItem("Only allow administrator accounts to resynchronize work order reservations " +
                   std::string(60, 'm') + ".");
       },
       "Only allow administrator accounts to resynchronize work order reservations " + std::string(60, 'm') +
           "."},
      {"a width given that is narrower",
       [](ui::ListBox& l) {
         l.setScrollsSideways(false);
         l.setFontName("Courier New");
         l.setHorizontalExtent(1800);
         l.AddItem(std::string(300, '=') + " TOTAL");
       },
       std::string(300, '=') + " TOTAL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& f = ui::form<frmSideways>();
    f.Show();
    ui::ListBox& l = f.list("List1");
    c.fill(l);
    ui::DoEvents();
    int row = 0;
    while (row < l.ListCount() && l.List(row) != c.widest) ++row;
    ASSERT_LT(row, l.ListCount());
    EXPECT_EQ(testsupport::lineEndHidden(viewOf(l), row), "");
    EXPECT_GE(l.HorizontalExtent(),
              QFontMetrics(viewOf(l)->font()).horizontalAdvance(QString::fromStdString(c.widest)));
    ui::destroyForms();
  }
}

// A list that does not scroll sideways cuts a long line at its edge; one whose lines all fit shows
// no scroll bar.
TEST_F(SidewaysTest, ListsThatDoNotNeedToScrollDoNot) {
  auto& f = ui::form<frmSideways>();
  f.Show();
  ui::ListBox& l = f.list("List1");
  l.AddItems({"Opening import spreadsheet...", "Processing completed."});
  ui::DoEvents();
  EXPECT_FALSE(viewOf(l)->horizontalScrollBar()->isVisible());
  l.setScrollsSideways(false);
  l.AddItem(kStopLine);
  ui::DoEvents();
  EXPECT_FALSE(viewOf(l)->horizontalScrollBar()->isVisible());
  EXPECT_EQ(l.HorizontalExtent(), 0);
}

// A red list scrolled to its last line (a click in it, End) and to the end of its lines turns
// white, as the next run of an import turns it, and is emptied and filled again, or loses its last
// lines: what the window shows below the list stays as it was, with no band of the list's white
// over the label there. Lists with a width given and lists as wide as their lines alike.
TEST_F(SidewaysTest, AListEmptiedOrShortenedWhileScrolledPaintsNothingBelowItself) {
  const std::function<void(ui::ListBox&)> changes[] = {
      [](ui::ListBox& l) {
        l.Clear();
        l.AddItems({"Opening import spreadsheet...", "Validating spreadsheet..."});
      },
      [](ui::ListBox& l) {
        for (int i = 0; i < 20; ++i) l.RemoveItem(l.ListCount() - 1);
      },
  };
  for (const int given : {0, 1800})
    for (std::size_t c = 0; c < std::size(changes); ++c) {
      SCOPED_TRACE("width given " + std::to_string(given) + ", change " + std::to_string(c));
      auto& f = ui::form<frmSideways>();
      f.Show();
      ui::ListBox& l = f.list("List1");
      l.setHorizontalExtent(given);
      l.AddItem(kStopLine);
      for (int row = 5; row < 35; ++row)
        l.AddItem("Line item " + std::to_string(row) + " : NG - import failed.");
      l.setBackColor(vb::RGB(184, 0, 0));
      ui::DoEvents();
      auto* view = viewOf(l);
      QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(100, 20));
      testsupport::pressKey(view, Qt::Key_End);
      testsupport::pressKey(view->horizontalScrollBar(), Qt::Key_End);
      ASSERT_GT(view->verticalScrollBar()->value(), 0);
      ASSERT_GT(view->horizontalScrollBar()->value(), 0);
      const auto below = [&] { return testsupport::shownBelow(view, f.label("Label1").widget()); };
      const QImage before = below();
      l.setBackColor(vb::RGB(255, 255, 255));
      changes[c](l);
      ui::DoEvents();
      EXPECT_TRUE(below() == before) << "a band over the window below the list";
      ui::destroyForms();
    }
}

}  // namespace
