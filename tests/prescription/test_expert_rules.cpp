// The expert's rule engine over small sets of rule rows, the threshold reading, the entered list
// and the entries of the syndrome choice.
#include "prescription/expert_rules.h"

#include <QTest>

namespace {
// A rule row written "syndrome|differentiating|main|prerequisite".
std::vector<SyndromeRuleRow> rows(const QStringList& written) {
    std::vector<SyndromeRuleRow> out;
    for (const QString& w : written) {
        const QStringList f = w.split('|');
        // QStringList::value gives an empty string past the end of the list, so a row written with
        // fewer bars still fills the four fields. "A||1(c1)|" becomes syndrome A, an empty
        // differentiating rule, the main rule 1(c1) and an empty prerequisite.
        out.push_back({f.value(0), f.value(1), f.value(2), f.value(3)});
    }
    return out;
}

// Flattens the candidates so that one string list can be compared with the expected column.
// matchedCodes keeps its closing comma, and a candidate that matched no code ends at the colon, as
// in "B:".
QStringList candidates(const ExpertOutcome& o) {
    QStringList out;
    for (const auto& c : o.candidates)
        out << c.syndrome + ":" + c.matchedCodes;
    return out;
}

QString kindName(ExpertOutcome::Kind k) {
    switch (k) {
    case ExpertOutcome::Kind::OneSyndrome:
        return "one";
    case ExpertOutcome::Kind::Candidates:
        return "candidates";
    case ExpertOutcome::Kind::NoneFits:
        return "none";
    }
    // Reached only with a value outside the enumerators; the empty name equals none of the
    // expected words, so the comparison fails. Without a default branch a compiler can warn when
    // an enumerator is added.
    return {};
}

// Eleven rows: the first ten need a code nobody enters, the eleventh fits anything.
QStringList elevenRows(bool tenthFits) {
    QStringList out;
    // arg replaces both places of %1 at once: row 3 becomes "S3||1(x3)|", which asks for one match
    // with the code x3.
    for (int r = 1; r <= 10; ++r)
        out << QString("S%1||1(x%1)|").arg(r);
    // Index 9 is the tenth row; with its rules emptied it fits whatever is entered.
    if (tenthFits) out[9] = "S10|||";
    out << "S11|||";
    return out;
}
} // namespace

class TestExpertRules : public QObject {
    Q_OBJECT

  private slots:
    void diagnose_data() {
        QTest::addColumn<QStringList>("rules");
        QTest::addColumn<QStringList>("entered");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("diagnosis");
        QTest::addColumn<QStringList>("candidates"); // syndrome:matched codes

        // Wind-Cold needs one of its two codes, Wind-Heat needs both of its own, so the entered
        // codes alone decide which of the two survive.
        const QStringList twoMains{"Wind-Cold||1(c1,c2)|", "Wind-Heat||2(c3,c4)|"};
        QTest::newRow("one syndrome") << twoMains << QStringList{"c2"} << "one"
                                      << "Wind-Cold" << QStringList{};
        QTest::newRow("main rule threshold is inclusive") << twoMains << QStringList{"c4", "c3"} << "one"
                                                          << "Wind-Heat" << QStringList{};
        // Matches are put in front of the earlier ones. Wind-Heat meets c3 and then c4 in the
        // order of its rule and gives "c4,c3,"; following the entered order c4, c3 would give
        // "c3,c4," instead.
        QTest::newRow("several candidates, matched codes last first")
            << twoMains << QStringList{"c1", "c4", "c3", "c2"} << "candidates"
            << "Wind-Cold" << QStringList{"Wind-Cold:c2,c1,", "Wind-Heat:c4,c3,"};
        QTest::newRow("the rule's codes are the outer loop")
            << QStringList{"A||1(c1,c2)|", "B|||"} << QStringList{"c2", "c1"} << "candidates"
            << "A" << QStringList{"A:c2,c1,", "B:"};
        // When nothing fits, the diagnosis still names the syndrome of the first row, although
        // that row failed; with no rows at all it is empty.
        QTest::newRow("no syndrome fits: the first row's syndrome") << twoMains << QStringList{"c9"} << "none"
                                                                    << "Wind-Cold" << QStringList{};
        QTest::newRow("no rule rows") << QStringList{} << QStringList{"c1"} << "none"
                                      << "" << QStringList{};

        // A and B share the main rule 1(c1) and differ in the differentiating rule, so both
        // survive when c1, c5 and c6 are entered. C has a main rule of its own and keeps its place
        // beside them.
        const QStringList collapse{"A|1(c5)|1(c1)|", "B|1(c6)|1(c1)|", "C||1(c2)|"};
        QTest::newRow("consecutive survivors with one main rule give one candidate")
            << collapse << QStringList{"c1", "c5", "c6", "c2"} << "candidates"
            << "A" << QStringList{"A:c1,", "C:c2,"};
        // Two rows survive but one candidate remains, so the kind is "one". Unlike the case of a
        // single surviving row, where the list is empty, the collapsed candidate stays in the list
        // with its codes.
        QTest::newRow("two survivors collapsed into one: the first")
            << collapse << QStringList{"c1", "c5", "c6"} << "one"
            << "A" << QStringList{"A:c1,"};
        QTest::newRow("equal main rules apart stay two candidates")
            << QStringList{"A||1(c1)|", "C||1(c2)|", "B||1(c1)|"} << QStringList{"c1", "c2"} << "candidates"
            << "A" << QStringList{"A:c1,", "C:c2,", "B:c1,"};
        // A has the same main rule as B but fails on c9. Collapsing compares a survivor with the
        // row before it only if that row survived too, so B stays.
        QTest::newRow("the row before is out: no collapse")
            << QStringList{"A|1(c9)|1(c1)|", "B||1(c1)|", "C||1(c2)|"} << QStringList{"c1", "c2"}
            << "candidates"
            << "B" << QStringList{"B:c1,", "C:c2,"};
        QTest::newRow("empty main rules never collapse")
            << QStringList{"A|||", "B|||"} << QStringList{"c1"} << "candidates"
            << "A" << QStringList{"A:", "B:"};

        QTest::newRow("failing prerequisite")
            << QStringList{"A|||1(c7)", "B||1(c1)|"} << QStringList{"c1"} << "one"
            << "B" << QStringList{};
        QTest::newRow("passing prerequisite")
            << QStringList{"A|||2(c7,c8)", "B||1(c1)|"} << QStringList{"c8", "c7"} << "one"
            << "A" << QStringList{};
        // The entered code is c2, not c7: text without a bracket is no condition, so the row
        // passes without a match.
        QTest::newRow("prerequisite without a bracket lets the row in")
            << QStringList{"A|||c7", "B||1(c1)|"} << QStringList{"c2"} << "one"
            << "A" << QStringList{};

        QTest::newRow("differentiating N(...) passes with exactly N")
            << QStringList{"A|2(c1,c2,c3)||", "B||1(c9)|"} << QStringList{"c3", "c1"} << "one"
            << "A" << QStringList{};
        QTest::newRow("differentiating N(...) fails below N")
            << QStringList{"A|2(c1,c2,c3)||", "B||1(c9)|"} << QStringList{"c3"} << "none"
            << "A" << QStringList{};
        QTest::newRow("differentiating N[...] passes")
            << QStringList{"A|2[c1,c2]||", "B||1(c9)|"} << QStringList{"c1", "c2"} << "one"
            << "A" << QStringList{};
        QTest::newRow("differentiating N[...] fails")
            << QStringList{"A|2[c1,c2]||", "B||1(c9)|"} << QStringList{"c1", "c3"} << "none"
            << "A" << QStringList{};
        // The number before the round bracket counts the matches of both parts together. Here c1
        // and c2 satisfy 2[...], and c3 brings the total to 3.
        QTest::newRow("differentiating N[...],M(...) passes on the total")
            << QStringList{"X||1(c9)|", "A|2[c1,c2],3(c3,c4)||"} << QStringList{"c1", "c2", "c3"} << "one"
            << "A" << QStringList{};
        // The total is 3 here as well, but c1 alone gives 1 of the 2 matches the square bracket
        // asks for. Both conditions must hold, and a high total does not make up for the first.
        QTest::newRow("differentiating N[...],M(...) fails at the bracket part")
            << QStringList{"X||1(c9)|", "A|2[c1,c2],3(c3,c4)||"} << QStringList{"c1", "c3", "c4"} << "none"
            << "X" << QStringList{};
        QTest::newRow("differentiating N[...],M(...) fails on the total")
            << QStringList{"X||1(c9)|", "A|2[c1,c2],3(c3,c4)||"} << QStringList{"c1", "c2"} << "none"
            << "X" << QStringList{};
        // The semicolon works like the comma of the rows above: c1 satisfies 1[...], and c1 with
        // c3 reaches the total of 2.
        QTest::newRow("any separator character after the bracket")
            << QStringList{"X||1(c9)|", "A|1[c1];2(c3)||"} << QStringList{"c1", "c3"} << "one"
            << "A" << QStringList{};

        QTest::newRow("empty threshold is 0")
            << QStringList{"A||(c1)|", "B||1(c9)|"} << QStringList{"c2"} << "one"
            << "A" << QStringList{};
        QTest::newRow("threshold 0") << QStringList{"A||1(c9)|", "B|0(c1)|0(c1)|0(c1)"} << QStringList{"c2"}
                                     << "one"
                                     << "B" << QStringList{};
        // 2.5 becomes 2, so the two matches of A suffice; 3.5 becomes 4, so the three matches of B
        // do not. Rounding halves upwards would make the first threshold 3 and let A fail.
        QTest::newRow("thresholds rounded half to even")
            << QStringList{"A||2.5(c1,c2,c3)|", "B||3.5(c4,c5,c6,c7)|"}
            << QStringList{"c1", "c2", "c4", "c5", "c6"} << "one"
            << "A" << QStringList{};
        QTest::newRow("codes compared with regard to case")
            << QStringList{"A||1(C1)|", "B||1(c1)|"} << QStringList{"c1"} << "one"
            << "B" << QStringList{};
        // The comma before the closing bracket leaves an empty code in the rule of A. It must not
        // match an empty entry, or A would survive beside B and the kind would change.
        QTest::newRow("an empty code matches nothing")
            << QStringList{"A||1(c9,)|", "B|||"} << QStringList{""} << "one"
            << "B" << QStringList{};

        // S11 fits, yet the outcome is "none" with the syndrome of the first row. Survivors are
        // looked for among the first ten rows; diagnose() still expects the eleventh name in
        // syndromeNames.
        QTest::newRow("eleven rows: the eleventh is read but not counted")
            << elevenRows(false) << QStringList{"c1"} << "none"
            << "S1" << QStringList{};
        QTest::newRow("eleven rows: the tenth survives alone among the ten")
            << elevenRows(true) << QStringList{"c1"} << "one"
            << "S10" << QStringList{};
    }
    void diagnose() {
        QFETCH(QStringList, rules);
        QFETCH(QStringList, entered);
        QFETCH(QString, kind);
        QFETCH(QString, diagnosis);
        QFETCH(QStringList, candidates);
        const auto input = rows(rules);
        const ExpertOutcome o = Diagnose(entered, input);
        QCOMPARE(kindName(o.kind), kind);
        QCOMPARE(o.diagnosis, diagnosis);
        // The fetched column hides the helper of the same name, so the helper is called with the
        // global scope in front.
        QCOMPARE(::candidates(o), candidates);
        QCOMPARE(o.syndromeNames.size(), qsizetype(input.size()));
        // syndromeNames has to follow the input row by row, with the rows that failed and the row
        // after the tenth, so that an index in one is valid in the other.
        for (size_t i = 0; i < input.size(); ++i)
            QCOMPARE(o.syndromeNames[qsizetype(i)], input[i].syndrome);
    }

    void thresholds_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("threshold");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("a number") << "3" << 3;
        QTest::newRow("leading blanks") << "  2" << 2;
        QTest::newRow("half rounds to even, down") << "2.5" << 2;
        QTest::newRow("half rounds to even, up") << "3.5" << 4;
        QTest::newRow("above half") << "1.6" << 2;
        QTest::newRow("not a number") << "many" << 0;
        QTest::newRow("a number then text") << "3x" << 3;
        QTest::newRow("negative") << "-1" << -1;
        // Large numbers stop at 32767, the top of a signed 16-bit integer, instead of wrapping
        // round to a small or negative threshold that a row would reach too easily.
        QTest::newRow("beyond 16 bits") << "99999" << 32767;
    }
    void thresholds() {
        QFETCH(QString, text);
        QFETCH(int, threshold);
        QCOMPARE(RuleThreshold(text), threshold);
    }

    // A new symptom goes to the front and the former list follows in reverse. From C, A, B the
    // entry D gives D, B, A, C. A text already in the list leaves the order untouched, so there is
    // no reversal for it.
    void enteredList_data() {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("one") << QStringList{"A"} << QStringList{"A"};
        QTest::newRow("two") << QStringList{"A", "B"} << QStringList{"B", "A"};
        QTest::newRow("three read C, A, B") << QStringList{"A", "B", "C"} << QStringList{"C", "A", "B"};
        QTest::newRow("four") << QStringList{"A", "B", "C", "D"} << QStringList{"D", "B", "A", "C"};
        QTest::newRow("a duplicate adds nothing") << QStringList{"A", "B", "A"} << QStringList{"B", "A"};
    }
    void enteredList() {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, list);
        QStringList got;
        // The result of one call is the input of the next, because the position of a symptom
        // depends on the whole history of entries.
        for (const QString& t : typed)
            got = EnterSymptom(got, t);
        QCOMPARE(got, list);
    }

    void candidateEntries_data() {
        QTest::addColumn<QString>("codes");
        QTest::addColumn<QString>("entry");
        QTest::newRow("one code") << "c1,"
                                  << "Fever";
        QTest::newRow("two codes, in the order of the codes") << "c3,c1,"
                                                              << "Thirst,Fever";
        QTest::newRow("a code without text is left out") << "c3,cX,c1,"
                                                         << "Thirst,Fever";
        QTest::newRow("no matched code: the syndrome") << ""
                                                       << "Liver Yang Rising";
        QTest::newRow("no code with a text: the syndrome") << "cX,"
                                                           << "Liver Yang Rising";
    }
    void candidateEntries() {
        QFETCH(QString, codes);
        QFETCH(QString, entry);
        // cX is missing from the map on purpose: value() then returns an empty string, which
        // stands for a code without text. The closing comma of the codes must not add an empty
        // part to the entry either.
        const QMap<QString, QString> texts{{"c1", "Fever"}, {"c3", "Thirst"}};
        QCOMPARE(
            CandidateEntry({"Liver Yang Rising", codes}, [&](const QString& c) { return texts.value(c); }),
            entry);
    }
};

// The rule engine needs no window, so the test runs with a core application and without a display.
QTEST_GUILESS_MAIN(TestExpertRules)
#include "test_expert_rules.moc"
