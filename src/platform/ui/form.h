// Windows. A window is a class derived from ui::Form, named as the system names it, with its
// layout as data (a table of controls in twips) and its event handlers connected by name.
// This is the pattern every window follows (tests/platform/ui/example_form.cpp is a working copy):
//
//   // frmGreet.h
//   class frmGreet : public ui::Form {
//    public:
//     frmGreet();
//     void Command1_Click();                  // handlers keep the names the events give them
//    private:
//     void Form_Load();
//   };
//
//   // frmGreet.cpp
//   namespace {
//   const ui::FormSpec kForm{"frmGreet", "Greeting", 4200, 1800, "BorderStyle=3;KeyPreview=1"};
//   // clang-format off
//   const ui::ControlSpec kControls[] = {
//     // kind                    name        caption     left  top  width height settings
//     {ui::Kind::Label,         "Label1",   "Name:",     120,  120, 1200, 255},
//     {ui::Kind::TextBox,       "Text1",    "",          120,  400, 2500, 315, "MaxLength=70"},
//     {ui::Kind::Frame,         "Frame1",   "Greeting",  120,  800, 3900, 855},
//     {ui::Kind::OptionButton,  "Option1",  "Hello",     120,  240, 1500, 255, "Container=Frame1"},
//     {ui::Kind::CommandButton, "Command1", "OK",       2760,  400, 1215, 375, "Default=1"},
//   };
//   // clang-format on
//   TALLIMAR_FORM(frmGreet)                   // one instance per process, known to the shot tool
//   }  // namespace
//
//   frmGreet::frmGreet() : Form(kForm, kControls) {
//     on("Form_Load", [this] { Form_Load(); });
//     on("Command1_Click", [this] { Command1_Click(); });
//   }
//   void frmGreet::Command1_Click() {
//     ui::MsgBox("Hello " + text("Text1").Text(), ui::vbInformation, "Greeting");
//     Unload();
//   }
//
// Elsewhere the window is reached as ui::form<frmGreet>(): touching a control of a window that
// is not loaded loads it hidden and runs its Load handler first. Settings in the last column are
// "Name=value" pairs separated by ";" (any property a control takes by name, plus Container=
// for the frame or picture box that holds the control); geometry is relative to the container.
// Handlers take no argument or an EventArgs& (keys, mouse, Cancel of QueryUnload, the node of
// a tree). A control array element is named "Image1(3)"; its events go to "Image1_<event>"
// with EventArgs::Index 3.
//
// Real events follow the roads of the buttons:
// - A handler that unloads its window (or the control) ends the event it runs in: the layer
//   raises nothing more for it and touches none of the window's controls, widgets or event
//   bridges again; the widgets are deleted once the handlers have returned. destroyForms called
//   from a handler keeps the window objects until no handler runs.
// - A key is raised by the control it was sent to only: one that its widget leaves to the parent
//   widgets is not raised again by the frame or picture box that holds it.
// - A close request from the window system (the close box, Alt+F4, a logout) on a dialog, that
//   is a window shown modally or one without a close box (ControlBox=0, BorderStyle=0), clicks
//   its Cancel button (the one Esc clicks) and does nothing while that button is disabled or
//   where the dialog has none. On any other window it runs QueryUnload (UnloadMode
//   vbFormControlMenu) and Unload, as the close box does.
// - An error that leaves a handler run by the event loop (not by code) is shown in a box, and the
//   window, its modal wait and the program go on (ui/handlererrors.h).
// - A window shown with no control chosen for the focus by its code gives it to the first control
//   of its tab order that takes the focus; where that is a locked box, to the first text or combo
//   box after it that takes input, if the window has one.
// - A window belongs to the piece of work that loaded or showed it (ui/carrying.h) until it is
//   unloaded or that work is over: ui::form<T>() gives other work an instance of its own while
//   it is, unless the window's settings say SingleInstance=1 (one window for all work: the main
//   window). A shown window carries the program's context it was shown in: its handlers run in
//   that context, also after the work that opened it has ended, and its caption says what the
//   program's hooks add for that context (the site it works on); a timer's handler runs in the
//   one it was started in. Shown again while it is open, it only comes to the front and keeps its
//   context. A hidden window carries none.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "ui/control.h"

class QWidget;
class QMenuBar;
class QMargins;
class QRect;
class QSize;

namespace ui {

class CommandButton;
class Label;
class TextBox;
class CheckBox;
class OptionButton;
class Frame;
class ComboBox;
class ListBox;
class PictureBox;
class Image;
class Line;
class Shape;
class ScrollBar;
class ProgressBar;
class Slider;
class Timer;
class FlexGrid;
class TreeView;
class ImageList;
class Chart;
class HtmlView;
class DataControl;
class CommonDialog;
class Menu;
class FormWindow;
class Form;

namespace detail {
// The instance of a window class for the work at hand (below).
Form& instance(std::type_index type, const std::function<std::unique_ptr<Form>()>& make);
}  // namespace detail

enum FormBorderStyle : int {
  vbBSNone = 0,
  vbFixedSingle = 1,
  vbSizable = 2,
  vbFixedDialog = 3,
  vbFixedToolWindow = 4,
  vbSizableToolWindow = 5
};
enum FormShowConstants : int { vbModeless = 0, vbModal = 1 };
enum WindowStateConstants : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };
enum QueryUnloadConstants : int { vbFormControlMenu = 0, vbFormCode = 1 };
enum StartUpPositionConstants : int { vbStartUpManual = 0, vbStartUpOwner = 1, vbStartUpScreen = 2 };

// A window as designed: its name, caption and client size in twips, and its settings
// ("BorderStyle=3;ControlBox=0;MinButton=0;MaxButton=0;StartUpPosition=1;BackColor=&H00E0E0E0&;
// KeyPreview=1;WindowState=2"). FontName and FontSize give the font of the controls that set
// none of their own. MinWidth and MinHeight give the least outer size (twips) at which a sizable
// window's Resize handler still arranges its controls: with less room it scrolls that layout.
struct FormSpec {
  const char* name;
  const char* caption;
  double width;
  double height;
  const char* settings = "";
};

// One control of a layout table.
struct ControlSpec {
  Kind kind;
  const char* name;
  const char* caption;
  double left, top, width, height;
  const char* settings = "";
};

// One menu item: its parent ("" for a menu of the bar); a top menu with "Visible=0" is a pop-up
// menu only. Caption "-" is a separator.
struct MenuSpec {
  const char* name;
  const char* caption;
  const char* parent = "";
  const char* settings = "";
};

using Handler = std::function<void(EventArgs&)>;

class Form {
 public:
  Form(const FormSpec& layout, std::span<const ControlSpec> controls, std::span<const MenuSpec> menus = {});
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  const std::string& Name() const { return name_; }

  // Lifecycle. Load builds the window hidden and runs Form_Load (nothing when loaded).
  void Load();
  bool isLoaded() const { return loaded_; }
  // Whether the window is being built from its layout table (controls keep the table's order).
  bool isBuilding() const { return building_; }
  // Shows the window; vbModal waits until it is hidden or unloaded (in tests a ModalScript
  // hook answers it instead). A window already shown comes to the front (restored when the
  // desktop minimized it), keeps the context it carries and is neither shown nor waited for again. A window
  // opens over its owner, a modal one without owner over the window that raised it (ui/stacking.h): the
  // desktop keeps it over that window, top-most when that window is.
  void Show(int modal = vbModeless, Form* owner = nullptr);
  void Hide();
  // Runs QueryUnload (UnloadMode vbFormCode) and Unload; either may cancel (returns false).
  // The controls go with the window; the form object and its members stay.
  bool Unload();

  // Window properties. Left, Top, Width and Height are the outer frame in twips; ScaleWidth and
  // ScaleHeight the client area.
  std::string Caption() const { return caption_; }
  // The caption as the window's title bar shows it: with what its context adds (ui/carrying.h).
  std::string ShownCaption() const;
  void setCaption(const std::string& caption);
  double Left() const { return left_; }
  double Top() const { return top_; }
  double Width() const;
  double Height() const;
  void setLeft(double twips);
  void setTop(double twips);
  void setWidth(double twips);
  void setHeight(double twips);
  void Move(double left, double top, double width = -1, double height = -1);
  double ScaleWidth() const { return clientWidth_; }
  double ScaleHeight() const { return clientHeight_; }
  int WindowState() const { return windowState_; }
  void setWindowState(int state);
  int BorderStyle() const { return borderStyle_; }
  bool Visible() const;
  void setVisible(bool visible);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool KeyPreview() const { return keyPreview_; }
  void setKeyPreview(bool on) { keyPreview_ = on; }
  bool TopMost() const { return topMost_; }
  void setTopMost(bool on);
  int MousePointer() const { return mousePointer_; }
  void setMousePointer(int pointer);
  // Repaints the window at once (nothing when it is not loaded).
  void Refresh();
  std::int32_t BackColor() const { return backColor_; }
  void setBackColor(std::int32_t colour);
  // A property by name and text, as a FormSpec's settings give them.
  bool setProperty(std::string_view name, std::string_view value);

  // Controls by name (loading the window first). A missing name or another kind throws
  // std::logic_error naming the window and the control.
  Control& control(const std::string& name);
  bool hasControl(const std::string& name);
  CommandButton& button(const std::string& name);
  Label& label(const std::string& name);
  TextBox& text(const std::string& name);
  CheckBox& check(const std::string& name);
  OptionButton& option(const std::string& name);
  Frame& frame(const std::string& name);
  ComboBox& combo(const std::string& name);
  ListBox& list(const std::string& name);
  PictureBox& picture(const std::string& name);
  Image& image(const std::string& name);
  Line& line(const std::string& name);
  Shape& shape(const std::string& name);
  ScrollBar& scroll(const std::string& name);
  ProgressBar& progress(const std::string& name);
  Slider& slider(const std::string& name);
  Timer& timer(const std::string& name);
  FlexGrid& grid(const std::string& name);
  TreeView& tree(const std::string& name);
  ImageList& imageList(const std::string& name);
  Chart& chart(const std::string& name);
  HtmlView& html(const std::string& name);
  DataControl& data(const std::string& name);
  CommonDialog& commonDialog(const std::string& name);
  Menu& menu(const std::string& name);
  // Names of the controls, sorted.
  std::vector<std::string> controlNames();
  // Used by Control::setTabIndex.
  void moveInTabOrder(Control& control, int index);
  // A new element of a control array, laid out as `model` ("Image1(0)"), hidden.
  Control& LoadControl(const std::string& element, const std::string& model);
  void UnloadControl(const std::string& element);
  // Shows the children of a top menu as a pop-up menu (in tests a ModalScript hook answers).
  void PopupMenu(const std::string& menuName);

  // Events. on("Command1_Click", ...) connects a handler; fire runs it as the event would.
  void on(const std::string& procedure, Handler handler);
  void on(const std::string& procedure, std::function<void()> handler);
  bool fire(const std::string& control, const std::string& event, EventArgs& args);
  bool fire(const std::string& control, const std::string& event);
  // Used by controls: runs "<control>_<event>"; events of a window being built are not raised.
  bool dispatch(const std::string& control, const char* event, EventArgs& args);
  bool raiseFormEvent(const char* event, EventArgs& args) { return dispatch("Form", event, args); }
  // Whether the window has a handler for "<control>_<event>" (an element "Image1(2)" by its array).
  bool handles(const std::string& control, const char* event) const;

  // Enter (escape false) or Esc pressed in the window: clicks the focused command button (Enter),
  // else the enabled default (Enter) or cancel (Esc) button; false when none takes the key.
  bool defaultKey(bool escape);
  // Whether Enter presses a default button that does something: one shown, enabled and handled.
  bool defaultButtonActs();
  // Whether a picture box, image or label acts as a button: the window handles a click on it, and
  // its tooltip names what the click does (a label's asks for the click, "Click to ..."). Tab
  // reaches it, and Enter and Space press it, as they do a button.
  bool actsAsButton(const Control& control) const;

  // The top-level widget and the client area (loading the window first); for rendering.
  QWidget* window();
  QWidget* client();

 private:
  friend class FormWindow;
  struct Row {
    Kind kind;
    std::string name, caption;
    double left, top, width, height;
    std::string settings;
  };
  void build();
  Control& addControl(const Row& row);
  void buildMenus();
  void applyWindowFlags();
  // Sizes and places the window for its state: at its layout's size where the screen's available
  // area holds it, else within that area (ui/form_geometry.cpp).
  void applyGeometry();
  struct Fit;
  Fit fit() const;
  void applySizeLimits(const Fit& fit);
  // Whether a maximize button is given (the border allows one) and the window arranges its
  // controls to its size on a resize.
  bool maximizable() const;
  bool sizable() const { return borderStyle_ == vbSizable || borderStyle_ == vbSizableToolWindow; }
  bool arrangesItself() const;
  QRect screenArea() const;
  QSize leastLayout(QSize asked, QSize want, QSize inner) const;
  QMargins platformFrame() const;
  QMargins frameOnScreen() const;
  QSize outerOnScreen() const;
  // Once the desktop has framed the window just shown: back within the screen's available area.
  void settleInArea();
  void frameInsets(double& horizontal, double& vertical) const;
  void resetDesign();
  void showWindow();
  bool unloadSteps(int mode);
  void destroyWindow();
  void discardWindow();
  void closeRequested(bool& accept);
  CommandButton* cancelButton();
  friend void destroyForms();
  void windowResized();
  void windowActivated(bool active);
  void bringToFront();
  void keepFromMinimizing();
  void centre();
  void keepOnScreen();
  void resizeTo(double width, double height);
  void windowMoved();
  void applyTabOrder();
  // Gives the controls that act as buttons a place in the tab order.
  void reachButtonsByTab();
  void placeFirstFocus();
  template <class T>
  T& as(const std::string& name);

  std::string name_, caption_, designCaption_;
  double designWidth_, designHeight_;
  std::vector<Row> rows_;
  std::vector<MenuSpec> menuSpecs_;
  std::string settings_;
  std::map<std::string, std::unique_ptr<Control>> controls_;
  std::vector<Control*> tabOrder_;  // the controls in tab order
  std::map<std::string, std::unique_ptr<Menu>> menus_;
  std::map<std::string, Handler> handlers_;
  FormWindow* window_ = nullptr;
  QWidget* client_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  bool loaded_ = false, building_ = false, active_ = false, enabled_ = true;
  bool keyPreview_ = false, topMost_ = false, controlBox_ = true, minButton_ = true, maxButton_ = true;
  bool positioned_ = false, shownOnce_ = false, modal_ = false;
  int borderStyle_ = vbSizable, windowState_ = vbNormal, startUpPosition_ = vbStartUpManual;
  int mousePointer_ = 0;
  std::int32_t backColor_ = static_cast<std::int32_t>(0x8000000F);
  std::string fontName_;
  double fontSize_ = 0;
  void applyFont();
  double left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
  // The layout's size asked for in the normal state (designed, set by code, or dragged), and
  // whether code set it.
  double normalWidth_ = 0, normalHeight_ = 0;
  bool sizeAsked_ = false;
  bool settling_ = false, settlePending_ = false;
  // The least outer size a sizable window's arrangement holds (0: none given).
  double minWidth_ = 0, minHeight_ = 0;
  Form* owner_ = nullptr;
  // The window this one was last opened over (nullptr once it is gone).
  QWidget* over() const;
  struct Over;
  std::unique_ptr<Over> over_;
  std::shared_ptr<void> carried_;  // the context it was shown in (ui/carrying.h)
  std::weak_ptr<void> work_;       // the piece of work it belongs to while it is loaded
  bool singleInstance_ = false;    // one instance for all work (SingleInstance=1)
  friend Form& detail::instance(std::type_index type, const std::function<std::unique_ptr<Form>()>& make);
  int resizes_ = 0;
  std::function<void()> endModal_;
};

// The instance of each window class for the work at hand, created on first use and kept for the
// process: the one loaded for that work, else one that the program lets it take over from ended
// work (ui/carrying.h), else one that no live work holds (loaded for work that is over, or not
// loaded), else a new one. A window marked SingleInstance=1 has one instance.
namespace detail {
// Whether a handler runs now (or a modal window waits).
bool handlersRunning();
}  // namespace detail
template <class T>
T& form() {
  return static_cast<T&>(detail::instance(typeid(T), [] { return std::unique_ptr<Form>(new T); }));
}

// Windows known by name, for tools that show any window (the shot tool).
void registerForm(const std::string& name, std::function<Form&()> get);
std::vector<std::string> registeredForms();
// The window of that name for the work at hand, as ui::form<T>() gives it; nullptr for an unknown
// name.
Form* formByName(const std::string& name);
// Every live window instance (loaded or not), the instances each piece of work has included.
std::vector<Form*> liveForms();
// Writes a picture of the window as it is drawn to a PNG file (tools, demos); false when it
// cannot be written.
bool saveSnapshot(Form& form, const std::string& pngFile);
// Tests: unloads every window without asking and deletes the instances (called from a handler:
// once no handler runs), so that the next use builds a fresh one.
void destroyForms();

#define TALLIMAR_FORM(T)                       \
  [[maybe_unused]] const bool registered_##T = \
      (::ui::registerForm(#T, []() -> ::ui::Form& { return ::ui::form<T>(); }), true);

// Tests: while a ModalScript exists, a window shown modally is handed to the hook for its name
// (which drives it and usually unloads it) instead of waiting; when the hook returns, a window
// still shown is hidden. A modal window without a hook is an unexpected one: it is recorded and
// hidden at once. Pop-up menus go to the hook named "PopupMenu:<menu>" the same way (without a
// hook they are recorded and nothing is chosen).
class ModalScript {
 public:
  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  ModalScript& on(const std::string& formName, std::function<void(Form&)> hook);
  // Windows and pop-up menus shown, in order ("frmAbout", "PopupMenu:menPopup").
  const std::vector<std::string>& shown() const;
  int unexpected() const;

  // Used by Form: whether a script is installed, and handing a window (or "PopupMenu:<name>")
  // to its hook.
  static bool active();
  static void run(Form& form, const std::string& key);

  struct State;

 private:
  State* state_;
};

}  // namespace ui
