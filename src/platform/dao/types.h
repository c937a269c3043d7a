// Plain types of the database layer shared with the Jet SQL translator: the engine error, field
// types and the schema descriptions of tables, fields, indexes and saved queries.
#pragma once

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "vb/strings.h"

namespace dao {

// An engine error as DAO reports it (e.g. source "DAO.Database", 3078, "The Jet database
// engine cannot find the input table or query 'x'. ...").
class Error : public std::runtime_error {
 public:
  Error(std::string source, int number, std::string description)
      : std::runtime_error(description),
        source_(std::move(source)),
        number_(number),
        description_(std::move(description)) {}
  const std::string& Source() const { return source_; }
  int Number() const { return number_; }
  const std::string& Description() const { return description_; }
  // "source: number: description", the text the retry convention records.
  std::string Text() const { return source_ + ": " + std::to_string(number_) + ": " + description_; }

 private:
  std::string source_;
  int number_;
  std::string description_;
};

// Field types, numbered as DAO numbers them.
enum class DataType {
  Boolean = 1,
  Byte = 2,
  Integer = 3,
  Long = 4,
  Currency = 5,
  Single = 6,
  Double = 7,
  Date = 8,
  Text = 10,
  Memo = 12,
};

// A column of a table definition (schema side).
struct FieldDef {
  std::string Name;
  DataType Type = DataType::Text;
  int Size = 0;  // Text: characters (0 = 255); other types: their byte size
  bool AutoNumber = false;
  bool Required = false;
  bool AllowZeroLength = false;
  std::string DefaultValue;  // as DAO keeps it: an expression text, e.g. "0" or "'NO'" or ""
};

struct IndexDef {
  std::string Name;
  std::vector<std::string> Fields;
  bool Primary = false;
  bool Unique = false;
};

struct TableDef {
  std::string Name;
  std::vector<FieldDef> Fields;
  std::vector<IndexDef> Indexes;
  // without regard to case, as vb::equalsText; nullptr when absent
  FieldDef* field(const std::string& name) {
    for (auto& f : Fields)
      if (vb::equalsText(f.Name, name)) return &f;
    return nullptr;
  }
};

struct QueryDef {
  std::string Name;
  std::string SQL;
};

}  // namespace dao
