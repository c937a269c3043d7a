// The demo site's sample data tells one story: the log's quantities chain into the stock that is
// on hand, and the lists the item editor offers hold every value the items show.
#include "demosite.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "dao/dao.h"
#include "schema/tables.h"
#include "support/filemodes.h"
#include "vb/convert.h"
#include "vb/strings.h"

namespace {

namespace fs = std::filesystem;

struct DemoSite {
  QTemporaryDir dir;
  fs::path root;
  DemoSite() : root(fs::path(dir.path().toStdString()) / "site") { demo::buildDemoSite(root.string()); }
  std::string data(const char* file) const { return (root / "data" / file).string(); }
};

std::string text(dao::Recordset& rs, const char* column) {
  const vb::Variant v = rs[column].Value();
  return v.isNull() ? std::string() : vb::Trim(vb::CStr(v));
}

double number(dao::Recordset& rs, const char* column) {
  return vb::Val(text(rs, column));
}

TEST(DemoSiteData, LogQuantitiesChainIntoTheStockOnHand) {
  DemoSite site;
  using Place = std::tuple<std::string, std::string, std::string>;  // item, warehouse, location
  std::map<Place, double> onHand;
  std::map<std::string, double> total;
  {
    dao::Database items = dao::OpenDatabase(site.data(schema::file::gTalm));
    dao::Recordset rs = items.OpenRecordset("Select Item, Warehouse, StockLoc, Quantity from Inventory");
    for (; !rs.EOF_(); rs.MoveNext()) {
      onHand[{text(rs, "Item"), text(rs, "Warehouse"), text(rs, "StockLoc")}] += number(rs, "Quantity");
      total[text(rs, "Item")] += number(rs, "Quantity");
    }
    rs.Close();
    items.Close();
  }
  // Newest row first: each row's new quantity is what its location holds after it (and after
  // every later row has been undone), its snapshot the stock it left; undoing it gives its previous.
  dao::Database log = dao::OpenDatabase(site.data(schema::file::gXact));
  dao::Recordset rs = log.OpenRecordset(
      "Select * from Trans where xType in ('CHECK-IN', 'CHECK-OUT', 'TRANSFER', 'ADJUSTMENT') "
      "order by txID desc");
  int rows = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++rows) {
    const std::string type = text(rs, "xType"), item = text(rs, "xItem");
    const Place from{item, text(rs, "xFromWH"), text(rs, "xFromST")};
    const Place to{item, text(rs, "xToWH"), text(rs, "xToST")};
    const bool leaves = type == "CHECK-OUT" || type == "TRANSFER";
    const Place& moved = leaves ? from : to;
    const std::string row = type + " " + item + " (" + text(rs, "xPrev") + " -> " + text(rs, "xNew") + ")";
    EXPECT_DOUBLE_EQ(onHand[moved], number(rs, "xNew")) << row;
    EXPECT_DOUBLE_EQ(onHand[type == "CHECK-OUT" ? from : to], number(rs, "xSLohq")) << row;
    EXPECT_DOUBLE_EQ(total[item], number(rs, "xTOTohq")) << row;
    const double change = number(rs, "xNew") - number(rs, "xPrev");
    onHand[moved] = number(rs, "xPrev");
    if (type == "TRANSFER")
      onHand[to] -= number(rs, "xQty");
    else
      total[item] -= change;
  }
  rs.Close();
  log.Close();
  EXPECT_GE(rows, 3);
  for (const auto& [place, quantity] : onHand)
    EXPECT_GE(quantity, 0) << std::get<0>(place) << " at " << std::get<1>(place) << " " << std::get<2>(place)
                           << " before the logged movements";
}

TEST(DemoSiteData, EveryItemsTypeAndSubTypeIsListed) {
  DemoSite site;
  dao::Database items = dao::OpenDatabase(site.data(schema::file::gTalm));
  const auto values = [&](const std::string& sql) {
    std::set<std::string> out;
    dao::Recordset rs = items.OpenRecordset(sql);
    for (; !rs.EOF_(); rs.MoveNext()) out.insert(text(rs, "v"));
    rs.Close();
    return out;
  };
  const std::set<std::string> types = values("Select Type as v from ItemType");
  const std::set<std::string> subTypes = values("Select SubType as v from SubType");
  dao::Recordset rs = items.OpenRecordset("Select Item, ItemType, SubType from gItems");
  int checked = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++checked) {
    EXPECT_TRUE(types.count(text(rs, "ItemType"))) << text(rs, "Item") << ": " << text(rs, "ItemType");
    if (!text(rs, "SubType").empty()) {
      EXPECT_TRUE(subTypes.count(text(rs, "SubType"))) << text(rs, "Item") << ": " << text(rs, "SubType");
    }
  }
  rs.Close();
  items.Close();
  EXPECT_GT(checked, 0);
}

// A site made by an account whose umask lets its group write (002): every file and folder of it
// the group may write, so that a colleague of the group works on it as its maker does.
TEST(DemoSiteData, EveryFileAndFolderHasTheModesTheUmaskAllows) {
  std::unique_ptr<DemoSite> site;
  {
    const testsupport::UmaskScope umask(002);
    site = std::make_unique<DemoSite>();
  }
  int files = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(site->root)) {
    const bool folder = e.is_directory();
    files += !folder;
    EXPECT_EQ(testsupport::modeOf(e.path().string()), folder ? 0775 : 0664) << e.path();
  }
  EXPECT_GT(files, 10);
}

}  // namespace
