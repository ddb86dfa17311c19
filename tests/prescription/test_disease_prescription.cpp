// The disease prescription window: its load, the treatment history with its marks, ear points and
// herbal hand-over, the Auricular box and the Ear button, the grid's clicks, point insertion, the
// routes of Expert, Herb, OK and Cancel, and the print of the point list.
#include "controls/chameleonButton.h"
#include "prescription/Addpoint.h"
#include "prescription/F_Pres_form.h"
#include "prescription/L_Pres_form.h"
#include "prescription/point_grid.h"
#include "prescription_fixture.h"
#include "shared/main_menus.h"
#include "shared/text_entry.h"
#include "shell/windows_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {
using StandIn = RecordingStandIn;

const QStringList kOtherWindows{"Expert", "L_Pres_form", "Comp_Form",    "Herb",
                                "grph",   "record",      "Sec_diag_Form"};

// The data rows as "mark|code"; the grid must end with its one blank row.
QStringList rows(F_Pres_form& w) {
    PrescriptionPointGrid& g = w.grid();
    QStringList out;
    // Row 0 is the header and the last row is the blank one, so the data lies in rows 1 to Rows()
    // - 2. With four points Rows() is 6 and the loop visits rows 1 to 4.
    for (int r = 1; r < g.Rows() - 1; ++r)
        out << g.mark(r) + "|" + g.code(r);
    // QCOMPARE cannot be used in a function that returns a value, so a filled last row adds an
    // extra entry instead. The caller's comparison then fails and shows this text.
    for (int c = 0; c < 4; ++c)
        if (!g.TextMatrix(g.Rows() - 1, c).isEmpty()) out << "no blank last row";
    return out;
}

// Same "mark|code" form as rows(), but a row is kept by what the grid says of its kind, not by its
// code. An ear point filed as a body row would therefore be missing here.
QStringList earRows(F_Pres_form& w) {
    QStringList out;
    for (int r = 1; r < w.grid().Rows() - 1; ++r)
        if (w.grid().isEarRow(r)) out << w.grid().mark(r) + "|" + w.grid().code(r);
    return out;
}

// Stands for the user's pick. The handler is called directly, so the grid is rebuilt even when the
// entry is already the current one, as the newest entry is right after the load.
void choose(F_Pres_form& w, int entry) {
    w.Combo1->setCurrentIndex(entry);
    w.Combo1_Click();
}

// Looks with findLoaded, because getByName would create a registered window that is not loaded yet
// and so change what is being checked. A window that is loaded but hidden is left out, which is
// how the tests tell a window that was put aside from one that was opened.
QStringList visibleStandIns() {
    QStringList out;
    for (const QString& name : kOtherWindows)
        if (Form* f = forms::findLoaded(name); f && f->isShown()) out << name;
    return out;
}
} // namespace

class TestDiseasePrescription : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Held by pointer, like the folder, so that init builds a fresh one for each test and cleanup
    // decides when it goes. Tests read the caught messages from it and plant callbacks that act in
    // place of the user while a modal window is up.
    std::unique_ptr<FakeUi> ui;

    // Sets the case and the disease before asking for the window, because forms::get runs the
    // load, and the load reads that state. Changing CurrentCase afterwards would not alter the
    // grid already built. Show(0) is the modeless show, so the call returns and the test can go on
    // driving the window.
    F_Pres_form& open(const QString& caseId, const QString& disease, const QString& sex = "Female",
                      int followUp = 0) {
        PresFixture::chooseDisease(caseId, disease, sex, followUp);
        F_Pres_form& w = forms::get<F_Pres_form>();
        w.Show(0);
        return w;
    }

  private slots:
    void init() {
        // Stands in before the stores open and the windows load, so a message raised on the way is
        // caught rather than shown.
        ui = std::make_unique<FakeUi>();
        folder = PresFixture::openFolder();
        RegisterWindow<F_Pres_form>();
        RegisterWindow<Addpoint>();
        for (const QString& name : kOtherWindows)
            forms::registerForm(name, [name] { return new StandIn(name); });
        StandIn::loads().clear();
    }
    void cleanup() {
        // The program is reset while the folder still exists, since the stores opened in init lie
        // in it. The fake user interface also stays until the windows have been dealt with.
        resetProgram();
        for (const QString& name : kOtherWindows)
            forms::unregisterForm(name);
        ui.reset();
        folder.reset();
    }

    // --- Load and the treatment history -------------------------------------------------------

    void loadShowsTheDiseaseAndThePatient_data() {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("label");
        QTest::newRow("Male") << "Male"
                              << "Prescription for Mr Ann Lee";
        QTest::newRow("Female") << "Female"
                                << "Prescription for Ms Ann Lee";
        // A case without a sex gets the same form of address as a female patient; only "Male"
        // gives "Mr".
        QTest::newRow("not given") << ""
                                   << "Prescription for Ms Ann Lee";
    }
    void loadShowsTheDiseaseAndThePatient() {
        QFETCH(QString, sex);
        QFETCH(QString, label);
        // Case 100006 has no row in Patients or SecRec, so the load finds no earlier treatment and
        // leaves the list empty and hidden.
        F_Pres_form& w = open("100006", "Headache", sex);
        QCOMPARE(w.caption(), QString("Make Prescription"));
        QCOMPARE(w.Label2->text(), label);
        QCOMPARE(rows(w), (QStringList{"|DU20", "|GB20", "|LI4", "|EX1"}));
        // Row 3 is LI4. Column 2 holds the location and column 3 the function, and both texts
        // carry a leading space in the grid, so the table's "Hand" is expected as " Hand".
        QCOMPARE(w.grid().TextMatrix(3, 2), QString(" Hand"));
        QCOMPARE(w.grid().TextMatrix(3, 3), QString(" Pain"));
        QCOMPARE(w.grid().columnWidths(), (GridWidths{320, 530, 4420, 5030}));
        QCOMPARE(w.grid().Row(), 1);
        // A new case has no earlier treatment: no list.
        QCOMPARE(w.Combo1->count(), 0);
        QVERIFY(w.Combo1->isHidden() && w.Label1->isHidden());
        // After the load the shared count holds the number of body points, four for Headache.
        // Other actions of the window reuse the same field for their own counts.
        QCOMPARE(int(ExpertState.ListItemCount), 4);
        QVERIFY(ui->messages.empty());
    }

    // The entries are the earlier visits for the disease, then the latest visit if it was for the
    // same disease, then the new treatment. Case 100001 has two Headache visits in SecRec and one
    // in Patients, which gives four. The body and ear columns hold the grid expected after
    // choosing the zero-based entry: the disease's points in their stored order, marked where the
    // visit used them, followed by the visit's other points.
    void history_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("disease");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("body");
        QTest::addColumn<QStringList>("ear");
        const QStringList four{" 1", " 2", " 3", " 4"};
        const QStringList three{" 1", " 2", " 3"};
        QTest::newRow("first earlier visit")
            << "100001"
            << "Headache" << four << true << 0 << QStringList{"|DU20", "**|GB20", "|LI4", "|EX1"}
            << QStringList{"|MA-TF4", "**|MA-IC1"};
        // The visit stored "DU20,EX9". DU20 is marked in its place, while EX9 is not among the
        // disease's points and is appended with a mark, although the point table does not know it
        // either. The Migraine visit of 2025-12-24 lies between the two Headache visits but takes
        // no entry.
        QTest::newRow("a point outside the stored prescription")
            << "100001"
            << "Headache" << four << true << 1 << QStringList{"**|DU20", "|GB20", "|LI4", "|EX1", "**|EX9"}
            << QStringList{"|MA-TF4", "|MA-IC1"};
        QTest::newRow("the latest visit")
            << "100001"
            << "Headache" << four << true << 2 << QStringList{"|DU20", "|GB20", "**|LI4", "|EX1", "**|HT7"}
            << QStringList{"**|MA-TF4", "|MA-IC1", "**|MA-IC2"};
        QTest::newRow("the new treatment")
            << "100001"
            << "Headache" << four << true << 3 << QStringList{"|DU20", "|GB20", "|LI4", "|EX1"}
            << QStringList{"|MA-TF4", "|MA-IC1"};
        // The latest visit was for Cough, so it takes no entry: two earlier visits and the new
        // treatment make three. The visit stored "LI4,DU20", yet the rows keep the order of the
        // disease's points.
        QTest::newRow("latest visit for another disease")
            << "100002"
            << "Headache" << three << true << 1 << QStringList{"**|DU20", "|GB20", "**|LI4", "|EX1"}
            << QStringList{"|MA-TF4", "|MA-IC1"};
        // This visit is the last of the case's rows in SecRec but has the earliest date, so it
        // must come out as entry 0: the list goes by date and not by the order of saving.
        QTest::newRow("earliest of three, saved last")
            << "100003"
            << "Headache" << four << true << 0 << QStringList{"|DU20", "|GB20", "**|LI4", "|EX1"}
            << QStringList{"|MA-TF4", "|MA-IC1", "**|MA-IC2", "**|MA-SC5"};
        // Two visits share the date 2026-01-05. The one saved first, with GB20, has to come before
        // the one with DU20, so equal dates keep the order of saving.
        QTest::newRow("two visits on one date: the first")
            << "100003"
            << "Headache" << four << true << 1 << QStringList{"|DU20", "**|GB20", "|LI4", "|EX1"}
            << QStringList{"|MA-TF4", "**|MA-IC1"};
        QTest::newRow("two visits on one date: the second")
            << "100003"
            << "Headache" << four << true << 2 << QStringList{"**|DU20", "|GB20", "|LI4", "|EX1"}
            << QStringList{"**|MA-TF4", "|MA-IC1"};
        // The latest visit has Null body points. The list is still filled with three entries but
        // stays hidden, so nothing can be chosen and the grid remains that of the new treatment.
        QTest::newRow("latest visit without body points: no list")
            << "100004"
            << "Headache" << three << false << 2 << QStringList{"|DU20", "|GB20", "|LI4", "|EX1"}
            << QStringList{"|MA-TF4", "|MA-IC1"};
        // GB20 is no point of this disease, so it follows GB14 and ST2 with a mark. The
        // apostrophes in the case number and the disease name must pass through the queries
        // unharmed for the visit to be found.
        QTest::newRow("apostrophes: earlier visit")
            << "10'05"
            << "Bell's Palsy" << three << true << 0 << QStringList{"|GB14", "**|ST2", "**|GB20"}
            << QStringList{"|MA-IC2", "**|MA-SC5"};
        QTest::newRow("apostrophes: latest visit")
            << "10'05"
            << "Bell's Palsy" << three << true << 1 << QStringList{"**|GB14", "|ST2"}
            << QStringList{"**|MA-IC2"};
    }
    void history() {
        QFETCH(QString, caseId);
        QFETCH(QString, disease);
        QFETCH(QStringList, entries);
        QFETCH(bool, shown);
        QFETCH(int, entry);
        QFETCH(QStringList, body);
        QFETCH(QStringList, ear);
        F_Pres_form& w = open(caseId, disease);
        QCOMPARE(itemTexts(w.Combo1), entries);
        QCOMPARE(!w.Combo1->isHidden(), shown);
        QCOMPARE(!w.Label1->isHidden(), shown);
        QCOMPARE(w.Label1->text(), QString("Treatment times:"));
        // The load selects the new treatment: the stored prescription unmarked.
        QCOMPARE(w.Combo1->currentIndex(), entries.size() - 1);
        for (const QString& row : rows(w))
            QVERIFY(row.startsWith('|'));
        // With the list hidden there is no entry to choose, and the expected rows are then those
        // the load produced.
        if (shown) choose(w, entry);
        QCOMPARE(rows(w), body);
        // Marks made by hand go when another entry is chosen.
        w.grid().click(1, 0);
        w.Check1->setChecked(true);
        QCOMPARE(earRows(w), ear);
        // The shared count must follow the ear rows in the grid, including those appended because
        // the visit used a point outside the disease's list. For entry 2 of case 100001 that is
        // three.
        QCOMPARE(int(CurrentPrescription.PrescriptionEarPointCount), ear.size());
        QCOMPARE(w.grid().columnWidths(), kEarGridWidths);
        w.Check1->setChecked(false);
        QCOMPARE(earRows(w), QStringList{});
        QCOMPARE(rows(w).size(), body.size());
        if (shown) {
            // Choosing the same entry again has to rebuild the grid and thereby drop the mark
            // flipped by hand.
            choose(w, entry);
            QCOMPARE(rows(w), body);
            // Choosing an entry unticks the box and takes the ear rows away.
            w.Check1->setChecked(true);
            choose(w, entries.size() - 1);
            QVERIFY(!w.Check1->isChecked());
            QCOMPARE(earRows(w), QStringList{});
        }
        QVERIFY(ui->messages.empty());
    }

    // The visits of the disease are found however they spell its name, regardless of case; a name
    // that differs otherwise (an accent left out) is another disease.
    void historyOfADiseaseSpeltInOtherCases_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("firstEntry");
        QTest::newRow("as the knowledge base spells it")
            << "Ménière" << QStringList{" 1", " 2", " 3", " 4"} << QStringList{"**|GB20"};
        QTest::newRow("in capitals") << "MÉNIÈRE" << QStringList{" 1", " 2", " 3", " 4"}
                                     << QStringList{"**|GB20"};
        QTest::newRow("without accents") << "Meniere" << QStringList{" 1", " 2"} << QStringList{"**|ST36"};
    }
    void historyOfADiseaseSpeltInOtherCases() {
        QFETCH(QString, chosen);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, firstEntry);
        // Three spellings differ only in case and belong together, so choosing "Ménière" or
        // "MÉNIÈRE" gives two earlier visits, the latest one and the new treatment. "Meniere"
        // matches a single earlier visit, which with the new treatment makes two entries. The
        // disease is not in the fixture's list, so no stored points are set and the grid shows
        // just the points of the visit.
        DataHandles.CaseDb->db().execScript(
            "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pointers, Pmark) "
            "VALUES ('100007', 'Eva', 'Roth', 'Female', 'MÉNIÈRE', '2026-03-10', 'SJ17', '2');"
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pointers, Pmark) VALUES "
            "('100007', 'Ménière', '2025-11-20', 'GB20', '2'), ('100007', 'Meniere', '2025-12-01', 'ST36', "
            "'2'), "
            "('100007', 'mÉnière', '2026-01-05', 'SJ21', '3');");
        F_Pres_form& w = open("100007", chosen);
        QCOMPARE(itemTexts(w.Combo1), entries);
        choose(w, 0);
        QCOMPARE(rows(w), firstEntry);
        QVERIFY(ui->messages.empty());
    }

    void herbalHandOver_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("disease");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<QString>("herbs");
        QTest::addColumn<QString>("dosages");
        QTest::newRow("earlier visit with a syndrome") << "100001"
                                                       << "Headache" << 0 << "Wind Cold"
                                                       << "H1"
                                                       << "9";
        // This visit did store the herb H2 with dosage 5, but its syndrome is Null. Without a
        // syndrome nothing is handed over, neither the herbs nor the dosages.
        QTest::newRow("earlier visit without a syndrome") << "100001"
                                                          << "Headache" << 1 << ""
                                                          << ""
                                                          << "";
        QTest::newRow("the latest visit") << "100001"
                                          << "Headache" << 2 << "Liver Yang"
                                          << "H1,H3"
                                          << "10,6";
        QTest::newRow("the new treatment") << "100001"
                                           << "Headache" << 3 << ""
                                           << ""
                                           << "";
        QTest::newRow("empty syndrome, no herbs") << "10'05"
                                                  << "Bell's Palsy" << 1 << ""
                                                  << ""
                                                  << "";
        QTest::newRow("apostrophes") << "10'05"
                                     << "Bell's Palsy" << 0 << "Wind Attack"
                                     << "H2"
                                     << "4";
        // An entry of -1 means that the test makes no choice. Here the latest visit has no body
        // points, so the list is hidden and the diagnosis planted by the test has to survive the
        // button.
        QTest::newRow("list hidden: the diagnosis stays") << "100004"
                                                          << "Headache" << -1 << "kept"
                                                          << ""
                                                          << "";
    }
    void herbalHandOver() {
        QFETCH(QString, caseId);
        QFETCH(QString, disease);
        QFETCH(int, entry);
        QFETCH(QString, diagnosis);
        QFETCH(QString, herbs);
        QFETCH(QString, dosages);
        F_Pres_form& w = open(caseId, disease);
        if (entry >= 0) choose(w, entry);
        auto& p = CurrentPrescription;
        // Planted after the load and the choice of an entry, so whatever differs later was written
        // by the Herb button. The "stale" texts must be replaced even when the chosen treatment
        // has nothing to hand over.
        ExpertState.CurrentDiagnosis = "kept";
        p.PrevVisitHerbsA = p.PrevVisitDosagesB = "stale";
        p.PrescriptionSource = 1;
        emit w.Command1->Click();
        QVERIFY(ui->messages.empty());
        QCOMPARE(visibleStandIns(), QStringList{"Herb"});
        QVERIFY(!w.isShown() && forms::isLoaded<F_Pres_form>());
        QCOMPARE(ExpertState.CurrentDiagnosis, diagnosis);
        // Both copies of the earlier visit's herbs and dosages must be written, although the test
        // planted a stale text in one of each pair only.
        QCOMPARE((QStringList{p.PrevVisitHerbsA, p.PrevVisitHerbsB}), (QStringList{herbs, herbs}));
        QCOMPARE((QStringList{p.PrevVisitDosagesA, p.PrevVisitDosagesB}), (QStringList{dosages, dosages}));
        QCOMPARE(int(p.HerbPrescriptionAccepted), 1);
        QCOMPARE(int(p.PrescriptionSource), 0);
        // The disease's syndromes in table order.
        const QStringList syndromes =
            disease == "Headache" ? QStringList{"Wind Cold", "Liver Yang"} : QStringList{"Wind Attack"};
        // The syndrome slots count from 1 to 10, and the unused ones must be empty. For Headache
        // slots 1 and 2 are filled and slots 3 to 10 are blank, so the index into the zero-based
        // list is one lower.
        for (int i = 1; i <= 10; ++i)
            QCOMPARE(p.DiseaseSyndromes[i], i <= syndromes.size() ? syndromes[i - 1] : QString());
        QCOMPARE(int(ExpertState.ListItemCount), syndromes.size());
        QCOMPARE(w.countsLab->text(), QString::number(syndromes.size()));
    }

    void herbWithoutHerbalPrescription() {
        F_Pres_form& w = open("100006", "Added");
        emit w.Command1->Click();
        QCOMPARE(ui->texts(), QStringList{"This disease you added has no herbal prescription!"});
        QCOMPARE(ui->messages[0].style, 64);
        QCOMPARE(int(CurrentPrescription.HerbPrescriptionAccepted), 0);
        QVERIFY(w.isShown());
        QVERIFY(StandIn::loads().isEmpty());
    }

    void anotherEntryDropsTheAcceptedHerbs() {
        F_Pres_form& w = open("100001", "Headache");
        choose(w, 0);
        emit w.Command1->Click();
        // The herbal window accepts its prescription and returns.
        auto& p = CurrentPrescription;
        p.PrescriptionHerbs[1] = "Radix";
        p.PrescriptionHerbCount = 1;
        p.CurHerbs = "H1";
        // Hidden but still loaded, as an accepted herbal window is left. Choosing another entry
        // must then unload it, not merely keep it out of sight.
        forms::findLoaded("Herb")->Hide();
        w.Show(0);
        choose(w, 2);
        QVERIFY(!forms::isLoaded("Herb"));
        QCOMPARE(int(p.HerbPrescriptionAccepted), 0);
        QCOMPARE(p.PrescriptionHerbs[1], QString());
        QCOMPARE(int(p.PrescriptionHerbCount), 0);
        QCOMPARE(p.CurHerbs, QString());
        QCOMPARE(ExpertState.CurrentDiagnosis, QString());
        // Nothing of the other visit goes on silently: with no point marked OK asks for one.
        for (int r = 1; r < w.grid().Rows() - 1; ++r)
            if (!w.grid().mark(r).isEmpty()) w.grid().click(r, 0);
        w.command_Click(4);
        QCOMPARE(ui->texts(), QStringList{"You should select prescription!"});
        QVERIFY(w.isShown());
    }

    // Keys that only move in the closed treatment-times list, and the wheel over it, keep the marks
    // made by hand, the ear rows and the accepted herbal prescription; leaving the list shows the
    // entry whose grid it is again, and Enter on an earlier treatment rebuilds the grid from it.
    void movesInTheTreatmentListKeepTheWork_data() {
        // The list starts on its fourth entry. Up or one wheel notch shows " 3", Home followed by
        // PageDown shows " 2", and End after Up comes back to " 4".
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one Up key") << QStringList{"Up"} << " 3";
        QTest::newRow("Home, PageDown") << QStringList{"Home", "PgDn"} << " 2";
        QTest::newRow("one wheel notch") << QStringList{"wheel"} << " 3";
        QTest::newRow("End") << QStringList{"Up", "End"} << " 4";
    }
    void movesInTheTreatmentListKeepTheWork() {
        QFETCH(QStringList, moves);
        QFETCH(QString, shown);
        F_Pres_form& w = open("100001", "Headache");
        // Focus and key events need an active window. It is activated again further down, because
        // the trip to the herbal window hides this one.
        QApplication::setActiveWindow(&w);
        // The herbal window accepted its prescription.
        emit w.Command1->Click();
        auto& p = CurrentPrescription;
        p.PrescriptionHerbs[1] = "Radix";
        p.PrescriptionHerbCount = 1;
        p.CurHerbs = "H1";
        p.HerbPrescriptionAccepted = 1;
        forms::findLoaded("Herb")->Hide();
        w.Show(0);
        QApplication::setActiveWindow(&w);
        w.grid().click(2, 0);
        w.Check1->setChecked(true);
        // Rows() - 2 is the last data row, just above the blank one. With four body and two ear
        // points that is row 6, MA-IC1, so the work to be kept includes a mark on an ear row.
        w.grid().click(w.grid().Rows() - 2, 0);
        const QStringList work = rows(w);
        QCOMPARE(work, (QStringList{"|DU20", "**|GB20", "|LI4", "|EX1", "|MA-TF4", "**|MA-IC1"}));

        w.Combo1->setFocus(Qt::MouseFocusReason);
        for (const QString& m : moves) {
            if (m == "wheel") {
                turnWheel(w.Combo1, 1);
            } else {
                QTest::keyClick(w.Combo1, m == "Up"     ? Qt::Key_Up
                                          : m == "Home" ? Qt::Key_Home
                                          : m == "End"  ? Qt::Key_End
                                                        : Qt::Key_PageDown);
            }
        }
        // The text shown by the box has moved, while the grid, the ear box and the accepted herbs
        // must still be those of the new treatment. Moving through the list is not yet a choice.
        QCOMPARE(ShownText(w.Combo1), shown);
        QCOMPARE(rows(w), work);
        QVERIFY(w.Check1->isChecked());
        QCOMPARE(int(p.HerbPrescriptionAccepted), 1);
        QCOMPARE(p.CurHerbs, QString("H1"));
        QVERIFY(forms::isLoaded("Herb"));
        QVERIFY(ui->messages.empty());
        // Leaving the list without Enter gives up the move, so the box returns to " 4", the entry
        // the grid was built from.
        QTest::keyClick(w.Combo1, Qt::Key_Tab);
        QCOMPARE(ShownText(w.Combo1), QString(" 4"));
        QCOMPARE(rows(w), work);

        // Enter on the first earlier treatment: its grid, the box unticked, the herbs dropped.
        w.Combo1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.Combo1, Qt::Key_Home);
        QTest::keyClick(w.Combo1, Qt::Key_Return);
        QCOMPARE(w.Combo1->currentText(), QString(" 1"));
        QCOMPARE(rows(w), (QStringList{"|DU20", "**|GB20", "|LI4", "|EX1"}));
        QVERIFY(!w.Check1->isChecked());
        QCOMPARE(int(p.HerbPrescriptionAccepted), 0);
        QVERIFY(!forms::isLoaded("Herb"));
    }

    void staleHerbalFlagIsDroppedAtLoad() {
        // Saved with herbs, the last treatment left the flag set.
        CurrentPrescription.HerbPrescriptionAccepted = 1;
        F_Pres_form& w = open("100006", "Headache");
        // The load has to clear the flag itself, since it was set before the window existed. The
        // refusal of OK then shows that no herbal prescription is counted as accepted.
        QCOMPARE(int(CurrentPrescription.HerbPrescriptionAccepted), 0);
        w.command_Click(4);
        QCOMPARE(ui->texts(), QStringList{"You should select prescription!"});
    }

    void loadFailureIsReported() {
        // Dropped before the window opens, so the query for earlier visits fails inside the load.
        // The failure has to end as one message, with the window still shown.
        DataHandles.CaseDb->db().execute("DROP TABLE SecRec");
        F_Pres_form& w = open("100001", "Headache");
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY(ui->lastText().startsWith("Error # "));
        QVERIFY(w.isShown());
    }

    // --- The Auricular box and the Ear button ------------------------------------------------

    void auricularOnAndOff() {
        F_Pres_form& w = open("100006", "Headache");
        // Marks GB20 by hand. The mark is part of the body rows compared below, so ticking and
        // unticking the Auricular box must leave it alone.
        w.grid().click(2, 0);
        const QStringList body = rows(w);
        w.Check1->setChecked(true);
        QCOMPARE(rows(w), (body + QStringList{"|MA-TF4", "|MA-IC1"}));
        QCOMPARE(int(CurrentPrescription.PrescriptionEarPointCount), 2);
        QCOMPARE(int(ExpertState.ListItemCount), 2);
        // Row 5 is the first ear row after the four body rows, and ear rows have no location text.
        QCOMPARE(w.grid().TextMatrix(5, 2), QString());
        w.Check1->setChecked(false);
        QCOMPARE(rows(w), body);
        QCOMPARE(int(CurrentPrescription.PrescriptionEarPointCount), 0);
        // The ear widths stay once shown.
        QCOMPARE(w.grid().columnWidths(), kEarGridWidths);
        // Another window's count never makes the box remove body rows.
        w.Check1->setChecked(true);
        // The grid holds two ear rows at this point. Removing five rows from the end on the
        // strength of this count would also take three of the four body rows.
        CurrentPrescription.PrescriptionEarPointCount = 5;
        w.Check1->setChecked(false);
        QCOMPARE(rows(w), body);
        QVERIFY(ui->messages.empty());
    }

    void noEarPrescription() {
        F_Pres_form& w = open("100006", "Added");
        const QStringList body = rows(w);
        w.Check1->setChecked(true);
        QCOMPARE(ui->texts(), QStringList{"This disease you added has no ear prescription!"});
        QCOMPARE(ui->messages[0].style, 64);
        // The box stays ticked but is disabled, so the user cannot toggle it directly any more.
        // The Ear button still can, and each of its toggles brings the message again.
        QVERIFY(w.Check1->isChecked() && !w.Check1->isEnabled());
        QCOMPARE(rows(w), body);
        // The Ear button still unticks it (saying so again) and ticks it.
        emit w.Command3->Click();
        QVERIFY(!w.Check1->isChecked());
        QCOMPARE(ui->messages.size(), size_t(2));
        emit w.Command3->Click();
        QVERIFY(w.Check1->isChecked());
        QCOMPARE(ui->messages.size(), size_t(3));
        QCOMPARE(rows(w), body);
    }

    void earButton() {
        F_Pres_form& w = open("100006", "Headache");
        QApplication::setActiveWindow(&w);
        emit w.Command3->Click();
        QVERIFY(w.Check1->isChecked());
        QCOMPARE(earRows(w), (QStringList{"|MA-TF4", "|MA-IC1"}));
        QVERIFY(w.r_Grid->hasFocus());
        // The Down keys are queued events, so the current row moves only once they are delivered.
        // They come to rest on the blank row, one below the last ear point.
        QCoreApplication::processEvents();
        // The queued Down keys end on the last row.
        QCOMPARE(w.grid().Row(), w.grid().Rows() - 1);
        emit w.Command3->Click();
        QVERIFY(!w.Check1->isChecked());
        QCOMPARE(earRows(w), QStringList{});
    }

    // --- The grid's clicks and point information ----------------------------------------------

    void gridClicks_data() {
        // A click in the mark column of a data row flips the mark and publishes the point's code;
        // in another column both stay empty. Either way the click reports whether the row is an
        // ear row. The header and the blank row are ignored, and an expected isEar of 7 stands for
        // that.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("isEar");
        // Rows: 1 DU20 ... 4 EX1, 5 MA-TF4, 6 MA-IC1, 7 blank.
        QTest::newRow("mark column") << 2 << 0 << "**"
                                     << "GB20" << 0;
        QTest::newRow("location column: no code") << 2 << 2 << ""
                                                  << "" << 0;
        QTest::newRow("code column of an ear row") << 5 << 1 << ""
                                                   << "" << 1;
        QTest::newRow("mark column of an ear row") << 6 << 0 << "**"
                                                   << "MA-IC1" << 1;
        QTest::newRow("body point not in the point table") << 4 << 0 << "**"
                                                           << "EX1" << 0;
        QTest::newRow("header") << 0 << 0 << ""
                                << "" << 7;
        QTest::newRow("blank row") << 7 << 0 << ""
                                   << "" << 7;
    }
    void gridClicks() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, mark);
        QFETCH(QString, code);
        QFETCH(int, isEar);
        F_Pres_form& w = open("100006", "Headache");
        w.Check1->setChecked(true);
        // Planted as a value the window does not write in these cases, so a 7 that is still there
        // afterwards proves that the click was ignored.
        WindowSelectors.GraphPointIsEar = 7;
        w.grid().setRow(row);
        w.grid().setCol(column);
        w.r_Grid_Click();
        QCOMPARE(w.grid().mark(row), mark);
        QCOMPARE(WindowSelectors.CurrentPointCode, code);
        QCOMPARE(int(WindowSelectors.GraphPointIsEar), isEar);
        // A click on a data row moves the current column to 2, whichever column was hit. An
        // ignored click leaves the column where the test put it.
        QCOMPARE(w.grid().Col(), isEar == 7 ? column : 2);
    }

    void clickTheGridAsTheUserDoes() {
        F_Pres_form& w = open("100006", "Headache");
        w.Check1->setChecked(true);
        QWidget* cells = w.r_Grid->viewport();
        // Sends a real mouse event to the viewport, where the cells are drawn, at the centre of
        // the cell. This covers the way from the event to the handler, which gridClicks skips by
        // calling the handler itself.
        QTest::mouseClick(cells, Qt::LeftButton, {}, w.r_Grid->visualRect(w.grid().index(2, 0)).center());
        QCOMPARE(w.grid().mark(2), QString("**"));
        QCOMPARE(w.r_Grid->columnWidth(0) >= w.r_Grid->fontMetrics().horizontalAdvance("**"), true);
        QTest::mouseClick(cells, Qt::LeftButton, {}, w.r_Grid->visualRect(w.grid().index(6, 0)).center());
        QCOMPARE(w.grid().mark(6), QString("**"));
        QCOMPARE(WindowSelectors.CurrentPointCode, QString("MA-IC1"));
        QCOMPARE(w.r_Grid->currentIndex(), w.grid().index(6, 2));
        // Space on the current row is a click on its mark.
        QTest::keyClick(w.r_Grid, Qt::Key_Space);
        QCOMPARE(w.grid().mark(6), QString());
    }

    void pointInformation() {
        F_Pres_form& w = open("100001", "Headache");
        choose(w, 2);
        w.Check1->setChecked(true);
        // Double-click on an ear row: the viewer over this grid.
        const PrescriptionPointGrid* lent = nullptr;
        // The grid is picked up while the viewer is open, since that is when the viewer would ask
        // for its opener. It must be this window's own grid and not a copy.
        ui->onModal("grph", [&](Form&) { lent = CurrentGridOpener()->grid; });
        // Five body rows come first, the four of the disease and the added HT7, then MA-TF4,
        // MA-IC1 and MA-IC2. Row 8 is therefore MA-IC2.
        w.grid().setRow(8);
        w.r_Grid_DblClick();
        QCOMPARE(ui->modalShown, QStringList{"grph"});
        QCOMPARE(lent, &w.grid());
        QCOMPARE(WindowSelectors.CurrentPointCode, QString("MA-IC2"));
        QCOMPARE(int(WindowSelectors.GraphPointIsEar), 1);
        QCOMPARE(int(WindowSelectors.GraphPointCount), 4);
        // The header and the blank row open nothing; "graph" on the blank row says so.
        w.grid().setRow(0);
        w.r_Grid_DblClick();
        w.grid().setRow(w.grid().Rows() - 1);
        w.r_Grid_DblClick();
        QCOMPARE(ui->modalShown.size(), 1);
        emit w.command[1]->Click();
        QCOMPARE(ui->texts(), QStringList{"You should select points."});
        QCOMPARE(ui->modalShown.size(), 1);
    }

    // --- Point insertion ------------------------------------------------------------------------

    void addPoints_data() {
        // The last column is the whole grid expected afterwards, not just the new rows. A new body
        // point goes below the last body row and above the ear rows, a new ear point goes to the
        // end, and both arrive marked.
        QTest::addColumn<bool>("auricular");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("earPoint");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("added");
        const QStringList body{"|DU20", "|GB20", "|LI4", "|EX1"};
        const QStringList ear{"|MA-TF4", "|MA-IC1"};
        QTest::newRow("body only") << false << "HT7"
                                   << ""
                                   << "" << body + QStringList{"**|HT7"};
        QTest::newRow("body and ear rows") << true << "ST36"
                                           << ""
                                           << "" << body + QStringList{"**|ST36"} + ear;
        QTest::newRow("point plus ear point")
            << true << "HT7"
            << "MA-SC5"
            << "" << body + QStringList{"**|HT7"} + ear + QStringList{"**|MA-SC5"};
        QTest::newRow("duplicate in another case") << false << "li4"
                                                   << ""
                                                   << "This point is already in the prescription!" << body;
        // HT7 on its own could be added, but the ear point is already there. The expected rows
        // lack HT7 as well, so a refusal of one choice writes neither.
        QTest::newRow("duplicate ear point") << true << "HT7"
                                             << "MA-IC1"
                                             << "This earpoint is already in the prescription!" << body + ear;
        QTest::newRow("nothing chosen") << true << ""
                                        << ""
                                        << "You should select a point or earpoint!" << body + ear;
    }
    void addPoints() {
        QFETCH(bool, auricular);
        QFETCH(QString, point);
        QFETCH(QString, earPoint);
        QFETCH(QString, message);
        QFETCH(QStringList, added);
        F_Pres_form& w = open("100006", "Headache");
        if (auricular) w.Check1->setChecked(true);
        // Left by a one-syndrome expert result that was cancelled.
        CurrentPrescription.PrescriptionSource = 1;
        // Disabled by hand so that its state afterwards tells something: it must be enabled once a
        // body point has been added and must stay disabled when the insertion is refused.
        w.command[1]->setEnabled(false);
        QStringList offered;
        bool earOffered = false;
        // Runs while Addpoint is up as a modal window and acts as its user. What the window offers
        // is copied out here, because a successful insertion unloads it before the checks below.
        ui->onModal("Addpoint", [&](Form& f) {
            auto& a = static_cast<Addpoint&>(f);
            offered = itemTexts(a.Combo1);
            earOffered = a.Combo2->isEnabled() && a.Combo2->count() > 0;
            // A code listed in another case than the grid holds it ("li4" against "LI4").
            a.Combo1->setCurrentIndex(a.Combo1->findText(point, Qt::MatchFixedString));
            // Rewrites the listed text to the spelling under test. The list holds "LI4", found
            // regardless of case, and the entry is changed to "li4" so that the duplicate check
            // has to ignore case.
            if (!point.isEmpty()) a.Combo1->setItemText(a.Combo1->currentIndex(), point);
            a.Combo2->setCurrentIndex(a.Combo2->findText(earPoint));
            emit a.Command1->Click();
        });
        emit w.command[2]->Click();
        QCOMPARE(ui->modalShown, QStringList{"Addpoint"});
        // The point table of the fixture has eight codes, and they are offered sorted: GB14 stands
        // before GB20 although it was inserted later. EX1 is in the disease's prescription but not
        // in the table, so it is not offered.
        QCOMPARE(offered.size(), 8);
        QCOMPARE(offered.mid(0, 3), (QStringList{"DU20", "GB14", "GB20"}));
        QCOMPARE(earOffered, auricular);
        QCOMPARE(rows(w), added);
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        // A refused insertion leaves Addpoint loaded so that the user can correct the choice; a
        // successful one unloads it.
        QCOMPARE(forms::isLoaded<Addpoint>(), !message.isEmpty());
        QCOMPARE(int(CurrentPrescription.PrescriptionEarPointCount), earRows(w).size());
        QCOMPARE(w.command[1]->isEnabled(), message.isEmpty() && !point.isEmpty());
        if (!point.isEmpty() && message.isEmpty()) {
            // The list counts from 0 and the grid's data from row 1, hence the added one. HT7
            // after four body points has index 4 and sits in row 5, also when ear rows follow it.
            const int row = added.indexOf("**|" + point) + 1;
            QCOMPARE(w.grid().TextMatrix(row, 2), QString(point == "ST36" ? " Leg" : " Wrist"));
            QCOMPARE(w.grid().kind(row), PointKind::Body);
        }
    }

    void addPointWithNullTexts() {
        F_Pres_form& w = open("100006", "Bell's Palsy");
        w.Check1->setChecked(true);
        ui->onModal("Addpoint", [&](Form& f) {
            auto& a = static_cast<Addpoint&>(f);
            a.Combo1->setCurrentIndex(a.Combo1->findText("ST36"));
            emit a.Command1->Click();
        });
        emit w.command[2]->Click();
        QCOMPARE(rows(w), (QStringList{"|GB14", "|ST2", "**|ST36", "|MA-IC2"}));
        QCOMPARE(w.grid().TextMatrix(3, 2), QString(" Leg"));
        // ST36 has a Null function in the point table. The cell must be empty altogether, without
        // the leading space that other texts get.
        QCOMPARE(w.grid().TextMatrix(3, 3), QString());
        // Cancel writes nothing.
        ui->onModal("Addpoint", [&](Form& f) {
            auto& a = static_cast<Addpoint&>(f);
            a.Combo1->setCurrentIndex(a.Combo1->findText("HT7"));
            emit a.Command2->Click();
        });
        emit w.command[2]->Click();
        QCOMPARE(rows(w).size(), 4);
        QVERIFY(!forms::isLoaded<Addpoint>());
    }

    void addPointsWhenThePointTableFails() {
        F_Pres_form& w = open("100006", "Headache");
        // Dropped after the prescription window has loaded, so it is Addpoint that meets the
        // error. It must not reach the modal show, must not stay loaded, and must leave the grid
        // as it was.
        DataHandles.KnowledgeDb->db().execute("DROP TABLE xwxc");
        emit w.command[2]->Click();
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY(ui->lastText().startsWith("Error # "));
        QVERIFY(!forms::isLoaded<Addpoint>());
        QVERIFY(ui->modalShown.isEmpty());
        QCOMPARE(rows(w).size(), 4);
    }

    // --- Routes ----------------------------------------------------------------------------------

    void expertByDiseaseKind_data() {
        // The route follows from the disease's data. A symptom list leads to the expert's window;
        // without one, a single syndrome with a rule row goes straight to its result. Cough has a
        // syndrome in name only and Added has none, so both are refused.
        QTest::addColumn<QString>("disease");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("skipped");
        QTest::newRow("symptoms to enter") << "Headache"
                                           << "Expert"
                                           << "before" << 1 << 0;
        QTest::newRow("one syndrome") << "Bell's Palsy"
                                      << "L_Pres_form"
                                      << "Wind Attack" << 1 << 1;
        QTest::newRow("one syndrome without its rule") << "Cough"
                                                       << ""
                                                       << "before" << 0 << 0;
        QTest::newRow("added disease") << "Added"
                                       << ""
                                       << "before" << 0 << 0;
    }
    void expertByDiseaseKind() {
        QFETCH(QString, disease);
        QFETCH(QString, opened);
        QFETCH(QString, diagnosis);
        QFETCH(int, source);
        QFETCH(int, skipped);
        F_Pres_form& w = open("100006", disease);
        // The planted values show which route writes what. A refusal keeps the diagnosis but still
        // sets the source and the skipped flag back to 0. The direct result replaces the
        // diagnosis, and it alone leaves the skipped flag at 1.
        ExpertState.CurrentDiagnosis = "before";
        ExpertState.ExpertSkipped = 1;
        CurrentPrescription.PrescriptionSource = 3;
        emit w.command[3]->Click();
        QCOMPARE(visibleStandIns(), opened.isEmpty() ? QStringList{} : QStringList{opened});
        QCOMPARE(w.isShown(), opened.isEmpty());
        QCOMPARE(ui->texts(), opened.isEmpty()
                                  ? QStringList{"The expert can not be run for this disease you added!"}
                                  : QStringList{});
        QCOMPARE(ExpertState.CurrentDiagnosis, diagnosis);
        QCOMPARE(int(CurrentPrescription.PrescriptionSource), source);
        QCOMPARE(int(ExpertState.ExpertSkipped), skipped);
        if (opened == "L_Pres_form") {
            QCOMPARE(CurrentPrescription.DiseaseSyndromes[1], QString("Wind Attack"));
            QCOMPARE(int(ExpertState.ListItemCount), 1);
        }
    }

    void addPointsAfterTheExpertResultWasCancelled() {
        // The real expert result for a one-syndrome disease, cancelled back to this window.
        forms::unregisterForm("L_Pres_form");
        RegisterWindow<L_Pres_form>();
        F_Pres_form& w = open("100006", "Bell's Palsy");
        emit w.command[3]->Click();
        auto* result = forms::find<L_Pres_form>();
        QVERIFY(result && result->isShown() && !w.isShown());
        result->Command1_Click(2);
        QVERIFY(w.isShown() && !forms::isLoaded<L_Pres_form>());
        // Left naming the expert result's grid; Add Points here still goes into r_Grid.
        QCOMPARE(int(CurrentPrescription.PrescriptionSource), 1);
        ui->onModal("Addpoint", [&](Form& f) {
            auto& a = static_cast<Addpoint&>(f);
            a.Combo1->setCurrentIndex(a.Combo1->findText("HT7"));
            emit a.Command1->Click();
        });
        emit w.command[2]->Click();
        QCOMPARE(rows(w), (QStringList{"|GB14", "|ST2", "**|HT7"}));
        QVERIFY(ui->messages.empty());
    }

    void expertDropsTheHerbs() {
        F_Pres_form& w = open("100001", "Headache");
        emit w.Command1->Click();
        forms::findLoaded("Herb")->Hide();
        // Fills slot 3 rather than the first one, so clearing just the first slot would not be
        // enough.
        CurrentPrescription.PrescriptionHerbs[3] = "Radix";
        CurrentPrescription.PrescriptionHerbCount = 3;
        w.Show(0);
        emit w.command[3]->Click();
        QVERIFY(!forms::isLoaded("Herb"));
        QCOMPARE(CurrentPrescription.PrescriptionHerbs[3], QString());
        QCOMPARE(int(CurrentPrescription.PrescriptionHerbCount), 0);
        QCOMPARE(int(CurrentPrescription.HerbPrescriptionAccepted), 0);
        QCOMPARE(ExpertState.CurrentDiagnosis, QString());
        QCOMPARE(visibleStandIns(), QStringList{"Expert"});
    }

    void laterWindowsMissing_data() {
        QTest::addColumn<QString>("window");
        QTest::newRow("Expert") << "Expert";
        QTest::newRow("L_Pres_form") << "L_Pres_form";
        QTest::newRow("Herb") << "Herb";
        QTest::newRow("Comp_Form") << "Comp_Form";
    }
    void laterWindowsMissing() {
        QFETCH(QString, window);
        // With the name taken out, the window cannot be created when the route asks for it. The
        // route must then report this by name and undo what it had begun.
        forms::unregisterForm(window);
        forms::registerForm("record", [] { return new StandIn("record"); });
        // Creates the record window without showing it. A completed OK unloads it, so finding it
        // loaded at the end proves that the failed route stopped before that step.
        forms::getByName("record")->Hide();
        // L_Pres_form is reached directly just for a disease with one syndrome, so that case needs
        // Bell's Palsy.
        F_Pres_form& w = open("100006", window == "L_Pres_form" ? "Bell's Palsy" : "Headache");
        // OK refuses a prescription without a mark. This mark lets it get as far as opening
        // Comp_Form, and also shows later that the work in the grid was kept.
        w.grid().click(1, 0);
        if (window == "Herb")
            emit w.Command1->Click();
        else if (window == "Comp_Form")
            emit w.command[4]->Click();
        else
            emit w.command[3]->Click();
        QCOMPARE(
            ui->texts(),
            QStringList{QString("The window %1 is not part of this version of the program.").arg(window)});
        QVERIFY(w.isShown());
        QVERIFY(forms::isLoaded("record"));
        QCOMPARE(int(CurrentPrescription.PrescriptionSource), 0);
        QCOMPARE(int(ExpertState.ExpertSkipped), 0);
        QCOMPARE(int(CurrentPrescription.HerbPrescriptionAccepted), 0);
        // The marks stay.
        QVERIFY(rows(w).first().startsWith("**|"));
    }

    void okHandsTheMarkedPointsOn() {
        forms::getByName("record")->Hide();
        F_Pres_form& w = open("100001", "Headache");
        choose(w, 2);
        w.Check1->setChecked(true);
        CurrentPrescription.PrescriptionSource = 1;
        emit w.command[4]->Click();
        QVERIFY(ui->messages.empty());
        QCOMPARE(visibleStandIns(), QStringList{"Comp_Form"});
        // Hidden, not unloaded: the final prescription reads this grid.
        QVERIFY(!w.isShown() && forms::isLoaded<F_Pres_form>());
        QVERIFY(!forms::isLoaded("record"));
        const auto& p = CurrentPrescription;
        QCOMPARE(int(p.PrescriptionSource), 0);
        QCOMPARE(int(p.PrescriptionPointCount), 2);
        // The arrays count from 1. Only the marked rows are collected, so DU20, GB20 and EX1 are
        // skipped and LI4 and HT7 become points 1 and 2; the empty third slot shows that the list
        // ends there. Ear points go into an array of their own with their own count.
        QCOMPARE((QStringList{p.PrescriptionPoints[1], p.PrescriptionPoints[2], p.PrescriptionPoints[3]}),
                 (QStringList{"LI4", "HT7", ""}));
        QCOMPARE(int(p.ChosenEarPointCount), 2);
        QCOMPARE(
            (QStringList{p.PrescriptionEarPoints[1], p.PrescriptionEarPoints[2], p.PrescriptionEarPoints[3]}),
            (QStringList{"MA-TF4", "MA-IC2", ""}));
    }

    void okRefusedKeepsTheWindow() {
        F_Pres_form& w = open("100006", "Headache");
        w.command_Click(4);
        QCOMPARE(ui->texts(), QStringList{"You should select prescription!"});
        QVERIFY(w.isShown());
        QVERIFY(StandIn::loads().isEmpty());
    }

    void cancelGoesBackAndResets_data() {
        QTest::addColumn<int>("followUp");
        QTest::addColumn<QString>("back");
        QTest::newRow("first visit") << 0 << "record";
        QTest::newRow("follow-up visit") << 1 << "Sec_diag_Form";
    }
    void cancelGoesBackAndResets() {
        QFETCH(int, followUp);
        QFETCH(QString, back);
        F_Pres_form& w = open("100001", "Headache", "Female", followUp);
        // Opens the herbal window and hides it again, so that Cancel has a loaded one to take
        // down.
        emit w.Command1->Click();
        forms::findLoaded("Herb")->Hide();
        w.Show(0);
        auto& p = CurrentPrescription;
        auto& x = ExpertState;
        auto& s = WindowSelectors;
        // Plants a nonzero value in each number and, below, a text in each string and slot. A
        // field that Cancel forgets then stands out, as does one that it clears although it should
        // be kept.
        for (qint16* n :
             {&p.HerbPrescriptionAccepted, &p.PrescriptionSource, &x.ExpertSkipped, &p.PrescriptionHerbCount,
              &CurrentCase.CurAgent, &s.GraphPointCount, &p.PrescriptionEarPointCount, &x.LastCandidateIndex,
              &p.PrescriptionPointCount, &p.ChosenEarPointCount})
            *n = 3;
        for (QString* t : {&p.CurDosages, &p.CurHerbs, &x.CurrentDiagnosis, &p.CurCasePoints,
                           &x.ChosenSyndrome, &s.CurrentPointCode, &p.PrevVisitHerbsA, &p.PrevVisitDosagesA,
                           &p.PrevVisitHerbsB, &p.PrevVisitDosagesB})
            *t = "set";
        for (int i = 1; i <= 60; ++i)
            p.PrescriptionPoints[i] = "set";
        x.SymptomCodeList = QStringList{"S001", "S002"};
        for (int i = 1; i <= 40; ++i) {
            p.PrescriptionEarPoints[i] = p.PrescriptionHerbs[i] = "set";
            p.PrescriptionDosages[i] = 5;
        }
        for (int i = 1; i <= 10; ++i)
            p.DiseaseSyndromes[i] = x.CandidateSyndromes[i] = "set";
        emit w.command[5]->Click();
        QVERIFY(!forms::isLoaded<F_Pres_form>());
        QVERIFY(!forms::isLoaded("Herb"));
        QCOMPARE(visibleStandIns(), QStringList{back});
        // Reset.
        for (qint16 n :
             {p.HerbPrescriptionAccepted, p.PrescriptionSource, x.ExpertSkipped, p.PrescriptionHerbCount,
              CurrentCase.CurAgent, s.GraphPointCount, p.PrescriptionEarPointCount, x.LastCandidateIndex})
            QCOMPARE(int(n), 0);
        for (const QString& t : {p.CurDosages, p.CurHerbs, x.CurrentDiagnosis, p.CurCasePoints,
                                 x.ChosenSyndrome, s.CurrentPointCode, p.CurBodyPoints})
            QCOMPARE(t, QString());
        for (int i = 1; i <= 60; ++i)
            QCOMPARE(p.PrescriptionPoints[i], QString());
        for (int i = 1; i <= 40; ++i) {
            QCOMPARE(p.PrescriptionEarPoints[i], i <= 20 ? QString() : QString("set"));
            QCOMPARE(p.PrescriptionHerbs[i], QString());
            // A cleared dosage is an empty string held in a variant, not 0 and not Null.
            QCOMPARE(p.PrescriptionDosages[i], QVariant(QString()));
        }
        for (int i = 1; i <= 10; ++i) {
            QCOMPARE(p.DiseaseSyndromes[i], QString());
            QCOMPARE(x.CandidateSyndromes[i], QString());
        }
        // Kept: the counts of the last collection, the symptoms, the earlier-visit herbs, the
        // disease's ear points and the case.
        QCOMPARE(int(p.PrescriptionPointCount), 3);
        QCOMPARE(int(p.ChosenEarPointCount), 3);
        QCOMPARE(x.SymptomCodeList, (QStringList{"S001", "S002"}));
        QCOMPARE(
            (QStringList{p.PrevVisitHerbsA, p.PrevVisitDosagesA, p.PrevVisitHerbsB, p.PrevVisitDosagesB}),
            (QStringList{"set", "set", "set", "set"}));
        QCOMPARE(p.DiseaseEarPoints, QString("MA-TF4,MA-IC1"));
        QCOMPARE(p.CurEarPoints, QString("MA-TF4,MA-IC1"));
        QCOMPARE(CurrentCase.CurCaseId, QString("100001"));
        QCOMPARE(CurrentCase.CurDiseaseName, QString("Headache"));
        QCOMPARE(int(CurrentCase.CurDiseaseNo), 1);
        QCOMPARE(int(CurrentCase.IsFollowUpVisit), followUp);
    }

    // --- Print -----------------------------------------------------------------------------------

    void printThePointList() {
        // Must exist before the Print button is pressed, since it takes up the PDF that the checks
        // below read.
        ReportCapture capture;
        F_Pres_form& w = open("100001", "Headache", "Male");
        choose(w, 2);
        w.Check1->setChecked(true);
        emit w.Command2->Click();
        QVERIFY(ui->messages.empty());
        QVERIFY(w.isShown());
        db::Database practice;
        // Printing first fills the PointPres table of this staging database, and the report is
        // made from it. Reading the table through a connection of its own checks the data apart
        // from the layout.
        practice.open(folder->file("manainv.MDB"));
        QStringList lines;
        for (const auto& r :
             practice.rows("SELECT DiseaseName, PatientsName, PointCode, Function FROM PointPres "
                           "ORDER BY rowid"))
            lines << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join(
                '|');
        // All eight data rows are printed in grid order, whether marked or not. The function keeps
        // the leading space of its grid cell. It is empty for EX1, which the point table lacks,
        // and for the ear points.
        QCOMPARE(lines,
                 (QStringList{"Headache|Mr. Ann.Lee|DU20| Dizziness", "Headache|Mr. Ann.Lee|GB20| Headache",
                              "Headache|Mr. Ann.Lee|LI4| Pain", "Headache|Mr. Ann.Lee|EX1|",
                              "Headache|Mr. Ann.Lee|HT7| Insomnia", "Headache|Mr. Ann.Lee|MA-TF4|",
                              "Headache|Mr. Ann.Lee|MA-IC1|", "Headache|Mr. Ann.Lee|MA-IC2|"}));
        keepPdf(capture.pdf(), "point");
        const QString text = pdfText(capture.pdf());
        QVERIFY(text.contains("Point Prescription"));
        QVERIFY(text.contains("Mr. Ann.Lee"));
        QVERIFY(text.contains("Insomnia"));
        QVERIFY(text.contains("MA-IC2"));
    }

    void printerNotReady() {
        F_Pres_form& w = open("100006", "Headache");
        // Removes the layout after the window has loaded, so the print fails at the report and not
        // at the data.
        QFile::remove(folder->file("point.rpt"));
        emit w.Command2->Click();
        QCOMPARE(ui->texts(), QStringList{"The printer is not ready!"});
        QCOMPARE(ui->messages[0].style, 64);
        QVERIFY(w.isShown());
        db::Database practice;
        practice.open(folder->file("manainv.MDB"));
        // The four body points are in the staging table although nothing was printed, so the rows
        // are written even when the report then fails.
        QCOMPARE(practice.scalar("SELECT count(*) FROM PointPres").toInt(), 4);
    }
};

QTEST_MAIN(TestDiseasePrescription)
#include "test_disease_prescription.moc"
