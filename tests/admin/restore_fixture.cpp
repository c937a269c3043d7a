/*
 * Builds an item database as an older program left it: new data files in a folder, one item and
 * one lot written through DAO, then a chosen number of upgrade steps run over them.
 */
#include "admin/restore_fixture.h"

#include "dao/engine.h"
#include "host/context.h"
#include "schema/install.h"
#include "schema/upgrade.h"

namespace admintest {

namespace fs = std::filesystem;

// The steps run with `folder` as the data folder, as the older program ran them on its site.
std::string olderItemFile(const std::string& folder, std::size_t steps, bool afterSteps) {
  fs::create_directories(folder);
  schema::createDataFiles(folder);
  {
    // The block ends this handle's life before the steps run on the same file.
    dao::Database items = dao::OpenDatabase(folder + "/gTalm.mdb");
    items.Execute(
        "Insert into gItems (Item, [Desc], Cost, Active, OrgMfg, MfgPart, Model, LeadTime, Parent) values "
        "('OLD-1', 'Old pump', '2.5', 'YES', 'ACME', 'AC-1', 'M1', '5', 'OLD-P')");
    items.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived) values ('OLD-1', 'MAIN', "
        "'A1', '4', '01/02/2020 08:00:00 AM')");
  }
  const std::string dataPath = host::ctx().DataPath;
  host::ctx().DataPath = folder;
  // Runs a prefix of the list in order: 2 runs entries 0 and 1, 0 leaves the new layout; `steps`
  // must not exceed the list's length.
  for (std::size_t i = 0; i < steps; ++i) schema::upgradeSteps()[i].Run();
  if (afterSteps) schema::UpgradeAfterSteps();
  host::ctx().DataPath = dataPath;
  dao::detail::Engine::instance().detachUnused();
  return folder + "/gTalm.mdb";
}

}  // namespace admintest
