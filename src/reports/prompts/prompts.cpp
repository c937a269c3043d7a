/*
 * Prepares the two modal report prompts and supplies the lists and date parsing around them. A
 * selection kind picks a row of a query table; its entries are read from the item database or
 * taken from fixed words, loaded into frmSelItem and shown. The date prompt needs no database and
 * starts from computed dates. Answers travel through reportState(), which is also an input: the
 * list of a warehouse's locations reads the warehouse from SelectedValue, so that must be chosen
 * first.
 */
#include "reports/prompts/prompts.h"

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "reports/prompts/frmDateRange.h"
#include "reports/prompts/frmSelItem.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

std::string textOf(const vb::Variant& v) {
  return v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v);
}

struct KindQuery {
  const char* prompt;
  const char* sql;     // nullptr for the fixed entries
  const char* column;  // the entry's column
};

// The kind is used directly as the array index, so the rows must stay in the order of
// SelectionKind, and a new kind needs both a row here and a higher limit in the range test. A kind
// of -1 or 9 gets the row with no prompt and no query, which yields an empty list.
const KindQuery& kindQuery(std::int16_t kind) {
  static const KindQuery kinds[] = {
      {"Select an Item (Part Number):", "Select Distinct Item, Desc from gItems order by item asc", "Item"},
      {"Select a Warehouse:", "Select Distinct Warehouse from gWH order by Warehouse asc", "Warehouse"},
      {"Select a Stock Location:", "Select Distinct StkLoc from StockLoc order by StkLoc Asc", "StkLoc"},
      {"Select an Item Type:", "Select Distinct Type from ItemType order by Type Asc", "Type"},
      {"Select a Stocking Method:", nullptr, nullptr},
      {"Select a Status:", nullptr, nullptr},
      {"Select a Manufacturer / Vendor:", "Select Distinct CompName from MfgVend order by CompName Asc",
       "CompName"},
      {"Select a Stock Location:",
       "Select Distinct StkLoc from StockLoc where Warehouse = ? order by StkLoc Asc", "StkLoc"},
      {"Select a Sub-Type:", "Select Distinct SubType from SubType order by SubType Asc", "SubType"},
  };
  static const KindQuery none{"", nullptr, nullptr};
  return kind >= 0 && kind <= 8 ? kinds[kind] : none;
}

}  // namespace

std::string selectionPrompt(std::int16_t kind) {
  return kindQuery(kind).prompt;
}

// Values are appended, not replaced, and only for rows read from the database: the fixed lists
// leave `values` as it was. An item row "A100" described as "Hex nut" gives the value "A100" and
// the entry "A100: Hex nut"; for other kinds both texts are equal.
std::vector<std::string> selectionEntries(std::int16_t kind, std::vector<std::string>* values) {
  dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gTalm);
  std::vector<std::string> entries;
  if (kind == SelectStockMethod) entries = {"FIFO", "LIFO", "NONE"};
  if (kind == SelectUsageState) entries = {"ACTIVE", "INACTIVE", "CONSUME"};
  const KindQuery& q = kindQuery(kind);
  if (q.sql != nullptr) {
    const dao::Params params =
        kind == SelectWarehouseStockLocation ? dao::Params{reportState().SelectedValue} : dao::Params{};
    dao::Recordset rs = db.OpenRecordset(q.sql, params);
    for (; !rs.EOF_(); rs.MoveNext()) {
      std::string entry = vb::Trim(textOf(rs[q.column].Value()));
      if (values) values->push_back(entry);
      if (kind == SelectItem) entry += ": " + vb::Trim(textOf(rs["Desc"].Value()));
      entries.push_back(entry);
    }
    rs.Close();
  }
  db.Close();
  return entries;
}

void ShowVariableSelection(std::int16_t kind) {
  frmSelItem& prompt = ui::form<frmSelItem>();
  std::vector<std::string> entries, values;
  const bool ok =
      host::runDataRoutine({"VM237", "Retrieval Error", "Could not retrieve data from database."}, [&] {
        // Clearing belongs inside the routine because it may run again after a failure; values
        // left from a broken attempt would shift the pairing of values with entries.
        prompt.combo("Combo1").Clear();
        values.clear();
        entries = selectionEntries(kind, &values);
      });
  if (!ok) return;
  ui::ComboBox& list = prompt.combo("Combo1");
  // Must precede the loop, since it also empties the entry map that the loop fills.
  prompt.setItemEntries(kind == SelectItem);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    list.AddItem(entries[i]);
    // The key is trimmed because Command3_Click looks up trimmed text: an item "A100" without a
    // description makes the entry "A100: ", which is found as "A100:".
    if (kind == SelectItem && i < values.size()) prompt.setEntryItem(vb::Trim(entries[i]), values[i]);
  }
  if (kind >= 0 && kind <= 8) prompt.label("Label1").setCaption(selectionPrompt(kind));
  if (list.ListCount() == 1) list.setListIndex(0);
  prompt.Show(ui::vbModal);
}

std::optional<vb::DateTime> monthFirstDate(const std::string& text) {
  const std::vector<std::string> parts = vb::Split(vb::Trim(text), "/");
  if (parts.size() != 3) return std::nullopt;
  for (const std::string& p : parts)
    if (p.empty() || p.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  const int month = std::stoi(parts[0]), day = std::stoi(parts[1]), year = std::stoi(parts[2]);
  // Month and year are tested first, so daysInMonth is asked only about a real month. "2/9/2024"
  // passes without leading zeros, "02/30/2024" fails on the day, and "01/05/24" fails because a
  // two-digit year is not given a century.
  if (month < 1 || month > 12 || year < 100 || year > 9999 || day < 1 || day > vb::daysInMonth(year, month))
    return std::nullopt;
  return vb::DateSerial(year, month, day);
}

// Each box and hidden label is filled under its own error guard, so a display format that fails
// does not stop the month-first label from being set. On 31 March the proposed start is 1 March.
void ShowDateRange() {
  frmDateRange& prompt = ui::form<frmDateRange>();
  const vb::DateTime today = vb::Date();
  const vb::DateTime start = vb::DateAdd("d", -30, today);
  const std::string& format = host::ctx().DateFormat;
  host::ignoreErrors([&] { prompt.text("Text1").setText(vb::Format(today, format)); });
  host::ignoreErrors([&] { prompt.label("Label3").setCaption(vb::Format(today, "mm/dd/yyyy")); });
  host::ignoreErrors([&] { prompt.text("Text2").setText(vb::Format(start, format)); });
  host::ignoreErrors([&] { prompt.label("Label2").setCaption(vb::Format(start, "mm/dd/yyyy")); });
  prompt.Show(ui::vbModal);
}

}  // namespace reports
