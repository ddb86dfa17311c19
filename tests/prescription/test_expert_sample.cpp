// The expert over the sample knowledge base the program ships with: symptom texts entered as the
// practitioner enters them, run through the rule engine over the disease's stored rule rows, for
// every way the rules can end; and the route the disease prescription window takes for a disease
// that needs no diagnosis and for one the expert has no rules for.
#include "controls/chameleonButton.h"
#include "prescription/F_Pres_form.h"
#include "prescription/expert_rules.h"
#include "shared/program_state.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QTest>
#include <memory>

namespace {
const QStringList kLaterWindows{"Expert", "L_Pres_form", "Comp_Form", "Herb", "grph", "record"};

QString kindName(ExpertOutcome::Kind k) {
    switch (k) {
    case ExpertOutcome::Kind::OneSyndrome:
        return "one";
    case ExpertOutcome::Kind::Candidates:
        return "candidates";
    case ExpertOutcome::Kind::NoneFits:
        return "none";
    }
    return {};
}

QStringList shownLaterWindows() {
    QStringList out;
    // findLoaded can give null for a window that was never created, hence the check before
    // isShown. A window that is loaded but hidden is not listed.
    for (const QString& name : kLaterWindows)
        if (Form* f = forms::findLoaded(name); f && f->isShown()) out << name;
    return out;
}
} // namespace

class TestExpertSample : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;

  private slots:
    // One folder with the sample knowledge base serves the whole class, as building it is needed
    // once; init() opens the stores from it again before each data row.
    void initTestCase() {
        folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{.sampleKnowledgeBase = true});
    }
    void init() {
        openStoresOf(*folder);
        RegisterWindow<F_Pres_form>();
        // The lambda keeps its own copy of the name, because the factory may run after this loop
        // has ended. The real F_Pres_form is registered above, since its button is what
        // expertButton() presses.
        for (const QString& name : kLaterWindows)
            forms::registerForm(name, [name] { return new RecordingStandIn(name); });
    }
    void cleanup() {
        resetProgram();
        for (const QString& name : kLaterWindows)
            forms::unregisterForm(name);
    }

    // The entered column holds symptom texts, while the candidates are given with symptom codes.
    // diagnose() does the translation in between, so a changed text or code in the sample
    // knowledge base shows up here.
    void diagnose_data() {
        QTest::addColumn<int>("disease");
        QTest::addColumn<QStringList>("entered"); // symptom texts, in the order entered
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<QStringList>("candidates"); // syndrome:matched codes

        const QString windCold = "Wind-cold headache";
        QTest::newRow("one syndrome, N(codes) reached")
            << 1 << QStringList{"Aversion to cold", "Headache spreading to the nape", "Thin white coating"}
            << "one" << windCold << QStringList{};
        // S008 counts for both syndromes. Sharing a symptom does not merge them: their main rules
        // differ, so the choice is offered, and the diagnosis holds the first candidate meanwhile.
        QTest::newRow("several candidates")
            << 1
            << QStringList{"Heavy head as if wrapped", "Nausea", "Fullness of the chest and epigastrium",
                           "White greasy coating"}
            << "candidates"
            << "Wind-damp headache"
            << QStringList{"Wind-damp headache:S008,", "Phlegm headache:S020,S019,S008,"};
        // Two rows of one syndrome with the same main rule, each confirmed by its own
        // differentiating rule: both survive and give one candidate, so no choice is offered.
        QTest::newRow("equal main rules collapse into one candidate")
            << 1
            << QStringList{"Dull headache worse with exertion", "Pale complexion", "Pale tongue",
                           "Thready and weak pulse"}
            << "one"
            << "Blood-deficiency headache" << QStringList{"Blood-deficiency headache:S015,S014,"};
        // Without the pulse one of the two rows fails and the other survives alone. The diagnosis
        // is the same as above, but the candidate list is empty, which tells a single survivor
        // from two collapsed ones.
        QTest::newRow("one of the equal main rules alone")
            << 1 << QStringList{"Dull headache worse with exertion", "Pale complexion", "Pale tongue"}
            << "one"
            << "Blood-deficiency headache" << QStringList{};
        QTest::newRow("none: the common syndrome")
            << 1 << QStringList{"Fever"} << "none" << windCold << QStringList{};

        QTest::newRow("prerequisite missing")
            << 1 << QStringList{"Fixed stabbing headache", "Purple tongue or purple spots"} << "none"
            << windCold << QStringList{};
        // The same two signs as in the row before, and only the history of chronic headache or
        // injury is added. That isolates the prerequisite as the reason for the different outcome.
        QTest::newRow("prerequisite added")
            << 1
            << QStringList{"Fixed stabbing headache", "Purple tongue or purple spots",
                           "Chronic headache or head injury"}
            << "one"
            << "Blood-stasis headache" << QStringList{};
        // Shared by the next two rows, so that "Night sweating" is their sole difference and
        // decides between no syndrome and the heart-kidney one.
        const QStringList heartKidney{"Difficulty falling asleep", "Palpitation", "Tinnitus",
                                      "Red tongue with little coating"};
        QTest::newRow("insomnia: prerequisite missing")
            << 4 << heartKidney << "none"
            << "Heart-spleen deficiency insomnia" << QStringList{};
        QTest::newRow("insomnia: prerequisite added")
            << 4 << heartKidney + QStringList{"Night sweating"} << "one"
            << "Heart-kidney disharmony insomnia" << QStringList{};

        // Two of the three signs that gave Wind-cold headache in the first row; without the
        // coating the count stays below N. The diagnosis reads the same, but by way of the
        // fallback, so the kind is what matters.
        QTest::newRow("N(codes) not reached")
            << 1 << QStringList{"Aversion to cold", "Headache spreading to the nape"} << "none" << windCold
            << QStringList{};
        QTest::newRow("N[codes] not reached")
            << 1 << QStringList{"Fever", "Thirst"} << "none" << windCold << QStringList{};
        QTest::newRow("N[codes] reached")
            << 1 << QStringList{"Fever", "Thirst", "Thin yellow coating"} << "one"
            << "Wind-heat headache" << QStringList{};
        QTest::newRow("N[codes];M(codes) reached")
            << 1 << QStringList{"Heavy head as if wrapped", "White greasy coating", "Heaviness of the limbs"}
            << "one"
            << "Wind-damp headache" << QStringList{};
        // Leaving out the coating breaks the square bracket, leaving out the heavy limbs in the
        // next row breaks the total. Together with the row above they show that both parts have to
        // be met.
        QTest::newRow("N[codes];M(codes) out at the bracket")
            << 1 << QStringList{"Heavy head as if wrapped", "Heaviness of the limbs"} << "none" << windCold
            << QStringList{};
        QTest::newRow("N[codes];M(codes) out on the total")
            << 1 << QStringList{"Heavy head as if wrapped", "White greasy coating"} << "none" << windCold
            << QStringList{};
        QTest::newRow("N[codes],M(codes) reached")
            << 1 << QStringList{"Dizziness", "Irritability and quick temper", "Wiry pulse", "Tinnitus"}
            << "one"
            << "Liver-yang headache" << QStringList{};
        // Four symptoms again, with restless sleep in place of the wiry pulse. The number entered
        // is unchanged, so the failure comes from the square bracket and not from too few entries.
        QTest::newRow("N[codes],M(codes) out at the bracket")
            << 1 << QStringList{"Dizziness", "Irritability and quick temper", "Restless sleep", "Tinnitus"}
            << "none" << windCold << QStringList{};

        QTest::newRow("insomnia: two candidates")
            << 4
            << QStringList{"Palpitation", "Waking easily with much dreaming", "Timid and easily startled",
                           "Pale tongue"}
            << "candidates"
            << "Heart-spleen deficiency insomnia"
            << QStringList{"Heart-spleen deficiency insomnia:S028,S016,",
                           "Heart-gallbladder deficiency insomnia:S036,S028,"};
        // S048 is among the matched codes of both syndromes. The diagnosis follows the order of
        // the rule rows and not the number of matches: the first candidate has one code, the
        // second has two.
        QTest::newRow("cough: two candidates, each past its prerequisite")
            << 6
            << QStringList{"Dry cough with little phlegm",   "Blood-streaked phlegm",   "Night sweating",
                           "Red tongue with little coating", "Thready and rapid pulse", "Dry nose and throat"}
            << "candidates"
            << "Dry-heat cough"
            << QStringList{"Dry-heat cough:S048,", "Lung-yin deficiency cough:S053,S048,"};
        QTest::newRow("common cold: summer-damp without its onset")
            << 5 << QStringList{"Fever", "Heaviness of the limbs", "Nausea", "Yellow greasy coating"}
            << "none"
            << "Wind-cold common cold" << QStringList{};
        QTest::newRow("stomachache: N[codes];M(codes)")
            << 9
            << QStringList{"Burning stomach pain", "Hunger without desire to eat",
                           "Red tongue with little coating", "Dry stools"}
            << "one"
            << "Stomach-yin deficiency stomachache" << QStringList{};
        // Two signs that meet the square bracket but not the total; "Cold limbs" supplies the
        // missing match in the first of the two rows that use them.
        const QStringList coldDamp{"Lower abdominal pain eased by warmth", "Deep and tight pulse"};
        QTest::newRow("dysmenorrhea: N[codes];M(codes) reached")
            << 18 << coldDamp + QStringList{"Cold limbs"} << "one"
            << "Cold-damp dysmenorrhea" << QStringList{};
        QTest::newRow("dysmenorrhea: N[codes];M(codes) out on the total")
            << 18 << coldDamp << "none"
            << "Qi-stagnation blood-stasis dysmenorrhea" << QStringList{};
    }
    void diagnose() {
        QFETCH(int, disease);
        QFETCH(QStringList, entered);
        QFETCH(QString, kind);
        QFETCH(QString, diagnosis);
        QFETCH(QStringList, candidates);
        KnowledgeBase& kb = *DataHandles.KnowledgeDb;

        // Only the symptoms the disease offers can be entered.
        const auto offered = kb.diseaseSymptomCodes(qint16(disease));
        // The result is tested first for being there at all and then for a Null in the field,
        // before its text is split into codes.
        QVERIFY(offered && !offered->isNull());
        const QStringList offeredCodes = offered->toString().split(',');
        QStringList list;
        // EnterSymptom reorders the list with each entry, so the codes reach the engine in the
        // order the window would give them and not in the order of the data row.
        for (const QString& text : entered)
            list = EnterSymptom(list, text);
        QStringList codes;
        for (const QString& text : list) {
            const auto code = kb.symptomCodeByText(text);
            QVERIFY2(code, qPrintable("no symptom has the text " + text));
            // A symptom that exists but is not offered for the disease would make a row that no
            // user can produce, so it fails here with its text in the message.
            QVERIFY2(offeredCodes.contains(*code), qPrintable(text + " is not offered for this disease"));
            codes << *code;
        }

        const ExpertOutcome outcome = Diagnose(codes, kb.syndromeRules(qint16(disease)));
        QCOMPARE(kindName(outcome.kind), kind);
        QCOMPARE(outcome.diagnosis, diagnosis);
        QStringList listed;
        for (const auto& c : outcome.candidates)
            listed << c.syndrome + ":" + c.matchedCodes;
        QCOMPARE(listed, candidates);
    }

    // The Expert button of the disease prescription window, for the three kinds of disease.
    void expertButton_data() {
        QTest::addColumn<QString>("disease");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("symptoms to enter") << "Headache" << 1 << "Expert"
                                           << "before" << 0 << QStringList{};
        // With one syndrome and nothing to ask, the button fills in the diagnosis, sets
        // ExpertSkipped and goes straight to the result window without opening Expert.
        QTest::newRow("one syndrome passes through")
            << "Stiff Neck" << 30 << "L_Pres_form"
            << "Stiff neck from strain and wind-cold" << 1 << QStringList{};
        QTest::newRow("no rules") << "Migraine" << 2 << ""
                                  << "before" << 0
                                  << QStringList{"The expert can not be run for this disease you added!"};
    }
    void expertButton() {
        QFETCH(QString, disease);
        QFETCH(int, number);
        QFETCH(QString, opened);
        QFETCH(QString, diagnosis);
        QFETCH(int, skipped);
        QFETCH(QStringList, messages);
        // Takes the place of the message boxes, so the refusal can be read back as text and the
        // test does not wait for a click.
        FakeUi ui;
        auto& c = CurrentCase;
        c.CurCaseId = "100001";
        c.CurFirstName = "Ann";
        c.CurLastName = "Lee";
        c.CurSex = "Female";
        c.CurDiseaseName = disease;
        c.CurDiseaseNo = qint16(number);
        ExpertState.CurrentDiagnosis = "before";
        // Starts at 1 so that the two rows expecting 0 prove the button clears an old mark;
        // starting at 0 would hide a forgotten reset.
        ExpertState.ExpertSkipped = 1;

        F_Pres_form& w = forms::get<F_Pres_form>();
        w.Show(0);
        emit w.command[3]->Click();
        // An empty name means that no later window may be shown, and comparing whole lists also
        // catches a second window opened beside the expected one.
        QCOMPARE(shownLaterWindows(), opened.isEmpty() ? QStringList{} : QStringList{opened});
        QCOMPARE(ui.texts(), messages);
        QCOMPARE(ExpertState.CurrentDiagnosis, diagnosis);
        QCOMPARE(int(ExpertState.ExpertSkipped), skipped);
    }
};

// The test builds real windows, so it needs a full widget application, unlike the test of the bare
// rules.
QTEST_MAIN(TestExpertSample)
#include "test_expert_sample.moc"
