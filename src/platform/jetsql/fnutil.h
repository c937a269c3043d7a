// Helpers of the SQL functions: SQLite values as the runtime's Variants and back, and the
// engine's errors raised from inside SQLite.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>
#include <string_view>

#include "vb/variant.h"

namespace jetsql::fn {

inline bool isNull(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_NULL;
}

inline std::string_view rawText(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return {reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v))};
}

struct Args {
  static constexpr int kMax = 6;
  vb::Variant v[kMax];
  int n = 0;
  const vb::Variant& operator[](int i) const { return v[i]; }
};

// NULL -> Null, INTEGER -> Long (Double beyond 32 bits), REAL -> Double, TEXT -> String.
vb::Variant arg(sqlite3_value* v);
// Booleans as -1/0, dates as their serial, whole numbers as INTEGER.
void result(sqlite3_context* c, const vb::Variant& v);
// Raises the engine's error: the message carries the number for functionError().
void fail(sqlite3_context* c, int number, const std::string& description);
// Runs a function body, turning the runtime's errors into the engine's.
void guarded(sqlite3_context* c, const std::function<vb::Variant()>& body);

void registerTextFunctions(sqlite3* db);

}  // namespace jetsql::fn
