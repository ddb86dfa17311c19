#pragma once
// The report control: runs a report layout over a table of a database and prints it.
//
// A layout file (Result.rpt, INVOICE.RPT, ...) is HTML that Qt's rich text renders, with:
//   <!-- data: manainv.MDB Patient -->   the database file (in the layout's folder) and the table;
//                                        rows are read in table order
//   <!-- rows --> ... <!-- /rows -->     the section repeated once per row; a layout may have several
//                                        (a table and a chart of the same rows)
//   {{Column}}                           a column of the current row; outside the rows section, of
//                                        the first row (empty when there is none)
//   {{Name}}                             a value handed to the run (Values), e.g. the letterhead
//   {{Column|0.00}}                      a number with as many decimals as the format has zeros
//                                        after its point (never an exponent); other text as it is
//   <!-- if Name --> ... <!-- /if Name -->  kept only when the value or column Name is not empty
//   <!-- header -->...<!-- /header -->   printed at the top of every page; {{Page}} and {{Pages}}
//   <!-- footer -->...<!-- /footer -->   printed at the bottom of every page
//   <!-- title: Patient Record of {{PatientName}} -->
//                                        what is printed, for the print preview's title; without
//                                        it the layout's file name stands for it
// Page breaks follow the rich-text rule style="page-break-before: always". Cells that must stay on
// one line (amounts) say style="white-space:nowrap"; when they make the body wider than the page,
// the body is printed smaller to fit the page's width.
// A missing or broken layout, a placeholder that names no column, or no printer is a failure of
// the run: Action throws a ReportError.
#include "platform/app_error.h"

#include <QMap>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QPrinter;

class ReportError : public AppError {
  public:
    ReportError(long number, const QString& description)
        : AppError(number, QStringLiteral("Report"), description) {}
};

// A layout with its data filled in, ready to print.
struct FilledReport {
    QString header, body, footer; // HTML; header and footer still hold {{Page}} and {{Pages}}
    QString title;                // plain text, filled from the first row; empty without a title line
    int rowCount = 0;
};

// Reads the layout and its data; throws ReportError.
FilledReport FillReport(const QString& layoutPath, const QMap<QString, QString>& values);
// Fills a layout from given rows (the layout's data line is ignored); its messages name the layout
// by `layoutName` ("income.rpt") where one is given.
FilledReport FillReportFromRows(const QString& layoutText, const QStringList& columns,
                                const std::vector<QStringList>& rows, const QMap<QString, QString>& values,
                                const QString& layoutName = {});
// Prints a filled report on a printer (or a PDF printer); returns the number of pages.
int PrintReport(const FilledReport& report, QPrinter& printer);

// The print preview: its title names what is printed and the program; it opens within the
// screen's available area (`frame` is what the window manager adds around a window).
QString PreviewTitle(const FilledReport& report, const QString& layoutPath);
QRect PreviewGeometry(const QRect& available, const QMargins& frame);

class ReportControl {
  public:
    QString ReportFileName; // the layout
    int Destination = 0;    // 0 print preview, 1 the default printer
    QMap<QString, QString> Values;

    // Setting Action to 1 runs the layout.
    void setAction(int action);

    // What a run did, for the program and its tests.
    struct Run {
        QString layout;
        int destination = 0;
        int rows = 0;
        int pages = 0;
    };
    static const Run& lastRun();
    // Test seam: every run renders into this PDF file instead of the preview or the printer;
    // an empty path restores the real destinations.
    static void renderRunsTo(const QString& pdfPath);
};
