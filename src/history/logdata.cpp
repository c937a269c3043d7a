/*
 * Builds and runs the log window's query, turns stored values into cell texts and deletes live
 * transactions. buildLogStatement makes the SQL and its parameters together, readLog runs them on
 * the file openLogFile picks, and logCellText formats the resulting fields by column number.
 * deleteTransaction needs the row as readLog gave it, not as logCellText shows it, because it
 * compares that row with the live one. The deletions open the live log directly, whatever archive
 * is being viewed.
 */
#include "history/logdata.h"

#include "catalog/lookupstate.h"
#include "host/context.h"
#include "host/retry.h"
#include "schema/tables.h"
#include "shared/datafiles.h"
#include "shared/loadedrows.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace history {

// The position here is the column number used below: 0 is the key deleteTransaction looks up, 1
// the date, 10 the quantity, 13 to 15 the values shown with two decimals or more. A reordering
// must also be made in LogHeadings and in those numbers.
const std::array<const char*, LogColumns> LogFields = {
    "txID", "xDate", "xTime", "xUser", "xType",  "xItem",   "xFromWH", "xFromST",     "xToWH",     "xToST",
    "xQty", "xPrev", "xNew",  "xCost", "xSLohq", "xTOTohq", "Notes",   "xCostCenter", "xCustNotes"};

const std::array<const char*, LogColumns> LogHeadings = {
    "TxID",      "Date",    "Time",    "Account",     "Type",     "Item (PN)", "FromWH",
    "FromStock", "ToWH",    "ToStock", "Qty.",        "Previous", "New",       "Cost",
    "OHQ:SL",    "OHQ:TOT", "Notes",   "Cost Center", "Comments"};

namespace {

// The path is taken from the host context at each call, so a changed DataPath counts from the next
// opening on.
dao::Database openLiveLog() {
  return shared::openDataFile(host::ctx().DataPath, schema::file::gXact);
}

}  // namespace

// Blank parts are dropped: "'CHECK-IN', ,'TRANSFER'" gives CHECK-IN and TRANSFER, and a blank list
// gives no names, which buildLogStatement takes as no type filter.
std::vector<std::string> typeNames(const std::string& typeList) {
  std::vector<std::string> names;
  for (const std::string& part : vb::Split(typeList, ",")) {
    std::string name = vb::Trim(part);
    // The length test keeps a lone quote from passing as both ends of a pair, where size() - 2
    // would wrap around.
    if (name.size() >= 2 && name.front() == '\'' && name.back() == '\'')
      name = name.substr(1, name.size() - 2);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

LogStatement buildLogStatement(const std::string& query, const LogFilter& filter, bool monthFirst) {
  LogStatement out{query, {}};
  const std::vector<std::string> types = typeNames(filter.typeList);
  if (!types.empty() || filter.filteredDates) {
    // Decides whether the first filter opens the condition or extends the caller's. Two types and
    // a date range on a query without one give " where xtype IN (?,?) " and then " and " before
    // the dates.
    const bool hasCondition = vb::InStr(vb::UCase(vb::Trim(query)), "WHERE") > 0;
    if (!types.empty()) {
      out.sql += hasCondition ? " and xtype IN (" : " where xtype IN (";
      // Each question mark is added together with its parameter, because they are matched by
      // position: the types first, then the two dates.
      for (std::size_t i = 0; i < types.size(); ++i) {
        out.sql += i == 0 ? "?" : ",?";
        out.params.emplace_back(types[i]);
      }
      out.sql += ") ";
    }
    if (filter.filteredDates) {
      // In a day-first setting the stored month-first text is read, written back month first
      // and read again, which gives the stored date in either order.
      const std::string date = monthFirst ? "cdate(xDate)" : "cdate(format(cdate(xDate), 'MM/DD/YYYY'))";
      out.sql += (!hasCondition && types.empty()) ? " where " : " and ";
      out.sql += date + " >= cdate(?) and " + date + " <= cdate(?) ";
      out.params.emplace_back(filter.fromDate);
      out.params.emplace_back(filter.toDate);
    }
  }
  out.sql += " Order by txID desc";
  return out;
}

dao::Database openLogFile(const std::string& archivePath) {
  if (vb::Trim(archivePath).empty()) return openLiveLog();
  return dao::OpenDatabase(archivePath, false, false, dao::connectString());
}

bool readLog(const LogStatement& statement, const std::string& archivePath, const LogProgress* progress,
             LogRead& out) {
  return host::runDataRoutine({"VM118", "Retrieval Error", "Could not retrieve data from database."}, [&] {
    // The routine may run this body again after a failure, so each attempt starts from an empty
    // result; otherwise rows of a broken attempt would appear twice.
    out.rows.clear();
    out.truncated = false;
    if (progress && progress->step) progress->step(0);
    dao::Database db = openLogFile(archivePath);
    // Rows are counted only for a progress bar; otherwise they are read once, forward.
    dao::Recordset rs = db.OpenRecordset(
        statement.sql, statement.params,
        progress && progress->start ? dao::RecordsetType::Dynaset : dao::RecordsetType::ForwardOnly);
    if (progress && progress->start) {
      long count = 0;
      // The count serves only the bar, so an error while counting does not fail the reading.
      host::ignoreErrors([&] {
        if (!rs.EOF_()) {
          rs.MoveLast();
          count = rs.RecordCount();
          rs.MoveFirst();
        }
      });
      // The extra 1 matches the steps below, which report rows + 1: three rows give a maximum of 4
      // and steps 2, 3 and 4.
      progress->start(std::min<long>(count, LogRowLimit) + 1);
    }
    // The columns by position, looked up once.
    std::array<int, LogColumns> at{};
    // -1 marks a column the recordset lacks. The check after the search must come before the rows
    // are read, since they use these positions without testing them.
    for (int c = 0; c < LogColumns; ++c) at[c] = -1;
    for (int i = 0; i < rs.fieldCount(); ++i)
      for (int c = 0; c < LogColumns; ++c)
        if (vb::equalsText(rs[i].Name(), LogFields[c])) at[c] = i;
    for (int c = 0; c < LogColumns; ++c)
      if (at[c] < 0) (void)rs[LogFields[c]];  // the engine's error for a missing column
    for (; !rs.EOF_(); rs.MoveNext()) {
      // Tested before a further row is stored, so a log of exactly 20000 rows is complete and only
      // a 20001st sets `truncated`.
      if (static_cast<int>(out.rows.size()) >= LogRowLimit) {
        out.truncated = true;
        break;
      }
      LogRow row;
      // Text read in place; other values (the number, Null) through their Variant.
      for (int c = 0; c < LogColumns; ++c) {
        std::string_view text;
        row[c] = rs[at[c]].viewText(text) ? vb::Trim(text) : vb::Trim(shared::textOf(rs[at[c]].Value()));
      }
      out.rows.push_back(std::move(row));
      if (progress && progress->step) progress->step(static_cast<long>(out.rows.size()) + 1);
    }
  });
}

std::string logCellText(int col, const std::string& stored) {
  // A quantity of 5 shows as "5.0", a cost of 2.5 as "2.50"; the # places appear only when needed.
  // Text that is not numeric is shown as stored.
  const char* mask = col == 10 ? "0.0##" : (col >= 13 && col <= 15 ? "0.00#" : nullptr);
  if (mask) {
    if (stored.empty() || !vb::IsNumeric(vb::Variant(stored))) return stored;
    return vb::Format(vb::Variant(vb::CDbl(vb::Variant(stored))), mask);
  }
  if (col == 1) {
    // Stored dates are read month first whatever the host's setting; DateFormat decides only how
    // they are shown. Text that is no date stays as it is.
    const auto date = vb::parseDate(stored, true);
    if (!date) return stored;
    return vb::Format(vb::Variant(*date), host::ctx().DateFormat);
  }
  return stored;
}

namespace {

// The live row of a transaction in the shape readLog gives it: each column trimmed, Null as "".
std::string shownRowQuery() {
  // Built from LogFields so that the values come in the order of LogRow; trimming and Nz must
  // match what readLog does, or an unchanged row would compare as changed.
  std::string columns;
  for (const char* field : LogFields)
    columns += std::string(columns.empty() ? "" : ", ") + "Trim(Nz(" + field + ", ''))";
  return "Select " + columns + " from Trans where txID = ?";
}

}  // namespace

TransactionDelete deleteTransaction(const LogRow& shown) {
  const double txID = vb::valOfPrefixed(shown[0]);
  const std::vector<std::vector<vb::Variant>> asShown{std::vector<vb::Variant>(shown.begin(), shown.end())};
  bool changed = false;
  const bool done =
      host::runDataRoutine({.code = "VM188",
                            .title = "Could not delete transaction",
                            .message = "Could not delete transaction.",
                            .retry = host::Retry::Immediate,
                            .boxCode = "VM188",
                            .boxTitle = "Update Failed"},
                           [&] {
                             dao::Database db = openLiveLog();
                             // A transaction that has left the live log gives no rows, which
                             // differs from the one row expected, so a removal counts as a change
                             // and nothing is deleted.
                             changed = !shared::LoadedRows::read(db, shownRowQuery(), {txID}).sameAs(asShown);
                             if (!changed) db.Execute("Delete * from Trans where TxID = ?", {txID});
                           });
  // Failure is tested first, because `changed` says nothing reliable when the routine broke off.
  if (!done) return TransactionDelete::Failed;
  return changed ? TransactionDelete::ChangedMeanwhile : TransactionDelete::Done;
}

bool resetTransactionLog() {
  return host::runDataRoutine({.code = "VM187",
                               .title = "Reset Transaction Log Failed",
                               .message = "Could not reset transaction log.",
                               .retry = host::Retry::Immediate,
                               .boxCode = "VM187",
                               .boxTitle = "Update Failed"},
                              [&] { openLiveLog().Execute("Delete * from Trans"); });
}

bool loadItemEntries(std::vector<std::pair<std::string, std::string>>& entries) {
  return host::runDataRoutine({"VM186", "Retrieval Error", "Could not retrieve data from database."},
                              [&] { entries = shared::readItemEntries(); });
}

}  // namespace history
