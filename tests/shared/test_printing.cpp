// Printing through the staging table, the report layouts, Print Disease Code and Clear Records.
#include "platform/report/report_control.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <optional>

namespace {

// Each row is a name and a case number made from its index: the first gets "10000", the second
// "10001". The order of the two values has to match the column list in cards().
std::vector<db::Params> names(const QStringList& list) {
    std::vector<db::Params> rows;
    for (const QString& n : list)
        rows.push_back({n, QStringLiteral("1000%1").arg(rows.size())});
    return rows;
}

// Two patients and one earlier visit. clearRecords_data cuts this at the first semicolon to get
// the Patients statement alone, so no value in that statement may hold a semicolon.
const QString kTwoCases =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, Pmark) VALUES "
    "('100001', 'Ann', 'Lee', 'Female', '2026-01-05', 'Headache', '3'),"
    "('100002', 'Sean', 'O''Brien', 'Male', '2026-02-05', 'Cough', '2');"
    "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100001', 'Headache', '2025-12-01', "
    "'1');";
} // namespace

// Most tests write or copy a layout into a temporary program folder, print, and read the result
// back from the captured PDF and ReportControl::lastRun(). The others call the layout filling and
// preview functions directly or work through the menu items of Acup.
class TestPrinting : public QObject {
    Q_OBJECT
    std::optional<ReportCapture> reports;
    // Usable only between init() and cleanup(), while reports holds a capture.
    QString pdf() const { return reports->pdf(); }

    // A layout over the Patient staging table: a title, then one line per row.
    void writeLayout(const TempProgramFolder& folder, const QString& name, const QString& rowHtml) {
        // The first line tells the report which database and table to read. The part between the
        // rows marks is repeated for each row, and the footer carries the page numbers.
        folder.writeFile(name,
                         ("<!-- data: manainv.MDB Patient -->\n<h1>Cards</h1>\n<!-- rows -->" + rowHtml +
                          "<!-- /rows -->\n<!-- footer -->Page {{Page}} of {{Pages}}<!-- /footer -->")
                             .toUtf8());
    }
    // The order of the columns is that of the values in names(). A test that needs other handling
    // of failure changes that field in the returned value.
    StagingPrint cards(const QStringList& list, const QString& layout = "cards.rpt") {
        return {"Patient", {"PatientName", "CaseID"}, names(list), layout, 0, PrintFailure::PrinterNotReady};
    }
    // Opens the database file anew, so it sees what was really stored. Sorting by rowid gives the
    // order in which the rows were inserted.
    QStringList stagedNames(const TempProgramFolder& folder) {
        db::Database d;
        d.open(folder.file("manainv.MDB"));
        QStringList out;
        for (const auto& r : d.rows("SELECT PatientName FROM Patient ORDER BY rowid"))
            out << r[0].toString();
        return out;
    }

  private slots:
    // Runs before every data row, so each starts with a fresh capture and cannot find the PDF of
    // an earlier one.
    void init() { reports.emplace(); }
    void cleanup() {
        reports.reset();
        resetProgram();
        Acup::destroyInstance();
    }

    // The names are given out of alphabetical order, so a sorted table or report would fail, and
    // one has an apostrophe, which a statement pasted together from text would break on.
    void stagingTableHoldsExactlyTheNewRowsInOrder() {
        TempProgramFolder folder(
            {.fixtureSql = {{"manainv.MDB", "INSERT INTO Patient (PatientName) VALUES "
                                            "('Old One'), ('Old Two'), ('Old Three');"}}});
        // Table and layout are given by name alone, so the printing has to find them through this
        // folder.
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        writeLayout(folder, "cards.rpt", "<p>{{PatientName}} ({{CaseID}})</p>");
        QVERIFY(PrintThroughStagingTable(cards({"Ms Zoe Adams", "Mr Sean O'Brien", "Ms Ann Lee"})));
        QCOMPARE(stagedNames(folder), (QStringList{"Ms Zoe Adams", "Mr Sean O'Brien", "Ms Ann Lee"}));
        const QString text = pdfText(pdf());
        const qsizetype zoe = text.indexOf("Ms Zoe Adams (10000)"),
                        sean = text.indexOf("Mr Sean O'Brien (10001)"),
                        ann = text.indexOf("Ms Ann Lee (10002)");
        // indexOf gives -1 for a missing name. Zoe is checked against 0, and the other two must
        // lie beyond a position that is at least 0, so all three are proved present and in order.
        QVERIFY2(zoe >= 0 && sean > zoe && ann > sean, qPrintable(text));
        QVERIFY(!text.contains("Old One"));
        QVERIFY(ui.messages.empty());
        QCOMPARE(ReportControl::lastRun().rows, 3);
    }

    // An empty list still clears the old row out of the table and still produces a PDF, with the
    // title and no lines under it.
    void zeroRowPrintStillRuns() {
        TempProgramFolder folder(
            {.fixtureSql = {{"manainv.MDB", "INSERT INTO Patient (PatientName) VALUES ('Old');"}}});
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        writeLayout(folder, "cards.rpt", "<p>{{PatientName}}</p>");
        QVERIFY(PrintThroughStagingTable(cards({})));
        QVERIFY(stagedNames(folder).isEmpty());
        QCOMPARE(ReportControl::lastRun().rows, 0);
        QVERIFY(QFile::exists(pdf()));
        QVERIFY(pdfText(pdf()).contains("Cards"));
    }

    void rowsThatOverflowAPageBreakIt() {
        TempProgramFolder folder;
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        writeLayout(folder, "cards.rpt", "<p>{{PatientName}}</p>");
        QStringList many;
        // Enough lines to need a second page. The test asks for at least two pages and no exact
        // number, since that depends on the fonts at hand.
        for (int i = 0; i < 150; ++i)
            many << QStringLiteral("Patient number %1").arg(i);
        QVERIFY(PrintThroughStagingTable(cards(many)));
        QVERIFY(ReportControl::lastRun().pages >= 2);
        const QString text = pdfText(pdf());
        QVERIFY(text.contains("Patient number 0") && text.contains("Patient number 149"));
        // The footer has to name the same total that the run reports, which is known only after
        // all the rows have been laid out.
        QVERIFY(text.contains(QStringLiteral("Page 2 of %1").arg(ReportControl::lastRun().pages)));
        QVERIFY(text.contains(QChar('\f'))); // a new page
    }

    // Cells that must stay on one line and are wider together than the page: the page prints
    // smaller and shows them whole; a body that fits prints at its own size.
    void bodyWiderThanThePagePrintsSmaller_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("smaller");
        // Five cells of 8 characters fit side by side. Five of 23 characters, which may not wrap,
        // do not.
        QTest::newRow("fits the page") << "12345.67" << false;
        QTest::newRow("wider than the page") << "12345678901234567890.12" << true;
    }
    void bodyWiderThanThePagePrintsSmaller() {
        QFETCH(QString, cell);
        QFETCH(bool, smaller);
        TempProgramFolder folder;
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        QString cells;
        // The same field five times, so one staged row is enough to fill the width.
        for (int i = 0; i < 5; ++i)
            cells += "<td style=\"white-space:nowrap;\">{{PatientName}}</td>";
        folder.writeFile("wide.rpt",
                         ("<!-- data: manainv.MDB Patient -->\n<p>Heading</p>\n<table border=\"1\">"
                          "<!-- rows --><tr>" +
                          cells + "</tr><!-- /rows --></table>")
                             .toUtf8());
        QVERIFY(PrintThroughStagingTable(cards({cell}, "wide.rpt")));
        // 15 mm margins: 42.5 points.
        QCOMPARE(notPrintedWhole(pdf(), QStringList(5, cell), 42), QStringList());
        // The heading comes first and is short, so its height shows the scale at which the whole
        // page was printed.
        const std::vector<PdfWord> words = pdfWords(pdf());
        // Also stops the test when the PDF holds no words: the comparison fails and returns before
        // front() is used below.
        QCOMPARE(words.empty() ? QString() : words.front().text, QString("Heading"));
        // A 10-point line of text stands about 12 points high.
        QCOMPARE(words.front().box.height() < 11, smaller);
    }

    void failedRunKeepsTheRowsAndSaysSo_data() {
        // Three rows break the layout in different ways and expect the same plain message. The
        // last has the fault of the second row but the ErrorReport style, which gives the number
        // and the reason instead.
        QTest::addColumn<QString>("layoutText"); // empty: no layout file
        QTest::addColumn<int>("style");          // PrintFailure
        QTest::addColumn<QString>("message");
        QTest::newRow("missing layout")
            << "" << int(PrintFailure::PrinterNotReady) << "The printer is not ready!";
        QTest::newRow("field with no column")
            << "<!-- data: manainv.MDB Patient --><!-- rows -->{{Nickname}}<!-- /rows -->"
            << int(PrintFailure::PrinterNotReady) << "The printer is not ready!";
        QTest::newRow("rows section left open")
            << "<!-- data: manainv.MDB Patient --><!-- rows -->{{CaseID}}"
            << int(PrintFailure::PrinterNotReady) << "The printer is not ready!";
        QTest::newRow("error report style")
            << "<!-- data: manainv.MDB Patient --><!-- rows -->{{Nickname}}<!-- /rows -->"
            << int(PrintFailure::ErrorReport)
            << "Error #  20515 was generated by Report\rThe report layout cards.rpt names the field "
               "\"Nickname\", which its data does not hold.";
    }
    void failedRunKeepsTheRowsAndSaysSo() {
        QFETCH(QString, layoutText);
        QFETCH(int, style);
        QFETCH(QString, message);
        TempProgramFolder folder;
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        // Without this file the run fails on the missing layout.
        if (!layoutText.isEmpty()) folder.writeFile("cards.rpt", layoutText.toUtf8());
        StagingPrint p = cards({"Ms Ann Lee"});
        p.failure = PrintFailure(style);
        QVERIFY(!PrintThroughStagingTable(p));
        QCOMPARE(ui.messages.size(), size_t(1));
        // Compared by its beginning, so the row's text need not hold everything the message says.
        QVERIFY2(ui.lastText().startsWith(message), qPrintable(ui.lastText()));
        if (p.failure == PrintFailure::PrinterNotReady) QCOMPARE(ui.messages[0].style, 64);
        // The rows are stored before the report runs, and its failure does not take them back.
        QCOMPARE(stagedNames(folder), QStringList{"Ms Ann Lee"});
    }

    void untrappedPrintFailsItsHandler() {
        TempProgramFolder folder;
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        StagingPrint p = cards({"Ms Ann Lee"}, "missing.rpt");
        p.failure = PrintFailure::Untrapped;
        // With this style no message stands in for the failure: the ReportError leaves
        // PrintThroughStagingTable and reaches the caller.
        QVERIFY_THROWS_EXCEPTION(ReportError, PrintThroughStagingTable(p));
    }

    void numberFormatsAndConditionalSections_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("body"); // empty: the layout is refused
        // The four fees are 40, 12345678.9, an empty text and "n/a". Numbers get two decimals, the
        // empty one stays empty, and a text that is no number is shown as it is.
        QTest::newRow("two decimals, never an exponent") << "<!-- rows -->[{{Fee|0.00}}]<!-- /rows -->"
                                                          << "[40.00][12345678.90][][n/a]";
        // Rounded and not cut: 12345678.9 becomes 12345679.
        QTest::newRow("whole numbers") << "<!-- rows -->[{{Fee|0}}]<!-- /rows -->" << "[40][12345679][][n/a]";
        // The field stands outside a rows section and takes its text from the values. "1e6" is
        // read as a number and written out in full.
        QTest::newRow("a value formatted") << "{{Total|0.00}}" << "1000000.00";
        QTest::newRow("kept when not empty") << "<!-- if Name -->Dr. {{Name}}<!-- /if Name -->" << "Dr. Li";
        // The value of Empty is a single space, which counts as empty, so the section vanishes and
        // "a" meets "b".
        QTest::newRow("dropped when empty") << "a<!-- if Empty -->Dr. {{Name}}<!-- /if Empty -->b" << "ab";
        // Name is "Li" for every row, so each row prints its semicolon. The third row has no fee,
        // which drops the exclamation mark and leaves a bare ";" between the second and the
        // fourth.
        QTest::newRow("nested, by the row's column")
            << "<!-- rows --><!-- if Name -->{{Fee}}<!-- if Fee -->!<!-- /if Fee -->;<!-- /if Name -->"
               "<!-- /rows -->"
            << "40!;12345678.9!;;n/a!;";
        QTest::newRow("an unknown name is a broken layout")
            << "<!-- if Nickname -->x<!-- /if Nickname -->" << "";
        // The field between the two sections shows the first row, 40. The second section starts
        // again from the first row, and its condition leaves out the row with the empty fee.
        QTest::newRow("two rows sections repeat every row each")
            << "<!-- rows -->[{{Fee}}]<!-- /rows -->|{{Fee}}|"
               "<!-- rows --><!-- if Fee -->({{Fee|0}})<!-- /if Fee --><!-- /rows -->"
            << "[40][12345678.9][][n/a]|40|(40)(12345679)(n/a)";
        QTest::newRow("a second rows section left open")
            << "<!-- rows -->[{{Fee}}]<!-- /rows --><!-- rows -->({{Fee}})" << "";
    }
    void numberFormatsAndConditionalSections() {
        QFETCH(QString, layout);
        QFETCH(QString, body);
        const std::vector<QStringList> rows{{"40"}, {"12345678.9"}, {""}, {"n/a"}};
        const QMap<QString, QString> values{{"Name", "Li"}, {"Empty", " "}, {"Total", "1e6"}};
        // An empty body marks the layouts that must be refused, so a layout that rightly yields
        // nothing cannot be tested through this table.
        if (body.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(ReportError, FillReportFromRows(layout, {"Fee"}, rows, values));
            return;
        }
        QCOMPARE(FillReportFromRows(layout, {"Fee"}, rows, values).body, body);
    }

    void programLayoutsRender_data() {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("title"); // of the print preview
        // The remark has angle brackets, which would be lost from the page if the value went into
        // the HTML unescaped.
        QTest::newRow("patient card")
            << "Patient.rpt"
            << "Patient" << QStringList{"PatientName", "CaseID", "BirthDate", "Remark"}
            << QStringList{"Mr Sean O'Brien", "100002", "1970-04-01", "Allergic to <nuts>"}
            << "Patient Card of Mr Sean O'Brien - Orvane";
        QTest::newRow("record") << "record.rpt"
                                << "PatientRecords" << QStringList{"PatientName", "CaseID", "DiagDate",
                                                                   "DiseaseName", "herbs",  "Agent"}
                                << QStringList{"Ms Ann Lee",
                                               "100001",
                                               "2026-01-05",
                                               "Bell's Palsy",
                                               "Radix Ginseng 10g, Rhizoma Zingiberis 6g, ",
                                               "7"}
                                << "Patient Record of Ms Ann Lee - Orvane";
    }
    void programLayoutsRender() {
        QFETCH(QString, layout);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, values);
        QFETCH(QString, title);
        TempProgramFolder folder;
        // Uses the program's own layout, copied to where the printing looks for it, so a field in
        // it without a matching column fails this test.
        QFile::copy(programFolderSource() + "/reports/" + layout, folder.file(layout));
        AppSettings.AppDir = folder.path();
        FakeUi ui;
        db::Params row;
        // The values are taken in the order of the columns list, so the two lists of a data row
        // must correspond place by place.
        for (const QString& v : values)
            row.push_back(v);
        QVERIFY(PrintThroughStagingTable({table, columns, {row}, layout, 0, PrintFailure::PrinterNotReady}));
        keepPdf(pdf(), layout);
        // Line breaks and runs of spaces become single spaces, so a value that wraps on the page
        // is still found. The values get the same treatment below, which also drops the space at
        // the end of the herbs.
        const QString text = pdfText(pdf()).simplified();
        for (const QString& v : values)
            QVERIFY2(text.contains(v.simplified()), qPrintable(v + " in " + text));
        // The layout is filled a second time from the row that the print left in the staging
        // table, so this has to come after the printing.
        QCOMPARE(PreviewTitle(FillReport(folder.file(layout), ReportValues()), folder.file(layout)), title);
    }

    void previewTitleWithoutATitleLine() {
        // A plain paragraph does not count as a title, so the name of the layout file without
        // folder and ending is used instead.
        FilledReport r = FillReportFromRows("<p>{{A}}</p>", {"A"}, {{"x"}}, {});
        QCOMPARE(PreviewTitle(r, "/folder/Result.rpt"), QString("Result - Orvane"));
    }

    // The preview opens within the screen's available area, whatever the screen.
    void previewFitsTheScreen_data() {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QRect>("expected");
        const QMargins frame(4, 30, 4, 4);
        // A width of 900 is centred: (1024 - 900) / 2 = 62. The top is 30 for the frame, and the
        // height is 740 - 30 - 4 = 706.
        QTest::newRow("1024 x 768 with a panel below")
            << QRect(0, 0, 1024, 740) << frame << QRect(62, 30, 900, 706);
        QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024) << frame << QRect(190, 30, 900, 990);
        // 900 does not fit, so the width is what the frame leaves, 800 - 4 - 4 = 792, starting at
        // 4. The height is 600 - 34 = 566.
        QTest::newRow("800 x 600: the whole area")
            << QRect(0, 0, 800, 600) << frame << QRect(4, 30, 792, 566);
        // The offsets of the area are carried over: 1280 + 62 = 1342 across and 28 down. Without a
        // frame the full height of 740 is used.
        QTest::newRow("second screen to the right, panel above")
            << QRect(1280, 28, 1024, 740) << QMargins() << QRect(1342, 28, 900, 740);
    }
    void previewFitsTheScreen() {
        QFETCH(QRect, available);
        QFETCH(QMargins, frame);
        QFETCH(QRect, expected);
        const QRect r = PreviewGeometry(available, frame);
        QCOMPARE(r, expected);
        // The window with its frame has to stay inside the area, which also checks the expected
        // rectangles of the data rows themselves.
        QVERIFY(available.contains(r.marginsAdded(frame)));
    }

    void printDiseaseCodeReadsTheKnowledgeBase() {
        TempProgramFolder folder({.demo = "0,1,EUR", .sampleKnowledgeBase = true});
        QFile::copy(programFolderSource() + "/reports/Dcode.RPT", folder.file("Dcode.RPT"));
        FakeUi ui;
        // The windows are registered before the main window loads, and only after the load is the
        // menu item looked up.
        RegisterAllWindows();
        Acup::instance().MDIForm_Load(folder.path());
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(1)); // works with an empty case table too
        QVERIFY(Acup::instance().item("Pdc")->isEnabled());
        // Goes through the menu item as a user would, so its connection to the print is tested as
        // well.
        Acup::instance().item("Pdc")->trigger();
        QVERIFY(ui.messages.empty());
        QVERIFY(ReportControl::lastRun().layout.endsWith("/Dcode.RPT"));
        QCOMPARE(ReportControl::lastRun().destination, 0);
        // A lower bound, so the sample data may gain rows without breaking the test.
        QVERIFY(ReportControl::lastRun().rows >= 30);
        keepPdf(pdf(), "Dcode.RPT");
        const QString text = pdfText(pdf());
        QVERIFY(text.contains("Bell's Palsy"));
        QVERIFY(text.contains("Headache with Dizziness"));
        // A missing layout is reported, not fatal.
        QFile::remove(folder.file("Dcode.RPT"));
        Acup::instance().item("Pdc")->trigger();
        // Only the start is compared, up to the number, which differs from the 20515 of an unknown
        // field.
        QVERIFY(ui.lastText().startsWith("Error #  20504 was generated by Report\r"));
    }

    void clearRecords_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("patientsAfter");
        QTest::addColumn<int>("visitsAfter");
        QTest::addColumn<int>("flagAfter");
        QTest::newRow("yes") << kTwoCases << int(vbYes) << 0 << 0 << 1;
        // The first statement alone, with the semicolon that section() removed put back. SecRec is
        // empty then, and deleting nothing from it must still count as success.
        QTest::newRow("yes, no earlier visits")
            << kTwoCases.section(';', 0, 0) + ";" << int(vbYes) << 0 << 0 << 1;
        QTest::newRow("no") << kTwoCases << int(vbNo) << 2 << 1 << 0;
        // The trigger makes a delete from SecRec fail. It fires for each row deleted, so the
        // fixture needs its one visit for the failure to occur. Both counts must stay as they
        // were, the patients' too, whichever table is cleared first.
        QTest::newRow("failure deletes nothing")
            << kTwoCases +
                   "CREATE TRIGGER keep BEFORE DELETE ON SecRec BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
            << int(vbYes) << 2 << 1 << 0;
    }
    void clearRecords() {
        QFETCH(QString, fixture);
        QFETCH(int, answer);
        QFETCH(int, patientsAfter);
        QFETCH(int, visitsAfter);
        QFETCH(int, flagAfter);
        TempProgramFolder folder({.fixtureSql = {{"his_case.MDB", fixture}}});
        FakeUi ui;
        RegisterAllWindows();
        Acup::instance().MDIForm_Load(folder.path());
        // Queued before the trigger, because the question is asked and answered inside that call.
        ui.answers.push_back(answer);
        Acup::instance().item("clearR")->trigger();
        QCOMPARE(ui.messages[0].text,
                 QStringLiteral("Recommend that should back up the data file at first.\r\r Are "
                                "you sure to delete all case records?"));
        // 36 is vbYesNo, 4, plus vbQuestion, 32.
        QCOMPARE(ui.messages[0].style, 36);
        // Yes was answered and both patients are still there, which is the case only in the
        // failure row, so the error message is expected there alone.
        if (patientsAfter == 2 && answer == vbYes) QVERIFY(ui.lastText().startsWith("Error # "));
        // The program's own open database, so the counts are what its windows would see after the
        // command.
        auto& cases = DataHandles.CaseDb->db();
        QCOMPARE(cases.scalar("SELECT count(*) FROM Patients").toInt(), patientsAfter);
        QCOMPARE(cases.scalar("SELECT count(*) FROM SecRec").toInt(), visitsAfter);
        // The flag has to follow the table: 1 once the cases are gone, 0 when the answer was no or
        // the deletion failed.
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(flagAfter));
    }
};

QTEST_MAIN(TestPrinting)
#include "test_printing.moc"
