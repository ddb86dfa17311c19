// Adding a disease to the knowledge base: the add-disease window with its tests and messages, new
// numbers, replacing a disease of the same name, the prescription picker, the toolbar on every
// close, and the first visit that waits while a disease is added and then chooses it.
#include "controls/chameleonButton.h"
#include "kb_fixture.h"
#include "knowledgebase/Add_Form.h"
#include "knowledgebase/SelectPres.h"
#include "knowledgebase/editdis.h"
#include "knowledgebase/prescription_lists.h"
#include "records/disease_picker.h"
#include "records/frmPatientsBasic.h"
#include "records/record.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shared/main_menus.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {
// Drives the add-disease window against a temporary knowledge base and compares table rows,
// messages, toolbar state and the open or unloaded window with what is expected. A test calls
// start for a new program folder, stores and registrations, opens the window with open, types the
// four texts of an Entry with fill, and emits the button's Click. Message answers and callbacks
// for modal windows are put into the fake UI before the click that needs them, because that click
// returns after the dialogs are over. Data functions supply the rows for the test of the same
// name, and cleanup takes the program state down again between rows. Entry is brace-initialised,
// so its field order (disease, points, herbs, ears) is part of every data row.
struct Entry {
    QString disease;
    QString points, herbs, ears;
};
} // namespace
// Lets a whole Entry travel through a test data column and QFETCH. The macro specialises a Qt
// template and has to stand at global scope, which is why the unnamed namespace is closed before
// it and opened again after it.
Q_DECLARE_METATYPE(Entry)
namespace {

// Sets the boxes directly, without key events, so limits and filters on typing play no part here.
// The class is looked up by its text: a text not in the list, such as the empty one of the "no
// class" row, gives index -1, which leaves the combo box with no class chosen.
void fill(Add_Form& f, const QString& klass, const Entry& e) {
    f.Combo1->setCurrentIndex(f.Combo1->findText(klass));
    f.Text1->setText(e.disease);
    f.Text2->setPlainText(e.points);
    f.Text3->setPlainText(e.herbs);
    f.Text4->setPlainText(e.ears);
}

// Diseases named with accents, ß and Greek letters, to meet in other letter cases.
const QString OtherLetters = QStringLiteral(R"SQL(
INSERT INTO jbmc ("1", "2", "3") VALUES
  ('Bell''s Palsy (Ménière-type)', 7, 5), ('Größenwahn', 8, 1), ('Πονοκέφαλος', 9, 1);
INSERT INTO bdcf ("1", "2", "3") VALUES (7, 'GB14', NULL), (8, 'DU20', NULL), (9, 'GB20', NULL);
)SQL");

// Selects the rows of these texts in the picker's list.
void choose(SelectPres& p, const QStringList& texts) {
    // Selection adds up because the picker's list is in multi-selection mode. The order of the
    // texts does not matter to the result, since the picker writes by list position and not by
    // order of choice.
    for (const QString& t : texts) {
        const auto found = p.List1->findItems(t, Qt::MatchExactly);
        // A failed check returns from this helper only; it marks the test as failed, but the
        // caller goes on and presses OK with the rows selected so far.
        QVERIFY2(found.size() == 1, qPrintable(t));
        found.front()->setSelected(true);
    }
}
} // namespace

// Qt Test uses one object of this class for the whole run, so the fields outlive a test and are
// renewed by start and dropped by cleanup. Tests that skip start have to build the folder and the
// fake UI themselves, as openedFromTheMainWindow does.
class TestAddDisease : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;
    FakeMainMenus menus{true};

    // The extra SQL runs after the common fixture, so it can add to, change or delete the
    // fixture's rows. A herbName of "0" makes the picker write Latin herb names and "1" Pin Yin
    // names; it goes both into the folder's options and into the live settings so that the two
    // agree.
    void start(const QString& extraSql = {}, const QString& herbName = "0") {
        TempProgramFolder::Options o;
        o.fixtureSql.insert("basicdat.MDB", KbFixture::KnowledgeBase + extraSql);
        o.herbName = herbName;
        folder = std::make_unique<TempProgramFolder>(o);
        ui = std::make_unique<FakeUi>();
        AppSettings.HerbNameMode = herbName;
        openStoresOf(*folder);
        RegisterKnowledgeBaseWindows();
        forms::registerForm("F_Pres_form", [] { return new RecordingStandIn("F_Pres_form"); });
        // Assigned afresh because the previous row may have left the toolbar or menus switched
        // off. The assignment keeps the object at its address, and the program gets a pointer to
        // it that stays good until cleanup withdraws it.
        menus = FakeMainMenus(true);
        setMainMenus(&menus);
    }

    // Shows the window without waiting for it to close, so a test can work its boxes and buttons
    // in plain sequence. The reference is good while the window is loaded; after a successful OK,
    // Cancel or close the tests ask forms::isLoaded instead of touching it.
    Add_Form& open() {
        Add_Form& f = forms::get<Add_Form>();
        f.Show(0);
        return f;
    }

    QStringList diseaseTables() {
        return KbFixture::rows("jbmc") + KbFixture::rows("bdcf") + KbFixture::rows("zycf");
    }

  private slots:
    // Qt Test calls this after each test function and after each data row, also when a check
    // failed halfway. That is why the teardown sits here and not at the end of the tests, where an
    // early return would skip it.
    void cleanup() {
        resetProgram();
        Acup::destroyInstance();
        setMainMenus(nullptr);
        for (const char* name : {"Add_Form", "SelectPres", "editdis", "editadd", "F_Pres_form", "record"})
            forms::unregisterForm(name);
        // The folder goes last, after the forms, main window and fake UI that worked with it.
        ui.reset();
        folder.reset();
    }

    // --- From the main window ---------------------------------------------------------------

    void openedFromTheMainWindow() {
        // Builds its folder by hand and leaves out start, because here the real main window loads
        // the folder and stands in the place of the fake menus. That way the actual menu items and
        // tool buttons are tested together with what they open.
        TempProgramFolder::Options o;
        o.fixtureSql.insert("basicdat.MDB", KbFixture::KnowledgeBase);
        folder = std::make_unique<TempProgramFolder>(o);
        ui = std::make_unique<FakeUi>();
        RegisterKnowledgeBaseWindows();
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        QVERIFY(a.item("ddis")->isEnabled() && a.item("editprescription")->isEnabled());
        QVERIFY(a.toolButton("3add")->isEnabled());

        // Begins as true so that the later check also fails if the callback never ran: only a look
        // at the toolbar from inside the open window can turn it false.
        bool toolbarWhileOpen = true;
        // Registered before the button is triggered. The trigger comes back only when the modal
        // window is finished, so everything to be done inside it has to be in this callback.
        ui->onModal("Add_Form", [&](Form& w) {
            toolbarWhileOpen = a.toolbarEnabled();
            fill(static_cast<Add_Form&>(w), "Surgery", {"Migraine", "GB20", "", ""});
            emit static_cast<Add_Form&>(w).Command1->Click();
        });
        a.toolButton("3add")->trigger();
        QVERIFY(!toolbarWhileOpen);
        QVERIFY(a.toolbarEnabled() && a.menusEnabled());
        // The fixture's highest disease number is 5, so the new disease gets 6.
        QCOMPARE(DiseaseNamed(*DataHandles.KnowledgeDb, "Migraine")->number, qint16(6));

        // The menu item leads to the same window as the tool button. This time it is closed
        // without a save, to see that a plain close unloads it too.
        ui->onModal("Add_Form", [](Form& w) { w.close(); });
        a.item("ddis")->trigger();
        QVERIFY(!forms::isLoaded<Add_Form>());

        QStringList diseases;
        // The combo box is read while the editor is still open and copied into a local list, since
        // the checks run after the window has been dismissed.
        ui->onModal("editdis", [&](Form& w) {
            diseases = itemTexts(static_cast<editdis&>(w).Combo1);
            emit static_cast<editdis&>(w).Command3->Click();
        });
        a.item("editprescription")->trigger();
        // Pins down which windows came up and in what order: one for the tool button, then one for
        // each of the two menu items.
        QCOMPARE(ui->modalShown, (QStringList{"Add_Form", "Add_Form", "editdis"}));
        // A disease just added is at once in the editor.
        QVERIFY(diseases.contains("Migraine"));
        QVERIFY(ui->messages.empty());
        QVERIFY(a.toolbarEnabled() && a.menusEnabled());
    }

    // --- The window --------------------------------------------------------------------------

    void opensEmpty() {
        start();
        Add_Form& f = open();
        QCOMPARE(f.caption(), QString("Add Disease to Database"));
        // The position in this list is not the number that is stored. Gynecopathy is fourth here,
        // yet the tests that save under it expect class 2 in jbmc, so new or moved entries need
        // their stored number checked as well.
        QCOMPARE(itemTexts(f.Combo1),
                 (QStringList{"Surgery", "Senes Organ Diseases", "Emergency", "Gynecopathy",
                              "Internal Diseases", "Pediatric Diseases"}));
        // No class is preselected and the box cannot be typed in, so a class is either one of the
        // six or missing, and the missing one is refused on OK.
        QVERIFY(f.Combo1->currentText().isEmpty());
        QVERIFY(!f.Combo1->isEditable());
        QCOMPARE(f.Label5->text(), QString("Add New Disease to Database"));
        QCOMPARE(
            (QStringList{f.Label1->text(), f.Label2->text(), f.Label3->text(), f.Label4->text(),
                         f.Label6->text()}),
            (QStringList{"Class", "Disease", "Point Prescription", "Herb Prescription", "Ear Prescription"}));
        for (QWidget* w : {static_cast<QWidget*>(f.Text2), static_cast<QWidget*>(f.Text3),
                           static_cast<QWidget*>(f.Text4), static_cast<QWidget*>(f.Command3[0])})
            QCOMPARE(w->toolTip(), QString("Click the >> key for selecting prescription"));
        QCOMPARE(f.Command3[2]->Caption(), QString(">>"));
    }

    // One row per reason for refusing OK, with the answers to give and the messages expected in
    // order. The rows with two messages fix the sequence of the checks: the question about an
    // existing name comes first, and what follows depends on the answer.
    void refusals_data() {
        QTest::addColumn<QString>("klass");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("herbs");
        QTest::addColumn<QString>("ears");
        QTest::addColumn<QStringList>("answers"); // to the question, "No" or "Yes"
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("no class") << ""
                                  << "Migraine"
                                  << "GB20"
                                  << ""
                                  << "" << QStringList{} << QStringList{KbMessages::SelectClass};
        QTest::newRow("no name") << "Surgery"
                                 << ""
                                 << "GB20"
                                 << ""
                                 << "" << QStringList{} << QStringList{KbMessages::InputName};
        // With all three lists empty the message asks for a prescription in general. As soon as
        // herbs or ear points are given without body points, as in the next two rows, it asks for
        // the points instead: body points are required, the other two lists are optional.
        QTest::newRow("no list") << "Surgery"
                                 << "Migraine"
                                 << ""
                                 << ""
                                 << "" << QStringList{} << QStringList{KbMessages::InputOnePrescription};
        QTest::newRow("only herbs") << "Surgery"
                                    << "Migraine"
                                    << ""
                                    << "Poria"
                                    << "" << QStringList{} << QStringList{KbMessages::InputPoints};
        QTest::newRow("only ear points") << "Surgery"
                                         << "Migraine"
                                         << ""
                                         << ""
                                         << "MA-TF4" << QStringList{} << QStringList{KbMessages::InputPoints};
        // Answering No does not end quietly: a second message asks for another name, and the
        // window stays open for it.
        QTest::newRow("existing name, No")
            << "Surgery"
            << "Headache"
            << "GB20"
            << ""
            << "" << QStringList{"No"} << QStringList{KbMessages::NameExists, KbMessages::InputNameAgain};
        QTest::newRow("existing name in other letters, No")
            << "Surgery"
            << "HEADACHE"
            << "GB20"
            << ""
            << "" << QStringList{"No"} << QStringList{KbMessages::NameExists, KbMessages::InputNameAgain};
        // The name is judged after blanks and tabs at both ends are removed, so this one counts as
        // missing and not as a new disease.
        QTest::newRow("a name of blanks and tabs")
            << "Surgery"
            << " \t  "
            << "GB20"
            << ""
            << "" << QStringList{} << QStringList{KbMessages::InputName};
        // Trimming also comes before the comparison with existing names; otherwise this text would
        // be saved as a second Headache.
        QTest::newRow("existing name with blanks and a tab around, No")
            << "Surgery"
            << "  Headache\t"
            << "GB20"
            << ""
            << "" << QStringList{"No"} << QStringList{KbMessages::NameExists, KbMessages::InputNameAgain};
        // SQLite's built-in NOCASE comparison folds only the ASCII letters, so É and é would count
        // as different there. This row needs a comparison that knows Unicode letters.
        QTest::newRow("accented name in capitals, No")
            << "Surgery"
            << "BELL'S PALSY (MÉNIÈRE-TYPE)"
            << "GB20"
            << ""
            << "" << QStringList{"No"} << QStringList{KbMessages::NameExists, KbMessages::InputNameAgain};
        // The capital form is one character longer, 11 against the 10 of Größenwahn, so comparing
        // letter by letter or by equal length would miss it. Full case folding turns ß into ss and
        // the two meet.
        QTest::newRow("ß written SS, No")
            << "Surgery"
            << "GRÖSSENWAHN"
            << "GB20"
            << ""
            << "" << QStringList{"No"} << QStringList{KbMessages::NameExists, KbMessages::InputNameAgain};
        // Capital Σ becomes σ in plain lower case, while the stored name ends in the final form ς.
        // Only folding both to the same letter makes the names equal.
        QTest::newRow("Greek in capitals, final sigma, No")
            << "Surgery"
            << "ΠΟΝΟΚΈΦΑΛΟΣ"
            << "GB20"
            << ""
            << "" << QStringList{"No"} << QStringList{KbMessages::NameExists, KbMessages::InputNameAgain};
        // Agreeing to the replacement does not skip the remaining checks: herbs alone are still
        // refused for an existing disease.
        QTest::newRow("existing name, Yes, no points")
            << "Surgery"
            << "Bell's Palsy"
            << ""
            << "Poria"
            << "" << QStringList{"Yes"} << QStringList{KbMessages::NameExists, KbMessages::InputPoints};
        // The herb list is split at the commas and each name looked up. Poria is found, so the
        // message names just the one that is not, and the found herb is not saved by itself.
        QTest::newRow("herb not in the herb table")
            << "Surgery"
            << "Migraine"
            << "GB20"
            << "Poria,Radix Nonesuch"
            << "" << QStringList{} << QStringList{"Can not find the herb (Radix Nonesuch)"};
    }
    void refusals() {
        QFETCH(QString, klass);
        QFETCH(QString, name);
        QFETCH(QString, points);
        QFETCH(QString, herbs);
        QFETCH(QString, ears);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, messages);
        start(OtherLetters);
        // Taken after start, so the extra rows are part of it and any difference later comes from
        // the click.
        const QByteArray before = KbFixture::tablesChecksum();
        Add_Form& f = open();
        fill(f, klass, {name, points, herbs, ears});
        // The answers are queued before the click because the question is asked while OK is still
        // being handled.
        for (const QString& a : answers)
            ui->answers.push_back(a == "Yes" ? vbYes : vbNo);
        emit f.Command1->Click();
        QCOMPARE(ui->texts(), messages);
        for (const auto& m : ui->messages) {
            // Compares the style as well as the text, since a question that lost its Yes and No
            // would still show the right words. The question has 36, the missing herb 48 and the
            // remaining refusals 64.
            const int style = m.text == KbMessages::NameExists             ? 36
                              : m.text.startsWith("Can not find the herb") ? 48
                                                                           : 64;
            QCOMPARE(m.style, style);
        }
        // Nothing written, the window open with what was typed.
        QCOMPARE(KbFixture::tablesChecksum(), before);
        QVERIFY(forms::isLoaded<Add_Form>());
        // Compares with the untrimmed name: trimming is done on a copy for the checks, and the box
        // keeps its blanks and tabs as typed.
        QCOMPARE(f.Text1->text(), name);
        QCOMPARE(Add_Form::listText(f.Text3), herbs);
    }

    // The expected rows are the table's columns joined by bars: name, number and class for jbmc;
    // number, points and ear points for bdcf; number, syndrome and herb codes for zycf. A database
    // null appears as <Null>, which differs from an empty text.
    void addsUnderTheNextNumber_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QStringList>("jbmc");
        QTest::addColumn<QString>("bdcf");
        QTest::addColumn<QStringList>("zycf"); // the rows of number 6
        const QStringList kept{"Headache|1|1", "Bell's Palsy|2|1", "Cough|3|1", "Lumbago|4|1",
                               "Stiff Neck|5|4"};
        // Herbs are stored as codes, last name first: Ginseng is H1, Poria H3 and Astragali H2, so
        // "Ginseng, Poria, Astragali" is stored as H2,H3,H1. Points and ear points keep the order
        // in which they were given.
        QTest::newRow("all three lists, herbs stored in reverse")
            << "0" << Entry{"Migraine", "GB20,LI4", "Radix Ginseng,Poria,Radix Astragali", "MA-TF4,MA-AT4"}
            << kept + QStringList{"Migraine|6|2"} << "6|GB20,LI4|MA-TF4,MA-AT4"
            << QStringList{"6|<Null>|H2,H3,H1"};
        // Ren Shen is again H1 and Ban Xia H4, so the stored codes do not depend on the naming in
        // use; only the lookup does. The empty ear list is stored as null.
        QTest::newRow("Pin Yin names")
            << "1" << Entry{"Migraine", "GB20", "Ren Shen,Ban Xia", ""} << kept + QStringList{"Migraine|6|2"}
            << "6|GB20|<Null>" << QStringList{"6|<Null>|H4,H1"};
        // Without herbs no zycf row is written at all, rather than one with an empty list. The
        // apostrophe checks that the name reaches the database intact and does not end a quoted
        // SQL text.
        QTest::newRow("points only, the name trimmed")
            << "0" << Entry{" \tO'Neil's Syndrome  ", "ST36", "", ""}
            << kept + QStringList{"O'Neil's Syndrome|6|2"} << "6|ST36|<Null>" << QStringList{};
    }
    void addsUnderTheNextNumber() {
        QFETCH(QString, herbName);
        QFETCH(Entry, entry);
        QFETCH(QStringList, jbmc);
        QFETCH(QString, bdcf);
        QFETCH(QStringList, zycf);
        start({}, herbName);
        const QStringList herbRowsBefore = KbFixture::rows("zycf");
        // Switched off beforehand, so that finding it on afterwards proves that closing the window
        // did it.
        menus.toolbar = false;
        Add_Form& f = open();
        fill(f, "Gynecopathy", entry);
        emit f.Command1->Click();
        QVERIFY(ui->messages.empty()); // no message confirms the save
        QVERIFY(!forms::isLoaded<Add_Form>());
        QVERIFY(menus.toolbar);
        QCOMPARE(KbFixture::rows("jbmc"), jbmc);
        QCOMPARE(KbFixture::rows("bdcf").last(), bdcf);
        // The old herb rows must come out unchanged and in the same order, with at most one new
        // row behind them.
        QCOMPARE(KbFixture::rows("zycf"), herbRowsBefore + zycf);
        // At once in the disease lists.
        QCOMPARE(DiseaseNamed(*DataHandles.KnowledgeDb, entry.disease)->number, qint16(6));
    }

    // A replaced disease keeps its number and its row: its syndromes (bxcfnew), their herbal
    // prescriptions (zycf) and everything else of that number stay its own. Its name, class and
    // lists are those given; its herbs of the disease as a whole are replaced, or go when none
    // are given.
    void replaces_data() {
        // The expected lists are whole tables, not just the replaced row, so damage to a
        // neighbouring disease or a changed row order shows up as well.
        QTest::addColumn<QString>("name");
        QTest::addColumn<Entry>("entry");
        QTest::addColumn<QStringList>("jbmc");
        QTest::addColumn<QStringList>("bdcf");
        QTest::addColumn<QStringList>("zycf");
        // Herb rows that belong to a syndrome carry its name in the second column, while the herbs
        // of the disease as a whole have null there. A replacement must tell the two apart by that
        // column, because both share the disease number.
        const QStringList syndromeRows{"3|Wind-cold cough|H2,H5", "1|Wind-cold headache|H1,H2",
                                       "1|Liver-yang headache|H3,H4", "1|Phlegm headache|H3,H9,H4",
                                       "5|Stiff neck|H1"};
        // Bell's Palsy keeps number 2 and its second place in jbmc and bdcf, its class goes from 1
        // to 2, and its herb row changes from H6,H7 to H7. The emptied ear list stays null.
        QTest::newRow("a disease below the highest, its own herbs replaced")
            << "Bell's Palsy" << Entry{"Bell's Palsy", "GB14,ST2,LI4", "Radix Saposhnikoviae", ""}
            << QStringList{"Headache|1|1", "Bell's Palsy|2|2", "Cough|3|1", "Lumbago|4|1", "Stiff Neck|5|4"}
            << QStringList{"1|DU20,GB20,LI4|MA-AT4,MA-TF4", "2|GB14,ST2,LI4|<Null>", "3|LU7,LI4|MA-CO14",
                           "4|BL23,BL40|", "5|GB20,SI3|MA-TF4"}
            << syndromeRows + QStringList{"2|<Null>|H7"};
        QTest::newRow("its own herbs go when none are given")
            << "Bell's Palsy" << Entry{"Bell's Palsy", "GB14", "", "MA-TF4"}
            << QStringList{"Headache|1|1", "Bell's Palsy|2|2", "Cough|3|1", "Lumbago|4|1", "Stiff Neck|5|4"}
            << QStringList{"1|DU20,GB20,LI4|MA-AT4,MA-TF4", "2|GB14|MA-TF4", "3|LU7,LI4|MA-CO14",
                           "4|BL23,BL40|", "5|GB20,SI3|MA-TF4"}
            << syndromeRows;
        // Headache keeps its syndromes' herbal prescriptions; its name is stored as typed now.
        QTest::newRow("a disease with syndromes, typed in other letters")
            << "headache" << Entry{"headache", "DU20", "", "MA-AT4"}
            << QStringList{"headache|1|2", "Bell's Palsy|2|1", "Cough|3|1", "Lumbago|4|1", "Stiff Neck|5|4"}
            << QStringList{"1|DU20|MA-AT4", "2|GB14,ST2|<Null>", "3|LU7,LI4|MA-CO14", "4|BL23,BL40|",
                           "5|GB20,SI3|MA-TF4"}
            << syndromeRows + QStringList{"2|<Null>|H6,H7"};
        // Its syndrome's row, of that number, is neither deleted nor overwritten by the herbs of
        // the disease as a whole.
        QTest::newRow("the highest disease")
            << "Stiff Neck" << Entry{"Stiff Neck", "GB20,SI3,SI6", "Radix Ginseng,Poria", ""}
            << QStringList{"Headache|1|1", "Bell's Palsy|2|1", "Cough|3|1", "Lumbago|4|1", "Stiff Neck|5|2"}
            << QStringList{"1|DU20,GB20,LI4|MA-AT4,MA-TF4", "2|GB14,ST2|<Null>", "3|LU7,LI4|MA-CO14",
                           "4|BL23,BL40|", "5|GB20,SI3,SI6|<Null>"}
            << syndromeRows + QStringList{"2|<Null>|H6,H7", "5|<Null>|H3,H1"};
    }
    // All rows save under Gynecopathy, which is stored as class 2, so the class in the expected
    // jbmc row shows that it was overwritten too.
    void replaces() {
        QFETCH(QString, name);
        QFETCH(Entry, entry);
        QFETCH(QStringList, jbmc);
        QFETCH(QStringList, bdcf);
        QFETCH(QStringList, zycf);
        start();
        const QStringList syndromes = KbFixture::rows("bxcfnew");
        Add_Form& f = open();
        fill(f, "Gynecopathy", entry);
        // One Yes is enough: the name is asked about once, and the save then runs through without
        // another message.
        ui->answers = {vbYes};
        emit f.Command1->Click();
        QCOMPARE(ui->texts(), QStringList{KbMessages::NameExists});
        QCOMPARE(ui->messages[0].style, 36);
        QVERIFY(!forms::isLoaded<Add_Form>());
        QCOMPARE(KbFixture::rows("jbmc"), jbmc);
        QCOMPARE(KbFixture::rows("bdcf"), bdcf);
        QCOMPARE(KbFixture::rows("zycf"), zycf);
        // The syndromes are compared with a copy taken before the click, since a replacement must
        // not touch that table at all.
        QCOMPARE(KbFixture::rows("bxcfnew"), syndromes);
    }

    void numbers_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message"); // empty: added
        QTest::addColumn<int>("number");
        // The numbers in use are then 1 to 4 and 20. The next is the highest plus one, 21, and
        // neither the free 5 nor the count of rows plus one.
        QTest::newRow("gaps are not filled") << "UPDATE jbmc SET \"2\" = 20 WHERE \"2\" = 5;"
                                             << "" << 21;
        // The number is a signed 16-bit value, so 32767 is the last one that fits and must still
        // be given out.
        QTest::newRow("the last number") << "UPDATE jbmc SET \"2\" = 32766 WHERE \"2\" = 5;"
                                         << "" << 32767;
        // The next number would be 32768, which does not fit. The save has to stop with the
        // overflow message instead of wrapping round to a negative number; the last column is not
        // looked at in this row.
        QTest::newRow("past 32767") << "UPDATE jbmc SET \"2\" = 32767 WHERE \"2\" = 5;"
                                    << "Error #  6 was generated by Orvane\rOverflow" << 0;
        // With no disease there is no highest number to add to, so the empty table has to be taken
        // as 0, which gives 1.
        QTest::newRow("the first disease") << "DELETE FROM jbmc; DELETE FROM bdcf;"
                                           << "" << 1;
    }
    void numbers() {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(int, number);
        start(sql);
        const QByteArray before = KbFixture::tablesChecksum();
        Add_Form& f = open();
        fill(f, "Emergency", {"Migraine", "GB20", "Poria", "MA-TF4"});
        emit f.Command1->Click();
        // The failing row ends here: one message, unchanged tables and a window still open, so the
        // entry is not lost.
        if (!message.isEmpty()) {
            QCOMPARE(ui->texts(), QStringList{message});
            QCOMPARE(ui->messages[0].style, 0);
            QCOMPARE(KbFixture::tablesChecksum(), before);
            QVERIFY(forms::isLoaded<Add_Form>());
            return;
        }
        QVERIFY(ui->messages.empty());
        const auto d = DiseaseNamed(*DataHandles.KnowledgeDb, "Migraine");
        QVERIFY(d);
        QCOMPARE(int(d->number), number);
        // Looks at the last row because the new disease is appended; the fixture's other rows in
        // bdcf and zycf stay where they are.
        QCOMPARE(KbFixture::rows("bdcf").last(), QString("%1|GB20|MA-TF4").arg(number));
        QCOMPARE(KbFixture::rows("zycf").last(), QString("%1|<Null>|H3").arg(number));
    }

    // Checks that a replacement is all or nothing. The trigger breaks its last write, so the list
    // changes made before it have to be rolled back, and the window must remain usable for another
    // try.
    void aFailureInTheMiddleOfAReplaceWritesNothing() {
        start();
        // The disease row is written last: by then the disease's lists are written.
        DataHandles.KnowledgeDb->db().execScript(
            "CREATE TRIGGER fail BEFORE UPDATE ON jbmc BEGIN SELECT RAISE(ABORT, 'disk failure'); END;");
        const QByteArray tables = KbFixture::tablesChecksum();
        // Hashed after the trigger was created, as that changes the file itself. Comparing the
        // file's bytes goes further than the tables: an abandoned replacement must leave no trace
        // on disk.
        const QByteArray file = KbFixture::fileHash(folder->file("basicdat.MDB"));
        Add_Form& f = open();
        fill(f, "Surgery", {"Bell's Palsy", "GB14", "Poria", "MA-TF4"});
        ui->answers = {vbYes};
        emit f.Command1->Click();
        // The first message is the question about the existing name, the second the error with the
        // database's own text in it.
        QCOMPARE(ui->messages.size(), size_t(2));
        QVERIFY(ui->messages[1].text.startsWith("Error # "));
        QVERIFY2(ui->messages[1].text.contains("disk failure"), qPrintable(ui->messages[1].text));
        QCOMPARE(KbFixture::tablesChecksum(), tables);
        QCOMPARE(KbFixture::fileHash(folder->file("basicdat.MDB")), file);
        QVERIFY(forms::isLoaded<Add_Form>());
        // Once the fault is gone the same OK replaces the disease.
        DataHandles.KnowledgeDb->db().execScript("DROP TRIGGER fail;");
        // The failed try used up the first answer, and the question comes again with the second
        // OK.
        ui->answers = {vbYes};
        emit f.Command1->Click();
        QCOMPARE(DiseaseNamed(*DataHandles.KnowledgeDb, "Bell's Palsy")->number, qint16(2));
        QCOMPARE(KbFixture::rows("bdcf").at(1), QString("2|GB14|MA-TF4"));
    }

    // --- Keys ------------------------------------------------------------------------------------

    void nameLengthLimit() {
        start();
        Add_Form& f = open();
        // A widget takes the keyboard focus only in the active window, so the window is made
        // active before the focus is set.
        QApplication::setActiveWindow(&f);
        f.Text1->setFocus();
        // One below the limit of 100: "b" is the last character that fits and "c" the first that
        // is refused, with a message and without changing the text.
        f.Text1->setText(QString(99, 'a'));
        QTest::keyClick(f.Text1, 'b');
        QCOMPARE(f.Text1->text().size(), 100);
        QVERIFY(ui->messages.empty());
        QTest::keyClick(f.Text1, 'c');
        QCOMPARE(ui->texts(), QStringList{"Input text too long. The maximum bytes is 100."});
        QCOMPARE(ui->messages[0].style, 64);
        QCOMPARE(f.Text1->text().size(), 100);
        // Editing keys still work in a full box and raise no message, so the count stays at one.
        QTest::keyClick(f.Text1, Qt::Key_Backspace);
        QCOMPARE(f.Text1->text().size(), 99);
        QCOMPARE(ui->messages.size(), size_t(1));
        // A pasted name beyond the limit is refused whole, not cut.
        QApplication::clipboard()->setText("xy");
        // 99 characters plus two make 101. Cutting the paste to "x" would fit, but the box is to
        // stay as it was; the single "x" pasted further down makes exactly 100 and goes in.
        f.Text1->paste();
        QCoreApplication::processEvents(); // the message follows the refusal
        QCOMPARE(f.Text1->text(), QString(99, 'a'));
        QCOMPARE(ui->messages.size(), size_t(2));
        QApplication::clipboard()->setText("x");
        f.Text1->paste();
        QCOMPARE(f.Text1->text(), QString(99, 'a') + 'x');
    }

    void listBoxesTakeNoTypingAndEnterSaves_data() {
        QTest::addColumn<int>("box");
        QTest::newRow("points") << 0;
        QTest::newRow("herbs") << 1;
        QTest::newRow("ear points") << 2;
    }
    void listBoxesTakeNoTypingAndEnterSaves() {
        QFETCH(int, box);
        start();
        Add_Form& f = open();
        // A complete, valid entry, so that Enter at the end has something it can save and is not
        // refused.
        fill(f, "Surgery", {"Migraine", "GB20", "Poria", "MA-TF4"});
        QPlainTextEdit* b = f.listBox(box);
        QApplication::setActiveWindow(&f);
        b->setFocus();
        // At the end of the text Backspace would have a character to remove, and after Home the
        // same holds for Delete. Without moving the cursor these keys could do nothing even in a
        // box that can be edited.
        b->moveCursor(QTextCursor::End);
        const QString before = b->toPlainText();
        QTest::keyClicks(b, "xy");
        QTest::keyClick(b, Qt::Key_Backspace);
        QTest::keyClick(b, Qt::Key_Home);
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClick(b, 'v', Qt::ControlModifier);
        QCOMPARE(b->toPlainText(), before);
        // None of the keys so far may have saved or closed the window; the unloading checked next
        // is then the work of Enter alone.
        QVERIFY(forms::isLoaded<Add_Form>());
        QTest::keyClick(b, Qt::Key_Return);
        QVERIFY(!forms::isLoaded<Add_Form>());
        QVERIFY(DiseaseNamed(*DataHandles.KnowledgeDb, "Migraine"));
    }

    // --- Every close ------------------------------------------------------------------------------

    void everyCloseEnablesTheToolbar_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("visitOpen");
        QTest::addColumn<bool>("toolbarAfter");
        QTest::newRow("OK") << "OK" << false << true;
        QTest::newRow("Cancel") << "Cancel" << false << true;
        QTest::newRow("title bar") << "title bar" << false << true;
        QTest::newRow("title bar during a visit") << "title bar" << true << false;
    }
    void everyCloseEnablesTheToolbar() {
        QFETCH(QString, how);
        QFETCH(bool, visitOpen);
        QFETCH(bool, toolbarAfter);
        start();
        if (visitOpen) {
            forms::registerForm("record", [] { return new RecordingStandIn("record"); });
            forms::getByName("record");
        }
        menus.toolbar = false;
        Add_Form& f = open();
        fill(f, "Surgery", {"Migraine", "GB20", "", ""});
        // Two slots far apart are filled, so that clearing just the first one would be noticed.
        CurrentPrescription.PrescriptionEarPoints[1] = "MA-TF4";
        CurrentPrescription.PrescriptionEarPoints[40] = "MA-AT4";
        if (how == "OK") emit f.Command1->Click();
        if (how == "Cancel") emit f.Command2->Click();
        if (how == "title bar") f.close();
        QVERIFY(!forms::isLoaded<Add_Form>());
        QCOMPARE(menus.toolbar, toolbarAfter);
        // Emptied, unless a visit waits with its prescription.
        QCOMPARE(CurrentPrescription.PrescriptionEarPoints[1].isEmpty(), !visitOpen);
        QCOMPARE(CurrentPrescription.PrescriptionEarPoints[40].isEmpty(), !visitOpen);
        // Cancel and the title bar throw away a complete entry without asking; OK alone writes it.
        QCOMPARE(DiseaseNamed(*DataHandles.KnowledgeDb, "Migraine").has_value(), how == "OK");
    }

    // --- The picker --------------------------------------------------------------------------

    void pickerItems_data() {
        // The mode is the index of the >> button pressed: 0 for points, 1 for herbs, 2 for ear
        // points. The herb button, which switches the naming, is to be seen and usable in mode 1
        // only.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<bool>("herbButton");
        QTest::newRow("points") << 0 << "Set Point Prescription"
                                << QStringList{"DU20(Baihui)", "GB20(Fengchi)", "LI4(Hegu)", "LU7(Lieque)",
                                               "ST36(Zusanli)"}
                                << false;
        QTest::newRow("herbs") << 1 << "Set Herb Prescription"
                               << QStringList{"Radix Ginseng(Ren Shen)",
                                              "Radix Astragali(Huang Qi)",
                                              "Poria(Fu Ling)",
                                              "Rhizoma Pinelliae(Ban Xia)",
                                              "Radix Platycodi(Jie Geng)",
                                              "Ramulus Uncariae(Gou Teng)",
                                              "Radix Saposhnikoviae(Fang Feng)"}
                               << true;
        QTest::newRow("ear points") << 2 << "Set Ear Prescription"
                                    << QStringList{"MA-TF4", "MA-AT4", "MA-CO14", "MA-CO4"} << false;
    }
    void pickerItems() {
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        QFETCH(bool, herbButton);
        start();
        Add_Form& f = open();
        // The callback looks at the picker and returns without pressing a button, so the picker is
        // still loaded afterwards and the test unloads it itself. A check that fails in here
        // leaves the callback, not the test function.
        ui->onModal("SelectPres", [&](Form& w) {
            auto& p = static_cast<SelectPres&>(w);
            QCOMPARE(p.caption(), caption);
            QCOMPARE(itemTexts(p.List1), items);
            QCOMPARE(p.Command2->isVisible(), herbButton);
            QCOMPARE(p.Command2->isEnabled(), herbButton);
            QCOMPARE(p.List1->selectionMode(), QAbstractItemView::MultiSelection);
        });
        f.Text2->setPlainText("kept");
        emit f.Command3[mode]->Click();
        QCOMPARE(ui->modalShown, QStringList{"SelectPres"});
        // The mode reaches the picker through this shared selector, not through an argument, so it
        // has to be set before the picker is loaded.
        QCOMPARE(WindowSelectors.SelectPresMode, qint16(mode));
        // Closed without OK: the box keeps what it held.
        forms::unload<SelectPres>();
        QCOMPARE(Add_Form::listText(f.Text2), QString("kept"));
    }

    // The chosen rows are written from the bottom of the list upwards, whatever the order of
    // choosing. DU20, LI4 and ST36 stand in that order in the list and so become "ST36,LI4,DU20".
    void pickerWritesBottomUp_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<int>("switches"); // presses of the herb button before choosing
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("points") << 0 << "0" << 0 << QStringList{"DU20(Baihui)", "LI4(Hegu)", "ST36(Zusanli)"}
                                << "ST36,LI4,DU20";
        QTest::newRow("ear points") << 2 << "0" << 0 << QStringList{"MA-TF4", "MA-CO4"} << "MA-CO4,MA-TF4";
        QTest::newRow("herbs, Latin names")
            << 1 << "0" << 0 << QStringList{"Poria(Fu Ling)", "Radix Ginseng(Ren Shen)"}
            << "Poria,Radix Ginseng";
        // After the switch the items read Pin Yin first with the Latin name in brackets, but the
        // setting still asks for Latin names, so the bracketed part is written. Ren Shen remains
        // above Fu Ling, so the switch keeps the order of the rows.
        QTest::newRow("herbs, Latin names from the Pin Yin list")
            << 1 << "0" << 1 << QStringList{"Fu Ling(Poria)", "Ren Shen(Radix Ginseng)"}
            << "Poria,Radix Ginseng";
        // The reverse case: the list starts with Latin names, while the setting asks for Pin Yin.
        // What is written follows the setting and never the side currently shown first.
        QTest::newRow("herbs, Pin Yin names")
            << 1 << "1" << 0 << QStringList{"Poria(Fu Ling)", "Radix Ginseng(Ren Shen)"}
            << "Fu Ling,Ren Shen";
        QTest::newRow("herbs, Pin Yin names from the Pin Yin list")
            << 1 << "1" << 1 << QStringList{"Fu Ling(Poria)"} << "Fu Ling";
        QTest::newRow("herbs, switched twice") << 1 << "0" << 2 << QStringList{"Poria(Fu Ling)"} << "Poria";
        // OK with no choice counts as choosing an empty list; it is not the same as closing the
        // picker, which leaves the box alone.
        QTest::newRow("nothing chosen empties the box") << 0 << "0" << 0 << QStringList{} << "";
    }
    // The bottom-up order pairs with the save, which stores herbs last name first. Ginseng (H1)
    // and Poria (H3) are written as "Poria,Radix Ginseng" and stored as H1,H3, back in list order.
    // Changing one of the two directions alone would turn the stored lists round.
    void pickerWritesBottomUp() {
        QFETCH(int, mode);
        QFETCH(QString, herbName);
        QFETCH(int, switches);
        QFETCH(QStringList, chosen);
        QFETCH(QString, written);
        start({}, herbName);
        Add_Form& f = open();
        // Some old text in the box shows that the picker replaces the list and does not add to it.
        f.listBox(mode)->setPlainText("old list");
        ui->onModal("SelectPres", [&](Form& w) {
            auto& p = static_cast<SelectPres&>(w);
            // Gives the first switch a choice to lose; without it the check for an empty selection
            // would pass in any case.
            if (switches > 0) p.List1->item(0)->setSelected(true);
            for (int i = 0; i < switches; ++i) {
                emit p.Command2->Click();
                // A switch loses the choice.
                QVERIFY(p.List1->selectedItems().isEmpty());
            }
            // The caption names the list that a press would bring, not the one shown: "Pin Yin"
            // after an even number of presses and "Latin" after an odd one.
            QCOMPARE(p.Command2->Caption(), switches % 2 ? QString("Latin") : QString("Pin Yin"));
            choose(p, chosen);
            emit p.Command1->Click();
        });
        emit f.Command3[mode]->Click();
        QVERIFY(ui->messages.empty());
        QVERIFY(!forms::isLoaded<SelectPres>());
        QCOMPARE(Add_Form::listText(f.listBox(mode)), written);
        // Written names are names the save finds.
        if (mode == 1 && !written.isEmpty()) {
            // Sends the picked names through a real save. The lookup uses the same naming setting
            // as the picker, so a name written in the wrong naming would be reported as a herb
            // that cannot be found.
            fill(f, "Surgery", {"Migraine", "GB20", written, ""});
            emit f.Command1->Click();
            QVERIFY(ui->messages.empty());
            QVERIFY(!forms::isLoaded<Add_Form>());
        }
    }

    // In a multi-selection list the search by typing must move the current row and nothing more;
    // rows selected on the way would end up in the prescription unnoticed. Space is what chooses
    // the current row.
    void typingInThePickerFindsWithoutChoosing() {
        start();
        Add_Form& f = open();
        ui->onModal("SelectPres", [&](Form& w) {
            auto& p = static_cast<SelectPres&>(w);
            p.List1->setFocus();
            // "L" finds LI4, "LU" then LU7: neither is chosen on the way.
            QTest::keyClicks(p.List1, "LU");
            QCOMPARE(p.List1->currentItem()->text(), QString("LU7(Lieque)"));
            QVERIFY(p.List1->selectedItems().isEmpty());
            QTest::keyClick(p.List1, Qt::Key_Space);
            // Letters typed within the input interval are joined to one search text. Waiting a
            // little longer makes "S" start a new search instead of continuing the one begun with
            // "LU".
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            QTest::keyClicks(p.List1, "S");
            QCOMPARE(p.List1->currentItem()->text(), QString("ST36(Zusanli)"));
            QTest::keyClick(p.List1, Qt::Key_Space);
            emit p.Command1->Click();
        });
        emit f.Command3[0]->Click();
        // LI4, passed on the way to LU7, is absent, and the two chosen rows come bottom up.
        QCOMPARE(Add_Form::listText(f.Text2), QString("ST36,LU7"));
    }

    // The written length is the codes plus the commas between them: 16 codes of 15 characters give
    // 240 + 15 = 255, which is just allowed, and 17 give 255 + 16 = 271. The limits on the number
    // are 60 points, 40 herbs and 20 ear points.
    void pickerLimits_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");      // generated rows of the list
        QTest::addColumn<int>("codeWidth"); // characters of each generated code
        QTest::addColumn<int>("chosen");    // the first rows chosen
        QTest::addColumn<QString>("message");
        QTest::newRow("60 points") << 0 << 70 << 3 << 60 << "";
        QTest::newRow("61 points") << 0 << 70 << 3 << 61 << PickerLimit(0).tooMany;
        QTest::newRow("points of 255 characters") << 0 << 30 << 15 << 16 << "";
        QTest::newRow("points of 271 characters") << 0 << 30 << 15 << 17 << PickerLimit(0).tooLong;
        // 61 codes of 5 characters break both limits, with 305 + 60 = 365 characters, and the
        // message about the length is the one shown. The 61 points of 3 characters above come to
        // 243, so there the number alone is at fault.
        QTest::newRow("the length is tested first") << 0 << 70 << 5 << 61 << PickerLimit(0).tooLong;
        QTest::newRow("20 ear points") << 2 << 25 << 4 << 20 << "";
        QTest::newRow("21 ear points") << 2 << 25 << 4 << 21 << PickerLimit(2).tooMany;
        // 13 codes of 20 characters make 260 + 12 = 272, too long although 13 is well within the
        // number allowed. The herbs row further down uses the same figures.
        QTest::newRow("ear points too long") << 2 << 25 << 20 << 13 << PickerLimit(2).tooLong;
        QTest::newRow("40 herbs") << 1 << 45 << 5 << 40 << "";
        QTest::newRow("41 herbs") << 1 << 45 << 5 << 41 << PickerLimit(1).tooMany;
        QTest::newRow("herbs too long") << 1 << 45 << 20 << 13 << PickerLimit(1).tooLong;
    }
    void pickerLimits() {
        QFETCH(int, mode);
        QFETCH(int, rows);
        QFETCH(int, codeWidth);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        QString sql;
        for (int i = 0; i < rows; ++i) {
            // Padding makes all codes equally long and still distinct, for example "XX7" for row 7
            // at width 3, so the written length can be worked out from the number chosen.
            const QString code = QString::number(i).rightJustified(codeWidth, 'X');
            sql +=
                mode == 0 ? QString("INSERT INTO xwtc (\"1\", \"2\") VALUES ('n', '%1');").arg(code)
                : mode == 2
                    ? QString("INSERT INTO earpoints (\"2\") VALUES ('%1');").arg(code)
                    : QString("INSERT INTO zymc (\"1\", \"2\", \"5\") VALUES ('G%1', '%1', 'p');").arg(code);
        }
        // The fixture's own entries are deleted first; otherwise their shorter or longer codes
        // would be among the first rows and upset the sums.
        start("DELETE FROM xwtc; DELETE FROM earpoints; DELETE FROM zymc;" + sql);
        Add_Form& f = open();
        ui->onModal("SelectPres", [&](Form& w) {
            auto& p = static_cast<SelectPres&>(w);
            for (int i = 0; i < chosen; ++i)
                p.List1->item(i)->setSelected(true);
            emit p.Command1->Click();
        });
        emit f.Command3[mode]->Click();
        // On a refusal the box must still be empty: neither a cut list nor the first codes up to
        // the limit may have been written.
        const QString written = Add_Form::listText(f.listBox(mode));
        if (!message.isEmpty()) {
            QCOMPARE(ui->texts(), QStringList{message});
            QCOMPARE(ui->messages[0].style, 64);
            QVERIFY(written.isEmpty());
            // The picker stays open with the choice as it was.
            SelectPres* p = forms::find<SelectPres>();
            QVERIFY(p);
            QCOMPARE(int(p->List1->selectedItems().size()), chosen);
            return;
        }
        QVERIFY(ui->messages.empty());
        // Counts the codes after splitting, so a doubled or missing comma would be noticed as well
        // as a lost code.
        QCOMPARE(int(SplitCodes(written).size()), chosen);
        QVERIFY(written.size() <= 255);
    }

    // --- The first visit --------------------------------------------------------------------

    void aVisitWaitsWhileADiseaseIsAdded_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("OK") << "OK";
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("title bar") << "title bar";
    }
    // Opens a visit, chooses a disease, and adds another from inside it. However the add window is
    // closed, the visit must return with the patient, the earlier choice and the locked menus;
    // after OK the new disease must also be in its lists.
    void aVisitWaitsWhileADiseaseIsAdded() {
        QFETCH(QString, how);
        start();
        // start leaves menus and toolbar on, so they are locked here as they are during a visit.
        // Without this the check that they are still locked at the end would have nothing to show.
        LockMainMenus();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.Firs_text->setText("Sean");
        p.last_text->setText("O'Brien");
        p.setTextOf(4, "0201 99");
        emit p.Command1[0]->Click();
        record& r = *forms::find<record>();
        // A disease chosen before the button.
        r.picker->chooseByName("Cough");
        // Runs while the visit waits. That the visit is hidden can only be seen from in here, as
        // it is shown again by the time the click on the add button returns.
        ui->onModal("Add_Form", [&](Form& w) {
            auto& a = static_cast<Add_Form&>(w);
            QVERIFY(!r.isShown());
            fill(a, "Internal Diseases", {"Migraine", "GB20,LI4", "Poria", "MA-TF4"});
            if (how == "OK") emit a.Command1->Click();
            if (how == "Cancel") emit a.Command2->Click();
            if (how == "title bar") a.close();
        });
        r.Add_Com->click();
        QCOMPARE(ui->modalShown, QStringList{"Add_Form"});
        QVERIFY(!forms::isLoaded<Add_Form>());
        // The visit is back as it was, its menus still locked.
        QVERIFY(r.isShown() && !p.isShown());
        QCOMPARE(r.Text1->text(), QString("Sean.O'Brien"));
        QCOMPARE(p.Firs_text->text(), QString("Sean"));
        QCOMPARE(p.textOf(4), QString("0201 99"));
        QCOMPARE(CurrentCase.CurLastName, QString("O'Brien"));
        QCOMPARE(r.Text4->text(), QString("Cough"));
        // Cough has number 3 in the fixture. The added disease does not push itself into the place
        // of the earlier choice; it has to be picked from the list.
        QCOMPARE(r.Text2->text(), QString("3"));
        QVERIFY(!menus.menus && !menus.toolbar);
        const bool added = how == "OK";
        QCOMPARE(treeNode(r.Outline2, "Migraine") != nullptr, added);
        // The visit's list is refilled from the knowledge base after the window closes: the five
        // fixture diseases, and a sixth after OK.
        QCOMPARE(int(r.List1->count()), added ? 6 : 5);
        if (!added) return;
        // The new disease is chosen at once and handed on.
        QListWidgetItem* item = r.List1->findItems("Migraine", Qt::MatchStartsWith).value(0);
        QVERIFY(item);
        r.List1->setCurrentItem(item);
        // Setting the current item in code does not raise a click, so the picker's handler is
        // called directly to carry out the choice.
        r.picker->List1_Click();
        emit r.Command1[1]->Click();
        QVERIFY(forms::isLoaded("F_Pres_form"));
        QCOMPARE(CurrentCase.CurDiseaseName, QString("Migraine"));
        // Number, points and ear points come from what was just saved, which shows that the visit
        // works with the new rows and not with lists loaded before.
        QCOMPARE(CurrentCase.CurDiseaseNo, qint16(6));
        QCOMPARE(CurrentPrescription.CurBodyPoints, QString("GB20,LI4"));
        QCOMPARE(CurrentPrescription.CurEarPoints, QString("MA-TF4"));
        QCOMPARE(CurrentCase.CurFirstName, QString("Sean"));
    }

    // Here the disease already chosen in the visit is itself replaced. The choice and its number 3
    // stay, but the points held for the visit must change to the new "LU5,LU9"; otherwise the
    // visit would go on with a prescription that the knowledge base no longer has.
    void aReplacedChoiceKeepsItsNumber() {
        start();
        LockMainMenus();
        frmPatientsBasic& p = forms::get<frmPatientsBasic>();
        p.Show(0);
        p.Firs_text->setText("Ann");
        p.last_text->setText("Lee");
        emit p.Command1[0]->Click();
        record& r = *forms::find<record>();
        r.picker->chooseByName("Cough");
        ui->onModal("Add_Form", [&](Form& w) {
            auto& a = static_cast<Add_Form&>(w);
            fill(a, "Internal Diseases", {"Cough", "LU5,LU9", "", ""});
            emit a.Command1->Click();
        });
        // This answers the question about the existing name, which comes up inside the modal
        // window, so it must be queued before the add button is clicked.
        ui->answers = {vbYes};
        r.Add_Com->click();
        QCOMPARE(r.Text4->text(), QString("Cough"));
        QCOMPARE(r.Text2->text(), QString("3"));
        QCOMPARE(CurrentCase.CurDiseaseNo, qint16(3));
        QCOMPARE(CurrentPrescription.CurBodyPoints, QString("LU5,LU9"));
    }
};

// Supplies main with an application object, which the widgets need. The class with Q_OBJECT is
// defined in a source file, so the generated moc code has to be included below it.
QTEST_MAIN(TestAddDisease)
#include "test_add_disease.moc"
