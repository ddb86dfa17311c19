#pragma once
// A generated case history of a large practice for the benchmarks: by default 20,000 cases, each
// with its latest visit, and 100,000 earlier visits over twenty years, with 40 diseases, both sexes
// and some cases of neither, birth dates, treatment-effect marks 0 to 6 and fees. Its rows are as
// full as a practitioner's: every column a first visit fills (address, telephone, insurance, a
// remark, body and ear points, herbs and their dosage, fees) and earlier visits with their remarks,
// points, herbs and billing, so that 100,000 cases with 500,000 earlier visits make a file of about
// 270 MB, larger than the case history's page cache. Built once from the schema and kept in the
// temporary folder between runs (a practice of 100,000 cases takes minutes to build), then opened
// as the program's case history. The rows are written by FullRows, which a benchmark with names
// of its own shares; beside them the sessions of a benchmark: the floors' bare connections, a
// session begun afresh, and the peak memory of a window run once.
#include "in_turns.h"
#include "platform/app_error.h"
#include "platform/forms/form.h"
#include "shared/program_state.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// Writes rows as full as a practitioner's into a case history being built: a case's Patients row
// with every column a first visit fills (address, telephone, insurance, a remark, body and ear
// points, herbs and their dosage, fees), and earlier visits' SecRec rows with their remarks,
// points, herbs and billing. The names, sex and birth date are the caller's; the rest is drawn
// from `rng`, each column in turn, so that a practice is the same on every build.
class FullRows {
  public:
    explicit FullRows(db::Database& d)
        : m_cases(d,
                  QStringLiteral("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, "
                                 "Telephone, FaxNumber, Address, Email, InsuranceCo, InsuranceNo, Zipcode, "
                                 "City, Remark, DiseaseName, DiagDate, Pointers, Earpoints, Herbs, Dosage, "
                                 "Herbtype, Agent, Pmark, totalfee, InvoiceOk, FullPaid, invoiceno, PartPay, "
                                 "Balance, OtherMethod) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
                                 "?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, "
                                 "?30)")),
          m_earlier(d, QStringLiteral("INSERT INTO SecRec (CaseID, DiseaseName, Remark, DiagDate, "
                                      "Pointers, Earpoints, Herbs, Dosage, HerbType, Agent, Pmark, "
                                      "totalfee, InvoiceOk, FullPaid, invoiceno, PartPay, Balance, "
                                      "OtherMethod) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                                      "?13, ?14, ?15, ?16, ?17, ?18)")) {}

    // The case of the `i`th Patients row (CaseID caseId(i)), its latest visit of a drawn disease.
    void addCase(std::mt19937& rng, int i, const QString& firstName, const QString& lastName,
                 const db::Value& sex, const db::Value& birthDate) {
        db::Params row{caseId(i), firstName, lastName, sex, birthDate};
        const Contact c = contact(rng, i);
        row.insert(row.end(),
                   {c.telephone, c.fax, c.address, c.email, c.insuranceCo, c.insuranceNo, c.zipcode, c.city});
        const QString note = remark(rng, 1, 4);
        row.insert(row.end(), {note, disease(int(rng() % kDiseases)), date(rng)});
        appendTreatment(row, rng);
        run(m_cases, row);
    }

    // An earlier visit of the case, of a drawn disease.
    void addEarlierVisit(std::mt19937& rng, const QString& id) {
        db::Params row{id, disease(int(rng() % kDiseases)), remark(rng, 0, 2), date(rng)};
        appendTreatment(row, rng);
        run(m_earlier, row);
    }

  private:
    struct Contact {
        db::Value telephone, fax, address, email, insuranceCo, insuranceNo, zipcode, city;
    };
    // A patient's address and contact data; some have no fax or e-mail.
    static Contact contact(std::mt19937& rng, int i) {
        static const char* streets[] = {"Lindenstraße",  "Hauptstraße", "Bahnhofstraße", "Gartenweg",
                                        "Schillerplatz", "Am Mühlbach", "Rosenallee",    "Kirchgasse"};
        static const char* cities[] = {"Berlin",    "Hamburg", "München", "Köln", "Frankfurt am Main",
                                       "Stuttgart", "Leipzig", "Bremen"};
        static const char* insurers[] = {"Allgemeine Ortskrankenkasse", "Techniker Krankenkasse",
                                         "Barmer Ersatzkasse", "Deutsche Angestellten-Krankenkasse",
                                         "private insurance"};
        Contact c;
        const auto digits = [&](int n) {
            QString s;
            for (int k = 0; k < n; ++k)
                s += QChar('0' + int(rng() % 10));
            return s;
        };
        // Each part drawn in turn, so that the practice is the same on every build.
        const auto number = [&] {
            const QString area = digits(3);
            return QStringLiteral("0%1 %2").arg(area, digits(7));
        };
        c.telephone = number();
        if (i % 4 == 0) c.fax = number();
        c.address = QStringLiteral("%1 %2")
                        .arg(QString::fromUtf8(streets[rng() % std::size(streets)]))
                        .arg(1 + rng() % 180);
        if (i % 3 != 0) c.email = QStringLiteral("patient%1@mail.example").arg(i);
        c.insuranceCo = QString::fromUtf8(insurers[rng() % std::size(insurers)]);
        c.insuranceNo = QStringLiteral("A%1").arg(digits(9));
        c.zipcode = digits(5);
        c.city = QString::fromUtf8(cities[rng() % std::size(cities)]);
        return c;
    }

    // A remark of `least` to `most` sentences, as a practitioner notes findings and advice.
    static QString remark(std::mt19937& rng, int least, int most) {
        static const char* sentences[] = {
            "Tongue pale with a thin white coating, pulse wiry and thready.",
            "Sleeps badly since the last visit, wakes at about three in the morning.",
            "Pain better after the previous treatment, still worse in cold and damp weather.",
            "Advised to rest, to avoid cold drinks and to take the decoction warm after meals.",
            "Appetite poor, loose stools twice a day, tired in the afternoon.",
            "Headache on the left temple, throbbing, with some nausea.",
            "Blood pressure 135/85, no dizziness today.",
            "Moxibustion on ST36 and CV6 for ten minutes, patient felt warmth spreading.",
            "Next appointment in one week; reduce the dose if the stomach is upset.",
            "Menstruation regular, slight cramps on the first day."};
        QString text;
        for (int n = least + int(rng() % unsigned(most - least + 1)); n > 0; --n) {
            if (!text.isEmpty()) text += QLatin1Char(' ');
            text += QString::fromLatin1(sentences[rng() % std::size(sentences)]);
        }
        return text;
    }

    // `least` to `most` codes of a list, joined by ",".
    static QString codes(std::mt19937& rng, const std::vector<QString>& list, int least, int most) {
        QStringList chosen;
        for (int n = least + int(rng() % unsigned(most - least + 1)); n > 0; --n)
            chosen << list[rng() % list.size()];
        return chosen.join(QLatin1Char(','));
    }

    // A treatment's columns after its date: points, ear points, herbs with their dosage, the
    // syndrome, the doses, the mark, the fee and its billing (a third invoiced, most paid).
    static void appendTreatment(db::Params& row, std::mt19937& rng) {
        static const std::vector<QString> points{
            "LI4",  "ST36", "SP6",  "LR3",  "GB20", "GV20",   "PC6",    "HT7",  "KI3", "BL23",
            "BL40", "GB34", "LI11", "SJ5",  "CV4",  "CV6",    "CV12",   "ST25", "SP9", "LU7",
            "BL17", "BL18", "BL20", "GB21", "SI3",  "EX-HN3", "EX-HN5", "ST40", "KI6", "LR2"};
        static const std::vector<QString> earPoints{"MA-SC", "MA-TF1", "MA-IC", "MA-AT", "MA-AH9",
                                                    "MA-H",  "MA-TG",  "MA-CO", "MA-L",  "MA-K"};
        static const char* syndromes[] = {"Liver Qi stagnation",    "Spleen Qi deficiency",
                                          "Kidney Yang deficiency", "Blood stasis",
                                          "Wind-Cold invasion",     "Damp-Heat in the Lower Burner"};
        QStringList herbs, dosage;
        for (int n = 5 + int(rng() % 6); n > 0; --n) {
            herbs << QStringLiteral("H%1").arg(1 + rng() % 400, 3, 10, QLatin1Char('0'));
            dosage << QString::number(3 + rng() % 13);
        }
        const double totalFee = fee(rng);
        const bool invoiced = rng() % 3 == 0, paid = rng() % 5 != 0;
        row.insert(row.end(), {codes(rng, points, 4, 10), codes(rng, earPoints, 2, 6), herbs.join(','),
                               dosage.join(','), QString::fromUtf8(syndromes[rng() % std::size(syndromes)]),
                               int(rng() % 10), QString::number(rng() % 7), totalFee, invoiced ? 1 : 0,
                               paid ? 1 : 0, invoiced ? db::Value(qint64(1 + rng() % 50000)) : db::Value(),
                               paid ? totalFee : db::Value(), paid ? 0.0 : db::Value(),
                               rng() % 4 == 0 ? db::Value("Cupping on the upper back") : db::Value()});
    }
    static void run(db::Statement& st, const db::Params& row) {
        st.bindAll(row);
        while (st.step()) {
        }
        st.reset();
    }

    db::Statement m_cases, m_earlier;
};

struct Practice {
    int caseCount = kCases, earlierVisitCount = kEarlierVisits;
    QString path;
    CaseHistory cases;

    // Fills a case history being built with the practice's rows.
    using Fill = std::function<void(db::Database&)>;

    explicit Practice(int caseCount_ = kCases, int earlierVisitCount_ = kEarlierVisits)
        : Practice(QStringLiteral("practice-v2"), caseCount_, earlierVisitCount_,
                   [this](db::Database& d) { fill(d); }) {}

    // A practice of another generator (`fill`), kept in a file whose name begins with `kind`.
    Practice(const QString& kind, int caseCount_, int earlierVisitCount_, const Fill& fill_)
        : caseCount(caseCount_), earlierVisitCount(earlierVisitCount_) {
        QFile schema(QStringLiteral(ORVANE_SOURCE_DIR "/programfolder/schema/his_case.sql"));
        if (!schema.open(QIODevice::ReadOnly)) throw AppError(53, "bench", "his_case.sql not found");
        const QByteArray script = schema.readAll();
        // The file's name tells what it holds: another size, schema or generator gets a file of its own.
        path = QDir::temp().filePath(QStringLiteral("orvane-bench-%1-%2-%3-%4.MDB")
                                         .arg(kind)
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
                fill_(d);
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
            FullRows rows(d);
            for (int i = 0; i < caseCount; ++i) {
                // Every tenth surname repeats, so namesakes occur; every 97th case has no sex.
                rows.addCase(rng, i, first[i % 10],
                             QStringLiteral("Name%1").arg(i % (caseCount / 10) * 10 + i % 9),
                             i % 97 == 0 ? "" : (i % 2 ? "Male" : "Female"), date(rng));
            }
            for (int i = 0; i < earlierVisitCount; ++i)
                rows.addEarlierVisit(rng, caseId(int(rng() % unsigned(caseCount))));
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

// --- Sessions --------------------------------------------------------------------------------

// The floors' connections, read-only, one per practice and page cache size (in KiB), each opened by
// the first floor that asks for it after closeBareConnections(). Only this thread uses them, so they
// are opened without SQLite's locking of every call.
inline std::map<std::pair<QString, int>, sqlite3*>& bareConnections() {
    static std::map<std::pair<QString, int>, sqlite3*> open;
    return open;
}
inline sqlite3* bareConnection(const Practice& p, int cacheKiB) {
    sqlite3*& c = bareConnections()[{p.path, cacheKiB}];
    if (!c) {
        sqlite3_open_v2(p.path.toUtf8().constData(), &c, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(c, QByteArray("PRAGMA cache_size = -" + QByteArray::number(cacheKiB)).constData(),
                     nullptr, nullptr, nullptr);
    }
    return c;
}
inline void closeBareConnections() {
    for (auto& [key, c] : bareConnections())
        sqlite3_close(c);
    bareConnections().clear();
}

// The program's case history and the floors' connections opened afresh (their page caches empty)
// and the memory they held given back; open windows stay open.
inline void reopenStores(const Practice& p) {
    DataHandles.CaseDb.reset();
    closeBareConnections();
    malloc_trim(0);
    p.makeCurrent();
}

// A session begins: no window open, the stores opened afresh.
inline void freshSession(const Practice& p) {
    in_turns::unloadAll();
    reopenStores(p);
}

// Runs a window once in a fresh session (its page caches empty), and gives the process's peak
// resident memory meanwhile (peak_MB), its rise over what was resident before (rise_MB), and what
// is resident once the window is closed (closed_MB), beside the practice's file (file_MB); every
// figure in MB of 1,000,000 bytes.
template <class Run> void peakMemory(benchmark::State& state, const Practice& p, Run run) {
    double peak = 0, rise = 0, closed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshSession(p);
        const double before = in_turns::statusMB("VmRSS");
        in_turns::resetPeakMemory();
        state.ResumeTiming();
        run();
        state.PauseTiming();
        const double hwm = in_turns::statusMB("VmHWM");
        peak = std::max(peak, hwm);
        rise = std::max(rise, hwm - before);
        in_turns::unloadAll();
        closed = std::max(closed, in_turns::statusMB("VmRSS"));
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.counters["rise_MB"] = rise;
    state.counters["closed_MB"] = closed;
    state.counters["file_MB"] = double(QFileInfo(p.path).size()) / 1e6;
}

// The main of a benchmark over a practice: offscreen, the practice built (`build`) before the clock
// starts, every benchmark, then the windows and the program's stores closed. A process started for
// one run in a fresh process (in_turns::freshRunName) does that run instead (`freshRun`, given its
// name, returns the exit code).
inline int RunBenchmarks(int argc, char** argv, const std::function<void()>& build,
                         const std::function<int(const QString&)>& freshRun = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rc = 0;
    if (const QString run = in_turns::freshRunName(argc, argv); freshRun && !run.isEmpty()) {
        rc = freshRun(run);
    } else {
        build();
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    forms::unloadAll();
    DataHandles.CaseDb.reset();
    DataHandles.KnowledgeDb.reset();
    return rc;
}

// The main of a benchmark over this practice.
inline int RunBenchmarks(int argc, char** argv) {
    return RunBenchmarks(argc, argv, [] { practice(); });
}
} // namespace generated
