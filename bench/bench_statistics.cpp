// Times the income, general and treatment-effect mark statistics windows as the user meets them
// (opened, shown, the figures filled in), over generated practices of 20,000 cases with 100,000
// earlier visits and 100,000 cases with 500,000 (generated_practice.h; twenty years of visits, the
// whole of which is the range asked for; rows as full as a practitioner's, about 270 MB at 100,000
// cases). Beside each window its floor, measured in turns with it: the window's own statements run
// bare through the SQLite C API (in_turns::bareRows: each column's text and length, or number, taken
// once, nothing copied or kept) on a read-only connection of this thread alone with the page cache
// the statistics read with. The counters give both in thread CPU time, the median of the turns and
// their ratio (x_floor), and the first turn's (first_*): each benchmark opens the case history and
// the floor's connection afresh before its turns, so that its first turn is the first statistics
// of a session. A window should stay within three times its floor, the first turn too, and grow no
// faster than it. For the first statistics of a program, run one alone for one turn in a fresh
// process (the benchmark library runs a benchmark more than once to find how many turns fill its
// time, and reports the last run):
//
//   bench_statistics --benchmark_filter='Window_MarkByPatients/100000' --benchmark_min_time=0.01
//
// The Memory_ benchmarks run a window once over a freshly opened case history and give the
// process's peak resident memory meanwhile (peak_MB), its rise over what was resident before
// (rise_MB) and what stays resident once the window is closed (closed_MB). Run each alone for a
// figure of its own:
//
//   build-bench/bench/bench_statistics --benchmark_filter='Memory_MarkByPatients/100000'
#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Sear_Form.h"
#include "generated_practice.h"
#include "in_turns.h"
#include "shared/date_picker.h"

#include <QComboBox>
#include <QFileInfo>
#include <QRadioButton>
#include <QTableWidget>
#include <malloc.h>

namespace {
using in_turns::inTurns;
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

void markWindow(benchmark::State& state, bool byTreatments) {
    const generated::Practice& p = practiceOf(state);
    freshSession(p);
    inTurns(
        state, unloadAll,
        [&] {
            bareRows(p, byTreatments ? kMarkTreatmentsLatestSql : kMarkLatestSql, kFirst, kLast);
            bareRows(p, byTreatments ? kMarkTreatmentsEarlierSql : kMarkEarlierSql, kFirst, kLast);
        },
        [=] { runMark(byTreatments); });
    unloadAll();
}
void Window_MarkByPatients(benchmark::State& state) {
    markWindow(state, false);
}
void Window_MarkByTreatments(benchmark::State& state) {
    markWindow(state, true);
}

// A search over the whole history, then a disease chosen.
void Window_GeneralSearchAndDisease(benchmark::State& state) {
    const generated::Practice& p = practiceOf(state);
    freshSession(p);
    inTurns(
        state, unloadAll,
        [&] {
            bareRows(p, kGeneralCasesSql);
            bareRows(p, kGeneralEarlierSql, kFirst, kLast);
        },
        [] { runGeneral(); });
    unloadAll();
}

void Window_IncomeOpen(benchmark::State& state) {
    const generated::Practice& p = practiceOf(state);
    freshSession(p);
    inTurns(
        state, unloadAll,
        [&] {
            bareRows(p, kIncomeSpanSql);
            bareRows(p, kIncomeFeesSql, kFirst, QDate(2009, 12, 31));
        },
        [] { runIncome(); });
    unloadAll();
}

// Another start year chosen in the open window: five more years.
void Window_IncomeYear(benchmark::State& state) {
    const generated::Practice& p = practiceOf(state);
    freshSession(p);
    Incomest& f = openShown<Incomest>();
    const int item = f.Combo1->findText(QStringLiteral(" 2010"));
    inTurns(
        state, [] {}, [&] { bareRows(p, kIncomeFeesSql, QDate(2010, 1, 1), QDate(2014, 12, 31)); },
        [&] {
            f.Combo1->setCurrentIndex(item);
            f.Combo1_Click();
            painted(f);
        });
    unloadAll();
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

BENCHMARK(Window_MarkByPatients)->Apply(turns);
BENCHMARK(Window_MarkByTreatments)->Apply(turns);
BENCHMARK(Window_GeneralSearchAndDisease)->Apply(turns);
BENCHMARK(Window_IncomeOpen)->Apply(turns);
BENCHMARK(Window_IncomeYear)->Apply(turns);
BENCHMARK(Memory_MarkByPatients)->Apply(once);
BENCHMARK(Memory_MarkByTreatments)->Apply(once);
BENCHMARK(Memory_GeneralSearchAndDisease)->Apply(once);
BENCHMARK(Memory_IncomeOpen)->Apply(once);
} // namespace

int main(int argc, char** argv) {
    in_turns::quietWindows();
    return generated::RunBenchmarks(argc, argv, [] {});
}
