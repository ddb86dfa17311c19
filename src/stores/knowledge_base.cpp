#include "stores/knowledge_base.h"

void KnowledgeBase::open(const QString& path, const QString& password) {
    m_db.open(path, db::Database::Mode::ReadWrite, password);
}

std::optional<QString> KnowledgeBase::herbName(const QString& code, bool pinYin) {
    const auto rows =
        m_db.rows(pinYin ? QStringLiteral("SELECT \"5\" FROM zymc WHERE \"1\" = ?1 ORDER BY rowid LIMIT 1")
                         : QStringLiteral("SELECT \"2\" FROM zymc WHERE \"1\" = ?1 ORDER BY rowid LIMIT 1"),
                  {code});
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}
