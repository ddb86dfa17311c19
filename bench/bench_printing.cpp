// How long a staging print of many rows takes, from the staging table to a finished PDF.
#include "platform/report/report_control.h"
#include "shared/printing.h"
#include "shared/program_state.h"
#include "stores/program_folder.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Everything up to the loop is preparation and not timed: a program folder of its own, the switch
// to PDF output and the rows. A pass then sends the same rows through the staging table and the
// report.
static void StagingPrintToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    const QString source = QStringLiteral(ORVANE_SOURCE_DIR "/programfolder");
    ProgramFolder::assemble(source, dir.path());
    // A setting shared by the whole program. The folder is deleted with dir when the function
    // returns, so each benchmark here must set its own before it prints.
    AppSettings.AppDir = dir.path();
    ReportControl::renderRunsTo(dir.filePath("out.pdf"));
    // The cells of a row below stand in the order of these column names, eight of each; a column
    // added here needs its value there too.
    StagingPrint print{
        "PatientRecords",
        {"PatientName", "CaseID", "DiagDate", "DiseaseName", "Pointers", "herbs", "Agent", "Pmark"},
        {},
        "record.rpt",
        0,
        PrintFailure::Untrapped};
    // The month runs from 01 to 12 and begins again: row 0 gets 2026-01-01, row 11 gets 2026-12-01
    // and row 12 gets 2026-01-01 once more.
    for (int i = 0; i < state.range(0); ++i)
        print.rows.push_back({QStringLiteral("Ms Ann Lee"), QStringLiteral("100001"),
                              QStringLiteral("2026-%1-01").arg(1 + i % 12, 2, 10, QLatin1Char('0')),
                              QStringLiteral("Headache"), QStringLiteral("DU20,GB20,LI4,LR3"),
                              QStringLiteral("Radix Ginseng 10g, Rhizoma Zingiberis 6g, "), 7,
                              QStringLiteral("3")});
    for (auto _ : state) {
        PrintThroughStagingTable(print);
        benchmark::DoNotOptimize(ReportControl::lastRun().pages);
    }
    // The pages of the last pass, not a sum over the passes.
    state.counters["pages"] = ReportControl::lastRun().pages;
    // The output path is also shared state; it is reset so that it does not outlive the folder it
    // points into.
    ReportControl::renderRunsTo({});
}
// A staging print that is one table line per row (as the invoice and statistics lists are).
static void StagingListToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    ProgramFolder::assemble(QStringLiteral(ORVANE_SOURCE_DIR "/programfolder"), dir.path());
    AppSettings.AppDir = dir.path();
    // The layout goes into the assembled folder under the name that the print below gives. Its
    // placeholders are the five column names of that print, and the part between the rows marks
    // holds the one table line.
    QFile layout(dir.filePath("lines.rpt"));
    layout.open(QIODevice::WriteOnly);
    layout.write("<!-- data: manainv.MDB PatientRecords -->\n<h2>Visits</h2>\n"
                 "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
                 "<!-- rows --><tr><td>{{DiagDate}}</td><td>{{PatientName}}</td><td>{{DiseaseName}}</td>"
                 "<td>{{Pointers}}</td><td>{{Agent}}</td></tr><!-- /rows -->\n</table>\n"
                 "<!-- footer -->Page {{Page}} of {{Pages}}<!-- /footer -->\n");
    // QFile buffers what is written; closing puts the whole layout on disk before the first print
    // reads it.
    layout.close();
    ReportControl::renderRunsTo(dir.filePath("out.pdf"));
    StagingPrint print{"PatientRecords",
                       {"PatientName", "DiagDate", "DiseaseName", "Pointers", "Agent"},
                       {},
                       "lines.rpt",
                       0,
                       PrintFailure::Untrapped};
    for (int i = 0; i < state.range(0); ++i)
        print.rows.push_back({QStringLiteral("Ms Ann Lee"),
                              QStringLiteral("2026-%1-01").arg(1 + i % 12, 2, 10, QLatin1Char('0')),
                              QStringLiteral("Headache"), QStringLiteral("DU20,GB20,LI4,LR3"), 7});
    for (auto _ : state)
        PrintThroughStagingTable(print);
    state.counters["pages"] = ReportControl::lastRun().pages;
    ReportControl::renderRunsTo({});
}
BENCHMARK(StagingListToPdf)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The list of disease codes: one table line per row, over the knowledge base's jbmc table.
static void TableListToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    ProgramFolder::assemble(QStringLiteral(ORVANE_SOURCE_DIR "/programfolder"), dir.path());
    AppSettings.AppDir = dir.path();
    {
        // The inner block ends the transaction and then the connection before the report reads the
        // table.
        db::Database kb;
        kb.open(dir.filePath("basicdat.MDB"));
        // One transaction for all the rows: without it SQLite would commit each insert by itself,
        // which is far slower.
        db::Transaction t(kb);
        // Rows that came with the folder go first, so that the list has exactly range(0) lines.
        kb.execute("DELETE FROM jbmc");
        // The third column cycles through 1 to 6: i = 5 gives 6, i = 6 gives 1. The column names
        // are quoted because bare digits would be read as numbers.
        for (int i = 1; i <= state.range(0); ++i)
            kb.execute("INSERT INTO jbmc (\"1\", \"2\", \"3\") VALUES (?1, ?2, ?3)",
                       {QStringLiteral("Disease number %1").arg(i), i, 1 + i % 6});
        t.commit();
    }
    ReportControl::renderRunsTo(dir.filePath("out.pdf"));
    for (auto _ : state)
        RunReport("Dcode.RPT", 0);
    state.counters["pages"] = ReportControl::lastRun().pages;
    ReportControl::renderRunsTo({});
}
BENCHMARK(TableListToPdf)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Iterations(3) fixes the number of passes, so the library does not repeat these long prints until
// its minimum time is reached.
BENCHMARK(StagingPrintToPdf)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
