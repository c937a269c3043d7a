// A host context with a log folder of its own and scripted message boxes, for the tests of the
// retry-and-log convention.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dao/types.h"
#include "host/context.h"
#include "host/hostlog.h"
#include "hostlib/kelvast.h"
#include "ui/msgbox.h"

// A text column of a test table.
inline dao::FieldDef textField(const std::string& name, int size) {
  dao::FieldDef field;
  field.Name = name;
  field.Size = size;
  return field;
}

// The password of a connect string "MS Access;PWD=...".
inline std::string databasePasswordOf(const std::string& connect) {
  return connect.substr(connect.find("PWD=") + 4);
}

class HostLogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    host::resetContext();
    host::ctx().HostLogPath = folder();
    host::ctx().UserName = "Jo Smith";
  }
  void TearDown() override {
    host::resetContext();
    host::setHostAccessValue(hostlib::defaultAccessValue());
  }

  std::string folder() const { return dir.path().toStdString(); }

  // The texts of the host log's lines (after date, time and user).
  std::vector<std::string> logTexts() const {
    std::vector<std::string> texts;
    std::ifstream in(std::filesystem::path(folder()) / hostlib::LogFileName);
    for (std::string line; std::getline(in, line);) {
      const auto user = line.find('\t', line.find('\t') + 1);
      const auto text = line.find('\t', user + 1);
      EXPECT_EQ(line.substr(user + 1, text - user - 1), host::ctx().UserName);
      texts.push_back(line.substr(text + 1));
    }
    return texts;
  }

  // Expects `count` boxes; answers each with OK.
  ui::BoxScript& expectBoxes(int count) {
    script.reset();  // one script at a time
    script = std::make_unique<ui::BoxScript>();
    for (int i = 0; i < count; ++i) script->answer(ui::vbOK);
    return *script;
  }

  QTemporaryDir dir;
  std::unique_ptr<ui::BoxScript> script;
};
