// The base of every control: a name, a place in twips inside its container, the common
// properties (Visible, Enabled, fonts, colours, tool tip, Tag) and the events it raises to the
// handlers of its window. A control wraps one Qt widget, which its window owns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QObject;
class QWidget;

namespace ui {

class Form;
class Node;

enum class Kind {
  CommandButton,
  Label,
  TextBox,
  CheckBox,
  OptionButton,
  Frame,
  ComboBox,
  ListBox,
  PictureBox,
  Image,
  Line,
  Shape,
  HScrollBar,
  VScrollBar,
  ProgressBar,
  Slider,
  Timer,
  Grid,
  TreeView,
  ImageList,
  Chart,
  HtmlView,
  Data,
  CommonDialog
};

// What an event hands its handler; a handler may change the fields marked "in/out".
struct EventArgs {
  int KeyAscii = 0;      // KeyPress, in/out: the character; 0 swallows it
  int KeyCode = 0;       // KeyDown/KeyUp, in/out: the key (platform key codes); 0 swallows it
  int Shift = 0;         // 1 Shift, 2 Ctrl, 4 Alt
  int Button = 0;        // 1 left, 2 right, 4 middle
  double X = 0, Y = 0;   // mouse position in twips inside the control
  int Cancel = 0;        // QueryUnload/Unload, in/out: non-zero keeps the window
  int UnloadMode = 0;    // QueryUnload: 0 the window's close box, 1 code
  int Index = -1;        // the element of a control array ("Image1(3)" gives 3)
  Node* node = nullptr;  // NodeClick, Expand, Collapse
  int Series = 0;        // chart SeriesSelected
};

// Key codes as the platform numbers them.
enum KeyCodeConstants : int {
  vbKeyBack = 8,
  vbKeyTab = 9,
  vbKeyReturn = 13,
  vbKeyShift = 16,
  vbKeyControl = 17,
  vbKeyEscape = 27,
  vbKeySpace = 32,
  vbKeyPageUp = 33,
  vbKeyPageDown = 34,
  vbKeyEnd = 35,
  vbKeyHome = 36,
  vbKeyLeft = 37,
  vbKeyUp = 38,
  vbKeyRight = 39,
  vbKeyDown = 40,
  vbKeyInsert = 45,
  vbKeyDelete = 46,
  vbKeyF1 = 112,
  vbKeyF2 = 113,
  vbKeyF12 = 123
};
enum ShiftConstants : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

class Control {
 public:
  Control(Form& form, std::string name, QWidget* widget);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  virtual Kind kind() const = 0;
  const std::string& Name() const { return name_; }
  Form& form() const { return form_; }
  QWidget* widget() const { return widget_; }

  // Place in twips inside the container. A negative width or height is refused: the control
  // keeps its size, as the platform does.
  double Left() const { return left_; }
  double Top() const { return top_; }
  virtual double Width() const { return width_; }
  virtual double Height() const { return height_; }
  void setLeft(double twips);
  void setTop(double twips);
  void setWidth(double twips);
  void setHeight(double twips);
  void Move(double left, double top, double width, double height);

  virtual bool Visible() const;
  virtual void setVisible(bool visible);
  virtual bool Enabled() const;
  virtual void setEnabled(bool enabled);
  // Text boxes and combo boxes can be Locked: they show their text, and the user cannot change it.
  virtual bool Locked() const { return false; }
  // Whether the user may change what the control holds: not while it (or its container) is
  // disabled, nor while it is Locked. The event bridge makes no change for the user otherwise (a
  // typed key, one a KeyPress handler changed, a paste by any key, menu or mouse button, a drop),
  // and a disabled control takes no keys or mouse buttons at all.
  bool takesInput() const { return Enabled() && !Locked(); }
  std::string ToolTipText() const;
  void setToolTipText(const std::string& text);
  const std::string& Tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  double FontSize() const;
  void setFontSize(double points);
  bool FontBold() const;
  void setFontBold(bool bold);
  bool FontItalic() const;
  void setFontItalic(bool italic);
  bool FontStrikethru() const;
  void setFontStrikethru(bool struck);
  // The pointer over the control, numbered as the platform numbers them (ui/screen.h: 11 the
  // hourglass, 99 the pointing hand of pictures that act as buttons, 0 the default).
  void setMousePointer(int pointer);
  std::string FontName() const;
  void setFontName(const std::string& name);
  std::int32_t BackColor() const;
  virtual void setBackColor(std::int32_t colour);
  std::int32_t ForeColor() const;
  virtual void setForeColor(std::int32_t colour);
  // Gives the control the focus; one out of sight (hidden, or wholly under a panel shown over it,
  // ui/sight.h) takes none, and the focus stays where it was.
  void SetFocus();
  // 0 brings the control to the front of its siblings, 1 sends it to the back.
  void ZOrder(int position = 0);
  // The control's place in its window's tab order, from 0. Setting it moves the control there
  // and the others up or down by one, as the platform does; a layout table's "TabIndex=n" gives
  // the places as the window was designed (controls without one follow their table order).
  int TabIndex() const { return tabIndex_; }
  void setTabIndex(int index);
  // A label or picture that a layout table marks "ActsAsButton=1": one whose click does the
  // window's work though no tooltip invites the click (Form::actsAsButton).
  bool markedAsButton() const { return markedAsButton_; }

  // The text a layout table gives in its caption column (caption, text or first entry).
  virtual void setCaptionText(const std::string& text);
  // A property by name and text, as layout tables give them ("MaxLength", "70"). The common
  // ones are handled here; each control adds its own. False for a name the control lacks.
  virtual bool setProperty(std::string_view name, std::string_view value);

  // Controls without a click signal of their own (labels, pictures, frames) raise Click when
  // the mouse button is released over them.
  virtual bool clickOnMouseUp() const { return false; }

  // Raises an event to the window's handler "<Name>_<event>"; true when a handler ran. The
  // handler may unload the window or the control: code that raises an event holds a Watch and,
  // once the control is gone, ends the event without touching the control, its widget or its
  // event bridge again.
  bool raise(const char* event, EventArgs& args);
  bool raise(const char* event);

  // Whether a control still exists (it goes with its window's unload and with UnloadControl).
  class Watch {
   public:
    explicit Watch(const Control& control) : life_(control.life_) {}
    bool gone() const { return life_.expired(); }

   private:
    std::weak_ptr<const int> life_;
  };

 protected:
  // Moves the widget to the stored twips; controls drawn by their container override it.
  virtual void applyGeometry();
  // After a change of the font (size, name, bold, italic).
  virtual void fontChanged() {}
  // The receiver for the widget's signals: connections end when the control goes.
  QObject* context() const { return context_; }

 private:
  template <class F>
  void changeFont(F&& change);
  Form& form_;
  std::string name_;
  QWidget* widget_;
  QObject* context_ = nullptr;
  double left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string tag_;
  int tabIndex_ = 0;
  bool markedAsButton_ = false;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
  friend class Form;
};

// Whole number and flag from a property text ("1", "-1", "True" are true).
int propertyInt(std::string_view value);
bool propertyBool(std::string_view value);
// A number of a layout ("8.25"), read in the C form whatever the locale; 0 for anything else.
double propertyNumber(std::string_view value);

}  // namespace ui
