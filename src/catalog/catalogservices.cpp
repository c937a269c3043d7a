#include "catalog/catalogservices.h"

namespace catalog {

CatalogServices& catalogServices() {
  static CatalogServices services;
  return services;
}

void raiseSystemAlert(std::uint8_t kind, std::string text) {
  if (catalogServices().RaiseSystemAlert) catalogServices().RaiseSystemAlert(kind, text);
}

void callShowOnHandQuantity(const std::string& item) {
  if (catalogServices().ShowOnHandQuantity) catalogServices().ShowOnHandQuantity(item);
}

void callLoadAttachmentTree() {
  if (catalogServices().LoadAttachmentTree) catalogServices().LoadAttachmentTree();
}

bool callLoadItemSummary(const std::string& item) {
  return catalogServices().LoadItemSummary ? catalogServices().LoadItemSummary(item) : false;
}

}  // namespace catalog
