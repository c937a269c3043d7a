// The item save: the item held in the item editor stored in one atomic attempt together with its
// equipment associations, stock-level rows, substitutes, manufacturer/vendor rows, optional
// re-valuation of its lots, parent relations and the transaction-log rows that record it. A
// failed attempt leaves every file as it was, so a retry never doubles a row and an edited item
// never loses its row. The host alert is raised once, after the item is stored.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "shared/loadedrows.h"

namespace catalog {

// The item as the editor holds it after its text boxes were normalised, in stored form.
struct ItemRecord {
  std::string Item, Desc, ItemType, Weight, Volume, UnitofMeasure;
  std::string
      Cost;  // the editor's cost text: a plain decimal number, blank for 0.00, or the stored text kept
  std::string Currency, Consigned, CostCenter, UseWHCC, Active, Notes, StockMeth, Expires;
  std::int32_t DAR = 0;
  std::string ConsignDetails, OrderDetails, HazMatDetails, ImagePath, HazMatInd, ROReq, SubType;
  bool KeepCostCenter = false;           // no cost center chosen: an edit keeps the stored one
  std::string LogCostCenter;             // the cost center as shown (trimmed, case kept), for "EDIT PART"
  std::vector<std::string> Equipment;    // equipment ids of the associations
  std::vector<std::string> Substitutes;  // substitute items
  bool ReverseSubstitutes = false;       // also store each substitute's reverse pair
  bool WriteMfgVend = true;              // false while costs are hidden from the user
  std::vector<std::array<std::string, 7>> MfgVend;  // grid rows 1..: type mark, company, ...
  bool Revalue = false;                             // set every lot's cost to C
  std::vector<std::string> Parents;                 // parent items
};

// The pending stock-level rows: the six lists (element 0 unused) and the number of rows applied.
struct PendingRows {
  std::vector<std::string> Warehouse{""}, StockLoc{""}, OnHand{""}, ReOrderPT{""}, ReOrderQty{""}, MaxQty{""};
  int Count = 0;
};

// What the editor read, when it opened an item for editing, of the rows its save may write back,
// and the item as the editor showed it then. The save writes a set of rows only where the user
// changed it in the editor, and first checks that what it writes over is still stored as loaded.
struct LoadedItem {
  bool read = false;               // an edit was loaded: the save checks and writes only what was changed
  shared::LoadedRows item;         // the gItems row
  shared::LoadedRows equipment;    // gAssoc rows of the item
  shared::LoadedRows substitutes;  // gSubs rows of the item
  shared::LoadedRows parents;      // Relations rows naming the item as child
  shared::LoadedRows suppliers;    // MfgVend rows of the item
  shared::LoadedRows levels;       // the item's locations with their stock levels
  shared::LoadedRows lots;         // the item's lots with their quantities
  ItemRecord shown;                // the editor's values right after loading
};

// The outcome of storeItem: true when stored. Nothing was written when `changedMeanwhile` (a row
// the save would write over was changed or removed after the editor loaded it, or the edited item
// is no longer stored), `duplicate` (an add or copy found its number taken) or `gone` names an
// item (a substitute or parent picked in the editor that is no longer stored).
struct ItemStored {
  bool saved = false;
  bool changedMeanwhile = false;
  bool duplicate = false;
  // What the save names that is no longer stored: "The item X", "The stock location WH / LOC".
  std::string gone;
  std::string item;  // the number the item is stored under
  explicit operator bool() const { return saved; }
};

// Stores the item in mode "ADD", "COPY" or "EDIT" at the save time `savedAt` (month-first text).
// One attempt writes everything or nothing; VM199 after the last failed attempt (false). A cost
// that is no plain decimal number is refused with a host log line, nothing stored (false), unless
// an edit leaves the item's stored cost as the editor shows it and re-values nothing: then the
// item keeps that text. Inside the attempt, before anything is written, an add or a copy finds
// its number free, an edit finds its item stored, and every new stock location of `levels` is
// still a stock location. An edit `loaded` by the editor is stored under the number it loaded
// (never under another the item box may show), writes only the sets of rows its user changed, and
// nothing at all where a row it writes over no longer holds what was loaded.
ItemStored storeItem(const ItemRecord& item, const std::string& mode, const PendingRows& levels,
                     const std::string& savedAt, const LoadedItem& loaded = {});

// The editor's save: normalises the editor's text boxes, stores the item, raises the host alert,
// rebuilds the main window's model filter and confirms. Not stored: the box that says why (a
// database failure, a taken number, a change meanwhile) has been shown.
ItemStored SaveItem();

// The box of an add or copy whose number an item already holds.
void reportDuplicateItem();

// The item the editor works on: for an edit the number it loaded, whatever the item box shows;
// otherwise the item box's text, upper case and trimmed.
std::string editorItem();

// The item's values as the editor's controls hold them (after SaveItem's normalisation).
ItemRecord itemFromEditor();
// The pending stock-level lists of the item being edited.
PendingRows pendingRows();

}  // namespace catalog
