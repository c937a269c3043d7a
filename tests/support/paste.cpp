#include "support/paste.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <QTest>

#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/grid.h"
#include "ui/msgbox.h"
#include "ui/screen.h"

namespace testsupport {

void pasteInto(ui::TextBox& box, const std::string& text, PasteKey key) {
  QApplication::clipboard()->setText(QString::fromStdString(text));
  box.setText("");
  QWidget* editor = box.widget();
  editor->setFocus();
  if (key == PasteKey::CtrlV)
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
  else
    QTest::keyClick(editor, Qt::Key_Insert, Qt::ShiftModifier);
  ui::DoEvents();
  const std::string pasted = box.MultiLine() ? text : QString::fromStdString(text).trimmed().toStdString();
  const std::size_t kept = box.MaxLength() > 0 ? static_cast<std::size_t>(box.MaxLength()) : pasted.size();
  // A number box on a desktop writing a decimal comma shows the paste as it came (ui/figures.h).
  const bool asCame = box.NumberBox() && ui::keepsDesktopMarks(ui::desktopNumberMarks());
  EXPECT_EQ(asCame ? box.ShownText() : box.Text(),
            QString::fromStdString(pasted).left(static_cast<qsizetype>(kept)).toStdString())
      << "the paste reaches " << box.Name();
}

void typeOver(ui::TextBox& box, const std::string& typed) {
  QWidget* editor = box.widget();
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClicks(editor, QString::fromStdString(typed));
  ui::DoEvents();
}

void click(ui::Control& control) {
  QWidget* widget = control.widget();
  // A button is pressed as a click presses it (nothing when it is disabled), wherever its window
  // lies on the screen; anything else takes a mouse click on its middle.
  if (auto* button = qobject_cast<QAbstractButton*>(widget))
    button->click();
  else
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  ui::DoEvents();
}

void doubleClickCell(ui::FlexGrid& grid, int row, int col) {
  auto* view = static_cast<QTableView*>(grid.widget());
  const QRect cell = view->visualRect(view->model()->index(row - grid.FixedRows(), col - grid.FixedCols()));
  ASSERT_TRUE(cell.isValid()) << grid.Name() << " has no cell " << row << ", " << col;
  // The first press and release of a double-click, then its second press (QTest sends only that).
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  ui::DoEvents();
}

std::string lastBox(const ui::BoxScript& boxes) {
  if (boxes.transcript().empty()) return "";
  return boxes.transcript().back().title + ": " + boxes.transcript().back().prompt;
}

}  // namespace testsupport
