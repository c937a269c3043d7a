/*
 * Checks dates held as serial numbers: whole days from 30 December 1899, with the time of day as
 * the fraction. The tests build serials from parts or texts, do calendar arithmetic on them and
 * compare many results as text in one fixed layout. The clock and the day-month order are
 * process-wide settings, so the fixture fixes the clock before a test and resets both afterwards.
 */
#include "vb/dates.h"

#include <gtest/gtest.h>

#include "platform/vb/raises.h"
#include "vb/format.h"

namespace vb {
namespace {

class Dates : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixed year also serves texts without one: "03/04" is read as a day of the current year.
    setClock([] { return fromCivil({2026, 3, 15, 14, 25, 30}); });
  }
  void TearDown() override {
    setClock({});
    setMonthFirst(true);
  }
  // The mask spells out its own order, so the expected texts hold whatever setMonthFirst was
  // given.
  static std::string text(DateTime d) { return Format(d, "yyyy-mm-dd hh:nn:ss"); }
};

TEST_F(Dates, SerialsAndParts) {
  EXPECT_EQ(DateSerial(1899, 12, 30).serial, 0);
  EXPECT_EQ(DateSerial(1900, 1, 1).serial, 2);
  EXPECT_EQ(DateSerial(2026, 12, 13).serial, 46369);
  // Parts out of range carry over: month 13 is January of the next year, and day 0 below is the
  // last day of the month before.
  EXPECT_EQ(text(DateSerial(2026, 13, 1)), "2027-01-01 00:00:00");
  EXPECT_EQ(text(DateSerial(2026, 3, 0)), "2026-02-28 00:00:00");
  EXPECT_EQ(text(DateSerial(26, 1, 1)), "2026-01-01 00:00:00");
  EXPECT_EQ(text(DateSerial(99, 1, 1)), "1999-01-01 00:00:00");
  EXPECT_EQ(errorOf([] { DateSerial(10000, 1, 1); }), InvalidProcedureCall);
  const DateTime d{DateSerial(2026, 12, 13).serial + TimeSerial(15, 15, 24).serial};
  EXPECT_EQ(Year(d), 2026);
  EXPECT_EQ(Month(d), 12);
  EXPECT_EQ(Day(d), 13);
  EXPECT_EQ(Hour(d), 15);
  EXPECT_EQ(Minute(d), 15);
  EXPECT_EQ(Second(d), 24);
  EXPECT_EQ(Weekday(d), 1);  // a Sunday
  // The second argument names the day a week starts on; 2 is Monday, which makes Sunday day 7.
  EXPECT_EQ(Weekday(d, 2), 7);
  EXPECT_EQ(text(TimeSerial(0, 90, 0)), "1899-12-30 01:30:00");
  // Before the epoch the fraction still counts forward: -1.25 is 29 Dec 1899 06:00.
  EXPECT_EQ(text(DateTime{-1.25}), "1899-12-29 06:00:00");
  EXPECT_EQ(fromCivil({1899, 12, 29, 6, 0, 0}).serial, -1.25);
  // Serials outside the years 100..9999 hold no date.
  EXPECT_EQ(errorOf([] { Year(DateTime{1e300}); }), Overflow);
  EXPECT_EQ(errorOf([] { Format(1e10, "MM/DD/YYYY"); }), Overflow);
  // Too large a step is an argument error, where reading a part of such a serial raises Overflow.
  EXPECT_EQ(errorOf([] { DateAdd("s", 1e300, DateTime{0}); }), InvalidProcedureCall);
}

TEST_F(Dates, ClockCanBeFixed) {
  EXPECT_EQ(text(Now()), "2026-03-15 14:25:30");
  EXPECT_EQ(text(Date()), "2026-03-15 00:00:00");
  EXPECT_EQ(text(Time()), "1899-12-30 14:25:30");
}

TEST_F(Dates, ReadingTexts) {
  const struct {
    // This order matters just where both readings are possible; a leading year or a month name
    // settles it by itself. A time without a date lands on day 0, 30 December 1899.
    bool monthFirst;
    const char* text;
    const char* read;  // nullptr: not a date
  } cases[] = {
      {true, "03/04/2026", "2026-03-04 00:00:00"},
      {false, "03/04/2026", "2026-04-03 00:00:00"},
      {true, "13/04/2026", "2026-04-13 00:00:00"},  // impossible month: the other order
      {false, "12/25/2026", "2026-12-25 00:00:00"},
      {true, "12/13/2026 03:15:24 PM", "2026-12-13 15:15:24"},
      {true, "12/13/2026 12:07:03 AM", "2026-12-13 00:07:03"},
      {true, "1/5/26 9:07", "2026-01-05 09:07:00"},
      {true, "2026-03-04", "2026-03-04 00:00:00"},
      {false, "2026-03-04 10:00:00", "2026-03-04 10:00:00"},
      {true, "04.03.2026", "2026-04-03 00:00:00"},
      {true, "4 March 2026", "2026-03-04 00:00:00"},
      {true, "Mar 4, 2026", "2026-03-04 00:00:00"},
      {true, "13-Dec-2026", "2026-12-13 00:00:00"},
      {true, "Sunday, December 13, 2026", "2026-12-13 00:00:00"},
      {true, "03/04", "2026-03-04 00:00:00"},
      {true, "3:15 PM", "1899-12-30 15:15:00"},
      {true, "  12/31/1999  ", "1999-12-31 00:00:00"},
      {true, "", nullptr},
      {true, "12", nullptr},
      {true, "abc", nullptr},
      {true, "02/30/2026", nullptr},
      {true, "13/13/2026", nullptr},
      {true, "12/13/2026 25:00", nullptr},
      {true, "13:00 PM", nullptr},
      {true, "1/2/3/4", nullptr},
  };
  for (const auto& c : cases) {
    setMonthFirst(c.monthFirst);
    const auto d = parseDate(c.text);
    if (c.read) {
      // ASSERT ends the test here, so an empty optional is not dereferenced on the next line.
      ASSERT_TRUE(d.has_value()) << c.text;
      EXPECT_EQ(text(*d), c.read) << c.text;
    } else {
      EXPECT_FALSE(d.has_value()) << c.text;
    }
    EXPECT_EQ(IsDate(c.text), c.read != nullptr) << c.text;
  }
  EXPECT_EQ(text(CDate("12/13/2026 3:15:24 PM")), "2026-12-13 15:15:24");
  EXPECT_EQ(text(DateValue("12/13/2026 3:15:24 PM")), "2026-12-13 00:00:00");
  EXPECT_EQ(text(TimeValue("12/13/2026 3:15:24 PM")), "1899-12-30 15:15:24");
  EXPECT_EQ(CDate(46369.5).serial, 46369.5);
  EXPECT_EQ(errorOf([] { CDate("abc"); }), TypeMismatch);
  EXPECT_EQ(errorOf([] { CDate(Variant::null()); }), InvalidUseOfNull);
  // A bare number is no date to IsDate, though CDate converts the same value.
  EXPECT_FALSE(IsDate(46369.0));
  // A stored text of fixed order reads the same whatever the process-wide order says.
  for (bool order : {true, false}) {
    setMonthFirst(order);
    EXPECT_EQ(text(*parseDate("12/05/2026 03:15:24 PM", true)), "2026-12-05 15:15:24");
    EXPECT_EQ(text(*parseDate("12/05/2026", false)), "2026-05-12 00:00:00");
  }
}

TEST_F(Dates, AddDiffAndPart) {
  const DateTime jan31 = fromCivil({2024, 1, 31, 10, 0, 0});
  const struct {
    const char* interval;
    // Month steps fall back to the last day of a shorter month: 31 January 2024 plus 1 is 29
    // February, plus 13 is 28 February 2025. A fraction is cut, not rounded, so 1.9 days add one.
    double n;
    const char* result;
  } adds[] = {
      {"m", 1, "2024-02-29 10:00:00"},     {"M", 13, "2025-02-28 10:00:00"},
      {"yyyy", -1, "2023-01-31 10:00:00"}, {"q", 1, "2024-04-30 10:00:00"},
      {"d", -31, "2023-12-31 10:00:00"},   {"ww", 1, "2024-02-07 10:00:00"},
      {"h", 15, "2024-02-01 01:00:00"},    {"n", -601, "2024-01-30 23:59:00"},
      {"s", 30, "2024-01-31 10:00:30"},    {"d", 1.9, "2024-02-01 10:00:00"},
  };
  for (const auto& c : adds) EXPECT_EQ(text(DateAdd(c.interval, c.n, jan31)), c.result) << c.interval << c.n;
  EXPECT_EQ(errorOf([&] { DateAdd("x", 1, jan31); }), InvalidProcedureCall);
  // 2024 + 8000 lies past the last year, 9999.
  EXPECT_EQ(errorOf([&] { DateAdd("yyyy", 8000, jan31); }), InvalidProcedureCall);

  // Only two seconds apart, yet across a new year. DateDiff counts boundaries crossed, so years,
  // quarters, months, days, hours and minutes all give 1. "w" wants full spans of seven days and
  // "ww" a Sunday in between, and this Wednesday and Thursday offer neither.
  const DateTime a = fromCivil({2025, 12, 31, 23, 59, 59});
  const DateTime b = fromCivil({2026, 1, 1, 0, 0, 1});
  const struct {
    const char* interval;
    long diff;
  } diffs[] = {
      {"yyyy", 1}, {"q", 1}, {"m", 1}, {"d", 1}, {"y", 1}, {"w", 0}, {"ww", 0}, {"h", 1}, {"n", 1}, {"s", 2},
  };
  for (const auto& c : diffs) {
    EXPECT_EQ(DateDiff(c.interval, a, b), c.diff) << c.interval;
    EXPECT_EQ(DateDiff(c.interval, b, a), -c.diff) << c.interval;
  }
  // Sundays crossed: Saturday 12 Dec 2026 to Sunday 13 Dec is one week boundary.
  EXPECT_EQ(DateDiff("ww", fromCivil({2026, 12, 12, 0, 0, 0}), fromCivil({2026, 12, 13, 0, 0, 0})), 1);
  // The 366 days of the leap year 2024 plus the 365 of 2025.
  EXPECT_EQ(DateDiff("d", fromCivil({2024, 1, 1, 0, 0, 0}), fromCivil({2026, 1, 1, 0, 0, 0})), 731);

  const DateTime d = fromCivil({2026, 12, 13, 15, 15, 24});
  EXPECT_EQ(DatePart("yyyy", d), 2026);
  EXPECT_EQ(DatePart("q", d), 4);
  EXPECT_EQ(DatePart("y", d), 347);
  EXPECT_EQ(DatePart("w", d), 1);
  EXPECT_EQ(DatePart("ww", fromCivil({2026, 1, 3, 0, 0, 0})), 1);
  // 4 January 2026 is a Sunday and opens week 2, after a first week of only three days.
  EXPECT_EQ(DatePart("ww", fromCivil({2026, 1, 4, 0, 0, 0})), 2);
  EXPECT_EQ(DatePart("h", d), 15);
  EXPECT_EQ(MonthName(3), "March");
  EXPECT_EQ(MonthName(3, true), "Mar");
  EXPECT_EQ(WeekdayName(1), "Sunday");
  EXPECT_EQ(WeekdayName(1, true, 2), "Mon");
}

}  // namespace
}  // namespace vb
