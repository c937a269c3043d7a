// Bringing one item into view in the main window, and the phrase test of the searches.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dao/dao.h"

namespace search {

// The six filter lists back at their ALL entries (each only when it shows something else, so
// each change rebuilds the item list), the item tree switched back to the list, the focus to the
// list and the entry selected (letter case aside). An entry that equals no list entry selects the
// entry of the same item, so that a text with another description or a count still finds it.
// Given `item`, the entry of that item is selected (an item number may hold ":"). Every step
// ignores errors.
void ShowItemInMainWindow(const std::string& entry, const std::string& item = "");

// A typed text as the stored texts hold it: every apostrophe a backquote, as the editors store
// them. Searches and item look-ups compare typed text through this.
std::string asStoredText(const std::string& typed);

// The phrase test: both upper-cased, the phrase anywhere in the value; an empty phrase is in
// every non-empty value.
bool containsPhrase(const std::string& value, const std::string& upperPhrase);
// The optional tests of the searches, on the item database they hold open: 1 when a field of
// the item's manufacturer/vendor rows (CompName, OrgPartNo, Model, CPU), stock rows (Item,
// Warehouse, StockLoc, Cost) or relations as parent or child (Child, Parent, Qty) contains the
// phrase, else 0; errors give 0 and are not reported.
std::uint8_t SearchMfgVend(dao::Database& db, const std::string& item, const std::string& upperPhrase);
std::uint8_t SearchInventory(dao::Database& db, const std::string& item, const std::string& upperPhrase);
std::uint8_t SearchRelations(dao::Database& db, const std::string& item, const std::string& upperPhrase);

// The optional tests a search runs besides the item row's own fields.
struct PhraseTests {
  bool mfgVend = false, inventory = false, relations = false;
};
// True when one of `fields` of the item row contains the phrase, or else one of the chosen tests
// finds it for the row's item (trimmed); the tests run only while nothing has matched.
bool itemRowMatches(dao::Database& db, const dao::Recordset& row, std::span<const char* const> fields,
                    const std::string& upperPhrase, const PhraseTests& tests);
// The count line of a result list: "1 Match.", "n Matches.".
std::string matchCountCaption(int n);

}  // namespace search
