// The disease picker: list items, code parsing, point lists and similar diseases, and the picker
// itself in a host window as the visit windows embed it.
#include "first_visit_fixture.h"
#include "platform/forms/twips.h"
#include "records/disease_picker.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

// A window that embeds the picker, as the follow-up window does (items of width 30).
class PickerHost : public Form {
    Q_OBJECT
  public:
    // Text8 has to exist before the picker, which receives it as the box for the chosen name. The
    // callback stands for the host's OK button and merely counts its runs, so tests can tell
    // choosing a disease from going on with it.
    PickerHost() : Form(QStringLiteral("PickerHost")) {
        Text8 = new QLineEdit(this);
        Text8->setReadOnly(true);
        picker = new DiseasePicker(this, DiseasePicker::FollowUpWidth, Text8, [this] { ++okRuns; });
        picker->Frame1->setGeometry(twipsRect(0, 0, 6000, 4000));
    }
    // Filling reads the knowledge base, so DataHandles.KnowledgeDb must be open before the window
    // is first fetched with forms::get.
    void Form_Load() override { picker->FillDiseasePicker(); }
    QLineEdit* Text8;
    DiseasePicker* picker;
    int okRuns = 0;
};

class TestDiseasePicker : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;
    // Made anew by host() along with the folder, so the messages a test counts are its own.
    std::unique_ptr<FakeUi> ui;

    // Builds a fresh program folder, the fake user interface and the open knowledge base, then
    // loads the window, in that order because loading fills the lists. moreDiseases is SQL run
    // after the shared fixture, for rows that a single test needs.
    PickerHost& host(const QString& moreDiseases = QString()) {
        folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{
            .fixtureSql = {{"basicdat.MDB", Fixture::KnowledgeBase + moreDiseases}}});
        ui = std::make_unique<FakeUi>();
        openKnowledgeBase();
        return forms::get<PickerHost>();
    }
    void openKnowledgeBase() {
        AppSettings.AppDir = folder->path();
        DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
        DataHandles.KnowledgeDb->open(folder->file("basicdat.MDB"), QString());
    }
    // What a choice leaves in the shared state.
    void checkChosen(const QString& name, int number) {
        // QCOMPARE returns from this helper, not from the calling test: a mismatch marks the test
        // as failed, but its remaining lines still run.
        QCOMPARE(CurrentCase.CurDiseaseName, name);
        QCOMPARE(int(CurrentCase.CurDiseaseNo), number);
    }

  private slots:
    // The program is reset while the folder with its database and the fake user interface still
    // exist; they are released afterwards.
    void cleanup() {
        resetProgram();
        ui.reset();
        folder.reset();
    }

    // The blanks are the width less the name and the digits, and not below zero. With the
    // follow-up width of 30, Asthma with number 12 gets 30 - 6 - 2 = 22 blanks, and the brackets
    // bring the item to 32 characters. A name too long for the width is not cut; its item just
    // grows, as the 33-character name with 36 shows.
    void diseaseListItem_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("blanks");
        QTest::addColumn<int>("length");
        const QString n32 = "Deficiency of Spleen and Stomach", n33 = "Retention of Phlegm-Damp in Lungs";
        const int first = DiseasePicker::FirstVisitWidth, followUp = DiseasePicker::FollowUpWidth;
        QTest::newRow("first visit: six letters, number 12") << "Asthma" << 12 << first << 25 << 35;
        QTest::newRow("first visit: 32 characters, one digit") << n32 << 8 << first << 0 << 35;
        QTest::newRow("first visit: 33 characters, one digit") << n33 << 9 << first << 0 << 36;
        QTest::newRow("first visit: three-digit number") << "Cough" << 105 << first << 25 << 35;
        QTest::newRow("follow-up: six letters, number 12") << "Asthma" << 12 << followUp << 22 << 32;
        QTest::newRow("follow-up: 28 characters, one digit") << n32.left(28) << 8 << followUp << 1 << 32;
        QTest::newRow("follow-up: 32 characters") << n32 << 8 << followUp << 0 << 35;
    }
    void diseaseListItem() {
        QFETCH(QString, name);
        QFETCH(int, number);
        QFETCH(int, width);
        QFETCH(int, blanks);
        QFETCH(int, length);
        const QString item = DiseaseListItem(name, qint16(number), width);
        QCOMPARE(item, name + QString(blanks, ' ') + "(" + QString::number(number) + ")");
        QCOMPARE(item.size(), length);
    }

    // The parser judges form and 16-bit range, not whether a disease has the number, so -5 counts
    // as a number. Text that is no number and a number that can't be a code are kept apart,
    // because Enter in the code box treats them differently: the first leaves the point lists
    // alone, the second empties them.
    void parseDiseaseCode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("number");
        QTest::newRow("empty") << "" << int(DiseaseCode::Empty) << 0;
        QTest::newRow("number") << "12" << int(DiseaseCode::Number) << 12;
        QTest::newRow("blanks around") << " 12 " << int(DiseaseCode::Number) << 12;
        QTest::newRow("largest") << "32767" << int(DiseaseCode::Number) << 32767;
        QTest::newRow("negative") << "-5" << int(DiseaseCode::Number) << -5;
        QTest::newRow("letters") << "abc" << int(DiseaseCode::NotNumeric) << 0;
        QTest::newRow("digit and letter") << "1a" << int(DiseaseCode::NotNumeric) << 0;
        QTest::newRow("fraction") << "12.5" << int(DiseaseCode::NoSuchCode) << 0;
        QTest::newRow("above the 16-bit range") << "40000" << int(DiseaseCode::NoSuchCode) << 0;
        QTest::newRow("below the 16-bit range") << "-32769" << int(DiseaseCode::NoSuchCode) << 0;
        // Exponent notation is read as a number, so this falls under the range rule and not under
        // the letters.
        QTest::newRow("huge") << "1e300" << int(DiseaseCode::NoSuchCode) << 0;
    }
    void parseDiseaseCode() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, number);
        const DiseaseCode code = ParseDiseaseCode(text);
        QCOMPARE(int(code.kind), kind);
        QCOMPARE(int(code.number), number);
    }

    // Null columns, an empty string and a disease without a row in bdcf give the same result, two
    // empty lists. Callers need not tell them apart.
    void pointListsOfADisease_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("ear");
        QTest::newRow("row with both lists") << 1 << "DU20,GB20,LI4"
                                             << "MA-AT4,MA-TF4";
        QTest::newRow("Null lists") << 3 << ""
                                    << "";
        QTest::newRow("empty ear points") << 5 << "LU7,LI4"
                                          << "";
        QTest::newRow("no row") << 13 << ""
                                << "";
    }
    void pointListsOfADisease() {
        QFETCH(int, number);
        QFETCH(QString, body);
        QFETCH(QString, ear);
        PickerHost& h = host();
        const DiseasePointLists lists = DiseasePrescriptionLists(*DataHandles.KnowledgeDb, qint16(number));
        QCOMPARE(lists.bodyPoints, body);
        QCOMPARE(lists.earPoints, ear);
        // The picker puts them into the shared state, the ear points twice.
        CurrentPrescription.CurBodyPoints = CurrentPrescription.CurEarPoints = "stale";
        // Stale text in the three fields shows that a disease without points clears them, so the
        // points of an earlier choice can't slip into the next prescription.
        CurrentPrescription.DiseaseEarPoints = "stale";
        // LoadDiseasePrescription takes no argument and reads the number from the shared state, so
        // this has to be set first.
        CurrentCase.CurDiseaseNo = qint16(number);
        h.picker->LoadDiseasePrescription();
        QCOMPARE(CurrentPrescription.CurBodyPoints, body);
        QCOMPARE(CurrentPrescription.CurEarPoints, ear);
        QCOMPARE(CurrentPrescription.DiseaseEarPoints, ear);
    }

    // The codes point into xybm, which has its own numbering: 7 is Asthma there, while jbmc gives
    // Asthma number 12. Texts keep the order of the codes. A code without a row yields no text but
    // still counts, so 7,3,15 gives two texts and a count of 3. The count stops at ten with the
    // texts, and -1 means that the disease has no list.
    void similarDiseases_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("codes");
        QTest::newRow("7,3,15 with 15 missing") << 5 << QStringList{"Asthma", "Headache with Dizziness"} << 3;
        QTest::newRow("eleven codes show the first ten")
            << 13 << QStringList{"Headache", "Migraine",     "Headache with Dizziness",
                                 "Insomnia", "Common Cold",  "Cough",
                                 "Asthma",   "Hypertension", "Stomachache",
                                 "Vomiting"}
            << 10;
        QTest::newRow("no list") << 1 << QStringList{} << -1;
    }
    void similarDiseases() {
        QFETCH(int, number);
        QFETCH(QStringList, texts);
        QFETCH(int, codes);
        // Called for the knowledge base it opens; the window itself is not used here.
        host();
        QCOMPARE(SplitSimilarCodes("7,3,15"), (QStringList{"7", "3", "15"}));
        int count = 0;
        QCOMPARE(SimilarDiseaseTexts(*DataHandles.KnowledgeDb, qint16(number), &count), texts);
        QCOMPARE(count, codes);
    }

    void treeHasTheFirstSixSystems() {
        PickerHost& h = host();
        QTreeWidget* tree = h.picker->Outline2;
        QStringList roots;
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            roots << tree->topLevelItem(i)->text(0);
            // The tag marks a node as a system, which sets it apart from a disease node: a click
            // on a system must choose nothing.
            QCOMPARE(tree->topLevelItem(i)->data(0, DiseasePicker::TagRole).toString(), QString("DSystem"));
        }
        QCOMPARE(roots, (QStringList{"Internal Diseases", "Gynecopathy", "Pediatric Diseases", "Surgery",
                                     "Senes Organ Diseases", "Emergency"}));
        QStringList internal;
        for (int i = 0; i < tree->topLevelItem(0)->childCount(); ++i)
            internal << tree->topLevelItem(0)->child(i)->text(0);
        // Children in table order.
        QCOMPARE(internal, (QStringList{"Headache with Dizziness", "Headache", "Cough", "Asthma", "Lumbago",
                                        "Bell's Palsy", "Deficiency of Spleen and Stomach",
                                        "Retention of Phlegm-Damp in Lungs"}));
        QCOMPARE(tree->topLevelItem(3)->childCount(), 0); // a system without diseases
        // A disease of the seventh system is listed but not in the tree.
        QVERIFY(!treeNode(tree, "Frostbite"));
        // The list is not bound to the six systems of the tree, so Frostbite can still be chosen
        // there or by its code.
        QVERIFY(itemTexts(h.picker->List1)
                    .contains(DiseaseListItem("Frostbite", 40, DiseasePicker::FollowUpWidth)));
    }

    // host() can't be used, since the systems have to be deleted after the knowledge base opens
    // and before the window fills its tree from it.
    void fewerSystemsBuildTheRootsThereAre() {
        folder = std::make_unique<TempProgramFolder>(
            TempProgramFolder::Options{.fixtureSql = {{"basicdat.MDB", Fixture::KnowledgeBase}}});
        ui = std::make_unique<FakeUi>();
        openKnowledgeBase();
        // Systems 4 to 7 go and three remain. The tree must then stop at three roots, while the
        // list keeps its 14 diseases, including those whose system is gone.
        DataHandles.KnowledgeDb->db().execute(R"(DELETE FROM bflc WHERE "2" > 3)");
        PickerHost& h = forms::get<PickerHost>();
        QCOMPARE(h.picker->Outline2->topLevelItemCount(), 3);
        QCOMPARE(h.picker->Outline2->topLevelItem(2)->text(0), QString("Pediatric Diseases"));
        QCOMPARE(h.picker->List1->count(), 14);
    }

    void listIsAlphabeticalWithTheNumberAsData() {
        PickerHost& h = host();
        const QStringList texts = itemTexts(h.picker->List1);
        QCOMPARE(texts.size(), 14);
        QStringList sorted = texts;
        // Sorts a copy with TextLess, the text comparison from the shared code, since a plain
        // QString comparison could order case and accents differently. The stable sort leaves
        // equal texts as they stood.
        std::stable_sort(sorted.begin(), sorted.end(), TextLess);
        QCOMPARE(texts, sorted);
        // The widths add up as 6 letters, 22 blanks and "(12)", 32 characters.
        QCOMPARE(texts.front(), DiseaseListItem("Asthma", 12, 30));
        QCOMPARE(texts.front().size(), 32);
        // This name holds a bracket of its own, so the number is read from the item's data and not
        // cut out of its text.
        const int bi = int(texts.indexOf(DiseaseListItem("Bi Syndrome (Wind)", 21, 30)));
        QCOMPARE(h.picker->List1->item(bi)->data(DiseasePicker::NumberRole).toInt(), 21);
    }

    // The names are picked to trip a careless lookup: one is the beginning of another, one holds
    // an apostrophe and one a bracket that could be taken for the start of the number.
    void treeClickChoosesTheNodesDisease_data() {
        QTest::addColumn<QString>("nodeText");
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("similar");
        QTest::newRow("a name that begins another") << "Headache" << 1 << QStringList{};
        QTest::newRow("the longer name") << "Headache with Dizziness" << 3 << QStringList{};
        QTest::newRow("apostrophe") << "Bell's Palsy" << 15 << QStringList{"Headache"};
        QTest::newRow("name holding a parenthesis") << "Bi Syndrome (Wind)" << 21 << QStringList{};
    }
    void treeClickChoosesTheNodesDisease() {
        QFETCH(QString, nodeText);
        QFETCH(int, number);
        QFETCH(QStringList, similar);
        PickerHost& h = host();
        // A leftover row shows that the similar diseases are cleared on a choice even when the new
        // disease has none.
        h.picker->List2->addItem("left over");
        // One click on a node has to bring everything into line: the shared name and number, the
        // name box, the code box, the current row of the list and the similar diseases.
        h.picker->Outline2_NodeClick(treeNode(h.picker->Outline2, nodeText));
        checkChosen(nodeText, number);
        QCOMPARE(h.Text8->text(), nodeText);
        QCOMPARE(h.picker->Text2->text(), QString::number(number));
        QCOMPARE(h.picker->List1->currentItem()->data(DiseasePicker::NumberRole).toInt(), number);
        QCOMPARE(itemTexts(h.picker->List2), similar);
        // A list click chooses the same disease the same way.
        CurrentCase.CurDiseaseName.clear();
        // Name and points are wiped first, so the checks below can pass only if the list click
        // sets them again. It acts on the row that the tree click made current.
        CurrentPrescription.CurBodyPoints.clear();
        h.picker->List1_Click();
        checkChosen(nodeText, number);
        QCOMPARE(CurrentPrescription.CurBodyPoints,
                 DiseasePrescriptionLists(*DataHandles.KnowledgeDb, qint16(number)).bodyPoints);
        // Choosing with the mouse does not go on to the next window; Enter in the code box does.
        QCOMPARE(h.okRuns, 0);
        QVERIFY(ui->messages.empty());
    }

    // Letters typed into the tree (its first system open) or the list choose the first disease
    // shown that begins so regardless of case.
    void typingIntoTheTreeAndTheList_data() {
        QTest::addColumn<bool>("tree");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        // Fusspilz is there as a near miss. FUSS fits both names once ß counts as ss, and the
        // fifth letter decides: Fusspilz goes on with p, Fußschmerz with s.
        QTest::newRow("tree, ß typed as SS") << true << "FUSSS"
                                             << "Fußschmerz" << 41;
        QTest::newRow("list, ß typed as SS") << false << "FUSSS"
                                             << "Fußschmerz" << 41;
        QTest::newRow("tree, Greek") << true << "σίσ"
                                     << "Σίσυφος" << 44;
        QTest::newRow("list, accented capitals") << false << "MÉN"
                                                 << "Ménière" << 43;
        QTest::newRow("list, plain letters") << false << "LUM"
                                             << "Lumbago" << 13;
    }
    void typingIntoTheTreeAndTheList() {
        QFETCH(bool, tree);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(int, number);
        PickerHost& h =
            host(R"(INSERT INTO jbmc ("1", "2", "3") VALUES ('Fusspilz', 42, 1), ('Fußschmerz', 41, 1),
                               ('Ménière', 43, 1), ('Σίσυφος', 44, 1);)");
        // Tree and list share this base class, so the same typing code serves both.
        QAbstractItemView* view = h.picker->List1;
        if (tree) {
            // The keyboard search runs over the nodes that are showing, so the diseases of a
            // closed system would not be found.
            h.picker->Outline2->expandItem(h.picker->Outline2->topLevelItem(0));
            view = h.picker->Outline2;
        }
        // The shorter prefixes may choose another disease on the way; what counts is the choice
        // standing after the last letter.
        typeText(view, typed);
        checkChosen(name, number);
        QCOMPARE(h.Text8->text(), name);
    }

    void systemNodeChoosesNothing() {
        PickerHost& h = host();
        // Tabbing into the list or the tree chooses nothing.
        h.Show(0);
        // A widget gets the keyboard focus only in the active window, so without this the focus
        // changes below would prove nothing.
        QApplication::setActiveWindow(&h);
        h.picker->List1->setFocus(Qt::TabFocusReason);
        h.picker->Outline2->setFocus(Qt::TabFocusReason);
        QVERIFY(h.picker->List1->hasFocus() || h.picker->Outline2->hasFocus());
        QVERIFY(CurrentCase.CurDiseaseName.isEmpty() && h.Text8->text().isEmpty());
        // Headache is chosen first so that the click on the system Gynecopathy has something to
        // disturb; name, number and name box must stay.
        h.picker->Outline2_NodeClick(treeNode(h.picker->Outline2, "Headache"));
        h.picker->Outline2_NodeClick(treeNode(h.picker->Outline2, "Gynecopathy"));
        checkChosen("Headache", 1);
        QCOMPARE(h.Text8->text(), QString("Headache"));
        // Moving through the list with the keyboard chooses as it goes.
        h.picker->List1->setCurrentRow(0);
        // Row 0 is Asthma because the list is alphabetical. The change of the current row is
        // enough to choose it, with no click handler called.
        checkChosen("Asthma", 12);
        QCOMPARE(CurrentPrescription.CurEarPoints, QString("MA-CO14"));
    }

    // Each row starts with Headache, number 1, already chosen, so a 1 in diseaseNo means that the
    // number was left as it was.
    void enterInTheCodeBox_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen"); // empty: "Wrong Code!" or nothing
        QTest::addColumn<int>("diseaseNo");  // CurDiseaseNo afterwards
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<bool>("pointsEmptied");
        QTest::newRow("known code") << "5"
                                    << "Cough" << 5 << false << false;
        QTest::newRow("apostrophe disease") << "15"
                                            << "Bell's Palsy" << 15 << false << false;
        // Enter in an empty box is no error: no message appears, and the earlier choice with its
        // points stays.
        QTest::newRow("empty box") << ""
                                   << "" << 1 << false << false;
        // Letters bring the message and empty the boxes, but number and points in the shared state
        // stay those of Headache.
        QTest::newRow("letters") << "ab"
                                 << "" << 1 << true << false;
        // 99 is a proper number, so it reaches CurDiseaseNo before the lookup finds no disease.
        // The points are emptied, while the name in the shared state remains Headache.
        QTest::newRow("unknown number") << "99"
                                        << "" << 99 << true << true;
        // A fraction can't be put into the 16-bit number, so CurDiseaseNo keeps 1, yet the points
        // are emptied as for an unknown code.
        QTest::newRow("fraction") << "12.5"
                                  << "" << 1 << true << true;
        QTest::newRow("beyond 16 bits") << "70000"
                                        << "" << 1 << true << true;
    }
    void enterInTheCodeBox() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(int, diseaseNo);
        QFETCH(bool, wrong);
        QFETCH(bool, pointsEmptied);
        PickerHost& h = host();
        h.picker->Outline2_NodeClick(treeNode(h.picker->Outline2, "Headache"));
        // Puts the text in at once, so it is Return that meets the full code. Typing key by key
        // would look up the prefixes too, which typingLooksUpEveryPrefix covers.
        h.picker->Text2->setText(typed);
        QTest::keyClick(h.picker->Text2, Qt::Key_Return);
        QCOMPARE(int(CurrentCase.CurDiseaseNo), diseaseNo);
        if (!chosen.isEmpty()) {
            checkChosen(chosen, diseaseNo);
            QCOMPARE(h.Text8->text(), chosen);
            QCOMPARE(h.picker->Text2->text(), typed);
            const auto lists = DiseasePrescriptionLists(*DataHandles.KnowledgeDb, qint16(diseaseNo));
            QCOMPARE(CurrentPrescription.CurBodyPoints, lists.bodyPoints);
            QCOMPARE(CurrentPrescription.DiseaseEarPoints, lists.earPoints);
            QCOMPARE(h.okRuns, 1); // Enter goes on as OK does
            QVERIFY(ui->messages.empty());
            return;
        }
        // A code that finds nothing must not go on as OK does, whether it was wrong or just
        // missing.
        QCOMPARE(h.okRuns, 0);
        QCOMPARE(CurrentCase.CurDiseaseName, QString("Headache"));
        QCOMPARE(ui->texts(), wrong ? QStringList{"Wrong Code!"} : QStringList{});
        if (wrong) {
            QCOMPARE(ui->messages.front().style, 64);
            QVERIFY(h.picker->Text2->text().isEmpty() && h.Text8->text().isEmpty());
            QCOMPARE(h.picker->List2->count(), 0);
        }
        // Either both lists are empty or both are still those of disease 1; a mixture of the two
        // would fail here.
        QCOMPARE(CurrentPrescription.CurBodyPoints, pointsEmptied ? QString() : QString("DU20,GB20,LI4"));
        QCOMPARE(CurrentPrescription.CurEarPoints, pointsEmptied ? QString() : QString("MA-AT4,MA-TF4"));
    }

    void typingLooksUpEveryPrefix_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("name");
        // The 1 finds Headache and the 12 then finds Asthma, so both lookups succeed and no
        // message comes.
        QTest::newRow("each prefix a disease") << "12" << QStringList{} << "12"
                                               << "Asthma";
        // Frostbite has number 40 but isn't reached by typing: 4 is unknown and empties the box,
        // so the 0 then stands alone and is unknown as well. That makes two messages.
        QTest::newRow("an unknown prefix empties the box")
            << "40" << QStringList{"Wrong Code!", "Wrong Code!"} << ""
            << "";
        QTest::newRow("a letter") << "x" << QStringList{"Wrong Code!"} << ""
                                  << "";
        // After the 4 has been refused and removed, the 1 lands in an empty box and is looked up
        // as code 1.
        QTest::newRow("digit after an unknown prefix") << "41" << QStringList{"Wrong Code!"} << "1"
                                                       << "Headache";
    }
    void typingLooksUpEveryPrefix() {
        QFETCH(QString, keys);
        QFETCH(QStringList, messages);
        QFETCH(QString, box);
        QFETCH(QString, name);
        PickerHost& h = host();
        CurrentPrescription.CurBodyPoints = "untouched";
        QTest::keyClicks(h.picker->Text2, keys);
        QCOMPARE(ui->texts(), messages);
        QCOMPARE(h.picker->Text2->text(), box);
        QCOMPARE(h.Text8->text(), name);
        if (!name.isEmpty()) QCOMPARE(CurrentCase.CurDiseaseName, name);
        // Typing follows the name with the digits; the point lists wait for a choice.
        QCOMPARE(CurrentPrescription.CurBodyPoints, QString("untouched"));
        QCOMPARE(h.okRuns, 0);
    }

    void typedCodeShowsItsSimilarDiseases() {
        PickerHost& h = host();
        // Cough lists 7,3,15, and 15 has no text. Two diseases are shown while ListItemCount holds
        // 3, so the count can be greater than the number of rows in the list.
        QTest::keyClicks(h.picker->Text2, "5");
        QCOMPARE(itemTexts(h.picker->List2), (QStringList{"Asthma", "Headache with Dizziness"}));
        QCOMPARE(int(ExpertState.ListItemCount), 3);
        // Removing the last digit leaves an empty box, which must not count as a wrong code.
        QTest::keyClick(h.picker->Text2, Qt::Key_Backspace);
        // On the way to 13 the 1 chooses Headache, which has no similar diseases. The ten rows
        // therefore belong to Lumbago, whose eleventh code is left out of both the list and the
        // count.
        QTest::keyClicks(h.picker->Text2, "13");
        QCOMPARE(h.picker->List2->count(), 10);
        QCOMPARE(int(ExpertState.ListItemCount), 10);
        QVERIFY(ui->messages.empty());
    }

    void chooseByNameAgain() {
        PickerHost& h = host();
        // The whole name is compared without regard to case, and the shared state receives the
        // spelling of the table. Code box, points and similar diseases follow as they do after a
        // click.
        QVERIFY(h.picker->chooseByName("bell's palsy"));
        checkChosen("Bell's Palsy", 15);
        QCOMPARE(h.picker->Text2->text(), QString("15"));
        QCOMPARE(CurrentPrescription.CurEarPoints, QString("MA-LO5"));
        QCOMPARE(itemTexts(h.picker->List2), QStringList{"Headache"});
        // The beginning of a name is not enough. The call returns false and leaves the earlier
        // choice in place, so a caller has to look at the result.
        QVERIFY(!h.picker->chooseByName("Bell"));
        checkChosen("Bell's Palsy", 15);
    }
};

QTEST_MAIN(TestDiseasePicker)
#include "test_disease_picker.moc"
