// Routines of other areas that the item catalog calls and that are not in the tree yet; each is
// skipped while it is not wired. They move to direct calls as their areas land.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace catalog {

struct CatalogServices {
  // The host alert of an item added (0), edited (1) or deleted (2); the text is "ITEM: description".
  std::function<void(std::uint8_t kind, std::string& text)> RaiseSystemAlert;
  // Fills the on-hand window frmOHQ for an item (it does not show it).
  std::function<void(const std::string& item)> ShowOnHandQuantity;
  // Fills the attachments window's tree with the main window's current item.
  std::function<void()> LoadAttachmentTree;
  // Fills the item summary window frmInvView for an item; false when there is no such item.
  std::function<bool(const std::string& item)> LoadItemSummary;
};

CatalogServices& catalogServices();

// Each calls its service when it is wired.
void raiseSystemAlert(std::uint8_t kind, std::string text);
void callShowOnHandQuantity(const std::string& item);
void callLoadAttachmentTree();
bool callLoadItemSummary(const std::string& item);

}  // namespace catalog
