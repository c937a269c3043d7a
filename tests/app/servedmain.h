// The served program with the store-keeper's main window open, as a site uses it: the host hands
// over its folders and the store-keeper's profile over the session bus and asks for the main
// window; its requests then arrive between the store-keeper's own work, which the tests do with
// real keys in the main window.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <string>
#include <vector>

#include "host/bus_client.h"
#include "ui/form.h"
#include "ui/msgbox.h"

namespace ui {
class ComboBox;
class Form;
class ModalScript;
class TextBox;
}  // namespace ui

namespace servedtest {

namespace fs = std::filesystem;

inline const char* const kStoreKeeper = "ADMINISTRATOR";

// A fresh demo site, built once and copied for each test (its folder pointer moved with it).
void copyDemoSite(const fs::path& site);

// A pick-only list's first entry, chosen by the keyboard.
void pickFirst(ui::ComboBox& list);
// Typed into a box, key by key.
void type(ui::TextBox& box, const char* text);
// The user takes the quantity from the first location of an allocation dialog (its "All" cell)
// and confirms.
void allocateFromFirstLocation(ui::Form& dialog);
// The user checks one BLT-A42 out in the windows of the host's check-out to equipment, from its
// first location, and closes the receipt.
void checkOutOneBelt(ui::ModalScript& windows);

// The instances of window T shown now: the desk and each request have their own.
template <class T>
std::vector<T*> shownWindows() {
  std::vector<T*> shown;
  for (ui::Form* f : ui::liveForms())
    if (auto* w = dynamic_cast<T*>(f); w != nullptr && w->isLoaded() && w->Visible()) shown.push_back(w);
  return shown;
}

// The log rows (user, type, item) of the gXact.mdb in `data`, from the `from`th on.
std::vector<std::vector<std::string>> logRows(const std::string& data, std::size_t from = 0);

// The demo site in a folder of its own, its store-keeper a regular account that may edit items,
// check in and check out; the main window's check-in takes its selected item.
class ServedMainWindow : public ::testing::Test {
 protected:
  ServedMainWindow();
  ~ServedMainWindow() override;

  std::string data() const { return (site_ / "data").string(); }

  // The host hands over its folders and the store-keeper's profile, a regular account (or
  // `level`), and asks for the main window on BLT-B55, as the host's console does.
  void handOver(const char* level = "1");
  void awaitMainWindow();
  void startServing(const char* level = "1");

  // The log rows (user, type, item) of the own site written after the first `from` ones.
  std::vector<std::vector<std::string>> logRowsAfter(std::size_t from) const { return logRows(data(), from); }
  std::size_t logRowCount() const { return logRowsAfter(0).size(); }
  std::string hostLog() const;

  // The store-keeper checks one BLT-B55 in through the main window's check-in button, by keyboard.
  void checkInFromTheMainWindow();
  // The store-keeper edits BLT-B55's description in the item editor opened from the main window
  // and saves.
  void saveItemFromTheMainWindow(const std::string& description);

  QTemporaryDir dir_;
  fs::path site_;
  ui::BoxScript boxes_;
  std::vector<std::string> otherBoxes_;  // boxes other than a save's and a refused check-out's
  BusClient host_;
};

}  // namespace servedtest
