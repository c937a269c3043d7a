// The Jet metadata of one data file, kept in its "_tallimar_" tables: column types and
// attributes, indexes, saved queries and the password. Read once and cached.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dao/types.h"
#include "jetsql/jetsql.h"

struct sqlite3;

namespace dao::detail {

struct FileEntry;
class Engine;

// Creates the metadata tables in the main schema of a new file's own connection.
void createMetadata(sqlite3* db, const std::string& password);

class FileCatalog : public jetsql::Catalog {
 public:
  FileCatalog(Engine& engine, FileEntry& file) : engine_(engine), file_(file) {}

  std::string schemaAlias() const override;
  std::optional<TableDef> table(const std::string& name) const override;
  std::optional<std::string> savedQuery(const std::string& name) const override;
  jetsql::Catalog& foreign(const jetsql::ForeignFile& file) override;

  const TableDef* findTable(const std::string& name) const;
  const QueryDef* findQuery(const std::string& name) const;
  std::vector<std::string> tableNames() const;
  const std::vector<QueryDef>& queries() const;
  void invalidate() { loaded_ = false; }

  // Metadata writes (the table's SQLite layout is the caller's).
  void writeTable(const TableDef& def);
  void eraseTable(const std::string& name);
  void writeQuery(const QueryDef& q, bool replace);
  void eraseQuery(const std::string& name);

 private:
  void load() const;
  Engine& engine_;
  FileEntry& file_;
  mutable bool loaded_ = false;
  mutable std::vector<TableDef> tables_;
  mutable std::vector<QueryDef> queries_;
};

// Names (tables, fields, queries, indexes, files) alike without regard to case, every letter as
// the upper-casing makes it.
bool sameName(const std::string& a, const std::string& b);
// The text without surrounding blanks and trailing ";".
std::string trimmedSql(const std::string& s);
// The name when the text is one name, bare or [bracketed], blanks and a ";" around it allowed
// (a table or saved query to open).
std::optional<std::string> singleName(std::string_view text);
bool isMetadataName(const std::string& name);

}  // namespace dao::detail
