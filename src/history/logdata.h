// The transaction log's data routines: the statement the log window runs (the caller's query
// with the window's type and date filters, newest first), the reading of its rows from the live
// log or an archive file, the deletion of one transaction or of all, and the item list of the
// adjustment shortcut.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dao/dao.h"

namespace history {

constexpr int LogColumns = 19;
constexpr int LogRowLimit = 20000;

// The columns of Trans in the grid's order.
extern const std::array<const char*, LogColumns> LogFields;
// The grid's headings.
extern const std::array<const char*, LogColumns> LogHeadings;

// The filters of the log window: the applied type list ("'CHECK-IN','TRANSFER'", blank for
// none), and the date range when "Filtered Dates" is chosen (dates in the host's format).
struct LogFilter {
  std::string typeList;
  bool filteredDates = false;
  std::string fromDate, toDate;
};

struct LogStatement {
  std::string sql;
  dao::Params params;
};

// The caller's query with the filters and " Order by txID desc". The type names and the dates are
// bound, never pasted into the text.
LogStatement buildLogStatement(const std::string& query, const LogFilter& filter, bool monthFirst);

// The type names of an applied type list, without their quotes.
std::vector<std::string> typeNames(const std::string& typeList);

using LogRow = std::array<std::string, LogColumns>;  // stored texts, trimmed, Null as ""

// How a display reports its progress (the administration window's bar); unset members are skipped.
struct LogProgress {
  std::function<void(long maximum)> start;
  std::function<void(long value)> step;
};

struct LogRead {
  std::vector<LogRow> rows;  // of the last attempt
  bool truncated = false;    // more rows than LogRowLimit
};

// The file the log window reads: the archive when `archivePath` is not blank, else gXact.mdb of
// the data folder.
dao::Database openLogFile(const std::string& archivePath);

// Reads at most LogRowLimit rows under the retry convention (VM118). False after the report.
bool readLog(const LogStatement& statement, const std::string& archivePath, const LogProgress* progress,
             LogRead& out);

// The text a grid cell shows for a stored value of column `col`.
std::string logCellText(int col, const std::string& stored);

enum class TransactionDelete {
  Done,
  ChangedMeanwhile,  // the live row is no longer as shown (removed, archived, changed): kept as it is
  Failed,            // reported
};
// Deletes the live transaction `shown` (a row as readLog read it) while the live log still holds
// it as read (VM188): one attempt, reported at once.
TransactionDelete deleteTransaction(const LogRow& shown);
// Deletes every live transaction (VM187): one attempt, reported at once. False after the report.
bool resetTransactionLog();

// Every item (trimmed, upper case) with its entry "ITEM: DESCRIPTION", upper case (VM186 under the
// retry convention). False after the report.
bool loadItemEntries(std::vector<std::pair<std::string, std::string>>& entries);

}  // namespace history
