#pragma once
// A small case history for the statistics, with its figures worked out by hand in the tests:
//
//   case    sex      born        latest visit (Patients)              earlier visits (SecRec, in the order
//   saved) 100001  Female   1980-05-05  Headache   2025-06-10 mark 5  50.00   Headache 2025-01-01 mark
//   2 40.00
//                                                                      Headache 2025-03-15 mark 3 45.10
//   100002  Male     1970-02-02  Insomnia   2026-01-01 mark 6  60.00   Headache 2024-12-31 mark 1 30.00
//                                                                      Headache 2025-03-15 mark 2 45.10
//                                                                      Headache 2025-03-15 mark 4 10.00
//   100003  (none)   1991-07-07  Headache   2025-12-31 mark 0  55.55   Cough    2025-08-08 mark 6  0.50
//   100004  Female   (none)      Cough      2025-08-08 mark 3  (none)
//   100005  Male     1950-10-10  Back Pain  2025-11-30 mark 4  70.25   Cough    2025-02-20 mark 1 20.00
//                                                                      Back Pain 2025-09-09 mark 2 35.00
//   100006  Female   1985-01-01  Headache   2024-06-01 mark 2 100.00   Headache 2023-05-05 mark 2 99.99
//
// The year 2025 has a visit on each of its bounds (2025-01-01, 2025-12-31) and one just outside
// each (2024-12-31, 2026-01-01); case 100002 has two visits on one date; fees of 45.10 and 99.99
// are stored in single precision, as the treatment window saves them; payments differ from fees.
#include "invoice_fixture.h"
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "support/test_support.h"

#include <QTableWidget>
#include <memory>

inline const QString kStatisticsCases = QStringLiteral(
    "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, DiseaseName, DiagDate, Pmark, "
    "totalfee, InvoiceOk, FullPaid, PartPay, Balance) VALUES "
    "('100001', 'Ann', 'Lee', 'Female', '1980-05-05', 'Headache', '2025-06-10', '5', 50, 1, 1, 50, 0),"
    "('100002', 'Ben', 'Okafor', 'Male', '1970-02-02', 'Insomnia', '2026-01-01', '6', 60, 0, 0, 20, 40),"
    "('100003', 'Chris', 'Sand', '', '1991-07-07', 'Headache', '2025-12-31', '0', 55.55, 0, 0, NULL, NULL),"
    "('100004', 'Dora', 'Wu', 'Female', NULL, 'Cough', '2025-08-08', '3', NULL, 0, 0, NULL, NULL),"
    "('100005', 'Emil', 'Roth', 'Male', '1950-10-10', 'Back Pain', '2025-11-30', '4', 70.25, 1, 0, 70, 0.25),"
    "('100006', 'Fay', 'O''Neill', 'Female', '1985-01-01', 'Headache', '2024-06-01', '2', 100, 1, 1, 100, 0);"
    "INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee, InvoiceOk, FullPaid, PartPay, "
    "Balance) "
    "VALUES "
    "('100001', 'Headache', '2025-01-01', '2', 40, 1, 1, 40, 0),"
    "('100002', 'Headache', '2024-12-31', '1', 30, 1, 1, 30, 0),"
    "('100001', 'Headache', '2025-03-15', '3', 45.099998474121094, 1, 0, 20, 25.1),"
    "('100002', 'Headache', '2025-03-15', '2', 45.099998474121094, 0, 0, NULL, NULL),"
    "('100005', 'Cough', '2025-02-20', '1', 20, 0, 0, NULL, NULL),"
    "('100002', 'Headache', '2025-03-15', '4', 10, 0, 0, NULL, NULL),"
    "('100003', 'Cough', '2025-08-08', '6', 0.5, 0, 1, 0.5, 0),"
    "('100005', 'Back Pain', '2025-09-09', '2', 35, 0, 0, NULL, NULL),"
    "('100006', 'Headache', '2023-05-05', '2', 99.98999786376953, 1, 1, 99.99, 0);");

// A letterhead for the prints.
inline const QString kLetterhead = QStringLiteral(
    "INSERT INTO doctor (Addition1, Title, FirstName, LastName, Street, Zipcode, City, Phone, Bank, "
    "PriceUnit) "
    "VALUES ('Acupuncture and Chinese Herbs', 'Dr.', 'Mei', 'Lin', 'Lindenstr. 5', '10969', 'Berlin', "
    "'030 555 0101', 'praxis@lin.example', 'EUR');");

// A program folder with the case history and the letterhead, its case history open, and the
// statistics' report layouts copied in. Its acudemo.ini is the plain one: the main window started
// over it shows no about box and asks no password.
inline std::unique_ptr<TempProgramFolder> openStatisticsFolder(const QString& cases = kStatisticsCases) {
    auto folder = openInvoiceFolder(cases, kLetterhead, TempProgramFolder::Options().demo);
    copyLayouts(*folder, {"income.rpt", "generals.rpt", "mark1.rpt", "mark2.rpt"});
    return folder;
}

// The rows of a staging table, each as its columns joined by "|", Null as "<null>".
inline QStringList stagedRows(const TempProgramFolder& folder, const QString& table, const QString& columns) {
    return RowTexts(folder.file("manainv.MDB"),
                    "SELECT " + columns + " FROM \"" + table + "\" ORDER BY rowid", {}, "<null>");
}

// A date written as ISO text.
inline QDate day(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// A grid's lines, each its cells joined by "|".
inline QStringList gridLines(const QTableWidget* g) {
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->columnCount(); ++c)
            cells << (g->item(r, c) ? g->item(r, c)->text() : QString());
        out << cells.join('|');
    }
    return out;
}
