// The first visit: the patient window (new case and edit), case numbering, the patient card, the
// first-visit disease choice and its hand-offs, opened from the main window.
#include "controls/chameleonButton.h"
#include "first_visit_fixture.h"
#include "platform/report/report_control.h"
#include "prescription/final_prescription.h"
#include "records/birth_date_picker.h"
#include "records/case_numbering.h"
#include "records/disease_picker.h"
#include "records/frmPatientsBasic.h"
#include "records/patient_data.h"
#include "records/patient_items.h"
#include "records/record.h"
#include "shared/common.h"
#include "shared/main_menus.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QWindow>
#include <optional>

// A window of a later issue: records that it was shown.
using StandIn = RecordingStandIn;

// The follow-up window as the patient window sees it: its patient box and its select bar.
class FollowUpStandIn : public Form {
    Q_OBJECT
  public:
    // Registered in start() under the name of the real follow-up window, so a lookup by that name
    // yields this class. That is what makes the static_cast in editCase valid.
    FollowUpStandIn() : Form(QStringLiteral("Sec_diag_Form"), Kind::MdiChild) {
        // The object names match the member names, so the two controls can also be found by name
        // from code that knows only the Form type.
        Text3 = new QLineEdit(this);
        Text3->setObjectName("Text3");
        Combo1 = new QComboBox(this);
        Combo1->setObjectName("Combo1");
        // As the follow-up window does: a choice loads the patient.
        RunOnChoice(Combo1, [this] { selections << Combo1->currentText(); });
    }
    QLineEdit* Text3;
    QComboBox* Combo1;
    // Logs the text of each choice made in Combo1. Tests clear it after their set-up, so what it
    // holds at the end comes from the action under test.
    QStringList selections;
};

namespace {
// Every Patients row, column by column, to show that nothing else changed.
QStringList patientRows() {
    QStringList out;
    // Ordering by rowid keeps the sequence stable between two calls, so two snapshots can be
    // compared entry by entry.
    for (const auto& r : DataHandles.CaseDb->db().rows("SELECT * FROM Patients ORDER BY rowid")) {
        QStringList cells;
        // A Null gets its own marker, so a change from Null to an empty text, or back, shows up as
        // a difference between two snapshots.
        for (int i = 0; i < r.size(); ++i)
            cells << (r[i].isNull() ? QStringLiteral("<Null>") : r[i].toString());
        // Tests pick out the row of one case by the prefix "100001|", which relies on CaseID being
        // the first column of Patients.
        out << cells.join('|');
    }
    return out;
}

// The column name is spliced into the SQL because a parameter can't stand for an identifier, so
// pass only literal column names here. The CaseID goes in as a bound parameter.
db::Value column(const QString& caseId, const QString& name) {
    return DataHandles.CaseDb->db().scalar("SELECT " + name + " FROM Patients WHERE CaseID = ?1", {caseId});
}

// A limited box of the patient window by its name in the test tables.
QWidget* limitedBox(frmPatientsBasic& p, const QString& name) {
    // Keys differ by case alone: "Text4" is a box of its own, while "text4" is element 4 of the
    // array text. In that array 4 is the telephone, 5 the address and 6 the remark.
    const std::map<QString, QWidget*> boxes{
        {"Firs_text", p.Firs_text}, {"last_text", p.last_text}, {"Text1", p.Text1}, {"Text3", p.Text3},
        {"Text4", p.Text4},         {"Text5", p.Text5},         {"Text6", p.Text6}, {"text4", p.text[4]},
        {"text5", p.text[5]},       {"text6", p.text[6]},       {"Text2", p.Text2}};
    // The function at() throws on a name that isn't in the map, so a mistyped row in a test table
    // stops the test instead of handing out a null widget.
    return boxes.at(name);
}

// A widget has the focus only while its window is active, hence the order: show, activate, then
// focus. A failed QVERIFY returns from this helper only; the calling test is marked as failed but
// runs on.
void focus(Form& f, QWidget* box) {
    f.Show(0);
    QApplication::setActiveWindow(&f);
    box->setFocus();
    QVERIFY(box->hasFocus());
}
} // namespace

// Drives the real windows through the Click signals of their buttons and then looks at the boxes,
// CurrentCase, the database and the recorded messages. In the patient window Command1[0] is OK,
// [2] Cancel and [3] Print; in the disease choice [1] is OK and [2] Cancel. A test that needs the
// program calls start() itself, since some need an empty case table and the pure numbering test
// needs none of it.
class TestFirstVisit : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Records the message boxes a test provokes, with text and style, and lets a test script what
    // happens inside a modal window.
    std::unique_ptr<FakeUi> ui;
    // Stands for the main window's menus and toolbar, both enabled at first. Its address is handed
    // out in start(), so it must be detached before this object goes.
    FakeMainMenus menus{true};
    // Optional so that each test gets a newly built capture in init() and loses it first thing in
    // cleanup().
    std::optional<ReportCapture> reports;

    void start(bool withCases = true) {
        TempProgramFolder::Options o;
        o.fixtureSql.insert("basicdat.MDB", Fixture::KnowledgeBase);
        if (withCases) o.fixtureSql.insert("his_case.MDB", Fixture::Cases);
        folder = std::make_unique<TempProgramFolder>(o);
        // Printing the patient card needs its layout in the program folder, so the real one is
        // copied there. failedCardPrintSaysSo removes the copy again to make the print fail.
        QFile layout(programFolderSource() + "/reports/Patient.rpt");
        QVERIFY(layout.open(QIODevice::ReadOnly));
        folder->writeFile("Patient.rpt", layout.readAll());
        ui = std::make_unique<FakeUi>();
        // The folder must be complete at this point, as the stores are opened on the files in it.
        openStoresOf(*folder);
        // The lambda keeps just the pointer to the name. That works because the names are string
        // literals, which live as long as the program.
        for (const char* name : {"F_Pres_form", "Add_Form"})
            forms::registerForm(name, [name] { return new StandIn(name); });
        forms::registerForm("Sec_diag_Form", [] { return new FollowUpStandIn(); });
        StandIn::loads().clear();
        // An earlier test may have left the menus locked. They are set back to enabled before the
        // program gets to see them.
        menus = FakeMainMenus(true);
        setMainMenus(&menus);
    }

    // A new case typed in and handed on to the disease choice.
    record& newCaseToRecord(const QString& first = "John", const QString& last = "Smith") {
        // The patient window is opened directly here, not through the main window's command, so
        // the lock that goes with an open visit is set by hand. Later checks that the menus are
        // still off depend on it.
        LockMainMenus();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.Firs_text->setText(first);
        p.last_text->setText(last);
        p.DTPicker1->setDate(QDate(1980, 3, 4));
        // OK goes on only if both names are filled in. With an empty one the disease choice would
        // not be loaded and the dereference below would hit a null pointer.
        emit p.Command1[0]->Click();
        return *forms::find<record>();
    }

    // The follow-up window with its select bar, hidden while the patient window edits the case
    // `caseId`; CurrentCase holds the case as the follow-up window loads it.
    FollowUpStandIn& editCase(const QString& caseId) {
        // Load this window before the patient window: saving an edit updates its select bar and
        // patient box, and a cancelled edit shows it again.
        auto& followUp = static_cast<FollowUpStandIn&>(*forms::getByName("Sec_diag_Form"));
        // Every stored patient gets an item, not just the edited one, so tests can see whether the
        // items of other patients, namesakes among them, survive a save.
        for (const auto& r :
             DataHandles.CaseDb->db().rows("SELECT FirstName, LastName, BirthDate, CaseID FROM Patients"))
            AddSortedItem(followUp.Combo1,
                          PaddedListItem(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()));
        followUp.Combo1->setCurrentIndex(FindPatientItem(followUp.Combo1, caseId));
        // Drops whatever the selection above may have logged, so only choices caused by the
        // patient window are counted.
        followUp.selections.clear();
        followUp.Hide();
        // The email is not among the fields copied here. A test that needs the stored address in
        // the window sets CurEmail itself after this call.
        if (const auto p = DataHandles.CaseDb->patientBasics(caseId)) {
            auto& c = CurrentCase;
            c.CurCaseId = p->caseId;
            c.CurFirstName = p->firstName;
            c.CurLastName = p->lastName;
            c.CurSex = p->sex;
            c.CurBirthDate = p->birthDate.toString();
            c.CurTelephone = p->telephone;
            c.CurAddress = p->address;
            c.CurCity = p->city;
            c.CurRemark = p->remark;
        } else {
            // A case that is not in the table still gets a first and a last name, so that OK
            // passes its check for empty names and reaches the save, which is the step to be
            // tested.
            CurrentCase.CurCaseId = caseId;
            CurrentCase.CurFirstName = "Gone";
            CurrentCase.CurLastName = "Away";
        }
        // Puts the patient window into edit mode. It must be set before that window is loaded,
        // because the boxes are filled on loading.
        CurrentCase.EditExistingPatient = 1;
        return followUp;
    }

  private slots:
    // Runs before each test and each data row, ahead of start(), so the capture is in place before
    // any report can run.
    void init() { reports.emplace(); }

    // Undoes start() roughly in reverse: captures and program state first, then the main window,
    // the pointer to the fake menus and the registrations. The folder goes last because the stores
    // were opened on its files. It also runs after tests that never called start() and after tests
    // that took a form name out themselves, so each step has to cope with having nothing to undo.
    void cleanup() {
        reports.reset();
        resetProgram();
        Acup::destroyInstance();
        setMainMenus(nullptr);
        for (const char* name : {"F_Pres_form", "Add_Form", "Sec_diag_Form"})
            forms::unregisterForm(name);
        ui.reset();
        folder.reset();
    }

    // --- Case numbering ------------------------------------------------------------------------

    void nextCaseId_data() {
        // The column "last" is the highest CaseID in use, as text; an empty one means that there
        // is no case yet.
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("next");
        QTest::newRow("no case yet") << ""
                                     << "100001";
        QTest::newRow("after 100007") << "100007"
                                      << "100008";
        // The number is increased as a whole and not digit by digit: 100099 + 1 gives 100100,
        // still six digits long.
        QTest::newRow("carry") << "100099"
                               << "100100";
    }
    void nextCaseId() {
        QFETCH(QString, last);
        QFETCH(QString, next);
        QCOMPARE(NextCaseId(last), next);
    }

    void caseIdProposal_data() {
        QTest::addColumn<bool>("withCases");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("empty table") << false << "100001";
        QTest::newRow("last case 100007") << true << "100008";
    }
    // Loading the window is enough to propose a number. It stands in the read-only box and in
    // CurrentCase at once, without waiting for OK.
    void caseIdProposal() {
        QFETCH(bool, withCases);
        QFETCH(QString, proposed);
        start(withCases);
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        QCOMPARE(p.Text7->text(), proposed);
        QCOMPARE(CurrentCase.CurCaseId, proposed);
        QVERIFY(p.Text7->isReadOnly());
        // The visit date has two forms: the label shows it as the user reads dates, while
        // CurrentCase holds it as ISO text.
        QCOMPARE(p.Label1[3]->text(), ShowDate(QDate(2026, 12, 12)));
        QCOMPARE(CurrentCase.CurDiagDate, QString("2026-12-12"));
        // A new case starts without a birth date. The picker says so in words instead of offering
        // a day that could be saved by mistake.
        QVERIFY(!p.DTPicker1->hasDate());
        QCOMPARE(p.DTPicker1->text(), QString("no date"));
        // The sex can be chosen for a new case only; editFillsTheBoxes checks that an edit locks
        // this box.
        QVERIFY(p.sex_combo->isEnabled());
        QCOMPARE(p.caption(), QString("First Diagnosis"));
        QCOMPARE(p.Label7->text(), QString("Enter Patient Basic Information"));
    }

    // Shows when a number is allocated: once on loading the patient window, kept while the user
    // goes back and forth, and given up on Cancel. Changing the table in between makes a second
    // allocation visible, because it would yield a different number.
    void abandonedCaseProposesTheSameNumber() {
        start();
        const QStringList before = patientRows();
        record& r = newCaseToRecord();
        frmPatientsBasic& p = *forms::find<frmPatientsBasic>();
        QVERIFY(r.isShown() && !p.isShown());
        QCOMPARE(patientRows(), before); // the row waits for the final save
        // Back from the disease choice: the same boxes and the same CaseID, no new allocation.
        DataHandles.CaseDb->db().execute("DELETE FROM Patients WHERE CaseID = '100007'");
        emit r.Command1[2]->Click();
        QVERIFY(p.isShown());
        // With 100007 deleted, the highest stored case is 100005, so a fresh allocation would read
        // 100006 here. Still seeing 100008 proves that the number was kept.
        QCOMPARE(p.Text7->text(), QString("100008"));
        QCOMPARE(p.Firs_text->text(), QString("John"));
        // Going back one window does not end the visit, so the main window stays locked.
        QVERIFY(!menus.menus && !menus.toolbar);
        // Cancel abandons the visit.
        emit p.Command1[2]->Click();
        QVERIFY(!forms::isLoaded<frmPatientsBasic>());
        // Cancel in the patient window ends the visit: the held case is emptied, the window
        // unloaded and the menus released.
        QVERIFY(CurrentCase.CurCaseId.isEmpty() && CurrentCase.CurFirstName.isEmpty());
        QVERIFY(menus.menus && menus.toolbar);
        // The next first visit proposes the number the table now calls for.
        QCOMPARE(forms::get<frmPatientsBasic>().Text7->text(), QString("100006"));
        // The number is proposed on loading, so the window has to be unloaded before the changed
        // table can have an effect.
        forms::unload<frmPatientsBasic>();
        // This compares texts, which gives the numeric order because the numbers all have six
        // digits. Only 100001 remains, so the next proposal is 100002.
        DataHandles.CaseDb->db().execute("DELETE FROM Patients WHERE CaseID > '100001'");
        QCOMPARE(forms::get<frmPatientsBasic>().Text7->text(), QString("100002"));
    }

    // An abandoned visit must neither use up a number nor leave a row behind.
    void sameNumberAfterAbandoning() {
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        QCOMPARE(p.Text7->text(), QString("100008"));
        p.close(); // the title-bar close is Cancel
        QVERIFY(!forms::isLoaded<frmPatientsBasic>());
        QVERIFY(CurrentCase.CurCaseId.isEmpty());
        QCOMPARE(forms::get<frmPatientsBasic>().Text7->text(), QString("100008"));
        // The fixture holds six cases, 100001 to 100005 and 100007. The gap at 100006 is what
        // editOfAMissingCaseWritesNothing makes use of.
        QCOMPARE(patientRows().size(), 6);
    }

    // --- OK and the boxes -----------------------------------------------------------------------

    void requiredNames_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message"); // empty: goes on
        QTest::newRow("OK, no first name") << 0 << ""
                                           << "Smith"
                                           << "You should input First Name!";
        QTest::newRow("OK, no last name") << 0 << "John"
                                          << ""
                                          << "You should input Last Name!";
        // With both names missing only the first name is asked for; the check stops at the first
        // empty box, so the user gets one message and not two.
        QTest::newRow("OK, no names") << 0 << ""
                                      << ""
                                      << "You should input First Name!";
        // Only a truly empty box is refused. Three blanks pass and are stored as they are, without
        // trimming.
        QTest::newRow("OK, blank last name passes") << 0 << "John"
                                                    << "   "
                                                    << "";
        // Print makes the same two checks as OK, so no card can be printed for a patient without a
        // name.
        QTest::newRow("Print, no first name") << 3 << ""
                                              << "Smith"
                                              << "You should input First Name!";
        QTest::newRow("Print, no last name") << 3 << "John"
                                             << ""
                                             << "You should input Last Name!";
    }
    void requiredNames() {
        QFETCH(int, button);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, message);
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.Firs_text->setText(first);
        p.last_text->setText(last);
        // A telephone number is typed in first, so the test can tell that a refusal leaves the box
        // alone and copies nothing into CurrentCase.
        p.setTextOf(4, "0201 99");
        emit p.Command1[button]->Click();
        // An empty message marks the row in which OK goes on to the disease choice. The checks
        // below are for refusals only.
        if (message.isEmpty()) {
            QVERIFY(forms::isLoaded<record>() && !p.isShown());
            QCOMPARE(CurrentCase.CurLastName, last);
            return;
        }
        QCOMPARE(ui->texts(), QStringList{message});
        QCOMPARE(ui->messages.front().style, 48);
        QVERIFY(p.isShown() && !forms::isLoaded<record>());
        QCOMPARE(p.textOf(4), QString("0201 99"));
        // The names are checked before any box is taken over, so after a refusal CurrentCase has
        // not received the telephone.
        QVERIFY(CurrentCase.CurTelephone.isEmpty());
        // For the Print rows: no report was run, so the refusal came before printing started.
        QCOMPARE(ReportControl::lastRun().rows, 0);
    }

    void okTakesEveryBox_data() {
        QTest::addColumn<QDate>("picked"); // invalid: none
        QTest::addColumn<int>("sex");
        QTest::addColumn<QString>("birthDate");
        // Leaving the birth date out must give an empty text. A default of today would enter a
        // false date into the case without anyone noticing.
        QTest::newRow("no birth date stays empty, not today") << QDate() << 0 << "";
        QTest::newRow("picked birth date as ISO text") << QDate(1980, 3, 4) << 1 << "1980-03-04";
    }
    void okTakesEveryBox() {
        QFETCH(QDate, picked);
        QFETCH(int, sex);
        QFETCH(QString, birthDate);
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.Firs_text->setText("Sean");
        p.last_text->setText("O'Brien");
        p.sex_combo->setCurrentIndex(sex);
        if (picked.isValid()) p.DTPicker1->setDate(picked);
        p.setTextOf(4, "tel");
        p.Text1->setText("fax");
        p.setTextOf(5, "addr");
        p.Text2->setText("mail");
        p.Text3->setText("insco");
        p.Text4->setText("insno");
        p.Text5->setText("zip");
        p.Text6->setText("city");
        p.setTextOf(6, "line 1\nline 2");
        // Set to the opposite of what is expected, so that the check for 0 further down proves
        // that OK resets it for a first visit.
        CurrentCase.IsFollowUpVisit = 1;
        emit p.Command1[0]->Click();
        const auto& c = CurrentCase;
        // Each box got a text of its own, so two fields swapped on the way into CurrentCase would
        // show. The apostrophe and the line break must come through unchanged.
        QCOMPARE(QStringList({c.CurFirstName, c.CurLastName, c.CurTelephone, c.CurFaxNumber, c.CurAddress,
                              c.CurEmail, c.CurInsuranceCo, c.CurInsuranceNo, c.CurZipcode, c.CurCity,
                              c.CurRemark}),
                 QStringList({"Sean", "O'Brien", "tel", "fax", "addr", "mail", "insco", "insno", "zip",
                              "city", "line 1\nline 2"}));
        // Index 0 of the sex box is Male and index 1 is Female.
        QCOMPARE(c.CurSex, sex ? QString("Female") : QString("Male"));
        QCOMPARE(c.CurBirthDate, birthDate);
        QCOMPARE(c.CurCaseId, QString("100008"));
        QCOMPARE(int(c.IsFollowUpVisit), 0);
        // Hidden, not unloaded: the disease choice shows the patient.
        QVERIFY(forms::isLoaded<frmPatientsBasic>() && !p.isShown());
        record& r = *forms::find<record>();
        QCOMPARE(r.Text1->text(), QString("Sean.O'Brien"));
        // CurrentCase carries the birth date as ISO text, but the disease choice shows it in the
        // user's form. Without a date its box stays empty.
        QCOMPARE(r.Text3->text(), birthDate.isEmpty() ? QString() : ShowDate(picked));
    }

    // These rows serve pastedTextHoldsTheLimits as well, so a limit added here is tested for
    // typing, pasting and dropping.
    void lengthLimits_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("enterTabsAtLimit"); // else Enter is refused at the limit
        QTest::newRow("first name") << "Firs_text" << 45 << true;
        QTest::newRow("last name") << "last_text" << 45 << true;
        QTest::newRow("fax") << "Text1" << 30 << true;
        QTest::newRow("insurance company") << "Text3" << 50 << true;
        QTest::newRow("insurance number") << "Text4" << 50 << true;
        QTest::newRow("zip code") << "Text5" << 20 << true;
        QTest::newRow("city") << "Text6" << 50 << true;
        // In the telephone, address and remark boxes Enter counts as one more character, so it is
        // refused once the box is full. In the boxes above it moves the focus on instead.
        QTest::newRow("telephone") << "text4" << 30 << false;
        QTest::newRow("address") << "text5" << 100 << false;
        QTest::newRow("remark") << "text6" << 63000 << false;
    }
    void lengthLimits() {
        QFETCH(QString, box);
        QFETCH(int, limit);
        QFETCH(bool, enterTabsAtLimit);
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        QWidget* w = limitedBox(p, box);
        // The limited boxes are of two kinds, line boxes and multi-line ones, and exactly one of
        // the casts succeeds. The two lambdas hide that from the rest of the test.
        auto set = [&](const QString& v) {
            if (auto* l = qobject_cast<QLineEdit*>(w)) l->setText(v);
            if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setPlainText(v);
        };
        auto get = [&] {
            if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text();
            return qobject_cast<QPlainTextEdit*>(w)->toPlainText();
        };
        const QString tooLong = QString("Input text too long. The maximum bytes is %1.").arg(limit);
        // The test walks one box across its limit in steps. For the first name, with a limit of
        // 45, that is 44 letters set, the 45th taken, the 46th refused, and Backspace back to 44.
        focus(p, w);
        // One below the limit: a letter is taken.
        set(QString(limit - 1, 'a'));
        // After setPlainText the cursor is at the start, whereas a line box has it at the end
        // after setText. Moving it makes both kinds take the letter at the end.
        if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->moveCursor(QTextCursor::End);
        QTest::keyClick(w, 'b');
        QCOMPARE(get().size(), limit);
        QVERIFY(ui->messages.empty());
        // At the limit: refused with the message; Backspace passes.
        QTest::keyClick(w, 'c');
        QCOMPARE(ui->texts(), QStringList{tooLong});
        QCOMPARE(ui->messages.back().style, 64);
        QCOMPARE(get().size(), limit);
        // A full box must still let the user delete, otherwise the text could not be shortened
        // from the keyboard.
        QTest::keyClick(w, Qt::Key_Backspace);
        QCOMPARE(get().size(), limit - 1);
        // Fills the box up to the limit again, which is the state the Enter check needs.
        QTest::keyClick(w, 'b');
        // Enter at the limit.
        ui->messages.clear();
        QTest::keyClick(w, Qt::Key_Return);
        // Exactly at the limit Enter adds nothing to a line box, so it moves on without a message.
        if (enterTabsAtLimit) {
            QVERIFY(ui->messages.empty());
            QVERIFY(!w->hasFocus());
            // Over the limit (text put in by other means) Enter is refused.
            set(QString(limit + 1, 'a'));
            // The Enter before moved the focus away, so it has to be brought back to the box
            // first.
            focus(p, w);
            QTest::keyClick(w, Qt::Key_Return);
        }
        // One message is expected on either path: from the first Enter in a multi-line style box,
        // or from the second one in a line box that is over its limit.
        QCOMPARE(ui->texts(), QStringList{tooLong});
        QVERIFY(w->hasFocus());
        // Another limited box, of the same box array too, is not limited by this one.
        const int other = box == "text5" ? 4 : 5;
        ui->messages.clear();
        p.text[other]->setFocus();
        QTest::keyClick(p.text[other], 'x');
        QCOMPARE(p.textOf(other), QString("x"));
        QVERIFY(ui->messages.empty());
    }

    // Pasting and dropping hold the limits too, and an edited case stores nothing beyond them. The
    // email box, which takes no keys of its own, holds the remark's limit.
    void pastedTextHoldsTheLimits_data() {
        // Brings in the columns too. The one about Enter is not used here, but a row has to fill
        // each column, hence the false in the email row.
        lengthLimits_data();
        QTest::newRow("email") << "Text2" << 63000 << false;
    }
    void pastedTextHoldsTheLimits() {
        QFETCH(QString, box);
        QFETCH(int, limit);
        start();
        // An edited case is used because its save goes straight to the table, so the stored row
        // shows whether too long a text slipped through.
        editCase("100003");
        const QStringList before = patientRows();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        QWidget* w = limitedBox(p, box);
        auto* multi = qobject_cast<QPlainTextEdit*>(w);
        auto get = [&] { return multi ? multi->toPlainText() : qobject_cast<QLineEdit*>(w)->text(); };
        const QString shown = get();
        const QString tooLong = QString("Input text too long. The maximum bytes is %1.").arg(limit);
        focus(p, w);
        // The pasted text is longer than any limit it is tried on: 1000 characters against limits
        // of at most 100, and 100000 against 63000.
        QApplication::clipboard()->setText(QString(limit == 63000 ? 100000 : 1000, 'x'));
        QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        // A single character over the limit is enough to be refused. A multi-line box receives
        // drops on its viewport, a line box on itself.
        const DropAnswer drop =
            DropText(multi ? multi->viewport() : w, QString(limit + 1, 'y'), QPoint(2, 2));
        QVERIFY(!drop.accepted);
        // Text that is too long is refused as a whole and not cut to what would fit, so the box
        // still shows what it did at the start.
        QCOMPARE(get(), shown);
        // Two messages, one for the paste and one for the drop.
        QCOMPARE(ui->texts(), QStringList(2, tooLong));
        emit p.Command1[0]->Click();
        // The edit writes an empty box as an empty text; nothing longer than was shown.
        QCOMPARE(patientRows().replaceInStrings("<Null>", ""),
                 QStringList(before).replaceInStrings("<Null>", ""));
    }

    // A key refused at a limit while a mouse button is held in the box (selecting with the mouse,
    // say) says why only once the button is up: a message opened before would keep the button's
    // release from the box, which would then scroll and select on by itself.
    void noLengthMessageWhileAButtonIsHeld_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("paste"); // else a typed letter
        QTest::newRow("a letter in the remark") << "text6" << 63000 << false;
        QTest::newRow("a letter in the first name") << "Firs_text" << 45 << false;
        QTest::newRow("Ctrl+V in the email") << "Text2" << 63000 << true;
    }
    void noLengthMessageWhileAButtonIsHeld() {
        QFETCH(QString, box);
        QFETCH(int, limit);
        QFETCH(bool, paste);
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        QWidget* w = limitedBox(p, box);
        auto* multi = qobject_cast<QPlainTextEdit*>(w);
        // The box is filled exactly to its limit, so a single further character is already too
        // much.
        const QString full(limit, 'a');
        if (multi)
            multi->setPlainText(full);
        else
            qobject_cast<QLineEdit*>(w)->setText(full);
        auto get = [&] { return multi ? multi->toPlainText() : qobject_cast<QLineEdit*>(w)->text(); };
        focus(p, w);
        // Mouse events in a multi-line box go to its viewport; a line box takes them itself.
        QWidget* pressed = multi ? multi->viewport() : w;
        // The press is sent to the QWindow and not to the widget. That way it takes the route of a
        // real mouse event, and the application knows that a button is down while the key arrives.
        QWindow* window = p.window()->windowHandle();
        // Events sent to the window need window coordinates, so the point inside the box is
        // translated.
        const QPoint at = pressed->mapTo(p.window(), QPoint(5, 5));
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        if (paste) {
            QApplication::clipboard()->setText("xyz");
            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClick(w, Qt::Key_X);
        }
        // Leaves time for a message that comes too early. Without the wait the check below could
        // pass merely because the message had not been opened yet.
        QTest::qWait(150);
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(get(), full);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at);
        const QStringList once{QString("Input text too long. The maximum bytes is %1.").arg(limit)};
        // The message may follow the release after a short delay, so the check is repeated until
        // it holds or times out.
        QTRY_COMPARE(ui->texts(), once);
        // Waits once more to show that the message came once and is not repeated after the
        // release.
        QTest::qWait(150);
        QCOMPARE(ui->texts(), once);
        QCOMPARE(get(), full);
    }

    void enterMovesOn_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to"); // empty: stays
        QTest::newRow("first name") << "Firs_text"
                                    << "last_text";
        QTest::newRow("sex") << "sex_combo"
                             << "DTPicker1";
        QTest::newRow("telephone") << "text4"
                                   << "Text1";
        QTest::newRow("address") << "text5"
                                 << "Text2";
        QTest::newRow("city") << "Text6"
                              << "text6";
        // The remark is the exception: Enter both writes its line break and moves on to the OK
        // button.
        QTest::newRow("remark") << "text6"
                                << "OK";
        QTest::newRow("OK button") << "OK"
                                   << "Cancel";
        // An empty target means that the focus has to stay in the box where Enter was pressed.
        QTest::newRow("email has no key handling") << "Text2"
                                                   << "";
    }
    void enterMovesOn() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        // The keys are the names used in the test tables. OK and Cancel stand for elements 0 and 2
        // of the button array.
        const std::map<QString, QWidget*> w{
            {"Firs_text", p.Firs_text}, {"last_text", p.last_text}, {"sex_combo", p.sex_combo},
            {"DTPicker1", p.DTPicker1}, {"text4", p.text[4]},       {"Text1", p.Text1},
            {"text5", p.text[5]},       {"Text2", p.Text2},         {"Text6", p.Text6},
            {"text6", p.text[6]},       {"OK", p.Command1[0]},      {"Cancel", p.Command1[2]}};
        focus(p, w.at(from));
        QTest::keyClick(w.at(from), Qt::Key_Return);
        // Guards the next line, which would otherwise dereference a null pointer if no widget had
        // the focus.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), w.at(to.isEmpty() ? from : to)->objectName());
        // Some controls may keep the focus in a widget inside them, so a child of the expected box
        // is accepted as well.
        QVERIFY(w.at(to.isEmpty() ? from : to)->hasFocus() ||
                w.at(to.isEmpty() ? from : to)->isAncestorOf(QApplication::focusWidget()));
        // The remark takes the line break as well.
        if (from == "text6") QCOMPARE(p.textOf(6), QString("\n"));
        QVERIFY(ui->messages.empty());
    }

    void namesGetACapital_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Only the first letter is raised; the others stay as typed, so "mARY" becomes "MARY" and
        // not "Mary".
        QTest::newRow("mixed case") << "mARY"
                                    << "MARY";
        QTest::newRow("apostrophe") << "o'neil"
                                    << "O'neil";
        QTest::newRow("empty") << ""
                               << "";
    }
    void namesGetACapital() {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        // A marker in both fields. Whether it is overwritten tells if leaving the box has written
        // to CurrentCase.
        CurrentCase.CurFirstName = CurrentCase.CurLastName = "before";
        for (QLineEdit* box : {p.Firs_text, p.last_text}) {
            focus(p, box);
            box->setText(typed);
            // Moving the focus to another box is what triggers the capital letter; setting the
            // text alone doesn't.
            p.Text2->setFocus();
            QCOMPARE(box->text(), shown);
        }
        // Leaving an empty box writes nothing, so the value held before stays. Any other name is
        // held in its capitalised form.
        const QString held = typed.isEmpty() ? QString("before") : shown;
        QCOMPARE(CurrentCase.CurFirstName, held);
        QCOMPARE(CurrentCase.CurLastName, held);
    }

    // --- Patient card ---------------------------------------------------------------------------

    void patientCard() {
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        // Printing a card must not decide what kind of visit this is. OK sets this field to 0,
        // whereas after Print it still has to be 1.
        CurrentCase.IsFollowUpVisit = 1;
        auto print = [&](const QString& first, const QString& last, int sex) {
            p.Firs_text->setText(first);
            p.last_text->setText(last);
            p.sex_combo->setCurrentIndex(sex);
            emit p.Command1[3]->Click();
        };
        p.DTPicker1->setDate(QDate(1970, 5, 1));
        p.Text6->setText("Leeds");
        p.setTextOf(6, "Allergic to pollen");
        // Two cards are printed in a row, and the check below finds one row. Each print therefore
        // replaces the data of the card before, or the report would show two patients.
        print("John", "Smith", 0);
        print("Ann", "Lee", 1);
        // The data of the card goes through a table in a database of its own, manainv.MDB. The
        // test opens that file itself to see what was put there for the report.
        db::Database staging;
        staging.open(folder->file("manainv.MDB"));
        const auto rows = staging.rows("SELECT * FROM Patient");
        QCOMPARE(int(rows.size()), 1);
        // The title comes from the sex box: index 1, Female, gives "Ms", and index 0 gives "Mr".
        QCOMPARE(rows[0]["PatientName"].toString(), QString("Ms Ann Lee"));
        QCOMPARE(rows[0]["CaseID"].toString(), QString("100008"));
        // The card's table holds the birth date in the form the user reads, not as the ISO text
        // kept in CurrentCase.
        QCOMPARE(rows[0]["BirthDate"].toString(), ShowDate(QDate(1970, 5, 1)));
        QCOMPARE(rows[0]["City"].toString(), QString("Leeds"));
        QCOMPARE(rows[0]["Remark"].toString(), QString("Allergic to pollen"));
        QVERIFY(ui->messages.empty());
        QVERIFY(p.isShown());
        QCOMPARE(int(CurrentCase.IsFollowUpVisit), 1);
        QCOMPARE(ReportControl::lastRun().layout, folder->file("Patient.rpt"));
        QCOMPARE(ReportControl::lastRun().rows, 1);
        // Checks the finished document too, since a correct table would not show that the layout
        // prints these fields.
        const QString text = pdfText(reports->pdf());
        QVERIFY2(text.contains("Ms Ann Lee") && text.contains("100008") &&
                     text.contains("Allergic to pollen"),
                 qPrintable(text));
        // The first card named the patient as a man.
        print("John", "Smith", 0);
        QVERIFY(pdfText(reports->pdf()).contains("Mr John Smith"));
        keepPdf(reports->pdf(), "Patient");
    }

    void failedCardPrintSaysSo() {
        start();
        // Without its layout the report can't run, which leads to the same message as a printer
        // failure.
        QFile::remove(folder->file("Patient.rpt"));
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.Firs_text->setText("John");
        p.last_text->setText("Smith");
        emit p.Command1[3]->Click();
        QCOMPARE(ui->texts(), QStringList{"The printer is not ready!"});
        QCOMPARE(ui->messages.front().style, 64);
        db::Database staging;
        staging.open(folder->file("manainv.MDB"));
        // The row is written before the report is started, so it is there even though nothing was
        // printed.
        QCOMPARE(staging.scalar("SELECT PatientName FROM Patient").toString(), QString("Mr John Smith"));
        QVERIFY(p.isShown());
    }

    // --- Edit mode ------------------------------------------------------------------------------

    void editFillsTheBoxes() {
        start();
        editCase("100001");
        // With no sex held, the window falls back on Male, the first entry of the box.
        CurrentCase.CurSex = "";
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        // Remembers the name as it was on loading, in the form "first.last", which is also the
        // form used in the patient box of the follow-up window.
        QCOMPARE(p.LoadedNameKey, QString("John.Smith"));
        QCOMPARE(p.Text7->text(), QString("100001"));
        QCOMPARE(p.Firs_text->text(), QString("John"));
        QCOMPARE(p.textOf(4), QString("0201 11"));
        QCOMPARE(p.textOf(6), QString("first"));
        QCOMPARE(p.DTPicker1->date(), QDate(1970, 5, 1));
        QCOMPARE(p.sex_combo->currentText(), QString("Male"));
        // The sex can't be changed in an edit, so the user can't correct it here; the save has to
        // put back what was stored.
        QVERIFY(!p.sex_combo->isEnabled());
    }

    void editWritesTheSexBackAsStored_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Female") << "Female"
                                << "Female";
        // A value stored in lower case is recognised and shown as "Female". The save must still
        // write "female", not the text shown in the box.
        QTest::newRow("lower case") << "female"
                                    << "Female";
        QTest::newRow("Male") << "Male"
                              << "Male";
    }
    void editWritesTheSexBackAsStored() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        start();
        // This has to come before editCase, which copies the row into CurrentCase, where the
        // window takes its values from.
        DataHandles.CaseDb->db().execute("UPDATE Patients SET Sex = ?1 WHERE CaseID = '100003'", {stored});
        editCase("100003");
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        QCOMPARE(p.sex_combo->currentText(), shown);
        QVERIFY(!p.sex_combo->isEnabled());
        emit p.Command1[0]->Click();
        QCOMPARE(column("100003", "Sex").toString(), stored);
    }

    // An address up to the email box's limit, pasted or typed, is kept whole, though it is longer
    // than a line box takes by itself; a longer one stored by an earlier version is shown and saved
    // back whole, never cut.
    void emailIsKeptWhole() {
        start();
        // "@example.org" has 12 characters, so the pasted text has 62999. The letter typed
        // afterwards brings it to exactly 63000, the last length allowed.
        const QString pasted = QString(62999 - 12, QChar('m')) + "@example.org";
        editCase("100003");
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        // Empties the box so that the length depends on the pasted text alone.
        p.Text2->clear();
        QApplication::clipboard()->setText(pasted);
        focus(p, p.Text2);
        p.Text2->paste();
        QTest::keyClick(p.Text2, 'x');
        // A plain QLineEdit stops at 32767 characters by default, so an unraised maximum would
        // show up here as a cut text.
        QCOMPARE(p.Text2->text(), pasted + "x");
        emit p.Command1[0]->Click();
        QVERIFY(ui->messages.empty());
        QCOMPARE(column("100003", "Email").toString(), pasted + "x");

        // 63000 + 12 = 63012 characters, which is 12 over the limit. Such a value can be loaded
        // and saved back, although it could not be typed in.
        const QString stored = QString(63000, QChar('s')) + "@example.org";
        DataHandles.CaseDb->db().execute("UPDATE Patients SET Email = ?1 WHERE CaseID = '100003'", {stored});
        editCase("100003");
        // editCase does not copy the email, so the long address is put into CurrentCase by hand
        // before the window loads.
        CurrentCase.CurEmail = column("100003", "Email").toString();
        frmPatientsBasic& again = forms::get<frmPatientsBasic>();
        again.Show(0);
        QCOMPARE(again.Text2->text(), stored);
        emit again.Command1[0]->Click();
        QVERIFY(ui->messages.empty());
        QCOMPARE(column("100003", "Email").toString(), stored);
    }

    // The remark dragged onto the email box, which holds as much as it takes: the drop is refused
    // with the long-text message and answered as not taken, so the remark box, the drag's source,
    // keeps the remark and the case is saved with it.
    void refusedDropKeepsTheRemark_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("Edit Case Info") << true;
        QTest::newRow("First Diagnosis") << false;
    }
    void refusedDropKeepsTheRemark() {
        QFETCH(bool, edit);
        start();
        // 62988 letters and the 12 characters of "@example.org" make 63000, so the email box is
        // exactly full and has no room for even one more character.
        const QString email = QString(63000 - 12, QChar('m')) + "@example.org";
        const QString remark = "Stiff neck since May.\nWorse in the morning.";
        if (edit) {
            // An edit has to find both texts in the stored row, whereas a new case gets them typed
            // into the boxes further down.
            DataHandles.CaseDb->db().execute(
                "UPDATE Patients SET Email = ?1, Remark = ?2 WHERE CaseID = '100003'", {email, remark});
            editCase("100003");
            CurrentCase.CurEmail = email;
        } else {
            LockMainMenus();
        }
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        if (!edit) {
            p.Firs_text->setText("Ann");
            p.last_text->setText("Lee");
            p.Text2->setText(email);
            p.setTextOf(6, remark);
        }
        auto* remarks = qobject_cast<QPlainTextEdit*>(p.text[6]);
        // The whole remark is selected, because the drag takes the selection and a move would
        // remove exactly that from the box.
        remarks->selectAll();
        const DropAnswer drop =
            DragSelection(remarks, p.Text2, QPoint(p.Text2->width() / 2, p.Text2->height() / 2));
        QCoreApplication::processEvents();
        QCOMPARE(p.textOf(6), remark);
        QCOMPARE(p.Text2->text(), email);
        QCOMPARE(ui->texts(), QStringList{"Input text too long. The maximum bytes is 63000."});
        QVERIFY(!drop.accepted);
        // The answer to the drop decides what the source does. If it were a move, the remark box
        // would delete its selection although the email box had taken nothing.
        QCOMPARE(drop.action, Qt::IgnoreAction);
        emit p.Command1[0]->Click();
        // Still the one message from the drop: saving raises no second complaint about the full
        // email box.
        QCOMPARE(ui->messages.size(), size_t(1));
        if (edit) {
            QCOMPARE(column("100003", "Remark").toString(), remark);
            QCOMPARE(column("100003", "Email").toString(), email);
        } else {
            // The new case as the save of its treatment writes it.
            QVERIFY(forms::isLoaded<record>());
            // The disease and the treatment are filled in directly, which spares the test the way
            // through the disease choice and the prescription window. Only the remark and the
            // email matter in the row written.
            CurrentCase.CurDiseaseName = "Headache";
            DataHandles.CaseDb->saveFirstVisit(PatientDataOf(CurrentCase),
                                               TreatmentToSave({"DU20", "", "", "", "0", "10", "0"}));
            QCOMPARE(column("100008", "Remark").toString(), remark);
            QCOMPARE(column("100008", "Email").toString(), email);
        }
    }

    void editSavesTheCaseItsCaseIdNames_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("otherNamesake");
        // Cases 100001 and 100005 have the same name, so only the CaseID tells them apart. Editing
        // each of them in turn catches a lookup by name that happens to hit the right one.
        QTest::newRow("the second of two namesakes") << "100005"
                                                     << "100001";
        QTest::newRow("the first of two namesakes") << "100001"
                                                    << "100005";
    }
    void editSavesTheCaseItsCaseIdNames() {
        QFETCH(QString, caseId);
        QFETCH(QString, otherNamesake);
        start();
        FollowUpStandIn& followUp = editCase(caseId);
        const QStringList itemsBefore = itemTexts(followUp.Combo1);
        // The items that must survive: the one of the namesake and one whose longer name begins
        // like the edited one. A search by name or by the start of the text could remove either by
        // mistake.
        const QString otherItem = followUp.Combo1->itemText(FindPatientItem(followUp.Combo1, otherNamesake));
        const QString smithson = followUp.Combo1->itemText(FindPatientItem(followUp.Combo1, "100002"));
        const QString oldItem = followUp.Combo1->itemText(FindPatientItem(followUp.Combo1, caseId));
        const QStringList rowsBefore = patientRows();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.Firs_text->setText("Johnny");
        p.setTextOf(4, "0999 12");
        p.Text2->setText("j@example.org");
        emit p.Command1[0]->Click();
        // Only the case's own row changed.
        const QStringList rowsAfter = patientRows();
        // An edit neither adds nor removes rows, so the same index means the same case before and
        // after.
        for (int i = 0; i < rowsBefore.size(); ++i)
            if (!rowsBefore[i].startsWith(caseId + "|")) QCOMPARE(rowsAfter[i], rowsBefore[i]);
        QCOMPARE(column(caseId, "FirstName").toString(), QString("Johnny"));
        QCOMPARE(column(caseId, "Telephone").toString(), QString("0999 12"));
        QCOMPARE(column(caseId, "Email").toString(), QString("j@example.org"));
        QCOMPARE(column(caseId, "Sex").toString(), QString("Male"));
        // The disease belongs to the treatment and not to the patient data, so an edit of the
        // patient has to leave it alone.
        QCOMPARE(column(caseId, "DiseaseName").toString(),
                 caseId == "100001" ? QString("Headache") : "Lumbago");
        // The select bar: the case's item replaced, the namesake and the longer name kept.
        // Birth dates in the select bar as the user reads them.
        const QString birth = ShowBirthDate(column(caseId, "BirthDate").toString());
        const QString newItem = EditedPatientItem("Johnny", "Smith", birth, caseId);
        // The expected bar is the old one without the old item, with the new item added and the
        // whole sorted again by the program's own text order, as the new name may belong in
        // another place.
        QStringList expected = itemsBefore;
        expected.removeOne(oldItem);
        expected << newItem;
        std::stable_sort(expected.begin(), expected.end(), TextLess);
        QCOMPARE(itemTexts(followUp.Combo1), expected);
        QVERIFY(itemTexts(followUp.Combo1).contains(otherItem) &&
                itemTexts(followUp.Combo1).contains(smithson));
        QCOMPARE(followUp.Combo1->currentText(), newItem);
        QCOMPARE(followUp.selections, QStringList{newItem}); // the choice reloads the case once
        QCOMPARE(followUp.Text3->text(), QString("Johnny.Smith"));
        QVERIFY(followUp.isShown());
        // After an edit the patient window is unloaded, because the visit goes on in the follow-up
        // window. After OK on a new case it is merely hidden.
        QVERIFY(!forms::isLoaded<frmPatientsBasic>());
        QCOMPARE(int(CurrentCase.IsFollowUpVisit), 0);
        QCOMPARE(int(CurrentCase.EditExistingPatient), 1);
        QVERIFY(ui->messages.empty());
    }

    void editWithoutItemChangesOnlyThePatientBox() {
        start();
        FollowUpStandIn& followUp = editCase("100003");
        // The select bar has no item for the edited case, so there is nothing to replace. The save
        // must not add an item or choose another patient instead.
        followUp.Combo1->removeItem(FindPatientItem(followUp.Combo1, "100003"));
        const QStringList before = itemTexts(followUp.Combo1);
        // Removing the current item moves the selection, which may have logged a choice.
        followUp.selections.clear();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.last_text->setText("Leigh");
        emit p.Command1[0]->Click();
        // The row is saved all the same; a missing item affects only the select bar.
        QCOMPARE(column("100003", "LastName").toString(), QString("Leigh"));
        QCOMPARE(itemTexts(followUp.Combo1), before);
        QVERIFY(followUp.selections.isEmpty());
        QCOMPARE(followUp.Text3->text(), QString("Ann.Leigh"));
    }

    void editOfAMissingCaseWritesNothing() {
        start();
        // The fixture has no case 100006, so editCase fills in a made-up name and the save finds
        // no row to update.
        editCase("100006");
        const QStringList before = patientRows();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        emit p.Command1[0]->Click();
        QCOMPARE(patientRows(), before);
        QCOMPARE(ui->texts(), QStringList{PatientTexts::CaseNotFound("100006")});
        // The full wording is checked beside the helper, so that a change of the shared text does
        // not go unnoticed.
        QCOMPARE(ui->lastText(), QString("The case 100006 is not in the case history. Nothing was saved."));
        QCOMPARE(ui->messages.back().style, 48);
        // The window stays open after the failed save, so what the user typed is not lost.
        QVERIFY(p.isShown());
    }

    void storedBirthDateIsKept_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<int>("action");     // 0 none, 1 pick 1980-02-29, 2 clear
        QTest::addColumn<QString>("stored"); // <Null> for Null
        // There is no 31 February, so the picker can't show this text. As long as the user leaves
        // the date alone, the stored text must come back unchanged instead of being emptied.
        QTest::newRow("unshowable date, untouched") << "100007" << 0 << "31.02.1980";
        QTest::newRow("unshowable date, picked") << "100007" << 1 << "1980-02-29";
        // Clearing the date writes Null, not an empty text.
        QTest::newRow("unshowable date, cleared") << "100007" << 2 << "<Null>";
        QTest::newRow("no date, untouched") << "100004" << 0 << "<Null>";
        QTest::newRow("no date, picked") << "100004" << 1 << "1980-02-29";
        QTest::newRow("date, untouched") << "100003" << 0 << "1985-02-03";
        QTest::newRow("date, cleared") << "100003" << 2 << "<Null>";
    }
    void storedBirthDateIsKept() {
        QFETCH(QString, caseId);
        QFETCH(int, action);
        QFETCH(QString, stored);
        start();
        editCase(caseId);
        // The optional is dereferenced without a check, so the case ids in the table above must
        // exist in the fixture.
        const auto row = *DataHandles.CaseDb->patientBasics(caseId);
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        // The boxes after the birth date are filled whatever the date holds.
        QCOMPARE(p.textOf(4), row.telephone);
        QCOMPARE(p.textOf(5), row.address);
        QCOMPARE(p.Text6->text(), row.city);
        QCOMPARE(p.textOf(6), row.remark);
        QCOMPARE(p.Text7->text(), caseId);
        // Of the three cases used here only 100003 has a date the picker can show.
        QCOMPARE(p.DTPicker1->hasDate(), caseId == "100003");
        if (caseId != "100003") QCOMPARE(p.DTPicker1->text(), QString("no date"));
        if (action == 1) p.DTPicker1->setDate(QDate(1980, 2, 29));
        if (action == 2) {
            // Delete is the user's way to clear the date, so it is sent as a key, and the picker
            // needs the focus for that.
            focus(p, p.DTPicker1);
            QTest::keyClick(p.DTPicker1, Qt::Key_Delete);
            QVERIFY(!p.DTPicker1->hasDate());
        }
        emit p.Command1[0]->Click();
        const db::Value v = column(caseId, "BirthDate");
        QCOMPARE(v.isNull() ? QString("<Null>") : v.toString(), stored);
        // Whatever happens to the date, the fields filled after it have to be saved as they were.
        QCOMPARE(column(caseId, "Remark").toString(), row.remark);
        QCOMPARE(column(caseId, "City").toString(), row.city);
    }

    void cancelledEditLeavesTheStoredCase_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title-bar close") << true;
    }
    void cancelledEditLeavesTheStoredCase() {
        QFETCH(bool, titleBar);
        start();
        FollowUpStandIn& followUp = editCase("100001");
        const QStringList before = patientRows();
        const QStringList itemsBefore = itemTexts(followUp.Combo1);
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        focus(p, p.Firs_text);
        p.Firs_text->setText("jim");
        // Leaving the box writes the name into CurrentCase right away, before any OK. Cancel
        // therefore can't just drop the boxes; it has to restore the held case as well.
        p.last_text->setFocus(); // capitalised into CurFirstName
        QCOMPARE(CurrentCase.CurFirstName, QString("Jim"));
        p.setTextOf(4, "0000");
        p.DTPicker1->setDate(QDate(2000, 1, 1));
        emit p.Command1[3]->Click(); // the card takes the boxes too
        // Confirms that CurrentCase really was changed, so the restored values further down mean
        // something.
        QCOMPARE(CurrentCase.CurTelephone, QString("0000"));
        if (titleBar)
            p.close();
        else
            emit p.Command1[2]->Click();
        QVERIFY(!forms::isLoaded<frmPatientsBasic>());
        QVERIFY(followUp.isShown());
        QCOMPARE(patientRows(), before);
        QCOMPARE(itemTexts(followUp.Combo1), itemsBefore);
        const auto& c = CurrentCase;
        // Each changed field is back to its stored value. This is the difference from a cancelled
        // new case, where CurrentCase is emptied.
        QCOMPARE(QStringList({c.CurCaseId, c.CurFirstName, c.CurLastName, c.CurTelephone, c.CurBirthDate,
                              c.CurAddress, c.CurCity, c.CurRemark, c.CurSex}),
                 QStringList({"100001", "John", "Smith", "0201 11", "1970-05-01", "Mill Lane 1", "Leeds",
                              "first", "Male"}));
        QCOMPARE(int(c.EditExistingPatient), 1);
        QVERIFY(menus.menus); // an edit leaves the menus as the follow-up visit has them
    }

    // Inside the main window a closing child hands the focus on, which takes it out of the box
    // that held it. A name typed there is abandoned with the new case, and never reaches the
    // case of a cancelled edit.
    void closingWithTheFocusInANameBox_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("new case, Cancel") << false << false;
        QTest::newRow("new case, title-bar close") << false << true;
        QTest::newRow("edit, Cancel") << true << false;
        QTest::newRow("edit, title-bar close") << true << true;
    }
    void closingWithTheFocusInANameBox() {
        QFETCH(bool, edit);
        QFETCH(bool, titleBar);
        start();
        // Detaches the fake menus, since this test runs the real main window.
        setMainMenus(nullptr);
        RegisterAllWindows();
        forms::registerForm("Sec_diag_Form", [] { return new FollowUpStandIn(); });
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        a.show();
        // The main window is activated here instead of the child, because it is the one that
        // passes the focus on when a child closes. For that reason the helper focus() is not used.
        QApplication::setActiveWindow(&a);
        if (edit) editCase("100001");
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.Firs_text->setFocus();
        QVERIFY(p.Firs_text->hasFocus());
        // The name is still in lower case and the focus still in the box, so only the closing
        // itself can trigger the write to CurrentCase.
        p.Firs_text->setText("jim");
        if (titleBar)
            p.close();
        else
            emit p.Command1[2]->Click();
        QVERIFY(!forms::isLoaded<frmPatientsBasic>());
        // An edit goes back to the stored "John" and a new case to nothing. "Jim" in either one
        // would mean that the focus leaving the closing window wrote the name after the clean-up.
        QCOMPARE(CurrentCase.CurFirstName, edit ? QString("John") : QString());
        if (!edit) QVERIFY(forms::get<frmPatientsBasic>().Firs_text->text().isEmpty());
    }

    // --- The disease choice ---------------------------------------------------------------------

    void recordShowsThePatientAndTheDiseases() {
        start();
        record& r = newCaseToRecord("Ann", "Lee");
        QCOMPARE(r.caption(), QString("First Diagnosis"));
        QCOMPARE(r.Text1->text(), QString("Ann.Lee"));
        QCOMPARE(r.Text3->text(), ShowDate(QDate(1980, 3, 4)));
        // The code box is the only one of the four that takes typing; the others just show what
        // was chosen.
        QVERIFY(r.Text1->isReadOnly() && r.Text3->isReadOnly() && r.Text4->isReadOnly() &&
                !r.Text2->isReadOnly());
        QCOMPARE(r.Frame1->title(), QString("Click disease for making diagnosis"));
        QCOMPARE(r.Label15->text(), QString("Input disease code"));
        QCOMPARE(r.Label10->text(), QString("Similar Diseases"));
        QCOMPARE(r.Add_Com->text(), QString("&Add Disease"));
        QCOMPARE(r.Outline2->topLevelItemCount(), 6);
        QCOMPARE(r.List1->count(), 14);
        const QStringList list = itemTexts(r.List1);
        // Items are padded so that the numbers line up: 6 letters, 25 blanks and the 4 characters
        // of "(12)" make 35.
        QVERIFY(list.contains("Asthma" + QString(25, ' ') + "(12)"));
        QVERIFY(list.contains("Deficiency of Spleen and Stomach(8)"));  // 35 characters
        QVERIFY(list.contains("Retention of Phlegm-Damp in Lungs(9)")); // 36 characters
        // The one item over 35 characters is neither padded nor cut, so its number stays readable.
        for (const QString& item : list)
            QVERIFY2(item.size() == 35 || item.startsWith("Retention"), qPrintable(item));
        // Nothing is chosen in advance for a new visit, so OK has to wait until the user picks a
        // disease.
        QVERIFY(r.Text4->text().isEmpty() && r.Text2->text().isEmpty() && r.List2->count() == 0);
    }

    void recordOkHandsTheDiseaseOn_data() {
        QTest::addColumn<QString>("node");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("ear");
        QTest::addColumn<QStringList>("similar");
        QTest::newRow("row with both lists") << "Headache" << 1 << "DU20,GB20,LI4"
                                             << "MA-AT4,MA-TF4" << QStringList{};
        // Lists stored as Null arrive as empty texts, the same as for a disease without any
        // prescription row two rows further down.
        QTest::newRow("Null lists") << "Headache with Dizziness" << 3 << ""
                                    << "" << QStringList{};
        QTest::newRow("empty ear points, similar diseases")
            << "Cough" << 5 << "LU7,LI4"
            << "" << QStringList{"Asthma", "Headache with Dizziness"};
        QTest::newRow("no prescription row") << "Dysmenorrhea" << 18 << ""
                                             << "" << QStringList{};
        // Ten names are as many as the test checks slots for, so this row would show one that is
        // dropped at the end of the list.
        QTest::newRow("ten similar diseases fill the slots")
            << "Lumbago" << 13 << ""
            << "" << QStringList{"Headache", "Migraine",     "Headache with Dizziness",
                                 "Insomnia", "Common Cold",  "Cough",
                                 "Asthma",   "Hypertension", "Stomachache",
                                 "Vomiting"};
        // The apostrophe in the name has to survive the lookups for points and similar diseases.
        QTest::newRow("apostrophe") << "Bell's Palsy" << 15 << "GB14,ST2"
                                    << "MA-LO5" << QStringList{"Headache"};
    }
    void recordOkHandsTheDiseaseOn() {
        QFETCH(QString, node);
        QFETCH(int, number);
        QFETCH(QString, body);
        QFETCH(QString, ear);
        QFETCH(QStringList, similar);
        start();
        record& r = newCaseToRecord();
        r.picker->Outline2_NodeClick(::treeNode(r.Outline2, node));
        // Old values from an earlier prescription. If a disease without points left them
        // untouched, they would pass for its own, so even empty lists must overwrite them.
        CurrentPrescription.CurBodyPoints = CurrentPrescription.CurEarPoints = "stale";
        emit r.Command1[1]->Click();
        QCOMPARE(CurrentCase.CurDiseaseName, node);
        QCOMPARE(int(CurrentCase.CurDiseaseNo), number);
        QCOMPARE(CurrentPrescription.CurBodyPoints, body);
        QCOMPARE(CurrentPrescription.CurEarPoints, ear);
        // The ear points are held twice, in the current prescription and as those belonging to the
        // disease; both start out equal.
        QCOMPARE(CurrentPrescription.DiseaseEarPoints, ear);
        // Slots beyond the last similar disease must be empty, so names of a disease chosen
        // earlier can't remain.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(r.similarSlots[size_t(i)], i < similar.size() ? similar[i] : QString());
        // Hidden, not unloaded; the prescription window takes over.
        QVERIFY(forms::isLoaded<record>() && !r.isShown());
        QCOMPARE(StandIn::loads(), QStringList{"F_Pres_form"});
        QVERIFY(forms::findLoaded("F_Pres_form")->isShown());
        QVERIFY(ui->messages.empty());
        // Its back button shows this window again unchanged.
        const QString listItem = r.List1->currentItem()->text();
        // Hiding the next window and showing this one again is all it takes to go back. Nothing is
        // loaded anew, so the choice must be there as it was left.
        forms::findLoaded("F_Pres_form")->Hide();
        r.Show(0);
        QCOMPARE(r.List1->currentItem()->text(), listItem);
        QCOMPARE(r.Text4->text(), node);
        QCOMPARE(r.Text2->text(), QString::number(number));
        QCOMPARE(itemTexts(r.List2), similar);
        QCOMPARE(r.Outline2->topLevelItemCount(), 6);
    }

    void recordOkNeedsADisease() {
        start();
        record& r = newCaseToRecord();
        emit r.Command1[1]->Click();
        // After a wrong code the disease box is empty too.
        r.picker->Outline2_NodeClick(treeNode(r.Outline2, "Cough"));
        // Setting an unknown code and pressing Enter gives the message about the code and empties
        // the disease chosen before. The second OK is therefore refused like the first one.
        r.Text2->setText("77");
        QTest::keyClick(r.Text2, Qt::Key_Return);
        emit r.Command1[1]->Click();
        QCOMPARE(ui->texts(), (QStringList{"You should select a disease name!", "Wrong Code!",
                                           "You should select a disease name!"}));
        QCOMPARE(ui->messages.front().style, 0);
        QVERIFY(r.isShown());
        QVERIFY(StandIn::loads().isEmpty());
    }

    void enterInTheCodeBoxGoesOnAsOk() {
        start();
        record& r = newCaseToRecord();
        // The disease name appears while the code is typed; number 15 is Bell's Palsy.
        QTest::keyClicks(r.Text2, "15");
        QCOMPARE(r.Text4->text(), QString("Bell's Palsy"));
        // Typing alone must not leave the window, because a code may still be incomplete. Only
        // Enter hands the visit on.
        QVERIFY(StandIn::loads().isEmpty());
        QTest::keyClick(r.Text2, Qt::Key_Return);
        QCOMPARE(StandIn::loads(), QStringList{"F_Pres_form"});
        QVERIFY(!r.isShown());
        QCOMPARE(CurrentCase.CurDiseaseName, QString("Bell's Palsy"));
        QCOMPARE(CurrentPrescription.CurBodyPoints, QString("GB14,ST2"));
        QCOMPARE(r.similarSlots[0], QString("Headache"));
        QVERIFY(ui->messages.empty());
    }

    void missingPrescriptionWindowKeepsTheVisitHere() {
        start();
        // OK now has no window to hand the visit to. It must say so and keep this window on
        // screen, or the user would be left with nothing visible and locked menus.
        forms::unregisterForm("F_Pres_form");
        record& r = newCaseToRecord();
        r.picker->Outline2_NodeClick(treeNode(r.Outline2, "Headache"));
        emit r.Command1[1]->Click();
        QCOMPARE(ui->texts(), QStringList{WindowMissingMessage("F_Pres_form")});
        QVERIFY(r.isShown());
        // The visit is still open, so the main window stays locked.
        QVERIFY(!menus.menus);
    }

    void freshLoadChoosesTheHeldDiseaseAgain() {
        start();
        record& first = newCaseToRecord();
        first.picker->Outline2_NodeClick(treeNode(first.Outline2, "Cough"));
        emit first.Command1[1]->Click();
        // The prescription window's OK unloads this window; its back button loads it afresh.
        first.Unload();
        // Form deletion may be deferred to the event loop, so the pending deletions are carried
        // out here. The load below then starts without the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The held name differs in case from the stored one. The lookup has to find it anyway and
        // put the stored spelling back into CurrentCase.
        CurrentCase.CurDiseaseName = "bell's palsy";
        // Shows the patient box with an empty last name: the dot between the names stays, giving
        // "John.".
        CurrentCase.CurLastName = "";
        // Emptied so that the points found at the end must come from choosing the disease again on
        // loading.
        CurrentPrescription.CurBodyPoints.clear();
        record& r = forms::get<record>();
        QCOMPARE(r.Text1->text(), QString("John."));
        QCOMPARE(CurrentCase.CurDiseaseName, QString("Bell's Palsy"));
        QCOMPARE(int(CurrentCase.CurDiseaseNo), 15);
        QCOMPARE(r.Text4->text(), QString("Bell's Palsy"));
        QCOMPARE(r.Text2->text(), QString("15"));
        QCOMPARE(itemTexts(r.List2), QStringList{"Headache"});
        QCOMPARE(CurrentPrescription.CurBodyPoints, QString("GB14,ST2"));
        QCOMPARE(CurrentPrescription.DiseaseEarPoints, QString("MA-LO5"));
        QCOMPARE(r.List1->count(), 14);
    }

    void cancelGoesBackWithoutTheDisease_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title-bar close") << true;
    }
    void cancelGoesBackWithoutTheDisease() {
        QFETCH(bool, titleBar);
        start();
        record& r = newCaseToRecord("Ann", "Lee");
        r.picker->Outline2_NodeClick(treeNode(r.Outline2, "Asthma"));
        if (titleBar)
            r.close();
        else
            emit r.Command1[2]->Click();
        QVERIFY(!forms::isLoaded<record>());
        // Cancel takes back the disease only. The patient and the case number stay, since the user
        // returns to the patient window of the same visit.
        QVERIFY(CurrentCase.CurDiseaseName.isEmpty());
        QCOMPARE(int(CurrentCase.CurDiseaseNo), 0);
        frmPatientsBasic& p = *forms::find<frmPatientsBasic>();
        QVERIFY(p.isShown());
        QCOMPARE(p.Text7->text(), QString("100008"));
        QCOMPARE(CurrentCase.CurFirstName, QString("Ann"));
        // The next OK loads the choice with empty disease fields.
        emit p.Command1[0]->Click();
        // The window was unloaded by Cancel, so this is a new one. It would choose a held disease
        // again on loading, which is why Cancel has to clear that disease.
        record& again = *forms::find<record>();
        QVERIFY(again.Text4->text().isEmpty() && again.Text2->text().isEmpty());
        QCOMPARE(again.List2->count(), 0);
    }

    void addDiseaseLetsTheVisitWait_data() {
        QTest::addColumn<bool>("addFormThere");
        QTest::newRow("add-disease window") << true;
        QTest::newRow("add-disease window not yet part of the program") << false;
    }
    void addDiseaseLetsTheVisitWait() {
        QFETCH(bool, addFormThere);
        start();
        // Without the window there is nothing to show modally, so the visit should stay as it is,
        // apart from a message.
        if (!addFormThere) forms::unregisterForm("Add_Form");
        record& r = newCaseToRecord();
        r.picker->Outline2_NodeClick(treeNode(r.Outline2, "Cough"));
        QVERIFY(!menus.menus && !menus.toolbar);
        bool hiddenMeanwhile = false;
        // Runs while the add-disease window is open. It notes whether the disease choice is out of
        // sight, then unloads the window so that the modal call can return.
        ui->onModal("Add_Form", [&](Form& w) {
            hiddenMeanwhile = !r.isShown();
            w.Unload();
        });
        r.Add_Com->click();
        // If the window is missing, the handler never runs and the flag stays false. Comparing it
        // with addFormThere covers both rows.
        QCOMPARE(hiddenMeanwhile, addFormThere);
        // The visit is back with the patient and the disease chosen before; still locked.
        QVERIFY(r.isShown() && forms::isLoaded<frmPatientsBasic>());
        QCOMPARE(r.Text1->text(), QString("John.Smith"));
        QCOMPARE(r.Text4->text(), QString("Cough"));
        QCOMPARE(CurrentCase.CurDiseaseName, QString("Cough"));
        QCOMPARE(CurrentCase.CurCaseId, QString("100008"));
        QVERIFY(!menus.menus && !menus.toolbar);
        // The treatment still counts as open, so adding a disease must not be taken for the end of
        // the visit.
        QVERIFY(TreatmentOpen());
        if (addFormThere) {
            QCOMPARE(StandIn::loads(), QStringList{"Add_Form"});
            QVERIFY(ui->messages.empty());
        } else {
            QCOMPARE(ui->texts(), QStringList{WindowMissingMessage("Add_Form")});
        }
    }

    // --- From the main window -------------------------------------------------------------------

    void firstDiagnosisFromTheMainWindow_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Treat > First Diagnosis") << "menu";
        QTest::newRow("toolbar 1fd") << "1fd";
    }
    void firstDiagnosisFromTheMainWindow() {
        QFETCH(QString, command);
        start();
        // The real main window takes the place of the fake menus, so the lock can be checked on
        // its own menus and toolbar.
        setMainMenus(nullptr);
        RegisterAllWindows();
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        QVERIFY(a.item("Diag_Item", 0)->isEnabled());
        if (command == "menu")
            a.item("Diag_Item", 0)->trigger();
        else
            a.toolButton("1fd")->trigger();
        frmPatientsBasic* p = forms::find<frmPatientsBasic>();
        QVERIFY(p && p->isShown() && p->isMdiChild());
        // Placed inside the main window by CenterForm, centred across it.
        QVERIFY(p->frameWidget() != p);
        // Half the main window's width less half the form's: with widths of 1000 and 400 the form
        // starts at 500 - 200 = 300.
        QCOMPARE(p->frameWidget()->x(), qRound(a.frameGeometry().width() / 2.0 - p->width() / 2.0));
        QVERIFY(!a.menusEnabled() && !a.toolbarEnabled());
        QCOMPARE(p->Text7->text(), QString("100008"));
        p->Firs_text->setText("Zoe");
        p->last_text->setText("Adams");
        emit p->Command1[0]->Click();
        record* r = forms::find<record>();
        QVERIFY(r && r->isShown());
        r->picker->Outline2_NodeClick(treeNode(r->Outline2, "Headache"));
        // OK hands the visit on to the prescription for the disease, and its Cancel comes back.
        emit r->Command1[1]->Click();
        Form* prescription = forms::findLoaded("F_Pres_form");
        QVERIFY(prescription && prescription->isShown() && !r->isShown());
        QCOMPARE(prescription->caption(), QString("Make Prescription"));
        // "Mr" follows from the sex box, which was left on its first entry, Male.
        QCOMPARE(prescription->findChild<QLabel*>("Label2")->text(),
                 QString("Prescription for Mr Zoe Adams"));
        QVERIFY(!a.menusEnabled() && !a.toolbarEnabled());
        // Closing by the title bar counts as Cancel and leads back to the disease choice with the
        // disease still chosen.
        prescription->close();
        QVERIFY(!forms::isLoaded("F_Pres_form"));
        QVERIFY(r->isShown());
        QCOMPARE(r->Text4->text(), QString("Headache"));
        // The way out is step by step: this Cancel returns to the hidden patient window, and
        // Cancel there ends the visit and releases the menus. The pointer p is still valid because
        // that window was never unloaded.
        emit r->Command1[2]->Click();
        emit p->Command1[2]->Click();
        QVERIFY(a.menusEnabled() && a.toolbarEnabled());
        QVERIFY(!TreatmentOpen());
        QVERIFY(ui->messages.empty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TestFirstVisit)
#include "test_first_visit.moc"
