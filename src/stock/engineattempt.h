// How an engine books a movement: every check and write of the movement runs in one attempt of
// the retry convention, inside one transaction over every file it touches, so that a failure
// leaves nothing behind and a retry cannot book twice. Message boxes are never shown while that
// transaction is open: a refusal is shown after the attempt has ended, and a question the
// attempt needs answered stops it before it writes, is asked, and the attempt runs again with
// the answer.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "host/retry.h"
#include "ui/msgbox.h"

namespace stock {

struct Box {
  std::string text;
  std::string title;
  int style = ui::vbCritical;
};

// The boxes of one movement: questions already answered, the one the attempt is waiting for,
// and the refusal that ended it.
class EngineBoxes {
 public:
  // The answer to `box` when it was asked already; otherwise nullopt, and the attempt must end
  // at once (it has written nothing yet) so that the question is asked outside it.
  std::optional<ui::MsgBoxResult> ask(const Box& box);
  // Ends the movement with a refusal: `focus` runs after its box (none for a box without text).
  void refuse(const Box& box, std::function<void()> focus = {});
  bool refused() const { return refusal_.has_value(); }
  // The attempt of this run has been stopped by ask() or refuse().
  bool stopped() const { return pending_.has_value() || refusal_.has_value(); }

  // Runs the attempt under the retry convention until it ends without a pending question; false
  // after the failure report. Refusals are not shown here.
  bool run(const host::DataRoutine& routine, const std::function<void()>& attempt);
  // Shows the refusal and runs its focus; true when there was one.
  bool showRefusal();

 private:
  std::map<std::string, ui::MsgBoxResult> answers_;
  std::optional<Box> pending_;
  std::optional<Box> refusal_;
  std::function<void()> focus_;
};

// A savepoint inside the attempt's transaction: rolled back unless committed.
class Savepoint {
 public:
  Savepoint();
  ~Savepoint();
  Savepoint(const Savepoint&) = delete;
  Savepoint& operator=(const Savepoint&) = delete;
  void commit();
  void rollback();

 private:
  bool open_ = true;
};

}  // namespace stock
