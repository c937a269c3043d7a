// Building blocks of the layout descriptions, shared by the layout tables and the upgrade steps
// (internal to the schema area).
#pragma once

#include <string>
#include <vector>

#include "dao/types.h"

namespace schema {

// The engine's expression for an empty text: two double-quote characters.
inline constexpr const char* EmptyTextDefault = "\"\"";

// Text of `size` characters; columns of a new installation admit the empty string.
inline dao::FieldDef text(std::string name, int size, bool allowZeroLength = true) {
  dao::FieldDef f;
  f.Name = std::move(name);
  f.Type = dao::DataType::Text;
  f.Size = size;
  f.AllowZeroLength = allowZeroLength;
  return f;
}

// A text column after a field retype: the empty string allowed and the default.
inline dao::FieldDef retypedText(std::string name, int size) {
  dao::FieldDef f = text(std::move(name), size, true);
  f.DefaultValue = EmptyTextDefault;
  return f;
}

inline dao::FieldDef memo(std::string name) {
  dao::FieldDef f;
  f.Name = std::move(name);
  f.Type = dao::DataType::Memo;
  f.AllowZeroLength = true;
  return f;
}

inline dao::FieldDef longField(std::string name, std::string defaultValue = "") {
  dao::FieldDef f;
  f.Name = std::move(name);
  f.Type = dao::DataType::Long;
  f.Size = 4;
  f.DefaultValue = std::move(defaultValue);
  return f;
}

inline dao::FieldDef integerField(std::string name, std::string defaultValue = "") {
  dao::FieldDef f = longField(std::move(name), std::move(defaultValue));
  f.Type = dao::DataType::Integer;
  f.Size = 2;
  return f;
}

inline dao::FieldDef autoNumber(std::string name) {
  dao::FieldDef f = longField(std::move(name));
  f.AutoNumber = true;
  return f;
}

inline dao::IndexDef index(std::string name, std::vector<std::string> fields) {
  dao::IndexDef i;
  i.Name = std::move(name);
  i.Fields = std::move(fields);
  return i;
}

// Tables of gTalm.mdb that upgrade steps create, as they create them.
std::vector<dao::TableDef> upgradeCreatedItemTables();
// Tables of gTalm.mdb added after the last upgrade step, brought to every file that lacks them.
std::vector<dao::TableDef> laterItemTables();
// One of them by name (any case).
const dao::TableDef& upgradeTable(const std::string& name);
// Columns the upgrade steps append to Trans, in order (Notes ... xTOTohq).
std::vector<dao::FieldDef> transUpgradeColumns();
// Option column An as the upgrade step that adds it defines it (A21 to A55).
dao::FieldDef optionColumnDef(int n);

}  // namespace schema
