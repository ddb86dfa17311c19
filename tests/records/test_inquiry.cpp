// The case inquiry: each search mode's list and results, namesakes, diseases and marks found in
// both tables, the open action, the visit history and back, and the main menus it locks.
#include "case_fixture.h"
#include "controls/chameleonButton.h"
#include "platform/forms/twips.h"
#include "records/Inqu_Form.h"
#include "records/Old_Form.h"
#include "records/inquiry_search.h"
#include "shared/common.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "shell/Acup.h"
#include "shell/windows_registry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <random>

namespace {
// Expected birthdates go through ShowDate, the program's own formatting, so they follow whatever
// form that function gives dates instead of a format fixed here.
QString iso(const char* date) {
    return ShowDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate));
}

// Reads the result grid as "CaseID|name|birthdate" strings, one for each row. It starts at row 1
// because row 0 holds the column titles, and it leaves out column 0. A row without items reads as
// "||", the same text as a row of empty cells, so comparing with kEmpty does not tell the two
// apart.
QStringList gridRows(const QTableWidget* g) {
    QStringList out;
    for (int r = 1; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 3; ++c)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        out << cells.join('|');
    }
    return out;
}

// Shows the inquiry without a search mode being clicked, so a test sees the form as it first
// opens, with the name mode checked.
Inqu_Form& openInquiry() {
    Inqu_Form& f = forms::get<Inqu_Form>();
    f.Show(0);
    return f;
}

// Chooses an item as a user would: it sets the index and then calls the click handler itself,
// which runs the search. The match is exact in case because a list may hold Anna.Berg beside
// ANNA.BERG. Of equal items the first is taken. QVERIFY2 returns from this helper only, so after a
// failure the calling test goes on, already marked as failed.
void choose(Inqu_Form& f, const QString& item) {
    const int i = f.Combo1->findText(item, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(item));
    f.Combo1->setCurrentIndex(i);
    f.Combo1_Click();
}

// Mode is the index of the option button: 0 name, 1 CaseID, 2 disease, 3 mark. The click has to
// come first because it fills the list that choose looks the item up in.
void search(Inqu_Form& f, int mode, const QString& item) {
    f.SSOption[size_t(mode)]->click();
    choose(f, item);
}

// The handler takes no position, so the cell is made current before it is called. Row 0 is the
// title row and results begin at row 1.
void doubleClick(Inqu_Form& f, int row, int column) {
    f.Inqu_Grid->setCurrentCell(row, column);
    f.Inqu_Grid_DblClick();
}

// Gives the CaseID of the history on screen, or an empty string when the history window is not
// loaded or is hidden. Tests compare with the empty string to show that no history was opened.
QString shownCase() {
    Old_Form* h = forms::find<Old_Form>();
    return h && h->isShown() ? h->Label15->text() : QString();
}

// Fixture cases written as gridRows returns them. A case without a birthdate, such as kSean, ends
// in a bare "|". kEmpty is the blank row that ends most result lists and is also all that an
// unsearched grid holds.
const QString kAnn1 = "100001|Ann.Lee|" + iso("1980-03-04");
const QString kSean = "100002|Sean.O'Brien|";
const QString kAnn2 = "100003|Ann.Lee|" + iso("1992-11-30");
const QString kZoe = "100004|Zoe.Adams|" + iso("1975-07-07");
const QString kMax = "100005|Max.Bauer|" + iso("1960-01-01");
const QString kEmpty = "||";

// Names and diseases spelt in more than one case: accents, ß written SS, Greek. Latest visits:
//   100007 Élodie Lefèvre  MÉNIÈRE        100008 ÉLODIE LEFÈVRE   Ménière
//   100009 Jürgen Großmann ΣΊΣΥΦΟΣ        100010 JÜRGEN GROSSMANN HEADACHE
//   100011 Σίσυφος Πέτρου  Fußschmerz     100012 ΣΊΣΥΦΟΣ ΠΈΤΡΟΥ   Fusspilz
//   100013 Anna Berg       Cough          100014 ANNA BERG        Cough
// earlier visits, in the order saved: 100004 Ménière, 100001 Σίσυφος, 100006 FUSSSCHMERZ,
// 100002 GROSSZEHENSCHMERZ, 100003 Großzehenschmerz, 100009 MÉNIÈRE.
const QString kSpellings =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark) VALUES "
    "('100007', 'Élodie', 'Lefèvre', 'Female', 'MÉNIÈRE', '2026-05-01', '1'),"
    "('100008', 'ÉLODIE', 'LEFÈVRE', 'Female', 'Ménière', '2026-05-02', '1'),"
    "('100009', 'Jürgen', 'Großmann', 'Male', 'ΣΊΣΥΦΟΣ', '2026-05-03', '1'),"
    "('100010', 'JÜRGEN', 'GROSSMANN', 'Male', 'HEADACHE', '2026-05-04', '1'),"
    "('100011', 'Σίσυφος', 'Πέτρου', 'Male', 'Fußschmerz', '2026-05-05', '1'),"
    "('100012', 'ΣΊΣΥΦΟΣ', 'ΠΈΤΡΟΥ', 'Male', 'Fusspilz', '2026-05-06', '1'),"
    "('100013', 'Anna', 'Berg', 'Female', 'Cough', '2026-05-07', '1'),"
    "('100014', 'ANNA', 'BERG', 'Female', 'Cough', '2026-05-08', '1');"
    "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES "
    "('100004', 'Ménière', '2025-01-01', '1'), ('100001', 'Σίσυφος', '2025-01-02', '1'), "
    "('100006', 'FUSSSCHMERZ', '2025-01-03', '1'), ('100002', 'GROSSZEHENSCHMERZ', '2025-01-04', '1'), "
    "('100003', 'Großzehenschmerz', '2025-01-05', '1'), ('100009', 'MÉNIÈRE', '2025-01-06', '1');";
// A patient whose name begins as Élodie.Lefèvre's, and Élodie.Lefèvre without a namesake.
const QString kLefebvre =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark) VALUES "
    "('100020', 'Élodie', 'Lefèbvre', 'Female', 'Cough', '2026-05-09', '1'),"
    "('100021', 'Élodie', 'Lefèvre', 'Female', 'Cough', '2026-05-10', '1');";
// Two first names each, the second patient's beginning as the first one's.
const QString kDoubleNames =
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark) VALUES "
    "('100030', 'Anna Lena', 'Kurz', 'Female', 'Headache', '2026-05-11', '1'),"
    "('100031', 'Anna Maria', 'Berg', 'Female', 'Headache with Dizziness', '2026-05-12', '1');";
// The message of a name search that finds more than one case. It quotes the item as chosen in the
// list, not the spelling stored with each case.
QString namesakes(const QString& name) {
    return "There are other peoples named " + name + ". Please input caseId!";
}
// A result row for a case whose birthdate is not given, as in all the cases that kSpellings adds.
// The bytes are read as UTF-8 because many of the names hold accents or Greek letters.
QString row(const char* caseId, const char* name) {
    return QString::fromUtf8(caseId) + "|" + QString::fromUtf8(name) + "|";
}
} // namespace

// Every test opens a program folder of its own and drives the real forms against it. The folder is
// a member, not a local, because a failed check returns from the test at once and cleanup must
// still find the folder to remove it.
class TestInquiry : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;

  private slots:
    // Runs after every data row, also after a failed one. The order matters: the program's state
    // and the main window go first and the folder last, so that its files are not removed while
    // those still stand.
    void cleanup() {
        resetProgram();
        Acup::destroyInstance();
        folder.reset();
    }

    void modesFillTheSearchList_data() {
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("caseIdBar");
        QTest::newRow("name, namesakes listed twice")
            << "" << 0
            << QStringList{"Ann.Lee", "Ann.Lee", "Mary.Jane.Watson", "Max.Bauer", "Sean.O'Brien", "Zoe.Adams"}
            << false;
        // CaseID is the only mode whose click enables the CaseID bar here. The other rows start
        // from a newly opened form and leave it disabled.
        QTest::newRow("CaseID") << "" << 1
                                << QStringList{"100001", "100002", "100003", "100004", "100005", "100006"}
                                << true;
        QTest::newRow("disease, both tables, each once")
            << "" << 2 << QStringList{"Bell's Palsy", "Cough", "Headache", "Insomnia", "Migraine"} << false;
        // The extra visit is saved after the fixture's rows, so 'cough' falls in with the Cough
        // that is already there and the list stays at five items, as in the row before.
        QTest::newRow("disease, names differing in case listed once")
            << "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100005', 'cough', "
               "'2025-01-01', "
               "'1');"
            << 2 << QStringList{"Bell's Palsy", "Cough", "Headache", "Insomnia", "Migraine"} << false;
        // Each disease under the spelling of its first latest visit, else of its first earlier one.
        QTest::newRow("disease, spellings in every case listed once")
            << kSpellings << 2
            << QStringList{"Bell's Palsy", "Cough",    "Fusspilz", "Fußschmerz", "GROSSZEHENSCHMERZ",
                           "Headache",     "Insomnia", "MÉNIÈRE",  "Migraine",   "ΣΊΣΥΦΟΣ"}
            << false;
        QTest::newRow("mark") << "" << 3 << QStringList{"1", "2", "3", "4", "5", "6"} << false;
    }
    // Checks the state between choosing a mode and choosing an item: the list is filled, but
    // nothing is searched yet. For mode 0 the option is already checked when it is clicked, and
    // the list must come out complete there too.
    void modesFillTheSearchList() {
        QFETCH(QString, extraSql);
        QFETCH(int, mode);
        QFETCH(QStringList, list);
        QFETCH(bool, caseIdBar);
        folder = openCaseFolder(kCaseFixture + extraSql);
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        QCOMPARE(f.caption(), QString("Inquire"));
        QVERIFY(f.SSOption[0]->isChecked());
        QCOMPARE(f.Inqu_Grid->columnWidth(0), twipsToPx(1150));
        f.SSOption[size_t(mode)]->click();
        QCOMPARE(itemTexts(f.Combo1), list);
        // No item is preselected. An index of 0 would show the first patient or disease as if the
        // user had chosen it.
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QVERIFY(f.Combo1->isEnabled());
        QCOMPARE(f.Text1->isEnabled(), caseIdBar);
        QVERIFY(!f.Command1[0]->isEnabled());
        QCOMPARE(gridRows(f.Inqu_Grid), QStringList{kEmpty});
        QVERIFY(ui.messages.empty());
    }

    // The disease names come from the indexes of both tables, one seek per distinct name: exactly
    // the distinct names as written, in the order of their code points, each with its first row in
    // each table; also where the indexes are missing.
    void diseaseSpellingsFromTheIndexes_data() {
        QTest::addColumn<bool>("indexes");
        QTest::newRow("from the indexes") << true;
        QTest::newRow("without them") << false;
    }
    void diseaseSpellingsFromTheIndexes() {
        QFETCH(bool, indexes);
        // The added names test what counts as distinct and how names are ordered. 'cough' and
        // 'Meniere' must stay apart from Cough and Ménière, and '' is a name too. Ａ is U+FF21 and
        // 𝒜 is U+1D49C, so by code point Ａ comes first, while comparing UTF-16 units would put 𝒜
        // first, since its leading surrogate D835 is below FF21.
        folder = openCaseFolder(
            kCaseFixture + kSpellings +
            "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES "
            "('100005', 'cough', '2025-01-01', '1'), ('100005', 'Meniere', '2025-01-03', '1'), "
            "('100005', '𝒜 Disease', '2025-01-04', '1'), ('100005', 'Ａ Disease', "
            "'2025-01-05', '1'), ('100005', 'Zzz', '2025-01-05', '1'), ('100005', '', "
            "'2025-01-06', '1');");
        db::Database& d = DataHandles.CaseDb->db();
        if (!indexes)
            d.execScript("DROP INDEX Patients_DiseaseNameExact; DROP INDEX SecRec_DiseaseNameExact;");
        // Works the answer out by full grouping, independent of the indexes. Each table gives the
        // lowest rowid for each name and -1 for the other table; the outer max then joins the two
        // rows. 'Zzz' stands only in SecRec, so its latest value stays -1 and its earlier value is
        // its rowid. BINARY is named each time so that no collation declared on the column can
        // merge spellings or change the order.
        const QStringList expected = RowTexts(
            d,
            "SELECT name, max(latest), max(earlier) FROM (SELECT DiseaseName COLLATE BINARY AS name, "
            "min(rowid) AS latest, -1 AS earlier FROM Patients GROUP BY 1 UNION ALL SELECT DiseaseName "
            "COLLATE BINARY, -1, min(rowid) FROM SecRec GROUP BY 1) GROUP BY name COLLATE BINARY ORDER BY "
            "name COLLATE BINARY",
            {}, QString());
        QStringList spellings;
        for (const auto& s : DataHandles.CaseDb->diseaseSpellings())
            spellings << QStringList{s.name, QString::number(s.firstLatest), QString::number(s.firstEarlier)}
                             .join('|');
        // Compares order as well as content, so a name that is missing, doubled or out of place
        // fails here.
        QCOMPARE(spellings, expected);
        // A case history written before the indexes gets them when it is opened.
        DataHandles.CaseDb->open(folder->file("his_case.MDB"));
        // The count is one index for each table. In the row that dropped them, only the opening
        // just above can have made them again.
        QCOMPARE(DataHandles.CaseDb->db()
                     .scalar("SELECT count(*) FROM sqlite_master WHERE name LIKE '%DiseaseNameExact'")
                     .toInt(),
                 2);
    }

    // A case history written by another program may leave disease names Null. The inquiry takes
    // such a name for the empty one, as the statistics count it: listed once, and its search lists
    // the cases whose visits carry it, written Null or empty, the latest visits first; with the
    // names' indexes (which opening the case history makes) and without them.
    void nullDiseaseNameIsTheEmptyName_data() {
        QTest::addColumn<bool>("indexes");
        QTest::addColumn<bool>("empty"); // an empty name is written too
        QTest::newRow("Null, indexes") << true << false;
        QTest::newRow("Null and empty, indexes") << true << true;
        QTest::newRow("Null, no indexes") << false << false;
        QTest::newRow("Null and empty, no indexes") << false << true;
    }
    // Rebuilds the case history as a foreign file, opens it again through the program, and then
    // looks at both the disease list and the search for the empty name.
    void nullDiseaseNameIsTheEmptyName() {
        QFETCH(bool, indexes);
        QFETCH(bool, empty);
        folder = openCaseFolder();
        {
            // A separate connection in its own block: it is closed at the closing brace, before
            // the program opens the same file again below.
            db::Database d;
            // CREATE TABLE AS SELECT copies the columns and rows but no constraints, and dropping
            // the old table drops its indexes as well. The renamed copy therefore accepts a Null
            // disease name and leaves the indexes for the next opening to make.
            d.open(folder->file("his_case.MDB"));
            // The tables as another program writes them: without NOT NULL and without indexes.
            for (const char* table : {"Patients", "SecRec"})
                d.execScript(QStringLiteral("CREATE TABLE Copy AS SELECT * FROM %1; DROP TABLE %1; "
                                            "ALTER TABLE Copy RENAME TO %1;")
                                 .arg(QLatin1String(table)));
            d.execScript(
                "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark) "
                "VALUES ('100007', 'Nia', 'Blank', 'Female', NULL, '2026-05-01', '1');"
                "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES "
                "('100005', NULL, '2025-02-01', '1');");
            // This row is saved between the two Null ones on purpose. If the search took the Null
            // visits first and the empty ones after them, 100004 would come last instead of
            // between 100005 and 100002.
            if (empty)
                d.execScript("INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES "
                             "('100004', '', '2025-02-02', '1');");
            d.execScript("INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES "
                         "('100002', NULL, '2025-02-03', '1');");
        }
        DataHandles.CaseDb->open(folder->file("his_case.MDB"));
        db::Database& d = DataHandles.CaseDb->db();
        if (!indexes)
            d.execScript("DROP INDEX Patients_DiseaseNameExact; DROP INDEX SecRec_DiseaseNameExact;");
        // Makes sure each data row runs under the condition it names: opening has added both
        // indexes to the copied tables, or the script above has removed them again.
        QCOMPARE(d.scalar("SELECT count(*) FROM sqlite_master WHERE name LIKE '%DiseaseNameExact'").toInt(),
                 indexes ? 2 : 0);
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        f.SSOption[2]->click();
        // Null and '' together give one empty item, which sorts before all other names.
        QCOMPARE(itemTexts(f.Combo1),
                 (QStringList{"", "Bell's Palsy", "Cough", "Headache", "Insomnia", "Migraine"}));
        choose(f, "");
        QCOMPARE(ui.texts(), QStringList());
        // The latest visit of 100007 comes first. The earlier visits follow in the order saved:
        // 100005, then 100004 if the empty name was written, then 100002.
        QStringList grid{row("100007", "Nia.Blank"), kMax};
        if (empty) grid << kZoe;
        grid << kSean << kEmpty;
        QCOMPARE(gridRows(f.Inqu_Grid), grid);
        QVERIFY(f.Text1->isEnabled());
    }

    // Switching to the mark mode does not touch the CaseID bar. It stays enabled from the CaseID
    // mode until a search sets it, and a search that finds nothing disables it.
    void markModeLeavesTheCaseIdBarToTheSearch() {
        folder = openCaseFolder();
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        f.SSOption[1]->click();
        QVERIFY(f.Text1->isEnabled());
        f.SSOption[3]->click();
        QVERIFY(f.Text1->isEnabled());
        QVERIFY(!f.Command1[0]->isEnabled());
        // Done after the mode was clicked, so the list still offers mark 5 while no latest visit
        // carries it any longer.
        DataHandles.CaseDb->db().execute("UPDATE Patients SET Pmark = '1' WHERE Pmark = '5'");
        choose(f, "5"); // no visit carries it
        QVERIFY(!f.Text1->isEnabled());
        QVERIFY(!f.Command1[0]->isEnabled());
    }

    void nameSearch_data() {
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QString>("opened");
        // A name that only one case has skips the result list: the history opens at once, the grid
        // keeps its blank row and the inquiry is hidden. The apostrophe must reach the query as
        // part of the name and not end a string in it.
        QTest::newRow("unique name with an apostrophe opens its history")
            << ""
            << "Sean.O'Brien" << QStringList{} << QStringList{kEmpty} << "100002";
        QTest::newRow("namesakes are listed")
            << ""
            << "Ann.Lee" << QStringList{"There are other peoples named Ann.Lee. Please input caseId!"}
            << QStringList{kAnn1, kAnn2, kEmpty} << "";
        QTest::newRow("a first name holding a point finds nobody")
            << ""
            << "Mary.Jane.Watson" << QStringList{"Can not find the record!"} << QStringList{kEmpty} << "";
        // Names the same regardless of case are namesakes, whichever of them is chosen.
        const struct {
            // The item chosen from the list, then the CaseIDs of its two namesakes in table order.
            const char *tag, *item, *first, *second;
        } namesakes[] = {
            {"namesakes in two cases", "ANNA.BERG", "100013", "100014"},
            {"namesakes, accented capitals", "Élodie.Lefèvre", "100007", "100008"},
            {"namesakes, ß written SS", "JÜRGEN.GROSSMANN", "100009", "100010"},
            {"namesakes, Greek", "Σίσυφος.Πέτρου", "100011", "100012"},
        };
        // Both rows are expected under the chosen spelling, not their own. Choosing ANNA.BERG
        // lists 100013 as ANNA.BERG, although that case is stored as Anna Berg. Disease searches
        // differ: there each case keeps its own spelling.
        for (const auto& n : namesakes)
            QTest::newRow(n.tag) << kSpellings << QString::fromUtf8(n.item)
                                 << QStringList{"There are other peoples named " + QString::fromUtf8(n.item) +
                                                ". Please input caseId!"}
                                 << QStringList{row(n.first, n.item), row(n.second, n.item), kEmpty} << "";
    }
    // The expected values hang together. Either a case opens, and then the inquiry is hidden and
    // HistoryFromInquiry is 1, or the form stays shown with the flag at 0. The bar and the open
    // button become enabled only when namesakes are listed.
    void nameSearch() {
        QFETCH(QString, extraSql);
        QFETCH(QString, item);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, grid);
        QFETCH(QString, opened);
        folder = openCaseFolder(kCaseFixture + extraSql);
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        search(f, 0, item);
        QCOMPARE(ui.texts(), messages);
        for (const auto& m : ui.messages)
            QCOMPARE(m.style, 48);
        QCOMPARE(gridRows(f.Inqu_Grid), grid);
        QCOMPARE(shownCase(), opened);
        QCOMPARE(f.isShown(), opened.isEmpty());
        QCOMPARE(CurrentCase.HistoryFromInquiry, qint16(opened.isEmpty() ? 0 : 1));
        // The expected grid always ends in the blank row, so more than one entry means that cases
        // were listed.
        const bool namesakes = grid.size() > 1;
        QCOMPARE(f.Text1->isEnabled(), namesakes);
        QCOMPARE(f.Command1[0]->isEnabled(), namesakes);
        if (namesakes) {
            QCOMPARE(f.Inqu_Grid->columnWidth(2), twipsToPx(2200));
            // The second namesake opens its own case.
            doubleClick(f, 2, 3);
            // Table row 2 is entry 1 of the expected list, because the title row is not part of
            // that list. The two rows can show the same name, so the CaseID is what proves that
            // the right case opened.
            QCOMPARE(shownCase(), grid[1].section('|', 0, 0));
        }
    }

    // The namesakes of a name are exactly the cases whose first and last names fold the same, in
    // table order: over names in other cases, accents composed and apart, ß, the long s, the Kelvin
    // sign, dotted capital I, Greek, and first names beginning with characters around the letters.
    void namesakesAsFoldedText() {
        // No fixture rows are passed in: the expected lists below count only the cases inserted
        // here, whose IDs run from 100001.
        folder = openCaseFolder(QString());
        // Each group holds spellings that must fold together beside ones that must not: Élodie and
        // E + U+0301 + lodie are one name, Elodie is another. "@" is the character just before A
        // and "[" the one just after Z, so they catch a search that narrows by first letter and
        // takes in one character too many or too few.
        const QStringList firsts{"Anna",        "ANNA",    "anna",    "Ánna",         "A\u0301nna", "Élodie",
                                 "ÉLODIE",      "élodie",  "Elodie",  "E\u0301lodie", "Straße",     "STRASSE",
                                 "ſtraße",      "Σίσυφος", "ΣΊΣΥΦΟΣ", "Kai",          "\u212Aai",   "İlker",
                                 "i\u0307lker", "ilker",   "",        "@x",           "[x",         "Zoë"};
        const QStringList lasts{"Berg", "BERG", "Großmann", "GROSSMANN", "Lefèvre", "LEFÈVRE", ""};
        // A fixed seed gives the same 400 names on every run. The standard fixes the engine's
        // output but not that of its distributions, which is why the names are picked with a plain
        // remainder.
        std::mt19937 rng(5);
        db::Database& d = DataHandles.CaseDb->db();
        std::vector<std::pair<QString, QString>> names;
        // One transaction for all 400 inserts, which saves a commit for each row. It is committed
        // before the searches below read the table.
        db::Transaction t(d);
        for (int i = 0; i < 400; ++i) {
            names.emplace_back(firsts[int(rng() % firsts.size())], lasts[int(rng() % lasts.size())]);
            d.execute("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pmark) "
                      "VALUES (?1, ?2, ?3, 'Male', 'Cough', '2026-01-01', '1')",
                      {QString::number(100001 + i), names.back().first, names.back().second});
        }
        t.commit();
        // Tries all 24 × 7 = 168 pairs, including those that were never drawn and must find nobody
        // unless another spelling of them was.
        for (const QString& first : firsts)
            for (const QString& last : lasts) {
                QStringList expected, found;
                // The expected answer is a plain scan with FoldedText over both names. It runs in
                // insertion order, so the comparison also checks that the search returns the cases
                // in table order.
                for (size_t i = 0; i < names.size(); ++i)
                    if (FoldedText(names[i].first) == FoldedText(first) &&
                        FoldedText(names[i].second) == FoldedText(last))
                        expected << QString::number(100001 + int(i));
                for (const CaseEntry& e : PatientsNamed(*DataHandles.CaseDb, first, last))
                    found << e.caseId;
                QVERIFY2(found == expected, qPrintable(first + "." + last));
            }
    }

    // Choosing a CaseID does not open the history. It lists the case and puts the ID into the bar,
    // and the open button then opens the case from there.
    void caseIdSearchListsTheCaseAndOpensIt() {
        folder = openCaseFolder();
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        search(f, 1, "100002");
        QCOMPARE(f.Text1->text(), QString("100002"));
        QVERIFY(f.Command1[0]->isEnabled());
        // This search leaves no blank row after the result, unlike the name, disease and mark
        // searches. The name column is also wider here than in a list of namesakes, 3370 twips
        // against 2200.
        QCOMPARE(gridRows(f.Inqu_Grid), QStringList{kSean});
        QCOMPARE(f.Inqu_Grid->columnWidth(2), twipsToPx(3370));
        f.Command1[0]->Click();
        QCOMPARE(shownCase(), QString("100002"));
        QVERIFY(!f.isShown());
        QVERIFY(ui.messages.empty());
    }

    void diseaseAndMarkSearches_data() {
        QTest::addColumn<QString>("extraSql");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("removeAfterListing"); // the rows change between listing and search
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("canOpen");
        // 100001 and 100005 have Headache in their latest visit and come first, in table order.
        // 100003 has it only in an earlier visit and follows.
        QTest::newRow("disease in latest and earlier visits, each case once")
            << "" << 2 << "Headache"
            << "" << QStringList{kAnn1, kMax, kAnn2, kEmpty} << QStringList{} << true;
        QTest::newRow("disease only in earlier visits")
            << "" << 2 << "Migraine"
            << "" << QStringList{kAnn1, kZoe, kEmpty} << QStringList{} << true;
        QTest::newRow("disease with an apostrophe")
            << "" << 2 << "Bell's Palsy"
            << "" << QStringList{kSean, kEmpty} << QStringList{} << true;
        // With no latest visit to list, one earlier visit whose CaseID has no patient is enough to
        // disable opening. The rows found before it stay in the grid, but a double click on them
        // does nothing.
        QTest::newRow("earlier visits only, one without its case: the rows stay, none opens")
            << kOrphanVisit << 2 << "Migraine"
            << "" << QStringList{kAnn1, kZoe, kEmpty} << QStringList{"Can not find this patient's record!"}
            << false;
        // The second Migraine visit of 100001 is saved after that of 100004, so the case appears
        // again as the third row. Compare the Headache row below, where latest visits are found
        // and the same kind of orphan neither leaves repeats nor stops opening.
        QTest::newRow("earlier visits only, one without its case: a case listed twice stays twice")
            << "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100001', 'Migraine', "
               "'2025-08-08', '2');" +
                   kOrphanVisit
            << 2 << "Migraine"
            << "" << QStringList{kAnn1, kZoe, kAnn1, kEmpty}
            << QStringList{"Can not find this patient's record!"} << false;
        QTest::newRow("latest visits, then an earlier one without its case: each case once, opens")
            << "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100099', 'Headache', "
               "'2025-09-09', '2');"
            << 2 << "Headache"
            << "" << QStringList{kAnn1, kMax, kAnn2, kEmpty}
            << QStringList{"Can not find this patient's record!"} << true;
        // Every spelling's visits: the latest ones in table order, then the earlier ones in the
        // order saved, each case once.
        QTest::newRow("disease in two cases")
            << kSpellings << 2 << "Headache"
            << "" << QStringList{kAnn1, kMax, row("100010", "JÜRGEN.GROSSMANN"), kAnn2, kEmpty}
            << QStringList{} << true;
        // Latest visits give 100007 and 100008, then earlier ones give 100004 and 100009. 100009
        // is listed although its latest visit is for another disease.
        QTest::newRow("disease, accented capitals")
            << kSpellings << 2 << "MÉNIÈRE"
            << ""
            << QStringList{row("100007", "Élodie.Lefèvre"), row("100008", "ÉLODIE.LEFÈVRE"), kZoe,
                           row("100009", "Jürgen.Großmann"), kEmpty}
            << QStringList{} << true;
        // The capital word ends in Σ and the small one in ς. Both fold to σ, so the earlier visit
        // of 100001 is found from the capital spelling.
        QTest::newRow("disease, Greek")
            << kSpellings << 2 << "ΣΊΣΥΦΟΣ"
            << "" << QStringList{row("100009", "Jürgen.Großmann"), kAnn1, kEmpty} << QStringList{} << true;
        // ß folds to ss, so Fußschmerz and FUSSSCHMERZ both become "fussschmerz", with three s.
        // Fusspilz shares only the first four letters and its case 100012 stays out.
        QTest::newRow("disease, ß written SS")
            << kSpellings << 2 << "Fußschmerz"
            << "" << QStringList{row("100011", "Σίσυφος.Πέτρου"), "100006|Mary.Jane.Watson|", kEmpty}
            << QStringList{} << true;
        // No latest visit has this disease, so the list shows the spelling saved first among the
        // earlier ones, that of 100002. The search still finds 100003, which is spelt with ß.
        QTest::newRow("disease of earlier visits only, ß written SS")
            << kSpellings << 2 << "GROSSZEHENSCHMERZ"
            << "" << QStringList{kSean, kAnn2, kEmpty} << QStringList{} << true;
        QTest::newRow("disease gone meanwhile")
            << "" << 2 << "Insomnia"
            << "DELETE FROM Patients WHERE DiseaseName = 'Insomnia'" << QStringList{kEmpty}
            << QStringList{"Can not find the record!"} << false;
        QTest::newRow("mark in latest visits first, then earlier only")
            << "" << 3 << "2"
            << "" << QStringList{kSean, kAnn1, kZoe, kEmpty} << QStringList{} << true;
        QTest::newRow("mark only in earlier visits")
            << "" << 3 << "6"
            << "" << QStringList{kSean, kAnn2, kEmpty} << QStringList{} << true;
        QTest::newRow("mark in a case's latest and earlier visits")
            << "" << 3 << "3"
            << "" << QStringList{kAnn1, kEmpty} << QStringList{} << true;
        // A mark search treats an orphan visit differently from a disease search: the visit is
        // listed with an empty name and birthdate, no message comes and opening stays enabled.
        QTest::newRow("mark of an earlier visit without its case")
            << kOrphanVisit << 3 << "2"
            << "" << QStringList{kSean, kAnn1, kZoe, "100099||", kEmpty} << QStringList{} << true;
        // No message is expected here, whereas a disease that no visit has any longer reports that
        // the record cannot be found.
        QTest::newRow("mark that no visit carries") << "" << 3 << "5"
                                                    << "UPDATE Patients SET Pmark = '1' WHERE Pmark = '5'"
                                                    << QStringList{kEmpty} << QStringList{} << false;
    }
    void diseaseAndMarkSearches() {
        QFETCH(QString, extraSql);
        QFETCH(int, mode);
        QFETCH(QString, item);
        QFETCH(QString, removeAfterListing);
        QFETCH(QStringList, grid);
        QFETCH(QStringList, messages);
        QFETCH(bool, canOpen);
        folder = openCaseFolder(kCaseFixture + extraSql);
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        f.SSOption[size_t(mode)]->click();
        // Runs between the filling of the list and the choice, so the item is still offered
        // although its visits are gone.
        if (!removeAfterListing.isEmpty()) DataHandles.CaseDb->db().execute(removeAfterListing);
        choose(f, item);
        QCOMPARE(gridRows(f.Inqu_Grid), grid);
        QCOMPARE(ui.texts(), messages);
        // The message for an empty result has another style than the one for a visit without its
        // patient, so the style is chosen by the text.
        if (!messages.isEmpty())
            QCOMPARE(ui.messages[0].style, messages[0] == "Can not find the record!" ? 48 : 64);
        QCOMPARE(f.Text1->isEnabled(), canOpen);
        QCOMPARE(f.Command1[0]->isEnabled(), canOpen);
        QCOMPARE(f.Inqu_Grid->item(0, 1)->text(), QString("CaseID "));
        QCOMPARE(f.Inqu_Grid->item(0, 2)->text(), QString("Patient's Name"));
        QCOMPARE(f.Inqu_Grid->item(0, 3)->text(), QString("Birthdate"));
        // Double-clicking the title row or the empty last row does nothing.
        doubleClick(f, 0, 1);
        // The last row is the blank one. When nothing was found it is also row 1, and the double
        // click further down lands on it again.
        doubleClick(f, f.Inqu_Grid->rowCount() - 1, 1);
        QCOMPARE(shownCase(), QString());
        // Any column of a result row opens that row's case, unless the CaseID bar is disabled.
        doubleClick(f, 1, 3);
        // Entry 0 of the expected list is table row 1, and its first field is the CaseID. With
        // opening disabled the same double click must leave the history closed.
        QCOMPARE(shownCase(), canOpen ? grid[0].section('|', 0, 0) : QString());
    }

    // Letters typed into the closed search list move to the first item that begins so regardless
    // of case; Enter searches with it.
    void typingIntoTheSearchList_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("grid");
        // The spelling with SS sorts first.
        QTest::newRow("name, ß typed, SS found")
            << 0 << "jürgen.großm"
            << "JÜRGEN.GROSSMANN"
            << QStringList{row("100009", "JÜRGEN.GROSSMANN"), row("100010", "JÜRGEN.GROSSMANN"), kEmpty};
        QTest::newRow("name, accented capitals")
            << 0 << "ÉLODIE.L"
            << "Élodie.Lefèvre"
            << QStringList{row("100007", "Élodie.Lefèvre"), row("100008", "Élodie.Lefèvre"), kEmpty};
        QTest::newRow("name, Greek") << 0 << "ΣΊΣΥΦΟΣ.Π"
                                     << "Σίσυφος.Πέτρου"
                                     << QStringList{row("100011", "Σίσυφος.Πέτρου"),
                                                    row("100012", "Σίσυφος.Πέτρου"), kEmpty};
        // Fusspilz comes before Fußschmerz in the list. The first four letters, "fuss", fit both
        // and stay at Fusspilz; only the third s moves on to Fußschmerz, whose ß counts as two
        // letters.
        QTest::newRow("disease, ß typed as SS")
            << 2 << "fusssch"
            << "Fußschmerz"
            << QStringList{row("100011", "Σίσυφος.Πέτρου"), "100006|Mary.Jane.Watson|", kEmpty};
        QTest::newRow("disease, accented")
            << 2 << "ménière"
            << "MÉNIÈRE"
            << QStringList{row("100007", "Élodie.Lefèvre"), row("100008", "ÉLODIE.LEFÈVRE"), kZoe,
                           row("100009", "Jürgen.Großmann"), kEmpty};
        QTest::newRow("disease, Greek")
            << 2 << "σίσυφ"
            << "ΣΊΣΥΦΟΣ" << QStringList{row("100009", "Jürgen.Großmann"), kAnn1, kEmpty};
        QTest::newRow("disease, plain letters")
            << 2 << "HEADA"
            << "Headache" << QStringList{kAnn1, kMax, row("100010", "JÜRGEN.GROSSMANN"), kAnn2, kEmpty};
    }
    void typingIntoTheSearchList() {
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QStringList, grid);
        folder = openCaseFolder(kCaseFixture + kSpellings);
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        f.SSOption[size_t(mode)]->click();
        typeText(f.Combo1, typed);
        QCOMPARE(ShownText(f.Combo1), chosen);
        // The item has changed but the grid has not: typing alone starts no search.
        QCOMPARE(gridRows(f.Inqu_Grid), QStringList{kEmpty});
        QTest::keyClick(f.Combo1, Qt::Key_Return);
        QCOMPARE(gridRows(f.Inqu_Grid), grid);
        // Each name typed here has two cases, so mode 0 brings the namesakes message, quoting the
        // list's spelling and not what was typed. The disease rows bring none.
        QCOMPARE(ui.texts(), mode == 0 ? QStringList{namesakes(chosen)} : QStringList());
    }

    // Letters (↓ and ↑ for the arrow keys) in the closed search list only move to an item: nothing
    // is searched, no history opens and no message comes while a name is typed, though its first
    // letters are another patient's. The search runs when the user chooses: Enter, or an item of the
    // open list. Every mode alike.
    void searchRunsOnlyWhenChosen_data() {
        QTest::addColumn<QString>("cases");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("moved");  // the item the keys moved to
        QTest::addColumn<QString>("opened"); // the case whose history the choice opens
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("grid");
        const QString spellings = kCaseFixture + kSpellings;
        const QStringList annaBerg{row("100013", "Anna.Berg"), row("100014", "Anna.Berg"), kEmpty};
        // Up to "élodie.lefè" the keys fit Lefèbvre, which sorts before Lefèvre. Had typing
        // started a search, the history of 100020 would have opened before the v was reached.
        QTest::newRow("name typed past another patient's")
            << kCaseFixture + kLefebvre << 0 << "élodie.lefèvre"
            << "Élodie.Lefèvre"
            << "100021" << QStringList() << QStringList{kEmpty};
        QTest::newRow("a double first name, typed past the other's")
            << kCaseFixture + kDoubleNames << 0 << "anna maria.berg"
            << "Anna Maria.Berg"
            << "100031" << QStringList() << QStringList{kEmpty};
        // "headache" alone is already a whole item, so the keys pass through a disease that could
        // be searched before they reach the longer one.
        QTest::newRow("a disease of several words, typed past one that begins alike")
            << kCaseFixture + kDoubleNames << 2 << "headache with dizziness"
            << "Headache with Dizziness"
            << "" << QStringList() << QStringList{row("100031", "Anna Maria.Berg"), kEmpty};
        QTest::newRow("name with namesakes") << spellings << 0 << "ANNA.B"
                                             << "Anna.Berg"
                                             << "" << QStringList{namesakes("Anna.Berg")} << annaBerg;
        // From no item at all, the first ↓ goes to item 0, the second to item 1, and ↑ returns to
        // item 0. Items 0 and 1 are both Ann.Lee, one for each namesake.
        QTest::newRow("name, arrow keys")
            << spellings << 0 << "↓↓↑"
            << "Ann.Lee"
            << "" << QStringList{namesakes("Ann.Lee")} << QStringList{kAnn1, kAnn2, kEmpty};
        QTest::newRow("name, letters then arrow keys") << spellings << 0 << "zo↑↓"
                                                       << "Zoe.Adams"
                                                       << "100004" << QStringList() << QStringList{kEmpty};
        // "10000" fits 100001 first and ↓ goes on to 100002. Enter then fills the bar and lists
        // the case but opens no history, so the expected opened case is empty.
        QTest::newRow("CaseID") << spellings << 1 << "10000↓"
                                << "100002"
                                << "" << QStringList() << QStringList{kSean};
        // "co" moves to Cough and ↓ to the next item, Fusspilz, which only 100012 has.
        QTest::newRow("disease") << spellings << 2 << "co↓"
                                 << "Fusspilz"
                                 << "" << QStringList()
                                 << QStringList{row("100012", "ΣΊΣΥΦΟΣ.ΠΈΤΡΟΥ"), kEmpty};
        QTest::newRow("mark") << spellings << 3 << "4↓"
                              << "5"
                              << "" << QStringList() << QStringList{kAnn2, kEmpty};
    }
    void searchRunsOnlyWhenChosen() {
        QFETCH(QString, cases);
        QFETCH(int, mode);
        QFETCH(QString, keys);
        QFETCH(QString, moved);
        QFETCH(QString, opened);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, grid);
        folder = openCaseFolder(cases);
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        f.SSOption[size_t(mode)]->click();
        // The checks run after every single key, not just at the end, because a search started by
        // a half-typed name could be covered up by the next key. The first failure reports the
        // item shown at that moment.
        for (const QChar k : keys) {
            if (k == u'↓' || k == u'↑')
                QTest::keyClick(f.Combo1, k == u'↓' ? Qt::Key_Down : Qt::Key_Up);
            else
                typeText(f.Combo1, k);
            QVERIFY2(f.isShown() && shownCase().isEmpty(), qPrintable(ShownText(f.Combo1)));
            QCOMPARE(ui.texts(), QStringList());
            QCOMPARE(gridRows(f.Inqu_Grid), QStringList{kEmpty});
            QVERIFY(f.Text1->text().isEmpty());
        }
        QCOMPARE(ShownText(f.Combo1), moved);
        QTest::keyClick(f.Combo1, Qt::Key_Return);
        QCOMPARE(shownCase(), opened);
        QCOMPARE(ui.texts(), messages);
        QCOMPARE(gridRows(f.Inqu_Grid), grid);
        // Only the CaseID mode copies the item into the bar; in the other modes it stays empty
        // after the search.
        QCOMPARE(f.Text1->text(), mode == 1 ? moved : QString());
    }

    // An item of the open list is chosen by a click or Enter there, and searched with. An item
    // only moved to is let go when the list loses the focus: the list shows again what was chosen.
    void choosingFromTheOpenList() {
        folder = openCaseFolder(kCaseFixture + kLefebvre);
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        // A widget has the keyboard focus only while its window is the active one, so the form is
        // made active first. Otherwise the focus change that this test is about would not take
        // place.
        QApplication::setActiveWindow(&f);
        f.Combo1->setFocus();
        QVERIFY(f.Combo1->hasFocus());
        typeText(f.Combo1, "élodie");
        // Both patients begin with "élodie", and Lefèbvre comes first because b sorts before v.
        QCOMPARE(ShownText(f.Combo1), QString("Élodie.Lefèbvre"));
        f.Inqu_Grid->setFocus();
        // Nothing had been chosen before, so what the list goes back to is no item at all.
        QCOMPARE(f.Combo1->currentIndex(), -1);
        QVERIFY(shownCase().isEmpty());

        QVERIFY(chooseItem(f.Combo1, "Élodie.Lefèvre"));
        QCOMPARE(shownCase(), QString("100021"));
        QVERIFY(ui.messages.empty());
    }

    void openActionMessages_data() {
        QTest::addColumn<QString>("caseId");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty CaseID bar")
            << ""
            << ""
            << "Double click CaseID in the grid or input it to CaseID bar at first!";
        // The CaseID is one that the fixture holds. With the table emptied, the message speaks of
        // the whole table and not of this one case.
        QTest::newRow("no patient at all") << "100001"
                                           << "DELETE FROM Patients"
                                           << "The patients's record is empty!";
        QTest::newRow("unknown CaseID") << "123456"
                                        << ""
                                        << "Can not find this record!";
    }
    // Each way the open action can refuse must leave the inquiry on screen and bring exactly one
    // message.
    void openActionMessages() {
        QFETCH(QString, caseId);
        QFETCH(QString, sql);
        QFETCH(QString, message);
        folder = openCaseFolder();
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        f.SSOption[1]->click();
        if (!sql.isEmpty()) DataHandles.CaseDb->db().execute(sql);
        f.Text1->setText(caseId);
        // The handler is called directly because choosing a mode leaves the open button disabled,
        // and in the empty bar's row nothing has enabled it since.
        f.Command1_Click(0);
        QCOMPARE(ui.texts(), QStringList{message});
        QCOMPARE(ui.messages[0].style, 64);
        QVERIFY(f.isShown());
        // The history window must not even be loaded, which is stricter than not being shown.
        QVERIFY(!forms::isLoaded("Old_Form"));
    }

    // While a history is open the inquiry is hidden but kept, so going back shows the same rows
    // and the same item without a new search. HistoryFromInquiry is 1 for just that time and
    // returns to 0.
    void historyReturnsToTheInquiryUnchanged() {
        folder = openCaseFolder();
        FakeUi ui;
        Inqu_Form& f = openInquiry();
        search(f, 2, "Headache");
        // Row 2 of the Headache list is 100005, the second of its latest visits. The name column
        // is clicked here, as any column opens the case.
        doubleClick(f, 2, 2);
        QCOMPARE(shownCase(), QString("100005"));
        QVERIFY(!f.isShown());
        QCOMPARE(CurrentCase.HistoryFromInquiry, qint16(1));
        forms::find<Old_Form>()->Command3->Click();
        QVERIFY(!forms::isLoaded("Old_Form"));
        QVERIFY(f.isShown());
        QCOMPARE(CurrentCase.HistoryFromInquiry, qint16(0));
        QCOMPARE(gridRows(f.Inqu_Grid), (QStringList{kAnn1, kMax, kAnn2, kEmpty}));
        QCOMPARE(f.Combo1->currentText(), QString("Headache"));
    }

    // Two ways to open the inquiry times two ways to close it. Each pairing must lock and unlock
    // the menus alike.
    void menusLockedWhileOpen_data() {
        QTest::addColumn<QString>("opener"); // menu item or toolbar key
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Record > Inquire Records, Exit") << "in" << false;
        QTest::newRow("Record > Inquire Records, title bar") << "in" << true;
        QTest::newRow("toolbar, Exit") << "4inq" << false;
        QTest::newRow("toolbar, title bar") << "4inq" << true;
    }
    void menusLockedWhileOpen() {
        QFETCH(QString, opener);
        QFETCH(bool, titleBar);
        // This test needs the whole main window, so the folder is made with a knowledge base as
        // well as the case history, and MDIForm_Load is run on it.
        folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{
            .fixtureSql = {{"his_case.MDB", kCaseFixture}}, .sampleKnowledgeBase = true});
        FakeUi ui;
        RegisterAllWindows();
        Acup& a = Acup::instance();
        a.MDIForm_Load(folder->path());
        QVERIFY(a.item("in")->isEnabled() && a.toolButton("4inq")->isEnabled());
        QCOMPARE(a.item("in")->shortcut(), QKeySequence(Qt::Key_F6));
        if (opener == "in")
            a.item("in")->trigger();
        else
            a.toolButton("4inq")->trigger();
        Inqu_Form* f = forms::find<Inqu_Form>();
        QVERIFY(f && f->isShown());
        QVERIFY(!a.menusEnabled());
        QVERIFY(!a.toolbarEnabled());
        search(*f, 0, "Ann.Lee");
        doubleClick(*f, 1, 1);
        QCOMPARE(shownCase(), QString("100001"));
        QVERIFY(!a.menusEnabled()); // still locked while the history is shown
        // Goes back to the inquiry first: it is hidden while the history is shown, and it is the
        // inquiry's own closing that this test is about.
        forms::find<Old_Form>()->Command3->Click();
        if (titleBar)
            f->close();
        else
            f->Command1[1]->Click();
        // The closed inquiry is unloaded and not merely hidden, so f must not be used from here
        // on.
        QVERIFY(!forms::isLoaded("Inqu_Form"));
        QVERIFY(!forms::isLoaded("Old_Form"));
        QVERIFY(a.menusEnabled());
        QVERIFY(a.toolbarEnabled());
        // Closing also clears the current case, so the case that was opened from the list does not
        // remain current in the main window.
        QVERIFY(CurrentCase.CurCaseId.isEmpty());
        QVERIFY(CurrentCase.CurFirstName.isEmpty());
        // The whole run, from opening to closing, brings just the one message of the name search.
        QCOMPARE(ui.texts(), QStringList{"There are other peoples named Ann.Lee. Please input caseId!"});
    }
};

// Makes main with a QApplication, which the forms need. The .moc include has to follow because the
// class with Q_OBJECT is defined in a .cpp and its generated code must see that definition.
QTEST_MAIN(TestInquiry)
#include "test_inquiry.moc"
