// Routines of higher areas that the catalogue's windows call; the program wires them at start-up
// and each is skipped while it is not wired.
#pragma once

#include <functional>
#include <string>

namespace catalog {

// The item events that raise host alerts.
enum class ItemEvent { Added, Edited, Deleted };

struct CatalogHooks {
  // The host alerts of the event for the item text ("ITEM: description").
  std::function<void(ItemEvent, const std::string&)> RaiseItemAlert;
  // The picture file that the image zoom window reloads and edits: the one just chosen in the
  // picture window ("" while the choice is being previewed).
  std::function<void(const std::string&)> SetZoomPicturePath;
};

// The one set of hooks of the process.
CatalogHooks& hooks();

// Raises the item event's host alerts when the hook is wired.
void raiseItemAlert(ItemEvent event, const std::string& itemText);

}  // namespace catalog
