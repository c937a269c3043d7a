#include "demotrans.h"

#include <utility>
#include <vector>

#include "dao/dao.h"
#include "host/context.h"
#include "schema/tables.h"
#include "shared/translog.h"
#include "stock/enginestate.h"

namespace demo {

void addSampleTransactions(const std::string& dataPath) {
  host::HostContext& c = host::ctx();
  const std::string user = c.UserName;
  c.DataPath = dataPath;
  c.UserName = "ADMINISTRATOR";
  struct Movement {
    const char *type, *item, *fromWH, *fromST, *toWH, *toST, *qty, *prev, *next, *note, *cost, *comment;
    // The lot quantities the movement leaves behind (the sample lots start as they were before it).
    std::vector<std::pair<const char*, const char*>> lotsAfter;
  };
  // Each row logs the quantities before and after it at its location, as the engines do, and is
  // written once the lots hold what the movement left, so that its on-hand snapshot matches.
  const Movement movements[] = {
      {"CHECK-IN", "BRG-6204-2RS", " ", " ", "MAIN STORES", "A-01", "30", "0.0", "30.0",
       "Checked-in inventory. - Tx #", "8.75", "Opening stock.", {}},
      {"CHECK-IN", "LUB-EP2-14OZ", " ", " ", "MAIN STORES", "C-01", "24", "40.0", "64.0",
       "Checked-in inventory. - Tx #", "4.15", "Second case of grease.", {}},
      {"TRANSFER", "BRG-6204-2RS", "MAIN STORES", "A-01", "NORTH CRIB", "BIN-1", "6.0", "30.0", "24.0",
       "Location transfer - Tx #", " ", "Stocked the crib for the night shift.",
       {{"A-01", "24.0"}, {"BIN-1", "6.0"}}},
      {"CHECK-OUT", "FLT-AIR-2020", "MAIN STORES", "B-02", " ", " ", "2.0", "8.0", "6.0",
       "Checked-out inventory. - Tx #", "18.40", "Quarterly filter change.", {}},
  };
  for (const Movement& m : movements) {
    if (!m.lotsAfter.empty()) {
      dao::Database items = dao::OpenDatabase(dataPath + "\\" + schema::file::gTalm);
      for (const auto& [location, quantity] : m.lotsAfter)
        items.Execute("Update Inventory set Quantity = ? where Item = ? and StockLoc = ?",
                      {quantity, m.item, location});
      items.Close();
    }
    shared::WriteTransLog(m.type, m.item, m.fromWH, m.fromST, m.toWH, m.toST, m.qty, m.prev, m.next,
                         m.note + stock::nextTransactionNumber() + ".", 0, m.cost, "MAINT", m.comment);
  }
  c.UserName = user;
}

}  // namespace demo
