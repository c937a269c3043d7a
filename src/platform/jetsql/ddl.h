// CREATE/DROP TABLE, ALTER TABLE ADD/ALTER/DROP COLUMN, CREATE [UNIQUE] INDEX and DROP INDEX,
// turned into the schema descriptions the database layer applies.
#pragma once

#include "jetsql/jetsql.h"

namespace jetsql {

class Parser;

// Parses a DDL statement from its first word (CREATE, DROP or ALTER).
Statement parseDdl(Parser& p);

// The type of a column or parameter type word ("Text", "DateTime", "Long", ...); false when the
// word is none. `type` stays nullopt for "Value" and the binary types.
bool typeWord(const std::string& word, std::optional<DataType>& type);

}  // namespace jetsql
