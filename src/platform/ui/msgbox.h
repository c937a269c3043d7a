// Message boxes and input boxes with the platform's button sets, icons and answers. In tests a
// script answers each box in order and keeps a transcript; an unexpected box fails the test.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QDialog;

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

enum MsgBoxResult : int {
  vbOK = 1,
  vbCancel = 2,
  vbAbort = 3,
  vbRetry = 4,
  vbIgnore = 5,
  vbYes = 6,
  vbNo = 7
};

// Shows a box and returns the button pressed. Title "" shows the program's name. The box opens
// over the window that raised it (ui/stacking.h), in front and with the focus.
MsgBoxResult MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "");

// Asks for a text; returns "" when cancelled.
std::string InputBox(const std::string& prompt, const std::string& title = "",
                     const std::string& defaultText = "");

// One box as it was shown, for tests and for the transcript. Dialogs and services are recorded
// too: "FileOpen", "FileSave", "Color", "Folder" (title; prompt: the filter or start folder),
// "Print" (prompt: the document's title; answer: the PDF written) and "ShellOpen" (prompt: the
// path handed to the desktop).
struct ShownBox {
  std::string kind;  // "MsgBox" or "InputBox", or a dialog's kind
  std::string title;
  std::string prompt;
  int style = 0;
  std::string answer;  // what the box returned, as text
  std::string start;   // where a file dialog opened: its folder and proposed name
};

// Test scripting: while a script is installed, boxes are not shown; each box takes the next
// answer (a MsgBoxResult or an input text) and is recorded. Without a script on a headless
// screen (QT_QPA_PLATFORM=offscreen) a box never waits: it is logged and gets its default answer.
class BoxScript {
 public:
  BoxScript();
  ~BoxScript();
  BoxScript(const BoxScript&) = delete;
  BoxScript& operator=(const BoxScript&) = delete;

  BoxScript& answer(MsgBoxResult r);            // next MsgBox returns r
  BoxScript& answerInput(std::string text);     // next InputBox returns text
  BoxScript& answerFile(std::string path);      // next FileOpen/FileSave returns path
  BoxScript& answerFolder(std::string path);    // next ChooseFolder returns path
  BoxScript& answerColor(std::int32_t colour);  // next ChooseColor returns colour
  BoxScript& cancelDialog();                    // next file, folder or colour dialog is cancelled
  // Boxes seen so far, in order.
  const std::vector<ShownBox>& transcript() const;
  // Answers not yet used.
  std::size_t pending() const;
  // A box or dialog with no scripted answer of its kind is recorded, answered with its default
  // button (or "", or cancelled) and counted here; a test expects 0.
  int unexpectedBoxes() const;
  // Called for each unexpected box (a test fixture reports a failure from here).
  void onUnexpected(std::function<void(const ShownBox&)> report);
  // While a script is installed, documents opened with the desktop are recorded ("ShellOpen")
  // instead of opened, and printing writes PDF files into this folder (default: a temporary one).
  void setPrintFolder(const std::string& folder);

  struct State;

 private:
  std::unique_ptr<State> state_;
};

// Tests: while a BoxDriver exists (and no BoxScript installed after it), message boxes, input
// boxes and the common dialogs are shown as to a user, also on a headless screen: each waits modally over the
// window that raised it, and the driver's hook runs inside that wait with the box, to answer it with keys or
// clicks as a user would. A box the hook leaves open is closed as by Esc and counted.
class BoxDriver {
 public:
  explicit BoxDriver(std::function<void(QDialog& box)> answer);
  ~BoxDriver();
  BoxDriver(const BoxDriver&) = delete;
  BoxDriver& operator=(const BoxDriver&) = delete;
  int shown() const { return shown_; }
  int unanswered() const { return unanswered_; }

 private:
  friend struct BoxDriving;
  std::function<void(QDialog&)> answer_;
  int shown_ = 0, unanswered_ = 0, installed_ = 0;
  BoxDriver* previous_ = nullptr;
};

}  // namespace ui
