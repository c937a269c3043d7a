// Which of the main window's buttons are shown and which can be pressed, by the user's access
// level, the super-user flag and the option string. The settings loader applies the rules:
// the button rules at the start of every attempt, the e-mail button while and after it reads
// the e-mail settings.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace host {

// The state a button was last given; a property never set keeps the window's design state.
struct ButtonState {
  std::optional<bool> Visible;
  std::optional<bool> Enabled;
};

struct GatingState {
  std::map<std::string, ButtonState> Buttons;  // by control name ("Command17")
  // Forwards every setting to frmMain's control once the window exists.
  std::function<void(const std::string& control, bool visible)> showButton;
  std::function<void(const std::string& control, bool enabled)> enableButton;
};
GatingState& gating();

// Option An is set when character n+1 of OptionFlags is "1"; beyond the end it is not set.
bool optionSet(int n);

// The access level as a number; a level that is not a number throws (the caller's attempt fails).
double userLevelNumber();

// The button rules for the level, the super-user flag and the options.
void ApplyButtonRules();
// The e-mail button while the DISABLML row is read: enabled when the row is missing or clear.
void ApplyMailButtonOnDisable(bool disableMail);
// The e-mail button right after the ALLOWROML row is read (levels other than 2).
void ApplyMailButtonOnAllow(bool disableMail, bool allowRegMail, bool allowROMail);

// Enabled state of a button as last set (false when never set): the permission the item list's
// and the item tree's shortcuts take from Command12 and Command13.
bool buttonEnabled(const std::string& control);

}  // namespace host
