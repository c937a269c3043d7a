// A temporary folder of data files for the database layer's tests, and small helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dao/dao.h"

namespace daotest {

class DaoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A new data file with the default password and the given tables.
  dao::Database create(const std::string& name, const std::vector<dao::TableDef>& tables = {});
  // Every value of one column, in row order, as text ("<null>" for Null).
  std::vector<std::string> column(dao::Database& db, const std::string& source, const std::string& field);
  // Reads one value straight from the file with a connection of its own, read-write as every
  // connection of the program is: a journal that a commit left behind is played back or cleared
  // first, as the program's next connection would (a read-only one would refuse the file).
  std::string rawValue(const std::string& file, const std::string& sql);

  std::filesystem::path dir_;
};

// The engine error number that `f` throws; 0 when it throws none.
int errorOf(const std::function<void()>& f);

dao::FieldDef text(const std::string& name, int size = 0, bool allowZeroLength = true);
dao::FieldDef typed(const std::string& name, dao::DataType type);
std::string show(const vb::Variant& v);

}  // namespace daotest
