// Times the income, general and treatment-effect mark statistics windows as the user meets them
// (opened, shown, the figures filled in), over generated practices of 20,000 cases with 100,000
// earlier visits and 100,000 cases with 500,000 (generated_practice.h; twenty years of visits, the
// whole of which is the range asked for; rows as full as a practitioner's, about 270 MB at 100,000
// cases). Beside each window its floor: the window's own statements run bare through the SQLite C
// API (in_turns::bareRows: each column's text and length, or number, taken once, nothing copied or
// kept) on a read-only connection of this thread alone with the page cache the statistics read
// with. The Window_ benchmarks' counters are thread CPU times in milliseconds and their ratios:
//
//   window_cpu_ms, floor_cpu_ms, x_floor   the medians of the turns, the window and its floor run
//                                          in turns in a session begun afresh, and their ratio
//   first_cpu_ms, first_floor_cpu_ms,      the first run of a program: the window's work, and its
//   first_x_floor                          floor's, each timed once in a fresh process of its own
//                                          (this program started again for that one run: the
//                                          practice opened, its file in the system's cache, and
//                                          before a window's work a stand-in main window shown and,
//                                          for Window_IncomeYear, the window opened), the median of
//                                          five such processes each, and their ratio
//
// The first run does not depend on the benchmark library's flags, which cannot give it: the library
// runs a benchmark more than once to find how many turns fill its time (at least the two seconds
// set here, which --benchmark_min_time does not override) and reports the last run, in a warm
// process. A window should stay within three times its floor, the first run too, and grow no faster
// than it.
//
//   build-bench/bench/bench_statistics --benchmark_filter='Window_MarkByPatients/100000'
//
// The Memory_ benchmarks run a window once over a freshly opened case history and give the
// process's peak resident memory meanwhile (peak_MB), its rise over what was resident before
// (rise_MB) and what stays resident once the window is closed (closed_MB), in MB of 1,000,000
// bytes. Run each alone for a figure of its own:
//
//   build-bench/bench/bench_statistics --benchmark_filter='Memory_MarkByPatients/100000'
#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Sear_Form.h"
#include "generated_practice.h"
#include "in_turns.h"
#include "shared/date_picker.h"

#include <QComboBox>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

namespace {
using in_turns::unloadAll;

const QDate kFirst(2005, 1, 1), kLast(2024, 12, 31);
constexpr int kEarlierVisitsPerCase = 5;

generated::Practice& practiceOf(const benchmark::State& state) {
    const int cases = int(state.range(0));
    return generated::practice(cases, cases * kEarlierVisitsPerCase);
}

// --- Floors ------------------------------------------------------------------------------------

using generated::freshSession;

// The rows of a query read bare, `from` and `to` bound to ?1 and ?2.
void bareRows(const generated::Practice& p, const char* sql, const QDate& from = {}, const QDate& to = {}) {
    QList<QByteArray> bound;
    for (const QDate& d : {from, to})
        if (d.isValid()) bound << d.toString(Qt::ISODate).toUtf8();
    in_turns::bareRows(generated::bareConnection(p, kStatisticsCacheKiB), sql, bound);
}

// The statements the windows run (stores/case_history_statistics.cpp), word for word: their rows
// and columns and nothing more.
const char* const kMarkLatestSql = "SELECT DiseaseName, Pmark, CaseID, DiagDate FROM Patients "
                                   "WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid";
const char* const kMarkEarlierSql = "SELECT DiseaseName, Pmark, CaseID, DiagDate FROM SecRec "
                                    "WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid";
const char* const kMarkTreatmentsLatestSql =
    "SELECT DiseaseName, Pmark FROM Patients WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid";
const char* const kMarkTreatmentsEarlierSql =
    "SELECT DiseaseName, Pmark FROM SecRec WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid";
// The general statistics take every case's sex and birth date, which its earlier visits share.
const char* const kGeneralCasesSql =
    "SELECT CaseID, Sex, BirthDate, DiseaseName, DiagDate FROM Patients ORDER BY rowid";
const char* const kGeneralEarlierSql = "SELECT CaseID, DiseaseName, DiagDate FROM SecRec "
                                       "WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid";
const char* const kIncomeSpanSql =
    "SELECT (SELECT min(DiagDate) FROM Patients), (SELECT max(DiagDate) FROM Patients), "
    "(SELECT min(DiagDate) FROM SecRec), (SELECT max(DiagDate) FROM SecRec)";
const char* const kIncomeFeesSql =
    "SELECT DiagDate, totalfee FROM Patients WHERE +DiagDate BETWEEN ?1 AND ?2 "
    "UNION ALL "
    "SELECT DiagDate, totalfee FROM SecRec WHERE +DiagDate BETWEEN ?1 AND ?2";

// --- The windows, each beside its floor ----------------------------------------------------------

// A window opened and shown, as the menu opens it, and painted once.
template <class Window> Window& openShown() {
    Window& f = forms::get<Window>();
    f.Show(0);
    return f;
}
void painted(QWidget& w) {
    QCoreApplication::processEvents();
    w.repaint();
}

void runMark(bool byTreatments) {
    MarkSearch& f = openShown<MarkSearch>();
    f.DTPicker1->setDate(kFirst);
    f.DTPicker2->setDate(kLast);
    if (byTreatments) f.SSOption3->click();
    f.Command1_Click();
    painted(f);
    benchmark::DoNotOptimize(f.Mark_grid->rowCount());
}

void runGeneral() {
    Sear_Form& f = openShown<Sear_Form>();
    f.DTPicker1->setDate(kFirst);
    f.DTPicker2->setDate(kLast);
    f.Command1_Click();
    f.Combo1->setCurrentIndex(f.Combo1->findText(generated::disease(7)));
    f.Combo1_Click();
    painted(f);
    benchmark::DoNotOptimize(f.Text[3]->text());
}

// Opening shows the first five years (a quarter of the history).
void runIncome() {
    Incomest& f = openShown<Incomest>();
    painted(f);
    benchmark::DoNotOptimize(f.Grid1->item(13, 1));
}

// Another start year chosen in the open window: five more years.
void chooseIncomeYear() {
    Incomest& f = forms::get<Incomest>();
    f.Combo1->setCurrentIndex(f.Combo1->findText(QStringLiteral(" 2010")));
    f.Combo1_Click();
    painted(f);
}

// A window's work as a benchmark times it, its floor, and, for work done in a window already open,
// what opens it (not timed; it stays open through the turns).
struct WindowWork {
    const char* name;
    void (*floor)(const generated::Practice&);
    void (*work)();
    void (*open)() = nullptr;
};

const WindowWork kWindows[] = {
    {"Window_MarkByPatients",
     [](const generated::Practice& p) {
         bareRows(p, kMarkLatestSql, kFirst, kLast);
         bareRows(p, kMarkEarlierSql, kFirst, kLast);
     },
     [] { runMark(false); }},
    {"Window_MarkByTreatments",
     [](const generated::Practice& p) {
         bareRows(p, kMarkTreatmentsLatestSql, kFirst, kLast);
         bareRows(p, kMarkTreatmentsEarlierSql, kFirst, kLast);
     },
     [] { runMark(true); }},
    // A search over the whole history, then a disease chosen.
    {"Window_GeneralSearchAndDisease",
     [](const generated::Practice& p) {
         bareRows(p, kGeneralCasesSql);
         bareRows(p, kGeneralEarlierSql, kFirst, kLast);
     },
     runGeneral},
    {"Window_IncomeOpen",
     [](const generated::Practice& p) {
         bareRows(p, kIncomeSpanSql);
         bareRows(p, kIncomeFeesSql, kFirst, QDate(2009, 12, 31));
     },
     runIncome},
    {"Window_IncomeYear",
     [](const generated::Practice& p) {
         bareRows(p, kIncomeFeesSql, QDate(2010, 1, 1), QDate(2014, 12, 31));
     },
     chooseIncomeYear, [] { openShown<Incomest>(); }},
};

// The name of a window's or its floor's run in a fresh process: "Window_IncomeOpen/20000/floor".
QString freshRun(const WindowWork& w, int cases, const char* side) {
    return QStringLiteral("%1/%2/%3")
        .arg(QString::fromLatin1(w.name))
        .arg(cases)
        .arg(QString::fromLatin1(side));
}

// The window's turns beside its floor's in a session begun afresh, and the first run of each in
// fresh processes.
void windowBesideFloor(benchmark::State& state, const WindowWork& w) {
    const generated::Practice& p = practiceOf(state);
    const int cases = int(state.range(0));
    in_turns::firstInFreshProcesses(state, freshRun(w, cases, "window"), freshRun(w, cases, "floor"));
    freshSession(p);
    if (w.open) w.open();
    in_turns::reportMedians(state, in_turns::takeTurns(
                                       state, w.open ? +[] {} : unloadAll, [&] { w.floor(p); }, w.work));
    unloadAll();
}

// What a program has done before its user asks for statistics: its main window is shown and
// painted. A stand-in, so that a fresh process's first run does not count the widgets' start-up.
void mainWindowShown(QMainWindow& main) {
    main.menuBar()->addMenu(QStringLiteral("&Statistics"));
    main.setCentralWidget(new QMdiArea(&main));
    main.resize(1024, 768);
    main.show();
    painted(main);
}

// A process started for one run (freshRun): the practice opened as the program opens its case
// history, then the window's first run (the main window shown before it) or the floor's.
int runFresh(const QString& name) {
    const QStringList parts = name.split(QLatin1Char('/'));
    const auto w = std::find_if(std::begin(kWindows), std::end(kWindows),
                                [&](const WindowWork& k) { return parts.value(0) == QLatin1String(k.name); });
    if (parts.size() != 3 || w == std::end(kWindows)) return 2;
    const int cases = parts[1].toInt();
    const generated::Practice& p = generated::practice(cases, cases * kEarlierVisitsPerCase);
    if (parts[2] == QLatin1String("floor")) return in_turns::printFreshRun([&] { w->floor(p); });
    QMainWindow main;
    mainWindowShown(main);
    if (w->open) w->open();
    return in_turns::printFreshRun(w->work);
}

// --- Peak memory --------------------------------------------------------------------------------

template <class Run> void peakMemory(benchmark::State& state, Run run) {
    generated::peakMemory(state, practiceOf(state), run);
}
void Memory_MarkByPatients(benchmark::State& state) {
    peakMemory(state, [] { runMark(false); });
}
void Memory_MarkByTreatments(benchmark::State& state) {
    peakMemory(state, [] { runMark(true); });
}
void Memory_GeneralSearchAndDisease(benchmark::State& state) {
    peakMemory(state, runGeneral);
}
void Memory_IncomeOpen(benchmark::State& state) {
    peakMemory(state, runIncome);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
// Turns enough for a median also where one takes the better part of a second.
void turns(benchmark::internal::Benchmark* b) {
    sizes(b);
    b->MinTime(2);
}
void once(benchmark::internal::Benchmark* b) {
    sizes(b);
    b->Iterations(1);
}

void registerBenchmarks() {
    for (const WindowWork& w : kWindows)
        benchmark::RegisterBenchmark(w.name, [&w](benchmark::State& state) {
            windowBesideFloor(state, w);
        })->Apply(turns);
    benchmark::RegisterBenchmark("Memory_MarkByPatients", Memory_MarkByPatients)->Apply(once);
    benchmark::RegisterBenchmark("Memory_MarkByTreatments", Memory_MarkByTreatments)->Apply(once);
    benchmark::RegisterBenchmark("Memory_GeneralSearchAndDisease", Memory_GeneralSearchAndDisease)
        ->Apply(once);
    benchmark::RegisterBenchmark("Memory_IncomeOpen", Memory_IncomeOpen)->Apply(once);
}
} // namespace

int main(int argc, char** argv) {
    in_turns::quietWindows();
    registerBenchmarks();
    return generated::RunBenchmarks(
        argc, argv, [] {}, runFresh);
}
