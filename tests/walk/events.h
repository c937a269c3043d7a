// Real events for the windows a walk opens, sent to their widgets as the window system sends
// them: every printable character and each paste road in the text boxes, Return and Escape in the
// text boxes and lists, texts pasted from the clipboard with the platform's paste key, a close
// request to the top-level window. An exception that escapes the handlers into Qt is noted as a
// fault (and so is the box the window layer shows for an error that left a handler: the walker
// notes it), and so are a lot whose stored quantity or cost is below zero, a locked box whose text
// changed and a number box that does not take ".5" typed over its selected text.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace ui {
class Form;
}

namespace walk {

// The texts pasted into every text box.
const std::vector<std::string>& pastedTexts();

class EventProbe {
 public:
  using Note = std::function<void(const std::string&)>;
  // Where the events are written down, one line each (a walk's transcript).
  void setNote(Note note) { note_ = std::move(note); }

  // Types into each text box and editable combo box the window shows, locked and disabled ones
  // included (and a locked pick-only list): every printable character, lower and upper case; into
  // a box that takes no input also Backspace, Delete, Ctrl+X, Ctrl+Z and Ctrl+Y; then each paste
  // road (Ctrl+V, Shift+Insert, the editing menu's Paste, the middle button with the selection, a
  // drop). A box that takes no input (Locked or disabled) whose text changed is a fault; so is a
  // number box (one that takes "." but no letter into its empty text) that does not read ".5"
  // once ".5" is typed over its selected "3.0". Each box gets its text back afterwards. A window
  // whose boxes were typed into as they stand (which of them take input) is left alone.
  void typeInEach(ui::Form& form);
  // The key (Qt::Key_Return or Qt::Key_Escape) in each shown, enabled text box and list of the
  // window, in tab order, while the window stays loaded.
  void keyInEach(ui::Form& form, int key);
  // Each pasted text into each shown, enabled text box (those with a key filter first, then in
  // tab order); then again, each time from the texts the boxes hold now and followed by `save`
  // (given the box), while the window stays loaded.
  void pasteInEach(ui::Form& form, const std::function<void(const std::string& box)>& save);
  // A text pasted from the clipboard into a text box over its whole text, by the platform's paste key.
  void paste(ui::Form& form, const std::string& box, const std::string& pasted);
  // The key in one control.
  void key(ui::Form& form, const std::string& control, int key, int modifiers = 0);
  // A click of the mouse on a shown, enabled control; false when a user could not click it.
  bool click(ui::Form& form, const std::string& control);
  // The keys that move the focus, checked once for each window: a window with a box to type into
  // opens with the focus in no box that takes no input (Locked or disabled) and in no control the
  // user cannot see (hidden or covered), every control a user clicks (a button, or a picture or
  // label that acts as one) is reached by Tab, and Tab in each multi-line box that takes input
  // moves the focus out of it and types nothing. The control that has the
  // focus is noted, with the locked boxes before it in the tab order that it passed over.
  void checkFocus(ui::Form& form);
  // A close request from the window system to the window (its title bar's close).
  void closeRequest(ui::Form& form);
  // Notes each lot of the data folder's item database whose quantity or cost is below zero, once,
  // with `where` the walk was.
  void checkStock(const std::string& dataFolder, const std::string& where);

  // What the events found wrong, one line each.
  const std::vector<std::string>& faults() const { return faults_; }
  void fault(const std::string& line) { faults_.push_back(line); }

 private:
  // Sends one event, noting an exception that escapes its handlers.
  void send(const std::string& what, const std::function<void()>& event);
  // typeInEach for one box: false once the window or the box is gone.
  bool typeInto(ui::Form& form, const std::string& box);
  // The check of a text box that takes input: a number box reads ".5" once ".5" is typed over its
  // selected "3.0".
  void numberProbe(ui::Form& form, const std::string& box);

  Note note_ = [](const std::string&) {};
  std::vector<std::string> faults_;
  std::set<std::string> negativeLots_;
  std::set<std::string> typed_;    // the windows and boxes typed into, as typeInEach names them
  std::set<std::string> focused_;  // the windows whose focus was checked
};

}  // namespace walk
