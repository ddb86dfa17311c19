#pragma once
// his_case.MDB: one Patients row per case with its latest visit; one SecRec row per earlier visit.
#include "platform/sqlite/database.h"

class CaseHistory {
  public:
    void open(const QString& path);
    void close() { m_db.close(); }
    bool isOpen() const { return m_db.isOpen(); }
    const QString& path() const { return m_db.path(); }
    db::Database& db() { return m_db; }

    bool patientsEmpty();
    qint64 patientCount();
    // Deletes every case and every earlier visit in one transaction: all or nothing.
    void clearAll();

  private:
    db::Database m_db;
};
