/*
 * Opens the case database and reads, counts, updates or clears its patient rows, all through the
 * main connection m_db. Opening also tidies up a leftover journal and adds missing disease-name
 * indexes, but a failure of either is swallowed so that a file that cannot be written to can still
 * be read. The queries expect open() to have succeeded first.
 */
#include "stores/case_history.h"

#include <QFileInfo>

namespace {
// COLLATE BINARY keeps spellings that differ only in letter case apart in the index. IF NOT EXISTS
// lets the script run at every open. hasExactDiseaseNameIndexes looks for these two names, so a
// renamed index must be changed there too.
const char* const kExactDiseaseNameIndexes =
    "CREATE INDEX IF NOT EXISTS Patients_DiseaseNameExact ON Patients (DiseaseName COLLATE BINARY);"
    "CREATE INDEX IF NOT EXISTS SecRec_DiseaseNameExact ON SecRec (DiseaseName COLLATE BINARY);";
} // namespace

void CaseHistory::open(const QString& path) {
    // The statistics connection may still be on the file opened before; once closed, it is opened
    // again by the next statistics read.
    closeStatistics();
    m_db.open(path);
    // SQLite takes a negative cache_size as KiB and a positive one as pages, so -131072 allows 128
    // MiB.
    m_db.execScript(QStringLiteral("PRAGMA cache_size = -%1;").arg(kCachePagesKiB));
    // The first read rolls a hot journal back and deletes it; a journal still there is one whose
    // header was never written. Setting a header value to itself is a write that changes nothing,
    // whose commit deletes the journal. Failing that, the journal stays as harmless as it was.
    const qint64 version = m_db.scalar(QStringLiteral("PRAGMA user_version")).toInt();
    if (QFileInfo::exists(path + QStringLiteral("-journal"))) {
        try {
            m_db.execute(QStringLiteral("PRAGMA user_version = %1").arg(version));
        } catch (const AppError&) {
        }
    }
    // A case history written before the disease-name indexes gets them; one that cannot be
    // written to is read without them.
    if (m_db.hasTable(QStringLiteral("Patients")) && m_db.hasTable(QStringLiteral("SecRec"))) {
        // The indexes only serve speed and exact grouping, so a failure here does not fail the
        // open; hasExactDiseaseNameIndexes tells whether both exist.
        try {
            m_db.execScript(QString::fromLatin1(kExactDiseaseNameIndexes));
        } catch (const db::DbError&) {
        }
    }
}

bool CaseHistory::hasExactDiseaseNameIndexes() {
    // Both indexes must be there: with only one of them the count is 1 and the answer is false.
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                                      "('Patients_DiseaseNameExact', 'SecRec_DiseaseNameExact')"))
               .toInt() == 2;
}

bool CaseHistory::patientsEmpty() {
    // EXISTS stops at the first row it finds, whereas count(*) would go through the whole table.
    return m_db.scalar(QStringLiteral("SELECT NOT EXISTS (SELECT 1 FROM Patients)")).toInt() != 0;
}

qint64 CaseHistory::patientCount() {
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM Patients")).toInt();
}

void CaseHistory::clearAll() {
    db::Transaction t(m_db);
    m_db.execute(QStringLiteral("DELETE FROM Patients"));
    m_db.execute(QStringLiteral("DELETE FROM SecRec"));
    t.commit();
}

QString CaseHistory::lastCaseId() {
    // Takes the highest rowid, not the greatest CaseID: for cases added as 7, 9, 8 it gives 8.
    return m_db.scalar(QStringLiteral("SELECT CaseID FROM Patients ORDER BY rowid DESC LIMIT 1")).toString();
}

std::optional<PatientBasicsRow> CaseHistory::patientBasics(const QString& caseId) {
    const auto rows = m_db.rows(
        QStringLiteral(
            "SELECT CaseID, FirstName, LastName, Sex, BirthDate, Telephone, FaxNumber, Address, Email, "
            "InsuranceCo, InsuranceNo, Zipcode, City, Remark FROM Patients WHERE CaseID = ?1 "
            "ORDER BY rowid LIMIT 1"),
        {caseId});
    if (rows.empty()) return std::nullopt;
    // The numbers below follow the order of the SELECT list, so a column added in the middle
    // shifts every one after it.
    const db::Row& r = rows.front();
    PatientBasicsRow p;
    p.caseId = r[0].toString();
    p.firstName = r[1].toString();
    p.lastName = r[2].toString();
    p.sex = r[3].toString();
    // Kept as a database value, not turned into text, so that a Null birth date stays distinct
    // from an empty one.
    p.birthDate = r[4];
    p.telephone = r[5].toString();
    p.faxNumber = r[6].toString();
    p.address = r[7].toString();
    p.email = r[8].toString();
    p.insuranceCo = r[9].toString();
    p.insuranceNo = r[10].toString();
    p.zipcode = r[11].toString();
    p.city = r[12].toString();
    p.remark = r[13].toString();
    return p;
}

bool CaseHistory::updatePatientBasics(const PatientBasicsRow& p) {
    // The values are bound by number, not by their place in the SQL: the CaseID is ?1 although it
    // appears last, and the list must keep the order ?1 to ?14. Saving unchanged data still
    // returns true, because SQLite counts the matched row.
    return m_db.execute(
               QStringLiteral("UPDATE Patients SET BirthDate = ?2, Sex = ?3, Telephone = ?4, FaxNumber = ?5, "
                              "Address = ?6, FirstName = ?7, LastName = ?8, InsuranceCo = ?9, "
                              "InsuranceNo = ?10, Remark = ?11, Zipcode = ?12, City = ?13, Email = ?14 "
                              "WHERE CaseID = ?1"),
               {p.caseId, p.birthDate, p.sex, p.telephone, p.faxNumber, p.address, p.firstName, p.lastName,
                p.insuranceCo, p.insuranceNo, p.remark, p.zipcode, p.city, p.email}) > 0;
}
