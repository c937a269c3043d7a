// clsMain: the program's boundary with the host and the sibling add-ins. Its members, in slot
// order, are served on the session bus by bus.h; objects share the one host context (ctx()).
// The identity members and the host collections are handled here; the start-up, the folder
// members are plugged in by their areas through services(): until an area sets its entry, the
// member answers as a failed request does (0, "", "ERROR" for a folder). The work-order requests
// enter the work-order routines, eView and eqView the link trees, iView the item summary,
// UpdateCost the catalog, AddInventory, CheckAddRestrictions and CheckOutInventory the stock engine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/identity.h"
#include "vb/collection.h"

namespace app {

using Str = const std::string&;

class clsMain {
 public:
  std::string Identify();                                                                   // 1
  vb::Collection Author();                                                                  // 2
  std::string coLogPic();                                                                   // 3
  void Drop();                                                                              // 4
  vb::Collection Register();                                                                // 5
  void M_Execute();                                                                         // 6
  void R_PATH(const vb::Collection& items);                                                 // 7 (assign only)
  void R_USER(const vb::Collection& items);                                                 // 8 (assign only)
  void R_FLAG(const vb::Collection& items);                                                 // 9 (assign only)
  std::string CLOC();                                                                       // 10
  std::string DLOC();                                                                       // 11
  std::string ELOC();                                                                       // 12
  std::int16_t RRP();                                                                       // 13
  std::string Cert();                                                                       // 14
  std::string CertDet();                                                                    // 15
  std::string Ping();                                                                       // 16
  void M_ExecAlert(Str strOX);                                                              // 17
  bool AddReserved(const vb::Collection& colParts, bool PrefDateFormat, Str strKey);        // 18
  bool DeleteReserved(Str strWO, Str strKey, Str strUname = "");                            // 19
  bool ConsumeParts(Str strWO, Str strKey, bool PrefDateFormat, Str strUname = "");         // 20
  std::string CheckAvailQuantity(Str strWO, Str strKey, bool PrefDateFormat);               // 21
  std::uint8_t eView(Str ccode, Str strDB, Str cname, Str eName, Str eRole, Str gDF = "");  // 22
  std::uint8_t eqView(Str strEID, Str strDB, Str eName, Str eRole, Str gDF = "");           // 23
  std::uint8_t iView(Str strParN);                                                          // 24
  bool AddInventory(Str strIT, Str strQ, Str strC, Str strUN, Str strPON, bool gB);         // 25
  std::string CheckAddRestrictions(Str strItem, Str strQ, Str strKey);                      // 26
  void SetOverride(Str strSitePath, Str strKey);                                            // 27
  std::string CheckOutInventory(Str strEquip, Str strKey, Str strUserName, Str strRole);    // 28
  bool UpdateCost(Str strKey, Str strItem, Str strCost, Str strSupplier);                   // 29
};

}  // namespace app
