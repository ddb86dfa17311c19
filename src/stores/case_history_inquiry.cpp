// The reading queries of the case inquiry, the visit history, the contact card and the printed
// record of a patient's visits.
#include "stores/case_history.h"

#include <algorithm>

namespace {
// Rows are read straight into plain structs: no Value or Row per row.
const QString kEntryColumns = QStringLiteral("p.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName");

CaseEntry entryOf(const db::Statement& r) {
    CaseEntry e;
    e.caseId = r.text(0);
    e.firstName = r.text(1);
    e.lastName = r.text(2);
    e.birthDate = r.text(3);
    e.diseaseName = r.text(4);
    return e;
}

std::vector<CaseEntry> entries(db::Database& d, const QString& sql, const db::Params& params = {}) {
    std::vector<CaseEntry> out;
    d.eachRow(sql, params, [&](const db::Statement& r) { out.push_back(entryOf(r)); });
    return out;
}

// Entries whose patient columns come from a LEFT JOIN; a sixth column tells whether the case's
// Patients row was there. The case's own CaseID is the first column either way.
std::vector<CaseEntry> joinedEntries(db::Database& d, const QString& sql, const db::Params& params) {
    std::vector<CaseEntry> out;
    d.eachRow(sql, params, [&](const db::Statement& r) {
        CaseEntry e = entryOf(r);
        e.found = r.integer(5) != 0;
        out.push_back(std::move(e));
    });
    return out;
}

const QString kVisitColumns =
    QStringLiteral("CaseID, DiagDate, DiseaseName, Remark, Pointers, Earpoints, Herbs, Dosage, Pmark, Agent");

std::vector<VisitRecord> visits(db::Database& d, const QString& sql, const db::Params& params) {
    std::vector<VisitRecord> out;
    d.eachRow(sql, params, [&](const db::Statement& r) {
        VisitRecord v;
        v.caseId = r.text(0);
        v.diagDate = r.text(1);
        v.diseaseName = r.text(2);
        v.remark = r.text(3);
        v.pointers = r.text(4);
        v.earpoints = r.text(5);
        v.herbs = r.text(6);
        v.dosage = r.text(7);
        v.pmark = r.text(8);
        v.agent = r.integer(9);
        out.push_back(std::move(v));
    });
    return out;
}
} // namespace

std::vector<CaseEntry> CaseHistory::allPatients() {
    return entries(m_db, QStringLiteral("SELECT p.CaseID, p.FirstName, p.LastName, p.BirthDate, NULL FROM "
                                        "Patients p ORDER BY p.rowid"));
}

void CaseHistory::eachPatientName(
    const std::function<void(std::string_view caseId, std::string_view firstName, std::string_view lastName)>&
        take) {
    db::Statement st(m_db, QStringLiteral("SELECT CaseID, FirstName, LastName FROM Patients ORDER BY rowid"));
    while (st.step())
        take(st.columnUtf8(0), st.columnUtf8(1), st.columnUtf8(2));
}

QStringList CaseHistory::allCaseIds() {
    QStringList ids;
    m_db.eachRow(QStringLiteral("SELECT CaseID FROM Patients ORDER BY rowid"), {},
                 [&](const db::Statement& r) { ids << r.text(0); });
    return ids;
}

std::vector<CaseEntry> CaseHistory::patientsNamed(
    QChar initial, const std::function<bool(std::string_view firstName, std::string_view lastName)>& named) {
    std::vector<qint64> rows;
    {
        // The index orders the first names by their bytes with A-Z lower-cased: the names that
        // begin with one ASCII character lie together, and those that begin with a character
        // outside ASCII (a first byte from 0xC2) after all others.
        const QString outside(QChar(0x80));
        QString from, to = outside;
        if (!initial.isNull()) {
            const char16_t c = initial.toLower().unicode();
            from = c < 0x80 ? QString(QChar(c)) : outside;
            to = c < 0x80 ? QString(QChar(c + 1)) : outside;
        }
        db::Statement names(m_db, QStringLiteral("SELECT rowid, FirstName, LastName FROM Patients WHERE "
                                                 "FirstName >= ?1 AND FirstName < ?2 UNION ALL SELECT rowid, "
                                                 "FirstName, LastName FROM Patients WHERE FirstName >= ?3"));
        names.bindAll({from, to, outside});
        while (names.step())
            if (named(names.columnUtf8(1), names.columnUtf8(2))) rows.push_back(names.integer(0));
    }
    // The index of the names holds them in the order of the names, not of the table.
    std::sort(rows.begin(), rows.end());
    std::vector<CaseEntry> out;
    out.reserve(rows.size());
    db::Statement entry(m_db,
                        QStringLiteral("SELECT %1 FROM Patients p WHERE p.rowid = ?1").arg(kEntryColumns));
    for (const qint64 row : rows) {
        entry.bind(1, row);
        if (entry.step()) out.push_back(entryOf(entry));
        entry.reset();
    }
    return out;
}

std::optional<CaseEntry> CaseHistory::caseEntry(const QString& caseId) {
    auto found =
        entries(m_db,
                QStringLiteral("SELECT %1 FROM Patients p WHERE p.CaseID = ?1 ORDER BY p.rowid LIMIT 1")
                    .arg(kEntryColumns),
                {caseId});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::vector<CaseHistory::DiseaseSpelling> CaseHistory::diseaseSpellings() {
    // Each table's names in binary order, each with the rowid of its first row.
    using Names = std::vector<std::pair<QString, qint64>>;
    const bool indexed = hasExactDiseaseNameIndexes();
    auto namesOf = [this, indexed](const QString& table) {
        Names names;
        if (!indexed) {
            m_db.eachRow(QStringLiteral("SELECT ifnull(DiseaseName, '') COLLATE BINARY, min(rowid) FROM %1 "
                                        "GROUP BY 1 ORDER BY 1")
                             .arg(table),
                         {}, [&](const db::Statement& r) { names.emplace_back(r.text(0), r.integer(1)); });
            return names;
        }
        // The index gives the names one seek per distinct name, however many visits carry them; a
        // name's entries lie in rowid order, so the first of them is its first row. The index holds
        // the Null names before every text: the names are read from the empty one up, and the Null
        // ones taken apart below.
        db::Statement first(m_db,
                            QStringLiteral("SELECT DiseaseName, rowid FROM %1 WHERE DiseaseName COLLATE "
                                           "BINARY >= '' ORDER BY DiseaseName COLLATE BINARY, rowid "
                                           "LIMIT 1")
                                .arg(table));
        db::Statement next(m_db,
                           QStringLiteral("SELECT DiseaseName, rowid FROM %1 WHERE DiseaseName COLLATE "
                                          "BINARY > ?1 ORDER BY DiseaseName COLLATE BINARY, rowid LIMIT 1")
                               .arg(table));
        for (bool found = first.step(); found; found = next.step()) {
            const db::Statement& r = names.empty() ? first : next;
            names.emplace_back(r.text(0), r.integer(1));
            next.reset();
            next.bind(1, names.back().first);
        }
        // A name left Null (by another program) is the empty name, as the statistics count it.
        const db::Value null = m_db.scalar(
            QStringLiteral("SELECT rowid FROM %1 WHERE DiseaseName IS NULL ORDER BY rowid LIMIT 1")
                .arg(table));
        if (!null.isNull()) {
            const qint64 row = null.toInt();
            if (!names.empty() && names.front().first.isEmpty())
                names.front().second = std::min(names.front().second, row);
            else
                names.emplace(names.begin(), QString(), row);
        }
        return names;
    };
    const Names latest = namesOf(QStringLiteral("Patients"));
    const Names earlier = namesOf(QStringLiteral("SecRec"));
    // The two ordered lists merged, a name in both once. Binary order of the UTF-8 bytes is the
    // order of the code points.
    std::vector<DiseaseSpelling> out;
    out.reserve(latest.size() + earlier.size());
    auto a = latest.begin(), b = earlier.begin();
    while (a != latest.end() || b != earlier.end()) {
        int order = a == latest.end() ? 1 : b == earlier.end() ? -1 : 0;
        if (order == 0) {
            const QList<uint> x = a->first.toUcs4(), y = b->first.toUcs4();
            order = x < y ? -1 : y < x ? 1 : 0;
        }
        DiseaseSpelling s;
        if (order <= 0) {
            s.name = a->first;
            s.firstLatest = a->second;
        }
        if (order >= 0) {
            s.name = b->first;
            s.firstEarlier = b->second;
        }
        out.push_back(std::move(s));
        if (order <= 0) ++a;
        if (order >= 0) ++b;
    }
    return out;
}

namespace {
// The entries a query finds for each of `spellings`, in the order of the rowids that the query gives
// in column `rowidColumn`, ascending for each spelling. The query's "%1" is its condition on the
// disease name: it is made an exact match of the spelling, bound to ?1, and, for the empty
// spelling, also a Null name (written by another program), which the statistics count as empty.
std::vector<CaseEntry> entriesOfSpellings(db::Database& d, const QString& sql, const QString& column,
                                          const QStringList& spellings, int rowidColumn, bool joined) {
    std::vector<std::pair<qint64, CaseEntry>> rows;
    auto read = [&](db::Statement& st) {
        const auto middle = std::ptrdiff_t(rows.size());
        while (st.step()) {
            CaseEntry e = entryOf(st);
            if (joined) e.found = st.integer(5) != 0;
            rows.emplace_back(st.integer(rowidColumn), std::move(e));
        }
        st.reset();
        std::inplace_merge(rows.begin(), rows.begin() + middle, rows.end(),
                           [](const auto& x, const auto& y) { return x.first < y.first; });
    };
    db::Statement st(d, sql.arg(column + QStringLiteral(" COLLATE BINARY = ?1")));
    for (const QString& spelling : spellings) {
        st.bind(1, spelling);
        read(st);
        if (spelling.isEmpty()) {
            db::Statement null(d, sql.arg(column + QStringLiteral(" IS NULL")));
            read(null);
        }
    }
    std::vector<CaseEntry> out;
    out.reserve(rows.size());
    for (auto& r : rows)
        out.push_back(std::move(r.second));
    return out;
}
} // namespace

std::vector<CaseEntry> CaseHistory::casesWithDiseaseLatest(const QStringList& spellings) {
    return entriesOfSpellings(m_db,
                              QStringLiteral("SELECT %1, p.rowid FROM Patients p WHERE %2 ORDER BY p.rowid")
                                  .arg(kEntryColumns, QStringLiteral("%1")),
                              QStringLiteral("p.DiseaseName"), spellings, 5, false);
}

std::vector<CaseEntry> CaseHistory::casesWithDiseaseEarlier(const QStringList& spellings) {
    return entriesOfSpellings(
        m_db,
        QStringLiteral("SELECT s.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, "
                       "p.CaseID IS NOT NULL, s.rowid FROM SecRec s LEFT JOIN Patients p ON p.CaseID = "
                       "s.CaseID WHERE %1 ORDER BY s.rowid"),
        QStringLiteral("s.DiseaseName"), spellings, 6, true);
}

std::vector<CaseEntry> CaseHistory::casesWithMark(const QString& mark) {
    return joinedEntries(
        m_db,
        QStringLiteral("SELECT c.CaseID, p.FirstName, p.LastName, p.BirthDate, p.DiseaseName, "
                       "p.CaseID IS NOT NULL FROM ("
                       "  SELECT CaseID, 0 AS part, rowid AS pos FROM Patients WHERE Pmark = ?1"
                       "  UNION ALL"
                       "  SELECT s.CaseID, 1, min(s.rowid) FROM SecRec s WHERE s.Pmark = ?1 AND NOT EXISTS "
                       "    (SELECT 1 FROM Patients q WHERE q.CaseID = s.CaseID AND q.Pmark = ?1)"
                       "  GROUP BY s.CaseID"
                       ") c LEFT JOIN Patients p ON p.CaseID = c.CaseID ORDER BY c.part, c.pos"),
        {mark});
}

std::optional<PatientCard> CaseHistory::patientCard(const QString& caseId) {
    std::optional<PatientCard> card;
    m_db.eachRow(QStringLiteral("SELECT CaseID, FirstName, LastName, Sex, BirthDate, Telephone, "
                                "FaxNumber, Address, Email, InsuranceCo, InsuranceNo, Zipcode, City "
                                "FROM Patients WHERE CaseID = ?1 ORDER BY rowid LIMIT 1"),
                 {caseId}, [&](const db::Statement& r) {
                     PatientCard& c = card.emplace();
                     QString* fields[] = {&c.caseId,      &c.firstName, &c.lastName, &c.sex,   &c.birthDate,
                                          &c.telephone,   &c.faxNumber, &c.address,  &c.email, &c.insuranceCo,
                                          &c.insuranceNo, &c.zipcode,   &c.city};
                     for (int i = 0; i < 13; ++i)
                         *fields[i] = r.text(i);
                 });
    return card;
}

std::optional<VisitRecord> CaseHistory::latestVisit(const QString& caseId) {
    auto found = visits(
        m_db,
        QStringLiteral("SELECT %1 FROM Patients WHERE CaseID = ?1 ORDER BY rowid LIMIT 1").arg(kVisitColumns),
        {caseId});
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::vector<VisitRecord> CaseHistory::earlierVisits(const QString& caseId) {
    return visits(m_db,
                  QStringLiteral("SELECT %1 FROM SecRec WHERE CaseID = ?1 ORDER BY rowid").arg(kVisitColumns),
                  {caseId});
}

std::vector<VisitRecord> CaseHistory::visitsInPeriod(const QString& caseId, const QDate& from,
                                                     const QDate& to) {
    // Dates are stored as ISO text, so text order is date order.
    const db::Params p{caseId, from.toString(Qt::ISODate), to.toString(Qt::ISODate)};
    auto out = visits(m_db,
                      QStringLiteral("SELECT %1 FROM Patients WHERE CaseID = ?1 AND DiagDate >= ?2 "
                                     "AND DiagDate <= ?3 ORDER BY rowid LIMIT 1")
                          .arg(kVisitColumns),
                      p);
    const auto earlier = visits(
        m_db,
        QStringLiteral(
            "SELECT %1 FROM SecRec WHERE CaseID = ?1 AND DiagDate >= ?2 AND DiagDate <= ?3 ORDER BY rowid")
            .arg(kVisitColumns),
        p);
    out.insert(out.end(), earlier.begin(), earlier.end());
    return out;
}
