#include "ui/numberpaste.h"

#include <QLineEdit>

#include "platform/platform.h"
#include "ui/controls.h"

namespace ui {

namespace {

bool isDigit(QChar c) {
  return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The spellings of one group separator: a blank is any blank, an apostrophe either apostrophe.
bool sameSeparator(QChar c, QChar group) {
  static constexpr char16_t kBlanks[] = {u' ', u'\u00A0', u'\u202F', u'\u2009'};
  static constexpr char16_t kApostrophes[] = {u'\'', u'\u2019'};
  const auto within = [](QChar x, const auto& list) {
    for (const char16_t s : list)
      if (x.unicode() == s) return true;
    return false;
  };
  if (c == group) return true;
  if (within(group, kBlanks)) return within(c, kBlanks);
  if (within(group, kApostrophes)) return within(c, kApostrophes);
  return false;
}

// Digits with at most one `mark`, holding a digit.
bool plainWith(const QString& text, QChar mark) {
  bool digits = false, marked = false;
  for (const QChar c : text) {
    if (isDigit(c))
      digits = true;
    else if (c == mark && !marked)
      marked = true;
    else
      return false;
  }
  return digits;
}

// One to three digits, then groups of a separator and three digits, then the decimal mark and
// any digits: "1.234.567,25".
bool groupedWith(const QString& text, QChar group, QChar mark) {
  const qsizetype at = text.indexOf(mark);
  if (at < 0) return false;
  for (qsizetype i = at + 1; i < text.size(); ++i)
    if (!isDigit(text[i])) return false;
  qsizetype lead = 0;
  while (lead < at && isDigit(text[lead])) ++lead;
  if (lead < 1 || lead > 3 || lead == at) return false;
  for (qsizetype i = lead; i < at; i += 4) {
    if (at - i < 4 || !sameSeparator(text[i], group)) return false;
    for (qsizetype j = i + 1; j < i + 4; ++j)
      if (!isDigit(text[j])) return false;
  }
  return true;
}

QChar single(const QString& mark) {
  return mark.size() == 1 ? mark[0] : QChar();
}

}  // namespace

NumberMarks desktopNumberMarks() {
  return {QString::fromStdString(platform::UserDecimalMark()),
          QString::fromStdString(platform::UserGroupSeparator())};
}

std::optional<QString> pastedFigure(const QString& text, const NumberMarks& marks) {
  const QString t = text.trimmed();
  const QChar point(u'.');
  QChar mark = single(marks.decimal), group = single(marks.group);
  if (mark.isNull()) mark = point;
  if (group == mark || sameSeparator(mark, group)) group = QChar();
  if (plainWith(t, mark)) return QString(t).replace(mark, point);
  if (!group.isNull() && groupedWith(t, group, mark)) {
    QString figure;
    for (const QChar c : t)
      if (isDigit(c))
        figure += c;
      else if (c == mark)
        figure += point;
    return figure;
  }
  // A "." where the desktop groups with it, followed by three digits and no decimal mark, is a
  // thousand there and a decimal point elsewhere ("1.234").
  if (mark != point && plainWith(t, point) && !(group == point && t.indexOf(point) == t.size() - 4)) return t;
  return std::nullopt;
}

void putFigure(TextBox& box, QLineEdit& editor, const QString& text) {
  const std::optional<QString> figure = pastedFigure(text, desktopNumberMarks());
  const QString put = figure.value_or(text);
  // Cut by the editor's limit it would be another number.
  const bool fits = editor.text().size() - editor.selectedText().size() + put.size() <= editor.maxLength();
  editor.insert(put);
  if (!figure || !fits) box.markRefusedFigure();
}

bool typesDecimalPoint(const QString& keyText) {
  return keyText.size() == 1 && keyText == desktopNumberMarks().decimal;
}

}  // namespace ui
