// Times the save of a treatment on a large practice: 20,000 cases and 100,000 earlier visits. The
// store's two saves, and OK of the final prescription of a follow-up visit as the practitioner
// presses it (the writes, the end of the treatment and its windows closing).
#include "generated_practice.h"
#include "platform/forms/msgbox.h"
#include "shared/program_state.h"
#include "shell/windows_registry.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"
#include "stores/program_folder.h"
#include "treatment_driver.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {
constexpr int kCases = 20000;
constexpr int kEarlierVisits = 100000;

QString caseId(int i) {
    return QString::number(100001 + i);
}

// The sample program folder with a generated case history, its stores open. Not generated_practice.h's
// case history alone: the prescription windows need the whole program folder (its knowledge base
// and settings), and the saves copy and overwrite whole rows, so these rows carry contact data, a
// remark, ear points and billing as a practice's do.
struct Practice {
    QTemporaryDir dir;
    std::mt19937 rng{20261212};

    Practice() {
        ProgramFolder::assemble(QStringLiteral(ORVANE_SOURCE_DIR "/programfolder"), dir.path());
        AppSettings.AppDir = dir.path();
        AppSettings.HerbNameMode = QStringLiteral("0");
        {
            db::Database d;
            d.open(dir.filePath(QStringLiteral("his_case.MDB")));
            fill(d);
        }
        DataHandles.CaseDb = std::make_unique<CaseHistory>();
        DataHandles.CaseDb->open(dir.filePath(QStringLiteral("his_case.MDB")));
        DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
        DataHandles.KnowledgeDb->open(dir.filePath(QStringLiteral("basicdat.MDB")), QString());
    }

    static void fill(db::Database& d) {
        db::Transaction t(d);
        d.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                "INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, Telephone, Address, "
                "City, Remark, DiseaseName, DiagDate, Pointers, Earpoints, Herbs, Dosage, Herbtype, Agent, "
                "Pmark, totalfee, InvoiceOk, FullPaid, invoiceno) "
                "SELECT 100001 + i, 'First' || i, 'Last' || (i % 997), CASE i % 2 WHEN 0 THEN 'Female' "
                "ELSE 'Male' END, date('1950-01-01', '+' || (i % 20000) || ' days'), '0301 ' || i, "
                "i || ' Hill Road', 'York', 'Remark of case ' || i, 'Headache', "
                "date('2005-01-01', '+' || (i % 7300) || ' days'), 'DU20,GB20,LI4', 'MA-TF4', "
                "'H001,H002,H003', '10,6,3', 'Wind Cold', i % 10, CAST(1 + i % 6 AS TEXT), 40, i % 2, "
                "i % 3 = 0, CASE i % 2 WHEN 1 THEN i END FROM n"),
            {kCases});
        d.execute(
            QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                "INSERT INTO SecRec (CaseID, DiseaseName, Remark, DiagDate, Pointers, Herbs, Dosage, Agent, "
                "Pmark, totalfee, InvoiceOk, FullPaid) SELECT 100001 + (i * 7919) % ?2, 'Headache', "
                "'Visit ' || i, date('2005-01-01', '+' || (i % 7300) || ' days'), 'LI4,ST36', 'H001,H002', "
                "'10,6', i % 10, CAST(i % 7 AS TEXT), 35, 1, 1 FROM n"),
            {kEarlierVisits, kCases});
        t.commit();
    }

    QString someCase() { return caseId(int(rng() % kCases)); }
};

Practice& practice() {
    static Practice p;
    return p;
}

CaseHistory::TreatmentRecord treatment() {
    CaseHistory::TreatmentRecord t;
    t.diseaseName = QStringLiteral("Headache");
    t.diagDate = QStringLiteral("2026-12-12");
    t.remark = QStringLiteral("Better since the last visit");
    t.pointers = QStringLiteral("LI4,GB20,DU20");
    t.earpoints = QStringLiteral("MA-TF4");
    t.herbs = QStringLiteral("H001,H002");
    t.dosage = QStringLiteral("10,6");
    t.herbType = QStringLiteral("Wind Cold");
    t.pmark = QStringLiteral("4");
    t.agent = 5;
    t.totalFee = 45.5;
    return t;
}

void BM_StoreFollowUpVisit(benchmark::State& state) {
    Practice& p = practice();
    const auto t = treatment();
    for (auto _ : state) {
        const auto patient = DataHandles.CaseDb->patientBasics(p.someCase());
        DataHandles.CaseDb->saveFollowUpVisit(*patient, t);
    }
}
BENCHMARK(BM_StoreFollowUpVisit)->Unit(benchmark::kMillisecond);

void BM_StoreFirstVisit(benchmark::State& state) {
    practice();
    const auto t = treatment();
    // New CaseIDs across the runs the library makes of this benchmark.
    static int next = 900000;
    PatientBasicsRow patient;
    patient.firstName = QStringLiteral("Ann");
    patient.lastName = QStringLiteral("Lee");
    patient.sex = QStringLiteral("Female");
    for (auto _ : state) {
        patient.caseId = QString::number(next++);
        DataHandles.CaseDb->saveFirstVisit(patient, t);
    }
}
BENCHMARK(BM_StoreFirstVisit)->Unit(benchmark::kMillisecond);

// OK of the final prescription of a follow-up visit: from the click to the main window's menus
// enabled. Opening the prescription windows before it is not timed.
void BM_WindowFollowUpOk(benchmark::State& state) {
    Practice& p = practice();
    RegisterAllWindows();
    setMsgBoxHandler([](const MsgBoxCall&) { return int(vbOK); });
    for (auto _ : state) {
        state.PauseTiming();
        treatment_driver::TakeFollowUpCase(*DataHandles.CaseDb->patientBasics(p.someCase()));
        const auto save = treatment_driver::SaveVisit({1}, QStringLiteral("45"), [&](Comp_Form& final) {
            state.ResumeTiming();
            final.command_Click(1);
            state.PauseTiming();
        });
        if (save != treatment_driver::VisitSave::Saved)
            state.SkipWithError("the save did not end the treatment");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowFollowUpOk)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    return generated::RunBenchmarks(argc, argv, [] { practice(); });
}
