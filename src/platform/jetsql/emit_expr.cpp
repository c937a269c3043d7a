// Expressions: names, literals, operators and functions.
#include <algorithm>
#include <cctype>

#include "jetsql/emitter.h"
#include "jetsql/errors.h"
#include "jetsql/lexer.h"
#include "vb/cnumbers.h"
#include "vb/dates.h"

namespace jetsql {

// An embedded quote is doubled, so a"b becomes "a""b" and the name cannot end early.
std::string quoteName(const std::string& name) {
  std::string r = "\"";
  for (char c : name) {
    if (c == '"') r += '"';
    r += c;
  }
  return r + '"';
}

// Same rule for text literals: O'Brien becomes 'O''Brien'.
std::string quoteText(const std::string& text) {
  std::string r = "'";
  for (char c : text) {
    if (c == '\'') r += '\'';
    r += c;
  }
  return r + '\'';
}

// An unknown type is not text.
bool isText(const std::optional<DataType>& t) {
  return t && (*t == DataType::Text || *t == DataType::Memo);
}

// Known and not text, which takes in Date and Boolean. An unknown type is neither text nor
// numeric, so the negation of one test does not give the other.
bool isNumeric(const std::optional<DataType>& t) {
  return t && !isText(t);
}

// Text passes through unchanged. The second argument of jet_cstr is 1 for a date and 0 for the
// rest, including values of unknown type.
std::string asText(const Typed& v) {
  if (isText(v.type)) return v.sql;
  if (v.type == DataType::Date) return "jet_cstr(" + v.sql + ",1)";
  // Numbers as the runtime writes them (2, not SQLite's 2.0); Booleans as -1/0.
  return "jet_cstr(" + v.sql + ",0)";
}

// A column is left alone so that its own collation applies; a computed text has none and gets it
// here.
std::string withNoCase(const Typed& v) {
  if (isText(v.type) && !v.column) return v.sql + " COLLATE JETNOCASE";
  return v.sql;
}

namespace {

// #m/d/y [time]# is month first whatever MonthFirst says; other forms (ISO, month names, a time
// alone) read as the runtime reads them.
std::optional<double> literalDate(const std::string& text) {
  // Scans up to three digit groups. n reaches 3 only if each has one to four digits and the first
  // two are followed by a slash, hyphen or dot. Otherwise the text goes to vb::parseDate as
  // written.
  size_t i = 0, parts[3] = {0, 0, 0}, starts[3] = {0, 0, 0}, lens[3] = {0, 0, 0};
  int n = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  for (; n < 3; ++n) {
    starts[n] = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
      parts[n] = parts[n] * 10 + (text[i++] - '0');
    lens[n] = i - starts[n];
    if (lens[n] == 0 || lens[n] > 4) break;
    if (n < 2 && (i >= text.size() || (text[i] != '/' && text[i] != '-' && text[i] != '.'))) break;
    if (n < 2) ++i;
  }
  std::string iso = text;
  // A first group of one or two digits is the month. "2026-12-31" starts with four and is left as
  // it is.
  if (n == 3 && lens[0] <= 2) {
    size_t year = parts[2];
    // 29 becomes 2029 and 30 becomes 1930, the same split as fullYear in the date code.
    if (lens[2] <= 2) year += year < 30 ? 2000 : 1900;
    // Puts the year first, so that no locale setting can swap month and day, and keeps what
    // follows the date: "12/31/26 10:30" becomes "2026-12-31 10:30".
    iso = std::to_string(year) + "-" + std::to_string(parts[0]) + "-" + std::to_string(parts[1]) +
          text.substr(i);
  }
  auto d = vb::parseDate(iso);
  if (!d) return std::nullopt;
  return d->serial;
}

// A date literal's serial in the SQL text: "46361.5" whatever the locale.
std::string number(double d) {
  return vb::cNumberText(d, 17);
}

// Date operands compared with text: the text is read as a date.
void alignDates(Typed& a, Typed& b) {
  // Must run before alignNumbers. That function counts a date as a number and would refuse a date
  // column compared with '12/31/2026'. After this step both sides are dates and it does nothing.
  if (a.type == DataType::Date && isText(b.type)) b = {"jet_cdate(" + b.sql + ")", DataType::Date};
  if (b.type == DataType::Date && isText(a.type)) a = {"jet_cdate(" + a.sql + ")", DataType::Date};
}

// Tells a constant by its expression kind. Parameters and Null are not in the list, as their type
// is not known here.
bool isLiteral(const Expr& e) {
  return e.kind == ExprKind::String || e.kind == ExprKind::Number || e.kind == ExprKind::Bool ||
         e.kind == ExprKind::Date;
}

// Text compared with a number. Between fields and constants, whose types are fixed, the engine
// refuses the comparison (3464); where one side is computed, the text is read as a number when
// the row is compared (a text that is no number is the same mismatch then).
void alignNumbers(const Expr& ea, Typed& a, const Expr& eb, Typed& b) {
  // At most one of the two can be true, and an unknown type on either side makes both false.
  const bool textA = isText(a.type) && isNumeric(b.type);
  const bool textB = isText(b.type) && isNumeric(a.type);
  if (!textA && !textB) return;
  // A text field compared with 5 is refused here, while Left(field, 2) = 5 goes on and has its
  // text side wrapped in jet_num.
  if ((a.column || isLiteral(ea)) && (b.column || isLiteral(eb))) throw syntaxError(3464);
  Typed& t = textA ? a : b;
  t = {"jet_num(" + t.sql + ")", DataType::Double};
}

// Wraps an SQL condition. SQLite gives 1 for true where a Boolean value here is -1, and the truth
// mark keeps the two apart.
Typed truth(std::string sql) {
  Typed t(std::move(sql), DataType::Boolean);
  t.truth = true;
  return t;
}

// The kind of a value for jet_cstr and jet_format, which receive plain SQL values and could not
// tell a date from a number.
std::string flag(const Typed& v) {
  return v.type == DataType::Date ? "1" : v.type == DataType::Boolean ? "2" : "0";
}

}  // namespace

// Translates one expression tree, children first, into SQL text and a type. The type steers the
// parents: it decides conversions, collation and which operator or function is written. An empty
// type means it is not known until the statement runs.
Typed Emitter::expr(const Expr& e, Scope& scope) {
  switch (e.kind) {
    case ExprKind::Column:
      return column(e, scope);
    case ExprKind::Star:
      // The one valid use, count(*), is handled in function() before the argument gets here.
      throw syntaxError(3075, "*");
    case ExprKind::Number: {
      // At most nine digits fit a Long for certain. From ten on, even 2147483647 is typed as
      // Double.
      bool integral = e.op.find_first_of(".eE") == std::string::npos;
      return {e.op, integral && e.op.size() < 10 ? DataType::Long : DataType::Double};
    }
    case ExprKind::String:
      return {quoteText(e.op), DataType::Text};
    case ExprKind::Date: {
      auto serial = literalDate(e.op);
      if (!serial) throw syntaxError(3075, "#" + e.op + "#");
      return {number(*serial), DataType::Date};
    }
    case ExprKind::Bool:
      return {e.op, DataType::Boolean};
    case ExprKind::Null:
      return {"NULL", std::nullopt};
    case ExprKind::Param: {
      // Works on a copy, so place_ is unchanged. The slot is found by this place and written with
      // its number, so the order in which the SQL pieces are built does not matter.
      std::vector<size_t> place = place_;
      place.insert(place.end(), {1, e.begin});
      return {"?" + std::to_string(slots_->slot(place)), std::nullopt};
    }
    case ExprKind::Unary: {
      Typed a = expr(*e.args[0], scope);
      if (e.op == "not") return truth("(NOT " + a.sql + ")");
      return {"(-" + a.sql + ")", a.type};
    }
    case ExprKind::Binary:
      return binary(e, scope);
    case ExprKind::Func:
      return function(e, scope);
    case ExprKind::Between: {
      Typed v = expr(*e.args[0], scope), lo = expr(*e.args[1], scope), hi = expr(*e.args[2], scope);
      alignDates(v, lo);
      alignDates(v, hi);
      alignNumbers(*e.args[0], v, *e.args[1], lo);
      alignNumbers(*e.args[0], v, *e.args[2], hi);
      bool text = isText(v.type) || isText(lo.type) || isText(hi.type);
      // SQLite compares the left operand with both bounds, so the collation on it covers the two
      // comparisons.
      return truth("(" + v.sql + (text ? " COLLATE JETNOCASE" : "") + (e.negated ? " NOT" : "") +
                   " BETWEEN " + lo.sql + " AND " + hi.sql + ")");
    }
    case ExprKind::InList: {
      Typed v = expr(*e.args[0], scope);
      std::string items;
      bool text = isText(v.type);
      // Item 0 is the tested value. One text item is enough to make the whole test ignore case.
      for (size_t i = 1; i < e.args.size(); ++i) {
        Typed it = expr(*e.args[i], scope);
        alignDates(v, it);
        alignNumbers(*e.args[0], v, *e.args[i], it);
        text = text || isText(it.type);
        items += (i > 1 ? "," : "") + it.sql;
      }
      // For IN, SQLite takes the collation from the left operand; on the list items it would have
      // no effect.
      return truth("(" + v.sql + (text ? " COLLATE JETNOCASE" : "") + (e.negated ? " NOT IN (" : " IN (") +
                   items + "))");
    }
    case ExprKind::InQuery: {
      Typed v = expr(*e.args[0], scope);
      // The current scope is passed as the outer one, so the inner query can name columns of this
      // one.
      QueryOut q = query(*e.sub, &scope);
      bool text = isText(v.type) || (!q.columns.empty() && isText(q.columns[0].type));
      return truth("(" + v.sql + (text ? " COLLATE JETNOCASE" : "") + (e.negated ? " NOT IN (" : " IN (") +
                   q.sql + "))");
    }
    case ExprKind::Exists: {
      QueryOut q = query(*e.sub, &scope);
      return truth(std::string("(") + (e.negated ? "NOT " : "") + "EXISTS (" + q.sql + "))");
    }
    case ExprKind::Subquery: {
      QueryOut q = query(*e.sub, &scope);
      std::optional<DataType> t;
      // Used as a single value, so the first column decides the type.
      if (!q.columns.empty()) t = q.columns[0].type;
      return {"(" + q.sql + ")", t};
    }
    case ExprKind::IsNull: {
      Typed v = expr(*e.args[0], scope);
      return truth("(" + v.sql + (e.negated ? " IS NOT NULL)" : " IS NULL)"));
    }
    case ExprKind::Like: {
      Typed v = expr(*e.args[0], scope), p = expr(*e.args[1], scope);
      // Both sides are rendered as text first, so a date is matched by its written form and not by
      // its serial number.
      std::string s = "jet_like(" + asText(v) + "," + asText(p) + ")";
      return truth(e.negated ? "(NOT " + s + ")" : s);
    }
  }
  throw syntaxError(3075);
}

// Looks a name up in a fixed order: the sources from the inner scope outwards, a bracketed
// qualified name, the select list, declared parameters, then Now, Date and Time. The first hit
// wins, so a field called Date hides the function.
Typed Emitter::column(const Expr& e, Scope& scope) {
  std::string qual = e.qual, name = e.name;
  auto find = [&](const std::string& q, const std::string& n, bool& ambiguous) -> std::optional<Typed> {
    // A hit in an inner scope ends the search, so an inner column hides an outer one of the same
    // name.
    for (Scope* s = &scope; s; s = s->outer) {
      std::optional<Typed> hit;
      for (const Source& src : s->sources) {
        if (!q.empty() && !iequals(src.name, q)) continue;
        for (const SourceColumn& c : src.columns) {
          if (!iequals(c.name, n)) continue;
          // Two matches in one scope are ambiguous. The flag tells this apart from a name that was
          // not found, which may still match one of the later steps.
          if (hit) {
            ambiguous = true;
            return std::nullopt;
          }
          // Marks the result as a column and records its name and source, which update needs to
          // find the table being changed.
          hit = Typed{quoteName(src.sqlAlias) + "." + quoteName(c.name), c.type, true, c.name, src.name};
        }
      }
      if (hit) return hit;
    }
    return std::nullopt;
  };
  bool ambiguous = false;
  std::optional<Typed> hit = find(qual, name, ambiguous);
  if (!hit && !ambiguous && e.dottedBracket) {
    // [g.ItemType]: a bracketed qualified name.
    size_t dot = name.find('.');
    // Split at the first dot, after the whole text has failed as a column name.
    hit = find(name.substr(0, dot), name.substr(dot + 1), ambiguous);
  }
  if (ambiguous) throw syntaxError(3079, name);
  if (hit) return *hit;
  // A name of the select list: its expression.
  if (qual.empty() && scope.core && scope.items) {
    // items and core->items run in parallel. Both bounds are needed, as items may be shorter; a
    // name beyond its end is not found here.
    for (size_t i = 0; i < scope.items->size() && i < scope.core->items.size(); ++i)
      if (iequals(scope.core->items[i].alias, name)) {
        const Typed& t = (*scope.items)[i];
        if (t.column) return t;
        // The expression is repeated in place of its name, in parentheses so that it stays whole
        // inside a larger one.
        return {"(" + t.sql + ")", t.type};
      }
  }
  // A declared parameter.
  if (qual.empty())
    if (auto p = declaredParameter(name)) return *p;
  // Now, Date and Time may be written without parentheses.
  if (qual.empty()) {
    if (iequals(name, "now")) return {"jet_now()", DataType::Date};
    if (iequals(name, "date")) return {"jet_today()", DataType::Date};
    if (iequals(name, "time")) return {"jet_time()", DataType::Date};
  }
  throw syntaxError(3061);
}

// Both operands are translated before the operator is looked at. The results are put in
// parentheses or a call, so the grouping of the tree survives whatever SQLite's own precedence is.
Typed Emitter::binary(const Expr& e, Scope& scope) {
  const std::string& op = e.op;
  Typed a = expr(*e.args[0], scope), b = expr(*e.args[1], scope);
  if (op == "and" || op == "or") return truth("(" + a.sql + " " + op + " " + b.sql + ")");
  // True may be -1 from a Boolean value or 1 from an SQL test. Comparing with 0 first makes them
  // equal; without it, two true operands could count as different.
  if (op == "xor") return truth("(((" + a.sql + ")<>0) <> ((" + b.sql + ")<>0))");
  if (op == "eqv") return truth("(((" + a.sql + ")<>0) = ((" + b.sql + ")<>0))");
  // False only when the first operand is true and the second is false.
  if (op == "imp") return truth("((NOT " + a.sql + ") OR " + b.sql + ")");
  if (op == "=" || op == "<>" || op == "<" || op == ">" || op == "<=" || op == ">=") {
    alignDates(a, b);
    alignNumbers(*e.args[0], a, *e.args[1], b);
    bool text = isText(a.type) || isText(b.type);
    return truth("(" + a.sql + " " + op + " " + b.sql + (text ? " COLLATE JETNOCASE)" : ")"));
  }
  // Null counts as empty text here, so "a" & Null is "a". With + below, || gives Null when either
  // side is Null.
  if (op == "&") return {"(ifnull(" + asText(a) + ",'') || ifnull(" + asText(b) + ",''))", DataType::Text};
  if (op == "+") {
    if (isText(a.type) && isText(b.type)) return {"(" + a.sql + " || " + b.sql + ")", DataType::Text};
    if (isNumeric(a.type) && isNumeric(b.type)) {
      // A date plus a number of days is again a date; other sums are typed Double, even of two
      // whole numbers.
      bool date = a.type == DataType::Date || b.type == DataType::Date;
      return {"(" + a.sql + " + " + b.sql + ")", date ? DataType::Date : DataType::Double};
    }
    // With a text and a number, or an unknown type, the choice between joining and adding depends
    // on the values, so it is left to jet_plus and the result type stays open.
    return {"jet_plus(" + a.sql + "," + b.sql + ")", std::nullopt};
  }
  if (op == "-") {
    std::optional<DataType> t = DataType::Double;
    // A date less a number is a date, while the difference of two dates is a number of days.
    if (a.type == DataType::Date && b.type != DataType::Date) t = DataType::Date;
    return {"(" + a.sql + " - " + b.sql + ")", t};
  }
  if (op == "*") return {"(" + a.sql + " * " + b.sql + ")", DataType::Double};
  // SQLite's own / cuts the quotient of two integers, so that 7 / 2 is 3; the call avoids that
  // operator.
  if (op == "/") return {"jet_div(" + a.sql + "," + b.sql + ")", DataType::Double};
  if (op == "\\") return {"jet_idiv(" + a.sql + "," + b.sql + ")", DataType::Long};
  if (op == "mod") return {"jet_mod(" + a.sql + "," + b.sql + ")", DataType::Long};
  if (op == "^") return {"jet_pow(" + a.sql + "," + b.sql + ")", DataType::Double};
  throw syntaxError(3075, op);
}

namespace {

enum class Arg { Raw, Text, Flag };  // Text: dates rendered; Flag: value plus its date/Boolean flag

// Describes a function that maps to one SQL call. The names are lower case because function()
// compares them with the lowered name. Functions that become CASE or coalesce are handled in code
// before this table is searched.
struct FunctionMap {
  const char* jet;
  const char* sql;
  int minArgs, maxArgs;
  std::optional<DataType> result;  // nullopt: the first argument's type
  Arg arg;
};

// Some names share an SQL function: csng calls jet_cdbl and differs from cdbl just in the result
// type.
constexpr FunctionMap kFunctions[] = {
    {"val", "jet_val", 1, 1, DataType::Double, Arg::Text},
    {"cstr", "jet_cstr", 1, 1, DataType::Text, Arg::Flag},
    {"cdbl", "jet_cdbl", 1, 1, DataType::Double, Arg::Raw},
    {"csng", "jet_cdbl", 1, 1, DataType::Single, Arg::Raw},
    {"ccur", "jet_ccur", 1, 1, DataType::Currency, Arg::Raw},
    {"clng", "jet_clng", 1, 1, DataType::Long, Arg::Raw},
    {"cint", "jet_cint", 1, 1, DataType::Integer, Arg::Raw},
    {"cbyte", "jet_cbyte", 1, 1, DataType::Byte, Arg::Raw},
    {"cbool", "jet_cbool", 1, 1, DataType::Boolean, Arg::Raw},
    {"cdate", "jet_cdate", 1, 1, DataType::Date, Arg::Raw},
    {"cvdate", "jet_cdate", 1, 1, DataType::Date, Arg::Raw},
    {"datevalue", "jet_datevalue", 1, 1, DataType::Date, Arg::Raw},
    {"timevalue", "jet_timevalue", 1, 1, DataType::Date, Arg::Raw},
    {"format", "jet_format", 1, 2, DataType::Text, Arg::Flag},
    {"str", "jet_str", 1, 1, DataType::Text, Arg::Raw},
    {"left", "jet_left", 2, 2, DataType::Text, Arg::Text},
    {"right", "jet_right", 2, 2, DataType::Text, Arg::Text},
    {"mid", "jet_mid", 2, 3, DataType::Text, Arg::Text},
    {"len", "jet_len", 1, 1, DataType::Long, Arg::Text},
    {"instr", "jet_instr", 2, 4, DataType::Long, Arg::Text},
    {"ucase", "jet_ucase", 1, 1, DataType::Text, Arg::Text},
    {"lcase", "jet_lcase", 1, 1, DataType::Text, Arg::Text},
    {"trim", "jet_trim", 1, 1, DataType::Text, Arg::Text},
    {"ltrim", "jet_ltrim", 1, 1, DataType::Text, Arg::Text},
    {"rtrim", "jet_rtrim", 1, 1, DataType::Text, Arg::Text},
    {"space", "jet_space", 1, 1, DataType::Text, Arg::Raw},
    {"string", "jet_string", 2, 2, DataType::Text, Arg::Text},
    {"replace", "jet_replace", 3, 6, DataType::Text, Arg::Text},
    {"chr", "jet_chr", 1, 1, DataType::Text, Arg::Raw},
    {"asc", "jet_asc", 1, 1, DataType::Integer, Arg::Text},
    {"date", "jet_today", 0, 0, DataType::Date, Arg::Raw},
    {"now", "jet_now", 0, 0, DataType::Date, Arg::Raw},
    {"time", "jet_time", 0, 0, DataType::Date, Arg::Raw},
    {"year", "jet_year", 1, 1, DataType::Integer, Arg::Raw},
    {"month", "jet_month", 1, 1, DataType::Integer, Arg::Raw},
    {"day", "jet_day", 1, 1, DataType::Integer, Arg::Raw},
    {"hour", "jet_hour", 1, 1, DataType::Integer, Arg::Raw},
    {"minute", "jet_minute", 1, 1, DataType::Integer, Arg::Raw},
    {"second", "jet_second", 1, 1, DataType::Integer, Arg::Raw},
    {"weekday", "jet_weekday", 1, 2, DataType::Integer, Arg::Raw},
    {"dateadd", "jet_dateadd", 3, 3, DataType::Date, Arg::Raw},
    {"datediff", "jet_datediff", 3, 5, DataType::Long, Arg::Raw},
    {"datepart", "jet_datepart", 2, 4, DataType::Integer, Arg::Raw},
    {"dateserial", "jet_dateserial", 3, 3, DataType::Date, Arg::Raw},
    {"int", "jet_int", 1, 1, std::nullopt, Arg::Raw},
    {"fix", "jet_fix", 1, 1, std::nullopt, Arg::Raw},
    {"abs", "jet_abs", 1, 1, std::nullopt, Arg::Raw},
    {"sgn", "jet_sgn", 1, 1, DataType::Integer, Arg::Raw},
    {"round", "jet_round", 1, 2, DataType::Double, Arg::Raw},
    {"sqr", "jet_sqr", 1, 1, DataType::Double, Arg::Raw},
    {"isnumeric", "jet_isnumeric", 1, 1, DataType::Boolean, Arg::Raw},
    {"isdate", "jet_isdate", 1, 1, DataType::Boolean, Arg::Raw},
    {"exp", "jet_exp", 1, 1, DataType::Double, Arg::Raw},
    {"log", "jet_log", 1, 1, DataType::Double, Arg::Raw},
    {"sin", "jet_sin", 1, 1, DataType::Double, Arg::Raw},
    {"cos", "jet_cos", 1, 1, DataType::Double, Arg::Raw},
    {"tan", "jet_tan", 1, 1, DataType::Double, Arg::Raw},
    {"atn", "jet_atn", 1, 1, DataType::Double, Arg::Raw},
    {"hex", "jet_hex", 1, 1, DataType::Text, Arg::Raw},
    {"oct", "jet_oct", 1, 1, DataType::Text, Arg::Raw},
    {"chrw", "jet_chr", 1, 1, DataType::Text, Arg::Raw},
    {"ascw", "jet_asc", 1, 1, DataType::Integer, Arg::Text},
    {"strcomp", "jet_strcomp", 2, 3, DataType::Integer, Arg::Text},
    {"strreverse", "jet_strreverse", 1, 1, DataType::Text, Arg::Text},
    {"instrrev", "jet_instrrev", 2, 4, DataType::Long, Arg::Text},
    {"strconv", "jet_strconv", 2, 3, DataType::Text, Arg::Text},
    {"monthname", "jet_monthname", 1, 2, DataType::Text, Arg::Raw},
    {"weekdayname", "jet_weekdayname", 1, 3, DataType::Text, Arg::Raw},
    {"timeserial", "jet_timeserial", 3, 3, DataType::Date, Arg::Raw},
    {"formatnumber", "jet_formatnumber", 1, 5, DataType::Text, Arg::Raw},
    {"formatpercent", "jet_formatpercent", 1, 5, DataType::Text, Arg::Raw},
    {"formatcurrency", "jet_formatcurrency", 1, 5, DataType::Text, Arg::Raw},
    {"formatdatetime", "jet_formatdatetime", 1, 2, DataType::Text, Arg::Raw},
    {"partition", "jet_partition", 4, 4, DataType::Text, Arg::Raw},
    {"rnd", "jet_rnd", 0, 1, DataType::Single, Arg::Raw},
    {"timer", "jet_timer", 0, 0, DataType::Single, Arg::Raw},
    {"fv", "jet_fv", 3, 5, DataType::Double, Arg::Raw},
    {"pv", "jet_pv", 3, 5, DataType::Double, Arg::Raw},
    {"pmt", "jet_pmt", 3, 5, DataType::Double, Arg::Raw},
    {"nper", "jet_nper", 3, 5, DataType::Double, Arg::Raw},
    {"ipmt", "jet_ipmt", 4, 6, DataType::Double, Arg::Raw},
    {"ppmt", "jet_ppmt", 4, 6, DataType::Double, Arg::Raw},
    {"rate", "jet_rate", 3, 6, DataType::Double, Arg::Raw},
    {"sln", "jet_sln", 3, 3, DataType::Double, Arg::Raw},
    {"syd", "jet_syd", 4, 4, DataType::Double, Arg::Raw},
    {"ddb", "jet_ddb", 4, 5, DataType::Double, Arg::Raw},
};

// The functions that have a text form (Left$, Format$, ...): the same result, and Null an error.
constexpr const char* kTextForms[] = {"chr",   "chrw",  "format", "hex",    "oct",   "lcase",
                                      "ucase", "left",  "right",  "mid",    "ltrim", "rtrim",
                                      "trim",  "space", "str",    "string", "date",  "time"};

// Like FunctionMap, but with one argument, which may be DISTINCT.
struct Aggregate {
  const char* jet;
  const char* sql;
  std::optional<DataType> result;  // nullopt: the argument's type
};

constexpr Aggregate kAggregates[] = {
    {"sum", "sum", std::nullopt},         {"count", "count", DataType::Long},
    {"avg", "avg", DataType::Double},     {"min", "min", std::nullopt},
    {"max", "max", std::nullopt},         {"first", "jet_first", std::nullopt},
    {"last", "jet_last", std::nullopt},   {"stdev", "jet_stdev", DataType::Double},
    {"var", "jet_var", DataType::Double},
};

}  // namespace

// Deals with the $ names and passes the rest on. Left$(x, 2) becomes jet_textonly(jet_left(x, 2)).
// Names outside kTextForms, such as Len$, are refused.
Typed Emitter::function(const Expr& e, Scope& scope) {
  std::string fn = lower(e.op);
  // The length test keeps a lone "$" from being cut to an empty name.
  if (fn.size() < 2 || fn.back() != '$') return function(e, fn, scope);
  fn.pop_back();
  if (std::find_if(std::begin(kTextForms), std::end(kTextForms), [&](const char* f) { return fn == f; }) ==
      std::end(kTextForms))
    throw syntaxError(3085, e.op);
  if (!e.args.empty() && (fn == "date" || fn == "time")) throw syntaxError(3075, e.op);
  // The final 1 is the date flag, the value that flag() gives for a date.
  if (fn == "date") return {"jet_format(jet_today(),'mm-dd-yyyy',1)", DataType::Text};
  if (fn == "time") return {"jet_format(jet_time(),'hh:nn:ss',1)", DataType::Text};
  return {"jet_textonly(" + function(e, fn, scope).sql + ")", DataType::Text};
}

// fn is the lowered name without $, while errors quote e.op as it was written. Functions with a
// shape of their own come first, then the aggregates, then the table.
Typed Emitter::function(const Expr& e, const std::string& fn, Scope& scope) {
  size_t n = e.args.size();
  auto arity = [&](size_t lo, size_t hi) {
    if (n < lo || n > hi) throw syntaxError(3075, e.op);
  };
  if (fn == "choose") {
    // Choose(index, first, second, ...): the choice the index names (cut to a whole number);
    // Null for an index outside the choices.
    if (n < 2) throw syntaxError(3075, e.op);
    Typed index = expr(*e.args[0], scope);
    std::string sql = "(CASE CAST(jet_fix(" + index.sql + ") AS INTEGER)";
    std::optional<DataType> t;
    for (size_t i = 1; i < n; ++i) {
      Typed c = expr(*e.args[i], scope);
      // The type is kept as long as the choices agree. After one mismatch it stays unknown, even
      // if later ones are alike.
      t = i == 1 ? c.type : (t == c.type ? t : std::nullopt);
      sql += " WHEN " + std::to_string(i) + " THEN " + c.sql;
    }
    return {sql + " END)", t};
  }
  if (fn == "switch") {
    // Switch(condition, value, ...): the value of the first true condition, else Null.
    if (n < 2 || n % 2) throw syntaxError(3075, e.op);
    std::string sql = "(CASE";
    std::optional<DataType> t;
    for (size_t i = 0; i < n; i += 2) {
      Typed c = expr(*e.args[i], scope), v = expr(*e.args[i + 1], scope);
      t = i == 0 ? v.type : (t == v.type ? t : std::nullopt);
      sql += " WHEN " + c.sql + " THEN " + v.sql;
    }
    return {sql + " END)", t};
  }
  if (fn == "cvar") {
    arity(1, 1);
    Typed v = expr(*e.args[0], scope);
    // The result no longer counts as a column, so comparing CVar(field) with a number is not
    // refused even for a text field; alignNumbers converts it instead.
    return {"(" + v.sql + ")", v.type};
  }
  if (fn == "isempty" || fn == "iserror") {
    // A field or expression of a query is never Empty nor an error value.
    arity(1, 1);
    // The SQL is thrown away, but translating the argument still reports unknown names in it.
    expr(*e.args[0], scope);
    return {"0", DataType::Boolean};
  }
  for (const Aggregate& a : kAggregates) {
    if (fn != a.jet) continue;
    arity(1, 1);
    // Kept in a member because the aggregate may sit deep inside an expression whose callers see
    // just the text and type.
    sawAggregate_ = true;
    // Has to come before the call of expr, which refuses a star.
    if (e.args[0]->kind == ExprKind::Star) {
      if (fn != "count") throw syntaxError(3075, e.op + "(*)");
      return {"count(*)", DataType::Long};
    }
    Typed v = expr(*e.args[0], scope);
    // The smallest and largest text depend on the collation, so a computed text gets the one that
    // ignores case.
    std::string arg = (fn == "min" || fn == "max") ? withNoCase(v) : v.sql;
    std::optional<DataType> t = a.result ? a.result : v.type;
    // A sum over text or an unknown type is still a number.
    if (fn == "sum" && !isNumeric(t)) t = DataType::Double;
    return {std::string(a.sql) + "(" + (e.distinctArg ? "DISTINCT " : "") + arg + ")", t};
  }
  if (fn == "iif") {
    arity(3, 3);
    Typed c = expr(*e.args[0], scope), a = expr(*e.args[1], scope), b = expr(*e.args[2], scope);
    // A literal Null takes the type of the other branch: IIf(x, Null, 5) is Long. Two different
    // known types leave the result unknown.
    std::optional<DataType> t =
        a.type == b.type ? a.type : (b.sql == "NULL" ? a.type : (a.sql == "NULL" ? b.type : std::nullopt));
    return {"(CASE WHEN " + c.sql + " THEN " + a.sql + " ELSE " + b.sql + " END)", t};
  }
  if (fn == "nz") {
    arity(1, 2);
    Typed a = expr(*e.args[0], scope);
    // Without a second argument Null becomes 0 for a numeric type, dates and Booleans included,
    // and empty text for the others.
    std::string fallback = n == 2 ? expr(*e.args[1], scope).sql : (isNumeric(a.type) ? "0" : "''");
    return {"coalesce(" + a.sql + "," + fallback + ")", a.type};
  }
  if (fn == "isnull") {
    arity(1, 1);
    // Written as -1 or 0, the form of a Boolean value, so it is not marked as truth.
    return {"(CASE WHEN " + expr(*e.args[0], scope).sql + " IS NULL THEN -1 ELSE 0 END)", DataType::Boolean};
  }
  for (const FunctionMap& f : kFunctions) {
    if (fn != f.jet) continue;
    arity(static_cast<size_t>(f.minArgs), static_cast<size_t>(f.maxArgs));
    std::string sql = std::string(f.sql) + "(";
    std::optional<DataType> first;
    std::string firstFlag;
    for (size_t i = 0; i < n; ++i) {
      Typed v = expr(*e.args[i], scope);
      // The first argument gives the flag for cstr and format, and the result type for int, fix
      // and abs.
      if (i == 0) {
        first = v.type;
        firstFlag = flag(v);
      }
      if (i) sql += ",";
      // The runtime renders numbers itself; a date is only a number to it, so it is rendered here.
      sql += f.arg == Arg::Text && v.type == DataType::Date ? asText(v) : v.sql;
    }
    // The flag is the last argument. Format with one argument gets NULL for the missing mask, so
    // the flag stays third: jet_format(x,NULL,1) for a date.
    if (f.arg == Arg::Flag) sql += (n == 1 && fn == "format" ? ",NULL," : ",") + firstFlag;
    sql += ")";
    // Int of a date stays a date; Int of a text or an unknown type is a Double.
    std::optional<DataType> t = f.result ? f.result : (isNumeric(first) ? first : DataType::Double);
    return {sql, t};
  }
  throw syntaxError(3085, e.op);
}

// Converts a value for the column that stores it: dates and Booleans going into text are rendered,
// and text or values of unknown type going into a date column are read as dates. The rest comes
// back unchanged, and insert compares the text to see whether a conversion took place.
std::string Emitter::coerce(const Typed& v, DataType target) {
  bool textTarget = target == DataType::Text || target == DataType::Memo;
  if (textTarget && (v.type == DataType::Date || v.type == DataType::Boolean)) return asText(v);
  if (target == DataType::Date && (isText(v.type) || !v.type)) return "jet_cdate(" + v.sql + ")";
  return v.sql;
}

}  // namespace jetsql
