// CREATE/DROP TABLE, ALTER TABLE ADD/ALTER/DROP COLUMN, CREATE [UNIQUE] INDEX and DROP INDEX,
// turned into the schema descriptions the database layer applies.
#pragma once

#include "jetsql/jetsql.h"

namespace jetsql {

class Parser;

// Parses a DDL statement from its first word (CREATE, DROP or ALTER).
Statement parseDdl(Parser& p);

}  // namespace jetsql
