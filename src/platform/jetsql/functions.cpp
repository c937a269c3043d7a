// The engine's scalar and aggregate functions registered on the connection, computed by the
// language runtime (vb) on the values SQLite hands over.
#include <cmath>
#include <cstdlib>
#include <random>

#include "jetsql/finance.h"
#include "jetsql/fnutil.h"
#include "jetsql/jetsql.h"
#include "vb/convert.h"
#include "vb/dates.h"
#include "vb/error.h"
#include "vb/format.h"
#include "vb/strings.h"

namespace jetsql {

// The setting lives in the runtime alone, so the setter and the getter cannot disagree.
void setMonthFirst(bool first) {
  vb::setMonthFirst(first);
}
bool monthFirst() {
  return vb::monthFirst();
}

// Undoes what fail() packs into SQLite's message: "jet:3464:Data type mismatch..." gives number
// 3464 and the text after the second colon. Messages of SQLite itself lack the prefix and give
// nullopt, which leaves them to the caller.
std::optional<dao::Error> functionError(const std::string& message) {
  if (message.rfind("jet:", 0) != 0) return std::nullopt;
  // The search starts behind the prefix and stops at the first colon, so a description may contain
  // colons of its own.
  size_t colon = message.find(':', 4);
  if (colon == std::string::npos) return std::nullopt;
  int number = std::atoi(message.c_str() + 4);
  return dao::Error("DAO.Database", number, message.substr(colon + 1));
}

namespace fn {

vb::Variant arg(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
      return vb::Variant::null();
    case SQLITE_INTEGER: {
      sqlite3_int64 i = sqlite3_value_int64(v);
      // 3000000000 does not fit a Long and goes over as a Double. The Long type matters later:
      // radixText picks its 16-bit form by it.
      if (i >= INT32_MIN && i <= INT32_MAX) return vb::Variant(static_cast<int>(i));
      return vb::Variant(static_cast<double>(i));
    }
    case SQLITE_FLOAT:
      return vb::Variant(sqlite3_value_double(v));
    default:
      // Blobs come here as well, their bytes read as text.
      return vb::Variant(std::string(rawText(v)));
  }
}

// Only sets the result to an error, so the calling function must return without setting another
// one. SQLite copies the message, which lets the local string go.
void fail(sqlite3_context* c, int number, const std::string& description) {
  std::string m = "jet:" + std::to_string(number) + ":" + description;
  sqlite3_result_error(c, m.c_str(), -1);
}

void result(sqlite3_context* c, const vb::Variant& v) {
  switch (v.type()) {
    case vb::VarType::Empty:
    case vb::VarType::Null:
      return sqlite3_result_null(c);
    case vb::VarType::Boolean:
      return sqlite3_result_int(c, v.asBool() ? -1 : 0);
    case vb::VarType::String: {
      const std::string& s = v.asString();
      // SQLite has to copy the bytes, since the string belongs to a Variant that is gone once the
      // function returns.
      return sqlite3_result_text(c, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    case vb::VarType::Date:
    case vb::VarType::Single:
    case vb::VarType::Double:
    case vb::VarType::Currency: {
      double d = v.numeric();
      // A whole result goes back as INTEGER, so 6 / 2 is 3 and not 3.0. The limit stays below
      // 2^53, up to which a double holds every whole number exactly. Dates are left out and stay
      // REAL even at midnight. numberDirect repeats this rule and must change with it.
      if (v.type() != vb::VarType::Date && d == std::trunc(d) && std::fabs(d) < 9e15)
        return sqlite3_result_int64(c, static_cast<sqlite3_int64>(d));
      return sqlite3_result_double(c, d);
    }
    default:
      return sqlite3_result_int64(c, static_cast<sqlite3_int64>(v.numeric()));
  }
}

// SQLite calls these functions from C code, which an exception must not pass through. Every error
// of the body or of result() derived from the types caught here therefore becomes an SQLite error
// that functionError can read back.
void guarded(sqlite3_context* c, const std::function<vb::Variant()>& body) {
  try {
    result(c, body());
  } catch (const vb::RuntimeError& e) {
    // A text that does not convert is the engine's type mismatch inside a query.
    if (e.number() == vb::TypeMismatch)
      fail(c, 3464, "Data type mismatch in criteria expression.");
    else
      fail(c, e.number(), e.description());
  } catch (const std::exception& e) {
    // Other failures have no engine number of their own and are reported as 3075 with their own
    // text.
    fail(c, 3075, e.what());
  }
}

}  // namespace fn

namespace {

using fn::Args;
using vb::Variant;

std::string text(const Variant& v) {
  return vb::CStr(v);
}
double num(const Variant& v) {
  return vb::CDbl(v);
}
int whole(const Variant& v) {
  return vb::CInt(v);
}
vb::DateTime date(const Variant& v) {
  return vb::CDate(v);
}
// For arguments where Null counts as an empty text, as the pattern of jet_format does.
std::string word(const Variant& v) {
  return v.isNull() ? std::string() : vb::CStr(v);
}

// The translator passes 1 after a value that is a date, 2 after a Boolean.
Variant flagged(const Variant& v, const Variant& flag) {
  // SQLite has no date or Boolean type, so both arrive as plain numbers and would be written as
  // numbers. The flag gives the type back: 45292 with flag 1 becomes a date, -1 with flag 2
  // becomes True. Texts and Null hold no such number and pass through.
  if (v.isString() || v.isNull()) return v;
  int f = whole(flag);
  if (f == 1) return vb::DateTime{v.numeric()};
  if (f == 2) return v.numeric() != 0;
  return v;
}

// Integer division, Mod, Hex and Oct work on rounded operands, with halves going to the even
// neighbour: 6.5 becomes 6 and 7.5 becomes 8.
double wholeOperand(const Variant& v) {
  return vb::roundHalfEven(num(v));
}

// Raises the error before the division, which would otherwise give infinity or NaN. jet_idiv and
// jet_mod pass the operand already rounded, so a divisor of 0.4 counts as 0 and raises it too.
double divisor(double b) {
  if (b == 0) throw vb::RuntimeError(vb::DivisionByZero);
  return b;
}

// Only an explicit 0 compares by case. An absent argument, -1, 1 and 2 all compare as text, and
// other values are an error.
vb::CompareMethod compareOf(const Args& a, int i) {
  if (a.n <= i) return vb::CompareMethod::Text;
  const int c = whole(a[i]);
  if (c < -1 || c > 2) throw vb::RuntimeError(vb::InvalidProcedureCall);
  return c == 0 ? vb::CompareMethod::Binary : vb::CompareMethod::Text;
}

// A firstdayofweek argument: 0 is the system's first day, Sunday here.
int firstDay(const Variant& v) {
  const int d = whole(v);
  return d == 0 ? 1 : d;
}

double opt(const Args& a, int i) {
  return a.n > i ? num(a[i]) : 0;
}

// Any non-zero value becomes 1, because IPmt tests for exactly 1 and the other formulas multiply
// by it.
int dueOf(const Args& a, int i) {
  return a.n > i && num(a[i]) != 0 ? 1 : 0;
}

// The Format* functions' digits (-1: the default two) and their Tristate flags
// (-1 True, 0 False, -2 the default).
int digitsOf(const Args& a) {
  const int d = a.n > 1 ? whole(a[1]) : -1;
  if (d < -1 || d > 99) throw vb::RuntimeError(vb::InvalidProcedureCall);
  // -1 stands for the default of two digits, while 0 is a real request for none.
  return d < 0 ? 2 : d;
}

// An absent flag and -2 both take the caller's default; otherwise 0 is false and other numbers are
// true.
bool tristate(const Args& a, int i, bool fallback) {
  if (a.n <= i) return fallback;
  const int t = whole(a[i]);
  return t == -2 ? fallback : t != 0;
}

// Hex/Oct of the value rounded to a whole number; negatives in two's complement, 16 bits for a
// value of the Integer range handed over as a whole number, else 32 bits.
std::string radixText(const Variant& v, int radix) {
  const double x = wholeOperand(v);
  // Checked before the cast, so the value is known to fit 32 bits.
  if (x < -2147483648.0 || x > 2147483647.0) throw vb::RuntimeError(vb::Overflow);
  auto n = static_cast<long long>(x);
  // Adding 2^16 or 2^32 gives the two's complement figure. -1 as a Long becomes 65535, "FFFF" in
  // hex; -1.0 as a Double becomes "FFFFFFFF"; -40000 lies outside the 16-bit range and becomes
  // "FFFF63C0".
  if (n < 0) n += (v.type() == vb::VarType::Long && n >= -32768) ? 0x10000LL : 0x100000000LL;
  const char* digits = "0123456789ABCDEF";
  std::string out;
  // The body runs at least once, so that 0 gives "0" and not an empty text.
  do {
    out.insert(out.begin(), digits[n % radix]);
    n /= radix;
  } while (n > 0);
  return out;
}

// StrConv's case conversions: 1 upper, 2 lower, 3 each word's first letter upper, the rest lower;
// the Unicode conversions (64, 128) leave the text as it is.
std::string strConv(const std::string& s, int conversion) {
  // The two Unicode bits are cleared first, so 67 (64 + 3) is treated as 3 and 64 alone changes
  // nothing.
  switch (conversion & ~(64 | 128)) {
    case 0:
      return s;
    case 1:
      return vb::UCase(s);
    case 2:
      return vb::LCase(s);
    case 3: {
      // Works on code points and not on bytes, so a letter stored as several UTF-8 bytes changes
      // case as one character.
      std::u32string cps = vb::toCodePoints(s);
      bool wordStart = true;
      for (char32_t& c : cps) {
        // Only these characters end a word. A hyphen or an apostrophe does not, so "o'neil"
        // becomes "O'neil".
        const bool space =
            c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0 || c == '\f' || c == '\v';
        c = wordStart ? vb::upperChar(c) : vb::lowerChar(c);
        wordStart = space;
      }
      return vb::fromCodePoints(cps);
    }
    default:
      throw vb::RuntimeError(vb::InvalidProcedureCall);
  }
}

// Partition(number, start, stop, interval): the range of the number among intervals of the given
// width from start to stop, as "lower:upper", both padded to the width of the widest figure.
std::string partition(long number, long start, long stop, long interval) {
  if (start < 0 || stop <= start || interval < 1) throw vb::RuntimeError(vb::InvalidProcedureCall);
  // The widest figures are those of the ranges outside the limits, stop + 1 and start - 1. With
  // start 0 and stop 100 they are "101" and "-1", so each side is 3 wide and 25 in steps of 10
  // gives " 20: 29".
  const size_t width = std::max(std::to_string(stop + 1).size(), std::to_string(start - 1).size());
  auto pad = [&](const std::string& t) { return std::string(width - std::min(width, t.size()), ' ') + t; };
  // A number outside the limits gets an open range, with blanks on the side that has no bound.
  if (number < start) return pad("") + ":" + pad(std::to_string(start - 1));
  if (number > stop) return pad(std::to_string(stop + 1)) + ":" + pad("");
  const long lower = start + (number - start) / interval * interval;
  // The last range is cut at stop: 100 among 0 to 100 in steps of 10 gives "100:100".
  const long upper = std::min(stop, lower + interval - 1);
  return pad(std::to_string(lower)) + ":" + pad(std::to_string(upper));
}

// Rnd: a negative number gives the same value for the same seed, 0 the last value, a positive
// number (or none) the next value of the sequence.
double rnd(double n) {
  // The generator and the last value belong to the process, so all connections and statements draw
  // from one sequence.
  static std::mt19937 engine(std::random_device{}());
  static double last = 0.5;
  // Before the first draw this gives the starting value 0.5.
  if (n == 0) return last;
  // The seed keeps three decimals: -1 and -1.0004 both seed with 1000. The draw below is then the
  // first of that sequence, and later positive calls go on from there.
  if (n < 0) engine.seed(static_cast<std::uint32_t>(std::llround(n * -1000)));
  last = std::uniform_real_distribution<double>(0.0, 1.0)(engine);
  return last;
}

// One row for each SQL function. registerFunctions hands SQLite a pointer to the row, so the table
// has to outlive every connection, which its static storage ensures.
struct Scalar {
  const char* name;
  int minArgs, maxArgs;
  bool nullGivesNull;  // a Null argument gives Null without calling the function
  // Lets SQLite reuse a result for equal arguments within a statement. It must be false for
  // whatever depends on the clock, the random sequence or the date order setting.
  bool deterministic;
  Variant (*fn)(const Args& a);
  bool numeric = false;  // texts that SQLite reads as numbers can be handed over as numbers
};

// clang-format off
const Scalar kScalars[] = {
    {"jet_plus", 2, 2, true, true, [](const Args& a) -> Variant {
       // Two texts are joined, any other pair is added: "1" + "2" is "12", but "1" + 2 is 3. This
       // row must not be marked numeric, or SQLite would turn both texts into numbers before the
       // test and the join would become a sum.
       if (a[0].isString() && a[1].isString()) return a[0].asString() + a[1].asString();
       return num(a[0]) + num(a[1]); }},
    {"jet_div", 2, 2, true, true, [](const Args& a) -> Variant { return num(a[0]) / divisor(num(a[1])); }, true},
    {"jet_idiv", 2, 2, true, true, [](const Args& a) -> Variant {
       return std::trunc(wholeOperand(a[0]) / divisor(wholeOperand(a[1]))); }, true},
    {"jet_mod", 2, 2, true, true, [](const Args& a) -> Variant {
       // The remainder takes the sign of the left operand: -7 Mod 3 is -1. 9.6 Mod 4 works on 10
       // and gives 2.
       return std::fmod(wholeOperand(a[0]), divisor(wholeOperand(a[1]))); }, true},
    {"jet_pow", 2, 2, true, true, [](const Args& a) -> Variant { return std::pow(num(a[0]), num(a[1])); }, true},
    {"jet_val", 1, 1, true, true, [](const Args& a) -> Variant { return vb::Val(a[0]); }},
    {"jet_cstr", 2, 2, true, false, [](const Args& a) -> Variant { return vb::CStr(flagged(a[0], a[1])); }},
    {"jet_str", 1, 1, true, true, [](const Args& a) -> Variant {
       double x = num(a[0]);
       std::string s = vb::numberText(x);
       // Drops the zero before the point and keeps a place for the sign: 0.5 becomes " .5" and
       // -0.5 becomes "-.5".
       if (s.rfind("0.", 0) == 0) s.erase(0, 1);
       else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
       return x >= 0 ? " " + s : s; }},
    {"jet_cdbl", 1, 1, true, true, [](const Args& a) -> Variant { return vb::CDbl(a[0]); }, true},
    // A text compared with a number: read as a number, or the comparison's type mismatch.
    {"jet_num", 1, 1, true, true, [](const Args& a) -> Variant { return vb::CDbl(a[0]); }, true},
    {"jet_ccur", 1, 1, true, true, [](const Args& a) -> Variant { return vb::currencyToDouble(vb::CCur(a[0])); }, true},
    {"jet_clng", 1, 1, true, true, [](const Args& a) -> Variant { return static_cast<int>(vb::CLng(a[0])); }, true},
    {"jet_cint", 1, 1, true, true, [](const Args& a) -> Variant { return static_cast<int>(vb::CInt(a[0])); }, true},
    {"jet_cbyte", 1, 1, true, true, [](const Args& a) -> Variant { return static_cast<int>(vb::CByte(a[0])); }, true},
    {"jet_cbool", 1, 1, true, true, [](const Args& a) -> Variant { return vb::CBool(a[0]); }},
    // Date texts are read in MonthFirst order, which may change between statements.
    {"jet_cdate", 1, 1, true, false, [](const Args& a) -> Variant { return date(a[0]); }},
    {"jet_datevalue", 1, 1, true, false, [](const Args& a) -> Variant { return vb::DateValue(a[0]); }},
    {"jet_timevalue", 1, 1, true, false, [](const Args& a) -> Variant { return vb::TimeValue(a[0]); }},
    {"jet_format", 3, 3, false, false, [](const Args& a) -> Variant {
       // Null is tested here because the row lets Nulls through: a Null pattern must still reach
       // word() and count as empty, while a Null value gives Null.
       if (a[0].isNull()) return Variant::null();
       return vb::Format(flagged(a[0], a[2]), word(a[1])); }},
    {"jet_today", 0, 0, false, false, [](const Args&) -> Variant { return vb::Date(); }},
    {"jet_now", 0, 0, false, false, [](const Args&) -> Variant { return vb::Now(); }},
    {"jet_time", 0, 0, false, false, [](const Args&) -> Variant { return vb::Time(); }},
    {"jet_year", 1, 1, true, false, [](const Args& a) -> Variant { return vb::Year(date(a[0])); }},
    {"jet_month", 1, 1, true, false, [](const Args& a) -> Variant { return vb::Month(date(a[0])); }},
    {"jet_day", 1, 1, true, false, [](const Args& a) -> Variant { return vb::Day(date(a[0])); }},
    {"jet_hour", 1, 1, true, false, [](const Args& a) -> Variant { return vb::Hour(date(a[0])); }},
    {"jet_minute", 1, 1, true, false, [](const Args& a) -> Variant { return vb::Minute(date(a[0])); }},
    {"jet_second", 1, 1, true, false, [](const Args& a) -> Variant { return vb::Second(date(a[0])); }},
    {"jet_weekday", 1, 2, true, false, [](const Args& a) -> Variant {
       return vb::Weekday(date(a[0]), a.n > 1 ? whole(a[1]) : 1); }},
    {"jet_dateadd", 3, 3, true, false, [](const Args& a) -> Variant {
       return vb::DateAdd(word(a[0]), num(a[1]), date(a[2])); }},
    {"jet_datediff", 3, 5, true, false, [](const Args& a) -> Variant {
       // The double goes back as INTEGER through result(), so a difference in seconds may exceed
       // 32 bits.
       return static_cast<double>(vb::DateDiff(word(a[0]), date(a[1]), date(a[2]), a.n > 3 ? whole(a[3]) : 1)); }},
    {"jet_datepart", 2, 4, true, false, [](const Args& a) -> Variant {
       return vb::DatePart(word(a[0]), date(a[1]), a.n > 2 ? whole(a[2]) : 1); }},
    {"jet_dateserial", 3, 3, true, true, [](const Args& a) -> Variant {
       return vb::DateSerial(whole(a[0]), whole(a[1]), whole(a[2])); }},
    {"jet_int", 1, 1, true, true, [](const Args& a) -> Variant { return vb::Int(num(a[0])); }, true},
    {"jet_fix", 1, 1, true, true, [](const Args& a) -> Variant { return vb::Fix(num(a[0])); }, true},
    {"jet_abs", 1, 1, true, true, [](const Args& a) -> Variant { return std::fabs(num(a[0])); }, true},
    {"jet_sgn", 1, 1, true, true, [](const Args& a) -> Variant {
       double x = num(a[0]);
       return x > 0 ? 1 : x < 0 ? -1 : 0; }, true},
    {"jet_sqr", 1, 1, true, true, [](const Args& a) -> Variant {
       double x = num(a[0]);
       // A root of a negative number would be NaN, which SQLite stores as NULL, so the mistake
       // would go unnoticed.
       if (x < 0) throw vb::RuntimeError(vb::InvalidProcedureCall);
       return std::sqrt(x); }, true},
    {"jet_round", 1, 2, true, true, [](const Args& a) -> Variant {
       return vb::Round(num(a[0]), a.n > 1 ? whole(a[1]) : 0); }, true},
    {"jet_isnumeric", 1, 1, false, true, [](const Args& a) -> Variant { return vb::IsNumeric(a[0]); }},
    {"jet_isdate", 1, 1, false, false, [](const Args& a) -> Variant { return vb::IsDate(a[0]); }},
    {"jet_left", 2, 2, true, true, [](const Args& a) -> Variant { return vb::Left(text(a[0]), vb::CLng(a[1])); }},
    {"jet_right", 2, 2, true, true, [](const Args& a) -> Variant { return vb::Right(text(a[0]), vb::CLng(a[1])); }},
    {"jet_mid", 2, 3, true, true, [](const Args& a) -> Variant {
       return vb::Mid(text(a[0]), vb::CLng(a[1]), a.n > 2 ? vb::CLng(a[2]) : -1); }},
    {"jet_len", 1, 1, true, true, [](const Args& a) -> Variant { return static_cast<int>(vb::Len(text(a[0]))); }},
    // InStr([start,] text, find [, compare]): texts compare without case, as the database does.
    {"jet_instr", 2, 4, true, true, [](const Args& a) -> Variant {
       // With three arguments the type of the first decides the form: a text means text, find,
       // compare, and a number means start, text, find. The row is not marked numeric, so a text
       // of digits still counts as a text here.
       if (a.n == 2 || (a.n == 3 && a[0].isString()))
         return static_cast<int>(vb::InStr(text(a[0]), text(a[1]), vb::CompareMethod::Text));
       return static_cast<int>(vb::InStr(vb::CLng(a[0]), text(a[1]), text(a[2]), vb::CompareMethod::Text)); }},
    {"jet_ucase", 1, 1, true, true, [](const Args& a) -> Variant { return vb::UCase(text(a[0])); }},
    {"jet_lcase", 1, 1, true, true, [](const Args& a) -> Variant { return vb::LCase(text(a[0])); }},
    {"jet_trim", 1, 1, true, true, [](const Args& a) -> Variant { return vb::Trim(text(a[0])); }},
    {"jet_ltrim", 1, 1, true, true, [](const Args& a) -> Variant { return vb::LTrim(text(a[0])); }},
    {"jet_rtrim", 1, 1, true, true, [](const Args& a) -> Variant { return vb::RTrim(text(a[0])); }},
    {"jet_space", 1, 1, true, true, [](const Args& a) -> Variant { return vb::Space(vb::CLng(a[0])); }},
    {"jet_string", 2, 2, true, true, [](const Args& a) -> Variant {
       // A number as the second argument is a character code: String(3, 42) repeats "*".
       return vb::repeatChar(vb::CLng(a[0]), a[1].isString() ? a[1].asString() : vb::Chr(vb::CLng(a[1]))); }},
    // Replace(text, find, with [, start [, count [, compare]]]): the result begins at `start`.
    {"jet_replace", 3, 6, true, true, [](const Args& a) -> Variant {
       return vb::Replace(text(a[0]), text(a[1]), text(a[2]), a.n > 3 ? vb::CLng(a[3]) : 1,
                          a.n > 4 ? vb::CLng(a[4]) : -1, compareOf(a, 5)); }},
    {"jet_chr", 1, 1, true, true, [](const Args& a) -> Variant { return vb::Chr(vb::CLng(a[0])); }},
    {"jet_asc", 1, 1, true, true, [](const Args& a) -> Variant { return static_cast<int>(vb::Asc(text(a[0]))); }},
    {"jet_exp", 1, 1, true, true, [](const Args& a) -> Variant {
       double x = std::exp(num(a[0]));
       // From about 710 on the result no longer fits a double; that is an error and not an
       // infinity.
       if (!std::isfinite(x)) throw vb::RuntimeError(vb::Overflow);
       return x; }, true},
    {"jet_log", 1, 1, true, true, [](const Args& a) -> Variant {
       double x = num(a[0]);
       if (x <= 0) throw vb::RuntimeError(vb::InvalidProcedureCall);
       return std::log(x); }, true},
    {"jet_sin", 1, 1, true, true, [](const Args& a) -> Variant { return std::sin(num(a[0])); }, true},
    {"jet_cos", 1, 1, true, true, [](const Args& a) -> Variant { return std::cos(num(a[0])); }, true},
    {"jet_tan", 1, 1, true, true, [](const Args& a) -> Variant { return std::tan(num(a[0])); }, true},
    {"jet_atn", 1, 1, true, true, [](const Args& a) -> Variant { return std::atan(num(a[0])); }, true},
    {"jet_hex", 1, 1, true, true, [](const Args& a) -> Variant { return radixText(a[0], 16); }, true},
    {"jet_oct", 1, 1, true, true, [](const Args& a) -> Variant { return radixText(a[0], 8); }, true},
    // Texts compare without case unless the third argument asks for binary (0).
    {"jet_strcomp", 2, 3, true, true, [](const Args& a) -> Variant {
       return vb::StrComp(text(a[0]), text(a[1]), compareOf(a, 2)); }},
    {"jet_strreverse", 1, 1, true, true, [](const Args& a) -> Variant { return vb::StrReverse(text(a[0])); }},
    // InStrRev(text, find [, start [, compare]]): the last find that lies within the first
    // `start` characters (-1: all of them).
    {"jet_instrrev", 2, 4, true, true, [](const Args& a) -> Variant {
       const std::string s = text(a[0]);
       const long start = a.n > 2 ? vb::CLng(a[2]) : -1;
       if (start == 0 || start < -1) throw vb::RuntimeError(vb::InvalidProcedureCall);
       // A start behind the end finds nothing. Otherwise the text is cut to its first characters
       // before the search, so a match must lie wholly inside them: "c" in "abcabc" from 5 is
       // sought in "abcab" and found at 3.
       if (start > vb::Len(s)) return 0;
       return static_cast<int>(vb::InStrRev(start < 0 ? s : vb::Left(s, start), text(a[1]), compareOf(a, 3))); }},
    {"jet_strconv", 2, 3, true, true, [](const Args& a) -> Variant { return strConv(text(a[0]), whole(a[1])); }},
    {"jet_monthname", 1, 2, true, true, [](const Args& a) -> Variant {
       return vb::MonthName(whole(a[0]), a.n > 1 && vb::CBool(a[1])); }},
    {"jet_weekdayname", 1, 3, true, true, [](const Args& a) -> Variant {
       return vb::WeekdayName(whole(a[0]), a.n > 1 && vb::CBool(a[1]), a.n > 2 ? firstDay(a[2]) : 1); }},
    {"jet_timeserial", 3, 3, true, true, [](const Args& a) -> Variant {
       return vb::TimeSerial(whole(a[0]), whole(a[1]), whole(a[2])); }},
    {"jet_formatnumber", 1, 5, true, true, [](const Args& a) -> Variant {
       return vb::FormatNumber(num(a[0]), digitsOf(a), tristate(a, 2, true), tristate(a, 3, false),
                               tristate(a, 4, true)); }},
    {"jet_formatpercent", 1, 5, true, true, [](const Args& a) -> Variant {
       // Multiplied by 100 before the digits are applied, so the rounding acts on the percentage:
       // 0.12345 is rounded as 12.345.
       return vb::FormatNumber(num(a[0]) * 100, digitsOf(a), tristate(a, 2, true), tristate(a, 3, false),
                               tristate(a, 4, true)) + "%"; }},
    // The currency symbol before the figure; negatives in parentheses unless asked otherwise.
    {"jet_formatcurrency", 1, 5, true, true, [](const Args& a) -> Variant {
       const double x = num(a[0]);
       // Formatted without its sign, since the sign or the parentheses go outside the currency
       // symbol.
       std::string figure = vb::FormatNumber(std::fabs(x), digitsOf(a), tristate(a, 2, true), false,
                                             tristate(a, 4, true));
       // An amount that rounds to zero loses its sign: -0.001 with two digits has only zeros in
       // its figure and gives "$0.00", while -5 gives "($5.00)", or "-$5.00" when the flag is 0.
       const bool negative = x < 0 && figure.find_first_of("123456789") != std::string::npos;
       if (!negative) return "$" + figure;
       return tristate(a, 3, true) ? "($" + figure + ")" : "-$" + figure; }},
    {"jet_formatdatetime", 1, 2, true, false, [](const Args& a) -> Variant {
       const int named = a.n > 1 ? whole(a[1]) : 0;
       // The range is checked before the cast, so only the five named formats from 0 to 4 get
       // through.
       if (named < 0 || named > 4) throw vb::RuntimeError(vb::InvalidProcedureCall);
       return vb::FormatDateTime(date(a[0]), static_cast<vb::NamedDate>(named)); }},
    {"jet_partition", 4, 4, true, true, [](const Args& a) -> Variant {
       return partition(vb::CLng(a[0]), vb::CLng(a[1]), vb::CLng(a[2]), vb::CLng(a[3])); }, true},
    // The text forms (Left$, Format$, ...): Null is an error instead of a result.
    {"jet_textonly", 1, 1, false, true, [](const Args& a) -> Variant {
       // The row lets Null through on purpose; with the usual Null rule this test would not be
       // reached.
       if (a[0].isNull()) throw vb::RuntimeError(vb::InvalidUseOfNull);
       return text(a[0]); }},
    {"jet_rnd", 0, 1, false, false, [](const Args& a) -> Variant { return rnd(a.n ? num(a[0]) : 1); }},
    {"jet_timer", 0, 0, false, false, [](const Args&) -> Variant {
       const double now = vb::Now().serial;
       // The fraction of a date serial is the part of the day gone by, so 0.5 gives 43200 seconds
       // since midnight.
       return (now - std::floor(now)) * 86400; }},
    {"jet_fv", 3, 5, true, true, [](const Args& a) -> Variant {
       // Optional amounts default to 0 and payments to the end of the period. A Null given for an
       // optional argument still makes the whole result Null.
       return finance::FV(num(a[0]), num(a[1]), num(a[2]), opt(a, 3), dueOf(a, 4)); }, true},
    {"jet_pv", 3, 5, true, true, [](const Args& a) -> Variant {
       return finance::PV(num(a[0]), num(a[1]), num(a[2]), opt(a, 3), dueOf(a, 4)); }, true},
    {"jet_pmt", 3, 5, true, true, [](const Args& a) -> Variant {
       return finance::Pmt(num(a[0]), num(a[1]), num(a[2]), opt(a, 3), dueOf(a, 4)); }, true},
    {"jet_nper", 3, 5, true, true, [](const Args& a) -> Variant {
       return finance::NPer(num(a[0]), num(a[1]), num(a[2]), opt(a, 3), dueOf(a, 4)); }, true},
    {"jet_ipmt", 4, 6, true, true, [](const Args& a) -> Variant {
       return finance::IPmt(num(a[0]), num(a[1]), num(a[2]), num(a[3]), opt(a, 4), dueOf(a, 5)); }, true},
    {"jet_ppmt", 4, 6, true, true, [](const Args& a) -> Variant {
       return finance::PPmt(num(a[0]), num(a[1]), num(a[2]), num(a[3]), opt(a, 4), dueOf(a, 5)); }, true},
    {"jet_rate", 3, 6, true, true, [](const Args& a) -> Variant {
       // The search starts at 10 percent when no guess is given; a different guess can decide
       // whether it converges.
       return finance::Rate(num(a[0]), num(a[1]), num(a[2]), opt(a, 3), dueOf(a, 4), a.n > 5 ? num(a[5]) : 0.1); }, true},
    {"jet_sln", 3, 3, true, true, [](const Args& a) -> Variant {
       return finance::SLN(num(a[0]), num(a[1]), num(a[2])); }, true},
    {"jet_syd", 4, 4, true, true, [](const Args& a) -> Variant {
       return finance::SYD(num(a[0]), num(a[1]), num(a[2]), num(a[3])); }, true},
    {"jet_ddb", 4, 5, true, true, [](const Args& a) -> Variant {
       return finance::DDB(num(a[0]), num(a[1]), num(a[2]), num(a[3]), a.n > 4 ? num(a[4]) : 2); }, true},
};
// clang-format on

void callScalar(sqlite3_context* c, int argc, sqlite3_value** argv) {
  // The row that registerFunctions attached to this function. The direct functions below pass
  // their context on unchanged and so find the same row here.
  const auto* s = static_cast<const Scalar*>(sqlite3_user_data(c));
  Args a;
  a.n = argc;
  for (int i = 0; i < argc && i < Args::kMax; ++i) {
    // The first Null ends the call before the function runs, so the bodies of such rows need no
    // Null test.
    if (s->nullGivesNull && fn::isNull(argv[i])) return sqlite3_result_null(c);
    // A stored quantity such as "5.0" goes over as 5.0 without a copy of its text.
    if (s->numeric && sqlite3_value_type(argv[i]) == SQLITE_TEXT) sqlite3_value_numeric_type(argv[i]);
    // Read after the numeric conversion above, which changes the type SQLite reports for the
    // value.
    a.v[i] = fn::arg(argv[i]);
  }
  fn::guarded(c, [&] { return s->fn(a); });
}

// Len, Left and Mid of a stored text with whole-number arguments, straight on SQLite's values:
// criteria run them once per row, where the general way's copies cost more than the work. The
// results are the general way's; other arguments (and those that raise errors) take it.
bool wholeArgs(int argc, sqlite3_value** argv, long (&n)[2]) {
  // Accepts only a text first argument, since numbers need the runtime's own text form. On success
  // n holds the arguments after it, and those not given keep the caller's defaults. A false result
  // leaves the call to callScalar, so n may be partly filled then and must not be used.
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return false;
  for (int i = 1; i < argc && i < 3; ++i) {
    if (sqlite3_value_type(argv[i]) != SQLITE_INTEGER) return false;
    const sqlite3_int64 v = sqlite3_value_int64(argv[i]);
    // Negative or oversized numbers go the general way, which owns the errors for them.
    if (v < 0 || v > INT32_MAX) return false;
    n[i - 1] = static_cast<long>(v);
  }
  return true;
}

// The copy is needed because callers pass a temporary.
void resultText(sqlite3_context* c, const std::string& text) {
  sqlite3_result_text(c, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void lenDirect(sqlite3_context* c, int argc, sqlite3_value** argv) {
  long n[2] = {0, -1};
  if (!wholeArgs(argc, argv, n)) return callScalar(c, argc, argv);
  // Counts through the runtime, as the general row does, and not by SQLite's byte length.
  sqlite3_result_int64(c, vb::Len(fn::rawText(argv[0])));
}

void leftDirect(sqlite3_context* c, int argc, sqlite3_value** argv) {
  long n[2] = {0, -1};
  if (!wholeArgs(argc, argv, n)) return callScalar(c, argc, argv);
  resultText(c, vb::Left(fn::rawText(argv[0]), n[0]));
}

void midDirect(sqlite3_context* c, int argc, sqlite3_value** argv) {
  long n[2] = {0, -1};
  // A start of 0 passes wholeArgs but is no valid position, so it is left to the general way.
  if (!wholeArgs(argc, argv, n) || n[0] < 1) return callScalar(c, argc, argv);
  // Without a length, -1 is passed, the same default as in the general row.
  resultText(c, vb::Mid(fn::rawText(argv[0]), n[0], argc > 2 ? n[1] : -1));
}

// CDbl of a number, or of a text SQLite reads as one, straight on SQLite's value: sums and criteria
// run it on every row of a table. The result is the general way's (a whole number as INTEGER);
// other texts take the general way, with its errors.
void numberDirect(sqlite3_context* c, int argc, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  int type = sqlite3_value_type(v);
  // Asks SQLite to read the text as a number: "12.50" turns into REAL 12.5, while "abc" stays
  // TEXT, matches no branch below and ends in callScalar.
  if (type == SQLITE_TEXT) type = sqlite3_value_numeric_type(v);
  if (type == SQLITE_NULL) return sqlite3_result_null(c);
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 i = sqlite3_value_int64(v);
    // The same limit as in result(). A larger INTEGER would become a Double in arg() and come back
    // as REAL, so it takes the general way to give that same result.
    if (i > -9000000000000000LL && i < 9000000000000000LL) return sqlite3_result_int64(c, i);
  } else if (type == SQLITE_FLOAT) {
    const double d = sqlite3_value_double(v);
    if (d == std::trunc(d) && std::fabs(d) < 9e15)
      return sqlite3_result_int64(c, static_cast<sqlite3_int64>(d));
    // Infinity is left to the general way.
    if (std::isfinite(d)) return sqlite3_result_double(c, d);
  }
  callScalar(c, argc, argv);
}

using Direct = void (*)(sqlite3_context*, int, sqlite3_value**);

// Picks the shortcut by name, so renaming one of these rows quietly loses it. A shortcut must give
// the same results as the row's own function, because it falls back to that function for the
// arguments it does not handle.
Direct directOf(const char* name) {
  const std::string_view n(name);
  if (n == "jet_cdbl" || n == "jet_num") return numberDirect;
  if (n == "jet_len") return lenDirect;
  if (n == "jet_left") return leftDirect;
  if (n == "jet_mid") return midDirect;
  return callScalar;
}

// First/Last: the value of the first/last row in scan order (Null included).
struct Kept {
  // An owned copy made by sqlite3_value_dup. SQLite hands the struct over zeroed, so it starts as
  // null with set false.
  sqlite3_value* value;
  bool set;
};

void keepStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* k = static_cast<Kept*>(sqlite3_aggregate_context(c, sizeof(Kept)));
  if (!k) return sqlite3_result_error_nomem(c);
  // The user data serves only as a flag: non-null means Last.
  bool last = sqlite3_user_data(c) != nullptr;
  // set is tested and not the value, so a Null in the first row counts as the first value.
  if (k->set && !last) return;
  sqlite3_value_free(k->value);
  // The argument is valid only during this call, so a copy is kept; the one before it has just
  // been freed, which does nothing for null.
  k->value = sqlite3_value_dup(argv[0]);
  k->set = true;
}

void keepFinal(sqlite3_context* c) {
  // Size 0 asks for the existing struct without creating one, so a group without rows gives null
  // here and the result is Null.
  auto* k = static_cast<Kept*>(sqlite3_aggregate_context(c, 0));
  if (!k || !k->value) return sqlite3_result_null(c);
  sqlite3_result_value(c, k->value);
  // Freed only now, since SQLite has taken its own copy of the result in the line above.
  sqlite3_value_free(k->value);
  k->value = nullptr;
}

// StDev/Var of the non-Null values (sample); Null for fewer than two.
struct Moments {
  // The count, the running mean and the sum of squared distances from it, starting at zero.
  // Updating these needs one pass and avoids subtracting two large sums, which would lose digits.
  double n, mean, m2;
};

void momentStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* m = static_cast<Moments*>(sqlite3_aggregate_context(c, sizeof(Moments)));
  if (!m) return sqlite3_result_error_nomem(c);
  // Skipped before the count rises, so Nulls affect neither the mean nor the divisor.
  if (fn::isNull(argv[0])) return;
  double x = sqlite3_value_double(argv[0]);
  m->n += 1;
  double d = x - m->mean;
  m->mean += d / m->n;
  // Uses the old distance times the new one, so the mean must be updated in between. For 2, 4, 6
  // the sum grows 0, 2, 8.
  m->m2 += d * (x - m->mean);
}

void momentFinal(sqlite3_context* c) {
  auto* m = static_cast<Moments*>(sqlite3_aggregate_context(c, 0));
  if (!m || m->n < 2) return sqlite3_result_null(c);
  // Divides by n - 1, hence the test for two values above. The sum 8 of 2, 4, 6 gives a variance
  // of 4 and a deviation of 2.
  double var = m->m2 / (m->n - 1);
  sqlite3_result_double(c, sqlite3_user_data(c) ? std::sqrt(var) : var);
}

}  // namespace

// Registers each allowed argument count separately, so SQLite itself rejects a call with another
// count and the bodies can rely on their required arguments. To be called for each connection that
// runs translated SQL.
void registerFunctions(sqlite3* db) {
  for (const Scalar& s : kScalars)
    for (int n = s.minArgs; n <= s.maxArgs; ++n)
      sqlite3_create_function_v2(db, s.name, n, SQLITE_UTF8 | (s.deterministic ? SQLITE_DETERMINISTIC : 0),
                                 const_cast<Scalar*>(&s), directOf(s.name), nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, keepStep, keepFinal, nullptr);
  // The 1 is not an address to follow; it only has to differ from null, which makes keepStep keep
  // the latest row.
  sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, reinterpret_cast<void*>(1), nullptr, keepStep,
                             keepFinal, nullptr);
  sqlite3_create_function_v2(db, "jet_var", 1, SQLITE_UTF8, nullptr, nullptr, momentStep, momentFinal,
                             nullptr);
  // Shares both steps with jet_var; the non-null user data makes momentFinal take the square root.
  sqlite3_create_function_v2(db, "jet_stdev", 1, SQLITE_UTF8, reinterpret_cast<void*>(1), nullptr, momentStep,
                             momentFinal, nullptr);
  fn::registerTextFunctions(db);
}

}  // namespace jetsql
