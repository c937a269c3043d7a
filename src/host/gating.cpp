/*
 * Works out which main-window buttons are shown and usable. Results go through setVisible and
 * setEnabled, which record them in the shared GatingState and pass them to the window's callback
 * if one is set, so the rules can run before the window exists. The mail button has two rules of
 * its own: the first follows the disable flag, the second then decides by level.
 */
#include "host/gating.h"

#include "host/context.h"
#include "vb/convert.h"

namespace host {

namespace {

void setVisible(const std::string& control, bool visible) {
  GatingState& g = gating();
  // Indexing creates the record on first use and leaves its other property unset.
  g.Buttons[control].Visible = visible;
  if (g.showButton) g.showButton(control, visible);
}

void setEnabled(const std::string& control, bool enabled) {
  GatingState& g = gating();
  g.Buttons[control].Enabled = enabled;
  if (g.enableButton) g.enableButton(control, enabled);
}

void setEnabledAll(std::initializer_list<const char*> controls, bool enabled) {
  for (const char* c : controls) setEnabled(c, enabled);
}

}  // namespace

GatingState& gating() {
  static GatingState g;
  return g;
}

bool optionSet(int n) {
  const std::string& flags = ctx().OptionFlags;
  // The length is checked before the character is read: option 0 is the first character, and
  // option 38 needs at least 39.
  return n >= 0 && static_cast<std::size_t>(n) < flags.size() && flags[static_cast<std::size_t>(n)] == '1';
}

double userLevelNumber() {
  return vb::CDbl(vb::Variant(ctx().UserLevel));
}

bool buttonEnabled(const std::string& control) {
  const auto it = gating().Buttons.find(control);
  // A button with only its visibility recorded also counts as disabled.
  return it != gating().Buttons.end() && it->second.Enabled.value_or(false);
}

void ApplyButtonRules() {
  // Read first, so a level that is not a number throws before a button has changed.
  const double level = userLevelNumber();
  const int superUser = ctx().SuperUser;

  setVisible("Command16", level == 2);
  setVisible("Command35", optionSet(46) && (level == 2 || superUser == 1));

  if (level == 0) {
    // Read-only, also for a super user.
    setEnabledAll({"Command17", "Command18", "Command11", "Command12", "Command14", "Command13", "Command25",
                   "Command6", "Command19", "Command15", "Command26"},
                  false);
    setEnabled("Command23", optionSet(21));
    setEnabled("Command3", optionSet(22));
    setEnabledAll({"Command10", "Command41"}, optionSet(23));
    setEnabledAll({"Command8", "Command52"}, optionSet(34));
  } else if (level == 2 || superUser == 1) {
    setEnabledAll({"Command8", "Command17", "Command18", "Command11", "Command12", "Command14", "Command13",
                   "Command25", "Command6", "Command3", "Command10", "Command41", "Command23", "Command19",
                   "Command15", "Command26"},
                  true);
  }

  // A super user at level 1 has already been given full access above, so the option limits apply
  // to ordinary level 1 users only.
  if (level == 1 && superUser == 0) {
    setEnabled("Command26", false);
    setEnabled("Command8", true);
    setEnabledAll({"Command11", "Command14"}, optionSet(1));
    setEnabled("Command12", optionSet(2));
    setEnabled("Command13", optionSet(3));
    setEnabled("Command25", optionSet(4));
    setEnabled("Command17", optionSet(5));
    setEnabled("Command18", optionSet(6));
    setEnabledAll({"Command15", "Command19"}, optionSet(13));
    setEnabled("Command6", optionSet(19));
    setEnabled("Command23", optionSet(21));
    setEnabled("Command3", optionSet(22));
    setEnabledAll({"Command10", "Command41"}, optionSet(23));
  }
}

void ApplyMailButtonOnDisable(bool disableMail) {
  setEnabled("Command37", !disableMail);
}

void ApplyMailButtonOnAllow(bool disableMail, bool allowRegMail, bool allowROMail) {
  const double level = userLevelNumber();
  // Leaves the button as the disable rule set it: level 2 needs no permission, and an allow flag
  // cannot bring back mail that is disabled.
  if (level == 2 || disableMail) return;
  if (level == 1 && allowRegMail)
    setEnabled("Command37", true);
  else if (level == 0 && allowROMail)
    setEnabled("Command37", true);
  else
    setEnabled("Command37", false);
}

}  // namespace host
