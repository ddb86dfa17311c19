/*
 * Decides which syndromes of a disease fit the entered symptom codes. Diagnose puts the rule rows
 * through a prerequisite, a main and a differentiating test; a test splits its rule text with
 * parseList, counts the entered codes with countEntered and compares the count with the threshold.
 * The main test also records the codes that matched, which CandidateEntry turns into the text of a
 * choice. No state is kept between calls.
 */
#include "prescription/expert_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Measures the number at the start of the text and converts just that stretch: " 2.5x" gives 2,
// "3.5" gives 4.
int RuleThreshold(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    bool digits = false;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < text.size() && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits) return 0;
    const double value = text.mid(start, i - start).toDouble();
    // Half to even (the default rounding mode), as a 16-bit conversion rounds.
    const double rounded = std::nearbyint(value);
    constexpr double lo = std::numeric_limits<qint16>::min(), hi = std::numeric_limits<qint16>::max();
    // Clamped while still a double, because converting an out-of-range double to int is undefined;
    // 40000 becomes 32767.
    return int(std::clamp(rounded, lo, hi));
}

namespace {
// One threshold list: N before the opening bracket, the codes between it and the last character.
struct ThresholdList {
    int threshold = 0;
    QStringList codes;
};

ThresholdList parseList(const QString& text, QChar bracket) {
    const qsizetype open = text.indexOf(bracket);
    // Without the bracket there are no codes, so the count stays 0 and a bare "2" cannot be
    // reached, while an empty text can.
    if (open < 0) return {RuleThreshold(text), {}};
    // The 2 stands for the bracket and the last character: "2(a,b)" has size 6 and open 1, so 3
    // characters, "a,b", are split. A text ending at its bracket would give -1, hence the floor of
    // 0.
    const qsizetype length = std::max<qsizetype>(0, text.size() - open - 2);
    return {RuleThreshold(text.left(open)), text.mid(open + 1, length).split(QLatin1Char(','))};
}

// How many listed codes were entered. The listed codes are the outer loop, so each code that
// matches is put in front of `matched` in list order: the last listed match ends up first.
int countEntered(const QStringList& codes, const QStringList& entered, QString* matched = nullptr) {
    int count = 0;
    for (const QString& code : codes) {
        // Splitting an empty list still yields one empty item, which must not match an empty
        // entry.
        if (code.isEmpty()) continue;
        for (const QString& e : entered) {
            if (e != code) continue;
            ++count;
            if (matched) matched->prepend(e + QLatin1Char(','));
        }
    }
    return count;
}

bool reaches(const QString& text, QChar bracket, const QStringList& entered) {
    const ThresholdList list = parseList(text, bracket);
    return countEntered(list.codes, entered) >= list.threshold;
}

// A text without "(" passes whatever its number, unlike in the main rule, where a bare "2" rejects
// the row.
bool passesPrerequisite(const QString& rule, const QStringList& entered) {
    if (!rule.contains(QLatin1Char('('))) return true;
    return reaches(rule, QLatin1Char('('), entered);
}

bool passesDifferentiating(const QString& rule, const QStringList& entered) {
    if (rule.isEmpty()) return true;
    const bool square = rule.contains(QLatin1Char('['));
    if (!square) return reaches(rule, QLatin1Char('('), entered);
    if (!rule.contains(QLatin1Char('('))) return reaches(rule, QLatin1Char('['), entered);
    // N[codes] then one separator character, then M(codes): the bracket list must reach N, and
    // both lists together M.
    const qsizetype close = rule.indexOf(QLatin1Char(']'));
    // The cut keeps "]" because parseList drops the last character. In "1[a,b]+2(c,d)" close is 5,
    // so the parts are "1[a,b]" and, from 7, "2(c,d)"; entering a and c passes with 1 and 2, a
    // alone fails the second threshold.
    const ThresholdList bracket = parseList(rule.left(close + 1), QLatin1Char('['));
    const int inBracket = countEntered(bracket.codes, entered);
    if (inBracket < bracket.threshold) return false;
    const ThresholdList paren = parseList(rule.mid(close + 2), QLatin1Char('('));
    return inBracket + countEntered(paren.codes, entered) >= paren.threshold;
}
} // namespace

ExpertOutcome Diagnose(const QStringList& enteredCodes, const std::vector<SyndromeRuleRow>& rules) {
    const size_t n = rules.size();
    std::vector<bool> in(n, false);
    std::vector<QString> matched(n);
    ExpertOutcome out;
    for (size_t r = 0; r < n; ++r) {
        const SyndromeRuleRow& row = rules[r];
        out.syndromeNames << row.syndrome;
        in[r] = passesPrerequisite(row.prerequisite, enteredCodes);
        // An empty main rule lets the row through with no matched codes, so CandidateEntry falls
        // back to the syndrome's name.
        if (in[r] && !row.main.isEmpty()) {
            const ThresholdList main = parseList(row.main, QLatin1Char('('));
            in[r] = countEntered(main.codes, enteredCodes, &matched[r]) >= main.threshold;
        }
        if (in[r]) in[r] = passesDifferentiating(row.differentiating, enteredCodes);
    }

    const size_t counted = std::min<size_t>(n, kCountedRuleRows);
    int survivors = 0;
    QString first;
    for (size_t r = 0; r < counted; ++r) {
        if (!in[r]) continue;
        if (survivors++ == 0) first = rules[r].syndrome;
    }
    if (survivors == 0) {
        out.kind = ExpertOutcome::Kind::NoneFits;
        out.diagnosis = n > 0 ? rules[0].syndrome : QString();
        return out;
    }
    // Set for several survivors too, since the candidates may still shrink to one and the kind
    // become OneSyndrome.
    out.diagnosis = first;
    if (survivors == 1) {
        out.kind = ExpertOutcome::Kind::OneSyndrome;
        return out;
    }
    // A survivor whose main rule repeats that of the surviving row just before it adds no
    // candidate of its own.
    for (size_t r = 0; r < counted; ++r) {
        if (!in[r]) continue;
        const QString& main = rules[r].main;
        // Only the row directly before is compared: equal main rules with a failed row between
        // them give two candidates, and empty main rules are not merged.
        if (r > 0 && !main.isEmpty() && main == rules[r - 1].main && in[r - 1]) continue;
        out.candidates.push_back({rules[r].syndrome, matched[r]});
    }
    out.kind =
        out.candidates.size() >= 2 ? ExpertOutcome::Kind::Candidates : ExpertOutcome::Kind::OneSyndrome;
    return out;
}

QStringList EnterSymptom(QStringList list, const QString& text) {
    if (list.contains(text)) return list;
    list << text;
    // With B, A held, entering C gives B, A, C and then C, A, B, so the newest text comes first.
    std::reverse(list.begin(), list.end());
    return list;
}

QString CandidateEntry(const ExpertCandidate& candidate,
                       const std::function<QString(const QString&)>& textOf) {
    QStringList texts;
    // Drops the closing comma, "c3,c1," becoming "c3,c1"; an empty text has none to drop, and
    // chopped() must not be given more than the length.
    for (const QString& code : candidate.matchedCodes.chopped(candidate.matchedCodes.isEmpty() ? 0 : 1)
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString text = textOf(code);
        if (!text.isEmpty()) texts << text;
    }
    return texts.isEmpty() ? candidate.syndrome : texts.join(QLatin1Char(','));
}
