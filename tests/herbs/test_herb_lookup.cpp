// The herb lookup: opened beside the main window, its lists in either language, the type-ahead
// search and Enter, showing a herb (names with apostrophes and brackets, Null columns), the
// function keywords of hfunc.txt over the sample herbs, a keyword file that is missing, empty,
// damaged or too long, the language switch, and a failing show.
#include "controls/chameleonButton.h"
#include "herb_data_fixture.h"
#include "herbs/inquherb.h"
#include "shell/Acup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

using namespace HerbDataFixture;

namespace {
// hfunc.txt as the fixture's keywords: a header and one keyword a line.
const QByteArray kKeywords = "Functions of herbs\r\nCalms the mind\r\n\"Clears heat, dries dampness\"\r\n"
                             "Tonifies\r\nSoothes the liver\r\n";

// The order is Latin name, Pin Yin name, function, range of dosage, whichever language the lists
// are in.
QStringList shown(const inquherb& w) {
    return {w.Label11->text(), w.Label2->text(), w.Label3->text(), w.Label4->text()};
}

// A list without a current item gives a null string, which QCOMPARE takes as equal to an empty
// one.
QString selected(const QListWidget* list) {
    return list->currentItem() ? list->currentItem()->text() : QString();
}

// QVERIFY2 returns from this helper only: a text that is not in the list marks the test as failed,
// but the caller runs on.
void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
}

// Setting the current item does not emit itemClicked, so the signal is sent by hand after it.
// value(0) gives a null pointer when no item matches, and the check stops before it is used.
void click(QListWidget* list, const QString& text) {
    QListWidgetItem* item = list->findItems(text, Qt::MatchExactly).value(0);
    QVERIFY2(item, qPrintable(text));
    list->setCurrentItem(item);
    emit list->itemClicked(item);
}
} // namespace

// Each test opens the lookup over its own temporary folder, mostly through start(), drives it by
// key events or by emitting its controls' signals, and then reads the labels, the lists and the
// messages kept by the FakeUi. cleanup() takes everything down again, so no test depends on
// another.
class TestHerbLookup : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<FakeUi> ui;

    // Opens the lookup over a fresh folder. A herbName of "0" lists the Latin names and "1" the
    // Pin Yin names. A null keywords array means that no hfunc.txt is written.
    inquherb& start(const QString& herbName = "0", const QByteArray& keywords = kKeywords,
                    const QString& herbs = Herbs) {
        folder = open(herbs, herbName);
        // isNull() and not isEmpty(): QByteArray("") is empty but not null and still writes a file
        // of no bytes, a case of its own in keywordFiles.
        if (!keywords.isNull()) folder->writeFile("hfunc.txt", keywords);
        ui = std::make_unique<FakeUi>();
        inquherb& w = forms::get<inquherb>();
        w.Show(0);
        // Only a widget in the active window can hold the keyboard focus, which the hasFocus()
        // check in aHerbFoundByFunctionIsShown needs.
        QApplication::setActiveWindow(&w);
        return w;
    }

  private slots:
    // QTest calls this after each test and each data row, also after a failed one. The windows
    // close first, while the FakeUi and the folder they were opened with still exist.
    void cleanup() {
        closeAll();
        ui.reset();
        folder.reset();
    }

    void openedBesideTheMainWindow() {
        // The FakeUi comes before the main window, so the check for no messages at the end can
        // cover the start as well.
        ui = std::make_unique<FakeUi>();
        folder = startMainWindow();
        Acup& a = Acup::instance();
        QVERIFY(a.item("iih")->isEnabled());
        a.item("iih")->trigger();
        // Modeless: the menu item returns with the window open.
        QVERIFY(ui->modalShown.isEmpty());
        inquherb* w = forms::find<inquherb>();
        QVERIFY(w && w->isShown());
        QCOMPARE(w->caption(), QString("Inquire Info of Herbs"));
        // This click unloads the window, so w must not be used afterwards; the next check asks
        // forms instead.
        emit w->Command1->Click();
        QVERIFY(!forms::isLoaded<inquherb>());
        QVERIFY(ui->messages.empty());
    }

    void opens_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("button");
        // The names come in alphabetical order, not in the order of the table, where Radix Ginseng
        // stands before Poria. The button names the language it would switch to, not the one in
        // use.
        QTest::newRow("Latin names")
            << "0"
            << QStringList{"Cortex Nullus", "Herba O'Brien (Wild)", "Poria", "Radix Astragali", "Radix Ginseng",
                           "Rhizoma Pinelliae"}
            << "&Pin Yin";
        QTest::newRow("Pin Yin names")
            << "1" << QStringList{"Ban Xia", "Fu Ling", "Huang Qi", "O'Bu Cao", "Ren Shen", "Wu Gong"} << "&Latin";
    }
    void opens() {
        QFETCH(QString, herbName);
        QFETCH(QStringList, names);
        QFETCH(QString, button);
        inquherb& w = start(herbName);
        QCOMPARE(itemTexts(w.List1), names);
        QCOMPARE(w.Command3->Caption(), button);
        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas of the list would split the macro's arguments.
        QCOMPARE((QStringList{w.SSTab1->tabText(0), w.SSTab1->tabText(1)}),
                 (QStringList{"Select Herb", "Functions"}));
        QCOMPARE((QStringList{w.Label10->text(), w.Label12->text(), w.Label1->text(), w.Label5->text(),
                              w.Label6->text()}),
                 (QStringList{"Latin", "Chinese Pin Yin", "Function", "Rang of Dosage", "Select Function"}));
        QCOMPARE((QStringList{w.Command1->Caption(), w.chameleonButton1->Caption(), w.Command2->Caption()}),
                 (QStringList{"&Exit", "&Abbrechen", "&Auslage"}));
        QCOMPARE(shown(w), (QStringList{"", "", "", ""}));
        // The list is closed, so a keyword can only be picked from the file's own; typed keys
        // search the entries.
        QVERIFY(!w.Combo1->isEditable());
        QVERIFY(ui->messages.empty());
    }

    // --- Finding a herb by its name -----------------------------------------------------------

    void typeAhead_data() {
        QTest::addColumn<QStringList>("typed"); // one after the other
        QTest::addColumn<QStringList>("selected");
        // Three names begin with "r"; the first in the list, Radix Astragali, wins and stays until
        // "radix g" rules it out.
        QTest::newRow("the first that begins so")
            << QStringList{"r", "ra", "rad", "radix g"}
            << QStringList{"Radix Astragali", "Radix Astragali", "Radix Astragali", "Radix Ginseng"};
        QTest::newRow("any case") << QStringList{"RH", "pOr"} << QStringList{"Rhizoma Pinelliae", "Poria"};
        // "Pori" selects Poria. "Poriz" and "x" match nothing and must not clear that selection or
        // move it.
        QTest::newRow("no name begins so: the selection stays")
            << QStringList{"Pori", "Poriz", "x"} << QStringList{"Poria", "Poria", "Poria"};
        QTest::newRow("apostrophe and brackets")
            << QStringList{"herba o'", "HERBA O'BRIEN (W"}
            << QStringList{"Herba O'Brien (Wild)", "Herba O'Brien (Wild)"};
    }
    void typeAhead() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, selected);
        inquherb& w = start();
        QStringList seen;
        for (const QString& t : typed) {
            // One window takes all the texts in turn, so each search starts from the selection the
            // one before it left.
            w.Text1->setText(t);
            // The fetched variable of the same name hides the helper, hence the leading colons.
            seen << ::selected(w.List1);
        }
        QCOMPARE(seen, selected);
        // Typing moves the selection only; the labels wait for Enter, a button or a click on a
        // herb.
        QCOMPARE(shown(w), (QStringList{"", "", "", ""}));
    }

    void typingIntoTheSearchBox() {
        inquherb& w = start();
        w.Text1->setFocus();
        // Real key presses, so the search runs after each letter and not once for the whole text
        // as with setText().
        QTest::keyClicks(w.Text1, "RADIX GINSENG");
        QCOMPARE(selected(w.List1), QString("Radix Ginseng"));
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QCOMPARE(shown(w), (QStringList{"Radix Ginseng", "Ren Shen", "Tonifies original qi, calms the mind", "3-9g"}));
        // Enter with a partial name shows nothing.
        w.Text1->clear();
        QTest::keyClicks(w.Text1, "Radix");
        QTest::keyClick(w.Text1, Qt::Key_Return);
        // The type-ahead has moved on to Radix Astragali, but the labels still hold Radix Ginseng
        // from before: Enter goes by the whole text typed, not by the selected item.
        QCOMPARE(selected(w.List1), QString("Radix Astragali"));
        QCOMPARE(shown(w), (QStringList{"Radix Ginseng", "Ren Shen", "Tonifies original qi, calms the mind", "3-9g"}));
        QVERIFY(ui->messages.empty());
    }

    // Names with accents, ß and Greek letters in any letter case: the type-ahead selects the
    // name, Enter with the whole name shows the herb.
    void namesInOtherLetters_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("latin");
        // The capital form of ß is SS, so the typed text is one letter longer than the name.
        // Comparing letter by letter, or by the length of the typed text, would miss it.
        QTest::newRow("ß typed as SS") << "0"
                                       << "RADIX STRAUSSWURZ"
                                       << "Radix Straußwurz"
                                       << "Radix Straußwurz";
        QTest::newRow("accents in capitals") << "0"
                                             << "HERBA MÉNIÈRE"
                                             << "Herba Ménière"
                                             << "Herba Ménière";
        // The capital Σ stands for both σ and the final ς, so lowering the typed text alone need
        // not give the name's last letter.
        QTest::newRow("Greek in capitals, final sigma") << "0"
                                                        << "ΚΡΌΚΟΣ"
                                                        << "Κρόκος"
                                                        << "Κρόκος";
        // The lists are in Pin Yin here, so the name found and the Latin name in the first label
        // differ.
        QTest::newRow("accented Pin Yin in capitals") << "1"
                                                      << "DÀ HUÁNG"
                                                      << "Dà Huáng"
                                                      << "Radix Rhei";
    }
    void namesInOtherLetters() {
        QFETCH(QString, herbName);
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        QFETCH(QString, latin);
        // The extra herbs are added for this test only; the lists other tests expect in full stay
        // as they are.
        inquherb& w = start(herbName, kKeywords, Herbs + OtherLetters);
        w.Text1->setFocus();
        w.Text1->setText(typed);
        QCOMPARE(selected(w.List1), listed);
        QTest::keyClick(w.Text1, Qt::Key_Return);
        QCOMPARE(shown(w).value(0), latin);
        QVERIFY(ui->messages.empty());
    }

    void show_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("by Latin name") << "0"
                                       << "Poria" << QStringList{"Poria", "Fu Ling", "Drains dampness, CALMS THE MIND", "9-15g"};
        // A herb found by its Pin Yin name still has its Latin name in the first label.
        QTest::newRow("by Pin Yin name") << "1"
                                         << "Huang Qi"
                                         << QStringList{"Radix Astragali", "Huang Qi", "Tonifies qi and raises yang", "9-30g"};
        QTest::newRow("apostrophe and brackets, Latin")
            << "0"
            << "Herba O'Brien (Wild)"
            << QStringList{"Herba O'Brien (Wild)", "O'Bu Cao", "Clears heat, dries dampness", "3-6g"};
        QTest::newRow("apostrophe, Pin Yin")
            << "1"
            << "O'Bu Cao" << QStringList{"Herba O'Brien (Wild)", "O'Bu Cao", "Clears heat, dries dampness", "3-6g"};
        // A Null function or range must show as an empty label, and must not stop the two names
        // from being shown.
        QTest::newRow("Null function and range") << "0"
                                                 << "Cortex Nullus" << QStringList{"Cortex Nullus", "Wu Gong", "", ""};
    }
    void show() {
        QFETCH(QString, herbName);
        QFETCH(QString, name);
        QFETCH(QStringList, labels);
        inquherb& w = start(herbName);
        // Double-click puts the name into the search box and shows the herb.
        QListWidgetItem* item = w.List1->findItems(name, Qt::MatchExactly).value(0);
        QVERIFY(item);
        w.List1->setCurrentItem(item);
        // The signal is emitted by hand, so no mouse event or item position is involved.
        emit w.List1->itemDoubleClicked(item);
        QCOMPARE(w.Text1->text(), name);
        QCOMPARE(shown(w), labels);
        QVERIFY(ui->messages.empty());
    }

    // A show that fails ends with its own report; the labels it had emptied stay empty.
    void aFailingShowReportsInItsOwnWords() {
        inquherb& w = start();
        w.Text1->setText("Poria");
        // This first show has to work, so that the labels hold a herb which the failing one can be
        // seen to empty.
        emit w.Command2->Click();
        QCOMPARE(w.Label11->text(), QString("Poria"));
        // The table goes while the window is open; its list is already filled, and only the next
        // query runs into the gap.
        DataHandles.KnowledgeDb->db().execScript("DROP TABLE zymc;");
        emit w.Command2->Click();
        QCOMPARE(ui->messages.size(), size_t(1));
        // Only the beginning and the end are compared, which leaves the error number between them
        // open.
        QVERIFY2(ui->messages[0].text.startsWith("Fehler #  ") &&
                     ui->messages[0].text.endsWith(
                         " wurde ausgelöst durch SQLite\rbasicdat.MDB is damaged: its table zymc is missing."),
                 qPrintable(ui->messages[0].text));
        QCOMPARE(ui->messages[0].style, 0);
        QCOMPARE(shown(w), (QStringList{"", "", "", ""}));
        // The two texts are also checked on their own, with made-up values, since their wording
        // differs and is compared letter for letter.
        QCOMPARE(ShowHerbErrorText(5, "Orvane", "x"), QString("Fehler #  5 wurde ausgelöst durch Orvane\rx"));
        QCOMPARE(TypeAheadErrorText(5, "Orvane", "x"), QString("eroor #  5 by Orvane\rx"));
    }

    // --- Finding herbs by function ------------------------------------------------------------

    // Each keyword of the sample finds the sample herbs whose function holds it, in table order.
    void everySampleKeywordOverTheSampleHerbs() {
        TempProgramFolder::Options o;
        o.sampleKnowledgeBase = true;
        folder = std::make_unique<TempProgramFolder>(o);
        // This test builds its folder by hand, because it needs the program's own keyword file and
        // the sample database instead of the small fixture. All of it must be in place before the
        // window opens.
        QVERIFY(QFile::copy(programFolderSource() + "/content/hfunc.txt", folder->file("hfunc.txt")));
        AppSettings.AppDir = folder->path();
        AppSettings.HerbNameMode = "0";
        DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
        DataHandles.KnowledgeDb->open(folder->file("basicdat.MDB"), QString());
        RegisterHerbWindows();
        ui = std::make_unique<FakeUi>();
        inquherb& w = forms::get<inquherb>();
        w.Show(0);
        // This count and the 37 keywords below belong to the sample data and have to change with
        // it.
        QCOMPARE(w.List1->count(), 123);
        // The keyword file is read when the second tab comes up, so the combo box is looked at
        // only after this.
        w.SSTab1->setCurrentIndex(1);
        QVERIFY(ui->messages.empty());
        const QStringList keywords = itemTexts(w.Combo1);
        QCOMPARE(keywords.size(), 37);
        QVERIFY(keywords.contains("Clears heat, dries dampness"));
        QCOMPARE(keywords.first(), QString("Calms the liver"));
        QCOMPARE(keywords.last(), QString("Warms the middle"));
        for (const QString& k : keywords) {
            choose(w.Combo1, k);
            QStringList expected;
            // The expected herbs come from a separate query: column "2" is the Latin name, "3" the
            // function, and instr() over lowered texts finds the keyword anywhere in it. The
            // keyword is bound as ?1, so commas and quotes in it need no care.
            for (const auto& r : DataHandles.KnowledgeDb->db().rows(
                     R"(SELECT "2" FROM zymc WHERE instr(lower("3"), lower(?1)) > 0 ORDER BY rowid)", {k}))
                expected << r[0].toString();
            // Without this check a keyword that finds nothing would pass, as two empty lists are
            // equal.
            QVERIFY2(!expected.isEmpty(), qPrintable(k));
            QCOMPARE(itemTexts(w.List2), expected);
        }
        // A herb found by function is shown on the first tab.
        choose(w.Combo1, "Tonifies qi");
        click(w.List2, w.List2->item(0)->text());
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        // The two agree only because the lists are in Latin here; in Pin Yin the search box would
        // hold the other name.
        QCOMPARE(w.Label11->text(), w.Text1->text());
        QVERIFY(!w.Label3->text().isEmpty());
    }

    void keywordSearch_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QStringList>("herbs");
        // The keyword stands in capitals at the end of Poria's function and in small letters in
        // that of Radix Ginseng. Both are found, and Radix Ginseng comes first because List2 keeps
        // the table's order and is not sorted.
        QTest::newRow("any case, anywhere, table order")
            << "0"
            << "Calms the mind" << QStringList{"Radix Ginseng", "Poria"};
        QTest::newRow("in Pin Yin") << "1"
                                    << "Calms the mind" << QStringList{"Ren Shen", "Fu Ling"};
        // The quotes in the file keep the comma inside the keyword; split there, it would give two
        // entries.
        QTest::newRow("a quoted keyword holding a comma")
            << "0"
            << "Clears heat, dries dampness" << QStringList{"Herba O'Brien (Wild)"};
        QTest::newRow("the beginning of a word") << "0"
                                                 << "Tonifies" << QStringList{"Radix Ginseng", "Radix Astragali"};
        QTest::newRow("found nowhere") << "0"
                                       << "Soothes the liver" << QStringList{};
    }
    void keywordSearch() {
        QFETCH(QString, herbName);
        QFETCH(QString, keyword);
        QFETCH(QStringList, herbs);
        inquherb& w = start(herbName);
        w.SSTab1->setCurrentIndex(1);
        QCOMPARE(itemTexts(w.Combo1),
                 (QStringList{"Calms the mind", "Clears heat, dries dampness", "Soothes the liver", "Tonifies"}));
        QCOMPARE(w.HerbKeywordCount, 4);
        // The file's header stays in element 0 but is neither counted nor offered, so five entries
        // in the file give a count of 4.
        QCOMPARE(w.HerbKeywords[0], QString("Functions of herbs"));
        choose(w.Combo1, keyword);
        QCOMPARE(itemTexts(w.List2), herbs);
        QVERIFY(ui->messages.empty());
    }

    // Typing a keyword into the closed list picks it, blanks and commas included.
    void typingAKeyword() {
        inquherb& w = start();
        w.SSTab1->setCurrentIndex(1);
        w.Combo1->setFocus();
        // A plain QComboBox that is not editable opens its list when the space bar is pressed.
        // Here the blank has to count as part of the keyword, or the search would break off after
        // "clears".
        QTest::keyClicks(w.Combo1, "clears heat, d");
        QVERIFY(!w.Combo1->view()->isVisible());
        QCOMPARE(w.Combo1->currentText(), QString("Clears heat, dries dampness"));
        // The herbs are found as soon as the keyword is picked, without Enter.
        QCOMPARE(itemTexts(w.List2), QStringList{"Herba O'Brien (Wild)"});
        QVERIFY(ui->messages.empty());
    }

    void aHerbFoundByFunctionIsShown() {
        inquherb& w = start();
        w.SSTab1->setCurrentIndex(1);
        choose(w.Combo1, "Clears heat, dries dampness");
        // One click in List2 does it all: it turns to the first tab, fills the search box, selects
        // the name in List1, shows the herb and leaves the focus in the search box.
        click(w.List2, "Herba O'Brien (Wild)");
        QCOMPARE(w.SSTab1->currentIndex(), 0);
        QCOMPARE(w.Text1->text(), QString("Herba O'Brien (Wild)"));
        QCOMPARE(selected(w.List1), QString("Herba O'Brien (Wild)"));
        QCOMPARE(shown(w),
                 (QStringList{"Herba O'Brien (Wild)", "O'Bu Cao", "Clears heat, dries dampness", "3-6g"}));
        QVERIFY(w.Text1->hasFocus());
    }

    void keywordFiles_data() {
        QTest::addColumn<QByteArray>("file"); // a null array: no file
        QTest::addColumn<QStringList>("keywords");
        QTest::addColumn<QString>("message");
        // The %1 stands for the file's path, which keywordFiles() fills in, since the folder does
        // not exist yet when this table is built.
        QTest::newRow("missing") << QByteArray() << QStringList{}
                                 << "The functions can not be offered: the file hfunc.txt is missing or can not "
                                    "be read.\rFile not found: %1";
        // An empty file, or one with only its header, offers no keywords but is no error, unlike a
        // missing one.
        QTest::newRow("empty") << QByteArray("") << QStringList{} << "";
        QTest::newRow("only its header") << QByteArray("Functions of herbs\n") << QStringList{} << "";
        // The header is the first item and not the first line: Tonifies and the quoted keyword
        // follow it on the same line and are still offered.
        QTest::newRow("items on one line, quoted, LF ends")
            << QByteArray("Functions, Tonifies,\"Clears heat, dries dampness\"\nCalms the mind\n")
            << QStringList{"Calms the mind", "Clears heat, dries dampness", "Tonifies"} << "";
        QTest::newRow("damaged: the keywords before the damaged line")
            << QByteArray("Functions\nTonifies\nCalms the mind\n\"Clears heat, dries\nDrains\n")
            << QStringList{"Calms the mind", "Tonifies"}
            << "The file hfunc.txt is damaged; only the functions before the damaged line are offered.\r"
               "%1, line 4: a quoted item is not closed";
        QByteArray fifty = "Functions\n", fiftyOne;
        QStringList kept;
        for (int i = 1; i <= 50; ++i) {
            // The numbers are padded to two digits so that sorting keeps them in counting order;
            // otherwise "Keyword 10" would come before "Keyword 2".
            fifty += QString("Keyword %1\n").arg(i, 2, 10, QChar('0')).toUtf8();
            kept << QString("Keyword %1").arg(i, 2, 10, QChar('0'));
        }
        // The header does not count towards the limit of 50, so this keyword is the first one too
        // many.
        fiftyOne = fifty + "Keyword 51\n";
        QTest::newRow("fifty keywords") << fifty << kept << "";
        QTest::newRow("fifty-one keywords: the first fifty")
            << fiftyOne << kept << "The file hfunc.txt holds more than 50 functions; only the first 50 are offered.";
    }
    void keywordFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, keywords);
        QFETCH(QString, message);
        inquherb& w = start("0", file);
        w.SSTab1->setCurrentIndex(1);
        QCOMPARE(itemTexts(w.Combo1), keywords);
        // The check comes first because QString::arg() prints a warning when the text has no place
        // for its argument.
        if (message.contains("%1")) message = message.arg(folder->file("hfunc.txt"));
        QCOMPARE(ui->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(ui->messages[0].style, 48);
        // The window stays usable.
        w.SSTab1->setCurrentIndex(0);
        w.Text1->setText("Poria");
        emit w.Command2->Click();
        QCOMPARE(w.Label2->text(), QString("Fu Ling"));
        // choose() would fail on an empty list. Where there are keywords, this returns to the
        // second tab, and the count below shows that the message is not given a second time.
        if (!keywords.isEmpty()) {
            w.SSTab1->setCurrentIndex(1);
            choose(w.Combo1, keywords.first());
        }
        QCOMPARE(ui->messages.size(), size_t(message.isEmpty() ? 0 : 1));
    }

    // --- The language switch ------------------------------------------------------------------

    void theLanguageSwitchEmptiesAndRefills() {
        inquherb& w = start();
        w.SSTab1->setCurrentIndex(1);
        choose(w.Combo1, "Calms the mind");
        // Besides showing Poria, this turns back to the first tab. Without that, choosing the
        // second tab after the switch would be no change, and QTabWidget would send no signal to
        // read the file again.
        click(w.List2, "Poria");
        QCOMPARE(w.Label2->text(), QString("Fu Ling"));
        // The keyword file changes meanwhile; it is read again after the switch.
        folder->writeFile("hfunc.txt", "Functions\nDries dampness\n");
        emit w.Command3->Click();
        QCOMPARE(w.Command3->Caption(), QString("&Latin"));
        QCOMPARE(itemTexts(w.List1), (QStringList{"Ban Xia", "Fu Ling", "Huang Qi", "O'Bu Cao", "Ren Shen", "Wu Gong"}));
        QCOMPARE(shown(w), (QStringList{"", "", "", ""}));
        QVERIFY(w.Text1->text().isEmpty());
        QCOMPARE(w.List2->count(), 0);
        // The old keywords go at once, although the new ones are read only when their tab comes
        // up.
        QCOMPARE(w.Combo1->count(), 0);
        w.SSTab1->setCurrentIndex(1);
        QCOMPARE(itemTexts(w.Combo1), QStringList{"Dries dampness"});
        choose(w.Combo1, "Dries dampness");
        // The order is the table's again: sorted like List1, Ban Xia would stand first.
        QCOMPARE(itemTexts(w.List2), (QStringList{"O'Bu Cao", "Ban Xia"}));
        click(w.List2, "Ban Xia");
        QCOMPARE(shown(w), (QStringList{"Rhizoma Pinelliae", "Ban Xia", "Dries dampness, transforms phlegm", "3-9g"}));
        emit w.Command3->Click();
        QCOMPARE(w.Command3->Caption(), QString("&Pin Yin"));
        QCOMPARE(w.List1->item(0)->text(), QString("Cortex Nullus"));
        // This button closes the window just as Command1 does, so w is gone after it.
        emit w.chameleonButton1->Click();
        QVERIFY(!forms::isLoaded<inquherb>());
        QVERIFY(ui->messages.empty());
    }
};

// The tests use widgets, so the QApplication that QTEST_MAIN sets up is needed. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestHerbLookup)
#include "test_herb_lookup.moc"
