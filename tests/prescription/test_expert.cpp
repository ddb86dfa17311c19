// The expert window and the syndrome choice, driven from the state the disease prescription
// window leaves: the symptoms of the disease, the entered list, each outcome of the rules and
// every hand-off and way back.
#include "controls/chameleonButton.h"
#include "expert_fixture.h"
#include "prescription/Expert.h"
#include "prescription/L_Pres_form.h"
#include "prescription/basic_form.h"
#include "shared/common.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

namespace {
// The expert result when it is shown, with the state it was opened with:
// "L_Pres_form:" diagnosis ":" ExpertSkipped ":" PrescriptionSource.
QString result() {
    // An empty string stands for "no result window", which lets the outcome rows use "" for the
    // cases where the expert keeps the user on its own window.
    if (!shown("L_Pres_form")) return {};
    return "L_Pres_form:" + ExpertState.CurrentDiagnosis + ":" + QString::number(ExpertState.ExpertSkipped) +
           ":" + QString::number(CurrentPrescription.PrescriptionSource);
}

// Showing the expert is what hides the disease prescription window, so that one has to be shown
// first. For a disease with a single syndrome the expert is no longer loaded once Show returns; a
// caller with such a disease must not use the returned reference.
Expert& openExpert() {
    // The disease prescription window is open behind the expert.
    forms::getByName("F_Pres_form")->Show(0);
    Expert& e = forms::get<Expert>();
    e.Show(0);
    return e;
}

// The exact match has to be unique, because the double-click handler works on the current item of
// List1. A failed check leaves this helper and marks the test as failed, but the calling test runs
// on.
void enterFromList(Expert& e, const QString& text) {
    const auto found = e.List1->findItems(text, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(text));
    e.List1->setCurrentItem(found.front());
    e.List1_DblClick();
}

// The handler gets the node directly, so no selection in the tree is needed. The text may also
// name a group node, which the handler has to ignore.
void enterFromTree(Expert& e, const QString& text) {
    QTreeWidgetItem* node = treeNode(e.Outline2, text);
    QVERIFY2(node, qPrintable(text));
    e.Outline2_NodeClick(node);
}

// Enters the symptoms from the tree and runs the expert; the syndrome choice it opened, if any.
basic_form* runToChoice(Expert& e, const QStringList& symptoms) {
    // Symptoms already in the entered list stay there, so a second call adds to what an earlier
    // run left.
    for (const QString& s : symptoms)
        enterFromTree(e, s);
    // Button 2 runs the rules. The result is null when they lead straight to a syndrome, or to a
    // message, so callers check the pointer before use.
    e.Command1_Click(2);
    return forms::find<basic_form>();
}

// Flattens the two-level tree to one string per group, such as "pulse:Floating pulse,Rapid pulse".
// A group without children still yields its name and the colon, as in "tongue:", so an empty group
// can be told from an absent one.
QStringList treeTexts(QTreeWidget* tree) {
    QStringList out;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = tree->topLevelItem(g);
        QStringList children;
        for (int i = 0; i < group->childCount(); ++i)
            children << group->child(i)->text(0);
        out << group->text(0) + ":" + children.join(',');
    }
    return out;
}
} // namespace

class TestExpert : public QObject {
    Q_OBJECT
    StandIns m_standIns;

  private slots:
    // Qt Test calls this after each test function and after each data row. The windows and the
    // state structures are global, so without it a case would start from what the one before it
    // left.
    void cleanup() { resetProgram(); }

    void showsThePatientAndTheDiseaseSymptoms() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        // Together with the loaded result window this imitates a finished earlier run; opening the
        // expert must cope with both and unload that window.
        ExpertState.CurrentDiagnosis = "Wind-Cold";
        forms::get<L_Pres_form>(); // left from an earlier run
        Expert& e = openExpert();
        QCOMPARE(e.caption(), QString("Expert system from differentiation"));
        QVERIFY(ui.messages.empty());
        QCOMPARE(e.Text1->text(), QString("Ann.O'Brien"));
        QCOMPARE(e.Text2->text(), QString("Common Cold"));
        // The same day appears in two forms: the case stores it as ISO text, while the labels show
        // it through ShowDate.
        const QString today = ShowDate(QDate(2026, 12, 12));
        QCOMPARE(CurrentCase.CurDiagDate, QString("2026-12-12"));
        QCOMPARE(e.Label10->text(), today);
        QCOMPARE(e.Label1[3]->text(), today);
        QCOMPARE(
            (QStringList{e.Label[2]->text(), e.Label[3]->text(), e.Label[4]->text(), e.Label[5]->text()}),
            (QStringList{"030 1234", "Female", ShowDate(QDate(1980, 3, 4)), "Main St 1"}));
        // The groups follow the first letter of the codes: s for symptoms, t for tongue and p for
        // pulse. List1 holds the same leaves without the groups, in the same order.
        QCOMPARE(treeTexts(e.Outline2),
                 (QStringList{"symptoms:Fever,Chills,Sweating,Thirst,Can't sleep",
                              "tongue:Red tongue,Pale tongue", "pulse:Floating pulse,Rapid pulse"}));
        QCOMPARE(itemTexts(e.List1),
                 (QStringList{"Fever", "Chills", "Sweating", "Thirst", "Can't sleep", "Red tongue",
                              "Pale tongue", "Floating pulse", "Rapid pulse"}));
        // Position by position these codes belong to the texts of List1: s01 is Fever, s02 Chills,
        // s03 Sweating, s04 Thirst, s05 Can't sleep, t01 Red tongue, t02 Pale tongue, p01 Floating
        // pulse and p02 Rapid pulse. The expected code lists further down rely on this pairing.
        QCOMPARE(ExpertState.DiseaseSymptomCodes, QString("s01,s02,s03,s04,s05,t01,t02,p01,p02"));
        QVERIFY(e.List2->count() == 0);
        QVERIFY(shown("Expert"));
        QVERIFY(!shown("F_Pres_form"));
        QVERIFY(!forms::isLoaded("L_Pres_form"));
    }

    void aCodeMissingFromTheDictionaryIsLeftOut() {
        auto folder = openExpertFolder(5, "Tinnitus");
        FakeUi ui;
        Expert& e = openExpert();
        // One unknown code brings the same message three times while the window opens. A change to
        // how often the codes are looked up would alter this count.
        QCOMPARE(ui.texts(), QStringList(3, "Can not find the record (zz9)!"));
        QCOMPARE(ui.messages[0].style, 48);
        // The tongue group has no entry for this disease but keeps its node, so the tree shows the
        // three groups even when one is empty.
        QCOMPARE(treeTexts(e.Outline2), (QStringList{"symptoms:Fever", "tongue:", "pulse:Floating pulse"}));
        QCOMPARE(itemTexts(e.List1), (QStringList{"Fever", "Floating pulse"}));
    }

    void entersSymptomsFromTheTreeAndTheList() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        Expert& e = openExpert();
        // A new symptom goes to the top of List2, and the earlier ones stand below it in reversed
        // order. Fever gives [Fever]; Chills gives [Chills, Fever]; Can't sleep turns the old pair
        // round and gives [Can't sleep, Fever, Chills].
        enterFromTree(e, "Fever");
        enterFromList(e, "Chills");
        enterFromTree(e, "Can't sleep");
        QCOMPARE(itemTexts(e.List2), (QStringList{"Can't sleep", "Fever", "Chills"}));
        // Again from the other control, and a group node: nothing changes.
        enterFromList(e, "Fever");
        enterFromTree(e, "Chills");
        // A group node is a heading and not a symptom, so clicking it must not enter "tongue".
        e.Outline2_NodeClick(treeNode(e.Outline2, "tongue"));
        QCOMPARE(itemTexts(e.List2), (QStringList{"Can't sleep", "Fever", "Chills"}));

        // Delete removes the selected entry only.
        e.List2->clearSelection();
        // Clearing the selection leaves the current row of a Qt list in place, so the row is set
        // to -1 as well. Button 0 then has nothing to delete and the three entries stay.
        e.List2->setCurrentRow(-1);
        e.Command1_Click(0);
        QCOMPARE(e.List2->count(), 3);
        // Row 1 is Fever. Deleting it keeps the order of the others; the reversal belongs to
        // entering alone.
        e.List2->setCurrentRow(1);
        e.Command1_Click(0);
        QCOMPARE(itemTexts(e.List2), (QStringList{"Can't sleep", "Chills"}));
        // The Delete key does the same.
        e.List2->setCurrentRow(0);
        // The key event is sent to the list itself, so this covers the path from the keyboard to
        // the delete code, which a direct call of Command1_Click would bypass.
        QTest::keyClick(e.List2, Qt::Key_Delete);
        QCOMPARE(itemTexts(e.List2), QStringList{"Chills"});
        // Enter in the list enters its current symptom.
        e.List1->setCurrentRow(0);
        // Row 0 of List1 is Fever. It lands above Chills, the one entry left, by the same rule as
        // a double-click.
        QTest::keyClick(e.List1, Qt::Key_Return);
        QCOMPARE(itemTexts(e.List2), (QStringList{"Fever", "Chills"}));
        QVERIFY(ui.messages.empty());
    }

    // Each row is one run of the rules from an empty entered list. An empty "opened" means that
    // the expert stays in front; the codes are expected in the order of List2 from top to bottom,
    // not in the order of entry.
    void outcomes_data() {
        QTest::addColumn<QStringList>("symptoms"); // entered in this order
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("opened");    // the window shown next: name:diagnosis:skipped:source
        QTest::addColumn<QStringList>("codes"); // SymptomCodeList afterwards
        // Chills is entered first and Floating pulse then goes above it, so the codes read
        // p01,s02.
        QTest::newRow("one syndrome")
            << QStringList{"Chills", "Floating pulse"} << QList<int>{} << QStringList{}
            << "L_Pres_form:Wind-Cold:0:1" << QStringList{"p01", "s02"};
        // Four entries show the reordering well: Fever, Thirst, Red tongue, Sweating end as
        // Sweating, Thirst, Fever, Red tongue, hence s03,s04,s01,t01. Two syndromes remain here,
        // yet the choice is not opened.
        QTest::newRow("two survivors with one main rule: the first, no choice")
            << QStringList{"Fever", "Thirst", "Red tongue", "Sweating"} << QList<int>{} << QStringList{}
            << "L_Pres_form:Wind-Heat:0:1" << QStringList{"s03", "s04", "s01", "t01"};
        QTest::newRow("prerequisite, main and differentiating rules with an apostrophe symptom")
            << QStringList{"Can't sleep", "Rapid pulse", "Red tongue"} << QList<int>{} << QStringList{}
            << "L_Pres_form:Yin Deficiency:0:1" << QStringList{"t01", "s05", "p02"};
        // Answering No to the request for more symptoms accepts the common syndrome of the
        // disease, here Wind-Cold, although Sweating alone fits no rule.
        QTest::newRow("none fits, No: the common syndrome")
            << QStringList{"Sweating"} << QList<int>{vbNo} << QStringList{kInputMore}
            << "L_Pres_form:Wind-Cold:0:1" << QStringList{"s03"};
        // The code list is filled before the question is asked, so s03 stands there even though
        // the user goes back to enter more.
        QTest::newRow("none fits, Yes: the window stays")
            << QStringList{"Sweating"} << QList<int>{vbYes} << QStringList{kInputMore} << ""
            << QStringList{"s03"};
        // With an empty list the run stops at the message: no question is asked, and no answer
        // needs to be queued.
        QTest::newRow("nothing entered")
            << QStringList{} << QList<int>{} << QStringList{kInputSymptoms} << "" << QStringList{};
    }
    void outcomes() {
        QFETCH(QStringList, symptoms);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QString, opened);
        QFETCH(QStringList, codes);
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        // The message boxes take their replies from this queue, so it has to be filled before the
        // button that may ask is clicked.
        for (int a : answers)
            ui.answers.push_back(a);
        Expert& e = openExpert();
        for (const QString& s : symptoms)
            enterFromList(e, s);
        // Taken before the run, to show afterwards that running the rules leaves the entered list
        // as it was.
        const QStringList entered = itemTexts(e.List2);
        e.Command1_Click(2);
        QCOMPARE(ui.texts(), messages);
        if (messages == QStringList{kInputMore}) {
            QCOMPARE(ui.messages[0].style, 4);
            // The title is compared exactly, including its two spaces.
            QCOMPARE(ui.messages[0].title, QString("Input  more"));
        }
        if (messages == QStringList{kInputSymptoms}) QCOMPARE(ui.messages[0].style, 48);
        QCOMPARE(result(), opened);
        // Either the expert or the result is in front, so the two conditions are exact opposites.
        QCOMPARE(shown("Expert"), opened.isEmpty());
        QVERIFY(forms::isLoaded("Expert")); // kept, with its symptoms
        QCOMPARE(itemTexts(e.List2), entered);
        QCOMPARE(ExpertState.SymptomCodeList, codes);
        QVERIFY(!forms::isLoaded("basic_form"));
    }

    // Follows a run with two fitting syndromes through the choice to the result. The candidate
    // arrays are filled by the expert, shown by the choice window and read again when an entry is
    // picked.
    void severalCandidatesGoToTheChoice() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        Expert& e = openExpert();
        for (const char* s : {"Fever", "Thirst", "Red tongue", "Chills", "Floating pulse"})
            enterFromList(e, s);
        // Five entries, each placed on top of the reversed rest: the fifth, third, first, second
        // and fourth symptom entered, from top to bottom.
        QCOMPARE(itemTexts(e.List2),
                 (QStringList{"Floating pulse", "Red tongue", "Fever", "Thirst", "Chills"}));
        e.Command1_Click(2);
        QVERIFY(ui.messages.empty());
        // A reference and not a copy, so the checks after the pick below see the syndrome the
        // choice window writes.
        const auto& x = ExpertState;
        // Candidates are counted from 1, so an index of 2 means that slots 1 and 2 are in use.
        QCOMPARE(x.LastCandidateIndex, qint16(2));
        QCOMPARE(x.CandidateSyndromes[1], QString("Wind-Cold"));
        QCOMPARE(x.CandidateSyndromes[2], QString("Wind-Heat"));
        // The matched codes keep a trailing comma, which the entries of the choice window do not
        // show. Red tongue was entered too, but its code t01 stands in neither list.
        QCOMPARE(x.CandidateMatchedCodes[1], QString("p01,s02,"));
        QCOMPARE(x.CandidateMatchedCodes[2], QString("s04,s01,"));
        QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(1));
        QVERIFY(!shown("Expert"));
        basic_form* b = forms::find<basic_form>();
        QVERIFY(b && b->isShown());
        QCOMPARE(b->caption(), QString("More Information"));
        QCOMPARE(b->Label1->text(), QString("What is  more important?"));
        // Counted over the rule's codes first, so the later code of the rule stands first
        // ("Chills,Floating pulse" if the entered list were the outer loop).
        QCOMPARE(itemTexts(b->Combo1), (QStringList{"Floating pulse,Chills", "Thirst,Fever"}));
        // Nothing is preselected, so the user has to decide; OK without a pick gives the message
        // below and leaves the choice open.
        QCOMPARE(b->Combo1->currentIndex(), -1);

        // OK before a choice.
        b->Command1_Click();
        QCOMPARE(ui.texts(), QStringList{kDetermineSymptoms});
        QCOMPARE(ui.messages[0].style, 64);
        QVERIFY(b->isShown());
        QVERIFY(result().isEmpty());

        // The combo box counts from 0 and the candidates from 1, so entry 1 is candidate 2,
        // Wind-Heat.
        b->Combo1->setCurrentIndex(1);
        QCOMPARE(x.ChosenSyndrome, QString("Wind-Heat"));
        ExpertState.ExpertSkipped = 1; // left from an earlier pass-through
        b->Command1_Click();
        // The 0 in the third place shows that OK clears the ExpertSkipped value set above.
        // Otherwise Cancel in the result would go past the expert and its symptoms.
        QCOMPARE(result(), QString("L_Pres_form:Wind-Heat:0:1"));
        QVERIFY(!forms::isLoaded("basic_form"));
    }

    // Two candidates matched the same symptom and read alike in the box. A pick looked up by its
    // text would find the first for both, so the position has to decide.
    void equalEntriesChooseByPosition() {
        auto folder = openExpertFolder(4, "Bell's Palsy");
        FakeUi ui;
        Expert& e = openExpert();
        basic_form* b = runToChoice(e, {"Sweating", "Rapid pulse"});
        QVERIFY(b);
        QCOMPARE(ExpertState.LastCandidateIndex, qint16(3));
        // The candidate without a main rule is offered by its syndrome.
        QCOMPARE(itemTexts(b->Combo1), (QStringList{"Sweating", "Sweating", "Blood Stasis"}));
        // Walks through the entries: picks 0, 1 and 2 must give candidates 1, 2 and 3, including
        // the two equal texts.
        for (int pick : {0, 1, 2}) {
            b->Combo1->setCurrentIndex(pick);
            QCOMPARE(ExpertState.ChosenSyndrome, ExpertState.CandidateSyndromes[size_t(pick + 1)]);
        }
        b->Combo1->setCurrentIndex(0);
        b->Command1_Click();
        // Both the disease and this syndrome carry an apostrophe, and the name has to reach the
        // result unchanged and without a message.
        QCOMPARE(result(), QString("L_Pres_form:Wind's Attack:0:1"));
        QVERIFY(ui.messages.empty());
    }

    void cancelFromTheChoiceGoesBackToTheSymptoms_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title-bar close") << true;
    }
    // Both ways of closing the choice must return to the expert with its entered list intact.
    void cancelFromTheChoiceGoesBackToTheSymptoms() {
        QFETCH(bool, titleBar);
        auto folder = openExpertFolder(4, "Bell's Palsy");
        FakeUi ui;
        Expert& e = openExpert();
        basic_form* b = runToChoice(e, {"Sweating", "Rapid pulse"});
        QVERIFY(b);
        // A syndrome is already picked here; cancelling must still not open the result.
        b->Combo1->setCurrentIndex(2);
        if (titleBar)
            b->titleBarClose();
        else
            b->Command2_Click();
        QVERIFY(!forms::isLoaded("basic_form"));
        QVERIFY(shown("Expert"));
        QCOMPARE(itemTexts(e.List2), (QStringList{"Rapid pulse", "Sweating"}));
        QVERIFY(result().isEmpty());

        // A new run builds the choice again, now from fewer candidates.
        e.List2->setCurrentRow(0);
        e.Command1_Click(0);
        b = runToChoice(e, {"Pale tongue"});
        QVERIFY(b);
        // The box has to hold the new candidates alone, with no line left from the earlier three.
        QCOMPARE(itemTexts(b->Combo1), (QStringList{"Sweating", "Pale tongue,Sweating"}));
        QVERIFY(ui.messages.empty());
    }

    void cancelGoesBackToTheDiseasePrescription_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("title-bar close") << true;
    }
    void cancelGoesBackToTheDiseasePrescription() {
        QFETCH(bool, titleBar);
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        Expert& e = openExpert();
        // Set to the value a run leaves, so that the 0 expected below proves that leaving the
        // expert resets it.
        CurrentPrescription.PrescriptionSource = 1;
        enterFromList(e, "Fever");
        if (titleBar)
            e.titleBarClose();
        else
            e.Command1_Click(3);
        // Cancel unloads the expert and its symptoms, while a run that opens the result keeps it
        // loaded but hidden.
        QVERIFY(!forms::isLoaded("Expert"));
        QVERIFY(shown("F_Pres_form"));
        QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(0));
        QVERIFY(ui.messages.empty());
    }

    void oneSyndromePassesStraightToTheResult() {
        auto folder = openExpertFolder(2, "Cough");
        FakeUi ui;
        // The return value is dropped on purpose: this disease has one syndrome, and the expert is
        // unloaded before the call returns.
        openExpert();
        QVERIFY(ui.messages.empty());
        // The third field is 1 here, which tells the result window that there is no expert to go
        // back to.
        QCOMPARE(result(), QString("L_Pres_form:Phlegm-Damp:1:1"));
        QVERIFY(shown("L_Pres_form"));
        // Nothing is left of the expert: it holds no symptoms to come back to.
        QVERIFY(!forms::isLoaded("Expert"));
        QVERIFY(!shown("F_Pres_form"));
    }

    void aDiseaseWithoutSymptomListCannotBeDiagnosed() {
        auto folder = openExpertFolder(3, "Sprain");
        FakeUi ui;
        Expert& e = openExpert();
        QCOMPARE(ui.texts(), QStringList{"The Exptert Can Not Diagnose!"});
        QCOMPARE(ui.messages[0].style, 64);
        QVERIFY(e.isShown());
        // Buttons 0, 2 and 3 delete, run and cancel. With Cancel disabled as well, the title bar
        // is the way out that is tried below.
        for (int i : {0, 2, 3})
            QVERIFY(!e.Command1[i]->isEnabled());
        QCOMPARE(e.Outline2->topLevelItemCount(), 0);
        QCOMPARE(e.List1->count(), 0);
        // Closed by its title bar, it goes back as Cancel does and the treatment goes on.
        e.titleBarClose();
        QVERIFY(!forms::isLoaded("Expert"));
        QVERIFY(shown("F_Pres_form"));
        QCOMPARE(CurrentPrescription.PrescriptionSource, qint16(0));
    }

    void okClosesTheHerbalPrescription() {
        auto folder = openExpertFolder(1, "Common Cold");
        FakeUi ui;
        Expert& e = openExpert();
        // Loads the herbal window without showing it, so the run must unload it even when it is
        // not in front.
        forms::getByName("Herb");
        enterFromList(e, "Chills");
        enterFromList(e, "Floating pulse");
        e.Command1_Click(2);
        QVERIFY(!forms::isLoaded("Herb"));
    }

    void manySymptomsAndRuleRows() {
        auto folder = openExpertFolder(6, "Lumbago");
        FakeUi ui;
        // The 70 symptoms fit none of the rows that count, so the request for more comes up and No
        // leads to the common syndrome, Pattern 1.
        ui.answers.push_back(vbNo);
        Expert& e = openExpert();
        QCOMPARE(e.List1->count(), 70);
        QCOMPARE(e.Outline2->topLevelItem(0)->childCount(), 70);
        for (int i = 1; i <= 70; ++i)
            enterFromList(e, QString("Sign %1").arg(i));
        QCOMPARE(e.List2->count(), 70);
        e.Command1_Click(2);
        // Rows 11 and 12 fit but only the first ten rows count.
        // The common syndrome has no treatment row: the result says so and stays empty.
        QCOMPARE(ui.texts(), (QStringList{kInputMore, kNoDiseaseData}));
        QCOMPARE(ui.messages[1].style, 64);
        QCOMPARE(result(), QString("L_Pres_form:Pattern 1:0:1"));
        // The pointer needs no check of its own: the comparison above has ended the test if the
        // window is not shown.
        L_Pres_form& l = *forms::find<L_Pres_form>();
        QVERIFY(l.Text1->text().isEmpty() && l.Text4->text().isEmpty() && l.List1->count() == 0);
        // Two rows are the header and one blank row, the state of a grid without points.
        QCOMPARE(l.grid().Rows(), 2);
        QCOMPARE(ExpertState.SymptomCodeList.size(), 70);
        QCOMPARE(ExpertState.ListItemCount, qint16(70));
        // The syndrome names are read for all 12 rule rows; the limit of ten applies to the
        // comparison and not to this list.
        QCOMPARE(ExpertState.SyndromeNameList.size(), 12);
        QCOMPARE(ExpertState.SyndromeNameList.last(), QString("Pattern 12"));
    }
};

QTEST_MAIN(TestExpert)
#include "test_expert.moc"
