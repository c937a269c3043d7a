// The data statements: INSERT, UPDATE and DELETE, also over joins.
#include "jetsql/emitter.h"
#include "jetsql/errors.h"
#include "jetsql/lexer.h"

namespace jetsql {

namespace {

// The sources (alias or name as written) on the side of an outer join whose columns may be Null.
void nullableSources(const FromItem& f, bool nullable, std::vector<std::string>& out) {
  // A leaf of the join tree. nullable carries what the joins above it have decided.
  if (f.kind != FromItem::Join) {
    if (nullable) out.push_back(f.alias.empty() ? f.name : f.alias);
    return;
  }
  // Once a side is nullable, everything below it is too. In (a LEFT JOIN b) RIGHT JOIN c, the
  // outer join marks both a and b, and c stays unmarked.
  nullableSources(*f.left, nullable || f.join == JoinType::Right, out);
  nullableSources(*f.right, nullable || f.join == JoinType::Left, out);
}

}  // namespace

// Flattens a tree of inner joins from left to right. tables[i] belongs to scope.sources[i], and
// update and remove use one index for both. The conditions are kept as pointers into the statement
// and turned into SQL later, because an ON clause can be resolved once its tables are in the
// scope.
void Emitter::joinedTables(const FromItem& f, Scope& scope, int error, std::vector<std::string>& tables,
                           std::vector<const Expr*>& conditions) {
  if (f.kind == FromItem::Table) {
    tables.push_back(tableSource(f, scope));
    // Looks at the source that tableSource has just added; an empty table name means it is not a
    // stored table.
    if (scope.sources.back().table.empty()) throw syntaxError(error);
    return;
  }
  if (f.kind != FromItem::Join || f.join != JoinType::Inner) throw syntaxError(error);
  joinedTables(*f.left, scope, error, tables, conditions);
  joinedTables(*f.right, scope, error, tables, conditions);
  conditions.push_back(f.on.get());
}

// Decides the route for update and remove: true leads to joinedTables, false to the version that
// works over a full join. Each leaf must be found as a table in its catalog.
bool Emitter::innerJoinsOfTables(const FromItem& f) {
  if (f.kind == FromItem::Table) return findTable(catalogFor(f.foreign), f.name).has_value();
  return f.kind == FromItem::Join && f.join == JoinType::Inner && innerJoinsOfTables(*f.left) &&
         innerJoinsOfTables(*f.right);
}

// Writes an inner join as a comma list plus conditions, leaving out the target table, which the
// statement already names. For tables a and b with target 0 the result is " FROM b WHERE on AND
// where". With a single table just the WHERE part remains, and with no condition that goes too.
std::string Emitter::joinTail(const std::vector<std::string>& tables, size_t target, const char* fromWord,
                              const std::vector<const Expr*>& conditions, const Expr* where, Scope& scope) {
  std::string others, conds;
  for (size_t i = 0; i < tables.size(); ++i)
    if (i != target) others += (others.empty() ? "" : ", ") + tables[i];
  // Operators such as OR come back from expr in parentheses, so joining with AND does not change
  // their grouping.
  for (const Expr* c : conditions) conds += (conds.empty() ? "" : " AND ") + expr(*c, scope).sql;
  if (where) conds += (conds.empty() ? "" : " AND ") + expr(*where, scope).sql;
  std::string tail = others.empty() ? "" : fromWord + others;
  return conds.empty() ? tail : tail + " WHERE " + conds;
}

void Emitter::insert(const InsertStmt& ins, Statement& st) {
  Catalog& cat = catalogFor(ins.foreign);
  std::optional<TableDef> t = findTable(cat, ins.table);
  if (!t) throw syntaxError(3078, ins.table);
  // Points into t->Fields, so t must stay alive and unchanged while targets is used.
  std::vector<const FieldDef*> targets;
  if (ins.columns.empty())
    for (const FieldDef& f : t->Fields) targets.push_back(&f);
  // With a column list, the values follow the order of that list, not the order of the table.
  for (const std::string& c : ins.columns) {
    const FieldDef* f = t->field(c);
    if (!f) throw syntaxError(3127, c);
    targets.push_back(f);
  }
  std::string cols;
  for (size_t i = 0; i < targets.size(); ++i) cols += (i ? "," : "") + quoteName(targets[i]->Name);
  st.sql = "INSERT INTO " + quoteName(cat.schemaAlias()) + "." + quoteName(t->Name) + " (" + cols + ") ";
  st.table = t->Name;
  if (!ins.select) {
    if (ins.values.size() != targets.size()) throw syntaxError(3346);
    // An empty scope: a value that names a column finds no source.
    Scope scope;
    std::string vals;
    for (size_t i = 0; i < targets.size(); ++i)
      vals += (i ? "," : "") + coerce(expr(*ins.values[i], scope), targets[i]->Type);
    st.sql += "VALUES (" + vals + ")";
    return;
  }
  QueryOut q = query(*ins.select, nullptr);
  if (q.columns.size() != targets.size()) throw syntaxError(3346);
  std::string conv;
  bool needed = false;
  // coerce returns the text unchanged when no conversion is needed, and the comparison below
  // relies on that. If one column differs, the query is wrapped as "src" and the columns are
  // converted outside it; otherwise it is used as it is.
  for (size_t i = 0; i < targets.size(); ++i) {
    Typed v{"\"src\"." + quoteName(q.columns[i].name), q.columns[i].type};
    std::string c = coerce(v, targets[i]->Type);
    needed = needed || c != v.sql;
    conv += (i ? "," : "") + c;
  }
  st.sql += needed ? "SELECT " + conv + " FROM (" + q.sql + ") AS \"src\"" : q.sql;
}

void Emitter::update(const UpdateStmt& up, Statement& st) {
  if (!innerJoinsOfTables(up.target)) return updateOverJoin(up, st);
  Scope scope;
  std::vector<std::string> tables;
  std::vector<const Expr*> conditions;
  // Must run before the loop, because column() looks the names up in the scope that this fills.
  joinedTables(up.target, scope, 3144, tables, conditions);
  // The table whose columns are set is updated; the others only feed values and conditions.
  std::optional<size_t> target;
  std::string sets;
  // Needs at least one assignment, since *target is read after the loop. The assigned columns must
  // belong to one table, but the values may come from others.
  for (const auto& [col, value] : up.sets) {
    Typed c = column(*col, scope);
    size_t k = sourceIndex(scope, c.source);
    if (target && *target != k) throw syntaxError(3144);
    target = k;
    sets += (sets.empty() ? "" : ", ") + quoteName(c.name) + " = " +
            coerce(expr(*value, scope), c.type.value_or(DataType::Text));
  }
  st.table = scope.sources[*target].table;
  st.sql = "UPDATE " + tables[*target] + " SET " + sets +
           joinTail(tables, *target, " FROM ", conditions, up.where.get(), scope);
}

// Used when the target is more than inner joins of stored tables. A first query works out the row
// ids and new values over the join, and the UPDATE then matches its rows by id.
void Emitter::updateOverJoin(const UpdateStmt& up, Statement& st) {
  Scope scope;
  const std::string from = fromItem(up.target, scope);
  std::optional<size_t> target;
  std::string values, sets;
  for (const auto& [col, value] : up.sets) {
    Typed c = column(*col, scope);
    size_t k = sourceIndex(scope, c.source);
    if (target && *target != k) throw syntaxError(3144);
    target = k;
    // values is a string, so this number is its length so far. It grows with each assignment,
    // which keeps the names distinct; the first is jet_v0.
    const std::string v = "\"jet_v" + std::to_string(values.size()) + "\"";
    values += ", " + coerce(expr(*value, scope), c.type.value_or(DataType::Text)) + " AS " + v;
    sets += (sets.empty() ? "" : ", ") + quoteName(c.name) + " = \"jet_j\"." + v;
  }
  const Source& t = scope.sources[*target];
  // Only a stored table whose rows the join keeps can be changed (the engine would add rows to
  // the other side of an outer join).
  std::vector<std::string> nullable;
  nullableSources(up.target, false, nullable);
  bool onNullSide = false;
  // Compares with the name a source has in the scope, so a table used twice is told apart by its
  // alias.
  for (const std::string& n : nullable) onNullSide = onNullSide || iequals(n, t.name);
  if (t.table.empty() || onNullSide) throw syntaxError(3073);
  std::string chosen =
      "SELECT " + quoteName(t.sqlAlias) + "._rowid_ AS \"jet_rid\"" + values + " FROM " + from;
  if (up.where) chosen += " WHERE " + expr(*up.where, scope).sql;
  st.table = t.table;
  // Every value is worked out before the first row changes.
  st.sql = "WITH \"jet_j\" AS MATERIALIZED (" + chosen + ") UPDATE " + quoteName(t.schema) + "." +
           quoteName(t.table) + " AS \"jet_target\" SET " + sets +
           " FROM \"jet_j\" WHERE \"jet_target\"._rowid_ = \"jet_j\".\"jet_rid\"";
}

void Emitter::remove(const DeleteStmt& del, Statement& st) {
  if (!innerJoinsOfTables(del.from)) return removeOverJoin(del, st);
  Scope scope;
  std::vector<std::string> tables;
  std::vector<const Expr*> conditions;
  joinedTables(del.from, scope, 3128, tables, conditions);
  // Index 0 is right for a single table. With several, the statement has to say which one loses
  // rows.
  size_t target = 0;
  if (!del.qualifier.empty())
    target = sourceIndex(scope, del.qualifier, 3128);
  else if (tables.size() > 1)
    throw syntaxError(3128);
  st.table = scope.sources[target].table;
  st.sql = "DELETE FROM " + tables[target];
  if (tables.size() == 1) {
    if (del.where) st.sql += " WHERE " + expr(*del.where, scope).sql;
  } else {
    // The rows of the target that have partners in the other tables.
    st.sql += " WHERE EXISTS (SELECT 1" +
              joinTail(tables, target, " FROM ", conditions, del.where.get(), scope) + ")";
  }
}

void Emitter::removeOverJoin(const DeleteStmt& del, Statement& st) {
  Scope scope;
  const std::string from = fromItem(del.from, scope);
  if (del.qualifier.empty() && scope.sources.size() > 1) throw syntaxError(3128);
  const Source& t = scope.sources[del.qualifier.empty() ? 0 : sourceIndex(scope, del.qualifier, 3128)];
  // Unlike updateOverJoin, this does not test for the nullable side of an outer join. A row
  // without a partner gives a Null row id there, and IN matches no row with it.
  if (t.table.empty()) throw syntaxError(3086);
  std::string chosen = "SELECT " + quoteName(t.sqlAlias) + "._rowid_ FROM " + from;
  if (del.where) chosen += " WHERE " + expr(*del.where, scope).sql;
  st.table = t.table;
  st.sql =
      "DELETE FROM " + quoteName(t.schema) + "." + quoteName(t.table) + " WHERE _rowid_ IN (" + chosen + ")";
}

}  // namespace jetsql
