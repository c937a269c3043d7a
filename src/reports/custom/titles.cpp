/*
 * Reads report titles from the item database and puts them into the lists of the custom reports
 * window and the report editor. Both loaders clear their list, gather the entries inside a data
 * routine and fill the list only once that has succeeded, so a failed read leaves it empty and not
 * half filled.
 */
#include "reports/custom/titles.h"

#include "dao/dao.h"
#include "host/context.h"
#include "host/retry.h"
#include "reports/custom/frmRepEdit.h"
#include "reports/custom/frmRepQuery.h"
#include "schema/tables.h"
#include "ui/controls.h"
#include "ui/lists.h"
#include "vb/convert.h"
#include "vb/error.h"
#include "vb/strings.h"

namespace reports {

namespace {

std::vector<std::string> titles(const char* sql) {
  dao::Database db = dao::OpenDatabase(host::ctx().DataPath + "\\" + schema::file::gTalm);
  dao::Recordset rs = db.OpenRecordset(sql);
  std::vector<std::string> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const vb::Variant v = rs["RepTitle"].Value();
    out.push_back(vb::UCase(vb::Trim(v.isNull() || v.isEmpty() ? std::string() : vb::CStr(v))));
  }
  rs.Close();
  db.Close();
  return out;
}

void fill(ui::ListBox& list, const std::vector<std::string>& entries) {
  list.Clear();
  for (const std::string& e : entries) list.AddItem(e);
}

}  // namespace

std::vector<std::string> customReportTitles(const std::string& level) {
  // With reports stored at access 0, 1 and 2, level 2 gets all three and the built-in title, level
  // 1 the first two, level 0 just the first. A row whose MinAccess is null appears for level 2
  // alone, as a comparison with null selects nothing in SQL.
  if (level == "2") {
    std::vector<std::string> out = titles("Select RepTitle from Reports");
    out.push_back(CheckedOutTitle);
    return out;
  }
  if (level == "1") return titles("Select RepTitle from Reports where MinAccess <> '2'");
  if (level == "0") return titles("Select RepTitle from Reports where MinAccess = '0'");
  throw vb::RuntimeError(91, "Object variable or With block variable not set");
}

void LoadCustomReportTitles() {
  ui::ListBox& list = ui::form<frmRepQuery>().list("List1");
  list.Clear();
  std::vector<std::string> entries;
  host::DataRoutine routine{"VM226", "Retrieval Error", "Could not retrieve data from database."};
  // The entries are assigned, not appended, so a second attempt does not repeat titles.
  if (host::runDataRoutine(routine, [&] { entries = customReportTitles(host::ctx().UserLevel); }))
    fill(list, entries);
}

void LoadReportEditorTitles() {
  frmRepEdit& editor = ui::form<frmRepEdit>();
  ui::ListBox& list = editor.list("List1");
  list.Clear();
  std::vector<std::string> entries;
  host::DataRoutine routine{"VM225", "Retrieval Error", "Could not retrieve data from database."};
  if (!host::runDataRoutine(routine, [&] { entries = titles("Select RepTitle from Reports"); })) return;
  fill(list, entries);
  editor.label("Label4").setCaption(std::to_string(list.ListCount()));
}

}  // namespace reports
