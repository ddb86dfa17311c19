// Dates typed into the date boxes as a user types them, key by key: the birth date of a new patient
// (no date yet), the birth date of a patient being edited (the box holding a date), and the first
// day of the printed record's period. Each row ends the typing with Tab, Enter or nothing (then
// the window's OK or Print takes it) and reads back the box's text, the focus, the message and
// what reached the case, the Patients row or the staging table.
#include "case_fixture.h"
#include "controls/chameleonButton.h"
#include "first_visit_fixture.h"
#include "platform/report/report_control.h"
#include "records/birth_date_picker.h"
#include "records/frmPatientsBasic.h"
#include "records/last_diag_Form.h"
#include "records/patient_list.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "shared/program_state.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>

namespace {
// A patient whose birth date the box shows as 14 Mar 1975, with a visit on 5 Nov 2026.
const QString kHeldCase = QStringLiteral(R"SQL(
INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, Telephone, DiseaseName, DiagDate, Pmark)
  VALUES ('100008', 'Lena', 'Berg', 'Female', '1975-03-14', '0801 55', 'Cough', '2026-11-05', '2');
)SQL");

QString staged(const TempProgramFolder& folder, const QString& sql) {
    db::Database d;
    d.open(folder.file("manainv.MDB"));
    const db::Value v = d.scalar(sql);
    return v.isNull() ? QStringLiteral("<none>") : v.toString();
}

void makeActive(Form& f, QWidget* box) {
    f.Show(0);
    QApplication::setActiveWindow(&f);
    box->setFocus(Qt::TabFocusReason);
}
} // namespace

class TestTypedDates : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::optional<FakeUi> ui;
    std::optional<ReportCapture> reports;
    FakeMainMenus menus{false};

    void start() {
        folder = openFixtureFolder(Fixture::KnowledgeBase, Fixture::Cases + kHeldCase);
        for (const char* layout : {"Patient.rpt", "record.rpt"})
            QFile::copy(programFolderSource() + "/reports/" + layout, folder->file(layout));
        RegisterAllWindows();
        ui.emplace();
        reports.emplace();
        menus = FakeMainMenus(false);
        setMainMenus(&menus);
    }

    // The patient window is to edit the case whose birth date is 14 Mar 1975.
    static void editHeldCase(const QString& remark = {}) {
        const auto row = *DataHandles.CaseDb->patientBasics("100008");
        auto& c = CurrentCase;
        c.CurCaseId = row.caseId;
        c.CurFirstName = row.firstName;
        c.CurLastName = row.lastName;
        c.CurSex = row.sex;
        c.CurBirthDate = row.birthDate.toString();
        c.CurTelephone = row.telephone;
        c.CurRemark = remark;
        c.EditExistingPatient = 1;
    }

    // Types `keys` into the box and ends with `end` (0: no end key).
    static void type(QWidget* box, const QString& keys, int end) {
        QTest::keyClicks(box, keys);
        if (end) QTest::keyClick(box, Qt::Key(end));
    }

  private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); } // boxes show 14 Mar 1975
    void cleanup() {
        reports.reset();
        ui.reset();
        resetProgram();
    }

    void typedDates_data() {
        QTest::addColumn<QString>("kind"); // "new" birth date, "held" birth date, "period"
        QTest::addColumn<bool>("byMouse"); // the box entered by a click into its text, not by Tab
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("shown");  // the box's text afterwards
        QTest::addColumn<QString>("stored"); // ISO date that reached the case, the row or the print
        QTest::addColumn<QString>("message");
        const int tab = Qt::Key_Tab, enter = Qt::Key_Return;
        const QString notADate = "is not a date. Type a date such as 12 Dec 2026 or 2026-12-12.";

        QTest::newRow("no date: typed date, Tab") << "new" << false << "4 Mar 1975" << tab << "4 Mar 1975"
                                                  << "1975-03-04"
                                                  << "";
        QTest::newRow("no date: ISO date, Enter") << "new" << false << "1975-03-04" << enter << "4 Mar 1975"
                                                  << "1975-03-04"
                                                  << "";
        QTest::newRow("no date: click into the text, then type")
            << "new" << true << "4 Mar 1975" << tab << "4 Mar 1975"
            << "1975-03-04"
            << "";
        QTest::newRow("no date: typed, then OK at once")
            << "new" << false << "04 mar 1975" << 0 << "4 Mar 1975"
            << "1975-03-04"
            << "";
        QTest::newRow("no date: 31 Feb refused") << "new" << false << "31 Feb 1980" << tab << "no date"
                                                 << ""
                                                 << "\"31 Feb 1980\" " + notADate;
        QTest::newRow("no date: letters refused") << "new" << false << "abc" << enter << "no date"
                                                  << ""
                                                  << "\"abc\" " + notADate;
        QTest::newRow("no date: a year of two digits refused")
            << "new" << false << "4 Mar 75" << tab << "no date"
            << ""
            << "\"4 Mar 75\" " + notADate;

        QTest::newRow("no date: a day before the box's first refused")
            << "new" << false << "1 Jan 1700" << tab << "no date"
            << ""
            << "\"1 Jan 1700\" is outside the dates this box takes, 1800-01-02 to 9999-12-31.";

        QTest::newRow("holding a date: typed over, Tab")
            << "held" << false << "15 Apr 1976" << tab << "15 Apr 1976"
            << "1976-04-15"
            << "";
        QTest::newRow("holding a date: ISO, Enter")
            << "held" << false << "1976-04-15" << enter << "15 Apr 1976"
            << "1976-04-15"
            << "";
        QTest::newRow("holding a date: 31 Feb refused, the date kept")
            << "held" << false << "31 Feb 1980" << enter << "14 Mar 1975"
            << "1975-03-14"
            << "\"31 Feb 1980\" " + notADate;
        QTest::newRow("holding a date: Delete over the whole text")
            << "held" << false << "" << int(Qt::Key_Delete) << "no date"
            << "<Null>"
            << "";
        QTest::newRow("holding a date: Backspace over the whole text")
            << "held" << false << "" << int(Qt::Key_Backspace) << "no date"
            << "<Null>"
            << "";

        QTest::newRow("period: typed over, Enter")
            << "period" << false << "01 Oct 2026" << enter << "1 Oct 2026"
            << "2026-10-01"
            << "";
        QTest::newRow("period: ISO, Tab") << "period" << false << "2026-10-01" << tab << "1 Oct 2026"
                                          << "2026-10-01"
                                          << "";
        QTest::newRow("period: typed, then Print at once")
            << "period" << false << "1 Oct 2026" << 0 << "1 Oct 2026"
            << "2026-10-01"
            << "";
        QTest::newRow("period: 31 Feb refused, the first day kept")
            << "period" << false << "31 Feb 2026" << tab << "16 Aug 2005"
            << "2005-08-16"
            << "\"31 Feb 2026\" " + notADate;
    }
    void typedDates() {
        QFETCH(QString, kind);
        QFETCH(bool, byMouse);
        QFETCH(QString, keys);
        QFETCH(int, end);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        start();
        const bool refused = !message.isEmpty();
        if (kind == "period") {
            last_diag_Form& w = forms::get<last_diag_Form>();
            w.DTPicker2->setDate(QDate(2027, 1, 1));
            for (int i = 0; i < w.List1->count(); ++i)
                if (CaseIdOf(w.List1->item(i)) == "100008") w.List1->setCurrentRow(i);
            makeActive(w, w.DTPicker1);
            QCOMPARE(w.DTPicker1->text(), QString("16 Aug 2005"));
            type(w.DTPicker1, keys, end);
            if (end) {
                QCOMPARE(w.DTPicker1->text(), shown);
                // Tab moves on after a date; a refused date keeps the focus for a new one.
                if (end == Qt::Key_Tab) QCOMPARE(w.DTPicker1->hasFocus(), refused);
            }
            w.Command1->Click();
            QCOMPARE(w.DTPicker1->text(), shown);
            QCOMPARE(w.DTPicker1->date().toString(Qt::ISODate), stored);
            QCOMPARE(ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
            // The print runs on the date the box holds; the staged period is the box's text.
            QCOMPARE(staged(*folder, "SELECT FromTime FROM PatientRecords"), shown);
            QCOMPARE(staged(*folder, "SELECT DiagDate FROM PatientRecords"), ShowDate(QDate(2026, 11, 5)));
            return;
        }
        if (kind == "held") editHeldCase();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        if (kind == "new") {
            p.Firs_text->setText("Mia");
            p.last_text->setText("Hart");
        }
        makeActive(p, p.DTPicker1);
        QCOMPARE(p.DTPicker1->text(), QString(kind == "new" ? "no date" : "14 Mar 1975"));
        if (byMouse)
            QTest::mouseClick(p.DTPicker1, Qt::LeftButton, {}, QPoint(20, p.DTPicker1->height() / 2));
        type(p.DTPicker1, keys, end);
        if (end) QCOMPARE(p.DTPicker1->text(), shown);
        if (end == Qt::Key_Tab) QCOMPARE(p.DTPicker1->hasFocus(), refused);
        if (kind == "new") {
            // Print shows the card with the birth date; OK hands it on in the case.
            emit p.Command1[3]->Click();
            QCOMPARE(p.DTPicker1->text(), shown);
            QCOMPARE(staged(*folder, "SELECT BirthDate FROM Patient"),
                     stored.isEmpty() ? "" : ShowBirthDate(stored));
            emit p.Command1[0]->Click();
            QCOMPARE(CurrentCase.CurBirthDate, stored);
        } else {
            emit p.Command1[0]->Click();
            const db::Value v =
                DataHandles.CaseDb->db().scalar("SELECT BirthDate FROM Patients WHERE CaseID = '100008'");
            QCOMPARE(v.isNull() ? QString("<Null>") : v.toString(), stored);
        }
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(ui->messages.front().style, 48);
    }

    // Part of the remark dragged onto the birth-date box: a drop that leaves the box naming no date
    // is refused at once with the box's message and answered as not taken, so the remark keeps the
    // text; one that completes a typed date is taken as a move.
    void remarkDraggedOntoTheBirthDate_data() {
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("dragged"); // the part of the remark dragged
        QTest::addColumn<QString>("typed");   // typed over the held date first
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("birthDate"); // as saved
        QTest::addColumn<QString>("savedRemark");
        QTest::addColumn<QString>("message");
        QTest::newRow("no date: refused, the remark kept")
            << "Stiff neck since May"
            << "Stiff neck since May"
            << "" << false << "1975-03-14"
            << "Stiff neck since May"
            << "\"14 Mar 1975Stiff neck since May\" is not a date. Type a date such as 12 Dec 2026 or "
               "2026-12-12.";
        QTest::newRow("the year of a typed date: moved") << "Born 1976, stiff neck"
                                                         << "1976"
                                                         << "15 Apr " << true << "1976-04-15"
                                                         << "Born , stiff neck"
                                                         << "";
    }
    void remarkDraggedOntoTheBirthDate() {
        QFETCH(QString, remark);
        QFETCH(QString, dragged);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(QString, birthDate);
        QFETCH(QString, savedRemark);
        QFETCH(QString, message);
        start();
        editHeldCase(remark);
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        makeActive(p, p.DTPicker1);
        QTest::keyClicks(p.DTPicker1, typed);
        const QString shown = p.DTPicker1->text();
        auto* remarks = qobject_cast<QPlainTextEdit*>(p.text[6]);
        QTextCursor selection = remarks->textCursor();
        selection.setPosition(int(remark.indexOf(dragged)));
        selection.setPosition(int(remark.indexOf(dragged) + dragged.size()), QTextCursor::KeepAnchor);
        remarks->setTextCursor(selection);
        // Dropped after the box's text.
        const DropAnswer drop =
            DragSelection(remarks, p.DTPicker1, QPoint(p.DTPicker1->width() - 30, p.DTPicker1->height() / 2));
        QCoreApplication::processEvents();
        QCOMPARE(remarks->toPlainText(), savedRemark);
        QCOMPARE(p.DTPicker1->text(), taken ? shown + dragged : shown);
        QCOMPARE(drop.accepted, taken);
        QCOMPARE(drop.action, taken ? Qt::MoveAction : Qt::IgnoreAction);
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        emit p.Command1[0]->Click();
        QCOMPARE(ui->messages.size(), size_t(message.isEmpty() ? 0 : 1));
        QCOMPARE(DataHandles.CaseDb->db()
                     .scalar("SELECT BirthDate || '|' || Remark FROM Patients WHERE CaseID = '100008'")
                     .toString(),
                 birthDate + "|" + savedRemark);
    }

    // A birth date typed in digits as the practitioner's locale orders them, with a four-digit
    // year; the box then shows it in the locale's own form.
    void numericDatesInTheLocalesOrder_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        const QString notADate = "is not a date. Type a date such as %1 or 2026-12-12.";
        auto refused = [&](const char* locale, const QString& keys, const QString& example) {
            QTest::addRow("%s: %s refused", locale, qPrintable(keys))
                << locale << keys << "no date"
                << ""
                << "\"" + keys + "\" " + notADate.arg(example);
        };
        auto taken = [](const char* locale, const QString& keys, const QString& shown,
                        const QString& stored) {
            QTest::addRow("%s: %s", locale, qPrintable(keys)) << locale << keys << shown << stored << "";
        };
        taken("C", "14/03/1985", "14 Mar 1985", "1985-03-14");
        taken("C", "14.03.1985", "14 Mar 1985", "1985-03-14");
        taken("C", "03/04/1985", "3 Apr 1985", "1985-04-03");
        refused("C", "31/02/1980", "12 Dec 2026");
        taken("en_US", "03/14/1985", "3/14/1985", "1985-03-14");
        taken("en_US", "3/4/1985", "3/4/1985", "1985-03-04");
        refused("en_US", "14/03/1985", "12/12/2026");
        taken("en_GB", "14/03/1985", "14/03/1985", "1985-03-14");
        taken("en_GB", "3/4/1985", "03/04/1985", "1985-04-03");
        refused("en_GB", "02/31/1985", "12/12/2026");
        taken("de_DE", "14.03.1985", "14.03.1985", "1985-03-14");
        taken("de_DE", "4.3.1985", "04.03.1985", "1985-03-04");
        refused("de_DE", "14/03/1985", "12.12.2026");
        refused("de_DE", "14.03.85", "12.12.2026");
        taken("fr_FR", "14/03/1985", "14/03/1985", "1985-03-14");
    }
    void numericDatesInTheLocalesOrder() {
        QFETCH(QString, locale);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        LocaleScope scope(locale);
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Firs_text->setText("Mia");
        p.last_text->setText("Hart");
        makeActive(p, p.DTPicker1);
        type(p.DTPicker1, keys, Qt::Key_Tab);
        QCOMPARE(p.DTPicker1->text(), shown);
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        emit p.Command1[0]->Click();
        QCOMPARE(CurrentCase.CurBirthDate, stored);
    }

    // A window closed with a half-typed date closes without a word about it, inside the main
    // window's frame as in the program.
    void cancelWithAHalfTypedDate() {
        start();
        QMdiArea frame;
        frame.resize(800, 600);
        frame.show();
        QApplication::setActiveWindow(&frame);
        forms::setMdiArea(&frame);
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.DTPicker1->setFocus(Qt::TabFocusReason);
        QVERIFY(p.DTPicker1->hasFocus());
        QTest::keyClicks(p.DTPicker1, "4 Ma");
        emit p.Command1[2]->Click();
        forms::setMdiArea(nullptr);
        QVERIFY(!forms::isLoaded<frmPatientsBasic>());
        QCOMPARE(ui->texts(), QStringList());
        QCOMPARE(CurrentCase.CurBirthDate, QString());
    }

    // Up and Down step by a day; from "no date" the first step is today.
    void arrowKeysStep() {
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        makeActive(p, p.DTPicker1);
        QTest::keyClick(p.DTPicker1, Qt::Key_Up);
        QCOMPARE(p.DTPicker1->date(), QDate(2026, 12, 12));
        QTest::keyClick(p.DTPicker1, Qt::Key_Down);
        QTest::keyClick(p.DTPicker1, Qt::Key_Down);
        QCOMPARE(p.DTPicker1->text(), QString("10 Dec 2026"));
    }

    // The calendar opens on the box's date (today for "no date") and a click takes the day.
    void calendarPicksADay() {
        start();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        makeActive(p, p.DTPicker1);
        QTest::keyClick(p.DTPicker1, Qt::Key_F4);
        QVERIFY(p.DTPicker1->calendar()->isVisible());
        QCOMPARE(p.DTPicker1->calendar()->selectedDate(), QDate(2026, 12, 12));
        emit p.DTPicker1->calendar()->clicked(QDate(1975, 3, 4));
        QVERIFY(!p.DTPicker1->calendar()->isVisible());
        QCOMPARE(p.DTPicker1->isoText(), QString("1975-03-04"));
        QVERIFY(p.DTPicker1->userChanged());
    }
};

QTEST_MAIN(TestTypedDates)
#include "test_typed_dates.moc"
