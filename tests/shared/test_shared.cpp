// Shared state and the conventions every window uses.
#include "platform/forms/form.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "shared/program_state.h"
#include "shared/settings_files.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "support/test_support.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <random>

// Tests the helpers that the program's windows share: resetting the case state, settings files,
// key limits in text boxes, typed search in lists, folded names, typed dates, reading order, list
// items and window placing. Most tests are table-driven: a slot ending in _data fills rows, and
// the slot of the same name runs once per row and fetches its columns. The tests work on real
// global state such as the current case, the settings folder, the default locale and the keyboard
// interval, so cleanup resets the program after each run, and tests that change the locale,
// interval or main frame put it back themselves. Several compare a helper with an independent
// reference over random texts from a fixed seed. Box and InsideMain are small windows, fetched
// through forms::get, for the tests that need a form.
class Box : public Form {
    Q_OBJECT
  public:
    // The two edits are children of the form, so they are deleted with it. Qt's default tab order
    // is the order of creation, so edit must be made before next: enterMovesFocusOn expects focus
    // to go from the first to the second.
    Box() : Form(QStringLiteral("Box")) {
        edit = new QLineEdit(this);
        next = new QLineEdit(this);
    }
    QLineEdit* edit;
    QLineEdit* next;
};

// A window of the MDI child kind, which centreForm needs in order to reach the placing relative to
// the main window. Its size is fixed so that the position worked out from its frame stays
// predictable.
class InsideMain : public Form {
    Q_OBJECT
  public:
    InsideMain() : Form(QStringLiteral("InsideMain"), Kind::MdiChild) { setFixedSize(300, 200); }
};

class TestShared : public QObject {
    Q_OBJECT
  private slots:
    // Qt Test calls this after each test function, and after each data row of a table-driven one,
    // whether it passed or failed, so a row does not start from the globals its predecessor
    // filled.
    void cleanup() { resetProgram(); }

    // Gives every field it checks a value other than its cleared one, calls ClearCaseState once,
    // then checks two groups: fields that must be cleared and fields that must survive. A field
    // added to the clearing needs a value here first, or its check would pass without proving
    // anything.
    void clearCaseStateSetsExactlyItsMembers() {
        auto& c = CurrentCase;
        auto& p = CurrentPrescription;
        auto& x = ExpertState;
        c.CurCaseId = "100007";
        c.CurFirstName = "Ann";
        c.CurBirthDate = "1970-01-01";
        c.CurDiseaseName = "Headache";
        c.CurDiseaseNo = 12;
        c.IsFollowUpVisit = 1;
        c.EditExistingPatient = 1;
        c.CurDiagDate = "2026-12-01";
        c.CurPmark = "3";
        c.CurAgent = 5;
        p.CurEarPoints = "MA-SC";
        p.DiseaseEarPoints = "MA-SC";
        p.CurBodyPoints = "LI4";
        p.CurDosages = "10,6";
        p.ChosenEarPointCount = 4;
        p.HerbPrescriptionAccepted = 1;
        // The arrays are used from index 1. Filling all 40 slots of both lets the checks below
        // tell apart how far each is cleared: the ear points only up to 20, the dosages up to 40.
        for (int i = 1; i <= 40; ++i) {
            p.PrescriptionEarPoints[i] = QStringLiteral("E%1").arg(i);
            p.PrescriptionDosages[i] = i;
        }
        // Slot 60 matches the count of 60, so the clearing is checked at the far end of the points
        // in use and not just at the start.
        p.PrescriptionPoints[60] = "ST36";
        p.PrescriptionPointCount = 60;
        x.SymptomCodeList = QStringList{"s0"};
        x.SyndromeNameList = QStringList{"kept"};
        x.ListItemCount = 9;
        AppSettings.EnteredPassword = "secret";
        AppSettings.HerbNameMode = "1";
        WindowSelectors.CurrentPointCode = "LI4";
        WindowSelectors.GraphPointCount = 3;
        WindowSelectors.ChartMode = 2;

        ClearCaseState();

        // The dosage text is reset to "0" and not to an empty text, unlike the other texts checked
        // here.
        QCOMPARE(p.CurDosages, QStringLiteral("0"));
        QVERIFY(c.CurCaseId.isEmpty() && c.CurFirstName.isEmpty() && c.CurBirthDate.isEmpty());
        QVERIFY(c.CurDiseaseName.isEmpty() && p.CurBodyPoints.isEmpty());
        // QCOMPARE wants both sides to be of one type, hence the casts: the fields are 16-bit
        // integers and a plain 0 is an int.
        QCOMPARE(c.CurDiseaseNo, qint16(0));
        QCOMPARE(c.IsFollowUpVisit, qint16(0));
        QCOMPARE(c.EditExistingPatient, qint16(0));
        QCOMPARE(c.CurAgent, qint16(0));
        QCOMPARE(p.PrescriptionPointCount, qint16(0));
        QVERIFY(p.PrescriptionPoints[60].isEmpty());
        QVERIFY(x.SymptomCodeList.isEmpty());
        QVERIFY(AppSettings.EnteredPassword.isEmpty());
        QVERIFY(WindowSelectors.CurrentPointCode.isEmpty());
        QCOMPARE(WindowSelectors.GraphPointCount, qint16(0));
        for (int i = 1; i <= 20; ++i)
            QVERIFY(p.PrescriptionEarPoints[i].isEmpty());
        // The upper half keeps its old texts: slot 20 is empty after the clearing while slot 21
        // still holds "E21". Extending the clearing to 40 would fail here.
        for (int i = 21; i <= 40; ++i)
            QCOMPARE(p.PrescriptionEarPoints[i], QStringLiteral("E%1").arg(i));
        for (int i = 1; i <= 40; ++i) {
            // The type has to be checked apart from the text, since toString() on an invalid
            // variant gives an empty text too and the next line alone could not tell them apart.
            QCOMPARE(p.PrescriptionDosages[i].typeId(), QMetaType::QString); // empty text, not empty variant
            QVERIFY(p.PrescriptionDosages[i].toString().isEmpty());
        }
        // Left alone:
        QCOMPARE(c.CurDiagDate, QStringLiteral("2026-12-01"));
        QCOMPARE(c.CurPmark, QStringLiteral("3"));
        QCOMPARE(p.CurEarPoints, QStringLiteral("MA-SC"));
        QCOMPARE(p.DiseaseEarPoints, QStringLiteral("MA-SC"));
        QCOMPARE(p.ChosenEarPointCount, qint16(4));
        QCOMPARE(p.HerbPrescriptionAccepted, qint16(1));
        QCOMPARE(x.SyndromeNameList, QStringList{"kept"});
        QCOMPARE(x.ListItemCount, qint16(9));
        QCOMPARE(AppSettings.HerbNameMode, QStringLiteral("1"));
        QCOMPARE(WindowSelectors.ChartMode, qint16(2));
    }

    // Each row gives a file's text, the number of fields asked for and the fields expected. Fields
    // may be split by commas or by line ends; what matters is that the count is reached, so "1,0"
    // with a count of 3 is an error while "1", "0" and "EUR" on three lines are not.
    void inputFields_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("fields"); // empty: the file cannot be read
        QTest::newRow("three fields CRLF") << "1,0,EUR\r\n" << 3 << QStringList{"1", "0", "EUR"};
        QTest::newRow("LF only") << "1,1,USD\n" << 3 << QStringList{"1", "1", "USD"};
        // Blanks around an unquoted field are dropped on both sides: the one after Euro goes as
        // well as the two before it.
        QTest::newRow("leading blanks skipped") << "1,  0,  Euro \r\n" << 3 << QStringList{"1", "0", "Euro"};
        QTest::newRow("quoted with comma") << "\"It's Important:a,b@Don't delete it\"\r\n"
                                           << 1 << QStringList{"It's Important:a,b@Don't delete it"};
        // The file holds 1,""," ""Fr"" ". The bare pair of quotes is a field that is present but
        // empty, a doubled quote inside quotes stands for one quote, and blanks inside the quotes
        // are kept.
        QTest::newRow("quoted blanks and doubled quotes") << "1,\"\",\" \"\"Fr\"\" \"\r\n"
                                                          << 3 << QStringList{"1", "", " \"Fr\" "};
        QTest::newRow("quoted over a line end") << "1,0,\"a\r\nb\"\r\n"
                                                << 3 << QStringList{"1", "0", "a\r\nb"};
        QTest::newRow("fields over lines") << "1\r\n0\r\nEUR\r\n" << 3 << QStringList{"1", "0", "EUR"};
        QTest::newRow("short line") << "1,0\r\n" << 3 << QStringList{};
        // Unquoted blanks at the end do not count as a field, so only two of the three are found
        // and reading fails. A quoted "" in that place would count, as the row with doubled quotes
        // shows for its second field.
        QTest::newRow("blanks for the last field") << "0,0,   \r\n" << 3 << QStringList{};
        QTest::newRow("quote never closed") << "1,0,\"EUR\r\n" << 3 << QStringList{};
        QTest::newRow("empty file") << "" << 1 << QStringList{};
    }
    void inputFields() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QStringList, fields);
        // An empty list marks a row that must throw. The early return is needed because the
        // comparison below would call the parser again, this time with nothing to catch its
        // exception.
        if (fields.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(SettingsFiles::Unreadable,
                                     SettingsFiles::parseFields(text, count, QStringLiteral("x.ini")));
            return;
        }
        QCOMPARE(SettingsFiles::parseFields(text, count, QStringLiteral("x.ini")), fields);
    }

    // Whatever a setting holds is written so that it reads back exactly; ordinary values are
    // written plain, as every earlier file has them.
    void settingsReadBackAsWritten_data() {
        // The file column pins the exact bytes, so a change of quoting that would still read back
        // correctly fails here too.
        QTest::addColumn<QStringList>("demo");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("ordinary") << QStringList{"1", "0", "EUR"} << QByteArray("1,0,EUR\r\n");
        // Blanks need the quotes: written plain, 0,0 and three blanks would read as two fields and
        // make the file unreadable, as the inputFields rows show.
        QTest::newRow("blanks only") << QStringList{"0", "0", "   "} << QByteArray("0,0,\"   \"\r\n");
        QTest::newRow("a tab") << QStringList{"0", "0", "\t"} << QByteArray("0,0,\"\t\"\r\n");
        QTest::newRow("leading and trailing blanks")
            << QStringList{"1", "0", " Swiss Fr "} << QByteArray("1,0,\" Swiss Fr \"\r\n");
        // A semicolon does not separate fields, so it is written without quotes, unlike the comma
        // in the next row.
        QTest::newRow("semicolon") << QStringList{"1", "0", ";"} << QByteArray("1,0,;\r\n");
        QTest::newRow("comma") << QStringList{"1", "0", "Fr,-"} << QByteArray("1,0,\"Fr,-\"\r\n");
        // Each quote inside the value is doubled and the whole is put in quotes, so "EUR" with its
        // own quotes ends up with three on either side.
        QTest::newRow("quotes") << QStringList{"1", "0", "\"EUR\""} << QByteArray("1,0,\"\"\"EUR\"\"\"\r\n");
        // The file is UTF-8: ü becomes the two bytes c3 bc and the euro sign the three bytes e2 82
        // ac. Accented letters alone do not call for quotes.
        QTest::newRow("accented") << QStringList{"1", "0", "Fr. ü €"}
                                  << QByteArray("1,0,Fr. \xc3\xbc \xe2\x82\xac\r\n");
        QTest::newRow("line break") << QStringList{"1", "0", "a\r\nb"} << QByteArray("1,0,\"a\r\nb\"\r\n");
        // An empty value is written as a pair of quotes, so that it still counts as a field when
        // read back.
        QTest::newRow("empty flags") << QStringList{"", "", "EUR"} << QByteArray("\"\",\"\",EUR\r\n");
    }
    void settingsReadBackAsWritten() {
        QFETCH(QStringList, demo);
        QFETCH(QByteArray, file);
        TempProgramFolder folder;
        // The settings functions find their files through AppDir, so it must point to the
        // temporary folder before the first write.
        AppSettings.AppDir = folder.path();
        SettingsFiles::writeDemo({demo[0], demo[1], demo[2]}, "the currency unit");
        QCOMPARE(folder.readFile("acudemo.ini"), file);
        const SettingsFiles::DemoSettings back = SettingsFiles::readDemo();
        // The extra parentheses keep the preprocessor from taking the commas inside the braces as
        // separators of the macro's arguments.
        QCOMPARE((QStringList{back.showSplash, back.noPassword, back.currencyUnit}), demo);
    }

    // The password is what stands between the first colon and the first @ after it. So a:b comes
    // back whole, since the label's own colon is the first, while ab@cd is cut to ab.
    void storedPassword_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "It's Important:lotus@Don't delete it"
                               << "lotus";
        QTest::newRow("empty") << "It's Important:@Don't delete it"
                               << "";
        QTest::newRow("colon inside") << "It's Important:a:b@Don't delete it"
                                      << "a:b";
        QTest::newRow("cut at @") << "It's Important:ab@cd@Don't delete it"
                                  << "ab";
    }
    void storedPassword() {
        QFETCH(QString, record);
        QFETCH(QString, password);
        QCOMPARE(SettingsFiles::storedPassword(record), password);
    }
    // A record without an @ has no end to its password and throws. passwordStorable keeps such
    // trouble out beforehand: it refuses an @, which would cut the password on reading, and a
    // double quote, while a colon and a blank are accepted.
    void malformedPasswordRecordThrows() {
        QVERIFY_THROWS_EXCEPTION(AppError, SettingsFiles::storedPassword(QStringLiteral("no at sign")));
        QVERIFY(!SettingsFiles::passwordStorable(QStringLiteral("a\"b")));
        QVERIFY(!SettingsFiles::passwordStorable(QStringLiteral("a@b")));
        QVERIFY(SettingsFiles::passwordStorable(QStringLiteral("a:b c")));
    }

    // Runs four writes in one folder: over an existing file, through a link, of the password, and
    // into a folder that does not exist. The later steps rely on the earlier ones: the last check
    // expects the USD line that the first write left.
    void settingsWriteIsAtomicWithCrlf() {
        TempProgramFolder folder;
        AppSettings.AppDir = folder.path();
        // The file that replaces another keeps its permissions.
        const auto mode =
            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup;
        // The mode names both Owner and User flags because Qt on Unix reports both for a file that
        // the current user owns, and the check after the write compares the whole set.
        QVERIFY(QFile::setPermissions(folder.file("acudemo.ini"), mode));
        SettingsFiles::writeDemo({"1", "0", "USD"}, "the currency unit");
        QCOMPARE(folder.readFile("acudemo.ini"), QByteArray("1,0,USD\r\n"));
        QCOMPARE(QFile::permissions(folder.file("acudemo.ini")), mode);
        // A settings file that is a link to another file is written through the link.
        QTemporaryDir elsewhere;
        // The target does not exist yet, so the link points to nothing until the write creates the
        // file there.
        const QString real = elsewhere.filePath("herbs.ini");
        // QFile::link does not replace an existing file, so the one in the folder has to go first.
        QVERIFY(QFile::remove(folder.file("herbname.ini")));
        QVERIFY(QFile::link(real, folder.file("herbname.ini")));
        SettingsFiles::writeHerbName(QStringLiteral("1"));
        // The link must still be a link after the write. Replacing herbname.ini itself by a new
        // file would leave the right content in the folder but lose the link.
        QCOMPARE(QFileInfo(folder.file("herbname.ini")).symLinkTarget(), real);
        QCOMPARE(folder.readFile("herbname.ini"), QByteArray("1\r\n"));
        // The target's folder holds just the finished file, so no temporary file used for the
        // write is left beside it.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"herbs.ini"});
        SettingsFiles::writePassword(QStringLiteral("lotus"));
        // The password is stored inside a fixed record, and that record is written as one quoted
        // field.
        QCOMPARE(folder.readFile("acup.ini"), QByteArray("\"It's Important:lotus@Don't delete it\"\r\n"));
        QCOMPARE(SettingsFiles::readStoredPassword(), QStringLiteral("lotus"));
        // A write that cannot complete is reported and leaves what was there.
        AppSettings.AppDir = folder.file("no such folder");
        // The folder does not exist, so the file cannot be created. The failure must reach the
        // caller as an AppError; the check below then finds USD and not GBP in the earlier file.
        QVERIFY_THROWS_EXCEPTION(AppError, SettingsFiles::writeDemo({"0", "0", "GBP"}, "the currency unit"));
        AppSettings.AppDir = folder.path();
        QCOMPARE(folder.readFile("acudemo.ini"), QByteArray("1,0,USD\r\n"));
    }

    // The limit is 45 in every row; length is the length of the text as told to the function.
    // Backspace passes at the limit because it shortens the text. Enter depends on the mode: with
    // TabUpToLimit it passes at 45 and is refused at 46, with RefuseAtLimit it is refused at 45
    // already.
    void inputLengthLimit_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("mode"); // 0 TabUpToLimit, 1 RefuseAtLimit
        QTest::addColumn<bool>("passes");
        QTest::addColumn<bool>("message");
        QTest::newRow("letter below limit") << int('a') << 44 << 0 << true << false;
        QTest::newRow("letter at limit") << int('a') << 45 << 0 << false << true;
        QTest::newRow("backspace at limit") << 8 << 45 << 0 << true << false;
        QTest::newRow("enter at limit tabs") << 13 << 45 << 0 << true << false;
        QTest::newRow("enter over limit") << 13 << 46 << 0 << false << true;
        QTest::newRow("enter at limit, refusing mode") << 13 << 45 << 1 << false << true;
        QTest::newRow("enter below limit, refusing mode") << 13 << 44 << 1 << true << false;
        QTest::newRow("paste key at limit") << 22 << 45 << 0 << false << true;
    }
    void inputLengthLimit() {
        QFETCH(int, key);
        QFETCH(int, length);
        QFETCH(int, mode);
        QFETCH(bool, passes);
        QFETCH(bool, message);
        FakeUi ui;
        // The box itself is left empty. The function goes by the length it is given, so the rows
        // need not fill the box with 44 to 46 characters.
        Box& b = forms::get<Box>();
        int k = key;
        // The key is passed by reference and set to 0 when it is refused, which is how the caller
        // learns that it must not be typed. That is why a copy of the row's key is passed.
        InputLengthLimit(k, b.edit, length, 45,
                         mode ? EnterAtLimit::RefuseAtLimit : EnterAtLimit::TabUpToLimit);
        QCOMPARE(k != 0, passes);
        // A key that passes must say nothing and a refused one must say it once, so the count is
        // checked in both cases.
        QCOMPARE(ui.messages.size(), size_t(message ? 1 : 0));
        if (message) {
            QCOMPARE(ui.lastText(), QStringLiteral("Input text too long. The maximum bytes is 45."));
            QCOMPARE(ui.messages.back().style, 64);
        }
    }

    // Focus is only reported for a widget in the active window, so the form is shown and activated
    // before the first edit takes the focus. Key 13 is Enter.
    void enterMovesFocusOn() {
        Box& b = forms::get<Box>();
        b.Show();
        QApplication::setActiveWindow(&b);
        b.edit->setFocus();
        EnterToTab(13, b.edit);
        QVERIFY(b.next->hasFocus());
    }

    // The first item from the top that begins with the typed text, letter case folded away in
    // full: German ß and SS, Greek final sigma, and accents typed composed or apart.
    void typeAhead_data() {
        // The index is the place in the items list of typeAhead, and -1 means that no item begins
        // with the text. As the first match wins, "an" gives 1 (ANN.Lee), and only "ann.s" gets to
        // Ann.Smith at 2.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::newRow("prefix ignores case") << "an" << 1;
        QTest::newRow("longer prefix moves on") << "ann.s" << 2;
        QTest::newRow("no match keeps selection") << "zz" << -1;
        QTest::newRow("empty text does nothing") << "" << -1;
        QTest::newRow("text longer than item") << "bob.brown and more" << -1;
        QTest::newRow("ß typed as SS") << "GROSS" << 3;
        QTest::newRow("ß typed as ss, on past it") << "grossm" << 3;
        // ß folds to ss, and a typed text may end between the two: "gros" already matches
        // Großmann. Without this the selection would be lost while the user is still typing.
        QTest::newRow("half of ß's ss") << "gros" << 3;
        QTest::newRow("capital sharp s") << "GROẞ" << 3;
        QTest::newRow("Greek, final sigma typed") << "σωκρατης" << 4;
        QTest::newRow("Greek, on past the final sigma") << "σωκρατης." << 4;
        QTest::newRow("accent typed apart, item composed") << "E\u0301MILE" << 6;
        QTest::newRow("accent typed composed, item apart") << "mé" << 5;
        QTest::newRow("accent apart on both") << "me\u0301l" << 5;
        // Folding removes the letter case but not the accent, so "mel" does not begin Mélanie
        // although "mél" does.
        QTest::newRow("an accent counts") << "mel" << -1;
    }
    void typeAhead() {
        QFETCH(QString, text);
        QFETCH(int, index);
        const QStringList items{"Bob.Brown",    "ANN.Lee",        "Ann.Smith",
                                "Großmann.Eva", "ΣΩΚΡΑΤΗΣ.Νίκος", "Me\u0301lanie.Roux",
                                "Émile.Roux"};
        QCOMPARE(TypeAheadMatch(items, text), index);
        QListWidget list;
        list.addItems(items);
        // The list starts on row 0 so that a text without a match can be seen to leave the
        // selection where it was; the expected row is then 0 and not -1.
        list.setCurrentRow(0);
        TypeAheadSearch(&list, text);
        QCOMPARE(list.currentRow(), index < 0 ? 0 : index);
    }

    // Letters typed into a list or tree pick the item that begins with them regardless of case, ß
    // typed as SS too, among the items shown: one text while the keys come quickly, a new text
    // looked for after the current item, wrapping round; in a tree one letter typed again steps on.
    void typingIntoListsAndTrees_data() {
        // The keys are sent one at a time to a list or tree holding the names in
        // typingIntoListsAndTrees. With G, R, O, S, S both Grosse and Großmann fit and the first
        // stays current; the M then rules out Grosse and moves on to Großmann.
        QTest::addColumn<bool>("tree");
        QTest::addColumn<QStringList>("keys"); // "": a pause, after which a new text begins
        QTest::addColumn<QString>("current");
        QTest::newRow("ß typed as SS") << false << QStringList{"G", "R", "O", "S", "S", "M"} << "Großmann";
        QTest::newRow("Greek, final sigma")
            << false << QStringList{"σ", "ί", "σ", "υ", "φ", "ο", "σ"} << "Σίσυφος";
        QTest::newRow("accent typed apart") << false << QStringList{"E", "\u0301"} << "Émile";
        // In a tree the same letter twice in quick succession is not looked for as "gg" but steps
        // from Grosse to the next name with g.
        QTest::newRow("tree, one letter again steps on") << true << QStringList{"g", "g"} << "Großmann";
        QTest::newRow("a new text after the current item")
            << false << QStringList{"g", "", "g"} << "Großmann";
        // The m picks Ménière; after the pause the g is looked for below it, finds nothing there
        // and goes on from the top to Grosse.
        QTest::newRow("wrapping round") << false << QStringList{"m", "", "g"} << "Grosse";
        // Typed without a pause the text is "mx", which no item begins with, so Ménière, found by
        // the m, stays current.
        QTest::newRow("nothing begins so: the item stays") << false << QStringList{"m", "x"} << "Ménière";
        QTest::newRow("tree, an open branch")
            << true << QStringList{"G", "R", "O", "S", "S", "M"} << "Großmann";
        // The first É picks Émile in the open branch. The second starts after it and must skip
        // Élysée, which is hidden in the closed branch, to reach Élan.
        QTest::newRow("tree, a closed branch is passed over") << true << QStringList{"É", "", "É"} << "Élan";
    }
    void typingIntoListsAndTrees() {
        QFETCH(bool, tree);
        QFETCH(QStringList, keys);
        QFETCH(QString, current);
        const QStringList items{"Grosse", "Großmann", "Ménière", "Σίσυφος", "Émile"};
        FoldedSearchView<QListWidget> list;
        FoldedSearchView<QTreeWidget> branches;
        QAbstractItemView* view = &list;
        if (tree) {
            // The names in an open branch, then a closed branch holding Élysée, then Élan.
            auto* open = new QTreeWidgetItem(&branches, {"Names"});
            for (const QString& item : items)
                new QTreeWidgetItem(open, {item});
            new QTreeWidgetItem(new QTreeWidgetItem(&branches, {"Closed"}), {"Élysée"});
            new QTreeWidgetItem(&branches, {"Élan"});
            // The children of a branch that is not expanded are not shown and are passed over by
            // the search, so the names have to be opened before any key is sent.
            branches.expandItem(open);
            view = &branches;
        } else {
            list.addItems(items);
        }
        const int interval = QApplication::keyboardInputInterval();
        // The interval decides whether a key continues the text or begins a new one. At 200 ms the
        // sleep of 300 ms below is surely a pause, while keys sent back to back stay together.
        QApplication::setKeyboardInputInterval(200);
        for (const QString& key : keys) {
            if (key.isEmpty())
                QTest::qSleep(300);
            else
                view->keyboardSearch(key);
        }
        // Put back before the comparison, because a failing QCOMPARE returns from the function at
        // once and would leave the short interval to later tests.
        QApplication::setKeyboardInputInterval(interval);
        QCOMPARE(view->currentIndex().data().toString(), current);
    }

    // Over lists of ASCII names, where Qt's own comparison and the folded one agree, the letters
    // typed pick what Qt's own search picks: the same steps, starts and wrapping, disabled items
    // passed over.
    void listSearchAsQtDoes() {
        // A fixed seed makes each run send the same lists and keys, so a failure can be repeated.
        std::mt19937 rng(3);
        const QStringList pieces{"a", "b", "A", "B", "c"};
        const QStringList keys{"a", "b", "c", "A", "B", ""};
        const int interval = QApplication::keyboardInputInterval();
        // One text throughout; an empty one starts the next.
        QApplication::setKeyboardInputInterval(3600000);
        for (int round = 0; round < 300; ++round) {
            QListWidget qt;
            FoldedSearchView<QListWidget> folded;
            // Lists have 0 to 11 items of one to three pieces, so empty lists and repeated names
            // occur as well.
            for (int n = int(rng() % 12); n > 0; --n) {
                QString item;
                for (int k = int(rng() % 3) + 1; k > 0; --k)
                    item += pieces[int(rng() % pieces.size())];
                const bool enabled = rng() % 8 != 0;
                // The cast gives both pointers one type, without which the braces could not be
                // deduced as a list to loop over. Both lists get the same items with the same
                // flags; about one item in eight is disabled.
                for (QListWidget* l : {&qt, static_cast<QListWidget*>(&folded)}) {
                    l->addItem(item);
                    if (!enabled) l->item(l->count() - 1)->setFlags(Qt::NoItemFlags);
                }
            }
            // Gives a row from -1 to the last one: with 4 items the remainder is 0 to 4, less one.
            // Starting at -1 covers a list without a current item.
            const int start = qt.count() ? int(rng() % (qt.count() + 1)) - 1 : -1;
            qt.setCurrentRow(start);
            folded.setCurrentRow(start);
            for (int k = 0; k < 12; ++k) {
                const QString key = keys[int(rng() % keys.size())];
                qt.keyboardSearch(key);
                folded.keyboardSearch(key);
                // Compared after each key and not just at the end, since the next search starts
                // from the current row and two lists that had parted could meet again by chance.
                QCOMPARE(folded.currentRow(), qt.currentRow());
            }
        }
        QApplication::setKeyboardInputInterval(interval);
    }

    // Names are the same when they are equal once trimmed and their letter case folded away.
    void sameName_data() {
        // Each row is checked in both directions by sameName, so the order of the two names must
        // not matter.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("accented Latin") << "Herba Ménière"
                                        << "HERBA MÉNIÈRE" << true;
        QTest::newRow("apostrophe and brackets") << "Bell's Palsy (Ménière-type)"
                                                 << "BELL'S PALSY (MÉNIÈRE-TYPE)" << true;
        QTest::newRow("an accent is no case") << "Herba Ménière"
                                              << "Herba Meniere" << false;
        QTest::newRow("accents typed apart") << "Herba Ménière"
                                             << "Herba Me\u0301nie\u0300re" << true;
        QTest::newRow("ß and SS") << "Radix Straßenkraut"
                                  << "RADIX STRASSENKRAUT" << true;
        QTest::newRow("capital ẞ and ss") << "GROẞ"
                                          << "gross" << true;
        // ß folds to two letters, so Straße is the same name as Strasse but not as Strase.
        QTest::newRow("ß is no single s") << "Straße"
                                          << "Strase" << false;
        QTest::newRow("Greek final sigma") << "ΟΔΥΣΣΕΑΣ"
                                           << "οδυσσεας" << true;
        QTest::newRow("Greek, accents alike") << "ΟΔΥΣΣΈΑΣ"
                                              << "Οδυσσέας" << true;
        // The single ligature character folds to the two letters f and i, so names of different
        // length in characters can still be the same.
        QTest::newRow("ligature") << "ﬁlum"
                                  << "FILUM" << true;
        QTest::newRow("blanks and tabs at the ends") << " \tRadix Ginseng \t"
                                                     << "radix ginseng" << true;
        QTest::newRow("blanks inside count") << "Radix Ginseng"
                                             << "Radix  Ginseng" << false;
    }
    void sameName() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(SameName(a, b), same);
        QCOMPARE(SameName(b, a), same);
    }

    // Among the rows that bear a name regardless of case, the one spelt exactly so is found.
    void findNamed_data() {
        // The index is the place in the rows RADIX, Radix, radix, Straße. The first three are one
        // name regardless of case: an exact spelling wins over an earlier row, and without one the
        // first row is taken.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index"); // -1: none
        QTest::newRow("spelt exactly so") << "Radix" << 1;
        QTest::newRow("trimmed, spelt exactly so") << " Radix\t" << 1;
        QTest::newRow("other case: the first") << "rAdIx" << 0;
        QTest::newRow("ß and SS") << "STRASSE" << 3;
        QTest::newRow("none") << "Radi" << -1;
    }
    void findNamed() {
        QFETCH(QString, name);
        QFETCH(int, index);
        const std::vector<QString> rows{"RADIX", "Radix", "radix", "Straße"};
        const QString* found = FindNamed(rows, name, [](const QString& r) { return r; });
        // FindNamed returns a pointer to the row itself, or null for none. Subtracting the start
        // of the vector gives the index, which works only because the pointer goes into rows and
        // not to a copy.
        QCOMPARE(found ? int(found - rows.data()) : -1, index);
    }

    // A name finds another exactly when their folded texts are equal, given as a text or as UTF-8
    // bytes: over spellings of one name in other cases, composed and apart, and names that differ.
    void foldedNameAsFoldedText() {
        std::mt19937 rng(11);
        // The pieces are chosen for what folding and composing do to them: letters that grow when
        // folded (ß, ŉ, ﬁ), signs equal to plain letters (the Kelvin and Ohm signs), Korean parts
        // that join into one syllable, a bare accent that attaches to whatever precedes it, and a
        // letter that takes two UTF-16 units.
        const QStringList pieces{"a",  "A", "b",      "é",      "É",      "e\u0301", "\u0301", "İ", "i",
                                 "ı",  ".", " ",      "ß",      "SS",     "s",       "ẞ",      "ſ", "Σ",
                                 "ς",  "σ", "ŉ",      "ﬁ",      "F",      "K",       "k",      "z", "𝒜",
                                 "가", "Ω", "\u1100", "\u1161", "\u212A", "\u2126"};
        auto randomText = [&] {
            QString t;
            for (int n = int(rng() % 5); n > 0; --n)
                t += pieces[int(rng() % pieces.size())];
            return t;
        };
        for (int round = 0; round < 3000; ++round) {
            const QString a = randomText();
            QString b;
            // Unrelated random texts would rarely be equal, so three of five rounds respell the
            // same text in another case or decomposed. Case 3 sometimes adds more text after it,
            // so that a match of the beginning alone is caught.
            switch (round % 5) {
            case 0:
                b = a.toUpper();
                break;
            case 1:
                b = a.toLower();
                break;
            case 2:
                b = a.normalized(QString::NormalizationForm_D);
                break;
            case 3:
                b = a.toUpper() + (rng() % 2 ? randomText() : QString());
                break;
            default:
                b = randomText();
            }
            // The plain way, folding both texts in full and comparing, is the reference for the
            // quicker matches below.
            const bool same = FoldedText(a) == FoldedText(b);
            const QByteArray utf8 = b.toUtf8();
            QVERIFY2(FoldedName(a).matches(b) == same, qPrintable(a + " / " + b));
            // The view does not own its bytes, so utf8 has to be a named variable that lives
            // through the call. Its size is passed along instead of relying on an ending zero.
            QVERIFY2(FoldedName(a).matches(std::string_view(utf8.constData(), size_t(utf8.size()))) == same,
                     qPrintable(a + " / " + b));
        }
        QVERIFY(FoldedName("Großmann").matches(std::string_view("GROSSMANN")));
        QVERIFY(FoldedName("ΣΊΣΥΦΟΣ").matches(QStringLiteral("Σίσυφος")));
        QVERIFY(!FoldedName("Ménière").matches(std::string_view("Meniere")));
    }

    // A date typed in the form the date boxes show, in each locale, or in the ISO form.
    void typedDateForms_data() {
        // The first date, 4 March 1975, can be read with day and month swapped, so these rows show
        // which order a locale uses: 04/03/1975 in en_GB but 3/4/1975 in en_US. An invalid QDate
        // stands for text that must be refused.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        const QDate d(1975, 3, 4);
        QTest::newRow("C: as shown") << "C"
                                     << "4 Mar 1975" << d;
        QTest::newRow("C: leading zero, small letters") << "C"
                                                        << " 04 mar 1975 " << d;
        QTest::newRow("C: the month's whole name") << "C"
                                                   << "4 March 1975" << d;
        QTest::newRow("en_GB: day first") << "en_GB"
                                          << "04/03/1975" << d;
        QTest::newRow("en_GB: without leading zeros") << "en_GB"
                                                      << "4/3/1975" << d;
        QTest::newRow("en_US: month first") << "en_US"
                                            << "3/4/1975" << d;
        QTest::newRow("de_DE: dots") << "de_DE"
                                     << "4.3.1975" << d;
        for (const char* locale : {"C", "en_GB", "de_DE"})
            QTest::addRow("%s: ISO", locale) << locale << "1975-03-04" << d;
        QTest::newRow("no such day") << "en_GB"
                                     << "31/02/1980" << QDate();
        QTest::newRow("another locale's form") << "de_DE"
                                               << "04/03/1975" << QDate();
        // Digits in the order the locale writes a date, with a year of four digits.
        const QDate pi(1985, 3, 14);
        QTest::newRow("C: day first, slashes") << "C"
                                               << "14/03/1985" << pi;
        QTest::newRow("C: day first, dots") << "C"
                                            << "14.3.1985" << pi;
        QTest::newRow("C: day first, dashes") << "C"
                                              << "14-03-1985" << pi;
        // With 14 as the day only one order gives a real date. A text in the other order is
        // refused and not quietly swapped, so a slip is not stored as another date.
        QTest::newRow("C: month first refused") << "C"
                                                << "03/14/1985" << QDate();
        QTest::newRow("C: two separators refused") << "C"
                                                   << "14/03.1985" << QDate();
        // A year of two digits does not say which century is meant, so it is refused here and in
        // de_DE.
        QTest::newRow("C: year of two digits refused") << "C"
                                                       << "14/03/85" << QDate();
        QTest::newRow("C: no 31 Feb") << "C"
                                      << "31/02/1980" << QDate();
        QTest::newRow("en_US: month first") << "en_US"
                                            << "03/14/1985" << pi;
        QTest::newRow("en_US: day first refused") << "en_US"
                                                  << "14/03/1985" << QDate();
        QTest::newRow("en_GB: day first") << "en_GB"
                                          << "14/03/1985" << pi;
        QTest::newRow("en_GB: month first refused") << "en_GB"
                                                    << "03/14/1985" << QDate();
        QTest::newRow("de_DE: day first") << "de_DE"
                                          << "14.03.1985" << pi;
        QTest::newRow("de_DE: year of two digits refused") << "de_DE"
                                                           << "14.03.85" << QDate();
        QTest::newRow("fr_FR: day first") << "fr_FR"
                                          << "14/03/1985" << pi;
        // Locales whose shown form carries more than the digits.
        QTest::newRow("bg_BG: without the year's letter") << "bg_BG"
                                                          << "14.03.1985" << pi;
        QTest::newRow("hu_HU: year first, without blanks") << "hu_HU"
                                                           << "1985.03.14" << pi;
        QTest::newRow("letters") << "C"
                                 << "abc" << QDate();
        QTest::newRow("empty") << "C"
                               << "  " << QDate();
    }
    void typedDateForms() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // The locale is passed in, so the default locale stays untouched and needs no restoring.
        QCOMPARE(ParseTypedDate(typed, QLocale(locale)), date);
    }

    // The one comparison of every sorted list: as people read, whatever the locale.
    void readingOrder_data() {
        // The texts column is the order in which they come in, which matters where texts are equal
        // for the order.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("sorted");
        const QStringList diseases{"Myopia", "Ménière's Disease", "menstrual pain", "Mumps"};
        // The third letters are equal once the accent is set aside, so i before s decides:
        // Ménière, menstrual. By character codes the lower-case m would come last instead.
        const QStringList diseasesSorted{"Ménière's Disease", "menstrual pain", "Mumps", "Myopia"};
        for (const char* locale : {"C", "en_US", "de_DE", "fr_FR"})
            QTest::addRow("accents and case aside, %s", locale) << locale << diseases << diseasesSorted;
        QTest::newRow("texts equal but for case keep their order")
            << "C" << QStringList{"b", "ann.lee", "Ann.Lee", "ANN.LEE", "a"}
            << QStringList{"a", "ann.lee", "Ann.Lee", "ANN.LEE", "b"};
        QTest::newRow("an accent decides only between otherwise equal texts")
            << "C" << QStringList{"Zoë", "Eva", "Émile", "Zoe", "Ellen"}
            << QStringList{"Ellen", "Émile", "Eva", "Zoe", "Zoë"};
        QTest::newRow("blank and punctuation before letters")
            << "C" << QStringList{"Anna.Berg", "Ann.Lee", "Ann Lee", "Ann-Marie.Kohl", "O'Brien", "Obama"}
            << QStringList{"Ann Lee", "Ann-Marie.Kohl", "Ann.Lee", "Anna.Berg", "O'Brien", "Obama"};
        // Numbers are compared digit by digit as text, so 100001 comes before 9.
        QTest::newRow("digits before letters, as text") << "C" << QStringList{"b2", "9", "10", "B1", "100001"}
                                                        << QStringList{"10", "100001", "9", "B1", "b2"};
        QTest::newRow("German ü among the u's, after the plain u")
            << "de_DE" << QStringList{"Müller", "Muller", "Mulder", "Mueller", "Mylius", "Mücke"}
            << QStringList{"Mücke", "Mueller", "Mulder", "Muller", "Müller", "Mylius"};
        // The base letters decide first: the fourth letter o puts Héloïse last. Among the three
        // that differ in accents alone, the plain one leads and the acute comes before the grave.
        QTest::newRow("accents in both texts")
            << "fr_FR" << QStringList{"Hélène", "Héloïse", "Helene", "Hèlene"}
            << QStringList{"Helene", "Hélène", "Hèlene", "Héloïse"};
        // A locale that reads two letters as one is asked every time.
        QTest::newRow("Danish aa after z")
            << "da_DK" << QStringList{"Aase", "Zeta", "Abe"} << QStringList{"Abe", "Zeta", "Aase"};
        QTest::newRow("Swedish å ä ö after z")
            << "sv_SE" << QStringList{"Örn", "Ola", "Åsa", "Zeta", "Ärla", "Anna"}
            << QStringList{"Anna", "Ola", "Zeta", "Åsa", "Ärla", "Örn"};
    }
    void readingOrder() {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, sorted);
        // The comparison functions take no locale and follow the default one, so it is set first
        // and returned to C at the end.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(SortedTexts(texts), sorted);
        // One comparison everywhere: the pairwise answer, the sort and the place of one more item.
        for (qsizetype i = 1; i < sorted.size(); ++i)
            QVERIFY2(CompareTexts(sorted[i - 1], sorted[i]) <= 0,
                     qPrintable(sorted[i - 1] + " / " + sorted[i]));
        // Takes one text out of the sorted list and asks where it belongs, as when an item is
        // added to a list already shown.
        for (const QString& t : texts) {
            QStringList rest = sorted;
            rest.removeOne(t);
            const int at = SortedPlace(
                int(rest.size()), [&](int i) { return rest[i]; }, t);
            QVERIFY(at == 0 || CompareTexts(rest[at - 1], t) <= 0);
            // Strictly less here, but less or equal on the other side: a new text goes after the
            // ones equal to it. Taking ann.lee out of a, ann.lee, Ann.Lee, ANN.LEE, b gives place
            // 3, just before b.
            QVERIFY(at == rest.size() || CompareTexts(t, rest[at]) < 0);
        }
        QLocale::setDefault(QLocale::c());
    }

    // Whatever way the comparison takes to its answer, the answer is the collation's own.
    void comparisonIsTheCollations_data() {
        // The locales include ones with orders of their own, such as Danish aa, Czech ch and the
        // Turkish dotted and dotless i, for which the pieces in comparisonIsTheCollations provide
        // the letters.
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"C", "de_DE", "fr_FR", "sv_SE", "da_DK", "tr_TR", "cs_CZ", "es_ES"})
            QTest::newRow(locale) << locale;
    }
    void comparisonIsTheCollations() {
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        // For the C locale the expected order is that of US English, so that lists still sort as
        // people read.
        QCollator collator(locale == "C" ? QLocale(QLocale::English, QLocale::UnitedStates)
                                         : QLocale(locale));
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const QStringList pieces{"a", "A",  "e", "E", "é", "É", "è", "ä", "Ä", "å",  "ö",
                                 "ü", "ñ",  "ç", "ı", "İ", "i", "ß", "æ", "ø", "ch", "c",
                                 "h", "aa", "z", "Z", ".", "'", " ", "-", "1"};
        std::mt19937 rng(11);
        auto text = [&] {
            QString t;
            for (int n = int(rng() % 5) + 1; n > 0; --n)
                t += pieces[int(rng() % pieces.size())];
            return t;
        };
        // A comparison promises no more than the sign of its result, so the two are reduced to -1,
        // 0 or 1 before they are compared.
        auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        QStringList texts;
        for (int i = 0; i < 3000; ++i) {
            // Each fourth pair is a text and its own upper case, so that results of zero are
            // tested often enough.
            const QString a = text(), b = i % 4 ? text() : a.toUpper();
            QVERIFY2(sign(CompareTexts(a, b)) == sign(collator.compare(a, b)), qPrintable(a + " / " + b));
            texts << a;
        }
        // The sort of many texts, by its prepared keys, gives the collation's order.
        const QStringList sorted = SortedTexts(texts);
        for (qsizetype i = 1; i < sorted.size(); ++i)
            QVERIFY2(collator.compare(sorted[i - 1], sorted[i]) <= 0,
                     qPrintable(sorted[i - 1] + " / " + sorted[i]));
        // It is the stable sort by the one comparison: texts equal for the order (the same in
        // other letters) keep the order they came in, also where they share more than their first
        // eight characters.
        QStringList many = texts;
        // Each third text adds an upper-case copy and two with a long common beginning in
        // different case, 3000 more in all. They differ only beyond the eighth character, where a
        // key built from the start of a text could not decide.
        for (qsizetype i = 0; i < texts.size(); i += 3)
            many << texts[i].toUpper() << "Annabelle.O'Brien " + texts[i] << "annabelle.o'brien " + texts[i];
        QStringList expected = many;
        // The standard stable sort with the pairwise comparison is the reference. QCOMPARE
        // compares the exact spellings, so texts of equal rank in the wrong order fail too.
        std::stable_sort(expected.begin(), expected.end(), TextLess);
        QCOMPARE(SortedTexts(many), expected);
        QLocale::setDefault(QLocale::c());
    }

    void paddedListItem_data() {
        // In these rows the blanks are 27 less the letters of both names, the dot not counted: 3
        // and 3 leave 21, 12 and 13 leave 2. Where fewer than two would be left, as with 13 and
        // 13, there are none at all.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("blanks");
        QTest::newRow("short names") << "Ann"
                                     << "Lee" << 21;
        QTest::newRow("two blanks") << QString(12, 'a') << QString(13, 'b') << 2;
        QTest::newRow("one would fit: none") << QString(13, 'a') << QString(13, 'b') << 0;
        QTest::newRow("26 characters: none") << QString(13, 'a') << QString(13, 'b') << 0;
        QTest::newRow("long names") << QString(20, 'a') << QString(20, 'b') << 0;
    }
    void paddedListItem() {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(int, blanks);
        const QString item = PaddedListItem(first, last, "1970-05-01", "100042");
        QCOMPARE(item,
                 first + "." + last + QString(blanks, ' ') + "(1970-05-01)" + QString(57, ' ') + "100042");
        // The case number is carried in the item's own text, behind the 57 blanks, and is read
        // back from there. Changing the layout in PaddedListItem therefore means changing
        // CaseIdOfItem with it.
        QCOMPARE(CaseIdOfItem(item), QStringLiteral("100042"));
    }

    void namesAndSalutation() {
        // Only the first letter of the name is raised; the b after the apostrophe stays small.
        QCOMPARE(NameCapitalise("o'brien"), QStringLiteral("O'brien"));
        QCOMPARE(NameCapitalise("ann"), QStringLiteral("Ann"));
        QCOMPARE(NameCapitalise(""), QString());
        QCOMPARE(Salutation("Male"), QStringLiteral("Mr "));
        QCOMPARE(Salutation("Female"), QStringLiteral("Ms "));
        // An empty sex gives the same salutation as Female. The blank at the end lets a name
        // follow directly.
        QCOMPARE(Salutation(""), QStringLiteral("Ms "));
        FakeUi ui;
        QVERIFY(RequireNumber(" 12.5 "));
        QVERIFY(!RequireNumber("12a"));
        // The list holds the one message for "12a", which also shows that " 12.5 ", blanks and
        // all, was accepted without a word.
        QCOMPARE(ui.texts(), QStringList{"You should input number!"});
    }

    void errorReportText() {
        // A number that is not negative gets a blank in the place of its sign, hence two blanks
        // before 53 and one before -5. The parts are separated by a carriage return alone.
        QCOMPARE(ErrorReportText(53, "Orvane", "File not found"),
                 QStringLiteral("Error #  53 was generated by Orvane\rFile not found"));
        QCOMPARE(ErrorReportText(-5, "x", "y"), QStringLiteral("Error # -5 was generated by x\ry"));
    }

    void centreForm() {
        // A window inside the main window: by the main window's outer size less its toolbar,
        // scaled by 0.9 (not strictly centred in the client area).
        QWidget main;
        main.setGeometry(50, 40, 1000, 700);
        // The toolbar's height is given as a function, here a constant 30, so no real toolbar is
        // needed.
        setMainFrame(&main, [] { return 30; });
        InsideMain& inside = forms::get<InsideMain>();
        CenterForm(inside);
        const int h = inside.frameGeometry().height(), w = inside.frameGeometry().width();
        // If the frames had no borders, this would be (700 - 30) * 0.9 / 2 = 301.5, less half of
        // 200, so 201.5, rounded to 202. The real frame sizes are used because borders depend on
        // the platform.
        QCOMPARE(inside.frameWidget()->y(),
                 qRound(((main.frameGeometry().height() - 30) * 0.9) / 2 - h / 2.0));
        QCOMPARE(inside.frameWidget()->x(), qRound(main.frameGeometry().width() / 2.0 - w / 2.0));
        // Any other window: centred on the screen.
        Box& top = forms::get<Box>();
        top.setFixedSize(400, 300);
        CenterForm(top);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The screen's own origin is added, since the primary screen need not begin at 0, 0 on a
        // desktop of several screens.
        QCOMPARE(top.frameWidget()->x(),
                 screen.x() + qRound(screen.width() / 2.0 - top.frameGeometry().width() / 2.0));
        QCOMPARE(top.frameWidget()->y(),
                 screen.y() + qRound(screen.height() / 2.0 - top.frameGeometry().height() / 2.0));
        // The default pointer afterwards, even when the caller had set the hourglass.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        CenterForm(top);
        // overrideCursor() is null only when no override is left, so the hourglass set above has
        // been taken off and not covered by another pointer.
        QVERIFY(!QGuiApplication::overrideCursor());
        // The main widget is a local variable, so the program must let go of its address before
        // the function ends.
        setMainFrame(nullptr, {});
    }

    void datesShowFourDigitYears() {
        // Looks just for the year, because the rest of the form depends on the locale. An invalid
        // date is shown as an empty text.
        QVERIFY(ShowDate(QDate(2026, 3, 4)).contains(QStringLiteral("2026")));
        QCOMPARE(ShowDate(QDate()), QString());
    }
};

// Provides main() with a QApplication and runs the private slots in the order of their
// declaration. The moc file has to be included after it because the Q_OBJECT classes are defined
// in this source file and not in a header.
QTEST_MAIN(TestShared)
#include "test_shared.moc"
