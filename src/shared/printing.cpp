/*
 * Gathers the values a report layout can print, fills the staging table and runs the layout over
 * it. PrintThroughStagingTable writes the rows first and then calls RunReport, which lays the
 * caller's values over those of ReportValues before it starts the report. The letterhead and the
 * staging rows both go through a PracticeDb on the program folder.
 */
#include "shared/printing.h"

#include "platform/forms/msgbox.h"
#include "platform/report/report_control.h"
#include "platform/system/paths.h"
#include "platform/system/system.h"
#include "shared/common.h"
#include "shared/program_state.h"
#include "stores/practice_db.h"

QMap<QString, QString> ReportValues() {
    QMap<QString, QString> values;
    values.insert(QStringLiteral("Date"), ShowDate(sys().now().date()));
    PracticeDb practice(AppSettings.AppDir);
    const auto doctor = practice.doctorValues();
    for (auto it = doctor.begin(); it != doctor.end(); ++it)
        values.insert(QStringLiteral("doctor.") + it.key(), it.value());
    // A letterhead line is the title and names, as they are filled in.
    QStringList name;
    for (const char* part : {"Title", "FirstName", "LastName"}) {
        // Blank parts are skipped, so an empty Title with "A" and "B" gives "A B" without a
        // leading space.
        const QString v = doctor.value(QString::fromLatin1(part)).trimmed();
        if (!v.isEmpty()) name << v;
    }
    values.insert(QStringLiteral("doctor.Name"), name.join(QLatin1Char(' ')));
    // The sender line above the patient's address: name, street, zip code and city, as far as they
    // are filled in, so that a practice that has entered nothing yet prints no stray separators.
    QStringList sender;
    // The outer trim drops the joining blank when one side is empty; with both empty, place is
    // empty and the loop below leaves it out.
    const QString place = (doctor.value(QStringLiteral("Zipcode")).trimmed() + QLatin1Char(' ') +
                           doctor.value(QStringLiteral("City")).trimmed())
                              .trimmed();
    for (const QString& part :
         {name.join(QLatin1Char(' ')), doctor.value(QStringLiteral("Street")).trimmed(), place})
        if (!part.isEmpty()) sender << part;
    values.insert(QStringLiteral("doctor.Sender"), sender.join(QStringLiteral(", ")));
    return values;
}

void RunReport(const QString& layout, int destination, const QMap<QString, QString>& values) {
    ReportControl report;
    report.Values = ReportValues();
    // Inserted second, so a caller's value replaces a standard one under the same key, such as
    // Date.
    report.Values.insert(values);
    report.ReportFileName = fileInDir(AppSettings.AppDir, layout);
    report.Destination = destination;
    report.setAction(1);
}

bool PrintThroughStagingTable(const StagingPrint& print, const QMap<QString, QString>& values) {
    {
        // The inner block ends this PracticeDb before the layout runs. It stands outside the try,
        // so a failed fill is thrown whatever print.failure says.
        PracticeDb practice(AppSettings.AppDir);
        practice.replaceStagingRows(print.table, print.columns, print.rows);
    }
    try {
        RunReport(print.layout, print.destination, values);
    } catch (const AppError& e) {
        switch (print.failure) {
        case PrintFailure::PrinterNotReady:
            MsgBox(kPrinterNotReady, vbInformation);
            break;
        case PrintFailure::ErrorReport:
            ErrorReportBox(e);
            break;
        case PrintFailure::PrinterNotReadyThenErrorReport:
            MsgBox(kPrinterNotReady, vbInformation);
            ErrorReportBox(e);
            break;
        case PrintFailure::Untrapped:
            // Passes the same exception on, so the caller gets no false result in this case.
            throw;
        }
        return false;
    }
    return true;
}
