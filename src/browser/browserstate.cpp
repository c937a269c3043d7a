/*
 * Holds the single state object the browser's routines share and the helpers that read items out
 * of lists. Lookups go through keptItem, which prefers the key stored with an entry and falls back
 * to parsing its text, so display text and item number can differ.
 */
#include "browser/browserstate.h"

#include <algorithm>
#include <stdexcept>

#include "ui/form.h"
#include "ui/lists.h"
#include "vb/strings.h"

namespace browser {

BrowserState& state() {
  static BrowserState s;
  return s;
}

void resetState() {
  // Assigns over the same object, so references from state() stay valid, but the wired services
  // and Window are lost and must be set again.
  state() = BrowserState{};
}

ui::Form& browserWindow() {
  BrowserState& s = state();
  if (s.Window) return *s.Window;
  ui::Form* main = ui::formByName("frmMain");
  if (main == nullptr) throw std::logic_error("the main window is not registered");
  return *main;
}

namespace {

// Works on unsigned bytes, so bytes above 127 sort after the ASCII letters and are not folded.
unsigned char folded(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u + 32) : u;
}

}  // namespace

std::string_view trimView(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool lessNoCase(std::string_view a, std::string_view b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char x = folded(a[i]), y = folded(b[i]);
    if (x != y) return x < y;
  }
  // Texts equal but for case still need a fixed order: a shorter one comes first, and at equal
  // length the raw bytes decide, so "ABC" precedes "abc".
  return a.size() != b.size() ? a.size() < b.size() : a < b;
}

std::string itemOfEntry(const std::string& entry) {
  const auto colon = entry.find(':');
  // "AB-1: Pump" gives "AB-1".
  return vb::Trim(colon == std::string::npos ? std::string_view(entry)
                                             : std::string_view(entry).substr(0, colon));
}

namespace {

template <class List>
std::string keptItem(const List& list, int index) {
  std::string item = list.ItemKey(index);
  return item.empty() ? itemOfEntry(list.List(index)) : item;
}

template <class List>
bool selectKept(List& list, const std::string& item) {
  const std::string wanted = vb::Trim(item);
  for (int i = 0; i < list.ListCount(); ++i) {
    if (!vb::equalsText(keptItem(list, i), wanted)) continue;
    list.setListIndex(i);
    return true;
  }
  return false;
}

}  // namespace

std::string itemAt(const ui::ListBox& list, int index) {
  return keptItem(list, index);
}

std::string itemAt(const ui::ComboBox& list, int index) {
  return keptItem(list, index);
}

std::string selectedItem(const ui::ListBox& list) {
  const int index = list.ListIndex();
  return index < 0 ? "" : keptItem(list, index);
}

std::string selectedItem(const ui::ComboBox& list) {
  const int index = list.ListIndex();
  const std::string text = list.Text();
  // The text must still equal the selected entry; otherwise it was typed over and the entry's key
  // no longer applies.
  if (index >= 0 && list.List(index) == text) return keptItem(list, index);
  return itemOfEntry(text);
}

std::string selectedListItem(ui::Form& w) {
  return selectedItem(w.list("List2"));
}

bool selectItem(ui::ListBox& list, const std::string& item) {
  return selectKept(list, item);
}

bool selectItem(ui::ComboBox& list, const std::string& item) {
  return selectKept(list, item);
}

void addItemEntry(ui::ComboBox& list, const std::string& item, const std::string& entry) {
  list.AddItem(entry);
  // NewIndex is read right after AddItem, because a sorted list may have placed the entry
  // anywhere.
  list.setItemKey(list.NewIndex(), item);
}

}  // namespace browser
