// The six calendar methods as functions of the clock: the points each selects, exactly as the
// result box shows them.
#include "atlas/stem_branch_clock.h"
#include "atlas/time_selection.h"

#include <QTest>

namespace {
// Indent and line end of the result box, used to assemble the expected texts of motherAndSon_data.
// Other tests spell them out.
const QString B8 = QStringLiteral("        ");
const QString NL = QStringLiteral("\r\n");

// Inverse of HeavenlyStemName by search, so rows can use names while the functions under test take
// numbers from 1 to 10. An unknown or misspelled name gives 0, which is no stem.
int stem(const char* name) {
    for (int i = 1; i <= 10; ++i)
        if (HeavenlyStemName(i) == QLatin1String(name)) return i;
    return 0;
}
// The same search for the branches, 1 (Zi) to 12 (Hai), again with 0 for an unknown name.
int branch(const char* name) {
    for (int i = 1; i <= 12; ++i)
        if (EarthlyBranchName(i) == QLatin1String(name)) return i;
    return 0;
}
} // namespace

// Each method is called with plain numbers for stems, branches and clock hours, so no test here
// runs the clock itself. The tables name stems and branches in words, and stem() and branch()
// translate them just before the call. Where SelectionBoxText is checked, the first argument is
// the method number that MethodCaption also uses: 3 and 4 pass finished text through, while 5 gets
// its indent there.
class TestTimeSelection : public QObject {
    Q_OBJECT

  private slots:
    // Methods are numbered from 1 to 6; the numbers just outside give an empty caption, not an
    // error.
    void captions() {
        QCOMPARE(MethodCaption(1), QString("Selection of points by heavenly stems"));
        QCOMPARE(MethodCaption(2), QString("Selection of points by reinforcing child"));
        QCOMPARE(MethodCaption(3), QString("Selection of points by reinforcing mother and reducing son"));
        QCOMPARE(MethodCaption(4), QString("Selection of points by time"));
        QCOMPARE(MethodCaption(5), QString("Fei Teng Ba Fa"));
        QCOMPARE(MethodCaption(6), QString("Ling Gui Ba Fa"));
        QCOMPARE(MethodCaption(0), QString());
        QCOMPARE(MethodCaption(7), QString());
    }

    // The day matters through the parity of its branch: odd branches read one cell, even ones
    // another, and an empty cell takes the point of its counterpart. Jia-Xu therefore gives the
    // same point for day branches 1 and 2, whereas Geng-Chen has two different ones. Spacing
    // around "&" is part of the expected text.
    void heavenlyStems_data() {
        QTest::addColumn<QString>("hourStem");
        QTest::addColumn<QString>("hourBranch");
        QTest::addColumn<int>("dayBranch");
        QTest::addColumn<QString>("point");
        QTest::newRow("Jia-Xu, odd day") << "Jia"
                                         << "Xu" << 1 << "Zuqiaoyin(GB44)";
        QTest::newRow("Jia-Xu, even day: the empty cell falls back") << "Jia"
                                                                     << "Xu" << 2 << "Zuqiaoyin(GB44)";
        QTest::newRow("Geng-Chen, odd day") << "Geng"
                                            << "Chen" << 3 << "Shangyang(LI1)";
        QTest::newRow("Geng-Chen, even day") << "Geng"
                                             << "Chen" << 12 << "Yangxi(LI5)";
        QTest::newRow("Bing-Zi, odd day falls back") << "Bing"
                                                     << "Zi" << 5 << "Qiangu(SI2)";
        QTest::newRow("Ji-Chou keeps its blanks") << "Ji"
                                                  << "Chou" << 7 << "Taibai(SP3)  &  Taichong(LR3)";
        QTest::newRow("Bing-Wu, three points") << "Bing"
                                               << "Wu" << 9 << "Houxi(SI3) & Jinggu(BL64) & Yangchi(SJ4)";
        QTest::newRow("Gui-Wei, the last row") << "Gui"
                                               << "Wei" << 11 << "Taixi(KI3)";
    }
    void heavenlyStems() {
        QFETCH(QString, hourStem);
        QFETCH(QString, hourBranch);
        QFETCH(int, dayBranch);
        QFETCH(QString, point);
        // The QByteArray behind qPrintable lives until the end of the full expression, long enough
        // for the lookup; the pointer must not be stored.
        QCOMPARE(StemSelectionPoint(stem(qPrintable(hourStem)), branch(qPrintable(hourBranch)), dayBranch),
                 point);
    }

    // Branches 1 and 2 stand for the odd and the even days, so this covers 60 pairs twice, 120
    // lookups.
    void everyHourOfEveryDayFindsAPoint() {
        for (int s = 1; s <= 10; ++s)
            for (int b = 1; b <= 12; ++b)
                for (int dayBranch = 1; dayBranch <= 2; ++dayBranch) {
                    // Stem and branch advance together through the cycle, and 10 and 12 are both
                    // even, so a pair always has equal parity. Jia-Chou (1, 2), for one, never
                    // occurs and may have no point.
                    if (s % 2 != b % 2) continue;
                    QVERIFY2(!StemSelectionPoint(s, b, dayBranch).isEmpty(),
                             qPrintable(HeavenlyStemName(s) + EarthlyBranchName(b)));
                }
    }

    // A double hour is split into five parts of 24 minutes, and each part has its own point. The
    // rows sit on both sides of several boundaries: 23:23 is minute 23 and still in the first
    // part, 23:24 opens the second. After midnight the count goes on from 23:00, so 00:11 is
    // minute 71, in the third part, and 00:12 is minute 72, in the fourth.
    void reinforcingChild_data() {
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QString>("hourStem");
        QTest::addColumn<QString>("point");
        // A Jia day: its Zi hour is Jia-Zi, at 23:00 of the same day and after midnight.
        QTest::newRow("23:00, first fifth") << 23 << 0 << "Jia"
                                            << "Zuqiaoyin(GB44)";
        QTest::newRow("23:23, first fifth") << 23 << 23 << "Jia"
                                            << "Zuqiaoyin(GB44)";
        QTest::newRow("23:24, second fifth") << 23 << 24 << "Jia"
                                             << "Jiangu(SI2)";
        QTest::newRow("23:30, second fifth") << 23 << 30 << "Jia"
                                             << "Jiangu(SI2)";
        QTest::newRow("23:48, third fifth") << 23 << 48 << "Jia"
                                            << "Xiangu(ST43) & Qiuxu(GB40)";
        QTest::newRow("00:11, third fifth") << 0 << 11 << "Jia"
                                            << "Xiangu(ST43) & Qiuxu(GB40)";
        QTest::newRow("00:12, fourth fifth") << 0 << 12 << "Jia"
                                             << "Yangxi(LI5)";
        QTest::newRow("00:36, fifth fifth") << 0 << 36 << "Jia"
                                            << "Weizhong(BL40)";
        QTest::newRow("00:40, fifth fifth") << 0 << 40 << "Jia"
                                            << "Weizhong(BL40)";
        // Other double hours: 24-minute fifths from the hour's start.
        QTest::newRow("Xin-Mao 05:00") << 5 << 0 << "Xin"
                                       << "shaoshang(LU11)";
        // Minute 119 of the double hour that began at 13:00, its last: 119 / 24 = 4, the fifth
        // part.
        QTest::newRow("Ding-Wei 14:59") << 14 << 59 << "Ding"
                                        << "ququan(LR8)";
        QTest::newRow("Yi-You 18:20") << 18 << 20 << "Yi"
                                      << "Jinggu(LU8)";
        QTest::newRow("Bing-Xu 19:48") << 19 << 48 << "Bing"
                                       << "Sanjian(LI3) &  Wangu(SI4)";
        // Stem and branch adding up to 10: the SJ column for an odd stem, the PC column for an even.
        QTest::newRow("Jia-Shen 15:00 uses SJ") << 15 << 0 << "Jia"
                                                << "Guanchong(SJ1)";
        QTest::newRow("Jia-Shen 16:30 uses SJ") << 16 << 30 << "Jia"
                                                << "Zhigou(SJ6)";
        QTest::newRow("Yi-Wei 13:50 uses PC") << 13 << 50 << "Yi"
                                              << "Daling(PC7)";
        // Ren is 9 and Zi is 1, so the sum is 10 and the odd stem leads to SJ; minute 50 falls in
        // the third part. Xin-Chou below is 8 + 2 with an even stem, hence PC.
        QTest::newRow("Ren-Zi 23:50 uses SJ") << 23 << 50 << "Ren"
                                              << "Zhongzhu(SJ3) & Yangchi(SJ4)";
        QTest::newRow("Xin-Chou 01:30 uses PC") << 1 << 30 << "Xin"
                                                << "Laogong(PC8)";
    }
    void reinforcingChild() {
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QString, hourStem);
        QFETCH(QString, point);
        // Derives the branch from the clock hour, so a row cannot contradict itself. Integer
        // division pairs the hours: 1 and 2 give 2, 21 and 22 give 12. Hour 23 gives 13, which
        // wraps to 1, the value hour 0 gives directly.
        const int hourBranch = (hour + 3) / 2 == 13 ? 1 : (hour + 3) / 2;
        QCOMPARE(ChildReinforceSelection(hour, minute, hourBranch, stem(qPrintable(hourStem))), point);
    }

    // Deficiency is reinforced with column 1 in the double hour after the meridian's own; excess is
    // reduced with column 2 in the meridian's own double hour. `deficiencyAt` and `excessAt` are
    // those double hours and the clock hours they begin at.
    void motherAndSon_data() {
        QTest::addColumn<int>("meridian");
        QTest::addColumn<int>("syndrome");
        QTest::addColumn<int>("hourBranch");
        QTest::addColumn<QString>("text");
        struct Row {
            const char* name;
            const char *col1, *col2, *col3;
            const char* deficiencyAt;
            const char* deficiencyHour;
            const char* excessAt;
            const char* excessHour;
        };
        // The order is the meridian numbering, 1 for LU to 12 for LR, so rows must not be moved.
        // Each meridian's excess hour is the deficiency hour of the row above, and LU closes the
        // ring with LR.
        const Row rows[] = {
            {"LU", "Taiyuan(LU9)", "Chize(LU5)", "Jingqu(LU8)", "Mao", "5", "Yin", "3"},
            {"LI", "Quchi(LI11)", "Sanjian(LI3)", "Shangyang(LI1)", "Chen", "7", "Mao", "5"},
            {"ST", "Jiexi(ST41)", "Dubi(ST35)", "Zusanli(ST36)", "Si", "9", "Chen", "7"},
            {"SP", "Dadu(SP2)", "Shangqiu(SP5)", "Taibai(SP3)", "Wu", "11", "Si", "9"},
            {"HT", "Shaochong(HT9)", "Shenmen(HT7)", "Shaofu(HT8)", "Wei", "13", "Wu", "11"},
            {"SI", "Houxi(SI3)", "Xiaohai(SI8)", "Yanggu(SI5)", "Shen", "15", "Wei", "13"},
            {"BL", "Zhiyin(BL67)", "Shugu(BL65)", "Zutonggu(BL66)", "You", "17", "Shen", "15"},
            {"KI", "Fuliu(KI7)", "Yongquan(KI1)", "Yingu(KI10)", "Xu", "19", "You", "17"},
            {"PC", "Zhongchong(PC9)", "Daling(PC7)", "Laogong(PC8)", "Hai", "21", "Xu", "19"},
            {"SJ", "Zhongzhu(SJ3)", "Tianjing(SJ10)", "Zhigou(SJ6)", "Zi", "23", "Hai", "21"},
            {"GB", "Xiaxi(GB43)", "Yangfu(GB38)", "Zulinqi(GB41)", "Chou", "1", "Zi", "23"},
            {"LR", "Ququan(LR8)", "Xingjian(LR2)", "Dadun(LR1)", "Yin", "3", "Chou", "1"},
        };
        int k = 0;
        for (const Row& r : rows) {
            ++k;
            // Away from the proper hour, and for neither syndrome, columns 2 and 3 are listed
            // instead of the single point.
            const QString twoLines = B8 + r.col2 + NL + B8 + r.col3 + NL;
            const int defAt = branch(r.deficiencyAt);
            const int excAt = branch(r.excessAt);
            // The "away" rows use the same meridian's other double hour. It is the adjacent one,
            // so a result shifted by one double hour would fail here. An empty line separates the
            // two points from the advice, and the advice has no line end.
            QTest::addRow("%s deficiency at %s", r.name, r.deficiencyAt)
                << k << 2 << defAt << B8 + r.col1 + NL;
            QTest::addRow("%s deficiency away", r.name)
                << k << 2 << excAt << twoLines + NL + B8 + "at " + r.deficiencyHour + ":00 adding " + r.col1;
            QTest::addRow("%s excess at %s", r.name, r.excessAt) << k << 1 << excAt << B8 + r.col2 + NL;
            QTest::addRow("%s excess away", r.name)
                << k << 1 << defAt << twoLines + NL + B8 + "at " + r.excessHour + ":00 reducing " + r.col2;
            QTest::addRow("%s neither", r.name) << k << 3 << excAt << twoLines;
        }
        // These two lung rows are written out in full, so an error in B8, NL or the assembly above
        // cannot hide in the expected values. The hour in the advice has no leading zero: 5:00.
        QTest::newRow("lung, neither, exactly")
            << 1 << 3 << 7 << "        Chize(LU5)\r\n        Jingqu(LU8)\r\n";
        QTest::newRow("lung, deficiency away, exactly")
            << 1 << 2 << 12
            << "        Chize(LU5)\r\n        Jingqu(LU8)\r\n\r\n        at 5:00 adding Taiyuan(LU9)";
        // Meridian 0 means none chosen and gives empty text, whatever the syndrome and the hour.
        QTest::newRow("no meridian chosen") << 0 << 2 << 1 << "";
    }
    void motherAndSon() {
        QFETCH(int, meridian);
        QFETCH(int, syndrome);
        QFETCH(int, hourBranch);
        QFETCH(QString, text);
        QCOMPARE(MotherSonSelection(meridian, syndrome, hourBranch), text);
        // The text for method 3 already carries its indents and line ends, so the box must show it
        // unchanged. The row without a meridian is left out of this check.
        if (meridian >= 1) QCOMPARE(SelectionBoxText(3, text), text);
    }

    // The list follows the meridian numbers, with number 1 at index 0. QCOMPARE leaves the slot on
    // failure, so checking the size first protects the element accesses below it.
    void meridianNames() {
        const QStringList names = MotherSonMeridianNames();
        QCOMPARE(names.size(), 12);
        QCOMPARE(names.first(), QString("The Lung Meridian of Hand_Taiyin"));
        QCOMPARE(names[1], QString("The Large Instestine Meridian of Hand-Yangming"));
        QCOMPARE(names.last(), QString("The Liver Meridian of Foot-Jueyin"));
    }

    // Numbers are those of the mother and son method, starting with LU = 1 at Yin. They equal (b +
    // 9) % 12 + 1: Zi (1) gives 11 and Yin (3) wraps to 1.
    void meridianOfTheDoubleHour() {
        // Zi GB, Chou LR, Yin LU, Mao LI, Chen ST, Si SP, Wu HT, Wei SI, Shen BL, You KI, Xu PC, Hai SJ.
        const int expected[] = {11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (int b = 1; b <= 12; ++b)
            QCOMPARE(MeridianOfDoubleHour(b), expected[b - 1]);
        // The first entry is the meridian's heading, but it is laid out like the points: eight
        // spaces before it and a line end after it.
        QCOMPARE(
            MeridianOfHourPoints({"Gallbladder Meridian", "GB1 Tongziliao", "GB2 Tinghui"}),
            QString("        Gallbladder Meridian\r\n        GB1 Tongziliao\r\n        GB2 Tinghui\r\n"));
        QCOMPARE(SelectionBoxText(4, "        x\r\n"), QString("        x\r\n"));
    }

    // The hour stem alone decides. There are eight points for ten stems, so Ren and Gui repeat
    // those of Jia and Yi.
    void feiTeng() {
        const char* expected[] = {"Gongsun(SP4)",  "Shenmai(BL62)", "Neiguan(PC6)", "Zhaohai(KI6)",
                                  "Zulinqi(GB41)", "Lieque(LU7)",   "Waiguan(SJ5)", "Houxi(SI3)",
                                  "Gongsun(SP4)",  "Shenmai(BL62)"};
        for (int s = 1; s <= 10; ++s)
            QCOMPARE(FeiTengPoint(s), QString(expected[s - 1]));
        // The point comes back bare; the box adds the indent but, unlike the texts of methods 3
        // and 4, no line end.
        QCOMPARE(SelectionBoxText(5, FeiTengPoint(stem("Ren"))), QString("        Gongsun(SP4)"));
    }

    // The remainder picks the point, and a remainder of 0 must pick one too, which the sums 27, 36
    // and 30 test. A sum of 35 appears under both divisors: on a Jia day it leaves 8 and gives
    // Neiguan, on a Yi day it leaves 5 and gives Zhaohai.
    void lingGui_data() {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("point");
        // Sums of the day's and the hour's numbers; odd day stems divide by 9, even ones by 6.
        QTest::newRow("Jia-Zi day, Jia-Zi hour: 35 mod 9 = 8") << "Jia-Zi"
                                                               << "Jia-Zi"
                                                               << "Neiguan(PC6)";
        QTest::newRow("Jia-Zi day, Wu-Chen hour: 27, divisible by 9") << "Jia-Zi"
                                                                      << "Wu-Chen"
                                                                      << "Lieque(LU7)";
        QTest::newRow("Jia-Yin day, Jia-Zi hour: 36") << "Jia-Yin"
                                                      << "Jia-Zi"
                                                      << "Lieque(LU7)";
        QTest::newRow("Yi-Chou day, Bing-Zi hour: 35 mod 6 = 5") << "Yi-Chou"
                                                                 << "Bing-Zi"
                                                                 << "Zhaohai(KI6)";
        QTest::newRow("Yi-Chou day, Geng-Chen hour: 32 mod 6 = 2") << "Yi-Chou"
                                                                   << "Geng-Chen"
                                                                   << "Zhaohai(KI6)";
        QTest::newRow("Yi-Si day, Ding-Chou hour: 30, divisible by 6") << "Yi-Si"
                                                                       << "Ding-Chou"
                                                                       << "Gongsun(SP40)";
    }
    void lingGui() {
        QFETCH(QString, day);
        QFETCH(QString, hour);
        QFETCH(QString, point);
        // Each pair is written "Stem-Branch". The parts are passed as day stem, day branch, hour
        // stem, hour branch; being plain numbers, swapped ones would still compile.
        const QStringList d = day.split('-'), h = hour.split('-');
        QCOMPARE(LingGuiPoint(stem(qPrintable(d[0])), branch(qPrintable(d[1])), stem(qPrintable(h[0])),
                              branch(qPrintable(h[1]))),
                 point);
    }
};

// QString and Qt Test need no GUI, so a QCoreApplication is enough here as well.
QTEST_GUILESS_MAIN(TestTimeSelection)
#include "test_time_selection.moc"
