// Where the error of an event handler goes. A handler that code runs (an event raised by a
// property the code set, fire, a window the code loads, shows or unloads) passes its error to that
// code, as any call does. A handler that the event loop runs (a click, a key, a timer, a menu, a
// close request, the window system's resize or activation) while no handler of that turn of the
// loop runs hands it to this layer, which never lets it into the toolkit: a transaction the handler
// left open is rolled back, its event is cancelled (a key types nothing, a close or unload does not
// happen), the error is shown in a box, and the window, its modal wait and the program go on. Every
// wait begins a new turn: a modal window (also one a test script drives), a box or dialog, a pop-up
// menu, DoEvents and any event loop of the toolkit.
#pragma once

#include <functional>
#include <string>

namespace ui {

struct EventArgs;

// The box the layer shows: "The action could not be completed." and the error's text in
// parentheses, titled "Action Failed".
extern const char* const kHandlerFailedTitle;

// The text of the error being handled, as the program's reports give it ("source: number:
// description"); called inside a catch block. Without one the layer gives an engine error's text
// and any other error's description.
void setErrorText(std::function<std::string()> text);

// Code that the event loop runs outside every window's handler and that takes the errors of what
// it runs itself (a served host request): while one lives, the handlers it runs pass their errors
// to it. The handlers of a window it waits for begin a turn of their own again.
class OwnErrors {
 public:
  OwnErrors();
  ~OwnErrors();
  OwnErrors(const OwnErrors&) = delete;
  OwnErrors& operator=(const OwnErrors&) = delete;
};

namespace detail {

// Runs `handler` (named "frmAttach.TV1_DblClick" for standard error) as above.
void runHandler(const std::string& name, EventArgs& args, const std::function<void()>& handler);

// A wait of the layer's own: while it lives, the event loop's handlers begin a new turn.
class WaitTurn {
 public:
  WaitTurn();
  ~WaitTurn();
  WaitTurn(const WaitTurn&) = delete;
  WaitTurn& operator=(const WaitTurn&) = delete;
};

}  // namespace detail
}  // namespace ui
