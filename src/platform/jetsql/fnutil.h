// Helpers of the SQL functions: reading arguments the way the runtime converts them and raising
// the engine's errors from inside SQLite.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace jetsql::fn {

inline bool isNull(sqlite3_value* v) {
  return sqlite3_value_type(v) == SQLITE_NULL;
}

inline std::string_view rawText(sqlite3_value* v) {
  const unsigned char* t = sqlite3_value_text(v);
  return {reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_value_bytes(v))};
}

// The runtime's text of a value (numbers without SQLite's trailing ".0").
std::string text(sqlite3_value* v);
// A number from a number or a numeric text; false for a text that is not a number.
bool number(sqlite3_value* v, double& out);
// A date serial from a number or a date text (read in MonthFirst order); false otherwise.
bool date(sqlite3_value* v, double& out);

// Raises the engine's error: the message carries the number for functionError().
void fail(sqlite3_context* c, int number, const char* description);
void typeMismatch(sqlite3_context* c);

void resultText(sqlite3_context* c, const std::string& s);
// A whole number as INTEGER, otherwise REAL.
void resultNumber(sqlite3_context* c, double d);

void registerTextFunctions(sqlite3* db);

}  // namespace jetsql::fn
