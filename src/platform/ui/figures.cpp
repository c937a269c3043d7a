#include "ui/figures.h"

#include <QLineEdit>

#include "platform/platform.h"
#include "ui/controls.h"
#include "vb/format.h"

namespace ui {

namespace {

constexpr QChar kPoint(u'.');

bool isDigit(QChar c) {
  return c.unicode() >= u'0' && c.unicode() <= u'9';
}

template <std::size_t N>
bool within(QChar c, const char16_t (&list)[N]) {
  for (const char16_t s : list)
    if (c.unicode() == s) return true;
  return false;
}

constexpr char16_t kBlanks[] = {u' ', u'\u00A0', u'\u202F', u'\u2009'};
constexpr char16_t kApostrophes[] = {u'\'', u'\u2019'};

// The spellings of one group separator: a blank is any blank, an apostrophe either apostrophe.
bool sameSeparator(QChar c, QChar group) {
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

// Whether `lead` digits before a separator can open a grouped figure: one to three, the first no 0
// ("0.250" groups nothing).
bool opensGroups(const QString& text, qsizetype lead) {
  return lead >= 1 && lead <= 3 && text[0] != QChar(u'0');
}

// Digits grouped in threes by `group` ("1.234.567"), then the decimal mark and any digits or
// nothing: the number of groups, 0 for any other text.
int groupsIn(const QString& text, QChar group, QChar mark) {
  qsizetype i = 0;
  while (i < text.size() && isDigit(text[i])) ++i;
  if (!opensGroups(text, i)) return 0;
  int groups = 0;
  for (; i < text.size() && sameSeparator(text[i], group); i += 4, ++groups)
    for (qsizetype j = i + 1; j < i + 4; ++j)
      if (j >= text.size() || !isDigit(text[j])) return 0;
  if (i < text.size() && text[i] != mark) return 0;
  for (++i; i < text.size(); ++i)
    if (!isDigit(text[i])) return 0;
  return groups;
}

// The digits and the decimal mark of a text, the mark as the program's point.
QString digitsOf(const QString& text, QChar mark) {
  QString figure;
  for (const QChar c : text)
    if (isDigit(c))
      figure += c;
    else if (c == mark)
      figure += kPoint;
  return figure;
}

QChar single(const QString& mark) {
  return mark.size() == 1 ? mark[0] : QChar();
}

// The decimal mark of the marks ("." where they name none) and their group separator (none where
// it is the decimal mark).
std::pair<QChar, QChar> marksOf(const NumberMarks& marks) {
  QChar mark = single(marks.decimal), group = single(marks.group);
  if (mark.isNull()) mark = kPoint;
  if (group == mark || sameSeparator(mark, group)) group = QChar();
  return {mark, group};
}

QString quoted(const QString& text) {
  constexpr qsizetype kShown = 30;
  return u'"' + (text.size() > kShown ? text.left(kShown) + QStringLiteral("...") : text) + u'"';
}

// "1.000" where a separator with three digits after it may group thousands or be the decimal
// mark: both readings, and how to type each.
QString twoWays(const QString& text, qsizetype at, QChar mark) {
  QString decimals = text.mid(at + 1);
  while (decimals.endsWith(u'0')) decimals.chop(1);
  const QString thousands = text.left(at) + text.mid(at + 1),
                fraction = text.left(at) + (decimals.isEmpty() ? QString() : mark + decimals);
  const QString separator = quoted(text.mid(at, 1));
  return QStringLiteral(
             "%1 reads two ways: %2 with %3 grouping thousands, or %4 with %3 as the decimal mark. "
             "Type %2 or %4.")
      .arg(quoted(text), thousands, separator, fraction);
}

// A separator at `at` with three digits after it and a group's digits before it.
bool mayGroupThousands(const QString& text, qsizetype at) {
  return at + 4 == text.size() && opensGroups(text, at);
}

// The reading of a text by the marks, without the reason of a text that reads no figure (an empty
// refusal).
FigureReading reading(const QString& t, const NumberMarks& marks) {
  const auto [mark, group] = marksOf(marks);
  if (plainWith(t, mark)) return {QString(t).replace(mark, kPoint), {}};
  if (!group.isNull()) {
    if (const int groups = groupsIn(t, group, mark); groups > 0) {
      // Without the decimal mark, one group after a point or comma is the decimal part elsewhere.
      if (t.contains(mark) || groups > 1 || within(group, kBlanks) || within(group, kApostrophes))
        return {digitsOf(t, mark), {}};
      return {std::nullopt, twoWays(t, t.size() - 4, mark)};
    }
  }
  // A blank never is a decimal mark: thousands grouped by blanks read one way on any desktop.
  if (!within(group, kBlanks) && groupsIn(t, QChar(u' '), mark) > 0) return {digitsOf(t, mark), {}};
  if (mark != kPoint && plainWith(t, kPoint)) {
    const qsizetype at = t.indexOf(kPoint);
    if (mayGroupThousands(t, at)) return {std::nullopt, twoWays(t, at, mark)};
    return {t, {}};
  }
  return {};
}

// Why a text that reads no figure is refused: written with the marks of another desktop (and how
// to type it here), or no figure at all.
QString noFigure(const QString& t, const NumberMarks& marks) {
  const auto [mark, group] = marksOf(marks);
  const NumberMarks others[] = {{".", ","}, {",", "."}};
  for (const NumberMarks& other : others) {
    if (marksOf(other) == std::pair(mark, group)) continue;
    if (const auto figure = reading(t, other).figure)
      return QStringLiteral(
                 "%1 is written with the marks of another desktop. Here the decimal mark is \"%2\": "
                 "type %3.")
          .arg(quoted(t), QString(mark), shownFigure(*figure, marks));
  }
  return QStringLiteral("%1 is no figure: type digits with at most one decimal mark \"%2\" (for example %3).")
      .arg(quoted(t), QString(mark), shownFigure(QStringLiteral("1234.5"), marks));
}

}  // namespace

NumberMarks desktopNumberMarks() {
  return {QString::fromStdString(platform::UserDecimalMark()),
          QString::fromStdString(platform::UserGroupSeparator())};
}

bool keepsDesktopMarks(const NumberMarks& marks) {
  return marksOf(marks).first != kPoint;
}

bool isGroupSeparator(QChar c, const NumberMarks& marks) {
  const QChar group = marksOf(marks).second;
  return !group.isNull() && sameSeparator(c, group);
}

FigureReading readFigure(const QString& text, const NumberMarks& marks) {
  const QString t = text.trimmed();
  FigureReading r = reading(t, marks);
  if (!r.figure && r.refusal.isEmpty()) r.refusal = noFigure(t, marks);
  return r;
}

QString shownFigure(const QString& programText, const NumberMarks& marks) {
  const auto [mark, group] = marksOf(marks);
  // A sign before the digits and a percent sign after them are no part of the figure's marks.
  QString figure = programText.trimmed();
  if (figure.startsWith(u'-') || figure.startsWith(u'+')) figure.remove(0, 1);
  if (figure.endsWith(u'%')) figure.chop(1);
  if (plainWith(figure, kPoint))
    return mark == kPoint ? programText : QString(programText).replace(kPoint, mark);
  // Thousands grouped by "," as the program's Format groups them ("1,234.5"): each mark as the
  // desktop writes it ("1.234,5" on a German desktop, "1'234.5" on a Swiss one).
  if (groupsIn(figure, QChar(u','), kPoint) == 0) return programText;
  QString shown;
  for (const QChar c : programText)
    if (c == u',') {
      if (!group.isNull()) shown += group;
    } else {
      shown += c == kPoint ? mark : c;
    }
  return shown;
}

std::string shownFigure(const std::string& programText) {
  return shownFigure(QString::fromStdString(programText), desktopNumberMarks()).toStdString();
}

std::string shownFormat(const vb::Variant& value, std::string_view mask, const NumberMarks& marks) {
  const vb::NumberMarks written{QString(marksOf(marks).first).toStdString(), marks.group.toStdString()};
  return vb::Format(value, mask, written);
}

std::string shownFormat(const vb::Variant& value, std::string_view mask) {
  return shownFormat(value, mask, desktopNumberMarks());
}

void putFigure(TextBox& box, QLineEdit& editor, const QString& text) {
  const NumberMarks marks = desktopNumberMarks();
  QString put = text;
  if (!keepsDesktopMarks(marks)) put = readFigure(text, marks).figure.value_or(text);
  // Cut by the editor's limit it would be another number.
  const bool fits = editor.text().size() - editor.selectedText().size() + put.size() <= editor.maxLength();
  editor.insert(put);
  if (!fits)
    box.markRefusedFigure(QStringLiteral("%1 is longer than this box takes (%2 characters).")
                              .arg(quoted(text))
                              .arg(box.MaxLength())
                              .toStdString());
}

}  // namespace ui
