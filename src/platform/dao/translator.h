// The Jet SQL translator as the database layer calls it. By default the jetsql layer's
// translate/registerFunctions; a test may install another (for example a pass-through).
#pragma once

#include <functional>
#include <string>

#include "jetsql/jetsql.h"

namespace dao::detail {

struct Translator {
  std::function<jetsql::Statement(const std::string&, jetsql::Catalog&)> translate;
  std::function<void(sqlite3*)> registerFunctions;
};

// The translator in use (the jetsql layer's unless one was installed).
const Translator& translator();
// Installs a translator; call before the first database is opened.
void setTranslator(Translator t);

}  // namespace dao::detail
