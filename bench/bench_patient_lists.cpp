// The patient and disease lists of the patient records over generated case histories of 1,000,
// 20,000 and 100,000 cases with five visits each (the latest in Patients, four earlier in SecRec),
// rows as full as a practitioner's (generated::FullRows: address, telephone, insurance, remarks,
// points, ear points, herbs, fees) under names with accents, apostrophes and hyphens; built once
// and kept in the temporary folder (the practice of 100,000 cases, a file of about 226 MB whose
// Patients table fills about 53 MB, takes minutes to build). Timed:
// opening Second Diagnosis, the printed record's and the contact card's name lists, a type-ahead
// key, and each inquiry mode through the window. Beside each window figure its floor, measured in
// turns with it: the same widget filled with addItems from an already sorted list (or, for a grid,
// its cells set once), and the store's query of the same rows run bare through the SQLite C API
// (no Value, no QString) with the page cache of the window's connection. The counters give both in
// thread CPU time, the median of the turns and their ratio (x_floor), and the first turn's
// (first_*): each benchmark opens the case history and the floor's connection afresh right before
// its turns (after opening the window it works in), so that its first turn reads with empty page
// caches, as the first of a session does. A window figure should stay within three times its
// floor, the first turn too, and grow linearly with the practice.
//
//   build-bench/bench/bench_patient_lists --benchmark_filter=100000
//
// The Memory_ benchmarks open a name list once in a fresh session and give the process's peak
// resident memory meanwhile (peak_MB), its rise over what was resident before (rise_MB) and what
// stays resident once the window is closed (closed_MB). Run each alone for a figure of its own:
//
//   build-bench/bench/bench_patient_lists --benchmark_filter='Memory_ContactCardList/100000'
#include "generated_practice.h"
#include "in_turns.h"
#include "records/Inqu_Form.h"
#include "records/Sec_diag_Form.h"
#include "records/inquiry_search.h"
#include "records/inqutel.h"
#include "records/last_diag_Form.h"
#include "records/patient_list.h"
#include "records/visit_lists.h"
#include "shared/program_state.h"
#include "shared/text_compare.h"
#include "shared/text_entry.h"
#include "stores/case_history.h"
#include "stores/knowledge_base.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>

namespace {
using generated::caseId;
using generated::disease;
using generated::kDiseases;
constexpr int kEarlierVisitsPerCase = 4;

// First names with and without accents, last names with an apostrophe or a hyphen now and then:
// the one text comparison meets both of its ways.
const char* const kFirst[] = {"Ann",  "Bob",  "Chen", "Dana", "Eva",   "Émile", "Finn", "Gao",
                              "Hana", "Ivo",  "José", "Jun",  "Karin", "Lena",  "Mia",  "Noah",
                              "Olga", "Paul", "Rosa", "Sven", "Tomás", "Uta",   "Wei",  "Zoë"};
const char* const kLast[] = {"Adams",    "Bauer",   "Chen",     "Díaz",  "Evans",   "Fischer", "García",
                             "Hoffmann", "Ito",     "Jones",    "Klein", "Lee",     "Müller",  "Nagy",
                             "O'Brien",  "Peters",  "Quinn",    "Rossi", "Schmidt", "Tanaka",  "Usman",
                             "Vogel",    "Wagner",  "Xu",       "Young", "Zhang",   "Becker",  "Cohen",
                             "Dubois",   "Eriksen", "Fournier", "Grün"};

QByteArray readSource(const char* relative) {
    QFile f(QStringLiteral(ORVANE_SOURCE_DIR "/") + QString::fromLatin1(relative));
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(53, "bench", QString::fromLatin1(relative) + " not found");
    return f.readAll();
}

// Each case with its four earlier visits after it, rows as full as a practitioner's; every 50th
// case has no birth date.
void fill(db::Database& d, int count) {
    std::mt19937 rng(20260101u + unsigned(count));
    db::Transaction t(d);
    {
        generated::FullRows rows(d);
        for (int i = 0; i < count; ++i) {
            QString last = QString::fromUtf8(kLast[rng() % std::size(kLast)]);
            if (i % 9 == 0) last += QLatin1Char('-') + QString::fromUtf8(kLast[rng() % std::size(kLast)]);
            const QString first = QString::fromUtf8(kFirst[rng() % std::size(kFirst)]);
            const db::Value birthDate = i % 50 ? db::Value(generated::date(rng)) : db::Value();
            rows.addCase(rng, i, first, last, i % 2 ? "Male" : "Female", birthDate);
            for (int v = 0; v < kEarlierVisitsPerCase; ++v)
                rows.addEarlierVisit(rng, caseId(i));
        }
    }
    t.commit();
}

// One generated practice: its case history, and the sample knowledge base that the program's
// handles open beside it.
struct Practice {
    generated::Practice history;

    explicit Practice(int count)
        : history(QStringLiteral("names-v1"), count, count * kEarlierVisitsPerCase,
                  [count](db::Database& d) { fill(d, count); }) {}
};

// The sample knowledge base, built once.
const QString& knowledgePath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("basicdat.MDB"));
        db::Database d;
        d.open(file, db::Database::Mode::Create);
        d.execScript(QString::fromUtf8(readSource("programfolder/schema/basicdat.sql")));
        d.execScript(QString::fromUtf8(readSource("programfolder/sample/basicdat.sql")));
        return file;
    }();
    return path;
}

// The practice of a size, built once and made the program's current one: the windows read the
// program's handles, which open its case history when another practice was current.
Practice& practice(int count) {
    static std::map<int, std::unique_ptr<Practice>> built;
    auto& p = built[count];
    if (!p) p = std::make_unique<Practice>(count);
    p->history.makeCurrent();
    if (!DataHandles.KnowledgeDb) {
        DataHandles.KnowledgeDb = std::make_unique<KnowledgeBase>();
        DataHandles.KnowledgeDb->open(knowledgePath(), QString());
    }
    return *p;
}

// The case history of the current practice.
CaseHistory& cases() {
    return *DataHandles.CaseDb;
}

// A session begins (freshSession), or the stores are opened afresh under the open windows
// (reopenStores).
void freshSession(const Practice& p) {
    generated::freshSession(p.history);
}
void reopenStores(const Practice& p) {
    generated::reopenStores(p.history);
}

using in_turns::unloadAll;

// --- Floors ------------------------------------------------------------------------------------

// The bare SQL of a query's rows (in_turns::bareRows), read with the window's page cache, the texts of
// `bound` bound to ?1, ?2, ...
void bareSql(const Practice& p, const char* sql, const QList<QByteArray>& bound = {}) {
    in_turns::bareRows(generated::bareConnection(p.history, kCachePagesKiB), sql, bound);
}

// The store's own queries, run bare.
const char* const kNameRowsSql =
    "SELECT p.CaseID, p.FirstName, p.LastName, p.BirthDate, NULL FROM Patients p ORDER BY p.rowid";
// The name lists' rows.
const char* const kPatientNamesSql = "SELECT CaseID, FirstName, LastName FROM Patients ORDER BY rowid";
const char* const kCaseIdsSql = "SELECT CaseID FROM Patients ORDER BY rowid";
// The names that may be the same regardless of case as a name beginning with ?1 (?2 the next
// character), and those beginning with a character outside ASCII (?3 U+0080).
const char* const kNamesSql = "SELECT rowid, FirstName, LastName FROM Patients WHERE FirstName >= ?1 AND "
                              "FirstName < ?2 UNION ALL SELECT rowid, FirstName, LastName FROM Patients "
                              "WHERE FirstName >= ?3";
const char* const kDiseaseLatestSql = "SELECT p.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, "
                                      "p.rowid FROM Patients p WHERE p.DiseaseName COLLATE BINARY = ?1 ORDER "
                                      "BY p.rowid";
const char* const kDiseaseEarlierSql =
    "SELECT s.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, p.CaseID IS NOT NULL, s.rowid "
    "FROM SecRec s LEFT JOIN Patients p ON p.CaseID = s.CaseID WHERE s.DiseaseName COLLATE BINARY = ?1 "
    "ORDER BY s.rowid";
const char* const kMarkSql =
    "SELECT c.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, p.CaseID IS NOT NULL FROM ("
    "  SELECT CaseID, 0 AS part, rowid AS pos FROM Patients WHERE Pmark = ?1"
    "  UNION ALL"
    "  SELECT s.CaseID, 1, min(s.rowid) FROM SecRec s WHERE s.Pmark = ?1 AND NOT EXISTS "
    "    (SELECT 1 FROM Patients q WHERE q.CaseID = s.CaseID AND q.Pmark = ?1)"
    "  GROUP BY s.CaseID"
    ") c LEFT JOIN Patients p ON p.CaseID = c.CaseID ORDER BY c.part, c.pos";

QString selectBarItem(const CaseEntry& e) {
    return PaddedListItem(e.firstName, e.lastName, e.birthDate, e.caseId);
}

// The texts a list shows, sorted before the clock runs.
QStringList sortedTexts(const std::vector<CaseEntry>& rows, QString (*textOf)(const CaseEntry&)) {
    std::vector<QString> texts;
    for (const CaseEntry& e : rows)
        texts.push_back(textOf(e));
    SortByText(texts, [](const QString& s) -> const QString& { return s; });
    return QStringList(texts.begin(), texts.end());
}

template <class Widget> void fillWidget(const QStringList& texts) {
    auto w = std::make_unique<Widget>();
    w->addItems(texts);
    benchmark::DoNotOptimize(w->count());
    in_turns::floorLeftovers().push_back(std::move(w));
}

// A grid's cells set once from the rows of a search.
void fillGrid(const std::vector<CaseEntry>& rows) {
    auto grid = std::make_unique<QTableWidget>(2, 4);
    grid->setRowCount(int(rows.size()) + 2);
    int r = 1;
    for (const CaseEntry& e : rows) {
        grid->setItem(r, 1, new QTableWidgetItem(e.caseId));
        grid->setItem(r, 2, new QTableWidgetItem(e.firstName));
        grid->setItem(r, 3, new QTableWidgetItem(e.birthDate));
        ++r;
    }
    benchmark::DoNotOptimize(grid->rowCount());
    in_turns::floorLeftovers().push_back(std::move(grid));
}

// --- The windows, each beside its floor ----------------------------------------------------------

using in_turns::inTurns;

void Window_SecondDiagnosisOpen(benchmark::State& state) {
    const Practice& p = practice(int(state.range(0)));
    const QStringList texts = sortedTexts(cases().allPatients(), selectBarItem);
    freshSession(p);
    inTurns(
        state, unloadAll,
        [&] {
            bareSql(p, kNameRowsSql);
            fillWidget<QComboBox>(texts);
        },
        [] { benchmark::DoNotOptimize(forms::get<Sec_diag_Form>().Combo1->count()); });
    unloadAll();
}

template <class Window> void openNameList(benchmark::State& state) {
    const Practice& p = practice(int(state.range(0)));
    const QStringList texts = sortedTexts(cases().allPatients(), NameItem);
    freshSession(p);
    inTurns(
        state, unloadAll,
        [&] {
            bareSql(p, kPatientNamesSql);
            fillWidget<QListWidget>(texts);
        },
        [] { benchmark::DoNotOptimize(forms::get<Window>().List1->count()); });
    unloadAll();
}
void Window_PrintedRecordList(benchmark::State& state) {
    openNameList<last_diag_Form>(state);
}
void Window_ContactCardList(benchmark::State& state) {
    openNameList<inqutel>(state);
}

// One key typed into the contact card's search box, the list's index already built; the floor is
// selecting and showing a row.
void Window_TypeAheadKey(benchmark::State& state) {
    const Practice& p = practice(int(state.range(0)));
    freshSession(p);
    inqutel& w = forms::get<inqutel>();
    const QStringList typed{"a", "an", "ann", "ann.", "ann.l", "z", "zo", "zoë", "zoë.x", "é", "ém", "o"};
    w.Text1->setText(QStringLiteral("b"));
    int i = 0, row = 0;
    const int rows = w.List1->count();
    reopenStores(p);
    inTurns(
        state, [] {},
        [&] {
            row = (row + 7919) % rows;
            w.List1->setCurrentRow(row);
            w.List1->scrollToItem(w.List1->item(row));
        },
        [&] { w.Text1->setText(typed[i++ % typed.size()]); });
    unloadAll();
}
// The first key typed after the list was filled as the window fills it and laid out (not timed).
// The floor goes bare through the list's texts, taken out of it beforehand, for the first that
// begins with the typed text (QString's comparison without regard to case), and selects and
// shows that row. No name begins with "q": the whole list is gone through.
void Window_TypeAheadFirstKey(benchmark::State& state) {
    const Practice& p = practice(int(state.range(0)));
    freshSession(p);
    inqutel& w = forms::get<inqutel>();
    QStringList texts;
    for (int i = 0; i < w.List1->count(); ++i)
        texts << w.List1->item(i)->text();
    const QStringList typed{"ann", "zoë", "é", "q"};
    int i = 0;
    QString key;
    reopenStores(p);
    inTurns(
        state,
        [&] {
            key = typed[i++ % typed.size()];
            w.Text1->clear();
            FillPatientList(w.List1);
            w.List1->scrollToItem(w.List1->item(0));
        },
        [&] {
            for (int row = 0; row < int(texts.size()); ++row) {
                if (!texts[row].startsWith(key, Qt::CaseInsensitive)) continue;
                w.List1->setCurrentRow(row);
                w.List1->scrollToItem(w.List1->item(row));
                break;
            }
        },
        [&] { w.Text1->setText(key); });
    unloadAll();
}

void choose(Inqu_Form& f, const QString& item) {
    f.Combo1->setCurrentIndex(f.Combo1->findText(item));
    f.Combo1_Click();
}

void Window_InquiryNameMode(benchmark::State& state) {
    const Practice& p = practice(int(state.range(0)));
    const QStringList texts = sortedTexts(cases().allPatients(), NameItem);
    freshSession(p);
    Inqu_Form& f = forms::get<Inqu_Form>();
    reopenStores(p);
    // The name mode as the window opens in it: over an empty search list.
    inTurns(
        state, [&] { f.Combo1->clear(); },
        [&] {
            bareSql(p, kPatientNamesSql);
            fillWidget<QComboBox>(texts);
        },
        [&] { f.SSOption_Click(0); });
    unloadAll();
}
void Window_InquiryCaseIdMode(benchmark::State& state) {
    const Practice& p = practice(int(state.range(0)));
    const QStringList ids = SortedTexts(cases().allCaseIds());
    freshSession(p);
    Inqu_Form& f = forms::get<Inqu_Form>();
    reopenStores(p);
    inTurns(
        state, [] {},
        [&] {
            bareSql(p, kCaseIdsSql);
            fillWidget<QComboBox>(ids);
        },
        [&] { f.SSOption_Click(1); });
    unloadAll();
}
// The name that most patients bear: the namesakes are listed in the grid.
void Window_InquiryNameSearch(benchmark::State& state) {
    const Practice& p = practice(int(state.range(0)));
    QMap<QString, int> bearers;
    for (const CaseEntry& e : cases().allPatients())
        ++bearers[NameItem(e)];
    const QString name = std::max_element(bearers.begin(), bearers.end()).key();
    const QString first = name.section(QLatin1Char('.'), 0, 0), last = name.section(QLatin1Char('.'), 1);
    const std::vector<CaseEntry> rows = PatientsNamed(cases(), first, last);
    // The range of first names the search reads, as it finds it (PatientsNamed).
    const QChar initial = FoldedText(first).normalized(QString::NormalizationForm_D).front();
    const QByteArray outside = QString(QChar(0x80)).toUtf8();
    const QList<QByteArray> names =
        initial.unicode() < 0x80 ? QList<QByteArray>{QString(initial).toUtf8(),
                                                     QString(QChar(initial.unicode() + 1)).toUtf8(), outside}
                                 : QList<QByteArray>{outside, outside, outside};
    freshSession(p);
    Inqu_Form& f = forms::get<Inqu_Form>();
    f.SSOption_Click(0);
    reopenStores(p);
    inTurns(
        state, [] {},
        [&] {
            bareSql(p, kNamesSql, names);
            fillGrid(rows);
        },
        [&] { choose(f, name); });
    unloadAll();
}
void Window_InquiryDiseaseModeAndSearch(benchmark::State& state) {
    Practice& p = practice(int(state.range(0)));
    const QStringList names = SortedTexts(InquiryDiseases(cases().diseaseSpellings()));
    auto [rows, earlier] = VisitsOfDisease(cases(), disease(7));
    rows.insert(rows.end(), earlier.begin(), earlier.end());
    const QByteArray name = disease(7).toUtf8();
    freshSession(p);
    Inqu_Form& f = forms::get<Inqu_Form>();
    f.SSOption[2]->setChecked(true);
    reopenStores(p);
    inTurns(
        state, [] {},
        [&] {
            bareSql(p, kDiseaseLatestSql, {name});
            bareSql(p, kDiseaseEarlierSql, {name});
            fillWidget<QComboBox>(names);
            fillGrid(rows);
        },
        [&] {
            f.SSOption_Click(2);
            choose(f, disease(7));
        });
    unloadAll();
}
void Window_InquiryMarkSearch(benchmark::State& state) {
    Practice& p = practice(int(state.range(0)));
    const std::vector<CaseEntry> rows = cases().casesWithMark(QStringLiteral("3"));
    freshSession(p);
    Inqu_Form& f = forms::get<Inqu_Form>();
    f.SSOption[3]->setChecked(true);
    reopenStores(p);
    inTurns(
        state, [] {},
        [&] {
            bareSql(p, kMarkSql, {"3"});
            fillGrid(rows);
        },
        [&] {
            f.SSOption_Click(3);
            choose(f, QStringLiteral("3"));
        });
    unloadAll();
}

// --- The one comparison ---------------------------------------------------------------------

// The select bar's items sorted by the one comparison, and, for scale, by the case-insensitive
// comparison of character codes that the lists used before.
std::vector<QString> selectBarItems(int count) {
    practice(count);
    std::vector<QString> items;
    for (const CaseEntry& e : cases().allPatients())
        items.push_back(selectBarItem(e));
    return items;
}
void Sort_SelectBarItems(benchmark::State& state) {
    const std::vector<QString> items = selectBarItems(int(state.range(0)));
    for (auto _ : state) {
        std::vector<QString> sorted = items;
        SortByText(sorted, [](const QString& s) -> const QString& { return s; });
        benchmark::DoNotOptimize(sorted.data());
    }
}
void Sort_SelectBarItems_CodeOrder(benchmark::State& state) {
    const std::vector<QString> items = selectBarItems(int(state.range(0)));
    for (auto _ : state) {
        std::vector<QString> sorted = items;
        std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        benchmark::DoNotOptimize(sorted.data());
    }
}

// --- The page cache -----------------------------------------------------------------------------

// The store's name list, a disease search and a mark search with a page cache of range(1) KiB
// (2000 is SQLite's own).
void Store_ListsWithCache(benchmark::State& state) {
    Practice& p = practice(int(state.range(0)));
    CaseHistory cases;
    cases.open(p.history.path);
    cases.db().execScript(QStringLiteral("PRAGMA cache_size = -%1").arg(state.range(1)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(cases.allPatients());
        benchmark::DoNotOptimize(cases.casesWithDiseaseEarlier({disease(7)}));
        benchmark::DoNotOptimize(cases.casesWithMark(QStringLiteral("3")));
    }
    state.counters["file MB"] = double(QFileInfo(p.history.path).size()) / 1e6;
}

// --- Peak memory --------------------------------------------------------------------------------

template <class Run> void peakMemory(benchmark::State& state, Run run) {
    generated::peakMemory(state, practice(int(state.range(0))).history, run);
}
void Memory_SecondDiagnosisOpen(benchmark::State& state) {
    peakMemory(state, [] { benchmark::DoNotOptimize(forms::get<Sec_diag_Form>().Combo1->count()); });
}
void Memory_PrintedRecordList(benchmark::State& state) {
    peakMemory(state, [] { benchmark::DoNotOptimize(forms::get<last_diag_Form>().List1->count()); });
}
void Memory_ContactCardList(benchmark::State& state) {
    peakMemory(state, [] { benchmark::DoNotOptimize(forms::get<inqutel>().List1->count()); });
}
// The inquiry opens in its name mode.
void Memory_InquiryOpen(benchmark::State& state) {
    peakMemory(state, [] { benchmark::DoNotOptimize(forms::get<Inqu_Form>().Combo1->count()); });
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
}
// Turns enough for a median also where one takes the better part of a second.
void turns(benchmark::internal::Benchmark* b) {
    sizes(b);
    b->MinTime(2);
}
// Opening a name list once, at the sizes whose growth tells.
void once(benchmark::internal::Benchmark* b) {
    b->Arg(20000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Window_SecondDiagnosisOpen)->Apply(turns);
BENCHMARK(Window_PrintedRecordList)->Apply(turns);
BENCHMARK(Window_ContactCardList)->Apply(turns);
BENCHMARK(Window_TypeAheadKey)->Apply(turns)->Unit(benchmark::kMicrosecond);
BENCHMARK(Window_TypeAheadFirstKey)->Apply(sizes)->Iterations(12);
BENCHMARK(Window_InquiryNameMode)->Apply(turns);
BENCHMARK(Window_InquiryCaseIdMode)->Apply(turns);
BENCHMARK(Window_InquiryNameSearch)->Apply(turns)->Unit(benchmark::kMicrosecond);
BENCHMARK(Window_InquiryDiseaseModeAndSearch)->Apply(turns);
BENCHMARK(Window_InquiryMarkSearch)->Apply(turns);
BENCHMARK(Sort_SelectBarItems)->Apply(sizes);
BENCHMARK(Sort_SelectBarItems_CodeOrder)->Apply(sizes);
BENCHMARK(Memory_SecondDiagnosisOpen)->Apply(once);
BENCHMARK(Memory_PrintedRecordList)->Apply(once);
BENCHMARK(Memory_ContactCardList)->Apply(once);
BENCHMARK(Memory_InquiryOpen)->Apply(once);
BENCHMARK(Store_ListsWithCache)
    ->ArgsProduct({{20000, 100000}, {2000, 16384, 65536, 131072}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(4);
} // namespace

int main(int argc, char** argv) {
    in_turns::quietWindows();
    // Each practice is built when a benchmark first asks for it.
    return generated::RunBenchmarks(argc, argv, [] {});
}
