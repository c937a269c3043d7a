#include "shared/logcalendar.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dao/dao.h"
#include "dao/files.h"
#include "host/hostlog.h"
#include "shared/formatmemo.h"
#include "vb/convert.h"
#include "vb/dates.h"

namespace shared {

namespace {

// A step of the dates from one row to the next. `lead`: the days by which the clock that dated
// the earlier row stood ahead of the log's calendar (behind when negative), as far as the steps
// tell.
struct Step {
  double counted;
  double lead;
  bool jump = false;  // counted as no time
};

constexpr double MadeUpLagDays = 300;

Step stepOf(double days, double lead) {
  if (std::abs(days) <= OrdinaryGapDays) {
    // A clock a few weeks or months behind the calendar makes up its lag before its steps count:
    // steps back and forth between clocks set apart count their days once, not at every round. A
    // lag of more than ten months is a clock put right after a wrong year, or a flat battery: its
    // days count as they come.
    if (lead < 0 && lead > -MadeUpLagDays && days > 0) {
      const double made = std::min(days, -lead);
      return {days - made, lead + made};
    }
    return {days, lead};
  }
  if (lead != 0 && std::abs(days + lead) <= OrdinaryGapDays) return {days + lead, 0};  // back again
  return {0, lead + days, true};
}

// The day of a stored xDate ("MM/DD/YYYY"); nullopt for any other text.
std::optional<double> dayOf(std::string_view text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  int parts[3] = {0, 0, 0};
  constexpr int from[3] = {0, 3, 6}, length[3] = {2, 2, 4};
  for (int p = 0; p < 3; ++p)
    for (int i = from[p]; i < from[p] + length[p]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  const int month = parts[0], day = parts[1], year = parts[2];
  if (month < 1 || month > 12 || day < 1 || day > 31 || year < 100) return std::nullopt;
  return vb::DateSerial(year, month, day).serial;
}

// What this process read of one log file, up to the row numbered `lastTx`. The rows are numbered
// on from the highest number the file ever had, so the rows added since, by any program, are the
// ones numbered above it; the purge only ever removes rows before a number, which leaves the
// steps after it as they were.
struct Calendar {
  double lastTx = 0;               // 0: nothing read
  std::string lastDate, lastTime;  // that row as read, to know the file again
  std::optional<double> lastDay;   // the day of the newest dated row
  double reckoned = 0;             // its day on the log's calendar (0 at the first dated row)
  double lead = 0;                 // of the clock that dated it
  // Each row whose day on the log's calendar passed every earlier row's: (number, that day).
  std::vector<std::pair<double, double>> rises;
  double purgedFrom = 0;  // the dated rows numbered below this one are gone

  void add(double txID, double day) {
    if (lastDay) {
      const Step step = stepOf(day - *lastDay, lead);
      reckoned += step.counted;
      lead = step.lead;
    }
    lastDay = day;
    if (rises.empty() || reckoned > rises.back().second) rises.emplace_back(txID, reckoned);
  }
};

// By the log file as found on disk (two sites' folders may differ only in case).
std::map<std::string, Calendar>& calendars() {
  static std::map<std::string, Calendar> known;
  return known;
}

// Reads on from the row read last, which must still be there as it was read (else false: the
// file is another one, say a backup put back, and is read whole again).
bool readOn(dao::Database& db, Calendar& cal) {
  dao::Recordset rs = db.OpenRecordset("Select txID, xDate, xTime from Trans where txID >= ? order by txID",
                                       {cal.lastTx}, dao::RecordsetType::ForwardOnly);
  bool first = cal.lastTx > 0;
  std::optional<std::string> dateText;  // of the last dated row, with its day
  double day = 0;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const double txID = vb::CDbl(rs[0].Value());
    std::string_view date, time;
    if (!rs[1].viewText(date)) date = {};
    if (!rs[2].viewText(time)) time = {};
    if (first) {
      if (txID != cal.lastTx || date != cal.lastDate || time != cal.lastTime) return false;
      first = false;
      continue;
    }
    if (dateText != date) {
      if (const std::optional<double> read = dayOf(date)) {
        dateText = date;
        day = *read;
      }
    }
    if (dateText == date) cal.add(txID, day);
    cal.lastTx = txID;
    cal.lastDate = date;
    cal.lastTime = time;
  }
  return !first;
}

}  // namespace

void keepLogToRetention(dao::Database& db, std::int32_t days, bool purge) {
  const std::string log = dao::resolvePath(db.Name());
  Calendar cal = calendars()[log];
  if (!readOn(db, cal)) {
    cal = Calendar{};
    readOn(db, cal);
  }
  if (cal.lastDay) {
    const double today = vb::Date().serial;
    const double ahead = today - *cal.lastDay;
    const Step now = stepOf(ahead, cal.lead);
    if (now.jump && ahead > 0) {
      static FormatMemo shown("mm/dd/yyyy");
      const std::string line =
          "WARNING: WriteTransLog : The clock reads " + shown.text(vb::DateTime{today}) + ", " +
          vb::CStr(vb::Variant(ahead)) + " days after the transaction log's newest row (" +
          shown.text(vb::DateTime{*cal.lastDay}) +
          "); those days do not age the rows written before, so the retention period keeps them longer.";
      dao::AfterCommit([line] { host::WriteHostLog(line); });
    }
    if (purge) {
      // Every dated row before the first that is younger than the retention goes.
      const double cut = cal.reckoned + now.counted - days;
      const auto younger = std::upper_bound(cal.rises.begin(), cal.rises.end(), cut,
                                            [](double c, const auto& rise) { return c < rise.second; });
      const double keepFrom = younger == cal.rises.end() ? cal.lastTx + 1 : younger->first;
      if (keepFrom > cal.purgedFrom) {
        db.Execute("Delete * from Trans where txID >= ? and txID < ? and xDate Like '##/##/####'",
                   {cal.purgedFrom, keepFrom});
        cal.purgedFrom = keepFrom;
        // The last rise among the rows gone stays: the highest day they reached.
        const auto kept = std::lower_bound(cal.rises.begin(), cal.rises.end(), keepFrom,
                                           [](const auto& rise, double tx) { return rise.first < tx; });
        if (kept != cal.rises.begin()) cal.rises.erase(cal.rises.begin(), std::prev(kept));
      }
    }
  }
  dao::AfterCommit([log, cal] { calendars()[log] = cal; });
}

void forgetLogCalendars() {
  calendars().clear();
}

}  // namespace shared
