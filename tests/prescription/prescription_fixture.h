#pragma once
// A small knowledge base and case history for the disease prescription window.
//
// Diseases: Headache (1) with symptoms for the expert, two syndromes and herbs, body points
// DU20,GB20,LI4,EX1 (EX1 is not in the point table) and two ear points; Bell's Palsy (2), one
// syndrome; Cough (3), one syndrome in name only (no rule row); Added (4), as the disease editor
// leaves a disease (no symptoms, no herbs, no ear points).
//
// Cases for Headache: 100001 two earlier visits and its latest visit; 100002 two earlier visits,
// the latest visit for Cough; 100003 three earlier visits, two on one date, saved out of date
// order; 100004 a latest visit without body points; 10'05 Bell's Palsy with an apostrophe in
// both; 100006 a new case.
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <QFile>
#include <memory>

namespace PresFixture {

inline const QString KnowledgeBase = QStringLiteral(R"SQL(
INSERT INTO jbmc ("1", "2", "3") VALUES
  ('Headache', 1, 1), ('Bell''s Palsy', 2, 1), ('Cough', 3, 1), ('Added', 4, 1);
INSERT INTO bdcf ("1", "2", "3") VALUES
  (1, 'DU20,GB20,LI4,EX1', 'MA-TF4,MA-IC1'),
  (2, 'GB14,ST2', 'MA-IC2'),
  (3, 'LU7', 'MA-IC2'),
  (4, 'LI4', NULL);
INSERT INTO xwxc ("1", "2", "3") VALUES
  ('DU20', 'Vertex', 'Dizziness'), ('GB20', 'Neck', 'Headache'), ('LI4', 'Hand', 'Pain'),
  ('HT7', 'Wrist', 'Insomnia'), ('ST36', 'Leg', NULL), ('GB14', 'Forehead', 'Facial paralysis'),
  ('ST2', NULL, 'Eye'), ('LU7', 'Forearm', 'Cough');
INSERT INTO earpoints ("1", "2") VALUES
  ('Shenmen', 'MA-TF4'), ('Heart', 'MA-IC1'), ('Lung', 'MA-IC2'), ('Liver', 'MA-SC5');
INSERT INTO zzfb ("1", "2") VALUES (1, 'S1,S2'), (2, NULL), (3, NULL);
INSERT INTO zyfx ("1", "2", "4") VALUES (1, 'Wind Cold', ''), (1, 'Liver Yang', ''), (2, 'Wind Attack', '');
INSERT INTO bxcfnew ("1", "2", "3") VALUES
  (1, 'Wind Cold', 'Wind cold type'), (2, 'Wind Attack', 'Wind type'), (1, 'Liver Yang', 'Liver type');
INSERT INTO zycf ("1", "2", "3") VALUES ('1', 'Wind Cold', 'H1'), ('2', 'Wind Attack', 'H2');
)SQL");

inline const QString Cases = QStringLiteral(R"SQL(
INSERT INTO Patients (CaseID, FirstName, LastName, Sex, DiseaseName, DiagDate, Pointers, Earpoints, Herbs,
                      Dosage, Herbtype, Pmark) VALUES
  ('100001', 'Ann', 'Lee', 'Female', 'Headache', '2026-03-10', 'LI4,HT7', 'MA-TF4,MA-IC2', 'H1,H3', '10,6',
   'Liver Yang', '3'),
  ('100002', 'Bob', 'Marsh', 'Male', 'Cough', '2026-03-01', 'LU7', NULL, NULL, NULL, NULL, '2'),
  ('100003', 'Cleo', 'Hart', 'Female', 'Cough', '2026-03-02', 'LU7', NULL, NULL, NULL, NULL, '2'),
  ('100004', 'Dan', 'Wu', 'Male', 'Headache', '2026-03-03', NULL, 'MA-TF4', NULL, NULL, NULL, '1'),
  ('10''05', 'Sean', 'O''Brien', 'Male', 'Bell''s Palsy', '2026-03-04', 'GB14', 'MA-IC2', NULL, NULL, '',
   '2');
INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pointers, Earpoints, Herbs, Dosage, HerbType, Pmark) VALUES
  ('100001', 'Headache', '2025-11-20', 'GB20', 'MA-IC1', 'H1', '9', 'Wind Cold', '2'),
  ('100003', 'Headache', '2026-01-05', 'GB20', 'MA-IC1', NULL, NULL, NULL, '3'),
  ('100001', 'Headache', '2026-01-05', 'DU20,EX9', NULL, 'H2', '5', NULL, '3'),
  ('100002', 'Headache', '2025-12-01', 'GB20', NULL, NULL, NULL, NULL, '1'),
  ('100002', 'Headache', '2026-02-01', 'LI4,DU20', NULL, NULL, NULL, NULL, '1'),
  ('100003', 'Headache', '2026-01-05', 'DU20', 'MA-TF4', NULL, NULL, NULL, '3'),
  ('100003', 'Headache', '2025-10-10', 'LI4', 'MA-IC2,MA-SC5', NULL, NULL, NULL, '3'),
  ('100004', 'Headache', '2026-01-01', 'LI4', NULL, NULL, NULL, NULL, '2'),
  ('10''05', 'Bell''s Palsy', '2026-01-02', 'ST2,GB20', 'MA-SC5', 'H2', '4', 'Wind Attack', '2'),
  ('100001', 'Migraine', '2025-12-24', 'ST36', NULL, NULL, NULL, NULL, '2');
)SQL");

struct DiseaseData {
    const char* name;
    qint16 number;
    const char* body;
    const char* ear;
};
inline const DiseaseData kDiseases[] = {{"Headache", 1, "DU20,GB20,LI4,EX1", "MA-TF4,MA-IC1"},
                                        {"Bell's Palsy", 2, "GB14,ST2", "MA-IC2"},
                                        {"Cough", 3, "LU7", "MA-IC2"},
                                        {"Added", 4, "LI4", ""}};

// A program folder with the fixture and the point layout, its stores open.
inline std::unique_ptr<TempProgramFolder> openFolder() {
    auto folder = std::make_unique<TempProgramFolder>(
        TempProgramFolder::Options{.fixtureSql = {{"basicdat.MDB", KnowledgeBase}, {"his_case.MDB", Cases}}});
    QFile layout(programFolderSource() + "/reports/point.rpt");
    if (layout.open(QIODevice::ReadOnly)) folder->writeFile("point.rpt", layout.readAll());
    openStoresOf(*folder);
    return folder;
}

// The case and disease as the disease choice hands them on.
inline void chooseDisease(const QString& caseId, const QString& disease, const QString& sex = "Female",
                          int followUp = 0) {
    auto& c = CurrentCase;
    auto& p = CurrentPrescription;
    c.CurCaseId = caseId;
    c.CurFirstName = "Ann";
    c.CurLastName = "Lee";
    c.CurSex = sex;
    c.CurDiseaseName = disease;
    c.IsFollowUpVisit = qint16(followUp);
    for (const DiseaseData& d : kDiseases) {
        if (disease != QString::fromUtf8(d.name)) continue;
        c.CurDiseaseNo = d.number;
        p.CurBodyPoints = QString::fromUtf8(d.body);
        p.CurEarPoints = p.DiseaseEarPoints = QString::fromUtf8(d.ear);
    }
}

} // namespace PresFixture
