// The reading queries of the income, general and treatment-effect mark statistics. A treatment is
// one row of Patients (a case's latest) or of SecRec (an earlier one); its date is DiagDate, stored
// as ISO text, so text order is date order.
#include "stores/case_history.h"

#include <string>
#include <string_view>
#include <unordered_map>

TreatmentSpan CaseHistory::treatmentSpan() {
    // Four single lookups, each answered from the date index.
    const auto rows = m_db.rows(
        QStringLiteral("SELECT (SELECT min(DiagDate) FROM Patients), (SELECT max(DiagDate) FROM Patients), "
                       "(SELECT min(DiagDate) FROM SecRec), (SELECT max(DiagDate) FROM SecRec)"));
    TreatmentSpan span;
    const db::Row& r = rows.front();
    for (int i : {0, 2}) {
        if (r[i].isNull()) continue;
        const QString first = r[i].toString(), last = r[i + 1].toString();
        if (span.first.isEmpty() || first < span.first) span.first = first;
        if (span.last.isEmpty() || last > span.last) span.last = last;
    }
    return span;
}

// A range of years holds much of the history, and reading a table in its own order is then many
// times faster than going through the date index, whose rows lie all over the file; a short range
// is read quickly either way. The unary + keeps the index out.

std::vector<TreatmentFee> CaseHistory::feesInPeriod(const QDate& from, const QDate& to) {
    const auto rows =
        m_db.rows(QStringLiteral("SELECT DiagDate, totalfee FROM Patients WHERE +DiagDate BETWEEN ?1 AND ?2 "
                                 "UNION ALL "
                                 "SELECT DiagDate, totalfee FROM SecRec WHERE +DiagDate BETWEEN ?1 AND ?2"),
                  {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    std::vector<TreatmentFee> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows)
        out.push_back({r[0].toString(), !r[1].isNull(), r[1].toDouble()});
    return out;
}

namespace {
// One shared text per distinct value: the many visits of a range share their few disease names,
// dates, marks and case numbers instead of each holding a copy of its own.
class SharedTexts {
  public:
    const QString& of(std::string_view utf8) {
        auto it = m_texts.find(utf8);
        if (it == m_texts.end())
            it = m_texts.emplace(std::string(utf8), QString::fromUtf8(utf8.data(), qsizetype(utf8.size())))
                     .first;
        return it->second;
    }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};
} // namespace

std::vector<StatisticsVisit> CaseHistory::visitsForStatistics(const QDate& from, const QDate& to) {
    const QString first = from.toString(Qt::ISODate), last = to.toString(Qt::ISODate);
    // Room for every treatment at once: moving many visits costs more than counting them.
    std::vector<StatisticsVisit> out;
    out.reserve(size_t(m_db.scalar(QStringLiteral("SELECT (SELECT count(*) FROM Patients) + "
                                                  "(SELECT count(*) FROM SecRec)"))
                           .toInt()));
    SharedTexts texts;
    // Every case's sex and birth date, which its earlier visits take from it.
    struct Person {
        QString sex, birthDate;
    };
    std::unordered_map<const QString*, Person> people; // by the case's shared CaseID
    {
        db::Statement st(m_db, QStringLiteral("SELECT CaseID, DiseaseName, DiagDate, Pmark, Sex, BirthDate "
                                              "FROM Patients ORDER BY rowid"));
        while (st.step()) {
            const QString& caseId = texts.of(st.columnUtf8(0));
            const QString& sex = texts.of(st.columnUtf8(4));
            const QString& birthDate = texts.of(st.columnUtf8(5));
            people.emplace(&caseId, Person{sex, birthDate});
            const QString& diagDate = texts.of(st.columnUtf8(2));
            if (diagDate >= first && diagDate <= last)
                out.push_back({caseId, texts.of(st.columnUtf8(1)), diagDate, texts.of(st.columnUtf8(3)), sex,
                               birthDate, true});
        }
    }
    db::Statement st(m_db, QStringLiteral("SELECT CaseID, DiseaseName, DiagDate, Pmark FROM SecRec "
                                          "WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid"));
    st.bindAll({first, last});
    while (st.step()) {
        const QString& caseId = texts.of(st.columnUtf8(0));
        const auto person = people.find(&caseId);
        out.push_back({caseId, texts.of(st.columnUtf8(1)), texts.of(st.columnUtf8(2)),
                       texts.of(st.columnUtf8(3)), person == people.end() ? QString() : person->second.sex,
                       person == people.end() ? QString() : person->second.birthDate, false});
    }
    return out;
}
