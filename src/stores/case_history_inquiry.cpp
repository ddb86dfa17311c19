// The reading queries of the case inquiry, the visit history, the contact card and the printed
// record of a patient's visits.
#include "stores/case_history.h"

#include <algorithm>
#include <iterator>

namespace {
// Rows are read straight into plain structs: no Value or Row per row.
const QString kEntryColumns = QStringLiteral("p.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName");

CaseEntry entryOf(const db::Statement& r) {
    CaseEntry e;
    e.caseId = r.text(0);
    e.firstName = r.text(1);
    e.lastName = r.text(2);
    e.birthDate = r.text(3);
    e.diseaseName = r.text(4);
    return e;
}

std::vector<CaseEntry> entries(db::Database& d, const QString& sql, const db::Params& params = {}) {
    std::vector<CaseEntry> out;
    d.eachRow(sql, params, [&](const db::Statement& r) { out.push_back(entryOf(r)); });
    return out;
}

// Entries whose patient columns come from a LEFT JOIN; a sixth column tells whether the case's
// Patients row was there. The case's own CaseID is the first column either way.
std::vector<CaseEntry> joinedEntries(db::Database& d, const QString& sql, const db::Params& params) {
    std::vector<CaseEntry> out;
    d.eachRow(sql, params, [&](const db::Statement& r) {
        CaseEntry e = entryOf(r);
        e.found = r.integer(5) != 0;
        out.push_back(std::move(e));
    });
    return out;
}

const QString kVisitColumns =
    QStringLiteral("CaseID, DiagDate, DiseaseName, Remark, Pointers, Earpoints, Herbs, Dosage, Pmark, Agent");

std::vector<VisitRecord> visits(db::Database& d, const QString& sql, const db::Params& params) {
    std::vector<VisitRecord> out;
    d.eachRow(sql, params, [&](const db::Statement& r) {
        VisitRecord v;
        v.caseId = r.text(0);
        v.diagDate = r.text(1);
        v.diseaseName = r.text(2);
        v.remark = r.text(3);
        v.pointers = r.text(4);
        v.earpoints = r.text(5);
        v.herbs = r.text(6);
        v.dosage = r.text(7);
        v.pmark = r.text(8);
        v.agent = r.integer(9);
        out.push_back(std::move(v));
    });
    return out;
}
} // namespace

std::vector<CaseEntry> CaseHistory::allPatients() {
    return entries(m_db, QStringLiteral("SELECT p.CaseID, p.FirstName, p.LastName, p.BirthDate, NULL FROM "
                                        "Patients p ORDER BY p.rowid"));
}

void CaseHistory::eachPatientName(
    const std::function<void(std::string_view caseId, std::string_view firstName, std::string_view lastName)>&
        take) {
    db::Statement st(m_db, QStringLiteral("SELECT CaseID, FirstName, LastName FROM Patients ORDER BY rowid"));
    while (st.step())
        take(st.columnUtf8(0), st.columnUtf8(1), st.columnUtf8(2));
}

QStringList CaseHistory::allCaseIds() {
    QStringList ids;
    m_db.eachRow(QStringLiteral("SELECT CaseID FROM Patients ORDER BY rowid"), {},
                 [&](const db::Statement& r) { ids << r.text(0); });
    return ids;
}

std::vector<CaseEntry> CaseHistory::patientsNamed(const QString& firstName, const QString& lastName) {
    return entries(
        m_db,
        QStringLiteral(
            "SELECT %1 FROM Patients p WHERE p.FirstName = ?1 AND p.LastName = ?2 ORDER BY p.rowid")
            .arg(kEntryColumns),
        {firstName, lastName});
}

std::optional<CaseEntry> CaseHistory::caseEntry(const QString& caseId) {
    auto found =
        entries(m_db,
                QStringLiteral("SELECT %1 FROM Patients p WHERE p.CaseID = ?1 ORDER BY p.rowid LIMIT 1")
                    .arg(kEntryColumns),
                {caseId});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

QStringList CaseHistory::diseaseNames() {
    if (!hasExactDiseaseNameIndexes()) {
        QStringList names;
        m_db.eachRow(
            QStringLiteral("SELECT DISTINCT name COLLATE BINARY FROM (SELECT DiseaseName AS name FROM "
                           "Patients UNION ALL SELECT DiseaseName FROM SecRec)"),
            {}, [&](const db::Statement& r) { names << r.text(0); });
        return names;
    }
    // Each table's index gives its names in binary order, one seek per distinct name, however many
    // visits carry them; the two ordered lists are then merged without repeats.
    auto namesOf = [this](const QString& table) {
        QStringList names;
        db::Statement first(m_db,
                            QStringLiteral("SELECT DiseaseName FROM %1 ORDER BY DiseaseName COLLATE BINARY "
                                           "LIMIT 1")
                                .arg(table));
        db::Statement next(m_db,
                           QStringLiteral("SELECT DiseaseName FROM %1 WHERE DiseaseName COLLATE BINARY > ?1 "
                                          "ORDER BY DiseaseName COLLATE BINARY LIMIT 1")
                               .arg(table));
        for (bool found = first.step(); found; found = next.step()) {
            names << (names.isEmpty() ? first.text(0) : next.text(0));
            next.reset();
            next.bind(1, names.back());
        }
        return names;
    };
    const QStringList a = namesOf(QStringLiteral("Patients"));
    const QStringList b = namesOf(QStringLiteral("SecRec"));
    QStringList out;
    out.reserve(a.size() + b.size());
    // Binary order of the UTF-8 bytes is the order of the code points.
    auto less = [](const QString& x, const QString& y) { return x.toUcs4() < y.toUcs4(); };
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), less);
    return out;
}

std::vector<CaseEntry> CaseHistory::casesWithDiseaseLatest(const QString& diseaseName) {
    return entries(m_db,
                   QStringLiteral("SELECT %1 FROM Patients p WHERE p.DiseaseName = ?1 ORDER BY p.rowid")
                       .arg(kEntryColumns),
                   {diseaseName});
}

std::vector<CaseEntry> CaseHistory::casesWithDiseaseEarlier(const QString& diseaseName) {
    return joinedEntries(
        m_db,
        QStringLiteral("SELECT s.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, "
                       "p.CaseID IS NOT NULL FROM SecRec s LEFT JOIN Patients p ON p.CaseID = s.CaseID "
                       "WHERE s.DiseaseName = ?1 ORDER BY s.rowid"),
        {diseaseName});
}

std::vector<CaseEntry> CaseHistory::casesWithMark(const QString& mark) {
    return joinedEntries(
        m_db,
        QStringLiteral("SELECT c.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, "
                       "p.CaseID IS NOT NULL FROM ("
                       "  SELECT CaseID, 0 AS part, rowid AS pos FROM Patients WHERE Pmark = ?1"
                       "  UNION ALL"
                       "  SELECT s.CaseID, 1, min(s.rowid) FROM SecRec s WHERE s.Pmark = ?1 AND NOT EXISTS "
                       "    (SELECT 1 FROM Patients q WHERE q.CaseID = s.CaseID AND q.Pmark = ?1)"
                       "  GROUP BY s.CaseID"
                       ") c LEFT JOIN Patients p ON p.CaseID = c.CaseID ORDER BY c.part, c.pos"),
        {mark});
}

std::optional<PatientCard> CaseHistory::patientCard(const QString& caseId) {
    std::optional<PatientCard> card;
    m_db.eachRow(QStringLiteral("SELECT CaseID, FirstName, LastName, Sex, BirthDate, Telephone, "
                                "FaxNumber, Address, Email, InsuranceCo, InsuranceNo, Zipcode, City "
                                "FROM Patients WHERE CaseID = ?1 ORDER BY rowid LIMIT 1"),
                 {caseId}, [&](const db::Statement& r) {
                     PatientCard& c = card.emplace();
                     QString* fields[] = {&c.caseId,      &c.firstName, &c.lastName, &c.sex,   &c.birthDate,
                                          &c.telephone,   &c.faxNumber, &c.address,  &c.email, &c.insuranceCo,
                                          &c.insuranceNo, &c.zipcode,   &c.city};
                     for (int i = 0; i < 13; ++i)
                         *fields[i] = r.text(i);
                 });
    return card;
}

std::optional<VisitRecord> CaseHistory::latestVisit(const QString& caseId) {
    auto found = visits(
        m_db,
        QStringLiteral("SELECT %1 FROM Patients WHERE CaseID = ?1 ORDER BY rowid LIMIT 1").arg(kVisitColumns),
        {caseId});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::vector<VisitRecord> CaseHistory::earlierVisits(const QString& caseId) {
    return visits(m_db,
                  QStringLiteral("SELECT %1 FROM SecRec WHERE CaseID = ?1 ORDER BY rowid").arg(kVisitColumns),
                  {caseId});
}

std::vector<VisitRecord> CaseHistory::visitsInPeriod(const QString& caseId, const QDate& from,
                                                     const QDate& to) {
    // Dates are stored as ISO text, so text order is date order.
    const db::Params p{caseId, from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    auto out = visits(m_db,
                      QStringLiteral("SELECT %1 FROM Patients WHERE CaseID = ?1 AND DiagDate >= ?2 "
                                     "AND DiagDate <= ?3 ORDER BY rowid LIMIT 1")
                          .arg(kVisitColumns),
                      p);
    const auto earlier = visits(
        m_db,
        QStringLiteral(
            "SELECT %1 FROM SecRec WHERE CaseID = ?1 AND DiagDate >= ?2 AND DiagDate <= ?3 ORDER BY rowid")
            .arg(kVisitColumns),
        p);
    out.insert(out.end(), earlier.begin(), earlier.end());
    return out;
}
