#pragma once
// A generated case history of a large practice for the benchmarks: by default 20,000 cases, each
// with its latest visit, and 100,000 earlier visits over twenty years, with 40 diseases, both sexes
// and some cases of neither, birth dates, treatment-effect marks 0 to 6 and fees. Built once from
// the schema and kept in the temporary folder between runs (a practice of 100,000 cases takes
// minutes to build), then opened as the program's case history.
#include "platform/app_error.h"
#include "platform/forms/form.h"
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <functional>
#include <map>
#include <memory>
#include <random>

namespace generated {
constexpr int kCases = 20000;
constexpr int kEarlierVisits = 100000;
constexpr int kDiseases = 40;

inline QString caseId(int i) {
    return QString::number(100001 + i);
}

inline QString disease(int i) {
    return QStringLiteral("Disease %1").arg(i % kDiseases);
}

inline QString date(std::mt19937& rng) {
    return QDate(2005, 1, 1).addDays(int(rng() % 7300)).toString(Qt::ISODate);
}

// Fees of whole and half currency units and of cents, as a practice charges them.
inline double fee(std::mt19937& rng) {
    return double(float(20 + rng() % 80) + float(rng() % 4) * 0.25f + (rng() % 10 == 0 ? 0.01f : 0.0f));
}

struct Practice {
    int caseCount = kCases, earlierVisitCount = kEarlierVisits;
    QString path;
    CaseHistory cases;

    explicit Practice(int caseCount_ = kCases, int earlierVisitCount_ = kEarlierVisits)
        : caseCount(caseCount_), earlierVisitCount(earlierVisitCount_) {
        QFile schema(QStringLiteral(ORVANE_SOURCE_DIR "/programfolder/schema/his_case.sql"));
        if (!schema.open(QIODevice::ReadOnly)) throw AppError(53, "bench", "his_case.sql not found");
        const QByteArray script = schema.readAll();
        // The file's name tells what it holds: another size, schema or generator gets a file of its own.
        path = QDir::temp().filePath(QStringLiteral("orvane-bench-practice-v1-%1-%2-%3.MDB")
                                         .arg(caseCount)
                                         .arg(earlierVisitCount)
                                         .arg(qHash(script), 0, 16));
        if (!QFile::exists(path)) {
            // Built under another name first, so that a run stopped meanwhile leaves no half practice.
            const QString part = path + QStringLiteral(".part%1").arg(QCoreApplication::applicationPid());
            QFile::remove(part);
            {
                db::Database d;
                d.open(part, db::Database::Mode::Create);
                d.execScript(QString::fromUtf8(script));
                fill(d);
            }
            if (!QFile::rename(part, path)) QFile::remove(part); // another run kept its own meanwhile
        }
        cases.open(path);
        makeCurrent();
    }

    // Makes this practice the program's case history, which the windows read.
    void makeCurrent() const {
        if (DataHandles.CaseDb && DataHandles.CaseDb->path() == path) return;
        DataHandles.CaseDb = std::make_unique<CaseHistory>();
        DataHandles.CaseDb->open(path);
    }

    void fill(db::Database& d) const {
        std::mt19937 rng(20260101u + unsigned(caseCount));
        static const char* first[] = {"Ann",  "Bob", "Chen", "Dana", "Eva",
                                      "Finn", "Gao", "Hana", "Ivo",  "Jun"};
        db::Transaction t(d);
        {
            db::Statement p(
                d, QStringLiteral("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, "
                                  "DiseaseName, DiagDate, Pointers, Herbs, Dosage, Agent, Pmark, totalfee) "
                                  "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)"));
            for (int i = 0; i < caseCount; ++i) {
                // Every tenth surname repeats, so namesakes occur; every 97th case has no sex.
                p.bindAll({caseId(i), first[i % 10],
                           QStringLiteral("Name%1").arg(i % (caseCount / 10) * 10 + i % 9),
                           i % 97 == 0 ? "" : (i % 2 ? "Male" : "Female"), date(rng),
                           disease(int(rng() % kDiseases)), date(rng), "LI4,ST36,SP6", "H001,H002,H003",
                           "10,6,3", int(rng() % 10), QString::number(rng() % 7), fee(rng)});
                while (p.step()) {
                }
                p.reset();
            }
        }
        {
            db::Statement s(d, QStringLiteral("INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pointers, "
                                              "Herbs, Dosage, Agent, Pmark, totalfee) "
                                              "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"));
            for (int i = 0; i < earlierVisitCount; ++i) {
                s.bindAll({caseId(int(rng() % unsigned(caseCount))), disease(int(rng() % kDiseases)),
                           date(rng), "GB20,LI11", "H004,H005", "9,6", int(rng() % 10),
                           QString::number(rng() % 7), fee(rng)});
                while (s.step()) {
                }
                s.reset();
            }
        }
        t.commit();
    }
};

// The practice of `cases` cases and `earlierVisits` earlier visits, built or opened once, made the
// program's current one.
inline Practice& practice(int cases = kCases, int earlierVisits = kEarlierVisits) {
    static std::map<std::pair<int, int>, std::unique_ptr<Practice>> built;
    auto& p = built[{cases, earlierVisits}];
    if (!p) p = std::make_unique<Practice>(cases, earlierVisits);
    p->makeCurrent();
    return *p;
}

// The main of a benchmark over a practice: offscreen, the practice built (`build`) before the clock
// starts, every benchmark, then the windows and the program's stores closed.
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& build) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    build();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    forms::unloadAll();
    DataHandles.CaseDb.reset();
    DataHandles.KnowledgeDb.reset();
    return 0;
}

// The main of a benchmark over this practice.
inline int RunBenchmarks(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { practice(); });
}
} // namespace generated
