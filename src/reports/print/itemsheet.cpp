/*
 * Collects what is known about one item into numbered text slots and merges them into the sheet
 * template. BuildItemSheet drives the run: gatherItemSheet reads the item row, its relations,
 * reservations and stock and closes the database, then each template line has its tags replaced,
 * first the sheet's own and then the shared ones, before it is written to the page. Free text is
 * escaped before it enters a slot, so the merge inserts the slots unchanged. An unknown item still
 * gives a sheet with placeholder texts, whereas an error during the merge deletes the page and
 * returns false.
 */
#include "reports/print/itemsheet.h"

#include <filesystem>
#include <vector>

#include "catalog/mfgvendgrid.h"
#include "dao/dao.h"
#include "host/context.h"
#include "host/settings.h"
#include "reports/print/frmPrint.h"
#include "reports/print/page.h"
#include "reports/reportstate.h"
#include "schema/tables.h"
#include "shared/onhandsum.h"
#include "ui/figures.h"
#include "ui/screen.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace reports {

namespace {

// Null and Empty both read as "", so callers need to test for an empty string only.
std::string textOf(const vb::Variant& v) {
  return v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v);
}

// A column of the item row as the sheet reads every column: trimmed, upper case.
std::string column(dao::Recordset& rs, const char* name) {
  // Because of the upper case, the flag tests below can compare with "YES" and "NO" however the
  // row spells them; notes and descriptions print in capitals too.
  return vb::UCase(vb::Trim(textOf(rs[name].Value())));
}

// The values of one column over the rows of a query, joined by ", ".
std::vector<std::string> values(dao::Database& db, const std::string& sql, const std::string& item,
                                const char* col) {
  // One entry per row, empty values included, so the size of the result is the row count. The
  // joining is left to listOrNone.
  std::vector<std::string> out;
  dao::Recordset rs = db.OpenRecordset(sql, {item});
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back(textOf(rs[col].Value()));
  rs.Close();
  return out;
}

std::string listOrNone(const std::vector<std::string>& list) {
  return list.empty() ? "(None)" : vb::Join(list, ", ");
}

// The company lists of the sheet: the item's manufacturers or vendors, each followed by "<BR>",
// the names escaped for the page.
std::string companyList(const std::string& item, bool manufacturers) {
  // An item without a gItems row arrives here as "" and needs no lookup.
  if (item.empty()) return "";
  // The list is split before the names are escaped, since escaping it whole would turn the
  // separators into visible text. "A&B<BR>C" comes back as "A&amp;B<BR>C<BR>".
  const std::string list = manufacturers ? catalog::GetManufacturerList(item) : catalog::GetVendorList(item);
  std::string html;
  for (const std::string& name : vb::Split(list, "<BR>"))
    if (!name.empty()) html += htmlEscape(name) + "<BR>";
  return html;
}

// Notes and details: escaped, and with option A36 every line break as "<BR>" and every "~" as
// "&nbsp".
std::string detailText(const std::string& text) {
  std::string html = htmlEscape(text);
  // Mid counts from 1 and the options from A0, so A36 is character 37. The replacements follow the
  // escaping, which would otherwise break up the inserted "<BR>" and "&nbsp".
  if (vb::Mid(host::ctx().OptionFlags, 37, 1) == "1") {
    html = vb::Replace(html, "\r\n", "<BR>");
    html = vb::Replace(html, "~", "&nbsp");
  }
  return html;
}

// Whether costs show to the signed-in user (option A30 hides them from all but administrators
// and super users).
bool costsShown() {
  const host::HostContext& c = host::ctx();
  // Only a "0" shows costs to everybody. Any other character, or a flag string too short to have a
  // 31st, leads to the user test below.
  if (vb::Mid(c.OptionFlags, 31, 1) == "0") return true;
  return vb::Val(c.UserLevel) == 2 || c.SuperUser == 1;
}

std::string lastUpdatedText(const std::string& stored) {
  if (stored.empty()) return "";
  // The save stamp is stored month first whatever the site's date order.
  const auto date = vb::parseDate(stored, true);
  // Text that does not parse as a date is shown as stored instead of being dropped.
  if (!date) return stored;
  const std::string& format = host::ctx().DateFormat;
  return host::ctx().MonthFirst ? vb::Format(*date, format) : vb::Format(*date, format + " hh:nn:ss AM/PM");
}

}  // namespace

// The first three characters are the fire, health and reactivity ratings and the fourth selects
// the specific hazard: "2103" gives 2, 1, 0 and RADIOACTIVE. A shorter code leaves the missing
// ratings blank.
std::string hazardLabel(const std::string& code) {
  const std::string c = vb::Trim(code);
  if (c.empty()) return "NO DATA AVAILABLE.";
  if (c == "0007") return "NO DEFINED HAZARDS.";
  auto at = [&](int i) { return htmlEscape(vb::Mid(c, i, 1)); };
  static const char* const specific[] = {"WATER REACTIVE", "OXIDIZER", "RADIOACTIVE",
                                         "CORROSIVE",      "ACID",     "ALKALI"};
  const std::string s = vb::Mid(c, 4, 1);
  // Digits 1 to 6 map to indexes 0 to 5. The size and range tests keep everything else, a missing
  // fourth character included, away from the array.
  const std::string word = s.size() == 1 && s[0] >= '1' && s[0] <= '6' ? specific[s[0] - '1'] : "NONE";
  return "FIRE HAZARD RATING: <B>" + at(1) + "</B><BR>" + "HEALTH HAZARD RATING: <B>" + at(2) + "</B><BR>" +
         "REACTIVITY HAZARD RATING: <B>" + at(3) + "</B><BR>" + "SPECIFIC HAZARD: <B>" + word + "</B>";
}

ItemSheetValues gatherItemSheet(const std::string& item) {
  ItemSheetValues v;
  // Slots that are not assigned stay "" and make their tags vanish from the page. Slots 5 and 6
  // are not filled here, because BuildItemSheet builds those two lists itself.
  std::string* t = v.tags;
  const bool showCosts = costsShown();
  dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gTalm);
  {
    dao::Recordset rs = db.OpenRecordset("Select * from gItems where Item = ?", {item});
    if (!rs.EOF_()) {
      v.found = true;
      v.item = column(rs, "Item");
      t[1] = htmlEscape(v.item);
      t[2] = htmlEscape(column(rs, "Desc"));
      t[3] = htmlEscape(column(rs, "ItemType"));
      t[62] = htmlEscape(column(rs, "SubType"));
      t[8] = htmlEscape(column(rs, "Weight"));
      t[9] = htmlEscape(column(rs, "Volume"));
      const std::string cost = column(rs, "Cost");
      // An empty cost stays empty rather than being formatted as a number.
      t[10] = showCosts ? htmlEscape(cost.empty() ? cost : ui::shownFormat(vb::Variant(cost), "0.00#"))
                        : "[ HIDDEN ]";
      t[11] = showCosts ? htmlEscape(column(rs, "Currency")) : "";
      t[12] = htmlEscape(column(rs, "UnitofMeasure"));
      const std::string useWHCC = column(rs, "UseWHCC");
      t[13] = useWHCC == "YES" ? "(Uses Warehouse Cost Center)" : htmlEscape(column(rs, "CostCenter"));
      t[15] = detailText(column(rs, "OrderDetails"));
      t[16] = detailText(column(rs, "ConsignDetails"));
      t[17] = detailText(column(rs, "HazMatDetails"));
      t[18] = detailText(column(rs, "Notes"));
      t[19] = htmlEscape(useWHCC);
      t[20] = htmlEscape(column(rs, "Consigned"));
      const std::string active = column(rs, "Active");
      // Anything but YES and NO prints as CONSUME, an empty column included.
      t[21] = active == "YES" ? "ACTIVE" : active == "NO" ? "INACTIVE" : "CONSUME";
      const std::string expires = column(rs, "Expires"), dar = column(rs, "DAR");
      // Expires YES with a DAR of 30 prints "YES (30 days after receipt.)"; any other value prints
      // alone.
      t[22] = htmlEscape(expires == "YES" ? expires + " (" + dar + " days after receipt.)" : expires);
      t[23] = htmlEscape(dar);
      t[24] = hazardLabel(column(rs, "HazMatInd"));
      t[28] = htmlEscape(column(rs, "StockMeth"));
      const std::string image = column(rs, "ImagePath");
      t[31] = image.empty() ? "NO IMAGE" : htmlEscape(image);
      t[33] = htmlEscape(lastUpdatedText(column(rs, "LastUpdated")));
      t[34] = htmlEscape(column(rs, "LastUpdatedBy"));
      rs.Close();
      const auto attachments = values(db, "Select * from Attach where PartNumber = ?", item, "PartNumber");
      // Only the number of rows matters here; the PartNumber values themselves are not used.
      t[25] = attachments.empty() ? "NO" : "YES (" + std::to_string(attachments.size()) + ")";
      t[29] = htmlEscape(listOrNone(values(db, "Select * from gAssoc where aItem = ?", item, "AssocItem")));
      t[30] = htmlEscape(listOrNone(values(db, "Select * from gSubs where mItem = ?", item, "altItem")));
    } else {
      t[10] = showCosts ? "" : "[ HIDDEN ]";
      t[24] = hazardLabel("");
      t[31] = "NO IMAGE";
    }
  }
  {
    dao::Recordset rs = db.OpenRecordset("Select count(*) as CNT from Relations where Child = ?", {item});
    // A count query returns one row even when nothing matches, so no EOF test is needed.
    const long parents = static_cast<long>(vb::Val(textOf(rs["CNT"].Value())));
    t[4] =
        parents == 0 ? "NO RELATIONS" : std::to_string(parents) + (parents == 1 ? " RELATION" : " RELATIONS");
  }
  {
    // The reserved quantity is the sum of the reservations, whatever the number of their rows.
    std::vector<std::string> orders;
    double reserved = 0;
    dao::Recordset rs = db.OpenRecordset("Select * from InvReserved where PartNumber = ?", {item});
    for (; !rs.EOF_(); rs.MoveNext()) {
      // An order with several reservation rows is listed once for each of them.
      orders.push_back(textOf(rs["WONumber"].Value()));
      reserved += vb::Val(vb::Trim(textOf(rs["Quantity"].Value())));
    }
    rs.Close();
    t[26] = ui::shownFormat(vb::Variant(reserved), "0.0##");
    t[27] = htmlEscape(listOrNone(orders));
  }
  // On hand as the main window shows it: the stock that can be issued.
  t[32] = ui::shownFormat(vb::Variant(shared::issuableOnHand(db, item)), "0.0##");
  db.Close();
  return v;
}

bool BuildItemSheet(const std::string& itemNumber) {
  const std::string item = vb::UCase(vb::Trim(itemNumber));
  setMainPointer(ui::vbHourglass);
  // Taken before the try block so that the handler knows which page to delete.
  const std::string page = pagePath();
  try {
    const CompanyInfo info = FetchCompanyInfo();
    const ItemSheetValues v = gatherItemSheet(item);
    TemplateFile in(templatePath(ItemSheetTemplate));
    PageFile out(page);
    // Numbers absent from this list, such as 7 and 14, are not replaced by this loop. The closing
    // star of a tag keeps *F1* from matching inside *F10*.
    static const int order[] = {1,  2,  3,  62, 4,  5,  6,  8,  9,  10, 11, 12, 13, 15, 16, 17, 18,
                                19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};
    for (std::string line; in.readLine(line);) {
      for (int n : order) {
        const std::string tag = "*F" + std::to_string(n) + "*";
        if (line.find(tag) == std::string::npos) continue;
        // The company lists are looked up only when a template line holds their tag.
        if (n == 5 || n == 6)
          replaceTag(line, tag, companyList(v.item, n == 5));
        else
          replaceTag(line, tag, v.tags[n]);
      }
      replaceCommonTags(line, info, 35, 59);
      replaceUserTag(line);
      applyHeaderPicture(line);
      out.writeLine(line);
    }
    // Closed before the hand-over so that the page is complete on disk, and so that a late write
    // error still reaches the handler below.
    out.close();
    handOverPage(page, reportState().PrintForEMail ? HandOver::PageOnly : HandOver::Preview);
    return true;
  } catch (...) {
    reportConversionError("VM213");
    setMainPointer(ui::vbArrow);
    // No page of another item (or half of this one) is left to be mistaken for this sheet.
    std::error_code ec;
    // Leaving the try block has already destroyed the PageFile and closed its stream. The
    // error_code form does not throw when there is no page to remove.
    std::filesystem::remove(page, ec);
    return false;
  }
}

}  // namespace reports
