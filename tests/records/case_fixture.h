#pragma once
// A small case history for the case-report windows: two namesakes (Ann.Lee), a patient with an
// apostrophe and a disease with one (Sean.O'Brien, Bell's Palsy), a first name holding "."
// (Mary.Jane Watson), a disease found only in earlier visits (Migraine), a disease in both tables
// (Headache), marks in both tables, Null columns, herbs with short and missing dosages, and an
// earlier visit saved after another one but dated before it (rowid order is not date order).
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "support/test_support.h"

#include <memory>

inline const QString kCaseFixture = QStringLiteral(
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, Telephone, FaxNumber, Address, "
    "Email, "
    "InsuranceCo, InsuranceNo, Zipcode, City, Remark, DiseaseName, DiagDate, Pointers, Earpoints, Herbs, "
    "Dosage, "
    "Agent, Pmark) VALUES "
    "('100001', 'Ann', 'Lee', 'Female', '1980-03-04', '030 1234', '030 1235', 'Main St 1', NULL, 'AOK', "
    "'A-123', "
    "'10115', 'Berlin', 'Sleeps badly', 'Headache', '2026-03-10', 'LI4,GB20', 'MA-H1', 'H001,H002,HX99', "
    "'10,6,3', 3, '3'),"
    "('100002', 'Sean', 'O''Brien', 'Male', NULL, '01 555', NULL, '2 Quay Rd', 'sean@example.org', NULL, "
    "NULL, "
    "NULL, 'Cork', NULL, 'Bell''s Palsy', '2026-02-05', 'ST4,ST6', NULL, NULL, NULL, NULL, '2'),"
    "('100003', 'Ann', 'Lee', 'Female', '1992-11-30', '040 999', NULL, 'Elbchaussee 9', 'ann2@example.org', "
    "'TK', 'T-9', '22763', 'Hamburg', NULL, 'Insomnia', '2026-01-20', 'HT7', NULL, NULL, NULL, 1, '5'),"
    "('100004', 'Zoe', 'Adams', 'Female', '1975-07-07', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, "
    "'Cough', '2026-04-01', 'LU7', NULL, NULL, NULL, 2, '1'),"
    "('100005', 'Max', 'Bauer', 'Male', '1960-01-01', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "'Headache', '2026-02-02', NULL, NULL, NULL, NULL, NULL, '4'),"
    "('100006', 'Mary.Jane', 'Watson', 'Female', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "'Cough', '2026-02-03', NULL, NULL, NULL, NULL, NULL, '1');"
    "INSERT INTO SecRec (CaseID, DiseaseName, Remark, DiagDate, Pointers, Earpoints, Herbs, Dosage, Agent, "
    "Pmark) "
    "VALUES "
    "('100001', 'Migraine', 'First visit', '2025-12-01', 'GB20', NULL, 'H003,H004', '12,9', 5, '2'),"
    "('100002', 'Bell''s Palsy', NULL, '2026-01-10', 'ST4', NULL, NULL, NULL, NULL, '6'),"
    "('100001', 'Headache', NULL, '2025-11-20', 'LI4', 'MA-H1,MA-H2', 'H005,H001', '7', NULL, '3'),"
    "('100004', 'Migraine', NULL, '2025-11-11', NULL, NULL, NULL, NULL, NULL, '2'),"
    "('100003', 'Headache', NULL, '2025-10-10', NULL, NULL, NULL, NULL, NULL, '6');");

// An earlier visit whose case has no Patients row.
inline const QString kOrphanVisit =
    QStringLiteral("INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark) VALUES ('100099', 'Migraine', "
                   "'2025-09-09', '2');");

// A program folder with the sample knowledge base and the given case history, its stores open.
inline std::unique_ptr<TempProgramFolder> openCaseFolder(const QString& cases = kCaseFixture,
                                                         const QString& herbName = QStringLiteral("0")) {
    auto folder = std::make_unique<TempProgramFolder>(TempProgramFolder::Options{
        .herbName = herbName, .fixtureSql = {{"his_case.MDB", cases}}, .sampleKnowledgeBase = true});
    AppSettings.HerbNameMode = herbName;
    openStoresOf(*folder);
    return folder;
}

// A program folder with the given knowledge base and case history (no sample rows), its stores
// open.
inline std::unique_ptr<TempProgramFolder> openFixtureFolder(const QString& knowledgeBase,
                                                            const QString& cases) {
    TempProgramFolder::Options o;
    o.fixtureSql.insert("basicdat.MDB", knowledgeBase);
    o.fixtureSql.insert("his_case.MDB", cases);
    auto folder = std::make_unique<TempProgramFolder>(o);
    openStoresOf(*folder);
    return folder;
}
