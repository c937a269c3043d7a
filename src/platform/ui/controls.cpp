/*
 * Builds buttons, labels, text boxes, check and option buttons and frames on Qt widgets, with the
 * numbers, positions and event names of another platform's forms. Each constructor hands its
 * widget to Control, and later calls reach it through unchecked casts, so the kind of widget must
 * never change. Properties arrive as name and value text in setProperty, which handles its own
 * names and passes the rest to its base class. Widget signals come back as raise("Click") or
 * raise("Change"). Labels and number boxes hold a figure twice, as the program wrote it and as the
 * desktop shows it, and both must be updated together.
 */
#include "ui/controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <algorithm>

#include "ui/figures.h"
#include "ui/picturecatalog.h"
#include "ui/screen.h"
#include "ui/sight.h"

namespace ui {
namespace {

// The vertical centring suits a one-line text box; Label strips it and puts its text at the top. A
// number that is none of the constants counts as left.
Qt::Alignment qtAlignment(int alignment) {
  switch (alignment) {
    case vbRightJustify:
      return Qt::AlignRight | Qt::AlignVCenter;
    case vbCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

// This cast and the ones below are not checked at run time. They hold because each class calls
// only the one that matches the widget its constructor made.
QPushButton* buttonOf(QWidget* w) {
  return static_cast<QPushButton*>(w);
}
QLabel* labelOf(QWidget* w) {
  return static_cast<QLabel*>(w);
}
QCheckBox* checkOf(QWidget* w) {
  return static_cast<QCheckBox*>(w);
}
QRadioButton* radioOf(QWidget* w) {
  return static_cast<QRadioButton*>(w);
}
QGroupBox* groupOf(QWidget* w) {
  return static_cast<QGroupBox*>(w);
}

}  // namespace

// ---- ButtonControl

std::string ButtonControl::Caption() const {
  // QAbstractButton is the common base of push, check and radio buttons, so one cast serves all
  // three classes.
  return static_cast<QAbstractButton*>(widget())->text().toStdString();
}
// Qt takes an ampersand in the text as the mark of a shortcut letter, and Caption gives it back
// with the ampersand still in it.
void ButtonControl::setCaption(const std::string& caption) {
  static_cast<QAbstractButton*>(widget())->setText(QString::fromStdString(caption));
}
bool ButtonControl::setProperty(std::string_view name, std::string_view value) {
  if (name != "Caption") return Control::setProperty(name, value);
  setCaption(std::string(value));
  return true;
}

// ---- CommandButton

CommandButton::CommandButton(Form& form, std::string name, QWidget* parent)
    : ButtonControl(form, std::move(name), new QPushButton(parent)) {
  // Qt makes push buttons in a dialog auto-default, so Enter could click one whose Default was
  // never set.
  buttonOf(widget())->setAutoDefault(false);
  // The connection is tied to context(), so it ends when that object is destroyed and the captured
  // this is not called after that.
  QObject::connect(buttonOf(widget()), &QPushButton::clicked, context(), [this] { raise("Click"); });
}
// The picture is kept as well because an icon does not hand back the original. The icon size is
// set to the picture's own, since Qt would otherwise shrink a larger picture to the style's icon
// size.
void CommandButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  buttonOf(widget())->setIcon(QIcon(picture));
  buttonOf(widget())->setIconSize(picture.size());
}
void CommandButton::click() {
  // isVisibleTo asks whether the button would show if its window did. A button on a window not yet
  // shown can therefore be clicked, while one inside a hidden container cannot. Click is raised
  // directly, without going through the widget's clicked signal.
  if (Enabled() && widget()->isVisibleTo(widget()->window())) raise("Click");
}
bool CommandButton::setProperty(std::string_view name, std::string_view value) {
  // The "@" test must stay ahead of the plain Picture branch, which would take those values too.
  // It reads the button's width and height at this moment, so the size has to be set before the
  // picture for the two to match.
  if (name == "Default")
    setDefault(propertyBool(value));
  else if (name == "Cancel")
    setCancel(propertyBool(value));
  else if (name == "Picture" && value.starts_with('@'))  // a catalogue picture, sized to the face
    setPicture(
        CatalogPicture(std::string(value.substr(1)), pictureSideFor(widget()->width(), widget()->height())));
  else if (name == "Picture")
    setPicture(LoadPicture(std::string(value)));
  else
    return ButtonControl::setProperty(name, value);
  return true;
}

// ---- Label

Label::Label(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new FocusLabel(parent)) {
  // Without a vertical flag Qt places the text at the top, as setAlignment does later.
  labelOf(widget())->setAlignment(qtAlignment(vbLeftJustify) & ~Qt::AlignVCenter);
  // By default a QLabel guesses whether its text is rich text; a caption with tags in it would
  // then be rendered instead of shown as written.
  labelOf(widget())->setTextFormat(Qt::PlainText);
  // A label of fixed size breaks its text at spaces to fit its width, as the platform's does.
  labelOf(widget())->setWordWrap(true);
}
std::string Label::Caption() const {
  return figure_ ? *figure_ : ShownCaption();
}
// Dropping the figure first makes Caption read the widget again; a figure left behind would hide
// the new caption from the program.
void Label::setCaption(const std::string& caption) {
  figure_.reset();
  labelOf(widget())->setText(QString::fromStdString(caption));
  fitText();
}
void Label::setFigureCaption(const std::string& programText) {
  setFigureCaption(programText, shownFigure(programText));
}
// The widget gets the shown form and figure_ the program's form, so Caption and ShownCaption may
// differ from here on. AutoSize measures the shown form.
void Label::setFigureCaption(const std::string& programText, const std::string& shown) {
  labelOf(widget())->setText(QString::fromStdString(shown));
  figure_ = programText;
  fitText();
}
std::string Label::ShownCaption() const {
  return labelOf(widget())->text().toStdString();
}
// Has to run after each change of text or font, as the size hint follows both. The hint is in
// pixels and is converted to the control's own units.
void Label::fitText() {
  if (!autoSize_) return;
  const QSize size = labelOf(widget())->sizeHint();
  setWidth(fromPixelsX(size.width()));
  setHeight(fromPixelsY(size.height()));
}
void Label::setAlignment(int alignment) {
  alignment_ = alignment;
  // Only the horizontal part is taken: vbCenter gives AlignHCenter with AlignTop. alignment_ keeps
  // the number as it was given, even one that falls back to left.
  labelOf(widget())->setAlignment((qtAlignment(alignment) & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
}
void Label::setWordWrap(bool on) {
  labelOf(widget())->setWordWrap(on);
}
void Label::setBackStyle(int style) {
  widget()->setAutoFillBackground(style != 0);
}
bool Label::setProperty(std::string_view name, std::string_view value) {
  if (name == "Caption")
    setCaption(std::string(value));
  else if (name == "Alignment")
    setAlignment(propertyInt(value));
  else if (name == "WordWrap")
    setWordWrap(propertyBool(value));
  else if (name == "BackStyle")
    setBackStyle(propertyInt(value));
  else if (name == "BorderStyle")
    labelOf(widget())->setFrameStyle(propertyInt(value) == 0 ? QFrame::NoFrame
                                                             : QFrame::Panel | QFrame::Sunken);
  else if (name == "AutoSize") {
    // Wrapping goes off before the measuring so that the size hint is that of unwrapped text.
    // Setting AutoSize to false leaves both the wrapping and the size as they are.
    autoSize_ = propertyBool(value);
    if (autoSize_) labelOf(widget())->setWordWrap(false);
    fitText();
  } else
    return Control::setProperty(name, value);
  return true;
}

// ---- TextBox

// A multi-line box keeps its lines apart with a line feed; its Text has a carriage return and
// line feed between lines, as the platform's has, and its positions and MaxLength count both.
namespace {

QPlainTextEdit* plainOf(QWidget* w) {
  return static_cast<QPlainTextEdit*>(w);
}
QLineEdit* lineOf(QWidget* w) {
  return static_cast<QLineEdit*>(w);
}
// The length as the platform counts it: a line break is two characters.
int textLength(const QString& plain) {
  // For example "a\nb" has three characters here and counts as four.
  return static_cast<int>(plain.size() + plain.count(QLatin1Char('\n')));
}
// A position in the platform's count, from one in the editor's, and back.
int outerPosition(const QString& plain, int pos) {
  // Each line feed before the position adds one: in "ab\ncd" position 3, before the c, becomes 4.
  return pos + static_cast<int>(plain.left(pos).count(QLatin1Char('\n')));
}
// Walks the text, counting two for a line feed, and stops at the character that would pass pos. In
// "ab\ncd" 4 gives 3, while 3, which falls between carriage return and line feed, gives 2, before
// the break. A position beyond the end gives the end.
int innerPosition(const QString& plain, int pos) {
  int outer = 0;
  for (int i = 0; i < plain.size(); ++i) {
    const int next = outer + (plain.at(i) == QLatin1Char('\n') ? 2 : 1);
    if (next > pos) return i;
    outer = next;
  }
  return static_cast<int>(plain.size());
}
// The editor's text from the platform's: CR LF (and a lone CR) become LF.
QString innerText(const std::string& text) {
  // The pair must be replaced first; replacing lone carriage returns first would turn one CR LF
  // into two line breaks.
  QString t = QString::fromStdString(text);
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return t;
}

}  // namespace

// The base is constructed before multiLine_, so the choice of widget uses the parameter. The
// plainOf and lineOf casts below rely on multiLine_ agreeing with that choice.
TextBox::TextBox(Form& form, std::string name, QWidget* parent, bool multiLine)
    : Control(form, std::move(name),
              multiLine ? static_cast<QWidget*>(new QPlainTextEdit(parent)) : new QLineEdit(parent)),
      multiLine_(multiLine) {
  if (multiLine_) {
    auto* edit = plainOf(widget());
    edit->setTabChangesFocus(true);  // Ctrl+Tab types a tab (ui/control.cpp)
    // Typing or pasting beyond MaxLength keeps what fits of the new text.
    QObject::connect(edit->document(), &QTextDocument::contentsChange, context(),
                     [this, edit](int position, int, int added) {
                       // Removals add nothing and pass. This also ends the nested call that the
                       // trimming below sets off.
                       if (maxLength_ <= 0 || added <= 0) return;
                       const int over = textLength(edit->toPlainText()) - maxLength_;
                       if (over <= 0) return;
                       const QString plain = edit->toPlainText();
                       // A paste over the whole text counts the document's closing separator
                       // among the added characters.
                       const int end = std::min(position + added, static_cast<int>(plain.size()));
                       int from = end;
                       // Walks back from the end of the new text and never past its start, so
                       // older text is not cut. With MaxLength 5 and "d\ne" pasted after "abc",
                       // the length is 7 and over is 2: the e counts 1 and the break 2, which
                       // leaves "abcd". A line break goes whole, even if that cuts one more than
                       // needed.
                       for (int cut = 0; cut < over && from > position;) {
                         --from;
                         cut += plain.at(from) == QLatin1Char('\n') ? 2 : 1;
                       }
                       QTextCursor c(edit->document());
                       c.setPosition(from);
                       c.setPosition(end, QTextCursor::KeepAnchor);
                       c.removeSelectedText();
                     });
    QObject::connect(edit, &QPlainTextEdit::textChanged, context(), [this] { raise("Change"); });
  } else {
    // textChanged comes for changes from code and from the user alike, whereas textEdited below
    // comes only for the user's.
    QObject::connect(lineOf(widget()), &QLineEdit::textChanged, context(), [this] { raise("Change"); });
    // What the user types, pastes or undoes is the user's own: a refused figure ends with it.
    QObject::connect(lineOf(widget()), &QLineEdit::textEdited, context(), [this] { refusedFigure_.reset(); });
  }
}
std::string TextBox::ShownText() const {
  if (!multiLine_) return lineOf(widget())->text().toStdString();
  QString t = plainOf(widget())->toPlainText();
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return t.toStdString();
}
// True only for a one-line number box on a desktop whose marks call for it; otherwise the
// program's text and the shown text are the same.
bool TextBox::keepsMarks() const {
  return numberBox_ && !multiLine_ && keepsDesktopMarks(desktopNumberMarks());
}
// Text still equal to what the program put there gives the program's own form without being read
// as a figure. Other text is read by the desktop's marks, and blank or refused text comes back as
// shown, so a caller must ask FigureRefusal before using it as a number.
std::string TextBox::Text() const {
  const std::string shown = ShownText();
  if (!numberBox_ || multiLine_) return shown;
  if (shown == programShown_) return programText_;
  const QString text = QString::fromStdString(shown);
  if (text.trimmed().isEmpty()) return shown;
  return readFigure(text, desktopNumberMarks()).figure.value_or(text).toStdString();
}
void TextBox::setText(const std::string& text) {
  QString program = QString::fromStdString(text);
  if (!multiLine_) {
    // Cut before the marks are changed, so that the shown text and the program's text cover the
    // same characters.
    if (maxLength_ > 0) program.truncate(maxLength_);
    // A figure in the program's form shows as the desktop writes it, at the same length.
    lineOf(widget())->setText(keepsMarks() ? shownFigure(program, desktopNumberMarks()) : program);
  } else {
    QString t = innerText(text);
    // The limit counts a break as two, so it is converted first. With MaxLength 3, "ab\r\ncd"
    // becomes "ab": the break would fit only by half and is left out.
    if (maxLength_ > 0) t.truncate(innerPosition(t, maxLength_));
    plainOf(widget())->setPlainText(t);
  }
  // Read back from the widget rather than taken from the argument, because later checks compare
  // this with ShownText and must see exactly what the widget holds.
  programShown_ = ShownText();
  programText_ = keepsMarks() ? program.toStdString() : programShown_;
  refusedFigure_.reset();
}
void TextBox::setMaxLength(int length) {
  // Zero or less means no limit. A multi-line box keeps the text it already has; its limit applies
  // to text set or added later.
  maxLength_ = length > 0 ? length : 0;
  if (multiLine_) return;
  // The editor cuts a longer text; the program's text cut so is still the program's.
  const bool programs = ShownText() == programShown_;
  // 32767 is the default limit of a QLineEdit, so this puts it back.
  lineOf(widget())->setMaxLength(maxLength_ > 0 ? maxLength_ : 32767);
  if (!programs) return;
  programShown_ = ShownText();
  // The program's form is cut to the length left in the box, which works because both forms are
  // equally long.
  programText_ =
      keepsMarks() ? QString::fromStdString(programText_).left(lineOf(widget())->text().size()).toStdString()
                   : programShown_;
}
// Putting the program's text in again redoes the marks in either direction: with a decimal comma,
// "1.5" shows as "1,5" when this goes on and as "1.5" when it goes off. Text the user has changed
// is left alone.
void TextBox::setNumberBox(bool on) {
  numberBox_ = on;
  // The program's text shows as such a box shows it.
  if (!multiLine_ && ShownText() == programShown_ && !programText_.empty()) setText(programText_);
}
// A marked refusal comes first, ahead of the check that accepts the program's text, and counts
// only while the box still shows the text it was marked for. After that, only text that is neither
// the program's nor blank is read as a figure.
std::optional<std::string> TextBox::FigureRefusal() const {
  if (!numberBox_ || multiLine_) return std::nullopt;
  const std::string shown = ShownText();
  if (refusedFigure_ && refusedFigure_->shown == shown) return refusedFigure_->reason;
  const QString text = QString::fromStdString(shown);
  if (shown == programShown_ || text.trimmed().isEmpty()) return std::nullopt;
  const FigureReading reading = readFigure(text, desktopNumberMarks());
  if (reading.figure) return std::nullopt;
  return reading.refusal.toStdString();
}
void TextBox::markRefusedFigure(std::string reason) {
  refusedFigure_ = Refused{ShownText(), std::move(reason)};
}
bool TextBox::Locked() const {
  return multiLine_ ? plainOf(widget())->isReadOnly() : lineOf(widget())->isReadOnly();
}
void TextBox::setLocked(bool locked) {
  if (multiLine_)
    plainOf(widget())->setReadOnly(locked);
  else
    lineOf(widget())->setReadOnly(locked);
}
int TextBox::SelStart() const {
  if (multiLine_) {
    auto* e = plainOf(widget());
    return outerPosition(e->toPlainText(), e->textCursor().selectionStart());
  }
  auto* e = lineOf(widget());
  // Without a selection QLineEdit gives -1 as its start, so the cursor position stands in.
  return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
}
// Moving the cursor drops any selection, so SelStart has to be set before SelLength. Positions
// outside the text go to the nearer end.
void TextBox::setSelStart(int start) {
  if (multiLine_) {
    auto* e = plainOf(widget());
    QTextCursor c = e->textCursor();
    c.setPosition(innerPosition(e->toPlainText(), std::max(0, start)));
    e->setTextCursor(c);
  } else {
    lineOf(widget())->setCursorPosition(
        std::clamp(start, 0, static_cast<int>(lineOf(widget())->text().size())));
  }
}
int TextBox::SelLength() const {
  if (multiLine_) {
    auto* e = plainOf(widget());
    const QTextCursor c = e->textCursor();
    const QString plain = e->toPlainText();
    // Both ends are converted before subtracting, so a break inside the selection counts two:
    // "b\nc" selected in "ab\ncd" gives 5 - 1 = 4.
    return outerPosition(plain, c.selectionEnd()) - outerPosition(plain, c.selectionStart());
  }
  return static_cast<int>(lineOf(widget())->selectedText().size());
}
void TextBox::setSelLength(int length) {
  // Read before the cursor moves, as the start of the selection comes from it. A negative length
  // selects nothing, and one that is too long stops at the end of the text.
  const int start = SelStart();
  if (multiLine_) {
    auto* e = plainOf(widget());
    const QString plain = e->toPlainText();
    QTextCursor c = e->textCursor();
    c.setPosition(innerPosition(plain, start));
    c.setPosition(innerPosition(plain, start + std::max(0, length)), QTextCursor::KeepAnchor);
    e->setTextCursor(c);
  } else {
    const int len = static_cast<int>(lineOf(widget())->text().size());
    lineOf(widget())->setSelection(start, std::clamp(length, 0, len - start));
  }
}
// SelStart and SelLength count line breaks as ShownText writes them, so they index this string
// directly, in a multi-line box too. MaxLength is not applied to the result.
std::string TextBox::TextWithTyped(int ch) const {
  QString text = QString::fromStdString(ShownText());
  text.replace(SelStart(), SelLength(), QChar(static_cast<char16_t>(ch)));
  return text.toStdString();
}
std::string TextBox::SelText() const {
  return QString::fromStdString(ShownText()).mid(SelStart(), SelLength()).toStdString();
}
void TextBox::setAlignment(int alignment) {
  if (!multiLine_) static_cast<QLineEdit*>(widget())->setAlignment(qtAlignment(alignment));
}
// Only whether ch is empty matters; the masking character itself is Qt's choice.
void TextBox::setPasswordChar(const std::string& ch) {
  if (!multiLine_)
    static_cast<QLineEdit*>(widget())->setEchoMode(ch.empty() ? QLineEdit::Normal : QLineEdit::Password);
}
bool TextBox::setProperty(std::string_view name, std::string_view value) {
  if (name == "Text")
    setText(std::string(value));
  else if (name == "MaxLength")
    setMaxLength(propertyInt(value));
  else if (name == "Locked")
    setLocked(propertyBool(value));
  else if (name == "MultiLine" || name == "ScrollBars") {  // chosen when the box is made
  } else if (name == "BorderStyle") {
    // A multi-line box accepts the property but keeps its frame.
    if (!multiLine_) static_cast<QLineEdit*>(widget())->setFrame(propertyInt(value) != 0);
  } else if (name == "Alignment")
    setAlignment(propertyInt(value));
  else if (name == "PasswordChar")
    setPasswordChar(std::string(value));
  else if (name == "NumberBox")
    setNumberBox(propertyBool(value));
  else
    return Control::setProperty(name, value);
  return true;
}

// ---- CheckBox

CheckBox::CheckBox(Form& form, std::string name, QWidget* parent)
    : ButtonControl(form, std::move(name), new QCheckBox(parent)) {
  // stateChanged comes only when the state really changes, so setting the value it already has
  // raises no Click.
  QObject::connect(checkOf(widget()), &QCheckBox::stateChanged, context(), [this] { raise("Click"); });
}
int CheckBox::Value() const {
  switch (checkOf(widget())->checkState()) {
    case Qt::Checked:
      return vbChecked;
    case Qt::PartiallyChecked:
      return vbGrayed;
    default:
      return vbUnchecked;
  }
}
// Numbers other than the constants clear the box. After grey has been set the box stays
// three-state, so the user's clicks can reach grey as well.
void CheckBox::setValue(int value) {
  if (value == vbGrayed) checkOf(widget())->setTristate(true);
  checkOf(widget())->setCheckState(value == vbChecked  ? Qt::Checked
                                   : value == vbGrayed ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
}
bool CheckBox::setProperty(std::string_view name, std::string_view value) {
  if (name != "Value") return ButtonControl::setProperty(name, value);
  setValue(propertyInt(value));
  return true;
}

// ---- OptionButton

OptionButton::OptionButton(Form& form, std::string name, QWidget* parent)
    : ButtonControl(form, std::move(name), new QRadioButton(parent)) {
  // Choosing one button also toggles its sibling off; the test on on keeps that sibling from
  // raising a Click of its own.
  QObject::connect(radioOf(widget()), &QRadioButton::toggled, context(), [this](bool on) {
    if (on) raise("Click");
  });
}
bool OptionButton::Value() const {
  return radioOf(widget())->isChecked();
}
// Clearing the chosen button leaves its group with none chosen and raises no Click. Exclusion is
// switched back on afterwards, or the button would stop taking part in its group.
void OptionButton::setValue(bool value) {
  if (value) {
    radioOf(widget())->setChecked(true);
    return;
  }
  // A radio button cannot be cleared alone while it excludes its siblings.
  radioOf(widget())->setAutoExclusive(false);
  radioOf(widget())->setChecked(false);
  radioOf(widget())->setAutoExclusive(true);
}
bool OptionButton::setProperty(std::string_view name, std::string_view value) {
  if (name != "Value") return ButtonControl::setProperty(name, value);
  setValue(propertyBool(value));
  return true;
}

// ---- Frame

Frame::Frame(Form& form, std::string name, QWidget* parent)
    : Control(form, std::move(name), new QGroupBox(parent)) {}
std::string Frame::Caption() const {
  return groupOf(widget())->title().toStdString();
}
void Frame::setCaption(const std::string& caption) {
  groupOf(widget())->setTitle(QString::fromStdString(caption));
}
// BorderStyle 0 makes the group box flat, which in Qt reduces the frame according to the style and
// does not promise to remove it wholly.
bool Frame::setProperty(std::string_view name, std::string_view value) {
  if (name == "Caption")
    setCaption(std::string(value));
  else if (name == "BorderStyle")
    groupOf(widget())->setFlat(propertyInt(value) == 0);
  else
    return Control::setProperty(name, value);
  return true;
}

}  // namespace ui
