// The generated site every benchmark runs on: the demo site (host profile, host databases, the
// sibling add-ins' files) grown to the size of a site with years of history.
//
//   100,000 items P-100000 ... P-199999 in eight item types, each with three lots of 1.0 in the
//   warehouses MAIN, EAST and WEST (50 stock locations BIN0 ... BIN49 each), every tenth item
//   associated with equipment EQ-0 ... EQ-199;
//   1,000,000 log rows, 256 a day from 01/01/2016 on (so the first 128 days hold 32,768 rows),
//   every 40th row on HotItem so that its history alone overflows the log window;
//   2,000 open work orders WO-00000 ... WO-01999 with ten reservations each (20,000), their
//   parts each held in one lot;
//   the engines' own items: ENGINE-OUT with 20 lots at MAIN/OUT20, ENGINE-XFER with 20 lots at
//   MAIN/XFER, and the work order WO-BENCH reserving 20 items WO-PART-00 ... WO-PART-19 that
//   hold plenty in one lot each.
#pragma once

#include <string>

namespace benchsite {

constexpr int Items = 100000;
constexpr int LogRows = 1000000;
constexpr int LogRowsPerDay = 256;
constexpr int WorkOrders = 2000;
constexpr int ReservationsPerOrder = 10;
constexpr const char* HotItem = "P-100007";
constexpr const char* Warehouses[] = {"MAIN", "EAST", "WEST"};
constexpr const char* ItemTypes[] = {"BEARING", "BELT", "FILTER", "GASKET", "MOTOR", "PUMP", "SEAL", "VALVE"};

struct Site {
  std::string root;     // the site folder (host-profile.ini)
  std::string program;  // root/program
  std::string data;     // root/data
};

// The site of this process, generated on first use in a per-process temporary folder, removed at
// exit. The host context points at it (DataPath, ProgramPath, user, date format) and is set
// again by every call.
const Site& site();

// "MM/DD/YYYY" of the log's day `day` (0 is 01/01/2016).
std::string logDate(int day);

// Copies a data file of the site (as the generator left it) over the live one, for benchmarks
// that change it; saved the first time it is named.
void saveDataFile(const std::string& name);
void restoreDataFile(const std::string& name);

// The main of a benchmark program: the application (offscreen unless QT_QPA_PLATFORM is set), the
// benchmarks run, the windows destroyed.
int runBenchmarks(int argc, char** argv);

}  // namespace benchsite
