#pragma once
// his_case.MDB: one Patients row per case with its latest visit; one SecRec row per earlier visit.
#include "platform/sqlite/database.h"

#include <optional>

// The patient's own data of a case (Patients), as the patient window shows and edits them.
struct PatientBasicsRow {
    QString caseId;
    QString firstName, lastName, sex;
    db::Value birthDate; // ISO text or Null
    QString telephone, faxNumber, address, email;
    QString insuranceCo, insuranceNo, zipcode, city;
    QString remark;
};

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

    // The CaseID of the last case in table order (cases are added with rising CaseIDs); empty
    // when there is none.
    QString lastCaseId();
    // The patient data of a case; nothing when no row has this CaseID. Null texts read as "".
    std::optional<PatientBasicsRow> patientBasics(const QString& caseId);
    // Writes the patient data into the row of `basics.caseId` and no other; false when no row
    // has that CaseID (then nothing is written).
    bool updatePatientBasics(const PatientBasicsRow& basics);

  private:
    db::Database m_db;
};
