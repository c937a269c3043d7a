#include "support/iofaults.h"

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace iofaults {

namespace {

struct State {
  Kind kind = Kind::Write;
  int target = 0;  // 0: nothing armed
  bool met = false;
  int seen[4] = {};
  Kind exitKind = Kind::Write;
  int exitTarget = 0;  // 0: the process does not end
};
State state;
std::mutex guard;
// The delay of each read and write, and how many have waited (kept apart from the faults' state:
// arm() and disarm() leave them).
std::atomic<int> stallMs = 0;
std::atomic<int> stalls = 0;
// The action waiting for the next operation of its kind (atNext).
Kind actionKind = Kind::Write;
std::function<void()> action;

void stall() {
  const int ms = stallMs;
  if (ms <= 0) return;
  ++stalls;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

sqlite3_vfs* base = nullptr;
sqlite3_vfs layer{};
sqlite3_io_methods methods{};

// A file of the layer: its own header, then the real file of the base file system.
struct File {
  sqlite3_file header;
  sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
File* of(sqlite3_file* f) {
  return reinterpret_cast<File*>(f);
}

// Counts an operation of `kind`; true when it is the one to fail.
bool hit(Kind kind) {
  std::function<void()> now;
  {
    std::lock_guard lock(guard);
    if (action && actionKind == kind) now = std::exchange(action, {});
  }
  if (now) now();
  std::lock_guard lock(guard);
  const int n = ++state.seen[static_cast<int>(kind)];
  if (state.exitTarget != 0 && state.exitKind == kind && n == state.exitTarget) ::_exit(9);
  if (state.target == 0 || state.kind != kind || n != state.target) return false;
  state.met = true;
  return true;
}

bool journal(const char* name) {
  const std::size_t n = name ? std::strlen(name) : 0;
  if (n > 8 && std::strcmp(name + n - 8, "-journal") == 0) return true;
  // A super-journal: "-mj", six hex digits, "9", two more.
  return n > 12 && std::strncmp(name + n - 12, "-mj", 3) == 0 && name[n - 3] == '9';
}

int xClose(sqlite3_file* f) {
  sqlite3_file* real = of(f)->real();
  const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
  f->pMethods = nullptr;
  return rc;
}
int xRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
  stall();
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xRead(real, buf, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
  stall();
  sqlite3_file* real = of(f)->real();
  if (hit(Kind::Write)) return SQLITE_IOERR_WRITE;
  if (hit(Kind::Full)) {
    if (amount / 2 > 0) real->pMethods->xWrite(real, buf, amount / 2, offset);
    return SQLITE_FULL;
  }
  return real->pMethods->xWrite(real, buf, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xTruncate(real, size);
}
// A sync that does not fail returns at once: nothing of a test outlives a crash of the machine,
// and waiting for the disk at each of the many commits of a fault loop would make it slow.
int xSync(sqlite3_file*, int) {
  return hit(Kind::Sync) ? SQLITE_IOERR_FSYNC : SQLITE_OK;
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xFileSize(real, size);
}
int xLock(sqlite3_file* f, int level) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xLock(real, level);
}
int xUnlock(sqlite3_file* f, int level) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xUnlock(real, level);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xCheckReservedLock(real, out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xFileControl(real, op, arg);
}
int xSectorSize(sqlite3_file* f) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xSectorSize(real);
}
int xDeviceCharacteristics(sqlite3_file* f) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xDeviceCharacteristics(real);
}

// The WAL's shared memory, as the base file system keeps it: a file in WAL mode is read and
// written through the layer as any other.
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xShmMap(real, page, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xShmLock(real, offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
  sqlite3_file* real = of(f)->real();
  real->pMethods->xShmBarrier(real);
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
  sqlite3_file* real = of(f)->real();
  return real->pMethods->xShmUnmap(real, deleteFlag);
}

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  sqlite3_file* real = of(f)->real();
  std::memset(real, 0, static_cast<std::size_t>(base->szOsFile));
  const int rc = base->xOpen(base, name, real, flags, outFlags);
  f->pMethods = real->pMethods ? &methods : nullptr;
  return rc;
}

// A removal that asks for its folder's sync is the real removal followed by that sync, which
// counts as a sync (and, like the file's, returns at once when it does not fail).
int xDelete(sqlite3_vfs*, const char* name, int syncFolder) {
  if (journal(name) && hit(Kind::Unlink)) return SQLITE_IOERR_DELETE;
  const int rc = base->xDelete(base, name, 0);
  if (rc != SQLITE_OK || !(syncFolder & 1)) return rc;
  return hit(Kind::Sync) ? SQLITE_IOERR_DIR_FSYNC : SQLITE_OK;
}

}  // namespace

const char* name(Kind kind) {
  switch (kind) {
    case Kind::Write:
      return "write";
    case Kind::Full:
      return "full disk at write";
    case Kind::Sync:
      return "sync";
    case Kind::Unlink:
      return "journal removal";
  }
  return "";
}

void install() {
  static const bool installed = [] {
    base = sqlite3_vfs_find(nullptr);
    layer = *base;
    layer.zName = "iofaults";
    layer.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    layer.xOpen = xOpen;
    layer.xDelete = xDelete;
    methods.iVersion = 2;
    methods.xClose = xClose;
    methods.xRead = xRead;
    methods.xWrite = xWrite;
    methods.xTruncate = xTruncate;
    methods.xSync = xSync;
    methods.xFileSize = xFileSize;
    methods.xLock = xLock;
    methods.xUnlock = xUnlock;
    methods.xCheckReservedLock = xCheckReservedLock;
    methods.xFileControl = xFileControl;
    methods.xSectorSize = xSectorSize;
    methods.xDeviceCharacteristics = xDeviceCharacteristics;
    methods.xShmMap = xShmMap;
    methods.xShmLock = xShmLock;
    methods.xShmBarrier = xShmBarrier;
    methods.xShmUnmap = xShmUnmap;
    return sqlite3_vfs_register(&layer, 1) == SQLITE_OK;
  }();
  (void)installed;
}

void arm(Kind kind, int n) {
  std::lock_guard lock(guard);
  state = State{.kind = kind, .target = n};
}

void exitAt(Kind kind, int n) {
  std::lock_guard lock(guard);
  state = State{.exitKind = kind, .exitTarget = n};
}

void atNext(Kind kind, std::function<void()> next) {
  std::lock_guard lock(guard);
  actionKind = kind;
  action = std::move(next);
}

void disarm() {
  std::lock_guard lock(guard);
  state = State{};
  action = {};
}

bool met() {
  std::lock_guard lock(guard);
  return state.met;
}

int seen(Kind kind) {
  std::lock_guard lock(guard);
  return state.seen[static_cast<int>(kind)];
}

void stallEach(int ms) {
  stalls = 0;
  stallMs = ms;
}

int stalled() {
  return stalls;
}

std::string Fault::label() const {
  return std::string(name(kind)) + " " + std::to_string(n);
}

void arm(const Fault& fault) {
  arm(fault.kind, fault.n);
}

void eachFault(const std::function<void(const Fault&)>& attempt,
               const std::function<void(const Fault&)>& check) {
  for (Kind kind : {Kind::Write, Kind::Full, Kind::Sync, Kind::Unlink}) {
    // A bound far above any operation's count, so that a fault that is met every time cannot
    // keep the loop going.
    for (int n = 1; n <= 5000; ++n) {
      const Fault fault{kind, n};
      attempt(fault);
      const bool wasMet = met();
      disarm();
      check(fault);
      if (!wasMet) break;
    }
  }
}

}  // namespace iofaults
