// Times the income, general and treatment-effect mark statistics over a large practice (20,000
// cases and 100,000 earlier visits, generated_practice.h): the reading of a range's treatments beside
// a bare floor (the same rows stepped through, nothing built), each statistic over a quarter, half
// and all of the history to show it stays linear, and each window's own step as the user meets it.
// A whole twenty years is the largest range a user can ask for.
#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Sear_Form.h"
#include "admin/general_statistics.h"
#include "admin/income_statistics.h"
#include "admin/mark_statistics.h"
#include "controls/chameleonButton.h"
#include "generated_practice.h"
#include "platform/sqlite/database.h"
#include "shared/date_picker.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace {
using generated::practice;

const QDate kFirst(2005, 1, 1), kLast(2024, 12, 31);

void BM_IncomeYearList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.treatmentSpan());
}
BENCHMARK(BM_IncomeYearList)->Unit(benchmark::kMillisecond);

// Five years of month sums: the fees of a quarter of the history.
void BM_IncomeFiveYears(benchmark::State& state) {
    for (auto _ : state) {
        const auto fees = practice().cases.feesInPeriod(QDate(2010, 1, 1), QDate(2014, 12, 31));
        benchmark::DoNotOptimize(IncomeGrid(IncomeYears(fees, 2010, 2024)));
    }
}
BENCHMARK(BM_IncomeFiveYears)->Unit(benchmark::kMillisecond);

// The treatments of 5, 10 and 20 years (a quarter, half and all of the history), so that the
// time per treatment shows whether a statistic stays linear. The counter "per_visit" is the time of
// one pass divided by the treatments of the range; the big-O fit runs over the three ranges.
QDate lastDay(const benchmark::State& state) {
    return kFirst.addYears(int(state.range(0))).addDays(-1);
}

void countVisits(benchmark::State& state, size_t visits) {
    state.SetComplexityN(int64_t(visits));
    state.counters["visits"] = double(visits);
    state.counters["per_visit"] = benchmark::Counter(
        double(visits), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#define OVER_THE_RANGES(bm)                                                                                  \
    BENCHMARK(bm)->Arg(5)->Arg(10)->Arg(20)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)

// The floor: the same rows of both tables stepped through with every column read, nothing built
// from them. No way of reading the treatments of a range costs less.
void BM_FloorReadRows(benchmark::State& state) {
    db::Database d;
    d.open(practice().dir.filePath(QStringLiteral("his_case.MDB")), db::Database::Mode::ReadOnly);
    const QString first = kFirst.toString(Qt::ISODate), last = lastDay(state).toString(Qt::ISODate);
    size_t visits = 0;
    for (auto _ : state) {
        visits = 0;
        size_t bytes = 0;
        db::Statement latest(d, QStringLiteral("SELECT CaseID, DiseaseName, DiagDate, Pmark, Sex, BirthDate "
                                               "FROM Patients ORDER BY rowid"));
        while (latest.step()) {
            for (int i = 0; i < 6; ++i)
                bytes += latest.columnUtf8(i).size();
            const auto text = latest.columnUtf8(2);
            const QLatin1String date(text.data(), qsizetype(text.size())); // ISO dates are plain ASCII
            if (date >= first && date <= last) ++visits;
        }
        db::Statement earlier(d, QStringLiteral("SELECT CaseID, DiseaseName, DiagDate, Pmark FROM SecRec "
                                                "WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid"));
        earlier.bindAll({first, last});
        while (earlier.step()) {
            for (int i = 0; i < 4; ++i)
                bytes += earlier.columnUtf8(i).size();
            ++visits;
        }
        benchmark::DoNotOptimize(bytes);
    }
    countVisits(state, visits);
}
OVER_THE_RANGES(BM_FloorReadRows);

// The treatments of a range, as the general and the mark statistics read them.
void BM_StatisticsVisits(benchmark::State& state) {
    size_t visits = 0;
    for (auto _ : state) {
        const auto v = practice().cases.visitsForStatistics(kFirst, lastDay(state));
        visits = v.size();
        benchmark::DoNotOptimize(v.data());
    }
    countVisits(state, visits);
}
OVER_THE_RANGES(BM_StatisticsVisits);

// Each statistic alone, over the treatments of a range read beforehand; the windows' benchmarks
// below time the reading and the statistic together.
template <class Statistic> void overTheRange(benchmark::State& state, Statistic statistic) {
    const auto visits = practice().cases.visitsForStatistics(kFirst, lastDay(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(statistic(visits));
    countVisits(state, visits.size());
}

void BM_GeneralRangeTotals(benchmark::State& state) {
    overTheRange(state, [](const auto& v) { return GeneralRangeTotals(v); });
}
OVER_THE_RANGES(BM_GeneralRangeTotals);

void BM_GeneralDiseaseFigures(benchmark::State& state) {
    overTheRange(state, [](const auto& v) { return GeneralDiseaseFigures(v, QStringLiteral("Disease 7")); });
}
OVER_THE_RANGES(BM_GeneralDiseaseFigures);

void BM_MarkByTreatments(benchmark::State& state) {
    overTheRange(state, [](const auto& v) { return MarkStatistics(v, MarkMethod::ByTreatments); });
}
OVER_THE_RANGES(BM_MarkByTreatments);

void BM_MarkByPatients(benchmark::State& state) {
    overTheRange(state, [](const auto& v) { return MarkStatistics(v, MarkMethod::ByPatients); });
}
OVER_THE_RANGES(BM_MarkByPatients);
} // namespace

// The windows: opening the income statistics (the year list and the first five years), choosing
// a start year, a general search with a disease's figures, and a mark statistics run.
void BM_WindowIncomeOpen(benchmark::State& state) {
    for (auto _ : state) {
        forms::get<Incomest>();
        forms::unload<Incomest>();
    }
}
BENCHMARK(BM_WindowIncomeOpen)->Unit(benchmark::kMillisecond);

void BM_WindowIncomeYear(benchmark::State& state) {
    Incomest& f = forms::get<Incomest>();
    f.Combo1->setCurrentIndex(5);
    for (auto _ : state)
        f.Combo1_Click();
}
BENCHMARK(BM_WindowIncomeYear)->Unit(benchmark::kMillisecond);

void BM_WindowGeneralSearchAndDisease(benchmark::State& state) {
    Sear_Form& f = forms::get<Sear_Form>();
    f.DTPicker1->setDate(kFirst);
    f.DTPicker2->setDate(kLast);
    for (auto _ : state) {
        f.Command1_Click();
        f.Combo1->setCurrentIndex(f.Combo1->findText(QStringLiteral("Disease 7")));
        f.Combo1_Click();
    }
}
BENCHMARK(BM_WindowGeneralSearchAndDisease)->Unit(benchmark::kMillisecond);

void BM_WindowMarkStatistics(benchmark::State& state) {
    MarkSearch& f = forms::get<MarkSearch>();
    f.DTPicker1->setDate(kFirst);
    f.DTPicker2->setDate(kLast);
    for (auto _ : state)
        f.Command1_Click();
}
BENCHMARK(BM_WindowMarkStatistics)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return generated::RunBenchmarks(argc, argv);
}
