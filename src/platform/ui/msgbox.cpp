/*
 * Shows message and input boxes, or answers them without a user. MsgBox and InputBox first look
 * for a script, which records the box and supplies a queued answer; failing that, a headless run
 * without a driver gets a fixed answer at once, and otherwise a real Qt dialog is run. Scripts and
 * drivers each form a chain through their previous links, and a shared installation number decides
 * which of the two kinds answers. Both must be destroyed in reverse order of creation, because
 * each destructor puts back the one before it.
 */
#include "ui/msgbox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

#include "platform/platform.h"
#include "ui/script.h"
#include "ui/stacking.h"
#include "ui/waitguard.h"

namespace ui {
namespace {

BoxScript::State* innermost = nullptr;
BoxDriver* innermostDriver = nullptr;
int installs = 0;  // scripts and drivers installed so far: the later one answers

// The buttons of a style, in order, as the platform lays them out.
std::vector<MsgBoxResult> buttonsOf(int style) {
  // The low three bits are one number, not flags; a number with no case gets a lone OK.
  switch (style & 7) {
    case vbOKCancel:
      return {vbOK, vbCancel};
    case vbAbortRetryIgnore:
      return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel:
      return {vbYes, vbNo, vbCancel};
    case vbYesNo:
      return {vbYes, vbNo};
    case vbRetryCancel:
      return {vbRetry, vbCancel};
    default:
      return {vbOK};
  }
}

// Bits 8 and 9 hold the default button's position from 0: vbYesNo + 256 gives 1, so vbNo. A
// position past the end, such as 3, falls back to the first button.
MsgBoxResult defaultButton(int style) {
  const auto buttons = buttonsOf(style);
  const std::size_t which = static_cast<std::size_t>((style >> 8) & 3);
  return which < buttons.size() ? buttons[which] : buttons.front();
}

QMessageBox::StandardButton qtButton(MsgBoxResult r) {
  switch (r) {
    case vbOK:
      return QMessageBox::Ok;
    case vbCancel:
      return QMessageBox::Cancel;
    case vbAbort:
      return QMessageBox::Abort;
    case vbRetry:
      return QMessageBox::Retry;
    case vbIgnore:
      return QMessageBox::Ignore;
    case vbYes:
      return QMessageBox::Yes;
    default:
      return QMessageBox::No;
  }
}

QString titleOf(const std::string& title) {
  return title.empty() ? QStringLiteral("Tallimar") : QString::fromStdString(title);
}

void warnHeadless(const char* kind, const std::string& prompt) {
  std::fprintf(stderr, "tallimar: %s on a headless screen without a script: %s\n", kind, prompt.c_str());
}

}  // namespace

// Lets the script functions reach the driver's members.
struct BoxDriving {
  static int installed(const BoxDriver& d) { return d.installed_; }
  static void drive(QDialog& box) {
    BoxDriver* d = innermostDriver;
    if (d == nullptr) return;
    ++d->shown_;
    // What the showing asked of the window system (the activation) is done before the user acts.
    QCoreApplication::processEvents();
    if (d->answer_) d->answer_(box);
    // If the answer function left the box open, or there is none, the box is counted and rejected,
    // so that its modal loop ends instead of waiting for a user.
    if (box.isVisible()) {
      ++d->unanswered_;
      box.done(QDialog::Rejected);
    }
  }
};

namespace script {

// Null when the newest driver was installed after the newest script. With script 1 and driver 2
// this is null; adding script 3 makes that script current until it is destroyed.
BoxScript::State* current() {
  if (innermostDriver != nullptr && innermost != nullptr &&
      BoxDriving::installed(*innermostDriver) > innermost->installed)
    return nullptr;
  return innermost;
}

bool headless() {
  return QGuiApplication::platformName() == QLatin1String("offscreen");
}

bool driven() {
  return innermostDriver != nullptr && current() == nullptr;
}

}  // namespace script

namespace script {

void drive(QDialog& box) {
  BoxDriving::drive(box);
}

// Call only when current() is not null, since the state is used unchecked. The box is recorded
// whether or not an answer fits, and `recorded` is an index because the transcript may move as it
// grows. Only the front answer is considered: with Input then Msg queued, a message box takes
// neither, counts as unexpected and leaves both in place.
bool take(std::initializer_list<ScriptedAnswer::Type> types, const ShownBox& box, ScriptedAnswer& out,
          std::size_t& recorded) {
  BoxScript::State* s = innermost;
  s->transcript.push_back(box);
  recorded = s->transcript.size() - 1;
  if (!s->answers.empty()) {
    for (auto t : types) {
      if (s->answers.front().type == t) {
        out = s->answers.front();
        s->answers.pop_front();
        return true;
      }
    }
  }
  ++s->unexpected;
  if (s->report) s->report(box);
  return false;
}

}  // namespace script

MsgBoxResult MsgBox(const std::string& prompt, int style, const std::string& title) {
  const ShownBox box{"MsgBox", titleOf(title).toStdString(), prompt, style, "", ""};
  reportWaitInAttempt("MsgBox \"" + box.title + "\": " + prompt);
  if (BoxScript::State* s = script::current()) {
    ScriptedAnswer a{ScriptedAnswer::Msg, 0, "", 0};
    std::size_t at = 0;
    const MsgBoxResult r = script::take({ScriptedAnswer::Msg}, box, a, at)
                               ? static_cast<MsgBoxResult>(a.result)
                               : defaultButton(style);
    s->transcript[at].answer = std::to_string(static_cast<int>(r));
    return r;
  }
  // Nobody can close a box on an offscreen screen, so the default is returned at once; a driver
  // needs the real box and goes on.
  if (script::headless() && !script::driven()) {
    warnHeadless("MsgBox", prompt);
    return defaultButton(style);
  }
  QMessageBox mb(raisingWindow());
  mb.setWindowTitle(box.title.empty() ? titleOf(title) : QString::fromStdString(box.title));
  mb.setText(QString::fromStdString(prompt));
  // The icon is compared as a whole number: vbExclamation (48) contains the bits of both
  // vbCritical (16) and vbQuestion (32).
  switch (style & 0x70) {
    case vbCritical:
      mb.setIcon(QMessageBox::Critical);
      break;
    case vbQuestion:
      mb.setIcon(QMessageBox::Question);
      break;
    case vbExclamation:
      mb.setIcon(QMessageBox::Warning);
      break;
    case vbInformation:
      mb.setIcon(QMessageBox::Information);
      break;
    default:
      mb.setIcon(QMessageBox::NoIcon);
      break;
  }
  for (MsgBoxResult r : buttonsOf(style)) mb.addButton(qtButton(r));
  mb.setDefaultButton(qtButton(defaultButton(style)));
  // Done before the box is shown, because changing window flags hides a visible widget.
  if (style & vbSystemModal) mb.setWindowFlag(Qt::WindowStaysOnTopHint);
  execInFront(mb);
  for (MsgBoxResult r : buttonsOf(style))
    if (mb.clickedButton() == mb.button(qtButton(r))) return r;
  const auto buttons = buttonsOf(style);
  // Closing the box: Cancel where there is one, else the only button.
  for (MsgBoxResult r : buttons)
    if (r == vbCancel) return r;
  // Yes/No and Abort/Retry/Ignore have no Cancel, so closing them counts as the default button.
  return buttons.size() == 1 ? buttons.front() : defaultButton(style);
}

// Cancelling and accepting an empty text both give "". The default text only fills the real
// dialog; a script without a fitting answer and a headless run return "" instead.
std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
  const ShownBox box{"InputBox", titleOf(title).toStdString(), prompt, 0, "", ""};
  reportWaitInAttempt("InputBox \"" + box.title + "\": " + prompt);
  if (BoxScript::State* s = script::current()) {
    ScriptedAnswer a{ScriptedAnswer::Input, 0, "", 0};
    std::size_t at = 0;
    const std::string r = script::take({ScriptedAnswer::Input}, box, a, at) ? a.text : "";
    s->transcript[at].answer = r;
    return r;
  }
  if (script::headless() && !script::driven()) {
    warnHeadless("InputBox", prompt);
    return "";
  }
  QInputDialog dialog(raisingWindow());
  dialog.setWindowTitle(titleOf(title));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(defaultText));
  return execInFront(dialog) == QDialog::Accepted ? dialog.textValue().toStdString() : "";
}

BoxScript::BoxScript() : state_(std::make_unique<State>()) {
  state_->installed = ++installs;
  state_->previous = innermost;
  innermost = state_.get();
  State* s = state_.get();
  // The hook holds the state's raw pointer, so it must be replaced before that state is freed.
  platform::setShellOpenHook([s](const std::string& path) {
    s->transcript.push_back(ShownBox{"ShellOpen", "", path, 0, "", ""});
    return true;
  });
}

// The state is freed after this body, by which time the hook records into the previous script's
// transcript or is cleared.
BoxScript::~BoxScript() {
  innermost = state_->previous;
  if (innermost == nullptr) {
    platform::setShellOpenHook(nullptr);
  } else {
    State* s = innermost;
    platform::setShellOpenHook([s](const std::string& path) {
      s->transcript.push_back(ShownBox{"ShellOpen", "", path, 0, "", ""});
      return true;
    });
  }
}

// Answers are used in the order queued, one per box; returning the script lets calls be chained.
BoxScript& BoxScript::answer(MsgBoxResult r) {
  state_->answers.push_back({ScriptedAnswer::Msg, static_cast<int>(r), "", 0});
  return *this;
}
BoxScript& BoxScript::answerInput(std::string text) {
  state_->answers.push_back({ScriptedAnswer::Input, 0, std::move(text), 0});
  return *this;
}
BoxScript& BoxScript::answerFile(std::string path) {
  state_->answers.push_back({ScriptedAnswer::File, 0, std::move(path), 0});
  return *this;
}
BoxScript& BoxScript::answerFolder(std::string path) {
  state_->answers.push_back({ScriptedAnswer::Folder, 0, std::move(path), 0});
  return *this;
}
BoxScript& BoxScript::answerColor(std::int32_t colour) {
  state_->answers.push_back({ScriptedAnswer::Colour, 0, "", colour});
  return *this;
}
// MsgBox and InputBox do not accept this type: to cancel a message box, queue vbCancel with
// answer().
BoxScript& BoxScript::cancelDialog() {
  state_->answers.push_back({ScriptedAnswer::Cancel, 0, "", 0});
  return *this;
}
const std::vector<ShownBox>& BoxScript::transcript() const {
  return state_->transcript;
}
std::size_t BoxScript::pending() const {
  return state_->answers.size();
}
int BoxScript::unexpectedBoxes() const {
  return state_->unexpected;
}
// The report runs while the box is being answered, after it is recorded and before its fallback
// answer is returned.
void BoxScript::onUnexpected(std::function<void(const ShownBox&)> report) {
  state_->report = std::move(report);
}
void BoxScript::setPrintFolder(const std::string& folder) {
  state_->printFolder = folder;
}

// The number comes from the counter scripts also use, which is what lets current() tell which came
// later.
BoxDriver::BoxDriver(std::function<void(QDialog&)> answer)
    : answer_(std::move(answer)), installed_(++installs), previous_(innermostDriver) {
  innermostDriver = this;
}
BoxDriver::~BoxDriver() {
  innermostDriver = previous_;
}

}  // namespace ui
