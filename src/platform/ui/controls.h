// The simple controls: buttons, labels, text boxes, check and option buttons, frames, pictures,
// lines, shapes, scroll bars, progress bars, sliders and timers.
#pragma once

#include <QPixmap>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ui/control.h"

class QTimer;

namespace ui {

// Alignment of labels and text boxes.
enum AlignmentConstants : int { vbLeftJustify = 0, vbRightJustify = 1, vbCenter = 2 };
// Value of check boxes.
enum CheckBoxConstants : int { vbUnchecked = 0, vbChecked = 1, vbGrayed = 2 };

// The buttons with a caption: command, check and option buttons.
class ButtonControl : public Control {
 public:
  using Control::Control;
  std::string Caption() const;
  void setCaption(const std::string& caption);
  void setCaptionText(const std::string& text) override { setCaption(text); }
  bool setProperty(std::string_view name, std::string_view value) override;
};

// A command button. With Default set, Enter in its window clicks it (unless a button has the
// focus); with Cancel set, Esc does.
class CommandButton : public ButtonControl {
 public:
  CommandButton(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::CommandButton; }
  bool Default() const { return default_; }
  void setDefault(bool on) { default_ = on; }
  bool Cancel() const { return cancel_; }
  void setCancel(bool on) { cancel_ = on; }
  const QPixmap& Picture() const { return picture_; }
  void setPicture(const QPixmap& picture);
  // A click as the user makes it: nothing while the button is disabled or hidden.
  void click();
  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  bool default_ = false, cancel_ = false;
  QPixmap picture_;
};

// A label; a click on it raises Click.
class Label : public Control {
 public:
  Label(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::Label; }
  bool clickOnMouseUp() const override { return true; }
  std::string Caption() const;
  void setCaption(const std::string& caption);
  // A figure caption: the label shows the figure as the user's desktop writes it ("13,035" on a
  // German desktop; ui/figures.h shownFigure, or `shown` as given), while Caption reads the
  // program's form it keeps ("13.035"), on every desktop. setCaption makes the caption plain.
  void setFigureCaption(const std::string& programText);
  void setFigureCaption(const std::string& programText, const std::string& shown);
  // What the label shows: its caption, or a figure caption as the desktop writes it.
  std::string ShownCaption() const;
  int Alignment() const { return alignment_; }
  void setAlignment(int alignment);
  void setWordWrap(bool on);
  void setBackStyle(int style);  // 0 transparent, 1 opaque
  void setCaptionText(const std::string& text) override { setCaption(text); }
  bool setProperty(std::string_view name, std::string_view value) override;

 protected:
  void fontChanged() override { fitText(); }

 private:
  // With AutoSize set, the label takes the size of its text on one line.
  void fitText();
  int alignment_ = vbLeftJustify;
  bool autoSize_ = false;
  std::optional<std::string> figure_;  // a figure caption's program form
};

// A text box, one line or (MultiLine=1 in the layout table) several. Setting Text raises Change.
// Tab moves the focus out of either; Ctrl+Tab types a tab character into a multi-line box.
class TextBox : public Control {
 public:
  TextBox(Form& form, std::string name, QWidget* parent, bool multiLine);
  Kind kind() const override { return Kind::TextBox; }
  std::string Text() const;
  void setText(const std::string& text);
  int MaxLength() const { return maxLength_; }
  void setMaxLength(int length);  // 0: no limit
  bool Locked() const override;
  void setLocked(bool locked);
  bool MultiLine() const { return multiLine_; }
  int SelStart() const;
  void setSelStart(int start);
  int SelLength() const;
  void setSelLength(int length);
  std::string SelText() const;
  void setAlignment(int alignment);
  void setPasswordChar(const std::string& ch);
  void setCaptionText(const std::string& text) override { setText(text); }
  bool setProperty(std::string_view name, std::string_view value) override;
  // Whether the text is no longer the one the program last put there (Text set from code): the
  // user typed, pasted or dropped something else.
  bool Edited() const { return Text() != programText_; }
  // The text the box would hold once the character is typed: the selection replaced by it, as the
  // box shows it. A key filter judges a key by it, never by the text before the key (".5" typed
  // over a selected "3.0" gives ".5").
  std::string TextWithTyped(int ch) const;
  // A box where a person types a number (a quantity, a cost, a stock level; layout NumberBox=1),
  // or a locked one that shows a figure the user booked (a receipt's quantity).
  // Its text is read by the marks of the user's desktop one way or not at all (ui/figures.h),
  // however it came: typed, pasted or dropped. On a desktop whose decimal mark is not "." (de_DE's
  // ",") the box shows figures as the desktop writes them and keeps the user's keys as typed
  // ("1.234,5"; a figure set from code as "1.5" shows "1,5"). On every desktop Text gives the
  // figure in the program's form ("1234.5") while the text the user entered reads one way, and the
  // text as the program put it until the user changes it.
  bool NumberBox() const { return numberBox_; }
  void setNumberBox(bool on);
  // The text as the box shows it: as Text, but for a number box.
  std::string ShownText() const;
  // Why the number box refuses its text as a figure, in words for the user: a text the user
  // entered that reads two ways on this desktop or no figure at all ("1.000" on a German desktop, a
  // thousand there and 1 elsewhere; "-5"), and a pasted figure that fit the box only cut, while the
  // box holds it unchanged. nullopt for a figure, an empty box, the text the program put there,
  // and any box that is no number box. Every check of a number box asks it, and nothing reads the
  // text of a box that refuses it.
  std::optional<std::string> FigureRefusal() const;
  bool HoldsRefusedFigure() const { return FigureRefusal().has_value(); }
  // Marks the text the box holds now as refused, for the reason given, until it changes.
  void markRefusedFigure(std::string reason);

 private:
  bool multiLine_;
  bool numberBox_ = false;
  int maxLength_ = 0;
  // Whether the box shows figures as the desktop writes them (a number box on such a desktop).
  bool keepsMarks() const;
  // Takes the box's text as the program's own (Edited is false until it changes).
  void takeAsProgramText();
  std::string programText_, programShown_;
  struct Refused {
    std::string shown, reason;
  };
  std::optional<Refused> refusedFigure_;
};

// A check box: Value 0, 1 or 2 (grey). Setting Value from code raises Click, as a click does.
class CheckBox : public ButtonControl {
 public:
  CheckBox(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::CheckBox; }
  int Value() const;
  void setValue(int value);
  bool setProperty(std::string_view name, std::string_view value) override;
};

// An option button; the buttons of one container exclude each other. Setting Value to true from
// code raises Click.
class OptionButton : public ButtonControl {
 public:
  OptionButton(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::OptionButton; }
  bool Value() const;
  void setValue(bool value);
  bool setProperty(std::string_view name, std::string_view value) override;
};

// A frame with a caption; it holds controls.
class Frame : public Control {
 public:
  Frame(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::Frame; }
  bool clickOnMouseUp() const override { return true; }
  std::string Caption() const;
  void setCaption(const std::string& caption);
  void setCaptionText(const std::string& text) override { setCaption(text); }
  bool setProperty(std::string_view name, std::string_view value) override;
};

// A picture file read into a picture, or "@name" for the catalogue's picture of a meaning
// (ui/picturecatalog.h); a null picture for "", a file that is no picture or one behind a link
// that is not followed (dao::linkRefusal says why).
QPixmap LoadPicture(const std::string& path);

// A picture box: holds controls, shows a picture at its top-left corner (AutoSize fits the box
// to it) and keeps what is drawn on it until Cls. A click raises Click.
class PictureBox : public Control {
 public:
  PictureBox(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::PictureBox; }
  bool clickOnMouseUp() const override { return true; }
  const QPixmap& Picture() const;
  void setPicture(const QPixmap& picture);
  bool LoadPicture(const std::string& path);  // false when the file is no picture; "" clears
  // In place of the picture, "Picture not shown: " and why (a link on its way is not followed);
  // the next picture set takes its place. Refusal() is that reason, "" while none is shown.
  void showRefusal(const std::string& why);
  const std::string& Refusal() const;
  void setAutoSize(bool on);
  void setBorderStyle(int style);  // 0 none, 1 fixed single
  // Drawing in twips, kept until Cls.
  void Cls();
  void DrawLine(double x1, double y1, double x2, double y2, std::int32_t colour, bool filledBox = false);
  void DrawText(double x, double y, const std::string& text, std::int32_t colour);
  bool setProperty(std::string_view name, std::string_view value) override;
};

// An image: a picture, stretched to the control when Stretch is set. A click raises Click.
class Image : public Control {
 public:
  Image(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::Image; }
  bool clickOnMouseUp() const override { return true; }
  const QPixmap& Picture() const { return picture_; }
  void setPicture(const QPixmap& picture);
  bool LoadPicture(const std::string& path);  // false when the file is no picture; "" clears
  // As PictureBox's.
  void showRefusal(const std::string& why);
  const std::string& Refusal() const { return refusal_; }
  bool Stretch() const { return stretch_; }
  void setStretch(bool on);
  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  void refresh();
  QPixmap picture_;
  std::string refusal_;
  bool stretch_ = false;
};

// A line from (X1, Y1) to (X2, Y2) in its container's twips; in a layout table the four numbers
// are X1, Y1, X2 and Y2.
class Line : public Control {
 public:
  Line(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::Line; }
  double X1() const { return Left(); }
  double Y1() const { return Top(); }
  double X2() const { return x2_; }
  double Y2() const { return y2_; }
  void setPoints(double x1, double y1, double x2, double y2);
  std::int32_t BorderColor() const { return colour_; }
  void setBorderColor(std::int32_t colour);
  void setBorderWidth(int pixels);
  bool setProperty(std::string_view name, std::string_view value) override;

 protected:
  void applyGeometry() override;

 private:
  double x2_ = 0, y2_ = 0;
  std::int32_t colour_ = 0;
  int width_ = 1;
};

// A shape: 0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle, 5 rounded square.
class Shape : public Control {
 public:
  Shape(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::Shape; }
  int ShapeKind() const;
  void setShape(int shape);
  void setBackColor(std::int32_t colour) override;
  void setBorderColor(std::int32_t colour);
  void setFillColor(std::int32_t colour);
  void setFillStyle(int style);  // 0 solid, 1 transparent
  void setBackStyle(int style);  // 0 transparent, 1 opaque
  void setBorderWidth(int pixels);
  bool setProperty(std::string_view name, std::string_view value) override;
};

// Scroll bars and sliders: a Value between Min and Max. A change of Value (by the user or by
// code) raises Change; dragging the thumb raises Scroll.
class RangeControl : public Control {
 public:
  using Control::Control;
  int Value() const;
  void setValue(int value);
  int Min() const;
  void setMin(int value);
  int Max() const;
  void setMax(int value);
  void setSmallChange(int value);
  void setLargeChange(int value);
  bool setProperty(std::string_view name, std::string_view value) override;

 protected:
  // Scroll bars keep to a 16-bit range.
  virtual int limit(int value) const { return value; }
};

class ScrollBar : public RangeControl {
 public:
  ScrollBar(Form& form, std::string name, QWidget* parent, bool vertical);
  Kind kind() const override { return vertical_ ? Kind::VScrollBar : Kind::HScrollBar; }

 protected:
  int limit(int value) const override { return std::clamp(value, -32768, 32767); }

 private:
  bool vertical_;
};

// A slider; it can show a selected range (SelStart, SelLength) along its track, apart from its
// Value, which the user moves.
class Slider : public RangeControl {
 public:
  Slider(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::Slider; }
  void setTickFrequency(int value);
  int SelStart() const;
  void setSelStart(int value);  // outside Min..Max is refused
  int SelLength() const;
  void setSelLength(int value);  // negative or beyond Max is refused
  bool setProperty(std::string_view name, std::string_view value) override;
};

// A progress bar between Min and Max.
class ProgressBar : public Control {
 public:
  ProgressBar(Form& form, std::string name, QWidget* parent);
  Kind kind() const override { return Kind::ProgressBar; }
  double Value() const { return value_; }
  void setValue(double value);  // outside Min..Max is refused
  double Min() const { return min_; }
  void setMin(double value);
  double Max() const { return max_; }
  void setMax(double value);
  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  void refresh();
  double value_ = 0, min_ = 0, max_ = 100;
};

// A timer: while Enabled with an Interval above 0 it raises Timer every Interval milliseconds.
// A handler that disables it makes it a one-shot timer. It runs on hidden windows too.
class Timer : public Control {
 public:
  Timer(Form& form, std::string name);
  ~Timer() override;
  Kind kind() const override { return Kind::Timer; }
  int Interval() const { return interval_; }
  void setInterval(int milliseconds);
  bool Enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override;
  bool Visible() const override { return false; }
  void setVisible(bool) override {}
  // Raises Timer now, as if the interval had passed (tests).
  void fire();
  bool setProperty(std::string_view name, std::string_view value) override;

 private:
  void restart();
  QTimer* timer_;
  int interval_ = 0;
  bool enabled_ = true;
  std::shared_ptr<void> carried_;  // the context it was started in (ui/carrying.h)
};

}  // namespace ui
