// Times the income, general and treatment-effect mark statistics over a large practice (20,000
// cases and 100,000 earlier visits, generated_practice.h): each query with its plain function, and
// each window's own step as the user meets it. A whole twenty years is the largest range a user
// can ask for.
#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Sear_Form.h"
#include "admin/general_statistics.h"
#include "admin/income_statistics.h"
#include "admin/mark_statistics.h"
#include "controls/chameleonButton.h"
#include "generated_practice.h"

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

// The treatments of twenty years, as the general and the mark statistics read them.
void BM_StatisticsVisits(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.visitsForStatistics(kFirst, kLast));
}
BENCHMARK(BM_StatisticsVisits)->Unit(benchmark::kMillisecond);

void BM_GeneralRangeTotals(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(GeneralRangeTotals(practice().cases.visitsForStatistics(kFirst, kLast)));
}
BENCHMARK(BM_GeneralRangeTotals)->Unit(benchmark::kMillisecond);

void BM_GeneralDiseaseFigures(benchmark::State& state) {
    const auto visits = practice().cases.visitsForStatistics(kFirst, kLast);
    for (auto _ : state)
        benchmark::DoNotOptimize(GeneralDiseaseFigures(visits, QStringLiteral("Disease 7")));
}
BENCHMARK(BM_GeneralDiseaseFigures)->Unit(benchmark::kMillisecond);

void BM_MarkByTreatments(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MarkStatistics(practice().cases.visitsForStatistics(kFirst, kLast), MarkMethod::ByTreatments));
}
BENCHMARK(BM_MarkByTreatments)->Unit(benchmark::kMillisecond);

void BM_MarkByPatients(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            MarkStatistics(practice().cases.visitsForStatistics(kFirst, kLast), MarkMethod::ByPatients));
}
BENCHMARK(BM_MarkByPatients)->Unit(benchmark::kMillisecond);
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
