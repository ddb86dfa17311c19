// The herbal prescription window: every way it loads, the syndrome choice, the clicks, the dosage
// entry, OK under its limits, Cancel and the way back to the opener, and the print.
#include "herb_fixture.h"
#include "herbs/Herb.h"
#include "herbs/InputDos.h"
#include "herbs/herb_grid.h"
#include "herbs/herb_list.h"
#include "platform/report/report_control.h"
#include "platform/sqlite/database.h"
#include "shared/text_entry.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {
using G = HerbPrescriptionGrid;

// A bare form with no behaviour of its own, so the tests can see whether the herbal window shows
// or hides its opener without building the real one.
class StandIn : public Form {
  public:
    using Form::Form;
};

// shownOpeners returns names in this order, and cleanup unregisters from the same list, so a name
// added here is also hidden, checked and removed.
const QStringList kOpeners{"F_Pres_form", "L_Pres_form"};

// The openers stand in, loaded and hidden, as they are while the herbal window is open.
void registerOpeners() {
    for (const QString& name : kOpeners) {
        // The factory captures its own copy of the name, so it does not depend on the loop
        // variable when it is called later.
        forms::registerForm(name, [name] { return new StandIn(name, Form::Kind::MdiChild); });
        forms::getByName(name)->Hide();
    }
}

// Names of the openers that are loaded and shown. An opener that is not loaded counts as not
// shown, because the null check comes before isShown. An empty list means that the program went
// back to no opener.
QStringList shownOpeners() {
    QStringList out;
    for (const QString& name : kOpeners)
        if (Form* f = forms::findLoaded(name); f && f->isShown()) out << name;
    return out;
}

// What an opener sets before it shows the window.
struct Opening {
    // Goes to PrescriptionSource and decides the way back: in returnsToItsOpener 0 leads to
    // F_Pres_form, 1 to L_Pres_form and 3 to neither.
    int source = 0;
    // Set to 1, it turns the way back for source 0 from F_Pres_form to L_Pres_form.
    int skipped = 0;
    int disease = 1;
    // At most ten names, since openHerb copies slots 1 to 10 but sets ListItemCount to the full
    // size.
    QStringList syndromes;
    // The remembered syndrome by its short name, such as "Wind-cold", not the longer title that
    // the combo shows. Empty means that none is remembered.
    QString diagnosis;
    // Two comma lists matched by position: herbs "H3,H1" with dosages "9,12" give H3 the 9 and H1
    // the 12. The dosage list may be the shorter one.
    QString earlierHerbs, earlierDosages;
};

// Fills the shared state first and only then fetches and shows the form, because the form takes
// its combo, grid and caption from that state when it loads. The reference is good only while the
// form stays loaded, so tests that cancel or close it must not use it afterwards.
Herb& openHerb(const Opening& o) {
    auto& p = CurrentPrescription;
    auto& x = ExpertState;
    CurrentCase.CurDiseaseNo = qint16(o.disease);
    // Any number other than 1 or 2 gets the third name, so disease 4 in typingIntoTheSyndromeList
    // carries it too.
    CurrentCase.CurDiseaseName = o.disease == 1 ? "Headache" : o.disease == 2 ? "Toothache" : "Bell's Palsy";
    p.PrescriptionSource = qint16(o.source);
    x.ExpertSkipped = qint16(o.skipped);
    // The slots count from 1 while the list counts from 0. Slots past the end of the list are
    // emptied, so a syndrome from an earlier opening cannot remain: with two names, slots 3 to 10
    // become empty.
    for (int i = 1; i <= 10; ++i)
        p.DiseaseSyndromes[size_t(i)] = i <= o.syndromes.size() ? o.syndromes[i - 1] : QString();
    x.ListItemCount = qint16(o.syndromes.size());
    x.CurrentDiagnosis = o.diagnosis;
    // Both pairs of earlier lists get the same text, so a test's result does not depend on which
    // pair is read.
    p.PrevVisitHerbsA = p.PrevVisitHerbsB = o.earlierHerbs;
    p.PrevVisitDosagesA = p.PrevVisitDosagesB = o.earlierDosages;
    // Starts at 1 so that the 0 left by Cancel or the title bar is a visible change. A refused OK
    // leaves this 1 as it was.
    p.HerbPrescriptionAccepted = 1;
    Herb& h = forms::get<Herb>();
    h.Show(0);
    return h;
}

// Short names in combo order: index 0 is titled "Wind-cold attacking the head" and index 1 "Liver
// yang rising".
const QStringList kHeadacheSyndromes{"Wind-cold", "Liver-yang"};

// A data row as "mark|Latin name|Pin Yin name|dosage".
QStringList gridRows(const G& g) {
    QStringList out;
    // Row 0 and the last row hold no herb, so the data runs from 1 to Rows() - 2. With three herbs
    // Rows() is 5 and r goes from 1 to 3; an empty grid has Rows() 2 and the loop does not run.
    for (int r = 1; r <= g.Rows() - 2; ++r)
        out << QStringList{g.TextMatrix(r, G::MarkColumn), g.TextMatrix(r, G::LatinColumn),
                           g.TextMatrix(r, G::PinYinColumn), g.TextMatrix(r, G::DosageColumn)}
                   .join('|');
    return out;
}

// Rows from "mark|Latin name|dosage"; the other cells are made up.
std::vector<HerbGridRow> herbRows(const QStringList& rows) {
    std::vector<HerbGridRow> out;
    for (const QString& r : rows) {
        // Each text needs both separators, because c[2] is read without a check. The split keeps
        // empty parts, so "**|Radix Beta|" gives a marked herb with an empty dosage.
        const QStringList c = r.split('|');
        out.push_back({c[0], c[1], c[1] + " py", "function", "1-2g", c[2]});
    }
    return out;
}

// `n` marked, dosed herbs that the herb table does not know, each name `length` characters long.
QStringList unknownMarkedHerbs(int n, int length) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << "**|" + QString("X%1").arg(i, length - 1, 10, QChar('0')) + "|5";
    return out;
}

// Reads back the rows that a print staged for the report. Sorting by rowid keeps the comparison
// from depending on whatever order SQLite would otherwise return, and the quotes make sure that
// Range and Function are read as column names.
QStringList stagedRows(const QString& folder) {
    return RowTexts(
        folder + "/manainv.MDB",
        "SELECT DiseaseName, PatientsName, Herbname, \"Range\", \"Function\" FROM Herb ORDER BY rowid", {},
        QString());
}
} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot it is named after. The tests share the program's global state, so each one opens
// its own folder, FakeUi and openers, and cleanup clears up behind it.
class TestHerb : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each data row, also when a failed QCOMPARE has left the test early,
    // so neither state nor registered forms reach the next row.
    void cleanup() {
        resetProgram();
        for (const QString& name : kOpeners)
            forms::unregisterForm(name);
        forms::unregisterForm("Addherbs");
    }

    // Each row streams its values in the order of the addColumn calls, twelve in all, so a new
    // column needs a value at the same place in each row.
    void loads_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("disease");
        QTest::addColumn<QStringList>("syndromes");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<QString>("earlierHerbs");
        QTest::addColumn<QString>("earlierDosages");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("shown"); // the combo's text
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("diagnosisAfter");
        const QStringList headache{"Wind-cold attacking the head", "Liver yang rising"};
        // These texts have an empty mark in front and an empty dosage at the end, so a marked row
        // is built around them: "**" + alpha + "12" is "**|Radix Alpha|A Shen|12".
        const QString alpha = "|Radix Alpha|A Shen|", beta = "|Radix Beta|Bei Gen|",
                      gamma = "|Semen Gamma|Ga Zi|", obrien = "|Herba O'Brien (Wild)|O'Bu Cao|",
                      delta = "|Cortex Delta|De Pi|";
        QTest::newRow("first visit, two syndromes, none remembered: the user chooses")
            << 0 << 1 << kHeadacheSyndromes << ""
            << ""
            << "" << headache << "" << true << QStringList{} << QStringList{} << "";
        // With a single syndrome there is nothing to choose, so loading selects it. The combo
        // shows the title "Fire of the stomach" while the diagnosis keeps the short name "Stomach
        // fire".
        QTest::newRow("one syndrome: shown with its herbs, unmarked, and kept as the diagnosis")
            << 0 << 2 << QStringList{"Stomach fire"} << ""
            << ""
            << "" << QStringList{"Fire of the stomach"} << "Fire of the stomach" << true
            << QStringList{beta, delta} << QStringList{} << "Stomach fire";
        // With source 1 the single item comes from the diagnosis, as no syndromes are passed. The
        // earlier H3 with dosage 9 is left out: Semen Gamma is listed without mark or dosage. HX9
        // fills both name columns and is reported once.
        QTest::newRow("the expert's syndrome: its herbs unmarked, an unknown code as itself")
            << 1 << 1 << QStringList{} << "Liver-yang"
            << "H3"
            << "9" << QStringList{"Liver yang rising"} << "Liver yang rising" << true
            << QStringList{gamma, "|HX9|HX9|", obrien} << QStringList{"Can not find the herb (HX9)"}
            << "Liver-yang";
        // The grid follows the syndrome's order H1, H2, H3, not the earlier order H3, H1, H4. H1
        // is second in the earlier list and takes the second dosage, 12; H3 takes 9. H4 does not
        // belong to the syndrome, so it is added below with 6.5.
        QTest::newRow("follow-up of syndrome X in another order: each dosage stays with its herb")
            << 0 << 1 << kHeadacheSyndromes << "Wind-cold"
            << "H3,H1,H4"
            << "9,12,6.5" << headache << "Wind-cold attacking the head" << true
            << QStringList{"**" + alpha + "12", beta, "**" + gamma + "9", "**" + obrien + "6.5"}
            << QStringList{} << "Wind-cold";
        // The first H1 marks the syndrome's own row with 3, and the second becomes a row of its
        // own at the end with 6. HX7 comes from the earlier list and is added by its code without
        // a message, unlike an unknown herb in the syndrome's list.
        QTest::newRow("an earlier herb twice, and one the herb table lacks")
            << 0 << 1 << kHeadacheSyndromes << "Wind-cold"
            << "H1,HX7,H3,H1"
            << "3,4,5,6" << headache << "Wind-cold attacking the head" << true
            << QStringList{"**" + alpha + "3", beta, "**" + gamma + "5", "**|HX7|HX7|4", "**" + alpha + "6"}
            << QStringList{} << "Wind-cold";
        // H4 takes the only dosage, 2. H3 has none at its position and stays marked with an empty
        // dosage, so the mark does not depend on there being a dosage.
        QTest::newRow("an earlier list with fewer dosages than herbs")
            << 0 << 1 << kHeadacheSyndromes << "Liver-yang"
            << "H4,H3"
            << "2" << headache << "Liver yang rising" << true
            << QStringList{"**" + gamma, "|HX9|HX9|", "**" + obrien + "2"}
            << QStringList{"Can not find the herb (HX9)"} << "Liver-yang";
        // No combo item matches "Gone", so the text stays blank and no syndrome herbs are listed,
        // but the earlier herb appears and the diagnosis is left as it was.
        QTest::newRow("an earlier syndrome the disease no longer offers: the earlier herbs alone")
            << 0 << 1 << kHeadacheSyndromes << "Gone"
            << "H2"
            << "10" << headache << "" << true << QStringList{"**" + beta + "10"} << QStringList{} << "Gone";
        // The disease's own herb comes first and unmarked, then the earlier ones with their marks.
        // The dosage stays text, so "7.50" keeps its trailing zero.
        QTest::newRow("a disease without syndromes with its earlier herbs")
            << 0 << 3 << QStringList{} << ""
            << "H1,H2"
            << "5,7.50" << QStringList{} << "" << false
            << QStringList{obrien, "**" + alpha + "5", "**" + beta + "7.50"} << QStringList{} << "";
        // The remembered syndrome is what differs from the row above: now H4 and H1 fill both name
        // columns as they stand, though the herb table has names for them, and nothing is
        // reported. H4 is in both lists and gets a single, marked row.
        QTest::newRow("a disease without syndromes, an earlier syndrome: entries taken as names")
            << 0 << 3 << QStringList{} << "Old"
            << "H4,H9"
            << "1,2" << QStringList{} << "" << false << QStringList{"**|H4|H4|1", "|H1|H1|", "**|H9|H9|2"}
            << QStringList{} << "Old";
    }
    void loads() {
        QFETCH(int, source);
        QFETCH(int, disease);
        QFETCH(QStringList, syndromes);
        QFETCH(QString, diagnosis);
        QFETCH(QString, earlierHerbs);
        QFETCH(QString, earlierDosages);
        QFETCH(QStringList, items);
        QFETCH(QString, shown);
        QFETCH(bool, enabled);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, messages);
        QFETCH(QString, diagnosisAfter);
        auto folder = openHerbFolder();
        // Has to exist before the window opens, since loading can already raise the message about
        // an unknown herb.
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({source, 0, disease, syndromes, diagnosis, earlierHerbs, earlierDosages});
        QCOMPARE(h.caption(), QString("Make Herb Prescription"));
        QCOMPARE(h.Label2->text(), QString("Herbal Prescription for Mr Sean O'Brien"));
        QCOMPARE(h.findChild<QLabel*>("Label1")->text(), QString("Choose the type of this disease."));
        QCOMPARE(itemTexts(h.Combo1), items);
        QCOMPARE(h.Combo1->currentText(), shown);
        QCOMPARE(h.Combo1->isEnabled(), enabled);
        QCOMPARE(gridRows(h.grid()), rows);
        // Checks the two rows without a herb that gridRows leaves out, so a stray blank row would
        // be noticed.
        QCOMPARE(h.grid().Rows(), rows.size() + 2);
        QCOMPARE(ui.texts(), messages);
        QCOMPARE(ExpertState.CurrentDiagnosis, diagnosisAfter);
        // Loading only fills the window. The prescription gets its herbs from OK, even when
        // earlier herbs are already marked and dosed.
        QCOMPARE(CurrentPrescription.CurHerbs, QString());
    }

    void choosingASyndromeListsItsHerbsUnmarked() {
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({0, 0, 1, kHeadacheSyndromes, "Wind-cold", "H1,H2", "4,5"});
        // Shows that the grid starts with a mark and a dosage, so the unmarked rows after the
        // clicks are the result of the choice.
        QCOMPARE(gridRows(h.grid()).first(), QString("**|Radix Alpha|A Shen|4"));
        h.Combo1->setCurrentIndex(1);
        // The handler is called directly after the index is set, standing for the user's choice.
        // It replaces the grid, stores the short name as the diagnosis and reports HX9.
        h.Combo1_Click();
        QCOMPARE(gridRows(h.grid()),
                 (QStringList{"|Semen Gamma|Ga Zi|", "|HX9|HX9|", "|Herba O'Brien (Wild)|O'Bu Cao|"}));
        QCOMPARE(ui.texts(), QStringList{"Can not find the herb (HX9)"});
        QCOMPARE(ExpertState.CurrentDiagnosis, QString("Liver-yang"));
        // Wind-cold of Headache, not Migraine's syndrome of the same name that zycf lists first.
        h.Combo1->setCurrentIndex(0);
        h.Combo1_Click();
        // Going back to Wind-cold does not bring back the earlier marks: H1 had dosage 4 and H2
        // had 5, and both rows are now bare.
        QCOMPARE(gridRows(h.grid()),
                 (QStringList{"|Radix Alpha|A Shen|", "|Radix Beta|Bei Gen|", "|Semen Gamma|Ga Zi|"}));
        QCOMPARE(ExpertState.CurrentDiagnosis, QString("Wind-cold"));
    }

    // Letters typed into the closed syndrome list choose the first syndrome that begins so
    // regardless of case, and list its herbs.
    void typingIntoTheSyndromeList_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("syndrome");
        // Without regard to case ß equals ss, so "Großer" matches "GROSSER". "Grosse Leere" stands
        // earlier in the list but differs at the seventh letter, so it is passed over.
        QTest::newRow("ß typed as SS") << "GROSSER"
                                       << "Großer Hitzestau"
                                       << "Hitzestau";
        QTest::newRow("accented capitals") << "ÉPUIS"
                                           << "Épuisement du rein"
                                           << "Rein";
        QTest::newRow("Greek") << "σπλήν"
                               << "Σπλήνα κενή"
                               << "Splina";
        // Up to "deficiency of kidney y" the letters fit the yang title, which is listed first;
        // the following "i" moves the choice on to yin. The blanks have to count as typed letters
        // for this to work.
        QTest::newRow("words with blanks, past a title that begins alike") << "deficiency of kidney yin"
                                                                           << "Deficiency of kidney yin"
                                                                           << "Kidney yin";
        // "grosse" also begins "Großer Hitzestau" once ß is read as ss, so this row shows that the
        // first match in the list wins.
        QTest::newRow("plain letters") << "grosse"
                                       << "Grosse Leere"
                                       << "Leere";
    }
    void typingIntoTheSyndromeList() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, syndrome);
        auto folder = openHerbFolder();
        // Added before the window opens, because the combo is filled on loading. In bxcfnew the
        // columns are disease, short name and title; in zycf they are disease, short name and herb
        // list. Each syndrome gets a single herb, so one grid row afterwards proves that a choice
        // was made.
        DataHandles.KnowledgeDb->db().execScript(
            R"(INSERT INTO bxcfnew ("1", "2", "3") VALUES (4, 'Leere', 'Grosse Leere'),
               (4, 'Hitzestau', 'Großer Hitzestau'), (4, 'Rein', 'Épuisement du rein'),
               (4, 'Splina', 'Σπλήνα κενή'), (4, 'Kidney yang', 'Deficiency of kidney yang'),
               (4, 'Kidney yin', 'Deficiency of kidney yin');
               INSERT INTO zycf ("1", "2", "3") VALUES ('4', 'Leere', 'H1'), ('4', 'Hitzestau', 'H2'),
               ('4', 'Rein', 'H3'), ('4', 'Splina', 'H5'), ('4', 'Kidney yang', 'H1'),
               ('4', 'Kidney yin', 'H2');)");
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({0, 0, 4, {"Leere", "Hitzestau", "Rein", "Splina", "Kidney yang", "Kidney yin"}});
        // With six syndromes and none remembered, both the diagnosis and the grid start empty.
        // They are kept here to show that typing alone changes neither.
        const QString first = ExpertState.CurrentDiagnosis;
        const QStringList herbs = gridRows(h.grid());
        // The letters only move to the syndrome; Enter chooses it and lists its herbs.
        typeText(h.Combo1, typed);
        QCOMPARE(ShownText(h.Combo1), title);
        QCOMPARE(ExpertState.CurrentDiagnosis, first);
        QCOMPARE(gridRows(h.grid()), herbs);
        // Enter goes to the combo as a real key event, so the way from the key to the syndrome
        // choice is tested as well, not just the click handler.
        QTest::keyClick(h.Combo1, Qt::Key_Return);
        QCOMPARE(ExpertState.CurrentDiagnosis, syndrome);
        QCOMPARE(gridRows(h.grid()).size(), 1);
    }

    void anUnknownHerbKeepsTheHerbsBelowIt() {
        // The setting "1" makes the dosage entry show Pin Yin names, while the prescription still
        // takes the Latin ones.
        auto folder = openHerbFolder("1");
        FakeUi ui;
        registerOpeners();
        // Liver-yang lists H3, HX9 and H4, so the unknown herb stands in row 2 with a known one
        // below it in row 3.
        Herb& h = openHerb({1, 0, 1, {}, "Liver-yang"});
        G& g = h.grid();
        QCOMPARE(g.TextMatrix(2, G::LatinColumn), QString("HX9"));
        // Marked and dosed, the unknown herb and the herb below it both go into the prescription.
        g.click(2, G::MarkColumn);
        // A click on the name column marks the herb just as a click on the mark column does.
        g.click(3, G::LatinColumn);
        // The handler runs while Command2_Click is showing the entry, so it has to be set before
        // that call. Each Command1_Click in it stores a dosage and moves on to the next marked
        // herb; after the last one the entry closes.
        ui.onModal("InputDos", [&](Form& f) {
            auto& d = static_cast<InputDos&>(f);
            QCOMPARE(d.HerbName->text(), QString("HX9"));
            d.Text1->setText("4");
            d.Command1_Click();
            QCOMPARE(d.HerbName->text(), QString("O'Bu Cao"));
            d.Text1->setText("3");
            d.Command1_Click();
        });
        h.Command2_Click();
        h.Command1_Click();
        QCOMPARE(ui.texts(), QStringList{"Can not find the herb (HX9)"});
        auto& p = CurrentPrescription;
        // HX9 has no entry in the herb table and goes in by its name, while Herba O'Brien (Wild)
        // is turned back into its code H4. Unmarked Semen Gamma is left out.
        QCOMPARE(p.CurHerbs, QString("HX9,H4"));
        QCOMPARE(int(p.PrescriptionHerbCount), 2);
        // The slots count from 1 in the order of the marked herbs, so grid row 3 lands in slot 2,
        // with its Latin name despite the Pin Yin setting.
        QCOMPARE(p.PrescriptionHerbs[2], QString("Herba O'Brien (Wild)"));
        QCOMPARE(shownOpeners(), QStringList{"L_Pres_form"});
        QCOMPARE(gridRows(g).mid(1), (QStringList{"**|HX9|HX9|4", "**|Herba O'Brien (Wild)|O'Bu Cao|3"}));
    }

    void clickingADosageCellOpensTheEntryAtTheFirstMarkedHerb() {
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        // The grid is H1, H2, H3 with rows 1 and 3 marked, so row 2 gives an unmarked dosage cell
        // and row 3 a marked one that is not the first.
        Herb& h = openHerb({0, 0, 1, kHeadacheSyndromes, "Wind-cold", "H1,H3", "4,5"});
        // No herb is in row 0, so this value would remain, and the check below fail, if the
        // handler did not run.
        int firstShown = 0;
        ui.onModal("InputDos", [&](Form& f) { firstShown = static_cast<InputDos&>(f).DosageRow; });
        G& g = h.grid();
        // An unmarked herb's dosage cell does nothing.
        g.setRow(2);
        g.setCol(G::DosageColumn);
        h.Grid1_Click();
        QCOMPARE(ui.modalShown, QStringList{});
        // A marked one opens the entry at the first marked herb of the grid.
        g.setRow(3);
        h.Grid1_Click();
        QCOMPARE(ui.modalShown, QStringList{"InputDos"});
        QCOMPARE(firstShown, 1);
        QCOMPARE(g.Col(), int(G::DosageColumn));
        // The mark column unmarks the herb and drops its dosage.
        g.setCol(G::MarkColumn);
        // The row is still 3, which is index 2 in gridRows. Removing the mark also removes the
        // dosage 5, so a herb left out cannot keep an old dosage.
        h.Grid1_Click();
        QCOMPARE(gridRows(g).at(2), QString("|Semen Gamma|Ga Zi|"));
        QCOMPARE(g.Col(), int(G::MarkColumn));
    }

    void dosageWithoutAMarkedHerb() {
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        // A single syndrome lists its herbs unmarked, so the grid has rows but nothing to dose.
        // The dosage button then gives the message and does not open the entry.
        Herb& h = openHerb({0, 0, 2, {"Stomach fire"}});
        h.Command2_Click();
        QCOMPARE(ui.texts(), QStringList{"You do not choose herb Prescription!"});
        QCOMPARE(ui.modalShown, QStringList{});
    }

    void dosageEntryWalksTheMarkedHerbs_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<QStringList>("names");
        // The setting "0" shows Latin names in the entry and "1" the Pin Yin names of the same
        // herbs.
        QTest::newRow("Latin names") << "0" << QStringList{"Radix Alpha", "Semen Gamma", "Cortex Delta"};
        QTest::newRow("Pin Yin names") << "1" << QStringList{"A Shen", "Ga Zi", "De Pi"};
    }
    void dosageEntryWalksTheMarkedHerbs() {
        QFETCH(QString, herbName);
        QFETCH(QStringList, names);
        // Fixes the locale, because both the accepted decimal sign and the example number in the
        // message depend on it.
        LocaleScope scope("en_US");
        auto folder = openHerbFolder(herbName);
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({0, 0, 1, kHeadacheSyndromes});
        // The three lists are the herbs offered, the herbs marked and the dosages of the marked
        // ones. ",9," has three positions, so H1 and H5 get none and H3 gets 9. Rows 1, 3 and 5
        // end up marked, with unmarked rows between them for the entry to skip.
        h.grid().setHerbs(BuildHerbList({"H1,H2,H3,H4,H5", "H1,H3,H5", ",9,"}, KnowledgeBaseHerbs()).rows);
        QStringList seen;
        ui.onModal("InputDos", [&](Form& f) {
            auto& d = static_cast<InputDos&>(f);
            QCOMPARE(d.caption(), QString(" "));
            QCOMPARE(d.Label1->text(), QString("Input dosage of "));
            // Each entry joins the name, the range and the box content; an empty pair of brackets
            // means that the herb has no dosage yet. The list is compared after the window has
            // closed.
            seen << d.HerbName->text() + " " + d.Label2->text() + " [" + d.Text1->text() + "]";
            // Not a number: said, emptied, the same herb stays.
            QTest::keyClicks(d.Text1, "1x");
            d.Command1_Click();
            QCOMPARE(ui.lastText(), QString("You should input number! Type a number such as 12.50."));
            QCOMPARE(d.Text1->text(), QString());
            // A refused dosage must not move the entry on, or the herb would be left without one.
            QCOMPARE(d.DosageRow, 1);
            d.Text1->setText("10");
            d.Command1_Click();
            seen << d.HerbName->text() + " " + d.Label2->text() + " [" + d.Text1->text() + "]";
            // The dosage shown is replaced by what is typed over it.
            QTest::keyClicks(d.Text1, "7.50");
            d.Command1_Click();
            seen << d.HerbName->text() + " " + d.Label2->text() + " [" + d.Text1->text() + "]";
            // Enter stores the last one and closes the window.
            QTest::keyClicks(d.Text1, "2");
            QTest::keyClick(d.Text1, Qt::Key_Return);
        });
        h.Command2_Click();
        QCOMPARE(seen,
                 (QStringList{names[0] + " (3-9g) []", names[1] + " (9-15g) [9]", names[2] + " (1-3g) []"}));
        QVERIFY(!forms::isLoaded("InputDos"));
        // The pattern replaces both name cells and their separators by a single one, so "**|Radix
        // Alpha|A Shen|10" becomes "**|10" and an unmarked row becomes "|". One expected list then
        // serves both name settings.
        QCOMPARE(gridRows(h.grid()).replaceInStrings(QRegularExpression("\\|[^|]*\\|[^|]*\\|"), "|"),
                 (QStringList{"**|10", "|", "**|7.50", "|", "**|2"}));
    }

    // A dosage as the practitioner's locale writes it: where the locale writes a decimal comma the
    // comma is taken as the point, and the grid keeps the dosage with the point, since dosages are
    // joined by "," in the case history. A dosage held with three decimals is shown back with the
    // comma there, so that it reads one way only.
    void dosageAsTheLocaleWritesIt_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("held"); // the dosage the grid holds when the entry opens
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed"); // empty: Next Herb with the dosage shown
        QTest::addColumn<QString>("kept");  // the grid's dosage afterwards, or the message
        const QString comma = "You should input number! Type a number such as 12,50.";
        const QString point = "You should input number! Type a number such as 12.50.";
        QTest::newRow("de_DE: decimal comma") << "de_DE"
                                              << ""
                                              << ""
                                              << "7,5"
                                              << "7.5";
        // A point followed by one digit cannot be a group separator, so it is taken as the decimal
        // point even where the locale writes a comma.
        QTest::newRow("de_DE: decimal point") << "de_DE"
                                              << ""
                                              << ""
                                              << "7.5"
                                              << "7.5";
        // Here the point stands before three digits, where German writing would read a thousand,
        // so the text is refused and not guessed at.
        QTest::newRow("de_DE: a thousand with its group separator") << "de_DE"
                                                                    << ""
                                                                    << ""
                                                                    << "1.125" << comma;
        // The grid holds the point form 1.125, which would be refused if it were shown unchanged.
        // Shown as "1,125" it passes straight through Next Herb and is stored as 1.125 again.
        QTest::newRow("de_DE: a held dosage of three decimals") << "de_DE"
                                                                << "1.125"
                                                                << "1,125"
                                                                << ""
                                                                << "1.125";
        QTest::newRow("de_DE: a held dosage shown with the comma") << "de_DE"
                                                                   << "7.5"
                                                                   << "7,5"
                                                                   << ""
                                                                   << "7.5";
        QTest::newRow("fr_FR: decimal comma") << "fr_FR"
                                              << ""
                                              << ""
                                              << "0,25"
                                              << "0.25";
        // In this locale a comma separates groups, so "7,5" is refused and the message shows its
        // example with a point.
        QTest::newRow("en_US: a comma is no decimal separator") << "en_US"
                                                                << ""
                                                                << ""
                                                                << "7,5" << point;
        QTest::newRow("en_GB: a comma is no decimal separator") << "en_GB"
                                                                << ""
                                                                << ""
                                                                << "7,5" << point;
        QTest::newRow("en_GB: a held dosage shown as held") << "en_GB"
                                                            << "1.125"
                                                            << "1.125"
                                                            << ""
                                                            << "1.125";
    }
    void dosageAsTheLocaleWritesIt() {
        QFETCH(QString, locale);
        QFETCH(QString, held);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        LocaleScope scope(locale);
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({0, 0, 2, {"Stomach fire"}});
        // A single marked herb, so one accepted dosage ends the entry.
        h.grid().setHerbs(herbRows({"**|Radix Beta|" + held}));
        // The column kept holds either a dosage or a message, and the beginning of the text tells
        // them apart.
        const bool refused = kept.startsWith("You should");
        ui.onModal("InputDos", [&](Form& f) {
            auto& d = static_cast<InputDos&>(f);
            QCOMPARE(d.Text1->text(), shown);
            if (!typed.isEmpty()) d.Text1->setText(typed);
            d.Command1_Click();
            QCOMPARE(ui.texts(), refused ? QStringList{kept} : QStringList{});
            // After a refusal the entry stays open on the same herb, so the handler closes it;
            // after an accepted dosage it has already closed itself.
            if (refused) d.close();
        });
        h.Command2_Click();
        QVERIFY(!forms::isLoaded("InputDos"));
        // A refused text does not reach the grid, which keeps what it held before the entry
        // opened.
        QCOMPARE(h.grid().TextMatrix(1, G::DosageColumn), refused ? held : kept);
    }

    void dosageBoxHoldsFiveCharacters() {
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({0, 0, 2, {"Stomach fire"}});
        // Two marked herbs, so storing the first dosage leaves the window open on the second and
        // there is still a window to close by its title bar.
        h.grid().setHerbs(herbRows({"**|Radix Beta|", "**|Cortex Delta|"}));
        ui.onModal("InputDos", [&](Form& f) {
            auto& d = static_cast<InputDos&>(f);
            QTest::keyClicks(d.Text1, "123456");
            // The sixth key is dropped with one message and the first five characters stay as
            // typed.
            QCOMPARE(d.Text1->text(), QString("12345"));
            QCOMPARE(ui.texts(), QStringList{"Input text too long. The maximum bytes is 5."});
            QTest::keyClick(d.Text1, Qt::Key_Backspace);
            QCOMPARE(d.Text1->text(), QString("1234"));
            // Typed over a selection, the key replaces it.
            d.Text1->setText("99999");
            d.Text1->selectAll();
            QTest::keyClicks(d.Text1, "6");
            QCOMPARE(d.Text1->text(), QString("6"));
            QCOMPARE(ui.texts().size(), 1);
            // Pasted text that would pass five characters is refused whole.
            QGuiApplication::clipboard()->setText("12345");
            // Clears any selection and puts the cursor at the end, so the paste would add to the
            // text: 1 + 5 characters pass the limit of five. With the text selected it would
            // replace it and fit.
            d.Text1->end(false);
            d.Text1->paste();
            QCoreApplication::processEvents();
            QCOMPARE(d.Text1->text(), QString("6"));
            // Two equal messages: the one from the sixth key and exactly one for the whole paste,
            // not one for each pasted character.
            QCOMPARE(ui.texts(), (QStringList(2, "Input text too long. The maximum bytes is 5.")));
            // Stores 6 for Radix Beta and moves to Cortex Delta, which stays empty because the
            // window is closed before it gets a dosage.
            d.Command1_Click();
            // Closed by its title bar, the window keeps the dosage entered so far.
            d.close();
        });
        h.Command2_Click();
        QVERIFY(!forms::isLoaded("InputDos"));
        QCOMPARE(h.grid().TextMatrix(1, G::DosageColumn), QString("6"));
        QCOMPARE(h.grid().TextMatrix(2, G::DosageColumn), QString());
    }

    // A name longer than the label's first width is still shown whole, inside the window.
    void aLongHerbNameIsShownWhole() {
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({0, 0, 2, {"Stomach fire"}});
        const QString name = "Radix Pseudostellariae Heterophyllae cum Rhizomate (O'Brien's)";
        h.grid().setHerbs(herbRows({"**|" + name + "|"}));
        ui.onModal("InputDos", [&](Form& f) {
            auto& d = static_cast<InputDos&>(f);
            QCOMPARE(d.HerbName->text(), name);
            // Measures the name in the label's own font, so the check holds whatever font the
            // platform provides. The next check keeps the wider label from running past the
            // window's edge.
            QVERIFY(d.HerbName->width() >= d.HerbName->fontMetrics().horizontalAdvance(name));
            QVERIFY(d.HerbName->geometry().right() < d.width());
            d.Text1->setText("6");
            d.Command1_Click();
        });
        h.Command2_Click();
        QCOMPARE(h.grid().TextMatrix(1, G::DosageColumn), QString("6"));
    }

    void ok_data() {
        QTest::addColumn<QStringList>("rows"); // mark|Latin name|dosage
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("modals");
        QTest::addColumn<bool>("accepted"); // the window hidden, the opener shown
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("herbs");
        QTest::newRow("nothing marked")
            << QStringList{"|Radix Alpha|", "|Radix Beta|"} << QStringList{"You should select prescription!"}
            << QStringList{} << false << 0 << "";
        // OK names the marked herb that lacks a dosage and opens the dosage entry. Nothing is
        // stored, not even Radix Alpha, which has its dosage: the count stays 0 and the herbs
        // empty.
        QTest::newRow("a marked herb without a dosage")
            << QStringList{"**|Radix Alpha|6", "|Semen Gamma|", "**|Radix Beta|"}
            << QStringList{"You may write down the dosage of Radix Beta"} << QStringList{"InputDos"} << false
            << 0 << "";
        // The lookup of codes ignores case, so "radix alpha" becomes H1, while Herba Nova is not
        // in the table and goes in by name. The list follows the grid order, hence H4 before H1.
        QTest::newRow("marked herbs, names with an apostrophe and brackets, an unknown herb by name")
            << QStringList{"**|Herba O'Brien (Wild)|3", "|Radix Beta|", "**|radix alpha|7.50",
                           "**|Herba Nova|2"}
            << QStringList{} << QStringList{} << true << 3 << "H4,H1,Herba Nova";
        // Joined, these names take 41 * 5 + 40 = 245 characters, below 255, so it is the number of
        // herbs that is refused here and not the length.
        QTest::newRow("41 herbs") << unknownMarkedHerbs(41, 5)
                                  << QStringList{"Selcect herb too more. The maximum numbers of herb is 40! "
                                                 "Please re-select."}
                                  << QStringList{} << false << 0 << "";
        // The highest number accepted. The list is 40 * 5 + 39 = 239 characters long, well within
        // the other limit.
        QTest::newRow("40 herbs")
            << unknownMarkedHerbs(40, 5) << QStringList{} << QStringList{} << true << 40
            << unknownMarkedHerbs(40, 5).replaceInStrings("**|", "").replaceInStrings("|5", "").join(',');
        const QStringList exact = unknownMarkedHerbs(16, 15); // 16 * 15 + 15 commas
        QTest::newRow("255 characters")
            << exact << QStringList{} << QStringList{} << true << 16
            << QStringList(exact).replaceInStrings("**|", "").replaceInStrings("|5", "").join(',');
        QStringList over = exact;
        // The last name gets one more digit, 16 characters in place of 15, so the joined list is
        // 256 characters long, one past the limit.
        over.last() = "**|X000000000000015|5";
        // Unlike the limit on the number, this one leaves its traces: the window stays and the
        // opener is not shown, but the count is 16 and the long list is already in CurHerbs.
        QTest::newRow("256 characters")
            << over << QStringList{"Selcect herb too more. The maximum beytes is 255! Please re-select."}
            << QStringList{} << false << 16
            << QStringList(over).replaceInStrings("**|", "").replaceInStrings("|5", "").join(',');
    }
    void ok() {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, modals);
        QFETCH(bool, accepted);
        QFETCH(int, count);
        QFETCH(QString, herbs);
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({0, 0, 1, kHeadacheSyndromes});
        h.grid().setHerbs(herbRows(rows));
        auto& p = CurrentPrescription;
        h.Command1_Click();
        QCOMPARE(ui.texts(), messages);
        QCOMPARE(ui.modalShown, modals);
        // An accepted OK hides the window and a refused one leaves it in place, so the window and
        // its opener are not shown together.
        QCOMPARE(h.isShown(), !accepted);
        QCOMPARE(shownOpeners(), accepted ? QStringList{"F_Pres_form"} : QStringList{});
        // The same for accepted and refused rows, because openHerb sets it to 1 beforehand and a
        // refused OK does not reset it.
        QCOMPARE(int(p.HerbPrescriptionAccepted), 1);
        QCOMPARE(int(p.PrescriptionHerbCount), count);
        QCOMPARE(p.CurHerbs, herbs);
        // The slots hold the marked Latin names in grid order.
        QStringList names;
        // Only marked rows take a slot, so the slots have no gaps where the grid has unmarked
        // herbs.
        for (const QString& r : rows)
            if (r.startsWith("**")) names << r.split('|')[1];
        // Runs through all 40 slots, so those past the count are shown to be empty. After a
        // refusal with count 0 that means each of them.
        for (int i = 1; i <= 40; ++i)
            QCOMPARE(p.PrescriptionHerbs[size_t(i)], i <= count ? names[i - 1] : QString());
        // The window stays loaded, its dosages where the final prescription reads them.
        QVERIFY(forms::isLoaded("Herb"));
        QCOMPARE(gridRows(h.grid()).size(), rows.size());
    }

    void acceptedThenShownAgainThenCancelled() {
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        // The earlier herb H2 arrives marked with dosage 8, so OK can be accepted at once without
        // filling the grid by hand.
        Herb& h = openHerb({0, 0, 1, kHeadacheSyndromes, "Wind-cold", "H2", "8"});
        h.Command1_Click();
        auto& p = CurrentPrescription;
        QCOMPARE(p.CurHerbs, QString("H2"));
        QCOMPARE(int(p.HerbPrescriptionAccepted), 1);
        // Back in the herbal window before the save: the same grid, no new load.
        forms::findLoaded("F_Pres_form")->Hide();
        // OK hides the form without unloading it, so this returns the same object with its grid;
        // that is why the dosage 8 is still there below.
        Herb& again = forms::get<Herb>();
        QCOMPARE(&again, &h);
        again.Show(0);
        QCOMPARE(gridRows(again.grid()).at(1), QString("**|Radix Beta|Bei Gen|8"));
        // Cancel drops the herbal part that was accepted.
        again.Command4_Click();
        // Cancel takes back both the flag and the herb list, and it unloads the form, so h and
        // again must not be used from here on.
        QCOMPARE(int(p.HerbPrescriptionAccepted), 0);
        QCOMPARE(p.CurHerbs, QString());
        QVERIFY(!forms::isLoaded("Herb"));
        QCOMPARE(shownOpeners(), QStringList{"F_Pres_form"});
    }

    void returnsToItsOpener_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QString>("button"); // OK, Cancel or the title bar
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("disease prescription, OK") << 0 << 0 << "OK" << QStringList{"F_Pres_form"};
        QTest::newRow("disease prescription, Cancel") << 0 << 0 << "Cancel" << QStringList{"F_Pres_form"};
        QTest::newRow("expert result, OK") << 1 << 0 << "OK" << QStringList{"L_Pres_form"};
        QTest::newRow("expert result, title bar") << 1 << 0 << "close" << QStringList{"L_Pres_form"};
        // Source 0 alone leads to F_Pres_form, as in the first two rows; with skipped set to 1 the
        // way back is L_Pres_form.
        QTest::newRow("one-syndrome disease past the expert, Cancel")
            << 0 << 1 << "Cancel" << QStringList{"L_Pres_form"};
        // For source 3 the window hides after OK and neither opener is shown, so the caller has to
        // carry on by itself.
        QTest::newRow("atlas viewer, OK: no window") << 3 << 0 << "OK" << QStringList{};
    }
    void returnsToItsOpener() {
        QFETCH(int, source);
        QFETCH(int, skipped);
        QFETCH(QString, button);
        QFETCH(QStringList, shown);
        auto folder = openHerbFolder();
        FakeUi ui;
        registerOpeners();
        Herb& h = openHerb({source, skipped, 2, {"Stomach fire"}, "Stomach fire"});
        if (button == "OK") {
            // The syndrome's herbs load unmarked and OK would refuse them, so a marked and dosed
            // herb is put in first.
            h.grid().setHerbs(herbRows({"**|Radix Beta|4"}));
            h.Command1_Click();
            QVERIFY(forms::isLoaded("Herb"));
            QCOMPARE(int(CurrentPrescription.HerbPrescriptionAccepted), 1);
            QCOMPARE(CurrentPrescription.CurHerbs, QString("H2"));
        } else {
            if (button == "Cancel")
                h.Command4_Click();
            else
                h.close();
            // Cancel and the title bar must leave the same result: form unloaded, flag 0 and herb
            // list empty.
            QVERIFY(!forms::isLoaded("Herb"));
            QCOMPARE(int(CurrentPrescription.HerbPrescriptionAccepted), 0);
            QCOMPARE(CurrentPrescription.CurHerbs, QString());
        }
        QCOMPARE(ui.texts(), QStringList{});
        QCOMPARE(shownOpeners(), shown);
    }

    void print_data() {
        QTest::addColumn<QString>("herbName");
        QTest::addColumn<QStringList>("staged");
        QTest::addColumn<QStringList>("printed");
        // The disease and patient that begin each staged row, as the table repeats them for every
        // herb.
        const QString who = "Headache|Sean.O'Brien|";
        // HX9 is staged under its code with empty range and function, since the herb table knows
        // nothing about it. Only the presence of the printed names is checked, not their order.
        QTest::newRow("Latin names") << "0"
                                     << QStringList{who + "Semen Gamma|9-15g|Calms the mind", who + "HX9||",
                                                    who + "Herba O'Brien (Wild)|3-6g|Clears heat"}
                                     << QStringList{"Semen Gamma", "Herba O'Brien (Wild)", "HX9"};
        QTest::newRow("Pin Yin names") << "1"
                                       << QStringList{who + "Ga Zi|9-15g|Calms the mind", who + "HX9||",
                                                      who + "O'Bu Cao|3-6g|Clears heat"}
                                       << QStringList{"Ga Zi", "O'Bu Cao", "HX9"};
    }
    void print() {
        QFETCH(QString, herbName);
        QFETCH(QStringList, staged);
        QFETCH(QStringList, printed);
        auto folder = openHerbFolder(herbName);
        FakeUi ui;
        ReportCapture capture;
        registerOpeners();
        Herb& h = openHerb({1, 0, 1, {}, "Liver-yang"});
        // One herb marked: the print lists every herb, marked or not.
        h.grid().click(2, G::MarkColumn);
        h.Command5_Click();
        // Printed a second time on purpose: three staged rows, not six, show that a new print
        // replaces the rows of the previous one.
        h.Command5_Click();
        QCOMPARE(stagedRows(folder->path()), staged);
        QVERIFY(ReportControl::lastRun().layout.endsWith("/herb.rpt"));
        QCOMPARE(ReportControl::lastRun().rows, 3);
        // The only message comes from loading the syndrome; neither print adds one.
        QCOMPARE(ui.texts(), QStringList{"Can not find the herb (HX9)"});
        // Runs of blanks and line breaks become single blanks, so a text that wraps in the layout
        // can still be found.
        const QString text = pdfText(capture.pdf()).simplified();
        // The name setting is part of the file name, so the Latin and the Pin Yin print do not
        // overwrite each other.
        keepPdf(capture.pdf(), "herb-" + herbName);
        for (const QString& expected :
             QStringList{"Herbal Prescription", "Dr. Lin Wu", "Linden Road 4", "Sean.O'Brien", "Headache",
                         "Liver yang rising", "Range of dosage", "Dosage (g)", "Clears heat"} +
                 printed)
            QVERIFY2(text.contains(expected), qPrintable(expected + " missing in: " + text));
    }

    void printOfAnEmptyGridAndAFailedRun() {
        auto folder = openHerbFolder();
        FakeUi ui;
        ReportCapture capture;
        registerOpeners();
        Herb& h = openHerb({0, 0, 1, kHeadacheSyndromes});
        // With two syndromes and none chosen the grid has no herbs. The report still runs, with no
        // rows and no message.
        h.Command5_Click();
        QCOMPARE(stagedRows(folder->path()), QStringList{});
        QCOMPARE(ReportControl::lastRun().rows, 0);
        QCOMPARE(ui.texts(), QStringList{});
        // No syndrome chosen: the print has no syndrome line.
        const QString text = pdfText(capture.pdf());
        QVERIFY(text.contains("Herbal Prescription"));
        QVERIFY(!text.contains("Syndrome"));
        // Without its layout the run fails: the error report, the rows staged, the window usable.
        QFile::remove(folder->file("herb.rpt"));
        h.Combo1->setCurrentIndex(1);
        h.Combo1_Click();
        // Choosing Liver-yang has just reported HX9, so the messages are cleared to leave only the
        // one from the failed print.
        ui.messages.clear();
        h.Command5_Click();
        QCOMPARE(ui.texts(),
                 QStringList{"Error #  20504 was generated by Report\rCan not open the report layout " +
                             folder->file("herb.rpt") + "."});
        QCOMPARE(ui.messages.front().style, int(vbOKOnly));
        // The three herbs are staged before the layout is opened, so they are in the table
        // although the run failed.
        QCOMPARE(stagedRows(folder->path()).size(), 3);
        QVERIFY(h.isShown());
        // After the failure OK still has to accept a prescription, which shows that the window was
        // not left half way through the print.
        h.grid().setHerbs(herbRows({"**|Radix Beta|4"}));
        h.Command1_Click();
        QCOMPARE(CurrentPrescription.CurHerbs, QString("H2"));
    }
};

// Provides the main function that sets up the Qt application and runs the slots. The moc output is
// included after it because TestHerb, with its Q_OBJECT, is declared in this source file and not
// in a header.
QTEST_MAIN(TestHerb)
#include "test_herb.moc"
