/*
 * Turns a calendar moment into stem and branch numbers by counting days and taking remainders by
 * 10 and 12. RunClock checks the moment first, applies the correction to the time of day, and then
 * derives the day, the hour branch, the year and last the hour stem, which needs both the day stem
 * and the hour branch. The text functions only format: the date and time boxes show the moment
 * without its correction, while StemBranchText prints the numbers RunClock found.
 */
#include "atlas/stem_branch_clock.h"

#include "platform/app_error.h"

#include <array>

namespace {
const std::array<const char*, 10> kStems{"Jia", "Yi",   "Bing", "Ding", "Wu",
                                         "Ji",  "Geng", "Xin",  "Ren",  "Gui"};
const std::array<const char*, 12> kBranches{"Zi", "Chou", "Yin",  "Mao", "Chen", "Si",
                                            "Wu", "Wei",  "Shen", "You", "Xu",   "Hai"};
const std::array<int, 12> kMonthLengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Every year divisible by 4, except the century years from 1700 on whose century number is not.
bool isLeapYear(int y) {
    if (y % 4 != 0) return false;
    // 1900 is refused because 19 is not divisible by 4; 2000 passes, and so does 1500, which lies
    // before the limit.
    return !(y % 100 == 0 && y >= 1700 && (y / 100) % 4 != 0);
}

int monthLength(int year, int month) {
    return month == 2 && isLeapYear(year) ? 29 : kMonthLengths[size_t(month - 1)];
}

// Floor division for a positive divisor.
int floorDiv(int a, int b) {
    // Plain division rounds towards zero; here -1200 / 3600 must give -1, not 0, so that a
    // negative time falls in the hour before midnight.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

void require(bool ok, const ClockMoment& m) {
    if (!ok)
        throw AppError(5, kErrorSource,
                       QStringLiteral("The clock gave no valid date and time (%1-%2-%3 %4:%5:%6)")
                           .arg(m.year)
                           .arg(m.month)
                           .arg(m.day)
                           .arg(m.hour)
                           .arg(m.minute)
                           .arg(m.second));
}
} // namespace

QString HeavenlyStemName(int stem) {
    return stem >= 1 && stem <= 10 ? QString::fromLatin1(kStems[size_t(stem - 1)]) : QString();
}

QString EarthlyBranchName(int branch) {
    return branch >= 1 && branch <= 12 ? QString::fromLatin1(kBranches[size_t(branch - 1)]) : QString();
}

qint32 ClockDayNumber(int year, int month, int day) {
    // Days before the year.
    const int c = floorDiv(year - 1, 100);
    // The year within its century runs from 1 to 100, not 0 to 99: for 2000, c is 19 and yy is
    // 100. A century year's own leap day is thus left to monthLength.
    const int yy = year - 100 * c;
    const int leapDaysThisCentury = (yy - 1) / 4; // i in 1 .. yy - 1 divisible by 4
    int nonLeapCenturies = 0;                     // k in 16 .. c not divisible by 4
    for (int k = 16; k <= c; ++k)
        if (k % 4 != 0) ++nonLeapCenturies;
    qint32 n = qint32(year - 1) * 365 + leapDaysThisCentury + 25 * c - nonLeapCenturies - 1;
    if (year > 1582 || (year == 1582 && month >= 10)) n -= 10;
    // Days before the month.
    for (int mo = 1; mo < month; ++mo)
        n += monthLength(year, mo);
    return n + day;
}

StemBranchTime RunClock(const ClockMoment& m) {
    // The month is tested before monthLength is called, because monthLength uses it as an index
    // without a check of its own.
    require(m.year >= 1 && m.year <= 9999 && m.month >= 1 && m.month <= 12 && m.day >= 1 &&
                m.day <= monthLength(m.year, m.month) && m.hour >= 0 && m.hour <= 23 && m.minute >= 0 &&
                m.minute <= 59 && m.second >= 0 && m.second <= 59,
            m);
    StemBranchTime t;
    // The corrected time of day; the remainder keeps the sign of t.
    const qint64 seconds = (qint64(m.hour) * 60 + m.minute) * 60 + m.second + m.correctionSeconds;
    const int r = int(seconds % 86400);
    int hour = floorDiv(r, 3600);
    // For 00:10 with a correction of -1800, r is -1200, the hour -1 and the minute 40, which
    // becomes 23:40 on the day before.
    const int minute = floorDiv(r - 3600 * hour, 60);
    int dayShift = 0;
    if (hour >= 24) {
        hour %= 24;
        dayShift = 1;
    } else if (hour < 0) {
        hour += 24;
        dayShift = -1;
    }
    t.Hour = qint16(hour);
    t.Minute = qint16(minute);

    const qint32 d = ClockDayNumber(m.year, m.month, m.day) + dayShift;
    // 1 January 2000 has day number 730121, which gives stem 5 and branch 7, Wu-Wu. The added 3
    // and 1 also keep both remainders from going negative when d is -1, the day before 1 January
    // of year 1.
    t.DayStem = qint16((d + 3) % 10 + 1);
    t.DayBranch = qint16((d + 1) % 12 + 1);

    int hourBranch = (hour + 3) / 2;
    // Only 23:00-23:59 gives 13, which joins hour 0 in branch 1.
    if (hourBranch == 13) hourBranch = 1;
    t.HourBranch = qint16(hourBranch);

    t.YearStem = qint16((m.year + 6) % 10 + 1);
    t.YearBranch = qint16((m.year + 8) % 12 + 1);

    // Jia and Ji days begin with a Jia-Zi hour, Yi and Geng days with Bing-Zi, and so on.
    const int s = t.DayStem > 5 ? t.DayStem - 6 : t.DayStem - 1;
    // On a Wu day s is 4, so the Zi hour gets stem 9 (Ren) and the hour of noon, branch 7, gets
    // stem 5.
    t.HourStem = qint16((2 * s + hourBranch - 1) % 10 + 1);
    return t;
}

QString ClockDateText(const ClockMoment& m) {
    return QStringLiteral("%1-%2-%3")
        .arg(m.month, 2, 10, QLatin1Char('0'))
        .arg(m.day, 2, 10, QLatin1Char('0'))
        .arg(m.year, 4, 10, QLatin1Char('0'));
}

QString ClockTimeText(const ClockMoment& m) {
    return QStringLiteral("%1:%2:%3")
        .arg(m.hour, 2, 10, QLatin1Char('0'))
        .arg(m.minute, 2, 10, QLatin1Char('0'))
        .arg(m.second, 2, 10, QLatin1Char('0'));
}

QString StemBranchText(const StemBranchTime& t) {
    const QString blanks(8, QLatin1Char(' '));
    const QString crlf = QStringLiteral("\r\n");
    auto line = [&](int stem, int branch, const char* label) {
        // A number out of range prints no name, but the line and its label remain.
        return blanks + HeavenlyStemName(stem) + EarthlyBranchName(branch) + QLatin1String(label) + crlf;
    };
    return line(t.YearStem, t.YearBranch, "  Year") + line(t.DayStem, t.DayBranch, "  Day") +
           line(t.HourStem, t.HourBranch, "  Time");
}
