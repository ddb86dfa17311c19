#include "stores/knowledge_base.h"

namespace {
std::optional<QString> textOrNothing(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toString();
}
} // namespace

std::optional<KnowledgeBase::PointTextsRow> KnowledgeBase::pointText(const QString& code) {
    const auto rows = m_db.rows(
        QStringLiteral(R"(SELECT "2", "3" FROM xwxc WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"), {code});
    if (rows.empty()) return std::nullopt;
    return PointTextsRow{textOrNothing(rows.front()[0]), textOrNothing(rows.front()[1])};
}
