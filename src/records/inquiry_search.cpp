#include "records/inquiry_search.h"

#include "shared/text_compare.h"

#include <QHash>
#include <utility>

QStringList InquiryDiseases(const std::vector<CaseHistory::DiseaseSpelling>& spellings) {
    // Where a spelling's first visit stands among the visits as the search lists them.
    auto firstVisit = [](const CaseHistory::DiseaseSpelling& s) {
        return s.firstLatest >= 0 ? std::pair(0, s.firstLatest) : std::pair(1, s.firstEarlier);
    };
    QHash<QString, qsizetype> byKey;
    std::vector<const CaseHistory::DiseaseSpelling*> chosen;
    for (const CaseHistory::DiseaseSpelling& s : spellings) {
        const QString key = FoldedText(s.name);
        const auto it = byKey.constFind(key);
        if (it == byKey.constEnd()) {
            byKey.insert(key, qsizetype(chosen.size()));
            chosen.push_back(&s);
        } else if (firstVisit(s) < firstVisit(*chosen[size_t(*it)])) {
            chosen[size_t(*it)] = &s;
        }
    }
    QStringList names;
    names.reserve(qsizetype(chosen.size()));
    for (const CaseHistory::DiseaseSpelling* s : chosen)
        names << s->name;
    return names;
}

DiseaseVisits VisitsOfDisease(CaseHistory& cases, const QString& disease) {
    const FoldedName same(disease);
    QStringList latest, earlier;
    for (const CaseHistory::DiseaseSpelling& s : cases.diseaseSpellings()) {
        if (!same.matches(s.name)) continue;
        if (s.firstLatest >= 0) latest << s.name;
        if (s.firstEarlier >= 0) earlier << s.name;
    }
    DiseaseVisits visits;
    if (!latest.isEmpty()) visits.latest = cases.casesWithDiseaseLatest(latest);
    if (!earlier.isEmpty()) visits.earlier = cases.casesWithDiseaseEarlier(earlier);
    return visits;
}

std::vector<CaseEntry> PatientsNamed(CaseHistory& cases, const QString& firstName, const QString& lastName) {
    const FoldedName first(firstName), last(lastName);
    // A name folds into one that begins, decomposed, with the character its own begins with when
    // that is ASCII (lower-cased, the accents that may follow it apart): only the first names that
    // begin with the first character of the folded first name decomposed, regardless of case, or
    // with a character outside ASCII can be the same.
    const QString folded = FoldedText(firstName).normalized(QString::NormalizationForm_D);
    return cases.patientsNamed(
        folded.isEmpty() ? QChar() : folded.front(),
        [&](std::string_view f, std::string_view l) { return first.matches(f) && last.matches(l); });
}
