// The prescription editor: loading a disease and its syndromes, the tabs, adding through the point
// adder and the herb picker, deleting, the change flags and the question that guards them, the
// save with its limits, and the point adder.
#include "controls/chameleonButton.h"
#include "kb_fixture.h"
#include "knowledgebase/editadd.h"
#include "knowledgebase/editdis.h"
#include "knowledgebase/prescription_lists.h"
#include "shared/main_menus.h"
#include "shared/text_entry.h"
#include "shell/windows_registry.h"
#include "support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

namespace {
// The herb picker as the editor sees it: appends one item to List3 and raises the flag.
class HerbPickerStandIn : public Form {
  public:
    // The form must carry the name under which the tests register its factory and hook its modal
    // handler, since ui->modalShown reports windows by name.
    HerbPickerStandIn() : Form(QStringLiteral("Addherbs")) {}
    // Gives the selector back when the picker closes, so the editor finds 0 once Add is done.
    // append() therefore has to read the selector before it unloads the form.
    void Form_Unload() override { WindowSelectors.AddherbsForEditdis = 0; }
    // Both are static because the form itself is created inside the click on Add and is closed
    // again before that click returns: a test sets item beforehand and reads targetSeen
    // afterwards. Nothing here resets them between tests, so each test that opens the picker sets
    // item itself.
    static inline QString item;
    static inline qint16 targetSeen = 0;
    // Runs from the modal handler in place of a user. The selector is noted first, because
    // unloading clears it; Unload() stands last, after the item and the flag have reached the
    // editor.
    void append() {
        targetSeen = WindowSelectors.AddherbsForEditdis;
        forms::find<editdis>()->List3->addItem(item);
        WindowSelectors.HerbsChanged = 1;
        Unload();
    }
};

// Packs the three change flags into one string, in the order points, ear points, herbs, so that
// one comparison covers them together. "101" means that points and herbs are changed and ear
// points are not.
QString flags() {
    const auto& s = WindowSelectors;
    return QString("%1%2%3").arg(s.PointsChanged).arg(s.EarPointsChanged).arg(s.HerbsChanged);
}

// Null gets a text of its own, so an expected empty string never matches a column that is Null.
QString cell(const QString& sql) {
    const db::Value v = DataHandles.KnowledgeDb->db().scalar(sql);
    return v.isNull() ? QStringLiteral("<Null>") : v.toString();
}
// Headache is disease 1 in the fixture; column "2" of bdcf holds its body points and column "3"
// its ear points, each as one string of codes joined by commas.
QString headachePoints() {
    return cell(R"(SELECT "2" FROM bdcf WHERE "1" = 1)");
}
QString headacheEars() {
    return cell(R"(SELECT "3" FROM bdcf WHERE "1" = 1)");
}
// Looks a syndrome up by its stored name alone, whatever disease it belongs to. That is enough
// while the names differ, as "Wind-cold headache" and "Wind-cold cough" do; the test where two
// diseases share a name asks with the disease number as well. The name goes into the SQL as it
// stands, so it must hold no apostrophe.
QString syndromeHerbs(const QString& name) {
    return cell(QString(R"(SELECT "3" FROM zycf WHERE "2" = '%1')").arg(name));
}

// Makes count distinct codes of width characters, the prefix included: generated("MA", 3, 6) gives
// MA0000, MA0001, MA0002. The padding never cuts a number off, so width must leave room for the
// digits of count - 1, or the codes grow longer than asked and the length limits are tested at the
// wrong place.
QStringList generated(const QString& prefix, int count, int width) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << prefix + QString::number(i).rightJustified(width - int(prefix.size()), '0');
    return out;
}

// Replaces a list's items, as additions and deletions would.
void setItems(QListWidget* list, const QStringList& items) {
    // Touches the widget alone. A test that needs the list to count as changed has to set the
    // matching flag in WindowSelectors too, unless an earlier deletion has already set it.
    list->clear();
    list->addItems(items);
}

// Makes the item both current and selected, as a click would. With equal texts the first one is
// taken. A missing text fails the test here, but QVERIFY2 returns from this helper only, so the
// caller's next lines still run.
void select(QListWidget* list, const QString& text) {
    QListWidgetItem* item = list->findItems(text, Qt::MatchExactly).value(0);
    QVERIFY2(item, qPrintable(text));
    list->setCurrentItem(item);
    item->setSelected(true);
}
} // namespace

// Every test follows one path: start() builds a fresh database, open() shows the editor, the test
// works the widgets, and the outcome is read from the lists, the recorded messages, the flags and
// the tables. The program's state sits in globals such as WindowSelectors, CurrentCase and
// DataHandles, so tests stay independent only because cleanup() resets them after each one.
class TestPrescriptionEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Records message texts, styles and the modal windows shown, and hands out the answers a test
    // has queued. It is made anew by start(), so answers and modal handlers can be set only after
    // that call.
    std::unique_ptr<FakeUi> ui;

    // Has to run before open() and before anything is queued on ui. extraSql is appended to the
    // fixture's script and so runs after it, which lets a test update rows the fixture inserts as
    // well as add its own. The editor reads the database through the global handle, so that is
    // opened before a window can be shown. Addherbs is not among the windows registered here;
    // tests that need it register their own.
    void start(const QString& extraSql = {}) {
        TempProgramFolder::Options o;
        o.fixtureSql.insert("basicdat.MDB", KbFixture::KnowledgeBase + extraSql);
        folder = std::make_unique<TempProgramFolder>(o);
        ui = std::make_unique<FakeUi>();
        AppSettings.AppDir = folder->path();
        DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
        DataHandles.KnowledgeDb->open(folder->file("basicdat.MDB"), QString());
        RegisterKnowledgeBaseWindows();
    }

    // Without a name the editor stays on the disease it opens with, the first in its list. The
    // reference holds only while the form is loaded: after a save or a cancel that closes the
    // window, tests ask forms::isLoaded and leave the reference alone.
    editdis& open(const QString& disease = {}) {
        editdis& e = forms::get<editdis>();
        e.Show(0);
        if (!disease.isEmpty()) chooseItem(e.Combo1, disease);
        return e;
    }

  private slots:
    // Qt Test calls this after each test function and after each data row, also when one has
    // failed. The forms are unregistered by name so that the Addherbs of one test cannot turn up
    // in the test that expects it to be missing. The folder goes last, as the database file that
    // start() opened lies in it.
    void cleanup() {
        resetProgram();
        for (const char* name : {"Add_Form", "SelectPres", "editdis", "editadd", "Addherbs"})
            forms::unregisterForm(name);
        ui.reset();
        folder.reset();
    }

    // --- Loading ------------------------------------------------------------------------------

    // Accents and letter case leave a disease among its letters.
    void diseasesInTheOrderPeopleRead() {
        // The new names sort wrongly under a plain comparison of character codes: é comes after
        // every unaccented letter, which would put Ménière's behind Myopia, and a small m comes
        // after all capitals, which would put menstrual pain behind Stiff Neck.
        start(R"SQL(INSERT INTO jbmc ("1", "2", "3") VALUES
                      ('Myopia', 41, 5), ('Ménière''s Disease', 42, 5), ('menstrual pain', 43, 2), ('Mumps', 44, 3);)SQL");
        editdis& e = open();
        // Ménière's stands before menstrual pain because, with accent and case set aside, the two
        // part at the fourth letter, i against s.
        QCOMPARE(itemTexts(e.Combo1),
                 (QStringList{"Bell's Palsy", "Cough", "Headache", "Lumbago", "Ménière's Disease",
                              "menstrual pain", "Mumps", "Myopia", "Stiff Neck"}));
    }

    // Letters typed into the disease list move to the first disease that begins so regardless of
    // case, ß typed as SS too; Enter loads it. A disease whose lists were changed asks whether to
    // save them only then, not while its name is typed.
    void typingChoosesADisease_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("disease");
        QTest::addColumn<int>("number");
        // Fusion Pain sorts before Fußschmerz and shares its first three letters once ß counts as
        // SS. "FUS" still fits both, and only the fourth letter, the second S, rules Fusion Pain
        // out.
        QTest::newRow("ß typed as SS") << "FUSS"
                                       << "Fußschmerz" << 42;
        // "headache" alone already fits the plain Headache, which comes first. The blank has to
        // count as a typed letter for the search to go on to the longer name.
        QTest::newRow("words with blanks, past a disease that begins alike")
            << "headache with dizziness"
            << "Headache with Dizziness" << 43;
    }
    void typingChoosesADisease() {
        QFETCH(QString, typed);
        QFETCH(QString, disease);
        QFETCH(int, number);
        start(R"SQL(INSERT INTO jbmc ("1", "2", "3") VALUES ('Fusion Pain', 41, 1), ('Fußschmerz', 42, 1),
                      ('Headache with Dizziness', 43, 1);)SQL");
        editdis& e = open();
        // Marks the points as changed before the typing starts, so that loading a disease too
        // early would raise the question and show up in the messages. The number 2 checked below
        // is Bell's Palsy, loaded when the window opened: the box already shows the typed disease
        // while the loaded one is still the old one.
        WindowSelectors.PointsChanged = 1;
        typeText(e.Combo1, typed);
        QCOMPARE(ShownText(e.Combo1), disease);
        QCOMPARE(CurrentCase.CurDiseaseNo, qint16(2));
        QVERIFY(ui->messages.empty());
        // Queued only now, after the check that typing asked nothing. Enter brings the question,
        // and No lets the new disease load without a save.
        ui->answers.push_back(vbNo);
        QTest::keyClick(e.Combo1, Qt::Key_Return);
        QCOMPARE(ui->texts(), QStringList{KbMessages::SaveChanges});
        QCOMPARE(CurrentCase.CurDiseaseNo, qint16(number));
    }

    void opensOnTheFirstDisease() {
        start();
        editdis& e = open();
        QCOMPARE(e.caption(), QString("Edit Prescription in Database"));
        QCOMPARE(itemTexts(e.Combo1),
                 (QStringList{"Bell's Palsy", "Cough", "Headache", "Lumbago", "Stiff Neck"}));
        QCOMPARE(e.Combo1->currentText(), QString("Bell's Palsy"));
        QCOMPARE((QStringList{e.SSTab2->tabText(0), e.SSTab2->tabText(1), e.SSTab2->tabText(2)}),
                 (QStringList{"Points", "Ear Points", "Herbs"}));
        QCOMPARE(e.SSTab2->currentIndex(), 0);
        // Showing the window already loads the first disease, with no choice made by the user.
        // That load must leave the change flags at 0, or the first move to another disease would
        // ask about changes nobody made.
        QCOMPARE(itemTexts(e.List1), (QStringList{"GB14", "ST2"}));
        QVERIFY(ui->messages.empty());
        QCOMPARE(flags(), QString("000"));
        // The number is the disease's key in the table, not its place in the list: Bell's Palsy is
        // first by name and has number 2.
        QCOMPARE(CurrentCase.CurDiseaseNo, qint16(2));
        QCOMPARE((QStringList{e.Command1->Caption(), e.Command2->Caption(), e.Command3->Caption(),
                              e.Command4->Caption()}),
                 (QStringList{"Add", "Delete", "Cancel", "Save"}));
    }

    void diseases_data() {
        QTest::addColumn<QString>("disease");
        QTest::addColumn<QStringList>("points");
        QTest::addColumn<QStringList>("ears");
        QTest::addColumn<QStringList>("syndromes");
        QTest::addColumn<bool>("syndromeBox");
        QTest::addColumn<QStringList>("herbs");
        // Herbs do not depend on syndromes: here the syndrome box is empty and disabled while the
        // herb list is filled. Lumbago, the last row, has neither.
        QTest::newRow("no syndromes: the disease's own herbs")
            << "Bell's Palsy" << QStringList{"GB14", "ST2"} << QStringList{} << QStringList{} << false
            << QStringList{"Ramulus Uncariae(Gou Teng)", "Radix Saposhnikoviae(Fang Feng)"};
        // Cough's syndrome of the same title stands first in the table.
        QTest::newRow("syndromes in table order, the first shown")
            << "Headache" << QStringList{"DU20", "GB20", "LI4"} << QStringList{"MA-AT4", "MA-TF4"}
            << QStringList{"Wind-Cold", "Liver Yang", "Phlegm"} << true
            << QStringList{"Radix Ginseng(Ren Shen)", "Radix Astragali(Huang Qi)"};
        QTest::newRow("the other disease with that title")
            << "Cough" << QStringList{"LU7", "LI4"} << QStringList{"MA-CO14"} << QStringList{"Wind-Cold"}
            << true << QStringList{"Radix Astragali(Huang Qi)", "Radix Platycodi(Jie Geng)"};
        QTest::newRow("one syndrome")
            << "Stiff Neck" << QStringList{"GB20", "SI3"} << QStringList{"MA-TF4"}
            << QStringList{"Stiff Neck"} << true << QStringList{"Radix Ginseng(Ren Shen)"};
        QTest::newRow("no herbal prescription") << "Lumbago" << QStringList{"BL23", "BL40"} << QStringList{}
                                                << QStringList{} << false << QStringList{};
    }
    void diseases() {
        QFETCH(QString, disease);
        QFETCH(QStringList, points);
        QFETCH(QStringList, ears);
        QFETCH(QStringList, syndromes);
        QFETCH(bool, syndromeBox);
        QFETCH(QStringList, herbs);
        start();
        // Opens on Headache first, whose three lists and syndrome box are all filled, so anything
        // left over from it would show in a disease that has less. For the Headache row this means
        // choosing the shown disease again.
        editdis& e = open("Headache");
        QVERIFY(chooseItem(e.Combo1, disease));
        QCOMPARE(itemTexts(e.List1), points);
        QCOMPARE(itemTexts(e.List2), ears);
        QCOMPARE(itemTexts(e.Combo2), syndromes);
        // value(0) yields an empty string for a disease without syndromes, which is what the box
        // and PreviousSyndromeTitle have to hold then.
        QCOMPARE(e.Combo2->currentText(), syndromes.value(0));
        QCOMPARE(e.Combo2->isEnabled(), syndromeBox);
        QCOMPARE(itemTexts(e.List3), herbs);
        QCOMPARE(e.PreviousSyndromeTitle, syndromes.value(0));
        QVERIFY(ui->messages.empty());
    }

    void aMissingHerbIsReportedAndSkipped() {
        start();
        editdis& e = open("Headache");
        // Phlegm's stored codes include H9, which the herb table does not hold. The message names
        // the code, since there is no herb name to show, and the two herbs that are found still
        // load.
        QVERIFY(chooseItem(e.Combo2, "Phlegm"));
        QCOMPARE(ui->texts(), QStringList{"Can not find the herb (H9)"});
        QCOMPARE(ui->messages[0].style, 48);
        QCOMPARE(itemTexts(e.List3), (QStringList{"Poria(Fu Ling)", "Rhizoma Pinelliae(Ban Xia)"}));
    }

    void tabs_data() {
        QTest::addColumn<QString>("disease");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("message"); // empty: the tab opens
        QTest::newRow("ear points") << "Headache" << 1 << "";
        QTest::newRow("herbs") << "Headache" << 2 << "";
        // Null and an empty string are separate rows because both have to count as having no ear
        // points.
        QTest::newRow("Null ear points") << "Bell's Palsy" << 1 << KbMessages::NoEarPrescription;
        QTest::newRow("empty ear points") << "Lumbago" << 1 << KbMessages::NoEarPrescription;
        QTest::newRow("no herbal prescription") << "Lumbago" << 2 << KbMessages::NoHerbalPrescription;
        QTest::newRow("the disease's own herbs") << "Bell's Palsy" << 2 << "";
    }
    void tabs() {
        QFETCH(QString, disease);
        QFETCH(int, tab);
        QFETCH(QString, message);
        start();
        editdis& e = open(disease);
        e.SSTab2->setCurrentIndex(tab);
        // The refused tab falls back to Points, and exactly one message is expected: the way back
        // must not raise a second one.
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(ui->messages[0].style, 64);
        QCOMPARE(e.SSTab2->currentIndex(), message.isEmpty() ? tab : 0);
    }

    // --- Adding and deleting ------------------------------------------------------------------

    void deleting_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("selected"); // empty: none
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("message");
        // The flags column reads as in flags(): each deletion raises the digit of its own list and
        // leaves the other two at 0.
        QTest::newRow("a point") << 0 << "GB20" << QStringList{"DU20", "LI4"} << "100"
                                 << "";
        QTest::newRow("an ear point, leaving one") << 1 << "MA-AT4" << QStringList{"MA-TF4"} << "010"
                                                   << "";
        QTest::newRow("a herb") << 2 << "Radix Ginseng(Ren Shen)" << QStringList{"Radix Astragali(Huang Qi)"}
                                << "001"
                                << "";
        // Delete without a selection does nothing at all: no message, and no flag that would later
        // bring up the question about saving.
        QTest::newRow("nothing selected") << 0 << "" << QStringList{"DU20", "GB20", "LI4"} << "000"
                                          << "";
    }
    void deleting() {
        QFETCH(int, tab);
        QFETCH(QString, selected);
        QFETCH(QStringList, after);
        QFETCH(QString, flags);
        QFETCH(QString, message);
        start();
        editdis& e = open("Headache");
        e.SSTab2->setCurrentIndex(tab);
        QListWidget* list = tab == 0 ? e.List1 : tab == 1 ? e.List2 : e.List3;
        if (!selected.isEmpty()) select(list, selected);
        emit e.Command2->Click();
        QCOMPARE(itemTexts(list), after);
        // The leading colons are needed because the fetched column named flags hides the function
        // of that name.
        QCOMPARE(::flags(), flags);
        QVERIFY(ui->messages.empty());
        // The last item stays.
        if (after.size() == 1) {
            select(list, after[0]);
            emit e.Command2->Click();
            QCOMPARE(ui->texts(), QStringList{KbMessages::CannotDeleteAll});
            QCOMPARE(ui->messages[0].style, 64);
            QCOMPARE(itemTexts(list), after);
        }
    }

    void addOpensThePickerOfTheTab_data() {
        QTest::addColumn<QString>("disease");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("editAddMode");
        // Both point tabs share the window editadd, and EditAddMode tells it which list it serves:
        // 1 for body points, 0 for ear points. The herb tab uses a window of its own.
        QTest::newRow("points") << "Headache" << 0 << QStringList{"editadd"} << 1;
        QTest::newRow("ear points") << "Headache" << 1 << QStringList{"editadd"} << 0;
        QTest::newRow("herbs") << "Headache" << 2 << QStringList{"Addherbs"} << 0;
        // This disease gets a name and no prescription from the test's SQL, so its list is empty.
        // Add then opens no window and shows no message.
        QTest::newRow("an empty list cannot be started") << "Empty" << 0 << QStringList{} << 0;
    }
    void addOpensThePickerOfTheTab() {
        QFETCH(QString, disease);
        QFETCH(int, tab);
        QFETCH(QStringList, shown);
        QFETCH(int, editAddMode);
        start(R"(INSERT INTO jbmc ("1", "2", "3") VALUES ('Empty', 9, 1);)");
        forms::registerForm("Addherbs", [] { return new HerbPickerStandIn(); });
        editdis& e = open(disease);
        e.SSTab2->setCurrentIndex(tab);
        // The value -1 is none of the modes, so a handler that never ran cannot pass for mode 0.
        int modeSeen = -1;
        // The handler runs inside the click on Add, while the window is up, and plays the user's
        // part. It has to close the window itself, and it reads the mode at that moment because
        // this is what the adder would see.
        ui->onModal("editadd", [&](Form& w) {
            modeSeen = WindowSelectors.EditAddMode;
            w.Unload();
        });
        HerbPickerStandIn::item = "Radix Platycodi(Jie Geng)";
        ui->onModal("Addherbs", [](Form& w) { static_cast<HerbPickerStandIn&>(w).append(); });
        emit e.Command1->Click();
        QCOMPARE(ui->modalShown, shown);
        QVERIFY(ui->messages.empty());
        if (shown == QStringList{"editadd"}) QCOMPARE(modeSeen, editAddMode);
        if (shown == QStringList{"Addherbs"}) {
            QCOMPARE(HerbPickerStandIn::targetSeen, qint16(1));
            QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(0));
            QCOMPARE(flags(), QString("001"));
            // The picker's item is saved as its herb's code.
            emit e.Command4->Click();
            // The list holds texts such as "Radix Platycodi(Jie Geng)", the table holds codes, so
            // saving has to turn each text back into its code. The picked herb is H5 and lands
            // behind H1 and H2, in the order of the list. Cough's syndrome shows the same title,
            // Wind-Cold, and must keep its own herbs.
            QCOMPARE(syndromeHerbs("Wind-cold headache"), QString("H1,H2,H5"));
            QCOMPARE(syndromeHerbs("Wind-cold cough"), QString("H2,H5"));
        }
    }

    // Two diseases may name a syndrome alike; the editor reads and writes the herbs of the disease
    // shown, even where the other disease's row stands first in the table.
    void aSyndromeNameTwoDiseasesShare() {
        // Column "1" of zycf is the disease number, and 3 is Cough. After the renaming both
        // diseases have a row called "Wind-cold headache", so a lookup by name alone would meet
        // Cough's herbs, H2 and H5, first.
        start(R"(UPDATE zycf SET "2" = 'Wind-cold headache' WHERE "1" = '3';)");
        forms::registerForm("Addherbs", [] { return new HerbPickerStandIn(); });
        editdis& e = open("Headache");
        e.SSTab2->setCurrentIndex(2);
        QCOMPARE(itemTexts(e.List3), (QStringList{"Radix Ginseng(Ren Shen)", "Radix Astragali(Huang Qi)"}));
        HerbPickerStandIn::item = "Radix Platycodi(Jie Geng)";
        ui->onModal("Addherbs", [](Form& w) { static_cast<HerbPickerStandIn&>(w).append(); });
        emit e.Command1->Click();
        emit e.Command4->Click();
        // Asks by number and name together; syndromeHerbs() goes by the name alone, which no
        // longer tells the two rows apart here.
        QCOMPARE(cell(R"(SELECT "3" FROM zycf WHERE "1" = '1' AND "2" = 'Wind-cold headache')"),
                 QString("H1,H2,H5"));
        QCOMPARE(cell(R"(SELECT "3" FROM zycf WHERE "1" = '3')"), QString("H2,H5"));
    }

    void aMissingHerbPickerSaysSo() {
        start();
        editdis& e = open("Headache");
        e.SSTab2->setCurrentIndex(2);
        // No Addherbs is registered in this test. The selector must still end at 0 although no
        // picker existed whose unloading could clear it, and a herb list that received nothing
        // must not count as changed.
        emit e.Command1->Click();
        QCOMPARE(ui->texts(), QStringList{"The window Addherbs is not part of this version of the program."});
        QCOMPARE(WindowSelectors.AddherbsForEditdis, qint16(0));
        QCOMPARE(flags(), QString("000"));
    }

    void theAdder_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("picks"); // "" is OK with no choice
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("flags");
        // The adder offers the points of its table in table order, including those the
        // prescription already has; these are refused on OK, not hidden. RN12 stands last because
        // the test's own SQL adds it.
        const QStringList points{"DU20", "GB20", "LI4", "ST36", "SP6", "RN12"};
        const QStringList ears{"MA-TF4", "MA-AT4", "MA-CO14", "MA-CO4"};
        // Yes leaves the window open for another pick. Cancel then closes it without taking back
        // the point that was already added.
        QTest::newRow("a point, Yes, then Cancel keeps it")
            << 0 << points << QStringList{"ST36"} << QList<int>{vbYes} << QStringList{KbMessages::AddOther}
            << QStringList{"du20", "GB20", "LI4", "ST36"} << "100";
        QTest::newRow("an ear point, No")
            << 1 << ears << QStringList{"MA-CO4"} << QList<int>{vbNo} << QStringList{KbMessages::AddOther}
            << QStringList{"ma-at4", "MA-TF4", "MA-CO4"} << "010";
        // The six picks in turn: ST36 is added, Yes; no choice is refused; DU20 is there already
        // as du20; SP6 is added, Yes; ST36 is refused, because the first pick put it in; RN12 is
        // added, and No closes the window. Three additions use up the three answers, since
        // refusals ask nothing.
        QTest::newRow("three picks among refusals, Yes, Yes, No")
            << 0 << points << QStringList{"ST36", "", "DU20", "SP6", "ST36", "RN12"}
            << QList<int>{vbYes, vbYes, vbNo}
            << QStringList{KbMessages::AddOther, KbMessages::SelectPoint, KbMessages::PointThere,
                           KbMessages::AddOther, KbMessages::PointThere,  KbMessages::AddOther}
            << QStringList{"du20", "GB20", "LI4", "ST36", "SP6", "RN12"} << "100";
        // Letter case does not make a new point, and a refused pick leaves the flag at 0. The
        // window is still open after it and is closed with Cancel.
        QTest::newRow("an ear point in other letters is there")
            << 1 << ears << QStringList{"MA-AT4"} << QList<int>{} << QStringList{KbMessages::PointThere}
            << QStringList{"ma-at4", "MA-TF4"} << "000";
    }
    void theAdder() {
        QFETCH(int, tab);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, picks);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, after);
        QFETCH(QString, flags);
        // Stored codes in other letters than the point tables give them.
        start(R"(UPDATE bdcf SET "2" = 'du20,GB20,LI4', "3" = 'ma-at4,MA-TF4' WHERE "1" = 1;
                 INSERT INTO xwxc ("1") VALUES ('RN12');)");
        editdis& e = open("Headache");
        e.SSTab2->setCurrentIndex(tab);
        // The answers have to be queued before Add is clicked, because the whole dialogue with the
        // adder takes place inside that click.
        for (int a : answers)
            ui->answers.push_back(a);
        ui->onModal("editadd", [&](Form& w) {
            auto& a = static_cast<editadd&>(w);
            QCOMPARE(a.caption(), QString("Add points"));
            QCOMPARE(itemTexts(a.Combo1), offered);
            QVERIFY(!a.Combo1->isEditable());
            for (const QString& pick : picks) {
                // The reference is good only while the window is loaded. A No closes it, so a pick
                // listed after a No is caught here before the closed window is used.
                QVERIFY(forms::isLoaded<editadd>());
                // An empty pick matches no entry, so findText gives -1, and setting index -1
                // clears the choice. That is how "OK with no choice" is played.
                a.Combo1->setCurrentIndex(a.Combo1->findText(pick));
                emit a.Command2->Click();
                // After a Yes the next pick starts from no choice.
                if (ui->lastText() == KbMessages::AddOther && forms::isLoaded<editadd>())
                    QCOMPARE(a.Combo1->currentIndex(), -1);
            }
            // When the last answer was No the window has already closed itself; in the other rows
            // it is still waiting and has to be cancelled, or the click on Add would not return.
            if (forms::isLoaded<editadd>()) emit a.Command1->Click();
        });
        emit e.Command1->Click();
        QVERIFY(!forms::isLoaded<editadd>());
        QCOMPARE(ui->texts(), messages);
        for (const auto& m : ui->messages)
            QCOMPARE(m.style, m.text == KbMessages::AddOther ? 36 : 64);
        QCOMPARE(itemTexts(tab == 0 ? e.List1 : e.List2), after);
        QCOMPARE(::flags(), flags);
    }

    // --- Saving -------------------------------------------------------------------------------

    void save_data() {
        QTest::addColumn<int>("points"); // items of List1 after the change; -1 unchanged
        QTest::addColumn<int>("pointWidth");
        QTest::addColumn<int>("ears");
        QTest::addColumn<int>("earWidth");
        QTest::addColumn<int>("herbs");
        QTest::addColumn<int>("herbWidth");  // characters of each herb code
        QTest::addColumn<QString>("longer"); // the lists whose first code is one character longer
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("written"); // which lists reached the table: P, E, H
        QTest::addColumn<QString>("flagsAfter");
        QTest::addColumn<bool>("closed");
        // n codes of w characters join to n * w + n - 1 characters: 16 of 15 make 255.
        QTest::newRow("no change closes and writes nothing") << -1 << 0 << -1 << 0 << -1 << 0 << ""
                                                             << ""
                                                             << ""
                                                             << "000" << true;
        // Widths are chosen so that each row meets one limit at a time. These short lists stay far
        // below both the count and the length limits.
        QTest::newRow("all three") << 5 << 4 << 3 << 6 << 4 << 3 << ""
                                   << ""
                                   << "PEH"
                                   << "000" << true;
        QTest::newRow("60 points") << 60 << 3 << -1 << 0 << -1 << 0 << ""
                                   << ""
                                   << "P"
                                   << "000" << true;
        // 61 codes of 3 characters join to 61 * 3 + 60 = 243 characters, within the 255 allowed,
        // so it is the count that refuses them. Points are checked first, so the other two lists
        // are not written either and all three flags stay.
        QTest::newRow("61 points: nothing written")
            << 61 << 3 << 3 << 6 << 4 << 3 << "" << EditorPointLimit().tooMany << ""
            << "111" << false;
        QTest::newRow("points of 255 characters") << 16 << 15 << -1 << 0 << -1 << 0 << ""
                                                  << ""
                                                  << "P"
                                                  << "000" << true;
        // One extra character in the first code takes the 255 of the row above to 256, while 16
        // points are well within the count. The single changed herb is not reached, so its flag
        // stays too.
        QTest::newRow("points of 256 characters")
            << 16 << 15 << -1 << 0 << 1 << 3 << "P" << EditorPointLimit().tooLong << ""
            << "101" << false;
        QTest::newRow("20 ear points") << -1 << 0 << 20 << 6 << -1 << 0 << ""
                                       << ""
                                       << "E"
                                       << "000" << true;
        // The lists are saved in the order points, ear points, herbs, and a refusal stops there
        // without undoing what came before: the points are in the table and their flag is cleared,
        // while the ear points and the herbs behind them still count as changed. 21 codes of 6
        // characters make 146, so only the count is at fault.
        QTest::newRow("21 ear points after points")
            << 5 << 4 << 21 << 6 << 4 << 3 << "" << EditorEarPointLimit().tooMany << "P"
            << "011" << false;
        QTest::newRow("ear points of 255 characters") << -1 << 0 << 16 << 15 << -1 << 0 << ""
                                                      << ""
                                                      << "E"
                                                      << "000" << true;
        QTest::newRow("ear points of 256 characters")
            << -1 << 0 << 16 << 15 << -1 << 0 << "E" << EditorEarPointLimit().tooLong << ""
            << "010" << false;
        QTest::newRow("40 herbs") << -1 << 0 << -1 << 0 << 40 << 4 << ""
                                  << ""
                                  << "H"
                                  << "000" << true;
        // Herbs come last, so both point lists are already stored when the 41st herb is refused.
        // The joined codes are 41 * 4 + 40 = 204 characters long, within the length limit.
        QTest::newRow("41 herbs after points and ear points")
            << 5 << 4 << 3 << 6 << 41 << 4 << "" << EditorHerbLimit().tooMany << "PE"
            << "001" << false;
        QTest::newRow("herb codes of 255 characters") << -1 << 0 << -1 << 0 << 16 << 15 << ""
                                                      << ""
                                                      << "H"
                                                      << "000" << true;
        QTest::newRow("herb codes of 256 characters")
            << -1 << 0 << -1 << 0 << 16 << 15 << "H" << EditorHerbLimit().tooLong << ""
            << "001" << false;
    }
    void save() {
        QFETCH(int, points);
        QFETCH(int, pointWidth);
        QFETCH(int, ears);
        QFETCH(int, earWidth);
        QFETCH(int, herbs);
        QFETCH(int, herbWidth);
        QFETCH(QString, longer);
        QFETCH(QString, message);
        QFETCH(QString, written);
        QFETCH(QString, flagsAfter);
        QFETCH(bool, closed);
        // Builds the codes for one list. The two lower bounds turn the "unchanged" row values,
        // count -1 and width 0, into an empty list without a negative count or padding. If longer
        // names the list, an X on its first code adds the one character that moves 255 to 256.
        const auto codes = [&](const QString& list, const QString& prefix, int count, int width) {
            QStringList c = generated(prefix, std::max(count, 0), std::max(width, int(prefix.size()) + 1));
            if (longer.contains(list) && !c.isEmpty()) c[0] += "X";
            return c;
        };
        const QStringList pointList = codes("P", "P", points, pointWidth);
        const QStringList earList = codes("E", "MA", ears, earWidth);
        const QStringList herbCodes = codes("H", "C", herbs, herbWidth);
        QString herbSql;
        // Gives every generated code a herb of its own in the herb table, named L0 with p0, L1
        // with p1 and so on. The items put into List3 below follow the same pattern, "L0(p0)", so
        // the save can find each code again. Without these rows the herbs would be refused as
        // unknown before any limit counted.
        for (int i = 0; i < herbCodes.size(); ++i)
            herbSql += QString(R"(INSERT INTO zymc ("1", "2", "5") VALUES ('%1', 'L%2', 'p%2');)")
                           .arg(herbCodes[i])
                           .arg(i);
        start(herbSql);
        // Taken after start() and before the editor opens, as the stored values to expect for each
        // list that the save does not write.
        const QString pointsBefore = headachePoints(), earsBefore = headacheEars(),
                      herbsBefore = syndromeHerbs("Wind-cold headache");
        editdis& e = open("Headache");
        auto& s = WindowSelectors;
        if (points >= 0) {
            setItems(e.List1, pointList);
            s.PointsChanged = 1;
        }
        if (ears >= 0) {
            setItems(e.List2, earList);
            s.EarPointsChanged = 1;
        }
        if (herbs >= 0) {
            QStringList items;
            for (int i = 0; i < herbs; ++i)
                items << QString("L%1(p%1)").arg(i);
            setItems(e.List3, items);
            s.HerbsChanged = 1;
        }
        emit e.Command4->Click();
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(ui->messages[0].style, 64);
        QCOMPARE(headachePoints(), written.contains('P') ? JoinCodes(pointList) : pointsBefore);
        QCOMPARE(headacheEars(), written.contains('E') ? JoinCodes(earList) : earsBefore);
        QCOMPARE(syndromeHerbs("Wind-cold headache"),
                 written.contains('H') ? JoinCodes(herbCodes) : herbsBefore);
        // Never the other disease's syndrome of the same title.
        QCOMPARE(syndromeHerbs("Wind-cold cough"), QString("H2,H5"));
        QCOMPARE(flags(), flagsAfter);
        QCOMPARE(!forms::isLoaded<editdis>(), closed);
        // A finished save has unloaded the editor, so e must not be used beyond this point in
        // those rows.
        if (closed) return;
        // The refused list stays on screen and still counts as changed: the next save tries it
        // again rather than closing as if it had been written.
        QCOMPARE(e.List1->count(), points >= 0 ? points : 3);
        ui->messages.clear();
        // Lists that were written had their flags cleared, so the second save begins with the
        // refused one and brings the same single message.
        emit e.Command4->Click();
        QCOMPARE(ui->texts(), QStringList{message});
        QVERIFY(forms::isLoaded<editdis>());
    }

    // Herb items written in other letters than the herb table holds them (ß as SS, Greek and
    // accents in capitals) are stored under their herbs' codes.
    void herbItemsInOtherLetters() {
        // Each herb defeats a simpler comparison. ß against SS changes the length of the name, a
        // final ς and an inner σ share one capital Σ, and the accented letters have capitals
        // outside ASCII. The words in brackets differ in case as well, so both parts of the item
        // have to be matched this way.
        start(R"SQL(INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES
                      ('N1', 'Radix Straußwurz', 'f', 'r', 'Da Si'), ('N2', 'Κρόκος', 'f', 'r', 'Zang Hong Hua'),
                      ('N3', 'Herba Ménière', 'f', 'r', 'Mei Ni');)SQL");
        editdis& e = open("Headache");
        e.SSTab2->setCurrentIndex(2);
        setItems(e.List3, {"RADIX STRAUSSWURZ(DA SI)", "ΚΡΌΚΟΣ(ZANG HONG HUA)", "HERBA MÉNIÈRE(MEI NI)"});
        WindowSelectors.HerbsChanged = 1;
        emit e.Command4->Click();
        QVERIFY(ui->messages.empty());
        QCOMPARE(syndromeHerbs("Wind-cold headache"), QString("N1,N2,N3"));
    }

    // --- The question before another disease or syndrome ----------------------------------------

    void anotherDisease_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused"); // the ear-point list is past its limit
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("points"); // Headache's stored points afterwards
        QTest::addColumn<QString>("flagsAfter");
        QTest::newRow("No drops the changes") << int(vbNo) << false << "Cough"
                                              << "DU20,GB20,LI4"
                                              << "000";
        QTest::newRow("Yes saves them and stays open") << int(vbYes) << false << "Cough"
                                                       << "DU20,LI4"
                                                       << "000";
        // The points come before the ear points in a save, so the deletion of GB20 is stored even
        // though the save as a whole is refused. Only the ear-point flag stays up.
        QTest::newRow("Yes, refused: the disease stays with its edits") << int(vbYes) << true << "Headache"
                                                                        << "DU20,LI4"
                                                                        << "010";
    }
    void anotherDisease() {
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(QString, shown);
        QFETCH(QString, points);
        QFETCH(QString, flagsAfter);
        start();
        editdis& e = open("Headache");
        select(e.List1, "GB20");
        emit e.Command2->Click();
        if (refused) {
            // One more than the 20 ear points allowed. The list is replaced directly, so its flag
            // has to be raised by hand.
            setItems(e.List2, generated("MA", 21, 6));
            WindowSelectors.EarPointsChanged = 1;
        }
        ui->answers = {answer};
        // In the refused row this still succeeds: the choice is made, and the editor then goes
        // back to Headache by itself. The lines below check where it ended up.
        QVERIFY(chooseItem(e.Combo1, "Cough"));
        QCOMPARE(ui->texts().value(0), KbMessages::SaveChanges);
        QCOMPARE(ui->messages[0].style, 276);
        QCOMPARE(ui->texts().mid(1), refused ? QStringList{EditorEarPointLimit().tooMany} : QStringList{});
        // Saving through the question keeps the window open, unlike the Save button, which closes
        // it.
        QVERIFY(forms::isLoaded<editdis>());
        QCOMPARE(e.Combo1->currentText(), shown);
        QCOMPARE(CurrentCase.CurDiseaseName, shown);
        QCOMPARE(headachePoints(), points);
        QCOMPARE(flags(), flagsAfter);
        if (refused) {
            QCOMPARE(itemTexts(e.List1), (QStringList{"DU20", "LI4"}));
            QCOMPARE(e.List2->count(), 21);
        } else {
            QCOMPARE(itemTexts(e.List1), (QStringList{"LU7", "LI4"}));
            // The question comes only over changes.
            ui->messages.clear();
            // After No the three stored points come back, after Yes the two that were saved.
            // Either way the flags are 0, so returning to Headache asks nothing.
            QVERIFY(chooseItem(e.Combo1, "Headache"));
            QVERIFY(ui->messages.empty());
            QCOMPARE(itemTexts(e.List1), QStringList(points.split(',')));
        }
    }

    // Moves in the syndrome list that the focus leaves and comes back to (Tab, Shift+Tab, Tab)
    // never make the list name a syndrome whose herbs it does not show: Save writes the edited
    // herbs to the syndrome they came from, and every other syndrome keeps its own.
    void tabbingAwayFromAMoveSavesUnderTheShownSyndrome_data() {
        QTest::addColumn<QStringList>("keys");
        // The letter p moves the box towards Phlegm without confirming it. Leaving the box has to
        // put it back to Wind-Cold, the syndrome whose herbs are listed.
        QTest::newRow("open, Escape, a letter, Tab, Shift+Tab, Tab")
            << QStringList{"click", "Escape", "p", "Tab", "Backtab", "Tab"};
        QTest::newRow("arrow down, Shift+Tab, Tab, Shift+Tab")
            << QStringList{"Down", "Backtab", "Tab", "Backtab"};
        QTest::newRow("the wheel, a click on the herbs") << QStringList{"wheel", "clickHerbs"};
    }
    void tabbingAwayFromAMoveSavesUnderTheShownSyndrome() {
        QFETCH(QStringList, keys);
        start();
        editdis& e = open("Headache");
        e.SSTab2->setCurrentIndex(2);
        // Focus and Tab work only in an active window; without this, focusWidget() could be null
        // and the keys would have no target.
        QApplication::setActiveWindow(&e);
        e.Combo2->setFocus(Qt::MouseFocusReason);
        QCOMPARE(e.Combo2->currentText(), QString("Wind-Cold"));
        // The whole table is kept, not just one row, so that herbs written to a wrong syndrome
        // show up wherever they land.
        const QStringList before = KbFixture::rows("zycf");
        for (const QString& k : keys) {
            // Asked anew for every step, because Tab and Shift+Tab move the focus and the next key
            // belongs to whichever widget has it then.
            QWidget* at = QApplication::focusWidget();
            if (k == "click") {
                QTest::mouseClick(e.Combo2, Qt::LeftButton);
            } else if (k == "Escape") {
                QTest::keyClick(at, Qt::Key_Escape);
            } else if (k == "Tab" || k == "Down") {
                QTest::keyClick(at, k == "Tab" ? Qt::Key_Tab : Qt::Key_Down);
            } else if (k == "Backtab") {
                QTest::keyClick(at, Qt::Key_Backtab, Qt::ShiftModifier);
            } else if (k == "wheel") {
                turnWheel(e.Combo2, -1);
            } else if (k == "clickHerbs") {
                QTest::mouseClick(e.List3->viewport(), Qt::LeftButton);
            } else {
                // Any other entry in the list of keys is text to type, such as the "p" of the
                // first row.
                typeText(at, k);
            }
        }
        QCOMPARE(ShownText(e.Combo2), QString("Wind-Cold"));
        QCOMPARE(itemTexts(e.List3), (QStringList{"Radix Ginseng(Ren Shen)", "Radix Astragali(Huang Qi)"}));
        QVERIFY(ui->messages.empty());
        select(e.List3, "Radix Ginseng(Ren Shen)");
        emit e.Command2->Click();
        emit e.Command4->Click();
        QVERIFY(ui->messages.empty());
        QVERIFY(!forms::isLoaded<editdis>());
        QStringList expected = before;
        // The one row expected to differ is Headache's Wind-Cold, which loses H1 because Radix
        // Ginseng is deleted.
        expected.replaceInStrings("1|Wind-cold headache|H1,H2", "1|Wind-cold headache|H2");
        // Guards the replacement above: had its pattern matched nothing, the last comparison would
        // ask for an unchanged table.
        QVERIFY(expected != before);
        QCOMPARE(KbFixture::rows("zycf"), expected);
    }

    void anotherSyndrome_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused"); // 41 herbs
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("windCold"); // stored herbs of Headache's Wind-Cold afterwards
        QTest::addColumn<QString>("flagsAfter");
        QTest::newRow("No drops the deletion")
            << int(vbNo) << false << "Liver Yang"
            << QStringList{"Poria(Fu Ling)", "Rhizoma Pinelliae(Ban Xia)"} << "H1,H2"
            << "000";
        // The deletion belongs to Wind-Cold although the box has been moved to Liver Yang. Saving
        // it under the newly chosen title would overwrite H3,H4, which the test checks as well.
        QTest::newRow("Yes saves to the syndrome shown before")
            << int(vbYes) << false << "Liver Yang"
            << QStringList{"Poria(Fu Ling)", "Rhizoma Pinelliae(Ban Xia)"} << "H2"
            << "000";
        // The expected list is left empty here, since the test fills it with the 41 herbs it
        // creates.
        QTest::newRow("Yes, refused: back to the syndrome of the list")
            << int(vbYes) << true << "Wind-Cold" << QStringList{} << "H1,H2"
            << "001";
    }
    void anotherSyndrome() {
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(QString, shown);
        QFETCH(QStringList, list);
        QFETCH(QString, windCold);
        QFETCH(QString, flagsAfter);
        start();
        editdis& e = open("Headache");
        e.SSTab2->setCurrentIndex(2);
        select(e.List3, "Radix Ginseng(Ren Shen)");
        emit e.Command2->Click();
        if (refused) {
            QStringList many;
            // The same herb 41 times is enough, as the limit counts items and not different herbs.
            // The deletion above has already raised the herb flag.
            for (int i = 0; i < 41; ++i)
                many << "Poria(Fu Ling)";
            setItems(e.List3, many);
            list = many;
        }
        ui->answers = {answer};
        QVERIFY(chooseItem(e.Combo2, "Liver Yang"));
        QCOMPARE(ui->texts().value(0), KbMessages::SaveChanges);
        QCOMPARE(ui->messages[0].style, 276);
        QCOMPARE(ui->texts().mid(1), refused ? QStringList{EditorHerbLimit().tooMany} : QStringList{});
        QCOMPARE(e.Combo2->currentText(), shown);
        // PreviousSyndromeTitle has to name the syndrome whose herbs List3 shows. It moves on with
        // a completed change and stays with a refused one.
        QCOMPARE(e.PreviousSyndromeTitle, shown);
        QCOMPARE(itemTexts(e.List3), list);
        QCOMPARE(syndromeHerbs("Wind-cold headache"), windCold);
        QCOMPARE(syndromeHerbs("Wind-cold cough"), QString("H2,H5"));
        QCOMPARE(syndromeHerbs("Liver-yang headache"), QString("H3,H4"));
        QCOMPARE(flags(), flagsAfter);
    }

    // Choosing the disease or the syndrome that is shown loads it again, asking first over unsaved
    // changes, as choosing another one does.
    void theShownChoiceAgain_data() {
        QTest::addColumn<bool>("syndrome"); // the syndrome box, else the disease box
        QTest::addColumn<int>("answer");    // to the question; 0: no change, so no question
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("stored");
        const QStringList windCold{"Radix Ginseng(Ren Shen)", "Radix Astragali(Huang Qi)"};
        // The table is changed behind the open editor, so the new content can appear only if
        // choosing the shown disease really reads the database again.
        QTest::newRow("the disease, stored anew meanwhile") << false << 0 << QStringList{"DU20"} << "DU20";
        QTest::newRow("the disease over a deletion, No")
            << false << int(vbNo) << QStringList{"DU20", "GB20", "LI4"} << "DU20,GB20,LI4";
        QTest::newRow("the disease over a deletion, Yes")
            << false << int(vbYes) << QStringList{"DU20", "LI4"} << "DU20,LI4";
        QTest::newRow("the syndrome, stored anew meanwhile")
            << true << 0 << QStringList{"Poria(Fu Ling)"} << "H3";
        QTest::newRow("the syndrome over a deletion, No") << true << int(vbNo) << windCold << "H1,H2";
        QTest::newRow("the syndrome over a deletion, Yes")
            << true << int(vbYes) << QStringList{"Radix Astragali(Huang Qi)"} << "H2";
    }
    void theShownChoiceAgain() {
        QFETCH(bool, syndrome);
        QFETCH(int, answer);
        QFETCH(QStringList, list);
        QFETCH(QString, stored);
        start();
        editdis& e = open("Headache");
        if (syndrome) e.SSTab2->setCurrentIndex(2);
        QListWidget* shown = syndrome ? e.List3 : e.List1;
        // 0 is neither vbYes nor vbNo, so it can mark the rows without an edit. Those rows change
        // the stored value directly and leave the flags alone, hence no question.
        if (answer == 0) {
            DataHandles.KnowledgeDb->db().execute(
                syndrome ? R"(UPDATE zycf SET "3" = 'H3' WHERE "2" = 'Wind-cold headache')"
                         : R"(UPDATE bdcf SET "2" = 'DU20' WHERE "1" = 1)");
        } else {
            select(shown, syndrome ? "Radix Ginseng(Ren Shen)" : "GB20");
            emit e.Command2->Click();
            ui->answers = {answer};
        }
        QVERIFY(chooseItem(syndrome ? e.Combo2 : e.Combo1, syndrome ? "Wind-Cold" : "Headache"));
        QCOMPARE(ui->texts(), answer == 0 ? QStringList{} : QStringList{KbMessages::SaveChanges});
        QCOMPARE(itemTexts(shown), list);
        QCOMPARE(syndrome ? syndromeHerbs("Wind-cold headache") : headachePoints(), stored);
        // After the reload the lists equal what is stored, whether the edit was dropped or saved,
        // so nothing may count as changed.
        QCOMPARE(flags(), QString("000"));
        QVERIFY(forms::isLoaded<editdis>());
        QCOMPARE(e.Combo1->currentText(), QString("Headache"));
        QCOMPARE(e.Combo2->currentText(), QString("Wind-Cold"));
    }

    void cancelDropsEveryChange_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title bar") << true;
    }
    void cancelDropsEveryChange() {
        QFETCH(bool, titleBar);
        start();
        // A checksum over the tables catches any write, not just one to the points that are edited
        // here.
        const QByteArray before = KbFixture::tablesChecksum();
        editdis& e = open("Headache");
        select(e.List1, "GB20");
        emit e.Command2->Click();
        // Set by hand, because no adder runs in this test and closing the editor still has to
        // reset the mode.
        WindowSelectors.EditAddMode = 1;
        if (titleBar)
            e.close();
        else
            emit e.Command3->Click();
        // Cancel and the title bar drop the edits without asking; the question belongs to moving
        // to another disease or syndrome.
        QVERIFY(ui->messages.empty());
        QVERIFY(!forms::isLoaded<editdis>());
        QCOMPARE(KbFixture::tablesChecksum(), before);
        QCOMPARE(flags(), QString("000"));
        QCOMPARE(WindowSelectors.EditAddMode, qint16(0));
        QVERIFY(CurrentCase.CurDiseaseName.isEmpty());
        QCOMPARE(CurrentCase.CurDiseaseNo, qint16(0));
        QVERIFY(CurrentPrescription.CurBodyPoints.isEmpty());
    }

    void aFailureInTheMiddleOfASaveWritesNothing() {
        start();
        // The herbs are written last: by then both point lists are written.
        DataHandles.KnowledgeDb->db().execScript(
            "CREATE TRIGGER fail BEFORE UPDATE ON zycf BEGIN SELECT RAISE(ABORT, 'disk failure'); END;");
        // Both are taken after the trigger exists, since creating it changes the file. The
        // checksum covers the rows; the hash shows that the file itself holds no trace of the
        // abandoned save.
        const QByteArray tables = KbFixture::tablesChecksum();
        const QByteArray file = KbFixture::fileHash(folder->file("basicdat.MDB"));
        editdis& e = open("Headache");
        select(e.List1, "GB20");
        emit e.Command2->Click();
        e.SSTab2->setCurrentIndex(1);
        select(e.List2, "MA-TF4");
        emit e.Command2->Click();
        e.SSTab2->setCurrentIndex(2);
        select(e.List3, "Radix Ginseng(Ren Shen)");
        emit e.Command2->Click();
        emit e.Command4->Click();
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY(ui->messages[0].text.startsWith("Error # "));
        QVERIFY2(ui->messages[0].text.contains("disk failure"), qPrintable(ui->messages[0].text));
        QCOMPARE(KbFixture::tablesChecksum(), tables);
        QCOMPARE(KbFixture::fileHash(folder->file("basicdat.MDB")), file);
        // Nothing counts as saved: the window stays with its edits.
        QVERIFY(forms::isLoaded<editdis>());
        // The points and ear points had gone through before the herbs failed, but they were rolled
        // back with them, so their flags must stay up too. This differs from a refused limit,
        // which keeps the lists written before it.
        QCOMPARE(flags(), QString("111"));
        // With the cause removed, the same edits are saved in full by a second click, with nothing
        // to enter again.
        DataHandles.KnowledgeDb->db().execScript("DROP TRIGGER fail;");
        emit e.Command4->Click();
        QVERIFY(!forms::isLoaded<editdis>());
        QCOMPARE(headachePoints(), QString("DU20,LI4"));
        QCOMPARE(headacheEars(), QString("MA-AT4"));
        QCOMPARE(syndromeHerbs("Wind-cold headache"), QString("H2"));
    }

    void aHerbTheTableNoLongerHoldsIsRefused() {
        start();
        forms::registerForm("Addherbs", [] { return new HerbPickerStandIn(); });
        editdis& e = open("Bell's Palsy");
        e.SSTab2->setCurrentIndex(2);
        HerbPickerStandIn::item = "Radix Nonesuch(Wu)";
        ui->onModal("Addherbs", [](Form& w) { static_cast<HerbPickerStandIn&>(w).append(); });
        emit e.Command1->Click();
        e.SSTab2->setCurrentIndex(0);
        select(e.List1, "ST2");
        emit e.Command2->Click();
        e.SSTab2->setCurrentIndex(2);
        emit e.Command4->Click();
        // The message gives the name without the bracketed part of the item, as there is no code
        // to name.
        QCOMPARE(ui->texts(), QStringList{"Can not find the herb (Radix Nonesuch)"});
        QCOMPARE(ui->messages[0].style, 48);
        QCOMPARE(cell(R"(SELECT "3" FROM zycf WHERE "1" = '2')"), QString("H6,H7"));
        // The deleted point ST2 is already stored, because points are written before the herbs are
        // looked up. The flags show the same: only herbs are still open.
        QCOMPARE(cell(R"(SELECT "2" FROM bdcf WHERE "1" = 2)"), QString("GB14"));
        QCOMPARE(flags(), QString("001"));
        // Without it, the disease's own herbs are saved.
        select(e.List3, "Radix Nonesuch(Wu)");
        emit e.Command2->Click();
        select(e.List3, "Ramulus Uncariae(Gou Teng)");
        emit e.Command2->Click();
        emit e.Command4->Click();
        // Removing the unknown item and Ramulus Uncariae, which is H6, leaves H7. Bell's Palsy has
        // no syndromes, yet its herbs are kept in zycf too, under the disease number.
        QCOMPARE(cell(R"(SELECT "3" FROM zycf WHERE "1" = '2')"), QString("H7"));
        QVERIFY(!forms::isLoaded<editdis>());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPrescriptionEditor)
#include "test_prescription_editor.moc"
