// The road of a treatment from the real main window, every window of it real: a new patient's
// first visit with points and herbs saved through the final prescription, then a follow-up visit
// of the same patient; the visit history, the case inquiry and the printed record show both.
#include "controls/chameleonButton.h"
#include "final_fixture.h"
#include "herbs/Herb.h"
#include "herbs/herb_grid.h"
#include "platform/sqlite/database.h"
#include "prescription/Comp_Form.h"
#include "prescription/F_Pres_form.h"
#include "prescription/point_grid.h"
#include "records/Inqu_Form.h"
#include "records/Old_Form.h"
#include "records/Sec_diag_Form.h"
#include "records/birth_date_picker.h"
#include "records/frmPatientsBasic.h"
#include "records/last_diag_Form.h"
#include "records/record.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/window_parts.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace {
using FinalFixture::tick;

// bflc holds the disease systems, which become the root nodes of the disease picker's tree. This
// row adds the system numbered 1 to the two shared knowledge bases.
const QString kDiseaseSystem =
    QStringLiteral("INSERT INTO bflc (\"1\", \"2\") VALUES ('Internal Diseases', 1);");

// Gives one string for a row, its columns joined by "|" and an empty column left as nothing
// between two bars, so a saved row can be compared with a single literal.
QStringList rowsOf(const QString& sql) {
    return FinalFixture::queryRows(sql);
}

// Reads the tables that printing fills in the program folder (result and PatientRecords), not the
// case tables that rowsOf reads.
QStringList stagedRows(const TempProgramFolder& folder, const QString& sql) {
    return FinalFixture::stagingRows(folder, sql);
}
} // namespace

class TestTreatmentRoad : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test runs this after a test function even when a check in it failed, so windows and
    // shared state don't leak into a following test. The main window is a single instance and goes
    // last.
    void cleanup() {
        resetProgram();
        Acup::destroyInstance();
    }

    // The stages build on each other: the follow-up needs the saved first visit, and the inquiry
    // and the print need both. A failed check returns at once, so the later stages don't run on
    // half-made data.
    void firstVisitThenFollowUpFromTheMainWindow() {
        ReportCapture capture;
        // Rows go into basicdat.MDB and none are given for the case history, so the program starts
        // without a case.
        TempProgramFolder folder(TempProgramFolder::Options{
            .fixtureSql = {{"basicdat.MDB",
                            PresFixture::KnowledgeBase + FinalFixture::KnowledgeBase + kDiseaseSystem}}});
        // Printing needs these two layouts in the program folder. QFile::copy fails when the
        // target exists, so the folder must not hold them beforehand.
        for (const char* layout : {"Result.rpt", "record.rpt"})
            QVERIFY(QFile::copy(programFolderSource() + "/reports/" + layout, folder.file(layout)));
        // Stands before the main window loads, because the test reads message boxes from
        // ui.messages and sets the date through ui.system.clock.
        FakeUi ui;
        RegisterAllWindows();
        Acup& main = Acup::instance();
        main.MDIForm_Load(folder.path());
        // 1 while there are no cases; the first save turns it to 0, which is checked further down.
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(1));
        // Kept as text before the clock is moved, since the archived first visit must still carry
        // this date after the follow-up.
        const QString today = ui.system.clock.date().toString(Qt::ISODate);

        // --- First Diagnosis: the patient, the disease by its code, the prescription.
        main.Toolbar1_ButtonClick("1fd");
        // Menus and toolbar stay locked while a visit is being entered, and saving the final
        // prescription unlocks them.
        QVERIFY(!main.menusEnabled() && !main.toolbarEnabled());
        frmPatientsBasic* patient = forms::find<frmPatientsBasic>();
        QVERIFY(patient && patient->isShown());
        patient->Firs_text->setText("Mary");
        patient->last_text->setText("O'Neill");
        patient->sex_combo->setCurrentText("Female");
        patient->DTPicker1->setDate(QDate(1971, 4, 9));
        emit patient->Command1[0]->Click();
        record* disease = forms::find<record>();
        QVERIFY(disease && disease->isShown());
        // The disease is found by its code: typing 1 and pressing Return must lead on to the
        // prescription with Headache as the current disease.
        QTest::keyClicks(disease->Text2, "1");
        QTest::keyClick(disease->Text2, Qt::Key_Return);
        F_Pres_form* prescription = forms::find<F_Pres_form>();
        QVERIFY(prescription && prescription->isShown());
        QCOMPARE(CurrentCase.CurDiseaseName, QString("Headache"));
        prescription->Check1->setChecked(true); // the ear points too
        tick(prescription->grid(), {"DU20", "LI4", "MA-TF4"});

        // The herbs of the syndrome Wind Cold, two of them with their dosages.
        prescription->Command1_Click();
        Herb* herbs = forms::find<Herb>();
        QVERIFY(herbs && herbs->isShown());
        herbs->Combo1->setCurrentIndex(herbs->Combo1->findText("Wind cold type"));
        herbs->Combo1_Click();
        HerbPrescriptionGrid& g = herbs->grid();
        // Rows 1 and 3 are marked and row 2 is left out, so the saved lists must skip it: herbs
        // H1,H3 with dosages 10,6. The two lists belong together by position.
        g.click(1, HerbPrescriptionGrid::MarkColumn);
        g.setTextMatrix(1, HerbPrescriptionGrid::DosageColumn, "10");
        g.click(3, HerbPrescriptionGrid::MarkColumn);
        g.setTextMatrix(3, HerbPrescriptionGrid::DosageColumn, "6");
        herbs->Command1_Click();
        QVERIFY(prescription->isShown());
        prescription->command_Click(4);

        // --- The final prescription: printed, then saved.
        Comp_Form* final = forms::find<Comp_Form>();
        QVERIFY(final && final->isShown());
        QCOMPARE(final->windowTitle(), QString("Final Prescription for Ms. Mary.O'Neill"));
        // The body points read LI4,DU20 although DU20 was named first when ticking, so their order
        // is not that of the ticks. The ear point MA-TF4 goes to a field of its own.
        QCOMPARE(final->Text1->text(), QString("LI4,DU20"));
        QCOMPARE(final->Text2->text(), QString("MA-TF4"));
        // These three entries come back in the saved row as Agent 5, totalfee 45 and Pmark 3, the
        // mark being the index chosen in the combo box.
        final->Text6->setText("5");
        final->Text7->setText("45");
        final->Combo1->setCurrentIndex(3);
        // Printing comes before saving and fills the result table from the window. Herb numbers
        // become names with "g" after the dosage, and ", " follows the last herb too.
        emit final->Command3->Click();
        QCOMPARE(
            stagedRows(folder, "SELECT PatientName, Prescription, HerbPrescription, Herbagent FROM result"),
            QStringList{"Mary.O'Neill|LI4,DU20|Radix Ginseng 10g, Radix Panacis Quinquefolii 6g, |5"});
        // Saves the visit. The apostrophe in O'Neill has to survive the SQL here, and an empty
        // message list shows that no error was reported.
        emit final->command[1]->Click();
        QVERIFY(ui.messages.empty());
        QVERIFY(main.menusEnabled() && main.toolbarEnabled());
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));
        // Saving closes the whole chain of windows. The pointers taken above are done with after
        // this, which is why the follow-up looks its windows up again.
        for (const QString name : {"Comp_Form", "Herb", "F_Pres_form", "record", "frmPatientsBasic"})
            QVERIFY2(!forms::isLoaded(name), qPrintable(name));
        QCOMPARE(
            rowsOf("SELECT CaseID, FirstName, LastName, Sex, BirthDate, DiseaseName, DiagDate, Pointers, "
                   "Earpoints, Herbs, Dosage, Herbtype, Agent, Pmark, totalfee FROM Patients"),
            QStringList{"100001|Mary|O'Neill|Female|1971-04-09|Headache|" + today +
                        "|LI4,DU20|MA-TF4|H1,H3|10,6|Wind Cold|5|3|45"});

        // --- A week later, Second Diagnosis of the same patient: the last diagnosis again, other
        // points, no herbs.
        ui.system.clock = ui.system.clock.addDays(7);
        main.Toolbar1_ButtonClick("2sd");
        QVERIFY(!main.menusEnabled());
        Sec_diag_Form* followUp = forms::find<Sec_diag_Form>();
        QVERIFY(followUp && followUp->isShown());
        QCOMPARE(followUp->Combo1->count(), 1);
        QVERIFY(chooseRow(followUp->Combo1, 0));
        QCOMPARE(followUp->Text7->text(), QString("Headache"));
        followUp->Command3_Click();
        prescription = forms::find<F_Pres_form>();
        QVERIFY(prescription && prescription->isShown());
        QCOMPARE(int(CurrentCase.IsFollowUpVisit), 1);
        prescription->Check1->setChecked(true);
        tick(prescription->grid(), {"GB20", "MA-IC1"});
        prescription->command_Click(4);
        final = forms::find<Comp_Form>();
        QVERIFY(final && final->isShown());
        // Without herbs the field starts at 0, and that 0 is saved as Agent beside empty Herbs,
        // Dosage and Herbtype columns.
        QCOMPARE(final->Text6->text(), QString("0"));
        final->Text7->setText("30");
        final->Combo1->setCurrentIndex(4);
        emit final->command[1]->Click();
        QVERIFY(ui.messages.empty());
        QVERIFY(main.menusEnabled() && main.toolbarEnabled());
        QVERIFY(!forms::isLoaded("Sec_diag_Form") && !forms::isLoaded("Comp_Form"));
        const QString visitDate = ui.system.clock.date().toString(Qt::ISODate);
        QCOMPARE(CurrentCase.CurDiagDate, visitDate);
        // The first visit now lies in SecRec with its old date, points and herbs, and both invoice
        // flags are 0.
        QCOMPARE(
            rowsOf("SELECT CaseID, DiseaseName, DiagDate, Pointers, Earpoints, Herbs, Dosage, HerbType, "
                   "Agent, Pmark, totalfee, InvoiceOk, FullPaid FROM SecRec"),
            QStringList{"100001|Headache|" + today + "|LI4,DU20|MA-TF4|H1,H3|10,6|Wind Cold|5|3|45|0|0"});
        // Patients keeps a single row for the case, now holding the latest visit; the personal
        // data are unchanged.
        QCOMPARE(
            rowsOf("SELECT CaseID, FirstName, Sex, BirthDate, DiagDate, Pointers, Earpoints, Herbs, Dosage, "
                   "Herbtype, Agent, Pmark, totalfee FROM Patients"),
            QStringList{"100001|Mary|Female|1971-04-09|" + visitDate + "|GB20|MA-IC1||||0|4|30"});

        // --- The case inquiry finds the case and its visit history shows both visits.
        main.item("in")->trigger();
        Inqu_Form* inquiry = forms::find<Inqu_Form>();
        QVERIFY(inquiry && inquiry->isShown());
        inquiry->SSOption[1]->click();
        inquiry->Combo1->setCurrentIndex(inquiry->Combo1->findText("100001"));
        inquiry->Combo1_Click();
        QCOMPARE(inquiry->Inqu_Grid->item(1, 1)->text(), QString("100001"));
        inquiry->Command1[0]->Click();
        Old_Form* history = forms::find<Old_Form>();
        QVERIFY(history && history->isShown());
        // The latest visit comes first: entry 0 shows GB20 without a choice being made, and entry
        // 1 brings back the first visit.
        QCOMPARE(history->Combo1->count(), 2);
        QCOMPARE(history->Text1->toPlainText(), QString("GB20"));
        history->Combo1->setCurrentIndex(1);
        history->Combo1_Click();
        QCOMPARE(history->Text1->toPlainText(), QString("LI4,DU20"));
        QCOMPARE(history->Text5->text().trimmed(), QString("5"));
        QStringList herbNames;
        // Starts below the heading row. QTableWidget returns null for a cell that was never
        // filled, so both null and empty cells are passed over.
        for (int r = 1; r < history->l_Grid->rowCount(); ++r)
            if (auto* item = history->l_Grid->item(r, 1); item && !item->text().isEmpty())
                herbNames << item->text();
        QCOMPARE(herbNames, (QStringList{"Radix Ginseng", "Radix Panacis Quinquefolii"}));
        history->Command3_Click();
        inquiry->Command1_Click(1);

        // --- The printed record holds both visits.
        last_diag_Form& print = forms::get<last_diag_Form>();
        print.Show(1);
        // A date well before both visits, so that neither is left out of the record.
        print.DTPicker1->setDate(QDate(2000, 1, 1));
        print.List1->setCurrentRow(0);
        // Fills PatientRecords with one row for a visit. Ordering by rowid checks the order of
        // writing, and the stored ISO dates appear as "19 Dec 2026".
        print.Command1_Click();
        // The latest visit first.
        QCOMPARE(
            stagedRows(folder, "SELECT CaseID, DiagDate, Pointers, herbs FROM PatientRecords ORDER BY rowid"),
            (QStringList{"100001|19 Dec 2026|GB20|",
                         "100001|12 Dec 2026|LI4,DU20|Radix Ginseng 10g, Radix Panacis Quinquefolii 6g, "}));
        QVERIFY(ui.messages.empty());
    }
};

QTEST_MAIN(TestTreatmentRoad)
#include "test_treatment_road.moc"
