/*
 * Holds the process's single hook set and raises item alerts through it when wired.
 */
#include "catalog/cataloghooks.h"

namespace catalog {

CatalogHooks& hooks() {
  static CatalogHooks all;
  return all;
}

void raiseItemAlert(ItemEvent event, const std::string& itemText) {
  if (hooks().RaiseItemAlert) hooks().RaiseItemAlert(event, itemText);
}

}  // namespace catalog
