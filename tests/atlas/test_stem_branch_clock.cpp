// The stems-and-branches clock: the day over eight centuries against an independent count, the
// known dates, the double hours at their boundaries, the hour stems, and the boxes' texts.
#include "atlas/stem_branch_clock.h"
#include "platform/app_error.h"

#include <QDate>
#include <QTest>

namespace {
// Fills the moment in field order. The defaults are noon and no correction, so a test that looks
// at the day alone stays far from midnight and from the double hour that spans it. The last
// argument is in seconds and may be negative.
ClockMoment at(int y, int mo, int d, int h = 12, int mi = 0, int s = 0, qint32 correction = 0) {
    return ClockMoment{y, mo, d, h, mi, s, correction};
}

// "Stem-Branch" of the year, the day and the double hour.
QString names(const StemBranchTime& t) {
    // Stems and branches count from 1, so they go to the name functions unshifted.
    auto pair = [](int stem, int branch) { return HeavenlyStemName(stem) + "-" + EarthlyBranchName(branch); };
    return pair(t.YearStem, t.YearBranch) + " " + pair(t.DayStem, t.DayBranch) + " " +
           pair(t.HourStem, t.HourBranch);
}

// The sexagenary day counted independently: 1970-01-01 is day 17 of the cycle (0 = Jia-Zi).
int sexagenaryDay(const QDate& d) {
    // Days before 1970 give a negative difference, and the C++ remainder keeps that sign, so 60 is
    // added and the remainder taken again. Example: 1969-12-01 lies 31 days back, -31 + 17 = -14,
    // and -14 + 60 = 46. 1970-01-01 itself gives 17, which is stem 17 % 10 + 1 = 8 and branch 17 %
    // 12 + 1 = 6, Xin-Si.
    return int(((d.toJulianDay() - QDate(1970, 1, 1).toJulianDay() + 17) % 60 + 60) % 60);
}
} // namespace

// Qt Test calls each private slot, and a slot with a partner named `..._data` runs once for each
// row that partner adds. Most tests build a moment with at(), pass it to RunClock and compare the
// numbers or the names() text; the leap year test asks ClockDayNumber directly, and boxTexts
// checks the formatting. No state is kept between slots.
class TestStemBranchClock : public QObject {
    Q_OBJECT

  private slots:
    // Starts in 1583, the first full year of the Gregorian calendar, because QDate applies
    // Gregorian rules to earlier dates too and could not serve as a reference before the reform.
    void everyDayAgreesWithAnIndependentCount() {
        int wrong = 0;
        QString first;
        for (QDate d(1583, 1, 1); d <= QDate(2400, 12, 31); d = d.addDays(1)) {
            const StemBranchTime t = RunClock(at(d.year(), d.month(), d.day()));
            const int s = sexagenaryDay(d);
            // Both 10 and 12 divide 60, so the cycle day alone settles stem and branch; the + 1
            // turns its count from 0 into their count from 1.
            if (t.DayStem != s % 10 + 1 || t.DayBranch != s % 12 + 1) {
                // Mismatches are counted, not asserted here, so a failure reports how many days
                // are off and where they begin: a single day hints at a boundary, a long run at a
                // shifted count.
                if (wrong++ == 0) first = d.toString(Qt::ISODate);
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QString("%1 days wrong, the first %2").arg(wrong).arg(first)));
    }

    // The expected text lists year, day and double hour in the order names() writes them. The two
    // rows of 8 December 2026 share a day pair although the second is already in the Zi hour.
    void knownDates_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, QDate d, QTime t, const char* expected) {
            QTest::newRow(name) << QDateTime(d, t) << QString(expected);
        };
        row("2000-01-01 00:00", {2000, 1, 1}, {0, 0}, "Geng-Chen Wu-Wu Ren-Zi");
        row("leap day 2008", {2008, 2, 29}, {12, 0}, "Wu-Zi Ji-Hai Geng-Wu");
        row("the day after it", {2008, 3, 1}, {12, 0}, "Wu-Zi Geng-Zi Ren-Wu");
        row("2024-02-10", {2024, 2, 10}, {12, 0}, "Jia-Chen Jia-Chen Geng-Wu");
        row("2026-12-08 08:58", {2026, 12, 8}, {8, 58}, "Bing-Wu Bing-Chen Ren-Chen");
        row("2026-12-08 23:30", {2026, 12, 8}, {23, 30}, "Bing-Wu Bing-Chen Wu-Zi");
        // The year changes on 1 January, not at the new moon of spring.
        row("last day of 2026", {2026, 12, 31}, {12, 0}, "Bing-Wu Ji-Mao Geng-Wu");
        row("first day of 2027", {2027, 1, 1}, {12, 0}, "Ding-Wei Geng-Chen Ren-Wu");
        row("2024-02-09, before the spring festival", {2024, 2, 9}, {12, 0}, "Jia-Chen Gui-Mao Wu-Wu");
    }
    void knownDates() {
        QFETCH(QDateTime, moment);
        QFETCH(QString, expected);
        const QDate d = moment.date();
        const QTime t = moment.time();
        // Seconds are not passed on and stay 0, so rows here must not depend on them.
        QCOMPARE(names(RunClock(at(d.year(), d.month(), d.day(), t.hour(), t.minute()))), expected);
    }

    // The dates serve merely as holders of year, month and day. QDate's own distance would not do
    // as the expected value: it treats 1500 as a common year and knows no jump in 1582.
    void leapYearsAndTheCalendarReform_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDate>("next");
        QTest::addColumn<int>("daysApart");
        QTest::newRow("1900 has no 29 February") << QDate(1900, 2, 28) << QDate(1900, 3, 1) << 1;
        QTest::newRow("2100 has none") << QDate(2100, 2, 28) << QDate(2100, 3, 1) << 1;
        QTest::newRow("2000 has one") << QDate(2000, 2, 28) << QDate(2000, 3, 1) << 2;
        QTest::newRow("1600 has one") << QDate(1600, 2, 28) << QDate(1600, 3, 1) << 2;
        QTest::newRow("1500 has one, as every year divisible by 4 before the reform")
            << QDate(1500, 2, 28) << QDate(1500, 3, 1) << 2;
        // The ten dropped days count for the whole of October 1582.
        QTest::newRow("30 September to 1 October 1582") << QDate(1582, 9, 30) << QDate(1582, 10, 1) << -9;
        // Both dates lie in October, so the plain difference of 11 holds. The jump sits at the
        // start of the month instead: 1 October gets a number 9 below that of 30 September, one
        // day forward less the ten dropped.
        QTest::newRow("4 to 15 October 1582") << QDate(1582, 10, 4) << QDate(1582, 10, 15) << 11;
    }
    void leapYearsAndTheCalendarReform() {
        QFETCH(QDate, day);
        QFETCH(QDate, next);
        QFETCH(int, daysApart);
        QCOMPARE(ClockDayNumber(next.year(), next.month(), next.day()) -
                     ClockDayNumber(day.year(), day.month(), day.day()),
                 daysApart);
    }

    // Includes 5 to 14 October, which the reform skipped: they are accepted and counted like the
    // days around them, in step with QDate's Gregorian count.
    void octoberOf1582CountsTheReformAlready() {
        for (int day = 1; day <= 31; ++day) {
            const StemBranchTime t = RunClock(at(1582, 10, day));
            const int s = sexagenaryDay(QDate(1582, 10, day));
            QCOMPARE(t.DayStem, qint16(s % 10 + 1));
            QCOMPARE(t.DayBranch, qint16(s % 12 + 1));
        }
    }

    // At midnight the branch stays Zi but the stem goes from Wu to Geng, because the hour stem is
    // derived from the day stem and the day has just changed.
    void doubleHourBoundaries_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("expected");
        // 8 December 2026 is Bing-Chen, the 9th Ding-Si.
        QTest::newRow("22:59:59") << QTime(22, 59, 59) << "Bing-Chen Ji-Hai";
        QTest::newRow("23:00:00 keeps the day") << QTime(23, 0, 0) << "Bing-Chen Wu-Zi";
        QTest::newRow("00:00:00") << QTime(0, 0, 0) << "Ding-Si Geng-Zi";
        QTest::newRow("00:59:59") << QTime(0, 59, 59) << "Ding-Si Geng-Zi";
        QTest::newRow("01:00:00") << QTime(1, 0, 0) << "Ding-Si Xin-Chou";
        QTest::newRow("02:59:59") << QTime(2, 59, 59) << "Ding-Si Xin-Chou";
        QTest::newRow("03:00:00") << QTime(3, 0, 0) << "Ding-Si Ren-Yin";
    }
    void doubleHourBoundaries() {
        QFETCH(QTime, time);
        QFETCH(QString, expected);
        // Late times belong to the 8th and early ones to the 9th, so the rows run on through one
        // midnight.
        const int day = time.hour() >= 22 ? 8 : 9;
        const StemBranchTime t = RunClock(at(2026, 12, day, time.hour(), time.minute(), time.second()));
        // Drops the year pair, leaving "day hour".
        QCOMPARE(names(t).section(' ', 1), expected);
        QCOMPARE(t.Hour, qint16(time.hour()));
        QCOMPARE(t.Minute, qint16(time.minute()));
    }

    void hourStemForEachDayStem_data() {
        QTest::addColumn<int>("daysAfter");
        QTest::addColumn<QString>("dayStem");
        QTest::addColumn<QString>("ziStem");
        // 1 January 2000 is a Wu day; the days after it run through the stems.
        const char* dayStems[] = {"Wu", "Ji", "Geng", "Xin", "Ren", "Gui", "Jia", "Yi", "Bing", "Ding"};
        // Jia and Ji days begin with a Jia-Zi hour, Yi and Geng with Bing-Zi, Bing and Xin with
        // Wu-Zi, Ding and Ren with Geng-Zi, Wu and Gui with Ren-Zi.
        const char* ziStems[] = {"Ren", "Jia", "Bing", "Wu", "Geng", "Ren", "Jia", "Bing", "Wu", "Geng"};
        for (int i = 0; i < 10; ++i)
            QTest::newRow(dayStems[i]) << i << QString(dayStems[i]) << QString(ziStems[i]);
    }
    // The Zi hour at 00:30 gives the starting stem, from which the other eleven double hours are
    // predicted.
    void hourStemForEachDayStem() {
        QFETCH(int, daysAfter);
        QFETCH(QString, dayStem);
        QFETCH(QString, ziStem);
        const QDate d = QDate(2000, 1, 1).addDays(daysAfter);
        const StemBranchTime zi = RunClock(at(d.year(), d.month(), d.day(), 0, 30));
        QCOMPARE(HeavenlyStemName(zi.DayStem), dayStem);
        QCOMPARE(HeavenlyStemName(zi.HourStem), ziStem);
        // 23:00 of the same day is Zi again with the same stem; each double hour moves one stem on.
        QCOMPARE(RunClock(at(d.year(), d.month(), d.day(), 23, 0)).HourStem, zi.HourStem);
        // Branch 1 is left out because 2 * 1 - 3 is no clock hour; for the others the formula
        // gives the starting hour, 1 for Chou up to 21 for Hai.
        for (int branch = 2; branch <= 12; ++branch) {
            const StemBranchTime t = RunClock(at(d.year(), d.month(), d.day(), 2 * branch - 3, 10));
            QCOMPARE(t.HourBranch, qint16(branch));
            // The stem is shifted to count from 0 for the remainder and back again. From Ren (9),
            // Yin (branch 3) gives (9 - 1 + 3 - 1) % 10 + 1 = 1, Jia.
            QCOMPARE(t.HourStem, qint16((zi.HourStem - 1 + branch - 1) % 10 + 1));
        }
    }

    // The result's Hour and Minute hold the corrected time, and day and double hour follow from
    // it: 120 seconds carry 08:58 to 09:00, out of Chen and into Si.
    void correctionMovesTheTimeOfDay() {
        // Back over midnight: the day moves back with it.
        StemBranchTime t = RunClock(at(2026, 12, 9, 0, 30, 0, -3600));
        QCOMPARE(t.Hour, qint16(23));
        QCOMPARE(t.Minute, qint16(30));
        QCOMPARE(names(t), QString("Bing-Wu Bing-Chen Wu-Zi"));
        t = RunClock(at(2026, 12, 8, 8, 58, 0, 120));
        QCOMPARE(t.Hour, qint16(9));
        QCOMPARE(t.Minute, qint16(0));
        QCOMPARE(EarthlyBranchName(t.HourBranch), QString("Si"));
    }

    // Pins the texts character by character: month before day, the year padded to four digits,
    // eight leading spaces, CRLF line ends, and no hyphen inside a pair.
    void boxTexts() {
        const ClockMoment m = at(2026, 12, 8, 8, 5, 9);
        QCOMPARE(ClockDateText(m), QString("12-08-2026"));
        QCOMPARE(ClockTimeText(m), QString("08:05:09"));
        QCOMPARE(ClockDateText(at(812, 3, 1)), QString("03-01-0812"));
        QCOMPARE(StemBranchText(RunClock(at(2026, 12, 8, 8, 58))),
                 QString("        BingWu  Year\r\n        BingChen  Day\r\n        RenChen  Time\r\n"));
    }

    // Each row after the first breaks one rule and keeps the rest valid, so a refusal can be
    // traced to that rule. 2024 is a leap year, which makes 30 February wrong even in the longest
    // February.
    void aClockOutOfRangeIsRefused_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::newRow("no date (year 0)") << 0 << 0 << 0 << 0;
        QTest::newRow("year 10000") << 10000 << 1 << 1 << 0;
        QTest::newRow("month 13") << 2026 << 13 << 1 << 0;
        QTest::newRow("30 February") << 2024 << 2 << 30 << 0;
        QTest::newRow("29 February 1900") << 1900 << 2 << 29 << 0;
        QTest::newRow("hour 24") << 2026 << 1 << 1 << 24;
    }
    void aClockOutOfRangeIsRefused() {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QVERIFY_THROWS_EXCEPTION(AppError, RunClock(at(year, month, day, hour)));
    }
};

// Runs with a QCoreApplication, so no display is needed. The .moc include below supplies the
// meta-object code, which a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestStemBranchClock)
#include "test_stem_branch_clock.moc"
