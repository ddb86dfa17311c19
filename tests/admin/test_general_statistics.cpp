// General statistics: the totals of a date range (each case counted once, both tables, both bounds
// included, compared as dates under any locale), the disease list, the figures of one disease
// worked out by hand for the fixture (patients by sex with a case of neither sex, ages at the
// visits, times of treatment, a single patient's real figures), the blank (empty or Null) disease
// name as a disease of its own however the list reaches it, a new search clearing the old figures,
// and the print through the staging table GeneralS.
#include "admin/Sear_Form.h"
#include "controls/chameleonButton.h"
#include "platform/report/report_control.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "statistics_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <optional>

namespace {
// Text3 to Text11: Patients, Male, Female, Mean, Max and Min age, Mean, Max and Min times.
QStringList figures(const Sear_Form& f) {
    QStringList out;
    for (int i = 3; i <= 11; ++i)
        out << f.Text[size_t(i)]->text();
    return out;
}

const QString kBellsPalsy =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, DiseaseName, DiagDate, Pmark, "
    "totalfee) "
    "VALUES ('100007', 'Gus', 'Hale', 'Male', '2000-01-01', 'Bell''s Palsy', '2025-05-05', '2', 25);"
    "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee) VALUES "
    "('100007', 'BELL''S PALSY', '2025-04-04', '3', 25);";

// Visits whose disease name is blank: empty, or Null as another program may leave it (the tables
// made anew without NOT NULL). In 2025, the blank disease has
//   100020  Male    born 1960  Null  2025-04-01 (latest), empty 2025-02-01        65, 2 treatments
//   100021  Female  born 1990  empty 2025-05-01 (latest); Null 2024-03-03 outside  35, 1 treatment
//   100001  Female  born 1980  Null  2025-07-07 (earlier; latest visit Headache)  45, 1 treatment
// Patients 3, male 1, female 2; ages 65, 35 and 45, mean 145 / 3 rounded down; treatments 4 / 3.
const QString kBlankDiseases =
    "CREATE TABLE Copy AS SELECT * FROM Patients; DROP TABLE Patients; ALTER TABLE Copy RENAME TO Patients;"
    "CREATE TABLE Copy AS SELECT * FROM SecRec; DROP TABLE SecRec; ALTER TABLE Copy RENAME TO SecRec;" +
    kStatisticsCases +
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, DiseaseName, DiagDate, Pmark, "
    "totalfee) VALUES "
    "('100020', 'Kai', 'Null', 'Male', '1960-01-01', NULL, '2025-04-01', '2', 20),"
    "('100021', 'Lea', 'Empty', 'Female', '1990-01-01', '', '2025-05-01', '3', 20);"
    "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee) VALUES "
    "('100020', '', '2025-02-01', '1', 20),"
    "('100021', NULL, '2024-03-03', '1', 20),"
    "('100001', NULL, '2025-07-07', '4', 20);";
const QStringList kBlankFigures{" 3", " 1", " 2", " 48", " 65", " 35", " 1", " 2", " 1"};
const QStringList kBackPainFigures{" 1", " 1", " 0", " 75", " 75", " 75", " 2", " 2", " 2"};

// How the user moves to an item of the disease list.
enum class Way { ClickInOpenList, EnterInOpenList, ArrowKey, HomeKey, Wheel, TypedLetters };

const QString kBornAfterTheVisit =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, DiseaseName, DiagDate, Pmark, "
    "totalfee) VALUES "
    "('100008', 'Ida', 'Marsh', 'Female', '2026-02-02', 'Sprain', '2025-05-05', '3', 20),"
    "('100009', 'Jon', 'Marsh', 'Male', '2025-01-01', 'Sprain', '2025-05-05', '3', 20);";
} // namespace

class TestGeneralStatistics : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::optional<ReportCapture> reports;

    Sear_Form& open(const QString& cases = kStatisticsCases) {
        folder = openStatisticsFolder(cases);
        Sear_Form& f = forms::get<Sear_Form>();
        f.Show(1);
        return f;
    }
    static void search(Sear_Form& f, const QDate& from, const QDate& to) {
        f.DTPicker1->setDate(from);
        f.DTPicker2->setDate(to);
        f.Command1->Click();
    }
    static void choose(Sear_Form& f, const QString& disease) {
        f.Combo1->setCurrentIndex(f.Combo1->findText(disease));
        QVERIFY(f.Combo1->currentIndex() >= 0);
        f.Combo1_Click();
    }

    // Moves the disease list to `disease` as the user does in `way`, from the item next to it (or,
    // with typed letters or the open list, from any item).
    static void moveTo(Sear_Form& f, Way way, const QString& disease) {
        QComboBox* list = f.Combo1;
        const int row = list->findText(disease, Qt::MatchExactly);
        QVERIFY(row >= 0);
        const bool up = row < list->currentIndex();
        switch (way) {
        case Way::ClickInOpenList: {
            list->showPopup();
            QAbstractItemView* view = list->view();
            QTRY_VERIFY(view->isVisible());
            // The open list takes no click until the one that might have opened it is over.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            const QPoint at = view->visualRect(list->model()->index(row, list->modelColumn())).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTRY_VERIFY(!view->isVisible());
            break;
        }
        case Way::EnterInOpenList:
            QVERIFY(chooseItem(list, disease));
            break;
        case Way::HomeKey:
            if (row == 0) {
                QTest::keyClick(list, Qt::Key_Home);
                break;
            }
            [[fallthrough]];
        case Way::ArrowKey:
            QTest::keyClick(list, up ? Qt::Key_Up : Qt::Key_Down);
            break;
        case Way::Wheel: {
            const QPointF at = QPointF(list->rect().center());
            QWheelEvent wheel(at, list->mapToGlobal(at), {}, QPoint(0, up ? 120 : -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(list, &wheel);
            break;
        }
        case Way::TypedLetters:
            if (disease.isEmpty()) {
                QTest::keyClick(list, Qt::Key_Up);
                break;
            }
            // A new search, not the letters typed before.
            QTest::qWait(QApplication::keyboardInputInterval() + 100);
            typeText(list, disease.left(3));
            break;
        }
        QCOMPARE(list->currentIndex(), row);
    }

  private slots:
    void init() { reports.emplace(); }
    void cleanup() {
        reports.reset();
        QLocale::setDefault(QLocale::system());
        resetProgram();
        DataHandles.CaseDb.reset();
        folder.reset();
    }

    void opensWithNothingToChoose() {
        FakeUi ui;
        Sear_Form& f = open();
        QCOMPARE(f.caption(), QString("General Statistics"));
        QCOMPARE(f.DTPicker1->date(), QDate(2005, 8, 16));
        QCOMPARE(f.DTPicker2->date(), ui.system.clock.date());
        QVERIFY(!f.Combo1->isEnabled());
        QVERIFY(!f.Command3->isEnabled());
        for (int i = 1; i <= 11; ++i)
            QVERIFY(f.Text[size_t(i)]->text().isEmpty() && f.Text[size_t(i)]->isReadOnly());
        f.Command2->Click();
        QVERIFY(!forms::isLoaded<Sear_Form>());
    }

    void rangeTotals_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("patients");
        QTest::addColumn<QString>("treatments");
        QTest::addColumn<QStringList>("diseases");
        // 2025: latest visits of 100001, 100003, 100004, 100005; earlier visits of 100001 (2),
        // 100002 (2, whose latest visit is of 2026), 100003, 100005 (2): five cases, 11 treatments.
        QTest::newRow("a year, both bounds visited")
            << day("2025-01-01") << day("2025-12-31") << " 5"
            << " 11" << QStringList{"Back Pain", "Cough", "Headache"};
        QTest::newRow("earlier visits only") << day("2025-01-01") << day("2025-03-31") << " 3"
                                             << " 5" << QStringList{"Cough", "Headache"};
        QTest::newRow("one day, two visits of one case") << day("2025-03-15") << day("2025-03-15") << " 2"
                                                         << " 3" << QStringList{"Headache"};
        QTest::newRow("the days around a new year") << day("2025-12-31") << day("2026-01-01") << " 2"
                                                    << " 2" << QStringList{"Headache", "Insomnia"};
        QTest::newRow("no treatment") << day("2020-01-01") << day("2020-12-31") << " 0"
                                      << " 0" << QStringList{};
        QTest::newRow("from later than to") << day("2025-12-31") << day("2025-01-01") << " 0"
                                            << " 0" << QStringList{};
    }
    void rangeTotals() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, patients);
        QFETCH(QString, treatments);
        QFETCH(QStringList, diseases);
        FakeUi ui;
        Sear_Form& f = open();
        search(f, from, to);
        QCOMPARE(f.Text1->text(), patients);
        QCOMPARE(f.Text2->text(), treatments);
        QCOMPARE(itemTexts(f.Combo1), diseases);
        QCOMPARE(f.Combo1->isEnabled(), !diseases.isEmpty());
        QCOMPARE(f.Combo1->currentIndex(), -1); // nothing chosen yet
        QVERIFY(!f.Command3->isEnabled());
        QCOMPARE(f.ShownFromDate, ShowDate(from));
        QCOMPARE(f.ShownToDate, ShowDate(to));
        QVERIFY(ui.messages.empty());
    }

    // Dates typed over the range's dates, key by key, as a user types them; Search takes a date
    // still being typed, and refuses one that is no date, keeping the figures empty.
    void typedDates_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("end"); // 0: Search at once
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QString>("patients");
        QTest::addColumn<QString>("message");
        QTest::newRow("the form the box shows, Tab")
            << "1 Jan 2025" << int(Qt::Key_Tab) << day("2025-01-01") << " 5"
            << "";
        QTest::newRow("ISO form, Search at once") << "2025-01-01" << 0 << day("2025-01-01") << " 5"
                                                  << "";
        QTest::newRow("no date refused") << "31 Feb 2025" << 0 << day("2005-08-16") << ""
                                         << "\"31 Feb 2025\" is not a date.";
    }
    void typedDates() {
        QFETCH(QString, keys);
        QFETCH(int, end);
        QFETCH(QDate, from);
        QFETCH(QString, patients);
        QFETCH(QString, message);
        QLocale::setDefault(QLocale::c());
        FakeUi ui;
        Sear_Form& f = open();
        f.DTPicker2->setDate(day("2025-12-31"));
        // The window opens in the first date, ready to be typed over.
        QApplication::setActiveWindow(&f);
        QTest::keyClicks(f.DTPicker1, keys);
        if (end) QTest::keyClick(f.DTPicker1, Qt::Key(end));
        f.Command1->Click();
        QCOMPARE(f.DTPicker1->date(), from);
        QCOMPARE(f.Text1->text(), patients);
        QCOMPARE(ui.texts().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(ui.texts().front().startsWith(message), qPrintable(ui.texts().front()));
    }

    void datesAreComparedAsDatesUnderAnyLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::newRow("German") << "de_DE";
        QTest::newRow("American") << "en_US";
        QTest::newRow("Japanese") << "ja_JP";
    }
    void datesAreComparedAsDatesUnderAnyLocale() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        FakeUi ui;
        Sear_Form& f = open();
        search(f, day("2025-01-01"), day("2025-12-31"));
        QCOMPARE(f.Text1->text(), QString(" 5"));
        QCOMPARE(f.Text2->text(), QString(" 11"));
    }

    void diseaseFigures_data() {
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("disease");
        QTest::addColumn<QStringList>("figures");
        // Headache in 2025: 100001 (female, 45 at 2025, 3 treatments), 100002 (male, 55, 2 on one
        // date; his latest visit is of another disease), 100003 (no sex, 34, 1 treatment).
        // Mean age 134 / 3 rounded down; mean times 6 / 3.
        QTest::newRow("three patients, one of neither sex")
            << QString() << day("2025-01-01") << day("2025-12-31") << "Headache"
            << QStringList{" 3", " 1", " 1", " 44", " 55", " 34", " 2", " 3", " 1"};
        // Cough in 2025: 100004 (female, no birth date), 100005 (male, 75), 100003 (no sex, 34):
        // the ages of two patients, 109 / 2 rounded down.
        QTest::newRow("a patient without a birth date")
            << QString() << day("2025-01-01") << day("2025-12-31") << "Cough"
            << QStringList{" 3", " 1", " 1", " 54", " 75", " 34", " 1", " 1", " 1"};
        // Back Pain: 100005 alone, two treatments in 2025, 75 years old then (76 by the clock).
        QTest::newRow("a single patient keeps his real figures")
            << QString() << day("2025-01-01") << day("2025-12-31") << "Back Pain"
            << QStringList{" 1", " 1", " 0", " 75", " 75", " 75", " 2", " 2", " 2"};
        // Earlier visits only: 100001 (45) and 100002 (55), two treatments each.
        QTest::newRow("earlier visits only")
            << QString() << day("2025-01-01") << day("2025-03-31") << "Headache"
            << QStringList{" 2", " 1", " 1", " 50", " 55", " 45", " 2", " 2", " 2"};
        // 100001 three treatments, 100002 two: 5 / 2 = 2.5, to the even 2.
        QTest::newRow("mean times, a half to the even number")
            << QString() << day("2025-01-01") << day("2025-06-10") << "Headache"
            << QStringList{" 2", " 1", " 1", " 50", " 55", " 45", " 2", " 3", " 2"};
        // 2024 and 2025: 100002 with three treatments (one on 2024-12-31) and 100006 (39 in 2024).
        QTest::newRow("two years") << QString() << day("2024-01-01") << day("2025-12-31") << "Headache"
                                   << QStringList{" 4", " 1", " 2", " 43", " 55", " 34", " 2", " 3", " 1"};
        QTest::newRow("a name with an apostrophe, spelt in two cases")
            << kBellsPalsy << day("2025-01-01") << day("2025-12-31") << "Bell's Palsy"
            << QStringList{" 1", " 1", " 0", " 25", " 25", " 25", " 2", " 2", " 2"};
        // A birth date mistyped after the visit: ages -1 and 0, whose mean -0.5 rounds down to -1.
        QTest::newRow("a birth date after the visit")
            << kBornAfterTheVisit << day("2025-01-01") << day("2025-12-31") << "Sprain"
            << QStringList{" 2", " 1", " 1", "-1", " 0", "-1", " 1", " 1", " 1"};
    }
    void diseaseFigures() {
        QFETCH(QString, extraSql);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, disease);
        QFETCH(QStringList, figures);
        FakeUi ui;
        Sear_Form& f = open(kStatisticsCases + extraSql);
        search(f, from, to);
        QCOMPARE(f.Combo1->findText(disease, Qt::MatchFixedString), f.Combo1->findText(disease));
        choose(f, disease);
        QCOMPARE(::figures(f), figures);
        QVERIFY(f.Command3->isEnabled());
        QVERIFY(ui.messages.empty());
    }

    // Letters typed into the closed disease list choose the first disease that begins so regardless
    // of case, and show its figures.
    void typingIntoTheDiseaseList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("disease");
        QTest::addColumn<QString>("patients");
        QTest::newRow("ß typed as SS") << "FUSSS"
                                       << "Fußschmerz"
                                       << " 1";
        QTest::newRow("accented capitals") << "MÉNI"
                                           << "Ménière"
                                           << " 1";
        QTest::newRow("Greek") << "σίσυφ"
                               << "Σίσυφος"
                               << " 1";
        QTest::newRow("plain letters") << "HEAD"
                                       << "Headache"
                                       << " 3";
        QTest::newRow("words with blanks, past a disease that begins alike") << "headache with dizziness"
                                                                             << "Headache with Dizziness"
                                                                             << " 1";
    }
    void typingIntoTheDiseaseList() {
        QFETCH(QString, typed);
        QFETCH(QString, disease);
        QFETCH(QString, patients);
        FakeUi ui;
        Sear_Form& f =
            open(kStatisticsCases +
                 "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, DiseaseName, "
                 "DiagDate, Pmark, totalfee) VALUES "
                 "('100010', 'Jürgen', 'Grosse', 'Male', '1960-01-01', 'Fusspilz', '2025-04-04', '2', 20),"
                 "('100011', 'Jürgen', 'Großmann', 'Male', '1960-01-01', 'Fußschmerz', '2025-04-05', '2', "
                 "20),"
                 "('100012', 'Élodie', 'Martin', 'Female', '1990-01-01', 'Ménière', '2025-04-06', '2', 20),"
                 "('100013', 'Σίσυφος', 'Πέτρου', 'Male', '1980-01-01', 'Σίσυφος', '2025-04-07', '2', "
                 "20),"
                 "('100014', 'Anna Maria', 'Berg', 'Female', '1980-01-01', 'Headache with Dizziness', "
                 "'2025-04-08', '2', 20);");
        search(f, day("2025-01-01"), day("2025-12-31"));
        typeText(f.Combo1, typed);
        QCOMPARE(f.Combo1->currentText(), disease);
        QCOMPARE(f.Text[3]->text(), patients);
        QVERIFY(f.Command3->isEnabled());
    }

    void aNewSearchClearsTheFiguresAndPrint() {
        FakeUi ui;
        Sear_Form& f = open();
        search(f, day("2025-01-01"), day("2025-12-31"));
        choose(f, "Headache");
        QVERIFY(f.Command3->isEnabled());
        search(f, day("2025-01-01"), day("2025-03-31"));
        QCOMPARE(::figures(f), QStringList(9, QString()));
        QVERIFY(!f.Command3->isEnabled());
        QCOMPARE(f.Text1->text(), QString(" 3"));
        QCOMPARE(f.Combo1->currentIndex(), -1);
        // The figures of the new search's range.
        choose(f, "Headache");
        QCOMPARE(::figures(f), (QStringList{" 2", " 1", " 1", " 50", " 55", " 45", " 2", " 2", " 2"}));
        // A range without treatments leaves nothing to print.
        search(f, day("2020-01-01"), day("2020-12-31"));
        QCOMPARE(f.Text1->text(), QString(" 0"));
        QVERIFY(!f.Combo1->isEnabled() && !f.Command3->isEnabled());
    }

    void printStagesTheShownFigures() {
        FakeUi ui;
        Sear_Form& f = open();
        search(f, day("2025-01-01"), day("2025-12-31"));
        choose(f, "Cough");
        // Picking other dates after the search changes nothing of what is printed.
        f.DTPicker1->setDate(day("2010-01-01"));
        f.Command3->Click();
        QVERIFY2(ui.messages.empty(), qPrintable(ui.lastText()));
        QVERIFY(ReportControl::lastRun().layout.endsWith("/generals.rpt"));
        const QString from = ShowDate(day("2025-01-01")), to = ShowDate(day("2025-12-31"));
        QCOMPARE(stagedRows(*folder, "GeneralS", GeneralStagingColumns().join(", ")),
                 QStringList{from + "|" + to + "| 5| 11|Cough| 3| 1| 1| 54| 75| 34| 1| 1| 1"});
        keepPdf(reports->pdf(), "generals");
        const QString text = pdfText(reports->pdf()).simplified();
        for (const QString& shown :
             {QString("Dr. Mei Lin"), QString("General Statistics"), "Treatments from " + from + " to " + to,
              QString("Patients treated 5 Treatments 11"), QString("Disease: Cough"), QString("All 3"),
              QString("Mean 54"), QString("Oldest 75"), QString("Youngest 34"), QString("Female 1")})
            QVERIFY2(text.contains(shown), qPrintable(shown + " in " + text));
    }

    // The blank disease name, reached from a named disease by every way the list offers, shows the
    // blank disease's own figures and prints them under the blank name; the named disease reached
    // again shows its own; a period without blank visits lists no blank name.
    void blankDiseaseHasItsOwnFigures_data() {
        QTest::addColumn<Way>("way");
        QTest::newRow("a click in the open list") << Way::ClickInOpenList;
        QTest::newRow("Enter in the open list") << Way::EnterInOpenList;
        QTest::newRow("arrow keys") << Way::ArrowKey;
        QTest::newRow("Home key") << Way::HomeKey;
        QTest::newRow("mouse wheel") << Way::Wheel;
        // No letter begins the blank name: the letters choose the named disease, an arrow the blank.
        QTest::newRow("typed letters") << Way::TypedLetters;
    }
    void blankDiseaseHasItsOwnFigures() {
        QFETCH(Way, way);
        FakeUi ui;
        Sear_Form& f = open(kBlankDiseases);
        search(f, day("2025-01-01"), day("2025-12-31"));
        QCOMPARE(f.Text1->text(), QString(" 7"));
        QCOMPARE(f.Text2->text(), QString(" 15"));
        QCOMPARE(itemTexts(f.Combo1), (QStringList{"", "Back Pain", "Cough", "Headache"}));
        QApplication::setActiveWindow(&f);
        f.Combo1->setFocus();
        // Keys and the wheel move from an item chosen first; nothing is chosen after a search.
        if (way == Way::ClickInOpenList || way == Way::TypedLetters)
            moveTo(f, way, "Back Pain");
        else
            QVERIFY(chooseItem(f.Combo1, "Back Pain"));
        QCOMPARE(::figures(f), kBackPainFigures);

        moveTo(f, way, "");
        QCOMPARE(f.Combo1->currentIndex(), 0);
        QCOMPARE(::figures(f), kBlankFigures);
        QVERIFY(f.Command3->isEnabled());
        f.Command3->Click();
        QVERIFY2(ui.messages.empty(), qPrintable(ui.lastText()));
        const QString range = ShowDate(day("2025-01-01")) + "|" + ShowDate(day("2025-12-31")) + "| 7| 15|";
        QCOMPARE(stagedRows(*folder, "GeneralS", GeneralStagingColumns().join(", ")),
                 QStringList{range + "|" + kBlankFigures.join('|')});
        const QString text = pdfText(reports->pdf()).simplified();
        for (const QString& shown : {QString("Disease: Patients Age"), QString("All 3"), QString("Mean 48"),
                                     QString("Oldest 65"), QString("Youngest 35"), QString("Male 1"),
                                     QString("Female 2"), QString("Most 2"), QString("Fewest 1")})
            QVERIFY2(text.contains(shown), qPrintable(shown + " in " + text));

        moveTo(f, way, "Back Pain");
        QCOMPARE(::figures(f), kBackPainFigures);
        f.Command3->Click();
        QCOMPARE(stagedRows(*folder, "GeneralS", GeneralStagingColumns().join(", ")),
                 QStringList{range + "Back Pain|" + kBackPainFigures.join('|')});

        // A period whose blank visits all lie outside it has no blank item.
        search(f, day("2025-08-01"), day("2025-12-31"));
        QCOMPARE(itemTexts(f.Combo1), (QStringList{"Back Pain", "Cough", "Headache"}));
        QVERIFY(!f.Command3->isEnabled());
    }

    void printerNotReady() {
        FakeUi ui;
        Sear_Form& f = open();
        QFile::remove(folder->file("generals.rpt"));
        search(f, day("2025-01-01"), day("2025-12-31"));
        choose(f, "Back Pain");
        f.Command3->Click();
        QCOMPARE(ui.texts(), QStringList{"The printer is not ready!"});
        QCOMPARE(ui.messages[0].style, 64);
        QCOMPARE(stagedRows(*folder, "GeneralS", "Disease, Patients, Meanage"),
                 QStringList{"Back Pain| 1| 75"});
    }
};

QTEST_MAIN(TestGeneralStatistics)
#include "test_general_statistics.moc"
