// Small helpers shared by the item catalog's routines and windows: option tests, the cost
// visibility rule, the number formats of stored texts, and the main window whose list, detail
// pane and pictures the item commands read.
#pragma once

#include <string>
#include <string_view>

namespace ui {
class Form;
class ListBox;
class TextBox;
}  // namespace ui

namespace catalog {

// Option An is set: character n + 1 of OptionFlags is "1" (an empty or short text reads clear).
bool optionSet(int n);
// Option An is explicitly off: its character is "0" (the few rules that test for "0").
bool optionOff(int n);

// The user is an administrator (UserLevel 2) or a super user.
bool adminOrSuperUser();
// Costs are shown to the user: option A30 is clear, or the user is an administrator or a super user.
bool costsVisible();

// A stored number text in a format ("0.00#" costs, "0.0##" quantities): a text that reads as a
// number is formatted, any other text (empty, "DEL", "N/A") is returned unchanged.
std::string formatNumberText(const std::string& text, const char* mask);
inline std::string costText(const std::string& text) {
  return formatNumberText(text, "0.00#");
}
inline std::string quantityText(const std::string& text) {
  return formatNumberText(text, "0.0##");
}

// A new item number holding ":" (the separator of item and description in every item list) or
// "|" cannot be stored: its list entry would name another item. Every road that creates an item
// tests its number with itemNumberStorable.
bool itemNumberStorable(std::string_view number);
// Pasted text passes the key filters, so the save and the rename test the whole number; true
// after the refusal box.
bool refusedItemNumber(const std::string& number, const char* title);

// Confirmation boxes after a success are shown unless option A50 bypasses them.
bool confirmationsShown();

// The main window holding the item list, the detail pane and the item tree (the browser's window).
ui::Form& mainWindow();
// The item of the main list's selected entry (the item the entry keeps; "" without a selection).
std::string selectedMainItem();
// The main list's selected entry and the detail pane's item are both there; otherwise false, after
// the box that asks for a selection (the item commands act on nothing else).
bool mainItemSelected();

// Selects the entry of `item` in the main list; with the item tree shown, then selects the first
// node of that item in the tree's order and shows it as a click on the node would.
void selectItemInMainWindow(const std::string& item);

// Ticks or unticks every entry of a tick-box list, hidden meanwhile; the current entry is kept.
void tickAll(ui::ListBox& list, bool on);
// Selects a text box's text from its start over the length of its trimmed text.
void selectTrimmedText(ui::TextBox& box);
// Rebuilds the main window's model filter, keeping its choice (or " ALL MODELS").
void reloadModelFilter();

// "NO RELATIONS", or the count followed by " RELATION" (one) or " RELATIONS".
std::string relationsSummary(int count);

}  // namespace catalog
