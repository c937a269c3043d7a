// The company and equipment trees behind the host's eView and eqView requests: which stock items
// a company supplies (as manufacturer or vendor) and which are assigned to a piece of equipment,
// as item types with their items in the link tree window frmRemView, shown in front.
#pragma once

#include <cstdint>
#include <string>

namespace relations {

// 1 when the window was filled and shown; 0 for a blank strDB (the contact add-in's folder) or
// after the last failed attempt (log line VM235). Only strDB and cname are used.
std::uint8_t ShowCompanyHierarchy(const std::string& ccode, const std::string& strDB,
                                  const std::string& cname, const std::string& eName,
                                  const std::string& eRole, const std::string& gDF);
// The same for the items assigned to equipment strEID (log line VM236); strDB is the equipment
// add-in's folder. Only strEID and strDB are used.
std::uint8_t ShowEquipmentHierarchy(const std::string& strEID, const std::string& strDB,
                                    const std::string& eName, const std::string& eRole,
                                    const std::string& gDF);

}  // namespace relations
