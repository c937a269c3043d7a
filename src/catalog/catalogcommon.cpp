/*
 * Answers the small questions the item windows share: which options and rights apply, whether an
 * item number can be stored, and what is selected in the main window. The option flags and user
 * rights are read anew at each call, so a change in the host context takes effect at once. The
 * helpers that alter controls run inside host::ignoreErrors, so their callers hear nothing of a
 * failure.
 */
#include "catalog/catalogcommon.h"

#include "browser/browserstate.h"
#include "catalog/lookuploaders.h"
#include "host/context.h"
#include "host/options.h"
#include "host/retry.h"
#include "shared/launch.h"
#include "shared/typedtext.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/convert.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace catalog {

bool optionSet(int n) {
  return vb::Mid(host::ctx().OptionFlags, n + 1, 1) == "1";
}

// Not the opposite of optionSet: when the flags text is too short to hold the character, both
// return false.
bool optionOff(int n) {
  return vb::Mid(host::ctx().OptionFlags, n + 1, 1) == "0";
}

bool adminOrSuperUser() {
  const host::HostContext& c = host::ctx();
  return vb::Val(c.UserLevel) == 2 || c.SuperUser == 1;
}

bool costsVisible() {
  // With A30 set, a user who is neither administrator nor super user gets false.
  return !optionSet(30) || adminOrSuperUser();
}

std::string formatNumberText(const std::string& text, const char* mask) {
  if (!vb::parseNumber(text)) return text;
  return vb::Format(vb::Variant(text), mask);
}

bool itemNumberStorable(std::string_view number) {
  return shared::typedWithout(number, ":|");
}

bool refusedItemNumber(const std::string& number, const char* title) {
  if (itemNumberStorable(number)) return false;
  ui::MsgBox("An item (part number) cannot contain \":\" or \"|\".", ui::vbOKOnly | ui::vbExclamation, title);
  return true;
}

bool confirmationsShown() {
  return !host::options().BypassConfirm;
}

ui::Form& mainWindow() {
  return browser::browserWindow();
}

std::string selectedMainItem() {
  return browser::selectedListItem(mainWindow());
}

bool mainItemSelected() {
  ui::Form& w = mainWindow();
  if (!vb::Trim(w.list("List2").Text()).empty() && !vb::Trim(w.text("Text1").Text()).empty()) return true;
  shared::refuseMissingSelection();
  return false;
}

void tickAll(ui::ListBox& list, bool on) {
  host::ignoreErrors([&] {
    // Changing ticks can move the current entry, so its index is kept and put back last.
    const int current = list.ListIndex();
    list.setVisible(false);
    for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, on);
    list.setVisible(true);
    list.setListIndex(current);
  });
}

void selectTrimmedText(ui::TextBox& box) {
  host::ignoreErrors([&] {
    box.setSelStart(0);
    box.setSelLength(vb::Len(vb::Trim(box.ShownText())));
  });
}

void reloadModelFilter() {
  host::ignoreErrors([] {
    ui::ComboBox& models = mainWindow().combo("Combo6");
    // Read before LoadModelFilter refills the combo, which could lose the choice.
    const std::string shown = models.Text();
    LoadModelFilter(models);
    models.setText(shown);
    if (vb::Trim(models.Text()).empty()) models.setText(" ALL MODELS");
  });
}

std::string relationsSummary(int count) {
  if (count == 0) return "NO RELATIONS";
  return std::to_string(count) + (count == 1 ? " RELATION" : " RELATIONS");
}

}  // namespace catalog
