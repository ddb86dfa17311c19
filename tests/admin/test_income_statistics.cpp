// Income statistics: the amounts exact to the cent and never in exponent form, the year list, the
// month sums of the fixture worked out by hand (each visit counted in its own month, a fee stored
// in single precision, a visit without a fee, the first year known only from an earlier visit),
// the window's columns for a chosen start year, the print through the staging table Income, and
// large amounts shown and printed whole.
#include "admin/Incomest.h"
#include "admin/income_statistics.h"
#include "controls/chameleonButton.h"
#include "platform/forms/handler.h"
#include "platform/report/report_control.h"
#include "statistics_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <optional>

namespace {
// The fixture's income, by hand: 2023 has 99.99 in May (an earlier visit of case 100006); 2024 the
// 100 of case 100006's latest visit in June and 30 on 31 December; 2025 has 40 (1 January), 20,
// 45.10 + 45.10 + 10 in March, 50, 0.50 in August (with a visit without fee), 35, 70.25 and 55.55
// (31 December); 2026 the 60 of 1 January.
const QStringList kFrom2023{"Month| 2023| 2024| 2025| 2026|",
                            "  1| 0| 0| 40| 60|",
                            "  2| 0| 0| 20| 0|",
                            "  3| 0| 0| 100.2| 0|",
                            "  4| 0| 0| 0| 0|",
                            "  5| 99.99| 0| 0| 0|",
                            "  6| 0| 100| 50| 0|",
                            "  7| 0| 0| 0| 0|",
                            "  8| 0| 0| .5| 0|",
                            "  9| 0| 0| 35| 0|",
                            "  10| 0| 0| 0| 0|",
                            "  11| 0| 0| 70.25| 0|",
                            "  12| 0| 30| 55.55| 0|",
                            "Total| 99.99| 130| 371.5| 60|"};
const QStringList kFrom2025{
    "Month| 2025| 2026|||", "  1| 40| 60|||",    "  2| 20| 0|||",     "  3| 100.2| 0|||",   "  4| 0| 0|||",
    "  5| 0| 0|||",         "  6| 50| 0|||",     "  7| 0| 0|||",      "  8| .5| 0|||",      "  9| 35| 0|||",
    "  10| 0| 0|||",        "  11| 70.25| 0|||", "  12| 55.55| 0|||", "Total| 371.5| 60|||"};
} // namespace

class TestIncomeStatistics : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::optional<ReportCapture> reports;

    Incomest& open(const QString& cases = kStatisticsCases) {
        folder = openStatisticsFolder(cases);
        Incomest& f = forms::get<Incomest>();
        f.Show(1);
        return f;
    }
    static void choose(Incomest& f, const QString& item) {
        f.Combo1->setCurrentIndex(f.Combo1->findText(item));
        f.Combo1_Click();
    }

  private slots:
    void init() { reports.emplace(); }
    void cleanup() {
        reports.reset();
        resetProgram();
        DataHandles.CaseDb.reset();
        folder.reset();
    }

    void amountsAreExactAndNeverInExponentForm_data() {
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << qint64(0) << " 0";
        QTest::newRow("whole") << qint64(12000) << " 120";
        QTest::newRow("ten cents drop their zero") << qint64(4550) << " 45.5";
        QTest::newRow("below 1") << qint64(75) << " .75";
        QTest::newRow("a few cents") << qint64(5) << " .05";
        QTest::newRow("negative") << qint64(-325) << "-3.25";
        QTest::newRow("more than seven digits, to the cent") << qint64(123456789) << " 1234567.89";
        QTest::newRow("ten million") << qint64(1000000000) << " 10000000";
    }
    void amountsAreExactAndNeverInExponentForm() {
        QFETCH(qint64, cents);
        QFETCH(QString, text);
        QCOMPARE(IncomeAmountText(cents), text);
        QCOMPARE(IncomeAmountCents(text), std::optional<qint64>(cents));
    }

    void singlePrecisionFeesSumToTheCent() {
        // Ten fees of 0.10 and one of 45.10, each as single precision gives it back.
        IncomeTally tally(2025, 2025);
        for (int i = 0; i < 10; ++i)
            tally.add("2025-04-30", double(0.1f));
        tally.add("2025-04-01", double(45.1f));
        tally.add("2025-04-02", std::nullopt); // no fee
        const auto& years = tally.years();
        QCOMPARE(years.size(), size_t(1));
        QCOMPARE(years[0].months[3], qint64(4610));
        QCOMPARE(years[0].total, qint64(4610));
        QCOMPARE(IncomeGrid(years)[4][1], QString(" 46.1"));
    }

    void yearList_data() {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("one year, without a blank") << 2025 << 2025 << QStringList{"2025"};
        QTest::newRow("several years, each with its sign blank")
            << 2023 << 2026 << QStringList{" 2023", " 2024", " 2025", " 2026"};
    }
    void yearList() {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(QStringList, items);
        QCOMPARE(IncomeYearItems(first, last), items);
    }

    void windowShowsUpToFiveYearsFromTheChosenOne() {
        FakeUi ui;
        Incomest& f = open();
        QCOMPARE(f.caption(), QString("Income Statistics"));
        QCOMPARE(f.Label1->text(), QString("Select start year from the list"));
        QCOMPARE(itemTexts(f.Combo1), (QStringList{" 2023", " 2024", " 2025", " 2026"}));
        QCOMPARE(f.LastDataYear, QString("2026"));
        // Opening computes the first year's columns at once.
        QCOMPARE(f.Combo1->currentIndex(), 0);
        QCOMPARE(gridLines(f.Grid1), kFrom2023);
        choose(f, " 2025");
        QCOMPARE(gridLines(f.Grid1), kFrom2025);
        choose(f, " 2023");
        QCOMPARE(gridLines(f.Grid1), kFrom2023);
        QVERIFY(f.Command1->isEnabled());
        QVERIFY(ui.messages.empty());
        f.Command2->Click();
        QVERIFY(!forms::isLoaded<Incomest>());
    }

    void treatmentsOfOneYearGiveOneItemAndOneColumn() {
        FakeUi ui;
        Incomest& f =
            open("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, "
                 "Pmark, totalfee) VALUES ('100001', 'Ann', 'Lee', 'Female', 'Cough', '2025-12-31', "
                 "'3', 12.5), ('100002', 'Ben', 'Ode', 'Male', 'Cough', '2025-01-01', '1', 7);"
                 "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee) VALUES "
                 "('100001', 'Cough', '2025-12-01', '2', 0.25);");
        QCOMPARE(itemTexts(f.Combo1), QStringList{"2025"});
        const QStringList lines = gridLines(f.Grid1);
        QCOMPARE(lines[0], QString("Month| 2025||||"));
        QCOMPARE(lines[1], QString("  1| 7||||"));
        QCOMPARE(lines[12], QString("  12| 12.75||||"));
        QCOMPARE(lines[13], QString("Total| 19.75||||"));
    }

    void printStagesTheGridAndItsChart() {
        FakeUi ui;
        Incomest& f = open();
        f.Command1->Click();
        QVERIFY2(ui.messages.empty(), qPrintable(ui.lastText()));
        QVERIFY(ReportControl::lastRun().layout.endsWith("/income.rpt"));
        QCOMPARE(ReportControl::lastRun().destination, 0);
        // Each line as the grid shows it; the month's name, the total line, and the bars of 2025
        // and 2026 as whole percents of the largest month (100.20 in March 2025).
        QCOMPARE(
            stagedRows(*folder, "Income",
                       "year1, income1, income2, income3, income4, income5, MonthName, TotalLine, "
                       "Bar1, Bar3, Bar4, Bar5"),
            (QStringList{
                "Month| 2023| 2024| 2025| 2026|<null>||||||", "  1| 0| 0| 40| 60|<null>|January|||40|60|",
                "  2| 0| 0| 20| 0|<null>|February|||20||", "  3| 0| 0| 100.2| 0|<null>|March|||100||",
                "  4| 0| 0| 0| 0|<null>|April|||||", "  5| 99.99| 0| 0| 0|<null>|May||100|||",
                "  6| 0| 100| 50| 0|<null>|June|||50||", "  7| 0| 0| 0| 0|<null>|July|||||",
                "  8| 0| 0| .5| 0|<null>|August|||1||", "  9| 0| 0| 35| 0|<null>|September|||35||",
                "  10| 0| 0| 0| 0|<null>|October|||||", "  11| 0| 0| 70.25| 0|<null>|November|||70||",
                "  12| 0| 30| 55.55| 0|<null>|December|||55||",
                "Total| 99.99| 130| 371.5| 60|<null>||Total||||"}));
        keepPdf(reports->pdf(), "income");
        const QString text = pdfText(reports->pdf()).simplified();
        for (const char* shown :
             {"Dr. Mei Lin", "Lindenstr. 5", "Income Statistics", "in EUR", "Month 2023 2024 2025 2026",
              "March 0.00 0.00 100.20 0.00", "August 0.00 0.00 0.50 0.00", "December 0.00 30.00 55.55 0.00",
              "Total 99.99 130.00 371.50 60.00", "Monthly income"})
            QVERIFY2(text.contains(QString::fromLatin1(shown)),
                     qPrintable(QString::fromLatin1(shown) + " in " + text));
    }

    void printOfLaterYearsLeavesTheOtherColumnsUnset() {
        FakeUi ui;
        Incomest& f = open();
        choose(f, " 2026");
        f.Command1->Click();
        const QStringList staged = stagedRows(*folder, "Income", "year1, income1, income2, income3");
        QCOMPARE(staged.size(), 14);
        QCOMPARE(staged[0], QString("Month| 2026|<null>|<null>"));
        QCOMPARE(staged[13], QString("Total| 60|<null>|<null>"));
        const QString text = pdfText(reports->pdf()).simplified();
        QVERIFY2(text.contains("January 60.00 February 0.00"), qPrintable(text));
    }

    // Five years of amounts of eight, nine and ten digits, their totals of eleven: the grid shows
    // each whole, the print each whole on one line, within the page.
    void largeAmountsShowAndPrintWhole() {
        FakeUi ui;
        QString cases =
            "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark, "
            "totalfee) VALUES ('100001', 'Ann', 'Lee', 'Female', 'Cough', '2025-12-01', '1', "
            "9999999999.99);"
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee) VALUES ";
        QStringList visits, amounts;
        for (int year = 2021; year <= 2025; ++year) {
            for (const auto& [month, fee] : {std::pair{1, "12345678.91"},
                                             {2, "123456789.12"},
                                             {3, "1234567890.12"},
                                             {12, "9999999999.99"}}) {
                if (year < 2025 || month < 12)
                    visits << QString("('100001', 'Cough', '%1-%2-01', '1', %3)")
                                  .arg(year)
                                  .arg(month, 2, 10, QChar('0'))
                                  .arg(fee);
                amounts << fee;
            }
            amounts << "11370370358.14";
        }
        Incomest& f = open(cases + visits.join(", ") + ";");
        QCOMPARE(gridLines(f.Grid1)[13], QString("Total| 11370370358.14| 11370370358.14| 11370370358.14| "
                                                 "11370370358.14| 11370370358.14"));
        QCOMPARE(cutCells(f.Grid1, {1, 2, 3, 4, 5}), QStringList());
        // The grid scrolls sideways; the total line stays in view or within reach of a scroll bar.
        QCoreApplication::processEvents();
        const QRect total = f.Grid1->visualRect(f.Grid1->model()->index(13, 0));
        QVERIFY(f.Grid1->viewport()->rect().contains(total) || f.Grid1->verticalScrollBar()->isVisible());
        f.Command1->Click();
        QVERIFY2(ui.messages.empty(), qPrintable(ui.lastText()));
        keepPdf(reports->pdf(), "income-large-amounts");
        // The page margin is 15 mm: 42.5 points.
        const QStringList faults = notPrintedWhole(reports->pdf(), amounts, 42);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void printWithoutItsLayoutIsReported() {
        FakeUi ui;
        Incomest& f = open();
        QFile::remove(folder->file("income.rpt"));
        f.Command1->Click();
        QCOMPARE(ui.messages.size(), size_t(1));
        QVERIFY2(ui.lastText().startsWith("Error # "), qPrintable(ui.lastText()));
        QCOMPARE(stagedRows(*folder, "Income", "year1").size(), 14); // the rows stay
    }
};

QTEST_MAIN(TestIncomeStatistics)
#include "test_income_statistics.moc"
