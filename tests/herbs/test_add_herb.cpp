// Adding a herb: the window, its limits, the refusals of an incomplete entry (a box of blanks is
// empty) and of a name in use in any letter case (accents, ß, Greek), names stored trimmed, the
// codes of new herbs, names with apostrophes and brackets, the question after each herb, and a
// failing store that adds nothing.
#include "controls/chameleonButton.h"
#include "herb_data_fixture.h"
#include "herbs/HerbDate.h"
#include "shared/common.h"
#include "shared/knowledge_names.h"
#include "shell/Acup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace HerbDataFixture;

namespace {
// Takes the texts in the order Latin name, function, range, Pin Yin name, which is also the order
// of columns 2 to 5 in zymc. A list shorter than four leaves the remaining boxes empty, since
// value(i) past the end gives an empty string.
void fill(HerbDate& f, const QStringList& texts) {
    QLineEdit* boxes[] = {f.Text1, f.Text2, f.Text3, f.Text4};
    for (int i = 0; i < 4; ++i)
        boxes[i]->setText(texts.value(i));
}
// Reads the boxes in the order fill() writes them, so the result can be compared directly with the
// list that was filled in.
QStringList texts(const HerbDate& f) {
    return {f.Text1->text(), f.Text2->text(), f.Text3->text(), f.Text4->text()};
}
// The false argument searches by Latin name; true searches by Pin Yin name. A herb that isn't
// found gives the code of a default row, so a comparison fails with a readable message instead of
// dereferencing an empty optional.
QString codeOf(const QString& latin) {
    return HerbNamed(*DataHandles.KnowledgeDb, latin, false).value_or(KnowledgeBase::HerbRow{}).code;
}
} // namespace

// Each test builds its own program folder and FakeUi, through start() or startMainWindow(), and
// drives the window by filling its boxes and emitting the button's Click. Results are read from
// three places: the messages FakeUi recorded, the boxes, and the rows of zymc.
class TestAddHerb : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Must exist before a window can show a message: it records the texts and styles and supplies
    // the queued answers.
    std::unique_ptr<FakeUi> ui;

    // The order matters: the knowledge base is opened and the windows are registered before
    // HerbDate is fetched, and FakeUi stands ready before it is shown. Passing sql replaces all
    // the default rows, diseases included. The returned reference is used for reading boxes only
    // while the window is still loaded.
    HerbDate& start(const QString& sql = Herbs) {
        folder = open(sql);
        ui = std::make_unique<FakeUi>();
        HerbDate& f = forms::get<HerbDate>();
        f.Show(0);
        // Qt gives keyboard focus only within the active window, so the hasFocus() checks depend
        // on this.
        QApplication::setActiveWindow(&f);
        return f;
    }

  private slots:
    // Qt Test runs this after every test and every data row, failed ones too. Windows and program
    // state go first, while FakeUi is still there; the folder goes last because the open database
    // file lies in it.
    void cleanup() {
        closeAll();
        ui.reset();
        folder.reset();
    }

    void openedFromTheOptionMenu() {
        ui = std::make_unique<FakeUi>();
        folder = startMainWindow();
        Acup& a = Acup::instance();
        QVERIFY(a.item("Ah")->isEnabled());
        QStringList shown;
        // The handler runs while the modal window is up, so it has to be registered before the
        // menu item is triggered. It only collects the captions; they are compared after the
        // window has closed.
        ui->onModal("HerbDate", [&](Form& w) {
            auto& f = static_cast<HerbDate&>(w);
            shown << f.caption() << f.Frame1->title() << f.Label5->text() << f.Label6->text() << f.Label1->text()
                  << f.Label2->text() << f.Command1->Caption() << f.Command2->Caption();
            fill(f, {"Flos Lonicerae", "Clears heat", "6-15g", "Jin Yin Hua"});
            emit f.Command1->Click();
        });
        // Answers the question that follows a stored herb; No is what closes the window.
        ui->answers = {vbNo};
        a.item("Ah")->trigger();
        QCOMPARE(ui->modalShown, QStringList{"HerbDate"});
        QCOMPARE(shown, (QStringList{"Add Herb to Database", "Input all information of this herb", "Latin Name",
                                     "Function", "Dosage range", "Pin Yin Name", "OK", "Cancel"}));
        QCOMPARE(ui->texts(), QStringList{HerbDateMessages::Another});
        QCOMPARE(ui->messages[0].style, 36);
        QVERIFY(!forms::isLoaded<HerbDate>());
        // The fixture codes H1 to H6 have no #, so the first herb added gets #0. herbRows() sorts
        // by rowid, which puts the newest row last.
        QCOMPARE(herbRows().last(), QString("#0|Flos Lonicerae|Clears heat|6-15g|Jin Yin Hua"));
    }

    // --- Refusals -----------------------------------------------------------------------------

    void refusals_data() {
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QString>("message");
        const QString all = HerbDateMessages::InputAll;
        QTest::newRow("no Latin name") << QStringList{"", "Clears heat", "6-15g", "Jin Yin Hua"} << all;
        QTest::newRow("no function") << QStringList{"Flos Lonicerae", "", "6-15g", "Jin Yin Hua"} << all;
        QTest::newRow("no range") << QStringList{"Flos Lonicerae", "Clears heat", "", "Jin Yin Hua"} << all;
        QTest::newRow("no Pin Yin name") << QStringList{"Flos Lonicerae", "Clears heat", "6-15g", ""} << all;
        QTest::newRow("nothing") << QStringList{"", "", "", ""} << all;
        // Blanks and tabs are discounted before the test for emptiness, so this entry gets the
        // same message as an empty box.
        QTest::newRow("a Latin name of blanks and tabs")
            << QStringList{" \t ", "Clears heat", "6-15g", "Jin Yin Hua"} << all;
        QTest::newRow("a function of blanks")
            << QStringList{"Flos Lonicerae", "   ", "6-15g", "Jin Yin Hua"} << all;
        QTest::newRow("a range of a tab")
            << QStringList{"Flos Lonicerae", "Clears heat", "\t", "Jin Yin Hua"} << all;
        QTest::newRow("a Pin Yin name of blanks")
            << QStringList{"Flos Lonicerae", "Clears heat", "6-15g", "  "} << all;
        QTest::newRow("Latin name in use")
            << QStringList{"Poria", "Drains", "9g", "Bai Fu Ling"} << HerbDateMessages::LatinTaken;
        QTest::newRow("Latin name in use, other case")
            << QStringList{"RADIX ginseng", "Tonifies", "9g", "Hong Shen"} << HerbDateMessages::LatinTaken;
        QTest::newRow("Latin name in use, blanks and a tab around")
            << QStringList{"  Poria\t", "Drains", "9g", "Bai Fu Ling"} << HerbDateMessages::LatinTaken;
        // This row and the next two meet herbs from OtherLetters. SQLite's built-in
        // case-insensitive comparison covers ASCII letters only, so they would slip through if the
        // check relied on it.
        QTest::newRow("accented Latin name in capitals")
            << QStringList{"HERBA MÉNIÈRE", "Calms", "3g", "Xin Ming"} << HerbDateMessages::LatinTaken;
        // Lower-casing both names isn't enough here: one keeps ß while the other has ss. They are
        // equal only under full case folding.
        QTest::newRow("ß written SS")
            << QStringList{"RADIX STRAUSSWURZ", "Moves", "3g", "Xin Da"} << HerbDateMessages::LatinTaken;
        // The stored name ends in ς and the entry in Σ, whose usual small form is σ, so both small
        // sigmas have to count as one letter.
        QTest::newRow("Greek in capitals, final sigma")
            << QStringList{"ΚΡΌΚΟΣ", "Moves", "1g", "Xin Zang"} << HerbDateMessages::LatinTaken;
        // The Latin name is new, so the entry passes that check and is stopped by the Pin Yin name
        // of H1.
        QTest::newRow("Pin Yin name in use, other case")
            << QStringList{"Radix Ginseng Rubra", "Tonifies", "9g", "REN shen"} << HerbDateMessages::PinYinTaken;
        QTest::newRow("accented Pin Yin name in capitals")
            << QStringList{"Radix Rhei Nova", "Purges", "3g", "DÀ HUÁNG"} << HerbDateMessages::PinYinTaken;
        // The entry clashes with H3 on both names. The Latin name decides, and a second message
        // would fail the test.
        QTest::newRow("both names in use: the Latin message only")
            << QStringList{"poria", "Drains", "9g", "fu ling"} << HerbDateMessages::LatinTaken;
        QTest::newRow("apostrophe and brackets in use, other case")
            << QStringList{"HERBA O'BRIEN (WILD)", "Clears", "3g", "Xin Cao"} << HerbDateMessages::LatinTaken;
        QTest::newRow("apostrophe Pin Yin name in use")
            << QStringList{"Herba Nova", "Clears", "3g", "o'bu cao"} << HerbDateMessages::PinYinTaken;
    }
    void refusals() {
        QFETCH(QStringList, entry);
        QFETCH(QString, message);
        HerbDate& f = start(Herbs + OtherLetters);
        const QStringList before = herbRows();
        fill(f, entry);
        emit f.Command1->Click();
        // Comparing the whole list also proves that exactly one message came, and that the
        // question about another herb did not.
        QCOMPARE(ui->texts(), QStringList{message});
        QCOMPARE(ui->messages[0].style, 64);
        QCOMPARE(herbRows(), before);
        // The entry stays for correction.
        QVERIFY(forms::isLoaded<HerbDate>());
        // The boxes keep the blanks and tabs as typed; trimming touches only what is checked and
        // stored.
        QCOMPARE(texts(f), entry);
    }

    // The names are stored without the blanks and tabs at their ends; the function and the range
    // as typed. An accent is no letter case: the name without it is another herb.
    void namesAreStoredTrimmed() {
        // Both names come close to herb N1, Herba Ménière with Mei Ni, yet neither equals it, so
        // the herb is accepted.
        HerbDate& f = start(Herbs + OtherLetters);
        ui->answers = {vbNo};
        fill(f, {" \tHerba Meniere  ", " Calms the ear ", "3-9g\t", "  Mei Ni Xin\t"});
        emit f.Command1->Click();
        QCOMPARE(ui->texts(), QStringList{HerbDateMessages::Another});
        QCOMPARE(herbRows().last(), QString("#0|Herba Meniere| Calms the ear |3-9g\t|Mei Ni Xin"));
    }

    // --- Codes --------------------------------------------------------------------------------

    void codes_data() {
        QTest::addColumn<QString>("codes"); // of the rows in table order
        QTest::addColumn<QString>("code");
        QTest::newRow("an empty table") << "" << "#0";
        QTest::newRow("only delivered herbs") << "H1,H2" << "#0";
        QTest::newRow("#41 in use") << "H1,#40,#41" << "#42";
        // Numbers are compared by value. As text #9 sorts after #10, and the next code would be
        // #10, which is already taken.
        QTest::newRow("a last row without # while #9 and #10 exist") << "#9,#10,H7" << "#11";
        QTest::newRow("the highest not last") << "#10,#2,#7" << "#11";
        // #007 counts as 7, and the new code is written without padding: #8.
        QTest::newRow("leading zeros and letters") << "#007,#3x" << "#8";
        // A bare # takes part as number 0, so the next is #1, unlike a table with no # code at
        // all, which starts at #0.
        QTest::newRow("# without digits counts 0") << "#,H1" << "#1";
        // Twenty nines exceed the largest unsigned 64-bit number, so the increment must carry
        // through the digits into a twenty-first place rather than use a machine integer.
        QTest::newRow("a number past 64 bits") << "#99999999999999999999" << "#100000000000000000000";
    }
    void codes() {
        QFETCH(QString, codes);
        QFETCH(QString, code);
        QString sql;
        int n = 0;
        // SkipEmptyParts turns the empty string into no rows at all; otherwise a herb with an
        // empty code would be inserted. The counter keeps the names distinct: L1 with P1, L2 with
        // P2.
        for (const QString& c : codes.split(',', Qt::SkipEmptyParts))
            sql += QString(R"(INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES ('%1', 'L%2', 'f', 'r', 'P%2');)")
                       .arg(c)
                       .arg(++n);
        HerbDate& f = start(sql);
        ui->answers = {vbNo};
        fill(f, {"Flos Lonicerae", "Clears heat", "6-15g", "Jin Yin Hua"});
        emit f.Command1->Click();
        QCOMPARE(codeOf("Flos Lonicerae"), code);
        // The same codes given straight to NextHerbCode must yield what the window stored.
        QCOMPARE(NextHerbCode(codes.split(',', Qt::SkipEmptyParts)), code);
    }

    // The code column takes no code twice, whatever writes to it.
    void codesAreUniqueInTheTable() {
        start();
        // Bypasses the window. The names X and Y are free, so only h1 against the stored H1 can
        // make the insert fail: codes that differ just in letter case count as equal.
        QVERIFY_THROWS_EXCEPTION(
            AppError, DataHandles.KnowledgeDb->db().execute(
                          R"(INSERT INTO zymc ("1", "2", "3", "4", "5") VALUES ('h1', 'X', 'f', 'r', 'Y'))"));
    }

    // --- Several herbs ------------------------------------------------------------------------

    void yesTakesAnotherHerb() {
        HerbDate& f = start();
        // Used up in order: Yes after the first herb empties the boxes and keeps the window, No
        // after the second closes it.
        ui->answers = {vbYes, vbNo};
        fill(f, {"Herba Menthae (Haplocalycis)", "Disperses wind-heat", "3-6g", "Bo He"});
        emit f.Command1->Click();
        QCOMPARE(texts(f), (QStringList{"", "", "", ""}));
        QVERIFY(forms::isLoaded<HerbDate>());
        QVERIFY(f.Text1->hasFocus());
        fill(f, {"Radix O'Connor", "Moves qi", "3-9g", "O'Cong Gen"});
        emit f.Command1->Click();
        QVERIFY(!forms::isLoaded<HerbDate>());
        QCOMPARE(ui->texts(), (QStringList{HerbDateMessages::Another, HerbDateMessages::Another}));
        // mid(6) skips the six fixture herbs. The second herb gets #1 because #0 is in the table
        // by then.
        QCOMPARE(herbRows().mid(6), (QStringList{"#0|Herba Menthae (Haplocalycis)|Disperses wind-heat|3-6g|Bo He",
                                                 "#1|Radix O'Connor|Moves qi|3-9g|O'Cong Gen"}));
        // Both are found by their names in any case.
        QCOMPARE(HerbNamed(*DataHandles.KnowledgeDb, "radix o'connor", false)->pinYin, QString("O'Cong Gen"));
        QCOMPARE(HerbNamed(*DataHandles.KnowledgeDb, "BO HE", true)->latin,
                 QString("Herba Menthae (Haplocalycis)"));
    }

    void cancelWritesNothing() {
        HerbDate& f = start();
        const QStringList before = herbRows();
        fill(f, {"Flos Lonicerae", "Clears heat", "6-15g", "Jin Yin Hua"});
        emit f.Command2->Click();
        QVERIFY(!forms::isLoaded<HerbDate>());
        // Cancelling asks nothing, even with all four boxes filled.
        QVERIFY(ui->messages.empty());
        QCOMPARE(herbRows(), before);
    }

    // A store that fails while adding ends in the error report; no part of the herb is kept and
    // the entry stays.
    void aFailingStoreAddsNothing() {
        HerbDate& f = start();
        // The trigger stops inserts only. Reading zymc still works, so the name checks pass and
        // the failure comes at the moment of storing.
        DataHandles.KnowledgeDb->db().execScript(
            "CREATE TRIGGER fail BEFORE INSERT ON zymc BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
        const QStringList before = herbRows();
        const QStringList entry{"Flos Lonicerae", "Clears heat", "6-15g", "Jin Yin Hua"};
        fill(f, entry);
        emit f.Command1->Click();
        // One message means the error report alone, without the question that follows a stored
        // herb.
        QCOMPARE(ui->messages.size(), size_t(1));
        QVERIFY2(ui->messages[0].text.startsWith("Error # ") && ui->messages[0].text.contains("disk full"),
                 qPrintable(ui->messages[0].text));
        QCOMPARE(herbRows(), before);
        QCOMPARE(texts(f), entry);
        DataHandles.KnowledgeDb->db().execScript("DROP TRIGGER fail;");
        ui->answers = {vbNo};
        emit f.Command1->Click();
        // The retry uses the entry still in the boxes, and #0 shows that the failed attempt used
        // up no code.
        QCOMPARE(codeOf("Flos Lonicerae"), QString("#0"));
    }

    // --- Length limits ------------------------------------------------------------------------

    void lengthLimits_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("limit");
        QTest::newRow("Latin name") << 1 << 100;
        QTest::newRow("function") << 2 << 200;
        QTest::newRow("range") << 3 << 20;
        QTest::newRow("Pin Yin name") << 4 << 50;
    }
    void lengthLimits() {
        QFETCH(int, box);
        QFETCH(int, limit);
        HerbDate& f = start();
        // The null entry at index 0 makes the box numbers 1 to 4 usable as indexes; boxes[box + 1]
        // is then the next box, except after box 4, where the OK button follows.
        QLineEdit* boxes[] = {nullptr, f.Text1, f.Text2, f.Text3, f.Text4};
        QLineEdit* e = boxes[box];
        const QString message = QString("Input text too long. The maximum bytes is %1.").arg(limit);
        e->setFocus();
        // Set to one below the limit, so the first typed key just fits and the second is one too
        // many. For the range box: 19 letters, b makes 20, c is refused.
        e->setText(QString(limit - 1, 'a'));
        QTest::keyClick(e, Qt::Key_B);
        QCOMPARE(e->text().size(), limit);
        QVERIFY(ui->messages.empty());
        QTest::keyClick(e, Qt::Key_C);
        QCOMPARE(e->text(), QString(limit - 1, 'a') + 'b');
        QCOMPARE(ui->texts(), QStringList{message});
        QCOMPARE(ui->messages[0].style, 64);
        // Enter at exactly the limit moves on.
        QTest::keyClick(e, Qt::Key_Return);
        QVERIFY(!e->hasFocus());
        QVERIFY(box == 4 ? f.Command1->hasFocus() : boxes[box + 1]->hasFocus());
        // Pasting past the limit is refused whole, with the same message.
        e->setFocus();
        // Frees one place, so x alone would fit. The unchanged text afterwards shows that a paste
        // is not cut to length.
        QTest::keyClick(e, Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText("xy");
        QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        QCOMPARE(e->text(), QString(limit - 1, 'a'));
        QCOMPARE(ui->texts(), (QStringList{message, message}));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAddHerb)
#include "test_add_herb.moc"
