// Real I/O faults under SQLite: a file layer installed as the default file system of the test
// process, beneath the engine's own, that makes the Nth write, sync or journal removal fail as the
// operating system would (nothing written, nothing removed, an error returned), or the disk fill up
// at the Nth write (what fits is written). SQLite then reacts as it does to the real failure. The
// layer also makes storage slow: every read and write late, as on a busy network share.
#pragma once

#include <functional>
#include <string>

namespace iofaults {

enum class Kind {
  Write,   // a write of a data file or a journal: an I/O error, nothing written
  Full,    // a write meets a full disk: half of it written, then SQLITE_FULL
  Sync,    // a sync of a file or, after a removal that asks for it, of its folder: an I/O error
  Unlink,  // the removal of a journal or super-journal: an I/O error, the file left in place
};
const char* name(Kind kind);

// Installs the layer as the default file system; call it before the first data file is opened
// (it is installed once; later calls do nothing).
void install();

// The Nth (from 1) operation of `kind` from now on fails; every later one succeeds.
void arm(Kind kind, int n);
// From now on the process ends at once (exit status 9) at the Nth (from 1) operation of `kind`,
// before it is carried out: a crash at that step, for a child process of a test.
void exitAt(Kind kind, int n);
// Runs `action` once, at the next operation of `kind`, before it is carried out: another
// program's step (a file put in a workbook's place) timed to a point of the operation under test.
void atNext(Kind kind, std::function<void()> action);
// No fault from now on, and no action waiting.
void disarm();
// Whether the armed fault has been met.
bool met();
// How many operations of `kind` the layer has seen since the last arm() or disarm().
int seen(Kind kind);

// From now on every read and write of a file (data file or journal) waits `ms` milliseconds before
// it is carried out; 0 ends the delay. Faults armed meanwhile stay armed.
void stallEach(int ms);
// How many reads and writes waited since the last stallEach().
int stalled();

// One fault of the loop below: the nth operation of a kind.
struct Fault {
  Kind kind;
  int n;
  std::string label() const;  // "sync 3", for traces
};
void arm(const Fault& fault);

// Runs an operation once with each fault in turn: for each kind, its 1st, 2nd, 3rd ... operation
// failing, until the operation completes without meeting the fault. `attempt` arms the fault
// (arm(fault)) where the operation starts and runs it; `check` runs after it with no fault armed.
void eachFault(const std::function<void(const Fault&)>& attempt,
               const std::function<void(const Fault&)>& check);

}  // namespace iofaults
