#pragma once
// The expert's rule engine without windows: the entered symptom codes and a disease's rule rows
// (in stored order) in, one syndrome, several candidates or none out. Also the entered-symptom
// list of the expert window and the entries of the syndrome choice.
//
// A rule text is a threshold list: N(codes), N[codes], or N[codes] followed by one separator
// character and M(codes). N and M are the text before the opening bracket read as a number and
// rounded half to even (empty or non-numeric: 0, which every count reaches); the codes are the
// comma-separated texts between the opening bracket and the text's last character. A threshold
// is reached when at least that many listed codes were entered. Codes compare with regard to
// case; an empty code matches nothing.
#include "stores/knowledge_base.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// Only the first ten rule rows of a disease can survive; later rows are read but never counted.
constexpr int kCountedRuleRows = 10;

// A rule threshold as the rule text gives it: leading blanks skipped, the longest decimal
// number at the start, rounded half to even into the 16-bit range; 0 when there is none.
int RuleThreshold(const QString& text);

struct ExpertCandidate {
    QString syndrome;
    // The entered codes that matched the row's main rule, each followed by ",", the code matched
    // last first ("c3,c1,").
    QString matchedCodes;
};

struct ExpertOutcome {
    enum class Kind {
        OneSyndrome, // `diagnosis` is the result
        Candidates,  // two or more `candidates` to choose from
        NoneFits,    // no row survived; `diagnosis` is the first row's syndrome, the common one
    };
    Kind kind = Kind::NoneFits;
    QString diagnosis;
    // The candidates listed when two or more rows survived; consecutive survivors with the same
    // main rule give one candidate, so the list may hold only one (then kind is OneSyndrome).
    std::vector<ExpertCandidate> candidates;
    // The syndrome of every rule row, in order.
    QStringList syndromeNames;
};

// Runs the prerequisite, main-rule and differentiating passes over the rows and reads the result.
ExpertOutcome Diagnose(const QStringList& enteredCodes, const std::vector<SyndromeRuleRow>& rules);

// The entered-symptom list after entering `text`: unchanged when it holds the text already,
// otherwise the text is appended and the whole list reversed (A, B, C entered read C, A, B).
QStringList EnterSymptom(QStringList list, const QString& text);

// A candidate's entry in the syndrome choice: the texts of its matched codes in the order of the
// codes, joined by ","; a code without text is left out. A candidate without a matched text is
// offered by its syndrome's name.
QString CandidateEntry(const ExpertCandidate& candidate,
                       const std::function<QString(const QString&)>& textOf);
