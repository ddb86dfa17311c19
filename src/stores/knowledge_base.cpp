/*
 * Opens the knowledge base for reading and writing and answers the plain lookups on diseases,
 * their point lists, similar diseases and herb names. A fixed SELECT goes to m_db with its values
 * bound as parameters, and the rows that come back are copied into small structs or strings. All
 * of it runs on the one m_db, so open has to come first. ORDER BY rowid makes table order decide:
 * where several rows share a key, the first one counts.
 */
#include "stores/knowledge_base.h"

void KnowledgeBase::open(const QString& path, const QString& password) {
    m_db.open(path, db::Database::Mode::ReadWrite, password);
}

namespace {
// Columns are read by position, so a query passed here must select "1", "2", "3" of jbmc in that
// order.
DiseaseRow diseaseOf(const db::Row& r) {
    return {r[0].toString(), qint16(r[1].toInt()), r[2].toInt()};
}
std::optional<DiseaseRow> firstDisease(const std::vector<db::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    return diseaseOf(rows.front());
}
} // namespace

// SQLite takes a negative LIMIT as no limit, so a count below 0 returns the whole table and 0
// returns nothing.
std::vector<DiseaseSystemRow> KnowledgeBase::diseaseSystems(int count) {
    std::vector<DiseaseSystemRow> out;
    for (const auto& r :
         m_db.rows(QStringLiteral(R"(SELECT "1", "2" FROM bflc ORDER BY rowid LIMIT ?1)"), {count}))
        out.push_back({r[0].toString(), r[1].toInt()});
    return out;
}

std::vector<DiseaseRow> KnowledgeBase::diseases() {
    std::vector<DiseaseRow> out;
    for (const auto& r : m_db.rows(QStringLiteral(R"(SELECT "1", "2", "3" FROM jbmc ORDER BY rowid)")))
        out.push_back(diseaseOf(r));
    return out;
}

std::optional<DiseaseRow> KnowledgeBase::diseaseByNumber(qint16 number) {
    return firstDisease(
        m_db.rows(QStringLiteral(R"(SELECT "1", "2", "3" FROM jbmc WHERE "2" = ?1 ORDER BY rowid LIMIT 1)"),
                  {int(number)}));
}

// The lists are handed on as db::Value, not as text, so that a caller can still tell a Null list
// from an empty one.
std::optional<DiseasePointsRow> KnowledgeBase::diseasePoints(qint16 number) {
    const auto rows = m_db.rows(
        QStringLiteral(R"(SELECT "2", "3" FROM bdcf WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"), {int(number)});
    if (rows.empty()) return std::nullopt;
    return DiseasePointsRow{rows.front()[0], rows.front()[1]};
}

std::optional<QString> KnowledgeBase::similarDiseaseCodes(qint16 number) {
    const auto rows = m_db.rows(
        QStringLiteral(R"(SELECT "2" FROM xyjh WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"), {int(number)});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}

std::optional<QString> KnowledgeBase::similarDiseaseText(const QString& code) {
    const auto rows =
        m_db.rows(QStringLiteral(R"(SELECT "2" FROM xybm WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"), {code});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}

// A column name cannot be bound as a parameter, so pinYin chooses between two whole statements.
std::optional<QString> KnowledgeBase::herbName(const QString& code, bool pinYin) {
    const auto rows =
        m_db.rows(pinYin ? QStringLiteral("SELECT \"5\" FROM zymc WHERE \"1\" = ?1 ORDER BY rowid LIMIT 1")
                         : QStringLiteral("SELECT \"2\" FROM zymc WHERE \"1\" = ?1 ORDER BY rowid LIMIT 1"),
                  {code});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}
