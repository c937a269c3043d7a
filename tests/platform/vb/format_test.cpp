/*
 * Checks how a mask turns a value into text. The kind of mask decides the path: number masks round
 * and group, text masks place characters, and date masks first read a text as a date and then
 * write it out. The date tests change process-wide settings, so they use a fixture that puts these
 * back.
 */
#include "vb/format.h"

#include <gtest/gtest.h>

#include "platform/vb/raises.h"
#include "vb/convert.h"
#include "vb/dates.h"

namespace vb {
namespace {

TEST(FormatNumbers, StoredAndShownMasks) {
  const struct {
    Variant value;
    // A 0 forces a digit, a # shows one only when it is needed. A comma between digits groups by
    // thousands, while each one at the end divides by 1000: "0,," makes 1.5 of 1500000, shown as
    // 2. Sections parted by ";" serve positive, negative and zero values, and the negative one
    // brings its own sign, hence "(5.0)".
    const char* mask;
    // The sign follows the rounded result: -0.0004 becomes zero and loses its minus. Exponent
    // forms are adjusted after rounding too, so 9.99 gives 1.0E+01.
    const char* text;
  } cases[] = {
      {5, "0.0##", "5.0"},
      {0.1256, "0.0##", "0.126"},
      {2.25, "0.0##", "2.25"},
      {1.23456, "0.0##", "1.235"},
      {12.5, "0.0##", "12.5"},
      {0.0005, "0.0##", "0.001"},  // half away from zero
      {-0.0005, "0.0##", "-0.001"},
      {-0.0004, "0.0##", "0.0"},
      {-3, "0.0##", "-3.0"},
      {7, "0.00#", "7.00"},
      {12.5, "0.00#", "12.50"},
      {0.125, "0.00#", "0.125"},
      {2.675, "0.00", "2.68"},  // decimal rounding, not binary
      {12, "0.0#", "12.0"},
      {12.3456, "0.0#", "12.35"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.25, "0.0", "0.3"},
      {7, "00", "07"},
      {7, "000000", "000007"},
      {512, "0,000 Bytes", "0,512 Bytes"},
      {12345, "0,000 Bytes", "12,345 Bytes"},
      {1234567.891, "#,##0.00", "1,234,567.89"},
      {0, "#,##0.00", "0.00"},
      {-1234, "#,##0", "-1,234"},
      {1234.5, "###,###,##0.00#", "1,234.50"},
      {0.5, "0%", "50%"},
      {0.25, "0.0%", "25.0%"},
      {4.0 / 3, "0.0%", "133.3%"},
      {0.75, "#.##", ".75"},
      {1234, "0.00E+00", "1.23E+03"},
      {0.000999, "0.0E+00", "1.0E-03"},
      {9.99, "0.0E+00", "1.0E+01"},
      {-5, "0.0;(0.0)", "(5.0)"},
      {0, "0.0;(0.0);\"zero\"", "zero"},
      {5, "\"#\"0", "#5"},
      {1500000, "0,,", "2"},
      {2400, "#,##0,", "2"},
      {true, "0", "-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.mask), c.text) << c.mask << " " << c.text;
}

// Texts that read as numbers are formatted like numbers; "DEL" comes back unchanged, and Null
// gives an empty text instead of an error.
TEST(FormatNumbers, TextsThatAreNotNumbersPassThrough) {
  const struct {
    Variant value;
    const char* mask;
    const char* text;
  } cases[] = {
      {"DEL", "0.0##", "DEL"},
      {"", "0.0##", ""},
      {" 12 ", "0.0##", "12.0"},
      {"2.5", "0.00#", "2.50"},
      {Variant::null(), "0.0##", ""},
      {Variant(), "0.0##", ""},
      {"1,234.5", "#,##0.00", "1,234.50"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.mask), c.text) << c.mask << " " << c.text;
}

TEST(FormatNumbers, NoMaskGivesTheShortForm) {
  EXPECT_EQ(Format(12.0), "12");
  EXPECT_EQ(Format(2.5), "2.5");
  // The zero before the point is dropped, while CStr gives "0.75" for the same value.
  EXPECT_EQ(Format(0.75), ".75");
  EXPECT_EQ(Format(-0.75), "-.75");
  EXPECT_EQ(Format(true), "True");
  EXPECT_EQ(Format("abc"), "abc");
}

TEST(FormatNumbers, NamedFormatsAndHelpers) {
  EXPECT_EQ(Format(1234.5, "Standard"), "1,234.50");
  EXPECT_EQ(Format(1234.5, "Fixed"), "1234.50");
  EXPECT_EQ(Format(0.256, "Percent"), "25.60%");
  EXPECT_EQ(Format(1, "Yes/No"), "Yes");
  EXPECT_EQ(Format(0, "On/Off"), "Off");
  EXPECT_EQ(FormatNumber(-1234.567), "-1,234.57");
  EXPECT_EQ(FormatNumber(0.5, 1, false), ".5");
  EXPECT_EQ(FormatNumber(-3, 0, true, true), "(3)");
  EXPECT_EQ(FormatNumber(-0.001, 2), "0.00");
  EXPECT_EQ(FormatPercent(0.5, 0), "50%");
  EXPECT_DOUBLE_EQ(roundHalfAway(0.1255, 3), 0.126);
  // Halves move away from zero here, where Round gives the even -2.
  EXPECT_DOUBLE_EQ(roundHalfAway(-2.5, 0), -3);
}

TEST(FormatTexts, PlaceholdersAndCase) {
  const struct {
    const char* value;
    // Placeholders fill from the right: seven digits in ten places leave the first three blank.
    // "!" fills from the left, "&" leaves nothing for a missing character, and surplus characters
    // are kept.
    const char* mask;
    const char* text;
  } cases[] = {
      {"abc", ">", "ABC"},
      {"ÄBC", "<", "äbc"},
      {"ab", "@@@@", "  ab"},
      {"ab", "!@@@@", "ab  "},
      {"ab", "&&&&", "ab"},
      {"abcdef", "@@@", "abcdef"},
      {"5551234", "(@@@) @@@-@@@@", "(   ) 555-1234"},
      {"x", "\\[@\\]", "[x]"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.value, c.mask), c.text) << c.mask;
}

class FormatDates : public ::testing::Test {
 protected:
  // Later tests in the same process would otherwise inherit the day-first order or the regional
  // patterns.
  void TearDown() override {
    setMonthFirst(true);
    setRegionalDatePatterns("", "");
  }
  // 13 December 2026, 3:15:24 PM, a Sunday.
  const DateTime when = fromCivil({2026, 12, 13, 15, 15, 24});
};

TEST_F(FormatDates, Masks) {
  const struct {
    DateTime d;
    // "mm" after hours means minutes and otherwise the month, so "MMDDYY_HHMMSS" holds both. The 2
    // April row proves it with 14:25, since hour and minute are both 15 in `when`. An AM/PM marker
    // switches to the 12-hour clock. "General Date" leaves out a midnight time, or the date when
    // the serial has no whole days.
    const char* mask;
    const char* text;
  } cases[] = {
      {when, "MM/DD/YYYY", "12/13/2026"},
      {when, "DD/MM/YYYY", "13/12/2026"},
      {when, "MM/YYYY", "12/2026"},
      {when, "HH:MM:SS AM/PM", "03:15:24 PM"},
      {when, "hh:mm:ss am/pm", "03:15:24 pm"},
      {when, "MM/DD/YYYY HH:MM:SS AM/PM", "12/13/2026 03:15:24 PM"},
      {when, "DDDD, MMMM DD, YYYY (HH:MM:SS AM/PM)", "Sunday, December 13, 2026 (03:15:24 PM)"},
      {when, "MMDDYY_HHMMSS", "121326_151524"},
      {when, "hh:nn", "15:15"},
      {when, "h:mm a/p", "3:15 p"},
      {when, "mmm d, yyyy", "Dec 13, 2026"},
      {when, "ddd dd-mmm-yy", "Sun 13-Dec-26"},
      {when, "yyyy-mm-dd", "2026-12-13"},
      {when, "dd.mm.yyyy", "13.12.2026"},
      {when, "Short Date", "12/13/2026"},
      {when, "Long Date", "Sunday, December 13, 2026"},
      {when, "General Date", "12/13/2026 3:15:24 PM"},
      {fromCivil({2026, 1, 5, 0, 0, 0}), "General Date", "1/5/2026"},
      {DateTime{0.75}, "General Date", "6:00:00 PM"},
      {DateTime{0}, "General Date", "12:00:00 AM"},
      {fromCivil({2026, 1, 5, 0, 7, 3}), "HH:MM:SS AM/PM", "12:07:03 AM"},
      {fromCivil({2026, 1, 5, 12, 0, 0}), "h AM/PM", "12 PM"},
      {fromCivil({2026, 4, 2, 14, 25, 30}), "MMDDYY_HHMMSS", "040226_142530"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.d, c.mask), c.text) << c.mask;
}

TEST_F(FormatDates, TextsAreReadAsDatesInTheSystemOrder) {
  EXPECT_EQ(Format("12/13/2026 3:15:24 PM", "DD/MM/YYYY"), "13/12/2026");
  EXPECT_EQ(Format("", "MM/DD/YYYY"), "");
  // Unreadable text raises an error under a date mask, where a number mask passes it through.
  EXPECT_EQ(errorOf([] { Format("no date", "MM/DD/YYYY"); }), TypeMismatch);
  // A day-first system reads "05/12/2026" as 5 December; "25/12/2026" only one way.
  setMonthFirst(false);
  EXPECT_EQ(Format("05/12/2026", "MM/DD/YYYY"), "12/05/2026");
  EXPECT_EQ(Format("12/25/2026", "MM/DD/YYYY"), "12/25/2026");
  EXPECT_EQ(Format(when, "Short Date"), "13/12/2026");
  // These patterns win over the day-month order until they are reset.
  setRegionalDatePatterns("dd.mm.yyyy", "hh:nn:ss");
  EXPECT_EQ(CStr(when), "13.12.2026 15:15:24");
  setRegionalDatePatterns("", "");
  EXPECT_EQ(CStr(when), "13/12/2026 3:15:24 PM");
  // Re-reading a month-first text through both orders swaps day and month twice.
  const std::string stored = "12/05/2026 10:07:09 AM";
  // With the day-first order still set, the inner call reads 12 May and writes "05/12/2026"; the
  // outer one reads that as 5 December and restores the stored text.
  EXPECT_EQ(Format(Format(stored, "MM/DD/YYYY HH:MM:SS AM/PM"), "MM/DD/YYYY HH:MM:SS AM/PM"), stored);
}

}  // namespace
}  // namespace vb
