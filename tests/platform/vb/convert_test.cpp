/*
 * Checks how loosely typed values become numbers, texts, Booleans and currency, and which error
 * number is raised when they can't. Two ways of reading text stand side by side: Val takes
 * whatever number the text starts with, while CInt, CLng, CDbl and IsNumeric want the whole text
 * to be one. Failing calls are handed to errorOf as lambdas, so they run inside it and not before.
 */
#include "vb/convert.h"

#include <gtest/gtest.h>

#include "platform/vb/raises.h"

namespace vb {
namespace {

TEST(Val, ReadsTheLeadingNumber) {
  const struct {
    const char* text;
    // Blanks, tabs and line breaks inside the number are skipped, a comma ends it, and an exponent
    // without digits is dropped. Four hexadecimal digits make a signed 16-bit value, so "&hc000"
    // is 49152 - 65536 = -16384; a closing "&" keeps 49152.
    double value;
  } cases[] = {
      {"", 0},
      {"abc", 0},
      {"  12", 12},
      {"1 2\t3\n4", 1234},
      {"12abc", 12},
      {"-3.5", -3.5},
      {"+7", 7},
      {".75", 0.75},
      {"1.2.3", 1.2},
      {"1e3", 1000},
      {"2D2", 200},
      {"1E", 1},
      {"1e+", 1},
      {"-", 0},
      {"&HFF", 255},
      {"&HFFFF", -1},
      {"&HFFFF&", 65535},
      {"&HC000&", 49152},
      {"&hc000", -16384},
      {"&O17", 15},
      {"&H", 0},
      {"&HZZ", 0},
      {"730 days", 730},
      {"25,5", 25},
      {"1,000", 1},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
}

TEST(Val, PrefixedWithZero) {
  // The "0" put in front turns a sign, a hexadecimal literal and an empty value into 0.
  const struct {
    Variant value;
    double result;
  } cases[] = {
      {"-5", 0},    {"", 0},       {Variant::null(), 0}, {"&HFF", 0},
      {"255", 255}, {" 255", 255}, {".75", 0.75},        {"2.5", 2.5},
  };
  // Nz swaps Null for a text in the failure message, because CStr raises InvalidUseOfNull on it.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(valOfPrefixed(c.value), c.result) << CStr(Nz(c.value, "Null"));
}

TEST(Val, NullWithoutPrefixFails) {
  EXPECT_EQ(errorOf([] { Val(Variant::null()); }), InvalidUseOfNull);
}

TEST(WholeConversions, RoundHalvesToEvenAndCheckRange) {
  const struct {
    // The range is checked after rounding: 32767.5 goes to the even 32768 and overflows, while
    // -32768.5 goes to the even -32768 and still fits.
    double x;
    int integer;
    int error;  // the error CInt raises instead, 0 for none
  } intCases[] = {
      {2.5, 2, 0},           {3.5, 4, 0},          {-2.5, -2, 0},          {0.5, 0, 0},
      {1.5, 2, 0},           {25.5, 26, 0},        {24.5, 24, 0},          {32767.4, 32767, 0},
      {-32768.5, -32768, 0}, {40000, 0, Overflow}, {32767.5, 0, Overflow}, {-32769, 0, Overflow},
  };
  for (const auto& c : intCases) {
    if (c.error)
      EXPECT_EQ(errorOf([&] { CInt(c.x); }), c.error) << c.x;
    else
      EXPECT_EQ(CInt(c.x), c.integer) << c.x;
  }
  EXPECT_EQ(CByte(255.4), 255);
  EXPECT_EQ(errorOf([] { CByte(256); }), Overflow);
  EXPECT_EQ(errorOf([] { CByte(-1); }), Overflow);
  EXPECT_EQ(CByte(-0.4), 0);
  EXPECT_EQ(CLng(2147483647.0), 2147483647);
  EXPECT_EQ(CLng(-2.5), -2);
  EXPECT_EQ(errorOf([] { CLng(2147483647.5); }), Overflow);
}

TEST(WholeConversions, TextsAreReadStrictly) {
  EXPECT_EQ(CInt(" 12 "), 12);
  EXPECT_EQ(CInt("2.5"), 2);
  EXPECT_EQ(CLng("1,234"), 1234);
  EXPECT_EQ(CInt("&HFF"), 255);
  EXPECT_EQ(CInt(true), -1);
  EXPECT_EQ(CInt(Variant()), 0);
  EXPECT_EQ(errorOf([] { CInt("12abc"); }), TypeMismatch);
  EXPECT_EQ(errorOf([] { CLng(""); }), TypeMismatch);
  EXPECT_EQ(errorOf([] { CInt(Variant::null()); }), InvalidUseOfNull);
  EXPECT_EQ(errorOf([] { CInt("40000"); }), Overflow);
}

TEST(IsNumeric, WholeTextMustBeANumber) {
  const struct {
    // Val would take 12 from "12abc" and 1 from "1,000"; here the first is refused and the second
    // is a number with a group separator. A default Variant counts as numeric, Null and a date do
    // not.
    Variant value;
    bool numeric;
  } cases[] = {
      {"12", true},   {" 12.5 ", true}, {"-1e3", true},       {".5", true},
      {"1.", true},   {"1,000", true},  {"&HFF", true},       {"", false},
      {" ", false},   {".", false},     {"12abc", false},     {"1.2.3", false},
      {"abc", false}, {"1 2", false},   {Variant(), true},    {Variant::null(), false},
      {true, true},   {3.5, true},      {DateTime{1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsNumeric(c.value), c.numeric) << CStr(Nz(c.value, "Null"));
  EXPECT_DOUBLE_EQ(CDbl(" 1.5e2 "), 150);
  EXPECT_EQ(errorOf([] { CDbl("1.5x"); }), TypeMismatch);
}

TEST(CStr, ShortestRuntimeText) {
  const struct {
    // Doubles show at most 15 significant digits, which hides the binary tail of 0.1 + 0.2 and
    // sends a 16-digit whole number to the exponent form. A float needs fewer: 1.1f widened to
    // double would show as 1.10000002384186.
    Variant value;
    const char* text;
  } cases[] = {
      {12.0, "12"},
      {2.5, "2.5"},
      {0.75, "0.75"},
      {-0.75, "-0.75"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {1e20, "1E+20"},
      {1.5e-7, "1.5E-07"},
      {0.0001, "0.0001"},
      {-0.0, "0"},
      {true, "True"},
      {false, "False"},
      {Variant(), ""},
      {std::int16_t{-7}, "-7"},
      {std::uint8_t{200}, "200"},
      {1.1f, "1.1"},
      {Currency{12345}, "1.2345"},
      {Currency{-25000}, "-2.5"},
      {"text", "text"},
  };
  for (const auto& c : cases) EXPECT_EQ(CStr(c.value), c.text);
  EXPECT_EQ(errorOf([] { CStr(Variant::null()); }), InvalidUseOfNull);
}

TEST(CBool, TextsAndNumbers) {
  EXPECT_TRUE(CBool("true"));
  EXPECT_FALSE(CBool(" False "));
  EXPECT_TRUE(CBool("-1"));
  EXPECT_FALSE(CBool("0"));
  // Compared with zero without rounding; half to even would turn 0.5 into 0 and so into False.
  EXPECT_TRUE(CBool(0.5));
  EXPECT_EQ(errorOf([] { CBool("yes"); }), TypeMismatch);
}

TEST(CCur, FourDecimalsHalvesToEven) {
  // The scaled value counts ten-thousandths: 12345.5 goes up to the even 12346, and 12344.5 below
  // goes down to 12344.
  EXPECT_EQ(CCur(1.23455).scaled, 12346);
  EXPECT_EQ(CCur(1.23445).scaled, 12344);
  EXPECT_EQ(CCur("-2.5").scaled, -25000);
  EXPECT_EQ(errorOf([] { CCur(1e16); }), Overflow);
}

TEST(Rounding, IntFixRound) {
  EXPECT_EQ(Int(-2.5), -3);
  EXPECT_EQ(Fix(-2.5), -2);
  EXPECT_EQ(Int(2.7), 2);
  EXPECT_DOUBLE_EQ(Round(2.5), 2);
  EXPECT_DOUBLE_EQ(Round(3.5), 4);
  EXPECT_DOUBLE_EQ(Round(-2.5), -2);
  // The tie is judged on the decimal digits: 1.2345 keeps its even 4, and 1.2355 moves up to the
  // even 6.
  EXPECT_DOUBLE_EQ(Round(1.2345, 3), 1.234);
  EXPECT_DOUBLE_EQ(Round(1.2355, 3), 1.236);
  EXPECT_DOUBLE_EQ(Round(1427.5), 1428);
  EXPECT_EQ(errorOf([] { Round(1, -1); }), InvalidProcedureCall);
}

TEST(RuntimeError, CarriesNumberAndDescription) {
  const RuntimeError e(Overflow);
  EXPECT_EQ(e.number(), 6);
  EXPECT_EQ(e.description(), "Overflow");
  EXPECT_EQ(RuntimeError(TypeMismatch).description(), "Type mismatch");
  EXPECT_EQ(RuntimeError(SubscriptOutOfRange).description(), "Subscript out of range");
  EXPECT_EQ(RuntimeError(InvalidProcedureCall).description(), "Invalid procedure call or argument");
}

}  // namespace
}  // namespace vb
