#include "commands/files/update_check.h"

#include <chrono>
#include <cmath>
#include <utility>

namespace navo {

namespace {

using namespace std::chrono;

constexpr sys_days kDateTimeEpoch = sys_days(year(1899) / December / 30);

// The days of 0001-01-01 and 9999-12-31: the calendar dates the preferences can hold.
constexpr double kFirstDay = -693593.0;
constexpr double kLastDay = 2958466.0;

bool IsCalendarDate(TDateTime Date) { return Date >= kFirstDay && Date < kLastDay; }

sys_days CalendarDay(TDateTime Date) { return kDateTimeEpoch + days(static_cast<int64_t>(std::floor(Date))); }

// (ISO year, ISO week): the week belongs to the year of its Thursday.
std::pair<int, unsigned> IsoWeek(sys_days Day) {
  const unsigned isoDay = weekday(Day).iso_encoding();  // Monday 1 .. Sunday 7
  const sys_days thursday = Day + days(4 - static_cast<int>(isoDay));
  const year isoYear = year_month_day(thursday).year();
  const sys_days firstDay = sys_days(isoYear / January / 1);
  return {static_cast<int>(isoYear), static_cast<unsigned>((thursday - firstDay).count() / 7 + 1)};
}

}  // namespace

bool IsUpdateCheckDue(TNavoUpdateInterval Interval, TDateTime Previous, TDateTime Today) {
  if (Interval == uiNever || !IsCalendarDate(Today)) return false;
  // A stored date that is no date (a damaged preferences file) records no check: one is
  // due, and it stores a real date again.
  if (!IsCalendarDate(Previous)) return true;
  if (Today <= Previous) return false;
  const sys_days before = CalendarDay(Previous);
  const sys_days now = CalendarDay(Today);
  switch (Interval) {
    case uiNever: return false;
    case uiDay: return now != before;
    case uiWeek: return IsoWeek(now) != IsoWeek(before);
    case uiMonth: {
      const year_month_day a(before), b(now);
      return a.year() != b.year() || a.month() != b.month();
    }
  }
  return false;
}

}  // namespace navo
