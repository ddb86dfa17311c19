// The patient contact card and the printed record of a patient's visits: the sorted name list
// with its type-ahead search, namesakes kept apart, the card's boxes, the period, the staging
// rows, the layout, and the way both windows close.
#include "case_fixture.h"
#include "controls/chameleonButton.h"
#include "platform/app_error.h"
#include "platform/report/report_control.h"
#include "records/inqutel.h"
#include "records/last_diag_Form.h"
#include "records/visit_lists.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <optional>

namespace {
// Expected dates go through ShowDate as the program's do, so the tests name no fixed format. The
// _data functions call this before a row sets its locale, so in periodIsComparedAsDates the staged
// DiagDate must read the same under en_GB and de_DE as under the default locale.
QString iso(const char* date) {
    return ShowDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
}

// The items in list order: Ann.Lee (100001), Ann.Lee (100003), Mary.Jane.Watson, Max.Bauer,
// Sean.O'Brien, Zoe.Adams.
const QStringList kSortedNames{"Ann.Lee",   "Ann.Lee",      "Mary.Jane.Watson",
                               "Max.Bauer", "Sean.O'Brien", "Zoe.Adams"};

void selectRow(QListWidget* l, int row) {
    l->setCurrentRow(row);
}

void doubleClickRow(QListWidget* l, int row) {
    // The row is made current first, as a real double click would have done before its signal
    // arrives; row must exist in the list, since its item is handed to the handler.
    l->setCurrentRow(row);
    emit l->itemDoubleClicked(l->item(row));
}

// The staged rows, each as the named columns joined by "|".
QStringList staged(const TempProgramFolder& folder, const QString& columns) {
    // Opens the file itself instead of using the window's connection, so the result is what really
    // reached the database.
    db::Database d;
    d.open(folder.file("manainv.MDB"));
    QStringList out;
    // The column list is pasted into the SELECT, so a caller can name several; rowid order gives
    // the rows in the order they were written.
    for (const auto& r : d.rows("SELECT " + columns + " FROM PatientRecords ORDER BY rowid")) {
        QStringList cells;
        // A Null cell reads "<null>" and an empty text reads as nothing, so an expected "||" also
        // demands that the column is not Null.
        for (int i = 0; i < r.size(); ++i)
            cells << (r[i].isNull() ? QString("<null>") : r[i].toString());
        out << cells.join('|');
    }
    return out;
}

// The leftover of an earlier print. Its fate tells how far a print got: it stays when printing
// stops before the staging or the staging is rolled back, and is gone once new rows are staged.
const QString kOldStagingRow =
    "INSERT INTO PatientRecords (PatientName, herbs) VALUES ('Mr Old Print', 'Old herbs 9g, ');";
} // namespace

// Each test builds a program folder, puts a FakeUi in place of the message boxes, takes the window
// from forms::get and works its controls; the outcome is read from the boxes, the messages, the
// PatientRecords table and the PDF. The FakeUi is local to the test, so it is gone before
// cleanup() runs.
class TestPatientCards : public QObject {
    Q_OBJECT
    std::optional<ReportCapture> reports;
    // Held by the fixture and not by the test, so that the directory outlives the windows and
    // stores that cleanup() takes down.
    std::unique_ptr<TempProgramFolder> folder;
    // Valid only between init() and cleanup(); outside them the optional is empty.
    QString pdf() const { return reports->pdf(); }

    // A case folder made ready for printing: the leftover staging row to be replaced, and the
    // layout the report runs on. An empty cases text gives a program without patients; herbName
    // chooses Latin ("0") or Pin Yin ("1") herb names.
    std::unique_ptr<TempProgramFolder> printFolder(const QString& cases = kCaseFixture,
                                                   const QString& herbName = "0") {
        auto f = openCaseFolder(cases, herbName);
        db::Database d;
        d.open(f->file("manainv.MDB"));
        d.execScript(kOldStagingRow);
        // Without this file the run ends in "The printer is not ready!", which
        // printWithoutChoiceOrPrinter provokes by removing it again.
        QFile::copy(programFolderSource() + "/reports/record.rpt", f->file("record.rpt"));
        return f;
    }

    // The default first day is the one the window opens with. Without a valid last day the second
    // picker keeps its own, the day of the fake clock, so tests that expect every visit need that
    // clock at 2026-03-10 or later.
    last_diag_Form& printWindow(const QDate& from = QDate(2005, 8, 16), const QDate& to = QDate()) {
        last_diag_Form& w = forms::get<last_diag_Form>();
        w.Show(1);
        w.DTPicker1->setDate(from);
        if (to.isValid()) w.DTPicker2->setDate(to);
        return w;
    }

  private slots:
    // QTest calls this before every data row, not just every function, so the PDF and its absence
    // are judged for one row alone.
    void init() { reports.emplace(); }
    // Runs after a failed test too. The folder goes last, so its files are still there while the
    // program state and the main window are taken down.
    void cleanup() {
        reports.reset();
        // Undone here and not in the test, because a failing QCOMPARE returns at once and would
        // leave the row's locale to the tests that follow.
        QLocale::setDefault(QLocale::system());
        resetProgram();
        Acup::destroyInstance();
        folder.reset();
    }

    // --- Contact card ---------------------------------------------------------------------------

    void cardListSearchesAsTyped_data() {
        QTest::addColumn<QStringList>("typed"); // the search box's texts, one after the other
        QTest::addColumn<int>("selected");
        QTest::newRow("small letters find capitals") << QStringList{"m", "ma"} << 2;
        // "M" and "MA" both stop at Mary.Jane.Watson, row 2; only "MAX" passes her and reaches
        // Max.Bauer, row 3.
        QTest::newRow("typing on moves to the longer prefix") << QStringList{"M", "MA", "MAX"} << 3;
        // "s" selects Sean.O'Brien, row 4; "sx" begins no item, so row 4 stays.
        QTest::newRow("no match keeps the selection") << QStringList{"s", "sx"} << 4;
        QTest::newRow("emptying the box changes nothing") << QStringList{"z", ""} << 5;
        QTest::newRow("longer than every item keeps the last match")
            << QStringList{"zoe.adams and more"} << 5;
    }
    void cardListSearchesAsTyped() {
        QFETCH(QStringList, typed);
        QFETCH(int, selected);
        folder = openCaseFolder();
        FakeUi ui;
        inqutel& w = forms::get<inqutel>();
        QCOMPARE(w.caption(), QString("Patient Information"));
        // The row numbers in the data are places in this order, so it is checked before anything
        // is typed.
        QCOMPARE(itemTexts(w.List1), kSortedNames);
        for (const QString& t : typed) {
            // Selecting the old text makes the first key replace it. The keys arrive one by one,
            // so the search runs on every prefix: "MAX" is looked up as "M", "MA" and "MAX".
            w.Text1->selectAll();
            if (t.isEmpty())
                QTest::keyClick(w.Text1, Qt::Key_Delete);
            else
                QTest::keyClicks(w.Text1, t);
        }
        QCOMPARE(w.List1->currentRow(), selected);
    }

    void cardShowsThePickedCase_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<QStringList>("boxes"); // Text2 to Text10
        const QStringList sean{"", "2 Quay Rd", "", "Cork", "01 555", "", "sean@example.org", "", ""};
        // Differs from the first Ann.Lee in all nine boxes, so a card loaded by name instead of by
        // CaseID could not pass.
        const QStringList ann2{iso("1992-11-30"),
                               "Elbchaussee 9",
                               "22763",
                               "Hamburg",
                               "040 999",
                               "",
                               "ann2@example.org",
                               "TK",
                               "T-9"};
        QTest::newRow("Null columns empty") << 4 << false << sean;
        QTest::newRow("double click") << 4 << true << sean;
        QTest::newRow("first namesake, no e-mail")
            << 0 << false << QStringList{iso("1980-03-04"), "Main St 1", "10115", "Berlin", "030 1234",
                                         "030 1235",        "",          "AOK",   "A-123"};
        QTest::newRow("second namesake by double click") << 1 << true << ann2;
    }
    void cardShowsThePickedCase() {
        QFETCH(int, row);
        QFETCH(bool, doubleClick);
        QFETCH(QStringList, boxes);
        folder = openCaseFolder();
        FakeUi ui;
        inqutel& w = forms::get<inqutel>();
        if (doubleClick) {
            doubleClickRow(w.List1, row);
            QCOMPARE(w.Text1->text(), kSortedNames[row]);
            // The double click puts the name in Text1, and the type-ahead for "Ann.Lee" would stop
            // at the first namesake, row 0. The selection must stay on row 1, or the next click
            // would show the other patient.
            QCOMPARE(w.List1->currentRow(), row);
        } else {
            selectRow(w.List1, row);
            w.Command2->click();
        }
        const QStringList shown{w.Text2->text(), w.Text3->text(), w.Text4->text(),
                                w.Text5->text(), w.Text6->text(), w.Text7->text(),
                                w.Text8->text(), w.Text9->text(), w.Text10->text()};
        QCOMPARE(shown, boxes);
        QVERIFY(ui.messages.empty());
    }

    void cardWithoutSelectionSaysSo() {
        folder = openCaseFolder();
        FakeUi ui;
        inqutel& w = forms::get<inqutel>();
        w.Command2->click();
        QCOMPARE(ui.texts(), QStringList{"You should click patient's name"});
        // Notices to the user carry style 64 throughout these tests; the error report of a
        // vanished case carries 0.
        QCOMPARE(ui.messages[0].style, 64);
        QVERIFY(w.Text3->text().isEmpty());
    }

    void cardOfACaseDeletedMeanwhileIsAnError() {
        folder = openCaseFolder();
        FakeUi ui;
        inqutel& w = forms::get<inqutel>();
        selectRow(w.List1, 5);
        w.Command2->click();
        QCOMPARE(w.Text2->text(), iso("1975-07-07"));
        // The row goes behind the window's back: the list still offers Zoe.Adams, but her CaseID
        // no longer finds a record. The click before it filled the card, so there is old data to
        // get rid of.
        DataHandles.CaseDb->db().execute("DELETE FROM Patients WHERE CaseID = '100004'");
        w.Command2->click();
        QCOMPARE(ui.texts(), QStringList{ErrorReportText(3021, kErrorSource, "No current record.")});
        QCOMPARE(ui.messages[0].style, 0);
        // The birth date of the first click must not remain beside the error, where it would pass
        // for a current one.
        QVERIFY(w.Text2->text().isEmpty());
    }

    // --- Printed record -------------------------------------------------------------------------

    void printWindowOpensOnItsPeriod() {
        folder = printFolder();
        FakeUi ui;
        // Set before the window is created, because the second picker takes its opening date from
        // this clock.
        ui.system.clock = QDateTime(QDate(2027, 1, 3), QTime(9, 0));
        last_diag_Form& w = forms::get<last_diag_Form>();
        QCOMPARE(w.caption(), QString("Output Patient's Records"));
        QCOMPARE(w.DTPicker1->date(), QDate(2005, 8, 16));
        QCOMPARE(w.DTPicker2->date(), QDate(2027, 1, 3));
        QCOMPARE(itemTexts(w.List1), kSortedNames);
    }

    void periodIsComparedAsDates_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("visits");
        QTest::addColumn<QString>("message");
        // The names follow the printed order after the latest visit, not time: first (2025-12-01)
        // is later than second (2025-11-20).
        const QString latest = iso("2026-03-10") + "|Headache";
        const QString first = iso("2025-12-01") + "|Migraine";
        const QString second = iso("2025-11-20") + "|Headache";
        QTest::newRow("every visit, latest first")
            << "" << QDate(2005, 8, 16) << QDate(2026, 12, 12) << QStringList{latest, first, second} << "";
        // Both bounds belong to the period: from and to on 2025-12-01 still find the visit of that
        // day.
        QTest::newRow("both bounds on one visit")
            << "" << QDate(2025, 12, 1) << QDate(2025, 12, 1) << QStringList{first} << "";
        QTest::newRow("only the latest")
            << "" << QDate(2026, 3, 10) << QDate(2026, 3, 10) << QStringList{latest} << "";
        QTest::newRow("latest outside, earlier inside")
            << "" << QDate(2025, 11, 1) << QDate(2026, 2, 1) << QStringList{first, second} << "";
        // A reversed period is not turned round; swapped, 2025-12-01 to 2026-03-10 would have
        // found two visits.
        QTest::newRow("first day after the last")
            << "" << QDate(2026, 3, 10) << QDate(2025, 12, 1) << QStringList{} << "No visit in this period.";
        QTest::newRow("no visit in the period")
            << "" << QDate(2024, 1, 1) << QDate(2024, 12, 31) << QStringList{} << "No visit in this period.";
        // Compared as text, 10/03/2026 would fall between 02/11/2025 and 30/11/2025 and bring in
        // the latest visit; as dates only 20 November does.
        QTest::newRow("day/month/year locale")
            << "en_GB" << QDate(2025, 11, 2) << QDate(2025, 11, 30) << QStringList{second} << "";
        // The same trap across a year's end: as text, 10.03.2026 lies between 01.12.2025 and
        // 12.01.2026, though that visit is two months past the period.
        QTest::newRow("day.month.year locale")
            << "de_DE" << QDate(2025, 12, 1) << QDate(2026, 1, 12) << QStringList{first} << "";
    }
    void periodIsComparedAsDates() {
        QFETCH(QString, locale);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, visits);
        QFETCH(QString, message);
        // Comes before the window is created, so that its pickers show dates in the row's format.
        if (!locale.isEmpty()) QLocale::setDefault(QLocale(locale));
        folder = printFolder();
        FakeUi ui;
        last_diag_Form& w = printWindow(from, to);
        selectRow(w.List1, 0);
        w.Command1->Click();
        QCOMPARE(ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // With no visit in the period the table must be empty, so the leftover row is cleared even
        // when nothing takes its place.
        QCOMPARE(staged(*folder, "DiagDate, DiseaseName"), visits);
        if (!message.isEmpty()) {
            QCOMPARE(ui.messages[0].style, 64);
            QVERIFY(!QFile::exists(pdf())); // nothing printed
            return;
        }
        // The staged period is the pickers' own text.
        const QString period = w.DTPicker1->text() + "|" + w.DTPicker2->text();
        for (const QString& p : staged(*folder, "FromTime, ToTime"))
            QCOMPARE(p, period);
        // Makes sure the locale really reached the picker; otherwise the row would repeat the
        // default case and prove nothing.
        if (locale == "en_GB") QCOMPARE(w.DTPicker1->text(), QString("02/11/2025"));
        if (locale == "de_DE") QCOMPARE(w.DTPicker1->text(), QString("01.12.2025"));
        QCOMPARE(ReportControl::lastRun().rows, visits.size());
    }

    void stagedRowsAndTheirHerbLines_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("rows");
        // The first six of the twelve columns, alike for each of Ann's visits; the rows add
        // remark, points, ear points, herbs, Agent and Pmark.
        const QString ann = "Ms Ann Lee|100001|" + iso("1980-03-04") + "|030 1234|Main St 1|Berlin|";
        // The third visit has two herbs and one dosage: Radix Ginseng is printed bare, neither
        // with the 7g of the herb before it nor with the 10g of another visit.
        QTest::newRow("Latin names; short dosage list prints no earlier dosage")
            << "0" << 0
            << QStringList{
                   ann + "Sleeps badly|LI4,GB20|MA-H1|Radix Ginseng 10g, Radix Astragali 6g, HX99 3g, |3|3",
                   ann + "First visit|GB20||Rhizoma Atractylodis Macrocephalae 12g, Poria 9g, |5|2",
                   ann + "|LI4|MA-H1,MA-H2|Radix Glycyrrhizae 7g, Radix Ginseng, |0|3"};
        // The setting changes the herb names alone; HX99 reads the same under both, and doses and
        // order stay.
        QTest::newRow("Pin Yin names")
            << "1" << 0
            << QStringList{ann + "Sleeps badly|LI4,GB20|MA-H1|Ren Shen 10g, Huang Qi 6g, HX99 3g, |3|3",
                           ann + "First visit|GB20||Bai Zhu 12g, Fu Ling 9g, |5|2",
                           ann + "|LI4|MA-H1,MA-H2|Gan Cao 7g, Ren Shen, |0|3"};
        // Missing values are staged as empty text and the Null dose as 0, never as Null. The
        // apostrophe in the name must also survive the writing.
        QTest::newRow("no herbs, Null doses and contact data")
            << "0" << 4
            << QStringList{"Mr Sean O'Brien|100002||01 555|2 Quay Rd|Cork||ST4,ST6|||0|2",
                           "Mr Sean O'Brien|100002||01 555|2 Quay Rd|Cork||ST4|||0|6"};
    }
    void stagedRowsAndTheirHerbLines() {
        QFETCH(QString, herbName);
        QFETCH(int, row);
        QFETCH(QStringList, rows);
        folder = printFolder(kCaseFixture, herbName);
        FakeUi ui;
        last_diag_Form& w = printWindow();
        selectRow(w.List1, row);
        w.Command1->Click();
        QVERIFY(ui.messages.empty());
        QCOMPARE(staged(*folder,
                        "PatientName, CaseID, BirthDate, Telephone, Address, City, Remark, Pointers, "
                        "Earpoints, herbs, Agent, Pmark"),
                 rows);
        QCOMPARE(ReportControl::lastRun().destination, 0);
        QVERIFY(ReportControl::lastRun().layout.endsWith("/record.rpt"));
        keepPdf(pdf(), QStringLiteral("record-") + QTest::currentDataTag());
        // Line breaks and runs of blanks in the PDF depend on the layout, so both sides are
        // reduced to single blanks before comparing.
        const QString text = pdfText(pdf()).simplified();
        const QString name = rows[0].section('|', 0, 0);
        QVERIFY2(text.contains(name), qPrintable(text));
        // Field 9 is the herb line of the last visit, which shows that the report got to its last
        // row. For Sean it is empty and the check holds by itself; his name above is what counts.
        QVERIFY2(text.contains(rows.last().section('|', 9, 9).simplified()), qPrintable(text));
    }

    void namesakeDoubleClickPrintsItsOwnRecord() {
        folder = printFolder();
        FakeUi ui;
        last_diag_Form& w = printWindow();
        doubleClickRow(w.List1, 1);
        QCOMPARE(w.Text1->text(), QString("Ann.Lee"));
        QCOMPARE(w.List1->currentRow(), 1);
        w.Command1->Click();
        // Both rows carry 100003. Had the double click's text moved the selection to the first
        // Ann.Lee, the visits of 100001 would be here.
        QCOMPARE(staged(*folder, "CaseID, DiseaseName"), (QStringList{"100003|Insomnia", "100003|Headache"}));
    }

    void printWithoutChoiceOrPrinter_data() {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("layout");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("stagedNames");
        // Row -1 means that nothing is selected. The message comes before the staging table is
        // touched, so the old print's row is still there.
        QTest::newRow("no patient chosen")
            << kCaseFixture << -1 << true << QStringList{"You should click patient's name!"}
            << QStringList{"Mr Old Print"};
        // With an empty list there is nobody to click, so the button does nothing and gives no
        // message.
        QTest::newRow("no patient at all")
            << QString() << -1 << true << QStringList{} << QStringList{"Mr Old Print"};
        // The layout is missed only after the staging is done: Sean's two visits have replaced the
        // old row and stay there when the run fails.
        QTest::newRow("the run fails: rows kept")
            << kCaseFixture << 4 << false << QStringList{"The printer is not ready!"}
            << QStringList{"Mr Sean O'Brien", "Mr Sean O'Brien"};
    }
    void printWithoutChoiceOrPrinter() {
        QFETCH(QString, cases);
        QFETCH(int, row);
        QFETCH(bool, layout);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, stagedNames);
        folder = printFolder(cases);
        if (!layout) QFile::remove(folder->file("record.rpt"));
        FakeUi ui;
        last_diag_Form& w = printWindow();
        if (row >= 0) selectRow(w.List1, row);
        w.Command1->Click();
        QCOMPARE(ui.texts(), messages);
        for (const auto& m : ui.messages)
            QCOMPARE(m.style, 64);
        QCOMPARE(staged(*folder, "PatientName"), stagedNames);
    }

    void stagingRowsAreWrittenAllOrNothing() {
        folder = printFolder();
        db::Database d;
        d.open(folder->file("manainv.MDB"));
        // Ann's visits are written latest first, so the trigger stops the second of three, with
        // one row already in. RAISE(ABORT) undoes only its own INSERT; taking back the first row
        // and the removal of the old one is up to the program's transaction.
        d.execScript("CREATE TRIGGER full BEFORE INSERT ON PatientRecords WHEN NEW.DiseaseName = 'Migraine' "
                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        // Closed before the window writes to the same file, so that the error seen is the
        // trigger's and not a lock held by the test.
        d.close();
        FakeUi ui;
        last_diag_Form& w = printWindow();
        selectRow(w.List1, 0);
        w.Command1->Click();
        QVERIFY2(ui.lastText().startsWith("Error # "), qPrintable(ui.lastText()));
        QCOMPARE(staged(*folder, "PatientName"), QStringList{"Mr Old Print"});
        QVERIFY(!QFile::exists(pdf()));
    }

    void longHerbLinesAreKeptWhole() {
        QStringList codes, dosages, names;
        for (int i = 1; i <= 40; ++i) {
            // Padded to three digits: H001 to H040, with the dosages 1 to 40 beside them.
            codes << QString("H%1").arg(i, 3, 10, QChar('0'));
            dosages << QString::number(i);
        }
        folder = printFolder(
            QString("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, "
                    "Herbs, Dosage, Pmark) VALUES ('100001', 'Ann', 'Lee', 'Female', 'Cough', "
                    "'2026-01-01', '%1', '%2', '1');")
                .arg(codes.join(','), dosages.join(',')));
        FakeUi ui;
        // The expected text comes from the program's own HerbLine, so the two checks below make
        // sure that it is long and runs to the fortieth herb before the staged row is measured
        // against it.
        const QString line = HerbLine(codes.join(','), dosages.join(','));
        QVERIFY(line.size() > 600);
        QVERIFY(line.endsWith(" 40g, "));
        last_diag_Form& w = printWindow();
        selectRow(w.List1, 0);
        w.Command1->Click();
        QCOMPARE(staged(*folder, "herbs"), QStringList{line});
        const QString lastName = HerbDisplayName("H040");
        // The last herb with its dose stands at the very end of the line, so a line cut short on
        // paper would lose it.
        QVERIFY(pdfText(pdf()).simplified().contains(lastName + " 40g,"));
    }

    // --- Opening and closing --------------------------------------------------------------------

    void menusOpenTheRealWindows_data() {
        // The key of the menu item, or of the toolbar button for "9pri"; titleBar chooses between
        // closing by the title bar and by the window's own button.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Management > Inquire Patient Information") << "padd"
                                                                  << "inqutel" << false;
        QTest::newRow("contact card, title bar") << "padd"
                                                 << "inqutel" << true;
        QTest::newRow("Record > Output") << "Con"
                                         << "last_diag_Form" << false;
        QTest::newRow("toolbar Output, title bar") << "9pri"
                                                   << "last_diag_Form" << true;
    }
    void menusOpenTheRealWindows() {
        QFETCH(QString, command);
        QFETCH(QString, window);
        QFETCH(bool, titleBar);
        folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{
            .fixtureSql = {{"his_case.MDB", kCaseFixture}}, .sampleKnowledgeBase = true});
        QFile::copy(programFolderSource() + "/reports/record.rpt", folder->file("record.rpt"));
        FakeUi ui;
        RegisterAllWindows();
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        QCOMPARE(a.item("Con")->shortcut(), QKeySequence(Qt::Key_F9));
        QStringList seen;
        // Set before the command is triggered: it runs while the window is shown modally and has
        // to close it. What it sees goes into seen, as the window is gone when the checks come.
        ui.onModal(window, [&](Form& f) {
            // Filled in by hand so that the closing has something to clear; on an empty case the
            // checks at the end would hold by themselves.
            CurrentCase.CurCaseId = "100004"; // what a print leaves behind
            CurrentCase.CurFirstName = "Zoe";
            CurrentCase.CurLastName = "Adams";
            if (auto* card = qobject_cast<inqutel*>(&f)) {
                selectRow(card->List1, 5);
                card->Command2->click();
                seen << card->Text2->text();
                if (titleBar)
                    card->close();
                else
                    card->Command1->Click();
            } else if (auto* print = qobject_cast<last_diag_Form*>(&f)) {
                selectRow(print->List1, 5);
                print->Command1->Click();
                seen << QString::number(ReportControl::lastRun().rows);
                if (titleBar)
                    print->close();
                else
                    print->Command2->Click();
            }
        });
        if (command == "9pri")
            a.toolButton("9pri")->trigger();
        else
            a.item(command)->trigger();
        QCOMPARE(ui.modalShown, QStringList{window});
        // Zoe's birth date from the card, or her two visits in the report. If neither cast had
        // matched, seen would be empty and fail here.
        QCOMPARE(seen, QStringList{window == "inqutel" ? iso("1975-07-07") : "2"});
        // Closing must unload the window, not just hide it, whichever way it was closed.
        QVERIFY(!forms::isLoaded(window));
        // The card empties the names only; the printed record clears the whole case.
        QVERIFY(CurrentCase.CurFirstName.isEmpty() && CurrentCase.CurLastName.isEmpty());
        QCOMPARE(CurrentCase.CurCaseId, window == "inqutel" ? QString("100004") : QString());
        QVERIFY(a.menusEnabled());
        QVERIFY(a.toolbarEnabled());
        QVERIFY(ui.messages.empty());
    }
};

QTEST_MAIN(TestPatientCards)
#include "test_patient_cards.moc"
