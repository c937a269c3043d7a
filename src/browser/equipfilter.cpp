/*
 * Answers whether an item passes the equipment part of the filters. The associations are loaded
 * once into a map keyed by the item in upper case, the current settings are copied into an
 * EquipmentFilter, and an item's ids are then looked up and tested against it. Loading the map can
 * be skipped while the filter is not active, as it then passes whatever ids it is given.
 */
#include "browser/equipfilter.h"

#include "browser/browserstate.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace browser {

Associations Associations::load(dao::Database& db) {
  Associations a;
  dao::Recordset rs = db.OpenRecordset("Select aItem, AssocItem from gAssoc");
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Variant item = rs[0].Value(), equipment = rs[1].Value();
    a.byItem_[vb::UCase(item.isNull() ? "" : vb::CStr(item))].push_back(
        equipment.isNull() ? "" : vb::CStr(equipment));
  }
  return a;
}

const std::vector<std::string>& Associations::of(const std::string& item) const {
  // One shared empty list, so that an item without associations also gets a reference that
  // outlives the call.
  static const std::vector<std::string> none;
  const auto it = byItem_.find(vb::UCase(item));
  return it == byItem_.end() ? none : it->second;
}

bool EquipmentFilter::active() const {
  return !vb::Trim(idList).empty() || hasEquipment;
}

bool EquipmentFilter::passes(const std::vector<std::string>& associations) const {
  if (!vb::Trim(idList).empty()) {
    // An empty id would match where two ids of the list meet ("··"): it names no equipment.
    for (const std::string& id : associations)
      if (const std::string trimmed = vb::Trim(id);
          !trimmed.empty() && idList.find(std::string(MiddleDot) + trimmed + MiddleDot) != std::string::npos)
        return true;
    return false;
  }
  if (!hasEquipment) return true;
  for (const std::string& id : associations)
    if (vb::equalsText(id, equipment)) return true;
  return false;
}

EquipmentFilter equipmentFilterOf(ui::Form& w) {
  EquipmentFilter f;
  f.idList = state().EquipFilter;
  const std::string text = w.combo("Combo5").Text();
  f.hasEquipment = text != AllEquipment;
  if (f.hasEquipment) f.equipment = itemOfEntry(text);
  return f;
}

}  // namespace browser
