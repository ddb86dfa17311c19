// Times the case-history queries of the case inquiry, the visit history and the printed record
// over a large practice: 20,000 cases and 100,000 earlier visits (generated_practice.h).
#include "generated_practice.h"
#include "records/Inqu_Form.h"
#include "records/inquiry_search.h"
#include "shared/program_state.h"
#include "stores/case_history.h"

#include <QComboBox>
#include <QRadioButton>
#include <benchmark/benchmark.h>

namespace {
using generated::practice;

// The store's reading alone, with no window and no sorting; BM_WindowNameMode below is the same
// mode through the form.
void BM_NameList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.allPatients());
}
BENCHMARK(BM_NameList)->Unit(benchmark::kMillisecond);

void BM_NameSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(PatientsNamed(practice().cases, "Ann", "Name10"));
}
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond);

void BM_CaseIdSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.caseEntry("110000"));
}
BENCHMARK(BM_CaseIdSearch)->Unit(benchmark::kMillisecond);

// Times two steps together: the query for the spellings held in the store, and the making of the
// inquiry's list from them.
void BM_DiseaseList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(InquiryDiseases(practice().cases.diseaseSpellings()));
}
BENCHMARK(BM_DiseaseList)->Unit(benchmark::kMillisecond);

void BM_DiseaseSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(VisitsOfDisease(practice().cases, "Disease 7"));
}
BENCHMARK(BM_DiseaseSearch)->Unit(benchmark::kMillisecond);

void BM_MarkSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.casesWithMark("3"));
}
BENCHMARK(BM_MarkSearch)->Unit(benchmark::kMillisecond);

// One pass runs both queries for the same case, so the figure is the sum of the two.
void BM_OpenHistory(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(practice().cases.latestVisit("110000"));
        benchmark::DoNotOptimize(practice().cases.earlierVisits("110000"));
    }
}
BENCHMARK(BM_OpenHistory)->Unit(benchmark::kMillisecond);

void BM_PrintedRecordPeriod(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            practice().cases.visitsInPeriod("110000", QDate(2005, 8, 16), QDate(2026, 12, 12)));
}
BENCHMARK(BM_PrintedRecordPeriod)->Unit(benchmark::kMillisecond);
} // namespace

// The same modes through the window, as the user meets them: the search list filled and sorted,
// the results written into the grid.
void chooseItem(Inqu_Form& f, const QString& item) {
    // The item must already be in the list: findText gives -1 for a missing text, and
    // setCurrentIndex(-1) leaves nothing chosen, so the click below would run without a choice.
    f.Combo1->setCurrentIndex(f.Combo1->findText(item));
    // Called by hand because QComboBox sends its activated signal only when the user picks an
    // item, not when the index is set from code.
    f.Combo1_Click();
}

void BM_WindowNameMode(benchmark::State& state) {
    // The form is fetched before the loop, so opening it is not in the figure. Its list is not
    // emptied between passes: from the second on, a pass starts from what the one before left
    // there.
    Inqu_Form& f = forms::get<Inqu_Form>();
    for (auto _ : state)
        f.SSOption_Click(0);
}
BENCHMARK(BM_WindowNameMode)->Unit(benchmark::kMillisecond);

void BM_WindowCaseIdMode(benchmark::State& state) {
    Inqu_Form& f = forms::get<Inqu_Form>();
    for (auto _ : state)
        f.SSOption_Click(1);
}
BENCHMARK(BM_WindowCaseIdMode)->Unit(benchmark::kMillisecond);

void BM_WindowDiseaseModeAndSearch(benchmark::State& state) {
    Inqu_Form& f = forms::get<Inqu_Form>();
    // setChecked moves the mark but sends no clicked signal, so the loop calls the handler itself.
    // The button stays checked, hence once is enough.
    f.SSOption[2]->setChecked(true);
    for (auto _ : state) {
        // The mode comes first, as it fills the list in which chooseItem looks for the disease.
        // The figure covers both the filling and the search.
        f.SSOption_Click(2);
        chooseItem(f, QStringLiteral("Disease 7"));
    }
}
BENCHMARK(BM_WindowDiseaseModeAndSearch)->Unit(benchmark::kMillisecond);

void BM_WindowMarkSearch(benchmark::State& state) {
    Inqu_Form& f = forms::get<Inqu_Form>();
    f.SSOption[3]->setChecked(true);
    for (auto _ : state) {
        f.SSOption_Click(3);
        chooseItem(f, QStringLiteral("3"));
    }
}
BENCHMARK(BM_WindowMarkSearch)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return generated::RunBenchmarks(argc, argv);
}
