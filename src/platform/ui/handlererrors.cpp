#include "ui/handlererrors.h"

#include <QThread>
#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

#include "dao/dao.h"
#include "ui/control.h"
#include "ui/msgbox.h"

namespace ui {

const char* const kHandlerFailedTitle = "Action Failed";

namespace {

// A turn of the event loop: how deep the toolkit's loops and the layer's own waits are nested.
struct Turn {
  int loops = 0;
  int waits = 0;
  bool operator==(const Turn&) const = default;
};

int waits = 0;
// The turn in which each handler now running (and each OwnErrors) began, innermost last.
std::vector<Turn> frames;

Turn now() {
  return {QThread::currentThread()->loopLevel(), waits};
}

// Whether the event loop runs the handler starting now, rather than code of this turn. Outside
// every loop and wait (the start before the loop runs, a test's own code) it is code.
bool runByLoop() {
  const Turn turn = now();
  if (!frames.empty()) return !(frames.back() == turn);
  return turn.loops > 0 || turn.waits > 0;
}

struct Frame {
  Frame() { frames.push_back(now()); }
  ~Frame() { frames.pop_back(); }
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
};

std::function<std::string()>& errorTextHook() {
  static std::function<std::string()> hook;
  return hook;
}

std::string errorText() {
  if (errorTextHook()) return errorTextHook()();
  try {
    throw;
  } catch (const dao::Error& e) {
    return e.Text();
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// What a failed handler leaves: the transaction it began, never committed, is rolled back.
void rollBackFrom(bool inAttempt) {
  if (inAttempt) return;
  try {
    while (dao::InTransaction()) dao::Rollback();
  } catch (...) {
  }
}

}  // namespace

void setErrorText(std::function<std::string()> text) {
  errorTextHook() = std::move(text);
}

OwnErrors::OwnErrors() {
  frames.push_back(now());
}
OwnErrors::~OwnErrors() {
  frames.pop_back();
}

namespace detail {

WaitTurn::WaitTurn() {
  ++waits;
}
WaitTurn::~WaitTurn() {
  --waits;
}

void runHandler(const std::string& name, EventArgs& args, const std::function<void()>& handler) {
  if (!runByLoop()) {
    const Frame frame;
    handler();
    return;
  }
  const bool inAttempt = dao::InTransaction();
  std::string failure;
  try {
    const Frame frame;
    handler();
    return;
  } catch (...) {
    try {
      failure = errorText();
    } catch (...) {
      failure = "unknown error";
    }
  }
  rollBackFrom(inAttempt);
  std::fprintf(stderr, "tallimar: %s failed: %s\n", name.c_str(), failure.c_str());
  args.Cancel = 1;
  args.KeyAscii = 0;
  args.KeyCode = 0;
  try {
    MsgBox("The action could not be completed.\r\n(" + failure + ")", vbCritical, kHandlerFailedTitle);
  } catch (...) {
  }
}

}  // namespace detail
}  // namespace ui
