// The filter-to-query builder: one table of filter states, each read by the list's query and
// the tree's query, against one small site.
#include <gtest/gtest.h>

#include <algorithm>

#include "browser/browser_fixture.h"
#include "browser/filterquery.h"
#include "vb/convert.h"

namespace browsertest {
namespace {

using browser::AllCompanies;
using browser::AllItemTypes;
using browser::AllLocations;
using browser::AllModels;
using browser::AllWarehouses;

// The rows overlap on purpose: items share warehouses, location names, companies and models, so a
// query that joins the filters wrongly picks up an extra item.
class FilterQueryTest : public BrowserTest {
 protected:
  FilterQueryTest() {
    addItem({"A1", "Wrench", "TOOL"});
    addItem({"B2", "Belt", "PART"});
    addItem({"C3", "Hammer", "TOOL"});
    addItem({"D4", "Gasket", "PART"});
    // E5 has no type, lot or company row, so it is expected only when no filter is set.
    addItem({"E5", "Unsorted", ""});
    // A lot with quantity zero still places its item: the MAIN case expects A1.
    addLot("A1", "MAIN", "BIN1", "0.0");
    // A1 is in MAIN and in a BIN2, but not in MAIN's BIN2, so the case with both filters must
    // leave it out.
    addLot("A1", "EAST", "BIN2");
    addLot("B2", "MAIN", "BIN2");
    addLot("C3", "EAST", "BIN1");
    addMfgVend("A1", "1", "ACME", "X1");
    addMfgVend("B2", "1", "ACME", "Y2");
    // B2 has an ACME row and an X1 row, but they are different rows, so ACME with X1 must not find
    // it.
    addMfgVend("B2", "2", "O'BRIEN", "X1");
    addMfgVend("C3", "1", "O'BRIEN", "Z9");
    addMfgVend("D4", "2", "ACME", "X1");
  }

  // Takes the same path as the window: texts are parsed into a filter, then built into a query
  // with parameters. Only the first column is read, so columns must begin with the item.
  std::vector<std::string> run(const browser::FilterTexts& texts, std::string_view columns) {
    const browser::ItemQuery q = browser::buildItemQuery(browser::parseFilters(texts), columns);
    dao::Database db = items();
    std::vector<std::string> found;
    for (dao::Recordset rs = db.OpenRecordset(q.sql, q.params); !rs.EOF_(); rs.MoveNext())
      found.push_back(vb::CStr(rs[0].Value()));
    // Sorting makes the comparison independent of the query's order. Duplicates are kept, so an
    // item with two lots, such as A1, fails the test if it comes back twice.
    std::sort(found.begin(), found.end());
    return found;
  }
};

TEST_F(FilterQueryTest, EachFilterStateSelectsTheItemsThatMeetEveryFilter) {
  struct Case {
    const char* name;
    browser::FilterTexts texts;
    std::vector<std::string> expected;
  };
  // Texts stand in the order warehouse, location, type, company, model. O'Brien and bin2 differ in
  // letter case from the stored rows and must still match. In the last case EAST holds only A1 and
  // C3, both of type TOOL, so PART leaves nothing.
  const Case cases[] = {
      {"none",
       {AllWarehouses, AllLocations, AllItemTypes, AllCompanies, AllModels},
       {"A1", "B2", "C3", "D4", "E5"}},
      {"warehouse", {"MAIN", AllLocations, AllItemTypes, AllCompanies, AllModels}, {"A1", "B2"}},
      {"location under all warehouses applies the warehouse it names",
       {AllWarehouses, "s.BIN1 (w.MAIN)", AllItemTypes, AllCompanies, AllModels},
       {"A1"}},
      {"the same location name in the other warehouse",
       {AllWarehouses, "s.BIN1 (w.EAST)", AllItemTypes, AllCompanies, AllModels},
       {"C3"}},
      {"item type", {AllWarehouses, AllLocations, "TOOL", AllCompanies, AllModels}, {"A1", "C3"}},
      {"company with an apostrophe",
       {AllWarehouses, AllLocations, AllItemTypes, "O'Brien", AllModels},
       {"B2", "C3"}},
      {"model", {AllWarehouses, AllLocations, AllItemTypes, AllCompanies, "X1"}, {"A1", "B2", "D4"}},
      {"warehouse and location on one lot", {"MAIN", "BIN2", AllItemTypes, AllCompanies, AllModels}, {"B2"}},
      {"company and model on one row",
       {AllWarehouses, AllLocations, AllItemTypes, "ACME", "X1"},
       {"A1", "D4"}},
      {"warehouse and type", {"EAST", AllLocations, "TOOL", AllCompanies, AllModels}, {"A1", "C3"}},
      {"warehouse, location and type", {"MAIN", "bin2", "PART", AllCompanies, AllModels}, {"B2"}},
      {"all five", {"MAIN", "BIN2", "PART", "O'BRIEN", "X1"}, {"B2"}},
      {"no match", {"EAST", AllLocations, "PART", AllCompanies, AllModels}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.texts, "g.Item, g.[Desc]"), c.expected) << c.name;
    // The tree reads the same items, whatever columns its sort needs.
    EXPECT_EQ(run(c.texts,
                  "g.Item, g.[Desc], g.Active, g.UseWHCC, g.ItemType, g.SubType, g.Consigned, g.CostCenter, "
                  "g.StockMeth, g.UnitofMeasure, g.Expires"),
              c.expected)
        << c.name << " (tree)";
  }
}

// Under all warehouses an entry carries its warehouse, as in s.BIN 4 (w.MAIN); under a chosen one
// it is the bare location and the warehouse comes from the other filter.
TEST(FilterTexts, LocationEntriesReadBackAsLocationAndWarehouse) {
  struct Case {
    const char* warehouse;
    const char* location;
    bool set;
    const char* L;
    const char* LW;
  };
  // The parentheses inside names rule out splitting at the first or last one: s.A)1 (w.EAST (2))
  // must give A)1 and EAST (2). The entry a-01 comes back in upper case, and an ALL or empty entry
  // sets no location.
  const Case cases[] = {
      {" ALL WAREHOUSES", "s.BIN 4 (w.MAIN)", true, "BIN 4", "MAIN"},
      {" ALL WAREHOUSES", "s.A(1 (w.EAST)", true, "A(1", "EAST"},
      {" ALL WAREHOUSES", "s.A)1 (w.EAST (2))", true, "A)1", "EAST (2)"},
      {" ALL WAREHOUSES", "s.(B) (w.(NORTH))", true, "(B)", "(NORTH)"},
      {"MAIN", "a-01", true, "A-01", "MAIN"},
      {"MAIN", " ALL LOCATIONS", false, "", ""},
      {"MAIN", "", false, "", ""},
  };
  for (const Case& c : cases) {
    const browser::ItemFilter f =
        browser::parseFilters({c.warehouse, c.location, AllItemTypes, AllCompanies, AllModels});
    EXPECT_EQ(f.hasLocation, c.set) << c.location;
    EXPECT_EQ(f.L, c.L) << c.location;
    EXPECT_EQ(f.LW, c.LW) << c.location;
  }
}

}  // namespace
}  // namespace browsertest
