// Treatment-effect mark statistics: the mark a stored value counts as, the shares of the fixture
// worked out by hand over treatments and over patients (each case once, with its latest mark; a
// case of neither sex counted; two visits on one date), the window's method switch, its lock of
// the main menus, and the prints through the staging table Mark.
#include "admin/MarkSearch.h"
#include "admin/mark_statistics.h"
#include "controls/chameleonButton.h"
#include "platform/report/report_control.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "statistics_fixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

namespace {
const QString kEmptyRow = "|||||||";
} // namespace

class TestMarkStatistics : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Optional so that init() can build a fresh capture for each data row and cleanup() can end it
    // at a chosen moment, before the program is reset.
    std::optional<ReportCapture> reports;
    // setMainMenus() gets only the bare pointer, so this member must outlive its use there:
    // cleanup() passes null first and frees the object afterwards.
    std::unique_ptr<FakeMainMenus> menus;

    MarkSearch& open(bool toolbar = true, const QString& cases = kStatisticsCases) {
        folder = openStatisticsFolder(cases);
        menus = std::make_unique<FakeMainMenus>();
        // Set before the window is shown, because the lock test compares the toolbar's state after
        // opening with the state it had before.
        menus->toolbar = toolbar;
        setMainMenus(menus.get());
        MarkSearch& f = forms::get<MarkSearch>();
        f.Show(1);
        return f;
    }
    // Leaves its result in the window: the grid, the state of Command2 and the dates of the run,
    // which the print takes later.
    static void run(MarkSearch& f, bool byTreatments, const QDate& from, const QDate& to) {
        QRadioButton* option = byTreatments ? f.SSOption3 : f.SSOption1;
        // SSOption1 is already checked in a fresh window, so a run by patients presses no option.
        // A run by treatments goes through the click, and with it through the clearing that a
        // switch of method brings.
        if (!option->isChecked()) option->click();
        f.DTPicker1->setDate(from);
        f.DTPicker2->setDate(to);
        f.Command1->Click();
    }

  private slots:
    // Qt Test calls init() and cleanup() around each data row, not just once for a test function,
    // so no row sees the prints of another.
    void init() { reports.emplace(); }
    // The order matters: the menus are unregistered before they are freed, and the database handle
    // is let go before the folder object.
    void cleanup() {
        reports.reset();
        resetProgram();
        setMainMenus(nullptr);
        menus.reset();
        DataHandles.CaseDb.reset();
        folder.reset();
    }

    void storedMarks_data() {
        QTest::addColumn<QString>("pmark");
        QTest::addColumn<int>("mark");
        for (int m = 1; m <= 6; ++m)
            QTest::addRow("mark %d", m) << QString::number(m) << m;
        // A result of 0 means no mark. Such a visit is left out of the totals as well as the
        // shares, as the Headache visit without a mark in shares_data() shows.
        QTest::newRow("no mark") << "0" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("not a number") << "good" << 0;
        QTest::newRow("negative") << "-1" << 0;
        // The wrap runs from 1 to 6 and never lands on 0: 7 gives 1 and 12 gives 6, as (n - 1) mod
        // 6 + 1 does. A plain n mod 6 would turn 12 into 0 and so drop the visit.
        QTest::newRow("beyond 6 wraps") << "7" << 1;
        QTest::newRow("a multiple of 6") << "12" << 6;
        // The two halves belong together: rounding up would give 3 and 4, cutting off would give 2
        // and 3, and only rounding to the even number gives 2 and 4.
        QTest::newRow("a half rounds to the even number") << "2.5" << 2;
        QTest::newRow("another half") << "3.5" << 4;
        QTest::newRow("blanks around") << " 4 " << 4;
    }
    void storedMarks() {
        QFETCH(QString, pmark);
        QFETCH(int, mark);
        QCOMPARE(MarkValue(pmark), mark);
    }

    // The first line of each grid is its header, then comes one line for each disease. A share is
    // taken of the row's own total: two of the five Headache marks are 2, so 40%. Shares are
    // rounded one by one and need not add up to 100: Cough has three times 33%.
    void shares_data() {
        QTest::addColumn<bool>("byTreatments");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("grid");
        // 2025, marked treatments (100003's Headache of 2025-12-31 has none): Headache 5, 2, 3, 2, 4
        // (100001, 100001, 100001, 100002, 100002); Cough 3, 1, 6; Back Pain 4, 2. The diseases in
        // the order of their last occurrence, the earlier visits after the latest ones.
        QTest::newRow("by treatments")
            << true << day("2025-01-01") << day("2025-12-31")
            << QStringList{"Total Treatments|Disease|1|2|3|4|5|6", " 5|Headache|0%|40%|20%|20%|20%|0%",
                           " 3|Cough|33%|0%|33%|0%|0%|33%", " 2|Back Pain|0%|50%|0%|50%|0%|0%"};
        // Each case once with its latest mark: Headache 100001 (5, its latest visit) and 100002 (4,
        // the later of two visits on 2025-03-15); Cough 100004 (3), 100005 (1) and 100003, of
        // neither sex (6); Back Pain 100005 (4).
        QTest::newRow("by patients") << false << day("2025-01-01") << day("2025-12-31")
                                     << QStringList{"Total Patients|Disease|1|2|3|4|5|6",
                                                    " 2|Headache|0%|0%|0%|50%|50%|0%",
                                                    " 3|Cough|33%|0%|33%|0%|0%|33%",
                                                    " 1|Back Pain|0%|0%|0%|100%|0%|0%"};
        // The earlier end date drops the Headache mark 5, which leaves 2, 3, 2, 4: two of four are
        // 50%, one of four is 25%. Of Cough only the mark 1 is left.
        QTest::newRow("earlier visits only, by treatments")
            << true << day("2025-01-01") << day("2025-03-31")
            << QStringList{"Total Treatments|Disease|1|2|3|4|5|6", " 1|Cough|100%|0%|0%|0%|0%|0%",
                           " 4|Headache|0%|50%|25%|25%|0%|0%"};
        // The latest mark is the latest within the period, not of the whole case: 100001 now
        // counts with 3, where the full year gave 5.
        QTest::newRow("earlier visits only, by patients")
            << false << day("2025-01-01") << day("2025-03-31")
            << QStringList{"Total Patients|Disease|1|2|3|4|5|6", " 1|Cough|100%|0%|0%|0%|0%|0%",
                           " 2|Headache|0%|0%|50%|50%|0%|0%"};
        // A visit without a mark gives its disease no row at all, and the header stays the plain
        // "Total" instead of naming the method.
        QTest::newRow("only a visit without mark") << false << day("2025-12-31") << day("2025-12-31")
                                                   << QStringList{"Total|Disease|1|2|3|4|5|6", kEmptyRow};
        // Reversed dates are not swapped: the result is empty, and shares() checks that no message
        // appears either.
        QTest::newRow("from later than to") << true << day("2025-12-31") << day("2025-01-01")
                                            << QStringList{"Total|Disease|1|2|3|4|5|6", kEmptyRow};
    }
    void shares() {
        QFETCH(bool, byTreatments);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, grid);
        FakeUi ui;
        MarkSearch& f = open();
        run(f, byTreatments, from, to);
        QCOMPARE(gridLines(f.Mark_grid), grid);
        for (int r = 1; r < f.Mark_grid->rowCount(); ++r) // a name cut in its column can be read whole
            QCOMPARE(f.Mark_grid->item(r, 1)->toolTip(), f.Mark_grid->item(r, 1)->text());
        // Printing is allowed only with a result. The size alone can't tell, since an empty result
        // also has two lines, the header and one blank row; a single disease has two as well but
        // must enable the button.
        QCOMPARE(f.Command2->isEnabled(), grid.size() > 2 || grid[1] != kEmptyRow);
        QCOMPARE(f.ShownFromDate, ShowDate(from));
        QVERIFY(ui.messages.empty());
    }

    // Run takes a date still being typed; text that is no date is refused and the run not made.
    void runTakesATypedDate() {
        FakeUi ui;
        MarkSearch& f = open();
        // Keyboard focus needs an active window; without this the typed keys could miss the
        // picker.
        QApplication::setActiveWindow(&f);
        // No Enter follows the typing, so the date is still unfinished input when Run is pressed.
        f.DTPicker2->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.DTPicker2, "2025-06-30");
        f.Command1->Click();
        QCOMPARE(f.DTPicker2->date(), day("2025-06-30"));
        QCOMPARE(f.ShownToDate, ShowDate(day("2025-06-30")));
        QVERIFY(ui.messages.empty());
        f.DTPicker2->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(f.DTPicker2, "abc");
        f.Command1->Click();
        // The refusal shows a single message, and the picker goes back to the last valid date
        // instead of staying empty.
        QCOMPARE(ui.messages.size(), size_t(1));
        QCOMPARE(f.DTPicker2->date(), day("2025-06-30"));
    }

    void windowKeepsTheMenusLockedAndClearsOnASwitch_data() {
        QTest::addColumn<bool>("toolbar");
        QTest::newRow("from the menu") << true;
        QTest::newRow("from the toolbar, which is disabled") << false;
    }
    void windowKeepsTheMenusLockedAndClearsOnASwitch() {
        QFETCH(bool, toolbar);
        FakeUi ui;
        MarkSearch& f = open(toolbar);
        QCOMPARE(f.caption(), QString("Mark Statistics"));
        // Opening the window locks the menus but leaves the toolbar as it was, whether enabled or
        // disabled.
        QVERIFY(!menus->menus);
        QCOMPARE(menus->toolbar, toolbar);
        QVERIFY(f.SSOption1->isChecked() && !f.SSOption3->isChecked());
        QVERIFY(!f.Command2->isEnabled());
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 8, 16));
        // Today's date comes from the clock in FakeUi, so the check doesn't depend on the day the
        // test is run.
        QCOMPARE(f.DTPicker2->date(), ui.system.clock.date());
        QCOMPARE(gridLines(f.Mark_grid), (QStringList{"Total|Disease|1|2|3|4|5|6", kEmptyRow}));
        run(f, false, day("2025-01-01"), day("2025-12-31"));
        QVERIFY(f.Command2->isEnabled());
        // The other method clears the result; the header keeps its text until the next run.
        f.SSOption3->click();
        QCOMPARE(gridLines(f.Mark_grid), (QStringList{"Total Patients|Disease|1|2|3|4|5|6", kEmptyRow}));
        QVERIFY(!f.Command2->isEnabled());
        f.Command1->Click();
        QCOMPARE(f.Mark_grid->item(0, 0)->text(), QString("Total Treatments"));
        // The header and the three diseases of the year.
        QCOMPARE(f.Mark_grid->rowCount(), 4);
        f.Command3->Click();
        QVERIFY(!forms::isLoaded<MarkSearch>());
        // Closing leaves both enabled, also in the row where the toolbar was disabled when the
        // window opened.
        QVERIFY(menus->menus && menus->toolbar);
    }

    // The chosen method decides the layout and which of the two total columns is filled; the other
    // one stays NULL, shown as <null>.
    void printsByTheChosenMethod_data() {
        QTest::addColumn<bool>("byTreatments");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QStringList>("staged"); // the two totals, disease and marks 1 to 6
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("by patients") << false << "mark2.rpt"
                                     << QStringList{"<null>| 2|Headache|0%|0%|0%|50%|50%|0%",
                                                    "<null>| 3|Cough|33%|0%|33%|0%|0%|33%",
                                                    "<null>| 1|Back Pain|0%|0%|0%|100%|0%|0%"}
                                     << QStringList{"By patients", "Headache 2 0% 0% 0% 50% 50% 0%",
                                                    "Back Pain 1 0% 0% 0% 100% 0% 0%"};
        QTest::newRow("by treatments")
            << true << "mark1.rpt"
            << QStringList{" 5|<null>|Headache|0%|40%|20%|20%|20%|0%", " 3|<null>|Cough|33%|0%|33%|0%|0%|33%",
                           " 2|<null>|Back Pain|0%|50%|0%|50%|0%|0%"}
            << QStringList{"By treatments", "Headache 5 0% 40% 20% 20% 20% 0%",
                           "Cough 3 33% 0% 33% 0% 0% 33%"};
    }
    void printsByTheChosenMethod() {
        QFETCH(bool, byTreatments);
        QFETCH(QString, layout);
        QFETCH(QStringList, staged);
        QFETCH(QStringList, shown);
        FakeUi ui;
        MarkSearch& f = open();
        run(f, byTreatments, day("2025-01-01"), day("2025-12-31"));
        f.DTPicker2->setDate(day("2026-06-30")); // not searched: the print keeps the run's dates
        f.Command2->Click();
        QVERIFY2(ui.messages.empty(), qPrintable(ui.lastText()));
        QVERIFY(ReportControl::lastRun().layout.endsWith("/" + layout));
        // The digit columns need their double quotes: in SQL a bare 1 is the number, not the
        // column of that name.
        QCOMPARE(stagedRows(
                     *folder, "Mark",
                     "\"Total treatments\", \"Total patients\", Disease, \"1\", \"2\", \"3\", \"4\", \"5\", "
                     "\"6\""),
                 staged);
        const QString from = ShowDate(day("2025-01-01")), to = ShowDate(day("2025-12-31"));
        // The dates are repeated in each of the three staged rows.
        QCOMPARE(stagedRows(*folder, "Mark", "Fromtime, Totime"), QStringList(3, from + "|" + to));
        keepPdf(reports->pdf(), layout);
        // Runs of blanks and line breaks become one blank, so a table row can be looked for as its
        // cells joined by single blanks.
        const QString text = pdfText(reports->pdf()).simplified();
        shown << "Dr. Mei Lin"
              << "Statistics"
              << "Treatments from " + from + " to " + to;
        for (const QString& s : shown)
            QVERIFY2(text.contains(s), qPrintable(s + " in " + text));
    }

    // Visits without a disease name have the blank name's row; when it is the latest disease of the
    // period it comes first, with an empty name cell, and its figures print like any other.
    void printsAPeriodWhoseFirstRowIsTheBlankDisease_data() {
        // The blank disease has two cases with one visit each, so both methods count 2. Asthma has
        // one case with two visits: by patients only the later mark 5 counts, by treatments 3 and
        // 5 give 50% each.
        QTest::addColumn<bool>("byTreatments");
        QTest::addColumn<QStringList>("grid");
        QTest::newRow("by patients") << false
                                     << QStringList{"Total Patients|Disease|1|2|3|4|5|6",
                                                    " 2||0%|50%|0%|50%|0%|0%",
                                                    " 1|Asthma|0%|0%|0%|0%|100%|0%"};
        QTest::newRow("by treatments")
            << true
            << QStringList{"Total Treatments|Disease|1|2|3|4|5|6", " 2||0%|50%|0%|50%|0%|0%",
                           " 2|Asthma|0%|0%|50%|0%|50%|0%"};
    }
    void printsAPeriodWhoseFirstRowIsTheBlankDisease() {
        QFETCH(bool, byTreatments);
        QFETCH(QStringList, grid);
        // Patients holds the latest visit of a case and SecRec the earlier ones, here the Asthma
        // visit of 100003 two days before. The blank disease comes first because its visit of
        // 2026-09-14 is the latest of all.
        const QString cases = QStringLiteral(
            "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, DiseaseName, DiagDate, "
            "Pmark, "
            "totalfee, InvoiceOk, FullPaid, PartPay, Balance) VALUES "
            "('100001', 'Ann', 'Lee', 'Female', '1980-05-05', '', '2026-09-14', '4', 50, 0, 0, NULL, NULL),"
            "('100002', 'Ben', 'Okafor', 'Male', '1970-02-02', '', '2026-09-12', '2', 50, 0, 0, NULL, NULL),"
            "('100003', 'Chris', 'Sand', 'Male', '1991-07-07', 'Asthma', '2026-09-03', '5', 50, 0, 0, NULL, "
            "NULL);"
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee, InvoiceOk, FullPaid, "
            "PartPay, "
            "Balance) VALUES ('100003', 'Asthma', '2026-09-01', '3', 50, 0, 0, NULL, NULL);");
        FakeUi ui;
        MarkSearch& f = open(true, cases);
        run(f, byTreatments, day("2026-09-01"), day("2026-09-15"));
        QCOMPARE(gridLines(f.Mark_grid), grid);
        QVERIFY(f.Command2->isEnabled());
        f.Command2->Click();
        QVERIFY2(ui.messages.empty(), qPrintable(ui.lastText()));
        // The blank name is staged as empty text and not as NULL, which would read <null> here.
        QCOMPARE(stagedRows(*folder, "Mark", "Disease"), (QStringList{"", "Asthma"}));
        const QString text = pdfText(reports->pdf()).simplified();
        QVERIFY2(text.contains("Asthma"), qPrintable(text));
    }

    void printerNotReady() {
        FakeUi ui;
        MarkSearch& f = open();
        // This is the layout of a print by patients, the method chosen in the next line.
        QFile::remove(folder->file("mark2.rpt"));
        run(f, false, day("2025-01-01"), day("2025-03-31"));
        f.Command2->Click();
        QCOMPARE(ui.texts(), QStringList{"The printer is not ready!"});
        QCOMPARE(ui.messages[0].style, 64);
        // The staging table is filled before the missing layout is noticed, so the rows are there
        // although nothing was printed.
        QCOMPARE(stagedRows(*folder, "Mark", "Disease"), (QStringList{"Cough", "Headache"}));
    }
};

// A class with Q_OBJECT declared in a source file needs the include of its .moc file below, or it
// does not link.
QTEST_MAIN(TestMarkStatistics)
#include "test_mark_statistics.moc"
