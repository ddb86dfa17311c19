// The reading queries of the income, general and treatment-effect mark statistics. A treatment is
// one row of Patients (a case's latest) or of SecRec (an earlier one); its date is DiagDate, stored
// as ISO text, so text order is date order.
#include "stores/case_history.h"

#include <malloc.h>

db::Database& CaseHistory::statisticsDb() {
    // While the case history is closed this stays closed, and a read fails as any read of it does.
    // The statistics read every row of a range on the windows' thread: SQLite need not lock the
    // connection on each of the many calls that read them.
    if (!m_statistics.isOpen() && m_db.isOpen()) {
        m_statistics.open(m_db.path(), db::Database::Mode::ReadOnly, m_db.password(),
                          db::Database::Threads::OpeningThreadOnly);
        m_statistics.execScript(QStringLiteral("PRAGMA cache_size = -%1;").arg(kStatisticsCacheKiB));
    }
    return m_statistics;
}

void CaseHistory::closeStatistics() {
    if (!m_statistics.isOpen()) return;
    m_statistics.close();
    // What the statistics' reads and counts freed goes back to the system, not only to the heap.
    malloc_trim(0);
}

TreatmentSpan CaseHistory::treatmentSpan() {
    // Four single lookups, each answered from the date index.
    const auto rows = statisticsDb().rows(
        QStringLiteral("SELECT (SELECT min(DiagDate) FROM Patients), (SELECT max(DiagDate) FROM Patients), "
                       "(SELECT min(DiagDate) FROM SecRec), (SELECT max(DiagDate) FROM SecRec)"));
    TreatmentSpan span;
    const db::Row& r = rows.front();
    for (int i : {0, 2}) {
        if (r[i].isNull()) continue;
        const QString first = r[i].toString(), last = r[i + 1].toString();
        if (span.first.isEmpty() || first < span.first) span.first = first;
        if (span.last.isEmpty() || last > span.last) span.last = last;
    }
    return span;
}

// A range of years holds much of the history, and reading a table in its own order is then many
// times faster than going through the date index, whose rows lie all over the file; a short range
// is read quickly either way. The unary + keeps the index out.

void CaseHistory::eachFee(
    const QDate& from, const QDate& to,
    const std::function<void(std::string_view diagDate, std::optional<double> fee)>& take) {
    db::Statement st(
        statisticsDb(),
        QStringLiteral("SELECT DiagDate, totalfee FROM Patients WHERE +DiagDate BETWEEN ?1 AND ?2 "
                       "UNION ALL "
                       "SELECT DiagDate, totalfee FROM SecRec WHERE +DiagDate BETWEEN ?1 AND ?2"));
    st.bindAll({from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    while (st.step())
        take(st.columnUtf8(0), st.isNull(1) ? std::nullopt : std::optional<double>(st.column(1).toDouble()));
}

void CaseHistory::eachTreatment(const QDate& from, const QDate& to, bool withCaseAndDate,
                                const std::function<void(const TreatmentRow&)>& take) {
    const db::Params range{from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    const QString columns = withCaseAndDate ? QStringLiteral("DiseaseName, Pmark, CaseID, DiagDate")
                                            : QStringLiteral("DiseaseName, Pmark");
    for (const bool latest : {true, false}) {
        db::Statement st(statisticsDb(),
                         QStringLiteral("SELECT %1 FROM %2 WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid")
                             .arg(columns, latest ? QStringLiteral("Patients") : QStringLiteral("SecRec")));
        st.bindAll(range);
        TreatmentRow row;
        row.latest = latest;
        while (st.step()) {
            row.diseaseName = st.columnUtf8(0);
            row.pmark = st.columnUtf8(1);
            if (withCaseAndDate) {
                row.caseId = st.columnUtf8(2);
                row.diagDate = st.columnUtf8(3);
            }
            take(row);
        }
    }
}

void CaseHistory::eachCaseAndTreatment(const QDate& from, const QDate& to,
                                       const std::function<void(const CaseRow&)>& takeCase,
                                       const std::function<void(const TreatmentRow&)>& takeTreatment) {
    // Every case is read for its sex and birth date, which its earlier visits take from it.
    const QByteArray first = from.toString(Qt::ISODate).toUtf8(), last = to.toString(Qt::ISODate).toUtf8();
    // Dates compare as SQLite compares them in the query below: byte by byte.
    const std::string_view firstDay(first.constData(), size_t(first.size())),
        lastDay(last.constData(), size_t(last.size()));
    {
        db::Statement st(statisticsDb(),
                         QStringLiteral("SELECT CaseID, Sex, BirthDate, DiseaseName, DiagDate FROM Patients "
                                        "ORDER BY rowid"));
        TreatmentRow row;
        row.latest = true;
        while (st.step()) {
            const CaseRow c{st.columnUtf8(0), st.columnUtf8(1), st.columnUtf8(2)};
            takeCase(c);
            row.diagDate = st.columnUtf8(4);
            if (row.diagDate < firstDay || row.diagDate > lastDay) continue;
            row.caseId = c.caseId;
            row.diseaseName = st.columnUtf8(3);
            takeTreatment(row);
        }
    }
    db::Statement st(statisticsDb(), QStringLiteral("SELECT CaseID, DiseaseName, DiagDate FROM SecRec "
                                                    "WHERE +DiagDate BETWEEN ?1 AND ?2 ORDER BY rowid"));
    st.bindAll({from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    TreatmentRow row;
    while (st.step()) {
        row.caseId = st.columnUtf8(0);
        row.diseaseName = st.columnUtf8(1);
        row.diagDate = st.columnUtf8(2);
        takeTreatment(row);
    }
}
