/*
 * Looks up where a point sits on a chart: on its own atlas picture, on the ear chart or on the
 * body chart. Positions leave here as the stored text and are not parsed. The queries name no
 * collation, so whether case matters is decided by the collation of the code column.
 */
#include "stores/knowledge_base.h"

std::optional<KnowledgeBase::AtlasPointRow> KnowledgeBase::atlasPoint(const QString& code) {
    const auto rows = m_db.rows(
        QStringLiteral(R"(SELECT "1", "3", "4" FROM xwtc WHERE "2" = ?1 ORDER BY rowid LIMIT 1)"), {code});
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows.front();
    return AtlasPointRow{r[0].toString(), r[1].toString(), r[2].toString()};
}

std::optional<QString> KnowledgeBase::earChartPosition(const QString& code) {
    const auto rows = m_db.rows(
        QStringLiteral(R"(SELECT "3" FROM earpoints WHERE "2" = ?1 ORDER BY rowid LIMIT 1)"), {code});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}

std::optional<QString> KnowledgeBase::bodyChartPosition(const QString& code) {
    const auto rows =
        m_db.rows(QStringLiteral(R"(SELECT "4" FROM xwxc WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"), {code});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}
