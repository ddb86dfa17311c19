// The visit history of a case: its dates, each visit's data and herbs, the charts, the way back
// to the opener, and the prescription of a follow-up visit left as it was.
#include "case_fixture.h"
#include "controls/chameleonButton.h"
#include "records/Old_Form.h"
#include "records/visit_lists.h"
#include "shared/common.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace {
// An empty window that inherits Form's constructors. The tests show it under a real window's name,
// so opening that window needs none of its content.
class StandIn : public Form {
  public:
    using Form::Form;
};

// The factory runs later, when the window is first asked for, so it captures the name and kind by
// value. References to these parameters would dangle by then.
void registerStandIn(const QString& name, Form::Kind kind = Form::Kind::TopLevel) {
    forms::registerForm(name, [name, kind] { return new StandIn(name, kind); });
}

// Puts an ISO date into the form ShowDate gives, so expected dates compare with the list's texts
// without fixing one date format in the tests.
QString iso(const char* date) {
    return ShowDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
}

// Reads the grid from row 1, because row 0 holds the headings, and joins columns 1 and 2. A cell
// without an item reads as empty text, so a grid with no herbs, which still has one blank row,
// gives a single "|".
QStringList gridRows(const QTableWidget* g) {
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r) {
        const QString a = g->item(r, 1) ? g->item(r, 1)->text() : QString();
        const QString b = g->item(r, 2) ? g->item(r, 2)->text() : QString();
        out << a + "|" + b;
    }
    return out;
}

// The window takes no case number as an argument; it is handed over in CurrentCase, so it has to
// be set before the window is fetched and shown. The reference is good only while the window stays
// loaded.
Old_Form& openHistory(const QString& caseId) {
    CurrentCase.CurCaseId = caseId;
    Old_Form& f = forms::get<Old_Form>();
    f.Show(0);
    return f;
}

// Picks a date as a user would. Setting the index from code does not count as a user's choice for
// QComboBox, and setting the index it already has signals nothing, so the handler is called
// directly. That way choosing item 0 right after opening also runs it.
void choose(Old_Form& f, int k) {
    f.Combo1->setCurrentIndex(k);
    f.Combo1_Click();
}
} // namespace

// Each test opens its own case folder and drives Old_Form through its public widgets. The results
// are read from the widgets and from the shared records CurrentCase, CurrentPrescription and
// ExpertState, which the window fills as a visit is shown.
class TestVisitHistory : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        resetProgram();
        forms::unregisterForm("Sec_diag_Form");
        forms::unregisterForm("PrescriptionPic");
        forms::unregisterForm("Inqu_Form");
    }

    // The herb list decides how many pairs there are. The expected texts join code and dosage with
    // a space, so a herb with no dosage ends in a bare space, as in "H2 ".
    void herbsPairWithDosagesByPosition_data() {
        QTest::addColumn<QString>("herbs");
        QTest::addColumn<QString>("dosages");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("as many dosages as herbs") << "H1,H2,H3"
                                                  << "10,6,3" << QStringList{"H1 10", "H2 6", "H3 3"};
        QTest::newRow("no dosages") << "H1,H2"
                                    << "" << QStringList{"H1 ", "H2 "};
        QTest::newRow("fewer dosages") << "H1,H2,H3"
                                       << "10" << QStringList{"H1 10", "H2 ", "H3 "};
        // The dosage 6 has no herb at its position and is dropped, not given a pair with an empty
        // code.
        QTest::newRow("more dosages") << "H1"
                                      << "10,6" << QStringList{"H1 10"};
        // Splitting an empty string in Qt yields one empty part, so an empty herb list needs care
        // to give no pair at all, even when a dosage is present.
        QTest::newRow("no herbs") << ""
                                  << "10" << QStringList{};
    }
    void herbsPairWithDosagesByPosition() {
        QFETCH(QString, herbs);
        QFETCH(QString, dosages);
        QFETCH(QStringList, pairs);
        QStringList got;
        for (const HerbDose& h : PairHerbsWithDosages(herbs, dosages))
            got << h.code + " " + h.dosage;
        QCOMPARE(got, pairs);
    }

    void herbLineAndDoses_data() {
        QTest::addColumn<QString>("herbs");
        QTest::addColumn<QString>("dosages");
        QTest::addColumn<QString>("line");
        QTest::newRow("two herbs") << "H1,H2"
                                   << "10,6"
                                   << "Name H1 10g, Name H2 6g, ";
        // Where the dosage is missing, the space and the "g" go with it: H2 reads "Name H2, " and
        // not "Name H2 g, ". The separator also follows the last herb.
        QTest::newRow("a herb without dosage") << "H1,H2"
                                               << "10"
                                               << "Name H1 10g, Name H2, ";
        QTest::newRow("no herbs") << ""
                                  << ""
                                  << "";
    }
    void herbLineAndDoses() {
        QFETCH(QString, herbs);
        QFETCH(QString, dosages);
        QFETCH(QString, line);
        // The name lookup is passed in as a function, so the line is tested without a knowledge
        // base.
        QCOMPARE(HerbLine(herbs, dosages, [](const QString& code) { return "Name " + code; }), line);
        // A number that is not negative gets a leading space where the minus sign would stand: 3
        // gives " 3", while -2 gives "-2". The expected doses in showsEachVisit rely on this.
        QCOMPARE(DosesText(3), QString(" 3"));
        QCOMPARE(DosesText(0), QString(" 0"));
        QCOMPARE(DosesText(-2), QString("-2"));
    }

    void showsEachVisit_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<int>("item");
        QTest::addColumn<QStringList>("boxes"); // disease, points, ear points, mark, doses
        QTest::addColumn<QStringList>("herbs"); // name|dosage per grid row
        QTest::addColumn<bool>("pointChart");
        QTest::addColumn<bool>("earChart");
        QTest::addColumn<QString>("herbCodes"); // CurHerbs afterwards
        // A latest visit with herbs but no dosages, and an earlier one whose lists are all Null.
        const QString nullLists =
            "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pointers, "
            "Earpoints, Herbs, Dosage, Agent, Pmark) VALUES ('100007', 'Kim', 'Park', 'Female', 'Cough', "
            "'2026-05-05', 'LU7,LI4', 'MA-L1', 'H001,H002', NULL, 2, '1');"
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100007', 'Cough', "
            "'2026-04-04', '0');";
        // The expected lists run from newest to oldest: item 0 is the visit in the Patients row,
        // and the later items come from SecRec.
        const QStringList kim{iso("2026-05-05"), iso("2026-04-04")};
        const QStringList ann{iso("2026-03-10"), iso("2025-12-01"), iso("2025-11-20")};
        QTest::newRow("latest visit, Latin names, unknown code as code")
            << "0"
            << ""
            << "100001" << ann << 0 << QStringList{"Headache", "LI4,GB20", "MA-H1", "3", " 3"}
            << QStringList{"Radix Ginseng|10", "Radix Astragali|6", "HX99|3"} << true << true
            << "H001,H002,HX99";
        // The same visit as the row before, with only the herb name setting changed. The names
        // switch, but HX99 shows as its code under both settings, and the stored codes stay the
        // same.
        QTest::newRow("latest visit, Pin Yin names")
            << "1"
            << ""
            << "100001" << ann << 0 << QStringList{"Headache", "LI4,GB20", "MA-H1", "3", " 3"}
            << QStringList{"Ren Shen|10", "Huang Qi|6", "HX99|3"} << true << true << "H001,H002,HX99";
        // This visit has body points but no ear points, so just the first chart button is enabled.
        QTest::newRow("first earlier visit")
            << "0"
            << ""
            << "100001" << ann << 1 << QStringList{"Migraine", "GB20", "", "2", " 5"}
            << QStringList{"Rhizoma Atractylodis Macrocephalae|12", "Poria|9"} << true << false
            << "H003,H004";
        // The second herb has no dosage at its position, so its cell is blank. Null doses read as
        // " 0".
        QTest::newRow("second earlier visit, dosage list short, Null doses")
            << "0"
            << ""
            << "100001" << ann << 2 << QStringList{"Headache", "LI4", "MA-H1,MA-H2", "3", " 0"}
            << QStringList{"Radix Glycyrrhizae|7", "Radix Ginseng|"} << true << true << "H005,H001";
        // Item 1 is chosen after the window has opened on a fuller visit, so any text, herb or
        // enabled button left over from item 0 would show up here.
        QTest::newRow("earlier visit with Null columns after a full one")
            << "0"
            << ""
            << "100004" << QStringList{iso("2026-04-01"), iso("2025-11-11")} << 1
            << QStringList{"Migraine", "", "", "2", " 0"} << QStringList{"|"} << false << false << "";
        QTest::newRow("no earlier visit")
            << "0"
            << ""
            << "100005" << QStringList{iso("2026-02-02")} << 0 << QStringList{"Headache", "", "", "4", " 0"}
            << QStringList{"|"} << false << false << "";
        QTest::newRow("herbs without dosages")
            << "0" << nullLists << "100007" << kim << 0 << QStringList{"Cough", "LU7,LI4", "MA-L1", "1", " 2"}
            << QStringList{"Radix Ginseng|", "Radix Astragali|"} << true << true << "H001,H002";
        // The same check for lists that are Null in the database: LU7,LI4 and both herbs of the
        // latest visit must disappear, and CurHerbs must end up empty.
        QTest::newRow("Null lists after a visit with points and herbs")
            << "0" << nullLists << "100007" << kim << 1 << QStringList{"Cough", "", "", "0", " 0"}
            << QStringList{"|"} << false << false << "";
    }
    // Opens the case, checks the date list, then chooses one visit and compares the boxes, the
    // grid, the chart buttons and the shared prescription.
    void showsEachVisit() {
        QFETCH(QString, herbName);
        QFETCH(QString, extraSql);
        QFETCH(QString, caseId);
        QFETCH(QStringList, dates);
        QFETCH(int, item);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, herbs);
        QFETCH(bool, pointChart);
        QFETCH(bool, earChart);
        QFETCH(QString, herbCodes);
        auto folder = openCaseFolder(kCaseFixture + extraSql, herbName);
        FakeUi ui;
        Old_Form& f = openHistory(caseId);
        QCOMPARE(f.caption(), QString("Diagnosis History "));
        QStringList shownDates;
        for (int i = 0; i < f.Combo1->count(); ++i)
            shownDates << f.Combo1->itemText(i);
        QCOMPARE(shownDates, dates);
        QCOMPARE(f.Combo1->currentIndex(), 0); // opens on the latest visit
        choose(f, item);
        QCOMPARE((QStringList{f.Text4->text(), f.Text1->toPlainText(), f.Text2->toPlainText(),
                              f.Text3->text(), f.Text5->text()}),
                 boxes);
        QCOMPARE(gridRows(f.l_Grid), herbs);
        QCOMPARE(f.l_Grid->item(0, 1)->text(), QString("Herb"));
        QCOMPARE(f.l_Grid->item(0, 2)->text(), QString("Dosage(g)"));
        QCOMPARE(f.Command1->isEnabled(), pointChart);
        QCOMPARE(f.Command2->isEnabled(), earChart);
        QCOMPARE(CurrentCase.CurCaseId, caseId);
        // Filling the grid means splitting the list into single codes. The stored string must come
        // through that whole, since it holds the codes while the slots hold names.
        QCOMPARE(CurrentPrescription.CurHerbs, herbCodes); // the whole list, after the split
        // Visits without herbs are left out, as they have no first herb to compare. The slots
        // count from 1, and slot 1 holds the name shown in the grid, such as "Radix Ginseng", not
        // H001.
        if (herbs != QStringList{"|"}) {
            QCOMPARE(ExpertState.ListItemCount, qint16(herbs.size()));
            QCOMPARE(CurrentPrescription.PrescriptionHerbs[1], herbs[0].section('|', 0, 0));
        }
        QVERIFY(ui.messages.empty());
    }

    void unknownCaseSaysSoAndStaysEmpty() {
        auto folder = openCaseFolder();
        FakeUi ui;
        Old_Form& f = openHistory("999999");
        QCOMPARE(ui.texts(), QStringList{"Can not find the record!"});
        QCOMPARE(ui.messages[0].style, 64);
        QCOMPARE(f.Combo1->count(), 0);
        QVERIFY(f.Text4->text().isEmpty());
        // The heading row and one blank row remain when nothing is found.
        QCOMPARE(f.l_Grid->rowCount(), 2);
        QVERIFY(!f.Command1->isEnabled() && !f.Command2->isEnabled());
    }

    void dateWithoutItsEarlierVisitShowsNothing() {
        auto folder = openCaseFolder();
        FakeUi ui;
        Old_Form& f = openHistory("100001");
        // The row goes after the window has listed its dates, so the list still offers a visit
        // that the database no longer has. Deleting before opening would leave no third date to
        // choose.
        DataHandles.CaseDb->db().execute("DELETE FROM SecRec WHERE CaseID = '100001'");
        choose(f, 2);
        QCOMPARE((QStringList{f.Text4->text(), f.Text1->toPlainText(), f.Text2->toPlainText(),
                              f.Text3->text(), f.Text5->text()}),
                 QStringList(5, QString()));
        // The latest visit was on display until now, so blank boxes and a blank row show that it
        // was cleared and not left standing under the wrong date.
        QCOMPARE(gridRows(f.l_Grid), QStringList{"|"});
        QVERIFY(!f.Command1->isEnabled() && !f.Command2->isEnabled());
        QVERIFY(ui.messages.empty());
    }

    void chartsGetTheShownPoints() {
        auto folder = openCaseFolder();
        FakeUi ui;
        registerStandIn("PrescriptionPic");
        QStringList seen;
        // Runs while the chart window is being shown and notes what that window would find in the
        // shared state: the mode, then the codes from slot 1 up to the count. Mode 1 reads the
        // body points, otherwise the ear points are read.
        auto record = [&seen](Form&) {
            const auto& p = CurrentPrescription;
            QStringList codes;
            if (WindowSelectors.ChartMode == 1)
                for (int i = 1; i <= p.PrescriptionPointCount; ++i)
                    codes << p.PrescriptionPoints[size_t(i)];
            else
                for (int i = 1; i <= p.PrescriptionEarPointCount; ++i)
                    codes << p.PrescriptionEarPoints[size_t(i)];
            seen << QString::number(WindowSelectors.ChartMode) + ":" + codes.join(' ');
        };
        // Registered once for each of the two showings below.
        ui.onModal("PrescriptionPic", record);
        ui.onModal("PrescriptionPic", record);
        Old_Form& f = openHistory("100001");
        f.Command1->Click(); // two body points, in their stored order
        // The latest visit has a single ear point; this one has MA-H1 and MA-H2, so their order is
        // checked too.
        choose(f, 2);
        f.Command2->Click();
        QCOMPARE(seen, (QStringList{"1:LI4 GB20", "2:MA-H1 MA-H2"}));
        QCOMPARE(ui.modalShown, (QStringList{"PrescriptionPic", "PrescriptionPic"}));
    }

    // The lists hold more entries than the shared records have room for: 45 herbs and 45 ear
    // points against 40 slots, 70 body points against 60. The surplus must be cut off without a
    // message.
    void overlongListsStayWithinTheSlots() {
        QStringList herbs, dosages, points, ears;
        for (int i = 1; i <= 45; ++i)
            herbs << QString("HX%1").arg(i);
        dosages << "1"
                << "2"
                << "3";
        for (int i = 1; i <= 70; ++i)
            points << QString("P%1").arg(i);
        for (int i = 1; i <= 45; ++i)
            ears << QString("MA-%1").arg(i);
        const QString fixture =
            QString(
                "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pointers, "
                "Earpoints, Herbs, Dosage, Pmark) VALUES ('100001', 'Ann', 'Lee', 'Female', 'Cough', "
                "'2026-01-01', '%1', '%2', '%3', '%4', '1');")
                .arg(points.join(','), ears.join(','), herbs.join(','), dosages.join(','));
        auto folder = openCaseFolder(fixture);
        FakeUi ui;
        registerStandIn("PrescriptionPic");
        Old_Form& f = openHistory("100001");
        // The grid is not bound by the slots: 45 herbs and the heading row make 46 rows, while
        // ListItemCount below stops at 40.
        QCOMPARE(f.l_Grid->rowCount(), 46);
        QCOMPARE(f.l_Grid->item(3, 2)->text(), QString("3"));
        // Three dosages were given, so row 3 is the last with one and row 4 is blank.
        QCOMPARE(f.l_Grid->item(4, 2)->text(), QString(""));
        QCOMPARE(f.l_Grid->item(45, 1)->text(), QString("HX45"));
        QCOMPARE(CurrentPrescription.PrescriptionHerbs[40], QString("HX40"));
        QCOMPARE(ExpertState.ListItemCount, qint16(40));
        f.Command1_Click();
        QCOMPARE(CurrentPrescription.PrescriptionPointCount, qint16(60));
        QCOMPARE(CurrentPrescription.PrescriptionPoints[60], QString("P60"));
        f.Command2_Click();
        QCOMPARE(CurrentPrescription.PrescriptionEarPointCount, qint16(40));
        QVERIFY(ui.messages.empty());
    }

    void followUpPrescriptionIsLeftAsItWas_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Exit") << false;
        QTest::newRow("title-bar close") << true;
    }
    // Showing an old visit writes to the same shared records that the follow-up visit is using.
    // Closing the history, by either way out, has to put them back.
    void followUpPrescriptionIsLeftAsItWas() {
        QFETCH(bool, titleBar);
        auto folder = openCaseFolder();
        FakeUi ui;
        registerStandIn("Sec_diag_Form", Form::Kind::MdiChild);
        registerStandIn("PrescriptionPic");
        Form* followUp = forms::getByName("Sec_diag_Form");
        // The follow-up visit has its own prescription under way.
        auto& p = CurrentPrescription;
        // These values differ from those of case 100001, so anything the history leaves behind is
        // noticed.
        p.CurBodyPoints = "PC6";
        p.CurEarPoints = "MA-X";
        p.CurHerbs = "H009";
        p.CurDosages = "15";
        p.PrescriptionHerbs[1] = "Herba Menthae";
        p.PrescriptionDosages[1] = "15";
        p.PrescriptionPoints[1] = "PC6";
        p.PrescriptionPointCount = 1;
        CurrentCase.CurPmark = "";
        CurrentCase.CurAgent = 0;
        // A copy, not a reference: p is the live record and changes as soon as the history opens.
        const CurrentPrescriptionRec before = p;
        // Hidden first, so that finding it shown at the end proves the history window brought it
        // back.
        followUp->Hide();
        Old_Form& f = openHistory("100001");
        choose(f, 1);
        // Preparing the chart overwrites the point slots and their count as well, so those have to
        // be restored too.
        f.Command1_Click();
        // Proves the shared record really was overwritten. Without this, the comparisons after
        // closing would also pass if the history had never touched it.
        QCOMPARE(CurrentPrescription.CurHerbs, QString("H003,H004")); // while it is shown
        if (titleBar)
            f.close();
        else
            f.Command3->Click();
        QVERIFY(!forms::isLoaded("Old_Form"));
        QVERIFY(followUp->isShown());
        QCOMPARE(p.CurHerbs, before.CurHerbs);
        QCOMPARE(p.CurDosages, before.CurDosages);
        QCOMPARE(p.CurBodyPoints, before.CurBodyPoints);
        QCOMPARE(p.CurEarPoints, before.CurEarPoints);
        QCOMPARE(p.PrescriptionHerbs, before.PrescriptionHerbs);
        QCOMPARE(p.PrescriptionDosages, before.PrescriptionDosages);
        QCOMPARE(p.PrescriptionPoints, before.PrescriptionPoints);
        QCOMPARE(p.PrescriptionPointCount, qint16(1));
        // The visit shown had the mark 2 and 5 doses, so the blank mark and the zero are restored
        // values.
        QCOMPARE(CurrentCase.CurPmark, QString(""));
        QCOMPARE(CurrentCase.CurAgent, qint16(0));
        QCOMPARE(CurrentCase.HistoryFromInquiry, qint16(0));
    }
};

// Supplies a main that creates a QApplication, which the widgets need. The class is declared in a
// source file, so its generated moc code is included below it.
QTEST_MAIN(TestVisitHistory)
#include "test_visit_history.moc"
