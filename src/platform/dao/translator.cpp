#include "dao/translator.h"

#include <sqlite3.h>

#include <cctype>

#include "dao/errors.h"

// The translator layer may not be linked into every program yet: refer to it weakly and fall
// back to a plain case-insensitive collation when it is absent.
namespace jetsql {
[[gnu::weak]] Statement translate(const std::string& jetSql, Catalog& catalog);
[[gnu::weak]] void registerFunctions(sqlite3* db);
}  // namespace jetsql

namespace dao::detail {

namespace {

int noCaseCompare(void*, int n1, const void* p1, int n2, const void* p2) {
  const auto* a = static_cast<const unsigned char*>(p1);
  const auto* b = static_cast<const unsigned char*>(p2);
  for (int i = 0; i < n1 && i < n2; ++i) {
    int ca = std::tolower(a[i]), cb = std::tolower(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
}

Translator makeDefault() {
  Translator t;
  if (&jetsql::translate != nullptr) {
    t.translate = [](const std::string& sql, jetsql::Catalog& c) { return jetsql::translate(sql, c); };
  } else {
    t.translate = [](const std::string&, jetsql::Catalog&) -> jetsql::Statement {
      throw jetError(3219, kSrcDatabase);
    };
  }
  if (&jetsql::registerFunctions != nullptr) {
    t.registerFunctions = [](sqlite3* db) { jetsql::registerFunctions(db); };
  } else {
    t.registerFunctions = [](sqlite3* db) {
      sqlite3_create_collation(db, jetsql::kNoCaseCollation, SQLITE_UTF8, nullptr, noCaseCompare);
    };
  }
  return t;
}

Translator& current() {
  static Translator t = makeDefault();
  return t;
}

}  // namespace

const Translator& translator() {
  return current();
}
void setTranslator(Translator t) {
  current() = std::move(t);
}

}  // namespace dao::detail
