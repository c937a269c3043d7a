// Numbers in the C form whatever the C library's locale: the runtime's conversions, the texts of
// SQL and designs, and the scope that keeps a library's printf to the C form.
#include "vb/cnumbers.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/germandesktop.h"
#include "vb/convert.h"
#include "vb/format.h"

namespace vb {
namespace {

std::string printed(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.16G", value);
  return buf;
}

TEST(CNumbers, WriteAndReadOneFormUnderAGermanCLibrary) {
  const testsupport::GermanCNumbers german;
  ASSERT_EQ(printed(22.4), "22,4") << "the C library writes the German form here";
  EXPECT_EQ(cNumberText(46361.5), "46361.5");
  EXPECT_EQ(cNumberText(0.1), "0.10000000000000001");
  EXPECT_EQ(cNumberText(1e20), "1e+20");
  EXPECT_EQ(cNumberText(2.5, 17), "2.5");
  const std::pair<const char*, std::optional<double>> read[] = {
      {"8.25", 8.25}, {"-1.5e3", -1500}, {"+2", 2},     {".5", 0.5},   {"5.", 5},
      {"8,25", {}},   {"", {}},          {"-", {}},     {"1.2.3", {}}, {" 1", {}},
      {"inf", {}},    {"nan", {}},       {"1e999", {}}, {"--1", {}},   {"0x10", {}}};
  for (const auto& [text, value] : read) EXPECT_EQ(cNumber(text), value) << text;
  // The runtime's own conversions never asked the locale.
  EXPECT_EQ(CStr(Variant(22.4)), "22.4");
  EXPECT_EQ(Val("22.4"), 22.4);
  EXPECT_EQ(Format(Variant(22.4), "0.00"), "22.40");
}

TEST(CNumbers, AScopeKeepsTheThreadsPrintfToTheCFormUntilItEnds) {
  const testsupport::GermanCNumbers german;
  {
    const CNumbersScope scope;
    EXPECT_EQ(printed(90.7109375), "90.7109375");
    EXPECT_EQ(printed(4.5), "4.5");
  }
  EXPECT_EQ(printed(4.5), "4,5") << "the process's locale is back";
}

}  // namespace
}  // namespace vb
