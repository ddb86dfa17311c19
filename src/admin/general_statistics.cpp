/*
 * Counts patients, treatments and per-disease figures in one pass over the rows of a range.
 * addCase records sex and birth year by case number; addTreatment counts the treatment and hands
 * it to a batch, which passes it on to count() with its case number. count() keeps one entry for
 * each pair of case and disease, and figures() folds those entries into the result. All of them
 * share the case and disease numbers, which serve as indexes into the vectors.
 */
#include "admin/general_statistics.h"

#include "shared/common.h"
#include "shared/text_compare.h"
#include "stores/case_history.h"

#include <algorithm>

DiseaseFigures GeneralFigures::disease(const QString& name) const {
    const int d = m_diseases.find(name);
    return d < 0 ? DiseaseFigures{} : m_figures[size_t(d)];
}

void GeneralCount::addCase(const CaseRow& row) {
    const int c = m_cases.add(row.caseId);
    // A case that comes again has the same number and overwrites its own Person.
    if (size_t(c) >= m_people.size()) m_people.resize(size_t(c) + 1);
    Person& p = m_people[size_t(c)];
    // Exactly these spellings, as the program writes them.
    p.sex = row.sex == "Male" ? Sex::Male : row.sex == "Female" ? Sex::Female : Sex::Neither;
    const QDate born = IsoDate(row.birthDate);
    p.bornYear = born.isValid() ? born.year() : 0;
}

void GeneralCount::addTreatment(const TreatmentRow& row) {
    ++m_treatmentCount;
    CaseBatch::Row r;
    r.disease = m_diseases.add(row.diseaseName);
    // Relies on a new name getting the next free number: only then does the number equal the size,
    // and one new counter is enough.
    if (size_t(r.disease) == m_treatments.size()) m_treatments.push_back(0);
    ++m_treatments[size_t(r.disease)];
    r.date = m_dates.add(row.diagDate);
    r.latest = row.latest;
    m_batch.add(row.caseId, r, [this](const CaseBatch::Row& b) { count(b); });
}

void GeneralCount::count(const CaseBatch::Row& row) {
    const size_t c = size_t(row.caseNumber);
    if (c >= m_treatedCases.size()) m_treatedCases.resize(c + 1);
    // Three treatments of one case add one patient, whatever their diseases.
    if (!m_treatedCases[c]) {
        m_treatedCases[c] = true;
        ++m_patientCount;
    }
    CaseDiseaseTable::Entry& t = m_each.at(row.caseNumber, row.disease);
    ++t.value;
    // A negative date marks an entry that has no treatment yet, so its first one is taken without
    // a comparison.
    if (t.date < 0 || Supersedes(m_dates, row.latest, row.date, t)) {
        t.latest = row.latest;
        t.date = row.date;
    }
}

GeneralFigures GeneralCount::figures() {
    // Must come first: rows still waiting in the batch are already in m_treatmentCount, but not
    // yet among the patients and entries.
    m_batch.flush([this](const CaseBatch::Row& b) { count(b); });
    GeneralFigures out;
    out.totals.treatments = m_treatmentCount;
    out.totals.patients = m_patientCount;
    QStringList names;
    for (const int d : m_diseases.byLastOccurrence())
        names << m_diseases.name(d);
    out.totals.diseases = SortedTexts(names);

    struct Sums {
        qint64 ageSum = 0, ages = 0;
    };
    std::vector<Sums> sums(size_t(m_diseases.count()));
    out.m_figures.resize(size_t(m_diseases.count()));
    // Starts at all treatments of the disease, which no single patient can exceed. Starting at 0,
    // the minimum would never leave 0.
    for (size_t d = 0; d < out.m_figures.size(); ++d)
        out.m_figures[d].minTimes = m_treatments[d];
    m_each.forEach([&](int c, const CaseDiseaseTable::Entry& e) {
        const size_t d = size_t(e.disease);
        DiseaseFigures& f = out.m_figures[d];
        const Person person = size_t(c) < m_people.size() ? m_people[size_t(c)] : Person{};
        ++f.patients;
        if (person.sex == Sex::Male) ++f.male;
        if (person.sex == Sex::Female) ++f.female;
        f.maxTimes = std::max<qint64>(f.maxTimes, e.value);
        f.minTimes = std::min<qint64>(f.minTimes, e.value);
        const int seenYear = m_dates.year(e.date);
        // Ends only this entry. The patient already counts by number, sex and times, and is left
        // out of the ages alone.
        if (person.bornYear == 0 || seenYear == 0) return;
        const qint64 age = seenYear - person.bornYear;
        f.maxAge = f.maxAge ? std::max(*f.maxAge, age) : age;
        f.minAge = f.minAge ? std::min(*f.minAge, age) : age;
        sums[d].ageSum += age;
        ++sums[d].ages;
    });
    for (size_t d = 0; d < out.m_figures.size(); ++d) {
        DiseaseFigures& f = out.m_figures[d];
        const Sums& s = sums[d];
        if (s.ages > 0) {
            // Rounded down, also below zero (a birth date after the visit).
            qint64 mean = s.ageSum / s.ages;
            // Division cuts toward zero: -5 / 2 gives -2, and the step down makes it -3.
            if (s.ageSum % s.ages != 0 && s.ageSum < 0) --mean;
            f.meanAge = mean;
        }
        // Rounded to the nearest whole number, a half to the even one: 7 / 2 is 4, 5 / 2 is 2.
        const qint64 treatments = m_treatments[d];
        f.meanTimes = treatments / f.patients;
        // Doubling the remainder compares it with one half without fractions: 8 treatments of 3
        // patients give 2 and rest 4, which is above 3, so the mean is 3.
        const qint64 rest = 2 * (treatments % f.patients);
        if (rest > f.patients || (rest == f.patients && f.meanTimes % 2 != 0)) ++f.meanTimes;
    }
    // Moved out last, as the names were still needed above. The count is used up after this.
    out.m_diseases = std::move(m_diseases);
    return out;
}

QStringList DiseaseFigureTexts(const DiseaseFigures& f) {
    auto age = [](const std::optional<qint64>& a) { return a ? NumberText(*a) : QString(); };
    return {NumberText(f.patients),  NumberText(f.male),     NumberText(f.female),
            age(f.meanAge),          age(f.maxAge),          age(f.minAge),
            NumberText(f.meanTimes), NumberText(f.maxTimes), NumberText(f.minTimes)};
}
