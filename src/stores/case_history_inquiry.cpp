// The reading queries of the case inquiry, the visit history, the contact card and the printed
// record of a patient's visits.
#include "stores/case_history.h"

namespace {
const QString kEntryColumns = QStringLiteral("p.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName");

CaseEntry entryOf(const db::Row& r) {
    CaseEntry e;
    e.caseId = r[0].toString();
    e.firstName = r[1].toString();
    e.lastName = r[2].toString();
    e.birthDate = r[3].toString();
    e.diseaseName = r[4].toString();
    return e;
}

std::vector<CaseEntry> entries(const std::vector<db::Row>& rows) {
    std::vector<CaseEntry> out;
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.push_back(entryOf(r));
    return out;
}

// Entries whose patient columns come from a LEFT JOIN; a sixth column tells whether the case's
// Patients row was there. The case's own CaseID is the first column either way.
std::vector<CaseEntry> joinedEntries(const std::vector<db::Row>& rows) {
    std::vector<CaseEntry> out;
    out.reserve(rows.size());
    for (const auto& r : rows) {
        CaseEntry e = entryOf(r);
        e.found = r[5].toInt() != 0;
        out.push_back(e);
    }
    return out;
}

const QString kVisitColumns =
    QStringLiteral("CaseID, DiagDate, DiseaseName, Remark, Pointers, Earpoints, Herbs, Dosage, Pmark, Agent");

VisitRecord visitOf(const db::Row& r) {
    VisitRecord v;
    v.caseId = r[0].toString();
    v.diagDate = r[1].toString();
    v.diseaseName = r[2].toString();
    v.remark = r[3].toString();
    v.pointers = r[4].toString();
    v.earpoints = r[5].toString();
    v.herbs = r[6].toString();
    v.dosage = r[7].toString();
    v.pmark = r[8].toString();
    v.agent = r[9].toInt();
    return v;
}

std::vector<VisitRecord> visits(const std::vector<db::Row>& rows) {
    std::vector<VisitRecord> out;
    out.reserve(rows.size());
    for (const auto& r : rows)
        out.push_back(visitOf(r));
    return out;
}
} // namespace

std::vector<CaseEntry> CaseHistory::allPatients() {
    return entries(
        m_db.rows(QStringLiteral("SELECT %1 FROM Patients p ORDER BY p.rowid").arg(kEntryColumns)));
}

std::vector<CaseEntry> CaseHistory::patientsNamed(const QString& firstName, const QString& lastName) {
    return entries(
        m_db.rows(QStringLiteral(
                      "SELECT %1 FROM Patients p WHERE p.FirstName = ?1 AND p.LastName = ?2 ORDER BY p.rowid")
                      .arg(kEntryColumns),
                  {firstName, lastName}));
}

std::optional<CaseEntry> CaseHistory::caseEntry(const QString& caseId) {
    const auto rows =
        m_db.rows(QStringLiteral("SELECT %1 FROM Patients p WHERE p.CaseID = ?1 ORDER BY p.rowid LIMIT 1")
                      .arg(kEntryColumns),
                  {caseId});
    if (rows.empty()) return std::nullopt;
    return entryOf(rows.front());
}

QStringList CaseHistory::diseaseNames() {
    QStringList out;
    for (const auto& r : m_db.rows(QStringLiteral(
             "SELECT DISTINCT name COLLATE BINARY FROM (SELECT DiseaseName AS name FROM Patients "
             "UNION ALL SELECT DiseaseName FROM SecRec)")))
        out << r[0].toString();
    return out;
}

std::vector<CaseEntry> CaseHistory::casesWithDiseaseLatest(const QString& diseaseName) {
    return entries(
        m_db.rows(QStringLiteral("SELECT %1 FROM Patients p WHERE p.DiseaseName = ?1 ORDER BY p.rowid")
                      .arg(kEntryColumns),
                  {diseaseName}));
}

std::vector<CaseEntry> CaseHistory::casesWithDiseaseEarlier(const QString& diseaseName) {
    return joinedEntries(m_db.rows(
        QStringLiteral("SELECT s.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, "
                       "p.CaseID IS NOT NULL FROM SecRec s LEFT JOIN Patients p ON p.CaseID = s.CaseID "
                       "WHERE s.DiseaseName = ?1 ORDER BY s.rowid"),
        {diseaseName}));
}

std::vector<CaseEntry> CaseHistory::casesWithMark(const QString& mark) {
    return joinedEntries(m_db.rows(
        QStringLiteral("SELECT c.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, "
                       "p.CaseID IS NOT NULL FROM ("
                       "  SELECT CaseID, 0 AS part, rowid AS pos FROM Patients WHERE Pmark = ?1"
                       "  UNION ALL"
                       "  SELECT s.CaseID, 1, min(s.rowid) FROM SecRec s WHERE s.Pmark = ?1 AND NOT EXISTS "
                       "    (SELECT 1 FROM Patients q WHERE q.CaseID = s.CaseID AND q.Pmark = ?1)"
                       "  GROUP BY s.CaseID"
                       ") c LEFT JOIN Patients p ON p.CaseID = c.CaseID ORDER BY c.part, c.pos"),
        {mark}));
}

std::optional<PatientCard> CaseHistory::patientCard(const QString& caseId) {
    const auto rows =
        m_db.rows(QStringLiteral("SELECT CaseID, FirstName, LastName, Sex, BirthDate, Telephone, "
                                 "FaxNumber, Address, Email, InsuranceCo, InsuranceNo, Zipcode, City "
                                 "FROM Patients WHERE CaseID = ?1 ORDER BY rowid LIMIT 1"),
                  {caseId});
    if (rows.empty()) return std::nullopt;
    const auto& r = rows.front();
    PatientCard c;
    QString* fields[] = {&c.caseId,      &c.firstName, &c.lastName, &c.sex,   &c.birthDate,
                         &c.telephone,   &c.faxNumber, &c.address,  &c.email, &c.insuranceCo,
                         &c.insuranceNo, &c.zipcode,   &c.city};
    for (int i = 0; i < 13; ++i)
        *fields[i] = r[i].toString();
    return c;
}

std::optional<VisitRecord> CaseHistory::latestVisit(const QString& caseId) {
    const auto rows = m_db.rows(
        QStringLiteral("SELECT %1 FROM Patients WHERE CaseID = ?1 ORDER BY rowid LIMIT 1").arg(kVisitColumns),
        {caseId});
    if (rows.empty()) return std::nullopt;
    return visitOf(rows.front());
}

std::vector<VisitRecord> CaseHistory::earlierVisits(const QString& caseId) {
    return visits(
        m_db.rows(QStringLiteral("SELECT %1 FROM SecRec WHERE CaseID = ?1 ORDER BY rowid").arg(kVisitColumns),
                  {caseId}));
}

std::vector<VisitRecord> CaseHistory::visitsInPeriod(const QString& caseId, const QDate& from,
                                                     const QDate& to) {
    // Dates are stored as ISO text, so text order is date order.
    const db::Params p{caseId, from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    auto out = visits(m_db.rows(QStringLiteral("SELECT %1 FROM Patients WHERE CaseID = ?1 AND DiagDate >= ?2 "
                                               "AND DiagDate <= ?3 ORDER BY rowid LIMIT 1")
                                    .arg(kVisitColumns),
                                p));
    const auto earlier = visits(m_db.rows(
        QStringLiteral(
            "SELECT %1 FROM SecRec WHERE CaseID = ?1 AND DiagDate >= ?2 AND DiagDate <= ?3 ORDER BY rowid")
            .arg(kVisitColumns),
        p));
    out.insert(out.end(), earlier.begin(), earlier.end());
    return out;
}
