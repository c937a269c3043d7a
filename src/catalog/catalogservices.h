// Routines of other areas that the item catalog calls and that are not in the tree yet; each is
// skipped while it is not wired. They move to direct calls as their areas land.
#pragma once

#include <functional>

namespace catalog {

struct CatalogServices {
  // Fills the attachments window's tree with the main window's current item.
  std::function<void()> LoadAttachmentTree;
};

CatalogServices& catalogServices();

// Calls the service when it is wired.
void callLoadAttachmentTree();

}  // namespace catalog
