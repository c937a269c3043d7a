// Values between the runtime's Variant, SQLite storage and the Jet column types.
#pragma once

#include <optional>
#include <string>

#include "dao/types.h"
#include "vb/variant.h"

struct sqlite3_stmt;

namespace dao::detail {

// Binds a Variant: Null/Empty as NULL, Boolean as -1/0, Currency and Date as their number.
// `keep`: the value outlives the statement's use (no copy is made).
void bindVariant(sqlite3_stmt* s, int index, const vb::Variant& v, bool keep = false);

// Reads a column as the Variant that a field of `type` holds; without a type, by storage class.
vb::Variant readValue(sqlite3_stmt* s, int col, std::optional<DataType> type);

// Converts a value assigned to a field of `type` as the engine does (3421 when it cannot,
// 3349 when a number is out of the type's range). Null and Empty give Null.
vb::Variant coerce(const vb::Variant& v, DataType type);

// The byte size DAO reports for a field of `type` (Text: its character size).
int typeSize(DataType type, int textSize);

// The field type DAO reports for a value (expression columns).
DataType typeOfValue(const vb::Variant& v);

// The number a Variant holds, when it is numeric (Boolean, Date and Currency included).
std::optional<double> numberOf(const vb::Variant& v);

}  // namespace dao::detail
