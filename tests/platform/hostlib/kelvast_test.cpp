#include "hostlib/kelvast.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "vb/dates.h"

namespace {

std::string readLog(const QTemporaryDir& dir) {
  std::ifstream in(std::filesystem::path(dir.path().toStdString()) / hostlib::LogFileName);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class KelvastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    vb::setClock([] { return vb::fromCivil({2024, 3, 5, 14, 7, 9}); });
  }
  void TearDown() override {
    vb::setClock({});
    hostlib::setAccessValue(hostlib::defaultAccessValue());
  }
  QTemporaryDir dir;
};

TEST_F(KelvastTest, WritesOneLinePerEntryInTheGivenDateFormat) {
  for (const char* text : {"ERROR: VM003 : Retrieval Error (Tallimar)", "two\r\nlines (Tallimar)"}) {
    auto lib = hostlib::CreateClsKelvast();
    lib->setBSLMS(hostlib::accessValue());
    lib->setDTFormat("dd/mm/yyyy");
    lib->KelvastPath(dir.path().toStdString());
    lib->writeLog(text, "JSMITH");
  }
  EXPECT_EQ(readLog(dir),
            "05/03/2024\t14:07:09\tJSMITH\tERROR: VM003 : Retrieval Error (Tallimar)\n"
            "05/03/2024\t14:07:09\tJSMITH\ttwo  lines (Tallimar)\n");
}

TEST_F(KelvastTest, RefusesWrongAccessValueOrderAndMissingFolder) {
  using Step = std::function<void(hostlib::ClsKelvast&)>;
  const std::string folder = dir.path().toStdString();
  const Step unlock = [](hostlib::ClsKelvast& l) { l.setBSLMS(hostlib::accessValue()); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int number;
  };
  const std::vector<Case> cases{
      {"wrong access value", {[](hostlib::ClsKelvast& l) { l.setBSLMS("WRONG"); }}, hostlib::AccessDenied},
      {"date format before access value",
       {[](hostlib::ClsKelvast& l) { l.setDTFormat(""); }},
       hostlib::AccessDenied},
      {"path before date format",
       {unlock, [&](hostlib::ClsKelvast& l) { l.KelvastPath(folder); }},
       hostlib::AccessDenied},
      {"write before path",
       {unlock, [](hostlib::ClsKelvast& l) { l.setDTFormat(""); },
        [](hostlib::ClsKelvast& l) { l.writeLog("x", "u"); }},
       hostlib::AccessDenied},
      {"no folder",
       {unlock, [](hostlib::ClsKelvast& l) { l.setDTFormat(""); },
        [](hostlib::ClsKelvast& l) { l.KelvastPath(""); },
        [](hostlib::ClsKelvast& l) { l.writeLog("x", "u"); }},
       hostlib::PathNotFound},
      {"missing folder",
       {unlock, [](hostlib::ClsKelvast& l) { l.setDTFormat(""); },
        [&](hostlib::ClsKelvast& l) { l.KelvastPath(folder + "/absent"); },
        [](hostlib::ClsKelvast& l) { l.writeLog("x", "u"); }},
       hostlib::PathNotFound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto lib = hostlib::CreateClsKelvast();
    int number = 0;
    try {
      for (const Step& step : c.steps) step(*lib);
    } catch (const hostlib::Error& e) {
      number = e.number();
    }
    EXPECT_EQ(number, c.number);
  }
  EXPECT_EQ(readLog(dir), "");
}

TEST_F(KelvastTest, AccessValueIsASetting) {
  hostlib::setAccessValue("ABCDE");
  auto lib = hostlib::CreateClsKelvast();
  EXPECT_THROW(lib->setBSLMS(hostlib::defaultAccessValue()), hostlib::Error);
  auto other = hostlib::CreateClsKelvast();
  EXPECT_NO_THROW(other->setBSLMS("ABCDE"));
  EXPECT_EQ(hostlib::defaultAccessValue().size(), 5u);
}

}  // namespace
