/*
 * Shared steps for the hierarchy windows, working on whatever tree or image list the caller passes
 * in. A fill adds the type roots first, hangs items below them by key and appends the child counts
 * last, once the children exist. Registry access and the state pictures swallow their errors,
 * while adding a node throws.
 */
#include "relations/hierarchytools.h"

#include "catalog/lookupstate.h"
#include "details/frmOHQ.h"
#include "host/retry.h"
#include "registry/registry.h"
#include "relations/treepictures.h"
#include "ui/tree.h"
#include "vb/convert.h"
#include "vb/error.h"
#include "vb/strings.h"

namespace relations {

namespace {

constexpr const char* kRegistryKey = "Software\\KelvastConsole";

}  // namespace

bool hierarchyExpandSaved() {
  // Stays false when the registry read fails, because the error is swallowed below.
  bool expanded = false;
  host::ignoreErrors([&] {
    registry::GetRegistryValue(kRegistryKey, "TL_HierExp");
    // The leading "0" gives Val a digit to read even when nothing is stored: "" becomes "0" and
    // false, "1" becomes "01" and true.
    expanded = vb::Val("0" + vb::CStr(registry::state().RegReadValue)) != 0;
  });
  return expanded;
}

void saveHierarchyExpand(bool expanded) {
  host::ignoreErrors([&] {
    // SaveRegistrySetting takes no arguments; name and value reach it through this shared state,
    // so they must be set before the call.
    registry::RegistryState& r = registry::state();
    r.RegKeyName = "KelvastConsole";
    r.RegValueName = "TL_HierExp";
    r.RegValue = expanded ? "1" : "0";
    registry::SaveRegistrySetting();
  });
}

void setAllExpanded(ui::TreeView& tree, bool expanded) {
  for (int i = 1; i <= tree.Count(); ++i) tree.Nodes(i)->setExpanded(expanded);
}

// Run it once per fill: the count goes into the text itself, so a second run would turn "BOLT (3)"
// into "BOLT (3) (3)".
void appendChildCounts(ui::TreeView& tree) {
  for (int i = 1; i <= tree.Count(); ++i) {
    ui::Node* node = tree.Nodes(i);
    if (const int n = node->Children(); n > 0) node->setText(node->Text() + " (" + std::to_string(n) + ")");
  }
}

std::string numberedNodeKey(const std::string& prefix, const std::string& item, long number) {
  return prefix + item + "|" + std::to_string(number);
}

void openOnHand(const std::string& item) {
  details::OpenOnHandWindow(item, details::userMayTransfer());
}

ui::Node& addNode(ui::TreeView& tree, const std::string& parent, const std::string& key,
                  const std::string& text, const std::string& image) {
  ui::Node* node = parent.empty() ? tree.Add("", ui::tvwLast, key, text, image)
                                  : tree.Add(parent, ui::tvwChild, key, text, image);
  // A null node does not say why the add failed, so the parent is looked up again: if it is
  // missing the error is 35601, otherwise the key was taken and it is 35602.
  if (node == nullptr) {
    const bool parentThere = parent.empty() || tree.Nodes(parent) != nullptr;
    throw vb::RuntimeError(parentThere ? 35602 : 35601,
                           parentThere ? "Key is not unique in collection" : "Element not found");
  }
  return *node;
}

void addTypeRoots(dao::Database& db, ui::TreeView& tree) {
  // An item without a type (Null) takes the blank type's place, as one with an empty type does.
  for (const char* sql : {"Select * from ItemType",
                          "Select Distinct(ItemType & '') as Type from gItems where ItemType & '' not in "
                          "(Select * from ItemType)"}) {
    dao::Recordset rs = db.OpenRecordset(sql);
    for (; !rs.EOF_(); rs.MoveNext()) {
      // A blank type ends up as a root with the bare key "X" and an empty text.
      const std::string type = vb::UCase(vb::Trim(shared::textOf(rs["Type"].Value())));
      addNode(tree, "", "X" + type, type, "TYPE");
    }
  }
}

void prepareStateImages(ui::ImageList& images) {
  host::ignoreErrors([&] { fillStateImages(images); });
}

}  // namespace relations
