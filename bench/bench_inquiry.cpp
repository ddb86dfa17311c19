// Times the case-history queries of the case inquiry, the visit history and the printed record
// over a large practice: 20,000 cases and 100,000 earlier visits.
#include "records/Inqu_Form.h"
#include "shared/program_state.h"
#include "stores/case_history.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {
constexpr int kCases = 20000;
constexpr int kEarlierVisits = 100000;
constexpr int kDiseases = 40;

QString caseId(int i) {
    return QString::number(100001 + i);
}

QString disease(int i) {
    return QStringLiteral("Disease %1").arg(i % kDiseases);
}

QString date(std::mt19937& rng) {
    return QDate(2005, 1, 1).addDays(int(rng() % 7300)).toString(Qt::ISODate);
}

// A case history file built from the schema and filled once for every benchmark.
struct Practice {
    QTemporaryDir dir;
    CaseHistory cases;

    Practice() {
        QFile schema(QStringLiteral(ORVANE_SOURCE_DIR "/programfolder/schema/his_case.sql"));
        if (!schema.open(QIODevice::ReadOnly)) throw AppError(53, "bench", "his_case.sql not found");
        const QString path = dir.filePath(QStringLiteral("his_case.MDB"));
        {
            db::Database d;
            d.open(path, db::Database::Mode::Create);
            d.execScript(QString::fromUtf8(schema.readAll()));
            fill(d);
        }
        cases.open(path);
        DataHandles.CaseDb = std::make_unique<CaseHistory>();
        DataHandles.CaseDb->open(path);
    }

    static void fill(db::Database& d) {
        std::mt19937 rng(20260101);
        static const char* first[] = {"Ann",  "Bob", "Chen", "Dana", "Eva",
                                      "Finn", "Gao", "Hana", "Ivo",  "Jun"};
        db::Transaction t(d);
        {
            db::Statement p(
                d, QStringLiteral("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, "
                                  "DiseaseName, DiagDate, Pointers, Herbs, Dosage, Agent, Pmark) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)"));
            for (int i = 0; i < kCases; ++i) {
                // Every tenth surname repeats, so namesakes occur.
                p.bindAll({caseId(i), first[i % 10],
                           QStringLiteral("Name%1").arg(i % (kCases / 10) * 10 + i % 9),
                           i % 2 ? "Male" : "Female", date(rng), disease(int(rng() % kDiseases)), date(rng),
                           "LI4,ST36,SP6", "H001,H002,H003", "10,6,3", int(rng() % 10),
                           QString::number(1 + rng() % 6)});
                while (p.step()) {
                }
                p.reset();
            }
        }
        {
            db::Statement s(
                d, QStringLiteral("INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pointers, Herbs, "
                                  "Dosage, Agent, Pmark) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"));
            for (int i = 0; i < kEarlierVisits; ++i) {
                s.bindAll({caseId(int(rng() % kCases)), disease(int(rng() % kDiseases)), date(rng),
                           "GB20,LI11", "H004,H005", "9,6", int(rng() % 10), QString::number(1 + rng() % 6)});
                while (s.step()) {
                }
                s.reset();
            }
        }
        t.commit();
    }
};

Practice& practice() {
    static Practice p;
    return p;
}

void BM_NameList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.allPatients());
}
BENCHMARK(BM_NameList)->Unit(benchmark::kMillisecond);

void BM_NameSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.patientsNamed("Ann", "Name10"));
}
BENCHMARK(BM_NameSearch)->Unit(benchmark::kMillisecond);

void BM_CaseIdSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.caseEntry("110000"));
}
BENCHMARK(BM_CaseIdSearch)->Unit(benchmark::kMillisecond);

void BM_DiseaseList(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.diseaseNames());
}
BENCHMARK(BM_DiseaseList)->Unit(benchmark::kMillisecond);

void BM_DiseaseSearch(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(practice().cases.casesWithDiseaseLatest("Disease 7"));
        benchmark::DoNotOptimize(practice().cases.casesWithDiseaseEarlier("Disease 7"));
    }
}
BENCHMARK(BM_DiseaseSearch)->Unit(benchmark::kMillisecond);

void BM_MarkSearch(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(practice().cases.casesWithMark("3"));
}
BENCHMARK(BM_MarkSearch)->Unit(benchmark::kMillisecond);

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
    f.Combo1->setCurrentIndex(f.Combo1->findText(item));
    f.Combo1_Click();
}

void BM_WindowNameMode(benchmark::State& state) {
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
    f.SSOption[2]->setChecked(true);
    for (auto _ : state) {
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The practice is built before the clock starts.
    practice();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    forms::unloadAll();
    DataHandles.CaseDb.reset();
    return 0;
}
