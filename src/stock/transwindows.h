// What the transaction windows share: the quantity key filter, the select-all on entering a
// box, the header pictures taken from the main window, and the opening of the on-hand window.
#pragma once

#include <string>

#include "ui/control.h"

namespace ui {
class Form;
class TextBox;
class ComboBox;
}  // namespace ui

namespace stock {

// Digits and one decimal point (shared::numberCharacter); control codes below 10 pass. The box's
// window checks its text by the same rule when it saves (shared::typedNumber).
void quantityKeyFilter(ui::TextBox& box, ui::EventArgs& e);
// Selects the box's text from the start, as long as its trimmed text.
void selectTrimmedText(ui::TextBox& box);
// The main window's fade strip into `strip`, and at 120 dpi the title picture to the right.
void dressDialog(ui::Form& dialog, const std::string& strip, const std::string& banner);
// The main window's logo into the window's Picture3.
void copyLogo(ui::Form& window);

// Fills `list` with the item's stock locations in the warehouse (upper-cased, trimmed) under the
// retry convention with `code` ("Retrieval Error"), then selects the only entry; false after the
// report, the list then as the last attempt left it.
bool loadStockLocations(ui::ComboBox& list, const std::string& item, const std::string& warehouse,
                        const char* code);

// The window of that name when it is loaded, else nullptr.
ui::Form* loadedWindow(const std::string& name);
// Unloads the window of that name when it is loaded.
void unloadWindow(const std::string& name);

}  // namespace stock
