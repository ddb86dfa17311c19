// The statistics windows count the rows as they read them. Here they are checked against a plain
// model that first reads every treatment of the range and then counts them, on a generated case
// history full of awkward rows: disease names that differ only in case (also "Straße" and
// "STRASSE"), blank names, sexes other than "Male" and "Female", missing, blank and malformed
// birth and visit dates, marks that are no digit, Null and negative fees, earlier visits of a case
// without a case row or whose CaseID differs from the case's in letter case only, and a case
// treated for every disease. Its tables are as another program could have written them, without
// the program's NOT NULL: a Null disease name, CaseID, sex, visit date or mark counts as the empty
// text it stands for.
#include "admin/Incomest.h"
#include "admin/MarkSearch.h"
#include "admin/Sear_Form.h"
#include "admin/general_statistics.h"
#include "admin/income_statistics.h"
#include "admin/mark_statistics.h"
#include "admin/statistics_visits.h"
#include "controls/chameleonButton.h"
#include "records/flex_grid.h"
#include "shared/common.h"
#include "shared/date_picker.h"
#include "shared/text_compare.h"
#include "statistics_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <map>
#include <numeric>
#include <random>

namespace {
// --- The awkward case history ---------------------------------------------------------------------

// Null (nullptr) in every column the statistics read.
const char* const kDiseases[] = {
    "Headache", "HEADACHE", "headache", "Bell's Palsy", "BELL'S PALSY", "Ménière",   "MÉNIÈRE",   "Straße",
    "STRASSE",  "",         " ",        "Cough",        "Cough ",       "Back Pain", "back pain", nullptr};
const char* const kSexes[] = {"Male", "Female", "male", "", "Other", "Female", "Male", nullptr};
// Null (nullptr), blank and malformed birth dates besides real ones.
const char* const kBirths[] = {"1980-05-05", "1950-12-31", "2026-02-02", "",
                               "1980-13-01", "19800101",   "1980/01/01", "abcd-ef-gh",
                               "0000-01-01", "1975-02-29", nullptr,      "1991-07-07"};
// Visit dates that are no ISO date, or one with something after it, and dates on the bounds.
const char* const kOddDates[] = {"2025-1-5",   "2025-02-30", "2025-06-15T10:00", "2025-06-15 ", "2025/06/15",
                                 "2024-12-31", "2026-01-01", "2025-01-01",       "2025-12-31",  "2025-06-15"};
const char* const kMarks[] = {"0", "1",   "2",   "3",  "4", "5",   "6", "7", "12",   "",
                              " ", " 3 ", "2.5", "-1", "x", "3.5", "6", "1", nullptr};

// The case tables as another program may write them: the same columns without NOT NULL (nor the
// program's indexes), the rows kept.
void dropNotNull(db::Database& d) {
    for (const char* table : {"Patients", "SecRec"})
        d.execScript(QStringLiteral("CREATE TABLE Copy AS SELECT * FROM %1; DROP TABLE %1; "
                                    "ALTER TABLE Copy RENAME TO %1;")
                         .arg(QLatin1String(table)));
}

// A few hundred rows from a fixed seed.
void fillAwkwardHistory(db::Database& d) {
    std::mt19937 rng(7);
    auto pick = [&](const auto& table) { return table[rng() % std::size(table)]; };
    auto date = [&]() -> db::Value {
        if (rng() % 30 == 0) return db::Value();
        if (rng() % 4 == 0) return QString::fromUtf8(pick(kOddDates));
        return QDate(2023, 1, 1).addDays(int(rng() % (4 * 365))).toString(Qt::ISODate);
    };
    auto text = [](const char* t) { return t ? db::Value(QString::fromUtf8(t)) : db::Value(); };
    auto fee = [&]() -> db::Value {
        switch (rng() % 6) {
        case 0:
            return db::Value();
        case 1:
            return -3.25;
        case 2:
            return double(45.1f);
        default:
            return double(rng() % 9000) / 100;
        }
    };
    QStringList ids;
    db::Transaction t(d);
    {
        db::Statement p(d,
                        QStringLiteral("INSERT INTO Patients (CaseID, FirstName, LastName, Sex, BirthDate, "
                                       "DiseaseName, DiagDate, Pmark, totalfee) "
                                       "VALUES (?1, 'F', 'L', ?2, ?3, ?4, ?5, ?6, ?7)"));
        for (int i = 0; i < 70; ++i) {
            // Some CaseIDs with letters, which earlier visits may write in another case; one case
            // without a CaseID.
            ids << (i % 10 == 3 ? QStringLiteral("A%1").arg(300 + i) : QString::number(200100 + i));
            p.bindAll({i == 42 ? db::Value() : db::Value(ids.back()), text(pick(kSexes)), text(pick(kBirths)),
                       text(pick(kDiseases)), date(), text(pick(kMarks)), fee()});
            while (p.step()) {
            }
            p.reset();
        }
    }
    db::Statement s(d, QStringLiteral("INSERT INTO SecRec (CaseID, DiseaseName, DiagDate, Pmark, totalfee) "
                                      "VALUES (?1, ?2, ?3, ?4, ?5)"));
    for (int i = 0; i < 400; ++i) {
        db::Value id = ids[rng() % ids.size()];
        if (rng() % 20 == 0) id = QStringLiteral("999999"); // no case row
        if (rng() % 10 == 0) id = id.toString().toLower();  // "a303" for the case "A303"
        if (rng() % 40 == 0) id = db::Value();              // none
        s.bindAll({id, text(pick(kDiseases)), date(), text(pick(kMarks)), fee()});
        while (s.step()) {
        }
        s.reset();
    }
    // One case treated for every disease, more than a case keeps records for in its own place.
    for (int i = 0; i < int(std::size(kDiseases)); ++i) {
        s.bindAll({ids[5], text(kDiseases[i]), QDate(2025, 3, 1).addDays(i).toString(Qt::ISODate),
                   QString::number(1 + i % 6), 40.0});
        while (s.step()) {
        }
        s.reset();
    }
    t.commit();
}

// --- The model: every treatment read first, then counted ----------------------------------------

struct Visit {
    QString caseId, disease, date, pmark, sex, birthDate;
    bool latest = false;
};

// The treatments of a range: the latest visits (Patients, in table order) first, then the earlier
// ones; an earlier visit takes its case's sex and birth date from the case row with exactly its
// CaseID.
std::vector<Visit> readVisits(db::Database& d, const QDate& from, const QDate& to) {
    const QString first = from.toString(Qt::ISODate), last = to.toString(Qt::ISODate);
    std::vector<Visit> visits;
    QMap<QString, std::pair<QString, QString>> people;
    for (const db::Row& r :
         d.rows(QStringLiteral("SELECT CaseID, DiseaseName, DiagDate, Pmark, Sex, BirthDate "
                               "FROM Patients ORDER BY rowid"))) {
        const Visit v{r[0].toString(),
                      r[1].toString(),
                      r[2].toString(),
                      r[3].toString(),
                      r[4].toString(),
                      r[5].toString(),
                      true};
        people.insert(v.caseId, {v.sex, v.birthDate});
        if (v.date >= first && v.date <= last) visits.push_back(v);
    }
    for (const db::Row& r : d.rows(QStringLiteral("SELECT CaseID, DiseaseName, DiagDate, Pmark FROM SecRec "
                                                  "WHERE DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid"),
                                   {first, last})) {
        const auto person = people.value(r[0].toString());
        visits.push_back({r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(), person.first,
                          person.second, false});
    }
    return visits;
}

// The later of two treatments of a case, met in reading order: a latest visit beats an earlier
// one, then the later date, then the one met last.
bool supersedes(const Visit& later, const Visit& earlier) {
    return later.latest != earlier.latest ? later.latest : later.date >= earlier.date;
}

// The diseases of some visits in the order of their last occurrence, each spelt as first met.
QStringList diseasesByLastOccurrence(const std::vector<const Visit*>& visits) {
    QStringList keys, names;
    std::vector<size_t> last;
    for (size_t i = 0; i < visits.size(); ++i) {
        const QString key = FoldedText(visits[i]->disease);
        qsizetype k = keys.indexOf(key);
        if (k < 0) {
            keys << key;
            names << visits[i]->disease;
            last.push_back(0);
            k = keys.size() - 1;
        }
        last[size_t(k)] = i;
    }
    std::vector<int> order(size_t(names.size()));
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return last[size_t(a)] < last[size_t(b)]; });
    QStringList out;
    for (int i : order)
        out << names[i];
    return out;
}

QStringList modelMarkGrid(const std::vector<Visit>& visits, bool byTreatments) {
    std::vector<const Visit*> marked;
    for (const Visit& v : visits)
        if (MarkValue(v.pmark) != 0) marked.push_back(&v);
    const QStringList diseases = diseasesByLastOccurrence(marked);
    if (diseases.isEmpty()) return {"Total|Disease|1|2|3|4|5|6", "|||||||"};
    QStringList grid{QString(byTreatments ? "Total Treatments" : "Total Patients") + "|Disease|1|2|3|4|5|6"};
    for (const QString& disease : diseases) {
        std::vector<const Visit*> counted;
        QMap<QString, const Visit*> latestOfCase;
        for (const Visit* v : marked) {
            if (FoldedText(v->disease) != FoldedText(disease)) continue;
            if (byTreatments) {
                counted.push_back(v);
                continue;
            }
            const Visit*& kept = latestOfCase[v->caseId];
            if (!kept || supersedes(*v, *kept)) kept = v;
        }
        if (!byTreatments) counted.assign(latestOfCase.cbegin(), latestOfCase.cend());
        MarkRow row{disease, qint64(counted.size()), {}};
        for (const Visit* v : counted)
            ++row.counts[size_t(MarkValue(v->pmark) - 1)];
        grid << MarkRowTexts(row).join('|');
    }
    return grid;
}

DiseaseFigures modelDiseaseFigures(const std::vector<Visit>& visits, const QString& disease) {
    QMap<QString, std::pair<const Visit*, qint64>> cases; // the latest visit and the times
    qint64 treatments = 0;
    for (const Visit& v : visits) {
        if (FoldedText(v.disease) != FoldedText(disease)) continue;
        ++treatments;
        auto& c = cases[v.caseId];
        ++c.second;
        if (!c.first || supersedes(v, *c.first)) c.first = &v;
    }
    DiseaseFigures f;
    f.patients = cases.size();
    if (f.patients == 0) return f;
    f.minTimes = treatments;
    std::vector<qint64> ages;
    for (const auto& [v, times] : cases) {
        f.male += v->sex == QLatin1String("Male");
        f.female += v->sex == QLatin1String("Female");
        f.maxTimes = std::max(f.maxTimes, times);
        f.minTimes = std::min(f.minTimes, times);
        const QDate born = QDate::fromString(v->birthDate, Qt::ISODate);
        const QDate seen = QDate::fromString(v->date, Qt::ISODate);
        if (born.isValid() && seen.isValid()) ages.push_back(seen.year() - born.year());
    }
    if (!ages.empty()) {
        f.maxAge = *std::max_element(ages.begin(), ages.end());
        f.minAge = *std::min_element(ages.begin(), ages.end());
        const double mean =
            double(std::accumulate(ages.begin(), ages.end(), qint64(0))) / double(ages.size());
        f.meanAge = qint64(std::floor(mean));
    }
    f.meanTimes = qint64(std::nearbyint(double(treatments) / double(f.patients))); // a half to the even
    return f;
}

// The fee of one treatment, with its date; a Null fee is none.
struct Fee {
    QByteArray diagDate;
    std::optional<double> fee;
};

std::vector<Fee> readFees(db::Database& d, int firstYear, int lastYear) {
    std::vector<Fee> fees;
    for (const char* table : {"Patients", "SecRec"})
        for (const db::Row& r :
             d.rows(QStringLiteral("SELECT DiagDate, totalfee FROM %1 WHERE DiagDate BETWEEN ?1 AND ?2")
                        .arg(QLatin1String(table)),
                    {QDate(firstYear, 1, 1).toString(Qt::ISODate),
                     QDate(lastYear, 12, 31).toString(Qt::ISODate)}))
            fees.push_back({r[0].toString().toUtf8(),
                            r[1].isNull() ? std::nullopt : std::optional<double>(r[1].toDouble())});
    return fees;
}

std::vector<IncomeYear> modelIncomeYears(const std::vector<Fee>& fees, int startYear, int lastYear) {
    IncomeTally tally(startYear, lastYear);
    for (const Fee& f : fees)
        tally.add(std::string_view(f.diagDate.constData(), size_t(f.diagDate.size())), f.fee);
    return tally.years();
}
} // namespace

class TestStatisticsCounting : public QObject {
    Q_OBJECT
    std::unique_ptr<TempProgramFolder> folder;

    db::Database& history() { return DataHandles.CaseDb->db(); }

    static void ranges() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("everything") << day("2000-01-01") << day("2030-12-31");
        QTest::newRow("a year with odd dates inside") << day("2025-01-01") << day("2025-12-31");
        QTest::newRow("one day") << day("2025-06-15") << day("2025-06-15");
        QTest::newRow("from after to") << day("2025-12-31") << day("2025-01-01");
    }

  private slots:
    void init() {
        folder = openStatisticsFolder();
        dropNotNull(history());
        fillAwkwardHistory(history());
    }
    void cleanup() {
        resetProgram();
        DataHandles.CaseDb.reset();
        folder.reset();
    }

    // Dates are read straight from the rows' bytes, the form the program writes without Qt; any
    // text must give the date Qt reads from it.
    void datesAsQtReadsThem_data() {
        QTest::addColumn<QString>("text");
        for (const char* t :
             {"2025-03-15", "2024-02-29", "2025-02-29", "2025-13-01", "2025-00-10", "0000-01-01",
              "0001-01-01", "9999-12-31", "2025-1-5", "2025/03/15", "2025-03-15T10:00", "2025-03-155",
              "2025-03-1x", "+025-03-15", " 2025-03-15", "2025-03-15 ", "", "x"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void datesAsQtReadsThem() {
        QFETCH(QString, text);
        const QByteArray utf8 = text.toUtf8();
        QCOMPARE(IsoDate(std::string_view(utf8.constData(), size_t(utf8.size()))),
                 QDate::fromString(text, Qt::ISODate));
    }

    // The counts keep a record per case and disease: each keeps what was counted in it however
    // many cases there are and in whatever order their numbers come, and each is visited once,
    // with its case.
    void caseRecords() {
        CaseDiseaseTable table;
        std::map<std::pair<int, int>, int> counted;
        std::mt19937 rng(11);
        for (int i = 0; i < 12000; ++i) {
            const int caseNumber = int(rng() % 3000), disease = int(rng() % 12);
            ++table.at(caseNumber, disease).value;
            ++counted[{caseNumber, disease}];
        }
        std::map<std::pair<int, int>, int> visited;
        int visits = 0;
        table.forEach([&](int caseNumber, const CaseDiseaseTable::Entry& e) {
            visited[{caseNumber, e.disease}] += e.value;
            ++visits;
        });
        QCOMPARE(visits, int(counted.size()));
        QVERIFY(visited == counted);
    }

    void markStatistics_data() { ranges(); }
    void markStatistics() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        FakeUi ui;
        const std::vector<Visit> visits = readVisits(history(), from, to);
        for (const bool byTreatments : {false, true}) {
            MarkSearch& f = forms::get<MarkSearch>();
            if (byTreatments) f.SSOption3->click();
            f.DTPicker1->setDate(from);
            f.DTPicker2->setDate(to);
            f.Command1->Click();
            QCOMPARE(gridLines(f.Mark_grid), modelMarkGrid(visits, byTreatments));
            forms::unload<MarkSearch>();
        }
        QVERIFY(ui.messages.empty());
    }

    void generalStatistics_data() { ranges(); }
    void generalStatistics() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        FakeUi ui;
        const std::vector<Visit> visits = readVisits(history(), from, to);
        QSet<QString> cases;
        std::vector<const Visit*> all;
        for (const Visit& v : visits) {
            cases.insert(v.caseId);
            all.push_back(&v);
        }
        Sear_Form& f = forms::get<Sear_Form>();
        f.DTPicker1->setDate(from);
        f.DTPicker2->setDate(to);
        f.Command1->Click();
        QCOMPARE(f.Text1->text(), NumberText(qint64(cases.size())));
        QCOMPARE(f.Text2->text(), NumberText(qint64(visits.size())));
        QStringList items;
        for (int i = 0; i < f.Combo1->count(); ++i)
            items << f.Combo1->itemText(i);
        QCOMPARE(items, SortedTexts(diseasesByLastOccurrence(all)));
        for (const QString& disease : items) {
            f.Combo1->setCurrentIndex(items.indexOf(disease));
            f.Combo1_Click();
            QStringList shown;
            for (int i = 3; i <= 11; ++i)
                shown << f.Text[size_t(i)]->text();
            QCOMPARE(shown, DiseaseFigureTexts(modelDiseaseFigures(visits, disease)));
        }
        QVERIFY(ui.messages.empty());
    }

    void incomeStatistics() {
        FakeUi ui;
        Incomest& f = forms::get<Incomest>();
        QVERIFY(f.Combo1->count() > 1);
        for (int i = 0; i < f.Combo1->count(); ++i) {
            f.Combo1->setCurrentIndex(i);
            f.Combo1_Click();
            const int start = f.Combo1->itemText(i).trimmed().toInt(), last = f.LastDataYear.toInt();
            const IncomeGridTexts expected = IncomeGrid(
                modelIncomeYears(readFees(history(), start, std::min(last, start + 4)), start, last));
            for (int r = 0; r < kIncomeGridRows; ++r)
                for (int c = 0; c <= kIncomeYearColumns; ++c)
                    QCOMPARE(CellText(f.Grid1, r, c), expected[size_t(r)][size_t(c)]);
        }
        QVERIFY(ui.messages.empty());
    }
};

QTEST_MAIN(TestStatisticsCounting)
#include "test_statistics_counting.moc"
