// The engine's functions as SQL sees them.
#include "fixture.h"

namespace jetsql::test {
namespace {

// Evaluates single expressions through the whole path of translating, preparing and stepping. No
// table is needed, as each expression stands in a SELECT without FROM.
class FunctionTest : public JetDb {
 protected:
  std::string value(const std::string& expr) {
    auto r = run("SELECT " + expr);
    // An error arrives as a one-element result too, so "error 5" can be compared just like a
    // value. Any other number of rows turns into text such as "rows 0", which shows in the failure
    // message instead of reading past the end.
    return r.size() == 1 ? r[0] : "rows " + std::to_string(r.size());
  }
};

TEST_F(FunctionTest, ConversionsAndNulls) {
  // True is -1 and False is 0, so joining IsNull(Null) and IsNull(1) gives "-10". Val skips blanks
  // inside the number and stops at the first character that does not fit: ' 12 3abc' gives 123.
  // Halves round to the even neighbour, so 2.5, 3.5 and -1.5 give 2, 4 and -2, joined as "24-2".
  // The + between two texts joins them, so CLng sees '05.0' and gives 5. Int goes down to -3 where
  // Fix cuts to -2.
  const std::pair<const char*, const char*> cases[] = {
      {"IIf(1 = 1, 'a', 'b')", "a"},
      {"IIf(Null, 'a', 'b')", "b"},
      {"Nz(Null, 'x')", "x"},
      {"Nz(Null)", ""},
      {"IsNull(Null) & IsNull(1)", "-10"},
      {"Val(' 12 3abc')", "123"},
      {"Val('&HFF')", "255"},
      {"Val('')", "0"},
      {"Val('-1.5e2x')", "-150"},
      {"CStr(2.50)", "2.5"},
      {"CStr(1 / 4)", "0.25"},
      {"CDbl('2.0') & '|' & (1 + 1.5) & '|' & Left(2.0, 1)", "2|2.5|2"},
      {"CDbl('1,234.5')", "1234.5"},
      {"CDbl(Null)", "Null"},
      {"CLng(2.5) & CLng(3.5) & CInt('-1.5')", "24-2"},
      {"CLng('0' + '5.0')", "5"},
      {"CStr(CBool('True')) & CBool(0)", "True0"},
      {"Str(5) & '|' & Str(-0.5)", " 5|-.5"},
      {"Int(-2.5) & ' ' & Fix(-2.5) & ' ' & Abs(-3) & ' ' & Sgn(-7)", "-3 -2 3 -1"},
      {"Round(2.5) & ' ' & Round(3.5) & ' ' & Round(2.345, 2) & ' ' & Round(-2.5)", "2 4 2.34 -2"},
  };
  // EXPECT goes on after a mismatch, so one run reports every wrong case, each with its
  // expression.
  for (const auto& [expr, expected] : cases) EXPECT_EQ(value(expr), expected) << expr;
}

TEST_F(FunctionTest, NumberAndDateMasks) {
  // In '0.0##' one decimal is required and two more are optional: 5 gives "5.0" and 1.12551 gives
  // "1.126". 2.675 must give "2.68" although the nearest double lies slightly below it, so
  // rounding the raw binary value is not enough. The second section of '0;(0)' formats negatives
  // without their sign. A mm after hh means minutes, elsewhere months. Adding a month to January
  // 31 stops at February 28. A text that is no number passes through unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"Format(5, '0.0##')", "5.0"},
      {"Format('2.50', '0.0##')", "2.5"},
      {"Format(0.125, '0.0##')", "0.125"},
      {"Format(1.12551, '0.0##')", "1.126"},
      {"Format(7, '0.00#')", "7.00"},
      {"Format(2.675, '0.00')", "2.68"},
      {"Format(1234.5, '#,##0.00')", "1,234.50"},
      {"Format(0.256, '0%')", "26%"},
      {"Format(-3.5, '0.0')", "-3.5"},
      {"Format(-3, '0;(0)')", "(3)"},
      {"Format(2, '0')", "2"},
      {"Format(Null, '0.0')", "Null"},
      {"Format('abc', '0.0')", "abc"},
      {"Format(1234.5, 'Standard')", "1,234.50"},
      {"Format('12/05/2026 02:00:00 PM', 'MM/DD/YYYY hh:mm:ss AM/PM')", "12/05/2026 02:00:00 PM"},
      {"Format(CDate('12/13/2026'), 'MM/YYYY')", "12/2026"},
      {"Format(#12/13/2026#, 'dddd, mmmm d, yyyy')", "Sunday, December 13, 2026"},
      {"Format(#12/13/2026 11:05:09 PM#, 'h:nn:ss am/pm')", "11:05:09 pm"},
      {"Format(#12/13/2026#, 'dd-mmm-yy')", "13-Dec-26"},
      {"Format(DateAdd('m', 1, #1/31/2026#), 'mm/dd/yyyy')", "02/28/2026"},
      {"Format(DateAdd('d', -1, '03/01/2024'), 'mm/dd/yyyy')", "02/29/2024"},
  };
  for (const auto& [expr, expected] : cases) EXPECT_EQ(value(expr), expected) << expr;
}

TEST_F(FunctionTest, TextFunctions) {
  // Searching ignores case and counts from 1: 'C' is found at 3, 'c' from position 4 on at 6, and
  // a missing text gives 0, joined as "360". A letter such as ä counts as one character. Mid past
  // the end or with length 0 gives empty text, and Left beyond the length gives the whole text.
  // Numbers are turned into text first, so Len(12.5) is 4. In Like, ? stands for one character, *
  // for a run, # for a digit and [!a-m] for a character outside the range.
  const std::pair<const char*, const char*> cases[] = {
      {"Left('abcdef', 2) & Right('abcdef', 2)", "abef"},
      {"Mid('abcdef', 2, 3) & '|' & Mid('abcdef', 4)", "bcd|def"},
      {"Len('abc') & Len('')", "30"},
      {"InStr('abcabc', 'C') & InStr(4, 'abcabc', 'c') & InStr('abc', 'x')", "360"},
      {"UCase('ab') & LCase('CD')", "ABcd"},
      {"'[' & Trim('  a  ') & '][' & LTrim(' a ') & '][' & RTrim(' a ') & ']'", "[a][a ][ a]"},
      {"Space(3) & '|'", "   |"},
      {"Len('äöü') & UCase('äb')", "3ÄB"},
      {"Mid('äöü', 2, 1) & Left('äöü', 2) & '|' & Mid('abc', 4) & Mid('abc', 2, 0) & Left('ab', 5)",
       "öäö|ab"},
      {"Mid('abcdef', '2', 2.0) & Left(12.5, 2) & Len(12.5)", "bc124"},
      {"Left(Null, 2)", "Null"},
      {"'abc' Like 'A?C'", "-1"},
      {"'a1b' Like '*#*'", "-1"},
      {"'x' Like '[!a-m]'", "-1"},
      {"'ÉTÉ' = 'été'", "-1"},
  };
  for (const auto& [expr, expected] : cases) EXPECT_EQ(value(expr), expected) << expr;
}

TEST_F(FunctionTest, DateFunctions) {
  // DateDiff counts the boundaries crossed, not the time elapsed: 10:59 to 11:00 PM is one hour,
  // and December 31 to January 1 is one year. DatePart gives quarter 3, weekday 1 for a Sunday and
  // day 32 for February 1, joined as "3132". '13/12/2026' cannot be month first, so it is read day
  // first; '31/31/2026' fits neither order and fails with 3464. An unknown interval fails with 5.
  const std::pair<const char*, const char*> cases[] = {
      {"Year('12/13/2026') & Month(#12/13/2026#) & Day(DateValue('12/13/2026 10:00:00 PM'))", "20261213"},
      {"DateDiff('d', #12/01/2026#, #12/13/2026#)", "12"},
      {"DateDiff('d', '12/01/2026 11:00:00 PM', '12/02/2026 01:00:00 AM')", "1"},
      {"DateDiff('yyyy', #12/31/2025#, #1/1/2026#)", "1"},
      {"DateDiff('m', #1/31/2026#, #2/1/2026#)", "1"},
      {"DateDiff('h', #12/13/2026 10:59:00 PM#, #12/13/2026 11:00:00 PM#)", "1"},
      {"DateDiff('s', #12/13/2026#, #12/14/2026#)", "86400"},
      {"DatePart('q', #8/1/2026#) & DatePart('w', #12/13/2026#) & DatePart('y', #2/1/2026#)", "3132"},
      {"Weekday(#12/19/2026#)", "7"},
      {"CDate('13/12/2026') = #12/13/2026#", "-1"},
      {"Format(CDate('2026-12-13 14:30'), 'yyyy-mm-dd hh:nn')", "2026-12-13 14:30"},
      {"CDate('31/31/2026')", "error 3464"},
      {"DateAdd('x', 1, #1/1/2026#)", "error 5"},
  };
  for (const auto& [expr, expected] : cases) EXPECT_EQ(value(expr), expected) << expr;
}

// The rest of the expression service's functions, as a user's report statement may call them.
TEST_F(FunctionTest, ExpressionServiceFunctions) {
  // Choose cuts 3.7 to 3 and gives Null outside its list, which & joins as empty text. Hex uses
  // four digits where 16 bits suffice (-1 is FFFF) and eight beyond that (-40000 is FFFF63C0).
  // Partition pads both bounds to one width and leaves the open side blank, as for -3 and 150. Of
  // the payment 576.19 on 1000 at 10%, 100 is interest in period 1, leaving 476.19 of principal.
  // DDB writes off two fifths a year, 400 first; by year 5 129.6 is left, so only 29.6 may go
  // before the salvage value of 100.
  const std::pair<const char*, const char*> cases[] = {
      {"Choose(2, 'a', 'b', 'c') & Choose(3.7, 'a', 'b', 'c')", "bc"},
      {"Choose(4, 'a', 'b', 'c') & '|' & Choose(0, 'a') & '|' & Choose(Null, 'a')", "||"},
      {"Switch(1 > 2, 'x', 2 > 1, 'y', True, 'z')", "y"},
      {"Switch(1 > 2, 'x')", "Null"},
      {"Round(Exp(1), 6) & ' ' & Log(1) & ' ' & Round(Sin(0) + Cos(0) + Tan(0) + Atn(1) * 4, 6)",
       "2.718282 0 4.141593"},
      {"Hex(255) & ' ' & Hex(-1) & ' ' & Hex(-40000) & ' ' & Oct(8) & ' ' & Hex(Null)",
       "FF FFFF FFFF63C0 10 "},
      {"Hex(2.5) & Hex(3.5) & Hex('16')", "2410"},
      {"ChrW(228) & AscW('ä') & Chr$(65) & Left$('abc', 2) & UCase$('x') & Format$(2, '0.0')", "ä228AabX2.0"},
      {"StrComp('abc', 'ABC') & StrComp('abc', 'ABC', 0) & StrComp('a', 'b') & StrComp(Null, 'a')", "01-1"},
      {"StrReverse('abc') & InStrRev('abcabc', 'b') & InStrRev('abcabc', 'bc', 5) & InStrRev('abc', 'B', 9)",
       "cba520"},
      {"StrConv('hello wORLD', 3) & '|' & StrConv('Ab', 1) & StrConv('Ab', 2)", "Hello World|ABab"},
      {"Replace('a-b-c-d', '-', '+', 3, 1) & '|' & Replace('aXa', 'x', 'y', 1, -1, 0)", "b+c-d|aXa"},
      {"MonthName(2) & MonthName(12, True) & WeekdayName(1) & WeekdayName(1, True, 2)",
       "FebruaryDecSundayMon"},
      {"Format(TimeSerial(14, 5, 9), 'hh:nn:ss') & ' ' & Format(TimeSerial(0, 90, 0), 'hh:nn')",
       "14:05:09 01:30"},
      {"FormatNumber(1234.5) & '|' & FormatNumber(-0.5, 1, 0, -1) & '|' & FormatNumber(1234.567, 0, -2, -2, "
       "0)",
       "1,234.50|(.5)|1235"},
      {"FormatPercent(0.256) & '|' & FormatPercent(0.256, 0) & '|' & FormatCurrency(-1234.5) & '|' & "
       "FormatCurrency(3, 0, -1, 0)",
       "25.60%|26%|($1,234.50)|$3"},
      {"FormatDateTime(#12/13/2026 2:05:00 PM#, 1) & '|' & FormatDateTime(#12/13/2026 2:05:00 PM#, 4)",
       "Sunday, December 13, 2026|14:05"},
      {"Partition(27, 0, 99, 10) & '|' & Partition(-3, 0, 99, 10) & '|' & Partition(150, 0, 99, 10) & '|' & "
       "Partition(99, 0, 99, 20)",
       " 20: 29|   : -1|100:   | 80: 99"},
      {"CVar('x') & CVDate('12/13/2026') & IsEmpty(Null) & IsError(1)", "x12/13/202600"},
      {"Round(Pmt(0.1, 2, 1000), 2) & ' ' & Round(IPmt(0.1, 2, 2, 1000), 2) & ' ' & Round(PPmt(0.1, 1, 2, "
       "1000), 2)",
       "-576.19 -52.38 -476.19"},
      {"Round(FV(0.05, 10, -100), 2) & ' ' & Round(PV(0.05, 10, -100), 2) & ' ' & Round(NPer(0, -100, 1000), "
       "2)",
       "1257.79 772.17 10"},
      {"Round(Rate(10, -100, 772.17), 4) & ' ' & SLN(1000, 100, 9) & ' ' & SYD(1000, 100, 9, 1) & ' ' & "
       "DDB(1000, 100, 5, 1) & ' ' & DDB(1000, 100, 5, 5)",
       "0.05 100 180 400 29.6"},
      {"Rnd() >= 0 And Rnd() < 1 And Rnd(-3) = Rnd(-3) And Timer() >= 0", "-1"},
      {"Log(0)", "error 5"},
      {"Partition(5, 10, 1, 1)", "error 5"},
      {"Left$(Null, 1)", "error 94"},
      {"Switch(True)", "error 3075"},
      {"Sinh(1)", "error 3085"},
      {"Foo$(1)", "error 3085"},
  };
  // The error cases at the end go through the same comparison. They also pin the difference
  // between the two spellings of a function: Left$(Null, 1) fails with 94, while plain Left gives
  // Null for a Null text. Switch needs its arguments in pairs, so a single one is refused with
  // 3075, and an unknown function name gives 3085.
  for (const auto& [expr, expected] : cases) EXPECT_EQ(value(expr), expected) << expr;
}

TEST_F(FunctionTest, DateTextsFollowMonthFirst) {
  // TearDown puts the month-first order back, even when an expectation below fails.
  setMonthFirst(false);
  // Day first, '01/02/2026' is the first of February, hence month 2. Both numbers could be a
  // month, so only the setting decides.
  EXPECT_EQ(value("Month(CDate('01/02/2026'))"), "2");
  EXPECT_EQ(value("Format('01/02/2026', 'yyyy-mm-dd')"), "2026-02-01");
  // Reading and writing follow the same order, so the text comes back unchanged although it now
  // means February 1.
  EXPECT_EQ(value("CStr(DateValue('01/02/2026'))"), "01/02/2026");
  // SQL date literals stay month first, as Jet reads them.
  EXPECT_EQ(value("Format(#01/02/2026#, 'yyyy-mm-dd')"), "2026-01-02");
}

// The numbers must survive the way through SQLite, which passes on only an error message: the
// function fails while the row is computed, and run() recovers the number from the message.
TEST_F(FunctionTest, RuntimeFailuresBecomeEngineErrors) {
  EXPECT_EQ(value("CLng('abc')"), "error 3464");
  // CInt holds 16 bits, at most 32767, so 40000 overflows.
  EXPECT_EQ(value("CInt(40000)"), "error 6");
  // Plain SQLite gives Null for a division by zero; the translated expression has to raise the
  // engine's error instead.
  EXPECT_EQ(value("1 / 0"), "error 11");
  EXPECT_EQ(value("5 Mod 0"), "error 11");
  // A negative length is an error, whereas a length beyond the end of the text is not.
  EXPECT_EQ(value("Left('abc', -1)"), "error 5");
  // Positions count from 1, so 0 is refused, while a start past the end gives empty text.
  EXPECT_EQ(value("Mid('abc', 0)"), "error 5");
  // The message format is "jet:", the number, a colon and the description. Both parts have to come
  // back apart and unchanged.
  auto e = functionError("jet:3464:Data type mismatch in criteria expression.");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Number(), 3464);
  EXPECT_EQ(e->Description(), "Data type mismatch in criteria expression.");
  // An ordinary SQLite message must give nothing. Otherwise run() would report a faulty
  // translation as an engine error, and a test expecting an error could pass by mistake.
  EXPECT_FALSE(functionError("no such table: x"));
}

}  // namespace
}  // namespace jetsql::test
