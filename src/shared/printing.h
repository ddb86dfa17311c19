#pragma once
// Every print of the program: the report's rows go into one staging table of manainv.MDB (in the
// program folder), then the report layout runs over that table.
#include "platform/sqlite/database.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

// How a print reports a failed run of its layout.
enum class PrintFailure {
    PrinterNotReady, // "The printer is not ready!" (64)
    ErrorReport,     // the general error report
    // "The printer is not ready!", then the general error report
    PrinterNotReadyThenErrorReport,
    Untrapped,       // the handler's own failure: the error report of the handler wrapper
};

struct StagingPrint {
    QString table;                // staging table of manainv.MDB
    QStringList columns;          // the columns each row fills, in order
    std::vector<db::Params> rows; // the report's lines, in report order
    QString layout;               // layout file name in the program folder
    int destination = 0;          // 0 print preview, 1 the default printer
    PrintFailure failure = PrintFailure::PrinterNotReady;
};

// Fills the staging table (emptied first, in one transaction) and runs the layout. True when the
// run completed; on a failed run the staging rows stay and the failure is reported as the print
// says. A failure to fill the table is thrown (the handler's error report). `values` are handed to
// the layout besides ReportValues() (totals, for example).
bool PrintThroughStagingTable(const StagingPrint& print, const QMap<QString, QString>& values = {});

// The values every layout may use besides its data: {{Date}} (today) and the practitioner's
// letterhead {{doctor.Title}}, {{doctor.FirstName}}, ... from the doctor table, with
// {{doctor.Name}} (title and names) and {{doctor.Sender}} (name, street, zip code and city, those
// filled in, joined by ", ") made of them.
QMap<QString, QString> ReportValues();

// Runs a layout that reads its data itself (Print Disease Code); failures are thrown.
void RunReport(const QString& layout, int destination, const QMap<QString, QString>& values = {});

inline const QString kPrinterNotReady = QStringLiteral("The printer is not ready!");
