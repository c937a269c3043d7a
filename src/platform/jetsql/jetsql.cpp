/*
 * Runs the parser and the emitter in turn, and answers from a parse alone whether a statement is a
 * plain SELECT.
 */
#include "jetsql/jetsql.h"

#include "jetsql/ast.h"
#include "jetsql/emitter.h"

namespace jetsql {

Statement translate(const std::string& jetSql, Catalog& catalog) {
  Parsed parsed = parse(jetSql);
  Emitter emitter(catalog, 0);
  return emitter.statement(parsed);
}

bool isPlainSelect(const std::string& jetSql) {
  try {
    return parse(jetSql).kind == StatementKind::Select;
  } catch (const dao::Error&) {
    return false;
  }
}

}  // namespace jetsql
