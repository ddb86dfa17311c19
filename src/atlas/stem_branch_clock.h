#pragma once
// The stems-and-branches clock: the heavenly stem (1 Jia to 10 Gui) and earthly branch (1 Zi to
// 12 Hai) of the year, the day and the double hour of a local date and time.
//
// Its rules, which the point selections rely on:
//   - the year's stem and branch change on 1 January (the calendar year number);
//   - the double hours are Zi 23:00-00:59, Chou 01:00-02:59, ... Hai 21:00-22:59, and 23:00-23:59
//     is the Zi hour of the same calendar day, which keeps its day stem until midnight;
//   - days are counted with a leap day in every year divisible by 4, except the century years from
//     1700 on whose century number is not divisible by 4, and with ten days dropped from
//     October 1582 on (the whole of that October counts the drop).
#include <QString>
#include <QtGlobal>

struct ClockMoment {
    int year = 0, month = 0, day = 0; // the calendar date, years 1 to 9999
    int hour = 0, minute = 0, second = 0;
    qint32 correctionSeconds = 0; // added to the time of day before the double hour is found
};

struct StemBranchTime {
    qint16 Hour = 0, Minute = 0; // the time of day after the correction
    qint16 YearStem = 0, YearBranch = 0;
    qint16 DayStem = 0, DayBranch = 0;
    qint16 HourStem = 0, HourBranch = 0;
};

// "Jia" .. "Gui" for 1 to 10; "Zi" .. "Hai" for 1 to 12.
QString HeavenlyStemName(int stem);
QString EarthlyBranchName(int branch);

// The day count of the clock (days from the start of its era to the date, the date included).
qint32 ClockDayNumber(int year, int month, int day);

// One run of the clock. A date or time out of range (a clock that fails) throws an AppError.
StemBranchTime RunClock(const ClockMoment& m);

// The date box "mm-dd-yyyy", the time box "hh:mm:ss", whatever the regional settings.
QString ClockDateText(const ClockMoment& m);
QString ClockTimeText(const ClockMoment& m);

// Three lines, each eight blanks, stem and branch names, two blanks and "Year", "Day" or "Time",
// ending in CR LF.
QString StemBranchText(const StemBranchTime& t);
