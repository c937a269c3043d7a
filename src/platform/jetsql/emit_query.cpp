// Queries, FROM sources and the data statements.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

#include "jetsql/emitter.h"
#include "jetsql/errors.h"
#include "jetsql/lexer.h"
#include "vb/cnumbers.h"
#include "vb/strings.h"

namespace jetsql {

namespace {

// Bounds the recursion of tableSource: an emitter whose depth_ has reached 16 throws 3103 rather
// than expand another saved query. This is also what ends a saved query that names itself,
// directly or through others.
constexpr int kMaxQueryDepth = 16;  // saved queries inside saved queries

std::vector<SourceColumn> columnsOf(const TableDef& t) {
  std::vector<SourceColumn> cols;
  cols.reserve(t.Fields.size());
  for (const FieldDef& f : t.Fields) cols.push_back({f.Name, f.Type});
  return cols;
}

}  // namespace

// The length 10 is that of the prefix literal and must change with it. The comparison ignores
// case.
bool internalName(const std::string& name) {
  return name.size() >= 10 && iequals(std::string_view(name).substr(0, 10), "_tallimar_");
}

// A reserved name is answered as if the table did not exist, without asking the catalog, so
// callers report it like any unknown name.
std::optional<TableDef> findTable(Catalog& cat, const std::string& name) {
  if (internalName(name)) return std::nullopt;
  return cat.table(name);
}

// Hands out 1-based numbers in the order places are first seen. Asking again for a known place
// gives its old number, so one parameter keeps one slot however often it is emitted. These numbers
// are provisional until renumber runs.
int ParameterSlots::slot(const std::vector<size_t>& place) {
  for (size_t i = 0; i < places_.size(); ++i)
    if (places_[i] == place) return static_cast<int>(i) + 1;
  places_.push_back(place);
  return count();
}

// Slots are numbered in order of emission, which can differ from the order of places_. Sorting the
// places gives the final numbers: if slot 1 is {1, 40} and slot 2 is {1, 12}, then "?1" becomes
// "?2" and "?2" becomes "?1". Each marker must carry a number from slot(), since it is used as an
// index here.
std::string ParameterSlots::renumber(const std::string& sql) const {
  std::vector<size_t> order(places_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return places_[a] < places_[b]; });
  std::vector<int> number(places_.size());
  for (size_t k = 0; k < order.size(); ++k) number[order[k]] = static_cast<int>(k) + 1;
  // Markers are the only "?" outside the texts and names of the emitted SQL.
  std::string out;
  out.reserve(sql.size());
  char quote = 0;
  for (size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (quote) {
      if (c == quote) quote = 0;  // a doubled quote closes and opens again
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '?') {
      // Takes the whole run of digits, so "?12" is slot 12 and not slot 1 followed by a 2.
      size_t j = i + 1;
      int id = 0;
      while (j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j])))
        id = id * 10 + (sql[j++] - '0');
      out += "?" + std::to_string(number[static_cast<size_t>(id) - 1]);
      i = j - 1;
      continue;
    }
    out += c;
  }
  return out;
}

// Gives each declared parameter a slot at {0, i} below the current place, whether or not the query
// uses it. The 0 sorts these ahead of the {1, ...} places of saved queries at the same level. It
// must run before the query is emitted, because declaredParameter only searches what is registered
// here.
void Emitter::declare(const std::vector<DeclaredParameter>& declared) {
  for (size_t i = 0; i < declared.size(); ++i) {
    std::vector<size_t> place = place_;
    place.insert(place.end(), {0, i});
    declared_.emplace_back(declared[i], slots_->slot(place));
  }
}

std::optional<Typed> Emitter::declaredParameter(const std::string& name) const {
  for (const auto& [d, slot] : declared_)
    if (iequals(d.name, name)) return Typed{"?" + std::to_string(slot), d.type};
  return std::nullopt;
}

std::string Emitter::newAlias() {
  return "Query" + std::to_string(++aliasCounter_);
}

// Naming another file also sets otherFiles_, which statement() reports, so foreign catalogs should
// be reached through this method.
Catalog& Emitter::catalogFor(const std::optional<ForeignFile>& foreign) {
  if (!foreign) return catalog_;
  otherFiles_ = true;
  return catalog_.foreign(*foreign);
}

// Looks for a table first and a saved query second, so a table hides a saved query of the same
// name. Either way exactly one source is added to the scope, and the returned SQL uses that
// source's alias.
std::string Emitter::tableSource(const FromItem& f, Scope& scope) {
  Catalog& cat = catalogFor(f.foreign);
  if (auto t = findTable(cat, f.name)) {
    Source s;
    s.name = f.alias.empty() ? t->Name : f.alias;
    s.sqlAlias = s.name;
    s.columns = columnsOf(*t);
    // Only real tables fill this field. query() relies on it being empty for saved queries when it
    // decides whether a result is simple.
    s.table = t->Name;
    s.schema = cat.schemaAlias();
    scope.sources.push_back(std::move(s));
    return quoteName(cat.schemaAlias()) + "." + quoteName(t->Name) + " AS " +
           quoteName(scope.sources.back().sqlAlias);
  }
  std::optional<std::string> saved = internalName(f.name) ? std::nullopt : cat.savedQuery(f.name);
  if (!saved) throw syntaxError(3078, f.name);
  if (depth_ >= kMaxQueryDepth) throw syntaxError(3103, f.name);
  Parsed p = parse(*saved);
  if (p.kind != StatementKind::Select) throw syntaxError(3078, f.name);
  // The inner emitter works on the catalog where the query was found, so a saved query from
  // another file resolves its names in that file.
  Emitter inner(cat, depth_ + 1);
  // Sharing the slots keeps one numbering for the whole statement. The extended place makes the
  // inner parameters sort where the query is named: its first declared one, named at offset 40 of
  // a top-level query with an empty place, is {1, 40, 0, 0}. Both must be set before declare()
  // asks for slots.
  inner.slots_ = slots_;
  inner.place_ = place_;
  inner.place_.insert(inner.place_.end(), {1, f.begin});
  inner.declare(p.declared);
  QueryOut q = inner.query(*p.query, nullptr);
  otherFiles_ = otherFiles_ || inner.otherFiles_ || &cat != &catalog_;
  Source s;
  s.name = s.sqlAlias = f.alias.empty() ? f.name : f.alias;
  for (const ResultColumn& c : q.columns) s.columns.push_back({c.name, c.type});
  scope.sources.push_back(std::move(s));
  return "(" + q.sql + ") AS " + quoteName(scope.sources.back().sqlAlias);
}

size_t sourceIndex(const Scope& scope, const std::string& name, int error) {
  for (size_t i = 0; i < scope.sources.size(); ++i)
    if (iequals(scope.sources[i].name, name)) return i;
  throw syntaxError(error);
}

// Appends sources to the scope in written order, left before right, and returns the matching SQL.
// A subquery is emitted with no outer scope, so it cannot refer to its neighbours in FROM.
std::string Emitter::fromItem(const FromItem& f, Scope& scope) {
  switch (f.kind) {
    case FromItem::Table:
      return tableSource(f, scope);
    case FromItem::Subquery: {
      QueryOut q = query(*f.sub, nullptr);
      Source s;
      s.name = s.sqlAlias = f.alias.empty() ? newAlias() : f.alias;
      for (const ResultColumn& c : q.columns) s.columns.push_back({c.name, c.type});
      scope.sources.push_back(std::move(s));
      return "(" + q.sql + ") AS " + quoteName(scope.sources.back().sqlAlias);
    }
    case FromItem::Join: {
      std::string l = fromItem(*f.left, scope);
      std::string r = fromItem(*f.right, scope);
      // Emitted after both sides, because the condition may name sources that only then are in the
      // scope.
      std::string on = expr(*f.on, scope).sql;
      // A right join is the left join of the swapped sources; columns keep their written order
      // because "*" is expanded from the scope, not by SQLite.
      if (f.join == JoinType::Right) return "(" + r + " LEFT JOIN " + l + " ON " + on + ")";
      return "(" + l + (f.join == JoinType::Left ? " LEFT JOIN " : " INNER JOIN ") + r + " ON " + on + ")";
    }
  }
  throw syntaxError(3131);
}

std::string Emitter::orderTerm(const OrderItem& o, Scope& scope) {
  std::string term;
  if (o.expr->kind == ExprKind::Number)
    term = o.expr->op;  // an ordinal of the select list
  else
    term = withNoCase(expr(*o.expr, scope));
  return term + (o.desc ? " DESC" : "");
}

// FROM is emitted first, although it comes later in the SQL, because it fills scope.sources, which
// "*" and column names need. A null order marks a member of a union, whose sorting is left to
// unionOrder.
std::string Emitter::core(const SelectCore& c, Scope& scope, std::vector<ResultColumn>& cols, bool dedupe,
                          const std::vector<OrderItem>* order) {
  std::string fromSql;
  for (size_t i = 0; i < c.from.size(); ++i) fromSql += (i ? ", " : "") + fromItem(c.from[i], scope);

  struct Out {
    Typed value;
    std::string name;
    bool plain;  // an unaliased column: qualified by its source when its name repeats
  };
  std::vector<Out> outs;
  // Holds one entry per written select item, while outs holds one per result column. The scope
  // points at this local vector, so scope.items must not be used after core returns.
  std::vector<Typed> items;
  items.reserve(c.items.size());
  scope.core = &c;
  scope.items = &items;
  for (const SelectItem& it : c.items) {
    if (it.expr->kind == ExprKind::Star) {
      bool any = false;
      for (const Source& s : scope.sources) {
        if (!it.expr->qual.empty() && !iequals(it.expr->qual, s.name)) continue;
        any = true;
        for (const SourceColumn& col : s.columns)
          outs.push_back(
              {Typed{quoteName(s.sqlAlias) + "." + quoteName(col.name), col.type, true, col.name, s.name},
               col.name, true});
      }
      if (!any) throw syntaxError(it.expr->qual.empty() ? 3141 : 3061);
      // An empty entry stands for the star, keeping items in step with c.items.
      items.emplace_back();
      continue;
    }
    Typed v = expr(*it.expr, scope);
    items.push_back(v);
    if (!it.alias.empty())
      outs.push_back({v, it.alias, false});
    else if (v.column)
      outs.push_back({v, v.name, true});
    else
      outs.push_back({v, "Expr" + std::to_string(1000 + outs.size()), false});
  }
  std::map<std::string, int> seen;
  // Output names that repeat without regard to case, every letter counted as iequals does.
  for (const Out& o : outs) ++seen[vb::UCase(o.name)];
  std::string sql = c.distinct ? "SELECT DISTINCT " : "SELECT ";
  for (size_t i = 0; i < outs.size(); ++i) {
    Out& o = outs[i];
    // With ID in both A and B, the columns become "A.ID" and "B.ID". Aliases count as repeats too
    // but are never renamed themselves.
    if (o.plain && seen[vb::UCase(o.name)] > 1) o.name = o.value.source + "." + o.name;
    // SQLite gives 1 for a true comparison where Jet gives -1, hence the negation. Text gets its
    // case-blind collation here only when DISTINCT or UNION will compare the rows.
    std::string value = o.value.truth ? "(-" + o.value.sql + ")" : dedupe ? withNoCase(o.value) : o.value.sql;
    sql += (i ? ", " : "") + value + " AS " + quoteName(o.name);
    cols.push_back({o.name, o.value.type});
  }
  // Remembers where the select list ends, so that the rank column can be spliced in before FROM.
  const size_t listEnd = sql.size();
  if (!fromSql.empty()) sql += " FROM " + fromSql;
  if (c.where) sql += " WHERE " + expr(*c.where, scope).sql;
  std::string groupTerms;
  for (size_t i = 0; i < c.groupBy.size(); ++i)
    groupTerms += (i ? ", " : "") + withNoCase(expr(*c.groupBy[i], scope));
  if (!groupTerms.empty()) sql += " GROUP BY " + groupTerms;
  if (c.having) sql += " HAVING " + expr(*c.having, scope).sql;
  const std::string topText = c.top ? vb::cNumberText(*c.top, 17) : "";
  if (c.top && !c.topPercent && !c.distinct && order && !order->empty()) {
    // TOP n keeps the rows that tie with the n-th on the sort keys, as Jet does.
    std::string keys, names;
    for (size_t i = 0; i < order->size(); ++i) {
      const OrderItem& o = (*order)[i];
      std::string key = orderTerm(o, scope);
      // Inside a window's ORDER BY an ordinal would be a mere constant, so it is replaced by the
      // expression of that column. Ordinals outside 1 to the number of result columns are refused.
      if (o.expr->kind == ExprKind::Number) {
        size_t k = static_cast<size_t>(std::atoi(o.expr->op.c_str()));
        if (k < 1 || k > outs.size()) throw syntaxError(3138);
        key = withNoCase(outs[k - 1].value) + (o.desc ? " DESC" : "");
      }
      keys += (i ? ", " : "") + key;
    }
    for (size_t i = 0; i < outs.size(); ++i) names += (i ? ", " : "") + quoteName(outs[i].name);
    // For TOP 2 over the keys 9, 7, 7, 5 the ranks are 1, 2, 2, 4, so three rows pass. The outer
    // SELECT lists the columns by name to keep the rank out of the result.
    std::string inner = sql.substr(0, listEnd) + ", RANK() OVER (ORDER BY " + keys + ") AS \"jet_rank\"" +
                        sql.substr(listEnd);
    return "SELECT " + names + " FROM (" + inner + ") WHERE \"jet_rank\" <= " + topText +
           " ORDER BY \"jet_rank\"";
  }
  if (order) {
    std::string terms;
    for (size_t i = 0; i < order->size(); ++i) terms += (i ? ", " : "") + orderTerm((*order)[i], scope);
    // Jet hands grouped rows back sorted by their groups, and distinct rows sorted.
    if (terms.empty()) terms = groupTerms;
    if (terms.empty() && c.distinct)
      for (size_t i = 0; i < outs.size(); ++i) terms += (i ? ", " : "") + std::to_string(i + 1);
    if (!terms.empty()) sql += " ORDER BY " + terms;
  }
  if (c.top) {
    std::string n = topText;
    // Rounds the share of rows up: 25 percent of 10 rows gives 349.999999 / 100, cut to 3, while
    // 20 percent gives 299.999999 / 100, cut to 2. The count runs over the same SELECT, and its
    // numbered markers bind to the same values.
    if (c.topPercent)
      sql += " LIMIT (SELECT CAST((COUNT(*) * " + n + " + 99.999999) / 100 AS INTEGER) FROM (" + sql + "))";
    else
      sql += " LIMIT " + n;
  }
  return sql;
}

// SQLite sorts a compound SELECT by its result columns, so names are turned into ordinals of the
// first SELECT's columns. A text column in third place gives "3 COLLATE JETNOCASE". A name that
// matches nothing, or any other expression, throws 3138.
std::string Emitter::unionOrder(const Query& q, const std::vector<ResultColumn>& cols) {
  std::string terms;
  for (const OrderItem& o : q.orderBy) {
    std::string term;
    const Expr& e = *o.expr;
    if (e.kind == ExprKind::Number) term = e.op;
    if (e.kind == ExprKind::Column)
      for (size_t i = 0; i < cols.size() && term.empty(); ++i)
        if (iequals(cols[i].name, e.name) || iequals(cols[i].name, e.qual + "." + e.name))
          term = std::to_string(i + 1) + (isText(cols[i].type) ? " COLLATE JETNOCASE" : "");
    if (term.empty()) throw syntaxError(3138);
    terms += (terms.empty() ? "" : ", ") + term + (o.desc ? " DESC" : "");
  }
  return terms.empty() ? "" : " ORDER BY " + terms;
}

QueryOut Emitter::query(const Query& q, Scope* outer) {
  QueryOut out;
  bool single = q.cores.size() == 1;
  bool dedupe = false;
  // A single plain UNION is enough to make every member emit its text with the case-blind
  // collation.
  for (bool all : q.unionAll) dedupe = dedupe || !all;
  for (size_t i = 0; i < q.cores.size(); ++i) {
    const SelectCore& c = q.cores[i];
    Scope scope;
    scope.outer = outer;
    std::vector<ResultColumn> cols;
    // The flag is cleared so that the test for a simple query sees only this core's aggregates,
    // then merged back for the enclosing expression.
    bool aggregateBefore = sawAggregate_;
    sawAggregate_ = false;
    std::string sql = core(c, scope, cols, dedupe || c.distinct, single ? &q.orderBy : nullptr);
    if (single && !c.distinct && c.groupBy.empty() && !c.having && !sawAggregate_ && c.from.size() == 1 &&
        c.from[0].kind == FromItem::Table && scope.sources.size() == 1 && !scope.sources[0].table.empty()) {
      out.simple = true;
      out.simpleTable = scope.sources[0].table;
    }
    sawAggregate_ = aggregateBefore || sawAggregate_;
    // The first core fixes the names and types of the result; later ones only have to match its
    // column count.
    if (i == 0)
      out.columns = std::move(cols);
    else if (cols.size() != out.columns.size())
      throw syntaxError(3307);
    if (i) out.sql += q.unionAll[i - 1] ? " UNION ALL " : " UNION ";
    out.sql += sql;
  }
  if (!single) out.sql += unionOrder(q, out.columns);
  return out;
}

// Parameters are declared before anything is emitted, and markers are renumbered last, once every
// slot is known. The parsed DDL is moved out, so p should not be emitted twice.
Statement Emitter::statement(Parsed& p) {
  Statement st;
  st.kind = p.kind;
  declare(p.declared);
  switch (p.kind) {
    case StatementKind::Select:
    case StatementKind::SelectInto: {
      QueryOut q = query(*p.query, nullptr);
      st.sql = std::move(q.sql);
      st.columns = std::move(q.columns);
      if (p.kind == StatementKind::Select) {
        if (q.simple) st.updatableTable = q.simpleTable;
        break;
      }
      st.table = p.query->cores[0].intoTable;
      if (internalName(st.table)) throw syntaxError(3125, st.table);
      if (const auto& into = p.query->cores[0].intoFile) st.intoSchema = catalogFor(into).schemaAlias();
      TableDef def;
      def.Name = st.table;
      for (const ResultColumn& c : st.columns) {
        FieldDef f;
        f.Name = c.name;
        // A column of unknown type is created as Text, and Text columns get size 255, since the
        // query result carries no length.
        f.Type = c.type.value_or(DataType::Text);
        f.Size = f.Type == DataType::Text ? 255 : 0;
        f.AllowZeroLength = true;
        def.Fields.push_back(std::move(f));
      }
      st.tableDef = std::move(def);
      break;
    }
    case StatementKind::Insert:
      insert(p.insert, st);
      break;
    case StatementKind::Update:
      update(p.update, st);
      break;
    case StatementKind::Delete:
      remove(p.del, st);
      break;
    default:
      // This replaces the whole statement, so otherFiles and parameterCount have to be filled in
      // after the switch.
      st = std::move(p.ddl);
      if (internalName(st.table) || (st.index && internalName(st.index->Name)))
        throw syntaxError(3125, st.table);
      break;
  }
  st.otherFiles = otherFiles_;
  st.parameterCount = slots_->count();
  if (st.parameterCount > 0) st.sql = slots_->renumber(st.sql);
  return st;
}

}  // namespace jetsql
