/*
 * Keeps one shared set of services and calls the attachment-tree loader once wired.
 */
#include "catalog/catalogservices.h"

namespace catalog {

CatalogServices& catalogServices() {
  static CatalogServices services;
  return services;
}

void callLoadAttachmentTree() {
  if (catalogServices().LoadAttachmentTree) catalogServices().LoadAttachmentTree();
}

}  // namespace catalog
