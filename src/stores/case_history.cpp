#include "stores/case_history.h"

void CaseHistory::open(const QString& path) {
    m_db.open(path);
}

bool CaseHistory::patientsEmpty() {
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
