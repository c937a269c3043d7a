/*
 * Carries values between Variants, SQLite's storage classes and the Jet field types. coerce fits
 * an assigned value to a field's type or throws, bindVariant hands a Variant to a statement as
 * null, integer, real or text, and readValue rebuilds a Variant from a column's storage class and
 * declared type. numberOf is the numeric view that both coerce and bindVariant rest on. No state
 * is kept between calls.
 */
#include "dao/values.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "dao/errors.h"
#include "vb/convert.h"
#include "vb/dates.h"

namespace dao::detail {

namespace {

std::string trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

double roundEven(double d) {
  return std::nearbyint(d);
}

// Rounds before the range check, so for a Byte 255.4 is stored as 255 while 255.5 becomes 256 and
// throws 3349. The check must come before the casts, which are undefined for a value outside the
// target type.
vb::Variant integral(double d, double lo, double hi, DataType type) {
  double r = roundEven(d);
  if (r < lo || r > hi) throw jetError(3349, kSrcField);
  switch (type) {
    case DataType::Byte:
      return vb::Variant(static_cast<std::uint8_t>(r));
    case DataType::Integer:
      return vb::Variant(static_cast<std::int16_t>(r));
    default:
      return vb::Variant(static_cast<int>(r));
  }
}

}  // namespace

// True counts as -1, and Currency is scaled back from ten-thousandths: 125000 gives 12.5. A String
// gives nullopt even when it spells a number; coerce does that parsing itself.
std::optional<double> numberOf(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Boolean:
      return v.asBool() ? -1.0 : 0.0;
    case vb::VarType::Byte:
      return v.asByte();
    case vb::VarType::Integer:
      return v.asInteger();
    case vb::VarType::Long:
      return v.asLong();
    case vb::VarType::Single:
      return v.asSingle();
    case vb::VarType::Double:
      return v.asDouble();
    case vb::VarType::Currency:
      return static_cast<double>(v.asCurrency().scaled) / 10000.0;
    case vb::VarType::Date:
      return v.asDate().serial;
    default:
      return std::nullopt;
  }
}

// The default branch serves Single, Double, Currency and Date, for which numberOf has a value to
// dereference. Currency is bound as the plain amount, not the scaled integer, and readValue scales
// it up again.
void bindVariant(sqlite3_stmt* s, int index, const vb::Variant& v, bool keep) {
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      sqlite3_bind_null(s, index);
      break;
    case vb::VarType::Boolean:
      sqlite3_bind_int(s, index, v.asBool() ? -1 : 0);
      break;
    case vb::VarType::Byte:
      sqlite3_bind_int(s, index, v.asByte());
      break;
    case vb::VarType::Integer:
      sqlite3_bind_int(s, index, v.asInteger());
      break;
    case vb::VarType::Long:
      sqlite3_bind_int(s, index, v.asLong());
      break;
    case vb::VarType::String:
      // With SQLITE_STATIC SQLite keeps only the pointer, so the string must stay alive and
      // unchanged until the parameter is bound anew or the statement is finalized.
      sqlite3_bind_text(s, index, v.asString().data(), static_cast<int>(v.asString().size()),
                        keep ? SQLITE_STATIC : SQLITE_TRANSIENT);
      break;
    default:
      sqlite3_bind_double(s, index, *numberOf(v));
      break;
  }
}

vb::Variant readValue(sqlite3_stmt* s, int col, std::optional<DataType> type) {
  const int storage = sqlite3_column_type(s, col);
  if (storage == SQLITE_NULL) return vb::Variant::null();
  // The text is fetched before its byte count because fetching may convert the value, and the
  // count then refers to the converted form. The explicit length keeps embedded zero bytes.
  auto text = [&] {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(s, col)));
  };
  if (!type) {
    if (storage == SQLITE_INTEGER) {
      auto i = sqlite3_column_int64(s, col);
      // A Long has 32 bits, so a larger integer comes back as a Double: 2147483648 does,
      // 2147483647 does not.
      if (i >= std::numeric_limits<std::int32_t>::min() && i <= std::numeric_limits<std::int32_t>::max())
        return vb::Variant(static_cast<int>(i));
      return vb::Variant(static_cast<double>(i));
    }
    if (storage == SQLITE_FLOAT) return vb::Variant(sqlite3_column_double(s, col));
    return vb::Variant(text());
  }
  if (*type == DataType::Text || *type == DataType::Memo) return vb::Variant(text());
  // Returned as text before the numeric read below, which would turn a word such as 'abc' into 0.
  if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) return vb::Variant(text());  // a stray value
  const double d = sqlite3_column_double(s, col);
  switch (*type) {
    case DataType::Boolean:
      return vb::Variant(d != 0);
    case DataType::Byte:
      return vb::Variant(static_cast<std::uint8_t>(roundEven(d)));
    case DataType::Integer:
      return vb::Variant(static_cast<std::int16_t>(roundEven(d)));
    case DataType::Long:
      return vb::Variant(
          static_cast<int>(storage == SQLITE_INTEGER ? sqlite3_column_int64(s, col) : roundEven(d)));
    case DataType::Single:
      return vb::Variant(static_cast<float>(d));
    case DataType::Currency:
      // Rounds to four decimals, halves away from zero: 12.34567 becomes 123457, which is 12.3457.
      return vb::Variant(vb::Currency{static_cast<std::int64_t>(std::llround(d * 10000.0))});
    case DataType::Date:
      return vb::Variant(vb::DateTime{d});
    default:
      return vb::Variant(d);
  }
}

// Null and Empty leave first, text types next; everything else goes through one double that the
// switch at the end narrows to the type.
vb::Variant coerce(const vb::Variant& v, DataType type) {
  if (v.isNull() || v.isEmpty()) return vb::Variant::null();
  if (type == DataType::Text || type == DataType::Memo) {
    if (v.isString()) return v;
    if (v.type() == vb::VarType::Boolean) return vb::Variant(v.asBool() ? "True" : "False");
    return vb::Variant(vb::CStr(v));
  }
  std::optional<double> n = numberOf(v);
  if (!n && v.isString()) {
    // A number is tried first, so numeric text assigned to a Date is taken as its serial. Only
    // when that fails are a date, or the Boolean words in exactly this spelling, tried.
    n = vb::parseNumber(trim(v.asString()));
    if (!n && type == DataType::Date)
      if (auto d = vb::parseDate(v.asString())) n = d->serial;
    if (!n && type == DataType::Boolean) {
      const std::string t = trim(v.asString());
      if (t == "True" || t == "Yes" || t == "On") n = -1;
      if (t == "False" || t == "No" || t == "Off") n = 0;
    }
  }
  if (!n) throw jetError(3421, kSrcField);
  switch (type) {
    case DataType::Boolean:
      return vb::Variant(*n != 0);
    case DataType::Byte:
      return integral(*n, 0, 255, type);
    case DataType::Integer:
      return integral(*n, -32768, 32767, type);
    case DataType::Long:
      return integral(*n, -2147483648.0, 2147483647.0, type);
    case DataType::Single:
      return vb::Variant(static_cast<float>(*n));
    case DataType::Currency:
      return vb::Variant(vb::Currency{static_cast<std::int64_t>(std::llround(*n * 10000.0))});
    case DataType::Date:
      return vb::Variant(vb::DateTime{*n});
    default:
      return vb::Variant(*n);
  }
}

// Only Text uses textSize, with 0 or less meaning 255. The default of 8 covers Currency, Double
// and Date.
int typeSize(DataType type, int textSize) {
  switch (type) {
    case DataType::Boolean:
    case DataType::Byte:
      return 1;
    case DataType::Integer:
      return 2;
    case DataType::Long:
    case DataType::Single:
      return 4;
    case DataType::Text:
      return textSize > 0 ? textSize : 255;
    case DataType::Memo:
      return 0;
    default:
      return 8;
  }
}

// Strings, Null and Empty have no case of their own and are reported as Text.
DataType typeOfValue(const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Boolean:
      return DataType::Boolean;
    case vb::VarType::Byte:
      return DataType::Byte;
    case vb::VarType::Integer:
      return DataType::Integer;
    case vb::VarType::Long:
      return DataType::Long;
    case vb::VarType::Single:
      return DataType::Single;
    case vb::VarType::Double:
      return DataType::Double;
    case vb::VarType::Currency:
      return DataType::Currency;
    case vb::VarType::Date:
      return DataType::Date;
    default:
      return DataType::Text;
  }
}

}  // namespace dao::detail
