// Figures for people: written by the Format masks with a desktop's marks, and shown by grids and
// labels as the desktop writes them while the program reads back the form it put there.
#include "support/figures.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QTableView>
#include <string>
#include <vector>

#include "support.h"
#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/grid.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"

namespace {

using testsupport::Desktop;

ui::NumberMarks marksOf(const char* locale) {
  const QLocale l(QString::fromLatin1(locale));
  return {l.decimalPoint(), l.groupSeparator()};
}

// Each mask as the four desktops write it: the decimal mark always, the group separator only where
// the mask groups thousands; the mask's quoted texts, signs, exponents and anything that is no
// figure stay as they are.
TEST(FigureWriting, MasksWithEachDesktopsMarks) {
  const ui::NumberMarks english = marksOf("en_US"), german = marksOf("de_DE"), french = marksOf("fr_FR"),
                        swiss = marksOf("de_CH");
  struct Case {
    vb::Variant value;
    std::string mask, english, german, french, swiss;
  };
  const std::string nnbsp = "\u202F", apostrophe = "\u2019";
  const Case cases[] = {
      {13.035, "0.0##", "13.035", "13,035", "13,035", "13.035"},
      {0.365, "0.00#", "0.365", "0,365", "0,365", "0.365"},
      {5.0, "0.0##", "5.0", "5,0", "5,0", "5.0"},
      {-2.5, "0.0##", "-2.5", "-2,5", "-2,5", "-2.5"},
      {vb::Variant("1.125"), "0.0##", "1.125", "1,125", "1,125", "1.125"},
      {14625.138, "###,###,##0.00#", "14,625.138", "14.625,138", "14" + nnbsp + "625,138",
       "14" + apostrophe + "625.138"},
      {1234567.891, "#,##0.00", "1,234,567.89", "1.234.567,89", "1" + nnbsp + "234" + nnbsp + "567,89",
       "1" + apostrophe + "234" + apostrophe + "567.89"},
      {999.5, "#,##0.00", "999.50", "999,50", "999,50", "999.50"},
      {1234.5, "Standard", "1,234.50", "1.234,50", "1" + nnbsp + "234,50", "1" + apostrophe + "234.50"},
      {1234.5, "Fixed", "1234.50", "1234,50", "1234,50", "1234.50"},
      {1234.5, "Currency", "$1,234.50", "$1.234,50", "$1" + nnbsp + "234,50", "$1" + apostrophe + "234.50"},
      {1.067, "0.0%", "106.7%", "106,7%", "106,7%", "106.7%"},
      {12345.0, "0.00E+00", "1.23E+04", "1,23E+04", "1,23E+04", "1.23E+04"},
      {1234.5, "General Number", "1234.5", "1234,5", "1234,5", "1234.5"},
      {0.75, "", ".75", ",75", ",75", ".75"},
      {1.125, "\"Qty. \"0.0##\" (1,000.0)\"", "Qty. 1.125 (1,000.0)", "Qty. 1,125 (1,000.0)",
       "Qty. 1,125 (1,000.0)", "Qty. 1.125 (1,000.0)"},
      {1.125, "0.0## \\.", "1.125 .", "1,125 .", "1,125 .", "1.125 ."},
      {vb::Variant("N/A"), "0.0##", "N/A", "N/A", "N/A", "N/A"},
      {vb::Variant(vb::DateTime{45000.5}), "mm/dd/yyyy hh:nn", "03/15/2023 12:00", "03/15/2023 12:00",
       "03/15/2023 12:00", "03/15/2023 12:00"},
  };
  for (const Case& c : cases) {
    const std::string label = vb::CStr(c.value) + " as \"" + c.mask + "\"";
    EXPECT_EQ(ui::shownFormat(c.value, c.mask, english), c.english) << label << " on English";
    EXPECT_EQ(ui::shownFormat(c.value, c.mask, german), c.german) << label << " on German";
    EXPECT_EQ(ui::shownFormat(c.value, c.mask, french), c.french) << label << " on French";
    EXPECT_EQ(ui::shownFormat(c.value, c.mask, swiss), c.swiss) << label << " on Swiss";
    EXPECT_EQ(vb::Format(c.value, c.mask), c.english) << label << ": the program's own form";
  }
  // A text in the program's form, as the two comma desktops write it; other texts as they are.
  struct Stored {
    QString program, shown;
  };
  const Stored stored[] = {{"1.125", "1,125"},     {"-2.25", "-2,25"},   {"+0.5", "+0,5"},
                           {"106.7%", "106,7%"},   {" 1037 ", " 1037 "}, {"1234.5", "1234,5"},
                           {"ELC-1.5", "ELC-1.5"}, {"1.2.3", "1.2.3"},   {"", ""},
                           {"N/A", "N/A"}};
  for (const Stored& s : stored) {
    EXPECT_EQ(ui::shownFigure(s.program, german), s.shown) << s.program.toStdString();
    EXPECT_EQ(ui::shownFigure(s.program, french), s.shown) << s.program.toStdString();
    EXPECT_EQ(ui::shownFigure(s.program, english), s.program) << s.program.toStdString();
    EXPECT_EQ(ui::shownFigure(s.program, swiss), s.program) << s.program.toStdString();
  }
  // A figure grouped by "," as the program's Format groups thousands takes each desktop's marks; a
  // comma that groups no thousands leaves the text as it is.
  const QString nbsp = QString::fromUtf8("\u202F"), ap = QString::fromUtf8("\u2019");
  struct Grouped {
    QString program, german, french, swiss;
  };
  const Grouped grouped[] = {
      {"14,625.138", "14.625,138", "14" + nbsp + "625,138", "14" + ap + "625.138"},
      {"-1,234,567", "-1.234.567", "-1" + nbsp + "234" + nbsp + "567", "-1" + ap + "234" + ap + "567"},
      {"1,125.0%", "1.125,0%", "1" + nbsp + "125,0%", "1" + ap + "125.0%"},
      {"1,5", "1,5", "1,5", "1,5"},
      {"12,34.5", "12,34.5", "12,34.5", "12,34.5"},
      {"0,250", "0,250", "0,250", "0,250"},
      {"1,234.5.6", "1,234.5.6", "1,234.5.6", "1,234.5.6"}};
  for (const Grouped& g : grouped) {
    EXPECT_EQ(ui::shownFigure(g.program, english), g.program) << g.program.toStdString();
    EXPECT_EQ(ui::shownFigure(g.program, german), g.german) << g.program.toStdString();
    EXPECT_EQ(ui::shownFigure(g.program, french), g.french) << g.program.toStdString();
    EXPECT_EQ(ui::shownFigure(g.program, swiss), g.swiss) << g.program.toStdString();
  }
}

// On the desktop the test runs on: a grid's figure cells and a label's figure caption show the
// figure as the desktop writes it; the program reads back the program's form, and a sort by a
// figure's column orders the rows by value.
class EveryDesktopFigures : public ControlTest {};

TEST_F(EveryDesktopFigures, GridsAndLabelsShowTheDesktopsFormAndKeepTheProgramsForm) {
  const bool comma = testsupport::runningDesktop() != Desktop::English;
  ui::FlexGrid& g = holder().grid("Flx1");
  holder().Show();
  const std::vector<std::string> figures{"1.125", "10.5", "9.875", "1037.125", "2"};
  g.setRows(1);
  for (const std::string& f : figures) {
    g.AddItem("x");
    g.setFigureMatrix(g.Rows() - 1, 1, f);
    g.setFigureMatrix(g.Rows() - 1, 2, f, ui::shownFormat(vb::Variant(f), "#,##0.000"));
  }
  auto* view = static_cast<QTableView*>(g.widget());
  EXPECT_EQ(view->model()->index(0, 0).data().toString(), comma ? "1,125" : "1.125");
  EXPECT_EQ(g.ShownMatrix(1, 1), comma ? "1,125" : "1.125");
  EXPECT_EQ(g.TextMatrix(1, 1), "1.125");
  EXPECT_EQ(g.ShownMatrix(4, 2), ui::shownFormat(1037.125, "#,##0.000"));
  EXPECT_EQ(g.TextMatrix(4, 2), "1037.125");
  EXPECT_EQ(view->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight)
      << "a figure stands to the right, as every number";
  for (const int how : {ui::flexSortNumericAscending, ui::flexSortGenericAscending}) {
    g.setRow(1);
    g.setCol(1);
    g.setSort(how);
    std::vector<std::string> order;
    for (int r = 1; r < g.Rows(); ++r) order.push_back(g.TextMatrix(r, 1));
    EXPECT_EQ(order, (std::vector<std::string>{"1.125", "2", "9.875", "10.5", "1037.125"})) << "sort " << how;
    EXPECT_EQ(g.ShownMatrix(1, 1), comma ? "1,125" : "1.125") << "a cell moves with its figure";
  }
  double sum = 0;
  for (int r = 1; r < g.Rows(); ++r) sum += vb::Val(g.TextMatrix(r, 2));
  EXPECT_DOUBLE_EQ(sum, 1.125 + 10.5 + 9.875 + 1037.125 + 2);
  g.setTextMatrix(1, 1, "1.5 m");
  EXPECT_EQ(g.ShownMatrix(1, 1), "1.5 m") << "a plain text again";

  ui::Label& label = holder().label("Label1");
  label.setFigureCaption("13.035");
  EXPECT_EQ(label.ShownCaption(), comma ? "13,035" : "13.035");
  EXPECT_EQ(label.Caption(), "13.035");
  label.setCaption("Total");
  EXPECT_EQ(label.Caption(), "Total");
  EXPECT_EQ(label.ShownCaption(), "Total");
}

}  // namespace
