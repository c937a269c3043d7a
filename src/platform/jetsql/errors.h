// The engine's errors for statements it cannot parse or resolve, with the numbers and texts DAO
// reports (source "DAO.Database").
#pragma once

#include <string>

#include "dao/types.h"

namespace jetsql {

// 3075 (missing operator, with the expression), 3129 (not a statement), 3131 (FROM clause),
// 3134 (INSERT INTO), 3144 (UPDATE), 3138 (ORDER BY), 3141 (SELECT), 3142 (characters after the
// end), 3290/3293/3295 (CREATE/ALTER/DROP), 3289 (CONSTRAINT), 3078 (unknown table: detail is
// the name), 3085 (unknown function), 3061 (unknown name: a parameter), 3079 (ambiguous field),
// 3127 (INSERT INTO unknown field), 3346 (value count), 3103 (saved queries nested too deep),
// 3360 (nested too deeply).
dao::Error syntaxError(int number, const std::string& detail = {});

}  // namespace jetsql
