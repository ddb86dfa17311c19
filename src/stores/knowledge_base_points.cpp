/*
 * Reads body-point texts, the code lists of body and ear points, and what the prescription window
 * needs to know about a disease. The list methods share firstColumn, which expects the wanted text
 * as the first selected column.
 */
#include "stores/knowledge_base.h"

namespace {
// Keeps a Null text apart from an empty one, which toString alone would not do.
std::optional<QString> textOrNothing(const db::Value& v) {
    if (v.isNull()) return std::nullopt;
    return v.toString();
}
} // namespace

// A missing point gives nullopt for the whole row; a known point without a text gives a row whose
// field is nullopt.
std::optional<KnowledgeBase::PointTextsRow> KnowledgeBase::pointText(const QString& code) {
    const auto rows = m_db.rows(
        QStringLiteral(R"(SELECT "2", "3" FROM xwxc WHERE "1" = ?1 ORDER BY rowid LIMIT 1)"), {code});
    if (rows.empty()) return std::nullopt;
    return PointTextsRow{textOrNothing(rows.front()[0]), textOrNothing(rows.front()[1])};
}

namespace {
QStringList firstColumn(const std::vector<db::Row>& rows) {
    QStringList out;
    for (const db::Row& r : rows)
        out << r[0].toString();
    return out;
}
} // namespace

QStringList KnowledgeBase::pointCodes() {
    return firstColumn(
        m_db.rows(QStringLiteral(R"(SELECT "1" FROM xwxc WHERE "1" IS NOT NULL ORDER BY rowid)")));
}

QStringList KnowledgeBase::earPointCodes() {
    return firstColumn(
        m_db.rows(QStringLiteral(R"(SELECT "2" FROM earpoints WHERE "2" IS NOT NULL ORDER BY rowid)")));
}

// Nulls are dropped before LIMIT counts, so names A, Null, B with count 2 give A and B.
QStringList KnowledgeBase::diseaseSyndromes(qint16 number, int count) {
    return firstColumn(m_db.rows(
        QStringLiteral(
            R"(SELECT "2" FROM bxcfnew WHERE "1" = ?1 AND "2" IS NOT NULL ORDER BY rowid LIMIT ?2)"),
        {int(number), count}));
}

bool KnowledgeBase::hasHerbalPrescription(qint16 number) {
    // The disease number is written into zycf as its decimal text.
    return m_db.scalar(QStringLiteral(R"(SELECT EXISTS (SELECT 1 FROM zycf WHERE "1" = ?1))"),
                       {QString::number(number)})
               .toInt() != 0;
}
