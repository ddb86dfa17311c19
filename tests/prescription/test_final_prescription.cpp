// The final prescription window: the prescription it collects from the window that opened it, the
// checks of OK, the save of a first and of a follow-up visit with the end of the treatment, a save
// that fails, the ways back, the charts and the print.
#include "controls/chameleonButton.h"
#include "final_fixture.h"
#include "herbs/Herb.h"
#include "herbs/herb_grid.h"
#include "platform/report/report_control.h"
#include "prescription/Comp_Form.h"
#include "prescription/F_Pres_form.h"
#include "prescription/L_Pres_form.h"
#include "prescription/final_prescription.h"
#include "prescription/point_grid.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/window_parts.h"
#include "shell/windows_registry.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {
using StandIn = RecordingStandIn;
using FinalFixture::queryRows;
using FinalFixture::tableRows;
using FinalFixture::tick;

// Windows of other issues and folders that a treatment has open or reaches by name.
const QStringList kStandIns{"Expert",           "grph",          "Addpoint",       "record",
                            "frmPatientsBasic", "Sec_diag_Form", "PrescriptionPic"};

// The final prescription as the disease prescription's OK opens it, with these rows ticked.
Comp_Form& fromDiseasePrescription(const QString& caseId, const QString& disease, const QStringList& ticked,
                                   const QString& sex = "Female", int followUp = 0) {
    // The case and the disease have to be in the shared state before the window is created and
    // shown, as its rows depend on the chosen disease.
    PresFixture::chooseDisease(caseId, disease, sex, followUp);
    F_Pres_form& f = forms::get<F_Pres_form>();
    f.Show(0);
    f.Check1->setChecked(true);
    tick(f.grid(), ticked);
    f.command_Click(4);
    Comp_Form* c = forms::find<Comp_Form>();
    // The function returns a reference, so there is nothing to return without a window. QVERIFY
    // cannot be used here because it leaves the function with a plain return; qFatal ends the test
    // program instead.
    if (!c) qFatal("the final prescription did not open");
    return *c;
}

// The same from the expert's result for the syndrome Wind Cold.
Comp_Form& fromExpertResult(const QStringList& ticked) {
    PresFixture::chooseDisease("100006", "Headache");
    ExpertState.CurrentDiagnosis = "Wind Cold";
    // Set together with the diagnosis before the result window is shown. The two describe a
    // prescription that came from the expert, and the end of a treatment sets them back to 0 and
    // to empty.
    CurrentPrescription.PrescriptionSource = 1;
    L_Pres_form& l = forms::get<L_Pres_form>();
    l.Show(0);
    l.Check1->setChecked(true);
    tick(l.grid(), ticked);
    l.Command1_Click(1);
    Comp_Form* c = forms::find<Comp_Form>();
    if (!c) qFatal("the final prescription did not open");
    return *c;
}

// Counts loaded windows, hidden ones included. The prescription windows stay loaded behind the
// final one, so an empty list is the sign that a treatment has really ended and not merely left
// the screen.
QStringList loadedTreatmentWindows() {
    QStringList out;
    for (const QString name : {"Comp_Form", "Herb", "Expert", "F_Pres_form", "L_Pres_form", "record",
                               "frmPatientsBasic", "Sec_diag_Form", "basic_form"})
        if (forms::isLoaded(name)) out << name;
    return out;
}

// The case's latest row of a case-history table, cell by cell.
QStringList row(const QString& table, const QString& caseId) {
    // A table name cannot be bound as a parameter, so it is put into the text; the case number is
    // bound, which lets a number such as 10'05 through. The highest rowid is the latest row, which
    // matters in SecRec, where a case has several.
    const QStringList rows = FinalFixture::queryRows(
        QStringLiteral("SELECT * FROM %1 WHERE CaseID = ?1 ORDER BY rowid DESC LIMIT 1").arg(table),
        {caseId});
    // A missing row gives an empty list, which some tests use to show that nothing was saved. The
    // cells were joined with bars, so a value with a bar in it would shift the positions the tests
    // count by.
    return rows.isEmpty() ? QStringList{} : rows.front().split('|');
}

QStringList staged(const TempProgramFolder& folder) {
    return FinalFixture::stagingRows(folder, "SELECT * FROM result ORDER BY rowid");
}

// The patient's data as the patient window hands them on.
void fillPatient(const QString& birthDate) {
    // Called after the final window is open: the save reads these values when OK is pressed. The
    // remark has an apostrophe, so the test of the whole row also covers quoting.
    auto& c = CurrentCase;
    c.CurBirthDate = birthDate;
    c.CurTelephone = "030 555";
    c.CurFaxNumber = "030 556";
    c.CurAddress = "Mill Lane 1";
    c.CurEmail = "ann@example.org";
    c.CurInsuranceCo = "AOK";
    c.CurInsuranceNo = "A-1";
    c.CurZipcode = "10115";
    c.CurCity = "Berlin";
    c.CurRemark = "Ann's remark";
}
} // namespace

class TestFinalPrescription : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;
    // The registry of menus gets a plain pointer to this object in init(), so cleanup() has to
    // take the pointer back before the object is released.
    std::unique_ptr<FakeMainMenus> menus;

    // Fills the window as a user would and presses OK. A null doses text leaves the box as the
    // window set it, while an empty one clears it; the default argument is null. The mark is an
    // index into Combo1, where it equals the digit at the start of the item.
    void ok(Comp_Form& c, const QString& fee, const QString& doses = {}, int mark = 1) {
        c.Text7->setText(fee);
        if (!doses.isNull()) c.Text6->setText(doses);
        c.Combo1->setCurrentIndex(mark);
        // The click handler runs before emit returns, so the callers can check tables, messages
        // and windows on the next line. After a successful save the window is closed, and the
        // reference passed in must not be used again.
        emit c.command[1]->Click();
    }

  private slots:
    void init() {
        // The fake message boxes come first, so that a message raised while the folder and its
        // stores are being opened is already caught.
        ui = std::make_unique<FakeUi>();
        folder = FinalFixture::openFolder();
        RegisterWindow<F_Pres_form>();
        RegisterWindow<L_Pres_form>();
        RegisterWindow<Comp_Form>();
        RegisterWindow<Herb>();
        // The lambda copies the name for the time when the window is first asked for. The four
        // prescription windows above are the real ones, since the tests follow data from one to
        // the other.
        for (const QString& name : kStandIns)
            forms::registerForm(name, [name] { return new StandIn(name); });
        // A treatment locks the main window's menus and toolbar from its first window on.
        menus = std::make_unique<FakeMainMenus>(false);
        setMainMenus(menus.get());
    }
    void cleanup() {
        // Order matters here: the program state goes first, while the folder, the menus and the
        // fake messages still exist, in case closing a window touches them.
        resetProgram();
        // Clears the plain pointer before menus is released below; otherwise the program would
        // keep the address of a destroyed object until the next init().
        setMainMenus(nullptr);
        for (const QString& name : kStandIns)
            forms::unregisterForm(name);
        forms::unregisterForm("F_Pres_form");
        forms::unregisterForm("L_Pres_form");
        forms::unregisterForm("Comp_Form");
        forms::unregisterForm("Herb");
        menus.reset();
        ui.reset();
        folder.reset();
    }

    // --- What the window collects at load ---------------------------------------------------------

    void loadJoinsTheTickedPointsNewestFirst_data() {
        // The order of ticking plays no part. EX1, DU20, LI4 are ticked in that order, the slots
        // get the order of the grid, DU20, LI4, EX1, and the text is that order reversed:
        // "EX1,LI4,DU20". Ear points are split off into a text of their own and reversed the same
        // way.
        QTest::addColumn<QString>("disease");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("earPoints");
        QTest::addColumn<QStringList>("gridOrder"); // PrescriptionPoints from slot 1
        QTest::newRow("three points and an ear point")
            << "Headache" << QStringList{"EX1", "DU20", "LI4", "MA-IC1"} << "EX1,LI4,DU20"
            << "MA-IC1" << QStringList{"DU20", "LI4", "EX1"};
        QTest::newRow("one point") << "Headache" << QStringList{"GB20"} << "GB20"
                                   << "" << QStringList{"GB20"};
        QTest::newRow("ear points only") << "Headache" << QStringList{"MA-TF4", "MA-IC1"} << ""
                                         << "MA-IC1,MA-TF4" << QStringList{};
        // ST2 has no location text: it is a body point all the same.
        QTest::newRow("a body point without location")
            << "Bell's Palsy" << QStringList{"GB14", "ST2", "MA-IC2"} << "ST2,GB14"
            << "MA-IC2" << QStringList{"GB14", "ST2"};
    }
    void loadJoinsTheTickedPointsNewestFirst() {
        QFETCH(QString, disease);
        QFETCH(QStringList, ticked);
        QFETCH(QString, points);
        QFETCH(QString, earPoints);
        QFETCH(QStringList, gridOrder);
        Comp_Form& c = fromDiseasePrescription("100006", disease, ticked);
        const auto& p = CurrentPrescription;
        QVERIFY(c.isShown());
        // The window that opened this one is hidden but stays loaded, because Cancel has to bring
        // it back with its ticks.
        QVERIFY(forms::isLoaded("F_Pres_form") && !shown("F_Pres_form"));
        QCOMPARE(c.Dise_Label->text(), disease);
        QCOMPARE(c.Text1->text(), points);
        QCOMPARE(c.Text2->text(), earPoints);
        QCOMPARE(p.CurCasePoints, points);
        QCOMPARE(p.CurEarPoints, earPoints);
        // A chart button works only if there are points of its sort, so the row with ear points
        // alone must leave the body chart disabled.
        QCOMPARE(c.Command1->isEnabled(), !points.isEmpty());
        QCOMPARE(c.Command2->isEnabled(), !earPoints.isEmpty());
        QStringList inSlots;
        // Slots are used from 1 on and the first empty one ends the list. The upper bound keeps
        // the loop inside the array if no slot is empty.
        for (int i = 1; i <= 60 && !p.PrescriptionPoints[size_t(i)].isEmpty(); ++i)
            inSlots << p.PrescriptionPoints[size_t(i)];
        QCOMPARE(inSlots, gridOrder);
        QCOMPARE(c.LoadedPointCount, int(gridOrder.size()));
        QCOMPARE(int(p.PrescriptionPointCount), int(gridOrder.size()));
        QCOMPARE(int(p.ChosenEarPointCount), c.LoadedEarPointCount);
        // A text with one comma names two points. An empty text has to be handled apart, since
        // commas plus one would give 1 for it.
        QCOMPARE(c.LoadedEarPointCount, earPoints.isEmpty() ? 0 : int(earPoints.count(',')) + 1);
        // Without an accepted herbal prescription there are no herbs and no doses.
        QCOMPARE(c.Text6->text(), QString("0"));
        QVERIFY(!c.Text6->isEnabled());
        // One heading row and one row below it: the grid keeps this size when there are no herbs
        // to show.
        QCOMPARE(c.R_Grid->rowCount(), 2);
        QCOMPARE(c.R_Grid->item(0, 1)->text(), QString("Herb"));
        QCOMPARE(c.R_Grid->item(0, 2)->text(), QString("Dosage"));
        QVERIFY(c.HerbsLable->text().isEmpty() && c.DosagesLab->text().isEmpty());
        // The digit at the start of an item is what EffectMark stores, so neither the texts nor
        // their order can change without changing saved marks. The second item is the default.
        QCOMPARE(itemTexts(c.Combo1),
                 (QStringList{"0 No statement", "1 No success", "2 Slight easing", "3 Satisfactory easing",
                              "4 Good easing", "5 Almost complete healing", "6 Complete healing!"}));
        QCOMPARE(c.Combo1->currentText(), QString("1 No success"));
        QVERIFY(ui->messages.empty());
    }

    void loadFromTheExpertResult() {
        Comp_Form& c = fromExpertResult({"GB20", "ST2", "MA-TF4"});
        QCOMPARE(c.Text1->text(), QString("ST2,GB20"));
        QCOMPARE(c.Text2->text(), QString("MA-TF4"));
        QVERIFY(forms::isLoaded("L_Pres_form") && !shown("L_Pres_form"));
        // Back goes to the expert's result, which still has its ticks.
        emit c.command[2]->Click();
        // The window is gone at this point, so the reference c is dead and the rest of the test
        // goes through the registry.
        QVERIFY(!forms::isLoaded("Comp_Form"));
        QVERIFY(shown("L_Pres_form"));
        QVERIFY(!shown("F_Pres_form"));
        // The marked body points come back in grid order, and MA-TF4 is not among them because ear
        // points are kept apart.
        QCOMPARE(forms::find<L_Pres_form>()->grid().markedPoints().body, (QStringList{"GB20", "ST2"}));
    }

    // The herbs come from the accepted herbal prescription as its grid holds them: the marked rows
    // with their dosages, named in the language of the herb names, turned back into codes (a herb
    // the herb table lacks keeps its name). They are shown, printed and saved with the syndrome.
    void herbsOfTheAcceptedHerbalPrescription_data() {
        // The grid puts a blank before the dosage, the printed text adds the unit and ends with a
        // comma and a blank, and the saved lists have neither. The two modes differ in names but
        // must lead to the same codes.
        QTest::addColumn<QString>("herbNameMode");
        QTest::addColumn<QStringList>("listed"); // R_Grid, "name|dosage"
        QTest::addColumn<QString>("printed");
        QTest::newRow("Latin names") << "0"
                                     << QStringList{"Radix Ginseng| 10", "Radix Panacis Quinquefolii| 6",
                                                    "Herba Nova| 2.5"}
                                     << "Radix Ginseng 10g, Radix Panacis Quinquefolii 6g, Herba Nova 2.5g, ";
        QTest::newRow("Pin Yin names, one with an apostrophe")
            << "1" << QStringList{"Ren Shen| 10", "Xi'yang Shen| 6", "Herba Nova| 2.5"}
            << "Ren Shen 10g, Xi'yang Shen 6g, Herba Nova 2.5g, ";
    }
    void herbsOfTheAcceptedHerbalPrescription() {
        QFETCH(QString, herbNameMode);
        QFETCH(QStringList, listed);
        QFETCH(QString, printed);
        ReportCapture capture;
        AppSettings.HerbNameMode = herbNameMode;
        // Case 100001 is in the test folder already. Emptying the tables makes this a first visit,
        // so the row read at the end can only come from this save.
        DataHandles.CaseDb->clearAll();
        PresFixture::chooseDisease("100001", "Headache", "Male");
        F_Pres_form& f = forms::get<F_Pres_form>();
        f.Show(0);
        tick(f.grid(), {"LI4"});
        // The herbal prescription of the syndrome Wind Cold: two of its three herbs marked, and a
        // herb the herb table does not know added by name.
        f.Command1_Click();
        Herb* h = forms::find<Herb>();
        QVERIFY(h && h->isShown());
        // Selecting by program does not stand for the user's choice by itself here, so the handler
        // is called right after it to fill the grid for the syndrome. The list says "Wind cold
        // type", the case is saved with "Wind Cold".
        h->Combo1->setCurrentIndex(h->Combo1->findText("Wind cold type"));
        h->Combo1_Click();
        HerbPrescriptionGrid& g = h->grid();
        // The clicks below address rows by number, so the size of the grid is settled first; rows
        // 1 and 3 turn into H1 and H3 later on.
        QCOMPARE(g.Rows(), 5);
        g.click(1, HerbPrescriptionGrid::MarkColumn);
        g.setTextMatrix(1, HerbPrescriptionGrid::DosageColumn, "10");
        g.click(3, HerbPrescriptionGrid::MarkColumn);
        g.setTextMatrix(3, HerbPrescriptionGrid::DosageColumn, "6");
        // Added with its mark and its dosage in place, so it counts as chosen without a click. It
        // has no code, and its name goes into the code list instead.
        g.addHerb({"**", "Herba Nova", "Herba Nova", "", "", "2.5"});
        h->Command1_Click();
        // Accepting hides the herb window without closing it. The final prescription reads its
        // grid at load, and herbalPrescriptionThatIsGoneIsNotSaved() shows what happens when the
        // window is missing.
        QVERIFY(shown("F_Pres_form") && !h->isShown());
        f.command_Click(4);
        Comp_Form* c = forms::find<Comp_Form>();
        QVERIFY(c && c->isShown());
        QVERIFY(ui->messages.empty());

        QStringList inGrid;
        // Row 0 has the headings, so the herbs start at row 1; column 1 is the name and column 2
        // the dosage.
        for (int r = 1; r < c->R_Grid->rowCount(); ++r)
            inGrid << c->R_Grid->item(r, 1)->text() + "|" + c->R_Grid->item(r, 2)->text();
        QCOMPARE(inGrid, listed);
        // Codes and dosages are two lists matched by position: H1 with 10, H3 with 6 and Herba
        // Nova with 2.5. Dropping an entry from one of them would shift the dosages of the herbs
        // after it.
        QCOMPARE(c->HerbsLable->text(), QString("H1,H3,Herba Nova"));
        QCOMPARE(c->DosagesLab->text(), QString("10,6,2.5"));
        QCOMPARE(CurrentPrescription.CurHerbs, QString("H1,H3,Herba Nova"));
        QCOMPARE(int(CurrentPrescription.PrescriptionHerbCount), 3);
        QCOMPARE(int(CurrentCase.CurAgent), 1);
        QCOMPARE(c->Text6->text(), QString("1"));
        QVERIFY(c->Text6->isEnabled());

        // The doses have the focus with their default selected: what is typed replaces it.
        QCOMPARE(c->Text6->selectedText(), QString("1"));
        QTest::keyClicks(c->Text6, "3");
        QCOMPARE(c->Text6->text(), QString("3"));
        c->Text7->setText("20");
        emit c->Command3->Click();
        QVERIFY(ui->messages.empty());
        // value(0) gives an empty string if nothing was staged, so the comparison fails instead of
        // reading past the end. Columns 3 and 4 are the herb text and the doses.
        const QStringList stagedRow = staged(*folder).value(0).split('|');
        QCOMPARE(stagedRow.mid(3, 2), (QStringList{printed, "3"}));
        keepPdf(capture.pdf(), QStringLiteral("Result-") + QTest::currentDataTag());
        // Text taken from a PDF breaks where the page does, so runs of blanks and line ends are
        // reduced to single blanks. The herb text ends in a blank, which is trimmed to match.
        QVERIFY2(pdfText(capture.pdf()).simplified().contains(printed.trimmed()),
                 qPrintable(pdfText(capture.pdf()).simplified()));
        // Printing leaves the herb lists as they were for the save.
        QCOMPARE(CurrentPrescription.CurDosages, QString("10,6,2.5"));

        emit c->command[1]->Click();
        QVERIFY(ui->messages.empty());
        // Columns 16 to 23 of the case: points, ear points, herbs, dosages, syndrome, doses, mark
        // and fee. The mark is 1 because the default item was left selected.
        QCOMPARE(row("Patients", "100001").mid(16, 8),
                 (QStringList{"LI4", "", "H1,H3,Herba Nova", "10,6,2.5", "Wind Cold", "3", "1", "20"}));
        QCOMPARE(loadedTreatmentWindows(), QStringList{});
    }

    // Only "Male" gives Mr.; a sex that was not given falls to the same form as "Female".
    void captionNamesThePatient_data() {
        QTest::addColumn<QString>("sex");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Male") << "Male"
                              << "Final Prescription for Mr. Ann.Lee";
        QTest::newRow("Female") << "Female"
                                << "Final Prescription for Ms. Ann.Lee";
        QTest::newRow("not given") << ""
                                   << "Final Prescription for Ms. Ann.Lee";
    }
    void captionNamesThePatient() {
        QFETCH(QString, sex);
        QFETCH(QString, caption);
        QCOMPARE(fromDiseasePrescription("100006", "Headache", {"LI4"}, sex).caption(), caption);
    }

    // --- OK: the checks ---------------------------------------------------------------------------

    void checksOfFeeAndDoses_data() {
        // Rows with an empty message pass the check. The first row has two errors and expects the
        // message about the fee, so the fee is checked before the doses.
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("doses");
        QTest::addColumn<QString>("message"); // empty: the check passes
        const QString missing = "You should input Treatment Fee!",
                      fee = "You should input a number in Treatment Fee! Type a number such as 12.50.",
                      doses = "You should input a number in Doses! Type a whole number such as 2.";
        QTest::newRow("no fee, and doses wrong too") << ""
                                                     << "x" << missing;
        QTest::newRow("fee in letters") << "abc"
                                        << "1" << fee;
        QTest::newRow("negative fee") << "-5"
                                      << "1" << fee;
        QTest::newRow("fee with an exponent") << "1e3"
                                              << "1" << fee;
        QTest::newRow("decimal comma") << "12,5"
                                       << "1" << fee;
        QTest::newRow("fee with a blank") << " 12"
                                          << "1" << fee;
        QTest::newRow("point without decimals") << "12."
                                                << "1" << fee;
        // The point counts: "0." and 49 zeros make 51 characters and are refused, although the
        // value is 0. With 48 zeros the text has exactly 50 and passes further down.
        QTest::newRow("fee of 51 characters") << "0." + QString(49, '0') << "1" << fee;
        // One more than the largest fee accepted below, so the two rows together fix the limit as
        // inclusive.
        QTest::newRow("more than an invoice bills") << "1000000000001"
                                                    << "1" << fee;
        QTest::newRow("no doses") << "12.5"
                                  << "" << doses;
        QTest::newRow("doses with decimals") << "12.5"
                                             << "1.5" << doses;
        QTest::newRow("negative doses") << "12.5"
                                        << "-1" << doses;
        QTest::newRow("doses of six digits") << "12.5"
                                             << "123456" << doses;
        QTest::newRow("doses with a blank") << "12.5"
                                            << " 2" << doses;
        // Zero is a valid number for both boxes; an empty box is not the same as zero and is
        // refused.
        QTest::newRow("no fee, no doses") << "0"
                                          << "0"
                                          << "";
        QTest::newRow("fee with decimals") << "12.5"
                                           << "1"
                                           << "";
        // Leading zeros do no harm, and 99999 is the largest value that five digits can hold, the
        // limit for the doses.
        QTest::newRow("leading zeros") << "0012"
                                       << "99999"
                                       << "";
        QTest::newRow("fee of 50 characters") << "0." + QString(48, '0') << "7"
                                              << "";
        QTest::newRow("largest fee") << "1000000000000"
                                     << "1"
                                     << "";
    }
    void checksOfFeeAndDoses() {
        QFETCH(QString, fee);
        QFETCH(QString, doses);
        QFETCH(QString, message);
        // The form of the number and the example in the message depend on the locale, so it is
        // fixed; on a machine with a decimal comma the message would read 12,50.
        LocaleScope scope("en_US");
        const SaveCheck check = CheckFeeAndDoses(fee, doses);
        QCOMPARE(SaveCheckMessage(check), message);
        // The accepted values end here. Saving them is left to the tests of the save, and the rest
        // of this function is about refusals.
        if (message.isEmpty()) return;
        // In the window: the message, nothing written, everything else as it was.
        Comp_Form& c = fromDiseasePrescription("100001", "Headache", {"LI4"}, "Female", 1);
        // An existing case and a follow-up visit are used because such a save changes both tables,
        // so a write that slipped past the check would be seen in either.
        const QStringList before = tableRows("Patients") + tableRows("SecRec");
        // The box is disabled without herbs, as the load test shows. Enabling it puts the window
        // in the state in which a user could have typed these doses.
        c.Text6->setEnabled(true);
        ok(c, fee, doses);
        QCOMPARE(ui->texts(), QStringList{message});
        // A refused entry comes with style 64, while the tests of failed saves and prints expect
        // 0. The two kinds of message therefore look different to the user.
        QCOMPARE(ui->messages.front().style, 64);
        QCOMPARE(tableRows("Patients") + tableRows("SecRec"), before);
        QVERIFY(c.isShown());
        // Only a fee that is no number is cleared for retyping. When the doses are wrong, the fee
        // stays, and the wrong doses stay in their box as well.
        QCOMPARE(c.Text7->text(), check == SaveCheck::FeeNotNumber ? QString() : fee);
        QCOMPARE(c.Text6->text(), doses);
        // The treatment goes on after a refusal, so menus and toolbar have to remain locked and
        // the case must still be the current one.
        QVERIFY(!menus->menus && !menus->toolbar);
        QCOMPARE(CurrentCase.CurCaseId, QString("100001"));
    }

    // The fee and the doses as the practitioner's locale writes numbers. Where it writes a decimal
    // comma, the comma is the decimal separator as well as the point; group separators, and there a
    // point before three digits ("1.500" reads as fifteen hundred), are refused. The message shows
    // the form the box takes.
    void feeAndDosesAsTheLocaleWritesThem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("doses");
        QTest::addColumn<QString>("saved"); // the case's totalfee after OK, or the message
        const QString feeComma = "You should input a number in Treatment Fee! Type a number such as 12,50.";
        const QString feePoint = "You should input a number in Treatment Fee! Type a number such as 12.50.";
        const QString doses = "You should input a number in Doses! Type a whole number such as 2.";
        QTest::newRow("de_DE: decimal comma") << "de_DE"
                                              << "12,50"
                                              << "2"
                                              << "12.5";
        QTest::newRow("de_DE: decimal point as the program shows amounts") << "de_DE"
                                                                           << "12.50"
                                                                           << "2"
                                                                           << "12.5";
        // A digit is required before the separator; ",5" is refused although its value would be
        // clear.
        QTest::newRow("de_DE: a comma before the cents only") << "de_DE"
                                                              << ",5"
                                                              << "1" << feeComma;
        // Here "1.500" could mean one and a half or fifteen hundred, so it is refused. The last
        // row has the same text in a locale with a decimal point, where it can only mean 1.5.
        QTest::newRow("de_DE: a thousand with its group separator") << "de_DE"
                                                                    << "1.500"
                                                                    << "1" << feeComma;
        QTest::newRow("de_DE: group and decimal separators") << "de_DE"
                                                             << "1.234,50"
                                                             << "1" << feeComma;
        QTest::newRow("de_DE: doses with a decimal comma") << "de_DE"
                                                           << "12,50"
                                                           << "1,5" << doses;
        QTest::newRow("fr_FR: decimal comma") << "fr_FR"
                                              << "1234,5"
                                              << "1"
                                              << "1234.5";
        QTest::newRow("fr_FR: a blank between the thousands") << "fr_FR"
                                                              << "1 234,50"
                                                              << "1" << feeComma;
        QTest::newRow("en_US: decimal point") << "en_US"
                                              << "12.50"
                                              << "1"
                                              << "12.5";
        QTest::newRow("en_US: a comma is no decimal separator") << "en_US"
                                                                << "12,50"
                                                                << "1" << feePoint;
        QTest::newRow("en_US: group separator") << "en_US"
                                                << "1,234.50"
                                                << "1" << feePoint;
        QTest::newRow("en_GB: a comma is no decimal separator") << "en_GB"
                                                                << "12,50"
                                                                << "1" << feePoint;
        QTest::newRow("en_GB: a point before three digits") << "en_GB"
                                                            << "1.500"
                                                            << "1"
                                                            << "1.5";
    }
    void feeAndDosesAsTheLocaleWritesThem() {
        QFETCH(QString, locale);
        QFETCH(QString, fee);
        QFETCH(QString, doses);
        QFETCH(QString, saved);
        LocaleScope scope(locale);
        Comp_Form& c = fromDiseasePrescription("100001", "Headache", {"LI4"}, "Female", 1);
        // A follow-up overwrites the row of the case, so the old fee has to be read before OK to
        // show afterwards that a refusal left it alone.
        const QString before = queryRows("SELECT totalfee FROM Patients WHERE CaseID = '100001'").join(',');
        c.Text6->setEnabled(true);
        ok(c, fee, doses);
        // The last column serves two purposes, and the opening words of the messages tell them
        // apart; a saved fee is a plain number and never begins like that.
        const bool refused = saved.startsWith("You should");
        QCOMPARE(ui->texts(), refused ? QStringList{saved} : QStringList{});
        QCOMPARE(queryRows("SELECT totalfee FROM Patients WHERE CaseID = '100001'").join(','),
                 refused ? before : saved);
        // The message about the fee contains the word Fee and the one about the doses does not, so
        // this line checks again that only a wrong fee is cleared.
        if (refused) QCOMPARE(c.Text7->text(), saved.contains("Fee") ? QString() : fee);
    }

    // The mark is the leading digit of the item. Text without one, as when something is typed into
    // the box, gives "0", the mark for no statement.
    void effectMarkIsTheItemsDigit_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("mark");
        QTest::newRow("no statement") << "0 No statement"
                                      << "0";
        QTest::newRow("satisfactory") << "3 Satisfactory easing"
                                      << "3";
        QTest::newRow("complete") << "6 Complete healing!"
                                  << "6";
        QTest::newRow("typed text") << "good"
                                    << "0";
        QTest::newRow("empty") << ""
                               << "0";
    }
    void effectMarkIsTheItemsDigit() {
        QFETCH(QString, item);
        QFETCH(QString, mark);
        QCOMPARE(EffectMark(item), mark);
    }

    void okWithoutADiseaseRefuses() {
        Comp_Form& c = fromDiseasePrescription("100006", "Headache", {"LI4"});
        // Cleared after the window is open: choosing no disease would not have led here. OK has to
        // look at the shared state and not rely on what was there at load.
        CurrentCase.CurDiseaseName.clear();
        const QStringList before = tableRows("Patients");
        ok(c, "10");
        QCOMPARE(ui->texts(), QStringList{kNoDiseaseToSave});
        QCOMPARE(tableRows("Patients"), before);
        QVERIFY(c.isShown());
        QVERIFY(!menus->menus);
        QCOMPARE(CurrentCase.CurCaseId, QString("100006"));
    }

    void typingBeyondTheLimits() {
        Comp_Form& c = fromDiseasePrescription("100006", "Headache", {"LI4"});
        c.Text6->setEnabled(true);
        // Text set by program goes in up to the limit without a message; the key after it is the
        // sixth character and is refused.
        c.Text6->setText("12345");
        QTest::keyClick(c.Text6, '6');
        QCOMPARE(c.Text6->text(), QString("12345"));
        c.Text7->setText(QString(50, '1'));
        QTest::keyClick(c.Text7, '2');
        QCOMPARE(c.Text7->text(), QString(50, '1'));
        QCOMPARE(ui->texts(), (QStringList{"Input text too long. The maximum bytes is 5.",
                                           "Input text too long. The maximum bytes is 50."}));
        // Deleting at the limit has to work, or a full box could not be corrected. It also leaves
        // 49 characters, one below the limit, for the paste that follows.
        QTest::keyClick(c.Text7, Qt::Key_Backspace);
        QCOMPARE(c.Text7->text(), QString(49, '1'));
        // A pasted fee that would pass the limit is refused whole.
        QApplication::clipboard()->setText("25");
        // 49 characters and two more make 51. Taking just the first digit would fit, but it would
        // quietly turn the pasted amount into another one.
        c.Text7->paste();
        QCOMPARE(c.Text7->text(), QString(49, '1'));
        QCOMPARE(ui->lastText(), QString("Input text too long. The maximum bytes is 50."));
    }

    // --- OK: the save -----------------------------------------------------------------------------

    void firstVisitWritesTheNewCase_data() {
        // A missing birth date is stored as Null and not as an empty text; the other unfilled
        // fields of the case are stored as empty texts.
        QTest::addColumn<QString>("birthDate");
        QTest::addColumn<QString>("stored");
        QTest::newRow("no birth date") << ""
                                       << "<null>";
        QTest::newRow("birth date") << "1980-03-04"
                                    << "1980-03-04";
    }
    void firstVisitWritesTheNewCase() {
        QFETCH(QString, birthDate);
        QFETCH(QString, stored);
        // The first case of an empty practice.
        DataHandles.CaseDb->clearAll();
        // Marks the case table as empty, in agreement with the cleared tables. The first save has
        // to set it back to 0, which is checked at the end.
        AppSettings.CaseTableEmpty = 1;
        // Creates windows the treatment would have open, so that the later check for an empty list
        // proves the save closes these too and not only the final one.
        for (const char* name : {"frmPatientsBasic", "Expert"})
            forms::getByName(QString::fromLatin1(name));
        Comp_Form& c = fromDiseasePrescription("100001", "Headache", {"DU20", "LI4", "MA-TF4"}, "Male");
        fillPatient(birthDate);
        // The patient window's day; the saved date is the day of the save.
        CurrentCase.CurDiagDate = "2026-01-01";
        // The braces pass a null doses text, so the box keeps the 0 it has without herbs. Index 3
        // selects the item that begins with 3.
        ok(c, "12.5", {}, 3);
        QVERIFY(ui->messages.empty());
        // A first visit has no earlier treatment, so nothing may be archived.
        QCOMPARE(tableRows("SecRec"), QStringList{});
        // The whole row is compared, cell by cell, so that a value written into a neighbouring
        // column is noticed. The date is the day of the save in the test and not the one set
        // above.
        QCOMPARE(tableRows("Patients"), (QStringList{QStringList{"100001",
                                                                 "Ann",
                                                                 "Lee",
                                                                 "Male",
                                                                 stored,
                                                                 "030 555",
                                                                 "030 556",
                                                                 "Mill Lane 1",
                                                                 "ann@example.org",
                                                                 "AOK",
                                                                 "A-1",
                                                                 "10115",
                                                                 "Berlin",
                                                                 "Ann's remark",
                                                                 "Headache",
                                                                 "2026-12-12",
                                                                 "LI4,DU20",
                                                                 "MA-TF4",
                                                                 "",
                                                                 "",
                                                                 "",
                                                                 "0",
                                                                 "3",
                                                                 "12.5",
                                                                 "0",
                                                                 "0",
                                                                 "<null>",
                                                                 "<null>",
                                                                 "<null>",
                                                                 "<null>"}
                                                         .join('|')}));
        // The treatment is over.
        QCOMPARE(loadedTreatmentWindows(), QStringList{});
        // The end of the treatment unlocks both, which were locked from its first window on;
        // leaving them locked would block the main window for good.
        QVERIFY(menus->menus && menus->toolbar);
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(0));
        const auto& s = CurrentCase;
        const auto& p = CurrentPrescription;
        // Twelve texts that must be empty, so that the next patient does not inherit data of this
        // one. A null and an empty QString compare as equal, so either form of clearing will do.
        QCOMPARE((QStringList{s.CurCaseId, s.CurFirstName, s.CurLastName, s.CurSex, s.CurBirthDate,
                              s.CurRemark, s.CurDiseaseName, p.CurCasePoints, p.CurHerbs, p.CurBodyPoints,
                              p.PrescriptionPoints[1], ExpertState.CurrentDiagnosis}),
                 QStringList(12, QString()));
        // The dosages are set back to "0" and not to an empty text, unlike the herbs.
        QCOMPARE(p.CurDosages, QString("0"));
        QCOMPARE((QList<int>{s.IsFollowUpVisit, s.CurDiseaseNo, p.PrescriptionSource,
                             p.PrescriptionPointCount, p.HerbPrescriptionAccepted}),
                 QList<int>(5, 0));
        // The saved treatment's date and mark stay.
        QCOMPARE(s.CurDiagDate, QString("2026-12-12"));
        QCOMPARE(s.CurPmark, QString("3"));
    }

    void followUpArchivesThePreviousTreatmentWhole() {
        // The number of archived visits is taken as a base, so the test does not depend on how
        // many the folder starts with.
        const int earlierBefore = tableRows("SecRec").size();
        // Case 100001 is the first row of the table. The remaining rows are kept to show that the
        // update is limited to one case.
        const QStringList othersBefore = tableRows("Patients").mid(1);
        for (const char* name : {"Sec_diag_Form", "Herb"})
            forms::getByName(QString::fromLatin1(name));
        Comp_Form& c = fromDiseasePrescription("100001", "Headache", {"GB20", "MA-IC1"}, "Female", 1);
        // The follow-up window's choices: the visit's date, the remark and an edited telephone; a
        // sex and birth date in the state are never written over the stored ones.
        auto& s = CurrentCase;
        // A follow-up takes its date from the state, chosen in an earlier window, whereas a first
        // visit is saved with the current day.
        s.CurDiagDate = "2026-12-01";
        s.CurRemark = "Better since";
        s.CurTelephone = "030 9999";
        s.CurSex = "Male";
        s.CurBirthDate = "1999-09-09";
        ok(c, "30", {}, 5);
        QVERIFY(ui->messages.empty());
        QCOMPARE(tableRows("SecRec").size(), earlierBefore + 1);
        // The archived row holds the old treatment with its old remark "Sleeps badly" and its
        // invoice values. SecRec has its own column order: the syndrome and the doses stand before
        // the dosages, while Patients has the dosages first.
        QCOMPARE(row("SecRec", "100001"),
                 (QStringList{"100001", "Headache", "Sleeps badly", "2026-03-10", "LI4,HT7", "MA-TF4,MA-IC2",
                              "H1,H3", "Liver Yang", "3", "10,6", "3", "45.5", "7", "1", "0", "20", "25.5",
                              "Cupping"}));
        // Name, sex and birth date keep their stored values. The telephone is replaced, and the
        // address and insurance fields become empty because the state holds nothing for them here.
        // The invoice values start again at 0 or Null, as the old ones have moved to the archive.
        QCOMPARE(
            row("Patients", "100001"),
            (QStringList{"100001",   "Ann",        "Lee",  "Female", "1980-03-04", "030 9999", "",
                         "",         "",           "",     "",       "",           "",         "Better since",
                         "Headache", "2026-12-01", "GB20", "MA-IC1", "",           "",         "",
                         "0",        "5",          "30",   "0",      "0",          "<null>",   "<null>",
                         "<null>",   "<null>"}));
        QCOMPARE(tableRows("Patients").mid(1), othersBefore);
        QCOMPARE(loadedTreatmentWindows(), QStringList{});
        QVERIFY(menus->menus && menus->toolbar);

        // A second follow-up archives the first one: the case now has the original treatment and
        // the first follow-up as earlier visits, and the second follow-up as its latest.
        menus->setMenusEnabled(false);
        menus->setToolbarEnabled(false);
        Comp_Form& again = fromDiseasePrescription("100001", "Headache", {"DU20"}, "Female", 1);
        CurrentCase.CurDiagDate = "2026-12-08";
        ok(again, "25", {}, 6);
        QCOMPARE(tableRows("SecRec").size(), earlierBefore + 2);
        // The latest archived row is now the first follow-up with its own fee of 30 and mark 5.
        // The earlier one stays in place, which the count of two more rows confirms.
        QCOMPARE(row("SecRec", "100001"),
                 (QStringList{"100001", "Headache", "Better since", "2026-12-01", "GB20", "MA-IC1", "", "",
                              "0", "", "5", "30", "<null>", "0", "0", "<null>", "<null>", "<null>"}));
        // Columns 15 to 23, from the date to the fee. The ear points are empty: MA-IC1 of the
        // previous visit must not remain when the new one has none.
        QCOMPARE(row("Patients", "100001").mid(15, 9),
                 (QStringList{"2026-12-08", "DU20", "", "", "", "", "0", "6", "25"}));
        QVERIFY(menus->menus && menus->toolbar);
    }

    void followUpOfACaseWithApostrophes() {
        // Both the case number and the disease contain an apostrophe, which would end a quoted
        // text early if a statement were put together from strings.
        Comp_Form& c = fromDiseasePrescription("10'05", "Bell's Palsy", {"GB14"}, "Male", 1);
        CurrentCase.CurDiagDate = "2026-12-02";
        ok(c, "40");
        QVERIFY(ui->messages.empty());
        // The remark was Null in the case and is Null in the archive as well; copying must not
        // turn it into an empty text.
        QCOMPARE(row("SecRec", "10'05").mid(0, 5),
                 (QStringList{"10'05", "Bell's Palsy", "<null>", "2026-03-04", "GB14"}));
        QCOMPARE(row("Patients", "10'05").mid(14, 3), (QStringList{"Bell's Palsy", "2026-12-02", "GB14"}));
    }

    // A write that fails leaves both tables as they were and the treatment on the screen: the
    // user is told, may press OK again or cancel the treatment.
    void failedFollowUpChangesNothing() {
        forms::getByName("Sec_diag_Form");
        Comp_Form& c = fromDiseasePrescription("100001", "Headache", {"GB20"}, "Female", 1);
        CurrentCase.CurDiagDate = "2026-12-01";
        // Both tables are joined into one list, so a single comparison later covers the archive
        // and the case.
        const QStringList before = tableRows("Patients") + tableRows("SecRec");
        auto& cases = DataHandles.CaseDb->db();
        // The second write is refused, after the first has been made.
        cases.execScript("CREATE TRIGGER refuse BEFORE UPDATE ON Patients "
                         "BEGIN SELECT RAISE(ABORT, 'The disk is full'); END;");
        ok(c, "30", {}, 5);
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY2(ui->lastText().startsWith("Error # ") && ui->lastText().contains("The disk is full"),
                 qPrintable(ui->lastText()));
        QCOMPARE(ui->messages.front().style, 0);
        // An archived row left behind here would be added once more by the second OK and show the
        // same treatment twice.
        QCOMPARE(tableRows("Patients") + tableRows("SecRec"), before);
        QVERIFY(c.isShown());
        QCOMPARE(c.Text7->text(), QString("30"));
        QCOMPARE(c.Combo1->currentText(), QString("5 Almost complete healing"));
        QVERIFY(forms::isLoaded("F_Pres_form") && forms::isLoaded("Sec_diag_Form"));
        QVERIFY(!menus->menus && !menus->toolbar);
        // The state of the treatment may be cleared only after a successful save. If it were gone
        // now, pressing OK again would have nothing to save.
        QCOMPARE(CurrentCase.CurCaseId, QString("100001"));
        QCOMPARE(int(CurrentCase.IsFollowUpVisit), 1);

        // Once the disk has room, OK again saves the treatment once.
        cases.execScript("DROP TRIGGER refuse;");
        // Presses the button without filling the boxes again: what the user entered before the
        // failure has to be enough for the second attempt.
        emit c.command[1]->Click();
        QCOMPARE(ui->messages.size(), size_t(1));
        // before holds the rows of both tables. Taking away the rows of Patients, whose number a
        // follow-up does not change, leaves the former number of archived visits, and one is added
        // to it.
        QCOMPARE(tableRows("SecRec").size(), before.size() - tableRows("Patients").size() + 1);
        QCOMPARE(row("Patients", "100001").mid(15, 2), (QStringList{"2026-12-01", "GB20"}));
        QCOMPARE(loadedTreatmentWindows(), QStringList{});
    }

    // A full disk is told in plain words that name the file, without the statement that failed;
    // nothing is half-written and the treatment stays on the screen.
    void fullDiskIsToldInPlainWords() {
        forms::getByName("Sec_diag_Form");
        auto& cases = DataHandles.CaseDb->db();
        // A long remark: archiving the previous treatment needs pages that the disk has no room for.
        cases.execute("UPDATE Patients SET Remark = ?1 WHERE CaseID = '100001'", {QString(20000, 'r')});
        Comp_Form& c = fromDiseasePrescription("100001", "Headache", {"GB20"}, "Female", 1);
        const QStringList before = tableRows("Patients") + tableRows("SecRec");
        // Limits the database to the pages it has now, which makes SQLite report a full disk
        // without the real disk being touched. The rows are read beforehand, with the long remark
        // in them.
        cases.execScript("PRAGMA max_page_count = " + cases.scalar("PRAGMA page_count").toString());
        ok(c, "30", {}, 5);
        // 13 is the result code SQLite gives for a full database. The whole text is compared, so a
        // statement or other detail added to the message would be noticed.
        QCOMPARE(ui->texts(),
                 QStringList{ErrorReportText(
                     13, "SQLite", "The disk holding his_case.MDB is full. Free some space and try again.")});
        QCOMPARE(tableRows("Patients") + tableRows("SecRec"), before);
        QVERIFY(c.isShown());
        QCOMPARE(c.Text7->text(), QString("30"));
    }

    void followUpOfACaseThatIsGone() {
        // The visit is marked as a follow-up, but the case history has no such case, as after a
        // deletion elsewhere. There is no treatment to archive and no row to update, and the user
        // must be told instead of seeing a save that wrote nothing.
        Comp_Form& c = fromDiseasePrescription("100099", "Headache", {"GB20"}, "Female", 1);
        const QStringList before = tableRows("Patients") + tableRows("SecRec");
        ok(c, "30");
        QCOMPARE(ui->texts(),
                 QStringList{ErrorReportText(
                     3021, "SQLite", "The case 100099 is not in the case history. Nothing was saved.")});
        QCOMPARE(tableRows("Patients") + tableRows("SecRec"), before);
        QVERIFY(c.isShown());
    }

    // A save killed before its journal became valid leaves the journal, its header still empty,
    // beside the case history. The next open removes it; the cases are as they were.
    void journalOfASaveKilledEarlyIsGoneAfterTheNextOpen() {
        const QStringList before = tableRows("Patients") + tableRows("SecRec");
        const QString path = folder->file("his_case.MDB");
        // Closes the case history first, so that the journal is put beside a file no connection
        // holds open; only a new open looks for a journal left behind.
        DataHandles.CaseDb.reset();
        QByteArray journal(4096, '\0');
        journal.replace(12, 16, QByteArray::fromHex("27593d030000190d0000020000001000"));
        folder->writeFile("his_case.MDB-journal", journal);
        DataHandles.CaseDb = std::make_unique<CaseHistory>();
        DataHandles.CaseDb->open(path);
        // The journal has to be gone and not merely ignored. The next two checks show that
        // removing it neither rolled anything back nor damaged the database.
        QVERIFY(!QFile::exists(path + "-journal"));
        QCOMPARE(tableRows("Patients") + tableRows("SecRec"), before);
        // SQLite answers with the single word ok when it finds no damage, and with a list of
        // problems otherwise.
        QCOMPARE(DataHandles.CaseDb->db().scalar("PRAGMA integrity_check").toString(), QString("ok"));
    }

    // --- The ways back ----------------------------------------------------------------------------

    void cancelGoesBackToThePrescription_data() {
        // Both ways of leaving have to end the same, so they share one test; closing by the title
        // bar must not leave the hidden prescription window behind without a way to reach it.
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title-bar close") << true;
    }
    void cancelGoesBackToThePrescription() {
        QFETCH(bool, titleBar);
        Comp_Form& c = fromDiseasePrescription("100006", "Headache", {"DU20", "LI4"});
        const QStringList before = tableRows("Patients");
        if (titleBar)
            c.close();
        else
            emit c.command[2]->Click();
        // The window has been closed, so c is not used from here on; the test asks the registry
        // for the windows.
        QVERIFY(!forms::isLoaded("Comp_Form"));
        QVERIFY(shown("F_Pres_form"));
        QCOMPARE(forms::find<F_Pres_form>()->grid().markedPoints().body, (QStringList{"DU20", "LI4"}));
        QCOMPARE(tableRows("Patients"), before);
        QCOMPARE(CurrentCase.CurCaseId, QString("100006"));
        // Going back does not end the treatment, so the menus stay locked and the case number is
        // kept.
        QVERIFY(!menus->menus && !menus->toolbar);
        // OK there opens the final prescription afresh.
        forms::find<F_Pres_form>()->command_Click(4);
        // A new window collects the points again from the ticks that survived, and gives the same
        // newest-first text as the first time.
        QCOMPARE(forms::find<Comp_Form>()->Text1->text(), QString("LI4,DU20"));
    }

    void herbalPrescriptionThatIsGoneIsNotSaved() {
        PresFixture::chooseDisease("100006", "Headache");
        F_Pres_form& f = forms::get<F_Pres_form>();
        f.Show(0);
        tick(f.grid(), {"LI4"});
        // Accepted, but the herbal prescription window was closed behind the treatment's back.
        CurrentPrescription.HerbPrescriptionAccepted = 1;
        f.command_Click(4);
        QCOMPARE(ui->texts(), QStringList{kHerbalPrescriptionGone});
        // Refusing at this point matters: opening without the herbs would let the user save a
        // prescription that lacks them. The mark stays set, so another OK does not slip through
        // without herbs.
        QVERIFY(!forms::isLoaded("Comp_Form"));
        QVERIFY(shown("F_Pres_form"));
        QCOMPARE(int(CurrentPrescription.HerbPrescriptionAccepted), 1);
    }

    // --- The charts -------------------------------------------------------------------------------

    void chartButtonsShowTheLoadedPoints() {
        Comp_Form& c =
            fromDiseasePrescription("100006", "Headache", {"DU20", "LI4", "EX1", "MA-TF4", "MA-IC1"});
        auto& p = CurrentPrescription;
        // The count is spoiled on purpose. The button has to put back the points the window
        // loaded, because the chart reads the shared lists and other windows may have changed them
        // meanwhile.
        p.PrescriptionPointCount = 0;
        emit c.Command1->Click();
        // The mode tells the one chart window what to draw: 1 after the button for body points, 2
        // after the one for ear points.
        QCOMPARE(int(WindowSelectors.ChartMode), 1);
        QCOMPARE(int(p.PrescriptionPointCount), 3);
        QCOMPARE((QStringList{p.PrescriptionPoints[1], p.PrescriptionPoints[2], p.PrescriptionPoints[3]}),
                 (QStringList{"DU20", "LI4", "EX1"}));
        emit c.Command2->Click();
        QCOMPARE(int(WindowSelectors.ChartMode), 2);
        QCOMPARE(int(p.PrescriptionEarPointCount), 2);
        // Slots hold the grid order, MA-TF4 before MA-IC1, while the text of the window shows them
        // the other way round.
        QCOMPARE((QStringList{p.PrescriptionEarPoints[1], p.PrescriptionEarPoints[2]}),
                 (QStringList{"MA-TF4", "MA-IC1"}));
        // Both charts are shown as modal windows; the final prescription stays open beneath them.
        QCOMPARE(ui->modalShown, (QStringList{"PrescriptionPic", "PrescriptionPic"}));
        QVERIFY(c.isShown());
    }

    // --- The print --------------------------------------------------------------------------------

    void printStagesOneRowAndKeepsTheTreatment() {
        ReportCapture capture;
        Comp_Form& c = fromDiseasePrescription("100006", "Headache", {"DU20", "LI4", "MA-TF4"}, "Male");
        c.Text7->setText("12");
        emit c.Command3->Click();
        // Pressed twice on purpose: the staging table is to hold one row afterwards, so it must be
        // emptied before each print, or the second report would show the prescription twice.
        emit c.Command3->Click();
        QVERIFY(ui->messages.empty());
        // The herb text is empty and the doses are Null when there are no herbs. The date is
        // compared through ShowDate, since the report prints it in the form the program displays.
        QCOMPARE(staged(*folder), (QStringList{QStringList{"Ann.Lee", "LI4,DU20", "MA-TF4", "", "<null>",
                                                           ShowDate(QDate(2026, 12, 12)), "Headache"}
                                                   .join('|')}));
        QCOMPARE(ReportControl::lastRun().layout, folder->file("Result.rpt"));
        QCOMPARE(ReportControl::lastRun().destination, 0);
        const QString text = pdfText(capture.pdf()).simplified();
        for (const QString part : {"Prescription", "Ann.Lee", "Headache", "LI4,DU20", "MA-TF4"})
            QVERIFY2(text.contains(part), qPrintable(part + QString(" in ") + text));
        // The heading of the herbs has to vanish along with the herbs, so that the print does not
        // show an empty section.
        QVERIFY(!text.contains("Herbal prescription"));
        // Printing saves nothing; the treatment stays on the screen as it was.
        QCOMPARE(row("Patients", "100006"), QStringList{});
        QVERIFY(c.isShown());
        QCOMPARE(c.Text7->text(), QString("12"));
    }

    void failedPrintRunKeepsTheTreatment() {
        ReportCapture capture;
        Comp_Form& c = fromDiseasePrescription("100006", "Headache", {"LI4"});
        // Without its layout the report cannot run. The staging comes earlier and needs no layout,
        // which is why one row is expected in the table further down.
        QFile::remove(folder->file("Result.rpt"));
        c.Text7->setText("12");
        emit c.Command3->Click();
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY2(ui->lastText().startsWith("Error # ") && ui->lastText().contains("Result.rpt"),
                 qPrintable(ui->lastText()));
        QCOMPARE(ui->messages.front().style, 0);
        QCOMPARE(staged(*folder).size(), 1);
        // A print that fails costs the user nothing: the window and the fee are as before, and the
        // treatment can still be saved.
        QVERIFY(c.isShown());
        QCOMPARE(c.Text7->text(), QString("12"));
        QCOMPARE(row("Patients", "100006"), QStringList{});
    }
};

// The windows, the clipboard and the key presses need a full widget application.
QTEST_MAIN(TestFinalPrescription)
#include "test_final_prescription.moc"
