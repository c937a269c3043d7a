// A value of any of the runtime's types, as recordset fields, collections and host calls hand
// them over: Empty, Null, Boolean (True is -1), Byte, Integer (16-bit), Long, Single, Double,
// Currency (fixed point, four decimals), Date (days since 30 Dec 1899, time as the fraction) and
// String (UTF-8).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace vb {

enum class VarType { Empty, Null, Boolean, Byte, Integer, Long, Single, Double, Currency, Date, String };

struct Currency {
  std::int64_t scaled = 0;  // value * 10000
  friend bool operator==(const Currency&, const Currency&) = default;
};

struct DateTime {
  double serial = 0;  // days since 1899-12-30; the fraction is the time of day
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

struct NullValue {
  friend bool operator==(const NullValue&, const NullValue&) = default;
};

class Variant {
 public:
  Variant() = default;  // Empty
  Variant(NullValue) : v_(NullValue{}) {}
  Variant(bool b) : v_(b) {}
  Variant(std::uint8_t b) : v_(b) {}
  Variant(std::int16_t i) : v_(i) {}
  Variant(int i) : v_(static_cast<std::int32_t>(i)) {}  // Long
  Variant(float f) : v_(f) {}
  Variant(double d) : v_(d) {}
  Variant(Currency c) : v_(c) {}
  Variant(DateTime d) : v_(d) {}
  Variant(std::string s) : v_(std::move(s)) {}
  Variant(const char* s) : v_(std::string(s)) {}

  static Variant null() { return Variant(NullValue{}); }

  VarType type() const { return static_cast<VarType>(v_.index()); }
  bool isNull() const { return type() == VarType::Null; }
  bool isEmpty() const { return type() == VarType::Empty; }
  bool isString() const { return type() == VarType::String; }
  bool isNumeric() const;  // Boolean, Byte, Integer, Long, Single, Double, Currency

  // Raw access; the caller has checked type(). Conversions live in convert.h.
  bool asBool() const { return std::get<bool>(v_); }
  std::uint8_t asByte() const { return std::get<std::uint8_t>(v_); }
  std::int16_t asInteger() const { return std::get<std::int16_t>(v_); }
  std::int32_t asLong() const { return std::get<std::int32_t>(v_); }
  float asSingle() const { return std::get<float>(v_); }
  double asDouble() const { return std::get<double>(v_); }
  Currency asCurrency() const { return std::get<Currency>(v_); }
  DateTime asDate() const { return std::get<DateTime>(v_); }
  const std::string& asString() const { return std::get<std::string>(v_); }

  // The value as a double for numeric types (Boolean gives -1/0, Date its serial); 0 otherwise.
  double numeric() const;

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  std::variant<std::monostate, NullValue, bool, std::uint8_t, std::int16_t, std::int32_t, float, double,
               Currency, DateTime, std::string>
      v_;
};

}  // namespace vb
