/*
 * Turns the tokens of a CREATE, DROP or ALTER statement into a filled Statement, without touching
 * a database. parseDdl picks the statement kind from the leading words and hands columns to
 * fieldDef and constraint clauses to tableConstraint. They share one Parser and move it forward as
 * they read, so the calls must follow the order of the text. Keys and unique constraints become
 * IndexDef entries, whether written beside a column, as a clause of their own or as CREATE INDEX.
 * typeWord answers from the same type table that fieldDef searches.
 */
#include "jetsql/ddl.h"

#include <cstdlib>

#include "jetsql/errors.h"
#include "jetsql/lexer.h"
#include "jetsql/parser_impl.h"

namespace jetsql {

namespace {

// One row of the type table. Several words may share a type. fieldDef copies type, size and
// autoNumber into the field, while typeWord reads just the type.
struct TypeName {
  const char* word;
  DataType type;
  int size;  // byte size of fixed types; 0 for text (255 unless given)
  bool autoNumber;
};

// Jet's DDL type words. INTEGER and INT are the 32-bit Long; SHORT and SMALLINT the 16-bit Integer.
constexpr TypeName kTypes[] = {
    {"text", DataType::Text, 0, false},         {"varchar", DataType::Text, 0, false},
    {"char", DataType::Text, 0, false},         {"string", DataType::Text, 0, false},
    {"alphanumeric", DataType::Text, 0, false}, {"memo", DataType::Memo, 0, false},
    {"longtext", DataType::Memo, 0, false},     {"longchar", DataType::Memo, 0, false},
    {"note", DataType::Memo, 0, false},         {"byte", DataType::Byte, 1, false},
    {"tinyint", DataType::Byte, 1, false},      {"short", DataType::Integer, 2, false},
    {"smallint", DataType::Integer, 2, false},  {"integer2", DataType::Integer, 2, false},
    {"long", DataType::Long, 4, false},         {"integer", DataType::Long, 4, false},
    {"int", DataType::Long, 4, false},          {"integer4", DataType::Long, 4, false},
    {"counter", DataType::Long, 4, true},       {"autoincrement", DataType::Long, 4, true},
    {"single", DataType::Single, 4, false},     {"real", DataType::Single, 4, false},
    {"float4", DataType::Single, 4, false},     {"double", DataType::Double, 8, false},
    {"float", DataType::Double, 8, false},      {"float8", DataType::Double, 8, false},
    {"number", DataType::Double, 8, false},     {"numeric", DataType::Double, 8, false},
    {"currency", DataType::Currency, 8, false}, {"money", DataType::Currency, 8, false},
    {"datetime", DataType::Date, 8, false},     {"date", DataType::Date, 8, false},
    {"time", DataType::Date, 8, false},         {"timestamp", DataType::Date, 8, false},
    {"yesno", DataType::Boolean, 1, false},     {"bit", DataType::Boolean, 1, false},
    {"logical", DataType::Boolean, 1, false},   {"boolean", DataType::Boolean, 1, false},
};

// "name type[(size)] [NOT NULL] [PRIMARY KEY | UNIQUE] [DEFAULT x]" or a CONSTRAINT clause.
FieldDef fieldDef(Parser& p, TableDef* table) {
  FieldDef f;
  f.Name = p.name();
  std::string word = p.peek().text;
  if (p.peek().kind != Tok::Name) p.fail();
  p.advance();
  const TypeName* t = nullptr;
  for (const auto& k : kTypes)
    if (iequals(word, k.word)) t = &k;
  // t is dereferenced on the next line, so this relies on fail() not returning.
  if (!t) p.fail();
  f.Type = t->type;
  f.Size = t->size;
  f.AutoNumber = t->autoNumber;
  // A size is accepted after any type word but kept for Text alone: TEXT(50) gives 50, while
  // DOUBLE(10) keeps its 8 bytes.
  if (p.acceptOp("(")) {
    if (p.peek().kind != Tok::Number) p.fail();
    int size = std::atoi(p.peek().text.c_str());
    p.advance();
    if (p.acceptOp(",")) p.advance();  // NUMERIC(p, s): the scale is not kept
    p.expectOp(")");
    if (f.Type == DataType::Text) f.Size = size;
  }
  // Covers both TEXT without a size and TEXT(0).
  if (f.Type == DataType::Text && f.Size == 0) f.Size = 255;
  // The clauses may come in any order. The first token that starts none of them ends the field and
  // stays unread, so the caller can look for its comma or closing parenthesis.
  for (;;) {
    if (p.acceptWord("not")) {
      p.expectWord("null");
      f.Required = true;
    } else if (p.acceptWord("null")) {
    } else if (p.acceptWord("default")) {
      // The default is a single token. A text literal is stored with single quotes around it and
      // other tokens as they stand. The text is taken before advance() moves on.
      const Token& v = p.peek();
      f.DefaultValue = v.kind == Tok::String ? "'" + v.text + "'" : v.text;
      p.advance();
    } else if (p.isWord("primary") || p.isWord("unique") || p.isWord("constraint")) {
      // A constraint beside a column covers that one column. Without a name of its own, a primary
      // key is called PrimaryKey and a unique index takes the column's name.
      IndexDef idx;
      if (p.acceptWord("constraint")) idx.Name = p.name();
      if (p.acceptWord("primary")) {
        p.expectWord("key");
        idx.Primary = idx.Unique = true;
        if (idx.Name.empty()) idx.Name = "PrimaryKey";
      } else {
        p.expectWord("unique");
        idx.Unique = true;
        if (idx.Name.empty()) idx.Name = f.Name;
      }
      idx.Fields.push_back(f.Name);
      // table is null when parseDdl reads a column for ALTER TABLE.
      if (table) table->Indexes.push_back(idx);
    } else {
      return f;
    }
  }
}

// CONSTRAINT name {PRIMARY KEY | UNIQUE} (a, b)
IndexDef tableConstraint(Parser& p) {
  // This context holds for the clause alone; 3290, the value parseDdl sets for CREATE, is put back
  // at the end because more columns may follow.
  p.setContext(3289);
  IndexDef idx;
  p.expectWord("constraint");
  idx.Name = p.name();
  if (p.acceptWord("primary")) {
    p.expectWord("key");
    idx.Primary = idx.Unique = true;
  } else {
    p.expectWord("unique");
    idx.Unique = true;
  }
  p.expectOp("(");
  do idx.Fields.push_back(p.name());
  while (p.acceptOp(","));
  p.expectOp(")");
  p.setContext(3290);
  return idx;
}

}  // namespace

// Callers must test the returned bool, not the type: "guid" returns true with type set to nullopt.
// When the word is unknown, type is left untouched.
bool typeWord(const std::string& word, std::optional<DataType>& type) {
  for (const auto& k : kTypes)
    if (iequals(word, k.word)) {
      type = k.type;
      return true;
    }
  // These words are known here but not to fieldDef, so a column declared with one of them fails.
  static const std::pair<const char*, std::optional<DataType>> kParameterTypes[] = {
      {"ieeedouble", DataType::Double}, {"ieeesingle", DataType::Single}, {"value", std::nullopt},
      {"binary", std::nullopt},         {"longbinary", std::nullopt},     {"guid", std::nullopt}};
  for (const auto& [w, t] : kParameterTypes)
    if (iequals(word, w)) {
      type = t;
      return true;
    }
  return false;
}

Statement parseDdl(Parser& p) {
  Statement s;
  if (p.acceptWord("create")) {
    p.setContext(3290);
    // UNIQUE is read first because it may stand before INDEX alone. After it the TABLE branch is
    // skipped, so CREATE UNIQUE TABLE fails at the expected INDEX.
    bool unique = p.acceptWord("unique");
    if (!unique && p.acceptWord("table")) {
      s.kind = StatementKind::CreateTable;
      TableDef def;
      def.Name = s.table = p.name();
      p.expectOp("(");
      do {
        // Just a look ahead, since tableConstraint reads the word CONSTRAINT itself.
        if (p.isWord("constraint"))
          def.Indexes.push_back(tableConstraint(p));
        else
          def.Fields.push_back(fieldDef(p, &def));
      } while (p.acceptOp(","));
      p.expectOp(")");
      s.tableDef = std::move(def);
      return s;
    }
    p.expectWord("index");
    s.kind = StatementKind::CreateIndex;
    IndexDef idx;
    idx.Unique = unique;
    idx.Name = p.name();
    p.expectWord("on");
    s.table = p.name();
    p.expectOp("(");
    do {
      idx.Fields.push_back(p.name());
      // The sort direction is read and dropped; the index keeps the field names in their order.
      if (!p.acceptWord("asc")) p.acceptWord("desc");
    } while (p.acceptOp(","));
    p.expectOp(")");
    if (p.acceptWord("with")) {
      // Options may be joined by AND or simply follow one another. PRIMARY implies unique, while
      // the two NULL options leave idx unchanged.
      do {
        if (p.acceptWord("primary"))
          idx.Primary = idx.Unique = true;
        else if (p.acceptWord("disallow") || p.acceptWord("ignore"))
          p.expectWord("null");
        else
          p.fail();
      } while (p.acceptWord("and") || p.isWord("primary") || p.isWord("disallow") || p.isWord("ignore"));
    }
    s.index = std::move(idx);
    return s;
  }
  if (p.acceptWord("drop")) {
    p.setContext(3295);
    if (p.acceptWord("table")) {
      s.kind = StatementKind::DropTable;
      s.table = p.name();
      return s;
    }
    p.expectWord("index");
    s.kind = StatementKind::DropIndex;
    // Just the name is filled in; the table to drop it from is in s.table.
    IndexDef idx;
    idx.Name = p.name();
    p.expectWord("on");
    s.table = p.name();
    s.index = std::move(idx);
    return s;
  }
  p.expectWord("alter");
  p.setContext(3293);
  p.expectWord("table");
  s.table = p.name();
  if (p.acceptWord("add")) {
    if (p.isWord("constraint")) {
      // An added constraint takes the same form as CREATE INDEX, and DROP CONSTRAINT below the
      // same form as DROP INDEX, so neither needs a statement kind of its own.
      s.kind = StatementKind::CreateIndex;
      s.index = tableConstraint(p);
      return s;
    }
    // The word COLUMN is optional, here and in the ALTER and DROP branches.
    p.acceptWord("column");
    s.kind = StatementKind::AlterAddColumn;
    s.field = fieldDef(p, nullptr);
  } else if (p.acceptWord("alter")) {
    p.acceptWord("column");
    s.kind = StatementKind::AlterAlterColumn;
    s.field = fieldDef(p, nullptr);
  } else if (p.acceptWord("drop")) {
    if (p.acceptWord("constraint")) {
      s.kind = StatementKind::DropIndex;
      IndexDef idx;
      idx.Name = p.name();
      s.index = std::move(idx);
      return s;
    }
    p.acceptWord("column");
    s.kind = StatementKind::AlterDropColumn;
    s.columnName = p.name();
  } else {
    p.fail();
  }
  return s;
}

}  // namespace jetsql
