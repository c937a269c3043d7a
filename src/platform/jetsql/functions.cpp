// Conversion, number, date and aggregate functions registered on the connection.
#include <atomic>
#include <cmath>
#include <cstdlib>

#include "jetsql/dates.h"
#include "jetsql/fnutil.h"
#include "jetsql/jetsql.h"
#include "jetsql/numbers.h"

namespace jetsql {

namespace {
std::atomic<bool> gMonthFirst{true};
}

void setMonthFirst(bool first) {
  gMonthFirst = first;
}
bool monthFirst() {
  return gMonthFirst;
}

std::optional<dao::Error> functionError(const std::string& message) {
  if (message.rfind("jet:", 0) != 0) return std::nullopt;
  size_t colon = message.find(':', 4);
  if (colon == std::string::npos) return std::nullopt;
  int number = std::atoi(message.c_str() + 4);
  return dao::Error("DAO.Database", number, message.substr(colon + 1));
}

namespace fn {

std::string text(sqlite3_value* v) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
      return numberText(sqlite3_value_double(v));
    default:
      return std::string(rawText(v));
  }
}

bool number(sqlite3_value* v, double& out) {
  switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
      out = sqlite3_value_double(v);
      return true;
    case SQLITE_NULL:
      return false;
    default: {
      auto n = strictNumber(rawText(v));
      if (!n) return false;
      out = *n;
      return true;
    }
  }
}

bool date(sqlite3_value* v, double& out) {
  if (sqlite3_value_type(v) != SQLITE_TEXT) return number(v, out);
  std::string_view t = rawText(v);
  if (auto d = parseDateText(t, gMonthFirst)) {
    out = *d;
    return true;
  }
  auto n = strictNumber(t);
  if (!n) return false;
  out = *n;
  return true;
}

void fail(sqlite3_context* c, int number, const char* description) {
  std::string m = "jet:" + std::to_string(number) + ":" + description;
  sqlite3_result_error(c, m.c_str(), -1);
}

void typeMismatch(sqlite3_context* c) {
  fail(c, 3464, "Data type mismatch in criteria expression.");
}

void resultText(sqlite3_context* c, const std::string& s) {
  sqlite3_result_text(c, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void resultNumber(sqlite3_context* c, double d) {
  if (d == std::trunc(d) && std::fabs(d) < 9e15)
    sqlite3_result_int64(c, static_cast<sqlite3_int64>(d));
  else
    sqlite3_result_double(c, d);
}

}  // namespace fn

namespace {

using namespace fn;

// Reads argument i as a number into `name`, returning Null for Null and raising 3464 otherwise.
#define JET_NUMBER_ARG(c, argv, i, name)              \
  double name = 0;                                    \
  if (isNull(argv[i])) return sqlite3_result_null(c); \
  if (!number(argv[i], name)) return typeMismatch(c)

#define JET_DATE_ARG(c, argv, i, name)                \
  double name = 0;                                    \
  if (isNull(argv[i])) return sqlite3_result_null(c); \
  if (!date(argv[i], name)) return typeMismatch(c)

void plusFn(sqlite3_context* c, int, sqlite3_value** argv) {
  if (isNull(argv[0]) || isNull(argv[1])) return sqlite3_result_null(c);
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT && sqlite3_value_type(argv[1]) == SQLITE_TEXT)
    return resultText(c, text(argv[0]) + text(argv[1]));
  JET_NUMBER_ARG(c, argv, 0, a);
  JET_NUMBER_ARG(c, argv, 1, b);
  resultNumber(c, a + b);
}

void arithFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_NUMBER_ARG(c, argv, 0, a);
  JET_NUMBER_ARG(c, argv, 1, b);
  intptr_t op = reinterpret_cast<intptr_t>(sqlite3_user_data(c));  // 0 "/", 1 "\", 2 Mod, 3 "^"
  if (op == 3) return sqlite3_result_double(c, std::pow(a, b));
  if (op != 0) {
    a = roundHalfEven(a);
    b = roundHalfEven(b);
  }
  if (b == 0) return fail(c, 11, "Division by zero");
  if (op == 0) return sqlite3_result_double(c, a / b);
  if (op == 1) return resultNumber(c, std::trunc(a / b));
  resultNumber(c, std::fmod(a, b));
}

void valFn(sqlite3_context* c, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) return resultNumber(c, sqlite3_value_double(argv[0]));
  resultNumber(c, leadingNumber(rawText(argv[0])));
}

// CStr(value, flag): flag 1 the value is a date, 2 a Boolean.
void cstrFn(sqlite3_context* c, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(c);
  int flag = sqlite3_value_int(argv[1]);
  if (flag == 1 && sqlite3_value_type(argv[0]) != SQLITE_TEXT)
    return resultText(c, dateText(sqlite3_value_double(argv[0]), gMonthFirst));
  if (flag == 2 && sqlite3_value_type(argv[0]) != SQLITE_TEXT)
    return resultText(c, sqlite3_value_double(argv[0]) != 0 ? "True" : "False");
  resultText(c, text(argv[0]));
}

void strFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_NUMBER_ARG(c, argv, 0, x);
  std::string s = numberText(x);
  if (s.rfind("0.", 0) == 0)
    s.erase(0, 1);
  else if (s.rfind("-0.", 0) == 0)
    s.erase(1, 1);
  resultText(c, x >= 0 ? " " + s : s);
}

// CDbl, CCur, CLng, CInt, CByte: user data is the kind.
void convertFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_NUMBER_ARG(c, argv, 0, x);
  intptr_t kind =
      reinterpret_cast<intptr_t>(sqlite3_user_data(c));  // 0 Double, 1 Currency, 2 Long, 3 Integer, 4 Byte
  if (kind == 0) return sqlite3_result_double(c, x);
  if (kind == 1) return sqlite3_result_double(c, roundHalfEven(x, 4));
  double r = roundHalfEven(x);
  double lo = kind == 2 ? -2147483648.0 : kind == 3 ? -32768.0 : 0.0;
  double hi = kind == 2 ? 2147483647.0 : kind == 3 ? 32767.0 : 255.0;
  if (r < lo || r > hi) return fail(c, 6, "Overflow");
  sqlite3_result_int64(c, static_cast<sqlite3_int64>(r));
}

void cboolFn(sqlite3_context* c, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(c);
  if (sqlite3_value_type(argv[0]) == SQLITE_TEXT) {
    std::string t = text(argv[0]);
    if (t == "True" || t == "true" || t == "TRUE") return sqlite3_result_int(c, -1);
    if (t == "False" || t == "false" || t == "FALSE") return sqlite3_result_int(c, 0);
  }
  JET_NUMBER_ARG(c, argv, 0, x);
  sqlite3_result_int(c, x != 0 ? -1 : 0);
}

// CDate (0), DateValue (1), TimeValue (2).
void cdateFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_DATE_ARG(c, argv, 0, d);
  intptr_t kind = reinterpret_cast<intptr_t>(sqlite3_user_data(c));
  if (kind == 1) d = std::trunc(d);
  if (kind == 2) d = std::fabs(d - std::trunc(d));
  sqlite3_result_double(c, d);
}

// Format(value, mask, flag): a date when flagged, or a text that reads as a date under a date mask.
void formatFn(sqlite3_context* c, int, sqlite3_value** argv) {
  if (isNull(argv[0])) return sqlite3_result_null(c);
  std::string mask = isNull(argv[1]) ? std::string() : text(argv[1]);
  bool flaggedDate = sqlite3_value_int(argv[2]) == 1;
  bool dateMask = isDateMask(mask);
  int type = sqlite3_value_type(argv[0]);
  double x = 0;
  if (type == SQLITE_TEXT) {
    std::string_view t = rawText(argv[0]);
    if (auto n = strictNumber(t)) {
      if (!dateMask) return resultText(c, formatNumber(*n, mask));
      return resultText(c, formatDate(*n, mask, gMonthFirst));
    }
    if (auto d = parseDateText(t, gMonthFirst)) return resultText(c, formatDate(*d, mask, gMonthFirst));
    return resultText(c, std::string(t));
  }
  x = sqlite3_value_double(argv[0]);
  if (flaggedDate && (dateMask || mask.empty())) return resultText(c, formatDate(x, mask, gMonthFirst));
  if (sqlite3_value_int(argv[2]) == 2 && mask.empty()) return resultText(c, x != 0 ? "True" : "False");
  if (dateMask) return resultText(c, formatDate(x, mask, gMonthFirst));
  resultText(c, formatNumber(x, mask));
}

void todayFn(sqlite3_context* c, int, sqlite3_value**) {
  intptr_t kind = reinterpret_cast<intptr_t>(sqlite3_user_data(c));  // 0 Date, 1 Now, 2 Time
  double now = nowSerial();
  sqlite3_result_double(c, kind == 0 ? std::trunc(now) : kind == 1 ? now : now - std::trunc(now));
}

// Year, Month, Day, Hour, Minute, Second, Weekday: user data is the DatePart interval.
void partFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_DATE_ARG(c, argv, 0, d);
  auto v = datePart(static_cast<const char*>(sqlite3_user_data(c)), d);
  resultNumber(c, v.value_or(0));
}

std::string interval(sqlite3_value* v) {
  return isNull(v) ? std::string() : text(v);
}

void dateAddFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_NUMBER_ARG(c, argv, 1, n);
  JET_DATE_ARG(c, argv, 2, d);
  auto r = dateAdd(interval(argv[0]), n, d);
  if (!r) return fail(c, 5, "Invalid procedure call or argument");
  sqlite3_result_double(c, *r);
}

void dateDiffFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_DATE_ARG(c, argv, 1, a);
  JET_DATE_ARG(c, argv, 2, b);
  auto r = dateDiff(interval(argv[0]), a, b);
  if (!r) return fail(c, 5, "Invalid procedure call or argument");
  resultNumber(c, *r);
}

void datePartFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_DATE_ARG(c, argv, 1, d);
  auto r = datePart(interval(argv[0]), d);
  if (!r) return fail(c, 5, "Invalid procedure call or argument");
  resultNumber(c, *r);
}

void dateSerialFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_NUMBER_ARG(c, argv, 0, y);
  JET_NUMBER_ARG(c, argv, 1, m);
  JET_NUMBER_ARG(c, argv, 2, d);
  sqlite3_result_double(c, serialFromParts(static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)));
}

// Int (0), Fix (1), Abs (2), Sgn (3), Sqr (4).
void mathFn(sqlite3_context* c, int, sqlite3_value** argv) {
  JET_NUMBER_ARG(c, argv, 0, x);
  switch (reinterpret_cast<intptr_t>(sqlite3_user_data(c))) {
    case 0:
      return resultNumber(c, std::floor(x));
    case 1:
      return resultNumber(c, std::trunc(x));
    case 2:
      return resultNumber(c, std::fabs(x));
    case 3:
      return sqlite3_result_int(c, x > 0 ? 1 : x < 0 ? -1 : 0);
    default:
      if (x < 0) return fail(c, 5, "Invalid procedure call or argument");
      return sqlite3_result_double(c, std::sqrt(x));
  }
}

void roundFn(sqlite3_context* c, int argc, sqlite3_value** argv) {
  JET_NUMBER_ARG(c, argv, 0, x);
  double digits = 0;
  if (argc > 1 && !isNull(argv[1]) && !number(argv[1], digits)) return typeMismatch(c);
  if (digits < 0) return fail(c, 5, "Invalid procedure call or argument");
  resultNumber(c, roundHalfEven(x, static_cast<int>(digits)));
}

void isFn(sqlite3_context* c, int, sqlite3_value** argv) {
  bool wantDate = sqlite3_user_data(c) != nullptr;
  double x = 0;
  if (isNull(argv[0])) return sqlite3_result_int(c, 0);
  bool ok = wantDate
                ? (sqlite3_value_type(argv[0]) == SQLITE_TEXT && parseDateText(rawText(argv[0]), gMonthFirst))
                : number(argv[0], x);
  sqlite3_result_int(c, ok ? -1 : 0);
}

// First/Last: the value of the first/last row in scan order (Null included).
struct Kept {
  sqlite3_value* value;
  bool set;
};

void keepStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* k = static_cast<Kept*>(sqlite3_aggregate_context(c, sizeof(Kept)));
  if (!k) return sqlite3_result_error_nomem(c);
  bool last = sqlite3_user_data(c) != nullptr;
  if (k->set && !last) return;
  sqlite3_value_free(k->value);
  k->value = sqlite3_value_dup(argv[0]);
  k->set = true;
}

void keepFinal(sqlite3_context* c) {
  auto* k = static_cast<Kept*>(sqlite3_aggregate_context(c, 0));
  if (!k || !k->value) return sqlite3_result_null(c);
  sqlite3_result_value(c, k->value);
  sqlite3_value_free(k->value);
  k->value = nullptr;
}

// StDev/Var of the non-Null values (sample), Null for fewer than two.
struct Moments {
  double n, mean, m2;
};

void momentStep(sqlite3_context* c, int, sqlite3_value** argv) {
  auto* m = static_cast<Moments*>(sqlite3_aggregate_context(c, sizeof(Moments)));
  double x = 0;
  if (!m) return sqlite3_result_error_nomem(c);
  if (!number(argv[0], x)) return;
  m->n += 1;
  double d = x - m->mean;
  m->mean += d / m->n;
  m->m2 += d * (x - m->mean);
}

void momentFinal(sqlite3_context* c) {
  auto* m = static_cast<Moments*>(sqlite3_aggregate_context(c, 0));
  if (!m || m->n < 2) return sqlite3_result_null(c);
  double var = m->m2 / (m->n - 1);
  sqlite3_result_double(c, sqlite3_user_data(c) ? std::sqrt(var) : var);
}

}  // namespace

void registerFunctions(sqlite3* db) {
  const int det = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  struct Def {
    const char* name;
    int args;
    void (*fn)(sqlite3_context*, int, sqlite3_value**);
    const void* data;
    bool deterministic;
  };
  static const char* const kParts[] = {"yyyy", "m", "d", "h", "n", "s", "w"};
  const Def defs[] = {
      {"jet_plus", 2, plusFn, nullptr, true},
      {"jet_div", 2, arithFn, reinterpret_cast<void*>(0), true},
      {"jet_idiv", 2, arithFn, reinterpret_cast<void*>(1), true},
      {"jet_mod", 2, arithFn, reinterpret_cast<void*>(2), true},
      {"jet_pow", 2, arithFn, reinterpret_cast<void*>(3), true},
      {"jet_val", 1, valFn, nullptr, true},
      {"jet_cstr", 2, cstrFn, nullptr, true},
      {"jet_str", 1, strFn, nullptr, true},
      {"jet_cdbl", 1, convertFn, reinterpret_cast<void*>(0), true},
      {"jet_ccur", 1, convertFn, reinterpret_cast<void*>(1), true},
      {"jet_clng", 1, convertFn, reinterpret_cast<void*>(2), true},
      {"jet_cint", 1, convertFn, reinterpret_cast<void*>(3), true},
      {"jet_cbyte", 1, convertFn, reinterpret_cast<void*>(4), true},
      {"jet_cbool", 1, cboolFn, nullptr, true},
      // Date texts depend on MonthFirst, which may change between statements.
      {"jet_cdate", 1, cdateFn, reinterpret_cast<void*>(0), false},
      {"jet_datevalue", 1, cdateFn, reinterpret_cast<void*>(1), false},
      {"jet_timevalue", 1, cdateFn, reinterpret_cast<void*>(2), false},
      {"jet_format", 3, formatFn, nullptr, false},
      {"jet_today", 0, todayFn, reinterpret_cast<void*>(0), false},
      {"jet_now", 0, todayFn, reinterpret_cast<void*>(1), false},
      {"jet_time", 0, todayFn, reinterpret_cast<void*>(2), false},
      {"jet_year", 1, partFn, kParts[0], false},
      {"jet_month", 1, partFn, kParts[1], false},
      {"jet_day", 1, partFn, kParts[2], false},
      {"jet_hour", 1, partFn, kParts[3], false},
      {"jet_minute", 1, partFn, kParts[4], false},
      {"jet_second", 1, partFn, kParts[5], false},
      {"jet_weekday", 1, partFn, kParts[6], false},
      {"jet_weekday", 2, partFn, kParts[6], false},
      {"jet_dateadd", 3, dateAddFn, nullptr, false},
      {"jet_datediff", 3, dateDiffFn, nullptr, false},
      {"jet_datediff", 4, dateDiffFn, nullptr, false},
      {"jet_datediff", 5, dateDiffFn, nullptr, false},
      {"jet_datepart", 2, datePartFn, nullptr, false},
      {"jet_datepart", 3, datePartFn, nullptr, false},
      {"jet_datepart", 4, datePartFn, nullptr, false},
      {"jet_dateserial", 3, dateSerialFn, nullptr, true},
      {"jet_int", 1, mathFn, reinterpret_cast<void*>(0), true},
      {"jet_fix", 1, mathFn, reinterpret_cast<void*>(1), true},
      {"jet_abs", 1, mathFn, reinterpret_cast<void*>(2), true},
      {"jet_sgn", 1, mathFn, reinterpret_cast<void*>(3), true},
      {"jet_sqr", 1, mathFn, reinterpret_cast<void*>(4), true},
      {"jet_round", 1, roundFn, nullptr, true},
      {"jet_round", 2, roundFn, nullptr, true},
      {"jet_isnumeric", 1, isFn, nullptr, true},
      {"jet_isdate", 1, isFn, reinterpret_cast<void*>(1), false},
  };
  for (const Def& d : defs)
    sqlite3_create_function_v2(db, d.name, d.args, d.deterministic ? det : SQLITE_UTF8,
                               const_cast<void*>(d.data), d.fn, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db, "jet_first", 1, SQLITE_UTF8, nullptr, nullptr, keepStep, keepFinal, nullptr);
  sqlite3_create_function_v2(db, "jet_last", 1, SQLITE_UTF8, reinterpret_cast<void*>(1), nullptr, keepStep,
                             keepFinal, nullptr);
  sqlite3_create_function_v2(db, "jet_var", 1, SQLITE_UTF8, nullptr, nullptr, momentStep, momentFinal,
                             nullptr);
  sqlite3_create_function_v2(db, "jet_stdev", 1, SQLITE_UTF8, reinterpret_cast<void*>(1), nullptr, momentStep,
                             momentFinal, nullptr);
  fn::registerTextFunctions(db);
}

}  // namespace jetsql
