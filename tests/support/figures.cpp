/*
 * Works out the running desktop from its number marks, holds a table of typed figures with the
 * value each desktop books, and types such a figure into a text box as key events. A test can type
 * an entry, compare the box with booked() for the running desktop, and check the message where the
 * entry has no value.
 */
#include "support/figures.h"

#include <QTest>
#include <QWidget>

#include "ui/controls.h"
#include "ui/figures.h"
#include "ui/screen.h"

namespace testsupport {

Desktop runningDesktop() {
  const ui::NumberMarks marks = ui::desktopNumberMarks();
  if (marks.decimal == ".") return Desktop::English;
  // Reached only when the decimal mark is not a point; a grouping mark other than "." then counts
  // as French.
  return marks.group == "." ? Desktop::German : Desktop::French;
}

std::string desktopName(Desktop desktop) {
  switch (desktop) {
    case Desktop::English:
      return "an English desktop";
    case Desktop::German:
      return "a German desktop";
    default:
      return "a French desktop";
  }
}

std::optional<double> TypedFigure::booked(Desktop desktop) const {
  return desktop == Desktop::English ? english : desktop == Desktop::German ? german : french;
}

const std::vector<TypedFigure>& typedFigures() {
  const std::optional<double> refused;
  // For example "1.234,5": 1.2345 in English, where the comma is dropped, 1234.5 in German, and
  // refused in French.
  static const std::vector<TypedFigure> figures = {
      {"1.000", 1, refused, refused},
      {"1.234,5", 1.2345, 1234.5, refused},
      {"1.250", 1.25, refused, refused},
      {"1,5", 15, 1.5, 1.5},
      {"2", 2, 2, 2},
      {".5", 0.5, 0.5, 0.5},
      {QStringLiteral("1\u202F000"), 1000, 1000, 1000},
      {QStringLiteral("1\u00A0000"), 1000, 1000, 1000},
      {QStringLiteral("1\u202F234,5"), 12345, 1234.5, 1234.5},
  };
  return figures;
}

void typeFigure(ui::TextBox& box, const QString& text, bool keypad) {
  QWidget* editor = box.widget();
  editor->setFocus();
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClick(editor, Qt::Key_End, Qt::ShiftModifier);
  for (const QChar c : text) {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (c.isDigit())
      key = static_cast<Qt::Key>(Qt::Key_0 + c.digitValue());
    else if (c == u'.' || c == u',') {
      key = c == u'.' ? Qt::Key_Period : Qt::Key_Comma;
      if (keypad) modifiers = Qt::KeypadModifier;
    } else if (c == u' ')
      key = Qt::Key_Space;
    // A no-break space has no key code here, so its text alone carries it.
    QTest::sendKeyEvent(QTest::Click, editor, key, QString(c), modifiers);
  }
  ui::DoEvents();
}

bool refusesFigure(const std::string& box, const std::string& title, const QString& figure) {
  // A long figure is quoted by its first 30 characters.
  const QString quoted = figure.trimmed();
  // A cut figure is matched without a closing quote; one of exactly 30 characters still needs it.
  return QString::fromStdString(box).startsWith(QString::fromStdString(title) + QStringLiteral(": \"") +
                                                (quoted.size() > 30 ? quoted.left(30) : quoted + u'"'));
}

}  // namespace testsupport
