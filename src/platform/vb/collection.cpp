/*
 * Keeps values and upper-cased keys in two parallel vectors, where one index means one item, so
 * Add and Remove change both at the same place. Key lookups go through indexOf, a linear scan
 * whose 0-based result the callers turn into an item, an answer or an error. Callers' positions
 * count from 1.
 */
#include "vb/collection.h"

#include "vb/error.h"
#include "vb/strings.h"

namespace vb {

long Collection::indexOf(std::string_view key) const {
  // Keyless items hold an empty key, which an empty search would otherwise match.
  if (key.empty()) return -1;
  const std::string wanted = UCase(key);
  for (std::size_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == wanted) return static_cast<long>(i);
  return -1;
}

void Collection::Add(Variant item, std::string_view key, long before, long after) {
  if (!key.empty() && indexOf(key) >= 0) throw RuntimeError(DuplicateKey);
  if ((before != 0 && after != 0) || before < 0 || after < 0 || before > Count() || after > Count())
    throw RuntimeError(InvalidProcedureCall);
  // With three items, before 2 gives offset 1, after 2 gives offset 2, and neither gives 3, the
  // end.
  const long at = before ? before - 1 : after ? after : Count();
  values_.insert(values_.begin() + at, std::move(item));
  keys_.insert(keys_.begin() + at, UCase(key));
}

const Variant& Collection::Item(long index) const {
  if (index < 1 || index > Count()) throw RuntimeError(SubscriptOutOfRange);
  return values_[static_cast<std::size_t>(index - 1)];
}

Variant& Collection::Item(long index) {
  if (index < 1 || index > Count()) throw RuntimeError(SubscriptOutOfRange);
  return values_[static_cast<std::size_t>(index - 1)];
}

const Variant& Collection::Item(std::string_view key) const {
  const long i = indexOf(key);
  if (i < 0) throw RuntimeError(InvalidProcedureCall);
  return values_[static_cast<std::size_t>(i)];
}

bool Collection::contains(std::string_view key) const {
  return indexOf(key) >= 0;
}

void Collection::Remove(long index) {
  if (index < 1 || index > Count()) throw RuntimeError(SubscriptOutOfRange);
  values_.erase(values_.begin() + (index - 1));
  keys_.erase(keys_.begin() + (index - 1));
}

void Collection::Remove(std::string_view key) {
  const long i = indexOf(key);
  if (i < 0) throw RuntimeError(InvalidProcedureCall);
  Remove(i + 1);
}

}  // namespace vb
