// Message boxes and input boxes with the platform's button sets, icons and answers. In tests a
// script answers each box in order and keeps a transcript; an unexpected box fails the test.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ui {

// Style flags, combined with |, numbered as the platform numbers them.
enum MsgBoxStyle : int {
  vbOKOnly = 0,
  vbOKCancel = 1,
  vbAbortRetryIgnore = 2,
  vbYesNoCancel = 3,
  vbYesNo = 4,
  vbRetryCancel = 5,
  vbCritical = 16,
  vbQuestion = 32,
  vbExclamation = 48,
  vbInformation = 64,
  vbDefaultButton1 = 0,
  vbDefaultButton2 = 256,
  vbDefaultButton3 = 512,
  vbSystemModal = 4096,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows a box and returns the button pressed. Title "" shows the program's name.
MsgBoxResult MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");

// Asks for a text; returns "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = "",
                     const std::string& defaultText = "");

// One box as it was shown, for tests and for the transcript.
struct ShownBox {
  std::string kind;  // "MsgBox" or "InputBox"
  std::string title;
  std::string prompt;
  int style = 0;
};

// Test scripting: while a script is installed, boxes are not shown; each box takes the next
// answer (a MsgBoxResult or an input text) and is recorded.
class BoxScript {
 public:
  BoxScript();
  ~BoxScript();
  BoxScript(const BoxScript&) = delete;
  BoxScript& operator=(const BoxScript&) = delete;

  BoxScript& answer(MsgBoxResult r);        // next MsgBox returns r
  BoxScript& answerInput(std::string text);  // next InputBox returns text
  // Boxes seen so far, in order.
  const std::vector<ShownBox>& transcript() const;
  // Answers not yet used.
  std::size_t pending() const;
  // Called for a box with no scripted answer (default: records it, answers OK / "", and marks
  // the script as failed so that unexpectedBoxes() reports it).
  int unexpectedBoxes() const;
};

}  // namespace ui
