#pragma once
// A case history with treated visits as the final prescription leaves them: a new visit starts
// unbilled (InvoiceOk 0, FullPaid 0, the rest Null), and a follow-up moves the previous visit with
// its billing columns into SecRec.
//   100001 Ann Lee: the latest visit (fee 40); two earlier visits on one date, saved in the order
//          Headache 30.00 then Cold 35.50 (so the Cold visit is the later one); a Migraine visit
//          invoiced (number 3) and fully paid.
//   100002 Sean O'Brien: the latest visit with a Null fee and Null address; an earlier visit on
//          invoice 9, partly paid (20 of 60).
//   100003 Zoe Adams: one visit, invoiced (number 5) and fully paid.
//   100004 Max Bauer: an earlier visit on invoice 12, the largest number in use.
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "support/test_support.h"

#include <memory>

inline const QString kInvoiceCases = QStringLiteral(
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, Address, Zipcode, City, DiseaseName, "
    "DiagDate, Pmark, totalfee, InvoiceOk, FullPaid) VALUES "
    "('100001', 'Ann', 'Lee', 'Female', '1980-03-04', 'Main St 1', '10115', 'Berlin', 'Headache', "
    "'2026-03-10', '3', 40, 0, 0),"
    "('100002', 'Sean', 'O''Brien', 'Male', NULL, NULL, NULL, NULL, 'Bell''s Palsy', '2026-02-05', '2', "
    "NULL, 0, 0);"
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, Address, Zipcode, City, DiseaseName, DiagDate, "
    "Pmark, totalfee, InvoiceOk, FullPaid, invoiceno, PartPay, Balance) VALUES "
    "('100003', 'Zoe', 'Adams', 'Female', 'Elm Rd 5', '20095', 'Hamburg', 'Cough', '2026-04-01', '1', 25, 1, "
    "1, 5, 0, 0),"
    "('100004', 'Max', 'Bauer', 'Male', NULL, NULL, NULL, 'Lumbago', '2026-04-02', '4', 50, 0, 0, NULL, "
    "NULL, "
    "NULL);"
    "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee, invoiceno, InvoiceOk, FullPaid, "
    "PartPay, Balance, OtherMethod) VALUES "
    "('100001', 'Migraine', '2025-11-20', '2', 45, 3, 1, 1, 0, 0, 'Cupping'),"
    "('100002', 'Bell''s Palsy', '2026-01-10', '5', 60, 9, 1, 0, 20, 40, NULL),"
    "('100001', 'Headache', '2026-02-10', '3', 30, NULL, 0, 0, NULL, NULL, NULL),"
    "('100004', 'Lumbago', '2026-01-15', '3', 50, 12, 1, 1, 0, 0, NULL),"
    "('100001', 'Cold', '2026-02-10', '3', 35.5, NULL, 0, 0, NULL, NULL, 'Moxibustion');");

// The rowids of Ann Lee's earlier visits in the fixture.
constexpr qint64 kAnnMigraine = 1, kAnnHeadache = 3, kAnnCold = 5;

// A program folder with the given case history (and practice rows), its case store open and the
// currency unit set; `demo` is its acudemo.ini line.
inline std::unique_ptr<TempProgramFolder> openInvoiceFolder(const QString& cases = kInvoiceCases,
                                                            const QString& practiceSql = QString(),
                                                            const QString& demo = QStringLiteral("1,0,EUR")) {
    TempProgramFolder::Options o;
    o.demo = demo;
    o.fixtureSql = {{"his_case.MDB", cases}};
    if (!practiceSql.isEmpty()) o.fixtureSql.insert("manainv.MDB", practiceSql);
    auto folder = std::make_unique<TempProgramFolder>(o);
    AppSettings.AppDir = folder->path();
    AppSettings.CurrencyUnit = QStringLiteral("EUR");
    DataHandles.CaseDb = std::make_unique<CaseHistory>();
    DataHandles.CaseDb->open(folder->file("his_case.MDB"));
    return folder;
}

// Report layouts of the program folder (the invoice's by default), copied into a test's folder.
inline void copyLayouts(const TempProgramFolder& folder,
                        const QStringList& names = {"INVOICE.RPT", "list.rpt"}) {
    for (const QString& name : names) {
        QFile f(programFolderSource() + "/reports/" + name);
        if (!f.open(QIODevice::ReadOnly)) qFatal("layout missing");
        folder.writeFile(name, f.readAll());
    }
}

// One row of a table as "a|b|c" (Null as "-"), for exact comparisons.
inline QString rowText(db::Database& d, const QString& sql, const db::Params& params = {}) {
    return RowTexts(d, sql, params, "-").join('\n');
}
