// The reading queries of the income, general and treatment-effect mark statistics. A treatment is
// one row of Patients (a case's latest) or of SecRec (an earlier one); its date is DiagDate, stored
// as ISO text, so text order is date order.
#include "stores/case_history.h"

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

std::vector<TreatmentFee> CaseHistory::feesInPeriod(const QDate& from, const QDate& to) {
    const auto rows =
        m_db.rows(QStringLiteral("SELECT DiagDate, totalfee FROM Patients WHERE DiagDate BETWEEN ?1 AND ?2 "
                                 "UNION ALL "
                                 "SELECT DiagDate, totalfee FROM SecRec WHERE DiagDate BETWEEN ?1 AND ?2"),
                  {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    std::vector<TreatmentFee> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows)
        out.push_back({r[0].toString(), !r[1].isNull(), r[1].toDouble()});
    return out;
}

std::vector<StatisticsVisit> CaseHistory::visitsForStatistics(const QDate& from, const QDate& to) {
    const auto rows = m_db.rows(
        QStringLiteral(
            "SELECT * FROM ("
            "  SELECT CaseID, DiseaseName, DiagDate, Pmark, Sex, BirthDate, 1 AS latest, 0 AS part, "
            "rowid AS pos FROM Patients WHERE DiagDate BETWEEN ?1 AND ?2"
            "  UNION ALL"
            "  SELECT s.CaseID, s.DiseaseName, s.DiagDate, s.Pmark, p.Sex, p.BirthDate, 0, 1, s.rowid "
            "  FROM SecRec s LEFT JOIN Patients p ON p.CaseID = s.CaseID WHERE s.DiagDate BETWEEN ?1 AND ?2"
            ") ORDER BY part, pos"),
        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    std::vector<StatisticsVisit> out;
    out.reserve(rows.size());
    for (const db::Row& r : rows) {
        StatisticsVisit v;
        v.caseId = r[0].toString();
        v.diseaseName = r[1].toString();
        v.diagDate = r[2].toString();
        v.pmark = r[3].toString();
        v.sex = r[4].toString();
        v.birthDate = r[5].toString();
        v.latest = r[6].toInt() != 0;
        out.push_back(v);
    }
    return out;
}
