// tallimar-sql [--password P] [--create] FILE [SQL...]
// Runs Jet SQL on a data file through the database layer: a SELECT prints its rows
// tab-separated under a header line, any other statement "N rows affected". Without SQL
// arguments the statements are read from standard input, one per line. A failure prints the
// engine's error and the exit status is 1. --create makes a new, empty data file first.
#include <iostream>
#include <string>
#include <vector>

#include "dao/dao.h"
#include "platform/platform.h"
#include "vb/convert.h"
#include "vb/dates.h"

namespace {

int usage() {
  std::cerr << "usage: tallimar-sql [--password P] [--create] FILE [SQL...]\n";
  return 2;
}

std::string cell(const vb::Variant& v) {
  if (v.isNull() || v.isEmpty()) return "";
  std::string s = vb::CStr(v);
  for (char& c : s)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return s;
}

void run(dao::Database& db, const std::string& sql) {
  try {
    long n = db.Execute(sql);
    std::cout << n << " rows affected\n";
    return;
  } catch (const dao::Error& e) {
    if (e.Number() != 3065) throw;  // a SELECT: show its rows
  }
  dao::Recordset rs = db.OpenRecordset(sql, {}, dao::RecordsetType::Snapshot);
  for (int i = 0; i < rs.fieldCount(); ++i) std::cout << (i ? "\t" : "") << rs[i].Name();
  std::cout << '\n';
  for (; !rs.EOF_(); rs.MoveNext()) {
    for (int i = 0; i < rs.fieldCount(); ++i) std::cout << (i ? "\t" : "") << cell(rs[i].Value());
    std::cout << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // CDate, DateValue and Format read date texts in the user's order, as the program does.
  dao::setMonthFirst(vb::monthFirstPattern(platform::GetShortDateFormat()));
  std::string connect = dao::connectString();
  size_t at = 0;
  if (at < args.size() && args[at] == "--password") {
    if (at + 1 >= args.size()) return usage();
    connect = "MS Access;PWD=" + args[at + 1];
    at += 2;
  }
  const bool create = at < args.size() && args[at] == "--create";
  if (create) ++at;
  if (at >= args.size()) return usage();
  const std::string file = args[at++];
  std::vector<std::string> statements(args.begin() + static_cast<long>(at), args.end());
  const bool fromInput = statements.empty();
  if (fromInput)
    for (std::string line; std::getline(std::cin, line);)
      if (line.find_first_not_of(" \t\r") != std::string::npos) statements.push_back(line);
  int status = 0;
  try {
    dao::Database db = create ? dao::CreateDatabase(file, connect.substr(connect.find("PWD=") + 4))
                              : dao::OpenDatabase(file, false, false, connect);
    for (const auto& sql : statements) {
      try {
        run(db, sql);
      } catch (const dao::Error& e) {
        std::cerr << "Error " << e.Number() << ": " << e.Description() << '\n';
        status = 1;
        if (!fromInput) break;
      }
    }
  } catch (const dao::Error& e) {
    std::cerr << "Error " << e.Number() << ": " << e.Description() << '\n';
    return 1;
  }
  return status;
}
