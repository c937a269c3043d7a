// The stock engines on the generated site (support/benchsite.h), each with its durable commit:
// a check-out spread over 20 lots, a transfer of a quantity spread over 20 lots, the move of
// everything an item holds at one location (20 lots), and the consumption of a work order of 20
// lines. Beside them the floor of this machine: the durable commit of raw SQLite, of one file and
// of two attached files in one transaction (the engines write the item file and the log file).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "dao/dao.h"
#include "host/context.h"
#include "host/options.h"
#include "host/settings.h"
#include "shared/logcalendar.h"
#include "stock/checkout.h"
#include "stock/enginestate.h"
#include "stock/frmInvOut.h"
#include "stock/frmLocXfer.h"
#include "stock/transfer.h"
#include "support/benchsite.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/lists.h"
#include "ui/msgbox.h"
#include "vb/dates.h"
#include "workorders/consume.h"

namespace {

dao::Database items() {
  return dao::OpenDatabase(benchsite::site().data + "\\gTalm.mdb", false, false, dao::connectString());
}

// The item's lots at MAIN, replaced by `lots` lots of 1.0 at `loc` (and an empty row at `target`
// when given). Called with the timing paused.
void resetLots(const std::string& item, const std::string& loc, int lots, const std::string& target = "") {
  dao::Database db = items();
  dao::BeginTrans();
  db.Execute("Delete * from Inventory where Item = ?", {item});
  for (int l = 0; l < lots; ++l)
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost, ReOrderPT, "
        "ReOrderQty, "
        "MaxQty) values (?, 'MAIN', ?, '1.0', ?, '3.00', '0.0', '0.0', '100000.0')",
        {item, loc, "01/" + std::string(l < 9 ? "0" : "") + std::to_string(l + 1) + "/2025 08:00:00 AM"});
  if (!target.empty())
    db.Execute(
        "Insert into Inventory (Item, Warehouse, StockLoc, Quantity, DateReceived, Cost, ReOrderPT, "
        "ReOrderQty, "
        "MaxQty) values (?, 'MAIN', ?, '0.0', '02/01/2025 08:00:00 AM', '3.00', '0.0', '0.0', '100000.0')",
        {item, target});
  dao::CommitTrans();
}

// Receipts close as soon as they are shown; boxes take their default answer.
struct Scripts {
  ui::BoxScript boxes;
  ui::ModalScript modals;
  Scripts() {
    for (const char* receipt : {"frmOutSuccess", "frmLXSuccess"})
      modals.on(receipt, [](ui::Form& f) { f.Unload(); });
  }
};

// What the engine said when it refused: its last box, or the last error.
std::string refusal(const Scripts& scripts) {
  const auto& shown = scripts.boxes.transcript();
  return shown.empty() ? "refused: " + host::ctx().LastError
                       : "refused: " + shown.back().title + ": " + shown.back().prompt;
}

void pick(ui::Form& w, const char* list, const std::string& entry) {
  w.combo(list).Clear();
  w.combo(list).AddItem(entry);
  w.combo(list).setListIndex(0);
}

// The engines run from their windows, filled outside the timing (a pick in a list runs its own
// handlers).
// `retentionDays`: the log's retention period during the check-out (the site keeps every row);
// `each`: each check-out is the first of its day in the process, as though the cut-off had moved
// on since the one before (the retention period is one day longer each time), or the first of a
// new process, which has read nothing of the log yet.
enum class First { None, OfDay, OfProcess };
void checkOut20Lots(benchmark::State& state, std::int32_t retentionDays, First each = First::None) {
  Scripts scripts;
  const auto prepare = [&] {
    resetLots("ENGINE-OUT", "OUT20", 20);
    host::settings().TransLogDays = each == First::OfDay ? retentionDays++ : retentionDays;
    if (each == First::OfProcess) shared::forgetLogCalendars();
    stock::frmInvOut& w = ui::form<stock::frmInvOut>();
    w.text("Text2").setText("ENGINE-OUT");
    w.text("txtStockMethod").setText("FIFO");
    pick(w, "Combo1", "MAIN");
    w.combo("Combo2").setText("OUT20");
    w.text("Text1").setText("19.5");
    w.text("txtWO").setText("");
    w.text("txtOutNotes").setText("bench");
  };
  // The day's first movement of the process, outside the timing.
  prepare();
  if (stock::ProcessCheckOut(0) != 0) state.SkipWithError(refusal(scripts).c_str());
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    state.ResumeTiming();
    if (stock::ProcessCheckOut(0) != 0) {
      state.SkipWithError(refusal(scripts).c_str());
      break;
    }
  }
  state.counters["boxes"] = static_cast<double>(scripts.boxes.transcript().size());
}

void BM_CheckOut20Lots(benchmark::State& state) {
  benchsite::site();
  checkOut20Lots(state, host::settings().TransLogDays);
}
BENCHMARK(BM_CheckOut20Lots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The same under a retention period that reaches back just before the log's first day, as on a
// site whose log holds no row past its retention: the check-out's log rows look for old rows to
// purge among the rows added since the process last cleared the log for the day's cut-off.
void BM_CheckOut20LotsUnderRetention(benchmark::State& state) {
  benchsite::site();
  checkOut20Lots(state,
                 static_cast<std::int32_t>(vb::DateDiff("d", vb::DateSerial(2015, 12, 31), vb::Date())));
  benchsite::site();  // the site's own context again, its retention included
}
BENCHMARK(BM_CheckOut20LotsUnderRetention)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// The first check-out of a day in a process under that retention.
void BM_CheckOut20LotsUnderRetentionFirstOfDay(benchmark::State& state) {
  benchsite::site();
  checkOut20Lots(state,
                 static_cast<std::int32_t>(vb::DateDiff("d", vb::DateSerial(2015, 12, 31), vb::Date())),
                 First::OfDay);
  benchsite::site();
}
BENCHMARK(BM_CheckOut20LotsUnderRetentionFirstOfDay)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

// The first check-out of a process under that retention: it reads the whole log of 1,000,000 rows
// once.
void BM_CheckOut20LotsUnderRetentionFirstOfProcess(benchmark::State& state) {
  benchsite::site();
  checkOut20Lots(state,
                 static_cast<std::int32_t>(vb::DateDiff("d", vb::DateSerial(2015, 12, 31), vb::Date())),
                 First::OfProcess);
  benchsite::site();
}
BENCHMARK(BM_CheckOut20LotsUnderRetentionFirstOfProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

void transfer(benchmark::State& state, const std::string& item, const std::string& from,
              const std::string& to, bool move) {
  benchsite::site();
  Scripts scripts;
  for (auto _ : state) {
    state.PauseTiming();
    resetLots(item, from, 20, move ? "" : to);
    stock::frmLocXfer& w = ui::form<stock::frmLocXfer>();
    w.check("chkMove").setValue(move ? 1 : 0);
    pick(w, "Combo5", item + ": BENCH " + item);
    pick(w, "Combo1", "MAIN");
    pick(w, "Combo2", from);
    pick(w, "Combo3", "MAIN");
    pick(w, "Combo4", to);
    w.text("Text1").setText(move ? "" : "19.5");
    w.text("txtXFERNotes").setText("bench");
    state.ResumeTiming();
    if (move)
      stock::ProcessLocationMove();
    else
      stock::ProcessLocationTransfer();
    if (!scripts.boxes.transcript().empty()) {
      state.SkipWithError(refusal(scripts).c_str());
      break;
    }
  }
  state.counters["boxes"] = static_cast<double>(scripts.boxes.transcript().size());
}

void BM_Transfer20Lots(benchmark::State& state) {
  transfer(state, "ENGINE-XFER", "XFER", "XFER-TO", false);
}
BENCHMARK(BM_Transfer20Lots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

void BM_MoveLocation20Lots(benchmark::State& state) {
  transfer(state, "ENGINE-MOVE", "MOVE-A", "MOVE-B", true);
}
BENCHMARK(BM_MoveLocation20Lots)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// The lots drawn are logged and lowered; the booking into the maintenance add-in is left out (its
// sibling is not on a bus here), as with the standard-cost option.
void BM_ConsumeWorkOrder20Lines(benchmark::State& state) {
  benchsite::site();
  Scripts scripts;
  host::options().WOStdCostFlag = "1";
  for (auto _ : state)
    if (!workorders::ConsumeWOParts("WO-BENCH")) {
      state.SkipWithError(refusal(scripts).c_str());
      break;
    }
  state.counters["boxes"] = static_cast<double>(scripts.boxes.transcript().size());
}
BENCHMARK(BM_ConsumeWorkOrder20Lines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(50);

// ---- the floor: raw SQLite durable commits ----

sqlite3* rawFile(const std::string& path) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode = DELETE; CREATE TABLE IF NOT EXISTS t (a TEXT)", nullptr, nullptr,
               nullptr);
  return db;
}

// Files 1: one row into the connection's own file. Files 2: one row into each of two attached
// files, the main file untouched, as the data layer commits the item and log files together.
template <int Files>
void BM_RawDurableCommit(benchmark::State& state) {
  const std::string dir = benchsite::site().root + "/raw" + std::to_string(Files);
  std::filesystem::create_directories(dir);
  sqlite3* db = rawFile(dir + "/main.db");
  std::string sql = "BEGIN;";
  if (Files == 1) sql += " INSERT INTO main.t VALUES ('x');";
  for (int f = 1; Files > 1 && f <= Files; ++f) {
    const std::string name = "f" + std::to_string(f);
    sqlite3_close(rawFile(dir + "/" + name + ".db"));
    sqlite3_exec(db, ("ATTACH '" + dir + "/" + name + ".db' AS " + name).c_str(), nullptr, nullptr, nullptr);
    sql += " INSERT INTO " + name + ".t VALUES ('x');";
  }
  sql += " COMMIT";
  for (auto _ : state)
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) state.SkipWithError("failed");
  sqlite3_close(db);
}
BENCHMARK(BM_RawDurableCommit<1>)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawDurableCommit<2>)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return benchsite::runBenchmarks(argc, argv);
}
