// Rows stored together with a movement that an engine books: a caller that books through an
// engine and must know later whether the movement was stored (an import that marks its source
// only after the booking) has its own row written inside the movement's transaction, so that the
// two are kept or lost together.
//
// Usage:
//   {
//     const shared::WithMovement record([&] { db.Execute("Insert into ...", {...}); });
//     stock::ProcessCheckOut(3);  // the row commits with the check-out, or neither does
//   }
#pragma once

#include <functional>

namespace shared {

// For its lifetime, every attempt of an engine that writes a movement also runs `write` before
// it commits; an attempt that is refused, fails or rolls back takes the write back with it. With
// `allowed`, each attempt first asks it, inside the attempt's transaction and before anything is
// written: false refuses the movement quietly, as a refusal without a box.
class WithMovement {
 public:
  explicit WithMovement(std::function<void()> write, std::function<bool()> allowed = {});
  ~WithMovement();
  WithMovement(const WithMovement&) = delete;
  WithMovement& operator=(const WithMovement&) = delete;

 private:
  std::function<void()> previous_;
  std::function<bool()> previousAllowed_;
};

// Called by an engine at the start of its attempt: false when the caller refuses the movement.
bool movementAllowed();
// Called by an engine inside its attempt once the movement is written: runs the write set by
// WithMovement, if any.
void movementWritten();

}  // namespace shared
