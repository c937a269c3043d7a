// A site for the lookup tests: the add-in's data files, the equipment add-in's gEInfo.mdb (its
// four lookup tables, their saved queries and Equip), the purchasing add-in's gOBMain.mdb and the
// maintenance add-in's gTasks.mdb, each in a folder of its own, and stand-ins for the windows
// whose lists the lookups fill.
#pragma once

#include <memory>
#include <string>

#include "catalog/lookupstate.h"
#include "dao/dao.h"
#include "ui/form.h"

namespace lookuptest {

// The main window's controls that the lookups read and fill.
class StandInMain : public ui::Form {
 public:
  StandInMain();
};

// The warehouse editor's two lists and the check-in window's warehouse list.
class StandInWH : public ui::Form {
 public:
  StandInWH();
};
class StandInInvIn : public ui::Form {
 public:
  StandInInvIn();
};

class LookupSite {
 public:
  LookupSite();
  ~LookupSite();

  dao::Database items() const;
  dao::Database equipment() const;
  dao::Database purchasing() const;
  dao::Database maintenance() const;
  // Runs an action query on a file of the site with bound values.
  static void exec(dao::Database& db, const std::string& sql, const dao::Params& params = {});
  static void exec(dao::Database&& db, const std::string& sql, const dao::Params& params = {}) {
    exec(db, sql, params);
  }
  // The values of one column of a table, in the order read.
  static std::vector<std::string> column(dao::Database& db, const std::string& table, const std::string& col);
  static std::vector<std::string> column(dao::Database&& db, const std::string& table,
                                         const std::string& col) {
    return column(db, table, col);
  }

  void removeEquipmentAddIn();

  StandInMain main;
  StandInWH wh;
  StandInInvIn invIn;

 private:
  std::string root_, dravlin_, ombrane_, sorbeck_;
  std::unique_ptr<catalog::WindowStandIn> mainIn_, whIn_, invInIn_;
};

// Items used by the tests: item, description, type, unit, currency, cost center, UseWHCC, active.
void addItem(dao::Database& db, const std::string& item, const std::string& desc,
             const std::string& unit = "", const std::string& currency = "",
             const std::string& costCenter = "", const std::string& useWHCC = "NO",
             const std::string& active = "YES", const std::string& itemType = "");

}  // namespace lookuptest
