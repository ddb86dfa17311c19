// The follow-up visit: the select bar, the patient's boxes, Old Record, Edit Case Info, the
// disease of the visit, Last Diagnosis, OK and Cancel, and a whole follow-up from the main window.
#include "controls/chameleonButton.h"
#include "first_visit_fixture.h"
#include "platform/sqlite/database.h"
#include "records/Old_Form.h"
#include "records/Sec_diag_Form.h"
#include "records/birth_date_picker.h"
#include "records/disease_picker.h"
#include "records/frmPatientsBasic.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/main_menus.h"
#include "shared/program_state.h"
#include "shared/text_entry.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

namespace {
// The prescription window of a later issue: records what the visit handed on.
class PrescriptionStandIn : public Form {
    Q_OBJECT
  public:
    // Takes the name F_Pres_form, under which the visit looks up its next window, so OK and Last
    // Diagnosis load this class without knowing the difference.
    PrescriptionStandIn() : Form(QStringLiteral("F_Pres_form"), Kind::MdiChild) {}
    // Like the prescription window, it reads the case history when it loads.
    void Form_Load() override {
        // The count itself is dropped; the query matters because it throws when another connection
        // holds the case database, which is how failingNextWindowShowsThisOneAgain makes this load
        // fail.
        DataHandles.CaseDb->patientCount();
        // Counted after the query, so a load that failed on the database does not count as a visit
        // handed on.
        ++loads();
    }
    // Handed out by reference so that open() can set it back to 0. Being static, the count
    // outlives the window and can still be read once the form is gone.
    static int& loads() {
        static int n = 0;
        return n;
    }
};

// A case whose last diagnosis the knowledge base no longer holds.
const QString kRetiredDisease =
    QStringLiteral("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiagDate, DiseaseName, Pmark) "
                   "VALUES ('100008', 'Wei', 'Zhang', 'Male', '2026-02-01', 'Gout', '2');");
} // namespace

// Each test, and each data row, builds its own temporary program folder, fake user interface and
// fake menus, mostly through open(), and cleanup() takes them down again. The program's state,
// such as CurrentCase, CurrentPrescription and DataHandles, is global, so a test may set it before
// open() to imitate a window loaded in the middle of a visit.
class TestFollowUp : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Records the messages shown and supplies the clock, so tests read ui->messages where a user
    // would have to answer a box.
    std::unique_ptr<FakeUi> ui;
    // Both flags start false, as while a visit is open. A test that finds them true knows that the
    // window gave the menus and toolbar back.
    FakeMainMenus menus{false};

    // Starts the program as far as the follow-up window and returns it shown. The window reads the
    // stores and CurrentCase as it loads, so the stores are opened, and whatever a test wants held
    // is set, before forms::get. Passing other SQL replaces the default cases, including the one
    // with the retired disease.
    Sec_diag_Form& open(const QString& cases = Fixture::Cases + kRetiredDisease) {
        TempProgramFolder::Options o;
        o.fixtureSql.insert("basicdat.MDB", Fixture::KnowledgeBase);
        o.fixtureSql.insert("his_case.MDB", cases);
        folder = std::make_unique<TempProgramFolder>(o);
        ui = std::make_unique<FakeUi>();
        openStoresOf(*folder);
        RegisterAllWindows();
        // Comes after RegisterAllWindows, which registers a window of the same name; in the other
        // order the real prescription window would be the one loaded.
        forms::registerForm("F_Pres_form", [] { return new PrescriptionStandIn(); });
        // The counter is static and still holds the loads of the previous test.
        PrescriptionStandIn::loads() = 0;
        menus = FakeMainMenus(false);
        setMainMenus(&menus);
        Sec_diag_Form& w = forms::get<Sec_diag_Form>();
        w.Show(0);
        return w;
    }
    // Chooses by case number because names repeat. A QVERIFY that fails here leaves only this
    // helper: the test is marked failed, but its remaining lines still run.
    void choose(Sec_diag_Form& w, const QString& caseId) {
        QVERIFY(chooseRow(w.Combo1, FindCase(w, caseId)));
    }
    // Returns the row of a case in the select bar, or -1 if it is not listed. The case number is
    // taken out of the item text, so two patients of the same name stay apart.
    static int FindCase(Sec_diag_Form& w, const QString& caseId) {
        for (int i = 0; i < w.Combo1->count(); ++i)
            if (CaseIdOfItem(w.Combo1->itemText(i)) == caseId) return i;
        return -1;
    }
    // True only when all five controls are enabled, so its negation proves just that at least one
    // is disabled. Cancel, Command1[4], is not among them.
    bool commandsEnabled(Sec_diag_Form& w) {
        return w.Command1[1]->isEnabled() && w.Command1[3]->isEnabled() && w.Command2->isEnabled() &&
               w.Command3->isEnabled() && w.Text2->isEnabled();
    }

  private slots:
    // Runs after each test and each data row, also after a failed one. The order matters: the
    // menus pointer is cleared and the windows are gone before the fake user interface they report
    // to, and the folder goes last because the stores were opened from it.
    void cleanup() {
        // The timeout is a static setting, so the short one of the locked database test would
        // otherwise stay in force for later tests.
        db::Database::setBusyTimeout(db::Database::DefaultBusyTimeout);
        setMainMenus(nullptr);
        forms::unregisterForm("F_Pres_form");
        resetProgram();
        Acup::destroyInstance();
        ui.reset();
        folder.reset();
    }

    // With no case rows the window still opens, reports the empty table once and leaves the select
    // bar disabled and the disease list unfilled.
    void emptyCaseTable() {
        Sec_diag_Form& w = open(QString());
        QCOMPARE(ui->texts(), QStringList{"There is no record!"});
        QCOMPARE(ui->messages[0].style, 64);
        QVERIFY(!w.Combo1->isEnabled());
        QCOMPARE(w.List1->count(), 0);
        // Nothing else is filled, and OK, still enabled, abandons the visit as Cancel does.
        QVERIFY(w.Command1[3]->isEnabled());
        // Set by hand so that the later check means something: the name would be empty anyway if
        // OK cleared nothing.
        CurrentCase.CurDiseaseName = "Headache";
        // Emitting the signal goes through the button's connection, which the direct calls of
        // Command1_Click in other tests pass by.
        emit w.Command1[3]->Click();
        QVERIFY(!forms::isLoaded<Sec_diag_Form>());
        QVERIFY(CurrentCase.CurDiseaseName.isEmpty());
        QVERIFY(menus.menus && menus.toolbar);
        QCOMPARE(PrescriptionStandIn::loads(), 0);
    }

    // Checks the state before a patient is chosen: nobody selected, boxes empty, and the patients
    // in name order, with John.Smith ahead of the longer John.Smithson.
    void selectBarListsEveryPatientByName() {
        Sec_diag_Form& w = open();
        QCOMPARE(w.Combo1->currentIndex(), -1);
        QVERIFY(!commandsEnabled(w));
        QVERIFY(w.Text3->text().isEmpty());
        QStringList names;
        // An item holds the padded name, the birth date and the case number; what stands before
        // the first bracket, trimmed, is the name.
        for (const QString& item : itemTexts(w.Combo1))
            names << item.section('(', 0, 0).trimmed();
        QCOMPARE(names, (QStringList{"Ann.Lee", "John.Smith", "John.Smith", "John.Smithson", "Mary.Jones",
                                     "Sean.O'Brien", "Wei.Zhang"}));
        QCOMPARE(w.Combo1->itemText(FindCase(w, "100003")),
                 PaddedListItem("Ann", "Lee", ShowBirthDate("1985-02-03"), "100003"));
        QVERIFY(FindCase(w, "100001") >= 0 && FindCase(w, "100005") >= 0); // namesakes both listed
        // The day of the visit comes from the fake clock, which stands at 12 December 2026, not
        // from the computer running the test.
        QCOMPARE(w.Text4->text(), ShowDate(QDate(2026, 12, 12)));
        QCOMPARE(w.Text2->toolTip(), kCodeBoxTip);
    }

    // Letters typed into the closed select bar move to the first patient whose item begins so
    // regardless of case; Enter chooses it and fills the patient's boxes.
    void typingIntoTheSelectBar_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("patient");
        // The capital form of ß is SS, so the item must be compared by case folding. Case 100010,
        // Grosse, shares the letters up to GROSS; only the final M leads to 100011, Großmann.
        QTest::newRow("ß typed as SS") << "JÜRGEN.GROSSM"
                                       << "100011"
                                       << "Jürgen.Großmann";
        QTest::newRow("accented capitals") << "ÉLODIE.M"
                                           << "100012"
                                           << "Élodie.Martin";
        // Capital Σ stands for both σ and the word-final ς, so SΊΣΥΦΟΣ has to match a name that
        // contains both small forms.
        QTest::newRow("Greek") << "ΣΊΣΥΦΟΣ.Π"
                               << "100013"
                               << "Σίσυφος.Πέτρου";
        // This patient comes from the ordinary fixture and shows that the names added for the
        // other rows do not disturb a plain match.
        QTest::newRow("plain letters") << "MARY.J"
                                       << "100007"
                                       << "Mary.Jones";
    }
    void typingIntoTheSelectBar() {
        QFETCH(QString, typed);
        QFETCH(QString, caseId);
        QFETCH(QString, patient);
        Sec_diag_Form& w =
            open(Fixture::Cases + "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, "
                                  "DiseaseName, DiagDate, Pmark) VALUES "
                                  "('100010', 'Jürgen', 'Grosse', 'Male', 'Gout', '2026-02-01', "
                                  "'2'), ('100011', 'Jürgen', 'Großmann', 'Male', 'Gout', "
                                  "'2026-02-02', '2'), ('100012', 'Élodie', 'Martin', 'Female', "
                                  "'Gout', '2026-02-03', '2'), ('100013', 'Σίσυφος', 'Πέτρου', "
                                  "'Male', 'Gout', '2026-02-04', '2');");
        // The patient chosen, with a remark typed and a disease taken for this visit: typed letters
        // only move to another patient, and keep them; Enter loads the one typed.
        choose(w, "100003");
        w.Text1->setPlainText("worse at night");
        // Written straight into the box, without the picker, since only the fate of the text is
        // tested here.
        w.Text8->setText("Asthma");
        typeText(w.Combo1, typed);
        // Typing changes what the closed bar shows; the boxes below still belong to case 100003
        // until Enter, as the next four checks confirm.
        QCOMPARE(CaseIdOfItem(ShownText(w.Combo1)), caseId);
        QCOMPARE(w.Text3->text(), QString("Ann.Lee"));
        QCOMPARE(w.Text6->text(), QString("100003"));
        QCOMPARE(w.Text1->toPlainText(), QString("worse at night"));
        QCOMPARE(w.Text8->text(), QString("Asthma"));
        QTest::keyClick(w.Combo1, Qt::Key_Return);
        QCOMPARE(w.Text3->text(), patient);
        QCOMPARE(w.Text6->text(), caseId);
        // The disease was taken for the previous patient, so it must not pass to the new one.
        QVERIFY(w.Text8->text().isEmpty());
    }

    // The window is loaded while CurrentCase already holds a case, perhaps with a disease. The
    // rows differ in what can still be found: the case, the disease, both, or not even the case.
    void loadedAgainWhileACaseIsHeld_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("disease");
        QTest::addColumn<bool>("itemChosen");
        QTest::addColumn<QStringList>("boxes"); // Text3, Text6, CaseLab, Text7, Text1, Text8, Text2
        QTest::addColumn<QStringList>("similar");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a case: its boxes, its item not chosen")
            << "100005"
            << "" << false << QStringList{"John.Smith", "100005", "100005", "Lumbago", "namesake", "", ""}
            << QStringList{} << QStringList{};
        QTest::newRow("a case and a disease: the item and the disease chosen again")
            << "100005"
            << "Cough" << true
            << QStringList{"John.Smith", "100005", "100005", "Lumbago", "namesake", "Cough", "5"}
            << QStringList{"Asthma", "Headache with Dizziness"} << QStringList{};
        // The name held stays in Text8, but its code box and the similar diseases stay empty
        // because there is no knowledge base row to fill them from.
        QTest::newRow("a disease no longer in the knowledge base")
            << "100005"
            << "Gout" << true
            << QStringList{"John.Smith", "100005", "100005", "Lumbago", "namesake", "Gout", ""}
            << QStringList{} << QStringList{DiseaseNotFoundMessage("Gout")};
        // The number held is still shown in Text6 and CaseLab, while the boxes that need the
        // patient's row stay empty and the commands stay disabled.
        QTest::newRow("a case no longer in the table")
            << "100099"
            << "Cough" << false << QStringList{"", "100099", "100099", "", "", "", ""} << QStringList{}
            << QStringList{"Can not find the record!"};
    }
    void loadedAgainWhileACaseIsHeld() {
        QFETCH(QString, caseId);
        QFETCH(QString, disease);
        QFETCH(bool, itemChosen);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, similar);
        QFETCH(QStringList, messages);
        // Must precede open(): the window takes up the held case while it loads, not afterwards.
        CurrentCase.CurCaseId = caseId;
        CurrentCase.CurDiseaseName = disease;
        Sec_diag_Form& w = open();
        QCOMPARE(ui->texts(), messages);
        QCOMPARE(w.Combo1->currentIndex(), itemChosen ? FindCase(w, caseId) : -1);
        QCOMPARE((QStringList{w.Text3->text(), w.Text6->text(), w.CaseLab->text(), w.Text7->text(),
                              w.Text1->toPlainText(), w.Text8->text(), w.Text2->text()}),
                 boxes);
        QStringList shownSimilar;
        for (int i = 0; i < w.List2->count(); ++i)
            shownSimilar << w.List2->item(i)->text();
        QCOMPARE(shownSimilar, similar);
        // A name in Text3 means that the patient's row was found, and the commands are enabled
        // exactly then.
        QCOMPARE(commandsEnabled(w), !boxes[0].isEmpty());
        // Only the Cough row lists similar diseases; there the load has also fetched the disease's
        // points, before any button is pressed.
        if (!similar.isEmpty()) QCOMPARE(CurrentPrescription.CurBodyPoints, QStringLiteral("LU7,LI4"));
        // Leaves the two rows with both a patient and a disease: Cough goes on to the
        // prescription, Gout must not.
        if (boxes[0].isEmpty() || disease.isEmpty()) return;
        // OK hands on the case and the disease held, or nothing when the disease is gone.
        w.Command1_Click(3);
        QCOMPARE(PrescriptionStandIn::loads(), messages.isEmpty() ? 1 : 0);
        if (messages.isEmpty()) QCOMPARE(CurrentCase.CurCaseId, caseId);
    }

    // The picker as this window holds it: its own captions and tool tip, items of 32 characters.
    void diseasePickerOfThisWindow() {
        Sec_diag_Form& w = open();
        // Finds a label by its object name. A missing label gives a text that fails the
        // comparison, not a null pointer that would stop the whole run.
        auto label = [&](const char* name) {
            const auto* l = w.findChild<QLabel*>(name);
            return l ? l->text() : QStringLiteral("<none>");
        };
        QCOMPARE(label("Label16"), QStringLiteral("Input Disease code"));
        QCOMPARE(label("Label14"), QStringLiteral("Diag"));
        QCOMPARE(label("Label10"), QStringLiteral("Similar Diseases"));
        QCOMPARE(w.Text2->toolTip(), QStringLiteral("Input disease code, then click Enter key to next. Other "
                                                    "way is that double click disease name"));
        QCOMPARE(w.Frame1->title(), QStringLiteral("Click disease for making diagnosis"));
        // The 32 characters are 6 for the name, 22 spaces and 4 for the bracketed code.
        QCOMPARE(w.List1->item(0)->text(), "Asthma" + QString(22, ' ') + "(12)");
    }

    // Case 100005 shares its name with 100001, so boxes filled by name instead of case number
    // could show the wrong patient's data.
    void choosingAPatientFillsEveryBox() {
        Sec_diag_Form& w = open();
        choose(w, "100005");
        auto& c = CurrentCase;
        QCOMPARE(w.Text3->text(), QStringLiteral("John.Smith"));
        QCOMPARE(w.Text5->text(), ShowBirthDate("1990-07-08"));
        QCOMPARE(w.Text6->text(), QStringLiteral("100005"));
        QCOMPARE(w.CaseLab->text(), QStringLiteral("100005"));
        QCOMPARE(w.Text7->text(), QStringLiteral("Lumbago"));
        QCOMPARE(w.Text1->toPlainText(), QStringLiteral("namesake"));
        QVERIFY(commandsEnabled(w));
        // CurrentCase is filled by the choice itself, before any button, so the next windows find
        // the patient there.
        QCOMPARE(c.CurCaseId, QStringLiteral("100005"));
        QCOMPARE(c.CurSex, QStringLiteral("Male"));
        QCOMPARE(c.CurBirthDate, QStringLiteral("1990-07-08"));
        QCOMPARE(c.CurTelephone, QStringLiteral("0501 33"));
        QCOMPARE(c.CurAddress, QStringLiteral("Hill Road 5"));
        QCOMPARE(c.CurCity, QStringLiteral("York"));
        QCOMPARE(c.CurRemark, QStringLiteral("namesake"));
        // Null contact columns read as empty texts, and a patient without a birth date has none:
        // the previous patient's date does not carry over.
        choose(w, "100004");
        QCOMPARE(w.Text3->text(), QStringLiteral("Sean.O'Brien"));
        QVERIFY(w.Text5->text().isEmpty());
        QVERIFY(c.CurBirthDate.isEmpty());
        QVERIFY(c.CurTelephone.isEmpty() && c.CurAddress.isEmpty() && c.CurCity.isEmpty() &&
                c.CurRemark.isEmpty());
        QCOMPARE(w.Text7->text(), QStringLiteral("Bell's Palsy"));
    }

    void okNeedsTheDiseaseOfThisVisit() {
        Sec_diag_Form& w = open();
        choose(w, "100003");
        // A chosen patient enables OK, but that alone is not enough: without a disease it answers
        // with a message and the visit stays.
        w.Command1_Click(3);
        QCOMPARE(ui->texts(), QStringList{"You should input the disease name!"});
        QCOMPARE(ui->messages[0].style, 64);
        // A disease chosen, then another patient: the disease must be chosen anew.
        QVERIFY(w.picker->chooseByName("Cough"));
        QCOMPARE(w.Text8->text(), QStringLiteral("Cough"));
        choose(w, "100001");
        QVERIFY(w.Text8->text().isEmpty());
        w.Command1_Click(3);
        QCOMPARE(ui->lastText(), QStringLiteral("You should input the disease name!"));
        QCOMPARE(PrescriptionStandIn::loads(), 0);
    }

    // Each row names a disease and the points the visit must hand on. The last three columns of
    // cases matter most: empty, Null and absent points all have to arrive as empty texts.
    void okHandsTheVisitOn_data() {
        QTest::addColumn<QString>("disease");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("ear");
        QTest::newRow("points and ear points") << "Headache"
                                               << "DU20,GB20,LI4"
                                               << "MA-AT4,MA-TF4";
        QTest::newRow("empty ear points") << "Cough"
                                          << "LU7,LI4"
                                          << "";
        QTest::newRow("Null points") << "Headache with Dizziness"
                                     << ""
                                     << "";
        // With no row to read, nothing would overwrite the points of an earlier disease unless
        // they are cleared explicitly.
        QTest::newRow("no prescription row") << "Tinnitus"
                                             << ""
                                             << "";
        // The apostrophe would end a quoted SQL text early, so this row fails if the name is
        // pasted into a query unescaped.
        QTest::newRow("apostrophe") << "Bell's Palsy"
                                    << "GB14,ST2"
                                    << "MA-LO5";
    }
    // Takes the visit through OK and compares what CurrentCase and CurrentPrescription hold for
    // the prescription window.
    void okHandsTheVisitOn() {
        QFETCH(QString, disease);
        QFETCH(QString, body);
        QFETCH(QString, ear);
        Sec_diag_Form& w = open();
        choose(w, "100003");
        auto& p = CurrentPrescription;
        p.CurBodyPoints = p.CurEarPoints = p.DiseaseEarPoints = "stale"; // from an earlier disease
        QVERIFY(w.picker->chooseByName(disease));
        w.Text1->setPlainText("better since the last visit");
        ui->system.clock = ui->system.clock.addDays(1); // OK after midnight: the visit keeps its day
        w.Command1_Click(3);
        QVERIFY(ui->messages.empty());
        QCOMPARE(PrescriptionStandIn::loads(), 1);
        // The window is hidden but still loaded, which is why w can be used here and why a later
        // window can return to it.
        QVERIFY(!w.isShown());
        auto& c = CurrentCase;
        QCOMPARE(c.IsFollowUpVisit, qint16(1));
        QCOMPARE(c.CurCaseId, QStringLiteral("100003"));
        QCOMPARE(c.CurDiseaseName, disease);
        // The expected number is looked up by name in the same knowledge base, so the test does
        // not depend on how the fixture numbers its diseases.
        QCOMPARE(c.CurDiseaseNo, DiseaseNamed(*DataHandles.KnowledgeDb, disease)->number);
        QCOMPARE(c.CurRemark, QStringLiteral("better since the last visit"));
        QCOMPARE(c.CurDiagDate, QStringLiteral("2026-12-12"));
        QCOMPARE(p.CurBodyPoints, body);
        QCOMPARE(p.CurEarPoints, ear);
        QCOMPARE(p.DiseaseEarPoints, ear);
    }

    // Last Diagnosis takes the disease shown in Text7 and goes on to the prescription at once,
    // without the picker or OK.
    void lastDiagnosis() {
        Sec_diag_Form& w = open();
        w.Command3_Click(); // no last diagnosis shown yet: nothing happens
        QVERIFY(ui->messages.empty() && w.Text8->text().isEmpty());
        QCOMPARE(PrescriptionStandIn::loads(), 0);
        choose(w, "100004");
        w.Command3_Click(); // Bell's Palsy, straight through
        QVERIFY(ui->messages.empty());
        QCOMPARE(PrescriptionStandIn::loads(), 1);
        QCOMPARE(CurrentCase.CurDiseaseName, QStringLiteral("Bell's Palsy"));
        QCOMPARE(CurrentPrescription.CurBodyPoints, QStringLiteral("GB14,ST2"));
        QCOMPARE(CurrentCase.IsFollowUpVisit, qint16(1));
    }

    // Case 100008 was last diagnosed with Gout, which the knowledge base lacks. The button reports
    // this and leaves the visit open, with the follow-up flag still 0.
    void lastDiagnosisNoLongerInTheKnowledgeBase() {
        Sec_diag_Form& w = open();
        choose(w, "100008");
        w.Command3_Click();
        QCOMPARE(ui->texts(), QStringList{DiseaseNotFoundMessage("Gout")});
        QCOMPARE(PrescriptionStandIn::loads(), 0);
        QVERIFY(w.isShown());
        QCOMPARE(CurrentCase.IsFollowUpVisit, qint16(0));
    }

    // Closing by the title bar must have the same effect as Cancel; otherwise the case would stay
    // held and the menus disabled.
    void cancelAbandonsTheVisit_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title bar") << true;
    }
    void cancelAbandonsTheVisit() {
        QFETCH(bool, titleBar);
        Sec_diag_Form& w = open();
        choose(w, "100001");
        QVERIFY(w.picker->chooseByName("Cough"));
        // The cast gives both branches the type void, since close() returns a value.
        titleBar ? (void)w.close() : w.Command1_Click(4);
        // The window has been unloaded, so w is not touched from here on.
        QVERIFY(!forms::isLoaded<Sec_diag_Form>());
        QVERIFY(CurrentCase.CurCaseId.isEmpty() && CurrentCase.CurDiseaseName.isEmpty());
        QVERIFY(menus.menus && menus.toolbar);
    }

    // A key is refused when the text is already longer than the limit, so the longest remark that
    // can be typed is one character more, 63001.
    void remarkIsCapped() {
        Sec_diag_Form& w = open();
        choose(w, "100001");
        w.Show(0);
        w.Text1->setPlainText(QString(kFollowUpRemarkLimit, 'a'));
        w.Text1->moveCursor(QTextCursor::End);
        QTest::keyClick(w.Text1, Qt::Key_B); // 63000: one more is taken
        QCOMPARE(w.Text1->toPlainText().size(), kFollowUpRemarkLimit + 1);
        QVERIFY(ui->messages.empty());
        QTest::keyClick(w.Text1, Qt::Key_C); // 63001: refused
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QCOMPARE(w.Text1->toPlainText().size(), kFollowUpRemarkLimit + 1);
        // One message for each refused key, the letter and Return, so a line break counts like any
        // other character.
        QCOMPARE(ui->texts(), QStringList(2, "Your input is too long,please input again!"));
        QTest::keyClick(w.Text1, Qt::Key_Backspace); // Backspace always passes
        QCOMPARE(w.Text1->toPlainText().size(), kFollowUpRemarkLimit);
        // A paste that would go beyond the limit is refused whole, with the same message.
        ui->messages.clear();
        // The text now has 62995 characters, which leaves room for 6 more.
        w.Text1->setPlainText(QString(kFollowUpRemarkLimit - 5, 'a'));
        w.Text1->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QString(100000, 'p'));
        QTest::keyClick(w.Text1, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(w.Text1->toPlainText(), QString(kFollowUpRemarkLimit - 5, 'a'));
        QCOMPARE(ui->texts(), QStringList{"Your input is too long,please input again!"});
        // 62995 + 6 = 63001, the same greatest length as for typing, so this paste is accepted
        // whole.
        QApplication::clipboard()->setText(QString(6, 'p'));
        w.Text1->paste();
        QCOMPARE(w.Text1->toPlainText().size(), kFollowUpRemarkLimit + 1);
    }

    // The cap applies to what the user enters. A longer remark already stored, or one whose line
    // ends the box cannot keep, must survive being shown and saved.
    void storedRemarkIsShownAndKeptWhole_data() {
        QTest::addColumn<QString>("remark");
        QTest::newRow("longer than the limit") << QString(kFollowUpRemarkLimit + 7000, 'r');
        QTest::newRow("with CR LF line ends") << QString("first line\r\nsecond line\r\n");
    }
    void storedRemarkIsShownAndKeptWhole() {
        QFETCH(QString, remark);
        Sec_diag_Form& w = open();
        // Changed after the window has opened but before the patient is chosen, which shows that
        // the remark is read at the moment of choosing.
        DataHandles.CaseDb->db().execute("UPDATE Patients SET Remark = ?1 WHERE CaseID = '100005'", {remark});
        choose(w, "100005");
        QCoreApplication::processEvents();
        QVERIFY(ui->messages.empty());
        // The text box turns CR LF into a single line feed: the second remark has 25 characters
        // when stored and 23 in the box.
        QCOMPARE(w.Text1->toPlainText().size(), QString(remark).replace("\r\n", "\n").size());
        // The stored form is kept beside the shown one; reading the remark back from the box would
        // lose the carriage returns.
        QCOMPARE(CurrentCase.CurRemark, remark);
        // Edit Case Info and its OK write the remark back as stored.
        w.Command2_Click();
        frmPatientsBasic* edit = forms::find<frmPatientsBasic>();
        QVERIFY(edit && edit->isShown());
        // Changing the city proves that the row was really written, so the unchanged remark is not
        // just the result of a save that never happened.
        edit->Text6->setText("Leeds");
        emit edit->Command1[0]->Click();
        QCoreApplication::processEvents();
        QVERIFY(ui->messages.empty());
        QCOMPARE(DataHandles.CaseDb->patientBasics("100005")->remark, remark);
        QCOMPARE(DataHandles.CaseDb->patientBasics("100005")->city, QString("Leeds"));
        // A remark the user changes is taken as changed.
        w.Text1->moveCursor(QTextCursor::End);
        QTest::keyClick(w.Text1, Qt::Key_Backspace);
        w.Command2_Click();
        // After an edit the box's own text counts, with single line feeds. Backspace at the end of
        // the second remark removes its last line feed, leaving 22 characters.
        QCOMPARE(CurrentCase.CurRemark, QString(remark).replace("\r\n", "\n").chopped(1));
    }

    // The next window of the visit fails to load (the case database held by another program):
    // the error report, and the visit stays here with its patient and disease.
    void failingNextWindowShowsThisOneAgain_data() {
        QTest::addColumn<int>("button"); // 1 Old Record, 3 OK
        QTest::newRow("Old Record") << 1;
        QTest::newRow("OK") << 3;
    }
    void failingNextWindowShowsThisOneAgain() {
        QFETCH(int, button);
        // Shortened before the stores are opened, so that the click on a locked database gives up
        // soon instead of waiting out the default time.
        db::Database::setBusyTimeout(100);
        Sec_diag_Form& w = open();
        choose(w, "100001");
        QVERIFY(w.picker->chooseByName("Cough"));
        db::Database other;
        other.open(folder->file("his_case.MDB"));
        // A second connection takes the exclusive lock, as another program would, and holds it
        // until the COMMIT below.
        other.execScript("BEGIN EXCLUSIVE");
        w.Command1_Click(button);
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY2(ui->lastText().startsWith("Error # "), qPrintable(ui->lastText()));
        QVERIFY(w.isShown());
        // The window that failed must be unloaded; left half loaded, it could be found and shown
        // by the next click.
        QVERIFY(!forms::isLoaded("Old_Form") && !forms::isLoaded("F_Pres_form"));
        // A successful OK sets this flag to 1, so after the failure it must read 0 again.
        QCOMPARE(CurrentCase.IsFollowUpVisit, qint16(0));
        QCOMPARE(w.Text8->text(), QStringLiteral("Cough"));
        QVERIFY(!menus.menus && !menus.toolbar); // the visit is still open
        other.execScript("COMMIT");
        // The same click works once the lock is gone, so the failure has left nothing behind that
        // blocks the visit.
        w.Command1_Click(button);
        QVERIFY(!w.isShown());
    }

    // Old Record hides this window and shows the history of the chosen case; closing the history
    // unloads it and brings this window back.
    void oldRecordAndBack() {
        Sec_diag_Form& w = open();
        choose(w, "100001");
        w.Command1[1]->Click();
        QVERIFY(!w.isShown());
        Old_Form* history = forms::find<Old_Form>();
        QVERIFY(history && history->isShown());
        QCOMPARE(history->Text4->text(), QStringLiteral("Headache"));
        history->Command3_Click();
        QVERIFY(!forms::isLoaded<Old_Form>());
        QVERIFY(w.isShown());
        QCOMPARE(w.Text6->text(), QStringLiteral("100001")); // shown again as it was
    }

    // The edit window writes the patient's row, and this window then has to renew its list item,
    // its boxes and CurrentCase. Case 100001 has the same name and must keep it.
    void editCaseInfoAndBack() {
        Sec_diag_Form& w = open();
        choose(w, "100005");
        w.Command2_Click();
        QVERIFY(!w.isShown());
        QCOMPARE(CurrentCase.EditExistingPatient, qint16(1));
        frmPatientsBasic* edit = forms::find<frmPatientsBasic>();
        QVERIFY(edit && edit->isShown());
        QCOMPARE(edit->Firs_text->text(), QStringLiteral("John"));
        edit->Firs_text->setText("Johnny");
        emit edit->Command1[0]->Click();
        QVERIFY(w.isShown());
        // The patient's own item, replaced and chosen again; the namesake kept.
        QCOMPARE(CaseIdOfItem(w.Combo1->currentText()), QStringLiteral("100005"));
        QVERIFY(w.Combo1->currentText().startsWith("Johnny.Smith"));
        QVERIFY(w.Combo1->itemText(FindCase(w, "100001")).startsWith("John.Smith"));
        QCOMPARE(w.Text3->text(), QStringLiteral("Johnny.Smith"));
        QCOMPARE(CurrentCase.CurFirstName, QStringLiteral("Johnny"));
        // Only the first name was edited; the birth date must come through the edit window
        // unchanged.
        QCOMPARE(CurrentCase.CurBirthDate, QStringLiteral("1990-07-08"));
        QVERIFY(ui->messages.empty());
        // Cancel abandons the visit only: the edited data stay written.
        w.Command1_Click(4);
        QCOMPARE(DataHandles.CaseDb->patientBasics("100005")->firstName, QStringLiteral("Johnny"));
    }

    void wholeFollowUpFromTheMainWindow() {
        // A first visit saved as the final prescription saves it, then a follow-up visit.
        TempProgramFolder::Options o;
        o.fixtureSql.insert("basicdat.MDB", Fixture::KnowledgeBase);
        folder = std::make_unique<TempProgramFolder>(o);
        ui = std::make_unique<FakeUi>();
        RegisterAllWindows();
        Acup& main = Acup::instance();
        main.MDIForm_Load(folder->path());
        QCOMPARE(AppSettings.CaseTableEmpty, qint16(1));
        // Written directly to the database, past the program's own saving, so the program's note
        // that the table is empty is out of date until it is refreshed.
        DataHandles.CaseDb->db().execute("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, "
                                         "DiseaseName, DiagDate, Pointers, "
                                         "Earpoints, Pmark) VALUES ('100001', 'Ann', 'Lee', 'Female', "
                                         "'1985-02-03', 'Cough', '2026-12-01', "
                                         "'LU7,LI4', NULL, '3')");
        RefreshCaseTableEmpty();

        // The toolbar key that opens the follow-up visit; the main window's menus and toolbar are
        // disabled while it lasts.
        main.Toolbar1_ButtonClick("2sd");
        QVERIFY(!main.menusEnabled() && !main.toolbarEnabled());
        Sec_diag_Form* w = forms::find<Sec_diag_Form>();
        QVERIFY(w && w->isShown());
        QCOMPARE(w->Combo1->count(), 1);
        QVERIFY(chooseRow(w->Combo1, 0));
        w->Command1[1]->Click(); // the history
        Old_Form* history = forms::find<Old_Form>();
        QVERIFY(history && history->isShown());
        // The single stored treatment of the case.
        QCOMPARE(history->Combo1->count(), 1);
        history->Command3_Click();
        QVERIFY(w->isShown());
        w->Command3_Click(); // Last Diagnosis
        QVERIFY(ui->messages.empty());
        // The prescription for the disease, with the earlier treatment of the case listed.
        Form* prescription = forms::findLoaded("F_Pres_form");
        QVERIFY(prescription && prescription->isShown() && !w->isShown());
        // The stored treatment and the one now being made give two entries, each number with a
        // leading space.
        QCOMPARE(itemTexts(prescription->findChild<QComboBox*>("Combo1")), (QStringList{" 1", " 2"}));
        // The title Ms follows from the sex stored in the row inserted above.
        QCOMPARE(prescription->findChild<QLabel*>("Label2")->text(), QString("Prescription for Ms Ann Lee"));
        auto& c = CurrentCase;
        QCOMPARE(c.CurCaseId, QStringLiteral("100001"));
        QCOMPARE(c.CurDiseaseName, QStringLiteral("Cough"));
        QCOMPARE(CurrentPrescription.CurBodyPoints, QStringLiteral("LU7,LI4"));
        QCOMPARE(c.IsFollowUpVisit, qint16(1));
        QVERIFY(!main.menusEnabled()); // the treatment is still open
        // Cancel goes back to the follow-up visit.
        prescription->close();
        QVERIFY(w->isShown());
        // Back in the follow-up window the visit is still open, so closing the prescription must
        // not enable the menus.
        QVERIFY(!main.menusEnabled());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because classes with Q_OBJECT are defined in this source file itself.
QTEST_MAIN(TestFollowUp)
#include "test_follow_up.moc"
