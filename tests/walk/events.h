// Real events for the windows a walk opens, sent to their widgets as the window system sends
// them: Return and Escape in the text boxes and lists, texts pasted from the clipboard with the
// platform's paste key, a close request to the top-level window. An exception that escapes the
// handlers into Qt is noted as a fault, and so is a lot whose stored quantity or cost is below
// zero.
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

  Note note_ = [](const std::string&) {};
  std::vector<std::string> faults_;
  std::set<std::string> negativeLots_;
};

}  // namespace walk
