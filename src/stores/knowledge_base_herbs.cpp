#include "stores/knowledge_base.h"

namespace {
// zycf keeps the disease number as its decimal text.
QString diseaseKey(qint16 disease) {
    return QString::number(disease);
}

std::optional<QString> firstText(const std::vector<db::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    return rows.front()[0].toString();
}

std::optional<KnowledgeBase::HerbRow> firstHerb(const std::vector<db::Row>& rows) {
    if (rows.empty()) return std::nullopt;
    const db::Row& r = rows.front();
    return KnowledgeBase::HerbRow{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                                  r[4].toString()};
}
} // namespace

std::optional<KnowledgeBase::HerbRow> KnowledgeBase::herbByCode(const QString& code) {
    return firstHerb(m_db.rows(
        QStringLiteral(R"(SELECT "1", "2", "5", "3", "4" FROM zymc WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"),
        {code}));
}

std::optional<KnowledgeBase::HerbRow> KnowledgeBase::herbByLatinName(const QString& latin) {
    return firstHerb(m_db.rows(
        QStringLiteral(R"(SELECT "1", "2", "5", "3", "4" FROM zymc WHERE "2" = ?1 ORDER BY rowid LIMIT 1)"),
        {latin}));
}

std::optional<QString> KnowledgeBase::syndromeTitle(qint16 disease, const QString& syndrome) {
    return firstText(m_db.rows(
        QStringLiteral(R"(SELECT "3" FROM bxcfnew WHERE "1" = ?1 AND "2" = ?2 ORDER BY rowid LIMIT 1)"),
        {int(disease), syndrome}));
}

bool KnowledgeBase::diseaseHasSyndromeRows(qint16 disease) {
    return m_db.scalar(QStringLiteral(R"(SELECT EXISTS (SELECT 1 FROM bxcfnew WHERE "1" = ?1))"),
                       {int(disease)})
               .toInt() != 0;
}

std::optional<QString> KnowledgeBase::syndromeHerbs(qint16 disease, const QString& syndrome) {
    return firstText(m_db.rows(
        QStringLiteral(R"(SELECT "3" FROM zycf WHERE "1" = ?1 AND "2" = ?2 ORDER BY rowid LIMIT 1)"),
        {diseaseKey(disease), syndrome}));
}
